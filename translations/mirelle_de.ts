<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Alarm</name>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Due at %1, %2 ago</source>
        <translation>Fällig: %1, vor %2</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Due %1 every day</source>
        <translation>Fällig täglich um %1</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <translation>Fällig um %1 am %2</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <comment>a run of days of the week, first to last</comment>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>days of the week one by one</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <comment>days of the week</comment>
        <translation>Fällig um %1 jeweils %2</translation>
    </message>
</context>
<context>
    <name>AlarmSound</name>
    <message>
        <source>Mirelle: alarms sound nothing: %1
</source>
        <translation>Mirelle: Alarme bleiben stumm: %1
</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The program&apos;s path cannot be written in an autostart entry: </source>
        <translation>Der Pfad des Programms lässt sich nicht in einen Autostart-Eintrag schreiben: </translation>
    </message>
    <message>
        <source>Cannot remove the autostart entry %1: %2</source>
        <translation>Der Autostart-Eintrag %1 lässt sich nicht entfernen: %2</translation>
    </message>
    <message>
        <source>Cannot create the autostart folder </source>
        <translation>Der Autostart-Ordner lässt sich nicht anlegen: </translation>
    </message>
    <message>
        <source>Cannot write the autostart entry %1: %2</source>
        <translation>Der Autostart-Eintrag %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart entry can start it</source>
        <translation>Der Pfad der Programmdatei ist unbekannt (ein Name darin ist vielleicht kein gültiges UTF-8), daher kann kein Autostart-Eintrag sie starten</translation>
    </message>
</context>
<context>
    <name>ClassRegistry</name>
    <message>
        <source>Class not registered: %1</source>
        <translation>Klasse nicht registriert: %1</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>name[:options]</source>
        <translation>Name[:Optionen]</translation>
    </message>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen).</source>
        <translation>Das zu verwendende Plattform-Plugin (xcb, wayland, offscreen).</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Where to look for platform plug-ins.</source>
        <translation>Wo nach Plattform-Plugins gesucht wird.</translation>
    </message>
    <message>
        <source>theme</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation>Das zu verwendende Plattform-Thema.</translation>
    </message>
    <message>
        <source>plugin</source>
        <translation>Plugin</translation>
    </message>
    <message>
        <source>An additional plug-in to load.</source>
        <translation>Ein zusätzlich zu ladendes Plugin.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>The X display to use (hostname:screen).</source>
        <translation>Die zu verwendende X-Anzeige (Rechnername:Bildschirm).</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry, on X11.</source>
        <translation>Die Geometrie des ersten Fensters, unter X11.</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry.</source>
        <translation>Die Geometrie des ersten Fensters.</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation>Das Standardsymbol der Fenster.</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation>Der Titel des ersten Fensters.</translation>
    </message>
    <message>
        <source>session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Restore the application from a session.</source>
        <translation>Die Anwendung aus einer Sitzung wiederherstellen.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>The widget style.</source>
        <translation>Der Stil der Bedienelemente.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation>Ein Stylesheet für die Bedienelemente.</translation>
    </message>
    <message>
        <source>Lay out from right to left.</source>
        <translation>Von rechts nach links anordnen.</translation>
    </message>
    <message>
        <source>Report the widgets left undestroyed at the end.</source>
        <translation>Am Ende die nicht freigegebenen Bedienelemente melden.</translation>
    </message>
    <message>
        <source>Open the options on their &quot;Alarms&quot; page, in the clock that runs or a new one.</source>
        <translation>Öffnet die Optionen auf ihrer Seite „Alarme“, in der laufenden Uhr oder einer neuen.</translation>
    </message>
    <message>
        <source>Open the editor of a new alarm over the options, in the clock that runs or a new one.</source>
        <translation>Öffnet den Editor eines neuen Alarms über den Optionen, in der laufenden Uhr oder einer neuen.</translation>
    </message>
    <message>
        <source>dovrin: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: %1
„dovrin --help“ zeigt die Optionen.
</translation>
    </message>
    <message>
        <source>dovrin: the clock takes no arguments: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: die Uhr nimmt keine Argumente an: %1
„dovrin --help“ zeigt die Optionen.
</translation>
    </message>
    <message>
        <source>dovrin: the program file has no version information
</source>
        <translation>dovrin: die Programmdatei enthält keine Versionsinformationen
</translation>
    </message>
    <message>
        <source>dovrin: the clock does not run on Qt&apos;s Wayland platform: Wayland lets no program keep its window above the others or choose where it shows. Without the platform it runs through XWayland.
</source>
        <translation>dovrin: die Uhr läuft nicht auf der Wayland-Plattform von Qt: Wayland erlaubt keinem Programm, sein Fenster über den anderen zu halten oder zu bestimmen, wo es erscheint. Ohne diese Plattform läuft sie über XWayland.
</translation>
    </message>
    <message>
        <source>dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package xwayland), have the compositor start it, and start the clock again.
</source>
        <translation>dovrin: Diese Wayland-Sitzung hat keinen X-Server. Wayland erlaubt keinem Programm, sein Fenster über den anderen zu halten oder zu bestimmen, wo es erscheint, daher läuft die Uhr über XWayland: Installieren Sie es (unter Debian und Ubuntu das Paket xwayland), lassen Sie es vom Compositor starten und starten Sie die Uhr erneut.
</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt Hilfe zu den Kommandozeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt Hilfe einschließlich Qt-spezifischer Optionen an.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt Versionsinformation an.</translation>
    </message>
    <message>
        <source>Mirelle: a desktop clock whose digits float above the other windows.
On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no
program keep its window above the others or choose where it shows, so it does not run on Qt&apos;s
Wayland platform.
The &quot;Desktop&quot; page of the options sets where it shows: on every workspace or on one
(AllWorkspaces=1, the default, or 0 in its settings), out of the task bar, the pager and the window
switcher or in them (InTaskBar=0, the default, or 1), and whether it starts when you log in (an
entry in $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).</source>
        <translation>Mirelle: eine Desktop-Uhr, deren Ziffern über den anderen Fenstern schweben.
Unter Wayland läuft sie über XWayland (unter Debian und Ubuntu das Paket xwayland): Wayland erlaubt
keinem Programm, sein Fenster über den anderen zu halten oder zu bestimmen, wo es erscheint, daher
läuft sie nicht auf der Wayland-Plattform von Qt.
Die Seite „Arbeitsfläche“ der Einstellungen legt fest, wo sie erscheint: auf jeder Arbeitsfläche oder
auf einer (AllWorkspaces=1, die Vorgabe, oder 0 in ihren Einstellungen), außerhalb der Taskleiste, des
Pagers und des Fensterwechslers oder darin (InTaskBar=0, die Vorgabe, oder 1), und ob sie bei der
Anmeldung startet (ein Eintrag in $XDG_CONFIG_HOME/autostart, standardmäßig ~/.config/autostart).</translation>
    </message>
    <message>
        <source>Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one.</source>
        <translation>Eine Uhr mit der Zeit einer Zone hinzufügen (eine IANA-Kennung wie Asia/Tokyo), in der laufenden Uhr oder einer neuen.</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>dovrin: this system knows no time zone %1
</source>
        <translation>dovrin: dieses System kennt keine Zeitzone %1
</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>„%1“ ist keine gültige Uhrzeit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>&apos;%1&apos; is not a valid date-time format</source>
        <translation>„%1“ ist kein gültiges Datums- und Uhrzeitformat</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date decode</source>
        <translation>Ungültiges Argument für die Zerlegung eines Datums</translation>
    </message>
    <message>
        <source>Invalid argument to time decode</source>
        <translation>Ungültiges Argument für die Zerlegung einer Uhrzeit</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Ungültiges Argument für die Bildung eines Datums</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Ungültiges Argument für die Bildung einer Uhrzeit</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>Filer</name>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Objects nested too deeply</source>
        <translation>Objekte zu tief verschachtelt</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>dovrin: the running clock did not answer within %1 seconds
</source>
        <translation>dovrin: Die laufende Uhr hat nicht innerhalb von %1 Sekunden geantwortet
</translation>
    </message>
    <message>
        <source>dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or with another XDG_RUNTIME_DIR
</source>
        <translation>dovrin: Eine Uhr hält die Sperre %1, aber unter %2 antwortet niemand; sie läuft vielleicht in einer anderen Sitzung oder mit einem anderen XDG_RUNTIME_DIR
</translation>
    </message>
    <message>
        <source>dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not start without it
</source>
        <translation>dovrin: Die Sperre %1 lässt sich nicht anlegen (ist der Datenträger voll oder schreibgeschützt?); ohne sie startet die Uhr nicht
</translation>
    </message>
</context>
<context>
    <name>Persistent</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>%1 kann keinem %2 zugewiesen werden</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
    <message>
        <source>%1: %2 was changed by another program; kept as %3
</source>
        <translation>%1: %2 wurde von einem anderen Programm geändert; aufbewahrt als %3
</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>Daten für „%1“ konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation>Schlüssel %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>SafeList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>List capacity out of bounds (%1)</source>
        <translation>Listenkapazität außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read: the default is used, and the value is kept as stored
</source>
        <translation>Mirelle: Der Wert %1 in den Einstellungen konnte nicht gelesen werden: Es gilt der Standardwert, und der Wert bleibt wie gespeichert erhalten
</translation>
    </message>
    <message>
        <source>Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: 1 Alarm in den Einstellungen konnte in den aktuellen Datums- und Uhrzeitformaten nicht gelesen werden: Er bleibt wie gespeichert erhalten und steht in den Optionen, wo er gelöscht werden kann
</translation>
    </message>
    <message>
        <source>Mirelle: %1 alarms in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: %1 Alarme in den Einstellungen konnten in den aktuellen Datums- und Uhrzeitformaten nicht gelesen werden: Sie bleiben wie gespeichert erhalten und stehen in den Optionen, wo sie gelöscht werden können
</translation>
    </message>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read as days of the week: the alarm rings every day, and the value is kept as stored
</source>
        <translation>Mirelle: Der Wert %1 in den Einstellungen konnte nicht als Wochentage gelesen werden: Der Alarm klingelt jeden Tag, und der Wert bleibt wie gespeichert erhalten
</translation>
    </message>
    <message>
        <source>Mirelle: 1 further clock in the settings names no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: 1 weitere Uhr in den Einstellungen nennt keine Zeitzone, die dieses System kennt: wie gespeichert behalten und nicht gezeigt
</translation>
    </message>
    <message>
        <source>Mirelle: %1 further clocks in the settings name no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: %1 weitere Uhren in den Einstellungen nennen keine Zeitzone, die dieses System kennt: wie gespeichert behalten und nicht gezeigt
</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the sound theme has none of %1</source>
        <translation>das Klangthema hat keinen der Klänge %1</translation>
    </message>
    <message>
        <source>this build of the program plays no sounds</source>
        <translation>diese Fassung des Programms spielt keine Klänge ab</translation>
    </message>
    <message>
        <source>the sound library libcanberra cannot be loaded</source>
        <translation>die Klangbibliothek libcanberra kann nicht geladen werden</translation>
    </message>
    <message>
        <source>the sound system does not support this</source>
        <translation>das Klangsystem unterstützt dies nicht</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>no sound server or device is available</source>
        <translation>kein Klangserver und kein Audiogerät verfügbar</translation>
    </message>
    <message>
        <source>the sound file is damaged</source>
        <translation>die Klangdatei ist beschädigt</translation>
    </message>
    <message>
        <source>the sound is too large</source>
        <translation>der Klang ist zu groß</translation>
    </message>
    <message>
        <source>the sound was not found</source>
        <translation>der Klang wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the sound was cancelled</source>
        <translation>der Klang wurde abgebrochen</translation>
    </message>
    <message>
        <source>access to the sound device was refused</source>
        <translation>der Zugriff auf das Audiogerät wurde verweigert</translation>
    </message>
    <message>
        <source>the sound could not be read</source>
        <translation>der Klang konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>sounds are turned off on this desktop</source>
        <translation>Klänge sind auf dieser Arbeitsumgebung ausgeschaltet</translation>
    </message>
    <message>
        <source>the connection to the sound server was lost</source>
        <translation>die Verbindung zum Klangserver ist abgebrochen</translation>
    </message>
    <message>
        <source>the sound library failed (error %1)</source>
        <translation>die Klangbibliothek ist gescheitert (Fehler %1)</translation>
    </message>
</context>
<context>
    <name>Streamable</name>
    <message>
        <source>Properties of this type cannot be saved: %1.%2</source>
        <translation>Eigenschaften dieses Typs können nicht gespeichert werden: %1.%2</translation>
    </message>
    <message>
        <source>Class cannot be created: %1</source>
        <translation>Klasse kann nicht erzeugt werden: %1</translation>
    </message>
</context>
<context>
    <name>StringList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Mirelle desktop clock © 2026</source>
        <translation>Mirelle-Desktopuhr © 2026</translation>
    </message>
    <message>
        <source>Visit my site for updates</source>
        <translation>Aktualisierungen gibt es auf meiner Website</translation>
    </message>
    <message>
        <source>Mail me your comments or found bugs</source>
        <translation>Schreiben Sie mir Ihre Anmerkungen oder gefundene Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
</context>
<context>
    <name>TAlarmDlg</name>
    <message>
        <source>Alarm!</source>
        <translation>Alarm!</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Repeat interval</source>
        <translation>Wiederholungsintervall</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
</context>
<context>
    <name>TAlarmEditDlg</name>
    <message>
        <source>Alarm Properties</source>
        <translation>Alarmeigenschaften</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Zeitplan</translation>
    </message>
    <message>
        <source>&amp;Everyday</source>
        <translation>&amp;Täglich</translation>
    </message>
    <message>
        <source>&amp;Only on</source>
        <translation>&amp;Nur am</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Please enter the alarm message text</source>
        <translation>Bitte geben Sie den Text der Alarmnachricht ein</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Rings on %1</source>
        <translation>Klingelt am %1</translation>
    </message>
    <message>
        <source>Please choose the days of the week the alarm rings on</source>
        <translation>Bitte wählen Sie die Wochentage, an denen der Alarm klingelt</translation>
    </message>
</context>
<context>
    <name>TDovrinForm</name>
    <message>
        <source>&lt;Wrong format&gt;</source>
        <translation>&lt;Falsches Format&gt;</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>C&amp;olor:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
</context>
<context>
    <name>TOptionsDlg</name>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>New alarm (Ins)</source>
        <translation>Neuer Alarm (Einfg)</translation>
    </message>
    <message>
        <source>Edit alarm (Alt+Enter)</source>
        <translation>Alarm bearbeiten (Alt+Eingabe)</translation>
    </message>
    <message>
        <source>Delete alarm (Del)</source>
        <translation>Alarm löschen (Entf)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schrift</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>Ä&amp;ndern...</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Darstellung</translation>
    </message>
    <message>
        <source>Only time in the system&apos;s format</source>
        <translation>Nur die Uhrzeit im Format des Systems</translation>
    </message>
    <message>
        <source>Time only</source>
        <translation>Nur Uhrzeit</translation>
    </message>
    <message>
        <source>Time and date in the system&apos;s long format</source>
        <translation>Uhrzeit und Datum im langen Format des Systems</translation>
    </message>
    <message>
        <source>Time and date</source>
        <translation>Uhrzeit und Datum</translation>
    </message>
    <message>
        <source>Custom formatting - use date and time variables</source>
        <translation>Eigenes Format – Datums- und Zeitvariablen verwenden</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Alarms &amp;play a sound</source>
        <translation>Alarme spielen einen &amp;Ton ab</translation>
    </message>
    <message>
        <source>Alarms show as &amp;notifications</source>
        <translation>Alarme als Benachrichti&amp;gung</translation>
    </message>
    <message>
        <source>&amp;Alarms are always on top of other windows</source>
        <translation>&amp;Alarme stets über anderen Fenstern</translation>
    </message>
    <message>
        <source>&amp;Smart Draw (clip non-changed regions)</source>
        <translation>&amp;Intelligentes Zeichnen (unveränderte Bereiche auslassen)</translation>
    </message>
    <message>
        <source>Close Mirelle</source>
        <translation>Mirelle beenden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>fett</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>kursiv</translation>
    </message>
    <message>
        <source>%1, %2, %3 pt</source>
        <translation>%1, %2, %3 pt</translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation>Nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Stored in date and time formats other than the current ones: this alarm never rings and cannot be edited; Delete removes it.</source>
        <translation>In anderen als den aktuellen Datums- und Uhrzeitformaten gespeichert: Dieser Alarm klingelt nie und lässt sich nicht bearbeiten; Entf entfernt ihn.</translation>
    </message>
    <message>
        <source>New alarm</source>
        <translation>Neuer Alarm</translation>
    </message>
    <message>
        <source>Edit alarm</source>
        <translation>Alarm bearbeiten</translation>
    </message>
    <message>
        <source>Delete alarm</source>
        <translation>Alarm löschen</translation>
    </message>
    <message>
        <source>Custom format</source>
        <translation>Eigenes Format</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <source>Show the clock on every &amp;workspace</source>
        <translation>Uhr auf allen Arbeits&amp;flächen zeigen</translation>
    </message>
    <message>
        <source>Show the clock in the &amp;task bar, pager and window switcher</source>
        <translation>Uhr in Tas&amp;kleiste, Pager und Fensterwechsler zeigen</translation>
    </message>
    <message>
        <source>Start the clock when I &amp;log in</source>
        <translation>Uhr bei der Anme&amp;ldung starten</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>Further clocks</source>
        <translation>Weitere Uhren</translation>
    </message>
    <message>
        <source>New cl&amp;ock...</source>
        <translation>Neue &amp;Uhr...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Options: %1</source>
        <translation>Optionen: %1</translation>
    </message>
</context>
<context>
    <name>TZoneDlg</name>
    <message>
        <source>Add a clock</source>
        <translation>Uhr hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Find a city or time zone:</source>
        <translation>Stadt oder Zeitzone &amp;suchen:</translation>
    </message>
    <message>
        <source>Time zones</source>
        <translation>Zeitzonen</translation>
    </message>
</context>
<context>
    <name>VerInfo</name>
    <message>
        <source>%1 has no version information</source>
        <translation>%1 enthält keine Versionsinformationen</translation>
    </message>
</context>
<context>
    <name>dovrin</name>
    <message>
        <source>dovrin: the connection to the display was lost</source>
        <translation>dovrin: Die Verbindung zur Anzeige ist verloren gegangen</translation>
    </message>
</context>
</TS>

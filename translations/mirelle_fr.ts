<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Alarm</name>
    <message>
        <source>1 day</source>
        <translation>1 jour</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 jours</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Due at %1, %2 ago</source>
        <translation>Échéance : %1, il y a %2</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Due %1 every day</source>
        <translation>Prévue à %1 tous les jours</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <translation>Prévue à %1 le %2</translation>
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
        <translation>Prévue à %1, %2</translation>
    </message>
</context>
<context>
    <name>AlarmSound</name>
    <message>
        <source>Mirelle: alarms sound nothing: %1
</source>
        <translation>Mirelle : les alarmes ne font aucun son : %1
</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The program&apos;s path cannot be written in an autostart entry: </source>
        <translation>Le chemin du programme ne peut pas figurer dans une entrée de démarrage automatique : </translation>
    </message>
    <message>
        <source>Cannot remove the autostart entry %1: %2</source>
        <translation>Impossible de supprimer l’entrée de démarrage automatique %1 : %2</translation>
    </message>
    <message>
        <source>Cannot create the autostart folder </source>
        <translation>Impossible de créer le dossier de démarrage automatique </translation>
    </message>
    <message>
        <source>Cannot write the autostart entry %1: %2</source>
        <translation>Impossible d’écrire l’entrée de démarrage automatique %1 : %2</translation>
    </message>
    <message>
        <source>The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart entry can start it</source>
        <translation>Le chemin du fichier programme est inconnu (un nom qu’il contient n’est peut-être pas en UTF-8 valide) : aucune entrée de démarrage automatique ne peut donc le lancer</translation>
    </message>
</context>
<context>
    <name>ClassRegistry</name>
    <message>
        <source>Class not registered: %1</source>
        <translation>Classe non recensée : %1</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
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
        <translation>Blanc</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>name[:options]</source>
        <translation>nom[:options]</translation>
    </message>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen).</source>
        <translation>Le module de plateforme à utiliser (xcb, wayland, offscreen).</translation>
    </message>
    <message>
        <source>path</source>
        <translation>chemin</translation>
    </message>
    <message>
        <source>Where to look for platform plug-ins.</source>
        <translation>Où chercher les modules de plateforme.</translation>
    </message>
    <message>
        <source>theme</source>
        <translation>thème</translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation>Le thème de plateforme à utiliser.</translation>
    </message>
    <message>
        <source>plugin</source>
        <translation>module</translation>
    </message>
    <message>
        <source>An additional plug-in to load.</source>
        <translation>Un module supplémentaire à charger.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>affichage</translation>
    </message>
    <message>
        <source>The X display to use (hostname:screen).</source>
        <translation>L’affichage X à utiliser (hôte:écran).</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>géométrie</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry, on X11.</source>
        <translation>La géométrie de la première fenêtre, sous X11.</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry.</source>
        <translation>La géométrie de la première fenêtre.</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>icône</translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation>L’icône par défaut des fenêtres.</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation>Le titre de la première fenêtre.</translation>
    </message>
    <message>
        <source>session</source>
        <translation>session</translation>
    </message>
    <message>
        <source>Restore the application from a session.</source>
        <translation>Restaurer l’application depuis une session.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>style</translation>
    </message>
    <message>
        <source>The widget style.</source>
        <translation>Le style des éléments graphiques.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation>Une feuille de style pour les éléments graphiques.</translation>
    </message>
    <message>
        <source>Lay out from right to left.</source>
        <translation>Disposer de droite à gauche.</translation>
    </message>
    <message>
        <source>Report the widgets left undestroyed at the end.</source>
        <translation>Signaler à la fin les éléments graphiques non détruits.</translation>
    </message>
    <message>
        <source>Open the options on their &quot;Alarms&quot; page, in the clock that runs or a new one.</source>
        <translation>Ouvre les options sur leur page « Alarmes », dans l’horloge en cours ou une nouvelle.</translation>
    </message>
    <message>
        <source>Open the editor of a new alarm over the options, in the clock that runs or a new one.</source>
        <translation>Ouvre l’éditeur d’une nouvelle alarme par-dessus les options, dans l’horloge en cours ou une nouvelle.</translation>
    </message>
    <message>
        <source>dovrin: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin : %1
Essayez « dovrin --help » pour voir les options.
</translation>
    </message>
    <message>
        <source>dovrin: the clock takes no arguments: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin : l’horloge n’accepte aucun argument : %1
Essayez « dovrin --help » pour voir les options.
</translation>
    </message>
    <message>
        <source>dovrin: the program file has no version information
</source>
        <translation>dovrin : le fichier du programme ne contient aucune information de version
</translation>
    </message>
    <message>
        <source>dovrin: the clock does not run on Qt&apos;s Wayland platform: Wayland lets no program keep its window above the others or choose where it shows. Without the platform it runs through XWayland.
</source>
        <translation>dovrin : l’horloge ne fonctionne pas sur la plateforme Wayland de Qt : Wayland ne laisse aucun programme garder sa fenêtre au-dessus des autres ni choisir où elle s’affiche. Sans cette plateforme, elle passe par XWayland.
</translation>
    </message>
    <message>
        <source>dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package xwayland), have the compositor start it, and start the clock again.
</source>
        <translation>dovrin : cette session Wayland n’a pas de serveur X. Wayland ne laisse aucun programme garder sa fenêtre au-dessus des autres ni choisir où elle s’affiche ; l’horloge passe donc par XWayland : installez-le (sous Debian et Ubuntu, le paquet xwayland), faites-le démarrer par le compositeur, puis relancez l’horloge.
</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l’aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l’aide, options propres à Qt comprises.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Affiche les informations de version.</translation>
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
        <translation>Mirelle : une horloge de bureau dont les chiffres flottent au-dessus des autres fenêtres.
Sous Wayland, elle passe par XWayland (sous Debian et Ubuntu, le paquet xwayland) : Wayland ne laisse
aucun programme garder sa fenêtre au-dessus des autres ni choisir où elle s’affiche ; elle ne
fonctionne donc pas sur la plateforme Wayland de Qt.
La page « Bureau » des options règle où elle s’affiche : sur chaque espace de travail ou sur un seul
(AllWorkspaces=1, par défaut, ou 0 dans ses réglages), hors de la barre des tâches, du sélecteur de
bureaux et du sélecteur de fenêtres ou dedans (InTaskBar=0, par défaut, ou 1), et si elle démarre à
l’ouverture de session (une entrée dans $XDG_CONFIG_HOME/autostart, par défaut ~/.config/autostart).</translation>
    </message>
    <message>
        <source>Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one.</source>
        <translation>Ajouter une horloge à l’heure d’un fuseau (un identifiant IANA tel que Asia/Tokyo), dans l’horloge qui tourne ou une nouvelle.</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>fuseau</translation>
    </message>
    <message>
        <source>dovrin: this system knows no time zone %1
</source>
        <translation>dovrin : ce système ne connaît aucun fuseau horaire %1
</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>« %1 » n’est pas une date valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>« %1 » n’est pas une heure valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n’est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>&apos;%1&apos; is not a valid date-time format</source>
        <translation>« %1 » n’est pas un format de date et d’heure valide</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date decode</source>
        <translation>Argument non valide pour le décodage d’une date</translation>
    </message>
    <message>
        <source>Invalid argument to time decode</source>
        <translation>Argument non valide pour le décodage d’une heure</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Argument non valide pour le codage d’une date</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Argument non valide pour le codage d’une heure</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>Filer</name>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété non valide</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>Objects nested too deeply</source>
        <translation>Objets imbriqués trop profondément</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>dovrin: the running clock did not answer within %1 seconds
</source>
        <translation>dovrin : l’horloge en cours n’a pas répondu dans les %1 secondes
</translation>
    </message>
    <message>
        <source>dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or with another XDG_RUNTIME_DIR
</source>
        <translation>dovrin : une horloge détient le verrou %1, mais rien ne répond à %2 ; elle tourne peut-être dans une autre session ou avec un autre XDG_RUNTIME_DIR
</translation>
    </message>
    <message>
        <source>dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not start without it
</source>
        <translation>dovrin : impossible de créer le verrou %1 (le disque est-il plein ou en lecture seule ?) ; l’horloge ne démarre pas sans lui
</translation>
    </message>
</context>
<context>
    <name>Persistent</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>Impossible d’affecter un %1 à un %2</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation : %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Type de données non valide pour « %1 »</translation>
    </message>
    <message>
        <source>%1: %2 was changed by another program; kept as %3
</source>
        <translation>%1 : %2 a été modifié par un autre programme ; conservé sous %3
</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>Impossible d’enregistrer les données de « %1 »</translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation>Impossible de créer la clé %1</translation>
    </message>
</context>
<context>
    <name>SafeList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>List capacity out of bounds (%1)</source>
        <translation>Capacité de liste hors limites (%1)</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read: the default is used, and the value is kept as stored
</source>
        <translation>Mirelle : la valeur %1 des réglages n’a pas pu être lue : la valeur par défaut est utilisée, et la valeur est gardée telle qu’enregistrée
</translation>
    </message>
    <message>
        <source>Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle : 1 alarme des réglages n’a pas pu être lue dans les formats de date et d’heure actuels : elle est gardée telle qu’enregistrée et listée dans les options, où elle peut être supprimée
</translation>
    </message>
    <message>
        <source>Mirelle: %1 alarms in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle : %1 alarmes des réglages n’ont pas pu être lues dans les formats de date et d’heure actuels : elles sont gardées telles qu’enregistrées et listées dans les options, où elles peuvent être supprimées
</translation>
    </message>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read as days of the week: the alarm rings every day, and the value is kept as stored
</source>
        <translation>Mirelle : la valeur %1 des réglages n’a pas pu être lue comme jours de la semaine : l’alarme sonne tous les jours, et la valeur est gardée telle qu’enregistrée
</translation>
    </message>
    <message>
        <source>Mirelle: 1 further clock in the settings names no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle : 1 horloge supplémentaire des réglages ne nomme aucun fuseau horaire connu de ce système : elle est gardée telle qu’enregistrée et n’est pas affichée
</translation>
    </message>
    <message>
        <source>Mirelle: %1 further clocks in the settings name no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle : %1 horloges supplémentaires des réglages ne nomment aucun fuseau horaire connu de ce système : elles sont gardées telles qu’enregistrées et ne sont pas affichées
</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the sound theme has none of %1</source>
        <translation>le thème sonore n’a aucun des sons %1</translation>
    </message>
    <message>
        <source>this build of the program plays no sounds</source>
        <translation>cette version du programme ne joue aucun son</translation>
    </message>
    <message>
        <source>the sound library libcanberra cannot be loaded</source>
        <translation>la bibliothèque de sons libcanberra ne peut pas être chargée</translation>
    </message>
    <message>
        <source>the sound system does not support this</source>
        <translation>le système de sons ne le prend pas en charge</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>no sound server or device is available</source>
        <translation>aucun serveur de sons ni périphérique audio n’est disponible</translation>
    </message>
    <message>
        <source>the sound file is damaged</source>
        <translation>le fichier son est endommagé</translation>
    </message>
    <message>
        <source>the sound is too large</source>
        <translation>le son est trop volumineux</translation>
    </message>
    <message>
        <source>the sound was not found</source>
        <translation>le son est introuvable</translation>
    </message>
    <message>
        <source>the sound was cancelled</source>
        <translation>le son a été annulé</translation>
    </message>
    <message>
        <source>access to the sound device was refused</source>
        <translation>l’accès au périphérique audio a été refusé</translation>
    </message>
    <message>
        <source>the sound could not be read</source>
        <translation>le son n’a pas pu être lu</translation>
    </message>
    <message>
        <source>sounds are turned off on this desktop</source>
        <translation>les sons sont désactivés sur ce bureau</translation>
    </message>
    <message>
        <source>the connection to the sound server was lost</source>
        <translation>la connexion au serveur de sons a été perdue</translation>
    </message>
    <message>
        <source>the sound library failed (error %1)</source>
        <translation>la bibliothèque de sons a échoué (erreur %1)</translation>
    </message>
</context>
<context>
    <name>Streamable</name>
    <message>
        <source>Properties of this type cannot be saved: %1.%2</source>
        <translation>Les propriétés de ce type ne peuvent pas être enregistrées : %1.%2</translation>
    </message>
    <message>
        <source>Class cannot be created: %1</source>
        <translation>Impossible de créer la classe : %1</translation>
    </message>
</context>
<context>
    <name>StringList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Mirelle desktop clock © 2026</source>
        <translation>Horloge de bureau Mirelle © 2026</translation>
    </message>
    <message>
        <source>Visit my site for updates</source>
        <translation>Visitez mon site pour les mises à jour</translation>
    </message>
    <message>
        <source>Mail me your comments or found bugs</source>
        <translation>Écrivez-moi vos remarques ou les bogues trouvés</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icône du programme</translation>
    </message>
</context>
<context>
    <name>TAlarmDlg</name>
    <message>
        <source>Alarm!</source>
        <translation>Alarme !</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>Repeat interval</source>
        <translation>Intervalle de répétition</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>TAlarmEditDlg</name>
    <message>
        <source>Alarm Properties</source>
        <translation>Propriétés de l’alarme</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Planification</translation>
    </message>
    <message>
        <source>&amp;Everyday</source>
        <translation>&amp;Tous les jours</translation>
    </message>
    <message>
        <source>&amp;Only on</source>
        <translation>&amp;Uniquement le</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Heure</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Please enter the alarm message text</source>
        <translation>Veuillez saisir le texte du message de l’alarme</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Rings on %1</source>
        <translation>Sonne le %1</translation>
    </message>
    <message>
        <source>Please choose the days of the week the alarm rings on</source>
        <translation>Veuillez choisir les jours de la semaine où l’alarme sonne</translation>
    </message>
</context>
<context>
    <name>TDovrinForm</name>
    <message>
        <source>&lt;Wrong format&gt;</source>
        <translation>&lt;Format incorrect&gt;</translation>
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
        <translation>Police</translation>
    </message>
    <message>
        <source>C&amp;olor:</source>
        <translation>&amp;Couleur :</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
</context>
<context>
    <name>TOptionsDlg</name>
    <message>
        <source>Alarms</source>
        <translation>Alarmes</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>New alarm (Ins)</source>
        <translation>Nouvelle alarme (Inser)</translation>
    </message>
    <message>
        <source>Edit alarm (Alt+Enter)</source>
        <translation>Modifier l’alarme (Alt+Entrée)</translation>
    </message>
    <message>
        <source>Delete alarm (Del)</source>
        <translation>Supprimer l’alarme (Suppr)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Police</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>Only time in the system&apos;s format</source>
        <translation>Uniquement l’heure au format du système</translation>
    </message>
    <message>
        <source>Time only</source>
        <translation>Heure seule</translation>
    </message>
    <message>
        <source>Time and date in the system&apos;s long format</source>
        <translation>Heure et date au format long du système</translation>
    </message>
    <message>
        <source>Time and date</source>
        <translation>Heure et date</translation>
    </message>
    <message>
        <source>Custom formatting - use date and time variables</source>
        <translation>Format personnalisé – utilisez les variables de date et d’heure</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Alarms &amp;play a sound</source>
        <translation>Les alarmes &amp;jouent un son</translation>
    </message>
    <message>
        <source>Alarms show as &amp;notifications</source>
        <translation>Alarmes en &amp;notifications</translation>
    </message>
    <message>
        <source>&amp;Alarms are always on top of other windows</source>
        <translation>&amp;Alarmes toujours au-dessus des autres fenêtres</translation>
    </message>
    <message>
        <source>&amp;Smart Draw (clip non-changed regions)</source>
        <translation>Dessin &amp;intelligent (ignorer les zones inchangées)</translation>
    </message>
    <message>
        <source>Close Mirelle</source>
        <translation>Fermer Mirelle</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>gras</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>italique</translation>
    </message>
    <message>
        <source>%1, %2, %3 pt</source>
        <translation>%1, %2, %3 pt</translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation>Illisible : %1</translation>
    </message>
    <message>
        <source>Stored in date and time formats other than the current ones: this alarm never rings and cannot be edited; Delete removes it.</source>
        <translation>Enregistrée dans des formats de date et d’heure autres que les formats actuels : cette alarme ne sonne jamais et ne peut pas être modifiée ; Suppr la retire.</translation>
    </message>
    <message>
        <source>New alarm</source>
        <translation>Nouvelle alarme</translation>
    </message>
    <message>
        <source>Edit alarm</source>
        <translation>Modifier l’alarme</translation>
    </message>
    <message>
        <source>Delete alarm</source>
        <translation>Supprimer l’alarme</translation>
    </message>
    <message>
        <source>Custom format</source>
        <translation>Format personnalisé</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Show the clock on every &amp;workspace</source>
        <translation>Afficher l’horloge sur chaque &amp;espace de travail</translation>
    </message>
    <message>
        <source>Show the clock in the &amp;task bar, pager and window switcher</source>
        <translation>Afficher l’horloge dans la &amp;barre des tâches et les sélecteurs de bureaux et de fenêtres</translation>
    </message>
    <message>
        <source>Start the clock when I &amp;log in</source>
        <translation>Lancer l’horloge à l’ouverture de &amp;session</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Horloges</translation>
    </message>
    <message>
        <source>Further clocks</source>
        <translation>Autres horloges</translation>
    </message>
    <message>
        <source>New cl&amp;ock...</source>
        <translation>Nouvelle horlo&amp;ge...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Options: %1</source>
        <translation>Options : %1</translation>
    </message>
</context>
<context>
    <name>TZoneDlg</name>
    <message>
        <source>Add a clock</source>
        <translation>Ajouter une horloge</translation>
    </message>
    <message>
        <source>&amp;Find a city or time zone:</source>
        <translation>&amp;Rechercher une ville ou un fuseau horaire :</translation>
    </message>
    <message>
        <source>Time zones</source>
        <translation>Fuseaux horaires</translation>
    </message>
</context>
<context>
    <name>VerInfo</name>
    <message>
        <source>%1 has no version information</source>
        <translation>%1 ne contient aucune information de version</translation>
    </message>
</context>
<context>
    <name>dovrin</name>
    <message>
        <source>dovrin: the connection to the display was lost</source>
        <translation>dovrin : la connexion à l’affichage a été perdue</translation>
    </message>
</context>
</TS>

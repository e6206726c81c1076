<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Alarm</name>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due at %1, %2 ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmSound</name>
    <message>
        <source>Mirelle: alarms sound nothing: %1
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClassRegistry</name>
    <message>
        <source>Class not registered: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>name[:options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where to look for platform plug-ins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An additional plug-in to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X display to use (hostname:screen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first window&apos;s geometry, on X11.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first window&apos;s geometry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the application from a session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The widget style.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lay out from right to left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report the widgets left undestroyed at the end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirelle: a desktop clock whose digits float above the other windows.
On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no
program keep its window above the others or choose where it shows, so it does not run on Qt&apos;s
Wayland platform.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the options on their &quot;Alarms&quot; page, in the clock that runs or a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the editor of a new alarm over the options, in the clock that runs or a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dovrin: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dovrin: the clock takes no arguments: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dovrin: the program file has no version information
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dovrin: the clock does not run on Qt&apos;s Wayland platform: Wayland lets no program keep its window above the others or choose where it shows. Without the platform it runs through XWayland.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package xwayland), have the compositor start it, and start the clock again.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>&apos;%1&apos; is not a valid date-time format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument to time decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Filer</name>
    <message>
        <source>Invalid property value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects nested too deeply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>dovrin: the running clock did not answer within %1 seconds
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Persistent</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 was changed by another program; kept as %3
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List capacity out of bounds (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Mirelle: %1 in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 alarms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the sound theme has none of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Streamable</name>
    <message>
        <source>Properties of this type cannot be saved: %1.%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class cannot be created: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirelle desktop clock © 2026</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit my site for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail me your comments or found bugs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlarmDlg</name>
    <message>
        <source>Alarm!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlarmEditDlg</name>
    <message>
        <source>Alarm Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Everyday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Only on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the alarm message text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDovrinForm</name>
    <message>
        <source>&lt;Wrong format&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;olor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOptionsDlg</name>
    <message>
        <source>Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New alarm (Ins)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit alarm (Alt+Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete alarm (Del)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only time in Windows format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time and date in Windows long format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time and date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom formatting - use Windows variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarms &amp;play a sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alarms are always on top of other windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Smart Draw (clip non-changed regions)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Mirelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, %3 pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored in date and time formats other than the current ones: this alarm never rings and cannot be edited; Delete removes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New alarm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerInfo</name>
    <message>
        <source>%1 has no version information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dovrin</name>
    <message>
        <source>dovrin: the connection to the display was lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

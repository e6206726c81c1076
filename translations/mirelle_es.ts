<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Alarm</name>
    <message>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 días</translation>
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
        <translation>Programada para %1, hace %2</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Due %1 every day</source>
        <translation>Programada a las %1 todos los días</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <translation>Programada a las %1 el %2</translation>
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
        <translation>Programada a las %1, %2</translation>
    </message>
</context>
<context>
    <name>AlarmSound</name>
    <message>
        <source>Mirelle: alarms sound nothing: %1
</source>
        <translation>Mirelle: las alarmas no suenan: %1
</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The program&apos;s path cannot be written in an autostart entry: </source>
        <translation>La ruta del programa no se puede escribir en una entrada de inicio automático: </translation>
    </message>
    <message>
        <source>Cannot remove the autostart entry %1: %2</source>
        <translation>No se puede eliminar la entrada de inicio automático %1: %2</translation>
    </message>
    <message>
        <source>Cannot create the autostart folder </source>
        <translation>No se puede crear la carpeta de inicio automático </translation>
    </message>
    <message>
        <source>Cannot write the autostart entry %1: %2</source>
        <translation>No se puede escribir la entrada de inicio automático %1: %2</translation>
    </message>
    <message>
        <source>The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart entry can start it</source>
        <translation>La ruta del archivo del programa es desconocida (puede que un nombre en ella no sea UTF-8 válido), así que ninguna entrada de inicio automático puede iniciarlo</translation>
    </message>
</context>
<context>
    <name>ClassRegistry</name>
    <message>
        <source>Class not registered: %1</source>
        <translation>Clase no registrada: %1</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aguamarina</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>name[:options]</source>
        <translation>nombre[:opciones]</translation>
    </message>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen).</source>
        <translation>El complemento de plataforma que se usará (xcb, wayland, offscreen).</translation>
    </message>
    <message>
        <source>path</source>
        <translation>ruta</translation>
    </message>
    <message>
        <source>Where to look for platform plug-ins.</source>
        <translation>Dónde buscar los complementos de plataforma.</translation>
    </message>
    <message>
        <source>theme</source>
        <translation>tema</translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation>El tema de plataforma que se usará.</translation>
    </message>
    <message>
        <source>plugin</source>
        <translation>complemento</translation>
    </message>
    <message>
        <source>An additional plug-in to load.</source>
        <translation>Un complemento adicional que cargar.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>pantalla</translation>
    </message>
    <message>
        <source>The X display to use (hostname:screen).</source>
        <translation>La pantalla X que se usará (equipo:pantalla).</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>geometría</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry, on X11.</source>
        <translation>La geometría de la primera ventana, en X11.</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry.</source>
        <translation>La geometría de la primera ventana.</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>icono</translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation>El icono predeterminado de las ventanas.</translation>
    </message>
    <message>
        <source>title</source>
        <translation>título</translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation>El título de la primera ventana.</translation>
    </message>
    <message>
        <source>session</source>
        <translation>sesión</translation>
    </message>
    <message>
        <source>Restore the application from a session.</source>
        <translation>Restaurar la aplicación desde una sesión.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>estilo</translation>
    </message>
    <message>
        <source>The widget style.</source>
        <translation>El estilo de los controles.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation>Una hoja de estilo para los controles.</translation>
    </message>
    <message>
        <source>Lay out from right to left.</source>
        <translation>Disponer de derecha a izquierda.</translation>
    </message>
    <message>
        <source>Report the widgets left undestroyed at the end.</source>
        <translation>Informar al final de los controles no destruidos.</translation>
    </message>
    <message>
        <source>Open the options on their &quot;Alarms&quot; page, in the clock that runs or a new one.</source>
        <translation>Abre las opciones en su página «Alarmas», en el reloj en marcha o en uno nuevo.</translation>
    </message>
    <message>
        <source>Open the editor of a new alarm over the options, in the clock that runs or a new one.</source>
        <translation>Abre el editor de una alarma nueva sobre las opciones, en el reloj en marcha o en uno nuevo.</translation>
    </message>
    <message>
        <source>dovrin: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: %1
Pruebe «dovrin --help» para ver las opciones.
</translation>
    </message>
    <message>
        <source>dovrin: the clock takes no arguments: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: el reloj no admite argumentos: %1
Pruebe «dovrin --help» para ver las opciones.
</translation>
    </message>
    <message>
        <source>dovrin: the program file has no version information
</source>
        <translation>dovrin: el archivo del programa no contiene información de versión
</translation>
    </message>
    <message>
        <source>dovrin: the clock does not run on Qt&apos;s Wayland platform: Wayland lets no program keep its window above the others or choose where it shows. Without the platform it runs through XWayland.
</source>
        <translation>dovrin: el reloj no funciona en la plataforma Wayland de Qt: Wayland no deja que ningún programa mantenga su ventana sobre las demás ni elija dónde se muestra. Sin esa plataforma funciona a través de XWayland.
</translation>
    </message>
    <message>
        <source>dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package xwayland), have the compositor start it, and start the clock again.
</source>
        <translation>dovrin: esta sesión de Wayland no tiene servidor X. Wayland no deja que ningún programa mantenga su ventana sobre las demás ni elija dónde se muestra, así que el reloj funciona a través de XWayland: instálelo (en Debian y Ubuntu, el paquete xwayland), haga que el compositor lo inicie y vuelva a iniciar el reloj.
</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, incluidas las opciones propias de Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Muestra la información de versión.</translation>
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
        <translation>Mirelle: un reloj de escritorio cuyas cifras flotan sobre las demás ventanas.
En Wayland funciona a través de XWayland (en Debian y Ubuntu, el paquete xwayland): Wayland no deja
que ningún programa mantenga su ventana sobre las demás ni elija dónde se muestra, así que no
funciona en la plataforma Wayland de Qt.
La página «Escritorio» de las opciones decide dónde se muestra: en todos los espacios de trabajo o en
uno (AllWorkspaces=1, el valor predeterminado, o 0 en su configuración), fuera de la barra de tareas,
el paginador y el selector de ventanas o en ellos (InTaskBar=0, el valor predeterminado, o 1), y si se
inicia al iniciar sesión (una entrada en $XDG_CONFIG_HOME/autostart, por omisión ~/.config/autostart).</translation>
    </message>
    <message>
        <source>Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one.</source>
        <translation>Añadir un reloj con la hora de una zona (un identificador IANA como Asia/Tokyo), en el reloj que se ejecuta o en uno nuevo.</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>zona</translation>
    </message>
    <message>
        <source>dovrin: this system knows no time zone %1
</source>
        <translation>dovrin: este sistema no conoce ninguna zona horaria %1
</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>«%1» no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>«%1» no es una hora válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>&apos;%1&apos; is not a valid date-time format</source>
        <translation>«%1» no es un formato de fecha y hora válido</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date decode</source>
        <translation>Argumento no válido para descomponer una fecha</translation>
    </message>
    <message>
        <source>Invalid argument to time decode</source>
        <translation>Argumento no válido para descomponer una hora</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Argumento no válido para componer una fecha</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Argumento no válido para componer una hora</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>Filer</name>
    <message>
        <source>Invalid property value</source>
        <translation>Valor de propiedad no válido</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura del flujo</translation>
    </message>
    <message>
        <source>Objects nested too deeply</source>
        <translation>Objetos anidados demasiado profundamente</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>dovrin: the running clock did not answer within %1 seconds
</source>
        <translation>dovrin: el reloj en marcha no respondió en %1 segundos
</translation>
    </message>
    <message>
        <source>dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or with another XDG_RUNTIME_DIR
</source>
        <translation>dovrin: un reloj tiene el bloqueo %1, pero nada responde en %2; puede que se ejecute en otra sesión o con otro XDG_RUNTIME_DIR
</translation>
    </message>
    <message>
        <source>dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not start without it
</source>
        <translation>dovrin: no se puede crear el bloqueo %1 (¿está el disco lleno o es de solo lectura?); el reloj no se inicia sin él
</translation>
    </message>
</context>
<context>
    <name>Persistent</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>No se puede asignar un %1 a un %2</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Tipo de datos no válido para «%1»</translation>
    </message>
    <message>
        <source>%1: %2 was changed by another program; kept as %3
</source>
        <translation>%1: otro programa modificó %2; se conserva como %3
</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>No se pudieron guardar los datos de «%1»</translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation>No se pudo crear la clave %1</translation>
    </message>
</context>
<context>
    <name>SafeList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de límites (%1)</translation>
    </message>
    <message>
        <source>List capacity out of bounds (%1)</source>
        <translation>Capacidad de lista fuera de límites (%1)</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read: the default is used, and the value is kept as stored
</source>
        <translation>Mirelle: el valor %1 de la configuración no se pudo leer: se usa el valor predeterminado y el valor se conserva tal como se guardó
</translation>
    </message>
    <message>
        <source>Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: 1 alarma de la configuración no se pudo leer en los formatos de fecha y hora actuales: se conserva tal como se guardó y aparece en las opciones, donde se puede eliminar
</translation>
    </message>
    <message>
        <source>Mirelle: %1 alarms in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: %1 alarmas de la configuración no se pudieron leer en los formatos de fecha y hora actuales: se conservan tal como se guardaron y aparecen en las opciones, donde se pueden eliminar
</translation>
    </message>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read as days of the week: the alarm rings every day, and the value is kept as stored
</source>
        <translation>Mirelle: el valor %1 de la configuración no se pudo leer como días de la semana: la alarma suena todos los días y el valor se conserva tal como se guardó
</translation>
    </message>
    <message>
        <source>Mirelle: 1 further clock in the settings names no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: 1 reloj adicional de la configuración no indica ninguna zona horaria que este sistema conozca: se conserva tal como está guardado y no se muestra
</translation>
    </message>
    <message>
        <source>Mirelle: %1 further clocks in the settings name no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: %1 relojes adicionales de la configuración no indican ninguna zona horaria que este sistema conozca: se conservan tal como están guardados y no se muestran
</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the sound theme has none of %1</source>
        <translation>el tema de sonido no tiene ninguno de %1</translation>
    </message>
    <message>
        <source>this build of the program plays no sounds</source>
        <translation>esta versión del programa no reproduce sonidos</translation>
    </message>
    <message>
        <source>the sound library libcanberra cannot be loaded</source>
        <translation>no se puede cargar la biblioteca de sonido libcanberra</translation>
    </message>
    <message>
        <source>the sound system does not support this</source>
        <translation>el sistema de sonido no lo admite</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>no sound server or device is available</source>
        <translation>no hay ningún servidor de sonido ni dispositivo de audio disponible</translation>
    </message>
    <message>
        <source>the sound file is damaged</source>
        <translation>el archivo de sonido está dañado</translation>
    </message>
    <message>
        <source>the sound is too large</source>
        <translation>el sonido es demasiado grande</translation>
    </message>
    <message>
        <source>the sound was not found</source>
        <translation>no se encontró el sonido</translation>
    </message>
    <message>
        <source>the sound was cancelled</source>
        <translation>se canceló el sonido</translation>
    </message>
    <message>
        <source>access to the sound device was refused</source>
        <translation>se denegó el acceso al dispositivo de audio</translation>
    </message>
    <message>
        <source>the sound could not be read</source>
        <translation>no se pudo leer el sonido</translation>
    </message>
    <message>
        <source>sounds are turned off on this desktop</source>
        <translation>los sonidos están desactivados en este escritorio</translation>
    </message>
    <message>
        <source>the connection to the sound server was lost</source>
        <translation>se perdió la conexión con el servidor de sonido</translation>
    </message>
    <message>
        <source>the sound library failed (error %1)</source>
        <translation>la biblioteca de sonido falló (error %1)</translation>
    </message>
</context>
<context>
    <name>Streamable</name>
    <message>
        <source>Properties of this type cannot be saved: %1.%2</source>
        <translation>Las propiedades de este tipo no se pueden guardar: %1.%2</translation>
    </message>
    <message>
        <source>Class cannot be created: %1</source>
        <translation>No se puede crear la clase: %1</translation>
    </message>
</context>
<context>
    <name>StringList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de límites (%1)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Mirelle desktop clock © 2026</source>
        <translation>Reloj de escritorio Mirelle © 2026</translation>
    </message>
    <message>
        <source>Visit my site for updates</source>
        <translation>Visite mi sitio para obtener actualizaciones</translation>
    </message>
    <message>
        <source>Mail me your comments or found bugs</source>
        <translation>Envíeme sus comentarios o los errores encontrados</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icono del programa</translation>
    </message>
</context>
<context>
    <name>TAlarmDlg</name>
    <message>
        <source>Alarm!</source>
        <translation>¡Alarma!</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>Repeat interval</source>
        <translation>Intervalo de repetición</translation>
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
        <translation>Propiedades de la alarma</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Programación</translation>
    </message>
    <message>
        <source>&amp;Everyday</source>
        <translation>&amp;Todos los días</translation>
    </message>
    <message>
        <source>&amp;Only on</source>
        <translation>&amp;Solo el</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Hora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Please enter the alarm message text</source>
        <translation>Escriba el texto del mensaje de la alarma</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Rings on %1</source>
        <translation>Suena el %1</translation>
    </message>
    <message>
        <source>Please choose the days of the week the alarm rings on</source>
        <translation>Elija los días de la semana en que suena la alarma</translation>
    </message>
</context>
<context>
    <name>TDovrinForm</name>
    <message>
        <source>&lt;Wrong format&gt;</source>
        <translation>&lt;Formato incorrecto&gt;</translation>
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
        <translation>Fuente</translation>
    </message>
    <message>
        <source>C&amp;olor:</source>
        <translation>C&amp;olor:</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizado...</translation>
    </message>
</context>
<context>
    <name>TOptionsDlg</name>
    <message>
        <source>Alarms</source>
        <translation>Alarmas</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>New alarm (Ins)</source>
        <translation>Nueva alarma (Insert)</translation>
    </message>
    <message>
        <source>Edit alarm (Alt+Enter)</source>
        <translation>Editar alarma (Alt+Intro)</translation>
    </message>
    <message>
        <source>Delete alarm (Del)</source>
        <translation>Eliminar alarma (Supr)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Fuente</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>&amp;Cambiar...</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Visualización</translation>
    </message>
    <message>
        <source>Only time in the system&apos;s format</source>
        <translation>Solo la hora en el formato del sistema</translation>
    </message>
    <message>
        <source>Time only</source>
        <translation>Solo la hora</translation>
    </message>
    <message>
        <source>Time and date in the system&apos;s long format</source>
        <translation>Hora y fecha en el formato largo del sistema</translation>
    </message>
    <message>
        <source>Time and date</source>
        <translation>Hora y fecha</translation>
    </message>
    <message>
        <source>Custom formatting - use date and time variables</source>
        <translation>Formato personalizado: use las variables de fecha y hora</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Alarms &amp;play a sound</source>
        <translation>Las alarmas &amp;reproducen un sonido</translation>
    </message>
    <message>
        <source>Alarms show as &amp;notifications</source>
        <translation>Alarmas como &amp;notificaciones</translation>
    </message>
    <message>
        <source>&amp;Alarms are always on top of other windows</source>
        <translation>&amp;Alarmas siempre encima de las demás ventanas</translation>
    </message>
    <message>
        <source>&amp;Smart Draw (clip non-changed regions)</source>
        <translation>&amp;Dibujo inteligente (omitir las zonas sin cambios)</translation>
    </message>
    <message>
        <source>Close Mirelle</source>
        <translation>Cerrar Mirelle</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>negrita</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>cursiva</translation>
    </message>
    <message>
        <source>%1, %2, %3 pt</source>
        <translation>%1, %2, %3 pt</translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation>No se pudo leer: %1</translation>
    </message>
    <message>
        <source>Stored in date and time formats other than the current ones: this alarm never rings and cannot be edited; Delete removes it.</source>
        <translation>Guardada en formatos de fecha y hora distintos de los actuales: esta alarma nunca suena y no se puede editar; Supr la elimina.</translation>
    </message>
    <message>
        <source>New alarm</source>
        <translation>Nueva alarma</translation>
    </message>
    <message>
        <source>Edit alarm</source>
        <translation>Editar alarma</translation>
    </message>
    <message>
        <source>Delete alarm</source>
        <translation>Eliminar alarma</translation>
    </message>
    <message>
        <source>Custom format</source>
        <translation>Formato personalizado</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Show the clock on every &amp;workspace</source>
        <translation>Mostrar el reloj en todos los &amp;espacios de trabajo</translation>
    </message>
    <message>
        <source>Show the clock in the &amp;task bar, pager and window switcher</source>
        <translation>Mostrar el reloj en la &amp;barra de tareas, el paginador y el selector de ventanas</translation>
    </message>
    <message>
        <source>Start the clock when I &amp;log in</source>
        <translation>&amp;Iniciar el reloj al iniciar sesión</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Relojes</translation>
    </message>
    <message>
        <source>Further clocks</source>
        <translation>Otros relojes</translation>
    </message>
    <message>
        <source>New cl&amp;ock...</source>
        <translation>Nuevo relo&amp;j...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Options: %1</source>
        <translation>Opciones: %1</translation>
    </message>
</context>
<context>
    <name>TZoneDlg</name>
    <message>
        <source>Add a clock</source>
        <translation>Añadir un reloj</translation>
    </message>
    <message>
        <source>&amp;Find a city or time zone:</source>
        <translation>&amp;Buscar una ciudad o zona horaria:</translation>
    </message>
    <message>
        <source>Time zones</source>
        <translation>Zonas horarias</translation>
    </message>
</context>
<context>
    <name>VerInfo</name>
    <message>
        <source>%1 has no version information</source>
        <translation>%1 no contiene información de versión</translation>
    </message>
</context>
<context>
    <name>dovrin</name>
    <message>
        <source>dovrin: the connection to the display was lost</source>
        <translation>dovrin: se perdió la conexión con la pantalla</translation>
    </message>
</context>
</TS>

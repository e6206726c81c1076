/*
 * Writes a bus configuration into a temporary folder, runs dbus-daemon on it and keeps the address
 * the daemon prints; the destructor stops the daemon. Each failure on the way leaves the address
 * empty instead of throwing.
 */
#include "TestBus.h"

#include "TestEnvironment.h"

#include <QFile>

TPrivateBus::TPrivateBus()
{
    // A session bus as the desktop's, less the services it would start on
    // demand: a test with no notification server must not get one.
    QFile config(FFolder.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>\n"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                     .arg(FFolder.filePath(QStringLiteral("bus")))
                     .toUtf8());
    // Closing flushes the text to disk before the daemon reads it.
    config.close();
    EndsWithTest(FDaemon);
    // With --nofork the daemon stays the child that FDaemon can stop; --print-address sends the
    // address to the output read below.
    FDaemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (FDaemon.waitForStarted() && FDaemon.waitForReadyRead(10000))
        FAddress = QString::fromLatin1(FDaemon.readLine().trimmed());
}

TPrivateBus::~TPrivateBus()
{
    FDaemon.terminate();
    FDaemon.waitForFinished(5000);
}

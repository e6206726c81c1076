/*
 * Overwrites the environment variables that Qt, the C library, D-Bus and the sound libraries read,
 * and ties helper processes to the life of the test program. PrepareTestEnvironment must run
 * before the application object exists, as later changes may go unnoticed.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/prctl.h>

void PrepareTestEnvironment()
{
    // Removed when the program ends.
    static const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mirelle-test-XXXXXX"));
    const QByteArray root = home.path().toLocal8Bit();
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    setenv("TZ", "UTC", 1);
    tzset();
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // The program's own English texts, whatever the machine's language.
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    // An address that leads nowhere, rather than none: without one the D-Bus library would look
    // for a bus itself.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    NoSoundServer();
}

void SoundServer(const char* address)
{
    setenv("PULSE_SERVER", address, 1);
    // The sound library tries no other way out.
    setenv("CANBERRA_DRIVER", "pulse", 1);
}

void NoSoundServer()
{
    SoundServer("unix:/nonexistent/mirelle-no-sound-server");
}

void EndsWithTest(QProcess& process)
{
    // Runs in the child between fork and exec, so it must be set before start(). Linux sends the
    // signal when the thread that started the process ends.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

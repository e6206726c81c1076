/*
 * Runs a private PulseAudio server with a sink that plays to nowhere, records that sink's monitor
 * to a file and measures the recording with sox. TSoundServer must be up before a TRecording is
 * made from it. Positions in a recording are seconds since its start, taken from the size of the
 * file: a test notes Mark, makes its sound, waits with ReachMark and then asks Levels or SoundFrom
 * about that stretch.
 */
#include "TestSound.h"

#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr const char* SinkName = "mirelle_test";
// A step whose loudest sample reaches this holds sound; the theme's sounds
// never fall below it while they play, silence is all zeros.
constexpr double Audible = 0.001;

// Asks with a real client, since a started process does not yet accept connections. An exit code
// means something only after a normal exit, so both are checked.
bool Answers(const QString& address)
{
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + address, QStringLiteral("info")});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

} // namespace

TSoundServer::TSoundServer()
{
    const QString folder = FFolder.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder + QStringLiteral("/state"));
    // The test's own environment names a server that does not exist; the server process must not
    // inherit that.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    FServer.setProcessEnvironment(environment);
    FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndsWithTest(FServer);
    FServer.setStandardOutputFile(QProcess::nullDevice());
    // -n skips the default startup script, so the two modules loaded here are the only ones asked
    // for. Anonymous access spares clients a shared cookie, as their home differs from the
    // server's. An idle time of -1 keeps the server up between sounds.
    FServer.start(QStringLiteral("pulseaudio"),
        {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--system=no"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disallow-exit"), QStringLiteral("--disallow-module-loading"),
            QStringLiteral("--log-level=error"),
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1/native").arg(folder),
            QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(SinkName))});
    if (!FServer.waitForStarted(10000))
        throw std::runtime_error("pulseaudio does not start");
    const QDeadlineTimer deadline(20000);
    // Ends early if the server dies. One try can take up to 5 seconds, so the deadline may be
    // overrun by about that much.
    while (!Answers(Address())) {
        if (deadline.hasExpired() || !Running())
            throw std::runtime_error("pulseaudio does not answer");
        QThread::msleep(50);
    }
    // Comes last, so the program's sound is directed here once the server has answered.
    SoundServer(Address().toLocal8Bit());
}

TSoundServer::~TSoundServer()
{
    // Later sounds must not look for the server that is about to stop.
    NoSoundServer();
    FServer.terminate();
    if (!FServer.waitForFinished(5000)) {
        FServer.kill();
        FServer.waitForFinished(5000);
    }
}

QString TSoundServer::Address() const
{
    return QStringLiteral("unix:%1/native").arg(FFolder.path());
}

TRecording::TRecording(const TSoundServer& server)
    : FFile(FFolder.filePath(QStringLiteral("recording.raw")))
{
    FRecorder.setStandardOutputFile(FFile);
    FRecorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndsWithTest(FRecorder);
    FRecorder.start(QStringLiteral("parec"),
        {QStringLiteral("--server=") + server.Address(), QStringLiteral("--device=%1.monitor").arg(QLatin1String(SinkName)),
            QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    // Waits for the first tenth of a second in the file, because a started recorder may not be
    // connected yet and would miss an early sound.
    if (!FRecorder.waitForStarted(10000) || !ReachMark(0.1))
        throw std::runtime_error("parec does not record");
}

TRecording::~TRecording()
{
    FRecorder.terminate();
    if (!FRecorder.waitForFinished(5000)) {
        FRecorder.kill();
        FRecorder.waitForFinished(5000);
    }
}

double TRecording::Mark() const
{
    // Two bytes per sample on one channel: 2 * Rate bytes make 1.0 second.
    return static_cast<double>(QFileInfo(FFile).size()) / (2.0 * Rate);
}

bool TRecording::ReachMark(double seconds) const
{
    // Allows the whole length plus 20 seconds, counted from this call: for second 3 that is 23
    // seconds. A recorder that stops ends the wait with false.
    const QDeadlineTimer deadline(static_cast<qint64>(seconds * 1000) + 20000);
    while (Mark() < seconds) {
        if (deadline.hasExpired() || FRecorder.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
    }
    return true;
}

TRecording::TLevels TRecording::Levels(double from, double length) const
{
    QProcess sox;
    // A raw file has no header, so rate, encoding, width and channels must match what parec was
    // told to write.
    sox.start(QStringLiteral("sox"),
        {QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"), QString::number(Rate), QStringLiteral("-e"),
            QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-c"),
            QStringLiteral("1"), FFile, QStringLiteral("-n"), QStringLiteral("trim"), QString::number(from, 'f', 3),
            QString::number(length, 'f', 3), QStringLiteral("stat")});
    if (!sox.waitForFinished(20000) || sox.exitCode() != 0)
        return {};
    // The stat effect of sox reports on standard error.
    const QString out = QString::fromLocal8Bit(sox.readAllStandardError());
    // The name goes into the pattern unescaped, so it may be a pattern itself, as for RMS, where
    // sox pads the words with spaces. A missing line gives NaN.
    const auto value = [&out](const char* name) {
        const QRegularExpression line(QStringLiteral("^%1:\\s*(\\S+)$").arg(QLatin1String(name)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(out);
        return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
    };
    TLevels levels;
    // The wave swings both ways, so a minimum of -0.8 with a maximum of 0.5 makes a peak of 0.8.
    levels.Peak = std::max(std::abs(value("Maximum amplitude")), std::abs(value("Minimum amplitude")));
    levels.Rms = value("RMS\\s+amplitude");
    return levels;
}

double TRecording::SoundFrom(double from, double to, double step) const
{
    // The result is the start of the step, not of the sound: with steps of 0.25 from 0, a sound
    // beginning at 0.6 gives 0.5. The last step may reach past `to`. `step` must be above zero,
    // and each step costs a run of sox. A NaN peak compares false and counts as silence.
    for (double at = from; at < to; at += step)
        if (Levels(at, step).Peak >= Audible)
            return at;
    return -1;
}

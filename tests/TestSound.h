#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A sound server of the test's own (PulseAudio with one sink that plays to
// nowhere) while the object lives, with this program's sound pointed at it;
// afterwards the program reaches no sound server again.
class TSoundServer {
public:
    TSoundServer();
    ~TSoundServer();
    TSoundServer(const TSoundServer&) = delete;
    TSoundServer& operator=(const TSoundServer&) = delete;

    bool Running() const { return FServer.state() == QProcess::Running; }
    QString Address() const;

private:
    QTemporaryDir FFolder;
    QProcess FServer;
};

// Records what the server plays from the moment it is made, as 16-bit mono
// samples at Rate a second. A mark is a moment of the recording: where it
// had got to when the mark was taken.
class TRecording {
public:
    static constexpr int Rate = 44100;

    explicit TRecording(const TSoundServer& server);
    ~TRecording();

    // The moment now, in seconds since the recording started.
    double Mark() const;
    // Waits until the recording has passed `seconds`.
    bool ReachMark(double seconds) const;
    // The largest amplitude (0 to 1) and the RMS amplitude of the recording
    // from `from` for `length` seconds, as sox measures them.
    struct TLevels {
        double Peak = -1;
        double Rms = -1;
    };
    TLevels Levels(double from, double length) const;
    // The first moment from `from` on, in steps of `step` seconds, at which
    // a step holds sound; -1 when there is none before `to`.
    double SoundFrom(double from, double to, double step = 0.05) const;

private:
    QTemporaryDir FFolder;
    QString FFile;
    QProcess FRecorder;
};

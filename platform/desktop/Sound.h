#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QThread;
class TSoundWorker;

// Plays the desktop's event sounds, named as in the freedesktop sound theme
// ("bell", "complete"), through the desktop's sound server. Everything that
// may wait on the server (connecting to it, starting a sound) runs on a
// thread of the player's own, so the caller never waits. One sound at a time.
class TEventSound : public QObject {
    Q_OBJECT

public:
    explicit TEventSound(QObject* parent = nullptr);
    // Stops the sound.
    ~TEventSound() override;

    // Plays the first of `events` that the sound theme has, in place of
    // what is playing.
    void Play(const QStringList& events);
    // Stops what is playing; neither Finished nor Failed follows for it.
    void Stop();
    bool Playing() const { return FPlaying; }

signals:
    // The sound played to its end.
    void Finished();
    // Nothing could be played: no sound server, none of the events in the
    // theme, a failed play, a build without sound. `reason` says which, in a
    // line.
    void Failed(const QString& reason);

private:
    QThread* FThread;
    TSoundWorker* FWorker;
    // The number of the play that is wanted; a report on any other comes
    // from one stopped or replaced since.
    quint32 FPlay = 0;
    bool FPlaying = false;

    void Ended(quint32 play, int result, const QString& reason);
};

#include "platform/desktop/Sound.h"

#include <QCoreApplication>

// No sound: each play fails, as one would without a sound server.
TEventSound::TEventSound(QObject* parent)
    : QObject(parent)
    , FThread(nullptr)
    , FWorker(nullptr)
{
}

TEventSound::~TEventSound() = default;

void TEventSound::Play(const QStringList&)
{
    const quint32 play = ++FPlay;
    FPlaying = true;
    // Told after the call, as a sound server's answer would be.
    QMetaObject::invokeMethod(
        this,
        [this, play] {
            if (play != FPlay || !FPlaying)
                return;
            FPlaying = false;
            emit Failed(QCoreApplication::translate("Sound", "this build of the program plays no sounds"));
        },
        Qt::QueuedConnection);
}

void TEventSound::Stop()
{
    FPlaying = false;
}

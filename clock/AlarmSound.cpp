#include "clock/AlarmSound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// The desktop's alarm sound; where its theme has none, the plainer ones.
const QStringList AlarmEvents = {
    QStringLiteral("alarm-clock-elapsed"), QStringLiteral("bell"), QStringLiteral("complete")};

}

TAlarmSound::TAlarmSound(QObject* parent, std::chrono::milliseconds limit)
    : QObject(parent)
{
    FRepeat.setSingleShot(true);
    FLimit.setSingleShot(true);
    FLimit.setInterval(limit);
    connect(&FRepeat, &QTimer::timeout, this, [this] { Start(); });
    connect(&FLimit, &QTimer::timeout, this, [this] { Silence(); });
    connect(&FSound, &TEventSound::Finished, this, [this] { Finished(); });
    connect(&FSound, &TEventSound::Failed, this, [this](const QString& reason) { Failed(reason); });
}

void TAlarmSound::Add(QWidget* notice)
{
    if (FNotices.contains(notice))
        return;
    FNotices << notice;
    notice->installEventFilter(this);
    connect(notice, &QObject::destroyed, this, [this](QObject* gone) { Remove(gone); });
    // Each alarm that falls due is heard for the whole while, also when
    // others are sounding already.
    FLimit.start();
    if (!Sounding())
        Start();
}

bool TAlarmSound::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        Remove(watched);
    return QObject::eventFilter(watched, event);
}

void TAlarmSound::Remove(QObject* notice)
{
    if (!FNotices.removeOne(notice))
        return;
    notice->removeEventFilter(this);
    disconnect(notice, &QObject::destroyed, this, nullptr);
    if (FNotices.isEmpty())
        Silence();
}

void TAlarmSound::Start()
{
    FStarted.start();
    FSound.Play(AlarmEvents);
}

void TAlarmSound::Silence()
{
    FLimit.stop();
    FRepeat.stop();
    FSound.Stop();
}

void TAlarmSound::Finished()
{
    const auto since = std::chrono::milliseconds(FStarted.elapsed());
    FRepeat.start(std::max(Period - since, std::chrono::milliseconds(0)));
}

void TAlarmSound::Failed(const QString& reason)
{
    // Silence is no error to trouble the user with; it is told once a run,
    // and the alarms go on without sound.
    static bool told = false;
    if (!told) {
        told = true;
        std::fputs(qPrintable(QCoreApplication::translate("AlarmSound", "Mirelle: alarms sound nothing: %1\n").arg(reason)),
            stderr);
    }
    Silence();
}

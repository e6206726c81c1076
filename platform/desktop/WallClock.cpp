#include "platform/desktop/WallClock.h"

#include "platform/core/DateTime.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#ifdef __linux__
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__
qint64 Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long the system has slept since it started.
qint64 Slept()
{
    return Nanoseconds(CLOCK_BOOTTIME) - Nanoseconds(CLOCK_MONOTONIC);
}
#endif

} // namespace

TWallClockWatch::TWallClockWatch(QObject* parent) : QObject(parent)
{
#ifdef __linux__
    FTimer = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FTimer >= 0) {
        auto* notifier = new QSocketNotifier(FTimer, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { TimerFired(); });
    }
    // The zone is the file, or the link to one, that the system replaces
    // when it changes; the folder tells of a link replaced.
    FZoneFile = QStringLiteral("/etc/localtime");
    if (QFileInfo::exists(FZoneFile)) {
        FZoneSeen = ZoneFileState(FZoneFile);
        FZoneFiles = new QFileSystemWatcher({FZoneFile, QFileInfo(FZoneFile).absolutePath()}, this);
        connect(FZoneFiles, &QFileSystemWatcher::fileChanged, this, [this] { ZoneFilesChanged(); });
        connect(FZoneFiles, &QFileSystemWatcher::directoryChanged, this, [this] { ZoneFilesChanged(); });
    }
#endif
}

TWallClockWatch::~TWallClockWatch()
{
#ifdef __linux__
    if (FTimer >= 0)
        close(FTimer);
#endif
}

bool TWallClockWatch::Tells()
{
#ifdef __linux__
    return true;
#else
    return false;
#endif
}

void TWallClockWatch::Expect(qint64 msec)
{
#ifdef __linux__
    if (FTimer < 0)
        return;
    // A little after the owner's timer: awake, that one comes first and
    // expects anew; after a sleep this one comes at once.
    constexpr qint64 Slack = 250;
    const qint64 at = Nanoseconds(CLOCK_REALTIME) + (msec + Slack) * 1000000;
    itimerspec expiry{};
    expiry.it_value.tv_sec = static_cast<time_t>(at / 1000000000);
    expiry.it_value.tv_nsec = static_cast<long>(at % 1000000000);
    FSleptBefore = Slept();
    timerfd_settime(FTimer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr);
#else
    Q_UNUSED(msec);
#endif
}

void TWallClockWatch::TimerFired()
{
#ifdef __linux__
    quint64 expirations = 0;
    const bool set = read(FTimer, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    // Run out while awake, the owner's timer was only late, or stopped.
    constexpr qint64 SleepNoticed = 500 * 1000000LL;
    if (set || Slept() - FSleptBefore > SleepNoticed)
        emit Changed();
#endif
}

QString TWallClockWatch::ZoneFileState(const QString& path)
{
    const QFileInfo info(path);
    return info.symLinkTarget() + u'\n' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n'
        + QString::number(info.size());
}

void TWallClockWatch::ZoneFilesChanged()
{
    // A file replaced is no longer watched.
    if (!FZoneFiles->files().contains(FZoneFile) && QFileInfo::exists(FZoneFile))
        FZoneFiles->addPath(FZoneFile);
    const QString state = ZoneFileState(FZoneFile);
    if (state == FZoneSeen)
        return;
    FZoneSeen = state;
    LookUpSystemZoneAgain();
    emit Changed();
}

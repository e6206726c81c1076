#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// Tells when the wall clock may have moved other than by running on: it was
// set (by hand, or by a step of a time service), the system slept past the
// moment its owner expects to wake, or the system's time zone changed. A
// timer of the event loop knows none of these: it runs on a clock that
// stands still while the system sleeps and ignores the wall clock.
class TWallClockWatch : public QObject {
    Q_OBJECT

public:
    explicit TWallClockWatch(QObject* parent = nullptr);
    ~TWallClockWatch() override;

    // Whether this system tells of such changes. Where it does not, an owner
    // that must follow the wall clock has to look at it every second.
    static bool Tells();

    // The owner's own timer is due `msec` from now: a sleep of the system
    // that lasts beyond that moment is told once the system wakes.
    void Expect(qint64 msec);

signals:
    void Changed();

private:
    int FTimer = -1;
    qint64 FSleptBefore = 0;
    QFileSystemWatcher* FZoneFiles = nullptr;
    QString FZoneFile;
    QString FZoneSeen;

    void TimerFired();
    void ZoneFilesChanged();
    static QString ZoneFileState(const QString& path);
};

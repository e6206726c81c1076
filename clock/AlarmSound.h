#pragma once

#include "platform/desktop/Sound.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>

class QWidget;

// The sound of the open alarm notices: the desktop's alarm sound, one sound
// however many notices are open, started again every few seconds while any
// is, for a while at most after the last one opened. It stops at once when
// the last notice closes, and when the clock ends.
class TAlarmSound : public QObject {
public:
    // The sound starts again this long after it last started, or when it
    // ends, whichever is later.
    static constexpr std::chrono::milliseconds Period{5000};
    // The sound ends this long after the last notice opened.
    static constexpr std::chrono::milliseconds DefaultLimit{120000};

    explicit TAlarmSound(QObject* parent = nullptr, std::chrono::milliseconds limit = DefaultLimit);

    // Sounds for the notice from now until it is hidden or freed.
    void Add(QWidget* notice);
    bool Sounding() const { return FSound.Playing() || FRepeat.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEventSound FSound;
    QList<QObject*> FNotices;
    QTimer FRepeat;
    QTimer FLimit;
    // Since the sound last started.
    QElapsedTimer FStarted;

    void Start();
    void Silence();
    void Remove(QObject* notice);
    void Finished();
    void Failed(const QString& reason);
};

#pragma once

#include "alarm/AlarmBook.h"
#include "clock/AlarmSound.h"
#include "clock/ClockOptions.h"
#include "clock/Face.h"
#include "clock/FaceSchedule.h"
#include "clock/Settings.h"
#include "platform/core/DateTime.h"
#include "platform/desktop/FormStorage.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/TimedShapes.h"
#include "platform/desktop/WallClock.h"
#include "support/Class_SafeList.h"

#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <optional>

// The longest stretch of at least two characters that begins s2 and occurs
// in s1: pos is its 1-based position in s1. The first longest one wins;
// 0 and 0 when there is none.
void FindCommonRun(const QString& s1, const QString& s2, int& pos, int& len);

// The clock window.
class TDovrinForm : public QWidget {
    Q_OBJECT

public:
    // The clock rings the alarms of the book, which outlives it.
    explicit TDovrinForm(TAlarmBook& alarms, QWidget* parent = nullptr);
    // A further clock: the wall time of `zone`, its settings in `section` of
    // the same store; it rings no alarm.
    TDovrinForm(TAlarmBook& alarms, const QString& section, const QTimeZone& zone, QWidget* parent = nullptr);
    ~TDovrinForm() override;

    QTimer* Timer1 = nullptr;
    TFormStorage* FS = nullptr;

    bool FShown = false;
    QString FLastText;

    // The form's colour: every visible pixel of the window shows it.
    TColor Color = clRed;

    // One tick: the face, its shape, smart redraw, the colour, the due check;
    // the first form at the current moment.
    void UpdateClock();
    void UpdateClock(qint64 nowMSecs);

    // The text of the face for a moment, by default the current one in the
    // clock's zone; never empty.
    QString ClockText() const { return ClockText(ZoneDateTime(NowMSecsSinceEpoch())); }
    QString ClockText(TDateTime now) const;
    // The clock's zone: the local one for the main clock, whatever it is at
    // the moment; its own for a further clock.
    QTimeZone Zone() const;
    bool Further() const { return FZone.has_value(); }
    // The wall time of the clock's zone at an instant.
    TDateTime ZoneDateTime(qint64 msecsSinceEpoch) const { return LocalDateTime(msecsSinceEpoch, Zone()); }
    // Every pixel of the bitmap that is not `background`, moved by the offsets;
    // an empty region when there is none.
    static QRegion CreateTextRegion(const TBitmap& bitmap, TColor background, int dx, int dy);
    // The part of the face that smart redraw leaves alone, or all zeros.
    static void GetUnchangedRect(const TBitmap& bitmap, const QString& oldText, const QString& newText, TRect& rect);

    void Timer1Timer();
    void FormCreate();
    void FormDestroy();
    void FormCloseQuery(bool& canClose);
    // Openbox 3.6 (Debian 12's) can crash in its focus code when several
    // notices, some asking for attention, vanish together as the program
    // ends: they are withdrawn first, while it runs.
    void WithdrawNotices();

    // Settings: read on the first show, written soon after each change and
    // when the window is asked to close.
    void RestoreSettings();
    void SaveSettings();
    void FSRestorePlacement();
    void FSSavePlacement();
    // The user has set every setting (the options dialog's OK): the next
    // save writes them all, also those the restore never got to read; it
    // comes soon.
    void SettingsEdited();
    // The clock's options, as the settings read them.
    const TClockOptions& Options() const { return FOptions; }
    // The clock takes the options: the window manager hears of the flags
    // that changed, and the face shows the rest from the next tick on.
    void SetOptions(const TClockOptions& options);
    // The options dialog's OK: the options are the user's, all of them
    // (SettingsEdited), and the next tick, within a second, draws the whole
    // face anew.
    void ApplyOptions(const TClockOptions& options);
    // What the user changed reaches the store within a moment, whatever
    // ends the program afterwards; changes that follow each other quickly
    // are written together.
    void SaveSoon();
    // Saves now what SaveSoon still waits to save; nothing when nothing waits.
    void SavePending();
    // Something the face or the due check depend on has changed (the
    // settings, an alarm): the next tick comes within a second, however
    // long the clock meant to sleep.
    void TickSoon();

    // The alarm due check of each tick: a notice for every due alarm.
    void CheckAlarms() { CheckAlarms(NowMSecsSinceEpoch()); }
    void CheckAlarms(qint64 nowMSecs);
    TAlarmBook& Alarms() const { return FAlarms; }
    // The one sound of all open notices.
    TAlarmSound FSound;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    TAlarmBook& FAlarms;
    // Only a further clock has a zone of its own.
    std::optional<QTimeZone> FZone;
    TClockOptions FOptions;
    TClockSettings FSettings{*this, FOptions, FAlarms};
    QTimer* FSaveTimer = nullptr;
    // The window system paints the window's colour itself (X11); known
    // from the first show on, when the window exists.
    bool FSystemBackground = false;
    void ApplyBackground();
    // Under a compositor the window is translucent and paints only its
    // glyphs; without one the window system cuts it to them. A compositor
    // that starts or stops while the clock runs gets the window made anew.
    void FollowCompositor();
    void FollowScreen();

    void DrawClock(const QString& text, qint64 nowMSecs);

    // What a screen reader reads of the clock: the face at this moment.
    QString SpokenFace() const;
    // Tells screen readers that the face has changed, once a minute at most.
    void TellFace(const QString& text, qint64 nowMSecs);
    QString FToldFace;
    qint64 FToldMinute = 0;
    // The tick sleeps until the face's text next changes or an alarm can
    // next fall due, a minute at most; a change of the wall clock or the
    // time zone, or a sleep of the system, wakes it at once.
    void ArmTimer(qint64 nowMSecs);
    TWallClockWatch* FClockWatch = nullptr;

    TFaceDrawer FDrawer;
    // The face the window shows now and those of the coming seconds.
    TFaceSchedule FSchedule{*this, FDrawer};

    // The left button held on the face: where it went down, in screen
    // pixels and relative to the window, and whether the window moves.
    bool FPressed = false;
    bool FMoving = false;
    bool FManualMove = false;
    // A drag has moved the window since the last press: where it comes to
    // rest is saved, however the window manager ends the move.
    bool FDragged = false;
    QPoint FPressPoint;
    QPoint FPressOffset;
};

extern TDovrinForm* DovrinForm;

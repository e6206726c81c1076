#pragma once

#include "clock/Alarm.h"
#include "clock/AlarmSound.h"
#include "clock/Face.h"
#include "clock/Settings.h"
#include "platform/core/DateTime.h"
#include "platform/desktop/FormStorage.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/WallClock.h"
#include "platform/desktop/WindowSystem.h"
#include "support/Class_SafeList.h"

#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The same moment without its milliseconds.
TDateTime StripMSec(TDateTime value);

// An alarm that falls due, and the latest of its moments that has come: the
// one its notice tells.
struct TDueAlarm {
    TAlarm* Alarm;
    qint64 At; // whole seconds since 1970 UTC

    bool operator==(const TDueAlarm&) const = default;
};

// Finds the alarms that fall due at a tick. Each alarm has one next moment, a
// real instant: its time of day on a local date (an everyday alarm) or its
// date and time (a one-day alarm). An alarm whose next moment has come falls
// due once, however many of its moments passed since the last look; then an
// everyday alarm's next moment is its time on a later day, after the current
// second, and a one-day alarm has none. So a clock set back, or the hour that
// comes twice when summer time ends, does not ring an alarm again.
//
// An alarm the check has not seen before, or whose time changed, gets the
// first moment after the last second looked at; on the first look, or when
// the clock went back, the current second is the first that counts. A change
// of time zone keeps each alarm's local date and time.
class TDueCheck {
public:
    // The alarms of the list without an open notice that fall due, earliest
    // moment first and in list order within a second. Moments that pass while
    // an alarm's notice is open are gone.
    std::vector<TDueAlarm> DueAlarms(const TSafeList& alarms, qint64 nowMSecs, const QTimeZone& zone);

    // The last second looked at, in seconds since 1970 UTC; set where the
    // clock looked last in an earlier run, so what passed since falls due.
    std::optional<qint64> LastLook() const { return FLastSecond; }
    void SetLastLook(qint64 second) { FLastSecond = second; }

    // The earliest second (since 1970 UTC) at which an alarm of the list can
    // fall due: its next moment, or for one not planned yet (new, or its
    // time changed) the second after the last one looked at. NoMoment when
    // none can.
    qint64 NextMoment(const TSafeList& alarms) const;

private:
    // Tells this check's plans in the alarms from another's.
    quint64 FSerial = NextSerial();
    std::optional<qint64> FLastSecond;
    QTimeZone FZone;

    static quint64 NextSerial();
    void Plan(TAlarm& alarm, qint64 after, const QTimeZone& zone) const;
};

// The longest stretch of at least two characters that begins s2 and occurs
// in s1: pos is its 1-based position in s1. The first longest one wins;
// 0 and 0 when there is none.
void FindCommonRun(const QString& s1, const QString& s2, int& pos, int& len);

// Milliseconds from `now` until just after the next whole second, so each
// tick lands early in its second.
int MSecToNextTick(TDateTime now);

// The whole seconds from the one `nowMSecs` lies in to the first whose text
// differs from the text at `nowMSecs`, looking `most` seconds ahead; `most`
// when none of them does. Instants in milliseconds since 1970 UTC.
int SecondsToTextChange(qint64 nowMSecs, int most, const std::function<QString(qint64)>& textAt);

// The display modes by the letter FDtFormat holds; any other letter shows
// the time.
namespace DisplayMode {
inline constexpr char16_t Time = u'T';
inline constexpr char16_t DateAndTime = u'D';
inline constexpr char16_t Custom = u'C';
} // namespace DisplayMode

// The clock window.
class TDovrinForm : public QWidget {
    Q_OBJECT

public:
    explicit TDovrinForm(QWidget* parent = nullptr);
    ~TDovrinForm() override;

    QTimer* Timer1 = nullptr;
    TFormStorage* FS = nullptr;

    bool FShown = false;
    TFont FClockFont;
    TSafeList FAlarms;
    bool FAlarmsOnTop = false;
    QChar FDtFormat;
    QString FDtFormatMask;
    bool FSmartDraw = false;
    // Notices play the desktop's alarm sound.
    bool FAlarmSound = true;
    // The clock shows on every workspace, and in the task bar, the pager
    // and the window switcher or not.
    bool FAllWorkspaces = true;
    bool FInTaskBar = false;
    QString FLastText;

    // The form's colour: every visible pixel of the window shows it.
    TColor Color = clRed;

    // One tick: the face, its shape, smart redraw, the colour, the due check;
    // the first form at the current moment.
    void UpdateClock();
    void UpdateClock(qint64 nowMSecs);

    // The text of the face for a moment, by default the current one; never
    // empty.
    QString ClockText() const { return ClockText(Now()); }
    QString ClockText(TDateTime now) const;
    // Every pixel of the bitmap that is not `background`, moved by the offsets;
    // an empty region when there is none.
    static QRegion CreateTextRegion(const TBitmap& bitmap, TColor background, int dx, int dy);
    // The part of the face that smart redraw leaves alone, or all zeros.
    static void GetUnchangedRect(const TBitmap& bitmap, const QString& oldText, const QString& newText, TRect& rect);

    void Timer1Timer();
    void FormCreate();
    void FormDestroy();
    void FormCloseQuery(bool& canClose);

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
    // What the user changed reaches the store within a moment, whatever
    // ends the program afterwards; changes that follow each other quickly
    // are written together.
    void SaveSoon();
    // Sets the two flags above; the window manager hears of those that
    // changed.
    void SetDesktopHints(bool allWorkspaces, bool inTaskBar);
    // Something the face or the due check depend on has changed (the
    // settings, an alarm): the next tick comes within a second, however
    // long the clock meant to sleep.
    void TickSoon();

    // The alarm due check of each tick: a notice for every due alarm.
    void CheckAlarms() { CheckAlarms(NowMSecsSinceEpoch()); }
    void CheckAlarms(qint64 nowMSecs);
    TDueCheck FDueCheck;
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
    void moveEvent(QMoveEvent* event) override;

private:
    TClockSettings FSettings{*this};
    QTimer* FSaveTimer = nullptr;
    // The window system paints the window's colour itself (X11); known
    // from the first show on, when the window exists.
    bool FSystemBackground = false;
    void ApplyBackground();

    void DrawClock(const QString& text, qint64 nowMSecs);
    // The tick sleeps until the face's text next changes or an alarm can
    // next fall due, a minute at most; a change of the wall clock or the
    // time zone, or a sleep of the system, wakes it at once.
    void ArmTimer(qint64 nowMSecs);
    TWallClockWatch* FClockWatch = nullptr;

    TFaceDrawer FDrawer;
    // The face the window has the shape of, and that shape in device pixels.
    TFace FShape;
    QRegion FShapeRegion;

    // Where the window system can show the faces of the coming seconds by
    // itself, the clock hands it those drawn ahead and sleeps until they
    // run out or an alarm is due. Set up at the first tick after the window
    // shows; only for a clock that keeps the system's time.
    std::unique_ptr<TTimedShapes> FTimedShapes;
    bool FTimedShapesTried = false;
    // The faces handed over, in order, with the instants they begin.
    std::vector<TFaceDrawer::TShapedFace> FQueued;
    // What the window system has shown by itself up to now becomes the
    // form's face; what it would still show is dropped when the tick came
    // before it ran out.
    void TakeQueuedFaces(qint64 nowMSecs);
    // Hands over the faces drawn ahead that begin before `until`; the
    // instant of the first one not handed over, at most `until`.
    qint64 QueueFaces(qint64 nowMSecs, qint64 until);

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

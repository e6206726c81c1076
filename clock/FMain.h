#pragma once

#include "platform/DateTime.h"
#include "platform/FormStorage.h"
#include "platform/Graphics.h"
#include "support/Class_SafeList.h"

#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class TAlarmDlg;

// One alarm: a time of day (whole part 0, every day) or a date and a time
// (one day only), with its message.
class TAlarm : public TPersistent {
    MIRELLE_CLASS_NAME(TAlarm)

public:
    TAlarm() = default;
    ~TAlarm() override;

    TDateTime AlarmTime = 0;
    QString Text;
    TAlarmDlg* Dialog = nullptr; // the open notice, not owned
};

// The same moment without its milliseconds.
TDateTime StripMSec(TDateTime value);

// Finds the alarms that fall due at a tick. It remembers the last second it
// looked at, so a late tick still looks at the seconds it skipped: every
// whole second after that one up to and including the current one, when
// that is at most a day. On the first check, after the clock went back or
// after a longer jump it looks at the current second alone.
class TDueCheck {
public:
    // The alarms of the list without an open notice that fall due, earliest
    // second first and in list order within a second.
    std::vector<TAlarm*> DueAlarms(const TSafeList& alarms, TDateTime now);

private:
    std::optional<qint64> FLastSecond;
};

// The longest stretch of at least two characters that begins s2 and occurs
// in s1: pos is its 1-based position in s1. The first longest one wins;
// 0 and 0 when there is none.
void FindCommonRun(const QString& s1, const QString& s2, int& pos, int& len);

// Milliseconds from `now` until just after the next whole second, so each
// tick lands early in its second.
int MSecToNextTick(TDateTime now);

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
    QString FLastText;

    // The form's colour: every visible pixel of the window shows it.
    TColor Color = clRed;

    // One tick: the face, its shape, smart redraw, the colour, the due check;
    // the first form at the current moment.
    void UpdateClock();
    void UpdateClock(TDateTime now);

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

    // Settings: read on the first show, written when the window is asked to close.
    void RestoreSettings();
    void SaveSettings();
    void FSRestorePlacement();
    void FSSavePlacement();
    // The user has set every setting (the options dialog's OK): the next
    // save writes them all, also those the restore never got to read.
    void SettingsEdited() { FSettingsEdited = true; }

    // The alarm due check of each tick: a notice for every due alarm.
    void CheckAlarms() { CheckAlarms(Now()); }
    void CheckAlarms(TDateTime now);
    TDueCheck FDueCheck;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A setting is written back only when it is known: read by this run's
    // restore, or set by the user since. The rest keep what the store holds.
    bool Known(const QString& name) const { return FSettingsEdited || FS->WasRead(name); }
    bool FSettingsEdited = false;
    // The window system paints the window's colour itself (X11); known
    // from the first show on, when the window exists.
    bool FSystemBackground = false;
    void ApplyBackground();

    void DrawClock(const QString& text);
    void ArmTimer(TDateTime now);

    // The clock font as the scratch bitmap draws it.
    TFont InkFont() const;
    // The client size the text needs in the scratch bitmap's font, within
    // what the window may grow to.
    QSize NeededSize(const QString& text) const;

    // A face: its text in a font on a client area of a size. The same face
    // has the same shape.
    struct TFace {
        QString Text;
        TFont Font;
        QSize Size;
        bool operator==(const TFace&) const = default;
    };
    // The face the window has the shape of.
    TFace FShape;

    // The scratch drawing, kept between ticks: what it holds (`FFace`) and
    // the runs of its glyph pixels. A face in the same font and size is
    // drawn again only from where it can differ from the last one.
    TBitmap FBitmap;
    TFace FFace;
    std::vector<QRect> FRuns;
    // Draws the face on the scratch bitmap; returns its shape.
    QRegion DrawFace(const TFace& face);

    // The faces of the coming seconds, drawn in one go: drawn while the
    // drawing code is still warm, a face costs a fraction of one drawn
    // alone after a second's sleep. They are taken in order; a tick that
    // has to draw its own face has the coming ones drawn afresh.
    struct TShapedFace {
        TFace Face;
        QRegion Shape;
    };
    std::vector<TShapedFace> FAhead;
    std::size_t FAheadNext = 0;
    // The seconds (counted from day zero) they were drawn from and up to.
    qint64 FAheadFirst = 0;
    qint64 FAheadLast = 0;
    const TShapedFace* TakeAhead(const TFace& face);
    void DrawAhead(TDateTime now);

    // The left button held on the face: where it went down, in screen
    // pixels and relative to the window, and whether the window moves.
    bool FPressed = false;
    bool FMoving = false;
    bool FManualMove = false;
    QPoint FPressPoint;
    QPoint FPressOffset;
};

extern TDovrinForm* DovrinForm;

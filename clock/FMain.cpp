#include "clock/FMain.h"

#include "alarms/FAlarm.h"
#include "clock/FurtherClocks.h"
#include "options/FOptions.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowManager.h"
#include "platform/desktop/WindowManagerHints.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTimeZone>
#include <QWindow>
#include <QtMath>
#include <memory>

TDovrinForm* DovrinForm = nullptr;

// ---- Face helpers ----------------------------------------------------------

void FindCommonRun(const QString& s1, const QString& s2, int& pos, int& len)
{
    pos = 0;
    len = 0;
    if (s1.isEmpty() || s2.isEmpty())
        return;
    const int n1 = static_cast<int>(s1.size());
    const int n2 = static_cast<int>(s2.size());
    int i = 1;
    while (i <= n1) {
        if (s1[i - 1] != s2[0]) {
            ++i;
            continue;
        }
        int m = 0;
        for (int j = 2; j <= n2 && i + j - 1 <= n1 && s1[i + j - 2] == s2[j - 1]; ++j)
            m = j;
        if (m > len) {
            pos = i;
            len = m;
        }
        i += m > 0 ? m : 1;
    }
}

namespace {

// The window grows with its text up to the screen's size, never beyond
// 16384 pixels a side; a text that needs more is cut off.
QSize MaxClientSize(const QWidget& widget)
{
    constexpr int Limit = 16384;
    const QScreen* screen = widget.screen();
    const QSize size = screen ? screen->virtualSize() : QSize(Limit, Limit);
    return size.boundedTo(QSize(Limit, Limit));
}

// How long the end waits for the window manager to let one notice go, and
// for openbox's blinking of the notices to stop.
constexpr std::chrono::milliseconds WithdrawWait{250};
constexpr std::chrono::milliseconds OpenboxBlink{650};

} // namespace

// ---- The clock form --------------------------------------------------------

TDovrinForm::TDovrinForm(TAlarmBook& alarms, QWidget* parent)
    : TDovrinForm(alarms, Setting::Section, QTimeZone(), parent)
{
}

TDovrinForm::TDovrinForm(TAlarmBook& alarms, const QString& section, const QTimeZone& zone, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FAlarms(alarms)
    , FZone(zone.isValid() ? std::optional(zone) : std::nullopt)
{
    setWindowTitle(QStringLiteral("dovrin"));
    // The form paints every pixel it repaints: its colour, or where shapes
    // are not shown, its colour on the glyphs and transparency between them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TranslucentBackground, WindowsComposited());
    // Read by a screen reader as the time it shows; reached by a click or
    // the window manager's switcher, and Enter opens the options. A status
    // bar, not a label: readers speak the new name of the one they rest on,
    // and ignore a label's.
    setFocusPolicy(Qt::StrongFocus);
    SetAccessibleRole(*this, {QAccessible::StatusBar, [this] { return SpokenFace(); }, {}, [this] { return static_cast<double>(FToldMinute); }});
    const double scale = logicalDpiY() / 96.0;
    move(309, 248);
    resize(qRound(121 * scale), qRound(31 * scale));

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Guard([this] { Timer1Timer(); }); });

    FS = new TFormStorage(this);
    FS->IniFileName = Setting::Key;
    FS->IniSection = section;
    FS->Options = fpPosition;
    FS->UseRegistry = true;
    FS->OnRestorePlacement = [this] { FSRestorePlacement(); };
    FS->OnSavePlacement = [this] { FSSavePlacement(); };

    // Soon enough that nothing is lost when the session ends a moment later.
    FSaveTimer = new QTimer(this);
    FSaveTimer->setSingleShot(true);
    FSaveTimer->setInterval(200);
    connect(FSaveTimer, &QTimer::timeout, this, [this] {
        if (!Application().Terminating())
            Guard([this] { SaveSettings(); });
    });

    connect(new TCompositorWatch(this), &TCompositorWatch::Changed, this, [this] { Guard([this] { FollowCompositor(); }); });

    FClockWatch = new TWallClockWatch(this);
    connect(FClockWatch, &TWallClockWatch::Changed, this, [this] { Guard([this] { Timer1Timer(); }); });

    // A notice or the options changed the alarms: saved with the rest, and
    // planned anew at the next tick.
    if (!Further())
        connect(&FAlarms, &TAlarmBook::Changed, this, [this] {
            SaveSoon();
            TickSoon();
        });

    FormCreate();
}

TDovrinForm::~TDovrinForm()
{
    Guard([this] { FormDestroy(); });
}

void TDovrinForm::FormCreate()
{
    FOptions.Font = TFont();
    ArmTimer(NowMSecsSinceEpoch());
}

void TDovrinForm::FormDestroy()
{
    // Open notices go once pending events are handled, unlinked at once:
    // none changes an alarm once the clock is gone.
    if (Further())
        return;
    for (int i = 0; i < FAlarms.Count(); ++i)
        if (TAlarmNotice* notice = FAlarms.Alarm(i)->Dialog) {
            static_cast<TAlarmDlg*>(notice)->deleteLater();
            notice->Unlink();
        }
}

void TDovrinForm::WithdrawNotices()
{
    QList<QWidget*> notices;
    for (int i = 0; i < FAlarms.Count(); ++i)
        if (TAlarmNotice* notice = FAlarms.Alarm(i)->Dialog)
            notices << static_cast<TAlarmDlg*>(notice);
    if (notices.isEmpty())
        return;
    for (QWidget* notice : std::as_const(notices))
        TakeBackAttention(*notice);
    // Openbox blinks a window that asks for attention on a timer that it
    // stops only at the timer's next turn (every 600 ms): a window that goes
    // before that crashes it.
    QThread::msleep(static_cast<unsigned long>(OpenboxBlink.count()));
    for (QWidget* notice : std::as_const(notices))
        Withdraw(*notice, WithdrawWait);
}

void TDovrinForm::FormCloseQuery(bool& canClose)
{
    canClose = true;
    SaveSettings();
}

void TDovrinForm::RestoreSettings()
{
    FS->RestoreFormPlacement();
}

void TDovrinForm::SaveSettings()
{
    FS->SaveFormPlacement();
}

void TDovrinForm::SettingsEdited()
{
    FSettings.Edited();
    SaveSoon();
    TickSoon();
}

void TDovrinForm::TickSoon()
{
    // A timer stopped stays stopped.
    const int soon = MSecToNextTick(Now());
    if (Timer1->isActive() && Timer1->remainingTime() > soon) {
        Timer1->start(soon);
        FClockWatch->Expect(soon);
    }
}

void TDovrinForm::SaveSoon()
{
    // A save already waiting writes this change too.
    if (!FSaveTimer->isActive())
        FSaveTimer->start();
}

void TDovrinForm::SavePending()
{
    if (!FSaveTimer->isActive())
        return;
    FSaveTimer->stop();
    SaveSettings();
}

void TDovrinForm::SetOptions(const TClockOptions& options)
{
    if (options.AllWorkspaces != FOptions.AllWorkspaces) {
        FOptions.AllWorkspaces = options.AllWorkspaces;
        ShowOnAllWorkspaces(*this, options.AllWorkspaces);
    }
    if (options.InTaskBar != FOptions.InTaskBar) {
        FOptions.InTaskBar = options.InTaskBar;
        ShowInTaskLists(*this, options.InTaskBar);
    }
    FOptions = options;
}

void TDovrinForm::ApplyOptions(const TClockOptions& options)
{
    // What is set here is saved at close even where the settings could not
    // all be read at start.
    SettingsEdited();
    SetOptions(options);
    FLastText.clear();
}

void TDovrinForm::FSRestorePlacement()
{
    FSettings.Restore();
}

void TDovrinForm::FSSavePlacement()
{
    FSettings.Save();
}

QTimeZone TDovrinForm::Zone() const
{
    return FZone ? *FZone : LocalZone();
}

void TDovrinForm::CheckAlarms(qint64 nowMSecs)
{
    // A notice that fails to open ends this tick's check; the alarms ring in
    // the main clock alone.
    if (Further())
        return;
    const QTimeZone zone = LocalZone();
    for (const TDueAlarm& due : FAlarms.DueAlarms(nowMSecs, zone)) {
        auto notice = std::make_unique<TAlarmDlg>();
        notice->SetAlarm(due.Alarm, FAlarms);
        // Answered, it brings the clock back on top.
        connect(notice.get(), &TAlarmDlg::Closed, this, [this] { raise(); });
        notice->SetRang(due.At, nowMSecs, zone);
        if (FOptions.AlarmsOnTop)
            notice->setWindowFlag(Qt::WindowStaysOnTopHint);
        notice->show();
        if (FOptions.AlarmSound)
            FSound.Add(notice.get());
        if (FOptions.Notifications)
            notice->Notify();
        notice.release(); // it frees itself when it closes
        // The moment the clock looked is saved with the alarms, so a ring is
        // never told again as missed after the program ends.
        SaveSoon();
    }
}

void TDovrinForm::Timer1Timer()
{
    // One moment for the whole tick. Re-armed however the tick ends, so a
    // failing tick does not stop the clock; after it, with the moments its
    // due check has planned.
    const qint64 now = NowMSecsSinceEpoch();
    const auto arm = qScopeGuard([this, now] { ArmTimer(now); });
    FSchedule.Wake(now);
    // The faces a translucent window was drawn with by the window system
    // leave the last of them on it: smart redraw starts from that one, or
    // from none when it is not known.
    if (FOptions.SmartDraw && FSchedule.ShowsByItself() && testAttribute(Qt::WA_TranslucentBackground))
        FLastText = FSchedule.Face().Text;
    UpdateClock(now);
}

void TDovrinForm::ArmTimer(qint64 nowMSecs)
{
    const int msec = FSchedule.Sleep(
        nowMSecs, [this](qint64 at) { return ClockText(ZoneDateTime(at)); },
        Further() ? TNextDue::NoMoment : FAlarms.NextMoment());
    Timer1->start(msec);
    FClockWatch->Expect(msec);
}

void TDovrinForm::UpdateClock()
{
    UpdateClock(NowMSecsSinceEpoch());
}

void TDovrinForm::UpdateClock(qint64 nowMSecs)
{
    if (Application().Terminating())
        return;
    const TDateTime now = ZoneDateTime(nowMSecs);
    const QString text = ClockText(now);
    DrawClock(text, nowMSecs);
    if (Color != FOptions.Font.Color) {
        Color = FOptions.Font.Color;
        ApplyBackground();
        update();
    }
    TellFace(text, nowMSecs);
    CheckAlarms(nowMSecs);
    FSchedule.DrawAhead(nowMSecs, MaxClientSize(*this), [this](qint64 at) { return ClockText(ZoneDateTime(at)); });
}

QString TDovrinForm::SpokenFace() const
{
    QString face;
    try {
        face = ClockText();
    } catch (const std::exception&) {
        face = FSchedule.Face().Text;
    }
    // A further clock says whose time it shows.
    return Further() ? tr("%1, %2").arg(ZoneCity(Zone().id()), face) : face;
}

void TDovrinForm::TellFace(const QString& text, qint64 nowMSecs)
{
    // The name is read afresh whenever a reader reads it, so it is always the
    // face; what the reader on the clock hears of itself is one change a
    // minute at most: a face with seconds would talk over everything else.
    const qint64 second = WholeSeconds(nowMSecs);
    const qint64 minute = second >= 0 ? second / 60 : (second - 59) / 60;
    if (text == FToldFace || minute == FToldMinute)
        return;
    FToldFace = text;
    FToldMinute = minute;
    AccessibleNameChanged(*this);
    AccessibleValueChanged(*this, static_cast<double>(FToldMinute));
}

QString TDovrinForm::ClockText(TDateTime now) const
{
    QString text;
    if (FOptions.DtFormat == DisplayMode::Custom) {
        if (!FOptions.DtFormatMask.isEmpty()) {
            try {
                text = FormatDateTime(FOptions.DtFormatMask, now);
            } catch (const std::exception&) {
                text = tr("<Wrong format>");
            }
        }
    } else if (FOptions.DtFormat == DisplayMode::DateAndTime) {
        text = FormatDateTime(QStringLiteral("dddddd tt"), now);
    }
    if (text.isEmpty())
        text = TimeToStr(now);
    return text;
}

void TDovrinForm::DrawClock(const QString& text, qint64 nowMSecs)
{
    FDrawer.SetFont(FOptions.Font);
    FDrawer.SetPixelRatio(devicePixelRatioF());
    if (FDrawer.Face(text, size()) != FSchedule.Face()) {
        const QSize fitted = FDrawer.FittedSize(text, size(), MaxClientSize(*this));
        if (fitted != size())
            resize(fitted);
    }

    const TFace face = FDrawer.Face(text, size());
    const bool reshape = face != FSchedule.Face();
    if (reshape)
        FSchedule.Show(face, FDrawer.Shape(face), nowMSecs);

    // Where the window system fills the window with its colour, whatever a
    // new shape shows is painted already: the form repaints nothing.
    QRegion dirty = FSystemBackground ? QRegion() : QRegion(rect());
    if (FOptions.SmartDraw) {
        if (!dirty.isEmpty() && !FLastText.isEmpty()) {
            TRect unchanged;
            GetUnchangedRect(FDrawer.Bitmap(), FLastText, text, unchanged);
            if (unchanged.Right > 0)
                dirty -= QRect(QPoint(unchanged.Left, unchanged.Top), QPoint(unchanged.Right - 1, unchanged.Bottom - 1));
        }
        FLastText = text;
    }
    if (!dirty.isEmpty())
        // At once, within the tick: a deferred update would wake the
        // program once more.
        repaint(dirty);
    else if (reshape && !FSchedule.ShowsByItself())
        // Without a repaint nothing sends the new shape before the next
        // event.
        FlushWindowSystem();
}

QRegion TDovrinForm::CreateTextRegion(const TBitmap& bitmap, TColor background, int dx, int dy)
{
    return TFaceDrawer::TextRegion(bitmap, background, dx, dy);
}

void TDovrinForm::GetUnchangedRect(const TBitmap& bitmap, const QString& oldText, const QString& newText, TRect& rect)
{
    rect = TRect();
    if (oldText == newText) {
        rect = TRect{0, 0, bitmap.Width(), bitmap.Height()};
        return;
    }
    int pos, len;
    FindCommonRun(oldText, newText, pos, len);
    if (len == 0)
        return;
    if (pos > 1)
        rect.Left = bitmap.TextWidth(oldText.left(pos - 1));
    rect.Right = rect.Left + bitmap.TextWidth(oldText.mid(pos - 1, len));
    if (rect.Right > 0)
        rect.Bottom = bitmap.Height();
}

void TDovrinForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before the window is first mapped: it appears already placed, sized,
    // shaped and coloured. A failed restore is tried again at the next show.
    if (FShown)
        return;
    Guard([this] {
        FollowWindowManager(*this);
        ApplyBackground();
        RestoreSettings();
        UpdateClock();
        // A place stored on a screen that is gone or smaller now, with
        // the first face's size.
        KeepOnScreen(*this);
        FollowScreen();
        FSchedule.WindowShown(FSystemBackground);
        FShown = true;
    });
    // With what the restore got to read: the window manager takes them from
    // the window when it first maps it.
    ShowOnAllWorkspaces(*this, FOptions.AllWorkspaces);
    ShowInTaskLists(*this, FOptions.InTaskBar);
}

void TDovrinForm::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    if (!Guard([&] { FormCloseQuery(canClose); }) || !canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // The main form's close ends the program, whatever else is still open.
    if (this == DovrinForm) {
        WithdrawNotices();
        Application().Terminate();
        QCoreApplication::quit();
    }
}

void TDovrinForm::ApplyBackground()
{
    // A window that does not exist yet gets it at its first show.
    FSchedule.SetColor(ColorToQColor(Color));
    if (internalWinId())
        FSystemBackground = SetWindowBackground(*this, ColorToQColor(Color));
}

void TDovrinForm::FollowScreen()
{
    // On a screen of another scale the faces to come are drawn anew.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { TickSoon(); });
}

void TDovrinForm::FollowCompositor()
{
    const bool composited = WindowsComposited();
    if (composited == testAttribute(Qt::WA_TranslucentBackground))
        return;
    if (!internalWinId()) {
        setAttribute(Qt::WA_TranslucentBackground, composited);
        return;
    }
    // A window's visual is fixed when it is made. It shows again placed,
    // shaped and coloured.
    const bool shown = isVisible();
    FSchedule.WindowGone();
    hide();
    destroy();
    setAttribute(Qt::WA_TranslucentBackground, composited);
    create();
    FollowWindowManager(*this);
    ApplyBackground();
    FollowScreen();
    Timer1Timer();
    if (shown)
        show();
    FSchedule.WindowShown(FSystemBackground);
}

void TDovrinForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!testAttribute(Qt::WA_TranslucentBackground)) {
        painter.fillRect(rect(), ColorToQColor(Color));
        return;
    }
    // The glyphs in device pixels, as the shape has them; no shape shows
    // the whole window.
    const qreal ratio = devicePixelRatioF();
    const QRegion ink = FSchedule.Shape().isEmpty()
        ? QRegion(0, 0, qCeil(width() * ratio), qCeil(height() * ratio))
        : FSchedule.Shape();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.scale(1 / ratio, 1 / ratio);
    painter.setClipRegion(ink);
    painter.fillRect(ink.boundingRect(), ColorToQColor(Color));
}

void TDovrinForm::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    FMoving = false;
    FDragged = false;
    FPressPoint = event->globalPosition().toPoint();
    FPressOffset = FPressPoint - pos();
}

void TDovrinForm::mouseMoveEvent(QMouseEvent* event)
{
    if (!FPressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->globalPosition().toPoint();
    // The system move starts only once the pointer has really moved: started
    // from the press, the window manager would swallow a double-click. The
    // window catches up with the pointer first, since a window manager moves
    // it from where it is by as much as the pointer moves from then on.
    if (!FMoving) {
        if ((point - FPressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        FMoving = true;
        FDragged = true;
        MoveOnWindowSystem(*this, point - FPressOffset);
        FManualMove = !windowHandle() || !windowHandle()->startSystemMove();
    }
    if (FManualMove)
        move(point - FPressOffset);
}

void TDovrinForm::mouseReleaseEvent(QMouseEvent*)
{
    FPressed = false;
    FMoving = false;
}

void TDovrinForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager moves the window itself and may never give the
    // release back: each move of a drag saves, the last one where it ended.
    if (FDragged)
        SaveSoon();
}

// The clock shows no focus: a change of it repaints nothing.
void TDovrinForm::focusInEvent(QFocusEvent*) {}

void TDovrinForm::focusOutEvent(QFocusEvent*) {}

void TDovrinForm::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || event->modifiers() & ~Qt::KeypadModifier
        || !OptionsDlg) {
        QWidget::keyPressEvent(event);
        return;
    }
    Guard([this] { OptionsDlg->ShowFor(*this); });
}

void TDovrinForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    FPressed = false;
    if (event->button() != Qt::LeftButton || !OptionsDlg)
        return;
    Guard([this] { OptionsDlg->ShowFor(*this); });
}

#include "clock/FMain.h"

#include "alarms/FAlarm.h"
#include "options/FOptions.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <memory>

TDovrinForm* DovrinForm = nullptr;

// ---- Alarms ---------------------------------------------------------------

namespace {

// Beyond this a day count is not on any calendar.
constexpr double MaxDays = 1e8;

}

void RemoveFromClock(TAlarm* alarm)
{
    if (DovrinForm) {
        DovrinForm->FAlarms.Remove(alarm);
        DovrinForm->SaveSoon();
    }
}

void ClockAlarmsChanged()
{
    if (DovrinForm) {
        DovrinForm->SaveSoon();
        DovrinForm->TickSoon();
    }
}

void RaiseClock()
{
    if (DovrinForm)
        DovrinForm->raise();
}

TDateTime StripMSec(TDateTime value)
{
    return CombineDateTime(DatePart(value), static_cast<double>(SecondOf(value).OfDay) / SecsPerDay);
}

namespace {

qint64 WholeSeconds(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
}

// The instant, in whole seconds, at which a local day reaches a second of
// the day.
qint64 MomentOf(qint64 day, qint64 secondOfDay, const QTimeZone& zone)
{
    return WholeSeconds(LocalToMSecsSinceEpoch(ComposeDateTime(day, secondOfDay * 1000), zone));
}

qint64 LocalDay(qint64 second, const QTimeZone& zone)
{
    return SplitDateTime(LocalDateTime(second * 1000, zone)).Day;
}

// The latest moment of a due alarm up to `now`: the one its notice tells.
qint64 LatestMoment(const TAlarm& alarm, qint64 now, const QTimeZone& zone)
{
    const TWholeSecond second = SecondOf(alarm.AlarmTime);
    if (second.Day != 0)
        return alarm.Next.At;
    const qint64 today = LocalDay(now, zone);
    qint64 at = MomentOf(today, second.OfDay, zone);
    if (at > now)
        at = MomentOf(today - 1, second.OfDay, zone);
    return std::max(at, alarm.Next.At);
}

} // namespace

quint64 TDueCheck::NextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

void TDueCheck::Plan(TAlarm& alarm, qint64 after, const QTimeZone& zone) const
{
    TNextDue& next = alarm.Next;
    const TWholeSecond second = SecondOf(alarm.AlarmTime);
    next.By = FSerial;
    next.For = alarm.AlarmTime;
    if (second.Day != 0) {
        const qint64 at = MomentOf(second.Day, second.OfDay, zone);
        next.Day = second.Day;
        next.At = at > after ? at : TNextDue::NoMoment;
        return;
    }
    // A day later the moment is past `after` for certain.
    for (qint64 day = LocalDay(after, zone);; ++day) {
        const qint64 at = MomentOf(day, second.OfDay, zone);
        if (at > after) {
            next.Day = day;
            next.At = at;
            return;
        }
    }
}

std::vector<TDueAlarm> TDueCheck::DueAlarms(const TSafeList& alarms, qint64 nowMSecs, const QTimeZone& zone)
{
    const qint64 now = WholeSeconds(nowMSecs);
    // Moments after this one have not been looked at.
    const qint64 after = FLastSecond && *FLastSecond < now ? *FLastSecond : now - 1;
    FLastSecond = now;
    const bool zoneChanged = zone != FZone;
    FZone = zone;

    std::vector<TDueAlarm> due;
    const int count = alarms.Count();
    for (int i = 0; i < count; ++i) {
        auto* alarm = static_cast<TAlarm*>(alarms.Items(i));
        const TDateTime time = alarm->AlarmTime;
        if (!(time > -MaxDays && time < MaxDays))
            continue;
        TNextDue& next = alarm->Next;
        if (next.By != FSerial || next.For != time)
            Plan(*alarm, after, zone);
        else if (zoneChanged && next.At != TNextDue::NoMoment)
            next.At = MomentOf(next.Day, SecondOf(time).OfDay, zone);
        if (next.At > now)
            continue;
        if (!alarm->Dialog)
            due.push_back({alarm, LatestMoment(*alarm, now, zone)});
        Plan(*alarm, now, zone);
    }
    std::stable_sort(due.begin(), due.end(), [](const TDueAlarm& a, const TDueAlarm& b) { return a.At < b.At; });
    return due;
}

qint64 TDueCheck::NextMoment(const TSafeList& alarms) const
{
    qint64 next = TNextDue::NoMoment;
    for (int i = 0; i < alarms.Count(); ++i) {
        const auto* alarm = static_cast<const TAlarm*>(alarms.Items(i));
        const TDateTime time = alarm->AlarmTime;
        if (!(time > -MaxDays && time < MaxDays))
            continue;
        const TNextDue& planned = alarm->Next;
        const bool known = planned.By == FSerial && planned.For == time;
        next = std::min(next, known ? planned.At : FLastSecond.value_or(0) + 1);
    }
    return next;
}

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

int SecondsToTextChange(qint64 nowMSecs, int most, const std::function<QString(qint64)>& textAt)
{
    const qint64 second = WholeSeconds(nowMSecs) * 1000;
    const QString now = textAt(nowMSecs);
    for (int i = 1; i < most; ++i)
        if (textAt(second + i * 1000LL) != now)
            return i;
    return most;
}

int MSecToNextTick(TDateTime now)
{
    // A few milliseconds late, so a timer that fires a little early still
    // lands in the new second.
    constexpr int Lag = 5;
    int hour, minute, second, msec;
    DecodeTime(now, hour, minute, second, msec);
    return 1000 - msec + Lag;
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

} // namespace

// ---- The clock form --------------------------------------------------------

TDovrinForm::TDovrinForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("dovrin"));
    // The form paints every pixel it repaints: its colour, or where shapes
    // are not shown, its colour on the glyphs and transparency between them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TranslucentBackground, WindowShapesIgnored());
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
    FS->IniSection = Setting::Section;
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

    FClockWatch = new TWallClockWatch(this);
    connect(FClockWatch, &TWallClockWatch::Changed, this, [this] { Guard([this] { Timer1Timer(); }); });

    FormCreate();
}

TDovrinForm::~TDovrinForm()
{
    Guard([this] { FormDestroy(); });
}

void TDovrinForm::FormCreate()
{
    FClockFont = TFont();
    ArmTimer(NowMSecsSinceEpoch());
}

void TDovrinForm::FormDestroy()
{
    // Open notices go once pending events are handled; freeing their alarms
    // right after unlinks them.
    for (int i = 0; i < FAlarms.Count(); ++i)
        if (TAlarmDlg* notice = static_cast<TAlarm*>(FAlarms.Items(i))->Dialog)
            notice->deleteLater();
    FAlarms.Clear();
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

void TDovrinForm::FSRestorePlacement()
{
    FSettings.Restore();
}

void TDovrinForm::FSSavePlacement()
{
    FSettings.Save();
}

void TDovrinForm::CheckAlarms(qint64 nowMSecs)
{
    // A notice that fails to open ends this tick's check.
    const QTimeZone zone = LocalZone();
    for (const TDueAlarm& due : FDueCheck.DueAlarms(FAlarms, nowMSecs, zone)) {
        auto notice = std::make_unique<TAlarmDlg>();
        notice->SetAlarm(due.Alarm);
        notice->SetLate(LateText(due.At, nowMSecs, zone));
        if (FAlarmsOnTop)
            notice->setWindowFlag(Qt::WindowStaysOnTopHint);
        notice->show();
        if (FAlarmSound)
            FSound.Add(notice.get());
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
    TakeQueuedFaces(now);
    UpdateClock(now);
}

void TDovrinForm::TakeQueuedFaces(qint64 nowMSecs)
{
    const auto coming = std::find_if(
        FQueued.begin(), FQueued.end(), [nowMSecs](const TFaceDrawer::TShapedFace& face) { return face.At > nowMSecs; });
    if (coming != FQueued.begin()) {
        FShape = std::prev(coming)->Face;
        FShapeRegion = std::prev(coming)->Shape;
    }
    if (coming != FQueued.end()) {
        // Woken early, by a change of the settings, the alarms or the wall
        // clock: the faces to come are drawn again. The last one due may not
        // have been shown yet.
        FTimedShapes->Cancel(nowMSecs);
        FDrawer.DropAhead();
        FShape = TFace();
    }
    FQueued.clear();
}

qint64 TDovrinForm::QueueFaces(qint64 nowMSecs, qint64 until)
{
    if (!FTimedShapesTried && FShown) {
        FTimedShapesTried = true;
        // The window system paints what a new shape shows, and runs on the
        // clock's time.
        if (FSystemBackground && SystemClock()) {
            FTimedShapes = std::make_unique<TTimedShapes>(*this);
            if (!FTimedShapes->Works())
                FTimedShapes.reset();
        }
    }
    if (!FTimedShapes || FShape.Size != size())
        return nowMSecs;
    // A few milliseconds late, as the tick's own timer.
    constexpr qint64 Lag = 5;
    until = std::min(until, FDrawer.AheadUntil());
    std::vector<TTimedShapes::TTimedShape> run;
    std::vector<TFaceDrawer::TShapedFace> faces;
    for (const TFaceDrawer::TShapedFace& face : FDrawer.Ahead()) {
        if (face.At <= nowMSecs)
            continue;
        if (face.At >= until)
            break;
        run.push_back({face.At + Lag, face.Shape});
        faces.push_back(face);
    }
    const std::size_t taken = FTimedShapes->Add(run, nowMSecs);
    FQueued.assign(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(taken));
    return taken < faces.size() ? faces[taken].At : until;
}

void TDovrinForm::ArmTimer(qint64 nowMSecs)
{
    // Where the system does not tell of a change of the wall clock or a
    // sleep, the clock looks at it every second.
    constexpr int MostAhead = 60;
    int seconds = 1;
    if (TWallClockWatch::Tells()) {
        try {
            seconds = SecondsToTextChange(nowMSecs, MostAhead, [this](qint64 at) { return ClockText(LocalDateTime(at)); });
        } catch (const std::exception&) {
            // The tick shows the error; the timer must still run.
        }
        const qint64 second = WholeSeconds(nowMSecs);
        const qint64 alarm = FDueCheck.NextMoment(FAlarms);
        const qint64 limit = std::min(alarm, second + MostAhead);
        // The faces the window system shows by itself need no tick; the
        // alarm's second does.
        const qint64 shown = WholeSeconds(QueueFaces(nowMSecs, limit * 1000));
        const qint64 wake = std::min(std::max<qint64>(shown, second + seconds), limit);
        seconds = static_cast<int>(std::clamp<qint64>(wake - second, 1, MostAhead));
    }
    const int msec = MSecToNextTick(LocalDateTime(nowMSecs)) + (seconds - 1) * 1000;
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
    const TDateTime now = LocalDateTime(nowMSecs);
    DrawClock(ClockText(now), nowMSecs);
    if (Color != FClockFont.Color) {
        Color = FClockFont.Color;
        ApplyBackground();
        update();
    }
    CheckAlarms(nowMSecs);
    FDrawer.DrawAhead(nowMSecs, size(), MaxClientSize(*this), [this](qint64 at) { return ClockText(LocalDateTime(at)); },
        FShape.Text);
}

QString TDovrinForm::ClockText(TDateTime now) const
{
    QString text;
    if (FDtFormat == DisplayMode::Custom) {
        if (!FDtFormatMask.isEmpty()) {
            try {
                text = FormatDateTime(FDtFormatMask, now);
            } catch (const std::exception&) {
                text = tr("<Wrong format>");
            }
        }
    } else if (FDtFormat == DisplayMode::DateAndTime) {
        text = FormatDateTime(QStringLiteral("dddddd tt"), now);
    }
    if (text.isEmpty())
        text = TimeToStr(now);
    return text;
}

void TDovrinForm::DrawClock(const QString& text, qint64 nowMSecs)
{
    FDrawer.SetFont(FClockFont);
    FDrawer.SetPixelRatio(devicePixelRatioF());
    if (FDrawer.Face(text, size()) != FShape) {
        const QSize fitted = FDrawer.FittedSize(text, size(), MaxClientSize(*this));
        if (fitted != size())
            resize(fitted);
    }

    const TFace face = FDrawer.Face(text, size());
    const bool reshape = face != FShape;
    if (reshape) {
        const QRegion region = FDrawer.Shape(face);
        FShape = TFace();
        if (FTimedShapes)
            FTimedShapes->Set(region, nowMSecs);
        else
            SetWindowShape(*this, region);
        FShape = face;
        FShapeRegion = region;
    }

    // Where the window system fills the window with its colour, whatever a
    // new shape shows is painted already: the form repaints nothing.
    QRegion dirty = FSystemBackground ? QRegion() : QRegion(rect());
    if (FSmartDraw) {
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
    else if (reshape && !FTimedShapes)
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
    if (!FShown)
        Guard([this] {
            FollowWindowManager(*this);
            ApplyBackground();
            RestoreSettings();
            UpdateClock();
            // A place stored on a screen that is gone or smaller now, with
            // the first face's size.
            KeepOnScreen(*this);
            // On a screen of another scale the faces to come are drawn anew.
            connect(windowHandle(), &QWindow::screenChanged, this, [this] { TickSoon(); });
            FShown = true;
        });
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
        Application().Terminate();
        QCoreApplication::quit();
    }
}

void TDovrinForm::ApplyBackground()
{
    // A window that does not exist yet gets it at its first show.
    if (internalWinId())
        FSystemBackground = SetWindowBackground(*this, ColorToQColor(Color));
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
    const QRegion ink = FShapeRegion.isEmpty()
        ? QRegion(0, 0, qCeil(width() * ratio), qCeil(height() * ratio))
        : FShapeRegion;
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

void TDovrinForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    FPressed = false;
    if (event->button() != Qt::LeftButton || !OptionsDlg)
        return;
    Guard([] { ShowModal(*OptionsDlg); });
}

#include "clock/FMain.h"

#include "alarms/FAlarm.h"
#include "options/FOptions.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/Forms.h"
#include "platform/Regions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

TDovrinForm* DovrinForm = nullptr;

// ---- Alarms ---------------------------------------------------------------

namespace {

constexpr qint64 SecsPerDay = 24 * 60 * 60;

// The second of the day a moment lies in. The time of day is rounded to the
// millisecond, as everywhere; one that rounds up to a whole day stays in the
// last second of its own date.
qint64 SecondOfDay(TDateTime value)
{
    constexpr qint64 msecsPerDay = SecsPerDay * 1000;
    return std::min(std::llround(TimePart(value) * msecsPerDay), msecsPerDay - 1) / 1000;
}

// The whole second a moment lies in, counted from day zero.
qint64 SecondOf(TDateTime value)
{
    return static_cast<qint64>(DatePart(value)) * SecsPerDay + SecondOfDay(value);
}

qint64 FloorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

}

TAlarm::~TAlarm()
{
    // A notice that outlives its alarm must not touch it.
    if (Dialog)
        Dialog->Alarm = nullptr;
}

TDateTime StripMSec(TDateTime value)
{
    const double time = static_cast<double>(SecondOfDay(value)) / SecsPerDay;
    return value < 0 ? DatePart(value) - time : DatePart(value) + time;
}

std::vector<TAlarm*> TDueCheck::DueAlarms(const TSafeList& alarms, TDateTime now)
{
    const qint64 current = SecondOf(now);
    qint64 first = current;
    if (FLastSecond && current >= *FLastSecond && current - *FLastSecond <= SecsPerDay)
        first = *FLastSecond + 1; // past current when this second was looked at already
    FLastSecond = current;

    std::vector<std::pair<qint64, TAlarm*>> due;
    const int count = alarms.Count();
    for (int i = 0; i < count; ++i) {
        auto* alarm = static_cast<TAlarm*>(alarms.Items(i));
        if (alarm->Dialog)
            continue;
        // An everyday alarm falls in the span at most once: at the first
        // second there with its time of day.
        const qint64 at = DatePart(alarm->AlarmTime) == 0
            ? first + FloorMod(SecondOfDay(alarm->AlarmTime) - first, SecsPerDay)
            : SecondOf(alarm->AlarmTime);
        if (at >= first && at <= current)
            due.emplace_back(at, alarm);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<TAlarm*> result;
    result.reserve(due.size());
    for (const auto& entry : due)
        result.push_back(entry.second);
    return result;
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
    // The form paints its colour over every pixel it repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const double scale = logicalDpiY() / 96.0;
    move(309, 248);
    resize(qRound(121 * scale), qRound(31 * scale));

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Guard([this] { Timer1Timer(); }); });

    FormCreate();
}

TDovrinForm::~TDovrinForm()
{
    Guard([this] { FormDestroy(); });
}

void TDovrinForm::FormCreate()
{
    FClockFont = TFont();
    ArmTimer();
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

void TDovrinForm::RestoreSettings() {}

void TDovrinForm::SaveSettings() {}

void TDovrinForm::CheckAlarms()
{
    // A notice that fails to open ends this tick's check.
    for (TAlarm* alarm : FDueCheck.DueAlarms(FAlarms, Now())) {
        auto notice = std::make_unique<TAlarmDlg>();
        notice->SetAlarm(alarm);
        if (FAlarmsOnTop)
            notice->setWindowFlag(Qt::WindowStaysOnTopHint);
        notice->show();
        notice.release(); // it frees itself when it closes
    }
}

void TDovrinForm::Timer1Timer()
{
    // Re-armed first, so a failing tick does not stop the clock.
    ArmTimer();
    UpdateClock();
}

void TDovrinForm::ArmTimer()
{
    Timer1->start(MSecToNextTick(Now()));
}

void TDovrinForm::UpdateClock()
{
    if (Application().Terminating())
        return;
    DrawClock(ClockText());
    if (Color != FClockFont.Color) {
        Color = FClockFont.Color;
        update();
    }
    CheckAlarms();
}

QString TDovrinForm::ClockText() const
{
    const TDateTime now = Now();
    QString text;
    if (FDtFormat == u'C') {
        if (!FDtFormatMask.isEmpty()) {
            try {
                text = FormatDateTime(FDtFormatMask, now);
            } catch (const std::exception&) {
                text = QStringLiteral("<Wrong format>");
            }
        }
    } else if (FDtFormat == u'D') {
        text = FormatDateTime(QStringLiteral("dddddd tt"), now);
    }
    if (text.isEmpty())
        text = TimeToStr(now);
    return text;
}

void TDovrinForm::DrawClock(const QString& text)
{
    TBitmap bitmap;
    bitmap.Font = FClockFont;
    bitmap.Font.Color = clBlack;
    const QSize limit = MaxClientSize(*this);
    // Grow the width, else the height, then draw: at most three passes.
    for (;;) {
        const int needWidth = qMin(bitmap.TextWidth(text) + 2, limit.width());
        const int needHeight = qMin(bitmap.TextHeight(text) + 2, limit.height());
        if (width() < needWidth)
            resize(needWidth, height());
        else if (height() < needHeight)
            resize(width(), needHeight);
        else
            break;
    }
    bitmap.SetSize(width(), height());

    const TFace face{text, FClockFont, size()};
    if (face != FFace) {
        bitmap.Fill(clWhite);
        bitmap.TextOut(1, 1, text);
        const QRegion region = CreateTextRegion(bitmap, clWhite, 0, 0);
        if (region.isEmpty())
            clearMask();
        else
            setMask(region);
        FFace = face;
    }

    QRegion repaint(rect());
    if (FSmartDraw) {
        if (!FLastText.isEmpty()) {
            TRect unchanged;
            GetUnchangedRect(bitmap, FLastText, text, unchanged);
            if (unchanged.Right > 0)
                repaint -= QRect(QPoint(unchanged.Left, unchanged.Top), QPoint(unchanged.Right - 1, unchanged.Bottom - 1));
        }
        FLastText = text;
    }
    if (!repaint.isEmpty())
        update(repaint);
    else
        // A new shape reaches the X server only with the next flush; a
        // repaint would do it, but there is none.
        QGuiApplication::sync();
}

QRegion TDovrinForm::CreateTextRegion(const TBitmap& bitmap, TColor background, int dx, int dy)
{
    return RegionFromBands(PixelRuns(bitmap.Image(), ColorToQColor(background).rgb())).translated(dx, dy);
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
            RestoreSettings();
            UpdateClock();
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

void TDovrinForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(Color));
}

void TDovrinForm::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    FMoving = false;
    FPressPoint = event->globalPosition().toPoint();
    FPressOffset = FPressPoint - pos();
}

void TDovrinForm::mouseMoveEvent(QMouseEvent* event)
{
    if (!FPressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->globalPosition().toPoint();
    // The system move starts only once the pointer has really moved: started
    // from the press, the window manager would swallow a double-click.
    if (!FMoving) {
        if ((point - FPressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        FMoving = true;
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

void TDovrinForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    FPressed = false;
    if (event->button() != Qt::LeftButton || !OptionsDlg)
        return;
    Guard([] { ShowModal(*OptionsDlg); });
}

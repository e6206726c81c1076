#include "clock/FMain.h"

#include "alarms/FAlarm.h"
#include "options/FOptions.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Regions.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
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
constexpr qint64 MSecsPerDay = SecsPerDay * 1000;
// Beyond this a day count is not on any calendar.
constexpr double MaxDays = 1e8;

// The whole second a moment lies in: its day (the whole part) and the
// second of that day. The time of day is rounded to the millisecond, as
// everywhere; one that rounds up to a whole day stays in the last second of
// its own date. Written without calls: the due check runs it for every
// alarm on every tick.
struct TSecond {
    qint64 Day;
    qint64 OfDay;

    qint64 FromDayZero() const { return Day * SecsPerDay + OfDay; }
};

TSecond SecondOf(TDateTime value)
{
    const auto day = static_cast<qint64>(value);
    const double fraction = value < 0 ? static_cast<double>(day) - value : value - static_cast<double>(day);
    const auto msec = static_cast<qint64>(fraction * MSecsPerDay + 0.5);
    return {day, (msec < MSecsPerDay ? msec : MSecsPerDay - 1) / 1000};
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
    const TSecond second = SecondOf(value);
    const double time = static_cast<double>(second.OfDay) / SecsPerDay;
    return value < 0 ? DatePart(value) - time : DatePart(value) + time;
}

std::vector<TAlarm*> TDueCheck::DueAlarms(const TSafeList& alarms, TDateTime now)
{
    const qint64 current = SecondOf(now).FromDayZero();
    qint64 first = current;
    if (FLastSecond && current >= *FLastSecond && current - *FLastSecond <= SecsPerDay)
        first = *FLastSecond + 1; // past current when this second was looked at already
    FLastSecond = current;
    const qint64 firstOfDay = FloorMod(first, SecsPerDay);

    std::vector<std::pair<qint64, TAlarm*>> due;
    const int count = alarms.Count();
    for (int i = 0; i < count; ++i) {
        auto* alarm = static_cast<TAlarm*>(alarms.Items(i));
        const TDateTime time = alarm->AlarmTime;
        if (alarm->Dialog || !(time > -MaxDays && time < MaxDays))
            continue;
        const TSecond second = SecondOf(time);
        // An everyday alarm falls in the span at most once: at the first
        // second there with its time of day.
        const qint64 at = second.Day == 0 ? first + FloorMod(second.OfDay - firstOfDay, SecsPerDay)
                                          : second.FromDayZero();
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

    FS = new TFormStorage(this);
    FS->IniFileName = QStringLiteral("Software\\Brask\\Dovrin");
    FS->IniSection = QStringLiteral("Options");
    FS->Options = fpPosition;
    FS->UseRegistry = true;
    FS->OnRestorePlacement = [this] { FSRestorePlacement(); };
    FS->OnSavePlacement = [this] { FSSavePlacement(); };

    FormCreate();
}

TDovrinForm::~TDovrinForm()
{
    Guard([this] { FormDestroy(); });
}

void TDovrinForm::FormCreate()
{
    FClockFont = TFont();
    ArmTimer(Now());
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

// ---- Stored settings --------------------------------------------------------

namespace {

// In the order they are written; reading finds each anywhere, case counts.
constexpr std::pair<TFontStyle, char16_t> StyleLetters[] = {
    {fsBold, u'B'}, {fsItalic, u'I'}, {fsUnderline, u'U'}, {fsStrikeOut, u'S'}};

QString StyleToLetters(TFontStyles style)
{
    QString letters;
    for (const auto& [bit, letter] : StyleLetters)
        if (style & bit)
            letters += QChar(letter);
    return letters;
}

TFontStyles LettersToStyle(const QString& letters)
{
    TFontStyles style = 0;
    for (const auto& [bit, letter] : StyleLetters)
        if (letters.contains(QChar(letter)))
            style |= bit;
    return style;
}

bool Flag(int value)
{
    return (value & 0xFF) != 0;
}

QString AlarmName(int index, QLatin1String field)
{
    return QStringLiteral("Alarm%1_%2").arg(index).arg(field);
}

// The record indices below the count that hold a time, in order: the only
// ones that can load, found without counting up to a stored count that may
// be huge.
QList<int> StoredAlarms(const QStringList& names, int count)
{
    static const QRegularExpression timeName(QStringLiteral("^Alarm(0|[1-9][0-9]{0,9})_t$"));
    QList<int> indices;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = timeName.match(name);
        bool ok = false;
        const int index = match.captured(1).toInt(&ok);
        if (match.hasMatch() && ok && index < count)
            indices << index;
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Before 30 December 1899 the day count is negative and the time of day
// counts away from zero, so the whole part stays the date.
TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    return date < 0 ? date - time : date + time;
}

} // namespace

void TDovrinForm::FSRestorePlacement()
{
    FAlarmsOnTop = Flag(FS->ReadInteger(QStringLiteral("AlarmsOnTop"), 1));
    FSmartDraw = Flag(FS->ReadInteger(QStringLiteral("SmartDraw"), 1));
    const QString format = FS->ReadString(QStringLiteral("DtFormat"), QStringLiteral("T"));
    FDtFormat = format.isEmpty() ? QChar(u'T') : format.front();
    FDtFormatMask = FS->ReadString(QStringLiteral("DtFormatMask"), QString());
    try {
        FClockFont.Name = FS->ReadString(QStringLiteral("FontName"), QStringLiteral("Arial"));
        FClockFont.Style = LettersToStyle(FS->ReadString(QStringLiteral("FontStyle"), QString()));
        FClockFont.Size = FS->ReadInteger(QStringLiteral("FontSize"), 18);
        FClockFont.Color = FS->ReadInteger(QStringLiteral("FontColor"), clRed);
    } catch (const Exception&) {
        // What was read of the font stays; the rest keeps its value.
    }
    const int count = FS->ReadInteger(QStringLiteral("Alarms"), 0);
    for (const int i : StoredAlarms(FS->ValueNames(), count)) {
        try {
            const QString time = FS->ReadString(AlarmName(i, QLatin1String("t")), QString());
            if (time.isEmpty())
                continue;
            auto alarm = std::make_unique<TAlarm>();
            alarm->AlarmTime = StrToTime(time);
            const QString date = FS->ReadString(AlarmName(i, QLatin1String("d")), QString());
            if (!date.isEmpty())
                alarm->AlarmTime = CombineDateTime(StrToDate(date), alarm->AlarmTime);
            alarm->Text = FS->ReadString(AlarmName(i, QLatin1String("msg")), QString());
            FAlarms.Add(alarm.release());
        } catch (const Exception&) {
            // An alarm that cannot be read is dropped.
        }
    }
}

void TDovrinForm::FSSavePlacement()
{
    const auto writeInteger = [this](const QString& name, int value) {
        if (Known(name))
            FS->WriteInteger(name, value);
    };
    const auto writeString = [this](const QString& name, const QString& value) {
        if (Known(name))
            FS->WriteString(name, value);
    };
    writeInteger(QStringLiteral("AlarmsOnTop"), FAlarmsOnTop ? 1 : 0);
    writeInteger(QStringLiteral("SmartDraw"), FSmartDraw ? 1 : 0);
    writeString(QStringLiteral("DtFormat"), QString(FDtFormat));
    writeString(QStringLiteral("DtFormatMask"), FDtFormatMask);
    writeString(QStringLiteral("FontName"), FClockFont.Name);
    writeInteger(QStringLiteral("FontSize"), FClockFont.Size);
    writeInteger(QStringLiteral("FontColor"), FClockFont.Color);
    writeString(QStringLiteral("FontStyle"), StyleToLetters(FClockFont.Style));
    // The records go with their count or not at all.
    if (!Known(QStringLiteral("Alarms")))
        return;
    FS->WriteInteger(QStringLiteral("Alarms"), FAlarms.Count());
    for (int i = 0; i < FAlarms.Count(); ++i) {
        const auto* alarm = static_cast<const TAlarm*>(FAlarms.Items(i));
        const TDateTime date = DatePart(alarm->AlarmTime);
        FS->WriteString(AlarmName(i, QLatin1String("d")), date == 0 ? QString() : DateToStr(date));
        FS->WriteString(AlarmName(i, QLatin1String("t")), TimeToStr(TimePart(alarm->AlarmTime)));
        FS->WriteString(AlarmName(i, QLatin1String("msg")), alarm->Text);
    }
}

void TDovrinForm::CheckAlarms(TDateTime now)
{
    // A notice that fails to open ends this tick's check.
    for (TAlarm* alarm : FDueCheck.DueAlarms(FAlarms, now)) {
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
    // One moment for the whole tick. Re-armed first, so a failing tick
    // does not stop the clock.
    const TDateTime now = Now();
    ArmTimer(now);
    UpdateClock(now);
}

void TDovrinForm::ArmTimer(TDateTime now)
{
    Timer1->start(MSecToNextTick(now));
}

void TDovrinForm::UpdateClock()
{
    UpdateClock(Now());
}

void TDovrinForm::UpdateClock(TDateTime now)
{
    if (Application().Terminating())
        return;
    DrawClock(ClockText(now));
    if (Color != FClockFont.Color) {
        Color = FClockFont.Color;
        ApplyBackground();
        update();
    }
    CheckAlarms(now);
    DrawAhead(now);
}

QString TDovrinForm::ClockText(TDateTime now) const
{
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

TFont TDovrinForm::InkFont() const
{
    // The scratch drawing is black on white, whatever the clock's colour.
    TFont ink = FClockFont;
    ink.Color = clBlack;
    return ink;
}

QSize TDovrinForm::NeededSize(const QString& text) const
{
    const QSize limit = MaxClientSize(*this);
    return QSize(qMin(FBitmap.TextWidth(text) + 2, limit.width()), qMin(FBitmap.TextHeight(text) + 2, limit.height()));
}

void TDovrinForm::DrawClock(const QString& text)
{
    FBitmap.Font = InkFont();
    const TFace unfitted{text, FBitmap.Font, size()};
    const TShapedFace* ahead = unfitted == FShape ? nullptr : TakeAhead(unfitted);
    // A face drawn ahead fits the window as it is.
    if (!ahead) {
        // Grow the width, else the height: at most three passes with the
        // drawing.
        for (;;) {
            const QSize need = NeededSize(text);
            if (width() < need.width())
                resize(need.width(), height());
            else if (height() < need.height())
                resize(width(), need.height());
            else
                break;
        }
    }

    const TFace face{text, FBitmap.Font, size()};
    const bool reshape = face != FShape;
    if (reshape) {
        QRegion region;
        if (ahead) {
            region = ahead->Shape;
        } else {
            region = DrawFace(face);
            // The faces drawn ahead are not the coming ones: drawn afresh.
            FAheadLast = FAheadFirst;
        }
        FShape = TFace();
        if (region.isEmpty())
            clearMask();
        else
            setMask(region);
        FShape = face;
    }

    // Where the window system fills the window with its colour, whatever a
    // new shape shows is painted already: the form repaints nothing.
    QRegion dirty = FSystemBackground ? QRegion() : QRegion(rect());
    if (FSmartDraw) {
        if (!dirty.isEmpty() && !FLastText.isEmpty()) {
            TRect unchanged;
            GetUnchangedRect(FBitmap, FLastText, text, unchanged);
            if (unchanged.Right > 0)
                dirty -= QRect(QPoint(unchanged.Left, unchanged.Top), QPoint(unchanged.Right - 1, unchanged.Bottom - 1));
        }
        FLastText = text;
    }
    if (!dirty.isEmpty())
        // At once, within the tick: a deferred update would wake the
        // program once more.
        repaint(dirty);
    else if (reshape)
        // Without a repaint nothing sends the new shape before the next
        // event.
        FlushWindowSystem();
}

QRegion TDovrinForm::DrawFace(const TFace& face)
{
    // Finding where the texts differ takes a layout; it pays where drawing
    // and scanning the whole face costs more.
    constexpr int SmallFace = 128 * 128;
    const int width = face.Size.width();
    const int height = face.Size.height();
    const bool sameCanvas = face.Font == FFace.Font && face.Size == FFace.Size;
    const bool again = sameCanvas && width * height > SmallFace;
    FBitmap.Font = face.Font;
    const int from = again ? FBitmap.FirstDifference(1, FFace.Text, face.Text) : 0;
    // Until the drawing is whole again it matches no face.
    FFace = TFace();
    FBitmap.SetSize(width, height);
    const QRect changed(from, 0, width - from, height);
    FBitmap.Fill(clWhite, changed);
    FBitmap.TextOut(1, 1, face.Text, changed);
    FRuns = PixelRuns(FBitmap.Image(), qRgb(255, 255, 255), again ? FRuns : std::vector<QRect>(), from);
    FFace = face;
    return RegionFromBands(FRuns);
}

const TDovrinForm::TShapedFace* TDovrinForm::TakeAhead(const TFace& face)
{
    for (std::size_t i = FAheadNext; i < FAhead.size(); ++i)
        if (FAhead[i].Face == face) {
            FAheadNext = i + 1;
            return &FAhead[i];
        }
    return nullptr;
}

void TDovrinForm::DrawAhead(TDateTime now)
{
    const qint64 second = SecondOf(now).FromDayZero();
    // Drawn already for the next second, from this one or before.
    if (FAheadFirst <= second && second < FAheadLast)
        return;
    FAhead.clear();
    FAheadNext = 0;
    FAheadFirst = second;
    FAheadLast = second;
    // Small faces only: a large one costs about as much drawn ahead as
    // drawn in its tick, and its shape takes memory. Before 30 December
    // 1899 the time of day counts the other way.
    constexpr qint64 AheadPixels = 1 << 20;
    constexpr qint64 MostAhead = 60;
    const qint64 count = qMin(MostAhead, AheadPixels / qMax<qint64>(1, qint64(width()) * height()));
    if (count < 2 || now < 0)
        return;
    FBitmap.Font = InkFont();
    QString last = FShape.Text;
    for (qint64 i = 1; i <= count; ++i) {
        TFace face{ClockText(now + static_cast<double>(i) / SecsPerDay), FBitmap.Font, size()};
        // A face that needs a larger window waits for its tick.
        if (face.Text != last) {
            const QSize need = NeededSize(face.Text);
            if (need.width() > width() || need.height() > height())
                return;
            last = face.Text;
            QRegion shape = DrawFace(face);
            FAhead.push_back({std::move(face), std::move(shape)});
        }
        FAheadLast = second + i;
    }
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
            FollowWindowManager(*this);
            ApplyBackground();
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

void TDovrinForm::ApplyBackground()
{
    // A window that does not exist yet gets it at its first show.
    if (internalWinId())
        FSystemBackground = SetWindowBackground(*this, ColorToQColor(Color));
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

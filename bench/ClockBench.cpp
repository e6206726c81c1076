// The clock's tick: drawing steps per face (faces drawn ahead included), the
// region from banded runs against uniting rectangles one by one, and the
// share of the face that is repainted per tick with smart draw on and off
// where the form paints itself (on X11 the server paints it, and the form
// repaints nothing).
//
// The window never grows past the screen: on the offscreen platform's
// 800x600 screen the large faces are cut off ("cut" is 1). For the whole
// face give it a wider screen, e.g. a file screen.json with
//   {"screens":[{"name":"wide","x":0,"y":0,"width":8192,"height":2048}]}
// and QT_QPA_PLATFORM=offscreen:configfile=screen.json.
#include "clock/FMain.h"
#include "platform/core/FormatSettings.h"
#include "platform/desktop/Regions.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

namespace {

// Fixed formats and a clock that moves one second per tick, from 12:00:00.
class TBenchClock {
public:
    TBenchClock()
    {
        TFormatSettings formats = FormatSettings();
        formats.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
        formats.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
        formats.TimeSeparator = QLatin1Char(':');
        formats.TimeAMString = QStringLiteral("AM");
        formats.TimePMString = QStringLiteral("PM");
        formats.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        formats.LongMonthNames = {"January", "February", "March", "April", "May", "June", "July", "August",
            "September", "October", "November", "December"};
        SetFormatSettings(formats);
        SetClockSource([this] { return FNow; });
    }
    ~TBenchClock() { SetClockSource({}); }

    void Next() { FNow += 1000; }

private:
    qint64 FNow = LocalToMSecsSinceEpoch(EncodeDate(2023, 9, 27) + EncodeTime(12, 0, 0, 0), LocalZone());
};

void SetFace(TDovrinForm& form, char mode, int size)
{
    form.Timer1->stop();
    TClockOptions options = form.Options();
    options.DtFormat = QChar::fromLatin1(mode);
    options.Font.Name = QStringLiteral("Arial");
    options.Font.Size = size;
    options.Font.Color = clBlack;
    form.SetOptions(options);
}

// The drawing steps of one tick on a hidden form: text, drawing, fitting,
// region and smart redraw.
void DrawingSteps(benchmark::State& state, char mode, int size)
{
    TBenchClock clock;
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    SetFace(form, mode, size);
    TClockOptions options = form.Options();
    options.SmartDraw = true;
    form.SetOptions(options);
    form.UpdateClock(); // the window has grown to the face
    for (auto _ : state) {
        clock.Next();
        form.UpdateClock();
    }
    state.counters["width"] = form.width();
    state.counters["height"] = form.height();
    state.counters["rects"] = form.mask().rectCount();
    TBitmap measure;
    measure.Font = form.Options().Font;
    state.counters["cut"] = form.width() < measure.TextWidth(form.ClockText()) + 2;
}

void BM_DrawDefaultFace(benchmark::State& state) { DrawingSteps(state, 'T', 18); }
void BM_DrawDate72(benchmark::State& state) { DrawingSteps(state, 'D', 72); }
void BM_DrawDate200(benchmark::State& state) { DrawingSteps(state, 'D', 200); }
BENCHMARK(BM_DrawDefaultFace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDate72)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDate200)->Unit(benchmark::kMillisecond);

// The runs of a drawn face, for the region benchmarks.
std::vector<QRect> FaceRuns(int size)
{
    TBitmap bitmap;
    bitmap.Font.Name = QStringLiteral("Arial");
    bitmap.Font.Size = size;
    bitmap.Font.Color = clBlack;
    const QString text = QStringLiteral("Wednesday, September 27, 2023 12:00:00 PM");
    bitmap.SetSize(bitmap.TextWidth(text) + 2, bitmap.TextHeight(text) + 2);
    bitmap.Fill(clWhite);
    bitmap.TextOut(1, 1, text);
    return PixelRuns(bitmap.Image(), qRgb(255, 255, 255));
}

void BM_RegionFromBands(benchmark::State& state)
{
    const std::vector<QRect> runs = FaceRuns(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionFromBands(runs));
    state.counters["runs"] = static_cast<double>(runs.size());
}

void BM_RegionUnitedOneByOne(benchmark::State& state)
{
    const std::vector<QRect> runs = FaceRuns(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QRegion region;
        for (const QRect& run : runs)
            region |= run;
        benchmark::DoNotOptimize(region);
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}

BENCHMARK(BM_RegionFromBands)->Arg(18)->Arg(72)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionUnitedOneByOne)->Arg(18)->Arg(72)->Arg(200)->Unit(benchmark::kMicrosecond);

// Counts the pixels the form really repaints.
class TPaintArea : public QObject {
public:
    explicit TPaintArea(QWidget& widget) { widget.installEventFilter(this); }
    qint64 Area = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                Area += qint64(rect.width()) * rect.height();
        return false;
    }
};

void QuietAboutMasks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support setting window masks")))
        qt_message_output(type, context, message);
}

// The share of the face (its visible pixels) repainted per tick of the
// default face, over 60 ticks.
void RepaintedShare(benchmark::State& state, bool smart)
{
    const QtMessageHandler previous = qInstallMessageHandler(QuietAboutMasks);
    TBenchClock clock;
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    form.show(); // restores the stored settings: the face is set after it
    SetFace(form, 'T', 18);
    TClockOptions options = form.Options();
    options.SmartDraw = smart;
    form.SetOptions(options);
    form.FLastText.clear();
    form.UpdateClock();
    QCoreApplication::processEvents();
    TPaintArea painted(form);
    qint64 face = 0;
    for (auto _ : state) {
        painted.Area = 0;
        face = 0;
        for (int tick = 0; tick < 60; ++tick) {
            clock.Next();
            form.UpdateClock();
            QCoreApplication::processEvents();
            for (const QRect& rect : QRegion(form.rect()) & form.mask())
                face += qint64(rect.width()) * rect.height();
        }
    }
    state.counters["repainted_%"] = 100.0 * double(painted.Area) / double(face);
    form.hide();
    qInstallMessageHandler(previous);
}

void BM_RepaintedShareSmartOn(benchmark::State& state) { RepaintedShare(state, true); }
void BM_RepaintedShareSmartOff(benchmark::State& state) { RepaintedShare(state, false); }
BENCHMARK(BM_RepaintedShareSmartOn)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintedShareSmartOff)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The mask formatter against QLocale::toString on the same faces, in one run:
// each benchmark times both in alternating batches and reports ns per call
// and their ratio (mirelle / Qt; at most 1 is the target). Then the system
// clock in local time, ours and through Qt.
#include "platform/core/DateFormat.h"
#include "platform/core/DateTime.h"

#include <QLocale>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TFace {
    const char* Mask;
    const char* QtPattern;
};

// The default face, the date face, and a 60-character custom mask.
const TFace Faces[] = {
    {"tt", "h:mm:ss AP"},
    {"dddddd tt", "dddd, MMMM d, yyyy h:mm:ss AP"},
    {"dddd, d mmmm yyyy \"at\" hh:nn:ss - ddd dd/mm/yy - h:nn AMPM!!", "dddd, d MMMM yyyy 'at' HH:mm:ss - ddd dd/MM/yy - h:mm AP!!"},
};

void Face(benchmark::State& state)
{
    const TFace& face = Faces[state.range(0)];
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const TFormatSettings settings = TFormatSettings::FromLocale(locale);
    const QString mask = QString::fromUtf8(face.Mask);
    const QString pattern = QString::fromUtf8(face.QtPattern);
    const QDateTime start(QDate(2026, 3, 5), QTime(14, 7, 9));
    if (FormatDateTime(mask, DateTimeFromQt(start), settings) != locale.toString(start, pattern)) {
        std::fprintf(stderr, "the faces differ: %s\n", face.Mask);
        std::abort();
    }

    // Each call shows another second, as the clock does; the moments are
    // made beforehand so that neither side pays for them.
    constexpr int Batch = 200;
    std::vector<double> values;
    std::vector<QDateTime> moments;
    for (int i = 0; i < Batch; ++i) {
        moments.push_back(start.addSecs(i));
        values.push_back(DateTimeFromQt(moments.back()));
    }

    using TClock = std::chrono::steady_clock;
    TClock::duration ours{}, qt{};
    for (auto _ : state) {
        const TClock::time_point a = TClock::now();
        for (const double v : values)
            benchmark::DoNotOptimize(FormatDateTime(mask, v, settings));
        const TClock::time_point b = TClock::now();
        for (const QDateTime& moment : moments)
            benchmark::DoNotOptimize(locale.toString(moment, pattern));
        const TClock::time_point c = TClock::now();
        ours += b - a;
        qt += c - b;
    }
    const double calls = static_cast<double>(state.iterations()) * Batch;
    const double oursNs = std::chrono::duration<double, std::nano>(ours).count() / calls;
    const double qtNs = std::chrono::duration<double, std::nano>(qt).count() / calls;
    state.counters["mirelle_ns"] = oursNs;
    state.counters["qt_ns"] = qtNs;
    state.counters["ratio"] = oursNs / qtNs;
    state.SetLabel(face.Mask);
}

}

BENCHMARK(Face)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The clock's moment each tick: the system clock in local time, against
// the same through Qt, which looks up the time zone at every call.
void BM_Now(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Now());
}

void BM_NowThroughQt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTimeFromQt(QDateTime::currentDateTime()));
}

BENCHMARK(BM_Now);
BENCHMARK(BM_NowThroughQt);

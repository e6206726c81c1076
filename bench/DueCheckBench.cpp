// The alarm due check's cost per tick for a growing list: each tick looks
// at one new second, and a few alarms fall due now and then.
#include "alarm/DueCheck.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

void DueCheckPerTick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> secondOfDay(0, 86399);
    const TDateTime today = EncodeDate(2024, 5, 6);
    TSafeList alarms;
    for (int i = 0; i < count; ++i) {
        auto* alarm = new TAlarm;
        const TDateTime time = secondOfDay(random) / 86400.0;
        // Half everyday, half on one of the next few days.
        alarm->AlarmTime = i % 2 == 0 ? time : today + i % 5 + time;
        alarms.Add(alarm);
    }

    const QTimeZone zone("Europe/Berlin");
    TDueCheck check;
    qint64 now = LocalToMSecsSinceEpoch(today + 0.5, zone);
    // The first look works out every alarm's next moment; the ticks after
    // it are what each second costs.
    size_t due = check.DueAlarms(alarms, now, zone).size();
    for (auto _ : state) {
        now += 1000;
        due += check.DueAlarms(alarms, now, zone).size();
    }
    benchmark::DoNotOptimize(due);
    state.SetComplexityN(count);
    state.counters["alarms"] = count;
}

}

BENCHMARK(DueCheckPerTick)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

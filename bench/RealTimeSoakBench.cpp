// Thirty days of a clock in Berlin around a change of summer time, 1,000
// alarms (half everyday, half one-day), a tick every second with gaps of 0
// to 60 hours now and then (a machine that sleeps). Every moment of every
// alarm must either ring on the tick that follows it or be told once by the
// tick after a gap; none may ring twice. The counts and the due check's
// time per tick are reported; a wrong count ends the program.
#include "clock/FMain.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

void Soak(benchmark::State& state, int year, int month, int day)
{
    const QTimeZone zone("Europe/Berlin");
    constexpr int Days = 30;
    constexpr int Count = 1000;
    const TDateTime first = EncodeDate(year, month, day);
    std::mt19937_64 random(20261025);
    std::uniform_int_distribution<qint64> secondOfDay(0, SecsPerDay - 1);
    std::uniform_int_distribution<int> dayOf(0, Days - 1);

    for (auto _ : state) {
        TSafeList alarms;
        // Each alarm's moments, ascending, whole seconds since 1970.
        std::vector<std::vector<qint64>> moments(Count);
        for (int i = 0; i < Count; ++i) {
            auto* alarm = new TAlarm;
            // Every tenth at 02:30, the hour that comes twice or not at all.
            const qint64 second = i % 10 == 0 ? 2 * 3600 + 30 * 60 : secondOfDay(random);
            const TDateTime time = static_cast<double>(second) / SecsPerDay;
            alarm->AlarmTime = i % 2 == 0 ? time : first + dayOf(random) + time;
            alarms.Add(alarm);
            if (i % 2 == 0)
                for (int d = -1; d <= Days + 3; ++d)
                    moments[i].push_back(WholeSeconds(LocalToMSecsSinceEpoch(first + d + time, zone)));
            else
                moments[i].push_back(WholeSeconds(LocalToMSecsSinceEpoch(alarm->AlarmTime, zone)));
        }

        const qint64 start = WholeSeconds(LocalToMSecsSinceEpoch(first, zone)) * 1000 + 5;
        const qint64 end = start + Days * MSecsPerDay;
        std::uniform_int_distribution<qint64> gap(0, 60 * 3600 * qint64(1000));
        std::bernoulli_distribution sleeps(1.0 / 150000);
        TDueCheck check;
        QElapsedTimer timer;
        qint64 checkNSecs = 0, ticks = 0, onTime = 0, told = 0, twice = 0, missing = 0, gaps = 0;
        std::vector<size_t> next(Count, 0); // the first moment not yet accounted for
        qint64 previous = WholeSeconds(start) - 1;
        for (qint64 now = start; now <= end;) {
            timer.start();
            const std::vector<TDueAlarm> due = check.DueAlarms(alarms, now, zone);
            checkNSecs += timer.nsecsElapsed();
            ++ticks;
            const qint64 second = WholeSeconds(now);
            std::vector<bool> rang(Count, false);
            for (const TDueAlarm& entry : due) {
                const int i = alarms.IndexOf(entry.Alarm);
                rang[i] = true;
                auto& m = moments[i];
                // The moments since the last tick: one rings on time, more
                // (or a late one) are told once.
                size_t passed = 0;
                while (next[i] < m.size() && m[next[i]] <= second) {
                    if (m[next[i]] > previous)
                        ++passed;
                    ++next[i];
                }
                if (passed == 0 || entry.At != m[next[i] - 1])
                    ++twice;
                else if (second - entry.At <= 1)
                    ++onTime;
                else
                    ++told;
            }
            for (int i = 0; i < Count; ++i) {
                if (rang[i])
                    continue;
                auto& m = moments[i];
                while (next[i] < m.size() && m[next[i]] <= second) {
                    // Moments before the first look are not the clock's.
                    if (m[next[i]] > WholeSeconds(start) - 1)
                        ++missing;
                    ++next[i];
                }
            }
            previous = second;
            if (sleeps(random)) {
                now += gap(random);
                ++gaps;
            } else {
                now += 1000;
            }
        }
        state.counters["ticks"] = static_cast<double>(ticks);
        state.counters["gaps"] = static_cast<double>(gaps);
        state.counters["on_time"] = static_cast<double>(onTime);
        state.counters["told_late"] = static_cast<double>(told);
        state.counters["twice"] = static_cast<double>(twice);
        state.counters["missing"] = static_cast<double>(missing);
        state.counters["check_us_per_tick"] = static_cast<double>(checkNSecs) / 1000.0 / static_cast<double>(ticks);
        if (twice != 0 || missing != 0) {
            std::fprintf(stderr, "%lld rang twice, %lld never rang\n", static_cast<long long>(twice),
                static_cast<long long>(missing));
            std::exit(1);
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(Soak, SpringForward, 2026, 3, 15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Soak, FallBack, 2026, 10, 11)->Iterations(1)->Unit(benchmark::kSecond);

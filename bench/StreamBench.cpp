// 100,000 objects written to and read from the tagged value stream, beside
// QDataStream writing and reading the same values. Each benchmark times both
// in alternating rounds and reports MB/s of each one's own bytes, objects/s
// and the ratio of their times (mirelle / Qt).
#include "platform/core/ClassRegistry.h"
#include "support/Class_SafeList.h"
#include "support/Class_Streamable.h"

#include <QDataStream>
#include <QIODevice>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Fill builds a list of records, which WriteOurs and WriteQt turn into bytes. The Write benchmark
// times those two functions. The Read benchmark times ReadOurs and ReadQt on buffers made
// beforehand, once each format has proved to give the same bytes when read and written again.
// SideBySide takes either pair as callables and derives the counters from the summed times.
// WriteQt and ReadQt spell out the fields by hand, so they must keep to the same order and widths.
enum class TShade { Light, Dark, Black };

class TRecord : public TPersistent {
    MIRELLE_CLASS(TRecord, TPersistent)

public:
    // A field added here belongs in WriteQt and ReadQt too, or the two formats no longer carry the
    // same values.
    static TPropList Published()
    {
        return {
            Property<tkInteger>("Count", &TRecord::Count),
            Property<tkChar>("Letter", &TRecord::Letter),
            Property<tkEnumeration>("Shade", &TRecord::Shade),
            Property<tkFloat>("Ratio", &TRecord::Ratio),
            Property<tkString>("Name", &TRecord::Name),
            Property<tkSet>("Flags", &TRecord::Flags),
        };
    }

    qint32 Count = 0;
    char Letter = 'a';
    TShade Shade = TShade::Light;
    double Ratio = 0;
    QString Name;
    quint32 Flags = 0;
};

constexpr int Objects = 100000;

// The values depend on the index alone, so each call builds the same list. Record 30 gets Count
// 1110, Letter 'e' (30 % 26 is 4), Shade Light and Name "Alarm 30".
void Fill(TSafeList& list)
{
    list.SetCapacity(Objects);
    for (int i = 0; i < Objects; ++i) {
        auto* record = new TRecord;
        record->Count = i * 37;
        record->Letter = static_cast<char>('a' + i % 26);
        record->Shade = static_cast<TShade>(i % 3);
        record->Ratio = i / 7.0;
        record->Name = QStringLiteral("Alarm %1").arg(i);
        // Unsigned, so the product wraps at 32 bits instead of overflowing: index 2 gives
        // 5308871522 - 4294967296 = 1013904226.
        record->Flags = static_cast<quint32>(i) * 2654435761u;
        list.Add(record);
    }
}

QByteArray WriteOurs(TSafeList& list)
{
    QByteArray buffer;
    TWriter writer(buffer);
    WriteObject(writer, &list);
    return buffer;
}

QByteArray WriteQt(const TSafeList& list)
{
    QByteArray buffer;
    QDataStream out(&buffer, QIODevice::WriteOnly);
    // ReadQt sets the same version, since the encoding depends on it.
    out.setVersion(QDataStream::Qt_6_4);
    // The count goes first because nothing in the stream marks its end.
    out << static_cast<qint32>(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const auto& r = static_cast<const TRecord&>(*list.Items(i));
        // The casts fix the widths. "Alarm 30" takes 41 bytes: 4 + 1 + 4 + 8, then 20 for the name
        // (a four-byte length and two bytes a character), then 4.
        out << r.Count << static_cast<qint8>(r.Letter) << static_cast<qint32>(r.Shade) << r.Ratio << r.Name << r.Flags;
    }
    return buffer;
}

std::unique_ptr<TSafeList> ReadOurs(const QByteArray& bytes)
{
    auto list = std::make_unique<TSafeList>();
    TReader reader(bytes);
    ReadObject(reader, *list);
    return list;
}

std::unique_ptr<TSafeList> ReadQt(const QByteArray& bytes)
{
    auto list = std::make_unique<TSafeList>();
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count; ++i) {
        auto* r = new TRecord;
        qint8 letter = 0;
        qint32 shade = 0;
        in >> r->Count >> letter >> shade >> r->Ratio >> r->Name >> r->Flags;
        r->Letter = static_cast<char>(letter);
        r->Shade = static_cast<TShade>(shade);
        list->Add(r);
    }
    return list;
}

// Works in release builds as well, where an assert would vanish, so a failed round trip ends the
// run before its times are reported.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

template <class Ours, class Qt>
void SideBySide(benchmark::State& state, qsizetype oursBytes, qsizetype qtBytes, Ours ours, Qt qt)
{
    using TClock = std::chrono::steady_clock;
    // The braces matter: without them the durations would start with indeterminate values.
    TClock::duration oursTime{}, qtTime{};
    // The library's own time for a round covers both calls together, so each one's share is
    // measured here.
    for (auto _ : state) {
        const TClock::time_point a = TClock::now();
        ours();
        const TClock::time_point b = TClock::now();
        qt();
        const TClock::time_point c = TClock::now();
        oursTime += b - a;
        qtTime += c - b;
    }
    const double rounds = static_cast<double>(state.iterations());
    const double oursS = std::chrono::duration<double>(oursTime).count() / rounds;
    const double qtS = std::chrono::duration<double>(qtTime).count() / rounds;
    // With 5,000,000 bytes in 0.02 s this is 250 MB/s. A ratio of 0.5 means the first callable
    // took half the time of the second.
    state.counters["mirelle_MBps"] = static_cast<double>(oursBytes) / oursS / 1e6;
    state.counters["qt_MBps"] = static_cast<double>(qtBytes) / qtS / 1e6;
    state.counters["mirelle_obj_per_s"] = Objects / oursS;
    state.counters["qt_obj_per_s"] = Objects / qtS;
    state.counters["ratio"] = oursS / qtS;
    state.counters["mirelle_bytes"] = static_cast<double>(oursBytes);
    state.counters["qt_bytes"] = static_cast<double>(qtBytes);
}

void Write(benchmark::State& state)
{
    TSafeList list;
    Fill(list);
    const QByteArray ours = WriteOurs(list);
    const QByteArray qt = WriteQt(list);
    SideBySide(
        state, ours.size(), qt.size(), [&] { benchmark::DoNotOptimize(WriteOurs(list)); },
        [&] { benchmark::DoNotOptimize(WriteQt(list)); });
}

void Read(benchmark::State& state)
{
    RegisterClass<TRecord>();
    TSafeList list;
    Fill(list);
    const QByteArray ours = WriteOurs(list);
    const QByteArray qt = WriteQt(list);
    // Compares bytes, not fields, and runs once, outside the timed rounds.
    Check(WriteOurs(*ReadOurs(ours)) == ours, "the stream does not read back");
    Check(WriteQt(*ReadQt(qt)) == qt, "the data stream does not read back");
    // The returned list is a temporary that dies inside the lambda, so freeing it counts in the
    // time on both sides.
    SideBySide(
        state, ours.size(), qt.size(), [&] { benchmark::DoNotOptimize(ReadOurs(ours)); },
        [&] { benchmark::DoNotOptimize(ReadQt(qt)); });
}

}

BENCHMARK(Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Unit(benchmark::kMillisecond);

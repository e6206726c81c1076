// Arbitrary bytes read as object records: created by class name, into a
// given owned list and into a given object. Whatever reads without error
// must write out, read back and write out again to the same bytes.
#include "platform/ClassRegistry.h"
#include "platform/StringList.h"
#include "support/Class_SafeList.h"
#include "support/Class_Streamable.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

enum class TShade { Light, Dark, Black };

class TSample : public TPersistent {
    MIRELLE_CLASS(TSample, TPersistent)

public:
    static TPropList Published()
    {
        return {
            Property<tkInteger>("Count", &TSample::Count),
            Property<tkChar>("Letter", &TSample::Letter),
            Property<tkEnumeration>("Shade", &TSample::Shade),
            Property<tkEnumeration>("Enabled", &TSample::Enabled),
            Property<tkFloat>("Ratio", &TSample::Ratio),
            Property<tkFloat>("Single", &TSample::Single),
            Property<tkString>("Name", &TSample::Name),
            Property<tkSet>("Flags", &TSample::Flags),
            Property<tkClass>("Child", &TSample::Child),
            Property<tkWChar>("Wide", &TSample::Wide),
            Property<tkLString>("Text", &TSample::GetText, &TSample::SetText),
            Property<tkWString>("Note", &TSample::Note),
            Property<tkInteger>("Version", &TSample::GetVersion),
            Property<tkClass>("List", &TSample::List),
        };
    }

    qint32 Count = 0;
    char Letter = 'a';
    TShade Shade = TShade::Light;
    bool Enabled = false;
    double Ratio = 0;
    float Single = 0;
    QString Name;
    quint32 Flags = 0;
    std::unique_ptr<TSample> Child;
    QChar Wide = u'w';
    QString Note;
    std::unique_ptr<TSafeList> List;

    QString GetText() const { return FText; }
    void SetText(QString text) { FText = std::move(text); }
    int GetVersion() const { return 3; }

private:
    QString FText;
};

class TDerived : public TSample {
    MIRELLE_CLASS(TDerived, TSample)

public:
    static TPropList Published()
    {
        return {Property<tkInteger>("Extra", &TDerived::Extra), Property<tkInteger>("Count", &TDerived::Shadow)};
    }
    qint32 Extra = 0;
    qint32 Shadow = 0;
};

class TEmpty : public TPersistent {
    MIRELLE_CLASS(TEmpty, TPersistent)
};

class TNumber : public TPersistent {
    MIRELLE_CLASS(TNumber, TPersistent)

public:
    static TPropList Published() { return {Property<tkInteger>("N", &TNumber::N)}; }
    qint32 N = 0;
};

class TLabel : public TPersistent {
    MIRELLE_CLASS(TLabel, TPersistent)

public:
    static TPropList Published() { return {Property<tkString>("S", &TLabel::S)}; }
    QString S;
};

class TWithLines : public TPersistent {
    MIRELLE_CLASS(TWithLines, TPersistent)

public:
    static TPropList Published() { return {Property<tkClass>("Lines", &TWithLines::Lines)}; }
    std::unique_ptr<TStringList> Lines;
};

class TBadKind : public TPersistent {
    MIRELLE_CLASS(TBadKind, TPersistent)

public:
    static TPropList Published() { return {Property<tkInt64>("Big", &TBadKind::Big)}; }
    qint32 Big = 0;
};

class TProbe : public TStreamable {
    MIRELLE_CLASS(TProbe, TStreamable)

public:
    static TPropList Published() { return {Property<tkInteger>("N", &TProbe::N)}; }

    void DefineCustomProperties(TFiler& filer) override
    {
        TStreamable::DefineCustomProperties(filer);
        filer.DefineCustomProperty(
            "Data",
            [this](TReader& reader) {
                if (FLoading)
                    reader.ReadName();
                Data = reader.ReadString();
            },
            [this](TWriter& writer) { writer.WriteString(Data); }, true);
    }

    qint32 N = 0;
    QString Data;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray Written(TPersistent* object)
{
    QByteArray buffer;
    TWriter writer(buffer);
    WriteObject(writer, object);
    return buffer;
}

// Reads, and for an object read whole checks that its record is stable.
template <class Read>
void Try(const QByteArray& bytes, Read read)
{
    try {
        TReader reader(bytes);
        std::unique_ptr<TPersistent> object = read(reader);
        Check(reader.Position() <= bytes.size());
        const QByteArray first = Written(object.get());
        TReader again(first);
        std::unique_ptr<TPersistent> copy = ReadObject(again);
        Check(again.AtEnd());
        Check(Written(copy.get()) == first);
    } catch (const EFilerError&) {
        // a broken or hostile stream is rejected
    } catch (const EInvalidPropType&) {
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        for (const TClassInfo* info :
             {&TDerived::StaticClassInfo(), &TEmpty::StaticClassInfo(), &TNumber::StaticClassInfo(),
              &TLabel::StaticClassInfo(), &TWithLines::StaticClassInfo(), &TBadKind::StaticClassInfo(),
              &TProbe::StaticClassInfo(), &TSafeList::StaticClassInfo()})
            RegisterClass(*info);
        return true;
    }();
    (void)registered;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Try(bytes, [](TReader& reader) { return ReadObject(reader); });
    Try(bytes, [](TReader& reader) {
        auto list = std::make_unique<TSafeList>();
        list->Add(new TNumber);
        ReadObject(reader, *list);
        return std::unique_ptr<TPersistent>(std::move(list));
    });
    Try(bytes, [](TReader& reader) {
        auto sample = std::make_unique<TSample>();
        sample->Child = std::make_unique<TSample>();
        ReadObject(reader, *sample);
        return std::unique_ptr<TPersistent>(std::move(sample));
    });
    return 0;
}

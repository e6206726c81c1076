// Arbitrary bytes read as object records: created by class name, into a
// given owned list and into a given object. Whatever reads without error
// must write out, read back and write out again to the same bytes.
#include "platform/core/ClassRegistry.h"
#include "platform/core/StringList.h"
#include "support/Class_SafeList.h"
#include "support/Class_Streamable.h"
#include "support/StreamSamples.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// An owned list as an object property.
class TListHolder : public TPersistent {
    MIRELLE_CLASS(TListHolder, TPersistent)

public:
    static TPropList Published() { return {Property<tkClass>("List", &TListHolder::List)}; }
    // Owned by the holder and null until a list is put there.
    std::unique_ptr<TSafeList> List;
};

// Publishes a 32-bit field under the kind tkInt64, so a record of this class meets a property
// whose kind and field differ in width.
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
                // While FLoading is set a name is taken from the stream ahead of the string, so
                // what is consumed depends on the object's state as well as on the bytes.
                if (FLoading)
                    reader.ReadName();
                Data = reader.ReadString();
            },
            [this](TWriter& writer) { writer.WriteString(Data); }, true);
    }

    qint32 N = 0;
    QString Data;
};

// Aborts instead of throwing, so a failed check ends the run and is not taken for a rejected
// stream by the handlers in Try.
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
        // Bytes left after the record are allowed: a 30-byte record in a 40-byte input passes.
        Check(reader.Position() <= bytes.size());
        // The comparison starts from this written form, not from the input, whose bytes may differ
        // from what the writer produces for the same object.
        const QByteArray first = Written(object.get());
        TReader again(first);
        std::unique_ptr<TPersistent> copy = ReadObject(again);
        // Unlike the input, the program's own record must be used up to its last byte.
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
    // The target is called many times in one process; the static initialiser registers the classes
    // on the first call only, before ReadObject has to find them by name.
    static const bool registered = [] {
        for (const TClassInfo* info :
             {&TDerived::StaticClassInfo(), &TEmpty::StaticClassInfo(), &TNumber::StaticClassInfo(),
              &TLabel::StaticClassInfo(), &TWithLines::StaticClassInfo(), &TBadKind::StaticClassInfo(),
              &TProbe::StaticClassInfo(), &TListHolder::StaticClassInfo(), &TSafeList::StaticClassInfo()})
            RegisterClass(*info);
        return true;
    }();
    (void)registered;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Try(bytes, [](TReader& reader) { return ReadObject(reader); });
    // The list already owns a TNumber, so the record is read into a list that is not empty.
    Try(bytes, [](TReader& reader) {
        auto list = std::make_unique<TSafeList>();
        list->Add(new TNumber);
        ReadObject(reader, *list);
        return std::unique_ptr<TPersistent>(std::move(list));
    });
    // Child is set before the read, so a nested record can meet an object that exists already.
    // Both samples are freed if the read throws.
    Try(bytes, [](TReader& reader) {
        auto sample = std::make_unique<TSample>();
        sample->Child = std::make_unique<TSample>();
        ReadObject(reader, *sample);
        return std::unique_ptr<TPersistent>(std::move(sample));
    });
    return 0;
}

/*
 * Pins down the object stream: a class name, entries of name, kind and value for published
 * properties, and an end marker, which a TStreamable follows with custom data. Small helpers build
 * expected or damaged streams by hand, WriteObject makes real ones, and ReadObject either creates
 * an object by its stored class name or fills a given one. Creation looks the name up in the class
 * registry, so the fixture registers the sample classes before the first test. The last tests
 * follow a list's items, which travel as custom data.
 */
#include "support/Class_Streamable.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/StringList.h"
#include "support/Class_SafeList.h"
#include "support/StreamSamples.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

namespace {

// Left out of the fixture's registration, so that looking up its name fails.
class TUnregistered : public TPersistent {
    MIRELLE_CLASS(TUnregistered, TPersistent)
};

// Publishes a kind that the stream cannot carry, to make writing fail part of the way through an
// object.
class TBadKind : public TPersistent {
    MIRELLE_CLASS(TBadKind, TPersistent)

public:
    static TPropList Published()
    {
        // The good property comes first, so the failure happens with bytes already written.
        return {Property<tkInteger>("N", &TBadKind::N), Property<tkInt64>("Big", &TBadKind::Big)};
    }
    qint32 N = 0;
    qint32 Big = 0;
};

// A streamable class with custom data; counts its living objects.
class TProbe : public TStreamable {
    MIRELLE_CLASS(TProbe, TStreamable)

public:
    TProbe() { ++Live; }
    ~TProbe() override { --Live; }
    // Shared by all probes, so a test compares it with the number of probes it holds itself; a
    // higher count means that a failed load left one behind.
    static inline int Live = 0;

    static TPropList Published() { return {Property<tkInteger>("N", &TProbe::N)}; }

    // Serves both directions: the filer passed in decides whether the reading or the writing
    // procedure is used. The last argument of each definition tells whether there is data to
    // write.
    void DefineCustomProperties(TFiler& filer) override
    {
        TStreamable::DefineCustomProperties(filer);
        filer.DefineCustomProperty(
            "Data",
            [this](TReader& reader) {
                // Recorded here because the flag is down again by the time a test can look at the
                // object.
                LoadingSeen = FLoading;
                // During a load the property's name is still in the stream and has to be taken
                // first. Outside a load the caller has read it already, and reading a name here
                // would eat into the value.
                if (FLoading)
                    reader.ReadName();
                Data = reader.ReadInteger();
            },
            [this](TWriter& writer) { writer.WriteInteger(Data); }, true);
        // Defined with no data to write, so neither procedure may run; either one would fail the
        // test.
        filer.DefineCustomProperty(
            "Unused", [](TReader&) { FAIL() << "read without data"; },
            [](TWriter&) { FAIL() << "written without data"; }, false);
    }

    bool Loading() const { return FLoading; }

    qint32 N = 0;
    qint32 Data = 0;
    bool LoadingSeen = false;
};

class StreamTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // TSample is not listed, because registering TDerived brings its ancestors along.
        for (const TClassInfo* info : {&TDerived::StaticClassInfo(), &TEmpty::StaticClassInfo(),
                                       &TNumber::StaticClassInfo(), &TLabel::StaticClassInfo(),
                                       &TWithLines::StaticClassInfo(), &TBadKind::StaticClassInfo(),
                                       &TProbe::StaticClassInfo()})
            RegisterClass(*info);
    }
};

QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

QByteArray Bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// A short string value.
QByteArray S(const char* text)
{
    // The length is a single byte, so this is good for at most 255 bytes of text. "N" gives 06 01
    // 4E.
    return QByteArray(1, '\x06') + char(qstrlen(text)) + QByteArray(text);
}

// The end marker is an ordinary string value, found where the next property name would otherwise
// stand.
const QByteArray Eoc = S("_E_O_C_");

// Runs a write function on an empty buffer, so that fragments can be joined with hand-made bytes.
QByteArray Stream(const std::function<void(TWriter&)>& write)
{
    QByteArray buffer;
    TWriter writer(buffer);
    write(writer);
    return buffer;
}

QByteArray Written(TPersistent* object)
{
    return Stream([&](TWriter& w) { WriteObject(w, object); });
}

// Writes the head of a property entry and leaves the value to the caller. The kind is written as
// given, so a test can store one that the property does not have.
void Entry(TWriter& w, const char* name, int kind)
{
    w.WriteString(name);
    w.WriteInteger(kind);
}

template <class T>
std::unique_ptr<T> ReadAs(const QByteArray& bytes)
{
    TReader reader(bytes);
    std::unique_ptr<TPersistent> object = ReadObject(reader);
    // Bytes left over would mean that the reader and the writer disagree about where a record
    // ends.
    EXPECT_TRUE(reader.AtEnd());
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr) << object->ClassName().toStdString();
    // typed points to the same object, so the first pointer has to let go before the returned one
    // takes over, or the object would be freed twice.
    object.release();
    return std::unique_ptr<T>(typed);
}

const QString Invalid = QStringLiteral("Invalid property value");

} // namespace

TEST_F(StreamTest, TheUnitRegistersTheStringListAndTheStreamableBaseOnly)
{
    for (const char* name : {"TStringList", "TStrings", "TPersistent", "TStreamable"})
        EXPECT_NE(GetClass(name), nullptr) << name;
    // The list has no entry in the registry, which is why tests below read its name themselves and
    // create it through CreateFromReader.
    EXPECT_EQ(GetClass("TSafeList"), nullptr);
    EXPECT_EQ(GetClass("TUnregistered"), nullptr);
    // GetClass answers an unknown name with null, FindClass with an error that carries the name.
    EXPECT_EQ(ErrorOf([] { FindClass("TUnregistered"); }), "Class not registered: TUnregistered");
}

TEST_F(StreamTest, RegisteringAClassRegistersItsAncestorsAndNamesIgnoreAsciiCase)
{
    EXPECT_EQ(GetClass("TSample"), &TSample::StaticClassInfo());
    EXPECT_EQ(GetClass("tderived"), &TDerived::StaticClassInfo());
    EXPECT_EQ(&FindClass("TSAMPLE"), &TSample::StaticClassInfo());
    // A letter outside ASCII at the end makes a different name, and a mere prefix does not match
    // either.
    EXPECT_EQ(GetClass(QStringLiteral("TSample\u0130")), nullptr);
    EXPECT_EQ(GetClass("TSampl"), nullptr);
}

TEST_F(StreamTest, InheritedPropertiesComeFirstAndARedeclaredOneKeepsItsPlace)
{
    QStringList names;
    for (const TPropInfo& prop : TDerived::StaticClassInfo().Props())
        names << prop.Name;
    // Count stays in front although TDerived lists it after Extra: the new declaration takes over
    // the inherited entry, and only Extra is appended.
    EXPECT_EQ(names.join(' '), "Count Letter Shade Enabled Ratio Single Name Flags Child Wide Text Note Version Extra");
    EXPECT_TRUE(TEmpty::StaticClassInfo().Props().empty());
    EXPECT_TRUE(TStringList::StaticClassInfo().Props().empty());

    // The descendant's declaration is the one in the table.
    TDerived derived;
    // The lookup ignores case, and the accessor it finds reaches Shadow instead of the base
    // class's Count.
    TDerived::StaticClassInfo().FindProp("count")->SetOrd(derived, 7);
    EXPECT_EQ(derived.Shadow, 7);
    EXPECT_EQ(derived.Count, 0);
}

TEST_F(StreamTest, AClassPublishingNothingIsItsNameAndTheEndMarker)
{
    TEmpty empty;
    EXPECT_EQ(Hex(Written(&empty)), Hex(S("TEmpty") + Eoc));
    TStreamable streamable;
    // Spelled out in full, so that the check does not rest on the helper S. 0B is the length of
    // "TStreamable", 11.
    EXPECT_EQ(Hex(Written(&streamable)), "06 0B 54 53 74 72 65 61 6D 61 62 6C 65 06 07 5F 45 5F 4F 5F 43 5F");
    EXPECT_EQ(ReadAs<TStreamable>(Written(&streamable))->ClassName(), "TStreamable");
    // A null object at the top writes no bytes at all; the nil tag belongs to a property that
    // holds no object.
    EXPECT_EQ(Written(nullptr), QByteArray());
}

TEST_F(StreamTest, IntegersAreWrittenInTheirShortestForm)
{
    const struct {
        qint32 Value;
        const char* Hex;
    } cases[] = {{127, "02 7F"}, {128, "03 80 00"}, {-129, "03 7F FF"}, {40000, "04 40 9C 00 00"}};
    for (const auto& c : cases) {
        TNumber number;
        number.N = c.Value;
        const QByteArray bytes = Written(&number);
        // Bytes 02 01 are the property's kind, itself stored as an integer, and the value follows
        // with a tag of its own. For 40000 that makes 02 01 04 40 9C 00 00 after the name.
        EXPECT_EQ(Hex(bytes), Hex(S("TNumber") + S("N") + Bytes("02 01") + Bytes(c.Hex) + Eoc)) << c.Value;
        EXPECT_EQ(ReadAs<TNumber>(bytes)->N, c.Value);
    }
}

TEST_F(StreamTest, AStringOf300CharactersTakesTag12)
{
    TLabel label;
    label.S = QString(300, u'z');
    const QByteArray bytes = Written(&label);
    // The kind, 02 05, stays that of the property whatever the length. Only the value changes to
    // the long tag 0C, with 300 stored as 2C 01 00 00.
    EXPECT_EQ(Hex(bytes), Hex(S("TLabel") + S("S") + Bytes("02 05 0C 2C 01 00 00") + QByteArray(300, 'z') + Eoc));
    EXPECT_EQ(ReadAs<TLabel>(bytes)->S, label.S);
}

TEST_F(StreamTest, AStringListPropertyIsItsClassNameOnlyAndComesBackEmpty)
{
    TWithLines source;
    source.Lines = std::make_unique<TStringList>();
    source.Lines->Add("first");
    source.Lines->Add("second");
    const QByteArray bytes = Written(&source);
    // TStringList publishes nothing, so its record is just its name and a marker, and the two
    // lines are lost. The first marker closes the nested list, the second the object around it.
    EXPECT_EQ(Hex(bytes), Hex(S("TWithLines") + S("Lines") + Bytes("02 07") + S("TStringList") + Eoc + Eoc));

    TWithLines target;
    target.Lines = std::make_unique<TStringList>();
    target.Lines->Add("old");
    const TStringList* old = target.Lines.get();
    TReader reader(bytes);
    ReadObject(reader, target);
    ASSERT_NE(target.Lines, nullptr);
    // Reading puts a new object in place of the held one instead of refilling it, so a pointer
    // taken before the read must not be used after it. Here only its address is compared.
    EXPECT_NE(target.Lines.get(), old);
    EXPECT_EQ(target.Lines->Count(), 0);
}

TEST_F(StreamTest, EveryKindRoundTripsWithANestedDerivedObject)
{
    TSample source;
    source.Count = -129;
    // Above 127, so it is negative where char is signed and would show a wrong sign extension.
    source.Letter = '\xE9';
    source.Shade = TShade::Black;
    source.Enabled = true;
    source.Ratio = 0.1;
    source.Single = 1.5f;
    source.Name = QStringLiteral("Größe");
    // Uses the lowest and the highest bit. The top one makes the number negative as a signed
    // 32-bit integer and has to survive that.
    source.Flags = 0x80000001u;
    source.Wide = u'x';
    // Long enough to need the long string tag.
    source.SetText(QString(300, u't'));
    source.Note = QStringLiteral("note");
    // The record names the object's real class, so a TDerived held by a TSample property must come
    // back as a TDerived.
    auto child = std::make_unique<TDerived>();
    child->Shadow = 7;
    child->Extra = -1;
    child->Name = QStringLiteral("child");
    source.Child = std::move(child);

    const auto read = ReadAs<TSample>(Written(&source));
    EXPECT_EQ(read->Count, -129);
    EXPECT_EQ(read->Letter, '\xE9');
    EXPECT_EQ(read->Shade, TShade::Black);
    EXPECT_TRUE(read->Enabled);
    EXPECT_EQ(read->Ratio, 0.1);
    EXPECT_EQ(read->Single, 1.5f);
    EXPECT_EQ(read->Name, source.Name);
    EXPECT_EQ(read->Flags, 0x80000001u);
    EXPECT_EQ(read->Wide, u'x');
    EXPECT_EQ(read->GetText(), source.GetText());
    EXPECT_EQ(read->Note, "note");
    auto* readChild = dynamic_cast<TDerived*>(read->Child.get());
    ASSERT_NE(readChild, nullptr);
    EXPECT_EQ(readChild->Shadow, 7);
    // The stored "Count" goes to Shadow, as TDerived's table says, and leaves the base field
    // alone.
    EXPECT_EQ(readChild->Count, 0);
    EXPECT_EQ(readChild->Extra, -1);
    EXPECT_EQ(readChild->Name, "child");
    EXPECT_EQ(readChild->Child, nullptr);
}

TEST_F(StreamTest, ANilObjectIsOneTagAndReadsBackAsNil)
{
    TWithLines source;
    const QByteArray bytes = Written(&source);
    // The single tag 0D takes the place of the whole nested record, without a class name or an end
    // marker of its own.
    EXPECT_EQ(Hex(bytes), Hex(S("TWithLines") + S("Lines") + Bytes("02 07 0D") + Eoc));
    TWithLines target;
    target.Lines = std::make_unique<TStringList>();
    TReader reader(bytes);
    ReadObject(reader, target);
    // A nil in the stream is a value like any other: it removes the object that the property held
    // before.
    EXPECT_EQ(target.Lines, nullptr);
}

TEST_F(StreamTest, AWideCharacterAbove255ComesBackAsItsLowByte)
{
    TSample source;
    source.Wide = QChar(0x263A);
    const QByteArray bytes = Written(&source);
    // The kind is 02 09, but the value has the one-byte character form, so 263A loses its high
    // byte and 3A remains.
    EXPECT_TRUE(bytes.contains(S("Wide") + Bytes("02 09 06 01 3A")));
    EXPECT_EQ(ReadAs<TSample>(bytes)->Wide, QChar(0x3A));
}

TEST_F(StreamTest, EntriesThatDoNotFitArePassedOverWithTheirValues)
{
    TSample unchanged;
    const struct {
        const char* What;
        std::function<void(TWriter&)> Write;
    } cases[] = {
        {"integer under an enumeration", [](TWriter& w) { Entry(w, "Shade", tkInteger), w.WriteInteger(2); }},
        {"string under an integer", [](TWriter& w) { Entry(w, "Count", tkString), w.WriteString("5"); }},
        {"read-only property", [](TWriter& w) { Entry(w, "Version", tkInteger), w.WriteInteger(99); }},
        {"unknown integer", [](TWriter& w) { Entry(w, "Nope", tkSet), w.WriteInteger(40000); }},
        {"unknown character", [](TWriter& w) { Entry(w, "Nope", tkWChar), w.WriteChar('q'); }},
        {"unknown float", [](TWriter& w) { Entry(w, "Nope", tkFloat), w.WriteFloat(2.5); }},
        {"unknown long string", [](TWriter& w) { Entry(w, "Nope", tkLString), w.WriteString(QString(400, u'n')); }},
        {"unknown object", [](TWriter& w) {
             // Nests a second object, so passing over the value has to follow the inner records
             // instead of stopping at the first end marker.
             Entry(w, "Nope", tkClass);
             TSample nested;
             nested.Child = std::make_unique<TSample>();
             WriteObject(w, &nested);
         }},
        {"unknown nil", [](TWriter& w) { Entry(w, "Nope", tkClass), w.WriteNil(); }},
        {"object of a class the property cannot hold", [](TWriter& w) {
             // TStringList is registered and can be read, but it is no TSample, so the property
             // must keep its own child.
             Entry(w, "Child", tkClass);
             TStringList lines;
             WriteObject(w, &lines);
         }},
    };
    for (const auto& c : cases) {
        TSample target;
        // The target owns the child; the plain pointer is kept to check below that it was not
        // replaced.
        auto* child = new TSample;
        target.Child.reset(child);
        // Dark is neither the default nor the value 2 that the first case stores, so any change to
        // the property shows.
        target.Shade = TShade::Dark;
        // A good entry follows the one that does not fit. "after" can arrive only if exactly the
        // bytes of the unfit value were passed over.
        const QByteArray bytes = S("TSample") + Stream(c.Write) + Stream([](TWriter& w) {
                                     Entry(w, "Name", tkString);
                                     w.WriteString("after");
                                 }) + Eoc;
        TReader reader(bytes);
        ReadObject(reader, target);
        EXPECT_TRUE(reader.AtEnd()) << c.What;
        EXPECT_EQ(target.Name, "after") << c.What;
        EXPECT_EQ(target.Count, 0) << c.What;
        EXPECT_EQ(target.Shade, TShade::Dark) << c.What;
        EXPECT_EQ(target.Child.get(), child) << c.What;
    }
}

TEST_F(StreamTest, NamesMatchIgnoringAsciiCaseAndTheKindByItsLowByte)
{
    TSample target;
    target.Ratio = 4;
    const QByteArray bytes = S("TSample") + Stream([](TWriter& w) {
                                 Entry(w, "cOUNT", tkInteger), w.WriteInteger(9);
                                 // 0x100 added to the kind leaves its low byte unchanged, and that
                                 // byte alone is compared.
                                 Entry(w, "SHADE", 0x100 + tkEnumeration), w.WriteInteger(1);
                                 Entry(w, "name", tkString), w.WriteString("n");
                             }) + Eoc;
    TReader reader(bytes);
    ReadObject(reader, target);
    EXPECT_EQ(target.Count, 9);
    EXPECT_EQ(target.Shade, TShade::Dark);
    EXPECT_EQ(target.Name, "n");
    EXPECT_EQ(target.Ratio, 4); // no entry: kept
}

TEST_F(StreamTest, ReadFailuresNameTheirCause)
{
    // The marker must match exactly, unlike property names: "_e_o_c_" is taken for a property, and
    // the string behind it is no valid kind. TStrings is registered but abstract, so it is found
    // and fails only on creation, with another message than an unknown class.
    const struct {
        const char* What;
        QByteArray Bytes;
        QString Message;
    } cases[] = {
        {"unregistered nested class",
         S("TSample") + Stream([](TWriter& w) { Entry(w, "Child", tkClass); }) + S("TUnregistered") + Eoc + Eoc,
         "Class not registered: TUnregistered"},
        {"unregistered class", S("TNoSuchClass") + Eoc, "Class not registered: TNoSuchClass"},
        {"two-character tkChar", S("TSample") + Stream([](TWriter& w) { Entry(w, "Letter", tkChar); }) + S("ab") + Eoc,
         Invalid},
        {"end marker in other case", S("TSample") + S("_e_o_c_") + Eoc, Invalid},
        {"no end marker", S("TSample"), "Stream read error"},
        {"abstract class", S("TStrings") + Eoc, "Class cannot be created: TStrings"},
        {"not a record", Bytes("02 05"), Invalid},
    };
    for (const auto& c : cases) {
        TReader reader(c.Bytes);
        EXPECT_EQ(ErrorOf([&] { ReadObject(reader); }), c.Message) << c.What;
    }
}

TEST_F(StreamTest, AStoredKindTheStreamCannotCarryFailsAndLeavesItsValue)
{
    // For a property the class has, the message names the class's own kind; for an unknown one it
    // names the stored kind. 200 matches no kind and is reported as tkUnknown.
    const struct {
        const char* Name;
        int Kind;
        const char* Named; // the kind the message names
    } cases[] = {
        {"Count", tkMethod, "tkInteger"}, // the class's property decides
        {"Nope", tkInt64, "tkInt64"},
        {"Nope", 200, "tkUnknown"},
    };
    for (const auto& c : cases) {
        const QByteArray head = S("TSample") + Stream([&](TWriter& w) { Entry(w, c.Name, c.Kind); });
        // A valid value and the end marker follow, so the failure can only come from the kind and
        // not from missing data.
        TReader reader(head + Bytes("02 01") + Eoc);
        TSample target;
        EXPECT_EQ(ErrorOf([&] { ReadObject(reader, target); }),
                  QStringLiteral("Properties of this type cannot be saved: TSample.") + c.Named);
        // The reader stops right behind the kind. The value is not passed over, since its form is
        // unknown.
        EXPECT_EQ(reader.Position(), head.size()) << c.Name;
    }
}

TEST_F(StreamTest, WritingAnUnsupportedKindStopsAfterItsNameAndKind)
{
    TBadKind object;
    QByteArray buffer;
    TWriter writer(buffer);
    EXPECT_EQ(ErrorOf([&] { WriteObject(writer, &object); }), "Properties of this type cannot be saved: TBadKind.tkInt64");
    // What was written before the error stays in the buffer: N is complete, while Big has its name
    // and its kind, 02 10, but no value. A caller has to discard such a buffer itself.
    EXPECT_EQ(Hex(buffer), Hex(S("TBadKind") + S("N") + Bytes("02 01 02 00") + S("Big") + Bytes("02 10")));
}

TEST_F(StreamTest, AStreamableWritesItsCustomDataAfterTheMarkerAndLoadsIt)
{
    TProbe source;
    source.N = 5;
    source.Data = 7;
    const QByteArray bytes = Written(&source);
    // The custom name is a bare name, so 04 is its length and no string tag precedes it. "Unused"
    // leaves no trace.
    EXPECT_EQ(Hex(bytes), Hex(S("TProbe") + S("N") + Bytes("02 01 02 05") + Eoc + Bytes("04") + "Data" + Bytes("02 07")));

    const auto read = ReadAs<TProbe>(bytes);
    EXPECT_EQ(read->N, 5);
    EXPECT_EQ(read->Data, 7);
    EXPECT_TRUE(read->LoadingSeen);
    EXPECT_FALSE(read->Loading());

    // A host that reads the name itself calls the procedure outside a load.
    TProbe host;
    TReader data(Bytes("02 09"));
    host.DefineCustomProperties(data);
    EXPECT_FALSE(host.LoadingSeen);
    EXPECT_EQ(host.Data, 9);
}

TEST_F(StreamTest, AFailedLoadClearsTheFlagAndDestroysWhatItCreated)
{
    TProbe source;
    source.N = 5;
    TSample holder;
    const QByteArray whole = Written(&source);
    // Tries every proper prefix, from no bytes at all to one byte short of the whole, so loading
    // is cut off once at each possible place.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QByteArray cut = whole.left(size);
        TReader created(cut);
        EXPECT_NE(ErrorOf([&] { ReadObject(created); }), QString()) << size;
        EXPECT_EQ(TProbe::Live, 1) << size; // only source is left

        TProbe given;
        TReader into(cut);
        EXPECT_NE(ErrorOf([&] { ReadObject(into, given); }), QString()) << size;
        // A flag left up after an error would make a later direct call of DefineCustomProperties
        // read a name that is not there.
        EXPECT_FALSE(given.Loading()) << size;
    }
}

TEST_F(StreamTest, NestingIsCappedWithoutExhaustingTheStack)
{
    // The depth includes the root, so a chain of 1 is a single object without a child. Each new
    // object hangs below the last one.
    const auto chain = [](int depth) {
        auto root = std::make_unique<TSample>();
        TSample* last = root.get();
        for (int i = 1; i < depth; ++i) {
            last->Child = std::make_unique<TSample>();
            last = last->Child.get();
        }
        return Written(root.get());
    };
    TReader deepest(chain(TReader::MaxNesting));
    EXPECT_NE(ReadObject(deepest), nullptr);
    // Writing this chain succeeds; the limit applies to reading and is crossed by a single object.
    TReader tooDeep(chain(TReader::MaxNesting + 1));
    EXPECT_EQ(ErrorOf([&] { ReadObject(tooDeep); }), "Objects nested too deeply");

    // A hostile stream opens a million records and closes none.
    const QByteArray open = S("TSample") + Stream([](TWriter& w) { Entry(w, "Child", tkClass); });
    // No end marker ever comes, so the depth must be checked on the way down. Recursion without a
    // limit would exhaust the stack long before the data ended.
    TReader hostile(open.repeated(1000000));
    EXPECT_EQ(ErrorOf([&] { ReadObject(hostile); }), "Objects nested too deeply");
}

TEST_F(StreamTest, AnEmptyOwnedListIsTwentySevenBytes)
{
    TSafeList list;
    const QByteArray bytes = Written(&list);
    // 11 bytes of class name, 9 of end marker, 5 for the bare name "List" and the two list tags
    // make 27.
    EXPECT_EQ(Hex(bytes), "06 09 54 53 61 66 65 4C 69 73 74 06 07 5F 45 5F 4F 5F 43 5F 04 4C 69 73 74 01 00");
    TReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), "TSafeList"); // read by ReadObject before it creates the list
    const auto read = TStreamable::CreateFromReader<TSafeList>(reader);
    EXPECT_EQ(read->Count(), 0);
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(StreamTest, AListWritesEachItemInOrderAndNilEntriesNotAtAll)
{
    TSafeList list;
    list.Add(new TEmpty);
    list.Add(nullptr);
    list.Add(new TStringList);
    const QByteArray bytes = Written(&list);
    const QByteArray empty = Bytes("06 09 54 53 61 66 65 4C 69 73 74 06 07 5F 45 5F 4F 5F 43 5F 04 4C 69 73 74 01 00");
    // The first 25 bytes of the empty list end after the name "List". The complete records of the
    // items then stand between the list tags, with nothing to show where the nil entry was.
    EXPECT_EQ(Hex(bytes), Hex(empty.left(25) + Bytes("01") + S("TEmpty") + Eoc + S("TStringList") + Eoc + Bytes("00")));

    TReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), "TSafeList"); // read by ReadObject before it creates the list
    const auto read = TStreamable::CreateFromReader<TSafeList>(reader);
    // Three entries went in and two come back, so an item's index can change over a save and a
    // load.
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->Items(0)->ClassName(), "TEmpty");
    EXPECT_EQ(read->Items(1)->ClassName(), "TStringList");
}

TEST_F(StreamTest, ReadingAListAppendsAfterTheItemsItHolds)
{
    TSafeList source;
    for (const qint32 n : {1, 2}) {
        auto* number = new TNumber;
        number->N = n;
        source.Add(number);
    }
    TSafeList target;
    auto* old = new TEmpty;
    target.Add(old);
    TReader reader(Written(&source));
    ReadObject(reader, target);
    ASSERT_EQ(target.Count(), 3);
    // Reading into a list that already has items does not clear it; the old item keeps its place
    // and its owner.
    EXPECT_EQ(target.Items(0), old);
    // A cast to a reference throws if the item has another class, so no separate null check is
    // needed.
    EXPECT_EQ(dynamic_cast<TNumber&>(*target.Items(1)).N, 1);
    EXPECT_EQ(dynamic_cast<TNumber&>(*target.Items(2)).N, 2);

    // Called by a host that has read the name: the data starts at the list.
    TSafeList hosted;
    TReader data(Bytes("01") + S("TEmpty") + Eoc + Bytes("00"));
    hosted.ReadList(data);
    EXPECT_EQ(hosted.Count(), 1);
    EXPECT_TRUE(data.AtEnd());
}

TEST_F(StreamTest, AFailedListReadKeepsTheItemsAppendedBeforeIt)
{
    // Everything up to the custom name, so each case below differs only in the list data that
    // follows.
    const QByteArray head = S("TSafeList") + Eoc + Bytes("04") + "List";
    const QByteArray item = S("TEmpty") + Eoc;
    // An item counts only once it has been read whole. With one item held before, a failure at the
    // second stored item leaves 1 + 1 = 2. Where the data ends after two whole items, the missing
    // end tag is the error and 3 remain.
    const struct {
        const char* What;
        QByteArray Bytes;
        QString Message;
        int Count; // including the one item held before
    } cases[] = {
        {"no list start", head + Bytes("02 00"), Invalid, 1},
        {"item not a string", head + Bytes("01") + item + Bytes("02 05 00"), Invalid, 2},
        {"data ends", head + Bytes("01") + item + item, "Stream read error", 3},
        {"unregistered item", head + Bytes("01") + item + S("TUnregistered") + Eoc + Bytes("00"),
         "Class not registered: TUnregistered", 2},
        {"huge item name", head + Bytes("01") + item + Bytes("0C 00 00 00 80 41"), "Stream read error", 2},
    };
    for (const auto& c : cases) {
        TSafeList list;
        list.Add(new TEmpty);
        TReader reader(c.Bytes);
        EXPECT_EQ(ErrorOf([&] { ReadObject(reader, list); }), c.Message) << c.What;
        EXPECT_EQ(list.Count(), c.Count) << c.What;
    }
}

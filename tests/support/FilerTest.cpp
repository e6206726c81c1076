/*
 * Pins down the bytes that TWriter produces and TReader accepts. A value is a tag byte followed by
 * its data, lowest byte first for numbers, while a bare name has a length but no tag. Some tests
 * write a value, compare its hex dump and read it back; others feed hand-made bytes to the reader,
 * for forms the writer does not choose and for damaged data. Two failures are told apart by their
 * messages: a value of the wrong tag or shape, and data that ends too soon.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Filer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Prints bytes in the notation of the case tables, so that a failed comparison can be read against
// them directly.
QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

// QByteArray::fromHex skips the spaces, so the spaced notation that Hex prints can be turned back
// into bytes.
QByteArray Bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Gives each write function a fresh buffer, so the result holds the bytes of that call and nothing
// else.
template <class Write>
QByteArray Written(Write write)
{
    QByteArray buffer;
    TWriter writer(buffer);
    write(writer);
    return buffer;
}

const QString Invalid = QStringLiteral("Invalid property value");
const QString ReadError = QStringLiteral("Stream read error");

} // namespace

TEST(Filer, IntegersTakeTheShortestTagAndReadBackSignExtended)
{
    // Tag 2 carries one signed byte, tag 3 two and tag 4 four. 127 is the last value to fit tag 2
    // from above: 128 as the single byte 80 would read back as -128, so it becomes 03 80 00. 40000
    // is hex 9C40, too large for two signed bytes, and is stored as 40 9C 00 00.
    const struct {
        qint32 Value;
        const char* Hex;
    } cases[] = {
        {0, "02 00"},
        {127, "02 7F"},
        {-128, "02 80"},
        {128, "03 80 00"},
        {-129, "03 7F FF"},
        {32767, "03 FF 7F"},
        {-32768, "03 00 80"},
        {32768, "04 00 80 00 00"},
        {40000, "04 40 9C 00 00"},
        {std::numeric_limits<qint32>::max(), "04 FF FF FF 7F"},
        {std::numeric_limits<qint32>::min(), "04 00 00 00 80"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteInteger(c.Value); });
        EXPECT_EQ(Hex(bytes), c.Hex) << c.Value;
        TReader reader(bytes);
        EXPECT_EQ(reader.ReadInteger(), c.Value);
        // Catches a reader that returns the right value but leaves some of its bytes behind.
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(Filer, StringsUpTo255BytesUseTag6AndLongerOnesTag12)
{
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteString(QString()); })), "06 00");
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteString("ab"); })), "06 02 61 62");
    // 255 is the largest length that one byte can hold, and 256 the first that needs the long
    // form.
    for (const int size : {255, 256, 300}) {
        const QString text(size, u'x');
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteString(text); });
        // The long form has a four-byte length. These sizes need only its two low bytes, so the
        // upper two are zero: 256 gives 00 01 00 00.
        const QByteArray head = size <= 255 ? QByteArray("\x06") + char(size)
                                            : QByteArray("\x0C") + char(size & 0xFF) + char(size >> 8) + QByteArray(2, '\0');
        EXPECT_EQ(Hex(bytes.left(head.size())), Hex(head)) << size;
        EXPECT_EQ(bytes.size(), head.size() + size);
        EXPECT_EQ(TReader(bytes).ReadString(), text);
    }
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteString(QString(300, u'x')); }).left(5)), "0C 2C 01 00 00");
}

TEST(Filer, TextIsStoredAsUtf8AndEitherStringTagIsRead)
{
    // The length counts UTF-8 bytes, not characters. These 7 characters take 11 bytes, hex 0B: two
    // each for ö and ß, three for U+263A and one for each of the other four.
    const QString text = QStringLiteral("Größe \u263A");
    const QByteArray bytes = Written([&](TWriter& w) { w.WriteString(text); });
    EXPECT_EQ(Hex(bytes), "06 0B 47 72 C3 B6 C3 9F 65 20 E2 98 BA");
    EXPECT_EQ(TReader(bytes).ReadString(), text);
    // The writer would give a two-byte string tag 6, but the reader takes tag 12 for any length.
    EXPECT_EQ(TReader(Bytes("0C 02 00 00 00 68 69")).ReadString(), "hi");
}

TEST(Filer, CharactersAreOneByteStringsAndNothingElse)
{
    // The byte is stored as it is, not as UTF-8, which would make C3 A9 of it.
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteChar(0xE9); })), "06 01 E9");
    EXPECT_EQ(TReader(Bytes("06 01 E9")).ReadChar(), 0xE9);
    // Refused in turn: two characters, none, a single one under the long tag, and an integer.
    for (const char* hex : {"06 02 61 62", "06 00", "0C 01 00 00 00 61", "02 61"})
        EXPECT_EQ(ErrorOf<EReadError>([&] { TReader(Bytes(hex)).ReadChar(); }), Invalid) << hex;
}

TEST(Filer, FloatsAreWrittenAsExactExtendedNumbers)
{
    // The data is a 64-bit significand with an explicit top bit, then 15 bits of exponent with a
    // bias of 16383 (hex 3FFF) and the sign. -2.5 is -1.25 times 2, so its significand starts with
    // A0 and its exponent is 4000, or C000 with the sign. The smallest subnormal double, 2^-1074,
    // is a normal number here: 16383 - 1074 is 15309, hex 3BCD.
    const struct {
        double Value;
        const char* Hex;
    } cases[] = {
        {1.0, "05 00 00 00 00 00 00 00 80 FF 3F"},
        {-2.5, "05 00 00 00 00 00 00 00 A0 00 C0"},
        {0.1, "05 00 D0 CC CC CC CC CC CC FB 3F"},
        {0.0, "05 00 00 00 00 00 00 00 00 00 00"},
        {-0.0, "05 00 00 00 00 00 00 00 00 00 80"},
        {std::numeric_limits<double>::max(), "05 00 F8 FF FF FF FF FF FF FE 43"},
        {std::numeric_limits<double>::min(), "05 00 00 00 00 00 00 00 80 01 3C"},
        {std::numeric_limits<double>::denorm_min(), "05 00 00 00 00 00 00 00 80 CD 3B"},
        {3 * std::numeric_limits<double>::denorm_min(), "05 00 00 00 00 00 00 00 C0 CE 3B"},
        {std::numeric_limits<double>::infinity(), "05 00 00 00 00 00 00 00 80 FF 7F"},
        {-std::numeric_limits<double>::infinity(), "05 00 00 00 00 00 00 00 80 FF FF"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Written([&](TWriter& w) { w.WriteFloat(c.Value); });
        EXPECT_EQ(Hex(bytes), c.Hex) << c.Value;
        const double back = TReader(bytes).ReadFloat();
        EXPECT_EQ(back, c.Value);
        // Zero and negative zero compare equal, so the sign is checked apart from the value.
        EXPECT_EQ(std::signbit(back), std::signbit(c.Value));
    }
    // NaN is unequal even to itself and so cannot stand in the table above.
    const double nan = TReader(Written([](TWriter& w) { w.WriteFloat(std::nan("")); })).ReadFloat();
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Filer, ExtendedNumbersRoundToTheNearestDoubleTiesToEven)
{
    const double one = 1.0;
    const double ulp = std::nextafter(1.0, 2.0) - 1.0;
    const double tiny = std::numeric_limits<double>::denorm_min();
    // A double keeps 53 of the 64 significand bits, so 11 are rounded away. At 1.0 a step of the
    // double is 800 in the low bytes: 0400 is exactly half a step and 0C00 one and a half. Below
    // the smallest normal double the steps stay at 2^-1074, and still fewer bits are kept.
    const struct {
        const char* Hex; // significand, then sign and exponent
        double Value;
    } cases[] = {
        {"00 04 00 00 00 00 00 80 FF 3F", one},                 // half an ulp above 1: even stays
        {"01 04 00 00 00 00 00 80 FF 3F", one + ulp},           // a little more rounds up
        {"00 0C 00 00 00 00 00 80 FF 3F", one + 2 * ulp},       // 1.5 ulp: up to the even one
        {"FF FF FF FF FF FF FF FF FF 3F", 2.0},                 // carry into the exponent
        {"00 00 00 00 00 00 00 80 FF 43", std::numeric_limits<double>::infinity()},  // 2^1024
        {"00 FC FF FF FF FF FF FF FE 43", std::numeric_limits<double>::infinity()},  // max + half ulp, odd: up
        {"00 00 00 00 00 00 00 80 CC 3B", 0.0},                 // half the smallest subnormal: even zero
        {"01 00 00 00 00 00 00 80 CC 3B", tiny},                // a little more: the smallest one
        {"00 00 00 00 00 00 00 C0 CD 3B", 2 * tiny},            // 1.5 subnormal steps: even
        {"FF FF FF FF FF FF FF FF 00 3C", std::numeric_limits<double>::min()}, // subnormal carries to normal
        {"00 00 00 00 00 00 00 80 01 00", 0.0},                 // far below the range
        {"00 00 00 00 00 00 00 40 FF 3F", 0.5},                 // integer bit clear: value as stored
        {"00 00 00 00 00 00 00 00 05 40", 0.0},                 // zero significand
    };
    for (const auto& c : cases)
        EXPECT_EQ(TReader(Bytes("05") + Bytes(c.Hex)).ReadFloat(), c.Value) << c.Hex;
    // With the largest exponent, a significand of just the top bit means infinity; the further bit
    // in C0 makes it a NaN.
    EXPECT_TRUE(std::isnan(TReader(Bytes("05 00 00 00 00 00 00 00 C0 FF 7F")).ReadFloat()));
    // Minus half the smallest subnormal ties to zero, and the zero keeps its sign.
    EXPECT_EQ(TReader(Bytes("05 00 00 00 00 00 00 00 80 CC BB")).ReadFloat(), 0.0);
    EXPECT_TRUE(std::signbit(TReader(Bytes("05 00 00 00 00 00 00 00 80 CC BB")).ReadFloat()));
}

TEST(Filer, AFloatIsAlsoReadFromAnIntegerValue)
{
    // FB is -5 as a signed byte.
    EXPECT_EQ(TReader(Bytes("02 FB")).ReadFloat(), -5.0);
    EXPECT_EQ(TReader(Bytes("04 40 9C 00 00")).ReadFloat(), 40000.0);
    // The string "1" is not parsed as a number.
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("06 01 31")).ReadFloat(); }), Invalid);
}

TEST(Filer, ListsAndNilAreSingleTagsAndTheEndIsSeenWithoutConsumingIt)
{
    EXPECT_EQ(Hex(Written([](TWriter& w) {
                  w.WriteListBegin();
                  w.WriteNil();
                  w.WriteListEnd();
              })),
              "01 0D 00");
    TReader reader(Bytes("01 00"));
    // The next tag is the list's start, not its end, so the answer is false.
    EXPECT_FALSE(reader.EndOfList());
    reader.ReadListBegin();
    EXPECT_TRUE(reader.EndOfList());
    // The end tag at position 1 has been looked at but not taken; ReadListEnd takes it.
    EXPECT_EQ(reader.Position(), 1);
    reader.ReadListEnd();
    // With no tag left EndOfList raises instead of answering, so a loop over the items of a cut
    // list ends in an error.
    EXPECT_EQ(ErrorOf<EReadError>([&] { reader.EndOfList(); }), ReadError);
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("00")).ReadListBegin(); }), Invalid);
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("01")).ReadListEnd(); }), Invalid);
}

TEST(Filer, BareNamesHaveNoTagAndAreCutAt255Bytes)
{
    EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteName("List"); })), "04 4C 69 73 74");
    EXPECT_EQ(TReader(Bytes("04 4C 69 73 74")).ReadName(), "List");
    // The length has one byte, so 255 of the 300 bytes are kept, and the length byte makes 256.
    const QByteArray cut = Written([](TWriter& w) { w.WriteName(QString(300, u'n')); });
    EXPECT_EQ(cut.size(), 256);
    EXPECT_EQ(TReader(cut).ReadName(), QString(255, u'n'));
    // 254 ASCII bytes and a two-byte character: the character is dropped whole.
    const QByteArray whole = Written([](TWriter& w) { w.WriteName(QString(254, u'n') + QStringLiteral("é")); });
    // Cutting at byte 255 would keep only the first half of é and leave invalid UTF-8.
    EXPECT_EQ(TReader(whole).ReadName(), QString(254, u'n'));
}

TEST(Filer, AValueOfAnotherTagIsInvalid)
{
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("02 01")).ReadString(); }), Invalid);
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("06 01 31")).ReadInteger(); }), Invalid);
    // A float is refused as an integer even when it is whole, as 1.0 is here; only the other
    // direction converts.
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("05 00 00 00 00 00 00 00 80 FF 3F")).ReadInteger(); }), Invalid);
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("0D")).ReadString(); }), Invalid);
}

TEST(Filer, RunningOutOfDataIsAReadErrorWhateverTheLengthClaims)
{
    // A stored length must be held against the bytes that are left before it is used. The bytes 00
    // 00 00 80 stand for 2147483648, which turns negative in a signed 32-bit integer, and FF FF FF
    // FF turns into -1.
    const char* cases[] = {
        "",                     // no tag
        "06",                   // no length
        "06 05 61 62",          // fewer characters than the length
        "0C 00 00 00 80 61",    // a 2 GB length with one byte behind it
        "0C FF FF FF FF",       // the largest length
        "0C 01 00",             // a cut length
        "03 01",                // a cut integer
        "04 01 02 03",
        "05 00 00 00 00 00 00 00 80 FF", // a cut float
    };
    for (const char* hex : cases) {
        const QByteArray bytes = Bytes(hex);
        // The read method has to suit the tag: ReadString on a cut float would fail for its tag
        // and never reach the missing data.
        const bool isFloat = bytes.startsWith('\x05');
        const bool isInteger = bytes.startsWith('\x03') || bytes.startsWith('\x04');
        EXPECT_EQ(ErrorOf<EReadError>([&] {
                      TReader reader(bytes);
                      if (isFloat)
                          reader.ReadFloat();
                      else if (isInteger)
                          reader.ReadInteger();
                      else
                          reader.ReadString();
                  }),
                  ReadError)
            << hex;
    }
    // A name has no tag, so the 05 is its length, with only two bytes behind it.
    EXPECT_EQ(ErrorOf<EReadError>([] { TReader(Bytes("05 61 62")).ReadName(); }), ReadError);
}

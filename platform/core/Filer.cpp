/*
 * Turns strings, integers, single bytes, floats and names into a byte stream and back. The writer
 * puts a tag before each value except a bare name; the reader takes the tag first and lets it
 * decide how the body is read. Everything the reader consumes goes through Take, which checks the
 * length and moves FPosition. Floats pass through ToExtended and FromExtended on the way. Nothing
 * seeks or skips, so reads must come in the order of the writes.
 */
#include "platform/core/Filer.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The 80-bit extended format: sign and 15-bit exponent (bias 16383) in the
// top 16 bits, then a 64-bit significand with an explicit integer bit.
// Converted by hand so every compiler gives the same bytes.
struct TExtended {
    quint64 Significand;
    quint16 SignExponent;
};

TExtended ToExtended(double value)
{
    const auto bits = std::bit_cast<quint64>(value);
    const quint16 sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const quint64 fraction = bits & ((quint64(1) << 52) - 1);
    if (exponent == 0x7FF) // infinity or NaN, payload kept
        return {(quint64(1) << 63) | (fraction << 11), static_cast<quint16>(sign | 0x7FFF)};
    if (exponent == 0) {
        if (fraction == 0)
            return {0, sign};
        // A subnormal double is a normal extended number.
        const int shift = std::countl_zero(fraction);
        // Each place shifted costs one power of two: the smallest subnormal, 2^-1074, has fraction
        // 1 and shift 63, so its exponent before the bias is -1011 - 63 = -1074.
        return {fraction << shift, static_cast<quint16>(sign | (16383 - 1011 - shift))};
    }
    return {(quint64(1) << 63) | (fraction << 11), static_cast<quint16>(sign | (exponent - 1023 + 16383))};
}

// Rounds to the nearest double, ties to even; out of range gives infinity
// or zero.
double FromExtended(TExtended e)
{
    const quint64 sign = quint64(e.SignExponent >> 15) << 63;
    const int exponent = e.SignExponent & 0x7FFF;
    quint64 m = e.Significand;
    if (exponent == 0x7FFF) {
        const quint64 fraction = m & ~(quint64(1) << 63);
        if (fraction == 0)
            return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
        // Bit 51 makes the NaN quiet and keeps its fraction from being zero, which would mean
        // infinity, when the payload sits only in the 11 bits dropped here.
        return std::bit_cast<double>(sign | (quint64(0x7FF) << 52) | (quint64(1) << 51) | (fraction >> 11));
    }
    // Zero has no leading bit to bring up: countl_zero would return 64, and a shift by 64 is
    // undefined.
    if (m == 0)
        return std::bit_cast<double>(sign);
    // value = m * 2^scale; m is brought to [2^63, 2^64).
    int scale = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    const int leading = std::countl_zero(m);
    m <<= leading;
    scale -= leading;
    const int top = scale + 63; // exponent of the leading bit
    if (top > 1023)
        return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
    // Keep 53 bits for a normal result, fewer for a subnormal one; the
    // result's bits are then the biased exponent times 2^52 plus q, so a
    // rounding carry moves into the exponent by itself.
    const int drop = top >= -1022 ? 11 : 11 + (-1022 - top);
    quint64 q = 0;
    quint64 rest = 0;
    quint64 half = 0;
    if (drop < 64) {
        q = m >> drop;
        rest = m & ((quint64(1) << drop) - 1);
        half = quint64(1) << (drop - 1);
    } else if (drop == 64) {
        // A shift by 64 would be undefined, hence the separate case. The value lies in [2^-1075,
        // 2^-1074): exactly half the smallest subnormal ties to even and gives 0, anything above
        // rounds up to 2^-1074. With still more bits to drop, q, rest and half stay 0.
        rest = m;
        half = quint64(1) << 63;
    }
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    // One less than the real biased exponent, because q still carries the leading bit 2^52 and
    // adds the missing one. For 1.0: 1022 * 2^52 + 2^52 = 1023 * 2^52.
    const quint64 biased = top >= -1022 ? static_cast<quint64>(top + 1022) : 0;
    return std::bit_cast<double>(sign | ((biased << 52) + q));
}

}

void TWriter::DefineCustomProperty(const QString& name, const TReaderProc&, const TWriterProc& write, bool hasData)
{
    if (!hasData)
        return;
    WriteName(name);
    write(*this);
}

void TWriter::WriteLittleEndian(quint64 value, int bytes)
{
    char data[8] = {};
    for (int i = 0; i < bytes; ++i)
        data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    FBuffer.append(data, bytes);
}

void TWriter::WriteString(const QString& value)
{
    const QByteArray text = value.toUtf8();
    if (text.size() <= 255) {
        WriteValue(vaString);
        WriteLittleEndian(static_cast<quint64>(text.size()), 1);
    } else {
        WriteValue(vaLString);
        WriteLittleEndian(static_cast<quint64>(text.size()), 4);
    }
    FBuffer.append(text);
}

void TWriter::WriteInteger(qint32 value)
{
    if (value >= -128 && value <= 127) {
        WriteValue(vaInt8);
        WriteLittleEndian(static_cast<quint8>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(vaInt16);
        WriteLittleEndian(static_cast<quint16>(value), 2);
    } else {
        WriteValue(vaInt32);
        WriteLittleEndian(static_cast<quint32>(value), 4);
    }
}

// The byte goes out raw, not as UTF-8, so a value above 127 comes back unchanged only through
// ReadChar, not through ReadString.
void TWriter::WriteChar(quint8 value)
{
    WriteValue(vaString);
    WriteLittleEndian(1, 1);
    WriteLittleEndian(value, 1);
}

void TWriter::WriteFloat(double value)
{
    const TExtended e = ToExtended(value);
    WriteValue(vaExtended);
    WriteLittleEndian(e.Significand, 8);
    WriteLittleEndian(e.SignExponent, 2);
}

void TWriter::WriteListBegin()
{
    WriteValue(vaList);
}

void TWriter::WriteListEnd()
{
    WriteValue(vaNull);
}

void TWriter::WriteNil()
{
    WriteValue(vaNil);
}

void TWriter::WriteName(const QString& name)
{
    QByteArray text = name.toUtf8();
    if (text.size() > 255) {
        // Cut at 255 bytes, never inside a character.
        qsizetype size = 255;
        // text[size] is the first byte to be cut; if it is a continuation byte (10xxxxxx), the cut
        // would split a character. With a two-byte character at 254 and 255, size drops to 254 and
        // the whole character goes.
        while (size > 0 && (static_cast<quint8>(text[size]) & 0xC0) == 0x80)
            --size;
        text.truncate(size);
    }
    // An empty name is a single 0 byte, the same as vaNull, so EndOfList takes it for the end of a
    // list.
    WriteLittleEndian(static_cast<quint64>(text.size()), 1);
    FBuffer.append(text);
}

// The name is neither read nor compared; hasData must match what it was at writing, or the
// following reads start at the wrong place.
void TReader::DefineCustomProperty(const QString&, const TReaderProc& read, const TWriterProc&, bool hasData)
{
    if (hasData)
        read(*this);
}

void TReader::InvalidValue()
{
    throw EReadError(QCoreApplication::translate("Filer", "Invalid property value"));
}

void TReader::ReadError()
{
    throw EReadError(QCoreApplication::translate("Filer", "Stream read error"));
}

const char* TReader::Take(qsizetype bytes)
{
    // Compared with what is left instead of adding to FPosition, so a large length cannot overflow
    // the sum. On failure FPosition stays where it was.
    if (bytes > FBuffer.size() - FPosition)
        ReadError();
    const char* data = FBuffer.constData() + FPosition;
    FPosition += bytes;
    return data;
}

quint64 TReader::ReadLittleEndian(int bytes)
{
    const auto* data = reinterpret_cast<const quint8*>(Take(bytes));
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(data[i]) << (8 * i);
    return value;
}

// Throws at the end of the data, so a loop on EndOfList also stops when the list end is missing.
TValueType TReader::NextValue() const
{
    if (AtEnd())
        ReadError();
    return static_cast<TValueType>(FBuffer[FPosition]);
}

TValueType TReader::ReadValue()
{
    return static_cast<TValueType>(ReadLittleEndian(1));
}

QString TReader::ReadString()
{
    qsizetype size = 0;
    switch (ReadValue()) {
    case vaString:
        size = static_cast<qsizetype>(ReadLittleEndian(1));
        break;
    case vaLString:
        size = static_cast<qsizetype>(ReadLittleEndian(4));
        break;
    default:
        InvalidValue();
    }
    const char* text = Take(size);
    return QString::fromUtf8(text, size);
}

// The tag must already be consumed, which lets ReadFloat pass on the one it has read. The narrow
// signed casts restore the sign: the byte FF becomes -1, not 255.
qint32 TReader::ReadIntegerBody(TValueType value)
{
    switch (value) {
    case vaInt8:
        return static_cast<qint8>(ReadLittleEndian(1));
    case vaInt16:
        return static_cast<qint16>(ReadLittleEndian(2));
    case vaInt32:
        return static_cast<qint32>(ReadLittleEndian(4));
    default:
        InvalidValue();
    }
}

qint32 TReader::ReadInteger()
{
    return ReadIntegerBody(ReadValue());
}

quint8 TReader::ReadChar()
{
    if (ReadValue() != vaString || ReadLittleEndian(1) != 1)
        InvalidValue();
    return static_cast<quint8>(ReadLittleEndian(1));
}

double TReader::ReadFloat()
{
    const TValueType value = ReadValue();
    if (value != vaExtended)
        return ReadIntegerBody(value);
    TExtended e{};
    e.Significand = ReadLittleEndian(8);
    e.SignExponent = static_cast<quint16>(ReadLittleEndian(2));
    return FromExtended(e);
}

void TReader::ReadListBegin()
{
    if (ReadValue() != vaList)
        InvalidValue();
}

void TReader::ReadListEnd()
{
    if (ReadValue() != vaNull)
        InvalidValue();
}

QString TReader::ReadName()
{
    const auto size = static_cast<qsizetype>(ReadLittleEndian(1));
    const char* text = Take(size);
    return QString::fromUtf8(text, size);
}

void TReader::BeginObject()
{
    // Checked before counting, so 100 nested objects pass and the 101st fails with FNesting
    // unchanged. Each call that succeeds needs its EndObject.
    if (FNesting == MaxNesting)
        throw EReadError(QCoreApplication::translate("Filer", "Objects nested too deeply"));
    ++FNesting;
}

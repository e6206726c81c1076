#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class TReader;
class TWriter;

// The tags of the tagged value stream.
enum TValueType : quint8 {
    vaNull = 0, // list end
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaLString = 12,
    vaNil = 13,
};

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;

// What reader and writer share: the declaration of an object's custom
// (non-published) properties, which each of them acts on in its own way.
class TFiler {
public:
    TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    // A property declared without data is neither written nor read.
    virtual void DefineCustomProperty(const QString& name, const TReaderProc& read, const TWriterProc& write,
                                      bool hasData) = 0;
};

// Appends tagged values, little-endian, to a byte buffer. Text is stored as
// UTF-8, so nothing a user typed is lost.
class TWriter : public TFiler {
public:
    explicit TWriter(QByteArray& buffer) : FBuffer(buffer) {}

    // Writes the name as a bare name, then calls write.
    void DefineCustomProperty(const QString& name, const TReaderProc& read, const TWriterProc& write,
                              bool hasData) override;

    // Tag 6 with a 1-byte length up to 255 bytes, tag 12 with a 4-byte length above.
    void WriteString(const QString& value);
    // The shortest of tags 2, 3 and 4 that holds the value.
    void WriteInteger(qint32 value);
    // A string value of exactly one byte.
    void WriteChar(quint8 value);
    // Tag 5 and the value as an 80-bit extended-precision number, exactly.
    void WriteFloat(double value);
    void WriteListBegin();
    void WriteListEnd();
    // A nil object: the single tag 13.
    void WriteNil();
    // A length byte and the text, no tag; longer names are cut to 255 bytes.
    void WriteName(const QString& name);

private:
    void WriteValue(TValueType value) { FBuffer.append(static_cast<char>(value)); }
    void WriteLittleEndian(quint64 value, int bytes);

    QByteArray& FBuffer;
};

// Reads tagged values from a byte buffer. A value with the wrong tag fails
// with EReadError "Invalid property value", running out of data with
// EReadError "Stream read error"; lengths are checked against the data left
// before anything is allocated.
class TReader : public TFiler {
public:
    // How deep objects may nest inside each other before reading stops.
    static constexpr int MaxNesting = 100;

    explicit TReader(QByteArray buffer) : FBuffer(std::move(buffer)) {}

    // Calls read, which starts at the property's data (or at its name, when
    // the object reads that itself).
    void DefineCustomProperty(const QString& name, const TReaderProc& read, const TWriterProc& write,
                              bool hasData) override;

    qsizetype Position() const { return FPosition; }
    bool AtEnd() const { return FPosition >= FBuffer.size(); }

    // The next tag, not consumed.
    TValueType NextValue() const;
    TValueType ReadValue();
    bool EndOfList() const { return NextValue() == vaNull; }

    // Tag 6 or 12.
    QString ReadString();
    // Tag 2, 3 or 4, sign-extended.
    qint32 ReadInteger();
    // Tag 6 with length 1 only.
    quint8 ReadChar();
    // Tag 5, or an integer value in its place; rounded to the nearest double.
    double ReadFloat();
    void ReadListBegin();
    void ReadListEnd();
    QString ReadName();

    // Counts the objects being read inside each other; past MaxNesting it
    // fails with EReadError "Objects nested too deeply".
    void BeginObject();
    void EndObject() { --FNesting; }

private:
    [[noreturn]] static void InvalidValue();
    [[noreturn]] static void ReadError();
    const char* Take(qsizetype bytes);
    quint64 ReadLittleEndian(int bytes);
    qint32 ReadIntegerBody(TValueType value);

    QByteArray FBuffer;
    qsizetype FPosition = 0;
    int FNesting = 0;
};

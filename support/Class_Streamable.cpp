/*
 * Saves persistent objects as records and builds them again from those records. A record holds the
 * class name, a name, kind and value for each published property, then an end marker; a
 * TStreamable adds its custom properties after that. WriteObject and ReadObject are entered again
 * for class-kind properties, so an object's members nest inside its own record. These records
 * carry no length, so reading must take the parts in exactly the order they were written.
 */
#include "support/Class_Streamable.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/StringList.h"

#include <QCoreApplication>

namespace {

// Read where the next property's name would stand, so no published property may bear this name.
const QString EndMarker = QStringLiteral("_E_O_C_");

// Registered once, when the unit is first linked in.
[[maybe_unused]] const bool Registered = (RegisterClass<TStringList>(), RegisterClass<TStreamable>(), true);

EInvalidPropType InvalidPropType(const TPersistent& object, int kind)
{
    return EInvalidPropType(QCoreApplication::translate("Streamable", "Properties of this type cannot be saved: %1.%2")
                                .arg(object.ClassName(), TypeKindName(kind)));
}

// Counts one object level of the reader while it is being read.
class TNesting {
public:
    // Leaving the level in the destructor keeps the count balanced when a read throws.
    explicit TNesting(TReader& reader) : FReader(reader) { FReader.BeginObject(); }
    ~TNesting() { FReader.EndObject(); }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

private:
    TReader& FReader;
};

}

void TStreamable::LoadFromReader(TReader& reader)
{
    // Resets the flag even when the load throws.
    struct TLoading {
        bool& Flag;
        explicit TLoading(bool& flag) : Flag(flag) { Flag = true; }
        ~TLoading() { Flag = false; }
    } loading(FLoading);
    // The class name must already be consumed: ReadObject takes it first, though SaveToWriter
    // writes it along with the published properties.
    ReadPublishedProps(reader, *this);
    DefineCustomProperties(reader);
}

void TStreamable::SaveToWriter(TWriter& writer)
{
    WritePublishedProps(writer, *this);
    DefineCustomProperties(writer);
}

void WriteObject(TWriter& writer, TPersistent* object)
{
    if (!object)
        return;
    if (auto* streamable = dynamic_cast<TStreamable*>(object))
        streamable->SaveToWriter(writer);
    else
        WritePublishedProps(writer, *object);
}

void WritePublishedProps(TWriter& writer, TPersistent& object)
{
    writer.WriteString(object.ClassName());
    for (const TPropInfo& prop : object.ClassInfo().Props()) {
        writer.WriteString(prop.Name);
        writer.WriteInteger(prop.Kind);
        switch (prop.Kind) {
        case tkInteger:
        case tkEnumeration:
        case tkSet:
            writer.WriteInteger(prop.GetOrd(object));
            break;
        case tkChar:
        case tkWChar:
            // Both character kinds go out as one byte: 0x141 is saved as 0x41.
            writer.WriteChar(static_cast<quint8>(prop.GetOrd(object) & 0xFF));
            break;
        case tkFloat:
            writer.WriteFloat(prop.GetFloat(object));
            break;
        case tkString:
        case tkLString:
        case tkWString:
            writer.WriteString(prop.GetStr(object));
            break;
        case tkClass:
            // A nil object is one tag, so the reader can tell it from a record.
            if (TPersistent* value = prop.GetObj(object))
                WriteObject(writer, value);
            else
                writer.WriteNil();
            break;
        default:
            // The entry's name and kind are already written by now, so the stream is left with a
            // partial record.
            throw InvalidPropType(object, prop.Kind);
        }
    }
    writer.WriteString(EndMarker);
}

std::unique_ptr<TPersistent> ReadObject(TReader& reader)
{
    const QString name = reader.ReadString();
    const TClassInfo& info = FindClass(name);
    TNesting nesting(reader);
    // The path below reads published properties only, so a class with custom ones needs this
    // function to load them.
    if (info.CreateFromReader)
        return std::unique_ptr<TPersistent>(info.CreateFromReader(reader));
    if (!info.Create)
        throw EReadError(QCoreApplication::translate("Streamable", "Class cannot be created: %1").arg(name));
    std::unique_ptr<TPersistent> object(info.Create());
    ReadPublishedProps(reader, *object);
    return object;
}

TPersistent& ReadObject(TReader& reader, TPersistent& object)
{
    reader.ReadString();
    TNesting nesting(reader);
    if (auto* streamable = dynamic_cast<TStreamable*>(&object))
        streamable->LoadFromReader(reader);
    else
        ReadPublishedProps(reader, object);
    return object;
}

void ReadPublishedProps(TReader& reader, TPersistent& object)
{
    const TClassInfo& info = object.ClassInfo();
    for (QString name = reader.ReadString(); name != EndMarker; name = reader.ReadString()) {
        const int kind = reader.ReadInteger() & 0xFF;
        const TPropInfo* prop = info.FindProp(name);
        // The switch follows the stored kind, not the property's, so a dropped value is still
        // consumed in full. An integer stored for a property that is now a float is read and
        // ignored, and the next name is found in its place.
        const TPropInfo* target = prop && prop->Kind == kind ? prop : nullptr;
        switch (kind) {
        case tkInteger:
        case tkEnumeration:
        case tkSet: {
            const qint32 value = reader.ReadInteger();
            if (target && target->SetOrd)
                target->SetOrd(object, value);
            break;
        }
        case tkChar:
        case tkWChar: {
            const quint8 value = reader.ReadChar();
            if (target && target->SetOrd)
                target->SetOrd(object, value);
            break;
        }
        case tkFloat: {
            const double value = reader.ReadFloat();
            if (target && target->SetFloat)
                target->SetFloat(object, value);
            break;
        }
        case tkString:
        case tkLString:
        case tkWString: {
            const QString value = reader.ReadString();
            if (target && target->SetStr)
                target->SetStr(object, value);
            break;
        }
        case tkClass: {
            std::unique_ptr<TPersistent> value;
            // A nil tag is consumed and leaves the value empty, so the setter is called with null.
            if (reader.NextValue() == vaNil)
                reader.ReadValue();
            else
                value = ReadObject(reader);
            if (target && target->SetObj)
                target->SetObj(object, std::move(value));
            break;
        }
        default:
            // The length of a value of an unhandled kind cannot be told, so the rest of the record
            // could not be read.
            throw InvalidPropType(object, prop ? prop->Kind : kind);
        }
    }
}

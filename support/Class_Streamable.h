#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Filer.h"
#include "platform/core/TypInfo.h"

#include <memory>

// A property whose kind the stream does not carry:
// "Properties of this type cannot be saved: <class>.<kind>".
MIRELLE_EXCEPTION(EInvalidPropType, Exception);

// A persistent object that can also carry custom data after its published
// properties when it is written to a stream.
class TStreamable : public TPersistent {
    MIRELLE_CLASS(TStreamable, TPersistent)

public:
    // The stream constructor: the object is set up by its plain constructor
    // and then loaded; one whose load fails is destroyed again.
    template <class T>
    static std::unique_ptr<T> CreateFromReader(TReader& reader)
    {
        auto object = std::make_unique<T>();
        object->LoadFromReader(reader);
        return object;
    }

    // The published properties up to the end marker, then the custom ones.
    virtual void LoadFromReader(TReader& reader);
    // Class name, published properties, end marker, custom properties.
    virtual void SaveToWriter(TWriter& writer);

protected:
    // True only while this object's own load from a reader runs.
    bool FLoading = false;
};

// Writes one object record; nothing for no object.
void WriteObject(TWriter& writer, TPersistent* object);
// The class name, every published property and the end marker.
void WritePublishedProps(TWriter& writer, TPersistent& object);

// Reads one object record and creates the object of the class it names,
// which must be registered (EClassNotFound otherwise).
std::unique_ptr<TPersistent> ReadObject(TReader& reader);
// Reads one object record into the given object; the class name in the
// stream is not compared with the object's.
TPersistent& ReadObject(TReader& reader, TPersistent& object);
// Property entries up to and including the end marker. Entries of unknown
// names, of another kind than the property, or for a property without a
// setter are read and dropped.
void ReadPublishedProps(TReader& reader, TPersistent& object);

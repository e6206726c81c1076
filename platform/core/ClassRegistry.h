#pragma once

#include "platform/core/TypInfo.h"

#include <QString>

// The classes that can be created by name. Registering a class registers its
// ancestors up to TPersistent too; names are looked up ignoring ASCII case.
// Classes are registered for the life of the process.
void RegisterClass(const TClassInfo& info);

template <class T>
void RegisterClass()
{
    RegisterClass(T::StaticClassInfo());
}

// The registered class of that name, or null.
const TClassInfo* GetClass(const QString& name);

// The registered class of that name; EClassNotFound "Class not registered: <name>".
const TClassInfo& FindClass(const QString& name);

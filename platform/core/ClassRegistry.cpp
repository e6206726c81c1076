/*
 * Keeps one process-wide table from lower-cased class names to class descriptions, filled by
 * walking from a class up through its parents and read by two lookups that differ in how they
 * report an unknown name.
 */
#include "platform/core/ClassRegistry.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QString Key(const QString& name)
{
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(static_cast<char16_t>(c.unicode() + (u'a' - u'A')));
    return key;
}

QHash<QString, const TClassInfo*>& Classes()
{
    // Built on first use, so classes can register during static initialisation. It holds pointers,
    // so the descriptions must stay alive.
    static QHash<QString, const TClassInfo*> classes;
    return classes;
}

}

void RegisterClass(const TClassInfo& info)
{
    // The first class registered under a name keeps it.
    for (const TClassInfo* c = &info; c; c = c->Parent()) {
        const QString key = Key(c->Name());
        if (!Classes().contains(key))
            Classes().insert(key, c);
    }
}

const TClassInfo* GetClass(const QString& name)
{
    return Classes().value(Key(name));
}

const TClassInfo& FindClass(const QString& name)
{
    const TClassInfo* info = GetClass(name);
    if (!info)
        throw EClassNotFound(QCoreApplication::translate("ClassRegistry", "Class not registered: %1").arg(name));
    return *info;
}

/*
 * Copies lines between string lists through the abstract interface alone, so source and target may
 * store their lines differently.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

void TStrings::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TStrings*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Clear would empty the source as well and leave nothing to copy.
    if (other == this)
        return;
    Clear();
    for (int i = 0; i < other->Count(); ++i)
        Add(other->Strings(i));
}

QString TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QCoreApplication::translate("StringList", "List index out of bounds (%1)").arg(index));
    return FLines[index];
}

int TStringList::Add(const QString& line)
{
    FLines.append(line);
    return Count() - 1;
}

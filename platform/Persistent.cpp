/*
 * Passes each assignment to the source's AssignTo, whose default calls AssignError on the
 * destination, so the error text can name both classes.
 */
#include "platform/Persistent.h"

#include "platform/Exceptions.h"

void TPersistent::Assign(TPersistent* source)
{
    // AssignError throws, so a null source never reaches the call below.
    if (!source)
        AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::DefineCustomProperties(TFiler&) {}

void TPersistent::AssignTo(TPersistent* dest)
{
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

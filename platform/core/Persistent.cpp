/*
 * Supplies the defaults of assignable objects. Assign on the target hands over to the source's
 * AssignTo, which by default turns back to the target's AssignError, so an assignment throws
 * unless a class overrides one of the two.
 */
#include "platform/core/Persistent.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TypInfo.h"

#include <QCoreApplication>

const TClassInfo& TPersistent::StaticClassInfo()
{
    static const TClassInfo info(QStringLiteral("TPersistent"), nullptr, []() { return new TPersistent; }, nullptr, {});
    return info;
}

const TClassInfo& TPersistent::ClassInfo() const
{
    return StaticClassInfo();
}

std::vector<TPropInfo> TPersistent::Published()
{
    return {};
}

void TPersistent::Assign(TPersistent* source)
{
    if (!source)
        AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::DefineCustomProperties(TFiler&) {}

void TPersistent::AssignTo(TPersistent* dest)
{
    // Called on dest, not on this, because AssignError names its own object as the target.
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QCoreApplication::translate("Persistent", "Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

/*
 * Builds each class's property table and finds entries in it by name. The constructor copies the
 * parent's table and merges the class's own entries into it. Merging and lookup both use SameName,
 * so names differing only in ASCII case are one property.
 */
#include "platform/core/TypInfo.h"

#include <array>

namespace {

const std::array<const char*, 18> KindNames = {
    "tkUnknown", "tkInteger", "tkChar",  "tkEnumeration", "tkFloat",  "tkString", "tkSet",       "tkClass",  "tkMethod",
    "tkWChar",   "tkLString", "tkWString", "tkVariant",   "tkArray",  "tkRecord", "tkInterface", "tkInt64", "tkDynArray",
};

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

}

QString TypeKindName(int kind)
{
    const bool known = kind >= 0 && kind < static_cast<int>(KindNames.size());
    return QString::fromLatin1(KindNames[known ? static_cast<size_t>(kind) : 0]);
}

bool SameName(const QString& a, const QString& b)
{
    // Lowering maps one code unit to one, so names of different length cannot match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode()))
            return false;
    return true;
}

TClassInfo::TClassInfo(QString name, const TClassInfo* parent, TCreate create, TCreateFromReader createFromReader,
                       const TPropList& own)
    : Create(create), CreateFromReader(createFromReader), FName(std::move(name)), FParent(parent)
{
    // This is a copy, so the parent's table must be complete by now.
    if (parent)
        FProps = parent->Props();
    // A property declared again keeps the place of its first declaration.
    for (const TPropInfo& prop : own) {
        bool redeclared = false;
        for (TPropInfo& existing : FProps)
            if (SameName(existing.Name, prop.Name)) {
                // Replaces the whole entry, accessors included: parent A, B with own b, C gives A,
                // b, C.
                existing = prop;
                redeclared = true;
                break;
            }
        if (!redeclared)
            FProps.push_back(prop);
    }
}

const TPropInfo* TClassInfo::FindProp(const QString& name) const
{
    for (const TPropInfo& prop : FProps)
        if (SameName(prop.Name, name))
            return &prop;
    return nullptr;
}

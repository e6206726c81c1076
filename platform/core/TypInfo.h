#pragma once

#include "platform/core/Persistent.h"

#include <QChar>
#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TReader;

// The kinds of published property types, numbered as the stream stores them.
enum TTypeKind : int {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3,
    tkFloat = 4,
    tkString = 5,
    tkSet = 6,
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9,
    tkLString = 10,
    tkWString = 11,
    tkVariant = 12,
    tkArray = 13,
    tkRecord = 14,
    tkInterface = 15,
    tkInt64 = 16,
    tkDynArray = 17,
};

// "tkInteger" for tkInteger; numbers outside the table give "tkUnknown".
QString TypeKindName(int kind);

// Equal names ignoring the case of ASCII letters only, as the class library
// compares identifiers.
bool SameName(const QString& a, const QString& b);

// One published property: its name, its kind and access to its value as an
// ordinal (32-bit), a floating-point number, a string or an object. Only the
// access that fits the kind is set; a missing setter makes it read-only.
struct TPropInfo {
    QString Name;
    TTypeKind Kind = tkUnknown;
    std::function<qint32(const TPersistent&)> GetOrd;
    std::function<void(TPersistent&, qint32)> SetOrd;
    std::function<double(const TPersistent&)> GetFloat;
    std::function<void(TPersistent&, double)> SetFloat;
    std::function<QString(const TPersistent&)> GetStr;
    std::function<void(TPersistent&, const QString&)> SetStr;
    std::function<TPersistent*(const TPersistent&)> GetObj;
    // Takes the object over; one of a class the property cannot hold is
    // freed and the property keeps its value.
    std::function<void(TPersistent&, std::unique_ptr<TPersistent>)> SetObj;

    bool CanSet() const { return SetOrd || SetFloat || SetStr || SetObj; }
};

using TPropList = std::vector<TPropInfo>;

// What the class library knows of a class: its name, its parent, how to
// create it (plainly or from a reader) and its published properties, the
// inherited ones first.
class TClassInfo {
public:
    using TCreate = TPersistent* (*)();
    using TCreateFromReader = TPersistent* (*)(TReader&);

    TClassInfo(QString name, const TClassInfo* parent, TCreate create, TCreateFromReader createFromReader,
               const TPropList& own);

    const QString& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    const TPropList& Props() const { return FProps; }
    // The first property of that name, ignoring ASCII case, or null.
    const TPropInfo* FindProp(const QString& name) const;

    // Null for a class that cannot be created (abstract).
    TCreate Create;
    // Set for classes that load themselves from a reader (streamable ones).
    TCreateFromReader CreateFromReader;

    template <class T, class Parent>
    static TClassInfo Make(const char* name);

private:
    QString FName;
    const TClassInfo* FParent;
    TPropList FProps;
};

template <class T, class Parent>
TClassInfo TClassInfo::Make(const char* name)
{
    TCreate create = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        create = []() -> TPersistent* { return new T; };
    TCreateFromReader fromReader = nullptr;
    if constexpr (requires(TReader& reader) { T::template CreateFromReader<T>(reader); })
        fromReader = [](TReader& reader) -> TPersistent* { return T::template CreateFromReader<T>(reader).release(); };
    // A class that declares no table of its own inherits Published() unchanged.
    const bool ownTable = &T::Published != &Parent::Published;
    return TClassInfo(QString::fromLatin1(name), &Parent::StaticClassInfo(), create, fromReader,
                      ownTable ? T::Published() : TPropList{});
}

// Declares a class to the class library: its name and parent, for the class
// registry and the published-property table. A class publishes properties by
// declaring `static TPropList Published()` with Property(...) entries.
#define MIRELLE_CLASS(Name, ParentClass)                                                          \
public:                                                                                          \
    static const TClassInfo& StaticClassInfo()                                                   \
    {                                                                                            \
        static const TClassInfo info = TClassInfo::Make<Name, ParentClass>(#Name);               \
        return info;                                                                             \
    }                                                                                            \
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }                   \
    QString ClassName() const override { return QStringLiteral(#Name); }                         \
                                                                                                 \
private:

namespace PropDetail {

template <class V>
concept Ordinal = (std::is_integral_v<V> || std::is_enum_v<V> || std::is_same_v<V, QChar>) && sizeof(V) <= 4;

template <class V>
struct IsOwnedObject : std::false_type {};
template <class O>
struct IsOwnedObject<std::unique_ptr<O>> : std::bool_constant<std::is_base_of_v<TPersistent, O>> {};

template <class V>
qint32 ToOrd(const V& value)
{
    if constexpr (std::is_same_v<V, QChar>)
        return value.unicode();
    else
        return static_cast<qint32>(value);
}

template <class V>
V FromOrd(qint32 value)
{
    if constexpr (std::is_same_v<V, QChar>)
        return QChar(static_cast<char16_t>(value));
    else if constexpr (std::is_same_v<V, bool>)
        return value != 0;
    else
        return static_cast<V>(value);
}

constexpr bool IsOrdinalKind(TTypeKind k)
{
    return k == tkInteger || k == tkChar || k == tkEnumeration || k == tkSet || k == tkWChar;
}
constexpr bool IsStringKind(TTypeKind k) { return k == tkString || k == tkLString || k == tkWString; }
constexpr bool IsSupported(TTypeKind k) { return IsOrdinalKind(k) || IsStringKind(k) || k == tkFloat || k == tkClass; }

template <TTypeKind Kind, class V>
constexpr bool Fits()
{
    if constexpr (!IsSupported(Kind))
        return true; // the writer refuses these whatever they hold
    else if constexpr (IsOrdinalKind(Kind))
        return Ordinal<V>;
    else if constexpr (Kind == tkFloat)
        return std::is_floating_point_v<V>;
    else if constexpr (IsStringKind(Kind))
        return std::is_same_v<V, QString>;
    else
        return IsOwnedObject<V>::value;
}

template <class T, class V, class Get, class Set>
void Bind(TPropInfo& info, Get get, Set set)
{
    if constexpr (Ordinal<V>) {
        info.GetOrd = [get](const TPersistent& o) { return ToOrd<V>(get(static_cast<const T&>(o))); };
        if constexpr (!std::is_null_pointer_v<Set>)
            info.SetOrd = [set](TPersistent& o, qint32 v) { set(static_cast<T&>(o), FromOrd<V>(v)); };
    } else if constexpr (std::is_floating_point_v<V>) {
        info.GetFloat = [get](const TPersistent& o) { return static_cast<double>(get(static_cast<const T&>(o))); };
        if constexpr (!std::is_null_pointer_v<Set>)
            info.SetFloat = [set](TPersistent& o, double v) { set(static_cast<T&>(o), static_cast<V>(v)); };
    } else if constexpr (std::is_same_v<V, QString>) {
        info.GetStr = [get](const TPersistent& o) { return QString(get(static_cast<const T&>(o))); };
        if constexpr (!std::is_null_pointer_v<Set>)
            info.SetStr = [set](TPersistent& o, const QString& v) { set(static_cast<T&>(o), v); };
    }
}

} // namespace PropDetail

// A published property held in a field: Property<tkInteger>("Count", &TMyClass::FCount).
// Object properties are held in a std::unique_ptr field and own their object.
template <TTypeKind Kind, class T, class V>
TPropInfo Property(const char* name, V T::*field)
{
    static_assert(PropDetail::Fits<Kind, V>(), "the field's type does not fit the property kind");
    TPropInfo info{QString::fromLatin1(name), Kind, {}, {}, {}, {}, {}, {}, {}, {}};
    if constexpr (PropDetail::IsOwnedObject<V>::value) {
        using O = typename V::element_type;
        info.GetObj = [field](const TPersistent& o) -> TPersistent* { return (static_cast<const T&>(o).*field).get(); };
        info.SetObj = [field](TPersistent& o, std::unique_ptr<TPersistent> value) {
            auto* fitting = dynamic_cast<O*>(value.get());
            if (value && !fitting)
                return;
            (static_cast<T&>(o).*field).reset(fitting);
            value.release();
        };
    } else {
        PropDetail::Bind<T, V>(
            info, [field](const T& o) -> const V& { return o.*field; },
            [field](T& o, V v) { o.*field = std::move(v); });
    }
    return info;
}

// A published property read and written through member functions:
// Property<tkString>("Name", &TMyClass::GetName, &TMyClass::SetName).
template <TTypeKind Kind, class T, class R, class A>
TPropInfo Property(const char* name, R (T::*get)() const, void (T::*set)(A))
{
    using V = std::remove_cvref_t<R>;
    static_assert(!PropDetail::IsOwnedObject<V>::value, "object properties are held in fields");
    static_assert(PropDetail::Fits<Kind, V>(), "the getter's type does not fit the property kind");
    TPropInfo info{QString::fromLatin1(name), Kind, {}, {}, {}, {}, {}, {}, {}, {}};
    PropDetail::Bind<T, V>(
        info, [get](const T& o) { return (o.*get)(); }, [set](T& o, V v) { (o.*set)(std::move(v)); });
    return info;
}

// A read-only published property: written like any other, dropped when read.
template <TTypeKind Kind, class T, class R>
TPropInfo Property(const char* name, R (T::*get)() const)
{
    using V = std::remove_cvref_t<R>;
    static_assert(!PropDetail::IsOwnedObject<V>::value, "object properties are held in fields");
    static_assert(PropDetail::Fits<Kind, V>(), "the getter's type does not fit the property kind");
    TPropInfo info{QString::fromLatin1(name), Kind, {}, {}, {}, {}, {}, {}, {}, {}};
    PropDetail::Bind<T, V>(info, [get](const T& o) { return (o.*get)(); }, nullptr);
    return info;
}

#pragma once

#include <QString>
#include <vector>

class TClassInfo;
class TFiler;
struct TPropInfo;

// Declares a class's own name for ClassName(), as the class library reports it.
#define MIRELLE_CLASS_NAME(Name)                                              \
public:                                                                       \
    QString ClassName() const override { return QStringLiteral(#Name); }     \
                                                                              \
private:

// The persistent base: an object that can be assigned from another and that
// can declare custom data for the filer.
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    virtual QString ClassName() const { return QStringLiteral("TPersistent"); }

    // The class library's record of the class: registry entry and published
    // properties (platform/TypInfo.h). A class declared with MIRELLE_CLASS
    // has its own; others share their parent's.
    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const;
    // The class's own published properties; the base publishes none.
    static std::vector<TPropInfo> Published();

    // Copies (or takes) the source's contents; the base asks the source to
    // assign itself to this object, which fails for classes that do not know
    // how. A null source fails too.
    virtual void Assign(TPersistent* source);

    // Declares the class's custom (non-published) properties; the base has none.
    virtual void DefineCustomProperties(TFiler& filer);

protected:
    virtual void AssignTo(TPersistent* dest);

    // EConvertError "Cannot assign a <source> to a <this>".
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

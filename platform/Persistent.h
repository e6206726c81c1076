#pragma once

#include <QString>

class TFiler;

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

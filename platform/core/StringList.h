#pragma once

#include "platform/core/TypInfo.h"

#include <QStringList>

// The class library's list of text lines. It publishes no properties, so a
// stream carries only its class name, not its lines.
class TStrings : public TPersistent {
    MIRELLE_CLASS(TStrings, TPersistent)

public:
    virtual int Count() const = 0;
    // The line at the 0-based index; EListError "List index out of bounds (%d)" outside.
    virtual QString Strings(int index) const = 0;
    virtual int Add(const QString& line) = 0;
    virtual void Clear() = 0;

    // From other strings: these lines become a copy of the source's.
    void Assign(TPersistent* source) override;
};

class TStringList : public TStrings {
    MIRELLE_CLASS(TStringList, TStrings)

public:
    int Count() const override { return static_cast<int>(FLines.size()); }
    QString Strings(int index) const override;
    int Add(const QString& line) override;
    void Clear() override { FLines.clear(); }

private:
    QStringList FLines;
};

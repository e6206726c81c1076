#pragma once

// Classes that publish one property of each kind the object stream carries,
// shared by the stream tests, the stream fuzz target and the benchmark.
#include "platform/core/StringList.h"
#include "support/Class_Streamable.h"

#include <QString>
#include <memory>

enum class TShade { Light, Dark, Black };

// One published property of each kind the stream carries, a nested object
// and a read-only property.
class TSample : public TPersistent {
    MIRELLE_CLASS(TSample, TPersistent)

public:
    static TPropList Published()
    {
        return {
            Property<tkInteger>("Count", &TSample::Count),
            Property<tkChar>("Letter", &TSample::Letter),
            Property<tkEnumeration>("Shade", &TSample::Shade),
            Property<tkEnumeration>("Enabled", &TSample::Enabled),
            Property<tkFloat>("Ratio", &TSample::Ratio),
            Property<tkFloat>("Single", &TSample::Single),
            Property<tkString>("Name", &TSample::Name),
            Property<tkSet>("Flags", &TSample::Flags),
            Property<tkClass>("Child", &TSample::Child),
            Property<tkWChar>("Wide", &TSample::Wide),
            Property<tkLString>("Text", &TSample::GetText, &TSample::SetText),
            Property<tkWString>("Note", &TSample::Note),
            Property<tkInteger>("Version", &TSample::GetVersion),
        };
    }

    qint32 Count = 0;
    char Letter = 'a';
    TShade Shade = TShade::Light;
    bool Enabled = false;
    double Ratio = 0;
    float Single = 0;
    QString Name;
    quint32 Flags = 0;
    std::unique_ptr<TSample> Child;
    QChar Wide = u'w';
    QString Note;

    QString GetText() const { return FText; }
    void SetText(QString text) { FText = std::move(text); }
    int GetVersion() const { return 3; }

private:
    QString FText;
};

// Declares "Count" again, on a field of its own, and adds "Extra".
class TDerived : public TSample {
    MIRELLE_CLASS(TDerived, TSample)

public:
    static TPropList Published()
    {
        return {
            Property<tkInteger>("Extra", &TDerived::Extra),
            Property<tkInteger>("Count", &TDerived::Shadow),
        };
    }

    qint32 Extra = 0;
    qint32 Shadow = 0;
};

class TEmpty : public TPersistent {
    MIRELLE_CLASS(TEmpty, TPersistent)
};

class TNumber : public TPersistent {
    MIRELLE_CLASS(TNumber, TPersistent)

public:
    static TPropList Published() { return {Property<tkInteger>("N", &TNumber::N)}; }
    qint32 N = 0;
};

class TLabel : public TPersistent {
    MIRELLE_CLASS(TLabel, TPersistent)

public:
    static TPropList Published() { return {Property<tkString>("S", &TLabel::S)}; }
    QString S;
};

class TWithLines : public TPersistent {
    MIRELLE_CLASS(TWithLines, TPersistent)

public:
    static TPropList Published() { return {Property<tkClass>("Lines", &TWithLines::Lines)}; }
    std::unique_ptr<TStringList> Lines;
};

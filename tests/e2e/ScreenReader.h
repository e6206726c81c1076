#pragma once

// What a screen reader reads of the program: its accessible tree and events
// on the accessibility bus (AT-SPI), through libatspi as Orca does.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEventListener AtspiEventListener;

// A session bus of the test's own, with the accessibility bus that it
// starts on demand (at-spi-bus-launcher), as in a desktop session: the
// program and this process's reader meet there, and nothing of the
// machine's own session is touched. Set up before the reader is made.
class TAccessibilityBus {
public:
    TAccessibilityBus();
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // What a program started on the bus needs: the bus, and Qt's bridge on
    // without a screen reader asking for it.
    QProcessEnvironment Environment() const;

private:
    QProcess FDaemon;
    QString FAddress;
};

// One object of the tree; a null one when there is none.
class TAccessible {
public:
    TAccessible() = default;
    explicit TAccessible(AtspiAccessible* object); // takes the reference
    ~TAccessible();
    TAccessible(const TAccessible& other);
    TAccessible& operator=(const TAccessible& other);

    explicit operator bool() const { return FObject != nullptr; }

    // Read afresh each time, not from the reader's cache.
    QString Name() const;
    QString Description() const;
    // The role as a screen reader names it ("push button", "label").
    QString Role() const;
    bool Has(const char* state) const; // "focused", "showing", "focusable"
    qint64 ProcessId() const;
    QStringList Actions() const;
    // Runs the action of that name; false when there is none.
    bool Do(const QString& action) const;
    // The label that names it, as a screen reader finds it beside a box
    // whose name is its value (a combo box's).
    TAccessible LabelledBy() const;
    // The text an editable or read-only text holds.
    QString Text() const;
    // The current value of one that has a value; 0 for one that has none.
    double Value() const;

    std::vector<TAccessible> Children() const;
    // The first object below this one, depth first, that `match` takes.
    TAccessible Find(const std::function<bool(const TAccessible&)>& match) const;
    // The first shown one of that role and name.
    TAccessible Find(const QString& role, const QString& name) const;
    // Every object below this one, depth first.
    std::vector<TAccessible> Descendants() const;

    bool operator==(const TAccessible& other) const { return FObject == other.FObject; }
    AtspiAccessible* Object() const { return FObject; }

private:
    AtspiAccessible* FObject = nullptr;
};

// An event as the reader hears it.
struct THeard {
    QString Type; // "object:state-changed:showing"
    int Detail1 = 0;
    TAccessible Source;
    QString Name; // the source's name at the moment the event came
    QString Role;
    double Value = 0; // the source's value then, where it has one
};

// The reader: the desktop's applications, and the events of the types it
// listens to, kept in order as they come while the event loop runs.
class TScreenReader {
public:
    TScreenReader();
    ~TScreenReader();
    TScreenReader(const TScreenReader&) = delete;
    TScreenReader& operator=(const TScreenReader&) = delete;

    // The application of the process, once it is on the bus; a null one
    // after `msec`.
    TAccessible Application(qint64 pid, int msec = 20000) const;

    // Listens from now on to events of the type ("object:state-changed:showing",
    // "object:property-change:accessible-name", "focus:").
    void Listen(const char* type);
    std::vector<THeard> Heard;

private:
    AtspiEventListener* FListener;
};

// The window of the application with that name (the title, or what names
// the window instead), once it shows; a null one after `msec`.
TAccessible AwaitWindow(const TAccessible& application, const QString& name, int msec = 20000);
// The first window of the application whose role is `role`.
TAccessible AwaitWindowOfRole(const TAccessible& application, const QString& role, int msec = 20000);

// What a screen reader has to say of a window, one line per object below it
// that it presents: "role: name", indented by depth.
QString Hears(const TAccessible& window);

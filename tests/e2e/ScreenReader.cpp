/*
 * Runs a private D-Bus session and reads other programs' accessible trees and events through
 * libatspi. The bus comes first: its constructor puts the new address into this process's
 * environment, and a reader made afterwards connects with it. Accessible objects are counted
 * references that may be null. Reads on a null one give an empty or default result, and a failed
 * call's error is freed, not reported. Events reach one callback, which stores a snapshot of the
 * source in the reader's list. The waiting functions poll the tree with the event loop running and
 * return a null object when time runs out.
 */
#include "e2e/ScreenReader.h"

#include "TestEnvironment.h"

#include <QTest>
#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

// Takes ownership of a string that libatspi allocated and frees it once copied. Null, as a failed
// call leaves it, gives an empty QString.
QString Take(gchar* text)
{
    const QString taken = QString::fromUtf8(text);
    g_free(text);
    return taken;
}

// A failed call reads as nothing: the object may be gone already.
void Forget(GError* error)
{
    if (error)
        g_error_free(error);
}

AtspiStateType StateNamed(const char* name)
{
    static const std::pair<const char*, AtspiStateType> states[] = {
        {"focused", ATSPI_STATE_FOCUSED},
        {"focusable", ATSPI_STATE_FOCUSABLE},
        {"showing", ATSPI_STATE_SHOWING},
        {"visible", ATSPI_STATE_VISIBLE},
        {"enabled", ATSPI_STATE_ENABLED},
        {"active", ATSPI_STATE_ACTIVE},
    };
    for (const auto& [text, state] : states)
        if (qstrcmp(text, name) == 0)
            return state;
    // A misspelt state fails the test here, rather than passing quietly for a state that is not
    // set.
    ADD_FAILURE() << "no such state in the list: " << name;
    return ATSPI_STATE_INVALID;
}

// Runs for each event of a registered type; `heard` is the reader's Heard vector, handed over when
// the listener was made. The event belongs to this callback, which frees it at the end, so Source
// takes a reference of its own first. Name, role and value are read now because the source may
// have changed or gone by the time a test looks at the entry.
void Record(AtspiEvent* event, void* heard)
{
    THeard one;
    one.Type = QString::fromUtf8(event->type);
    one.Detail1 = event->detail1;
    one.Source = TAccessible(event->source ? static_cast<AtspiAccessible*>(g_object_ref(event->source)) : nullptr);
    one.Name = one.Source.Name();
    one.Role = one.Source.Role();
    one.Value = one.Source.Value();
    static_cast<std::vector<THeard>*>(heard)->push_back(one);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

} // namespace

TAccessibilityBus::TAccessibilityBus()
{
    // The accessibility bus is started on the first call for it, with this
    // environment: on this test's display.
    FDaemon.setProcessChannelMode(QProcess::SeparateChannels);
    EndsWithTest(FDaemon);
    // With --nofork the daemon stays our direct child, so the destructor can end it. Its address
    // goes to standard output, which the separate channels keep free of error messages.
    FDaemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!FDaemon.waitForStarted(10000)) {
        ADD_FAILURE() << "dbus-daemon did not start";
        return;
    }
    (void)QTest::qWaitFor([this] { return FDaemon.canReadLine(); }, 10000);
    // The address line ends in a newline, which must not get into the variable.
    FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    EXPECT_FALSE(FAddress.isEmpty()) << "the session bus gave no address";
    // Set for this process too, since the reader's atspi_init() looks for the session here.
    setenv("DBUS_SESSION_BUS_ADDRESS", FAddress.toUtf8().constData(), 1);
}

TAccessibilityBus::~TAccessibilityBus()
{
    // The accessibility bus ends with the session it belongs to.
    if (FDaemon.state() != QProcess::NotRunning) {
        FDaemon.terminate();
        if (!FDaemon.waitForFinished(5000)) {
            FDaemon.kill();
            FDaemon.waitForFinished();
        }
    }
}

QProcessEnvironment TAccessibilityBus::Environment() const
{
    // Starts empty, not from the system's environment: the caller gets just these two variables.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FAddress);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return environment;
}

TAccessible::TAccessible(AtspiAccessible* object)
    : FObject(object)
{
}

TAccessible::~TAccessible()
{
    if (FObject)
        g_object_unref(FObject);
}

TAccessible::TAccessible(const TAccessible& other)
    : FObject(other.FObject ? static_cast<AtspiAccessible*>(g_object_ref(other.FObject)) : nullptr)
{
}

TAccessible& TAccessible::operator=(const TAccessible& other)
{
    if (this != &other) {
        // The copy takes its reference first; after the swap its destructor releases the one held
        // before.
        TAccessible copy(other);
        std::swap(FObject, copy.FObject);
    }
    return *this;
}

QString TAccessible::Name() const
{
    if (!FObject)
        return {};
    // Without this libatspi may answer from its cache with a name the program has since changed.
    atspi_accessible_clear_cache(FObject);
    GError* error = nullptr;
    const QString name = Take(atspi_accessible_get_name(FObject, &error));
    Forget(error);
    return name;
}

QString TAccessible::Description() const
{
    if (!FObject)
        return {};
    atspi_accessible_clear_cache(FObject);
    GError* error = nullptr;
    const QString description = Take(atspi_accessible_get_description(FObject, &error));
    Forget(error);
    return description;
}

QString TAccessible::Role() const
{
    if (!FObject)
        return {};
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(FObject, &error);
    Forget(error);
    return Take(atspi_role_get_name(role));
}

bool TAccessible::Has(const char* state) const
{
    if (!FObject)
        return false;
    atspi_accessible_clear_cache(FObject);
    AtspiStateSet* states = atspi_accessible_get_state_set(FObject);
    // The name is looked up only when there is a state set, so an unknown one goes unnoticed on an
    // object that gives none.
    const bool has = states && atspi_state_set_contains(states, StateNamed(state));
    if (states)
        g_object_unref(states);
    return has;
}

qint64 TAccessible::ProcessId() const
{
    if (!FObject)
        return -1;
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(FObject, &error);
    // Noted before Forget() frees the error. The signed 64-bit result leaves -1 free to mean
    // failure beside every unsigned pid.
    const bool failed = error != nullptr;
    Forget(error);
    return failed ? -1 : static_cast<qint64>(pid);
}

QStringList TAccessible::Actions() const
{
    QStringList names;
    AtspiAction* action = FObject ? atspi_accessible_get_action_iface(FObject) : nullptr;
    if (!action)
        return names;
    GError* error = nullptr;
    const gint count = atspi_action_get_n_actions(action, &error);
    Forget(error);
    for (gint i = 0; i < count; ++i) {
        error = nullptr;
        // A name that cannot be read still takes its place as an empty entry: Do() uses positions
        // in this list as action indexes.
        names << Take(atspi_action_get_action_name(action, i, &error));
        Forget(error);
    }
    g_object_unref(action);
    return names;
}

bool TAccessible::Do(const QString& name) const
{
    // A null object has no actions, so it returns below before FObject is used. Of two actions
    // with the same name the first is run.
    const qsizetype index = Actions().indexOf(name);
    if (index < 0)
        return false;
    AtspiAction* action = atspi_accessible_get_action_iface(FObject);
    GError* error = nullptr;
    const bool done = atspi_action_do_action(action, static_cast<gint>(index), &error);
    Forget(error);
    g_object_unref(action);
    return done;
}

TAccessible TAccessible::LabelledBy() const
{
    if (!FObject)
        return {};
    GError* error = nullptr;
    GArray* relations = atspi_accessible_get_relation_set(FObject, &error);
    Forget(error);
    TAccessible label;
    for (guint i = 0; relations && i < relations->len; ++i) {
        AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
        // The first labelling relation with a target wins. The loop still runs on after it,
        // because each relation in the array has to be released.
        if (!label && atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY
            && atspi_relation_get_n_targets(relation) > 0)
            label = TAccessible(atspi_relation_get_target(relation, 0));
        g_object_unref(relation);
    }
    if (relations)
        g_array_free(relations, TRUE);
    return label;
}

QString TAccessible::Text() const
{
    AtspiText* text = FObject ? atspi_accessible_get_text_iface(FObject) : nullptr;
    if (!text)
        return {};
    GError* error = nullptr;
    const gint count = atspi_text_get_character_count(text, &error);
    Forget(error);
    error = nullptr;
    const QString content = Take(atspi_text_get_text(text, 0, count, &error));
    Forget(error);
    g_object_unref(text);
    return content;
}

double TAccessible::Value() const
{
    // A result of 0 can mean a real zero, no value interface or a null object.
    AtspiValue* value = FObject ? atspi_accessible_get_value_iface(FObject) : nullptr;
    if (!value)
        return 0;
    GError* error = nullptr;
    const double current = atspi_value_get_current_value(value, &error);
    Forget(error);
    g_object_unref(value);
    return current;
}

std::vector<TAccessible> TAccessible::Children() const
{
    std::vector<TAccessible> children;
    if (!FObject)
        return children;
    atspi_accessible_clear_cache(FObject);
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(FObject, &error);
    Forget(error);
    for (gint i = 0; i < count; ++i) {
        error = nullptr;
        AtspiAccessible* child = atspi_accessible_get_child_at_index(FObject, i, &error);
        Forget(error);
        // A child that went away after the count was taken is skipped, so positions here can
        // differ from the indexes on the bus.
        if (child)
            children.emplace_back(child);
    }
    return children;
}

// Tests each child before going below it, and never this object itself. With children A and B, and
// A1 under A, the order is A, A1, B. Every level is read from the bus again, so the search stops
// at the first match.
TAccessible TAccessible::Find(const std::function<bool(const TAccessible&)>& match) const
{
    for (const TAccessible& child : Children()) {
        if (match(child))
            return child;
        if (TAccessible found = child.Find(match))
            return found;
    }
    return {};
}

TAccessible TAccessible::Find(const QString& role, const QString& name) const
{
    // A hidden object with the same role and name is passed over, but what lies below it is still
    // searched.
    return Find(
        [&](const TAccessible& object) { return object.Role() == role && object.Name() == name && object.Has("showing"); });
}

std::vector<TAccessible> TAccessible::Descendants() const
{
    std::vector<TAccessible> all;
    for (const TAccessible& child : Children()) {
        all.push_back(child);
        const std::vector<TAccessible> below = child.Descendants();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

TScreenReader::TScreenReader()
{
    EXPECT_EQ(atspi_init(), 0) << "the reader could not reach the accessibility bus";
    // The listener keeps the address of Heard, so the reader must stay where it was made.
    FListener = atspi_event_listener_new(&Record, &Heard, nullptr);
}

TScreenReader::~TScreenReader()
{
    // Let go in the body, while Heard, a member, still exists.
    g_object_unref(FListener);
}

TAccessible TScreenReader::Application(qint64 pid, int msec) const
{
    TAccessible found;
    (void)QTest::qWaitFor(
        [&] {
            // Fetched anew in each round, so that a program that joins the bus during the wait is
            // found.
            const TAccessible desktop(atspi_get_desktop(0));
            for (const TAccessible& application : desktop.Children())
                if (application.ProcessId() == pid)
                    found = application;
            return static_cast<bool>(found);
        },
        msec);
    return found;
}

// Can be called once per type: all types share the one listener and end up in Heard together.
void TScreenReader::Listen(const char* type)
{
    GError* error = nullptr;
    EXPECT_TRUE(atspi_event_listener_register(FListener, type, &error)) << type;
    Forget(error);
}

TAccessible AwaitWindow(const TAccessible& application, const QString& name, int msec)
{
    TAccessible found;
    (void)QTest::qWaitFor(
        [&] {
            // Looks at direct children only. A window with the right name that is not showing yet
            // keeps the wait going.
            for (const TAccessible& window : application.Children())
                if (window.Name() == name && window.Has("showing"))
                    found = window;
            return static_cast<bool>(found);
        },
        msec);
    return found;
}

TAccessible AwaitWindowOfRole(const TAccessible& application, const QString& role, int msec)
{
    TAccessible found;
    (void)QTest::qWaitFor(
        [&] {
            // Same wait as AwaitWindow(), matched by role, for a window whose name is not known
            // beforehand.
            for (const TAccessible& window : application.Children())
                if (window.Role() == role && window.Has("showing"))
                    found = window;
            return static_cast<bool>(found);
        },
        msec);
    return found;
}

namespace {

void Describe(const TAccessible& object, int depth, QString& lines)
{
    for (const TAccessible& child : object.Children()) {
        // Two spaces per level: a child of the window, at depth 1, gets two and a grandchild four.
        lines += QString(depth * 2, QLatin1Char(' ')) + child.Role() + QStringLiteral(": ") + child.Name()
            + QLatin1Char('\n');
        Describe(child, depth + 1, lines);
    }
}

} // namespace

QString Hears(const TAccessible& window)
{
    // The window itself is the first line, without indent. A null window gives just ": " and a
    // newline.
    QString lines = window.Role() + QStringLiteral(": ") + window.Name() + QLatin1Char('\n');
    Describe(window, 1, lines);
    return lines;
}

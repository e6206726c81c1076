/*
 * Supplies the accessible interfaces that Qt hands to screen readers for the application object
 * and for widgets with a registered role. The two setters keep what is to be read in static stores
 * and install one factory; Qt calls that factory with an object, and it picks the matching
 * interface or declines. Roles are keyed by the widget's address, so an entry must go when its
 * widget does. The two notifiers only send events.
 */
#include "platform/desktop/Accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QTimer>
#include <QWidget>

namespace {

QString& ApplicationName()
{
    static QString name;
    return name;
}

QHash<QObject*, TAccessibleRole>& Roles()
{
    static QHash<QObject*, TAccessibleRole> roles;
    return roles;
}

class TApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ApplicationName() : QAccessibleApplication::text(t);
    }
};

class TRoleAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TRoleAccessible(QWidget* widget, const TAccessibleRole& role)
        : QAccessibleWidget(widget, role.Role)
        , FRole(role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && FRole.Name)
            return FRole.Name();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The value interface is offered only with a Value callback, because currentValue calls it
        // unchecked and an empty std::function throws.
        if (t == QAccessible::ValueInterface && FRole.Value)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only.
    QVariant currentValue() const override { return FRole.Value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (FRole.Press)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        // The zero timer runs the press from the event loop, after this call has returned. With
        // the widget as its context, the press is dropped if the widget is destroyed first.
        if (action == pressAction() && FRole.Press && widget()->isEnabled())
            QTimer::singleShot(0, widget(), FRole.Press);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TAccessibleRole FRole;
};

QAccessibleInterface* Create(const QString&, QObject* object)
{
    if (object == qApp && !ApplicationName().isEmpty())
        return new TApplicationAccessible;
    // Only SetAccessibleRole fills the map, and it takes a QWidget, so the downcast below holds.
    const auto found = Roles().constFind(object);
    if (found != Roles().constEnd())
        return new TRoleAccessible(static_cast<QWidget*>(object), *found);
    // Null leaves the object to Qt's other factories and built-in interfaces.
    return nullptr;
}

void InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Create);
        return true;
    }();
    (void)installed;
}

} // namespace

void SetAccessibleApplicationName(const QString& name)
{
    InstallFactory();
    ApplicationName() = name;
}

void SetAccessibleRole(QWidget& widget, TAccessibleRole role)
{
    InstallFactory();
    const QAccessible::Role wanted = role.Role;
    // The role goes in before the query below, since that query may itself call Create, which must
    // find the entry.
    Roles().insert(&widget, std::move(role));
    // Qt may have made the widget's reading already, for an event of its
    // building: the next one is made afresh.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget); made && made->role() != wanted)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // Without this, a later object at the same address would be read with the dead widget's role.
    QObject::connect(&widget, &QObject::destroyed, [object = static_cast<QObject*>(&widget)] { Roles().remove(object); });
}

void AccessibleNameChanged(QWidget& widget)
{
    QAccessibleEvent event(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AccessibleValueChanged(QWidget& widget, double value)
{
    QAccessibleValueChangeEvent event(&widget, value);
    QAccessible::updateAccessibility(&event);
}

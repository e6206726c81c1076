#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

// What screen readers read of the program (AT-SPI on Linux, through Qt).

// The name of the program as a whole, in place of its application id.
void SetAccessibleApplicationName(const QString& name);

// How a widget reads that Qt cannot tell by itself: its role, a name asked
// afresh whenever a reader reads it (a clock's face, a notice's message),
// and what its "Press" action does, if anything. The press runs once the
// reader's call has been answered, so a dialog it opens never holds the
// reader up. A widget with a value is read as one, and a reader resting on
// it speaks it afresh at each change of the value (Orca speaks no change of
// a name that Qt sends). Set before the widget is first shown.
struct TAccessibleRole {
    QAccessible::Role Role;
    std::function<QString()> Name;
    std::function<void()> Press;
    std::function<double()> Value = {};
};
void SetAccessibleRole(QWidget& widget, TAccessibleRole role);

// Tells the readers that the widget's name has changed.
void AccessibleNameChanged(QWidget& widget);
// Tells the readers that the widget's value has changed.
void AccessibleValueChanged(QWidget& widget, double value);

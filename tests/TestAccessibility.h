#pragma once

// What a screen reader reads of a window, through Qt's accessibility
// interfaces, and what the keyboard reaches: the accelerators and the tab
// order.
#include <QString>
#include <QStringList>

class QWidget;

// The name a screen reader reads for the widget.
QString AccessibleName(QWidget* widget);
// Its role, as Qt names it ("PushButton", "StaticText").
QString AccessibleRole(QWidget* widget);

// "role: name" of every object below the window that a user works with
// (buttons, boxes, lists, links, tabs...), depth first, as far as it is
// shown.
QStringList Controls(QWidget& window);
// Those of them without a name.
QStringList Nameless(QWidget& window);

// The letters that Alt takes to somewhere in the window, each once per
// control that claims it, lower case, sorted: a letter twice is a clash.
QStringList Accelerators(QWidget& window);
QStringList Clashes(QWidget& window);

// The object names of the window's controls in the order Tab visits them,
// from `first`, once round; only those that take the focus and are shown,
// not the parts Qt builds inside them.
QStringList TabOrder(QWidget& first);

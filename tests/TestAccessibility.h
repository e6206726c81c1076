#pragma once

// What a screen reader reads of a window, through Qt's accessibility
// interfaces, and what the keyboard reaches: the accelerators and the tab
// order.
#include <QPalette>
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

// A desktop theme of high contrast: white and yellow on black.
QPalette HighContrast();
// "control: role #rrggbb" for each colour the window's controls show that
// is none of the desktop's: a colour fixed in the code.
QStringList ColoursNotFrom(QWidget& window, const QPalette& desktop);

// The desktop's colours are `palette` while the object lives.
class TDesktopPalette {
public:
    explicit TDesktopPalette(const QPalette& palette);
    ~TDesktopPalette();
    TDesktopPalette(const TDesktopPalette&) = delete;
    TDesktopPalette& operator=(const TDesktopPalette&) = delete;

private:
    QPalette FBefore;
};

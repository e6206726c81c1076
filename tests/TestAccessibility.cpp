/*
 * Reports what Qt's accessibility interfaces, shortcut texts, focus chain and palettes say about a
 * window, as string lists a test can compare. Controls and Nameless share one walk down the
 * accessible tree; Accelerators reads the texts of the child widgets instead, and Clashes relies
 * on its sorted result. HighContrast makes a palette that TDesktopPalette can put on the
 * application; ColoursNotFrom then lists the colours that did not follow it.
 */
#include "TestAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMetaEnum>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {

// With a dialog inside the window: a reader names it on the way in.
bool IsControl(QAccessible::Role role)
{
    static const QSet<QAccessible::Role> controls{QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton, QAccessible::EditableText, QAccessible::SpinBox, QAccessible::ComboBox,
        QAccessible::List, QAccessible::Table, QAccessible::Tree, QAccessible::PageTab, QAccessible::Link,
        QAccessible::Slider, QAccessible::ButtonDropDown, QAccessible::ButtonMenu, QAccessible::Dialog};
    return controls.contains(role);
}

QString RoleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Appends to `lines` in the order met, a control before its own children. The object passed in is
// not listed itself, so a window never reports its own role.
void Walk(QAccessibleInterface* object, QStringList& lines, bool namelessOnly)
{
    for (int i = 0; i < object->childCount(); ++i) {
        QAccessibleInterface* child = object->child(i);
        // An invisible child takes its whole subtree with it, so the controls on a hidden page are
        // not reported.
        if (!child || child->state().invisible)
            continue;
        const QString name = child->text(QAccessible::Name);
        if (IsControl(child->role()) && (!namelessOnly || name.trimmed().isEmpty()))
            lines << RoleName(child->role()) + QStringLiteral(": ") + name;
        // Descends whatever the role: a group or plain container is not listed, but the controls
        // in it are.
        Walk(child, lines, namelessOnly);
    }
}

// The letter after a single '&' in a text; none for "&&" alone.
QString Mnemonic(const QString& text)
{
    // "Save && &Close" gives "c": the pair at 5 and 6 is stepped over whole, then the '&' at 8
    // marks the C. Without the extra step the second '&' of the pair would claim the space after
    // it. An '&' that ends the text marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

} // namespace

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object ? object->text(QAccessible::Name) : QString();
}

QString AccessibleRole(QWidget* widget)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object ? RoleName(object->role()) : QString();
}

QStringList Controls(QWidget& window)
{
    QStringList lines;
    Walk(QAccessible::queryAccessibleInterface(&window), lines, false);
    return lines;
}

QStringList Nameless(QWidget& window)
{
    QStringList lines;
    Walk(QAccessible::queryAccessibleInterface(&window), lines, true);
    return lines;
}

QStringList Accelerators(QWidget& window)
{
    QStringList letters;
    const auto add = [&](const QString& text) {
        if (const QString letter = Mnemonic(text); !letter.isEmpty())
            letters << letter;
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // findChildren also returns dialogs and popups owned by the window; their letters work in
        // another window and cannot clash here. Hidden widgets of this window do count. A label
        // counts only with a buddy, since Qt gives it no shortcut otherwise.
        if (widget->window() != &window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(box->title());
        else if (auto* pages = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < pages->count(); ++i)
                add(pages->tabText(i));
    }
    // Clashes compares neighbours, so equal letters must stand side by side.
    std::sort(letters.begin(), letters.end());
    return letters;
}

QStringList Clashes(QWidget& window)
{
    const QStringList letters = Accelerators(window);
    QStringList twice;
    // From a, c, c, c, s the result is a single "c": the second c adds it, and the third finds it
    // already there.
    for (qsizetype i = 1; i < letters.size(); ++i)
        if (letters[i] == letters[i - 1] && !twice.contains(letters[i]))
            twice << letters[i];
    return twice;
}

QStringList TabOrder(QWidget& first)
{
    QStringList names;
    QWidget* widget = &first;
    // The focus chain is a ring through all kinds of widgets, so the test inside picks the real
    // tab stops. The body runs before the end check because `first` itself must be looked at.
    // isVisibleTo lets this work on a window that has not been shown yet.
    do {
        if (widget->isVisibleTo(first.window()) && widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus
            && widget->window() == first.window() && !widget->objectName().startsWith(QLatin1String("qt_")))
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && widget != &first);
    return names;
}

QPalette HighContrast()
{
    // Roles not set below are derived by Qt from this black button colour. setColor without a
    // group sets the active, inactive and disabled colours alike.
    QPalette palette(QColor(0, 0, 0));
    palette.setColor(QPalette::Window, QColor(0, 0, 0));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
    palette.setColor(QPalette::Base, QColor(0, 0, 0));
    palette.setColor(QPalette::Text, QColor(255, 255, 0));
    palette.setColor(QPalette::Button, QColor(32, 32, 32));
    palette.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    palette.setColor(QPalette::Highlight, QColor(0, 255, 255));
    palette.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    palette.setColor(QPalette::Link, QColor(255, 255, 0));
    return palette;
}

QStringList ColoursNotFrom(QWidget& window, const QPalette& desktop)
{
    const QPalette::ColorRole shown[] = {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
        QPalette::Button, QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText};
    // A colour passes if the desktop has it in any group and role, not just in the role where the
    // widget uses it. Alpha is part of the comparison.
    QSet<QRgb> theirs;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            theirs << desktop.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)).rgba();
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself. What a widget paints without its palette is not
    // seen here.
    widgets.prepend(&window);
    QStringList fixed;
    for (QWidget* widget : widgets)
        for (const QPalette::ColorRole role : shown) {
            const QColor colour = widget->palette().color(QPalette::Active, role);
            if (!theirs.contains(colour.rgba()))
                fixed << widget->objectName() + QStringLiteral(": ")
                        + QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role))
                        + QLatin1Char(' ') + colour.name();
        }
    return fixed;
}

// Saves the old palette before setting the new one. Nested objects must end in reverse order, or
// an outer palette comes back too late.
TDesktopPalette::TDesktopPalette(const QPalette& palette)
    : FBefore(QApplication::palette())
{
    QApplication::setPalette(palette);
}

TDesktopPalette::~TDesktopPalette()
{
    QApplication::setPalette(FBefore);
}

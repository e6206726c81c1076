#include "platform/desktop/TextFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <optional>

namespace {

// The last pixel column of a text's ink is its antialiased edge: a text
// that reaches one pixel past its room still reads whole.
constexpr int Edge = 1;
// A text that runs on to the right keeps this much room before what follows.
constexpr int Spacing = 2;

QString ShownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->wordWrap() ? QString() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return box->title();
    return {};
}

// How far the text's ink reaches from where it starts.
int InkWidth(const QWidget& control, QString text)
{
    return control.fontMetrics().tightBoundingRect(text.remove(QLatin1Char('&'))).right() + 1;
}

bool RightAligned(const QWidget& control)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label && label->alignment() & Qt::AlignRight;
}

// Where the text starts inside the control, and the room it has there.
std::pair<int, int> TextRoom(const QWidget& control)
{
    const QStyle& style = *control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect inside = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
        return {inside.left(), inside.width()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement element = qobject_cast<const QPushButton*>(button) ? QStyle::SE_PushButtonContents
            : qobject_cast<const QRadioButton*>(button)                              ? QStyle::SE_RadioButtonContents
                                                                                     : QStyle::SE_CheckBoxContents;
        const QRect inside = style.subElementRect(element, &option, button);
        // A push button centres its text; the others start it beside their mark.
        return {inside.left(), element == QStyle::SE_PushButtonContents ? inside.width() : control.width() - inside.left()};
    }
    const auto& box = static_cast<const QGroupBox&>(control);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const int left = style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box).left();
    return {left, control.width() - left};
}

// What the control's text needs: where it starts, the room it has there
// and how far its ink reaches; nothing for a control without a text of its
// own. A spin box shows values, and needs the room of its widest.
struct TNeed {
    int Start;
    int Room;
    int Ink;
};

std::optional<TNeed> Need(const QWidget& control)
{
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return TNeed{0, control.width(), spin->sizeHint().width()};
    const QString text = ShownText(control);
    if (text.isEmpty())
        return std::nullopt;
    const auto [start, room] = TextRoom(control);
    return TNeed{start, room, InkWidth(control, text)};
}

// The width the pages of the tab widget get when one is shown, by the
// style's measures: a page is laid out only then.
int PageWidth(const QTabWidget& tabs)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&tabs);
    option.lineWidth = tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabs);
    option.shape = tabs.tabBar()->shape();
    option.tabBarSize = tabs.tabBar()->sizeHint();
    return tabs.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &tabs).width();
}

// Whether the sibling reaches into the line of the control's text: rows
// of a design may touch by a pixel.
bool SameRow(const QWidget& sibling, const QWidget& control)
{
    const int middle = control.y() + control.height() / 2;
    const int half = control.fontMetrics().height() / 2;
    return sibling.y() <= middle + half && middle - half <= sibling.y() + sibling.height() - 1;
}

// The first thing on the control's row right of its left edge: a sibling,
// or the edge of what holds it.
int RightObstacle(const QWidget& control)
{
    const QWidget& parent = *control.parentWidget();
    const auto* stack = qobject_cast<const QStackedWidget*>(parent.parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    int obstacle = tabs ? PageWidth(*tabs) : parent.width();
    for (const QWidget* sibling : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != &control && !sibling->isWindow() && sibling->x() > control.x()
            && SameRow(*sibling, control))
            obstacle = std::min(obstacle, sibling->x());
    return obstacle;
}

// The right edge of the last thing on the control's row left of it.
int LeftObstacle(const QWidget& control)
{
    int obstacle = 0;
    for (const QWidget* sibling : control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != &control && !sibling->isWindow() && sibling->x() < control.x()
            && SameRow(*sibling, control))
            obstacle = std::max(obstacle, sibling->x() + sibling->width());
    return obstacle;
}

// What the design placed that holds the controls of `container`: a page of
// tabs is placed as its tab widget.
QWidget& Placed(QWidget& container)
{
    if (auto* stack = qobject_cast<QStackedWidget*>(container.parentWidget()))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            return *tabs;
    return container;
}

// Opens a column `extra` wide at the line `at` of `parent`, up to the
// window; `except` is left to the caller.
void OpenColumn(QWidget& parent, const QWidget* except, int at, int extra, const QWidget& window)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == except || child->isWindow())
            continue;
        QRect place = child->geometry();
        if (place.left() >= at || (place.right() >= at && qobject_cast<QPushButton*>(child)))
            place.translate(extra, 0);
        else if (place.right() >= at)
            place.setWidth(place.width() + extra);
        child->setGeometry(place);
    }
    if (&parent == &window)
        return;
    QWidget& placed = Placed(parent);
    QWidget& holder = *placed.parentWidget();
    const int line = parent.mapTo(&holder, QPoint(at, 0)).x();
    placed.resize(placed.width() + extra, placed.height());
    OpenColumn(holder, &placed, line, extra, window);
}

// Makes room for the control's text; the width of the column opened.
int Fit(QWidget& control, const QWidget& window)
{
    const std::optional<TNeed> need = Need(control);
    if (!need)
        return 0;
    const auto [start, room, ink] = *need;
    const int own = ink - room;
    QWidget& parent = *control.parentWidget();
    const QRect place = control.geometry();
    if (RightAligned(control)) {
        // It grows to the left, into what room there is.
        if (own <= Edge)
            return 0;
        const int left = LeftObstacle(control);
        const int column = std::max(0, left - (place.x() - own));
        if (column)
            OpenColumn(parent, &control, place.x(), column, window);
        const int newLeft = std::max(left, place.x() - own);
        control.setGeometry(newLeft, place.y(), place.x() + place.width() + column - newLeft, place.height());
        return column;
    }
    // A push button's text is centred in it and meets nothing beside it;
    // another text runs on to the right, where the column opens before
    // whatever it meets.
    const bool centred = qobject_cast<const QPushButton*>(&control);
    const int obstacle = centred ? place.x() + place.width() : RightObstacle(control);
    const int column = centred ? std::max(0, own) : std::max(0, place.x() + start + ink + Spacing - obstacle);
    if (std::max(own, column) <= Edge)
        return 0;
    if (column)
        OpenColumn(parent, &control, std::min(obstacle, place.x() + place.width()), column, window);
    control.resize(std::max(place.width() + column, place.width() + own), place.height());
    return column;
}

}

int TextShortfall(const QWidget& control)
{
    const std::optional<TNeed> need = Need(control);
    if (!need)
        return 0;
    const int lacking = need->Ink - need->Room;
    return lacking > Edge ? lacking : 0;
}

int FitTexts(QWidget& window)
{
    int grown = 0;
    // The controls of this window, not those of the dialogs it owns.
    for (QWidget* control : window.findChildren<QWidget*>())
        if (control->window() == &window)
            grown += Fit(*control, window);
    return grown;
}

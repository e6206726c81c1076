/*
 * Lets the user edit a date or a time field by field inside a read-only spin box. FDateTime holds
 * the value; Show formats it into the edit and records in FSpans where each field lies, and FField
 * is an index into those spans. Keys, arrows and the calendar all take the same path: decode the
 * value, change parts, encode it and call Show again. FTyped gathers the digits of a field not yet
 * complete, and FShowing marks cursor moves made by the code, so that they are not taken for the
 * user's.
 */
#include "platform/desktop/DateTimePicker.h"

#include "platform/core/FormatSettings.h"
#include "platform/desktop/Application.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used both for the button's geometry and for the text margin that keeps the date from running
// under it.
constexpr int DropButtonWidth = 16;

struct TParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

TParts Decode(TDateTime value)
{
    TParts p;
    DecodeDate(value, p.Year, p.Month, p.Day);
    DecodeTime(value, p.Hour, p.Minute, p.Second, p.MSec);
    return p;
}

TDateTime Encode(const TParts& p)
{
    const TDateTime date = EncodeDate(p.Year, p.Month, p.Day);
    const TDateTime time = EncodeTime(p.Hour, p.Minute, p.Second, p.MSec);
    return CombineDateTime(date, time);
}

// Needs a valid year and month in the parts; the day is not looked at.
int DaysInMonth(const TParts& p)
{
    return QDate(p.Year, p.Month, 1).daysInMonth();
}

// Brings a value back into low..high, both included. Adding n before the second remainder is
// needed because C++ gives a negative remainder for a negative value: for months, 0 gives (-1 +
// 12) % 12 = 11 and so 12, while 13 gives 0 and so 1.
int Wrap(int value, int low, int high)
{
    const int n = high - low + 1;
    return low + ((value - low) % n + n) % n;
}

}

// FCalendar is built inside FPopup, so the class must declare FPopup first. Both the popup and the
// button are children of the picker, which deletes them.
TDateTimePicker::TDateTimePicker(QWidget* parent)
    : QAbstractSpinBox(parent)
    , FDropButton(new QToolButton(this))
    , FPopup(new QFrame(this, Qt::Popup))
    , FCalendar(new QCalendarWidget(FPopup))
{
    // The fields are set through the keys alone; the edit only shows them.
    lineEdit()->setReadOnly(true);
    // A click in the edit moves its cursor, and this turns the new position into a field.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (!FShowing)
            Guard([this, position] { FieldAt(position); });
    });

    FDropButton->setArrowType(Qt::DownArrow);
    // Clicking the button must not take the focus, or the field would lose its marking.
    FDropButton->setFocusPolicy(Qt::NoFocus);
    FDropButton->setAccessibleName(QCoreApplication::translate("DateTimePicker", "Calendar"));
    connect(FDropButton, &QToolButton::clicked, this, [this] { Guard([this] { DropDown(); }); });

    FPopup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(FPopup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(FCalendar);
    connect(FCalendar, &QCalendarWidget::clicked, this, [this] { Guard([this] { CalendarChosen(); }); });
    connect(FCalendar, &QCalendarWidget::activated, this, [this] { Guard([this] { CalendarChosen(); }); });

    // Comes last because it uses the button and the edit, and its Show fills FSpans for the first
    // time.
    SetKind(dtkDate);
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::SetKind(TDateTimeKind kind)
{
    FKind = kind;
    setButtonSymbols(kind == dtkTime ? UpDownArrows : NoButtons);
    FDropButton->setVisible(kind == dtkDate);
    lineEdit()->setTextMargins(0, 0, kind == dtkDate ? DropButtonWidth : 0, 0);
    // An index into the fields of the former kind means nothing in the new one.
    FField = 0;
    Show();
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    FDateTime = value;
    // Digits typed so far belonged to the old value and must not join the next ones.
    FTyped.clear();
    Show();
}

bool TDateTimePicker::DroppedDown() const
{
    return FPopup->isVisible();
}

void TDateTimePicker::DropDown()
{
    if (FKind != dtkDate || !isEnabled())
        return;
    const TParts p = Decode(FDateTime);
    FCalendar->setSelectedDate(QDate(p.Year, p.Month, p.Day));
    // The popup needs its final size before the placing below reads its width and height.
    FPopup->adjustSize();
    // Below the picker, or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + FPopup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
        // Keeps the popup within the screen's width. The inner max holds the upper bound at or
        // above the lower, as std::clamp requires, even when the popup is wider than the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - FPopup->width())));
    }
    FPopup->move(at);
    FPopup->show();
    FCalendar->setFocus(Qt::PopupFocusReason);
}

void TDateTimePicker::stepBy(int steps)
{
    if (FSpans.empty())
        return;
    FTyped.clear();
    Step(FSpans[FField].Field, steps);
}

QAbstractSpinBox::StepEnabled TDateTimePicker::stepEnabled() const
{
    // Every field wraps (the year stops at the calendar's ends).
    return isEnabled() && !FSpans.empty() ? StepUpEnabled | StepDownEnabled : StepNone;
}

void TDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Tested before the switch, where Alt+Down would otherwise step the field.
    if (FKind == dtkDate && (key == Qt::Key_F4 || (alt && key == Qt::Key_Down))) {
        DropDown();
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int last = static_cast<int>(FSpans.size()) - 1;
        const int target = key == Qt::Key_Home ? 0
            : key == Qt::Key_End               ? last
            : key == Qt::Key_Left              ? FField - 1
                                               : FField + 1;
        FTyped.clear();
        // With no spans, last is -1; the max then keeps the index at 0.
        SelectField(std::clamp(target, 0, std::max(0, last)));
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (stepEnabled() != StepNone)
            stepBy(key == Qt::Key_Up ? 1 : -1);
        return;
    default:
        break;
    }
    // Enter, Esc and shortcuts belong to the dialog.
    if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    Type(event->text().front());
}

void TDateTimePicker::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    // Runs after the base class, so that the field's selection is the one that stays.
    SelectField(FField);
}

void TDateTimePicker::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    // The +1 is there because right() is the last pixel inside: at a width of 100 it is 97, and
    // the button covers 82 to 97.
    FDropButton->setGeometry(inside.right() - DropButtonWidth + 1, inside.top(), DropButtonWidth, inside.height());
}

QString TDateTimePicker::Text(TDateTime value, std::vector<TDateTimeSpan>& spans) const
{
    const QString mask = FKind == dtkDate ? QStringLiteral("ddddd") : QStringLiteral("tt");
    return FormatDateTime(mask, value, FormatSettings(), spans);
}

QSize TDateTimePicker::sizeHint() const
{
    // Every hour (both halves of the day) at two-digit minutes and seconds;
    // every month and every weekday.
    std::vector<TDateTime> values;
    if (FKind == dtkTime) {
        for (int hour = 0; hour < 24; ++hour)
            values.push_back(EncodeTime(hour, 58, 58, 0));
    } else {
        // Day 28 exists in every month, so each of these dates is valid.
        for (int month = 1; month <= 12; ++month)
            values.push_back(EncodeDate(2027, month, 28));
        // Seven days in a row take in every weekday.
        for (int day = 20; day < 27; ++day)
            values.push_back(EncodeDate(2027, 12, day));
    }
    // A scratch list, so that measuring leaves FSpans describing the text on show.
    std::vector<TDateTimeSpan> spans;
    int widest = 0;
    for (const TDateTime value : values)
        widest = std::max(widest, lineEdit()->fontMetrics().horizontalAdvance(Text(value, spans)));
    // The edit keeps two pixels on either side and room for its cursor.
    const QMargins margins = lineEdit()->textMargins();
    // For a text 70 pixels wide with a right margin of 16, this gives 70 + 4 + 2 + 16 = 92; the
    // style then adds its frame and buttons.
    const QSize contents(widest + 2 * 2 + 2 + margins.left() + margins.right(), lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}

// Brings text, spans and selection into line with FDateTime. Code that changes the value must call
// it, since FSpans fits only the text last formatted.
void TDateTimePicker::Show()
{
    const QString text = Text(FDateTime, FSpans);
    // A weekday's name follows its date; it is not set on its own.
    std::erase_if(FSpans, [](const TDateTimeSpan& span) { return span.Field == TDateTimeField::DayName; });
    const bool changed = text != lineEdit()->text();
    // Setting the text moves the cursor, and FieldAt would then change the field and drop the
    // digits in FTyped.
    FShowing = true;
    lineEdit()->setText(text);
    FShowing = false;
    // Another value or format may give fewer fields than before, so the index is held within the
    // new list.
    SelectField(std::clamp(FField, 0, std::max(0, static_cast<int>(FSpans.size()) - 1)));
    if (changed) {
        QAccessibleValueChangeEvent event(this, FDateTime);
        QAccessible::updateAccessibility(&event);
    }
}

// The index is kept even without focus, so that focusInEvent can mark the field later. The caller
// must pass an index within FSpans.
void TDateTimePicker::SelectField(int index)
{
    FField = index;
    if (FSpans.empty() || !hasFocus())
        return;
    FShowing = true;
    lineEdit()->setSelection(FSpans[index].Start, FSpans[index].Length);
    FShowing = false;
}

void TDateTimePicker::FieldAt(int position)
{
    if (FSpans.empty())
        return;
    // The field under the position, else the next one, else the last.
    int index = static_cast<int>(FSpans.size()) - 1;
    for (int i = 0; i < static_cast<int>(FSpans.size()); ++i) {
        // A position at a field's end still belongs to it. With 12/28/2027, position 2 gives the
        // month, 3 to 5 the day and 6 onwards the year.
        if (position <= FSpans[i].Start + FSpans[i].Length) {
            index = i;
            break;
        }
    }
    FTyped.clear();
    SelectField(index);
}

// Changes one field without carrying into the others: minute 59 stepped up becomes 0 and the hour
// stays.
void TDateTimePicker::Step(TDateTimeField field, int steps)
{
    TParts p = Decode(FDateTime);
    switch (field) {
    case TDateTimeField::Year:
        p.Year = std::clamp(p.Year + steps, 1, 9999);
        break;
    case TDateTimeField::Month:
        p.Month = Wrap(p.Month + steps, 1, 12);
        break;
    case TDateTimeField::Day:
        p.Day = Wrap(p.Day + steps, 1, DaysInMonth(p));
        break;
    case TDateTimeField::Hour:
    case TDateTimeField::Hour12:
        // Both hour fields run through the whole day, so 11 AM stepped up becomes 12 PM.
        p.Hour = Wrap(p.Hour + steps, 0, 23);
        break;
    case TDateTimeField::Minute:
        p.Minute = Wrap(p.Minute + steps, 0, 59);
        break;
    case TDateTimeField::Second:
        p.Second = Wrap(p.Second + steps, 0, 59);
        break;
    case TDateTimeField::AmPm:
        // Only an odd number of steps changes the half of the day; 14 becomes (14 + 12) % 24 = 2.
        if (steps % 2 != 0)
            p.Hour = (p.Hour + 12) % 24;
        break;
    case TDateTimeField::DayName:
        break;
    }
    // The 31st of a shorter month becomes its last day.
    p.Day = std::min(p.Day, DaysInMonth(p));
    FDateTime = Encode(p);
    Show();
}

void TDateTimePicker::Type(QChar c)
{
    if (FSpans.empty())
        return;
    // Show rebuilds FSpans, so this reference must not be used after calling it.
    const TDateTimeSpan& span = FSpans[FField];
    TParts p = Decode(FDateTime);
    if (span.Field == TDateTimeField::AmPm) {
        const TFormatSettings& s = FormatSettings();
        const auto begins = [c](const QString& word, QChar fallback) {
            return (word.isEmpty() ? fallback : word.front()).toLower() == c.toLower();
        };
        // The hour tests decide as well as the letter: if both words begin with the same letter,
        // typing it switches between the halves.
        if (begins(s.TimeAMString, u'a') && p.Hour >= 12)
            p.Hour -= 12;
        else if (begins(s.TimePMString, u'p') && p.Hour < 12)
            p.Hour += 12;
        else
            return;
        FDateTime = Encode(p);
        Show();
        return;
    }
    if (c < u'0' || c > u'9')
        return;

    // These starting values serve minutes and seconds; the cases below change what differs.
    int low = 0, high = 59, digits = 2;
    switch (span.Field) {
    case TDateTimeField::Year:
        low = 1;
        high = span.Length <= 2 ? 99 : 9999;
        digits = span.Length <= 2 ? 2 : 4;
        break;
    case TDateTimeField::Month:
        low = 1;
        high = 12;
        break;
    case TDateTimeField::Day:
        low = 1;
        high = DaysInMonth(p);
        break;
    case TDateTimeField::Hour:
        high = 23;
        break;
    case TDateTimeField::Hour12:
        low = 1;
        high = 12;
        break;
    default:
        break;
    }
    QString typed = FTyped + c;
    // A digit that does not fit starts the field afresh: in the month, 1 then 3 would make 13, so
    // 3 alone is taken.
    if (typed.size() > digits || typed.toInt() > high)
        typed = QString(c);
    const int n = typed.toInt();
    // A leading zero in a month, day or 12-hour field sets nothing yet, but stays in FTyped, so 0
    // then 7 gives 7.
    bool set = n >= low;
    switch (span.Field) {
    case TDateTimeField::Year:
        // A year counts once all its digits are in; two digits stay in the
        // century shown.
        set = typed.size() == digits && (digits == 4 ? n >= 1 : true);
        // With 2027 shown in two digits, typing 31 gives 2000 + 31 = 2031. The max keeps 00 in the
        // first century from making a year 0.
        if (set)
            p.Year = digits == 4 ? n : std::max(1, p.Year / 100 * 100 + n);
        break;
    case TDateTimeField::Month:
        p.Month = n;
        break;
    case TDateTimeField::Day:
        p.Day = n;
        break;
    case TDateTimeField::Hour:
        p.Hour = n;
        break;
    case TDateTimeField::Hour12:
        // Keeps the half of the day. At 3 PM, 5 gives 5 + 12 = 17 and 12 gives 0 + 12, noon; in
        // the morning 12 gives 0, midnight.
        p.Hour = n % 12 + (p.Hour >= 12 ? 12 : 0);
        break;
    case TDateTimeField::Minute:
        p.Minute = n;
        break;
    default:
        p.Second = n;
        break;
    }
    // A field that can take no further digit hands on to the next one.
    const bool complete = typed.size() == digits || n * 10 > high;
    FTyped = complete ? QString() : typed;
    if (set) {
        // A new month or year may be too short for the day: 31 March with month 4 typed becomes 30
        // April.
        p.Day = std::min(p.Day, DaysInMonth(p));
        FDateTime = Encode(p);
    }
    // The last field keeps the selection, and with FTyped empty the next digit starts it again.
    if (complete)
        FField = std::min(FField + 1, static_cast<int>(FSpans.size()) - 1);
    Show();
}

void TDateTimePicker::CalendarChosen()
{
    const QDate date = FCalendar->selectedDate();
    // Starts from the present value so that its time of day survives the new date.
    TParts p = Decode(FDateTime);
    p.Year = date.year();
    p.Month = date.month();
    p.Day = date.day();
    FDateTime = Encode(p);
    FPopup->hide();
    // Focus returns before Show, because SelectField marks nothing without it.
    setFocus(Qt::PopupFocusReason);
    Show();
}

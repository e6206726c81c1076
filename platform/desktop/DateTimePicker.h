#pragma once

#include "platform/core/DateFormat.h"
#include "platform/core/DateTime.h"

#include <QAbstractSpinBox>
#include <vector>

class QCalendarWidget;
class QFrame;
class QToolButton;

enum TDateTimeKind { dtkDate, dtkTime };

// A date or a time of day shown field by field in the user's own formats
// (the short date format, the long time format), never typed as free text:
// the arrow keys pick a field and step it, digits and the first letter of
// AM or PM set it. The date kind drops down a calendar (its button, Alt+Down,
// F4); the time kind has spin arrows. The value is kept whole, so a field
// that is not shown (the date of a time, milliseconds) is never lost. A
// screen reader reads it as a spin button whose value is the date-time
// number, and hears each change of it.
class TDateTimePicker : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double value READ DateTime)

public:
    explicit TDateTimePicker(QWidget* parent = nullptr);
    ~TDateTimePicker() override;

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind kind);

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);

    // The field the keys act on, as an index into the shown fields.
    int Field() const { return FField; }

    void DropDown();
    bool DroppedDown() const;
    QToolButton* DropButton() const { return FDropButton; }
    QCalendarWidget* Calendar() const { return FCalendar; }

    void stepBy(int steps) override;
    // Room for the widest value of the kind in the user's formats.
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TDateTimeKind FKind = dtkDate;
    TDateTime FDateTime = 0;
    std::vector<TDateTimeSpan> FSpans;
    int FField = 0;
    QString FTyped; // digits typed into the current field so far
    bool FShowing = false;
    QToolButton* FDropButton;
    QFrame* FPopup;
    QCalendarWidget* FCalendar;

    void Show();
    QString Text(TDateTime value, std::vector<TDateTimeSpan>& spans) const;
    void SelectField(int index);
    void FieldAt(int position);
    void Step(TDateTimeField field, int steps);
    void Type(QChar c);
    void CalendarChosen();
};

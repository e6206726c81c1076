/*
 * Fills a dialog from one alarm and writes the user's choices back to that same alarm. The
 * constructor lays out the controls and orders the day toggles. The first show event then calls
 * FormShow, which reads through the Alarm pointer, so that must be set before showing. The alarm
 * is changed in BtOKClick alone, after its checks have passed. The two radio buttons decide
 * whether the date or the day toggles can be edited.
 */
#include "alarms/FAlarmEdit.h"

#include "alarm/Alarm.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/DesignFont.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/WindowPlacement.h"

#include "ui_FAlarmEdit.h"

#include <QShowEvent>

TAlarmEditDlg::TAlarmEditDlg(QWidget* parent)
    : QDialog(parent)
    , Ui(std::make_unique<::Ui::TAlarmEditDlg>())
{
    Ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const double scale = DesignScale(*this);
    ScaleLayout(*this, scale);
    QFont regular = DesignFont(QStringLiteral("MS Sans Serif"), PointsToPixels(8, logicalDpiY()));
    setFont(regular);
    QFont bold = regular;
    bold.setBold(true);
    Ui->GroupBox2->setFont(bold);
    // Unless told otherwise, the controls inside would be bold too.
    regular.setBold(false);
    for (QWidget* child : Ui->GroupBox2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(regular);
    // The days in the order of the user's week, with the region's names:
    // set before the texts are fitted.
    const TFormatSettings& formats = FormatSettings();
    FFirstDay = formats.FirstDayOfWeek;
    for (int place = 0; place < 7; ++place) {
        QPushButton& button = DayButton(place);
        const int day = DayAt(place);
        // The name lists begin with Sunday, so ISO day 7 wraps to index 0 while Monday to Saturday
        // keep 1 to 6.
        button.setText(formats.ShortDayNames[day % 7]);
        button.setAccessibleName(formats.LongDayNames[day % 7]);
        button.setToolTip(tr("Rings on %1").arg(formats.LongDayNames[day % 7]));
    }
    // Of their kinds before they are fitted to their values.
    Ui->DtOn->SetKind(dtkDate);
    Ui->DtAt->SetKind(dtkTime);
    // Longer texts widen the dialog but never heighten it: at scale 1.5 it is 410 pixels plus that
    // extra wide, and 401 high.
    setFixedSize(qRound(273 * scale) + FitTexts(*this), qRound(267 * scale));

    connect(Ui->rbEveryday, &QRadioButton::toggled, this, [this] { Guard([this] { rbEverydayClick(); }); });
    connect(Ui->rbOneday, &QRadioButton::toggled, this, [this] { Guard([this] { rbOnedayClick(); }); });
    connect(Ui->BtOK, &QPushButton::clicked, this,
        [this] { Guard([this] { EndModalAfter(*this, mrOk, [this] { BtOKClick(); }); }); });
    connect(Ui->BtCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Ui->BtDelete, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

// Defined here, where the generated Ui class is complete, as the unique_ptr needs to delete it.
TAlarmEditDlg::~TAlarmEditDlg() = default;

int TAlarmEditDlg::DayAt(int place) const
{
    // With a week from Sunday (7), place 0 gives 6 % 7 + 1 = 7 and place 1 gives 7 % 7 + 1 = 1,
    // Monday.
    return (FFirstDay - 1 + place) % 7 + 1;
}

QPushButton& TAlarmEditDlg::DayButton(int place) const
{
    QPushButton* const buttons[] = {
        Ui->BtDay1, Ui->BtDay2, Ui->BtDay3, Ui->BtDay4, Ui->BtDay5, Ui->BtDay6, Ui->BtDay7};
    return *buttons[place];
}

void TAlarmEditDlg::FormShow()
{
    Ui->eMessage->setPlainText(Alarm->Text);
    const TDateTime date = DatePart(Alarm->AlarmTime);
    // An alarm without a date offers today, should the user switch to a single day.
    Ui->DtOn->SetDateTime(Alarm->Kind() == TAlarmKind::OneDay ? date : Date());
    Ui->DtAt->SetDateTime(TimePart(Alarm->AlarmTime));
    for (int place = 0; place < 7; ++place)
        DayButton(place).setChecked(Alarm->Days.Has(DayAt(place)));
    if (!IsNew && Alarm->Kind() == TAlarmKind::OneDay)
        Ui->rbOneday->setChecked(true);
    // Called directly because toggled is not emitted when the radio button already has its state.
    rbOnedayClick();
}

void TAlarmEditDlg::rbEverydayClick()
{
    rbOnedayClick();
}

void TAlarmEditDlg::rbOnedayClick()
{
    const bool oneDay = Ui->rbOneday->isChecked();
    Ui->DtOn->setEnabled(oneDay);
    Ui->DayRow->setEnabled(!oneDay);
}

void TAlarmEditDlg::BtOKClick()
{
    const QString text = Ui->eMessage->toPlainText();
    if (text.isEmpty()) {
        Ui->eMessage->setFocus();
        throw Exception(tr("Please enter the alarm message text"));
    }
    // The loop sets or clears each of the seven days, so the starting value matters only for a
    // one-day alarm.
    TWeekdays days;
    if (Ui->rbEveryday->isChecked()) {
        for (int place = 0; place < 7; ++place)
            days = days.With(DayAt(place), DayButton(place).isChecked());
        if (days.Empty()) {
            DayButton(0).setFocus();
            throw Exception(tr("Please choose the days of the week the alarm rings on"));
        }
    }
    // A date of 0 is what makes the alarm one of weekdays; the due check tests the day number for
    // it.
    const TDateTime date = Ui->rbEveryday->isChecked() ? 0 : DatePart(Ui->DtOn->DateTime());
    Alarm->Reschedule(CombineDateTime(date, TimePart(Ui->DtAt->DateTime())), days);
    // Days the user chose take the place of stored ones that could not be read.
    if (!days.All())
        Alarm->UnreadDays.clear();
    // The memo separates lines by LF; an alarm's text by CR LF.
    Alarm->Text = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TAlarmEditDlg::reject()
{
    done(mrCancel);
}

void TAlarmEditDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system also sends show events, as on restoring a minimised window; filling again
    // then would discard what was typed.
    if (event->spontaneous())
        return;
    CentreOnScreen(*this);
    Guard([this] { FormShow(); });
    // The message is what one types first.
    Ui->eMessage->setFocus();
}

#include "alarms/FAlarmEdit.h"

#include "alarm/Alarm.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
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
    // Of their kinds before they are fitted to their values.
    Ui->DtOn->SetKind(dtkDate);
    Ui->DtAt->SetKind(dtkTime);
    setFixedSize(qRound(273 * scale) + FitTexts(*this), qRound(245 * scale));

    connect(Ui->rbEveryday, &QRadioButton::toggled, this, [this] { Guard([this] { rbEverydayClick(); }); });
    connect(Ui->rbOneday, &QRadioButton::toggled, this, [this] { Guard([this] { rbOnedayClick(); }); });
    connect(Ui->BtOK, &QPushButton::clicked, this,
        [this] { Guard([this] { EndModalAfter(*this, mrOk, [this] { BtOKClick(); }); }); });
    connect(Ui->BtCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Ui->BtDelete, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

TAlarmEditDlg::~TAlarmEditDlg() = default;

void TAlarmEditDlg::FormShow()
{
    Ui->eMessage->setPlainText(Alarm->Text);
    const TDateTime date = DatePart(Alarm->AlarmTime);
    Ui->DtOn->SetDateTime(Alarm->Kind() == TAlarmKind::Everyday ? Date() : date);
    Ui->DtAt->SetDateTime(TimePart(Alarm->AlarmTime));
    if (!IsNew && Alarm->Kind() == TAlarmKind::OneDay)
        Ui->rbOneday->setChecked(true);
    rbOnedayClick();
}

void TAlarmEditDlg::rbEverydayClick()
{
    Ui->DtOn->setEnabled(Ui->rbOneday->isChecked());
}

void TAlarmEditDlg::rbOnedayClick()
{
    Ui->DtOn->setEnabled(Ui->rbOneday->isChecked());
}

void TAlarmEditDlg::BtOKClick()
{
    const QString text = Ui->eMessage->toPlainText();
    if (text.isEmpty()) {
        Ui->eMessage->setFocus();
        throw Exception(tr("Please enter the alarm message text"));
    }
    const TDateTime date = Ui->rbEveryday->isChecked() ? 0 : DatePart(Ui->DtOn->DateTime());
    Alarm->AlarmTime = CombineDateTime(date, TimePart(Ui->DtAt->DateTime()));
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
    if (event->spontaneous())
        return;
    CentreOnScreen(*this);
    Guard([this] { FormShow(); });
    // The message is what one types first.
    Ui->eMessage->setFocus();
}

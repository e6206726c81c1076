#include "alarms/FAlarm.h"

#include "alarm/DueCheck.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/DesignFont.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/TextFit.h"

#include "ui_FAlarm.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

TAlarmDlg::TAlarmDlg(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAlarmDlg>())
{
    ui->setupUi(this);
    // A window of its own rather than a tool window, which Qt makes
    // transient for the clock's group: xfwm4 and mutter keep those out of the
    // task lists and pagers, where a notice and its urgency must be seen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Opened, it asks for attention and leaves the keyboard where the user
    // is typing, as the tool window did: a key meant for another window
    // must not answer it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Shown, it is announced as an alert that says what is due.
    SetAccessibleRole(*this, {QAccessible::AlertMessage, [this] { return Announcement(); }, {}});
    // A desktop's large text makes the notice larger, all of it.
    FScale = DesignScale(*this);
    ScaleLayout(*this, FScale);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), PointsToPixels(8, logicalDpiY())));
    FWidth = qRound(FWidth * FScale) + FitTexts(*this);
    // Labels take the width of their text; the late line keeps the width
    // of the notice.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != ui->lLate)
            label->adjustSize();
    for (QWidget* box : {static_cast<QWidget*>(ui->eDate), static_cast<QWidget*>(ui->eTime),
             static_cast<QWidget*>(ui->eMessage)}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
    }
    ui->eRepeat->setFocus();
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });

    ui->lLate->hide();
    Place(179);
}

QString TAlarmDlg::DueText() const
{
    const QString late = ui->lLate->text();
    return late.isEmpty() ? FDue : late;
}

QString TAlarmDlg::Announcement() const
{
    return QStringLiteral("%1 %2. %3.").arg(windowTitle(), ui->eMessage->toPlainText().simplified(), DueText());
}

void TAlarmDlg::Notify()
{
    FNotification = new TDesktopNotification(this);
    // As the buttons would, also while a modal dialog holds them disabled.
    connect(FNotification, &TDesktopNotification::ActionInvoked, this, [this](const QString& key) {
        Guard([this, &key] {
            if (key == QLatin1String("done"))
                Button1Click();
            else if (key == QLatin1String("repeat"))
                Button2Click();
        });
    });
    const QString message = ui->eMessage->toPlainText();
    FNotification->Show(windowTitle(), message.isEmpty() ? DueText() : message + u'\n' + DueText(),
        {{QStringLiteral("done"), ui->Button1->text()}, {QStringLiteral("repeat"), ui->Button2->text()}});
}

void TAlarmDlg::Place(int height)
{
    setFixedSize(FWidth, qRound(height * FScale));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
        QGuiApplication::primaryScreen()->geometry()));
}

void TAlarmDlg::SetLate(const QString& text)
{
    ui->lLate->setText(text);
    ui->lLate->setVisible(!text.isEmpty());
    // The line goes below the rest of the notice.
    Place(text.isEmpty() ? 179 : 197);
}

void TAlarmDlg::SetRang(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone)
{
    FRang = {dueSecond, RingsLate(dueSecond, nowMSecs)};
    SetLate(LateText(dueSecond, nowMSecs, zone));
}

TAlarmDlg::~TAlarmDlg()
{
    // A notice freed without closing (program end, a failed fill) must not
    // leave its alarm pointing at it.
    Unlink();
}

// A second call does nothing, so the destructor may follow FormClose.
void TAlarmDlg::Unlink()
{
    if (Alarm) {
        Alarm->Dialog = nullptr;
        Alarm = nullptr;
    }
}

void TAlarmDlg::SetAlarm(TAlarm* alarm, TAlarmBook& book)
{
    Alarm = alarm;
    FBook = &book;
    alarm->Dialog = this;
    const TScheduleTexts schedule = alarm->ScheduleTexts();
    ui->eDate->setText(schedule.Day);
    FDue = schedule.Due;
    ui->eTime->setText(TimeToStr(alarm->AlarmTime));
    ui->eMessage->setPlainText(alarm->Text);
}

void TAlarmDlg::Button1Click()
{
    // Removing a one-day alarm frees it, and the freed alarm clears Alarm.
    if (Alarm && Alarm->Kind() == TAlarmKind::OneDay)
        FBook->Remove(Alarm);
    close();
}

void TAlarmDlg::Button2Click()
{
    if (Alarm) {
        const int minutes = StrToInt(ui->eRepeat->cleanText());
        if (minutes < 0 || minutes > 999)
            throw EConvertError(QCoreApplication::translate("DateTime", "Invalid argument to time encode"));
        if (FRang)
            RepeatAlarm(*Alarm, minutes, FRang->Due, FRang->Late, NowMSecsSinceEpoch(), LocalZone());
        else
            Alarm->Reschedule(MovedOn(Alarm->AlarmTime, minutes), Alarm->Days);
        FBook->AlarmChanged();
    }
    close();
}

void TAlarmDlg::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Unlink();
    if (FNotification)
        FNotification->Close();
    if (!Application().Terminating())
        emit Closed();
}

void TAlarmDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AskForAttention(*this);
}

void TAlarmDlg::closeEvent(QCloseEvent* event)
{
    // Closing never goes through reject(): that is "Repeat".
    if (Guard([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}

void TAlarmDlg::reject()
{
    // Going through the button gives Esc the same check of the minutes, so a number out of range
    // keeps the notice open here too.
    ui->Button2->click();
}

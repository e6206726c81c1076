#include "alarms/FAlarm.h"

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
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// An alarm of no date that passes midnight wraps to the time of day and
// keeps its days; a one-day alarm simply moves on.
TDateTime Repeated(const TAlarm& alarm, int minutes)
{
    if (alarm.Kind() == TAlarmKind::OneDay)
        return alarm.AlarmTime + static_cast<double>(minutes) * 60000 / MSecsPerDay;
    return AddToTimeOfDay(alarm.AlarmTime, qint64(minutes) * 60000);
}

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, int height)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(12, height);
    return button;
}

}

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent)
    , FUp(ArrowButton(this, Qt::UpArrow, 10))
    , FDown(ArrowButton(this, Qt::DownArrow, 11))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUp);
    layout->addWidget(FDown);
    FUp->setAccessibleName(tr("Up"));
    FDown->setAccessibleName(tr("Down"));
    connect(FUp, &QToolButton::clicked, this, [this] { Guard([this] { Step(1); }); });
    connect(FDown, &QToolButton::clicked, this, [this] { Guard([this] { Step(-1); }); });
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (FAssociate)
        FAssociate->installEventFilter(this);
}

void TUpDown::SetRange(int min, int max)
{
    FMin = min;
    FMax = max;
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int position)
{
    FPosition = std::clamp(position, FMin, FMax);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TUpDown::Step(int delta)
{
    int typed = 0;
    if (FAssociate && TryStrToInt(FAssociate->text(), typed))
        FPosition = std::clamp(typed, FMin, FMax);
    SetPosition(FPosition + delta);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FAssociate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Guard([this, key] { Step(key == Qt::Key_Up ? 1 : -1); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TAlarmDlg::TAlarmDlg(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAlarmDlg>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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
    ui->UpDown1->SetAssociate(ui->eRepeat);
    ui->UpDown1->SetRange(0, 999);
    ui->UpDown1->SetPosition(15);
    ui->eRepeat->setFocus();
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });

    ui->lLate->hide();
    Place(179);
}

QString TAlarmDlg::Announcement() const
{
    QString due = ui->lLate->text();
    if (due.isEmpty())
        due = FDue;
    return QStringLiteral("%1 %2. %3.").arg(windowTitle(), ui->eMessage->toPlainText().simplified(), due);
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

TAlarmDlg::~TAlarmDlg()
{
    // A notice freed without closing (program end, a failed fill) must not
    // leave its alarm pointing at it.
    Unlink();
}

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
        const int minutes = StrToInt(ui->eRepeat->text());
        if (minutes < 0 || minutes > 999)
            throw EConvertError(QCoreApplication::translate("DateTime", "Invalid argument to time encode"));
        Alarm->AlarmTime = Repeated(*Alarm, minutes);
        FBook->AlarmChanged();
    }
    close();
}

void TAlarmDlg::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Unlink();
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
    ui->Button2->click();
}

#pragma once

#include <QDialog>
#include <memory>

class QPushButton;
class TAlarm;

namespace Ui {
class TAlarmEditDlg;
}

// The editor of one alarm: every day (on all or some days of the week) or
// only on a date, the time of day and the message. It writes its alarm on OK only and never frees it; it ends
// with OK, Cancel (also Esc and the close box) or Delete (mrAbort).
class TAlarmEditDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAlarmEditDlg(QWidget* parent = nullptr);
    ~TAlarmEditDlg() override;

    // The alarm shown and written on OK; set before the dialog is shown.
    TAlarm* Alarm = nullptr;
    // A new alarm carries the current moment, yet opens as an everyday
    // alarm; an existing alarm with a date opens on "Only on".
    bool IsNew = false;

    std::unique_ptr<Ui::TAlarmEditDlg> Ui;

    void FormShow();
    void rbEverydayClick();
    void rbOnedayClick();
    void BtOKClick();

    // Esc and the close box end the dialog as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The day toggles follow the user's week from this day on.
    Qt::DayOfWeek FFirstDay = Qt::Monday;

    // The ISO day (1 Monday to 7 Sunday) of the toggle at `place` (0 to 6)
    // and that toggle.
    int DayAt(int place) const;
    QPushButton& DayButton(int place) const;
};

#pragma once

#include "alarm/Alarm.h"
#include "alarm/AlarmBook.h"
#include "platform/desktop/Notifications.h"

#include <QDialog>
#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class QToolButton;

namespace Ui {
class TAlarmDlg;
}

// An up-down control bound to an edit: it steps a whole number within its
// limits, without wrapping, and writes it into the edit. A number typed into
// the edit is where the next step starts from.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The Up and Down keys in the edit step the control too.
    void SetAssociate(QLineEdit* edit);
    void SetRange(int min, int max);
    void SetPosition(int position);
    int Position() const { return FPosition; }
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* FUp;
    QToolButton* FDown;
    QLineEdit* FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};

// The notice of a due alarm: its date, time and message, with "Done" to
// acknowledge it and "Repeat" to move it on by the interval shown. It frees
// itself when it closes.
class TAlarmDlg : public QDialog, public TAlarmNotice {
    Q_OBJECT

public:
    explicit TAlarmDlg(QWidget* parent = nullptr);
    ~TAlarmDlg() override;

    // Fills the notice from an alarm of the book and links the two; "Done"
    // and "Repeat" change the alarm in the book, which outlives the notice.
    void SetAlarm(TAlarm* alarm, TAlarmBook& book);
    // The line of a notice that rings late; an empty text shows none.
    void SetLate(const QString& text);
    // The notice shows in the desktop's notifications too, with "Done" and
    // "Repeat" as its actions: answered there, the notice is answered as by
    // its buttons; closed, it takes the notification with it.
    void Notify();
    // Breaks the link with the alarm, on both sides.
    void Unlink() override;

    void Button1Click();
    void Button2Click();
    void FormClose();

    // The alarm shown, not owned; the alarm clears it when it is freed first.
    TAlarm* Alarm = nullptr;

signals:
    // The notice has closed, while the program goes on.
    void Closed();

protected:
    // A notice asks the desktop for attention until it is answered.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc presses "Repeat".
    void reject() override;

private:
    std::unique_ptr<Ui::TAlarmDlg> ui;
    // The design's width, and what a language's longer texts add to it.
    int FWidth = 307;

    // The notice's size at 96 pixels per inch, scaled to the screen's,
    // centred on the screen.
    void Place(int height);
    double FScale = 1;
    // What a screen reader says when the notice opens: the message and
    // when it was due.
    QString Announcement() const;
    // When it was due: the late line when there is one.
    QString DueText() const;
    QString FDue;
    TAlarmBook* FBook = nullptr;
    TDesktopNotification* FNotification = nullptr;
};

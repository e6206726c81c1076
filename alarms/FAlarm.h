#pragma once

#include "alarm/Alarm.h"
#include "alarm/AlarmBook.h"

#include <QDialog>
#include <QString>
#include <QWidget>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace Ui {
class TAlarmDlg;
}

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
    // When the notice rang: for the moment `dueSecond` (seconds since 1970
    // UTC), at `nowMSecs`. It says so when that is late, and "Repeat" moves
    // the alarm on from that moment or from now; a notice not told moves it
    // on from its time.
    void SetRang(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone);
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
    struct TRang {
        qint64 Due;
        bool Late;
    };
    std::optional<TRang> FRang;
    // What a screen reader says when the notice opens: the message and
    // when it was due.
    QString Announcement() const;
    QString FDue;
    TAlarmBook* FBook = nullptr;
};

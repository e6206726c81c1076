#pragma once

#include "clock/ClockOptions.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TOptionsDlg;
}
class QContextMenuEvent;
class QMenu;
class QTreeWidgetItem;
class TAlarm;
class TAlarmBook;
struct TAlarmRecord;
class TDovrinForm;
class TFontDialog;

// The options dialog: created once at start, hidden, and shown modally for
// every opening. It edits working copies of the clock's settings and writes
// them back to the clock only on OK. Its controls are built when it is first
// shown: most runs of the clock never open it, and they would take more
// memory than the clock itself.
class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    // The "Alarms" page edits the alarms of the book, which outlives it.
    explicit TOptionsDlg(TAlarmBook& alarms, QWidget* parent = nullptr);
    ~TOptionsDlg() override;

    // Both exist once the controls are built.
    std::unique_ptr<Ui::TOptionsDlg> Ui;
    // Holds the working font between show and OK.
    TFontDialog* FontDialog = nullptr;

    // Builds the controls unless they are built already.
    void CreateControls();

    // Opens the dialog modally for a clock, the main one or a further one:
    // its "General" and "Desktop" pages show and set that clock's face and
    // place. The alarms, and what they do, are the main clock's whichever
    // clock it opens for; opened otherwise, it is for the main clock.
    int ShowFor(TDovrinForm& clock);

    void Button1Click();
    void FormShow();
    void FormClose();
    void BtQuitClick();
    void BtOKClick();
    void BtAboutClick();
    void rbTimeClick();
    void sbNewClick();
    void sbEditClick();
    void sbDeleteClick();
    void lvAlarmsDblClick();
    // Insert and Delete whatever the modifiers, Enter with Alt; the list's
    // own handling of the key follows.
    void lvAlarmsKeyDown(int key, Qt::KeyboardModifiers shift);
    // The "Clocks" page: a zone chosen in the list of zones becomes a row,
    // a clock from OK on; a row removed closes its clock on OK.
    void btAddClockClick();
    void btRemoveClockClick();

    // Esc and the close box end the dialog as Cancel does.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TAlarmBook& FAlarms;
    // The clock's options as the dialog shows them, taken from the clock on
    // show and handed back on OK.
    TClockOptions FClockOptions;
    // The clock the dialog is open for; none for the main clock.
    TDovrinForm* FClock = nullptr;
    TDovrinForm& Clock() const;

    // The "Clocks" page's rows: a further clock, or the zone of a new one.
    void LoadClockList();
    void ApplyClockList();

    // The list's menu of New, Edit and Delete.
    void BuildAlarmMenu();
    void ShowAlarmMenu(const QContextMenuEvent& event);
    QMenu* FAlarmMenu = nullptr;

    void UpdateFontLabel();
    void LoadDisplayMode();
    // The "Alarms" page works on its rows: they are built from the clock's
    // alarms on show, and the clock's alarms are built anew from them on OK.
    void LoadAlarmList();
    void ApplyAlarmList();
    // A row holds an alarm's texts and, beside them, the alarm's own value,
    // taken where the texts do not read back in the user's formats.
    void AlarmToItem(QTreeWidgetItem& item, const TAlarm& alarm);
    std::unique_ptr<TAlarm> ItemToAlarm(const QTreeWidgetItem& item) const;
    // The row of a stored record that could not be read: it can be deleted,
    // not edited, and goes back to the clock as it was.
    static std::unique_ptr<QTreeWidgetItem> UnreadRecordItem(const TAlarmRecord& record);
    // Every row's time and date whole.
    void FitColumns();
    void NewAlarm();
    void EditAlarm();
    void DeleteAlarm();
    QTreeWidgetItem* SelectedItem() const;
};

extern TOptionsDlg* OptionsDlg;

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

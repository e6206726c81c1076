#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TOptionsDlg;
}
class TFontDialog;

// The options dialog: created once at start, hidden, and shown modally for
// every opening. It edits working copies of the clock's settings and writes
// them back to the clock only on OK.
class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsDlg(QWidget* parent = nullptr);
    ~TOptionsDlg() override;

    std::unique_ptr<Ui::TOptionsDlg> Ui;
    // Holds the working font between show and OK.
    TFontDialog* FontDialog;

    void Button1Click();
    void FormShow();
    void FormClose();
    void BtQuitClick();
    void BtOKClick();
    void BtAboutClick();
    void rbTimeClick();

    // Esc and the close box end the dialog as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateFontLabel();
    void LoadDisplayMode();
    // The "Alarms" page: its rows from the clock's alarms on show, and the
    // clock's alarms from its rows on OK.
    void LoadAlarmList();
    void ApplyAlarmList();
};

extern TOptionsDlg* OptionsDlg;

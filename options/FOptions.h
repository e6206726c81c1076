#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TOptionsDlg;
}

// The options dialog: created once at start, hidden, and shown modally for
// every opening.
class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsDlg(QWidget* parent = nullptr);
    ~TOptionsDlg() override;

    std::unique_ptr<Ui::TOptionsDlg> Ui;

    // Esc and the close box end the dialog as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TOptionsDlg* OptionsDlg;

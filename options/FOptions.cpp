#include "options/FOptions.h"

#include "platform/Forms.h"
#include "ui_FOptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TOptionsDlg* OptionsDlg = nullptr;

TOptionsDlg::TOptionsDlg(QWidget* parent) : QDialog(parent), Ui(std::make_unique<::Ui::TOptionsDlg>())
{
    Ui->setupUi(this);
    setFixedSize(352, 223);
    connect(Ui->BtOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Ui->BtCancel, &QPushButton::clicked, this, &TOptionsDlg::reject);
}

TOptionsDlg::~TOptionsDlg() = default;

void TOptionsDlg::reject()
{
    done(mrCancel);
}

void TOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

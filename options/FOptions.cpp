#include "options/FOptions.h"

#include "clock/FMain.h"
#include "options/AboutBox.h"
#include "platform/Application.h"
#include "platform/ColorNames.h"
#include "platform/DesignFont.h"
#include "platform/FontDialog.h"
#include "platform/Forms.h"
#include "ui_FOptions.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <limits>

TOptionsDlg* OptionsDlg = nullptr;

namespace {

QRect Scaled(const QRect& rect, double scale)
{
    return QRect(qRound(rect.x() * scale), qRound(rect.y() * scale), qRound(rect.width() * scale),
        qRound(rect.height() * scale));
}

// The layout is given at 96 pixels per inch; other screens get it scaled,
// as the clock's size is.
void ScaleControls(QWidget& parent, double scale)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(Scaled(child->geometry(), scale));
        if (auto* pages = qobject_cast<QTabWidget*>(child))
            for (int i = 0; i < pages->count(); ++i)
                ScaleControls(*pages->widget(i), scale);
        else if (qobject_cast<QGroupBox*>(child))
            ScaleControls(*child, scale);
    }
}

} // namespace

TOptionsDlg::TOptionsDlg(QWidget* parent)
    : QDialog(parent)
    , Ui(std::make_unique<::Ui::TOptionsDlg>())
    , FontDialog(new TFontDialog(this))
{
    Ui->setupUi(this);
    // A fixed dialog border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const double scale = logicalDpiY() / 96.0;
    if (scale != 1.0)
        ScaleControls(*this, scale);
    setFixedSize(qRound(352 * scale), qRound(223 * scale));

    const QFont regular = DesignFont(QStringLiteral("MS Sans Serif"), PointsToPixels(8, logicalDpiY()));
    setFont(regular);
    // The two group boxes have their captions in bold, their contents in the
    // regular font.
    QFont bold = regular;
    bold.setBold(true);
    QFont plain = regular;
    plain.setBold(false); // not taken from the box
    for (QGroupBox* box : {Ui->GroupBox1, Ui->GroupBox2}) {
        box->setFont(bold);
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setFont(plain);
    }
    // A mask of any length.
    Ui->eCustom->setMaxLength(std::numeric_limits<int>::max());
    Ui->lvAlarms->setColumnWidth(0, 75);
    Ui->lvAlarms->setColumnWidth(1, 75);
    Ui->lvAlarms->setColumnWidth(2, 150);

    connect(Ui->BtOK, &QPushButton::clicked, this, [this] { Guard([this] { BtOKClick(); }); });
    connect(Ui->BtCancel, &QPushButton::clicked, this, &TOptionsDlg::reject);
    connect(Ui->BtQuit, &QPushButton::clicked, this, [this] { Guard([this] { BtQuitClick(); }); });
    connect(Ui->BtAbout, &QPushButton::clicked, this, [this] { Guard([this] { BtAboutClick(); }); });
    connect(Ui->Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    // Checked by a click, a key or in code: the edit box follows each way.
    for (QRadioButton* button : {Ui->rbTime, Ui->rbTimeDate, Ui->rbCustom})
        connect(button, &QRadioButton::toggled, this, [this] { Guard([this] { rbTimeClick(); }); });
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
    Guard([this] { FormShow(); });
}

void TOptionsDlg::closeEvent(QCloseEvent* event)
{
    Guard([this] { FormClose(); });
    QDialog::closeEvent(event);
}

void TOptionsDlg::FormShow()
{
    FontDialog->Font = DovrinForm->FClockFont;
    UpdateFontLabel();
    LoadAlarmList();
    LoadDisplayMode();
    Ui->cbOnTop->setChecked(DovrinForm->FAlarmsOnTop);
    Ui->cbSmartDraw->setChecked(DovrinForm->FSmartDraw);
    Ui->PageControl1->setCurrentWidget(Ui->TabSheet1);
    Ui->lvAlarms->setFocus();
}

void TOptionsDlg::FormClose()
{
    // Closing only hides the dialog: it lives until the program ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TOptionsDlg::UpdateFontLabel()
{
    const TFont& font = FontDialog->Font;
    QString style;
    if (font.Style & fsBold)
        style += QStringLiteral("bold");
    if (font.Style & fsItalic)
        style += QStringLiteral(" italic");
    style += QStringLiteral(", ") + ColorDescription(font.Color);
    Ui->lFont->setText(QStringLiteral("%1 %2, %3 pt").arg(font.Name, style).arg(font.Size));
}

void TOptionsDlg::LoadDisplayMode()
{
    const QChar mode = DovrinForm->FDtFormat;
    if (mode == u'C')
        Ui->rbCustom->setChecked(true);
    else if (mode == u'D')
        Ui->rbTimeDate->setChecked(true);
    else if (mode == u'T')
        Ui->rbTime->setChecked(true);
    Ui->eCustom->setText(DovrinForm->FDtFormatMask);
    rbTimeClick();
}

void TOptionsDlg::rbTimeClick()
{
    Ui->eCustom->setEnabled(Ui->rbCustom->isChecked());
}

void TOptionsDlg::Button1Click()
{
    if (FontDialog->Execute())
        UpdateFontLabel();
}

void TOptionsDlg::LoadAlarmList() {}

void TOptionsDlg::ApplyAlarmList() {}

void TOptionsDlg::BtOKClick()
{
    EndModalAfter(*this, mrOk, [this] {
        // What is set here is saved at close even where the settings could
        // not all be read at start.
        DovrinForm->SettingsEdited();
        DovrinForm->FClockFont = FontDialog->Font;
        ApplyAlarmList();
        DovrinForm->FAlarmsOnTop = Ui->cbOnTop->isChecked();
        DovrinForm->FSmartDraw = Ui->cbSmartDraw->isChecked();
        DovrinForm->FDtFormat = Ui->rbTime->isChecked() ? u'T' : Ui->rbTimeDate->isChecked() ? u'D' : u'C';
        DovrinForm->FDtFormatMask = Ui->eCustom->text();
        DovrinForm->FLastText.clear();
    });
}

void TOptionsDlg::BtQuitClick()
{
    // Ended as Cancel: nothing of the working copies reaches the clock,
    // whose close saves its own settings and ends the program.
    done(mrCancel);
    DovrinForm->close();
}

void TOptionsDlg::BtAboutClick()
{
    ShowAboutBox(*this);
}

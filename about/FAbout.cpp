#include "about/FAbout.h"

#include "about/VerInfo.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/DesignFont.h"
#include "platform/desktop/Forms.h"
#include "platform/desktop/Icons.h"
#include "platform/desktop/Links.h"
#include "platform/desktop/TextFit.h"

#include "ProductInfo.h"
#include "ui_FAbout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <utility>

void TClickLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier)
        emit Click();
    else
        QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

// Qt sends the release to the label that was pressed, wherever the pointer is by then, so the
// rect() test drops a press that was dragged off the label.
void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const double scale = DesignScale(*this);
    ScaleLayout(*this, scale);
    const QFont font = DesignFont(QStringLiteral("MS Sans Serif"), PointsToPixels(8, logicalDpiY()));
    setFont(font);
    QFont product = font;
    product.setBold(true);
    product.setPixelSize(PointsToPixels(10, logicalDpiY()));
    ui->ProductName->setFont(product);
    const int extra = FitTexts(*this);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    ui->ProgramIcon->setPixmap(ProgramPicture());
    // The form file cannot hold a text of one blank.
    ui->LVersion->setText(QStringLiteral(" "));

    // Labels take the size of their text; the version label keeps its own.
    for (QLabel* label : ui->Panel1->findChildren<QLabel*>())
        if (label != ui->LVersion && label != ui->ProgramIcon && !qobject_cast<TClickLabel*>(label))
            label->adjustSize();

    ui->URL->setText(QStringLiteral(MIRELLE_HOMEPAGE_URL));
    ui->Mail->setText(QStringLiteral("mailto:") + QStringLiteral(MIRELLE_MAIL_ADDRESS));
    for (auto [link, label] : {std::pair{ui->URL, ui->Label1}, {ui->Mail, ui->Label2}}) {
        QFont underlined = font;
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette colours = link->palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
        link->setPalette(colours);
        // Reached by Tab and opened by Enter or Space; read as a link by the
        // line above it, which says what it is for, the address after it.
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleDescription(link->text());
        SetAccessibleRole(*link, {QAccessible::Link, [label] { return label->text(); }, [link] { emit link->Click(); }});
        // An address longer than the design's takes the width it needs, up to
        // the panel's, and wraps below it from there.
        const int room = ui->Panel1->width() - 2 * link->x();
        const int width = std::clamp(link->fontMetrics().horizontalAdvance(link->text()) + 1, link->width(), room);
        link->resize(width, std::max(link->height(), link->heightForWidth(width)));
    }
    connect(ui->URL, &TClickLabel::Click, this, [this] { Guard([this] { URLClick(ui->URL); }); });
    connect(ui->Mail, &TClickLabel::Click, this, [this] { Guard([this] { MailClick(ui->Mail); }); });
    connect(ui->OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    // Enter closes the box as it opens; the links come after a Tab.
    ui->OKButton->setFocus();

    setFixedSize(qRound(298 * scale) + extra, qRound(211 * scale));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
        QGuiApplication::primaryScreen()->geometry()));
    Guard([this] { FormCreate(this); });
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate(QObject*)
{
    const TVersionInfo info(QCoreApplication::applicationFilePath());
    ui->LVersion->setText(VersionNumberToString(info.FileVersionNumber()));
    // A screen reader reads a box's loose lines as it opens, but not the
    // single words: the product's line carries its version for it.
    ui->ProductName->setAccessibleName(
        QStringLiteral("%1 %2 %3").arg(ui->ProductName->text(), ui->Version->text(), ui->LVersion->text()).simplified());
}

// Nothing is reported when the desktop cannot open a link.
void TAboutBox::URLClick(QObject*)
{
    OpenLink(ui->URL->text());
}

void TAboutBox::MailClick(QObject*)
{
    OpenLink(ui->Mail->text());
}

void TAboutBox::reject()
{
    done(mrCancel);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // QDialog would turn Esc into reject() and so into mrCancel; the click gives mrOk.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->OKButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The pictures are built into the forms' library, which the linker would
// leave out unless something asks for them by name.
static void LoadProgramIcon()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(ProgramIcon);
        return true;
    }();
    (void)loaded;
}

QIcon ProgramIcon()
{
    // This comes before the folder is listed: an unregistered resource has no folder, and the list
    // would be empty.
    LoadProgramIcon();
    QStringList pictures;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icons/window")).entryInfoList(QDir::Files))
        pictures << picture.filePath();
    return PictureFilesIcon(pictures, "png");
}

QPixmap ProgramPicture()
{
    LoadProgramIcon();
    return QPixmap(QStringLiteral(":/icons/mirelle-32-16colours.png"));
}

#include "platform/desktop/FontDialog.h"

#include "platform/desktop/Application.h"
#include "platform/desktop/ColorNames.h"
#include "platform/desktop/Forms.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr TColor BasicColors[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// The item that opens the colour dialog carries no colour.
constexpr int CustomItem = -1;

QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPalette().color(QPalette::WindowText));
    if (color != clNone)
        painter.setBrush(ColorToQColor(color));
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// Qt's font dialog as one part of another: the keys that would end it (Esc,
// Enter) go to the dialog it is part of, and what would end it (Enter in its
// lists) ends that dialog. Ended itself, it would hide, and the dialog
// would show only its colour from then on.
class TFontPanel : public QFontDialog {
public:
    explicit TFontPanel(QDialog* owner)
        : QFontDialog(owner)
        , FOwner(owner)
    {
    }

    void done(int result) override { FOwner->done(result == Accepted ? mrOk : mrCancel); }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    QDialog* FOwner;
};

} // namespace

TFontDialog::TFontDialog(QWidget* parent)
    : QDialog(parent)
    , FPanel(new TFontPanel(this))
    , FColorBox(new QComboBox(this))
{
    setWindowTitle(tr("Font"));
    // A native or themed dialog would come up on its own and drop the
    // effects; embedded, it is one part of this one.
    FPanel->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    FPanel->setWindowFlags(Qt::Widget);
    FPanel->setSizeGripEnabled(false);
    FPanel->setObjectName(QStringLiteral("FontPanel"));
    // Still a dialog to a screen reader, inside this one: it says whose.
    FPanel->setAccessibleName(tr("Font"));
    // Any size may be typed, not only those up to Qt's 512.
    for (QLineEdit* edit : FPanel->findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(edit->validator()))
            edit->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), edit));
    NameFontLists();
    FColorBox->setObjectName(QStringLiteral("ColorBox"));
    FColorBox->setMinimumContentsLength(12);
    connect(FColorBox, &QComboBox::activated, this, [this](int index) { Guard([=, this] { ColorActivated(index); }); });

    auto* colorLabel = new QLabel(tr("C&olor:"), this);
    colorLabel->setBuddy(FColorBox);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(FColorBox);
    colorRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, &TFontDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPanel);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

void TFontDialog::NameFontLists()
{
    // Qt's panel stands each label above its box and the box above its
    // list, a column each: a screen reader hears both by the label.
    auto* grid = qobject_cast<QGridLayout*>(FPanel->layout());
    if (!grid)
        return;
    for (int i = 0; i < grid->count(); ++i) {
        auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        if (!label || !label->buddy())
            continue;
        int row, column, rows, columns;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        const QString name = label->text().remove(QLatin1Char('&'));
        for (const int below : {row + 1, row + 2})
            if (QLayoutItem* item = grid->itemAtPosition(below, column))
                if (qobject_cast<QLineEdit*>(item->widget()) || qobject_cast<QAbstractItemView*>(item->widget()))
                    item->widget()->setAccessibleName(name);
    }
}

void TFontDialog::reject()
{
    done(mrCancel);
}

bool TFontDialog::Execute()
{
    // Opened on the face of the font's style by the name the family gives
    // it ("Book" rather than "Regular", say): a font without a face name
    // opens on the family's first face, slanted or condensed as it may be.
    QFont font = Font.ToQFont();
    font.setStyleName(QFontInfo(font).styleName());
    FPanel->setCurrentFont(font);
    const QFont shown = FPanel->currentFont();
    FShownFamily = shown.family();
    FShownFace = shown.styleName();
    FShownSize = shown.pointSize();
    SelectColor(Font.Color);
    FColorChanged = false;
    if (ShowModal(*this) != mrOk)
        return false;
    TakeChoice();
    return true;
}

void TFontDialog::SelectColor(TColor color)
{
    // The sixteen, led by the colour to show when it is none of them.
    FColorBox->clear();
    if (std::find(std::begin(BasicColors), std::end(BasicColors), color) == std::end(BasicColors))
        FColorBox->addItem(Swatch(color), ColorDescription(color), color);
    for (const TColor basic : BasicColors)
        FColorBox->addItem(Swatch(basic), ColorDescription(basic), basic);
    FColorBox->addItem(tr("Custom..."), CustomItem);
    FLastColorIndex = FColorBox->findData(color);
    FColorBox->setCurrentIndex(FLastColorIndex);
}

TColor TFontDialog::ChosenColor() const
{
    return FColorBox->itemData(FLastColorIndex).toInt();
}

void TFontDialog::ColorActivated(int index)
{
    if (FColorBox->itemData(index).toInt() != CustomItem) {
        FLastColorIndex = index;
        FColorChanged = true;
        return;
    }
    QColorDialog picker(ColorToQColor(ChosenColor()), this);
    picker.setOption(QColorDialog::DontUseNativeDialog);
    if (ShowModal(picker) != mrOk) {
        FColorBox->setCurrentIndex(FLastColorIndex);
        return;
    }
    SelectColor(QColorToColor(picker.currentColor()));
    FColorChanged = true;
}

void TFontDialog::TakeChoice()
{
    const QFont chosen = FPanel->currentFont();
    if (chosen.family() != FShownFamily)
        Font.Name = chosen.family();
    if (chosen.pointSize() != FShownSize)
        Font.Size = chosen.pointSize();
    TFontStyles style = Font.Style & (fsBold | fsItalic);
    if (chosen.styleName() != FShownFace) {
        style = 0;
        if (chosen.bold())
            style |= fsBold;
        if (chosen.italic())
            style |= fsItalic;
    }
    if (chosen.underline())
        style |= fsUnderline;
    if (chosen.strikeOut())
        style |= fsStrikeOut;
    Font.Style = style;
    if (FColorChanged)
        Font.Color = ChosenColor();
}

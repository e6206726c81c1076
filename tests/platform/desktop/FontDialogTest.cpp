/*
 * Drives the font dialog as a user would and checks what it shows and what it hands back. A test
 * puts a TFont into the dialog, runs it modally through the fixture's Execute with a callback that
 * acts on the open controls, and then compares the same Font field. Values seen while the dialog
 * is open are copied to locals and checked after it closes. The callback has to end the dialog,
 * since Execute returns only then.
 */
#include "TestAccessibility.h"
#include "TestFormats.h"

#include "platform/desktop/FontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so Dialog starts fresh there. Within one
// test, later Execute calls go on with the same Dialog and the Font that the earlier ones left.
class FontChooser : public testing::Test {
protected:
    TFontDialog Dialog;

    // Found by object name, here and in Colors: a renamed object gives null, which most callers
    // would dereference.
    QFontDialog* Panel() const { return Dialog.findChild<QFontDialog*>(QStringLiteral("FontPanel")); }
    QComboBox* Colors() const { return Dialog.findChild<QComboBox*>(QStringLiteral("ColorBox")); }

    void Press(QDialogButtonBox::StandardButton which) const
    {
        // The lookup gives no name, and findChild prefers the most direct match, so a button box
        // of the dialog's own wins over one nested inside the font panel.
        Dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    // Runs `whileOpen` with the dialog open, then Execute's answer.
    bool Execute(const std::function<void()>& whileOpen)
    {
        bool ran = false;
        // Queued before the modal call, because nothing after that call runs until the dialog
        // closes. The zero timer fires once the dialog's event loop turns, and ran stays false if
        // the callback never came or came while the dialog was hidden.
        QTimer::singleShot(0, &Dialog, [&] {
            ran = Dialog.isVisible();
            whileOpen();
        });
        const bool confirmed = Dialog.Execute();
        EXPECT_TRUE(ran);
        return confirmed;
    }

    // Picks an item of the colour list as a click in its popup does.
    void ChooseColor(const QString& text) const
    {
        QComboBox* box = Colors();
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so the signal is sent by hand afterwards.
        box->setCurrentIndex(target);
        emit box->activated(target);
    }

    QStringList ColorTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Colors()->count(); ++i)
            texts << Colors()->itemText(i);
        return texts;
    }
};

// In the order the list shows them, which the tests compare exactly. The keyboard test also needs
// Lime to come right after Red.
const QStringList Basic = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red",
    "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};

TEST_F(FontChooser, EmbedsQtsOwnDialogWithItsEffects)
{
    ASSERT_NE(Panel(), nullptr);
    // Only Qt's own widget version can sit inside another dialog. Without its buttons, the outer
    // dialog's OK and Cancel are the ones that decide.
    EXPECT_TRUE(Panel()->testOption(QFontDialog::DontUseNativeDialog));
    EXPECT_TRUE(Panel()->testOption(QFontDialog::NoButtons));
    EXPECT_FALSE(Panel()->isWindow());
    // Underline and strikeout.
    QStringList effects;
    for (const QCheckBox* box : Panel()->findChildren<QCheckBox*>())
        effects << box->text().remove(QLatin1Char('&'));
    effects.sort();
    EXPECT_EQ(effects, (QStringList{"Strikeout", "Underline"}));
}

TEST_F(FontChooser, StartsFromTheFontsAttributesAndColour)
{
    // Teal is one of the sixteen, so the list expected below has no extra entry at its head.
    Dialog.Font = TFont{QStringLiteral("Liberation Serif"), 24, fsBold | fsItalic | fsUnderline | fsStrikeOut, clTeal};
    QFont shown;
    QStringList colors;
    QString color;
    EXPECT_FALSE(Execute([&] {
        shown = Panel()->currentFont();
        colors = ColorTexts();
        color = Colors()->currentText();
        Press(QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(shown.family(), "Liberation Serif");
    EXPECT_EQ(shown.pointSize(), 24);
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(shown.italic());
    EXPECT_TRUE(shown.underline());
    EXPECT_TRUE(shown.strikeOut());
    EXPECT_EQ(colors, Basic + QStringList{"Custom..."});
    EXPECT_EQ(color, "Teal");
}

TEST_F(FontChooser, AColourNoneOfTheSixteenLeadsTheListByItsName)
{
    // The three cases share one dialog. Each exact comparison therefore also shows that the
    // leading entry of the case before is gone: the second list starts with 00123456 and holds no
    // WindowText.
    const std::pair<TColor, const char*> cases[] = {{clWindowText, "WindowText"}, {0x00123456, "00123456"},
        {clNone, "None"}};
    for (const auto& [value, name] : cases) {
        Dialog.Font.Color = value;
        QStringList colors;
        QString color;
        EXPECT_FALSE(Execute([&] {
            colors = ColorTexts();
            color = Colors()->currentText();
            Press(QDialogButtonBox::Cancel);
        }));
        EXPECT_EQ(colors, QStringList{name} + Basic + QStringList{"Custom..."});
        EXPECT_EQ(color, name);
    }
}

TEST_F(FontChooser, OkTakesTheChosenAttributesAndTheColourOnlyWhenChanged)
{
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, fsUnderline, clWindowText};
    EXPECT_TRUE(Execute([&] {
        // Built without underline, so the fsUnderline set above must be gone from the result: the
        // styles are replaced, not added to.
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(30);
        font.setBold(true);
        font.setStrikeOut(true);
        Panel()->setCurrentFont(font);
        Press(QDialogButtonBox::Ok);
    }));
    // The colour stays what it was, a system colour included.
    EXPECT_EQ(Dialog.Font, (TFont{QStringLiteral("Liberation Serif"), 30, fsBold | fsStrikeOut, clWindowText}));

    EXPECT_TRUE(Execute([&] {
        ChooseColor(QStringLiteral("Lime"));
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(Dialog.Font, (TFont{QStringLiteral("Liberation Serif"), 30, fsBold | fsStrikeOut, clLime}));
}

// Families whose plain face is not called "Regular" ("Book") and whose
// first listed face is a slanted or condensed one: the chooser opens on the
// face of the font's own style, and a new colour changes nothing else.
TEST_F(FontChooser, AFamilyWithoutARegularFaceKeepsTheStyleWhenOnlyTheColourChanges)
{
    const QString families[] = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
        QStringLiteral("DejaVu Sans Mono")};
    // Underline and strikeout are effects and not faces, so those two rows must open on the same
    // face as plain and bold.
    const TFontStyles styles[] = {0, fsBold, fsItalic, fsBold | fsItalic, fsUnderline, fsBold | fsStrikeOut};
    for (const QString& family : families) {
        ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
        // Guards the premise: with a Regular face installed, the test would pass without trying
        // the case it is for.
        ASSERT_FALSE(QFontDatabase::styles(family).contains(QStringLiteral("Regular"))) << family.toStdString();
        for (const TFontStyles style : styles) {
            SCOPED_TRACE(testing::Message() << family.toStdString() << " style " << style);
            Dialog.Font = TFont{family, 24, style, clRed};
            QFont shown;
            EXPECT_TRUE(Execute([&] {
                shown = Panel()->currentFont();
                ChooseColor(QStringLiteral("Blue"));
                Press(QDialogButtonBox::Ok);
            }));
            EXPECT_EQ(shown.family(), family);
            EXPECT_EQ(shown.bold(), bool(style & fsBold));
            EXPECT_EQ(shown.italic(), bool(style & fsItalic));
            // A condensed face can report the same family, weight and slant, so only the style
            // name tells it apart.
            EXPECT_FALSE(shown.styleName().contains(QStringLiteral("Condensed"))) << shown.styleName().toStdString();
            EXPECT_EQ(Dialog.Font, (TFont{family, 24, style, clBlue}));
        }
    }
}

TEST_F(FontChooser, TheKeyboardPicksAColourToo)
{
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
    EXPECT_TRUE(Execute([&] {
        Colors()->setFocus();
        // Red is entry 9 of the list, counted from 0, and one step down is Lime at 10. The combo
        // box emits activated for a key by itself, so nothing is sent by hand here.
        QTest::keyClick(Colors(), Qt::Key_Down);
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(Dialog.Font.Color, clLime);
}

TEST_F(FontChooser, CancelChangesNothing)
{
    const TFont before{QStringLiteral("Liberation Sans"), 18, fsItalic, clNavy};
    Dialog.Font = before;
    EXPECT_FALSE(Execute([&] {
        // Both the font and the colour are changed first, so that the comparison of the whole
        // TFont covers each of them.
        Panel()->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 40, QFont::Bold));
        ChooseColor(QStringLiteral("Yellow"));
        Press(QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(Dialog.Font, before);
    // Esc is Cancel.
    EXPECT_FALSE(Execute([&] {
        ChooseColor(QStringLiteral("Yellow"));
        QTest::keyClick(&Dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(Dialog.Font, before);
}

TEST_F(FontChooser, StaysWholeAfterEveryWayOfLeavingItFromItsBoxesAndLists)
{
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
    // Where the key is pressed: the box or the list named; and whether the
    // key confirms.
    const struct {
        const char* Name;
        // An edit box and its list carry the same accessible name, so this flag picks the
        // QLineEdit or the other widget.
        bool Box;
        Qt::Key Key;
        bool Confirms;
    } cases[] = {
        {"Font", false, Qt::Key_Escape, false},
        {"Size", true, Qt::Key_Escape, false},
        {"Font style", false, Qt::Key_Escape, false},
        {"Font", false, Qt::Key_Return, true},
        {"Font style", false, Qt::Key_Enter, true},
        {"Size", true, Qt::Key_Return, true},
    };
    for (const auto& c : cases) {
        const bool confirmed = Execute([&] {
            QWidget* control = nullptr;
            for (QWidget* widget : Panel()->findChildren<QWidget*>())
                if (widget->accessibleName() == QLatin1String(c.Name) && bool(qobject_cast<QLineEdit*>(widget)) == c.Box)
                    control = widget;
            ASSERT_NE(control, nullptr) << c.Name;
            control->setFocus();
            QTest::keyClick(control, c.Key);
            // What the key did not close, Cancel does.
            if (Dialog.isVisible())
                Press(QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(confirmed, c.Confirms) << c.Name << " " << c.Key;
        // Shown again, the font panel is there beside the colour.
        Dialog.show();
        // The panel is itself a QDialog, which Esc or Return could close on its own. A child
        // hidden that way stays hidden when its parent is shown again, and the dialog would come
        // back with the colour alone.
        EXPECT_TRUE(Panel()->isVisible()) << c.Name << " " << c.Key;
        Dialog.hide();
    }
}

TEST_F(FontChooser, ACustomColourComesFromQtsColourDialog)
{
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
    QStringList colors;
    EXPECT_TRUE(Execute([&] {
        // Queued before the choice, because ChooseColor does not return until the picker is
        // closed. This second timer runs inside the picker's own event loop.
        QTimer::singleShot(0, &Dialog, [&] {
            auto* picker = Dialog.findChild<QColorDialog*>();
            ASSERT_NE(picker, nullptr);
            EXPECT_TRUE(picker->isVisible());
            EXPECT_TRUE(picker->testOption(QColorDialog::DontUseNativeDialog));
            EXPECT_EQ(picker->currentColor(), QColor(255, 0, 0));
            picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
            picker->accept();
        });
        ChooseColor(QStringLiteral("Custom..."));
        colors = ColorTexts();
        Press(QDialogButtonBox::Ok);
    }));
    // A TColor holds red in its lowest byte: red 12, green 34 and blue 56 in hex make 563412. The
    // list shows the same value padded to eight digits.
    EXPECT_EQ(Dialog.Font.Color, 0x563412);
    EXPECT_EQ(colors, QStringList{"00563412"} + Basic + QStringList{"Custom..."});
}

TEST_F(FontChooser, ACancelledCustomColourKeepsTheColourShownBefore)
{
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
    QString color;
    EXPECT_TRUE(Execute([&] {
        QTimer::singleShot(0, &Dialog, [&] { Dialog.findChild<QColorDialog*>()->reject(); });
        ChooseColor(QStringLiteral("Custom..."));
        // Read after the picker is gone: the box must have moved back from the Custom entry to
        // Red.
        color = Colors()->currentText();
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(color, "Red");
    EXPECT_EQ(Dialog.Font.Color, clRed);
}

TEST_F(FontChooser, AMissingFontShowsASubstituteAndKeepsItsName)
{
    Dialog.Font = TFont{QStringLiteral("No Such Font Mirelle"), 18, fsBold, clRed};
    QString shown;
    EXPECT_TRUE(Execute([&] {
        // The panel can show only an installed family, so the substitute's name must not reach
        // Font.Name when OK is pressed with the font untouched.
        shown = Panel()->currentFont().family();
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_NE(shown, "No Such Font Mirelle");
    EXPECT_TRUE(QFontDatabase::families().contains(shown)) << shown.toStdString();
    EXPECT_EQ(Dialog.Font.Name, "No Such Font Mirelle");

    // Until the user picks another.
    EXPECT_TRUE(Execute([&] {
        Panel()->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 18));
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(Dialog.Font.Name, "Liberation Mono");
}

TEST_F(FontChooser, SizesHaveNoLimits)
{
    // Neither value may be clamped on its way through the panel when nothing but OK is pressed.
    for (const int size : {0, 5000}) {
        Dialog.Font = TFont{QStringLiteral("Liberation Sans"), size, 0, clRed};
        EXPECT_TRUE(Execute([&] { Press(QDialogButtonBox::Ok); }));
        EXPECT_EQ(Dialog.Font.Size, size);
    }
    // A size typed beyond Qt's own 512 is taken too.
    Dialog.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
    EXPECT_TRUE(Execute([&] {
        // The size box is recognised by its integer validator. Its text is selected first so that
        // the typed digits replace the 18 instead of joining it.
        for (QLineEdit* edit : Panel()->findChildren<QLineEdit*>())
            if (qobject_cast<const QIntValidator*>(edit->validator())) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("7000"));
            }
        Press(QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(Dialog.Font.Size, 7000);
}

} // namespace

TEST_F(FontChooser, AScreenReaderHearsEveryBoxAndListByItsLabelAndEachAcceleratorIsTakenOnce)
{
    Dialog.show();
    QStringList heard = Controls(Dialog);
    // The colour is named by the label beside it.
    EXPECT_TRUE(heard.contains("ComboBox: Color:")) << qPrintable(heard.join(", "));
    EXPECT_EQ(Nameless(Dialog), QStringList());
    for (const char* named : {"EditableText: Font", "List: Font", "EditableText: Font style", "List: Font style",
             "EditableText: Size", "List: Size", "CheckBox: Strikeout", "CheckBox: Underline"})
        EXPECT_TRUE(heard.contains(named)) << named << " in " << qPrintable(heard.join(", "));
    // The label is found through its buddy, the link that lets its accelerator move the focus to
    // the colour box.
    QLabel* colorLabel = nullptr;
    for (QLabel* label : Dialog.findChildren<QLabel*>())
        if (label->buddy() == Colors())
            colorLabel = label;
    ASSERT_NE(colorLabel, nullptr);
    // The accelerator is the letter o, and the check below fails if another control in the dialog,
    // the embedded panel included, claims the same one.
    EXPECT_EQ(colorLabel->text(), "C&olor:");
    EXPECT_EQ(Clashes(Dialog), QStringList()) << Accelerators(Dialog).join(", ").toStdString();
}

TEST_F(FontChooser, TakesItsColoursFromTheDesktop)
{
    const TDesktopPalette contrast(HighContrast());
    // A chooser of its own, made after the contrast palette is in place: the fixture's Dialog was
    // already built before the test body began.
    TFontDialog chooser;
    chooser.show();
    EXPECT_EQ(ColoursNotFrom(chooser, QApplication::palette()), QStringList());
}

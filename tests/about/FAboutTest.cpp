/*
 * Tests the about box by building a real TAboutBox and reading its child widgets, which it finds
 * by object name. The fixture puts its own link opener in place for the length of a test, so a
 * click or key on a link ends up in a list instead of a browser or mail program, and it records
 * error messages as well. Tests that send clicks or keys show the box first and wait until it is
 * exposed. One test goes through the options dialog instead, where the box runs modally and must
 * be driven from inside its own event loop.
 */
#include "about/FAbout.h"
#include "clock/FMain.h"
#include "options/FOptions.h"

#include "ProductInfo.h"
#include "TestAccessibility.h"
#include "TestSupport.h"
#include "platform/desktop/Links.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// Searches the whole tree under the box, so controls inside the panel are found too. A missing
// name, or one whose widget is not a T, fails the test by name and gives null. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
template <class T = QWidget>
T* Control(QWidget* box, const char* name)
{
    T* control = box->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

class AboutBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so it must not stay installed once the fixture is gone;
        // TearDown replaces it.
        SetLinkOpener([this](const QString& link) {
            Opened << link;
            return OpenerSucceeds;
        });
    }

    void TearDown() override { SetLinkOpener({}); }

    QStringList Opened;
    // What the opener reports back for each link. A test sets it to false to play a desktop that
    // cannot open the link; the link is recorded either way.
    bool OpenerSucceeds = true;
    // As a member it is in place before the test body builds a box, so messages raised during
    // construction are caught too.
    TErrorBoxRecorder Errors;
};

}

TEST_F(AboutBox, IsAFixedDialogCentredOnTheScreenInTheButtonFaceColour)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(298, 211));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_EQ(box.font().families().value(0), "MS Sans Serif");
    EXPECT_EQ(box.palette().color(QPalette::Window), box.palette().color(QPalette::Button));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // The sum of the horizontal and vertical distances may be 2 pixels, as QRect::center() rounds
    // down for even sizes: a box 298 wide that starts at x = 0 has its centre at 148, not 148.5.
    EXPECT_LE((box.geometry().center() - centre).manhattanLength(), 2);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AboutBox, HasItsControlsInTheirPlacesWithTheirTextsAndFonts)
{
    TAboutBox box;
    auto* panel = Control<QFrame>(&box, "Panel1");
    EXPECT_EQ(panel->geometry(), QRect(8, 8, 281, 165));
    EXPECT_EQ(panel->frameShape(), QFrame::Box);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panel->lineWidth(), 1);
    EXPECT_EQ(panel->midLineWidth(), 0);

    // Places are relative to the panel, the labels' parent. The position is checked exactly for
    // each label, but the size only as far as the label's kind allows, since text widths depend on
    // the font in use.
    const struct {
        const char* Name;
        QRect Place;
        QString Text;
        int PixelSize;
        bool Bold;
    } labels[] = {
        {"ProductName", {88, 12, 128, 16}, "Mirelle", 13, true},
        {"Version", {88, 36, 35, 13}, "Version", 11, false},
        {"LVersion", {128, 36, 109, 13}, MIRELLE_FILE_VERSION, 11, false},
        {"Notice", {8, 64, 176, 13}, QStringLiteral(u"Mirelle desktop clock \u00a9 2026"), 11, false},
        {"Label1", {8, 88, 110, 13}, "Visit my site for updates", 11, false},
        {"URL", {8, 104, 129, 13}, MIRELLE_HOMEPAGE_URL, 11, false},
        {"Label2", {8, 124, 178, 13}, "Mail me your comments or found bugs", 11, false},
        {"Mail", {8, 140, 115, 13}, QStringLiteral("mailto:") + MIRELLE_MAIL_ADDRESS, 11, false},
    };
    for (const auto& label : labels) {
        auto* control = Control<QLabel>(&box, label.Name);
        EXPECT_EQ(control->parentWidget(), panel) << label.Name;
        EXPECT_EQ(control->pos(), label.Place.topLeft()) << label.Name;
        // Measured in the label's own font, so the limits below follow whatever font the machine
        // supplies.
        const int needed = control->fontMetrics().horizontalAdvance(label.Text);
        if (control->inherits("TClickLabel")) {
            // A link keeps its design size unless its text needs more, up to the panel's edge.
            EXPECT_EQ(control->height(), label.Place.height()) << label.Name;
            // The panel is 281 wide and the links start at 8, which leaves 265 with the same
            // margin on the right. A URL that needs 100 may be 100 to 129 wide; one that needs 300
            // must be at least 265.
            EXPECT_GE(control->width(), std::min(needed, 265)) << label.Name;
            EXPECT_LE(control->width(), std::max(needed + 1, label.Place.width())) << label.Name;
        } else if (label.Name == std::string_view("LVersion")) {
            EXPECT_EQ(control->size(), label.Place.size());
        } else {
            // The others take the size of their text.
            EXPECT_GE(control->width(), needed) << label.Name;
            EXPECT_LE(control->width(), needed + 4) << label.Name;
            EXPECT_GE(control->height(), control->fontMetrics().height()) << label.Name;
            EXPECT_LE(control->height(), control->fontMetrics().height() + 2) << label.Name;
        }
        EXPECT_EQ(control->text(), label.Text) << label.Name;
        EXPECT_EQ(control->textFormat(), Qt::PlainText) << label.Name;
        EXPECT_EQ(control->font().pixelSize(), label.PixelSize) << label.Name;
        EXPECT_EQ(control->font().bold(), label.Bold) << label.Name;
    }

    auto* icon = Control<QLabel>(&box, "ProgramIcon");
    EXPECT_EQ(icon->parentWidget(), panel);
    EXPECT_EQ(icon->geometry(), QRect(12, 20, 32, 32));
    EXPECT_TRUE(icon->hasScaledContents());
    EXPECT_EQ(icon->alignment(), Qt::AlignCenter);
    // Compared as images because QPixmap has no comparison of its own.
    EXPECT_EQ(icon->pixmap().toImage(), ProgramPicture().toImage());

    auto* ok = Control<QPushButton>(&box, "OKButton");
    EXPECT_EQ(ok->geometry(), QRect(111, 180, 75, 25));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(AboutBox, TheLinksAreUnderlinedPlainTextInTheDesktopsLinkColourThatWrapsUnderAHand)
{
    // Blue as the desktop has it; in a high-contrast theme, its link colour.
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), QColor(0, 0, 255));
    // The application's palette is shared by all tests, so it is put back as soon as the box is
    // built. The links must still show the yellow that was in force during construction.
    const QPalette before = QApplication::palette();
    QPalette contrast = before;
    contrast.setColor(QPalette::Link, QColor(255, 255, 0));
    QApplication::setPalette(contrast);
    TAboutBox box;
    QApplication::setPalette(before);
    for (const char* name : {"URL", "Mail"}) {
        auto* link = Control<QLabel>(&box, name);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 255, 0)) << name;
        EXPECT_TRUE(link->font().underline()) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
        EXPECT_TRUE(link->wordWrap()) << name;
        EXPECT_EQ(link->textFormat(), Qt::PlainText) << name;
    }
}

TEST_F(AboutBox, TheProgramPictureIs32By32InSixteenColoursAndTheIconHasEveryMenuSize)
{
    const QImage picture = ProgramPicture().toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    // Gathers the distinct colours of the opaque pixels. Any other pixel must be fully
    // transparent, so half-transparent edges fail. The lower limit of 6 keeps a blank or nearly
    // plain picture from passing.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                colours << picture.pixel(x, y);
            else
                EXPECT_EQ(qAlpha(picture.pixel(x, y)), 0);
    EXPECT_GE(colours.size(), 6);
    EXPECT_LE(colours.size(), 16);

    QList<QSize> sizes = ProgramIcon().availableSizes();
    // QSize has no order of its own, and the check should not depend on the order in which the
    // icon lists its sizes.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, QList<QSize>({{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
}

TEST_F(AboutBox, EachLinkOpensExactlyItsTextAndAFailureKeepsTheBoxOpenSilently)
{
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    OpenerSucceeds = false;
    QTest::mouseClick(Control(&box, "URL"), Qt::LeftButton);
    QTest::mouseClick(Control(&box, "Mail"), Qt::LeftButton);
    // A right click must open nothing, so the list below holds two links after three clicks.
    QTest::mouseClick(Control(&box, "Mail"), Qt::RightButton);
    EXPECT_EQ(Opened, QStringList({MIRELLE_HOMEPAGE_URL, QStringLiteral("mailto:") + MIRELLE_MAIL_ADDRESS}));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AboutBox, OkEnterEscAndTheCloseBoxCloseIt)
{
    // The last way closes the native window, as the window system would, rather than calling the
    // dialog. That window exists only once the box has been shown.
    const std::pair<const char*, std::function<void(TAboutBox&)>> ways[] = {
        {"OK", [](TAboutBox& box) { QTest::mouseClick(Control(&box, "OKButton"), Qt::LeftButton); }},
        {"Enter", [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Esc", [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"close box", [](TAboutBox& box) { box.windowHandle()->close(); }},
    };
    // In the order of the ways above. Esc ends with 1 just as OK does, where QDialog's own
    // reject() would give 0; only closing the window gives 2.
    const int results[] = {1, 1, 1, 2};
    int i = 0;
    for (const auto& [name, closeIt] : ways) {
        TAboutBox box;
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box)) << name;
        closeIt(box);
        EXPECT_FALSE(box.isVisible()) << name;
        EXPECT_EQ(box.result(), results[i++]) << name;
    }
}

TEST_F(AboutBox, ABoxOpenedFromTheOptionsIsModalOverThemAndReleasedWhenItCloses)
{
    TAlarmBook alarms;
    DovrinForm = new TDovrinForm(alarms);
    OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    OptionsDlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(OptionsDlg));
    auto* about = Control<QPushButton>(OptionsDlg, "BtAbout");
    int seen = 0;
    // Repeated so that a box left behind by one round would show up in the checks after the loop.
    for (int i = 0; i < 10; ++i) {
        QPointer<TAboutBox> opened;
        // Queued before the click, because the click does not return until the modal box has
        // closed. The timer fires inside the box's event loop, checks the box and sends the Esc
        // that lets the click return.
        QTimer::singleShot(0, [&opened, &seen] {
            opened = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (!opened)
                return;
            ++seen;
            EXPECT_EQ(opened->parentWidget(), OptionsDlg);
            EXPECT_TRUE(opened->isModal());
            QTest::keyClick(opened, Qt::Key_Escape);
        });
        QTest::mouseClick(about, Qt::LeftButton);
        // A QPointer becomes null when its object is destroyed, so this shows that the box was
        // deleted and not just hidden. It would also be null if no box had opened, which the count
        // of 10 rules out.
        EXPECT_TRUE(opened.isNull()) << i;
    }
    EXPECT_EQ(seen, 10);
    EXPECT_TRUE(OptionsDlg->findChildren<TAboutBox*>().isEmpty());
    // The check above covers boxes that are children of the options dialog; this one covers those
    // that have lost their parent.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TAboutBox*>(window), nullptr);
    EXPECT_TRUE(OptionsDlg->isVisible());
    EXPECT_TRUE(Errors.Messages.isEmpty());
    delete DovrinForm;
    // Both globals are cleared so that no later test meets a pointer left over from this one.
    DovrinForm = nullptr;
    OptionsDlg = nullptr;
}

TEST_F(AboutBox, TheLinksAreReadAsLinksAndTheKeyboardOpensThem)
{
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Each read by the line above it, which says what it is for, and then
    // its address.
    EXPECT_EQ(Controls(box), (QStringList{"Link: Visit my site for updates", "Link: Mail me your comments or found bugs",
                                 "Button: OK"}));
    EXPECT_EQ(Control(&box, "URL")->accessibleDescription(), MIRELLE_HOMEPAGE_URL);
    EXPECT_EQ(Control(&box, "Mail")->accessibleDescription(), "mailto:" MIRELLE_MAIL_ADDRESS);
    EXPECT_EQ(AccessibleName(Control(&box, "ProgramIcon")), "Program icon");
    // Read as the box opens: the product's line says its version too.
    EXPECT_EQ(AccessibleName(Control(&box, "ProductName")), "Mirelle Version " MIRELLE_FILE_VERSION);
    // The line above each link says what it is for.
    EXPECT_EQ(Control<QLabel>(&box, "Label1")->buddy(), Control(&box, "URL"));
    EXPECT_EQ(Control<QLabel>(&box, "Label2")->buddy(), Control(&box, "Mail"));
    // Enter closes the box as it opens; Tab goes round the links.
    EXPECT_EQ(box.focusWidget(), Control(&box, "OKButton"));
    EXPECT_EQ(TabOrder(*Control(&box, "URL")), (QStringList{"URL", "Mail", "OKButton"}));
    // Enter on a link must open it and not press the default OK button, which is why the box has
    // to be visible afterwards.
    QTest::keyClick(Control(&box, "URL"), Qt::Key_Return);
    QTest::keyClick(Control(&box, "Mail"), Qt::Key_Space);
    EXPECT_EQ(Opened, (QStringList{MIRELLE_HOMEPAGE_URL, "mailto:" MIRELLE_MAIL_ADDRESS}));
    EXPECT_TRUE(box.isVisible());
    // And a screen reader's "Press".
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(Control(&box, "URL"));
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action may be carried out later from the event loop, so this waits up to two seconds for
    // a third entry after the two opened by keys.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Opened.size() == 3; }, 2000));
    EXPECT_EQ(Opened.value(2), MIRELLE_HOMEPAGE_URL);
}

TEST_F(AboutBox, TakesItsColoursFromTheDesktop)
{
    // Made before the box and destroyed after it, so the box is built and compared under the same
    // palette.
    const TDesktopPalette contrast(HighContrast());
    TAboutBox box;
    EXPECT_EQ(ColoursNotFrom(box, QApplication::palette()), QStringList());
}

// The options dialog of the real program on a real X server under a window
// manager: the user double-clicks the clock, changes the display mode and the
// colour, and leaves by "E&xit". What is checked is what the X server holds
// (the clock's shape, the pixels on the screen) and what the program leaves
// behind (its exit status, its settings file).
#include "TestFaces.h"
#include "TestSettings.h"
#include "clock/FMain.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "options/FOptions.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"

#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

void Xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void Click(QPoint at, int count = 1)
{
    Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", QString::number(count),
        "--delay", "80", "1"});
}

void Keys(const QStringList& keys)
{
    Xdotool(QStringList{"key", "--delay", "60"} + keys);
}

// A picture of the window for whoever reads the test's output; none of a
// window that never showed, which import would wait to be pointed at.
void Screenshot(xcb_window_t window, const QString& name)
{
    if (window == XCB_NONE)
        return;
    const QString file = QDir::temp().filePath(QStringLiteral("mirelle-%1.png").arg(name));
    QProcess import;
    import.start(QStringLiteral("import"), {"-window", QString::number(window), file});
    if (!import.waitForFinished(30000))
        import.kill();
    import.waitForFinished();
}

// Twice the frame's left edge and its width make the 1280 pixels of the
// screen's width, give or take the odd pixel; the same down.
bool Centred(QRect frame)
{
    const auto centred = [](int twiceEdgeAndSize, int screen) {
        return twiceEdgeAndSize >= screen - 1 && twiceEdgeAndSize <= screen + 1;
    };
    return centred(2 * frame.left() + frame.width(), 1280) && centred(2 * frame.top() + frame.height(), 1024);
}

class OptionsTest : public testing::Test {
protected:
    TAlarmBook Alarms;
    OptionsTest()
    {
        // The twin below shows the dialog as the program does, for the
        // places of its controls; it reads the clock form as the program's
        // dialog does.
        DovrinForm = new TDovrinForm(Alarms);
        DovrinForm->Timer1->stop();
        Twin.setAttribute(Qt::WA_DontShowOnScreen);
    }

    ~OptionsTest() override
    {
        Program.reset();
        delete DovrinForm;
        DovrinForm = nullptr;
    }

    // The program with a settings file of its own, in the regional formats
    // of `locale` where one is given.
    void Start(const QByteArray& settings, const QString& locale = {}, const QString& language = {})
    {
        WriteRaw(Config.path() + QStringLiteral("/Brask/Dovrin.conf"), "[Options]\n" + settings);
        QProcessEnvironment environment;
        if (!locale.isEmpty())
            environment.insert(QStringLiteral("LC_ALL"), locale);
        if (!language.isEmpty())
            environment.insert(QStringLiteral("LANGUAGE"), language);
        Program.emplace(Config.path(), TStartup{.Environment = environment});
        Clock = Program->Window();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !X.Shape(Clock).isEmpty(); }, 5000));
    }

    // A double-click on a glyph, aimed by where the X server has the clock.
    xcb_window_t OpenOptions(const QString& title = QStringLiteral("Options"))
    {
        const QRect glyph = *X.Shape(Clock).begin();
        Click(X.Geometry(Clock).topLeft() + glyph.center(), 2);
        const xcb_window_t dialog = Program->AwaitWindow(title.toUtf8());
        // Its window is mapped a moment before the window manager frames it,
        // and it is centred once framed.
        (void)QTest::qWaitFor([&] { return Centred(X.Frame(dialog)); }, 10000);
        return dialog;
    }

    // Where a control of the dialog is on the screen, by the twin's layout.
    QPoint OnScreen(xcb_window_t dialog, const char* control)
    {
        auto* widget = Twin.findChild<QWidget*>(QLatin1String(control));
        EXPECT_NE(widget, nullptr) << control;
        return X.Geometry(dialog).topLeft() + widget->mapTo(&Twin, widget->rect().center());
    }

    QPoint GeneralTab(xcb_window_t dialog)
    {
        auto* tabs = Twin.findChild<QTabBar*>();
        return X.Geometry(dialog).topLeft() + tabs->mapTo(&Twin, tabs->tabRect(1).center());
    }

    // The face the clock shows for a text, drawn as the clock draws it.
    static QRegion FaceOf(const QString& text, QSize size)
    {
        return FaceShape(TFont{QStringLiteral("Liberation Sans"), 18, 0, clBlack}, text, size);
    }

    TXView X;
    QTemporaryDir Config;
    std::optional<TProgram> Program;
    xcb_window_t Clock = XCB_NONE;
    TOptionsDlg Twin{Alarms};
};

TEST_F(OptionsTest, TheModeAndTheColourChosenAppearAtOnceAndAreSavedByExit)
{
    WindowManager wm;
    Start("FontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nNormPos=\"200,300,321,331\"\n");
    Twin.show();
    Twin.findChild<QTabWidget*>()->setCurrentIndex(1);

    // "General", "Time and date", OK.
    xcb_window_t dialog = OpenOptions();
    Click(GeneralTab(dialog));
    Click(OnScreen(dialog, "rbTimeDate"));
    QTest::qWait(200);
    Screenshot(dialog, QStringLiteral("options-general"));
    Click(OnScreen(dialog, "BtOK"));
    Program->AwaitGone("Options");
    // Within two ticks the server holds the shape of the date and time; the
    // text is the program's own moment, so it is looked for at each second
    // the program may have drawn.
    const auto showsDateAndTime = [this] {
        const QRegion shape = X.Shape(Clock);
        const QSize size = X.Geometry(Clock).size();
        const TDateTime now = Now();
        for (const TDateTime moment : {now, now - 1.0 / 86400})
            if (SameArea(shape, FaceOf(FormatDateTime(QStringLiteral("dddddd tt"), moment), size)))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(showsDateAndTime, 2000));

    // A new colour from the font chooser: ten down from Black is Lime.
    dialog = OpenOptions();
    Click(GeneralTab(dialog));
    Click(OnScreen(dialog, "Button1"));
    const xcb_window_t chooser = Program->AwaitWindow("Font");
    QTest::qWait(400);
    Keys({"alt+o"});
    Keys(QStringList(10, QStringLiteral("Down")));
    QTest::qWait(200);
    Screenshot(chooser, QStringLiteral("font-chooser"));
    Keys({"Return"});
    Program->AwaitGone("Font");
    QTest::qWait(200);
    Click(OnScreen(dialog, "BtOK"));
    Program->AwaitGone("Options");
    const auto showsLime = [this] {
        const QRegion shape = X.Shape(Clock);
        return !shape.isEmpty() && SameArea(Showing(X.Screen(X.Geometry(Clock)), qRgb(0, 255, 0)), shape);
    };
    EXPECT_TRUE(QTest::qWaitFor(showsLime, 2000));

    // "E&xit": the program ends well and has saved what was confirmed.
    dialog = OpenOptions();
    Click(OnScreen(dialog, "BtQuit"));
    ASSERT_TRUE(Program->WaitForEnd());
    EXPECT_EQ(Program->ExitCode(), 0);
    QSettings stored(Config.path() + QStringLiteral("/Brask/Dovrin.conf"), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Options"));
    EXPECT_EQ(stored.value(QStringLiteral("DtFormat")).toString(), "D");
    EXPECT_EQ(stored.value(QStringLiteral("FontColor")).toString(), "65280");
    EXPECT_EQ(stored.value(QStringLiteral("FontName")).toString(), "Liberation Sans");
}

// The dialog in the user's language, as wide as its German texts need,
// framed and centred by the window manager: the picture the read-me shows.
TEST_F(OptionsTest, InGermanTheDialogIsGermanAndCentred)
{
    WindowManager wm;
    Start("FontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=D\nNormPos=\"200,300,321,331\"\n",
        QStringLiteral("de_DE.UTF-8"), QStringLiteral("de"));
    Twin.show();
    const xcb_window_t dialog = OpenOptions(QStringLiteral("Optionen"));
    EXPECT_TRUE(Centred(X.Frame(dialog)));
    // The tabs of the German dialog start where the English ones do, and
    // "Allgemein" covers the middle of "General".
    Click(GeneralTab(dialog));
    QTest::qWait(300);
    Screenshot(dialog, QStringLiteral("options-general-de"));
    Keys({"Escape"});
    Program->AwaitGone("Optionen");
}

// The frame the window manager puts around the dialog is what sits in the
// middle of the 1280 x 1024 screen, at the first opening and at later ones.
TEST_F(OptionsTest, TheDialogsFrameIsCentredOnTheScreen)
{
    WindowManager wm;
    Start("FontName=Liberation Sans\nFontSize=18\nFontColor=0\nNormPos=\"200,300,321,331\"\n");
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        const xcb_window_t dialog = OpenOptions();
        const QRect frame = X.Frame(dialog);
        ASSERT_GT(frame.height(), X.Geometry(dialog).height()) << "not framed";
        EXPECT_GE(2 * frame.left() + frame.width(), 1280 - 1) << frame.x() << "," << frame.y();
        EXPECT_LE(2 * frame.left() + frame.width(), 1280 + 1) << frame.x() << "," << frame.y();
        EXPECT_GE(2 * frame.top() + frame.height(), 1024 - 1) << frame.x() << "," << frame.y();
        EXPECT_LE(2 * frame.top() + frame.height(), 1024 + 1) << frame.x() << "," << frame.y();
        Keys({"Escape"});
        Program->AwaitGone("Options");
    }
}

// Double-click, Insert, a message of two lines, a time a few seconds ahead,
// OK, OK: the notice opens in that second, and the settings file written at
// the end holds the alarm.
TEST_F(OptionsTest, AnAlarmSetFromTheKeyboardRingsAtItsSecondAndIsSaved)
{
    WindowManager wm;
    Start("FontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nNormPos=\"200,300,321,331\"\n",
        QStringLiteral("de_DE.UTF-8"));
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    Twin.show();

    OpenOptions();
    Keys({"Insert"});
    const xcb_window_t editor = Program->AwaitWindow("New alarm");
    QTest::qWait(400);
    Xdotool({"type", "--delay", "20", "Call the bakery"});
    Keys({"Return"});
    Xdotool({"type", "--delay", "20", "before noon"});
    // The time field by its label's mnemonic, from its first field on.
    Keys({"alt+t", "Home"});
    const QDateTime ring = QDateTime::currentDateTime().addSecs(15);
    const QTime at = ring.time();
    Xdotool({"type", "--delay", "40", at.toString(QStringLiteral("HHmmss"))});
    QTest::qWait(200);
    Screenshot(editor, QStringLiteral("alarm-editor"));
    Keys({"Return"});
    Program->AwaitGone("New alarm");
    QTest::qWait(200);
    Screenshot(Program->AwaitWindow("Options"), QStringLiteral("options-alarms"));
    Keys({"Return"});
    Program->AwaitGone("Options");
    ASSERT_LT(QDateTime::currentDateTime(), ring) << "too slow to set the alarm ahead of its time";

    const QDateTime ringSecond(ring.date(), QTime(at.hour(), at.minute(), at.second()));
    const xcb_window_t notice = Program->AwaitWindow("Alarm!", 25000);
    const QDateTime opened = QDateTime::currentDateTime();
    ASSERT_NE(notice, XCB_NONE);
    EXPECT_GE(opened, ringSecond);
    EXPECT_LT(opened, ringSecond.addSecs(1));
    QTest::qWait(400);
    Screenshot(notice, QStringLiteral("alarm-notice"));
    // Done: an everyday alarm stays.
    Click(X.Geometry(notice).topLeft() + QPoint(265, 16));
    Program->AwaitGone("Alarm!");

    const xcb_window_t dialog = OpenOptions();
    Click(OnScreen(dialog, "BtQuit"));
    ASSERT_TRUE(Program->WaitForEnd());
    EXPECT_EQ(Program->ExitCode(), 0);
    QSettings stored(Config.path() + QStringLiteral("/Brask/Dovrin.conf"), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Options"));
    EXPECT_EQ(stored.value(QStringLiteral("Alarms")).toString(), "1");
    EXPECT_EQ(stored.value(QStringLiteral("Alarm0_t")).toString(),
        TimeToStr(EncodeTime(at.hour(), at.minute(), at.second(), 0), german));
    EXPECT_EQ(stored.value(QStringLiteral("Alarm0_d")).toString(), "");
    EXPECT_EQ(stored.value(QStringLiteral("Alarm0_msg")).toString(), "Call the bakery\r\nbefore noon");
}

} // namespace

// The real program as a screen reader meets it: on a session bus of the
// test's own with the accessibility bus, its tree read and its events heard
// through AT-SPI as Orca reads them, keys typed through XTest. The wall
// clock is faked (libfaketime), so the faces and the alarms' moments are
// known.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/ScreenReader.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {


// The program runs in the test's C locale and UTC.
const TFormatSettings& Formats()
{
    static const TFormatSettings c = TFormatSettings::FromLocale(QLocale::c());
    return c;
}

QString Face(qint64 msecs)
{
    return TimeToStr(LocalDateTime(msecs), Formats());
}

void Keys(const QStringList& keys)
{
    for (const QString& key : keys) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}), 0)
            << key.toStdString();
        // The program takes each key before the next comes.
        QTest::qWait(150);
    }
}

// Brings the window of that title to the front, as a user does who turns
// to it: a notice opens without taking the keyboard.
void Activate(const QString& title)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                  QStringLiteral("^%1$").arg(QRegularExpression::escape(title)), QStringLiteral("windowactivate"),
                  QStringLiteral("--sync")}),
        0);
}

void Type(const QString& text)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                  QStringLiteral("60"), text}),
        0);
}

// The controls a screen reader user works with, and a dialog inside a
// window, which a reader names on the way in: each must say what it is.
bool IsControl(const QString& role)
{
    static const QSet<QString> controls{"push button", "toggle button", "check box", "radio button", "text",
        "password text", "spin button", "combo box", "list", "list box", "table", "tree", "tree table", "page tab",
        "link", "slider", "menu item", "entry", "dialog"};
    return controls.contains(role);
}

// Every control below the window that a user can reach has a name.
QStringList Nameless(const TAccessible& window)
{
    QStringList nameless;
    for (const TAccessible& object : window.Descendants())
        if (IsControl(object.Role()) && object.Has("showing") && object.Name().trimmed().isEmpty())
            nameless << object.Role();
    return nameless;
}

class AccessibilityTest : public testing::Test {
protected:
    AccessibilityTest() { QFile::remove(Folder.File()); }

    // The program's wall clock stands at `at` from now on and runs on from
    // there.
    void SetWallClock(const QDateTime& at)
    {
        const std::optional<qint64> ahead = SetFakeWallClock(Folder.Path() + QStringLiteral("/faketime"), at);
        ASSERT_TRUE(ahead);
        Offset = *ahead;
    }

    qint64 ProgramNow() const { return QDateTime::currentMSecsSinceEpoch() + Offset; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = Bus.Environment();
        FakeWallClock(environment, Folder.Path() + QStringLiteral("/faketime"));
        return environment;
    }

    // Starts the clock on these settings at the faked moment, and finds it
    // on the bus.
    void Start(const QByteArray& settings, const QDateTime& at)
    {
        ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
        QDir().mkpath(Folder.Folder());
        WriteRaw(Folder.File(), settings);
        SetWallClock(at);
        Clock = std::make_unique<TProgram>(Folder.Path(), TStartup{Environment()});
        ASSERT_NE(Clock->Window(), XCB_WINDOW_NONE) << "the clock's window did not show";
        App = Reader.Application(Clock->Pid());
        ASSERT_TRUE(App) << "the program is not on the accessibility bus";
    }

    // A second start, as the menu's actions make one: it hands its request
    // to the clock and ends.
    void Ask(const QString& option)
    {
        TProgram second(Folder.Path(), TStartup{Environment(), {option}});
        ASSERT_TRUE(second.WaitForEnd(20000));
        ASSERT_EQ(second.ExitCode(), 0);
    }

    // The stored value, once the clock has written it.
    QString Stored(const char* key, const QString& expected)
    {
        QString value;
        (void)QTest::qWaitFor(
            [&] { return (value = Folder.Disk()->value(QLatin1String(key)).toString()) == expected; }, 10000);
        return value;
    }

    TAccessibilityBus Bus;
    TScreenReader Reader;
    WindowManager Manager;
    TXView X;
    TSettingsFolder Folder;
    std::unique_ptr<TProgram> Clock;
    TAccessible App;
    qint64 Offset = 0;
};

const QDateTime NewYear(QDate(2027, 1, 1), QTime(10, 0, 0), QTimeZone::utc());

TEST_F(AccessibilityTest, TheApplicationIsMirelleAndTheClockSpeaksItsFace)
{
    Reader.Listen("object:property-change:accessible-name");
    Reader.Listen("object:property-change:accessible-value");
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n", NewYear.addSecs(55));
    EXPECT_EQ(App.Name(), "Mirelle");

    const TAccessible clock = AwaitWindow(App, Face(ProgramNow()), 5000);
    ASSERT_TRUE(clock) << "no window is named by the face " << Face(ProgramNow()).toStdString() << "; the program has:\n"
                       << [&] {
                              QString all;
                              for (const TAccessible& window : App.Children())
                                  all += Hears(window);
                              return all.toStdString();
                          }();
    // Orca speaks the new value of the object it rests on, not a label's
    // new name.
    EXPECT_EQ(clock.Role(), "status bar");

    // After the ticks of the next seconds, the minute among them, the name
    // is still the face.
    const qint64 start = ProgramNow();
    QTest::qWait(7000);
    const qint64 before = ProgramNow();
    const QString name = clock.Name();
    const qint64 after = ProgramNow();
    EXPECT_TRUE(name == Face(before) || name == Face(after)) << name.toStdString();
    EXPECT_NE(name, Face(start));

    // A face with seconds tells a screen reader of its change once a
    // minute, not once a second: the reader on it hears the new minute, at
    // the clock's first tick in it.
    const auto changes = [&](const char* type) {
        QStringList names;
        for (const THeard& heard : Reader.Heard)
            if (heard.Source == clock && heard.Type == QLatin1String(type))
                names << heard.Name;
        return names;
    };
    const char* const types[] = {"object:property-change:accessible-name", "object:property-change:accessible-value"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes(types[0]).isEmpty() && !changes(types[1]).isEmpty(); }, 20000))
        << "the clock never told of a change";
    QTest::qWait(5000);
    for (const char* type : types) {
        ASSERT_EQ(changes(type).size(), 1) << type << ": " << changes(type).join(", ").toStdString();
        EXPECT_TRUE(changes(type).front().startsWith(Face(NewYear.addSecs(60).toMSecsSinceEpoch()).left(6)))
            << changes(type).front().toStdString();
    }
    // The value is the minute told, which Orca compares with the last one.
    EXPECT_EQ(clock.Value(), double(NewYear.addSecs(60).toSecsSinceEpoch() / 60));
}

TEST_F(AccessibilityTest, TheClockTakesTheFocusAndOpensTheOptionsWithEnter)
{
    Reader.Listen("object:state-changed:focused");
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n", NewYear);
    // A glyph of the hours: the seconds may change under the pointer.
    const QRegion shape = X.Shape(Clock->Window());
    QRect largest;
    for (const QRect& rect : shape)
        if (rect.right() < shape.boundingRect().center().x() && rect.width() * rect.height() > largest.width() * largest.height())
            largest = rect;
    const QPoint glyph = X.Place(Clock->Window()) + largest.center();
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(glyph.x()), QString::number(glyph.y()),
                      QStringLiteral("click"), QStringLiteral("1")}),
        0);
    // The reader, told of the focus, reads the time.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const THeard& heard : Reader.Heard)
                if (heard.Detail1 == 1 && heard.Role == "status bar" && heard.Name.startsWith(Face(NewYear.toMSecsSinceEpoch()).left(5)))
                    return true;
            return false;
        },
        10000))
        << "the clock never said it had the focus";
    Keys({QStringLiteral("Return")});
    EXPECT_TRUE(AwaitWindow(App, QStringLiteral("Options"), 10000)) << "Enter did not open the options";
}

// A one-day alarm of New Year's Day at 10:00:02, in the program's formats,
// for a clock started at 10:00:00 that looked last a second before: it rings
// even when a loaded machine starts the program after its time.
QByteArray DueSoon(const QString& message)
{
    const TDateTime due = EncodeDate(2027, 1, 1);
    return "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\nLastCheck="
        + QByteArray::number(NewYear.toSecsSinceEpoch() - 1) + "\nAlarms=1\n"
           "Alarm0_d=" + DateToStr(due, Formats()).toUtf8() + "\nAlarm0_t="
        + TimeToStr(EncodeTime(10, 0, 2, 0), Formats()).toUtf8() + "\nAlarm0_msg=" + message.toUtf8() + "\n";
}

TEST_F(AccessibilityTest, ANoticeIsAnnouncedAsAnAlertWithItsMessageAndItsControlsByTheirLabels)
{
    Reader.Listen("object:state-changed:showing");
    Start(DueSoon(QStringLiteral("Water the plants")), NewYear);

    // What Orca speaks for an alert: the alert shows, and says what it is.
    const QString time = TimeToStr(EncodeTime(10, 0, 2, 0), Formats());
    std::optional<THeard> alert;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const THeard& heard : Reader.Heard)
                if (heard.Role == "alert" && heard.Detail1 == 1)
                    alert = heard;
            return alert.has_value();
        },
        15000))
        << "no alert was announced";
    EXPECT_TRUE(alert->Name.contains("Water the plants")) << alert->Name.toStdString();
    EXPECT_TRUE(alert->Name.contains(time)) << alert->Name.toStdString();

    const TAccessible notice = alert->Source;
    const std::vector<std::pair<QString, QString>> controls = {
        {"text", "Date"}, {"text", "Time"}, {"text", "Message"}, {"push button", "Done"}, {"push button", "Repeat"},
        {"spin button", "Repeat interval"}};
    for (const auto& [role, name] : controls)
        EXPECT_TRUE(notice.Find(role, name)) << role.toStdString() << ": " << name.toStdString() << "\n"
                                             << Hears(notice).toStdString();
    EXPECT_EQ(notice.Find("text", "Message").Text(), "Water the plants");
    EXPECT_EQ(notice.Find("text", "Time").Text(), time);
    EXPECT_EQ(Nameless(notice), QStringList()) << Hears(notice).toStdString();
}

// What Orca speaks as a spin button's value changes: an event of its new
// value, for the one with the focus.
std::vector<double> ValuesTold(const TScreenReader& reader, const TAccessible& box)
{
    std::vector<double> values;
    for (const THeard& heard : reader.Heard)
        if (heard.Type == "object:property-change:accessible-value" && heard.Source == box)
            values.push_back(heard.Value);
    return values;
}

TEST_F(AccessibilityTest, TheIntervalAndThePickersTellEachNewValue)
{
    Reader.Listen("object:property-change:accessible-value");
    Start(DueSoon(QStringLiteral("Stretch")), NewYear);
    const TAccessible notice = AwaitWindowOfRole(App, QStringLiteral("alert"), 15000);
    ASSERT_TRUE(notice);
    const TAccessible interval = notice.Find("spin button", "Repeat interval");
    ASSERT_TRUE(interval) << Hears(notice).toStdString();
    Activate(QStringLiteral("Alarm!"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return interval.Has("focused"); }, 10000));
    Keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Down")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ValuesTold(Reader, interval).size() == 3; }, 5000));
    EXPECT_EQ(ValuesTold(Reader, interval), (std::vector<double>{16, 17, 16}));
    EXPECT_EQ(interval.Value(), 16);
    Keys({QStringLiteral("Return")});

    Ask(QStringLiteral("--new-alarm"));
    const TAccessible editor = AwaitWindow(App, QStringLiteral("New alarm"));
    ASSERT_TRUE(editor);
    const TAccessible time = editor.Find("spin button", "Time");
    ASSERT_TRUE(time) << Hears(editor).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Find("text", "Message").Has("focused"); }, 10000));
    Keys({QStringLiteral("alt+t")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return time.Has("focused"); }, 10000));
    const double before = time.Value();
    const size_t setUp = ValuesTold(Reader, time).size();
    // The hour up, the next field, the minute down: from 00 it wraps to 59.
    Keys({QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("Down")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ValuesTold(Reader, time).size() >= setUp + 2; }, 5000));
    QTest::qWait(500);
    const std::vector<double> all = ValuesTold(Reader, time);
    const std::vector<double> told(all.begin() + static_cast<std::ptrdiff_t>(setUp), all.end());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[0] - before, 1.0 / 24, 1e-9);
    EXPECT_NEAR(told[1] - before, 1.0 / 24 + 59.0 / 1440, 1e-9);
    EXPECT_EQ(time.Value(), told[1]);
}

struct TAnswer {
    const char* Button;
    const char* StoredCount;
    int MovedBy; // minutes the alarm left in the store moved; -1 when none is left
};

void PrintTo(const TAnswer& answer, std::ostream* out)
{
    *out << answer.Button;
}

class AnswerTest : public AccessibilityTest, public testing::WithParamInterface<TAnswer> {};

TEST_P(AnswerTest, TheNoticesButtonsWorkThroughTheActionInterface)
{
    Start(DueSoon(QStringLiteral("Call home")), NewYear);
    const TAccessible notice = AwaitWindowOfRole(App, QStringLiteral("alert"), 15000);
    ASSERT_TRUE(notice) << "no notice opened";
    const TAccessible button = notice.Find(QStringLiteral("push button"), QString::fromLatin1(GetParam().Button));
    ASSERT_TRUE(button) << Hears(notice).toStdString();
    ASSERT_TRUE(button.Actions().contains("Press")) << button.Actions().join(", ").toStdString();
    ASSERT_TRUE(button.Do(QStringLiteral("Press")));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !AwaitWindowOfRole(App, QStringLiteral("alert"), 0); }, 10000))
        << "the notice is still open";
    EXPECT_EQ(Stored("Alarms", QString::fromLatin1(GetParam().StoredCount)), GetParam().StoredCount);
    if (GetParam().MovedBy >= 0) {
        const QString moved = TimeToStr(EncodeTime(10, GetParam().MovedBy, 2, 0), Formats());
        EXPECT_EQ(Stored("Alarm0_t", moved), moved);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnswerTest,
    testing::Values(TAnswer{"Done", "0", -1}, TAnswer{"Repeat", "1", 15}),
    [](const testing::TestParamInfo<TAnswer>& info) { return std::string(info.param.Button); });

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName)
{
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n", NewYear);

    Ask(QStringLiteral("--options"));
    const TAccessible options = AwaitWindow(App, QStringLiteral("Options"));
    ASSERT_TRUE(options);
    const std::vector<std::pair<QString, QString>> onAlarms = {{"page tab", "Alarms"}, {"page tab", "General"},
        {"push button", "New alarm"}, {"push button", "Edit alarm"}, {"push button", "Delete alarm"},
        {"push button", "Exit"}, {"push button", "About..."}, {"push button", "OK"}, {"push button", "Cancel"}};
    for (const auto& [role, name] : onAlarms)
        EXPECT_TRUE(options.Find(role, name)) << role.toStdString() << ": " << name.toStdString();
    EXPECT_TRUE(options.Find([](const TAccessible& object) {
        return (object.Role() == "tree table" || object.Role() == "table" || object.Role() == "tree")
            && object.Name() == "Alarms";
    })) << Hears(options).toStdString();
    EXPECT_EQ(Nameless(options), QStringList()) << Hears(options).toStdString();

    const TAccessible general = options.Find("page tab", "General");
    ASSERT_TRUE(general.Do(general.Actions().value(0))) << general.Actions().join(", ").toStdString();
    const std::vector<std::pair<QString, QString>> onGeneral = {{"push button", "Change..."},
        {"radio button", "Time only"}, {"radio button", "Time and date"}, {"radio button", "Custom"},
        {"text", "Custom format"}, {"check box", "Alarms play a sound"},
        {"check box", "Alarms are always on top of other windows"},
        {"check box", "Smart Draw (clip non-changed regions)"}};
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(options.Find("push button", "Change...")); }, 5000))
        << "the General page did not open";
    for (const auto& [role, name] : onGeneral)
        EXPECT_TRUE(options.Find(role, name)) << role.toStdString() << ": " << name.toStdString();
    EXPECT_EQ(Nameless(options), QStringList()) << Hears(options).toStdString();
    std::printf("%s\n", Hears(options).toUtf8().constData());

    // The font chooser, from the "General" page.
    ASSERT_TRUE(options.Find("push button", "Change...").Do(QStringLiteral("Press")));
    const TAccessible font = AwaitWindow(App, QStringLiteral("Font"));
    ASSERT_TRUE(font);
    // A combo box is named by its value; the reader finds its label beside it.
    const TAccessible colour = font.Find([](const TAccessible& object) {
        return object.Role() == "combo box" && object.LabelledBy().Name() == "Color:";
    });
    ASSERT_TRUE(colour) << Hears(font).toStdString();
    EXPECT_EQ(colour.Name(), "Black");
    EXPECT_EQ(Nameless(font), QStringList()) << Hears(font).toStdString();
    std::printf("%s\n", Hears(font).toUtf8().constData());
    ASSERT_TRUE(font.Find("push button", "Cancel").Do(QStringLiteral("Press")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AwaitWindow(App, QStringLiteral("Font"), 0); }, 10000));

    // The About box and its links.
    ASSERT_TRUE(options.Find("push button", "About...").Do(QStringLiteral("Press")));
    const TAccessible about = AwaitWindow(App, QStringLiteral("About"));
    ASSERT_TRUE(about);
    const TAccessible link = about.Find([](const TAccessible& object) { return object.Role() == "link"; });
    ASSERT_TRUE(link) << Hears(about).toStdString();
    // Read by the line above it, the address after.
    EXPECT_EQ(link.Name(), "Visit my site for updates");
    const TAccessible mail = about.Find("link", "Mail me your comments or found bugs");
    ASSERT_TRUE(mail) << Hears(about).toStdString();
    EXPECT_TRUE(mail.Description().startsWith("mailto:")) << mail.Description().toStdString();
    // What a reader reads of the box as it opens: its loose lines of
    // three words or more, the product's with its version among them.
    EXPECT_TRUE(about.Find([](const TAccessible& object) {
        return object.Role() == "label" && object.Name().startsWith("Mirelle Version ")
            && object.Name().split(' ').size() == 3;
    })) << Hears(about).toStdString();
    EXPECT_EQ(Nameless(about), QStringList()) << Hears(about).toStdString();
    std::printf("%s\n", Hears(about).toUtf8().constData());
    ASSERT_TRUE(about.Find("push button", "OK").Do(QStringLiteral("Press")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AwaitWindow(App, QStringLiteral("About"), 0); }, 10000));

    // The editor of a new alarm, over the options.
    Ask(QStringLiteral("--new-alarm"));
    const TAccessible editor = AwaitWindow(App, QStringLiteral("New alarm"));
    ASSERT_TRUE(editor);
    const std::vector<std::pair<QString, QString>> edited = {{"radio button", "Everyday"},
        {"radio button", "Only on"}, {"spin button", "Date"}, {"spin button", "Time"}, {"text", "Message"},
        {"push button", "OK"}, {"push button", "Cancel"}, {"push button", "Delete"}};
    for (const auto& [role, name] : edited)
        EXPECT_TRUE(editor.Find(role, name)) << role.toStdString() << ": " << name.toStdString() << "\n"
                                             << Hears(editor).toStdString();
    EXPECT_EQ(Nameless(editor), QStringList()) << Hears(editor).toStdString();
    std::printf("%s\n", Hears(editor).toUtf8().constData());
}

TEST_F(AccessibilityTest, TheKeyboardAloneTakesANewAlarmFromTheMenuActionToTheStore)
{
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n", NewYear);
    Ask(QStringLiteral("--new-alarm"));
    const TAccessible editor = AwaitWindow(App, QStringLiteral("New alarm"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Find("text", "Message").Has("focused"); }, 10000))
        << "the message does not have the focus\n" << Hears(editor).toStdString();

    // The message, one day only, an hour later than now, and OK; then OK of
    // the options.
    Type(QStringLiteral("Tea"));
    Keys({QStringLiteral("alt+o"), QStringLiteral("alt+t"), QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AwaitWindow(App, QStringLiteral("New alarm"), 0); }, 10000))
        << "the editor is still open";
    Keys({QStringLiteral("Return")});

    EXPECT_EQ(Stored("Alarms", QStringLiteral("1")), "1");
    EXPECT_EQ(Stored("Alarm0_msg", QStringLiteral("Tea")), "Tea");
    EXPECT_EQ(Stored("Alarm0_d", DateToStr(EncodeDate(2027, 1, 1), Formats())), DateToStr(EncodeDate(2027, 1, 1), Formats()));
    const QString time = Folder.Disk()->value(QStringLiteral("Alarm0_t")).toString();
    EXPECT_TRUE(time.startsWith(TimeToStr(EncodeTime(11, 0, 0, 0), Formats()).left(6))) << time.toStdString();
}

// With Orca's Insert kept for itself and the speed buttons out of the Tab
// order, the list's menu is the way to its three actions: Delete here, on
// the row selected from the start.
TEST_F(AccessibilityTest, TheAlarmListsMenuDeletesTheFirstRowFromTheKeyboard)
{
    Start(DueSoon(QStringLiteral("Later")).replace("Alarm0_t=" + TimeToStr(EncodeTime(10, 0, 2, 0), Formats()).toUtf8(),
              "Alarm0_t=" + TimeToStr(EncodeTime(18, 0, 0, 0), Formats()).toUtf8()),
        NewYear);
    Ask(QStringLiteral("--options"));
    const TAccessible options = AwaitWindow(App, QStringLiteral("Options"));
    ASSERT_TRUE(options);
    const auto list = [&] {
        return options.Find([](const TAccessible& object) { return object.Role() == "tree" && object.Name() == "Alarms"; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().Has("focused"); }, 10000)) << Hears(options).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return options.Has("active"); }, 10000));
    Reader.Listen("object:state-changed:focused");
    // The entry a reader hears as the keys move through the menu.
    const auto heard = [&] {
        QStringList entries;
        for (const THeard& one : Reader.Heard)
            if (one.Detail1 == 1 && one.Role == "menu item")
                entries << one.Name;
        return entries;
    };
    // Up from the top comes round to the last entry.
    Keys({QStringLiteral("Menu"), QStringLiteral("Up")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard().isEmpty(); }, 5000)) << "no menu opened";
    EXPECT_EQ(heard(), QStringList{"Delete alarm"});
    Keys({QStringLiteral("Return")});
    Keys({QStringLiteral("Return")});
    EXPECT_EQ(Stored("Alarms", QStringLiteral("0")), "0");
}

} // namespace

// The desktop's large text, as GNOME and KDE set it on X: a font DPI of
// 144 in the X resources, half as much again as the 96 the forms are laid
// out for.
TEST_F(AccessibilityTest, TheDialogsGrowWithTheDesktopsLargeText)
{
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-merge")});
    ASSERT_TRUE(xrdb.waitForStarted());
    xrdb.write("Xft.dpi: 144\n");
    xrdb.closeWriteChannel();
    ASSERT_TRUE(xrdb.waitForFinished());
    ASSERT_EQ(xrdb.exitCode(), 0);

    Start(DueSoon(QStringLiteral("Stretch")), NewYear);
    const TAccessible notice = AwaitWindowOfRole(App, QStringLiteral("alert"), 15000);
    ASSERT_TRUE(notice);
    const auto sizeOf = [&](const QByteArray& name) { return X.Geometry(Clock->AwaitWindow(name)).size(); };
    EXPECT_EQ(sizeOf("Alarm!"), QSize(461, 269));
    Ask(QStringLiteral("--new-alarm"));
    EXPECT_EQ(sizeOf("New alarm"), QSize(410, 401));
    EXPECT_EQ(sizeOf("Options"), QSize(528, 335));
}

// Further clocks: each shows the wall time of its own zone, is named by it,
// keeps its face and place in a section of its own, and leaves the main
// clock's values and alarms as a version without further clocks reads them.
#include "TestAccessibility.h"
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "clock/FMain.h"
#include "clock/FurtherClocks.h"
#include "options/FOptions.h"
#include "options/FZone.h"
#include "platform/desktop/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

qint64 Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toMSecsSinceEpoch();
}

// The values of one section of the settings file as the disk holds them.
QMap<QString, QString> Section(const TSettingsFolder& folder, const QString& section)
{
    QSettings disk(folder.File(), QSettings::IniFormat);
    disk.beginGroup(section);
    QMap<QString, QString> values;
    for (const QString& name : disk.childKeys())
        values[name] = disk.value(name).toString();
    return values;
}

class FurtherClock : public testing::Test {
protected:
    TQuietAboutMasks Quiet;
    TFormatScope Formats{EnglishUSFormats()};
    // The machine's zone is never the clocks': the local zone is Berlin.
    TZoneClock Clock{"Europe/Berlin", Utc(2024, 3, 1, 12, 0)};
    TErrorBoxRecorder Box;
    TAlarmBook Alarms;
    // The alarms of a second start, which outlive its clock as main's do.
    TAlarmBook AlarmsAgain;

    ~FurtherClock() override { EndMain(); }

    void StartMain() { StartMain(Alarms); }
    static void StartMain(TAlarmBook& alarms)
    {
        DovrinForm = new TDovrinForm(alarms);
        OptionsDlg = new TOptionsDlg(alarms, DovrinForm);
        DovrinForm->show();
        DovrinForm->Timer1->stop();
    }

    void EndMain()
    {
        FurtherClocks = nullptr;
        delete DovrinForm;
        DovrinForm = nullptr;
        OptionsDlg = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TDovrinForm> Zoned(const char* zone, const char* mask)
    {
        auto form = std::make_unique<TDovrinForm>(Alarms, QStringLiteral("Clock1"), QTimeZone(zone));
        ChangeOptions(*form, [mask](TClockOptions& options) {
            options.DtFormat = DisplayMode::Custom;
            options.DtFormatMask = QString::fromUtf8(mask);
        });
        return form;
    }
};

} // namespace

TEST_F(FurtherClock, TheFaceIsTheWallTimeOfItsZoneAcrossItsDaylightSavingChange)
{
    // New York goes from 01:59 to 03:00 at 07:00 UTC on 10 March 2024;
    // Tokyo and Berlin keep their offsets that day.
    TAlarmBook book;
    TDovrinForm newYork(book, QStringLiteral("Clock1"), QTimeZone("America/New_York"));
    TDovrinForm tokyo(book, QStringLiteral("Clock2"), QTimeZone("Asia/Tokyo"));
    TDovrinForm local(book);
    for (TDovrinForm* form : {&newYork, &tokyo, &local})
        ChangeOptions(*form, [](TClockOptions& options) {
            options.DtFormat = DisplayMode::Custom;
            options.DtFormatMask = QStringLiteral("yyyy-mm-dd hh:nn");
        });
    const struct {
        qint64 At;
        const char* NewYork;
        const char* Tokyo;
        const char* Berlin;
    } cases[] = {
        {Utc(2024, 3, 10, 6, 59), "2024-03-10 01:59", "2024-03-10 15:59", "2024-03-10 07:59"},
        {Utc(2024, 3, 10, 7, 0), "2024-03-10 03:00", "2024-03-10 16:00", "2024-03-10 08:00"},
        {Utc(2024, 11, 3, 5, 59), "2024-11-03 01:59", "2024-11-03 14:59", "2024-11-03 06:59"},
        {Utc(2024, 11, 3, 6, 0), "2024-11-03 01:00", "2024-11-03 15:00", "2024-11-03 07:00"},
    };
    for (const auto& c : cases) {
        Clock.Set(c.At);
        EXPECT_EQ(newYork.ClockText(), c.NewYork);
        EXPECT_EQ(tokyo.ClockText(), c.Tokyo);
        EXPECT_EQ(local.ClockText(), c.Berlin);
    }
}

TEST_F(FurtherClock, AFaceWithoutSecondsSleepsUntilItsZonesTextChangesAcrossTheSkip)
{
    auto form = Zoned("America/New_York", "hh:nn");
    Clock.Set(Utc(2024, 3, 10, 6, 59, 30));
    form->Timer1Timer();
    EXPECT_EQ(form->ClockText(), "01:59");
    // Woken just after the skip, when the text is next another.
    EXPECT_EQ(form->Timer1->interval(), 30005);
    Clock.Set(Utc(2024, 3, 10, 7, 0));
    form->Timer1Timer();
    EXPECT_EQ(form->ClockText(), "03:00");
    EXPECT_EQ(form->Timer1->interval(), 60005);
}

TEST_F(FurtherClock, AScreenReaderHearsItsCityAndItsFace)
{
    Clock.Set(Utc(2024, 3, 10, 9, 4));
    auto tokyo = Zoned("Asia/Tokyo", "h:nn AMPM");
    EXPECT_EQ(AccessibleName(tokyo.get()), "Tokyo, 6:04 PM");
    TAlarmBook book;
    TDovrinForm local(book);
    ChangeOptions(local, [](TClockOptions& options) {
        options.DtFormat = DisplayMode::Custom;
        options.DtFormatMask = QStringLiteral("h:nn AMPM");
    });
    EXPECT_EQ(AccessibleName(&local), "10:04 AM");
}

TEST_F(FurtherClock, ZoneCitiesComeFromTheirIds)
{
    EXPECT_EQ(ZoneCity("Asia/Tokyo"), "Tokyo");
    EXPECT_EQ(ZoneCity("America/Argentina/Buenos_Aires"), "Buenos Aires");
    EXPECT_EQ(ZoneCity("UTC"), "UTC");
}

TEST_F(FurtherClock, ClocksKeepTheirSectionsAndTheOldReaderSeesTheMainClockAndEveryAlarmAsBefore)
{
    TSettingsFolder folder;
    const QByteArray old = "[Options]\n"
                           "Alarm0_d=\nAlarm0_msg=Stand up\nAlarm0_t=7:30:00 AM\n"
                           "Alarm1_d=12/24/2026\nAlarm1_msg=Party\nAlarm1_t=6:15:00 PM\n"
                           "Alarms=2\nDtFormat=D\nFontColor=65280\nFontName=Arial\nFontSize=20\nFontStyle=B\n";
    WriteRaw(folder.File(), old);
    const QMap<QString, QString> before = Section(folder, QStringLiteral("Options"));
    {
        StartMain();
        TFurtherClocks clocks(Alarms);
        FurtherClocks = &clocks;
        clocks.Restore();
        ASSERT_EQ(clocks.Count(), 0);
        TDovrinForm& tokyo = clocks.Add(QTimeZone("Asia/Tokyo"));
        TDovrinForm& newYork = clocks.Add(QTimeZone("America/New_York"));
        // Each below the last, none over another.
        EXPECT_FALSE(tokyo.frameGeometry().intersects(DovrinForm->frameGeometry()));
        EXPECT_FALSE(newYork.frameGeometry().intersects(tokyo.frameGeometry()));
        EXPECT_EQ(tokyo.Options().DtFormatMask, "'Tokyo' h:nn AMPM");
        EXPECT_EQ(newYork.Options().DtFormatMask, "'New York' h:nn AMPM");
        EXPECT_EQ(tokyo.Options().Font, DovrinForm->Options().Font);
        newYork.move(600, 400);
        clocks.SaveAll();
        DovrinForm->SaveSettings();
        EndMain();
    }
    // The main clock's values are where they were, with what they were.
    const QMap<QString, QString> after = Section(folder, QStringLiteral("Options"));
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(Section(folder, QStringLiteral("Clock1")).value("Zone"), "Asia/Tokyo");
    EXPECT_EQ(Section(folder, QStringLiteral("Clock2")).value("Zone"), "America/New_York");
    EXPECT_EQ(Section(folder, QStringLiteral("Clock2")).value("NormPos").section(u',', 0, 1), "600,400");
    EXPECT_FALSE(QFile::exists(folder.File() + QStringLiteral(".bak")));

    // A version without further clocks: the main clock alone, its alarms
    // and its face.
    StartMain(AlarmsAgain);
    EXPECT_EQ(DovrinForm->Alarms().Count(), 2);
    EXPECT_EQ(DovrinForm->Options().DtFormat, DisplayMode::DateAndTime);
    EXPECT_EQ(DovrinForm->Options().Font, (TFont{QStringLiteral("Arial"), 20, fsBold, 65280}));
    EXPECT_TRUE(DovrinForm->Alarms().UnreadAlarms().empty());

    // This version: both further clocks again, where they were left.
    TFurtherClocks clocks(AlarmsAgain);
    FurtherClocks = &clocks;
    clocks.Restore();
    ASSERT_EQ(clocks.Count(), 2);
    EXPECT_EQ(clocks.Clock(0).Zone().id(), "Asia/Tokyo");
    EXPECT_EQ(clocks.Clock(1).Zone().id(), "America/New_York");
    EXPECT_EQ(clocks.Clock(1).pos(), QPoint(600, 400));
    EXPECT_EQ(clocks.Clock(1).Options().DtFormatMask, "'New York' h:nn AMPM");
}

TEST_F(FurtherClock, ASectionThatCannotBeReadIsKeptAsStoredAndToldOnce)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Clock1]\nZone=Mars/Olympus_Mons\nFontSize=30\n\n"
                            "[Clock2]\nZone=Asia/Tokyo\n\n"
                            "[Clock3]\nFontSize=12\n\n"
                            "[Options]\nFontSize=18\n");
    const QMap<QString, QString> unread1 = Section(folder, QStringLiteral("Clock1"));
    const QMap<QString, QString> unread3 = Section(folder, QStringLiteral("Clock3"));
    StartMain();
    TFurtherClocks clocks(Alarms);
    FurtherClocks = &clocks;
    testing::internal::CaptureStderr();
    clocks.Restore();
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_EQ(clocks.Count(), 1);
    EXPECT_EQ(clocks.Clock(0).Zone().id(), "Asia/Tokyo");
    EXPECT_EQ(told,
        "Mirelle: 2 further clocks in the settings name no time zone this system knows: kept as stored, and not "
        "shown\n");
    // A new clock takes a section of its own; removing one takes its section.
    TDovrinForm& added = clocks.Add(QTimeZone("Europe/Paris"));
    EXPECT_EQ(added.FS->IniSection, "Clock4");
    clocks.SaveAll();
    clocks.Remove(clocks.Clock(0));
    DovrinForm->SaveSettings();
    EXPECT_EQ(Section(folder, QStringLiteral("Clock1")), unread1);
    EXPECT_EQ(Section(folder, QStringLiteral("Clock3")), unread3);
    EXPECT_TRUE(Section(folder, QStringLiteral("Clock2")).isEmpty());
    EXPECT_EQ(Section(folder, QStringLiteral("Clock4")).value("Zone"), "Europe/Paris");
    // The clocks' own saves are not another program's.
    EXPECT_FALSE(QFile::exists(folder.File() + QStringLiteral(".bak")));
}

// The keyboard alone, as a user without a mouse goes: Ctrl+Tab to the
// "Clocks" page, Tab to "New clock..." and Space for Tokyo, its accelerator
// Alt+O for New York, the city typed and Enter in the chooser; then Tab to
// OK and Enter. The clocks open
// as OK is taken, not before.
TEST_F(FurtherClock, TheKeyboardAddsTwoClocksFromTheOptions)
{
    TSettingsFolder folder;
    StartMain();
    TFurtherClocks clocks(Alarms);
    FurtherClocks = &clocks;
    // To the control with the focus.
    const auto key = [](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(code), modifiers);
    };
    QStringList chosen;
    QListWidget* list = nullptr;
    // The chooser opened by `open`, answered once it shows, in its own loop.
    const auto choose = [&](const QString& city, const std::function<void()>& open) {
        const int rows = list->count();
        auto* answer = new QTimer(OptionsDlg);
        answer->setInterval(10);
        QObject::connect(answer, &QTimer::timeout, OptionsDlg, [&, answer, city] {
            auto* chooser = qobject_cast<TZoneDlg*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            answer->deleteLater();
            answer->stop();
            QApplication::setActiveWindow(chooser);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(chooser->Find));
            QTest::keyClicks(chooser->Find, city);
            chosen << QString::fromUtf8(chooser->Zone());
            key(Qt::Key_Return);
        });
        answer->start();
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == rows + 1; }, 5000)) << city.toStdString();
        // The options are active again, as the window manager makes them.
        QApplication::setActiveWindow(OptionsDlg);
    };
    QTimer::singleShot(0, OptionsDlg, [&] {
        QApplication::setActiveWindow(OptionsDlg);
        list = OptionsDlg->findChild<QListWidget*>(QStringLiteral("lvClocks"));
        ASSERT_NE(list, nullptr);
        auto* pages = OptionsDlg->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int turns = 0; turns < 8 && pages->currentWidget()->objectName() != QLatin1String("TabSheet4"); ++turns)
            key(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(pages->currentWidget()->objectName(), "TabSheet4");
        choose(QStringLiteral("Tokyo"), [&] {
            QWidget* add = OptionsDlg->findChild<QWidget*>(QStringLiteral("btAddClock"));
            for (int i = 0; i < 30 && QApplication::focusWidget() != add; ++i)
                key(Qt::Key_Tab);
            key(Qt::Key_Space);
        });
        choose(QStringLiteral("New York"), [&] { key(Qt::Key_O, Qt::AltModifier); });
        EXPECT_EQ(clocks.Count(), 0);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Tokyo");
        EXPECT_EQ(list->item(1)->text(), "New York");
        QWidget* ok = OptionsDlg->findChild<QWidget*>(QStringLiteral("BtOK"));
        for (int i = 0; i < 30 && QApplication::focusWidget() != ok; ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(ShowModal(*OptionsDlg), mrOk);
    EXPECT_EQ(chosen, (QStringList{"Asia/Tokyo", "America/New_York"}));
    ASSERT_EQ(clocks.Count(), 2);
    EXPECT_EQ(clocks.Clock(0).Zone().id(), "Asia/Tokyo");
    EXPECT_EQ(clocks.Clock(0).Options().DtFormatMask, "'Tokyo' h:nn AMPM");
    EXPECT_TRUE(clocks.Clock(0).isVisible());
    EXPECT_EQ(clocks.Clock(1).Zone().id(), "America/New_York");
    EXPECT_EQ(clocks.Clock(1).Options().DtFormatMask, "'New York' h:nn AMPM");
    EXPECT_TRUE(clocks.Clock(1).isVisible());
}

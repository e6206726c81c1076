/*
 * Enters an everyday and a one-day alarm through the options dialog, closes the clock, starts it
 * again and checks that both alarms return with the same time, text and due second. One pass runs
 * per set of date and time formats, each with its own settings folder, because the alarms pass
 * through text in those formats. StartClock and CloseClock bracket each run and share the globals
 * for the alarm book, form and dialog, so they must be called in pairs. Entering alarms nests
 * modal dialogs, and each is driven by a timer queued before it opens.
 */
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "alarms/FAlarmEdit.h"
#include "clock/FMain.h"
#include "options/FOptions.h"
#include "platform/desktop/DateTimePicker.h"
#include "platform/desktop/Forms.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A missing control is recorded as a failure under its name and null is returned. ASSERT_NE cannot
// be used here, as it needs a function returning void.
template <class T>
T* In(QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The alarms of the running clock.
std::unique_ptr<TAlarmBook> Alarms;

// The clock as the program starts it: its first show restores the settings.
void StartClock()
{
    // The book is made before the form that is given it, and CloseClock frees it after the form.
    Alarms = std::make_unique<TAlarmBook>();
    DovrinForm = new TDovrinForm(*Alarms);
    OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    DovrinForm->show();
    // With its timer stopped the form does not act on the alarms by itself; the test asks for the
    // due ones.
    DovrinForm->Timer1->stop();
}

// Closing the clock saves the settings.
void CloseClock()
{
    EXPECT_TRUE(DovrinForm->close());
    delete DovrinForm;
    DovrinForm = nullptr;
    OptionsDlg = nullptr;
    // No event loop runs here, so objects left to deleteLater are destroyed by hand, before the
    // book goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Alarms.reset();
}

// A new alarm through "New alarm": `fill` sets the editor, then OK.
void NewAlarm(const std::function<void(QWidget*)>& fill)
{
    // Queued before the click, because the click returns only when the editor has closed.
    QTimer::singleShot(0, OptionsDlg, [fill] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<TAlarmEditDlg*>(editor), nullptr);
        fill(editor);
        In<QPushButton>(editor, "BtOK")->click();
    });
    In<QToolButton>(OptionsDlg, "sbNew")->click();
}

struct TLocale {
    const char* Name;
    TFormatSettings Settings;
};

} // namespace

// Alarms set in the dialog are saved at close in the user's formats and come
// back at the next start due at the same seconds, whatever the formats.
TEST(AlarmRoundTrip, AlarmsSetInTheDialogComeBackAfterARestart)
{
    const TQuietAboutMasks quiet;
    TErrorBoxRecorder box;
    TFixedClock clock(EncodeDate(2025, 3, 14) + EncodeTime(9, 0, 0, 0));
    const TLocale locales[] = {
        {"en-US", EnglishUSFormats()},
        {"de-DE", GermanFormats()},
        {"dotted", DottedFormats()},
        {"lettered", LetteredFormats()},
        {"compact", CompactFormats()},
    };
    // A time without a date, as a fraction of a day: 7:30:05 is 27005 of 86400 seconds. The odd
    // seconds reveal a format that drops them, as 7:30:00 would not compare equal.
    const TDateTime everyday = EncodeTime(7, 30, 5, 0);
    const TDateTime oneDay = EncodeDate(2025, 12, 24) + EncodeTime(18, 0, 59, 0);
    for (const TLocale& locale : locales) {
        TFormatScope formats(locale.Settings);
        TSettingsFolder folder;
        StartClock();
        // Capturing by reference holds because ShowModal returns only after this has run.
        QTimer::singleShot(0, OptionsDlg, [&] {
            NewAlarm([&](QWidget* editor) {
                In<QPlainTextEdit>(editor, "eMessage")->setPlainText("Wake up");
                In<TDateTimePicker>(editor, "DtAt")->SetDateTime(everyday);
            });
            NewAlarm([&](QWidget* editor) {
                In<QPlainTextEdit>(editor, "eMessage")->setPlainText("Presents\nand candles");
                In<QRadioButton>(editor, "rbOneday")->click();
                In<TDateTimePicker>(editor, "DtOn")->SetDateTime(DatePart(oneDay));
                In<TDateTimePicker>(editor, "DtAt")->SetDateTime(TimePart(oneDay));
            });
            In<QPushButton>(OptionsDlg, "BtOK")->click();
        });
        EXPECT_EQ(ShowModal(*OptionsDlg), mrOk) << locale.Name;
        CloseClock();

        StartClock();
        const TSafeList& alarms = DovrinForm->Alarms().Alarms();
        EXPECT_EQ(alarms.Count(), 2) << locale.Name;
        // Without two alarms the indexes below would be out of range. The clock is still closed
        // first, or the next start would overwrite the globals.
        if (alarms.Count() != 2) {
            CloseClock();
            continue;
        }
        auto* first = static_cast<TAlarm*>(alarms.Items(0));
        auto* second = static_cast<TAlarm*>(alarms.Items(1));
        EXPECT_EQ(first->AlarmTime, everyday) << locale.Name;
        EXPECT_EQ(first->Text, "Wake up") << locale.Name;
        EXPECT_EQ(second->AlarmTime, oneDay) << locale.Name;
        EXPECT_EQ(second->Text, "Presents\r\nand candles") << locale.Name;
        // Due at their seconds, not a second before.
        const QTimeZone zone = LocalZone();
        // A fresh TDueCheck for each question keeps one answer from influencing the next.
        auto dueAt = [&](TDateTime now) {
            std::vector<TAlarm*> due;
            for (const TDueAlarm& entry : TDueCheck().DueAlarms(alarms, LocalToMSecsSinceEpoch(now, zone), zone))
                due.push_back(entry.Alarm);
            return due;
        };
        const TDateTime second1 = 1.0 / SecsPerDay;
        // The same day as the one-day alarm, so the check at 18:00:59 also shows that the everyday
        // alarm of 7:30:05 is not reported again.
        const TDateTime morning = EncodeDate(2025, 12, 24) + everyday;
        EXPECT_EQ(dueAt(morning), std::vector<TAlarm*>{first}) << locale.Name;
        EXPECT_TRUE(dueAt(morning - second1).empty()) << locale.Name;
        EXPECT_EQ(dueAt(oneDay), std::vector<TAlarm*>{second}) << locale.Name;
        EXPECT_TRUE(dueAt(oneDay - second1).empty()) << locale.Name;
        CloseClock();
    }
    EXPECT_TRUE(box.Messages.isEmpty()) << box.Messages.join(" / ").toStdString();
}

#include "TestFormats.h"

#include "alarm/AlarmBook.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TAlarm* NewAlarm(TDateTime time, const QString& text)
{
    auto* alarm = new TAlarm;
    alarm->AlarmTime = time;
    alarm->Text = text;
    return alarm;
}

// Counts what the book tells.
class AlarmBook : public testing::Test {
protected:
    AlarmBook()
    {
        QObject::connect(&Book, &TAlarmBook::Changed, [this] { ++Told; });
    }

    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < Book.Count(); ++i)
            texts.push_back(Book.Alarm(i)->Text);
        return texts;
    }

    TAlarmBook Book;
    int Told = 0;
};

} // namespace

// What the settings read is the book's as it was stored: no change to save.
TEST_F(AlarmBook, HoldsWhatTheSettingsReadInOrderAndTellsNothing)
{
    Book.Add(NewAlarm(EncodeTime(7, 30, 0, 0), "a"));
    Book.Add(NewAlarm(EncodeTime(6, 0, 0, 0), "b"));
    Book.AddUnread({"", "soon", "c"});
    EXPECT_EQ(Texts(), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(Book.UnreadAlarms(), (std::vector<TAlarmRecord>{{"", "soon", "c"}}));
    EXPECT_EQ(Told, 0);
}

// Each change that is to be saved is told once: a removal (which frees the
// alarm and unlinks its notice), an alarm moved on, the list set anew.
TEST_F(AlarmBook, TellsEachChangeOnce)
{
    struct TNotice : TAlarmNotice {
        void Unlink() override { ++Unlinked; }
        int Unlinked = 0;
    } notice;
    TAlarm* done = NewAlarm(EncodeDate(2027, 1, 1) + EncodeTime(8, 0, 0, 0), "done");
    done->Dialog = &notice;
    Book.Add(NewAlarm(EncodeTime(7, 30, 0, 0), "kept"));
    Book.Add(done);
    Book.Remove(done);
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(notice.Unlinked, 1);
    EXPECT_EQ(Texts(), (std::vector<QString>{"kept"}));

    Book.AlarmChanged();
    EXPECT_EQ(Told, 2);

    TSafeList anew;
    anew.Add(NewAlarm(EncodeTime(9, 0, 0, 0), "x"));
    anew.Add(NewAlarm(EncodeTime(8, 0, 0, 0), "y"));
    Book.AddUnread({"", "soon", "c"});
    Book.Assign(anew, {{"12/24/2027", "6:15:00 PM", "d"}});
    EXPECT_EQ(Told, 3);
    EXPECT_EQ(anew.Count(), 0);
    EXPECT_EQ(Texts(), (std::vector<QString>{"x", "y"}));
    EXPECT_EQ(Book.UnreadAlarms(), (std::vector<TAlarmRecord>{{"12/24/2027", "6:15:00 PM", "d"}}));
}

// The book's due check: what falls due at a moment, when to wake next, and
// where it looked last, as stored with the alarms.
TEST_F(AlarmBook, AnswersWhatFallsDueAndWhenToWake)
{
    const QTimeZone utc = QTimeZone::utc();
    const qint64 day = 1798761600; // 1 January 2027, 00:00 UTC
    Book.SetLastLook(day + 8 * 3600 - 10);
    EXPECT_EQ(Book.NextMoment(), TNextDue::NoMoment);
    TAlarm* early = NewAlarm(EncodeTime(8, 0, 0, 0), "early");
    TAlarm* late = NewAlarm(EncodeTime(9, 0, 0, 0), "late");
    Book.Add(late);
    Book.Add(early);
    // Not planned yet: either can fall due in the next second.
    EXPECT_EQ(Book.NextMoment(), day + 8 * 3600 - 9);
    EXPECT_TRUE(Book.DueAlarms((day + 8 * 3600 - 1) * 1000, utc).empty());
    EXPECT_EQ(Book.NextMoment(), day + 8 * 3600);
    EXPECT_EQ(Book.DueAlarms((day + 8 * 3600) * 1000 + 500, utc),
        (std::vector<TDueAlarm>{{early, day + 8 * 3600}}));
    EXPECT_EQ(Book.NextMoment(), day + 9 * 3600);
    EXPECT_EQ(Book.LastLook(), day + 8 * 3600);
    EXPECT_EQ(Told, 0);
}

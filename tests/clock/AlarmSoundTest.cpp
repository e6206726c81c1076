// The one sound of the open notices, heard through a sound server of the
// test's own: how long it lasts, and that it stops at once however its
// notices go.
#include "TestSound.h"
#include "clock/AlarmSound.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// The theme's alarm sound beeps for six seconds; between the beeps it stays
// quiet but audible. Silence is all zeros.
constexpr double Audible = 0.001;

class AlarmSoundTest : public testing::Test {
protected:
    void AwaitMark(double seconds) const
    {
        while (Recording.Mark() < seconds)
            QTest::qWait(20);
    }

    TSoundServer Server;
    const TRecording Recording{Server};
};

TEST_F(AlarmSoundTest, EndsItsWhileAfterTheLastNoticeOpened)
{
    TAlarmSound sound(nullptr, 1500ms);
    QWidget first;
    QWidget second;
    QWidget third;
    first.show();
    second.show();
    third.show();
    const double added = Recording.Mark();
    sound.Add(&first);
    EXPECT_TRUE(sound.Sounding());
    AwaitMark(added + 3.5);
    EXPECT_FALSE(sound.Sounding());
    const double heard = Recording.SoundFrom(added - 0.1, added + 1);
    EXPECT_GE(heard, added - 0.1);
    EXPECT_LE(heard, added + 0.5);
    EXPECT_GE(Recording.Levels(added + 1, 0.3).Peak, Audible);
    EXPECT_LT(Recording.Levels(added + 2, 1.5).Peak, Audible);

    // Another notice gives the sound its whole while again, from then on.
    const double again = Recording.Mark();
    sound.Add(&second);
    QTest::qWait(1000);
    const double thirdAdded = Recording.Mark();
    sound.Add(&third);
    // One already there changes nothing.
    sound.Add(&first);
    AwaitMark(thirdAdded + 3.5);
    EXPECT_GE(Recording.Levels(again + 1.8, std::max(thirdAdded + 1.3 - (again + 1.8), 0.1)).Peak, Audible);
    EXPECT_LT(Recording.Levels(thirdAdded + 2, 1.5).Peak, Audible);
}

TEST_F(AlarmSoundTest, StopsAtOnceWhenItsLastNoticeGoes)
{
    const std::pair<const char*, std::function<void(std::unique_ptr<QWidget>&, std::unique_ptr<TAlarmSound>&)>>
        ways[] = {
            {"hidden", [](auto& notice, auto&) { notice->hide(); }},
            {"freed", [](auto& notice, auto&) { notice.reset(); }},
            {"the clock ends", [](auto&, auto& sound) { sound.reset(); }},
        };
    for (const auto& [way, end] : ways) {
        auto sound = std::make_unique<TAlarmSound>();
        auto notice = std::make_unique<QWidget>();
        QWidget other;
        notice->show();
        other.show();
        const double added = Recording.Mark();
        sound->Add(notice.get());
        sound->Add(&other);
        // Still sounding while one of two is open.
        QTest::qWait(500);
        other.hide();
        AwaitMark(added + 1.5);
        const double ended = Recording.Mark();
        end(notice, sound);
        AwaitMark(ended + 2);
        EXPECT_GE(Recording.Levels(ended - 0.3, 0.3).Peak, Audible) << way;
        EXPECT_LT(Recording.Levels(ended + 0.5, 1.5).Peak, Audible) << way;
        EXPECT_FALSE(sound && sound->Sounding()) << way;
    }
}

}

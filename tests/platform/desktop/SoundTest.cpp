// Event sounds by their theme names, through a sound server of the test's
// own: the first name the theme has plays to its end; without the server or
// the names, one report says why.
#include "TestSound.h"
#include "platform/desktop/Sound.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(EventSound, PlaysTheFirstSoundTheThemeHasToItsEnd)
{
    TSoundServer server;
    const TRecording recording(server);
    TEventSound sound;
    QSignalSpy finished(&sound, &TEventSound::Finished);
    QSignalSpy failed(&sound, &TEventSound::Failed);
    const double started = recording.Mark();
    sound.Play({QStringLiteral("mirelle-no-such-sound"), QStringLiteral("bell"), QStringLiteral("complete")});
    EXPECT_TRUE(sound.Playing());
    // "bell" lasts about a seventh of a second, "complete" a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(failed.count(), 0);
    ASSERT_TRUE(recording.ReachMark(started + 2));
    const double heard = recording.SoundFrom(started - 0.1, started + 1);
    EXPECT_GE(heard, started - 0.1);
    EXPECT_LE(heard, started + 0.5);
    EXPECT_LT(recording.Levels(heard + 0.5, 1).Peak, 0.001);
}

TEST(EventSound, WithNoneOfItsSoundsOrNoServerItSaysWhy)
{
    const struct {
        bool server;
        const char* reason;
    } cases[] = {
        {true, "the sound theme has none of mirelle-no-such-sound, mirelle-none-either"},
        {false, "no sound server or device is available"},
    };
    for (const auto& c : cases) {
        std::optional<TSoundServer> server;
        if (c.server)
            server.emplace();
        TEventSound sound;
        QSignalSpy finished(&sound, &TEventSound::Finished);
        QSignalSpy failed(&sound, &TEventSound::Failed);
        sound.Play({QStringLiteral("mirelle-no-such-sound"), QStringLiteral("mirelle-none-either")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 10000)) << c.reason;
        EXPECT_EQ(failed.front().front().toString(), c.reason);
        EXPECT_FALSE(sound.Playing());
        QTest::qWait(200);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(failed.count(), 1);
    }
}

TEST(EventSound, StoppedItReportsNothing)
{
    TSoundServer server;
    const TRecording recording(server);
    TEventSound sound;
    QSignalSpy finished(&sound, &TEventSound::Finished);
    QSignalSpy failed(&sound, &TEventSound::Failed);
    sound.Play({QStringLiteral("complete")});
    sound.Stop();
    EXPECT_FALSE(sound.Playing());
    // Long enough for the whole sound to have played.
    const double stopped = recording.Mark();
    ASSERT_TRUE(recording.ReachMark(stopped + 2));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_LT(recording.Levels(stopped + 0.5, 1.5).Peak, 0.001);
}

}

/*
 * Checks how a failing handler is reported to the user and how the exception classes relate. Guard
 * runs a callable, turns anything thrown into one message box and returns false, and ErrorBoxText
 * closes the message with a full stop. A TErrorBoxRecorder placed before the Guard calls collects
 * the captions and messages that the tests compare.
 */
#include "TestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/desktop/Application.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ErrorBoxText, AddsAFullStopOnlyWhenMissing)
{
    EXPECT_EQ(ErrorBoxText("abc"), "abc.");
    EXPECT_EQ(ErrorBoxText("abc."), "abc.");
    EXPECT_EQ(ErrorBoxText(""), "");
    EXPECT_EQ(ErrorBoxText("List index out of bounds (3)"), "List index out of bounds (3).");
    // Only the very last character counts: the blank is not trimmed, so the stop lands after it.
    // An empty text gets no stop at all.
    EXPECT_EQ(ErrorBoxText("ends with a blank "), "ends with a blank .");
}

TEST(Guard, ShowsOneBoxAndSkipsTheRestOfTheHandler)
{
    TErrorBoxRecorder box;
    bool after = false;
    const bool ok = Guard([&] {
        throw EConvertError("abc");
        after = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(after);
    ASSERT_EQ(box.Messages, QStringList{"abc."});
    EXPECT_EQ(box.Captions, QStringList{"Mirelle"});

    // The program goes on: the next handler runs normally.
    bool ran = false;
    EXPECT_TRUE(Guard([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(box.Messages.size(), 1);
}

TEST(Guard, CatchesForeignExceptionsToo)
{
    TErrorBoxRecorder box;
    Guard([] { throw std::runtime_error("disk on fire"); });
    Guard([] { throw std::bad_alloc(); });
    // An int is no std::exception and carries no text, hence the fixed message. bad_alloc also
    // gets its own wording instead of what().
    Guard([] { throw 42; });
    EXPECT_EQ(box.Messages, (QStringList{"disk on fire.", "Out of memory.", "Unknown error."}));
}

TEST(Guard, CaptionFollowsTheApplicationTitle)
{
    TErrorBoxRecorder box;
    const QString saved = Application().Title;
    Application().Title = "Other";
    Guard([] { throw Exception("x."); });
    // The title is shared by the whole program, and other tests expect the default caption, so it
    // is put back before the checks.
    Application().Title = saved;
    EXPECT_EQ(box.Captions, QStringList{"Other"});
    EXPECT_EQ(box.Messages, QStringList{"x."});
}

TEST(Exception, HierarchyLetsHandlersCatchByFamily)
{
    EXPECT_THROW(throw EReadError("Stream read error"), EFilerError);
    EXPECT_THROW(throw EClassNotFound("Class not registered: X"), EStreamError);
    EXPECT_THROW(throw EListError("x"), Exception);
    try {
        throw EConvertError(QString::fromUtf8("'\u00e9' is not a valid integer value"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("'\u00e9' is not a valid integer value"));
        // what() carries the message as UTF-8, so the accented letter must survive the round trip.
        EXPECT_EQ(QString::fromUtf8(e.what()), e.Message());
    }
}

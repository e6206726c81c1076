/*
 * Checks that one start of a program owns a lock file and that later starts pass it their request
 * instead of running beside it. Start tries for the lock and reports the outcome; the owner then
 * has to call Listen and run its event loop, or later starts wait in vain. Both sides live in one
 * process here, so a thread plays the later start wherever an answer is needed.
 */
#include "TestSettings.h"

#include "platform/SingleInstance.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    // The settings folder doesn't exist at first, so a Start that succeeds has also created it.
    QString LockFile() const { return Folder.path() + QStringLiteral("/settings/Program.conf.lock"); }

    // Each test gets a new fixture and so a new folder, which keeps locks and server names of
    // different tests apart.
    QTemporaryDir Folder;
};

} // namespace

TEST_F(SingleInstanceTest, TheFirstStartOwnsTheLockAndALaterOneHandsItsRequestToIt)
{
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start(QStringLiteral("first"), 3s), TSingleInstance::Owner);
    EXPECT_TRUE(QFileInfo::exists(LockFile()));
    QStringList requests;
    owner.OnRequest = [&](const QString& request) { requests << request; };
    owner.Listen();

    // The later start waits for the answer, which the owner's event loop gives.
    for (const QString& request : {QStringLiteral("new-alarm"), QStringLiteral(""), QStringLiteral("zwei Wörter")}) {
        // The thread writes the result while this thread polls it, hence the atomic. The start
        // value -1 means "not finished yet".
        std::atomic<int> result = -1;
        std::thread later([&] { result = TSingleInstance(LockFile()).Start(request, 5s); });
        // qWaitFor runs the event loop, without which the owner couldn't answer. Its 10 seconds
        // outlast the later start's 5, so a missing answer ends in the thread first and the join
        // below can't hang on it. An empty request must arrive as well, not be dropped.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result != -1 && requests.size() == 1; }, 10000));
        later.join();
        EXPECT_EQ(result, TSingleInstance::HandedOver);
        EXPECT_EQ(requests, QStringList{request});
        requests.clear();
    }
}

TEST_F(SingleInstanceTest, AnOwnerThatDoesNotAnswerLeavesALaterStartWithoutAnswerAfterTheWait)
{
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
    // Listening, but its event loop does not run while the later start waits.
    owner.Listen();
    QElapsedTimer waited;
    waited.start();
    // This call blocks the only thread, so the owner's event loop stands still and the full 500 ms
    // pass. The upper bound of 3000 ms leaves room for a slow machine.
    EXPECT_EQ(TSingleInstance(LockFile()).Start(QStringLiteral("show"), 500ms), TSingleInstance::NoAnswer);
    EXPECT_GE(waited.elapsed(), 500);
    EXPECT_LT(waited.elapsed(), 3000);
}

TEST_F(SingleInstanceTest, TheLockIsFreeOnceTheOwnerIsGone)
{
    {
        TSingleInstance owner(LockFile());
        ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
        owner.Listen();
    }
    // The owner was destroyed at the end of the block above; its lock and its server have to go
    // with it.
    TSingleInstance next(LockFile());
    EXPECT_EQ(next.Start({}, 3s), TSingleInstance::Owner);
}

TEST_F(SingleInstanceTest, AFolderThatRefusesTheLockGivesNoLock)
{
    // The folder is made beforehand because it must exist to be made read-only. The result must
    // differ from NoAnswer: here nobody else holds the lock.
    QDir().mkpath(Folder.path() + QStringLiteral("/settings"));
    TReadOnlyFolder readOnly(Folder.path() + QStringLiteral("/settings"));
    EXPECT_EQ(TSingleInstance(LockFile()).Start({}, 3s), TSingleInstance::NoLock);
}

TEST_F(SingleInstanceTest, EachLockFileHasAServerOfItsOwnThatFitsASocketPath)
{
    // A folder name of 200 characters is longer than a Unix socket path may be, so the name can't
    // simply contain the lock file's path.
    const QString deep = Folder.path() + QStringLiteral("/") + QString(200, QLatin1Char('d')) + QStringLiteral("/x.lock");
    const QString a = TSingleInstance(LockFile()).ServerName();
    EXPECT_EQ(a, TSingleInstance(LockFile()).ServerName());
    // The file name is the same and only the folder differs, so the whole path has to enter the
    // server's name.
    EXPECT_NE(a, TSingleInstance(Folder.path() + QStringLiteral("/other/Program.conf.lock")).ServerName());
    EXPECT_NE(a, TSingleInstance(deep).ServerName());
    // In the runtime folder, whatever the length of the lock file's path.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    const QString deepName = TSingleInstance(deep).ServerName();
    EXPECT_TRUE(deepName.startsWith(runtime + QStringLiteral("/instance-"))) << deepName.toStdString();
    // "/instance-" takes 10 of the 42 characters, which leaves 32 for the part that depends on the
    // path, however long that path is.
    EXPECT_EQ(deepName.size(), runtime.size() + 42);
}

/*
 * Exercises the lock and the local socket that keep a program to one running owner for each lock
 * file. Start either takes the lock or tries to hand its request to the holder, and its result
 * tells which of these happened or failed. An owner must call Listen after Start, and it answers
 * only while its event loop runs. The tests therefore put the later start in a thread while their
 * own thread runs the loop, or block the loop to see the wait end.
 */
#include "TestSettings.h"

#include "platform/core/Registry.h"
#include "platform/desktop/SingleInstance.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    // The settings folder does not exist at first, so a Start that becomes the owner relies on it
    // being made along the way.
    QString LockFile() const { return Folder.path() + QStringLiteral("/settings/Program.lock"); }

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
        // Holds -1 until the later start returns; atomic because that thread writes it while this
        // one polls.
        std::atomic<int> result = -1;
        std::thread later([&] { result = TSingleInstance(LockFile()).Start(request, 5s); });
        // The request and the result arrive in different threads, in no fixed order, so both are
        // waited for. The wait also runs the event loop that the answer needs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result != -1 && requests.size() == 1; }, 10000));
        // The thread refers to result and request, which end with this round, so it has to be
        // joined before the next.
        later.join();
        EXPECT_EQ(result, TSingleInstance::HandedOver);
        EXPECT_EQ(requests, QStringList{request});
        // The wait looks for exactly one request, so the list must be empty again for the next
        // round.
        requests.clear();
    }
}

TEST_F(SingleInstanceTest, AnOwnerThatDoesNotAnswerLeavesALaterStartWithoutAnswerAfterTheWait)
{
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
    // Listening, but its event loop does not run while the later start waits.
    QStringList requests;
    owner.OnRequest = [&](const QString& request) { requests << request; };
    owner.Listen();
    QElapsedTimer waited;
    waited.start();
    // Start blocks this thread, which is also the owner's, so nothing can answer within the 500
    // ms.
    EXPECT_EQ(TSingleInstance(LockFile()).Start(QStringLiteral("show"), 500ms), TSingleInstance::NoAnswer);
    EXPECT_GE(waited.elapsed(), 500);
    EXPECT_LT(waited.elapsed(), 3000);
    // Running again, it finds the request of a start that gave up, and
    // leaves it.
    QTest::qWait(500);
    EXPECT_EQ(requests, QStringList());
}

TEST_F(SingleInstanceTest, TheLockIsFreeOnceTheOwnerIsGone)
{
    {
        // The inner block destroys the owner, and with it the lock, before the next start asks for
        // it.
        TSingleInstance owner(LockFile());
        ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
        owner.Listen();
    }
    TSingleInstance next(LockFile());
    EXPECT_EQ(next.Start({}, 3s), TSingleInstance::Owner);
}

TEST_F(SingleInstanceTest, TheSocketIsTheUsersAloneAndGoesWithTheOwner)
{
    QString server;
    {
        TSingleInstance owner(LockFile());
        ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
        server = owner.ServerName();
        // Taking the lock makes no socket yet; that is left to Listen.
        EXPECT_FALSE(QFileInfo::exists(server));
        owner.Listen();
        const QFileInfo socket(server);
        ASSERT_TRUE(socket.exists());
        // The User bits describe the current user's access and repeat the owner's here, so they
        // are masked out. What remains must be read and write for the owner, with nothing for
        // group or others.
        EXPECT_EQ(socket.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_FALSE(QFileInfo::exists(server));
}

TEST_F(SingleInstanceTest, AFolderThatRefusesTheLockGivesNoLock)
{
    // The folder has to exist before it can be made read-only, so that the refusal comes from
    // creating the lock file in it.
    QDir().mkpath(Folder.path() + QStringLiteral("/settings"));
    TReadOnlyFolder readOnly(Folder.path() + QStringLiteral("/settings"));
    EXPECT_EQ(TSingleInstance(LockFile()).Start({}, 3s), TSingleInstance::NoLock);
}

TEST_F(SingleInstanceTest, EachLockFileHasAServerOfItsOwnThatFitsASocketPath)
{
    // Over 200 characters, while a Unix socket path on Linux holds 108 bytes, so the server name
    // cannot simply be built from this path.
    const QString deep = Folder.path() + QStringLiteral("/") + QString(200, QLatin1Char('d')) + QStringLiteral("/x.lock");
    const QString a = TSingleInstance(LockFile()).ServerName();
    EXPECT_EQ(a, TSingleInstance(LockFile()).ServerName());
    EXPECT_NE(a, TSingleInstance(Folder.path() + QStringLiteral("/other/Program.lock")).ServerName());
    EXPECT_NE(a, TSingleInstance(deep).ServerName());
    // In the runtime folder, whatever the length of the lock file's path.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    const QString deepName = TSingleInstance(deep).ServerName();
    EXPECT_TRUE(deepName.startsWith(runtime + QStringLiteral("/instance-"))) << deepName.toStdString();
    // "/instance-" takes 10 of the 42 characters, which leaves 32 to tell lock files apart however
    // long their paths are.
    EXPECT_EQ(deepName.size(), runtime.size() + 42);
}

// The owner writes its settings while it holds their lock: QSettings takes a
// lock of its own beside the file while it writes, under another name.
TEST_F(SingleInstanceTest, TheOwnerOfASettingsFilesLockStillWritesTheFile)
{
    const QString file = Folder.path() + QStringLiteral("/settings/Program.conf");
    TSettingsStore store = TSettingsStore::IniFile(file, QStringLiteral("Options"));
    EXPECT_EQ(store.LockFileName(), Folder.path() + QStringLiteral("/settings/Program.lock"));
    // An optional, so that the lock can be released before the thread is joined at the end.
    std::optional<TSingleInstance> owner(std::in_place, store.LockFileName());
    ASSERT_EQ(owner->Start({}, 3s), TSingleInstance::Owner);
    std::atomic<bool> flushed = false;
    // Saves in a thread of its own, so that a save stuck on the lock shows as a failed wait
    // instead of hanging the test.
    std::thread save([&] {
        store.WriteString(QStringLiteral("Name"), QStringLiteral("value"));
        store.Flush();
        flushed = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return flushed.load(); }, 5000));
    // A save that waits for the lock goes on once it is free.
    owner.reset();
    save.join();
    EXPECT_EQ(ReadRaw(file), "[Options]\nName=value\n");
}

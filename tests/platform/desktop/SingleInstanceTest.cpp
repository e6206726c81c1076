#include "TestSettings.h"

#include "platform/core/Registry.h"
#include "platform/desktop/SingleInstance.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    // The settings folder does not exist at first, so a Start that becomes the owner relies on it
    // being made along the way.
    QString LockFile() const { return Folder.path() + QStringLiteral("/settings/Program.lock"); }

    // A later start in a thread of its own while this one runs the owner's
    // event loop; what it got, or -1 when it did not end within the time.
    int LaterStart(const QString& request, std::chrono::milliseconds wait = 3s)
    {
        std::atomic<int> result = -1;
        std::thread later([&] { result = TSingleInstance(LockFile()).Start(request, wait); });
        (void)QTest::qWaitFor([&] { return result != -1; }, 10000);
        later.join();
        return result;
    }

    QTemporaryDir Folder;
};

// A connection to the socket, closed with it.
class TClient {
public:
    explicit TClient(const QString& server) : FFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(server);
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        Connected = ::connect(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::fcntl(FFd, F_SETFL, O_NONBLOCK);
    }
    ~TClient() { ::close(FFd); }
    TClient(const TClient&) = delete;
    TClient& operator=(const TClient&) = delete;

    // As much of the bytes as the socket takes now.
    void Send(const QByteArray& bytes) const
    {
        (void)::send(FFd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    }
    // The program closed its end: it reads as the end of the stream.
    bool Closed() const
    {
        char byte = 0;
        const ssize_t got = ::recv(FFd, &byte, 1, MSG_PEEK);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    bool Connected = false;

private:
    int FFd;
};

// The descriptors this process holds open.
int OpenDescriptors()
{
    const QDir open(QStringLiteral("/proc/self/fd"));
    return static_cast<int>(open.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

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

// A power cut or a full disk leaves the lock empty or torn, and a program
// that died leaves its own: none of them keeps the next start from being
// the owner. One that its owner still holds is not taken.
TEST_F(SingleInstanceTest, ALockLeftEmptyTornOrByADeadProgramIsTakenOver)
{
    // A process that has ended: its number names nobody.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished(5000));
    const QByteArray dead
        = QByteArray::number(ended.processId()) + "\ndovrin\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const struct {
        const char* Name;
        QByteArray Content;
    } cases[] = {
        {"empty", {}},
        {"torn", dead.left(dead.indexOf('\n') + 4)},
        {"garbled", "abc\n\xff\xfe\n"},
        {"zeros", QByteArray(4096, '\0')},
        {"dead", dead},
    };
    for (const auto& c : cases) {
        WriteRaw(LockFile(), c.Content);
        // Left a while ago.
        QFile file(LockFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        QElapsedTimer took;
        took.start();
        {
            TSingleInstance next(LockFile());
            EXPECT_EQ(next.Start({}, 3s), TSingleInstance::Owner) << c.Name;
            EXPECT_LT(took.elapsed(), 500) << c.Name;
            qint64 pid = 0;
            QString host;
            QString application;
            QLockFile now(LockFile());
            EXPECT_TRUE(now.getLockInfo(&pid, &host, &application)) << c.Name;
            EXPECT_EQ(pid, QCoreApplication::applicationPid()) << c.Name;
        }
        EXPECT_FALSE(QFileInfo::exists(LockFile())) << c.Name;
    }

    // Emptied under an owner that still runs: it holds its file's lock.
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
    WriteRaw(LockFile(), {});
    QFile file(LockFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(TSingleInstance(LockFile()).Start({}, 200ms), TSingleInstance::Unreachable);
    EXPECT_TRUE(QFileInfo::exists(LockFile()));
}

// One being made this moment is empty too, until its maker writes it.
TEST_F(SingleInstanceTest, AnEmptyLockJustMadeIsLeftAMomentToItsMaker)
{
    WriteRaw(LockFile(), {});
    EXPECT_EQ(TSingleInstance(LockFile()).Start({}, 300ms), TSingleInstance::Unreachable);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(TSingleInstance(LockFile()).Start({}, 3s), TSingleInstance::Owner);
    EXPECT_GE(took.elapsed(), 600);
    EXPECT_LT(took.elapsed(), 1500);
}

// Silent connections, a line that never ends and more connections than the
// program keeps: a later start is still answered, and the program holds
// few descriptors for them.
TEST_F(SingleInstanceTest, AFloodOfTheSocketLeavesALaterStartAnswered)
{
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
    QStringList requests;
    owner.OnRequest = [&](const QString& request) { requests << request; };
    owner.Listen();
    const int before = OpenDescriptors();

    constexpr int Flood = 400;
    std::vector<std::unique_ptr<TClient>> silent;
    for (int i = 0; i < Flood; ++i) {
        silent.push_back(std::make_unique<TClient>(owner.ServerName()));
        if (i % 50 == 0)
            QTest::qWait(1);
    }
    const TClient endless(owner.ServerName());
    for (int i = 0; i < 64; ++i)
        endless.Send(QByteArray(1024, 'x'));
    QTest::qWait(200);
    EXPECT_TRUE(endless.Closed());
    // The program keeps no more than a few dozen of them.
    EXPECT_LE(OpenDescriptors() - before, Flood + 1 + 40);

    EXPECT_EQ(LaterStart(QStringLiteral("options")), TSingleInstance::HandedOver);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == QStringList{QStringLiteral("options")}; }, 2000));
}

TEST_F(SingleInstanceTest, AConnectionLeftOpenIsClosedAfterAFewSeconds)
{
    TSingleInstance owner(LockFile());
    ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner);
    owner.Listen();
    const TClient silent(owner.ServerName());
    const TClient halfway(owner.ServerName());
    halfway.Send("show");
    ASSERT_TRUE(silent.Connected);
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(4000);
    EXPECT_FALSE(silent.Closed());
    EXPECT_FALSE(halfway.Closed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.Closed() && halfway.Closed(); }, 3000));
    EXPECT_LT(waited.elapsed(), 6000);
}

// Without XDG_RUNTIME_DIR the socket goes into a folder of the user's alone
// in the temporary folder, made for it; one that is not the user's alone is
// not used.
TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheSocketGoesIntoAPrivateOneInTheTemporaryFolder)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    const QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QString folder
        = tmp.path() + QStringLiteral("/runtime-") + QFile::decodeName(::getpwuid(::geteuid())->pw_name);
    const struct {
        const char* Name;
        QByteArray Runtime;
        std::optional<QFile::Permissions> There;
        bool Listens;
    } cases[] = {
        {"unset, made", {}, std::nullopt, true},
        {"relative, made", "runtime", std::nullopt, true},
        {"unset, there and private", {}, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, true},
        {"unset, open to others", {},
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther, false},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        if (c.There) {
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_TRUE(QFile::setPermissions(folder, *c.There));
        }
        if (c.Runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.Runtime);
        TSingleInstance owner(LockFile());
        EXPECT_TRUE(owner.ServerName().startsWith(folder + QStringLiteral("/instance-")))
            << c.Name << " " << owner.ServerName().toStdString();
        ASSERT_EQ(owner.Start({}, 3s), TSingleInstance::Owner) << c.Name;
        QStringList requests;
        owner.OnRequest = [&](const QString& request) { requests << request; };
        owner.Listen();
        EXPECT_EQ(QFileInfo::exists(owner.ServerName()), c.Listens) << c.Name;
        if (!c.There) {
            EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) << c.Name;
        }
        EXPECT_EQ(LaterStart(QStringLiteral("show"), c.Listens ? 3s : 300ms),
            c.Listens ? TSingleInstance::HandedOver : TSingleInstance::Unreachable) << c.Name;
        if (c.Listens) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests.size() == 1; }, 2000)) << c.Name;
        }
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (temporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporary);
}

TEST_F(SingleInstanceTest, TheLocksFolderIsMadeForTheUserAlone)
{
    const mode_t mask = ::umask(0);
    const QString lock = Folder.path() + QStringLiteral("/new/settings/Program.lock");
    EXPECT_EQ(TSingleInstance(lock).Start({}, 3s), TSingleInstance::Owner);
    ::umask(mask);
    for (const QString& folder :
        {Folder.path() + QStringLiteral("/new"), Folder.path() + QStringLiteral("/new/settings")})
        EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) << folder.toStdString();
}

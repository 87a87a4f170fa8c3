#include "platform/instance/SingleInstance.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kLock = QStringLiteral("Qelovan512_Mutex");
const QString kWindow = QStringLiteral("Qelovan512_MutexDlg");
constexpr uid_t kNobody = 65534;

// Runs the GUI thread's events, waiting for them rather than spinning, until done says so or
// the time is up.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    // What ended the wait is kept: a state seen for a moment (a process asleep in a call) may be
    // gone by the time the loop has returned, and asking again would lose it.
    bool met = done();
    if (met)
        return true;
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || deadline.hasExpired())
            loop.quit();
    });
    check.start(10);
    loop.exec();
    return met;
}

void RunEventsFor(int ms)
{
    SpinUntil([] { return false; }, ms);
}

// What a second start gets: asked from another thread, while this one runs the server's events.
bool AskFromAnotherThread(const QString& key, int timeoutMs = 3000)
{
    std::atomic<int> answer = -1;
    std::thread second(
        [&answer, key, timeoutMs] { answer = AskRunningInstanceToRaise(key, timeoutMs) ? 1 : 0; });
    SpinUntil([&answer] { return answer != -1; }, timeoutMs + 2000);
    second.join();
    return answer == 1;
}

// A child process that runs body until the test is over; it may use system calls only, as it is
// a fork of a process with threads. ready() waits until the body has called Ready().
class ChildProcess
{
public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body)
    {
        if (::pipe(m_ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // A parent that dies before it kills the child must not leave it holding the test's
            // output open.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            body(*this);
            for (;;)
                ::pause();
        }
        ::close(m_ready[1]);
    }
    ~ChildProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_ready[0]);
    }
    void Ready() { (void)!::write(m_ready[1], "r", 1); }
    bool WaitReady(int timeoutMs = 10000)
    {
        pollfd ready { m_ready[0], POLLIN, 0 };
        char byte;
        return m_pid > 0 && ::poll(&ready, 1, timeoutMs) == 1 && ::read(m_ready[0], &byte, 1) == 1;
    }

private:
    pid_t m_pid = -1;
    int m_ready[2] = { -1, -1 };
};

sockaddr_un AddressOf(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(),
        std::min(std::size_t(path.size()), sizeof address.sun_path - 1));
    return address;
}

int BoundSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(QFile::encodeName(path));
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

int ConnectTo(const sockaddr_un& address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0
        && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A listening socket's loop that answers whatever it is sent as a running instance would.
void AnswerAsAnInstance(int listening)
{
    for (;;) {
        const int fd = ::accept(listening, nullptr, nullptr);
        if (fd < 0)
            continue;
        char bytes[64];
        if (::read(fd, bytes, sizeof bytes) > 0)
            (void)!::write(fd, "ok\n", 3);
        ::close(fd);
    }
}

int OpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// The process may open only this many descriptors until the end of the scope.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(int most)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(most);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { Restore(); }
    void Restore() { ::setrlimit(RLIMIT_NOFILE, &m_old); }
    // For a child that needs more room than its parent had.
    static void Lift()
    {
        rlimit limit;
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }

private:
    rlimit m_old {};
};

// Whether the thread of the process is in a sleep of its own (a pause, not a wait for a file or
// a socket).
bool IsSleeping(pid_t thread)
{
    if (thread == 0)
        return false;
    QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    const long number = call.readAll().split(' ').value(0).toLong();
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

double ThreadCpuMs()
{
    rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

TEST(SingleInstance, KeysDifferPerProgramFolderAndIgnoreATrailingSeparator)
{
    TempFolder a;
    TempFolder b;
    EXPECT_EQ(InstanceKey(kWindow, a.Path()), InstanceKey(kWindow, a.Path() + QLatin1Char('/')));
    EXPECT_NE(InstanceKey(kWindow, a.Path()), InstanceKey(kWindow, b.Path()));
    EXPECT_TRUE(InstanceKey(kWindow, a.Path()).startsWith(kWindow + QLatin1Char('-')));
}

TEST(SingleInstance, OnlyOneHolderOfAFoldersLock)
{
    TempFolder folder;
    CInstanceLock first;
    ASSERT_EQ(first.Acquire(folder.Path(), kLock), CInstanceLock::Result::First);
    EXPECT_TRUE(first.IsHeld());
    CInstanceLock second;
    EXPECT_EQ(second.Acquire(folder.Path(), kLock), CInstanceLock::Result::Running);
    EXPECT_FALSE(second.IsHeld());

    // Another program folder is another instance.
    TempFolder other;
    CInstanceLock elsewhere;
    EXPECT_EQ(elsewhere.Acquire(other.Path(), kLock), CInstanceLock::Result::First);
}

TEST(SingleInstance, ALockLeftByAProcessThatIsGoneIsTakenOver)
{
    TempFolder folder;
    // A process that has ended: its id names nobody any more.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 pid = gone.processId() ? gone.processId() : 999999;
    const QByteArray stale
        = QByteArray::number(pid) + "\nQelovan-512\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    folder.Write(kLock + QStringLiteral(".lock"), stale);

    CInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder.Path(), kLock), CInstanceLock::Result::First);
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockLetsTheProgramRun)
{
    TempFolder folder;
    CInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder.File(QStringLiteral("missing/folder")), kLock),
        CInstanceLock::Result::Failed);
}

// The socket tests run with a temporary folder of their own and no runtime folder, unless a test
// gives one, so they touch neither the machine's temporary folder nor the user's runtime folder.
class SingleInstanceSocket : public testing::Test
{
protected:
    QString Key() const { return InstanceKey(kWindow, m_program.Path()); }
    // Where any local user can make names, and where the socket used to lie.
    QString SharedName(const QString& key) const { return m_temp.File(key); }
    QString Fallback() const
    {
        return m_temp.File(QStringLiteral("Qelovan512-") + QString::number(::geteuid()));
    }

    TempFolder m_temp;
    ScopedEnvironment m_tmpdir { "TMPDIR", QFile::encodeName(m_temp.Path()) };
    ScopedEnvironment m_runtime { "XDG_RUNTIME_DIR", QByteArray() };
    TempFolder m_program;
};

TEST_F(SingleInstanceSocket, ASecondStartAsksTheListeningInstanceToRaise)
{
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(Key(), [&raised] { ++raised; }));
    EXPECT_TRUE(AskFromAnotherThread(Key()));
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceSocket, NobodyListeningMeansNoAnswer)
{
    EXPECT_FALSE(AskRunningInstanceToRaise(Key(), 500));

    // After the window has closed its socket, nobody answers either.
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(Key(), [] {}));
    server.Close();
    EXPECT_FALSE(AskRunningInstanceToRaise(Key(), 500));
}

TEST_F(SingleInstanceSocket, ASocketLeftByAKilledInstanceDoesNotStopTheNextOne)
{
    // What a killed instance leaves: the socket's file with nobody behind it.
    const int left = BoundSocket(InstanceSocketPath(Key()));
    ASSERT_GE(left, 0);
    ::close(left);
    int raised = 0;
    CInstanceServer server;
    EXPECT_TRUE(server.Listen(Key(), [&raised] { ++raised; }));
    EXPECT_TRUE(AskFromAnotherThread(Key()));
    EXPECT_EQ(raised, 1);
}

// Two starts at the same moment: the second finds the folder's lock taken while the first has
// not yet opened its socket, or while a killed instance's socket still stands where the first
// will put its own. It waits for the first within its time, and hands over.
TEST_F(SingleInstanceSocket, ASecondStartWaitsForTheFirstToListen)
{
    for (const bool leftByAKilledInstance : { false, true }) {
        SCOPED_TRACE(leftByAKilledInstance ? "a killed instance's socket" : "no socket yet");
        if (leftByAKilledInstance) {
            const int left = BoundSocket(InstanceSocketPath(Key()));
            ASSERT_GE(left, 0);
            ::close(left);
        }
        std::atomic<pid_t> asker = 0;
        std::atomic<int> answer = -1;
        std::thread second([&] {
            asker = ::gettid();
            answer = AskRunningInstanceToRaise(Key(), 3000) ? 1 : 0;
        });
        // The second has tried once and found nobody: it pauses before it tries again, or it
        // has given up.
        EXPECT_TRUE(SpinUntil([&] { return answer != -1 || IsSleeping(asker); }));

        int raised = 0;
        CInstanceServer server;
        ASSERT_TRUE(server.Listen(Key(), [&raised] { ++raised; }));
        SpinUntil([&answer] { return answer != -1; });
        second.join();
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(SingleInstanceSocket, AnUnknownRequestIsNotARaise)
{
    const QString key = Key();
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(key, [&raised] { ++raised; }));

    std::atomic<bool> done = false;
    std::thread other([&done, path = InstanceSocketPath(key)] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(2000)) {
            socket.write("quit\n");
            socket.waitForBytesWritten(2000);
            socket.waitForDisconnected(2000);
        }
        done = true;
    });
    EXPECT_TRUE(SpinUntil([&done] { return done.load(); }));
    other.join();
    EXPECT_EQ(raised, 0);
}

// Under the name anyone can compute in the shared temporary folder, another user can put a
// folder of their own, or a socket that answers; neither may stop the instance from listening or
// answer in its place.
TEST_F(SingleInstanceSocket, ASquatterAtTheSharedTemporaryNameNeitherBlocksNorAnswers)
{
    const QString key = Key();
    {
        SCOPED_TRACE("a folder");
        m_temp.Write(key + QStringLiteral("/inside"), "squatted");
        int raised = 0;
        CInstanceServer server;
        EXPECT_TRUE(server.Listen(key, [&raised] { ++raised; }));
        EXPECT_TRUE(AskFromAnotherThread(key));
        EXPECT_EQ(raised, 1);
        QDir(SharedName(key)).removeRecursively();
    }
    {
        SCOPED_TRACE("a socket that answers");
        const int listening = BoundSocket(SharedName(key));
        ASSERT_GE(listening, 0);
        ChildProcess squatter([listening](ChildProcess& child) {
            if (::listen(listening, 8) == 0) {
                child.Ready();
                AnswerAsAnInstance(listening);
            }
        });
        ::close(listening);
        ASSERT_TRUE(squatter.WaitReady());
        EXPECT_FALSE(AskRunningInstanceToRaise(key, 1000));
        int raised = 0;
        CInstanceServer server;
        EXPECT_TRUE(server.Listen(key, [&raised] { ++raised; }));
        EXPECT_TRUE(AskFromAnotherThread(key));
        EXPECT_EQ(raised, 1);
    }
}

// The socket's folder: the runtime folder when it is this user's alone, else a folder of the
// user's own in the temporary folder, made private.
TEST_F(SingleInstanceSocket, TheSocketLiesInAFolderOfThisUserAlone)
{
    TempFolder folders;
    const QString own = folders.File(QStringLiteral("own"));
    const QString open = folders.File(QStringLiteral("open"));
    const QString link = folders.File(QStringLiteral("link"));
    const QString others = folders.File(QStringLiteral("others"));
    for (const QString& folder : { own, open, others })
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(own, link));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), kNobody, kNobody), 0);
    }

    struct Case
    {
        const char* name;
        QByteArray runtime; // null: unset
        QString folder; // where the socket must lie
    };
    const Case cases[] = {
        { "no runtime folder", QByteArray(), Fallback() },
        { "a runtime folder of this user alone", QFile::encodeName(own), own },
        { "one that others may enter", QFile::encodeName(open), Fallback() },
        { "a link to a private folder", QFile::encodeName(link), Fallback() },
        { "a relative path", QByteArray("own"), Fallback() },
        { "another user's", QFile::encodeName(others), root ? Fallback() : others },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        if (!root && c.folder == others)
            continue;
        EXPECT_EQ(QFileInfo(InstanceSocketPath(Key())).path(), c.folder);
    }
    struct stat fallback;
    ASSERT_EQ(::lstat(QFile::encodeName(Fallback()).constData(), &fallback), 0);
    EXPECT_TRUE(S_ISDIR(fallback.st_mode));
    EXPECT_EQ(fallback.st_uid, ::geteuid());
    EXPECT_EQ(fallback.st_mode & 0777, 0700u);
}

// Without a runtime folder, a fallback that someone else made, or that is not private, is not
// used: there is then no socket, and a second start says the program runs.
TEST_F(SingleInstanceSocket, AFallbackFolderThatIsNotPrivateIsNotUsed)
{
    TempFolder elsewhere;
    const QString fallback = Fallback();
    struct Case
    {
        const char* name;
        std::function<bool()> make;
        bool needsRoot;
    };
    const Case cases[] = {
        { "open to others",
            [&] {
                return QDir().mkpath(fallback)
                    && ::chmod(QFile::encodeName(fallback).constData(), 0755) == 0;
            },
            false },
        { "a link", [&] { return QFile::link(elsewhere.Path(), fallback); }, false },
        { "a file",
            [&] { return !m_temp.Write(fallback.section(QLatin1Char('/'), -1), "x").isEmpty(); },
            false },
        { "another user's",
            [&] {
                return QDir().mkpath(fallback)
                    && ::chmod(QFile::encodeName(fallback).constData(), 0700) == 0
                    && ::chown(QFile::encodeName(fallback).constData(), kNobody, kNobody) == 0;
            },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(c.make());
        EXPECT_TRUE(InstanceSocketPath(Key()).isEmpty());
        CInstanceServer server;
        EXPECT_FALSE(server.Listen(Key(), [] {}));
        EXPECT_FALSE(AskRunningInstanceToRaise(Key(), 500));
        QFile::remove(fallback);
        QDir(fallback).removeRecursively();
    }
}

TEST_F(SingleInstanceSocket, AnAnswerFromAnotherUsersSocketIsNotTrusted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can answer as another user";
    // Made by this user where the instance would listen, then answered by nobody: what another
    // user's program on the path would do.
    const int listening = BoundSocket(InstanceSocketPath(Key()));
    ASSERT_GE(listening, 0);
    ChildProcess other([listening](ChildProcess& child) {
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::listen(listening, 8) == 0) {
            child.Ready();
            AnswerAsAnInstance(listening);
        }
    });
    ::close(listening);
    ASSERT_TRUE(other.WaitReady());
    EXPECT_FALSE(AskRunningInstanceToRaise(Key(), 1000));
}

// Ended instances leave their sockets when they are killed; the next instance to listen removes
// those nobody listens on, and nothing else.
TEST_F(SingleInstanceSocket, SocketsThatEndedInstancesLeftAreRemovedWhenAnotherListens)
{
    const QString folder = QFileInfo(InstanceSocketPath(Key())).path();
    const QString stale = folder + QStringLiteral("/Qelovan512_MutexDlg-00000000000000aa");
    const QString foreign = folder + QStringLiteral("/Other-00000000000000aa");
    for (const QString& path : { stale, foreign }) {
        const int left = BoundSocket(path);
        ASSERT_GE(left, 0);
        ::close(left);
    }
    const QString file = folder + QStringLiteral("/Qelovan512_MutexDlg-00000000000000bb");
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    TempFolder otherProgram;
    const QString liveKey = InstanceKey(kWindow, otherProgram.Path());
    CInstanceServer live;
    ASSERT_TRUE(live.Listen(liveKey, [] {}));

    CInstanceServer server;
    ASSERT_TRUE(server.Listen(Key(), [] {}));
    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& kept : { foreign, file, InstanceSocketPath(liveKey) })
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(AskFromAnotherThread(liveKey));
}

// Connections that say nothing, more than the program has descriptors to spare: the server
// keeps only a few of them open, and a second start still gets its answer.
TEST_F(SingleInstanceSocket, AFloodOfSilentConnectionsHoldsFewDescriptorsAndLetsASecondStartIn)
{
    const QString key = Key();
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(key, [&raised] { ++raised; }));
    const int before = OpenDescriptors();
    DescriptorLimit limit(before + 40);
    const sockaddr_un address = AddressOf(QFile::encodeName(InstanceSocketPath(key)));
    ChildProcess flood([&address](ChildProcess& child) {
        DescriptorLimit::Lift();
        for (int i = 0; i < 300; ++i)
            ConnectTo(address);
        child.Ready();
    });
    ASSERT_TRUE(flood.WaitReady());
    RunEventsFor(500);
    EXPECT_LE(OpenDescriptors(), before + 10);
    EXPECT_TRUE(AskFromAnotherThread(key));
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceSocket, AConnectionThatSaysNothingIsClosedAfterAWhile)
{
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(Key(), [] {}));
    const int fd = ConnectTo(AddressOf(QFile::encodeName(InstanceSocketPath(Key()))));
    ASSERT_GE(fd, 0);
    bool closed = false;
    SpinUntil(
        [&] {
            pollfd hangup { fd, POLLIN, 0 };
            char byte;
            return closed = ::poll(&hangup, 1, 0) == 1 && ::read(fd, &byte, 1) == 0;
        },
        6000);
    ::close(fd);
    EXPECT_TRUE(closed);
}

// Out of descriptors, a connection cannot be taken; the server waits for room instead of trying
// again at once for as long as it lasts, and then takes it.
TEST_F(SingleInstanceSocket, WhenNoConnectionCanBeTakenTheServerWaitsInsteadOfSpinning)
{
    const QString key = Key();
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(key, [&raised] { ++raised; }));
    const sockaddr_un address = AddressOf(QFile::encodeName(InstanceSocketPath(key)));
    ChildProcess waiting([&address](ChildProcess& child) {
        for (int i = 0; i < 3; ++i)
            ConnectTo(address);
        child.Ready();
    });
    ASSERT_TRUE(waiting.WaitReady());
    // Once before the limit: the undefined-behaviour sanitizer checks the object of a virtual
    // call the first time through a pipe, which it cannot open without descriptors.
    RunEventsFor(20);
    // The lowest free number is the next one a descriptor would get.
    const int next = ::dup(0);
    ::close(next);
    DescriptorLimit none(next);
    const double cpuBefore = ThreadCpuMs();
    RunEventsFor(1000);
    EXPECT_LT(ThreadCpuMs() - cpuBefore, 100.0);
    none.Restore();
    EXPECT_TRUE(AskFromAnotherThread(key));
    EXPECT_EQ(raised, 1);
}

} // namespace

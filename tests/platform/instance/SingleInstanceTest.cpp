#include "platform/instance/SingleInstance.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QString kLock = QStringLiteral("Qelovan512_Mutex");
const QString kWindow = QStringLiteral("Qelovan512_MutexDlg");

// Runs the GUI thread's events until done says so or the time is up.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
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

TEST(SingleInstance, ASecondStartAsksTheListeningInstanceToRaise)
{
    TempFolder folder;
    const QString key = InstanceKey(kWindow, folder.Path());
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(key, [&raised] { ++raised; }));

    std::atomic<int> answer = -1;
    std::thread second([&answer, key] { answer = AskRunningInstanceToRaise(key) ? 1 : 0; });
    EXPECT_TRUE(SpinUntil([&answer] { return answer != -1; }));
    second.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, NobodyListeningMeansNoAnswer)
{
    TempFolder folder;
    EXPECT_FALSE(AskRunningInstanceToRaise(InstanceKey(kWindow, folder.Path()), 500));

    // After the window has closed its socket, nobody answers either.
    CInstanceServer server;
    const QString key = InstanceKey(kWindow, folder.Path());
    ASSERT_TRUE(server.Listen(key, [] {}));
    server.Close();
    EXPECT_FALSE(AskRunningInstanceToRaise(key, 500));
}

TEST(SingleInstance, ASocketLeftByAKilledInstanceDoesNotStopTheNextOne)
{
    TempFolder folder;
    const QString key = InstanceKey(kWindow, folder.Path());
    // What a killed instance leaves: the socket's file with nobody behind it.
    const QString leftOver = QDir(QDir::tempPath()).filePath(key);
    {
        QFile file(leftOver);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CInstanceServer server;
    EXPECT_TRUE(server.Listen(key, [] {}));
    EXPECT_TRUE(server.IsListening());
    server.Close();
    QFile::remove(leftOver);
}

TEST(SingleInstance, AnUnknownRequestIsNotARaise)
{
    TempFolder folder;
    const QString key = InstanceKey(kWindow, folder.Path());
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(key, [&raised] { ++raised; }));

    std::atomic<bool> done = false;
    std::thread other([&done, key] {
        QLocalSocket socket;
        socket.connectToServer(key);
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

} // namespace

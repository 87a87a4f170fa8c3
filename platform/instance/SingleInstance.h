#pragma once
// One running program per program folder, as the named mutex and the main window's window
// property did on Windows.
//
// - CInstanceLock stands for the mutex: a lock on a file in the program folder, held for the life
//   of the process. The kernel drops it with the process, and the file that a killed process left
//   behind is simply locked again, so a crash never blocks the next start.
// - CInstanceServer stands for the window property: a local socket that the running main window
//   opens once it is ready. A second start connects to it and asks for the window to be restored
//   and raised; when nobody answers, there is no window to raise yet (or any more). It is a plain
//   Unix socket: a few lines of our own rather than Qt Network and the libraries it brings, which
//   the program would otherwise load at every start for this alone.
//
// The socket lies where only this user can make names: the user's runtime folder
// ($XDG_RUNTIME_DIR), or, without a usable one, a folder of the user's own in the temporary
// folder. Either is used only when it is a real folder (no link) of this user that nobody else
// may enter, so another user can neither take the socket's name first nor listen in its place;
// a second start also checks that the answering end is this user's before it trusts the answer.
// The server holds few connections, and none for long, so connections that say nothing can
// neither use up the program's descriptors nor keep a second start out; sockets that instances
// ended by a kill left behind are removed when the next instance starts listening.
//
// Both names are derived from the program folder, so two program folders on one machine (two
// installations, or the test runs of two checkouts) never see each other's instance.
#include "platform/files/FileDescriptor.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QDeadlineTimer;
class QSocketNotifier;
class QTimer;

// The extension of the lock file, which belongs to the running process and not to the data of its
// folder.
inline constexpr char kInstanceLockExtension[] = "lock";

// The key that names an instance's lock and socket: the given base name and a hash of the
// program folder's canonical path.
QString InstanceKey(const QString& baseName, const QString& programFolder);

// The folder that holds the instances' sockets (see above); empty when there is no safe one,
// and error then says why.
QString InstanceSocketFolder(QString* error = nullptr);
// The path of the socket that the instance named by key listens on; empty without a folder.
QString InstanceSocketPath(const QString& key, QString* error = nullptr);

class CInstanceLock
{
public:
    enum class Result {
        First, // this process holds the lock
        Running, // another live process holds it
        Failed, // the lock cannot be made (a folder without write access): run as the first
    };

    CInstanceLock() = default;
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Tries once, without waiting. The lock file is "<baseName>.lock" (kInstanceLockExtension) in
    // the program folder.
    Result Acquire(const QString& programFolder, const QString& baseName);
    bool IsHeld() const;

private:
    FileDescriptor m_file;
};

class CInstanceServer : public QObject
{
public:
    // At most this many connections are open at once; a new one closes the oldest.
    static constexpr int kMostConnections = 8;
    // A connection that has not made its request this long after it came is closed. A second
    // start sends its request as it connects.
    static constexpr int kIdleLimitMs = 2000;

    explicit CInstanceServer(QObject* parent = nullptr);
    ~CInstanceServer() override;

    // Opens the socket named by key; each request of a second start runs onRaise on this
    // object's thread and is answered. False when the socket cannot be opened; ErrorString then
    // says why.
    bool Listen(const QString& key, std::function<void()> onRaise);
    bool IsListening() const;
    QString ErrorString() const { return m_error; }
    void Close();

private:
    struct Connection
    {
        QSocketNotifier* notifier;
        QByteArray request; // what it has sent so far
        qint64 closeAtMs; // when it is closed unanswered (QDeadlineTimer's clock)
    };

    void OnNewConnection();
    void OnRequest(QSocketNotifier* notifier);
    void Hangup(QSocketNotifier* notifier);
    void CloseIdleConnections();
    void PauseAccepting();

    int m_socket = -1;
    QByteArray m_path;
    QSocketNotifier* m_listening = nullptr;
    // In the order they came.
    std::vector<Connection> m_connections;
    QTimer* m_idleTimer;
    QTimer* m_resumeTimer;
    std::function<void()> m_onRaise;
    QString m_error;
};

// The second start's side: asks the instance listening under key to raise its window. True when
// it answered within timeoutMs; false when nothing listened within that time, it did not answer,
// or it is not this user's. An instance that holds the lock but does not listen yet (it is
// starting) is waited for.
bool AskRunningInstanceToRaise(const QString& key, int timeoutMs = 3000);

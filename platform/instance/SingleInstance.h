#pragma once
// One running program per program folder, as the named mutex and the main window's window
// property did on Windows.
//
// - CInstanceLock stands for the mutex: a lock file in the program folder, held for the life of
//   the process. The kernel drops it with the process, and a lock file that a killed process left
//   behind is taken over, so a crash never blocks the next start.
// - CInstanceServer stands for the window property: a local socket that the running main window
//   opens once it is ready. A second start connects to it and asks for the window to be restored
//   and raised; when nobody answers, there is no window to raise yet (or any more). The socket
//   is a plain Unix socket at QLocalServer's place for the name (the temporary folder), open to
//   this user only: a few lines of our own rather than Qt Network and the libraries it brings,
//   which the program would otherwise load at every start for this alone.
//
// Both names are derived from the program folder, so two program folders on one machine (two
// installations, or the test runs of two checkouts) never see each other's instance.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QLockFile;
class QSocketNotifier;

// The extension of the lock file, which belongs to the running process and not to the data of its
// folder.
inline constexpr char kInstanceLockExtension[] = "lock";

// The key that names an instance's lock and socket: the given base name and a hash of the
// program folder's canonical path.
QString InstanceKey(const QString& baseName, const QString& programFolder);

class CInstanceLock
{
public:
    enum class Result {
        First, // this process holds the lock
        Running, // another live process holds it
        Failed, // the lock cannot be made (a folder without write access): run as the first
    };

    CInstanceLock();
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Tries once, without waiting. The lock file is "<baseName>.lock" (kInstanceLockExtension) in
    // the program folder.
    Result Acquire(const QString& programFolder, const QString& baseName);
    bool IsHeld() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

class CInstanceServer : public QObject
{
public:
    explicit CInstanceServer(QObject* parent = nullptr);
    ~CInstanceServer() override;

    // Opens the socket named by key; each request of a second start runs onRaise on this
    // object's thread and is answered. False when the socket cannot be opened.
    bool Listen(const QString& key, std::function<void()> onRaise);
    bool IsListening() const;
    void Close();

private:
    void OnNewConnection();
    void OnRequest(QSocketNotifier* connection);
    void Hangup(QSocketNotifier* connection);

    int m_socket = -1;
    QByteArray m_path;
    QSocketNotifier* m_listening = nullptr;
    // Each open connection with what it has sent so far.
    std::map<QSocketNotifier*, QByteArray> m_requests;
    std::function<void()> m_onRaise;
};

// The second start's side: asks the instance listening under key to raise its window. True when
// it answered within timeoutMs; false when nothing listens (or it did not answer).
bool AskRunningInstanceToRaise(const QString& key, int timeoutMs = 3000);

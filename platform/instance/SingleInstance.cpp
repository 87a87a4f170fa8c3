#include "platform/instance/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kRaiseAnswer = QByteArrayLiteral("ok\n");
// A line longer than this is no request.
constexpr qsizetype kLongestRequest = 64;

QString CanonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString InstanceKey(const QString& baseName, const QString& programFolder)
{
    // A hash rather than the path itself: socket names are short and take no separators.
    const QByteArray digest = QCryptographicHash::hash(
        CanonicalFolder(programFolder).toUtf8(), QCryptographicHash::Sha256);
    return baseName + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(16));
}

// --- the lock ----------------------------------------------------------------------------------

CInstanceLock::CInstanceLock() = default;

CInstanceLock::~CInstanceLock() = default;

CInstanceLock::Result CInstanceLock::Acquire(const QString& programFolder, const QString& baseName)
{
    auto lock = std::make_unique<QLockFile>(
        QDir(programFolder)
            .filePath(baseName + QLatin1Char('.') + QLatin1String(kInstanceLockExtension)));
    // Held as long as the program runs, however long that is: only a lock whose process is gone
    // counts as stale, never an old one.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Result::First;
    }
    return lock->error() == QLockFile::LockFailedError ? Result::Running : Result::Failed;
}

bool CInstanceLock::IsHeld() const
{
    return m_lock && m_lock->isLocked();
}

// --- the raise server --------------------------------------------------------------------------

namespace {

// Where QLocalServer and QLocalSocket put a socket of this name.
QByteArray SocketPath(const QString& key)
{
    return QFile::encodeName(QDir(QDir::tempPath()).filePath(key));
}

bool SetAddress(sockaddr_un& address, const QByteArray& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Binds a listening socket at path that only this user can connect to. It is made in a folder
// of its own that nobody else may enter, and then moved to its name, so it is never there with
// wider access.
int ListenAt(const QByteArray& path)
{
    sockaddr_un address;
    if (!SetAddress(address, path))
        return -1;
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/.qelovan-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return -1;
    const QByteArray inside = folder + "/socket";
    sockaddr_un insideAddress;
    int fd = -1;
    if (SetAddress(insideAddress, inside))
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0
        && ::bind(fd, reinterpret_cast<const sockaddr*>(&insideAddress), sizeof insideAddress) == 0
        && ::chmod(inside.constData(), S_IRWXU) == 0 && ::listen(fd, SOMAXCONN) == 0
        && ::rename(inside.constData(), path.constData()) == 0;
    ::unlink(inside.constData());
    ::rmdir(folder.constData());
    if (!ok && fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace

CInstanceServer::CInstanceServer(QObject* parent)
    : QObject(parent)
{
}

CInstanceServer::~CInstanceServer()
{
    Close();
}

bool CInstanceServer::Listen(const QString& key, std::function<void()> onRaise)
{
    Close();
    m_onRaise = std::move(onRaise);
    const QByteArray path = SocketPath(key);
    // The caller holds the instance lock, so a socket of this name can only be one that a killed
    // instance left behind; it would make listening fail.
    ::unlink(path.constData());
    m_socket = ListenAt(path);
    if (m_socket < 0)
        return false;
    m_path = path;
    m_listening = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &CInstanceServer::OnNewConnection);
    return true;
}

bool CInstanceServer::IsListening() const
{
    return m_socket >= 0;
}

void CInstanceServer::Close()
{
    while (!m_requests.empty())
        Hangup(m_requests.begin()->first);
    if (m_socket < 0)
        return;
    delete m_listening;
    m_listening = nullptr;
    ::close(m_socket);
    m_socket = -1;
    ::unlink(m_path.constData());
    m_path.clear();
}

void CInstanceServer::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto* connection = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_requests[connection];
        connect(connection, &QSocketNotifier::activated, this,
            [this, connection] { OnRequest(connection); });
    }
}

void CInstanceServer::OnRequest(QSocketNotifier* connection)
{
    const auto found = m_requests.find(connection);
    if (found == m_requests.end())
        return;
    QByteArray& request = found->second;
    const int fd = int(connection->socket());
    char bytes[kLongestRequest];
    const ssize_t read = ::read(fd, bytes, std::size_t(kLongestRequest - request.size()));
    if (read < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (read > 0) {
        request.append(bytes, qsizetype(read));
        const qsizetype end = request.indexOf('\n');
        if (end < 0 && request.size() < kLongestRequest)
            return;
        // Only the one request is known; anything else is answered by hanging up.
        if (request.left(end + 1) == kRaiseRequest) {
            if (m_onRaise)
                m_onRaise();
            (void)::send(
                fd, kRaiseAnswer.constData(), std::size_t(kRaiseAnswer.size()), MSG_NOSIGNAL);
        }
    }
    Hangup(connection);
}

void CInstanceServer::Hangup(QSocketNotifier* connection)
{
    m_requests.erase(connection);
    connection->setEnabled(false);
    ::close(int(connection->socket()));
    // It may be the notifier whose signal runs now.
    connection->deleteLater();
}

bool AskRunningInstanceToRaise(const QString& key, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address;
    if (!SetAddress(address, SocketPath(key)))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto readable = [&] {
        pollfd ready { fd, POLLIN, 0 };
        int result;
        do
            result = ::poll(&ready, 1, int(deadline.remainingTime()));
        while (result < 0 && errno == EINTR);
        return result > 0;
    };
    // A busy listener (its queue full) is asked again until the time is up.
    bool connected = false;
    while (!(connected
               = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        && errno == EAGAIN && !deadline.hasExpired())
        QThread::msleep(10);
    bool answered = false;
    if (connected
        && ::send(fd, kRaiseRequest.constData(), std::size_t(kRaiseRequest.size()), MSG_NOSIGNAL)
            == kRaiseRequest.size()) {
        QByteArray answer;
        while (!answer.endsWith('\n') && answer.size() < kLongestRequest && readable()) {
            char bytes[kLongestRequest];
            const ssize_t read = ::read(fd, bytes, sizeof bytes);
            if (read < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (read <= 0)
                break;
            answer.append(bytes, qsizetype(read));
        }
        answered = answer == kRaiseAnswer;
    }
    ::close(fd);
    return answered;
}

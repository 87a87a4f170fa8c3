#include "platform/instance/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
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

CInstanceLock::Result CInstanceLock::Acquire(const QString& programFolder, const QString& baseName)
{
    const QByteArray path = QFile::encodeName(
        QDir(programFolder)
            .filePath(baseName + QLatin1Char('.') + QLatin1String(kInstanceLockExtension)));
    FileDescriptor file(::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.Valid())
        return Result::Failed;
    // The kernel's lock on the open file, not what the file holds: it goes with the process
    // however that ends, so the file needs no contents, and no wait for the disk at each start.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
        m_file = std::move(file);
        return Result::First;
    }
    return errno == EWOULDBLOCK ? Result::Running : Result::Failed;
}

bool CInstanceLock::IsHeld() const
{
    return m_file.Valid();
}

// --- the socket's folder ---------------------------------------------------------------------

namespace {

// A folder this user alone may use: a real folder (no link), of this user, that nobody else may
// enter, read or write. Otherwise why says what is wrong with it.
bool IsPrivateFolder(const QByteArray& path, QString* why)
{
    struct stat info;
    QString problem;
    if (::lstat(path.constData(), &info) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISLNK(info.st_mode))
        problem = QStringLiteral("it is a link");
    else if (!S_ISDIR(info.st_mode))
        problem = QStringLiteral("it is no folder");
    else if (info.st_uid != ::geteuid())
        problem = QStringLiteral("it belongs to another user");
    else if (info.st_mode & (S_IRWXG | S_IRWXO))
        problem = QStringLiteral("other users may use it");
    if (why)
        *why = problem;
    return problem.isEmpty();
}

} // namespace

QString InstanceSocketFolder(QString* error)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime, nullptr))
        return QFile::decodeName(runtime);
    // Without a runtime folder of this user alone (a session without one, su, a service): a
    // folder of the user's own in the temporary folder. Its name is known to all, so it is used
    // only when this user made it private; one that anybody else made first is not.
    const QByteArray fallback
        = QFile::encodeName(QDir::tempPath()) + "/Qelovan512-" + QByteArray::number(::geteuid());
    QString why;
    if (::mkdir(fallback.constData(), S_IRWXU) != 0 && errno != EEXIST)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (IsPrivateFolder(fallback, &why))
        return QFile::decodeName(fallback);
    if (error)
        *error = QFile::decodeName(fallback) + QStringLiteral(": ") + why;
    return {};
}

QString InstanceSocketPath(const QString& key, QString* error)
{
    const QString folder = InstanceSocketFolder(error);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + key;
}

// --- the raise server --------------------------------------------------------------------------

namespace {

// A connection that cannot be taken for want of descriptors or memory stays waiting, and the
// watcher would wake again at once: it rests this long instead.
constexpr int kAcceptPauseMs = 200;
// Connections taken in one wake, so a flood does not hold up the window's other events.
constexpr int kAcceptsPerWake = 64;

bool SetAddress(sockaddr_un& address, const QByteArray& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

QString SystemError(const QByteArray& path)
{
    return QFile::decodeName(path) + QStringLiteral(": ")
        + QString::fromLocal8Bit(std::strerror(errno));
}

// True when nothing listens on the socket at path any more: what an instance that was killed
// leaves behind. (A live instance takes the connection and sees it end without a request.)
bool NobodyListens(const QByteArray& path)
{
    sockaddr_un address;
    if (!SetAddress(address, path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool refused
        = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        && errno == ECONNREFUSED;
    ::close(fd);
    return refused;
}

// Removes the sockets of the instances (of any program folder) that ended without closing them:
// those of names that begin with prefix on which nobody listens.
void RemoveEndedInstancesSockets(const QString& folder, const QString& prefix)
{
    const QStringList names
        = QDir(folder).entryList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat info;
        if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && NobodyListens(path))
            ::unlink(path.constData());
    }
}

// A listening socket at folder/name. It is made under a name of its own and moved to its name
// once it listens, so nobody finds it there without a listener and takes it for one that an
// ended instance left; the move also replaces such a one.
int ListenAt(const QString& folder, const QString& name, QString& error)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    const QByteArray made = QFile::encodeName(folder) + "/.new-" + QByteArray::number(::getpid())
        + "-" + QFile::encodeName(name);
    sockaddr_un address;
    sockaddr_un madeAddress;
    if (!SetAddress(address, path) || !SetAddress(madeAddress, made)) {
        error = QFile::decodeName(path) + QStringLiteral(": the path is too long for a socket");
        return -1;
    }
    ::unlink(made.constData());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = SystemError(path);
        return -1;
    }
    const bool ok
        = ::bind(fd, reinterpret_cast<const sockaddr*>(&madeAddress), sizeof madeAddress) == 0
        && ::listen(fd, SOMAXCONN) == 0 && ::rename(made.constData(), path.constData()) == 0;
    if (!ok) {
        error = SystemError(path);
        ::unlink(made.constData());
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace

CInstanceServer::CInstanceServer(QObject* parent)
    : QObject(parent)
    , m_idleTimer(new QTimer(this))
    , m_resumeTimer(new QTimer(this))
{
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &CInstanceServer::CloseIdleConnections);
    m_resumeTimer->setSingleShot(true);
    connect(m_resumeTimer, &QTimer::timeout, this, [this] {
        if (m_listening)
            m_listening->setEnabled(true);
    });
}

CInstanceServer::~CInstanceServer()
{
    Close();
}

bool CInstanceServer::Listen(const QString& key, std::function<void()> onRaise)
{
    Close();
    m_error.clear();
    m_onRaise = std::move(onRaise);
    const QString folder = InstanceSocketFolder(&m_error);
    if (folder.isEmpty())
        return false;
    // The keys of every program folder begin alike.
    RemoveEndedInstancesSockets(folder, key.left(key.lastIndexOf(QLatin1Char('-')) + 1));
    // The caller holds the instance lock, so a socket of this name can only be one that a killed
    // instance left behind; listening replaces it.
    m_socket = ListenAt(folder, key, m_error);
    if (m_socket < 0)
        return false;
    m_path = QFile::encodeName(folder + QLatin1Char('/') + key);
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
    while (!m_connections.empty())
        Hangup(m_connections.front().notifier);
    m_idleTimer->stop();
    m_resumeTimer->stop();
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
    for (int taken = 0; taken < kAcceptsPerWake; ++taken) {
        const int fd = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                PauseAccepting();
            return;
        }
        // The oldest gives way, so connections that say nothing cannot keep a second start out.
        if (m_connections.size() >= std::size_t(kMostConnections))
            Hangup(m_connections.front().notifier);
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_connections.push_back({ notifier, {}, QDeadlineTimer(kIdleLimitMs).deadline() });
        connect(
            notifier, &QSocketNotifier::activated, this, [this, notifier] { OnRequest(notifier); });
        if (!m_idleTimer->isActive())
            m_idleTimer->start(kIdleLimitMs);
        // A second start sends its request as it connects: it is usually here already.
        OnRequest(notifier);
    }
}

void CInstanceServer::PauseAccepting()
{
    m_listening->setEnabled(false);
    m_resumeTimer->start(kAcceptPauseMs);
}

void CInstanceServer::CloseIdleConnections()
{
    const qint64 now = QDeadlineTimer::current().deadline();
    while (!m_connections.empty() && m_connections.front().closeAtMs <= now)
        Hangup(m_connections.front().notifier);
    if (!m_connections.empty())
        m_idleTimer->start(int(m_connections.front().closeAtMs - now));
}

void CInstanceServer::OnRequest(QSocketNotifier* notifier)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
        [notifier](const Connection& c) { return c.notifier == notifier; });
    if (found == m_connections.end())
        return;
    QByteArray& request = found->request;
    const int fd = int(notifier->socket());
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
    Hangup(notifier);
}

void CInstanceServer::Hangup(QSocketNotifier* notifier)
{
    std::erase_if(
        m_connections, [notifier](const Connection& c) { return c.notifier == notifier; });
    notifier->setEnabled(false);
    ::close(int(notifier->socket()));
    // It may be the notifier whose signal runs now.
    notifier->deleteLater();
}

namespace {

// Whether the other end of a connected socket is a process of this user: only such an instance
// is trusted to have raised its window.
bool PeerIsThisUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

} // namespace

bool AskRunningInstanceToRaise(const QString& key, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address;
    if (!SetAddress(address, QFile::encodeName(InstanceSocketPath(key))))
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
    // Asked again until the time is up: a busy listener (its queue full), and one that does not
    // listen yet. A second start at the same moment as the first finds the lock taken before the
    // first has opened its socket, or while a killed instance's socket still stands in its place.
    const auto tryAgain
        = [] { return errno == EAGAIN || errno == ENOENT || errno == ECONNREFUSED; };
    bool connected = false;
    while (!(connected
               = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        && tryAgain() && !deadline.hasExpired())
        QThread::msleep(10);
    bool answered = false;
    if (connected && PeerIsThisUser(fd)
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

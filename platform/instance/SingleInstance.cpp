#include "platform/instance/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kRaiseAnswer = QByteArrayLiteral("ok\n");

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
        QDir(programFolder).filePath(baseName + QLatin1String(".lock")));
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
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The caller holds the instance lock, so a socket of this name can only be one that a killed
    // instance left behind; it would make listening fail.
    QLocalServer::removeServer(key);
    if (!m_server->listen(key)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CInstanceServer::OnNewConnection);
    return true;
}

bool CInstanceServer::IsListening() const
{
    return m_server && m_server->isListening();
}

void CInstanceServer::Close()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

void CInstanceServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            // Only the one request is known; anything else is answered by hanging up.
            if (socket->readLine(64) == kRaiseRequest) {
                if (m_onRaise)
                    m_onRaise();
                socket->write(kRaiseAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool AskRunningInstanceToRaise(const QString& key, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(key);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < 64) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
    }
    return answer == kRaiseAnswer;
}

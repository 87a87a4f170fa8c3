/*
 * Replaces a file wholly or not at all: a temporary sibling is created, filled, synced and renamed
 * over the target. RealFile resolves links first, so the rename replaces the linked file rather
 * than the link. The FileReplacement constructor checks the target, creates the temporary and
 * records the outcome in m_made. Commit must follow the writing, and the destructor closes and
 * unlinks any temporary left uncommitted. ReplaceFile chains these for one buffer, and
 * RemoveLeftTemporaryFiles sweeps the target's folder for leftovers of one kind.
 */
#include "platform/files/ReplaceFile.h"

#include "platform/files/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

QByteArray RealFile(const QByteArray& path)
{
    QByteArray target = path;
    // realpath fails for a file that does not exist yet, so the path as given is kept. Its result
    // is malloc'd, hence free.
    if (char* real = ::realpath(path.constData(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

namespace {

QByteArray FolderOf(const QByteArray& file)
{
    // Keeps the trailing "/"; a bare name gives an empty folder, which CreateTemporaryFile takes
    // relative to the working folder.
    return file.left(file.lastIndexOf('/') + 1);
}

} // namespace

FileReplacement::FileReplacement(const QByteArray& path, TemporaryKind kind)
    : m_target(RealFile(path))
{
    struct stat st;
    const bool exists = ::stat(m_target.constData(), &st) == 0;
    // Replacing through the folder would bypass a file made read-only.
    if (exists && (!S_ISREG(st.st_mode) || ::access(m_target.constData(), W_OK) != 0)) {
        m_made = Replaced::Refused;
        return;
    }
    // A new file gets 0666 as reduced by the umask; an existing file's permission bits are copied
    // below.
    m_fd = CreateTemporaryFile(AT_FDCWD, FolderOf(m_target), kind, 0666, m_temporary);
    if (m_fd < 0) {
        // errno is read at once, before any other call can change it.
        m_made = errno == EACCES || errno == EPERM || errno == EROFS ? Replaced::NoRoom
                                                                     : Replaced::Failed;
        return;
    }
    // If fchmod fails, m_made keeps its Failed default, and the destructor removes the temporary.
    if (exists && ::fchmod(m_fd, st.st_mode & 07777) != 0)
        return;
    m_made = Replaced::Done;
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty() && !m_committed)
        ::unlink(m_temporary.constData());
}

Replaced FileReplacement::Commit(struct stat* written)
{
    if (m_made != Replaced::Done)
        return m_made;
    struct stat made;
    // fsync before the rename, so the name never points at data not yet on disk.
    bool ok = ::fsync(m_fd) == 0 && ::fstat(m_fd, &made) == 0;
    // close runs even when fsync failed; m_fd is cleared so the destructor does not close the
    // descriptor twice.
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    ok = ok && ::rename(m_temporary.constData(), m_target.constData()) == 0;
    if (!ok)
        return Replaced::Failed;
    // Without this, the destructor would unlink the temporary name, which now names the target
    // itself.
    m_committed = true;
    if (written) {
        // The rename changed the file's change time: it is read in place, while the file there
        // is still the one written here.
        struct stat placed;
        *written = ::stat(m_target.constData(), &placed) == 0 && placed.st_dev == made.st_dev
                && placed.st_ino == made.st_ino
            ? placed
            : made;
    }
    return Replaced::Done;
}

Replaced ReplaceFile(
    const QByteArray& path, const QByteArray& bytes, TemporaryKind kind, struct stat* written)
{
    FileReplacement replacement(path, kind);
    if (replacement.Made() != Replaced::Done)
        return replacement.Made();
    if (!WriteAt(replacement.Descriptor(), bytes, 0))
        return Replaced::Failed;
    return replacement.Commit(written);
}

void RemoveLeftTemporaryFiles(const QByteArray& path, TemporaryKind kind)
{
    const QByteArray folder = FolderOf(RealFile(path));
    const QStringList names
        = QDir(QFile::decodeName(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (TemporaryKindOf(name) != kind)
            continue;
        const QByteArray file = folder + QFile::encodeName(name);
        struct stat st;
        // lstat does not follow links, so a link with a temporary name is skipped rather than
        // deleted or followed.
        if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(file.constData());
    }
}

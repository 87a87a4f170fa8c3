#include "platform/profile/ReplaceFile.h"

#include "platform/profile/FileIo.h"
#include "platform/profile/InPlace.h"

#include "platform/files/TemporaryNames.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace profile {

bool ReplaceFile(const QByteArray& path, bool exists, const QByteArray& bytes, Stamp& stamp,
    const LockDeadline& until)
{
    QByteArray target = path;
    mode_t mode = 0;
    if (exists) {
        if (char* real = ::realpath(path.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
        // Replacing through the folder would bypass a file made read-only.
        struct stat st;
        if (::stat(target.constData(), &st) != 0 || ::access(target.constData(), W_OK) != 0)
            return false;
        mode = st.st_mode & 07777;
    }
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    QByteArray temp;
    const int fd = CreateTemporaryFile(AT_FDCWD, folder, TemporaryKind::Settings, 0666, temp);
    if (fd < 0) {
        struct stat st;
        if (exists && (errno == EACCES || errno == EPERM)
            && OverwriteFile(target, bytes, st, until)) {
            stamp = Stamp::Of(st);
            return true;
        }
        return false;
    }
    struct stat st;
    bool ok = (!exists || ::fchmod(fd, mode) == 0) && WriteAt(fd, bytes, 0) && ::fsync(fd) == 0
        && ::fstat(fd, &st) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename changed the file's change time: its stamp is taken in place, while the file
    // there is still the one written here.
    struct stat placed;
    if (::stat(target.constData(), &placed) == 0 && placed.st_dev == st.st_dev
        && placed.st_ino == st.st_ino)
        st = placed;
    stamp = Stamp::Of(st);
    return true;
}

} // namespace profile

/*
 * Mounts a scratch file system for one test by running the system's losetup, mkfs.ext2, mount and
 * umount as child processes. Each constructor needs an effective user id of 0 and sets m_mounted
 * only when every command it runs exits with status 0. The destructor unmounts only what was
 * mounted.
 */
#include "ScratchMount.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {

// Gives the program's exit code, or -1 when it crashes or has not finished after 30 seconds, so
// callers treat only 0 as success.
int Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

ScratchMount::ScratchMount(const TempFolder& folder, qint64 bytes, const QStringList& mkfsOptions)
    : m_point(folder.File(QStringLiteral("mnt")))
{
    // losetup -f exits with 0 only when a free loop device exists; without one the image could not
    // be mounted, so none is made.
    if (::geteuid() != 0 || Run(QStringLiteral("losetup"), { QStringLiteral("-f") }) != 0)
        return;
    const QString image = folder.File(QStringLiteral("disk.img"));
    QFile file(image);
    // resize makes the image that many bytes long without writing them; mkfs.ext2's -F lets it
    // format a plain file, not a device.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        return;
    file.close();
    QDir().mkpath(m_point);
    // The && means mount runs only after mkfs.ext2 succeeded.
    m_mounted = Run(QStringLiteral("mkfs.ext2"),
                    QStringList { QStringLiteral("-q"), QStringLiteral("-F") } + mkfsOptions
                        + QStringList { image })
            == 0
        && Run(QStringLiteral("mount"),
               { QStringLiteral("-o"), QStringLiteral("loop"), image, m_point })
            == 0;
}

ScratchMount::ScratchMount(const QString& point)
    : m_point(point)
{
    m_mounted = ::geteuid() == 0
        && Run(QStringLiteral("mount"),
               { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                   QStringLiteral("size=1m"), QStringLiteral("tmpfs"), m_point })
            == 0;
}

ScratchMount::ScratchMount(const QString& source, const QString& point)
    : m_point(point)
{
    m_mounted = ::geteuid() == 0
        && Run(QStringLiteral("mount"), { QStringLiteral("--bind"), source, m_point }) == 0;
}

ScratchMount::~ScratchMount()
{
    if (m_mounted)
        Run(QStringLiteral("umount"), { m_point });
}

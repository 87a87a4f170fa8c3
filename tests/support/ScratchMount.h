#pragma once
// A small file system of its own, mounted for one test and unmounted after it: to see what a
// full disk, a lack of inodes or a disk mounted inside the program folder do; or a folder bound
// at another place. Needs root (and a free loop device for an image); Mounted() is false
// otherwise, and the test skips.
#include <QString>
#include <QStringList>

class TempFolder;

class ScratchMount
{
public:
    // An ext2 file system in an image of that many bytes in the folder, made with mkfs.ext2's
    // further options, mounted at the folder's "mnt".
    ScratchMount(const TempFolder& folder, qint64 bytes, const QStringList& mkfsOptions);
    // A tmpfs of a megabyte at the point, an existing folder.
    explicit ScratchMount(const QString& point);
    // The folder source shown again at the point, an existing folder, as a bind mount: the same
    // file system and device, another mount.
    ScratchMount(const QString& source, const QString& point);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Point() const { return m_point; }

private:
    QString m_point;
    bool m_mounted = false;
};

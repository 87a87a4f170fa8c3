/*
 * Supports writing a backup zip of the program folder. CollectBackupFiles gathers the folder's
 * files, drops the program's own files and earlier archives, and lowers the byte total to match.
 * WriteFileList then adds each listed regular file to a ZipWriter under a name relative to the
 * program folder. Its percentage counts the writer's bytes plus those of entries passed over, and
 * the stop flag is checked between files and inside one.
 */
#include "register/BackupArchive.h"

#include "platform/zip/Zip.h"
#include "register/ProgramFiles.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace {

// Device and inode numbers, so two paths to one file compare equal.
struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The file's identity when it is a regular file (following links).
std::optional<FileId> RegularFileId(const QString& path)
{
    struct stat st
    {
    };
    // A path that cannot be statted, or is not a regular file after following links, gives
    // nothing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileId { st.st_dev, st.st_ino };
}

} // namespace

PercentReporter::PercentReporter(
    const ArchiveProgress& progress, quint64 totalBytes, quint64 totalItems)
    : m_progress(progress)
    , m_totalBytes(totalBytes)
    , m_totalItems(totalItems)
{
}

// Bytes decide when there are any, clamped at the total; otherwise items do. Example: 50 of 200
// bytes give 25. The callback fires only on change.
void PercentReporter::Update(quint64 bytesDone, quint64 itemsDone)
{
    int percent = 0;
    if (m_totalBytes > 0)
        percent = int(std::min(bytesDone, m_totalBytes) * 100 / m_totalBytes);
    else if (m_totalItems > 0)
        percent = int(itemsDone * 100 / m_totalItems);
    if (percent != m_last && m_progress.onPercent)
        m_progress.onPercent(percent);
    m_last = percent;
}

QString EntryNameOf(const QString& path, const QString& appFolder)
{
    // The first occurrence of appFolder is cut with everything before it; a path without it is
    // kept whole. Example: "/x/app/a/b" with "/x/app/" gives "a/b".
    const qsizetype at = path.indexOf(appFolder);
    QString name = at < 0 ? path : path.mid(at + appFolder.size());
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

void CollectBackupFiles(const QString& appFolder, const QString& csvOutputFolder,
    CAddInfoList* list, quint64* total, const std::atomic<bool>* stop)
{
    CollectFiles(appFolder, list, total, stop);
    LeaveOutProgramFiles(appFolder, list, total);

    // Archives in the backup would make every backup hold all the ones before it.
    QString bundles = csvOutputFolder;
    if (!bundles.endsWith(QLatin1Char('/')))
        bundles += QLatin1Char('/');
    const auto archive = [&](const CAddInfo& info) {
        if (info.m_bFolder)
            return false;
        if (info.m_strPath.endsWith(QLatin1String(".iri"), Qt::CaseInsensitive))
            return true;
        // A .iri file goes wherever it lies; a .zip only directly inside the CSV output folder.
        return info.m_strPath.startsWith(bundles)
            && !info.m_strPath.mid(bundles.size()).contains(QLatin1Char('/'))
            && info.m_strPath.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
    };
    // Sizes are subtracted before the erase, while the entries are still listed.
    for (const CAddInfo& info : *list)
        if (archive(info))
            *total -= info.m_nSize;
    list->erase(std::remove_if(list->begin(), list->end(), archive), list->end());
}

ArchiveRunEnd WriteFileList(const QString& appFolder, const CAddInfoList& list, quint64 total,
    const QString& archivePath, const std::atomic<bool>& stop, const ArchiveProgress& progress,
    Zip::SystemFailure* error)
{
    Zip::ZipWriter writer;
    PercentReporter percent(progress, total, list.size());
    // Bytes of entries passed over (folders, vanished files) count as done, as the writer's
    // own count covers only what it wrote.
    quint64 passedOver = 0;
    quint64 written = 0;
    size_t filesDone = 0;
    writer.SetProgress([&](quint64 bytes) {
        written = bytes;
        percent.Update(passedOver + written, filesDone);
    });
    // A stop is seen inside a large file too, not only before the next.
    writer.SetStop(&stop);
    ArchiveRunEnd end = ArchiveRunEnd::Finished;
    try {
        if (!writer.Create(archivePath)) {
            end = ArchiveRunEnd::Failed;
        } else {
            // The archive never goes into itself, whatever name it was given: the file it is to
            // replace stays out.
            const std::optional<FileId> archiveId = RegularFileId(archivePath);
            int count = 0;
            for (const CAddInfo& info : list) {
                if (stop.load()) {
                    end = ArchiveRunEnd::Stopped;
                    break;
                }
                ++filesDone;
                // Folders and vanished paths are passed over, as is the new archive itself, even
                // reached through a link, since identities are compared after Create.
                const std::optional<FileId> id
                    = info.m_bFolder ? std::nullopt : RegularFileId(info.m_strPath);
                if (!id || id == archiveId) {
                    passedOver += info.m_nSize;
                    percent.Update(passedOver + written, filesDone);
                    continue;
                }
                const QString name = EntryNameOf(info.m_strPath, appFolder);
                if (progress.onFile)
                    progress.onFile(++count, name);
                if (!writer.AddFile(info.m_strPath, name)) {
                    // A failed AddFile is Stopped when the writer saw the stop flag, otherwise
                    // Failed.
                    end = writer.Stopped() ? ArchiveRunEnd::Stopped : ArchiveRunEnd::Failed;
                    break;
                }
                // An empty file brings no writer progress, so the count is reported here.
                if (info.m_nSize == 0)
                    percent.Update(passedOver + written, filesDone);
            }
            if (end == ArchiveRunEnd::Finished && !writer.Close())
                end = ArchiveRunEnd::Failed;
        }
    } catch (const std::exception&) {
        end = ArchiveRunEnd::Failed;
    }
    if (end == ArchiveRunEnd::Failed && error)
        *error = writer.Error();
    // Any run that did not finish discards its partial archive.
    if (end != ArchiveRunEnd::Finished)
        writer.Discard();
    return end;
}

/*
 * Path and file helpers over the platform file layer: file names taken from paths, path kinds
 * found by a file search, copy and move through TransferFiles, and text written as UTF-16LE. The
 * writers either append raw or replace a whole file behind a byte-order mark. Both writers ask for
 * a file name when the path is empty and store the chosen name back into path.
 */
#include "core/FileHelpers.h"

#include "core/DataText.h"
#include "platform/files/FileOperations.h"
#include "platform/files/FileSearch.h"
#include "platform/shell/OpenWithDefaultProgram.h"
#include "platform/ui/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

namespace {

QByteArray Utf16leBytes(const QString& text)
{
    // Two bytes per UTF-16 unit, converted to little-endian whatever the host's byte order.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

bool TransferPath(FileTransfer mode, const QString& from, const QString& to, bool quiet)
{
    // A source that matches only folders is refused before TransferFiles runs, with
    // kFolderSourceError set; a missing source is left to TransferFiles.
    if (GetPathKind(from) == kPathFoldersOnly) {
        SetLastErrorCode(kFolderSourceError);
        return false;
    }
    // TransferFiles returning 0 counts as success.
    return TransferFiles(mode, from, to, quiet) == 0;
}

} // namespace

QString GetFileNameFromPath(const QString& path, bool withExtension)
{
    // Either slash kind counts. With none, -1 + 1 keeps the whole path; "C:\a\b.tar.jpg" without
    // extension gives "b.tar".
    const qsizetype separator
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(separator + 1);
    if (withExtension)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool IsPlainId(QStringView text)
{
    // An empty text is no id, and only ASCII digits 0 to 9 qualify.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

int GetPathKind(const QString& pathOrPattern)
{
    const std::vector<FileEntry> entries = FindFiles(pathOrPattern);
    if (entries.empty())
        return kPathMissing;
    // One file among the matches is enough for kPathFile, even when folders match too.
    const bool anyFile
        = std::any_of(entries.begin(), entries.end(), [](const FileEntry& e) { return !e.folder; });
    return anyFile ? kPathFile : kPathFoldersOnly;
}

bool MakeDirectory(const QString& path)
{
    return MakeFolder(path);
}

bool CopyPath(const QString& from, const QString& to, bool quiet)
{
    return TransferPath(FileTransfer::Copy, from, to, quiet);
}

bool RenamePath(const QString& from, const QString& to, bool quiet)
{
    return TransferPath(FileTransfer::Move, from, to, quiet);
}

bool AppendTextToFile(QString& path, const QString& text)
{
    // A cancelled prompt returns false; a chosen name replaces path for the caller.
    if (path.isEmpty() && !PromptSaveFileName(true, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // No byte-order mark is written here, so appending adds none in the middle of a file.
    const QByteArray bytes = Utf16leBytes(text);
    // Success needs every byte written and a successful flush.
    return file.write(bytes) == bytes.size() && file.flush();
}

void OpenOrSayWhere(QWidget* owner, const QString& path, const QString& noProgram)
{
    // A message is shown only when opening failed and the path is an existing file.
    if (OpenWithDefaultProgram(path) || !QFileInfo(path).isFile())
        return;
    Prompts::MessageBox(owner, noProgram + QLatin1Char('\n') + IsolatedData(path), QString(),
        MB_OK | MB_ICONINFORMATION);
}

bool WriteUnicodeFile(QString& path, const QString& text)
{
    if (path.isEmpty() && !PromptSaveFileName(true, path))
        return false;
    // The file is replaced only at commit, so a failed write leaves the old contents.
    QSaveFile file(path);
    // A folder that takes no new files still lets an existing file be rewritten in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The FF FE mark comes first, then the text.
    const QByteArray bytes = QByteArray("\xFF\xFE", 2) + Utf16leBytes(text);
    if (file.write(bytes) != bytes.size()) {
        // The partial write is discarded.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PromptSaveFileName(bool save, QString& path)
{
    FileDialogRequest request;
    request.save = save;
    request.filter = QStringLiteral("All Files (*.*)|*.*||");
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    QString chosen;
    // On cancel or an empty choice, path is left untouched.
    if (!Prompts::FileDialog(nullptr, request, chosen) || chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

QByteArray ConvertToAnsi(const QString& text)
{
    // The bytes returned are the text's UTF-8 encoding.
    return text.toUtf8();
}

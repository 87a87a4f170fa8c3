#pragma once
// Path, file and folder helpers that the dialogs of every subsystem share. Paths use "/"; a
// pattern may hold "*" and "?" in its last component, matched without regard to letter case.
#include <QByteArray>
#include <QString>

class QWidget;

// What GetPathKind finds.
enum PathKind : int {
    kPathMissing = 0, // nothing matches
    kPathFoldersOnly = 1, // only folders match ("." and ".." count as folders)
    kPathFile = 2, // at least one file matches
};

// The line break of the text files the program writes and reads (report pages and their twins,
// CSV exports), as Windows writes it.
inline const QString kCrLf = QStringLiteral("\r\n");

// User and client ids name folders and files, so only plain ASCII digits make an id: no
// separator, no "..", no blank and no other script's digits. Empty is no id.
bool IsPlainId(QStringView text);

// The last error code that CopyPath and RenamePath set when their source matches only folders.
inline constexpr unsigned kFolderSourceError = 0x10000000;

// The name part of a path ("/" and "\" both separate), with its extension (from the last dot,
// dot included) when withExtension is set. A path ending in a separator gives an empty name.
QString GetFileNameFromPath(const QString& path, bool withExtension);

int GetPathKind(const QString& pathOrPattern);

// One level only: false when the folder exists already or its parent is missing.
bool MakeDirectory(const QString& path);

// Copy or rename of the files that `from` matches, never folders; missing destination folders
// are created. Quiet replaces existing files; otherwise they are kept and the call fails, as
// nobody is asked. A source that matches only folders fails with GetLastErrorCode() ==
// kFolderSourceError and touches nothing.
bool CopyPath(const QString& from, const QString& to, bool quiet);
bool RenamePath(const QString& from, const QString& to, bool quiet);

// Adds the text as UTF-16LE (no byte-order mark) to the end of the file, creating it when missing.
// An empty path asks for a file name first; false when the user cancels or the write fails.
bool AppendTextToFile(QString& path, const QString& text);

// Replaces the file with FF FE and the text as UTF-16LE. The new contents go to a temporary file
// that then takes the old one's place, so a failed write leaves the old file as it was. An empty
// path asks for a file name first; false when the user cancels or the write fails.
bool WriteUnicodeFile(QString& path, const QString& text);

// Opens a file the program has made with the user's default program for its type. Where no
// program can show it, tells the user where it is, in an information box over owner: noProgram
// (a language text saying so) and the path. A missing file is neither opened nor named.
void OpenOrSayWhere(QWidget* owner, const QString& path, const QString& noProgram);

// Asks for a file name with the file dialog (save or open, all files); path receives it on
// confirmation and is left alone otherwise.
bool PromptSaveFileName(bool save, QString& path);

// The text in the system's narrow encoding (UTF-8), zero-terminated.
QByteArray ConvertToAnsi(const QString& text);

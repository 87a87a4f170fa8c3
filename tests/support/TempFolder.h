#pragma once
// A throw-away folder for one test, removed with everything in it when the test ends.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempFolder
{
public:
    TempFolder();
    // The folder's path, without a trailing separator.
    QString Path() const { return m_dir.path(); }
    // Path of a name inside the folder.
    QString File(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Writes bytes to a file inside the folder, creating subfolders as needed; returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    static QByteArray Read(const QString& path);
    // Removes the folder with everything in it now. For the child of a death test run afresh
    // (the threadsafe style), which made a folder of its own and leaves without ending it.
    void Remove() { m_dir.remove(); }

private:
    QTemporaryDir m_dir;
};

// UTF-16LE bytes of a text, with the byte-order mark FF FE in front when bom is true.
QByteArray Utf16le(const QString& text, bool bom = true);

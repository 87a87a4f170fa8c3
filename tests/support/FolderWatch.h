#pragma once
// The names that appear in one folder while a test runs a writer (inotify): the temporary names
// a writer makes, taken from the writer itself rather than from what it is meant to make.
#include <QString>
#include <QStringList>

class FolderWatch
{
public:
    explicit FolderWatch(const QString& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False where inotify is not available: the test should skip.
    bool Watching() const { return m_watch >= 0; }
    // Every name created in the folder, or renamed into it, since the last call, in order.
    QStringList Created();

private:
    int m_fd = -1;
    int m_watch = -1;
};

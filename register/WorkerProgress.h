#pragma once
// What the backup, restore, export and import dialogs share about a run: the progress controls
// reset, the current file and percentage shown from the worker, and the end of a run.
#include "register/BackupArchive.h"

#include <QString>
#include <QTimer>
#include <initializer_list>
#include <memory>
#include <mutex>

class CDialog;
class CIni;
class DialogWorker;

// The current-file text, the percentage text and the progress bar of a dialog.
struct WorkerControls
{
    int fileText;
    int percent;
    int progress;
};

// GUI thread: both texts empty, the bar on 0 of 0..100.
void ResetProgress(CDialog& dialog, const WorkerControls& controls);

struct EndText
{
    int id = 0; // 0: no text
    QString text;
};

// GUI thread: enables the buttons again and shows the end text.
void EndRun(CDialog& dialog, std::initializer_list<int> enable, const EndText& text);

// The file line of a run: the language's "File %d: %s" ([BackupDlg] string_fileline) with the
// count and the entry's name, in whichever order the language puts them, each kept in its own
// order (IsolatedData) among the words of a right-to-left language.
QString FileLineText(const QString& format, int count, const QString& name);

// Worker thread: shows the file line and "%2d%s". The percentage goes through the worker's calls.
// The file line is only handed over: a timer on the dialog's thread shows the newest one every
// 50 ms, so a burst of small files costs the worker no waits, and a large file's name is shown
// while it is packed. The timer is made and ended by calls of the worker, when this object is made
// and destroyed (which shows the last line too), so it never outlives the run: destroy this object
// before the end text is shown.
class WorkerProgress
{
public:
    WorkerProgress(DialogWorker& worker, CDialog& dialog, const WorkerControls& controls,
        const CIni& language);
    ~WorkerProgress();
    WorkerProgress(const WorkerProgress&) = delete;
    WorkerProgress& operator=(const WorkerProgress&) = delete;
    ArchiveProgress Callbacks();

private:
    void ShowNewestFileLine(); // GUI thread

    DialogWorker& m_worker;
    CDialog& m_dialog;
    WorkerControls m_controls;
    QString m_strFileLine;
    std::mutex m_fileLineMutex; // guards the two below
    QString m_newestFileLine;
    bool m_fileLineWaiting = false;
    std::unique_ptr<QTimer> m_fileLineTimer; // the GUI thread's
};

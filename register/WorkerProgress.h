#pragma once
// What the backup, restore, export and import dialogs share about a run: the progress controls
// reset, the current file and percentage shown from the worker, and the end of a run.
#include "register/BackupArchive.h"

#include <QElapsedTimer>
#include <QString>
#include <initializer_list>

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

// Worker thread: shows the file line and "%2d%s" through the worker's calls. The file line is
// shown at most every 50 ms, as faster changes only cost the run time.
class WorkerProgress
{
public:
    WorkerProgress(DialogWorker& worker, CDialog& dialog, const WorkerControls& controls,
        const CIni& language);
    ArchiveProgress Callbacks();

private:
    DialogWorker& m_worker;
    CDialog& m_dialog;
    WorkerControls m_controls;
    QString m_strFileLine;
    QElapsedTimer m_sinceFileText;
};

/*
 * Resets and ends a run's progress controls on the GUI thread, builds the file line from the
 * language's format, and carries a worker's progress to the dialog. The onFile callback only
 * stores the newest line under the mutex, and a timer made through the worker's Call paints the
 * stored line. The onPercent callback goes through Call on every report. The constructor has to
 * run before any callback fires, and the destructor ends the timer and paints whatever line is
 * still waiting.
 */
#include "register/WorkerProgress.h"

#include "core/CIni.h"
#include "core/DataText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"

#include <QProgressBar>

namespace {

// The file line changes at most this often: faster changes are not read, only painted.
constexpr int kFileTextInterval = 50; // ms

} // namespace

void ResetProgress(CDialog& dialog, const WorkerControls& controls)
{
    dialog.SetDlgItemText(controls.fileText, QString());
    dialog.SetDlgItemText(controls.percent, QString());
    if (auto* bar = dialog.GetDlgItem<QProgressBar>(controls.progress)) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
}

void EndRun(CDialog& dialog, std::initializer_list<int> enable, const EndText& text)
{
    for (const int id : enable)
        dialog.EnableDlgItem(id, true);
    if (text.id)
        dialog.SetDlgItemText(text.id, text.text);
}

QString FileLineText(const QString& format, int count, const QString& name)
{
    QString line;
    // "%d" becomes the count and "%s" the name; a "%" followed by any other character, or at the
    // very end, is copied as it is. Example: "File %d: %s" with 3 and "a.txt" gives "File ", the
    // isolated "3", ": ", then the isolated "a.txt".
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (format[i] == QLatin1Char('%')
            && (next == QLatin1Char('d') || next == QLatin1Char('s'))) {
            line += IsolatedData(next == QLatin1Char('d') ? QString::number(count) : name);
            // Steps over the letter after "%" so that it is not copied as well.
            ++i;
        } else {
            line += format[i];
        }
    }
    return line;
}

WorkerProgress::WorkerProgress(
    DialogWorker& worker, CDialog& dialog, const WorkerControls& controls, const CIni& language)
    : m_worker(worker)
    , m_dialog(dialog)
    , m_controls(controls)
    , m_strFileLine(
          language.GetString(QStringLiteral("BackupDlg"), QStringLiteral("string_fileline")))
{
    // The timer is made inside the worker's call so that it lives and fires on the dialog's
    // thread, where ShowNewestFileLine may touch the controls.
    m_worker.Call([this] {
        m_fileLineTimer = std::make_unique<QTimer>();
        QObject::connect(m_fileLineTimer.get(), &QTimer::timeout, m_fileLineTimer.get(),
            [this] { ShowNewestFileLine(); });
        m_fileLineTimer->start(kFileTextInterval);
    });
}

WorkerProgress::~WorkerProgress()
{
    // The timer goes first so that no tick can come after this final paint, which shows a line
    // handed over after the last tick.
    m_worker.Call([this] {
        m_fileLineTimer.reset();
        ShowNewestFileLine();
    });
}

void WorkerProgress::ShowNewestFileLine()
{
    QString text;
    {
        std::lock_guard lock(m_fileLineMutex);
        // Nothing new since the last tick, so the shown text is left as it is.
        if (!m_fileLineWaiting)
            return;
        m_fileLineWaiting = false;
        text = std::move(m_newestFileLine);
    }
    // The text is set outside the lock, so onFile never waits while the dialog paints.
    m_dialog.SetDlgItemText(m_controls.fileText, text);
}

ArchiveProgress WorkerProgress::Callbacks()
{
    ArchiveProgress progress;
    progress.onFile = [this](int count, const QString& name) {
        // The line is formatted before the lock is taken, which keeps the locked part short. A
        // newer line overwrites one that has not been shown yet.
        const QString text = FileLineText(m_strFileLine, count, name);
        std::lock_guard lock(m_fileLineMutex);
        m_newestFileLine = text;
        m_fileLineWaiting = true;
    };
    progress.onPercent = [this](int percent) {
        m_worker.Call([&] {
            if (auto* bar = m_dialog.GetDlgItem<QProgressBar>(m_controls.progress))
                bar->setValue(percent);
            // arg(percent, 2) pads to a width of two with spaces: 7 shows " 7%", and 100 shows
            // "100%".
            m_dialog.SetDlgItemText(m_controls.percent, QStringLiteral("%1%").arg(percent, 2));
        });
    };
    return progress;
}

#include "register/WorkerProgress.h"

#include "core/CIni.h"
#include "core/DataText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"

#include <QProgressBar>

namespace {

constexpr qint64 kFileTextInterval = 50; // ms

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
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (format[i] == QLatin1Char('%')
            && (next == QLatin1Char('d') || next == QLatin1Char('s'))) {
            line += IsolatedData(next == QLatin1Char('d') ? QString::number(count) : name);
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
}

ArchiveProgress WorkerProgress::Callbacks()
{
    ArchiveProgress progress;
    progress.onFile = [this](int count, const QString& name) {
        if (m_sinceFileText.isValid() && m_sinceFileText.elapsed() < kFileTextInterval)
            return;
        m_sinceFileText.start();
        const QString text = FileLineText(m_strFileLine, count, name);
        m_worker.Call([&] { m_dialog.SetDlgItemText(m_controls.fileText, text); });
    };
    progress.onPercent = [this](int percent) {
        m_worker.Call([&] {
            if (auto* bar = m_dialog.GetDlgItem<QProgressBar>(m_controls.progress))
                bar->setValue(percent);
            m_dialog.SetDlgItemText(m_controls.percent, QStringLiteral("%1%").arg(percent, 2));
        });
    };
    return progress;
}

#include "iris/AnalysisHandOffs.h"

#include "platform/ui/Prompts.h"
#include "shell/SharedState.h"

void OpenPictureViewer(SharedState&, const QString&, QWidget*) { }

void OpenReportDialog(SharedState& state, const QString& reportFile, QWidget* owner)
{
    const QString text = state.m_iniLanguage.GetString(
        QStringLiteral("AnalysisDlg"), QStringLiteral("string_reportsaved"));
    Prompts::MessageBox(owner, QString(text).replace(QLatin1String("%s"), reportFile));
}

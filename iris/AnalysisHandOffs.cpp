#include "iris/AnalysisHandOffs.h"

#include "reports/CHtmlout.h"
#include "shell/SharedState.h"

void OpenPictureViewer(SharedState&, const QString&, QWidget*) { }

void OpenReportDialog(SharedState& state, const QString& reportFile, QWidget* owner)
{
    CHtmlout dialog(owner);
    dialog.SetInputs(state, reportFile);
    dialog.DoModal();
}

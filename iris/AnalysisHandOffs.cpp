/*
 * Two pass-throughs that open another subsystem's modal dialog over the analysis dialog: the
 * viewer receives a picture path, the report dialog the shared state and report file.
 */
#include "iris/AnalysisHandOffs.h"

#include "capture/CImageViewDlg.h"
#include "core/SharedState.h"
#include "reports/CHtmlout.h"

void OpenPictureViewer(SharedState&, const QString& picturePath, QWidget* owner)
{
    CImageViewDlg viewer(owner);
    viewer.m_strImagePath = picturePath;
    viewer.DoModal();
}

void OpenReportDialog(SharedState& state, const QString& reportFile, QWidget* owner)
{
    CHtmlout dialog(owner);
    dialog.SetInputs(state, reportFile);
    dialog.DoModal();
}

#pragma once
// The report browser: lists the current client's reports, writes the chosen one's page as
// temp.html in the program folder and shows it, and prints, previews, sets up, saves, exports
// as PDF and deletes it. The main window opens it from Client Report:
//     CReportViewDlg(state).DoModal();
//
// The loaded report is kept by its file name, so sorting the list by a column never changes
// which report is shown, printed or deleted.
#include "controls/CSortListCtrl.h"
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CDialog.h"

struct SharedState;
class CRptviewdlg_htmlview;

class CReportViewDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CReportViewDlg(const SharedState& state, QWidget* parent = nullptr);

    // The list row of the loaded report, -1 for none.
    int CurrentRow() const;
    const QString& CurrentReport() const { return m_strCurrentReport; }
    bool PageShown() const { return m_bPageShown; }
    const QString& PagePath() const { return m_strPagePath; }
    CRptviewdlg_htmlview* View() const { return m_ctlView; }
    CSortListCtrl& List() { return m_ctlList; }

    bool PreTranslateMessage(QKeyEvent* event) override;

protected:
    bool OnInitDialog() override;

private:
    void OnClickList(const Notification& notification);
    void OnItemchangedList(const Notification& notification);
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnSaveAs();
    void OnPrintPdf();
    void OnDelete();

    void FillReportList();
    // Makes the row current and shows its report, or a blank view when it cannot be shown.
    void ChooseRow(int row);
    bool LoadReport();
    bool WriteAndShowPage();
    void DrawPhoto(QPainter& painter, const QRect& client);
    void ChoosePhoto();
    QString Say(const char* key) const;

    const SharedState& m_state;
    QString m_strReportFolder;
    QString m_strPagePath;
    QString m_strCurrentReport; // file name of the loaded report, empty for none
    int m_nReportKind = -1;
    bool m_bPageShown = false;
    QString m_strPhoto;
    QString m_strLoadedPhoto; // the photo that m_photo holds
    FreeImageBitmap m_photo;
    CIni m_iniReport;
    CIni m_iniLanguage;
    CIni m_iniCompany;
    QString m_strHeader;
    QString m_strFooter;
    CSortListCtrl m_ctlList;
    CRptviewdlg_htmlview* m_ctlView = nullptr;
};

#pragma once
// The report dialog: an analysis opens it right after saving a report file. It writes the
// report's page and text twin beside the report, shows the page, and prints, previews, sets up
// the page and exports it as PDF.
//
// The caller sets the nine inputs below (SetInputs takes them from the shared state) and runs
// it with DoModal; the page and twin stay beside the report afterwards.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

struct SharedState;
class CComparedlg_web1;

class CHtmlout : public CDialogEx
{
    Q_OBJECT
public:
    explicit CHtmlout(QWidget* parent = nullptr);

    // The inputs, in the order callers set them.
    QString m_strReportFile;
    QString m_strLanguageFile;
    QString m_strCompanyFile;
    int m_nLanguage = 0;
    QString m_strDataFolder;
    QString m_strLogoFile;
    QString m_strClientAge;
    QString m_strClientSex;
    QString m_strClientPhoto;

    // The inputs of a report of the current client, from the main window's shared state.
    void SetInputs(const SharedState& state, const QString& reportFile);

    // The page this dialog wrote (the report path with ".html"), empty before it opened.
    const QString& PagePath() const { return m_strPagePath; }
    CComparedlg_web1* View() const { return m_ctlView; }

protected:
    bool OnInitDialog() override;

private:
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnPrintPdf();

    CIni m_iniLanguage;
    CIni m_iniReport;
    CIni m_iniCompany;
    QString m_strPagePath;
    QString m_strHeader;
    QString m_strFooter;
    CComparedlg_web1* m_ctlView = nullptr;
};

#pragma once
// One skin treatment sheet, read only: its heading texts and its three tables of
// recommendations. The skin analysis opens it for a sheet number with its own skin data folder,
// language file and language index; only Cancel closes it.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

class CTPListCtrl;

class CSkinTreatmentDlg : public CDialog
{
    Q_OBJECT
public:
    CSkinTreatmentDlg(const QString& skinFolder, const QString& languageFile, int language,
        QWidget* parent = nullptr);

    int m_nSheet = 0; // 1..16, set by the opener

    const QString& SheetFile() const { return m_strSheetFile; }

protected:
    bool OnInitDialog() override;

private:
    void OpenSheetFile();
    void FillSheet();

    CTPListCtrl* m_lists[3] = {};
    QString m_strSkinFolder;
    QString m_strLanguageFile;
    int m_nLanguage = 0;
    QString m_strSheetFile;
    CIni m_iniLanguage;
};

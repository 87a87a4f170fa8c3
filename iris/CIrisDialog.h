#pragma once
// The iris page of the main window: the current client's right-eye pictures in the left half and
// left-eye pictures in the right half, each with a picture frame, a caption and a thumbnail list.
// The main window creates it once, shows it through its page set and drives it through the
// operations below and its timer 0.
#include "shell/CPageDialog.h"
#include "shell/CIni.h"

class CIrisDialog : public CPageDialog
{
    Q_OBJECT
public:
    explicit CIrisDialog(SharedState& state, QWidget* parent = nullptr);

    // Takes the current client from the shared state, forgets the shown one and lists the new
    // client's pictures.
    void LoadClient();
    // Forgets the shown client without taking a new one.
    void ClearPage();
    void ClearRightList();
    void ClearLeftList();
    void RefreshRightList();
    void RefreshLeftList();
    // "Capture Right Eye": the next picture taken is the right eye's.
    void OnCaptureRightEye();

    // 1 when the analysis dialog is opened for automatic analysis, 0 for manual analysis.
    bool m_bAutoAnalysis = false;
    // The side the next captured picture belongs to: true right eye, false left eye.
    bool m_bRightSide = true;

protected:
    bool OnInitDialog() override;

private:
    CIni m_iniLanguage;
    QString m_strDataFolder;
    QString m_strIrisFolder; // the client folder's "iris/", ending in "/"
    QString m_strCaptureFile;
    QString m_strShownPicture;
    QString m_strRightPicture;
    QString m_strLeftPicture;
    QStringList m_namesRight;
    QStringList m_namesLeft;
    int m_nRightSel = -1;
    int m_nLeftSel = -1;
};

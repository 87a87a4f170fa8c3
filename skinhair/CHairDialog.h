#pragma once
// The hair page of the main window: four views of the current client's hair (marked F, T, L and
// R in file names), each with a caption, a picture area and a thumbnail list. The main window
// creates it once, shows it through its page set and drives it through the operations below and
// its timer 2.
#include "shell/CIni.h"
#include "shell/CPageDialog.h"

#include <array>

class CHairDialog : public CPageDialog
{
    Q_OBJECT
public:
    static constexpr int kViewCount = 4;

    explicit CHairDialog(SharedState& state, QWidget* parent = nullptr);

    void LoadClient();
    void ClearPage();
    void ClearList1() { ClearViewList(0); }
    void ClearList2() { ClearViewList(1); }
    void ClearList3() { ClearViewList(2); }
    void ClearList4() { ClearViewList(3); }
    void RefreshList1() { RefreshViewList(0); }
    void RefreshList2() { RefreshViewList(1); }
    void RefreshList3() { RefreshViewList(2); }
    void RefreshList4() { RefreshViewList(3); }

    // The view (1-4) whose picture is being taken, 0 for none.
    int m_nCaptureView = 0;

protected:
    bool OnInitDialog() override;

private:
    void ClearViewList(int view);
    void RefreshViewList(int view);

    CIni m_iniLanguage;
    QString m_strDataFolder;
    QString m_strHairFolder; // the client folder's "hair/", ending in "/"
    QString m_strCaptureFile;
    QString m_strShownPicture;
    std::array<QStringList, kViewCount> m_names;
    std::array<int, kViewCount> m_nSelected {-1, -1, -1, -1};
    int m_nSelectedView = 0;
};

#pragma once
// The skin page of the main window: the current client's pictures of six skin areas (forehead,
// canthus, face, nose, chin, body), each area a column with a preview, a caption and a thumbnail
// list, beside a drawing whose hot spots name the areas. The main window creates it once, shows
// it through its page set and drives it through the operations below and its timer 1.
#include "shell/CIni.h"
#include "shell/CPageDialog.h"

#include <QRect>
#include <array>

class CSkinDialog : public CPageDialog
{
    Q_OBJECT
public:
    static constexpr int kAreaCount = 6;

    explicit CSkinDialog(SharedState& state, QWidget* parent = nullptr);

    void LoadClient();
    void ClearPage();
    void ClearForeheadList() { ClearAreaList(0); }
    void ClearCanthusList() { ClearAreaList(1); }
    void ClearFaceList() { ClearAreaList(2); }
    void ClearNoseList() { ClearAreaList(3); }
    void ClearChinList() { ClearAreaList(4); }
    void ClearBodyList() { ClearAreaList(5); }
    void RefreshForeheadList() { RefreshAreaList(0); }
    void RefreshCanthusList() { RefreshAreaList(1); }
    void RefreshFaceList() { RefreshAreaList(2); }
    void RefreshNoseList() { RefreshAreaList(3); }
    void RefreshChinList() { RefreshAreaList(4); }
    void RefreshBodyList() { RefreshAreaList(5); }
    // Records the screen rectangles of the hot spots and of the page for the hover test; the main
    // window calls it after it has resized the page.
    void StoreControlRects();

    // The area whose picture is being taken, -1 for none.
    int m_nCaptureArea = -1;

protected:
    bool OnInitDialog() override;

private:
    void ClearAreaList(int area);
    void RefreshAreaList(int area);

    CIni m_iniLanguage;
    QString m_strDataFolder;
    QString m_strSkinFolder; // the client folder's "skin/", ending in "/"
    QString m_strCaptureFile;
    QString m_strShownPicture;
    std::array<QStringList, kAreaCount> m_areaNames;
    std::array<QString, kAreaCount> m_strAreaPicture;
    std::array<int, kAreaCount> m_nAreaSelection {-1, -1, -1, -1, -1, -1};
    std::array<QRect, 9> m_hotSpotRect;
    QRect m_pageRect;
    int m_nHoverArea = -1;
    int m_nSelectedArea = -1;
};

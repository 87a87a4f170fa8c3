#pragma once
// Up to four pictures of the current client side by side: four lists of the same thumbnails,
// each showing the picture chosen in it in the pane on its outer side. In iris mode the kind is
// the right or the left eye; in skin mode one of the six skin areas, stepped with Previous and
// Next. The dialog only reads.
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"

#include <QStringList>

class CTPListCtrl;
struct SharedState;

class CCompareEyeDlg : public CDialog
{
    Q_OBJECT
public:
    enum { kIrisMode = 0, kSkinMode = 1 };
    static constexpr int kSlotCount = 4;

    explicit CCompareEyeDlg(SharedState& state, QWidget* parent = nullptr);
    ~CCompareEyeDlg() override;

    int m_nCompareMode = kIrisMode; // set by the opener before DoModal
    int m_nCompareKind = 0; // the eye (0 right, 1 left) or the skin area (0..5)
    QString m_strPictureFolder;
    QStringList m_fileNames;
    CImageList m_imageList;
    int m_nSelected[kSlotCount] = { -1, -1, -1, -1 };
    QString m_strPicturePath[kSlotCount];
    FreeImageBitmap m_pPicture[kSlotCount];
    bool m_bLoaded[kSlotCount] = {};
    CIni m_iniLanguage;

protected:
    bool OnInitDialog() override;

private:
    void Layout();
    void SetButtonCaptions();
    void ReadFileList();
    void MakeThumbnails();
    void SelectRow(int slot, int row);
    void LoadSlot(int slot);
    void ClearAll();
    // Everything shown is cleared and the pictures of the kind are listed.
    void ShowKind(int kind);
    void OnListClick(int slot, const Notification& notification);
    void OnListKeyDown(int slot, const Notification& notification);
    void OnListItemChanged(int slot, const Notification& notification);
    void OnPrevious();
    void OnNext();
    QString KindPrefix(int kind) const;
    QString AreaWord(int kind) const;
    QString Say(const QString& section, const QString& key) const;

    SharedState& m_state;
    CTPListCtrl* m_lists[kSlotCount] = {};
};

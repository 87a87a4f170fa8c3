#pragma once
// The two-picture comparison: the left pane shows a reference picture of the chosen category
// (the picture chosen on the page, else the newest), the right pane any picture picked from the
// strip of that category. The right mouse button held over a pane shows a round magnifier at
// three times the pane's scale; the left button held shows the colour under the pointer. Mode 0
// compares the two eyes' pictures, mode 1 the six skin areas'.
#include "core/CIni.h"
#include "core/ThumbnailList.h"
#include "iris/TwinCompareLayout.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"

#include <QImage>
#include <QStringList>
#include <chrono>

class CTPListCtrl;
struct SharedState;

class CTwinCompareDlg : public CDialogEx
{
    Q_OBJECT
public:
    explicit CTwinCompareDlg(SharedState& state, QWidget* parent = nullptr);

    // 0 iris, 1 skin; between construction and the modal run.
    void SetMode(int mode) { m_nMode = mode; }

    // What the dialog shows (tests and the screenshot tool).
    const QString& LeftPath() const { return m_strLeftPath; }
    const QString& RightPath() const { return m_strRightPath; }
    const PanePlacement& Placement(bool right) const
    {
        return right ? m_right.place : m_left.place;
    }
    bool PaneLoaded(bool right) const { return !(right ? m_right : m_left).picture.isNull(); }
    const QStringList& ThumbnailNames() const { return m_thumbnailNames; }
    int Selection() const { return m_nSelection; }
    // The picture area as last composed, lens and readout included.
    QImage ComposePictures() const;

protected:
    bool OnInitDialog() override;
    void OnLButtonDown(unsigned flags, const QPoint& point) override;
    void OnLButtonUp(unsigned flags, const QPoint& point) override;
    void OnRButtonDown(unsigned flags, const QPoint& point) override;
    void OnRButtonUp(unsigned flags, const QPoint& point) override;
    void OnMouseMove(unsigned flags, const QPoint& point) override;

private:
    struct Pane
    {
        // The picture for the magnifier: as large as covers three times the pane, or whole.
        QImage picture;
        QImage drawn; // scaled to its placement, for every redraw
        PanePlacement place;
        void Release() { *this = Pane(); }
    };

    void SetUpCategories();
    void ChooseCategory(int category);
    void ListSortedNames(int category, bool newestFirst);
    void ListThumbnailNames(int category);
    void ClearThumbnails();
    void FillThumbnails(std::chrono::milliseconds wait = kThumbnailWait);
    void LoadLeftPane();
    void LoadRightPane();
    void LoadPane(Pane& pane, const QString& path, bool right);
    void ShowInRightPane(int item);
    void OnStripClick(const Notification& notification);
    void OnStripKey(const Notification& notification);
    void OnStripItemChanged(const Notification& notification);
    void DrawPictures();
    QString CategoryWord(int category) const;
    QString CategoryFolder(int category) const;
    QPoint AreaPoint(const QPoint& client) const;

    SharedState& m_state;
    int m_nMode = 0;
    int m_nCategory = 0;
    int m_nSelection = -1;
    QStringList m_thumbnailNames;
    QStringList m_sortedNames;
    QString m_strClientFolder;
    QString m_strCategoryFolder;
    QString m_strLeftPath;
    QString m_strRightPath;
    Pane m_left;
    Pane m_right;
    QRect m_rcArea; // the picture area in client coordinates
    int m_nHalfWidth = 0;
    int m_nPaneHeight = 0;
    QSize m_thumbnailSize;
    bool m_bMagnifier = false;
    bool m_bReadout = false;
    QPoint m_ptPointer;
    CIni m_iniLanguage;
    CTPListCtrl* m_strip = nullptr;
    CImageList m_images;
};

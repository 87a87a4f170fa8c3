#pragma once
// The skin page of the main window: the current client's pictures of six skin areas (forehead,
// canthus, face, nose, chin, body), each area a column with a preview, a caption and a thumbnail
// list, beside a drawing whose hot spots name the areas and take their pictures. The main window
// creates it once, shows it through its page set and drives it through the operations below and
// its timer 1. The picture chosen in each list goes to the main window's skin picture slots.
#include "core/CIni.h"
#include "core/CPageDialog.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/resizer/CWndResizer.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinPageLayout.h"

#include <QRect>
#include <array>

class CSkinDialog : public CPageDialog
{
    Q_OBJECT
public:
    static constexpr int kAreaCount = kSkinAreaCount;

    explicit CSkinDialog(SharedState& state, QWidget* parent = nullptr);
    ~CSkinDialog() override;

    void LoadClient();
    void ClearPage();
    void ClearForeheadList() { ClearAreaList(kSkinForehead); }
    void ClearCanthusList() { ClearAreaList(kSkinCanthus); }
    void ClearFaceList() { ClearAreaList(kSkinFace); }
    void ClearNoseList() { ClearAreaList(kSkinNose); }
    void ClearChinList() { ClearAreaList(kSkinChin); }
    void ClearBodyList() { ClearAreaList(kSkinBody); }
    void RefreshForeheadList() { RefreshAreaList(kSkinForehead); }
    void RefreshCanthusList() { RefreshAreaList(kSkinCanthus); }
    void RefreshFaceList() { RefreshAreaList(kSkinFace); }
    void RefreshNoseList() { RefreshAreaList(kSkinNose); }
    void RefreshChinList() { RefreshAreaList(kSkinChin); }
    void RefreshBodyList() { RefreshAreaList(kSkinBody); }
    // Records the screen rectangles of the hot spots and of the page for the hover test; the main
    // window calls it after it has resized the page.
    void StoreControlRects();

    // Shows the picture chosen in an area's list: its preview and the main window's slot.
    void ShowSelected(int area);
    void DrawPreview(int area);

    // The area whose picture is being taken, -1 for none.
    int m_nCaptureArea = kNoSkinArea;

    // Turns the camera's picture file into a captured picture of m_nCaptureArea in the client's
    // skin folder and lists it; the path written, or an empty text when nothing was saved (the
    // user is told, unless no area was asked for).
    QString SaveCapture(const QString& source);

    // --- for checks -------------------------------------------------------------------------
    int Selection(int area) const { return m_areas[size_t(area)].selection; }
    const QStringList& AreaNames(int area) const { return m_areas[size_t(area)].names; }
    const QString& AreaPicture(int area) const { return m_areas[size_t(area)].picture; }
    bool HasPreview(int area) const { return m_areas[size_t(area)].previewLoaded; }
    const QString& ShownPicture() const { return m_strShownPicture; }
    int SelectedArea() const { return m_nSelectedArea; }
    int HoverArea() const { return m_nHoverArea; }
    const QString& HoverText() const { return m_strHoverText; }
    QSize ThumbSize() const { return { m_nThumbWidth, m_nThumbHeight }; }

protected:
    bool OnInitDialog() override;
    void OnMouseMove(unsigned flags, const QPoint& point) override;
    void OnLButtonDown(unsigned flags, const QPoint& point) override;
    void OnTimer(int timerId) override;
    void OnSize(int type, int cx, int cy) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // An area's list, and the picture chosen in it as its preview shows it.
    struct AreaColumn : PictureColumn
    {
        QString picture; // the chosen picture's path
        FreeImageBitmap preview;
        bool previewLoaded = false;
    };

    void OnAnalysis();
    void OnEditProducts();
    void OnCt();
    void OnExtraProducts();
    void OnImageCompare();
    void OnReportCompare();
    void OnDelete();
    void OnClickList(int area, const Notification& notification);
    void OnKeydownList(int area, const Notification& notification);
    void OnItemchangedList(int area, const Notification& notification);

    void ClearAreaList(int area);
    void RefreshAreaList(int area);
    // Makes item the area's selection when it is not already, and the picture Delete acts on.
    void Choose(int area, int item);
    void ReleasePreview(int area);
    // The word the area's picture files begin with.
    QString Word(int area) const;
    // Places the columns and sizes the thumbnails; on a size change the lists are made again.
    void LayoutColumns(bool sizeChange);
    QString Text(const char* key) const;

    CIni m_iniLanguage;
    std::array<AreaColumn, kAreaCount> m_areas;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    QString m_strSkinFolder; // the client folder's "skin/", ending in "/"
    QString m_strShownPicture;
    std::array<QRect, kSkinHotSpotCount> m_hotSpotRect;
    QRect m_pageRect;
    QString m_strHoverText;
    QPoint m_ptLastMouse { -1, -1 };
    int m_nHoverArea = kNoSkinArea;
    int m_nSelectedArea = kNoSkinArea;
    CWndResizer m_resizer;
};

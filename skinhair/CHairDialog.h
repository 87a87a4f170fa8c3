#pragma once
// The hair page of the main window: four views of the current client's hair (marked F, T, L and
// R in file names), each with a caption, a picture area and a thumbnail list. The main window
// creates it once, shows it through its page set and drives it through the operations below and
// its timer 2.
//
// A click in a list shows that picture and hands it to the hair analysis (the main window's
// m_strHairImage slot of the view); Delete deletes the picture shown last; Analysis opens the
// hair analysis on the four chosen pictures.
#include "core/CIni.h"
#include "core/CPageDialog.h"
#include "platform/image/FreeImageBitmap.h"

#include <array>

struct Notification;

class CHairDialog : public CPageDialog
{
    Q_OBJECT
public:
    static constexpr int kViewCount = 4;

    explicit CHairDialog(SharedState& state, QWidget* parent = nullptr);

    void LoadClient();
    void ClearPage();
    void ClearList1() { ClearViewList(1); }
    void ClearList2() { ClearViewList(2); }
    void ClearList3() { ClearViewList(3); }
    void ClearList4() { ClearViewList(4); }
    void RefreshList1() { RefreshViewList(1); }
    void RefreshList2() { RefreshViewList(2); }
    void RefreshList3() { RefreshViewList(3); }
    void RefreshList4() { RefreshViewList(4); }

    // The view (1-4) whose picture is being taken, 0 for none.
    int m_nCaptureView = 0;

    // Opens the capture view for m_nCaptureView; timer 2 then takes its pictures.
    void TakePicture();
    // Turns the camera's picture file into a captured picture of m_nCaptureView in the client's
    // hair folder and lists it; the path written, or an empty text when nothing was saved (the
    // user is told, unless no view was asked for).
    QString SaveCapture(const QString& source);

    // --- for checks -------------------------------------------------------------------------
    const QStringList& Names(int view) const { return ColumnOf(view).names; }
    int Selected(int view) const { return ColumnOf(view).selection; }
    int SelectedView() const { return m_nSelectedView; }
    const QString& ShownPicture() const { return m_strShownPicture; }
    bool IsPictureLoaded(int view) const { return ColumnOf(view).pictureLoaded; }
    QSize ThumbnailSize() const { return QSize(m_nThumbWidth, m_nThumbHeight); }

protected:
    bool OnInitDialog() override;
    void OnSize(int type, int cx, int cy) override;
    void OnTimer(int timerId) override;

private:
    // A view's list, and the picture chosen in it as its picture area shows it.
    struct ViewColumn : PictureColumn
    {
        FreeImageBitmap picture;
        bool pictureLoaded = false;
    };
    ViewColumn& ColumnOf(int view) { return m_views[size_t(view - 1)]; }
    const ViewColumn& ColumnOf(int view) const { return m_views[size_t(view - 1)]; }
    // The word the view's picture files begin with.
    QString Word(int view) const;

    void OnAnalysis();
    void OnDelete();
    void LayoutControls();
    void ClearViewList(int view);
    void RefreshViewList(int view);
    void ShowSelected(int view);
    void ReleasePicture(int view);
    void OnPictureClick(int view);
    void OnListClick(int view, const Notification& notification);
    void OnListKey(int view, const Notification& notification);
    void OnListItemChanged(int view, const Notification& notification);
    void Chose(int view);
    void PaintPicture(int view, QPainter& painter, const QRect& client);
    QString Say(const char* key) const;

    CIni m_iniLanguage;
    std::array<ViewColumn, kViewCount> m_views; // views 1 to 4
    int m_nSelectedView = 0;
    int m_nListWidth = 0;
    QString m_strHairFolder; // the client folder's "hair/", ending in "/"
    QString m_strShownPicture;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
};

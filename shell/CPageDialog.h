#pragma once
// What the main window's three pages share: a child dialog with a background bitmap drawn in one
// of three modes, and thumbnail lists of the current client's pictures whose file names the page
// keeps in list order.
#include "platform/ui/CDialog.h"
#include "shell/ThumbnailList.h"
#include "shell/WindowBackground.h"

#include <QStringList>
#include <map>

class CListCtrl;
struct SharedState;

class CPageDialog : public CDialog
{
    Q_OBJECT
public:
    CPageDialog(SharedState& state, const DialogTemplate& dialogTemplate, QWidget* parent);

    // 0 tile the bitmap, 1 vertical gradient with the bitmap centred, 2 stretch it; any other
    // value leaves the mode as it is.
    void SetBackgroundMode(int mode) { m_background.SetMode(mode); }
    // The picture resource as the background; false when it cannot be loaded.
    bool SetBackgroundBitmap(unsigned resourceId);

protected:
    void OnPaint(QPainter& painter) override;

    // How a list shows its pictures: thumbnails of its image list's size, gap pixels apart along
    // a row or a column at offset (FillThumbnailList). A list without a line, or without an image
    // list, shows the names alone.
    struct ThumbnailLine {
        int gap = 0;
        int offset = 0;
        ThumbnailDirection direction = ThumbnailDirection::Column;
    };
    void SetThumbnailLine(int listId, const ThumbnailLine& line) { m_thumbnailLines[listId] = line; }

    // Empties a list, its thumbnails and its name list.
    void ClearPictureList(int listId, QStringList& names);
    // The client's pictures in folder whose names start with prefix, newest first, into the name
    // list and the list; when there is none the list stays as it was.
    void RefreshPictureList(int listId, QStringList& names, const QString& folder,
                            const QString& prefix);

    // A picture taken could not be stored in the client's folder: the page's text, under the
    // title of the command the user has just pressed in the capture view.
    void ReportCaptureFailure(const QString& text);

    SharedState& m_state;

private:
    CWindowBackground m_background;
    std::map<int, ThumbnailLine> m_thumbnailLines; // by list id
};

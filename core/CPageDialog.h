#pragma once
// What the main window's three pages share: a child dialog with a background bitmap drawn in one
// of three modes, columns of the current client's pictures (a thumbnail list each, whose file
// names the page keeps in list order), and the roads every page takes: a picture taken by the
// camera saved into a column and reported, and a picture deleted after asking.
#include "core/ThumbnailList.h"
#include "core/WindowBackground.h"
#include "platform/image/PictureFile.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"

#include <QStringList>
#include <functional>
#include <map>
#include <optional>

struct SharedState;

class CPageDialog : public CDialog
{
    Q_OBJECT
public:
    // What a picture taken needs from the floors above this one, which each page hands over
    // (PageCapture, capture/PageCapture.h).
    struct Capture
    {
        // The file of the picture the capture engine has waiting, which then waits no more;
        // nothing when none waits.
        std::function<std::optional<QString>()> takeWaiting;
        // source as a captured picture in folder, named by word, at the camera's still size:
        // the new file's path, or an empty text when nothing was saved; fault then says what
        // was wrong with the picture itself (None when the folder or the save failed).
        std::function<QString(
            const QString& source, const QString& folder, const QString& word, PictureFault& fault)>
            store;
        std::function<void()> shutter;
    };

    CPageDialog(
        SharedState& state, const DialogTemplate& dialogTemplate, Capture capture, QWidget* parent);

    // 0 tile the bitmap, 1 vertical gradient with the bitmap centred, 2 stretch it; any other
    // value leaves the mode as it is.
    void SetBackgroundMode(int mode) { m_background.SetMode(mode); }
    // The picture resource as the background; false when it cannot be loaded.
    bool SetBackgroundBitmap(unsigned resourceId);

protected:
    void OnPaint(QPainter& painter) override;

    // A column's list of the client's pictures of one kind (an eye, a skin area, a hair view);
    // each page adds what it shows of the chosen picture.
    struct PictureColumn
    {
        int list = 0; // the list control's id
        CImageList images; // its thumbnails
        QStringList names; // the pictures' file names, in list order
        int selection = -1; // the chosen item, -1 for none
    };

    // How a list shows its pictures: thumbnails of its image list's size, gap pixels apart along
    // a row or a column at offset (FillThumbnailList). A list without a line, or without an image
    // list, shows the names alone.
    struct ThumbnailLine
    {
        int gap = 0;
        int offset = 0;
        ThumbnailDirection direction = ThumbnailDirection::Column;
    };
    void SetThumbnailLine(int listId, const ThumbnailLine& line)
    {
        m_thumbnailLines[listId] = line;
    }

    // Empties a column's list, its thumbnails and names, and forgets its selection.
    void ClearPictureList(PictureColumn& column);
    // The client's pictures in folder whose names start with word, newest first, into the
    // column's names and list; when there is none the list stays as it was.
    void RefreshPictureList(PictureColumn& column, const QString& folder, const QString& word);
    // Both: the list shows the folder as it is now.
    void ReloadPictureList(PictureColumn& column, const QString& folder, const QString& word);

    // Timer pageTimer, which the main window runs while the page is shown: the picture the
    // capture engine has waiting goes to save, unless the client editor's photo capture owns
    // it. It waits no more before it is saved, as a failure's message box runs the timer again.
    void TakeCapturedPicture(
        int timerId, int pageTimer, const std::function<void(const QString& source)>& save);
    // The picture file source as a captured picture of column, in folder and named by word
    // (without a folder, that is without a client, nothing is saved anywhere); the list then
    // shows the folder again, and the shutter sounds or the failure is reported: a picture too
    // large or damaged in the words of PictureFaultText, any other failure as failText. The new
    // file's path, or an empty text.
    QString SaveAndReport(PictureColumn& column, const QString& source, const QString& folder,
        const QString& word, const QString& failText);

    // Delete: asks under caption whether the file at path goes (nothing is asked when path names
    // no file) and deletes it; a failure is reported as failure, under caption and failIcon.
    // True once the file is gone; what the page then forgets is its own.
    bool DeleteAfterAsking(
        const QString& path, const QString& caption, const QString& failure, unsigned failIcon);

    SharedState& m_state;

private:
    // A picture taken could not be stored in the client's folder: the page's text, under the
    // title of the command the user has just pressed in the capture view.
    void ReportCaptureFailure(const QString& text);

    Capture m_capture;
    CWindowBackground m_background;
    std::map<int, ThumbnailLine> m_thumbnailLines; // by list id
};

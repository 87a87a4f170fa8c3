#pragma once
// What the main window's three pages share: a child dialog with a background bitmap drawn in one
// of three modes, and thumbnail lists of the current client's pictures whose file names the page
// keeps in list order.
#include "platform/ui/CDialog.h"
#include "shell/WindowBackground.h"

#include <QStringList>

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

    // Empties a list and its name list.
    void ClearPictureList(int listId, QStringList& names);
    // The client's pictures in folder whose names start with prefix, newest first, into the name
    // list and the list; when there is none the list stays as it was.
    void RefreshPictureList(int listId, QStringList& names, const QString& folder,
                            const QString& prefix);

    SharedState& m_state;

private:
    CWindowBackground m_background;
};

#pragma once
// The picture viewer: one picture file, fitted into the window as it first opens, in a window of
// its own that can be made smaller and scrolled. The opener sets m_strImagePath and runs it
// modally.
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CDialog.h"

#include <QImage>
#include <QRect>

class CImageViewDlg : public CDialogEx
{
    Q_OBJECT
public:
    explicit CImageViewDlg(QWidget* parent = nullptr);
    ~CImageViewDlg() override;

    QString m_strImagePath; // the picture to show; set before DoModal

    // Where the picture is drawn, in the client coordinates it was fitted to (empty when there is
    // no picture); for checks.
    QRect DrawingRect() const
    {
        return QRect(m_nDrawLeft, m_nDrawTop, m_nDrawWidth, m_nDrawHeight);
    }
    int ScrollPosition() const { return m_nScrollPos; }

protected:
    bool OnInitDialog() override;
    void OnSize(int type, int cx, int cy) override;
    void OnVScroll(int code, int pos) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DrawPicture(QPainter& painter, const QRect& client) const;
    void ReleasePicture();
    int ScrollRange() const;

    FreeImageBitmap m_picture;
    QImage m_image; // m_picture as painted
    QRect m_rcWindow; // the window's rectangle when it opened
    QRect m_rcClient;
    float m_fClientRatio = 0; // height / width
    float m_fPictureRatio = 0;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nDrawLeft = 0;
    int m_nDrawTop = 0;
    int m_nDrawWidth = 0;
    int m_nDrawHeight = 0;
    int m_nPageHeight = 0;
    int m_nScrollPos = 0;
};

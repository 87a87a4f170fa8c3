#pragma once
// A picture file shown in a pane on white, aspect-fitted and centred (FittedRect). The file is
// decoded once, when it is loaded, no larger than what covers the largest screen; the copy drawn
// is scaled once per pane size, so a repaint costs neither decoding nor scaling.
#include "platform/image/PictureFile.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

class FittedPicture
{
public:
    // False, with nothing to show, when the path is empty or the file does not open
    // (OpenPicture's rule). A damaged picture shows what could be read of it; fault, when given,
    // says what was wrong with the picture.
    bool Load(const QString& path, PictureFault* fault = nullptr);
    void Clear();
    bool IsEmpty() const { return m_picture.isNull(); }

    // Fills the pane white and draws the picture into it.
    void Draw(QPainter& painter, const QRect& pane) const;

private:
    QImage m_picture;
    // The last drawing's size and scaled copy.
    mutable QRect m_place;
    mutable QImage m_scaled;
};

#pragma once
// A picture file shown in a pane on white, aspect-fitted and centred (FittedRect). The file is
// decoded once, when it is loaded, and kept at the size it is drawn at, so a repaint costs no
// decoding.
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

class FittedPicture {
public:
    // Loads the file for a pane of that size; false, with nothing to show, when the path is
    // empty or names no plain file, or the file does not load.
    bool Load(const QString& path, const QSize& pane);
    void Clear();
    bool IsEmpty() const { return m_picture.isNull(); }
    // Where the picture stands in a pane at the origin; empty without a picture.
    QRect Place() const { return m_place; }

    // Fills the pane white and draws the picture into it.
    void Draw(QPainter& painter, const QRect& pane) const;

private:
    QImage m_picture;
    QRect m_place;
};

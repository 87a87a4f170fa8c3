#pragma once
// Pictures made smaller as their pixels are read, for places that show them smaller than they
// are: only the pixels that the smaller picture is made of are looked at, and nothing of the
// picture's own size is held.
//
// Each pixel of the smaller picture is the mean of a grid of the picture's pixels (up to 4 x 4,
// fewer where the picture is not that many times larger) spread over the part of the picture
// it stands for; colours are weighed by their alpha, so a transparent pixel lends none of its
// colour. The result is ARGB32 where a pixel is not opaque, else RGB32.
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <vector>

// The size a picture of size takes fitted into box, keeping its aspect: never larger than the
// picture itself, never empty; the picture's own size for an empty box.
QSize FittedPictureSize(QSize size, QSize box);

class PictureSampler
{
public:
    // A picture of source made target (neither empty, target no larger than source).
    PictureSampler(QSize source, QSize target);

    // The grid's columns of the picture, ascending, and the grid's row that row y is (-1 when
    // none): the pixels a caller hands over.
    const std::vector<int>& Columns() const { return m_columns; }
    int GridRow(int y) const { return m_rowOf[std::size_t(y)]; }

    // The pixel of the grid's row and column (an index into Columns()), as ARGB.
    void Put(int gridRow, int column, QRgb pixel)
    {
        m_samples[std::size_t(gridRow) * m_columns.size() + std::size_t(column)] = pixel;
    }

    // The smaller picture from the pixels handed over (those never handed over count as
    // transparent black).
    QImage Result() const;

    // What a sampler of target from source holds, in bytes, with its result.
    static qint64 Bytes(QSize source, QSize target);

private:
    QSize m_target;
    int m_across; // grid columns for each pixel of the result
    int m_down; // grid rows for each
    std::vector<int> m_columns;
    std::vector<int> m_rowOf;
    std::vector<QRgb> m_samples;
};

// A decoded picture made target, read through a sampler; null for a picture of a kind
// ToQImage does not convert.
QImage ReducedImage(FIBITMAP* bitmap, QSize target);

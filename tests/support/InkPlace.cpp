/*
 * Finds where a piece of text shows in a screenshot by painting the piece itself and sliding that
 * picture over the shot. Every pixel of both pictures is turned into an ink strength from 0 to
 * 255, measured against the ink and a paper colour. The paper colour is read from the search
 * area's top-left pixel. InkPlace scores every position by the sum of absolute strength
 * differences and keeps the lowest. InkPlacesInTip grabs a widget once and runs that search for
 * each piece inside the widget's one-pixel frame.
 */
#include "support/InkPlace.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// How near a pixel is to the ink's colour: 255 for the ink itself, 0 for the paper and anything
// at least as far from the ink as the paper is.
class InkStrength
{
public:
    InkStrength(const QColor& ink, const QColor& paper)
        : m_ink(ink.rgb())
        , m_range(std::max(1, Distance(ink.rgb(), paper.rgb())))
    {
    }

    int operator()(QRgb pixel) const
    {
        // Falls off linearly: with black ink on white paper the range is 255, so a pixel at
        // distance 51 scores 255*(255-51)/255 = 204.
        return 255 * std::max(0, m_range - Distance(pixel, m_ink)) / m_range;
    }

private:
    static int Distance(QRgb a, QRgb b)
    {
        // The largest of the three channel differences; alpha is ignored.
        return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
            std::abs(qBlue(a) - qBlue(b)) });
    }

    QRgb m_ink;
    int m_range;
};

// The piece's ink, cut to the box of its inked pixels.
QImage PieceInk(const QString& piece, const QFont& font, const QColor& ink, const QColor& paper,
    const InkStrength& strength)
{
    const QFontMetrics metrics(font);
    // A 4-pixel margin on each side keeps ink that overhangs the advance or the ascent inside the
    // picture before it is cropped.
    QImage painted(
        metrics.horizontalAdvance(piece) + 8, metrics.height() + 8, QImage::Format_RGB32);
    painted.fill(paper);
    {
        // The painter is scoped so that painting ends before the pixels are read.
        QPainter painter(&painted);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(4, 4 + metrics.ascent(), piece);
    }
    QRect box;
    // The box is the union of every pixel with any strength; a piece with no visible ink leaves it
    // empty and yields a null image.
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (strength(painted.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? QImage() : painted.copy(box);
}

} // namespace

int InkPlace(const QImage& shot, const QRect& within, const QString& piece, const QFont& font,
    const QColor& ink)
{
    const QRect room = within.intersected(shot.rect());
    if (room.isEmpty())
        return -1;
    // The room's top-left pixel must therefore be background for the strengths to mean anything.
    const QColor paper = shot.pixelColor(room.topLeft());
    const InkStrength strength(ink, paper);
    const QImage pieceInk = PieceInk(piece, font, ink, paper, strength);
    if (pieceInk.isNull() || pieceInk.width() > room.width() || pieceInk.height() > room.height())
        return -1;

    // Both pictures are turned into strength arrays once, row-major, so the search below compares
    // ints instead of reading pixels.
    std::vector<int> wanted(size_t(pieceInk.width()) * size_t(pieceInk.height()));
    for (int y = 0; y < pieceInk.height(); ++y)
        for (int x = 0; x < pieceInk.width(); ++x)
            wanted[size_t(y) * size_t(pieceInk.width()) + size_t(x)]
                = strength(pieceInk.pixel(x, y));
    std::vector<int> seen(size_t(room.width()) * size_t(room.height()));
    for (int y = 0; y < room.height(); ++y)
        for (int x = 0; x < room.width(); ++x)
            seen[size_t(y) * size_t(room.width()) + size_t(x)]
                = strength(shot.pixel(room.left() + x, room.top() + y));

    // Exhaustive search, which stops adding rows once the partial sum reaches the best, since the
    // sum only grows; the strict comparison keeps the topmost, then leftmost, of equal scores.
    long best = std::numeric_limits<long>::max();
    int bestX = -1;
    for (int top = 0; top + pieceInk.height() <= room.height(); ++top) {
        for (int left = 0; left + pieceInk.width() <= room.width(); ++left) {
            long difference = 0;
            for (int y = 0; y < pieceInk.height() && difference < best; ++y) {
                const int* row = &seen[size_t(top + y) * size_t(room.width()) + size_t(left)];
                const int* want = &wanted[size_t(y) * size_t(pieceInk.width())];
                for (int x = 0; x < pieceInk.width(); ++x)
                    difference += std::abs(row[x] - want[x]);
            }
            if (difference < best) {
                best = difference;
                // Only the column is returned; the row of the match is used for scoring alone.
                bestX = room.left() + left;
            }
        }
    }
    return bestX;
}

std::vector<int> InkPlacesInTip(QWidget& tip, const QColor& ink, const QStringList& pieces)
{
    const QImage shot = tip.grab().toImage();
    // One pixel is trimmed from each side so the frame is not taken as the paper colour or as ink.
    const QRect inside = shot.rect().adjusted(1, 1, -1, -1); // within its frame
    std::vector<int> places;
    for (const QString& piece : pieces)
        places.push_back(InkPlace(shot, inside, piece, tip.font(), ink));
    return places;
}

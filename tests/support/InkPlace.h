#pragma once
// Where a piece of a painted text shows on the screen, to tell the order in which a line's parts
// were painted (the number of an Arabic reading to the right of its word, say) by the pixels
// alone, whatever way the line was laid out.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// The left edge, in shot's coordinates, of the place inside `within` where `piece`, painted in
// `font` and the colour `ink` on the colour that shot has at within's top-left corner, matches
// the picture best; -1 when the piece has no ink or does not fit inside within.
int InkPlace(const QImage& shot, const QRect& within, const QString& piece, const QFont& font,
    const QColor& ink);

// The left edge of each of pieces where a shown tip window paints them in its font and ink,
// inside its one-pixel frame; -1 for a piece not found.
std::vector<int> InkPlacesInTip(QWidget& tip, const QColor& ink, const QStringList& pieces);

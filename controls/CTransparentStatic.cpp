#include "controls/CTransparentStatic.h"

#include <QPainter>

CTransparentStatic::CTransparentStatic(QWidget* parent)
    : QLabel(parent)
{
    // As a plain static text: top left, wrapped, drawn as plain text.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void CTransparentStatic::SetRoundRectColor(const QColor& colour)
{
    m_crRoundRect = colour;
    update();
}

void CTransparentStatic::SetEllipsis(Qt::TextElideMode mode)
{
    m_ellipsis = mode;
    update();
}

void CTransparentStatic::SetNoPrefix(bool on)
{
    m_bNoPrefix = on;
    update();
}

void CTransparentStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (m_bRoundRect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(m_crRoundRect);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    const bool centred = alignment() & Qt::AlignVCenter;
    int flags = int(alignment() & Qt::AlignHorizontal_Mask);
    flags |= centred ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop;
    if (!m_bNoPrefix)
        flags |= Qt::TextShowMnemonic;
    QString shown = text();
    if (m_ellipsis != Qt::ElideNone)
        shown = painter.fontMetrics().elidedText(shown, m_ellipsis, width(),
                                                 m_bNoPrefix ? 0 : Qt::TextShowMnemonic);
    else if (wordWrap() && !centred)
        flags |= Qt::TextWordWrap;
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), flags, shown);
}

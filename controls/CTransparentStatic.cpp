#include "controls/CTransparentStatic.h"

#include "platform/ui/CStatic.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"

#include <QPainter>

CTransparentStatic::CTransparentStatic(QWidget* parent)
    : QLabel(parent)
{
    // As a plain static text until its template says otherwise: top left, wrapped, plain text
    // (the dialog layer has already taken the mnemonic marks out).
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
    const unsigned style = GetWindowStyle(this);
    int flags = int(alignment() & Qt::AlignHorizontal_Mask);
    flags |= centred ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop;
    if (style & SS_ELLIPSISMASK)
        flags |= Qt::TextSingleLine;
    else if (wordWrap() && !centred)
        flags |= Qt::TextWordWrap;
    // Shortened to the one line that is drawn, so its start shows at the left edge.
    const QString shown = EllipsisLine(text(), style, painter.fontMetrics(), width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), flags, shown);
}

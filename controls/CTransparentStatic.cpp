#include "controls/CTransparentStatic.h"

#include "platform/text/OwnDirection.h"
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
    const Qt::Alignment align
        = (alignment() & Qt::AlignHorizontal_Mask) | (centred ? Qt::AlignVCenter : Qt::AlignTop);
    // Shortened to the one line that is drawn, so its start shows where the text starts.
    const QString shown = EllipsisLine(text(), style, painter.fontMetrics(), width());
    int flags = OwnDirectionFlags(shown, align);
    if (centred || (style & SS_ELLIPSISMASK))
        flags |= Qt::TextSingleLine;
    else if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), flags, shown);
}

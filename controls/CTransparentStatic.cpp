#include "controls/CTransparentStatic.h"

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
    int flags = int(alignment() & Qt::AlignHorizontal_Mask);
    flags |= centred ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop;
    QString shown = text();
    switch (GetWindowStyle(this) & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
    case SS_WORDELLIPSIS:
        shown = painter.fontMetrics().elidedText(shown, Qt::ElideRight, width());
        break;
    case SS_PATHELLIPSIS:
        shown = painter.fontMetrics().elidedText(shown, Qt::ElideMiddle, width());
        break;
    default:
        if (wordWrap() && !centred)
            flags |= Qt::TextWordWrap;
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), flags, shown);
}

/*
 * Paints a QPushButton itself from a 13-entry colour table filled once from the application
 * palette. A hover flag is kept from mouse moves and leave events, and each change of that flag
 * repaints.
 */
#include "controls/CTButton.h"

#include "platform/text/OwnDirection.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CTButton::CTButton(QWidget* parent)
    : QPushButton(parent)
{
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor grey = palette.color(QPalette::Disabled, QPalette::ButtonText);
    // The palette colours are copied at construction, so a later palette change does not reach the
    // button.
    const QColor colors[13] = { face, text, face, text, face, text, face, grey,
        QColor(255, 255, 255), text, face, QColor(255, 0, 0), QColor(253, 244, 191) };
    std::copy(std::begin(colors), std::end(colors), std::begin(m_colors));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void CTButton::paintEvent(QPaintEvent*)
{
    const QColor face = m_bHover ? m_colors[8] : m_colors[m_nColorIndex];
    const QColor text = !isEnabled() ? m_colors[7] : isDown() ? m_colors[11] : m_colors[3];

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(face);
    // The half-pixel inset puts the 1-pixel antialiased border on pixel centres, so it lies wholly
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // drawRect paints one pixel past the rectangle's right and bottom, hence -4 there against
        // 3 at the top-left; this gives the same 3-pixel inset on every side.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
    painter.setPen(text);
    painter.drawText(rect(),
        OwnDirectionFlags(this->text(), Qt::AlignCenter) | Qt::TextSingleLine
            | Qt::TextShowMnemonic,
        this->text());
}

void CTButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // Mouse tracking, set in the constructor, delivers moves with no button held. The hover face
    // shows only while a window of the program is active, and update runs only when the flag
    // changes.
    if (rect().contains(event->position().toPoint()) && QApplication::activeWindow()) {
        if (!m_bHover) {
            m_bHover = true;
            update();
        }
    } else if (m_bHover) {
        m_bHover = false;
        update();
    }
}

void CTButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    update();
    QPushButton::leaveEvent(event);
}

/*
 * Lays the tip text out in a private QTextDocument, sizes the window to the document and places it
 * beside the pointer. It then paints the background, the document and a one-pixel border.
 */
#include "platform/tooltip/TipWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QtMath>

namespace {

// Tips sit this far below and right of the pointer, as the system's own do.
constexpr QPoint kOffset(2, 16);
constexpr int kMargin = 3;

} // namespace

TipWindow::TipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_doc(std::make_unique<QTextDocument>())
    , m_background(255, 255, 225)
{
    // The tip must take neither activation nor clicks from the window under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_doc->setDocumentMargin(kMargin);
    QTextOption option = m_doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc->setDefaultTextOption(option);
}

TipWindow::~TipWindow() = default;

void TipWindow::ShowText(const QPoint& globalPos, const QString& text, Qt::TextFormat format)
{
    m_text = text;
    m_doc->setDefaultFont(font());
    // Width -1 turns wrapping off, so idealWidth measures the text's natural width.
    m_doc->setTextWidth(-1);
    if (format == Qt::RichText) {
        m_doc->setHtml(text);
    } else {
        QString plain = text;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_doc->setPlainText(plain);
    }
    // Example: with a limit of 400, a text 650 wide wraps at 400, while one 120 wide keeps 120, so
    // short tips are not stretched.
    if (m_maxWidth > 0 && m_doc->idealWidth() > m_maxWidth)
        m_doc->setTextWidth(m_maxWidth);
    else
        m_doc->setTextWidth(m_doc->idealWidth());
    const QSize size(qCeil(m_doc->size().width()), qCeil(m_doc->size().height()));
    resize(size);

    QPoint pos = globalPos + kOffset;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // A tip running off the right edge shifts left. One running off the bottom flips above the
        // pointer with 2 pixels to spare, but never past the screen's left or top.
        if (pos.x() + size.width() > area.right())
            pos.setX(qMax(area.left(), area.right() - size.width()));
        if (pos.y() + size.height() > area.bottom())
            pos.setY(qMax(area.top(), globalPos.y() - size.height() - 2));
    }
    move(pos);
    show();
    // Schedules a repaint for the new text even when the window was already shown at the same
    // size.
    update();
}

void TipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // A page's own background (<body bgcolor=...>) is the document's to paint, not the layout's.
    const QBrush page = m_doc->rootFrame()->frameFormat().background();
    if (page.style() != Qt::NoBrush)
        painter.fillRect(rect(), page);
    m_doc->drawContents(&painter);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

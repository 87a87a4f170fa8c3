/*
 * Steps an integer position between two bounds, where the lower bound may be larger than the
 * upper. A press on either half steps once at once. m_repeat then fires after 400 ms, and every 50
 * ms after that, while m_pressed holds the held direction. Release ends the hold on mouse release,
 * on disable or on hide. With UDS_HORZ the halves are left and right instead of top and bottom.
 * Arrow keys step only under UDS_ARROWKEYS.
 */
#include "platform/ui/CSpinButtonCtrl.h"

#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent)
{
    // TabFocus only: the spin takes the keyboard focus by Tab, and a click doesn't take it.
    setFocusPolicy(Qt::TabFocus);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first timeout comes after the 400 ms set on press; from then on ticks come every 50
        // ms until the next press restarts at 400.
        m_repeat.setInterval(50);
        Step(m_pressed);
    });
}

bool CSpinButtonCtrl::Horizontal() const
{
    return (GetWindowStyle(this) & UDS_HORZ) != 0;
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // A new range pulls the position into it without emitting positionChanged.
    m_pos = Clamp(m_pos);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::Clamp(int pos) const
{
    // std::clamp needs its low bound first, hence the min and max: with range 10..0, position 15
    // becomes 10.
    return std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

int CSpinButtonCtrl::SetPos(int pos)
{
    const int previous = m_pos;
    m_pos = Clamp(pos);
    return previous;
}

void CSpinButtonCtrl::Step(int direction)
{
    if (direction == 0)
        return;
    // +1 means toward m_upper: with range 10..0, towardUpper is -1, so the upper arrow moves from
    // 5 to 4.
    const int towardUpper = m_upper >= m_lower ? 1 : -1;
    int next = m_pos + direction * towardUpper;
    // A step out of the range does nothing unless UDS_WRAP is set. With range 0..100 at 100, up
    // wraps to 0; at 0, down wraps to 100.
    if (next != Clamp(next)) {
        if (!(GetWindowStyle(this) & UDS_WRAP))
            return;
        next = direction > 0 ? m_lower : m_upper;
    }
    m_pos = next;
    emit positionChanged(m_pos);
}

QSize CSpinButtonCtrl::sizeHint() const
{
    return Horizontal() ? QSize(32, 16) : QSize(16, 24);
}

void CSpinButtonCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool horizontal = Horizontal();
    // Half 1 is the upper arrow (top or right) and -1 the lower one. For a height of 25 the top
    // gets 12 rows and the bottom 13; for a width of 33 the left gets 16 columns and the right 17.
    // mousePressEvent splits the same way.
    for (int half : { 1, -1 }) {
        QStyleOptionButton option;
        option.initFrom(this);
        QRect r = rect();
        if (horizontal)
            r = half > 0 ? r.adjusted(r.width() / 2, 0, 0, 0)
                         : r.adjusted(0, 0, -(r.width() - r.width() / 2), 0);
        else
            r = half > 0 ? r.adjusted(0, 0, 0, -(r.height() - r.height() / 2))
                         : r.adjusted(0, r.height() / 2, 0, 0);
        option.rect = r;
        // Only the held half draws sunken.
        option.state |= m_pressed == half ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        option.rect = r.adjusted(2, 2, -2, -2);
        const QStyle::PrimitiveElement arrow = horizontal
            ? (half > 0 ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft)
            : (half > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
        style()->drawPrimitive(arrow, &option, &painter, this);
    }
}

void CSpinButtonCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint at = event->position().toPoint();
    const bool upper = Horizontal() ? at.x() >= width() / 2 : at.y() < height() / 2;
    m_pressed = upper ? 1 : -1;
    Step(m_pressed);
    // Repeating starts only after the first step has been made.
    m_repeat.start(400);
    update();
}

void CSpinButtonCtrl::mouseReleaseEvent(QMouseEvent*)
{
    Release();
}

void CSpinButtonCtrl::Release()
{
    m_pressed = 0;
    m_repeat.stop();
    update();
}

void CSpinButtonCtrl::changeEvent(QEvent* event)
{
    // A spin disabled mid-press would never get the release, so the hold is ended here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Release();
    QWidget::changeEvent(event);
}

void CSpinButtonCtrl::hideEvent(QHideEvent* event)
{
    Release();
    QWidget::hideEvent(event);
}

void CSpinButtonCtrl::keyPressEvent(QKeyEvent* event)
{
    // Without UDS_ARROWKEYS every key goes on to QWidget's default handling.
    if (!(GetWindowStyle(this) & UDS_ARROWKEYS)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        // Up and Right both step toward the upper end, whatever the orientation.
        Step(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        Step(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

/*
 * Keeps every control, panel and split container as one Element in a flat vector, indexed by
 * position, each holding its rectangle at the hooked size in window client coordinates and a
 * parent index. Hook records the window's size and installs an event filter. The Create and Set
 * calls add elements and read each control's geometry at the moment it is first named. Each resize
 * event runs InvokeOnResized, which places every parent before its children. PlaceSpan computes
 * each new rectangle axis by axis from its anchors and its parent's old and new rectangles, and
 * Apply maps it back into the control's own parent widget.
 */
#include "platform/resizer/CWndResizer.h"

#include <QEvent>
#include <QWidget>
#include <functional>

namespace {

// One axis of an anchored rectangle: its start and length inside the parent's new extent.
struct Span
{
    int start;
    int length;
};

// Centring wins over the edge bits. Example: a span at 50, 100 long, in a parent 0 to 200 that
// grows to 300: centred gives 100; near and far give 50, 200 long; far only gives 150; otherwise
// it stays at 50.
Span PlaceSpan(int start, int length, int parentStart, int parentLength, int newStart,
    int newLength, bool nearEdge, bool farEdge, bool centred)
{
    const int before = start - parentStart;
    const int after = parentStart + parentLength - (start + length);
    // The offset is 0 for a span that was exactly centred.
    if (centred) {
        // The offset from the centred position stays as it was.
        const int offset = before - (parentLength - length) / 2;
        return { newStart + (newLength - length) / 2 + offset, length };
    }
    if (nearEdge && farEdge)
        return { newStart + before, qMax(0, newLength - before - after) };
    if (farEdge)
        return { newStart + newLength - after - length, length };
    return { newStart + before, length };
}

QRect Anchored(
    const QRect& original, const QRect& parentOriginal, const QRect& parentNow, unsigned anchor)
{
    const Span x = PlaceSpan(original.x(), original.width(), parentOriginal.x(),
        parentOriginal.width(), parentNow.x(), parentNow.width(), anchor & ANCHOR_LEFT,
        anchor & ANCHOR_RIGHT, anchor & ANCHOR_HORIZONTALLY_CENTERED);
    const Span y = PlaceSpan(original.y(), original.height(), parentOriginal.y(),
        parentOriginal.height(), parentNow.y(), parentNow.height(), anchor & ANCHOR_TOP,
        anchor & ANCHOR_BOTTOM, anchor & ANCHOR_VERTICALLY_CENTERED);
    return QRect(x.start, y.start, x.length, y.length);
}

} // namespace

CWndResizer::CWndResizer(QObject* parent)
    : QObject(parent)
{
}

// m_window is a QPointer, so a window destroyed before the resizer is not touched.
CWndResizer::~CWndResizer()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool CWndResizer::Hook(QWidget* window)
{
    if (!window)
        return false;
    // Rehooking drops every element, since their rectangles were measured against the old window.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_original = window->rect();
    m_elements.clear();
    window->installEventFilter(this);
    return true;
}

bool CWndResizer::CreatePanel(const QString& name, const QRect& rect)
{
    // FindPanel also finds split containers, so a panel cannot take a split's name.
    if (!m_window || name.isEmpty() || FindPanel(name) >= 0)
        return false;
    Element panel;
    panel.kind = Kind::Panel;
    panel.name = name;
    panel.original = panel.current = rect;
    m_elements.push_back(panel);
    return true;
}

bool CWndResizer::CreateSplitContainer(const QString& name, QWidget* first, QWidget* second)
{
    if (!m_window || !first || !second || first == second || name.isEmpty() || FindPanel(name) >= 0)
        return false;
    const int a = FindOrAddControl(first);
    const int b = FindOrAddControl(second);
    Element split;
    split.kind = Kind::Split;
    split.name = name;
    // The container's index is only known after push_back, so the controls' parent links are set
    // last. Making a control part of a split replaces any panel it had been put into.
    split.original = split.current = m_elements[a].original.united(m_elements[b].original);
    split.splitFirst = a;
    split.splitSecond = b;
    m_elements.push_back(split);
    const int index = int(m_elements.size()) - 1;
    m_elements[a].parent = index;
    m_elements[b].parent = index;
    return true;
}

bool CWndResizer::SetAnchor(QWidget* control, unsigned anchor)
{
    if (!m_window || !control)
        return false;
    // A control named here for the first time has its rectangle taken now, so anchoring must
    // happen at the hooked size.
    m_elements[FindOrAddControl(control)].anchor = anchor;
    return true;
}

bool CWndResizer::SetAnchor(const QString& panel, unsigned anchor)
{
    const int index = FindPanel(panel);
    if (index < 0)
        return false;
    m_elements[index].anchor = anchor;
    return true;
}

bool CWndResizer::SetParent(QWidget* control, const QString& panel)
{
    const int parent = FindPanel(panel);
    // Only a panel may be a parent: a split places exactly its own two controls.
    if (!control || parent < 0 || m_elements[parent].kind != Kind::Panel)
        return false;
    m_elements[FindOrAddControl(control)].parent = parent;
    return true;
}

QRect CWndResizer::PanelRect(const QString& name) const
{
    const int index = FindPanel(name);
    return index < 0 ? QRect() : m_elements[index].current;
}

int CWndResizer::FindPanel(const QString& name) const
{
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].kind != Kind::Control && m_elements[i].name == name)
            return int(i);
    }
    return -1;
}

int CWndResizer::FindOrAddControl(QWidget* control)
{
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].kind == Kind::Control && m_elements[i].control == control)
            return int(i);
    }
    Element element;
    element.control = control;
    // New controls start with the default left and top anchor and no parent.
    element.original = element.current = ClientRectOf(control);
    m_elements.push_back(element);
    return int(m_elements.size()) - 1;
}

QRect CWndResizer::ClientRectOf(const QWidget* control) const
{
    // Child widgets deeper than the window are mapped through their ancestors, so every rectangle
    // shares the window's client coordinates.
    const QPoint origin = control->parentWidget() == m_window
        ? control->pos()
        : control->mapTo(m_window, QPoint(0, 0));
    return QRect(origin, control->size());
}

void CWndResizer::InvokeOnResized()
{
    if (!m_window)
        return;
    // placed is set before the parent is visited, so each element is laid out once per pass,
    // whatever order the vector holds.
    std::vector<bool> placed(m_elements.size(), false);
    const std::function<void(int)> place = [&](int index) {
        if (placed[index])
            return;
        placed[index] = true;
        Element& element = m_elements[index];
        if (element.parent >= 0) {
            place(element.parent);
            // A split's two controls are skipped here because PlaceSplit has already given them
            // their rectangles inside the container.
            if (m_elements[element.parent].kind == Kind::Split)
                return; // its split container has placed it
        }
        Place(element);
    };
    for (size_t i = 0; i < m_elements.size(); ++i)
        place(int(i));
}

void CWndResizer::Place(Element& element)
{
    const bool inPanel = element.parent >= 0;
    const QRect parentOriginal = inPanel ? m_elements[element.parent].original : m_original;
    // The parent's current rectangle was set earlier in this pass, because place visits parents
    // first.
    const QRect parentNow = inPanel ? m_elements[element.parent].current : m_window->rect();
    element.current = Anchored(element.original, parentOriginal, parentNow, element.anchor);
    if (element.kind == Kind::Split)
        PlaceSplit(element);
    Apply(element);
}

void CWndResizer::Apply(const Element& element)
{
    QWidget* control = element.control;
    // Panels and splits only carry rectangles; a control whose widget has been destroyed has a
    // null QPointer and is skipped.
    if (element.kind != Kind::Control || !control)
        return;
    const QPoint origin = control->parentWidget() == m_window
        ? element.current.topLeft()
        : control->parentWidget()->mapFrom(m_window, element.current.topLeft());
    control->setGeometry(QRect(origin, element.current.size()));
}

void CWndResizer::PlaceSplit(const Element& split)
{
    Element& first = m_elements[split.splitFirst];
    Element& second = m_elements[split.splitSecond];
    const QRect& was = split.original;
    const QRect& now = split.current;
    // Side by side when the second starts right of the first, else one above the other.
    const bool across = second.original.left() >= first.original.right();
    const int firstLength = across ? first.original.width() : first.original.height();
    const int secondLength = across ? second.original.width() : second.original.height();
    const int gap = across ? second.original.left() - (first.original.left() + firstLength)
                           : second.original.top() - (first.original.top() + firstLength);
    const int room = qMax(0, (across ? now.width() : now.height()) - qMax(0, gap));
    const int total = firstLength + secondLength;
    // Example: widths 100 and 300 with a gap of 10, in a container now 810 wide: room is 800, the
    // first gets 200 and the second 600, starting 210 from the left. Two parts of zero length
    // share the room evenly.
    const int firstShare = total > 0 ? int(qint64(room) * firstLength / total) : room / 2;

    // Across the split each part keeps its distances to the container's edges.
    const unsigned stretch = ANCHOR_ALL;
    // Anchoring to all edges settles the cross axis; the split axis is overwritten below.
    QRect a = Anchored(first.original, was, now, stretch);
    QRect b = Anchored(second.original, was, now, stretch);
    if (across) {
        a.setLeft(now.left());
        // setLeft moves the left edge and keeps the right one, so the width is set afterwards.
        a.setWidth(firstShare);
        b.setLeft(now.left() + firstShare + qMax(0, gap));
        b.setWidth(room - firstShare);
    } else {
        a.setTop(now.top());
        a.setHeight(firstShare);
        b.setTop(now.top() + firstShare + qMax(0, gap));
        b.setHeight(room - firstShare);
    }
    first.current = a;
    second.current = b;
    Apply(first);
    Apply(second);
}

bool CWndResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        InvokeOnResized();
    // Returning false lets the window handle its resize event as usual.
    return false;
}

/*
 * Plugs a report list into CVXPTooltipManager. The manager asks OnTooltipTextRequest for a
 * template when the pointer rests on a registered window, then asks OnFieldTextRequest for each
 * field. The row's texts are carried between the two calls in m_strColumn and m_strField.
 */
#include "controls/CVXPListCtrl.h"

#include "platform/tooltip/HtmlEscape.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace {

constexpr int kWrapWidth = 20;

} // namespace

CVXPListCtrl::CVXPListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    SetDelay(150);
}

CVXPListCtrl::~CVXPListCtrl() = default;

void CVXPListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // The owner dialog is attached when there is one, else the list itself.
    Attach(parentWidget() ? parentWidget() : this);
    // The pointer moves over the views' viewports, so those are the tip windows.
    ForEachView([this](QAbstractItemView* view) { AddWindow(view->viewport()); });
}

void CVXPListCtrl::AddHeaderTool(bool active)
{
    AddWindow(GetHeaderCtrl(), QString(), active);
}

QString CVXPListCtrl::WrapText(const QString& text, int width)
{
    width = qMax(width, 1);
    const QString lineBreak = QStringLiteral("\r\n");
    QString out;
    qsizetype pos = 0;
    // Example with width 2: "abcde" gives "ab\r\ncd\r\ne\r\n". An empty text still passes through
    // once and gives a lone CR LF.
    do {
        const QString piece = text.mid(pos, width);
        const qsizetype breakAt = piece.indexOf(lineBreak);
        // A CR LF inside the piece ends the line there, and the count restarts just after it with
        // no break added.
        if (breakAt >= 0) {
            out += piece.left(breakAt + 2);
            pos += breakAt + 2;
        } else {
            out += piece + lineBreak;
            pos += width;
        }
    } while (pos < text.size());
    return out;
}

QString CVXPListCtrl::OnTooltipTextRequest(QWidget* window, int x, int y)
{
    const QAbstractItemView* view = View();
    if (!view || window != view->viewport())
        return QString();

    LVHITTESTINFO hit;
    hit.pt = ClientFromViewport(QPoint(x, y));
    SubItemHitTest(&hit);
    // Off any row the columns keep the row last found, so the tip goes on showing that row.
    if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEM)) {
        for (int column = 0; column < 5; ++column)
            m_strColumn[column] = GetItemText(hit.iItem, column);
    }
    // A first column of at most one character gives no tip.
    if (m_strColumn[0].size() <= 1)
        return QString();

    // Prepared afresh from the row's own texts, so a tip shown again is laid out the same.
    for (int i = 0; i < 3; ++i)
        m_strField[i] = m_bWrapText ? WrapText(m_strColumn[i], kWrapWidth) : m_strColumn[i];
    return QStringLiteral("<txt res='HTML:IDR_LISTITEM'>");
}

QString CVXPListCtrl::OnFieldTextRequest(int field)
{
    if (field >= 1 && field <= 3)
        return m_strField[field - 1];
    if (field == 4) {
        return QStringLiteral(
            "<img src=\"%1\" alt=\"Product image\" height=\"200\" width=\"160\"/>")
            .arg(HtmlEscape(m_strColumn[4] + m_strColumn[3]));
    }
    return QString();
}

#include "support/VisualOrder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The characters of the layout's text from start on, length of them, in the order they show on
// the line of the first one, with "|" where other text shows between two of them. The line is
// walked from left to right half a pixel at a time: the edges of a character at the border of
// two runs are not to be had otherwise.
QString ByPlace(const QTextLayout& layout, const QString& text, int start, int length)
{
    const QTextLine line = layout.lineForTextPosition(start);
    if (!line.isValid())
        return {};
    QString order;
    bool apart = false;
    int last = -1;
    const QRectF ink = line.naturalTextRect();
    for (qreal x = ink.left() - 1; x < ink.right() + 1; x += 0.5) {
        const int at = line.xToCursor(x, QTextLine::CursorOnCharacter);
        if (at == last)
            continue;
        last = at;
        if (at < start || at >= start + length) {
            apart = !order.isEmpty();
            continue;
        }
        if (apart)
            order += QLatin1Char('|');
        apart = false;
        order += text[at];
    }
    return order;
}

} // namespace

QString VisualOrder(const QString& text, const QString& data, Qt::LayoutDirection paragraph)
{
    const int start = int(text.indexOf(data));
    if (start < 0 || data.isEmpty())
        return {};
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(paragraph);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(100000);
    layout.endLayout();
    return ByPlace(layout, text, start, int(data.size()));
}

QString VisualOrder(QTextDocument& document, const QString& data)
{
    if (data.isEmpty())
        return {};
    document.size(); // lays the whole document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int start = int(block.text().indexOf(data));
        if (start >= 0 && block.layout())
            return ByPlace(*block.layout(), block.text(), start, int(data.size()));
    }
    return {};
}

#include "platform/ui/ParagraphDirections.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Qt lays a paragraph out with the document's alignment whenever it needs to, and the edit asks
// for the paragraph's rectangle before it draws it, places the caret in it or finds a point in
// it: there the paragraph takes its own side.
class ParagraphLayout final : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return rect;
        const QTextOption& given = document()->defaultTextOption();
        Qt::Alignment side = given.alignment();
        if (block.textDirection() == Qt::RightToLeft && Fits(*layout, given))
            side = QStyle::visualAlignment(Qt::RightToLeft, side);
        QTextOption option = layout->textOption();
        if (option.alignment() != side) {
            option.setAlignment(side);
            layout->setTextOption(option);
        }
        return rect;
    }

private:
    static bool Fits(const QTextLayout& layout, const QTextOption& given)
    {
        if (given.wrapMode() != QTextOption::NoWrap)
            return true;
        for (int i = 0; i < layout.lineCount(); ++i)
            if (layout.lineAt(i).naturalTextWidth() > layout.lineAt(i).width())
                return false;
        return true;
    }
};

} // namespace

void AlignParagraphsByDirection(QPlainTextEdit* edit)
{
    QTextDocument* old = edit->document();
    if (dynamic_cast<ParagraphLayout*>(old->documentLayout()))
        return;
    auto* document = new QTextDocument(edit);
    document->setDocumentLayout(new ParagraphLayout(document));
    document->setDefaultFont(old->defaultFont());
    document->setDocumentMargin(old->documentMargin());
    QTextOption option = old->defaultTextOption();
    // Each paragraph's direction from its own first strong letter.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    document->setDefaultTextOption(option);
    document->setPlainText(old->toPlainText());
    edit->setDocument(document);
}

#include "support/PageRows.h"

#include "support/PdfWords.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// A word of a PDF where it stands.
struct PlacedWord
{
    QString text;
    int page = 1;
    double x = 0;
    double y = 0;
    double height = 0;
};

QString Visible(const QString& word)
{
    QString text;
    for (const QChar c : word) {
        // Direction marks and embeddings, the object replacement of a picture, line separators.
        if (c.category() == QChar::Other_Format || c.unicode() == 0xFFFC
            || c.category() == QChar::Separator_Line || c.isSpace())
            continue;
        text += c;
    }
    return text.normalized(QString::NormalizationForm_KC);
}

bool HoldsArabic(const QStringList& words)
{
    return std::any_of(words.begin(), words.end(), [](const QString& word) {
        return std::any_of(
            word.begin(), word.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
    });
}

// The letters of words in one order, without lam and alef.
QString Letters(const QStringList& words)
{
    static const QRegularExpression lamAlef(
        QStringLiteral("[\\x{0644}\\x{0622}\\x{0623}\\x{0625}\\x{0627}]"));
    QString letters = words.join(QString());
    letters.remove(lamAlef);
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Whether the row's words from..to read as the line.
bool Reads(const QStringList& line, const QStringList& row, qsizetype from, qsizetype to)
{
    const QStringList span = row.mid(from, to - from);
    return HoldsArabic(line) ? Letters(line) == Letters(span) : line == span;
}

} // namespace

PageLines ViewLines(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->documentSize(); // laid out whole
    PageLines result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const QString text = block.text();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // The line's words, and for each of its characters the word it belongs to.
            const int first = line.textStart();
            const int end = first + line.textLength();
            QStringList words;
            std::vector<int> wordOf(size_t(end - first), -1);
            for (int start = first; start < end;) {
                while (start < end && text[start].isSpace())
                    ++start;
                int stop = start;
                while (stop < end && !text[stop].isSpace())
                    ++stop;
                const QString word = Visible(text.mid(start, stop - start));
                if (!word.isEmpty()) {
                    // Its marks take no room: the line's edges may find them anywhere.
                    for (int k = start; k < stop; ++k)
                        if (!Visible(text[k]).isEmpty())
                            wordOf[size_t(k - first)] = int(words.size());
                    words << word;
                }
                start = stop;
            }
            // The words in the order they first show, walking the line from the left: the
            // only sure way to place a run of the other direction.
            std::vector<double> shownAt(size_t(words.size()), -1);
            const QRectF ink = line.naturalTextRect();
            for (qreal x = ink.left() - 1; x < ink.right() + 1; x += 0.5) {
                const int character = line.xToCursor(x, QTextLine::CursorOnCharacter);
                if (character < first || character >= end)
                    continue;
                const int word = wordOf[size_t(character - first)];
                if (word >= 0 && shownAt[size_t(word)] < 0)
                    shownAt[size_t(word)] = x;
            }
            std::vector<int> order(size_t(words.size()));
            for (size_t k = 0; k < order.size(); ++k)
                order[k] = int(k);
            std::stable_sort(order.begin(), order.end(),
                [&](int a, int b) { return shownAt[size_t(a)] < shownAt[size_t(b)]; });
            QStringList shown;
            for (int k : order)
                shown << words[k];
            if (!shown.isEmpty())
                result.push_back(shown);
        }
    }
    return result;
}

PageLines PdfRows(const QString& pdf, bool bands)
{
    std::vector<PlacedWord> words;
    for (const PdfWord& word : PdfWords(pdf)) {
        const QString text = Visible(word.text);
        if (!text.isEmpty())
            words.push_back({ text, word.page, word.box.center().x(), word.box.center().y(),
                word.box.height() });
    }
    std::stable_sort(words.begin(), words.end(), [](const PlacedWord& a, const PlacedWord& b) {
        return a.page != b.page ? a.page < b.page : a.y < b.y;
    });
    // A word joins the row whose first word's box holds its centre's height: the words of one
    // line, in fonts of other heights, and those of cells beside it at about its height.
    std::vector<std::vector<PlacedWord>> rows;
    for (const PlacedWord& word : words) {
        if (rows.empty() || word.page != rows.back().front().page
            || word.y - rows.back().front().y > rows.back().front().height / 2)
            rows.emplace_back();
        rows.back().push_back(word);
    }
    PageLines result;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (bands) {
            const int page = rows[i].front().page;
            const bool first = i == 0 || rows[i - 1].front().page != page;
            const bool last = i + 1 == rows.size() || rows[i + 1].front().page != page;
            if (first || last)
                continue;
        }
        std::stable_sort(rows[i].begin(), rows[i].end(),
            [](const PlacedWord& a, const PlacedWord& b) { return a.x < b.x; });
        QStringList texts;
        for (const PlacedWord& word : rows[i])
            texts << word.text;
        result.push_back(texts);
    }
    return result;
}

QString Unlike(const PageLines& view, const PageLines& pdf)
{
    // Each line of the view takes the first span of words not yet taken that reads as it.
    std::vector<std::vector<bool>> taken;
    for (const QStringList& row : pdf)
        taken.emplace_back(size_t(row.size()), false);
    for (const QStringList& line : view) {
        bool found = false;
        for (size_t r = 0; r < pdf.size() && !found; ++r) {
            const QStringList& row = pdf[r];
            for (qsizetype from = 0; from < row.size() && !found; ++from) {
                if (taken[r][size_t(from)])
                    continue;
                // An Arabic line may stand on more or fewer words in the PDF.
                const qsizetype shortest = HoldsArabic(line) ? from + 1 : from + line.size();
                const qsizetype longest = HoldsArabic(line) ? row.size() : from + line.size();
                for (qsizetype to = shortest; to <= std::min(longest, row.size()) && !found; ++to) {
                    if (taken[r][size_t(to - 1)])
                        break;
                    if (Reads(line, row, from, to)) {
                        for (qsizetype k = from; k < to; ++k)
                            taken[r][size_t(k)] = true;
                        found = true;
                    }
                }
            }
        }
        if (!found)
            return QStringLiteral("the line \"%1\" is on no row of the PDF")
                .arg(line.join(QLatin1Char(' ')));
    }
    for (size_t r = 0; r < pdf.size(); ++r)
        for (size_t k = 0; k < taken[r].size(); ++k)
            // A lam or an alef the PDF split off on its own belongs to the word beside it.
            if (!taken[r][k] && !Letters({ pdf[r][qsizetype(k)] }).isEmpty())
                return QStringLiteral("\"%1\" of the PDF's row \"%2\" is on no line of the view")
                    .arg(pdf[r][qsizetype(k)], pdf[r].join(QLatin1Char(' ')));
    return {};
}

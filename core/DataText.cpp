/*
 * Builds all four wrappers on SetApart. SetApart walks the value line by line. Each non-empty run
 * between CR or LF characters gets an opening mark, chosen per line, and a closing mark. The
 * line-break characters are copied unmarked. For example, "a\r\nb" with isolates becomes LRI a PDI
 * CR LF LRI b PDI, while "\n\n" comes back unchanged.
 */
#include "core/DataText.h"

#include "platform/text/BidiMarks.h"

namespace {

bool IsLineBreak(QChar c)
{
    // CR and LF both count, so CR LF, a lone CR and a lone LF all end a line.
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Each line of the value between the marks that open chooses for it and close.
template <class Open> QString SetApart(const QString& value, Open open, QChar close)
{
    QString marked;
    // The two extra characters cover a one-line value; more lines grow the string.
    marked.reserve(value.size() + 2);
    qsizetype i = 0;
    while (i < value.size()) {
        qsizetype end = i;
        while (end < value.size() && !IsLineBreak(value[end]))
            ++end;
        // An empty line gets no marks.
        if (end > i) {
            const QStringView line = QStringView(value).sliced(i, end - i);
            marked += open(line);
            marked += line;
            marked += close;
        }
        // The whole run of break characters is copied, so "\r\n\r\n" adds no empty marked line.
        for (i = end; i < value.size() && IsLineBreak(value[i]); ++i)
            marked += value[i];
    }
    return marked;
}

} // namespace

QString IsolatedData(const QString& value)
{
    return SetApart(
        value, [](QStringView) { return BidiMark::LeftToRightIsolate; },
        BidiMark::PopDirectionalIsolate);
}

QString IsolatedText(const QString& value)
{
    return SetApart(
        value, [](QStringView) { return BidiMark::FirstStrongIsolate; },
        BidiMark::PopDirectionalIsolate);
}

QString EmbeddedData(const QString& value)
{
    return SetApart(
        value, [](QStringView) { return BidiMark::LeftToRightEmbedding; },
        BidiMark::PopDirectionalFormatting);
}

QString EmbeddedText(const QString& value)
{
    // An embedding has no first-strong form: the line's first letter chooses it here.
    return SetApart(
        value,
        [](QStringView line) {
            // isRightToLeft judges by the line's first strong character. A line of digits alone
            // has none and so gets a left-to-right embedding.
            return line.isRightToLeft() ? BidiMark::RightToLeftEmbedding
                                        : BidiMark::LeftToRightEmbedding;
        },
        BidiMark::PopDirectionalFormatting);
}

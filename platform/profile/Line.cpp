/*
 * Finds the ends of lines and sorts each line into blank, comment, section, key or other,
 * recording where a key's first "=" or a section name's closing "]" lies. Both work on raw bytes
 * in the file's coding, one or two bytes per unit.
 */
#include "platform/profile/Line.h"

#include "platform/profile/Names.h"

#include <cstring>

namespace profile {

qsizetype FindLineFeed(
    const TextCoding& coding, const char* p, qsizetype textBegin, qsizetype from, qsizetype end)
{
    for (qsizetype at = from; at < end;) {
        const void* hit = std::memchr(p + at, '\n', size_t(end - at));
        if (!hit)
            break;
        const qsizetype off = static_cast<const char*>(hit) - p;
        // In UTF-16LE a 0A byte is a line feed only at an even distance from textBegin with a 00
        // byte after it. So bytes 0A 01 (U+010A) are passed over, and the search goes on one byte
        // later.
        if (coding.width == 1 || ((off - textBegin) % 2 == 0 && p[off + 1] == 0))
            return off;
        at = off + 1;
    }
    return end;
}

Line ParseLine(const TextCoding& coding, const char* data, qsizetype begin, qsizetype contentEnd,
    Ending ending, bool added)
{
    const qsizetype width = coding.width;
    Line line { begin, contentEnd, -1, LineKind::Other, ending, added };
    qsizetype i = begin;
    while (i < contentEnd && IsBlank(coding.UnitAt(data, i)))
        i += width;
    if (i == contentEnd)
        line.kind = LineKind::Blank;
    else if (coding.UnitAt(data, i) == u';')
        line.kind = LineKind::Comment;
    if (line.kind != LineKind::Other)
        return line;
    if (coding.UnitAt(data, i) == u'[') {
        // Searching back from the last unit makes the name run to the last "]": "[a]b]" closes at
        // its second "]".
        qsizetype close = contentEnd - width;
        while (close > i && coding.UnitAt(data, close) != u']')
            close -= width;
        // A "[" with no "]" after it is not a section line; it falls through to be a key or other
        // line.
        if (close > i) {
            line.kind = LineKind::Section;
            line.SetEq(close); // where the name ends
            return line;
        }
    }
    for (qsizetype j = i; j < contentEnd; j += width) {
        if (coding.UnitAt(data, j) == u'=') {
            line.kind = LineKind::Key;
            line.SetEq(j);
            break;
        }
    }
    return line;
}

} // namespace profile

#pragma once
// Inside platform/profile: one line of a settings file, and how a line is read.
//
// A line runs to its LF (CR LF counts as one ending). After blanks, ";" starts a comment; "["
// with a "]" after it makes a section line, whose name runs to the last "]"; any other line with
// an "=" is a key line, split at its first "="; what is left is blank or "other" (kept, never a
// key).
#include "platform/profile/Text.h"

namespace profile {

enum class LineKind : quint8 { Blank, Comment, Section, Key, Other, Removed };
enum class Ending : quint8 { None, Lf, CrLf };

// One line, in 16 bytes: a register holds hundreds of thousands of them. Offsets fit 40 bits and
// a line's length 32, since no line is longer than the largest file that is read (Edit refuses
// longer text).
struct Line
{
    Line(qsizetype begin, qsizetype contentEnd, qsizetype eq, LineKind kind, Ending ending,
        bool added)
        : begin(begin)
        , kind(kind)
        , ending(ending)
        , added(added)
        , length(quint32(contentEnd - begin))
    {
        SetEq(eq);
    }

    // The first byte after its text (its ending is not part of it).
    qsizetype ContentEnd() const { return begin + length; }
    // A key line's first "=", or a section line's last "]" (where its name ends), in the same
    // buffer; -1 for the other kinds.
    qsizetype Eq() const { return eqAt < 0 ? -1 : begin + eqAt; }
    void SetEq(qsizetype eq) { eqAt = eq < 0 ? -1 : qint32(eq - begin); }

    qint64 begin : 40; // first byte of the line's text in its buffer
    LineKind kind;
    Ending ending;
    bool added; // the text lies in the document's added bytes, not in the file's
    quint32 length;
    qint32 eqAt;
};
static_assert(sizeof(Line) == 16);

// The line's kind, and where its "=" or "]" is, for the text from begin to contentEnd of data.
Line ParseLine(const TextCoding& coding, const char* data, qsizetype begin, qsizetype contentEnd,
    Ending ending, bool added);

// The first line feed in text[from, end) as a unit of its own, or end. In UTF-16LE only a 0A byte
// that starts a unit (counted from textBegin) whose high byte is 00 is one.
qsizetype FindLineFeed(
    const TextCoding& coding, const char* text, qsizetype textBegin, qsizetype from, qsizetype end);

} // namespace profile

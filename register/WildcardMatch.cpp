#include "register/WildcardMatch.h"

namespace {

// The code point at i; next receives the index after it. A lone surrogate is one character.
char32_t CodePointAt(QStringView s, qsizetype i, qsizetype& next)
{
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        next = i + 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    next = i + 1;
    return c.unicode();
}

} // namespace

bool WildcardMatch(QStringView pattern, QStringView text)
{
    const auto isStar = [&](qsizetype i) { return i < pattern.size() && pattern[i] == u'*'; };
    // One pattern character against one text character; steps both on a match.
    const auto matchOne = [&](qsizetype& p, qsizetype& t) {
        if (p >= pattern.size())
            return false;
        qsizetype pNext = 0, tNext = 0;
        const char32_t pc = CodePointAt(pattern, p, pNext);
        if (pc != U'?' && pc != CodePointAt(text, t, tNext))
            return false;
        CodePointAt(text, t, tNext);
        p = pNext;
        t = tNext;
        return true;
    };

    qsizetype p = 0;
    qsizetype t = 0;
    // Up to the first "*" every character must match.
    while (t < text.size() && !isStar(p)) {
        if (!matchOne(p, t))
            return false;
    }
    // From there on, a mismatch gives the last "*" one character more and tries again.
    qsizetype afterStar = -1; // pattern position after the last "*"
    qsizetype retry = -1; // text position from which the next try starts
    while (t < text.size()) {
        if (isStar(p)) {
            if (++p >= pattern.size())
                return true;
            afterStar = p;
            CodePointAt(text, t, retry);
        } else if (!matchOne(p, t)) {
            if (afterStar < 0)
                return false;
            p = afterStar;
            t = retry;
            if (retry < text.size())
                CodePointAt(text, retry, retry);
        }
    }
    while (isStar(p))
        ++p;
    return p >= pattern.size();
}

#include "register/WildcardMatch.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(WildcardMatch, Table)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool want;
    };
    const Case cases[] = {
        { "*nn*", "Anna", true }, // contains
        { "*nna*", "Anna", true },
        { "*Anna*", "Anna", true }, // the whole name
        { "*anna*", "Anna", false }, // letter case counts
        { "*?nna*", "Anna", true },
        { "*?nna*", "anna", true },
        { "?nna", "Anna", true },
        { "?nna", "nna", false }, // "?" is exactly one character
        { "??", "A", false },
        { "A*a", "Anna", true },
        { "A*a", "Annab", false },
        { "A**a", "Anna", true }, // runs of "*"
        { "***", "", true },
        { "*", "", true },
        { "", "", true }, // empty pattern and text
        { "", "Anna", false },
        { "a", "", false },
        { "*b*c", "abxbc", true }, // the last "*" takes more after a false start
        { "*ab*cd", "xabyabzcd", true },
        { "*ab*cd", "xabyabzc", false },
        { "*1975*", "May 1975year", true },
        { "*Müller*", "Jens Müller", true }, // non-ASCII letters are letters, never "?"
        { "*?üller*", "Jens Müller", true },
        { "*M?ller*", "Jens Muller", true },
        { "*Мария*", "Мария Иванова", true },
        { "*мария*", "Мария Иванова", false },
        { "?", "\xF0\x9F\x98\x80", true }, // a character outside the BMP is one character
        { "??", "\xF0\x9F\x98\x80", false },
        { "*\xF0\x9F\x98\x80*",
            "Ann\xF0\x9F\x98\x80"
            "a",
            true },
        { "A?n", "A\xF0\x9F\x98\x80n", true },
        { "*?", "\xF0\x9F\x98\x80", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.want);
    }
}

} // namespace

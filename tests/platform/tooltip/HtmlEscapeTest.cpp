/*
 * Tests HtmlEscape, which turns <, >, &, double and single quotes into entities and escapes an
 * existing &amp; again, and HtmlEscapeLines, which also turns each \r\n, \n or \r into one <br/>.
 */
#include "platform/tooltip/HtmlEscape.h"

#include <gtest/gtest.h>

TEST(HtmlEscape, MarkupCharactersBecomeEntities)
{
    struct Case
    {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        { "plain", "plain" },
        { "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;" },
        { "A & B", "A &amp; B" },
        { "it's \"quoted\"", "it&#39;s &quot;quoted&quot;" },
        { "&amp;", "&amp;amp;" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HtmlEscape(QString::fromUtf8(c.text)), QString::fromUtf8(c.want));
    }
}

TEST(HtmlEscape, EveryKindOfLineBreakBecomesOneBreakTag)
{
    EXPECT_EQ(HtmlEscapeLines("a\r\nb\nc\rd<"), "a<br/>b<br/>c<br/>d&lt;");
}

/*
 * Checks the string-to-string rewrites applied to page markup before display: sizes moved from
 * style into attributes, the text encoding chosen, table cells tidied, right-to-left direction
 * detected, and table columns and directed spans adjusted for it. Each case gives an input and the
 * exact output expected, so spacing, letter case and attribute order all count, and SCOPED_TRACE
 * names the failing input.
 */
#include "platform/webview/PageMarkup.h"

#include <gtest/gtest.h>

namespace {

// Source literals hold UTF-8, so non-ASCII text such as é and Arabic must go through fromUtf8 to
// reach QString intact.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(PageMarkup, StyleSizesBecomeAttributes)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // The p and tablex cases show that other tags, even ones whose names start with table, are
    // left alone. An em size stays in the style, a style with nothing left is dropped, and a cell
    // without valign gets middle.
    const Case cases[] = {
        { R"(<table style="text-align: left; width: 794px;" border="0">)",
            R"(<table style="text-align: left" border="0" width="794">)" },
        { R"(<img style="width: 120px; height: 90px;" alt="" src="a.jpg"/>)",
            R"(<img alt="" src="a.jpg" width="120" height="90"/>)" },
        { R"(<hr style="width: 100%; height: 2px;"/>)", R"(<hr width="100%" height="2"/>)" },
        // Cells: vertical-align becomes valign, and without one they are centred as browsers do.
        { R"(<td style="width: 30%; vertical-align: top;">)", R"(<td width="30%" valign="top">)" },
        { R"(<td style="white-space: nowrap">)",
            R"(<td style="white-space: nowrap" valign="middle">)" },
        { R"(<td>)", R"(<td valign="middle">)" },
        { R"(<TD valign="top" STYLE='WIDTH:12.5%'>)", R"(<TD valign="top" width="12.5%">)" },
        // An attribute already there wins; units an attribute cannot carry stay in the style.
        { R"(<img width="10" style="width: 20px; height: 2em">)",
            R"(<img width="10" style="height: 2em">)" },
        { R"(<p style="width: 100px">)", R"(<p style="width: 100px">)" },
        { R"(<tablex style="width: 1px">)", R"(<tablex style="width: 1px">)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RewriteStyleSizes(S(c.in)), S(c.out));
    }
}

TEST(PageMarkup, RowsOfPercentagesShortOfTheWholeAreStretched)
{
    // Two thirds stretched to halves, as a browser lays them out; a full row is left alone, and
    // a nested table's row is a row of its own.
    const QString page = S(R"(<table><tr><td style="width: 33%">a</td>)"
                           R"(<td style="width: 33%"><table><tr><td style="width: 30%">x</td>)"
                           R"(<td style="width: 70%">y</td></tr></table></td></tr>)"
                           R"(<tr><td style="width: 20%">b</td><td>c</td></tr></table>)");
    // The outer first row sums 33 + 33 = 66%, so each cell becomes 33 / 66 of 100 = 50%. The
    // nested row sums to 100 and is kept, and the last row keeps 20% because its other cell gives
    // no width.
    EXPECT_EQ(RewriteStyleSizes(page),
        S(R"(<table><tr><td width="50%" valign="middle">a</td>)"
          R"(<td width="50%" valign="middle"><table><tr><td width="30%" valign="middle">x</td>)"
          R"(<td width="70%" valign="middle">y</td></tr></table></td></tr>)"
          R"(<tr><td width="20%" valign="middle">b</td><td valign="middle">c</td></tr></table>)"));
}

TEST(PageMarkup, ByteOrderMarkWinsOverTheMetaCharset)
{
    const QString text = S("<meta charset=\"utf-8\"/>é\xF0\x9D\x84\x9E");
    QByteArray utf16le("\xFF\xFE", 2);
    // Each QChar is written low byte first after the FF FE mark, and the four-byte UTF-8 character
    // becomes a surrogate pair of two QChars.
    for (const QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(DecodePageText(utf16le), text);
    EXPECT_EQ(DecodePageText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(DecodePageText(text.toUtf8()), text);
    // Without a byte order mark the meta charset decides, so byte E9 read as ISO-8859-1 becomes é.
    EXPECT_EQ(DecodePageText(QByteArray("<meta charset=\"iso-8859-1\">\xE9")),
        S("<meta charset=\"iso-8859-1\">é"));
}

TEST(PageMarkup, CellsLoseTheirLastBreakAndEmptyOnesGetASpace)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // A trailing <br/> before </td> is removed even with line breaks after it. A cell of only
    // whitespace or a lone <br/> gets &nbsp;, while a list or a break in the middle counts as
    // content.
    const Case cases[] = {
        { "<td>\r\n14 Lane<br/></td>", "<td>\r\n14 Lane</td>" },
        { "<td><img/><br/>\r\n</td>", "<td><img/>\r\n</td>" },
        { "<td>a<br/>b</td>", "<td>a<br/>b</td>" },
        { "<td>\r\n</td><TH valign=\"top\"> </TH>",
            "<td>\r\n&nbsp;</td><TH valign=\"top\"> &nbsp;</TH>" },
        { "<td><br/></td>", "<td>&nbsp;</td>" },
        { "<td><ul></ul></td>", "<td><ul></ul></td>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MendCellContents(S(c.in)), S(c.out));
    }
}

TEST(PageMarkup, OnlyTheHtmlOrBodyElementMakesAPageRightToLeft)
{
    struct Case
    {
        const char* page;
        bool rightToLeft;
    };
    // dir is read on html or body only, in any letter case and with or without quotes. Text inside
    // another attribute's value and an html tag nested in a cell do not count.
    const Case cases[] = {
        { "<html dir=\"rtl\">\r\n<head>", true },
        { "<HTML><BODY DIR='RTL'>", true },
        { "<html lang=\"ar\" dir=rtl>", true },
        { "<html>\r\n<body>", false },
        { "<html dir=\"ltr\"><body>", false },
        { "<html><body><p dir=\"rtl\">", false },
        { "<html title='dir=\"rtl\"'>", false },
        { "<html><body><table><tr><td><html dir=\"rtl\">", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PageIsRightToLeft(S(c.page)), c.rightToLeft);
    }
}

TEST(PageMarkup, RightToLeftTablesRunTheirColumnsFromTheRight)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Cells are reversed within each row while the text between them keeps its place.
    // align="right" is placed first in the table tag unless the table already has an align, and a
    // table with rowspan keeps its cell order but still gets the align.
    const Case cases[] = {
        // The text between cells stays in its place; the table goes to the right.
        { "<table border=\"0\"><tr>\r\n<td>a</td>\r\n<td>b</td>\r\n</tr></table>",
            "<table align=\"right\" "
            "border=\"0\"><tr>\r\n<td>b</td>\r\n<td>a</td>\r\n</tr></table>" },
        // Every row on its own, cells that span columns and headers included.
        { "<table><tr><th colspan=\"2\">h</th></tr><tr><td>a</td><th>b</th><td>c</td></tr></table>",
            "<table align=\"right\"><tr><th colspan=\"2\">h</th></tr><tr><td>c</td><th>b</th>"
            "<td>a</td></tr></table>" },
        // A nested table turns within its cell, which moves whole.
        { "<table><tr><td>a<table><tr><td>x</td><td>y</td></tr></table></td><td>b</td></tr>"
          "</table>",
            "<table align=\"right\"><tr><td>b</td><td>a<table align=\"right\"><tr><td>y</td>"
            "<td>x</td></tr></table></td></tr></table>" },
        // Cells without their end tags end where the next begins.
        { "<table><tr><td>a<td>b</tr></table>",
            "<table align=\"right\"><tr><td>b<td>a</tr></table>" },
        // An align of its own is kept; a table whose cells span rows keeps its order.
        { "<table align=\"center\"><tr><td>a</td><td>b</td></tr></table>",
            "<table align=\"center\"><tr><td>b</td><td>a</td></tr></table>" },
        { "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>",
            "<table align=\"right\"><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>"
            "</table>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MirrorTableColumns(S(c.in)), S(c.out));
    }
}

TEST(PageMarkup, DirectedSpansAreSetBetweenIsolates)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // ltr gets U+2066 and rtl U+2067 inside the element, and bdi without dir gets U+2068, each
    // closed by U+2069. Spans without dir, dir inside a title, and other tags such as p are left
    // untouched.
    const Case cases[] = {
        { "عميل <span dir=\"ltr\">+44 20</span> هاتف",
            "عميل <span dir=\"ltr\">\u2066+44 20\u2069</span> هاتف" },
        { "<SPAN DIR=RTL>a<span>b</span>c</SPAN>",
            "<SPAN DIR=RTL>\u2067a<span>b</span>c\u2069</SPAN>" },
        { "<bdi>Mara</bdi> <bdi dir=\"ltr\">x</bdi>",
            "<bdi>\u2068Mara\u2069</bdi> <bdi dir=\"ltr\">\u2066x\u2069</bdi>" },
        { "<span style=\"color: red\">a</span><span title='dir=\"ltr\"'>b</span>",
            "<span style=\"color: red\">a</span><span title='dir=\"ltr\"'>b</span>" },
        { "<p dir=\"ltr\">a</p>", "<p dir=\"ltr\">a</p>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(IsolateDirectedSpans(S(c.in)), S(c.out));
    }
}

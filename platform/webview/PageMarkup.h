#pragma once
// What the web page view does to a page's text before Qt's rich-text engine sees it.
//
// Report pages are HTML files, often UTF-16LE with a byte-order mark although their meta element
// names utf-8; the byte-order mark wins, as in a browser. Qt's rich text ignores CSS width and
// height on tables, cells, rules and pictures and CSS vertical-align on cells, which the pages
// size themselves with; the view therefore moves those values into the equivalent attributes
// (width="794", width="50%", height="90", valign="top") in memory. Where rich text and a browser
// lay a table out differently, the rewrite asks for the browser's way: cells are centred
// vertically unless they say otherwise, and a row whose cells all have percentage widths that
// add up to less than 100% has them stretched in proportion. The file stays as written.
#include <QByteArray>
#include <QString>

// The page's text: by its byte-order mark (UTF-16LE, UTF-16BE, UTF-8), else by its meta charset,
// else UTF-8.
QString DecodePageText(const QByteArray& bytes);

// The page with the sizes of <table>, <td>, <th>, <img> and <hr> style attributes moved into
// attributes, and the cell rules above; an attribute that the element already has is kept and
// the style value dropped. Pixel values lose their "px"; percentages stay; other units are left
// in the style.
QString RewriteStyleSizes(const QString& html);

// The page's cells as a browser shows them, for rich text: a <br> that ends a cell is dropped
// (a browser draws no empty line for it), and a cell with nothing but blanks gets a no-break
// space (rich text otherwise misplaces what follows its table).
QString MendCellContents(const QString& html);

// Whether the page reads right to left: its <html> or <body> element says dir="rtl".
bool PageIsRightToLeft(const QString& html);

// The language its <html> element says the page is in (lang="zh-CN"), lower case; empty when it
// says none.
QString PageLanguage(const QString& html);

// A right-to-left page as a browser lays it out, for rich text, which takes the direction of
// the text from dir but keeps a table's first column at the left and its tables at the left:
// the cells of every row are written in reverse order, and every table without an align of
// its own gets align="right". A table with a cell spanning rows keeps its order (its rows
// cannot be turned round one by one).
QString MirrorTableColumns(const QString& html);

// Inline direction markup as rich text honours it: rich text takes dir only on blocks, but
// follows the Unicode isolates, so the text of a <span> (or <bdi>) with dir="ltr" or "rtl" is
// set between LRI or RLI and PDI, and that of a <bdi> without dir between FSI and PDI. A phone
// number in an Arabic line then keeps its order, as in a browser.
QString IsolateDirectedSpans(const QString& html);

// The page's bytes as the web page view lays them out: decoded, the sizes and cells mended,
// the directed spans isolated and, for a right-to-left page, the table columns mirrored.
QString RichTextPage(const QByteArray& bytes);

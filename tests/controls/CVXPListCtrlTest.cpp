/*
 * Checks the product list's text wrapping and its HTML row tip. WrapText is tested on its own: it
 * cuts a text every width characters, restarts the count at each CR LF and ends every result with
 * CR LF. The fixture builds a five-column report list inside a plain widget, calls
 * PreSubclassWindow and AddHeaderTool(false) before showing it. TipOverRow rests the pointer on a
 * row's label and returns the tip's markup, then leaves so that the next call starts with no tip.
 * The row tests cover escaping, the picture tag, wrapping at twenty and a row too short for a tip.
 */
#include "controls/CVXPListCtrl.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(CVXPListCtrl, WrapTextBreaksEveryWidthCharactersAndRestartsAtLineBreaks)
{
    struct Case
    {
        QString text;
        int width;
        QString want;
    };
    const QString a20(20, QLatin1Char('a')), b20(20, QLatin1Char('b')), c5(5, QLatin1Char('c'));
    // Traced for "abcdef\r\ngh" at width 4: "abcd" reaches 4 and breaks, "ef" ends at the text's
    // own break, which resets the count, and "gh" closes with the final CR LF. Even an empty text
    // gives one CR LF.
    const Case cases[] = {
        { a20 + b20 + c5, 20, a20 + "\r\n" + b20 + "\r\n" + c5 + "\r\n" }, { "", 20, "\r\n" },
        { "short", 20, "short\r\n" }, { a20, 20, a20 + "\r\n" },
        { "one\r\ntwo", 20, "one\r\ntwo\r\n" }, { "abcdef\r\ngh", 4, "abcd\r\nef\r\ngh\r\n" },
        { "abc", 0, "a\r\nb\r\nc\r\n" }, // no width: one character a line, never a hang
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CVXPListCtrl::WrapText(c.text, c.width), c.want);
    }
}

namespace {

// A result dialog's product list: name, price, usage, picture file, picture folder.
struct ProductListTest : ::testing::Test
{
    ProductListTest()
    {
        dialog.resize(500, 300);
        list = new CVXPListCtrl(&dialog);
        list->setGeometry(0, 0, 500, 300);
        list->SetStyle(LVS_REPORT);
        for (const char* title : { "Product", "Price", "Use", "Picture", "Folder" })
            list->InsertColumn(list->GetColumnCount(), title, LVCFMT_LEFT, 90);
        list->PreSubclassWindow();
        list->AddHeaderTool(false);
        dialog.show();
    }
    int AddRow(const QStringList& texts)
    {
        const int row = list->InsertItem(list->GetItemCount(), texts[0]);
        for (int i = 1; i < texts.size(); ++i)
            list->SetItemText(row, i, texts[i]);
        return row;
    }
    // Rests the pointer on a row's first cell and returns the tip's markup (empty for none).
    QString TipOverRow(int row)
    {
        QRect rect;
        list->GetItemRect(row, &rect, LVIR_LABEL);
        QWidget* viewport = list->ReportView()->viewport();
        SendMouse(viewport, QEvent::MouseMove, list->ViewportFromClient(rect.center()));
        // Waits up to 400 ms; no tip in that time gives an empty string.
        const QString html = QTest::qWaitFor([this] { return list->IsTipShown(); }, 400)
            ? list->ShownTipHtml()
            : QString();
        // The leave hides the tip so that a later call cannot read a tip left from this row.
        SendLeave(viewport);
        return html;
    }

    QWidget dialog;
    CVXPListCtrl* list;
};

} // namespace

TEST_F(ProductListTest, RowTipShowsTheEscapedTextsAndThePictureOfTheTemplate)
{
    AddRow({ "Tea & <Honey>", "12.50", "Twice a day", "b\".jpg", "/data/p/" });
    const QString html = TipOverRow(0);
    ASSERT_FALSE(html.isEmpty());
    // Markup characters in a cell are escaped in the tip, so "<Honey>" cannot appear as a tag.
    EXPECT_TRUE(html.contains("Tea &amp; &lt;Honey&gt;"));
    EXPECT_FALSE(html.contains("<Honey>"));
    EXPECT_TRUE(html.contains("Twice a day"));
    // The quote in the file name becomes &quot; inside the src attribute, and the tag carries a
    // fixed 200 by 160 size.
    EXPECT_TRUE(html.contains("<img src=\"/data/p/b&quot;.jpg\" alt=\"Product image\" "
                              "height=\"200\" width=\"160\"/>"));
}

TEST_F(ProductListTest, FieldFourJoinsFolderAndFileName)
{
    AddRow({ "Oil", "1", "2", "b.jpg", "C:\\p\\" });
    ASSERT_FALSE(TipOverRow(0).isEmpty());
    // The tip has shown first; the template's src is folder and file name joined as given, "C:\p\"
    // + "b.jpg", with no separator added.
    EXPECT_TRUE(list->ExpandTemplate("IDR_LISTITEM").contains("src=\"C:\\p\\b.jpg\""));
}

TEST_F(ProductListTest, WrapFlagBreaksLongTextsIntoLinesOfTwenty)
{
    list->m_bWrapText = true;
    AddRow({ QString(45, QLatin1Char('x')), "p", "u", "f", "d" });
    const QString html = TipOverRow(0);
    const QString x20(20, QLatin1Char('x'));
    // 45 = 20 + 20 + 5: the wrapped pieces are joined by <br/>, with one after the last piece too,
    // matching the trailing CR LF that WrapText adds.
    EXPECT_TRUE(html.contains(x20 + "<br/>" + x20 + "<br/>xxxxx<br/>"));
}

TEST_F(ProductListTest, SingleCharacterRowShowsNoTip)
{
    AddRow({ "Q", "p", "u", "f", "d" });
    // A name of a single character gets no tip at all, not even for the other columns.
    EXPECT_TRUE(TipOverRow(0).isEmpty());
}

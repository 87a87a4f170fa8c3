/*
 * Tests how list and combo boxes show items too wide for them. IsItemTextClipped decides per row
 * whether the text overruns the view. ShowClippedItemTip answers a tooltip help event with the
 * whole item. A combo field paints its current text on one line, cut short, while keeping the
 * whole text as its model value and tip. Each test builds widgets, shows them, sends QHelpEvents
 * and reads the tip back through QTextDocument, so that markup and escaping are compared as plain
 * text.
 */
#include "platform/xtip/ItemTip.h"
#include "platform/xtip/CXTipComboBox.h"
#include "platform/xtip/CXTipListBox.h"
#include "support/VisualOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

TEST(ItemTip, OnlyItemsWiderThanTheListAreClipped)
{
    // 120 pixels holds "short" but not 60 'x' characters, so row 0 fits and row 1 is clipped.
    CXTipListBox list;
    list.resize(120, 100);
    list.addItems({ QStringLiteral("short"), QString(60, QLatin1Char('x')) });
    list.show();
    EXPECT_FALSE(IsItemTextClipped(&list, 0));
    EXPECT_TRUE(IsItemTextClipped(&list, 1));
    // An index past the last row answers false rather than failing.
    EXPECT_FALSE(IsItemTextClipped(&list, 7)); // no such item

    CXTipComboBox combo;
    combo.resize(120, 24);
    combo.addItems({ QStringLiteral("short"), QString(60, QLatin1Char('x')) });
    // Only the combo's popup view is sized; the check works on that view alone, with the combo
    // itself never shown.
    combo.view()->resize(120, 100);
    EXPECT_FALSE(IsItemTextClipped(combo.view(), 0));
    EXPECT_TRUE(IsItemTextClipped(combo.view(), 1));
}

TEST(ItemTip, TipShowsAnItemThatLooksLikeMarkupAsTyped)
{
    // The name looks like rich text. A tooltip whose text was not escaped would render red bold
    // text and lose the tags, so the plain-text round trip below differs from the name.
    const QString name
        = QStringLiteral("<font color=red>USB Camera</font> & <b>") + QString(40, u'x');
    for (const bool combo : { false, true }) {
        SCOPED_TRACE(combo);
        CXTipListBox list;
        CXTipComboBox box;
        QAbstractItemView* view = &list;
        if (combo) {
            box.addItem(name);
            view = box.view();
        } else {
            list.addItem(name);
        }
        view->resize(120, 100);
        view->show();
        // The help event is placed at the centre of row 0, given in viewport coordinates, with its
        // global position mapped through the viewport.
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        ASSERT_TRUE(ShowClippedItemTip(view, &event));
        ASSERT_TRUE(QToolTip::isVisible());
        QTextDocument shown;
        // QToolTip text is treated as rich text, so reading it back through setHtml and
        // toPlainText shows what the user sees.
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), name);
        QToolTip::hideText();
    }
}

// The field shows the chosen product on one line, cut short with "…" where the field ends, and
// the whole text in its tip; the choice itself stays whole.
TEST(ItemTip, ComboFieldShowsItsTextOnOneLineWithTheWholeTextAsTip)
{
    const QString product
        = QStringLiteral("Mild foaming cleanser\r\nMorning and evening, rinse with lukewarm water");
    CXTipComboBox twoLines;
    CXTipComboBox oneLine;
    twoLines.addItem(product);
    oneLine.addItem(QString(product).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    for (CXTipComboBox* combo : { &twoLines, &oneLine }) {
        combo->resize(160, 24);
        combo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(combo));
    }
    // Identical pixels prove that the line break is painted as a space on a single line.
    EXPECT_EQ(twoLines.grab().toImage(), oneLine.grab().toImage());
    // The choice keeps its CRLF; only the painting changes it.
    EXPECT_EQ(twoLines.currentText(), product);

    QHelpEvent event(QEvent::ToolTip, QPoint(20, 12), twoLines.mapToGlobal(QPoint(20, 12)));
    QApplication::sendEvent(&twoLines, &event);
    ASSERT_TRUE(QToolTip::isVisible());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    // In the tip each CRLF becomes one line break.
    EXPECT_EQ(shown.toPlainText(),
        QString(product).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QToolTip::hideText();

    // A text that fits has no tip.
    CXTipComboBox fits;
    fits.addItem(QStringLiteral("Toner"));
    fits.resize(160, 24);
    fits.show();
    QHelpEvent again(QEvent::ToolTip, QPoint(20, 12), fits.mapToGlobal(QPoint(20, 12)));
    QApplication::sendEvent(&fits, &again);
    // A tip from an earlier test may still be up, so only a tip naming this text counts as a
    // failure.
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("Toner")));
}

// The field lays its text out left to right, as the program's windows are; an Arabic product
// still shows in its own direction, its period, or the ellipsis of a text cut short, at its end
// (the left). A text that fits has no tip, whatever its direction.
TEST(ItemTip, ComboFieldShowsAnArabicTextInItsOwnDirection)
{
    // Field exposes the text that initStyleOption hands to the style, which is the painted,
    // possibly elided form rather than currentText().
    struct Field : CXTipComboBox
    {
        QString Shown() const
        {
            QStyleOptionComboBox option;
            initStyleOption(&option);
            return option.currentText;
        }
    };
    const QString fits = QStringLiteral("تونر مهدئ.");
    const QString cut = QStringLiteral("كريم مرطب بزيت الجوز وزبدة الشيا للبشرة الجافة");
    for (const QString& text : { fits, cut }) {
        Field field;
        field.addItem(text);
        field.resize(160, 24);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        const QString shown = field.Shown();
        // U+2068 and U+2069, the first-strong isolate and its pop, may wrap the painted text; they
        // are dropped to get the characters that are actually visible.
        const QString visible = QString(shown).remove(QChar(0x2068)).remove(QChar(0x2069));
        const QString visual = VisualOrder(shown, visible, field.layoutDirection());
        if (text == fits) {
            EXPECT_EQ(visual, VisualOrder(text, text, Qt::RightToLeft));
            QHelpEvent event(QEvent::ToolTip, QPoint(20, 12), field.mapToGlobal(QPoint(20, 12)));
            QApplication::sendEvent(&field, &event);
            EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(text));
        } else {
            // U+2026 is the ellipsis. In a right-to-left text shown in its own direction, the
            // text's end lies at the left edge.
            EXPECT_TRUE(visual.startsWith(QChar(0x2026))) << visual.toStdString();
        }
    }
}

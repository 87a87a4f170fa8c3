/*
 * Tests the result dialog that shows a finding handed over through the Qelo section of the
 * settings file. The finding's texts are split at '|' into CRLF lines, and the dialog offers a
 * product list whose rows can be appended to the second recommendation. The fixture writes a full
 * default finding in language 0. Tests check the shown texts, the boxes' sizing, which product
 * file is read, how products are appended, and that OK writes the edited texts back while Cancel
 * leaves them.
 */
#include "IrisFixture.h"

#include "iris/CDispResult.h"
#include "register/ProductDatabase.h"
#include "resources/dialogs/DispResultDialog.h"
#include "support/RealInput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeView>

using namespace DispResultDialog;

namespace {

class CDispResultTest : public IrisDialogTest
{
protected:
    CDispResultTest()
    {
        CIni ini;
        ini.SetFile(m_state.m_strSettingsFile);
        // Language 0 selects the EIrisProd.ini product file used by most tests; an empty organpath
        // goes with the organ frame being hidden.
        const std::pair<const char*, const char*> values[] = {
            { "language", "0" },
            { "typename", "right" },
            { "typelocation", "Stomach" },
            { "typecolor", "Light" },
            { "typeshape", "Hole" },
            { "typesymp", "Gap|in the fibres" },
            { "typeresult", "Reduced reserves" },
            { "typerecommand", "Ask about meals" },
            { "typerecommand1", "From the zone" },
            { "organpath", "" },
        };
        for (const auto& [key, value] : values)
            ini.WriteString(QStringLiteral("Qelo"), QLatin1String(key), QLatin1String(value));
    }

    // ASSERT_TRUE inside this helper stops only the helper on failure, not the calling test.
    void WriteProducts(const QString& list, const std::vector<Product>& products)
    {
        ASSERT_TRUE(WriteProductList(list, products));
    }

    static void ClickRow(CDispResult& dialog, int row)
    {
        Notification click;
        click.id = IDC_PRODUCT_LIST;
        click.code = NM_CLICK;
        click.item = row;
        dialog.SendNotification(click);
    }
};

TEST_F(CDispResultTest, ShowsTheHandOffTexts)
{
    CIni ini;
    ini.SetFile(m_state.m_strSettingsFile);
    // With the colour emptied, the header is location, colour and shape on three lines, so
    // "Stomach", an empty line, "Hole".
    ini.WriteString(QStringLiteral("Qelo"), QStringLiteral("typecolor"), QString());
    CDispResult dialog(m_state);
    dialog.Create();
    EXPECT_EQ(dialog.GetDlgItemText(IDC_FINDING_HEADER), QStringLiteral("Stomach\r\n\r\nHole"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SYMPTOM), QStringLiteral("Gap\r\nin the fibres"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND1), QStringLiteral("From the zone"));
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), Say(QStringLiteral("DisResult"), QStringLiteral("add")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WARNING),
        Say(QStringLiteral("DisResult"), QStringLiteral("warning")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RESULT_LABEL),
        Say(QStringLiteral("DisResult"), QStringLiteral("result")));
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_ORGAN_FRAME));
}

// Each box shows the lines it is made for without a scroll bar, in Korean words too, whose lines
// are a third taller: the finding's three lines, the result's three, a recommendation's four
// Latin lines (as German's run) or three Korean ones.
TEST_F(CDispResultTest, TheBoxesShowTheirLinesWithoutScrolling)
{
    CIni ini;
    ini.SetFile(m_state.m_strSettingsFile);
    // Korean texts for the header and the second recommendation, German ones split at '|' for the
    // result and the first recommendation.
    const std::pair<const char*, const char*> values[] = {
        { "typelocation", "위" },
        { "typecolor", "밝은색" },
        { "typeshape", "구멍" },
        { "typeresult", "Kann auf verminderte|Reserven hinweisen;|der Körper braucht Zeit." },
        { "typerecommand",
            "Im Gespräch klären:|Appetit, Sodbrennen.|Regelmäßige Mahlzeiten|"
            "und Ruhe unterstützen." },
        { "typerecommand1", "다음을 물어보십시오:|식욕, 속쓰림, 식습관.|회복을 도우십시오." },
    };
    for (const auto& [key, value] : values)
        ini.WriteString(QStringLiteral("Qelo"), QLatin1String(key), QString::fromUtf8(value));
    CDispResult dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int id : { IDC_FINDING_HEADER, IDC_RESULT, IDC_RECOMMEND, IDC_RECOMMEND1 }) {
        SCOPED_TRACE(id);
        auto* box = dialog.GetDlgItem<QPlainTextEdit>(id);
        ASSERT_NE(box, nullptr);
        // The first recommendation has four '|'-separated parts, every other box three; none may
        // need a scroll range.
        EXPECT_EQ(box->document()->lineCount(), id == IDC_RECOMMEND ? 4 : 3);
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(box->verticalScrollBar()->isVisible());
    }
}

TEST_F(CDispResultTest, ProductsComeFromTheCurrentDatabaseInTheLanguage)
{
    CIni catalogue;
    catalogue.SetFile(m_state.m_strDataFolder + QStringLiteral("/ExtraProd.ini"));
    // Current = 2 points at the Data2 section, whose Directory X is where the product file is
    // looked for.
    catalogue.WriteString(QStringLiteral("Extra"), QStringLiteral("Total"), QStringLiteral("3"));
    catalogue.WriteString(QStringLiteral("Extra"), QStringLiteral("Current"), QStringLiteral("2"));
    catalogue.WriteString(
        QStringLiteral("Data2"), QStringLiteral("Directory"), QStringLiteral("X"));
    CIni ini;
    ini.SetFile(m_state.m_strSettingsFile);
    // Language 6 makes the dialog read GeIrisProd.ini from folder X; the EIrisProd.ini beside it
    // must not be used.
    ini.WriteString(QStringLiteral("Qelo"), QStringLiteral("language"), QStringLiteral("6"));
    QDir().mkpath(m_state.m_strDataFolder + QStringLiteral("/X"));
    WriteProducts(m_state.m_strDataFolder + QStringLiteral("/X/GeIrisProd.ini"),
        { { QStringLiteral("Leinöl"), QStringLiteral("Täglich"), QStringLiteral("kalt"),
              QStringLiteral("lein.jpg") },
            { QStringLiteral("Tee"), QString(), QString(), QString() } });
    WriteProducts(m_state.m_strDataFolder + QStringLiteral("/EIrisProd.ini"),
        { { QStringLiteral("Wrong list"), QString(), QString(), QString() } });

    CDispResult dialog(m_state);
    dialog.Create();
    auto* list = dialog.GetDlgItem<CListCtrl>(IDC_PRODUCT_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Leinöl"));
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("Täglich"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("lein.jpg"));
    // Column 4 holds the product file's folder with a trailing slash, and column 2 is kept hidden
    // at width 0.
    EXPECT_EQ(list->GetItemText(0, 4), m_state.m_strDataFolder + QStringLiteral("/X/"));
    EXPECT_EQ(list->GetColumnWidth(2), 0);
}

// More products than the list shows: its scroll bar stands beside the two columns, not over the
// end of the usage, where an Arabic usage begins. Each usage shows on one row.
TEST_F(CDispResultTest, ProductColumnsStandBesideTheScrollBar)
{
    std::vector<Product> products;
    // Twelve products overflow the list; each usage carries an embedded CRLF that must still
    // render on one row.
    for (int n = 0; n < 12; ++n)
        products.push_back({ QStringLiteral("كريم مرطب %1").arg(n),
            QStringLiteral("يوضع صباحًا ومساءً على بشرة نظيفة\r\nويدلك بلطف حتى يمتص تمامًا"),
            QString(), QString() });
    WriteProducts(m_state.m_strDataFolder + QStringLiteral("/EIrisProd.ini"), products);

    CDispResult dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    const QTreeView* view = dialog.GetDlgItem<CListCtrl>(IDC_PRODUCT_LIST)->ReportView();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    const QModelIndex usage = view->model()->index(0, 1);
    // The usage column's right edge must lie within the viewport, so the vertical scroll bar does
    // not cover it and no horizontal scrolling appears.
    EXPECT_LE(view->visualRect(usage).right(), view->viewport()->rect().right());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(
        view->visualRect(usage).height(), view->visualRect(view->model()->index(1, 1)).height());
    // Equal row heights under two font lines show the CRLF is not laid out as a second line.
    EXPECT_LT(view->visualRect(usage).height(), 2 * view->fontMetrics().height());
}

TEST_F(CDispResultTest, ProductsAreAddedToTheSecondRecommendation)
{
    WriteProducts(m_state.m_strDataFolder + QStringLiteral("/EIrisProd.ini"),
        { { QStringLiteral("A"), QStringLiteral("U"), QString(), QString() },
            { QStringLiteral("B"), QString(), QString(), QString() } });
    CDispResult dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    // The zone's own recommendation is cleared first so the appended product texts can be compared
    // exactly.
    dialog.SetDlgItemText(IDC_RECOMMEND1, QString());
    ClickRow(dialog, 0);
    // A product with a usage is added as "name : usage"; B, without one, is added as its name
    // alone.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND1), QStringLiteral("A : U"));
    // A repeat is skipped only when it matches the last added row; a click beside the rows adds
    // nothing.
    ClickRow(dialog, 0); // the same row again: once is enough
    ClickRow(dialog, -1); // beside the rows
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND1), QStringLiteral("A : U"));
    ClickRow(dialog, 1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND1), QStringLiteral("A : U, \r\nB"));
    // Row 0 is added again because the last added row was 1, giving three entries joined by ", "
    // and CRLF.
    ClickRow(dialog, 0);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND1), QStringLiteral("A : U, \r\nB, \r\nA : U"));

    // The space bar adds the selected row.
    auto* list = dialog.GetDlgItem<CListCtrl>(IDC_PRODUCT_LIST);
    // The last added row is 0, so the space bar on selected row 1 appends B and records 1 as the
    // last product.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Notification key;
    key.id = IDC_PRODUCT_LIST;
    key.code = LVN_KEYDOWN;
    key.key = Qt::Key_Space;
    dialog.SendNotification(key);
    EXPECT_EQ(dialog.m_nLastProduct, 1);
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_RECOMMEND1).endsWith(QStringLiteral("A : U, \r\nB")));

    // Undo empties all of it, the zone's own text included.
    Click(dialog, IDC_UNDO_PRODUCT);
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_RECOMMEND1).isEmpty());
    EXPECT_TRUE(dialog.m_strRecommend1.isEmpty());
}

TEST_F(CDispResultTest, AddToReportWritesTheEditedTextsBack)
{
    CDispResult dialog(m_state);
    // WhileModal runs the modal loop and hands the shown dialog to the callback, which edits it
    // and presses a button.
    const int result = WhileModal([&] { return dialog.DoModal(); },
        [&](CDialog& shown) {
            shown.SetDlgItemText(IDC_SYMPTOM, QStringLiteral("Edited\nover two lines"));
            shown.SetDlgItemText(IDC_RECOMMEND, QString());
            Click(shown, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    // A bare "\n" typed into the box is written back as CRLF, an emptied box as an empty value,
    // and an untouched one unchanged.
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typesymp")),
        QStringLiteral("Edited\r\nover two lines"));
    EXPECT_TRUE(Setting(QStringLiteral("Qelo"), QStringLiteral("typerecommand")).isEmpty());
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typeresult")),
        QStringLiteral("Reduced reserves"));
}

TEST_F(CDispResultTest, CancelKeepsWhatWasHandedOver)
{
    CDispResult dialog(m_state);
    const int result = WhileModal([&] { return dialog.DoModal(); },
        [&](CDialog& shown) {
            shown.SetDlgItemText(IDC_SYMPTOM, QStringLiteral("Edited"));
            Click(shown, IDCANCEL);
        });
    EXPECT_EQ(result, IDCANCEL);
    // After Cancel the settings still hold the fixture's text, with the '|' already turned into
    // CRLF.
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typesymp")),
        QStringLiteral("Gap\r\nin the fibres"));
}

} // namespace

/*
 * Drives the report viewer dialog with real clicks and key presses over a client folder that the
 * fixture fills, and checks its list, loaded page, detail fields, deletion and PDF printing. Each
 * test writes report files with WriteReport, opens a dialog through Open, and then reads back list
 * rows, the current row and the web view's location. Prompts go to m_prompts: answers queued on it
 * decide each confirmation, and its record shows which messages appeared. ClickRow and Key act on
 * the list's viewport and focus, so a selection passes through the same event handling a user's
 * input would.
 */
#include "ReportFixture.h"

#include "core/DataText.h"
#include "platform/webview/WebPageView.h"
#include "reports/CReportViewDlg.h"
#include "reports/CRptviewdlg_htmlview.h"
#include "reports/PdfExport.h"
#include "resources/dialogs/ReportViewDialog.h"
#include "support/RealInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

using namespace ReportViewDialog;
using RealInput::Click;

class CReportViewDlgTest : public ReportTest
{
protected:
    CReportViewDlgTest()
    {
        // The client photo path names a file that no test writes, so the dialog always meets a
        // photo that is not there.
        m_state.m_strClientPhoto = m_folder.File(QStringLiteral("no photo.jpg"));
    }

    // Three reports of the three kinds, written in another order than their names sort in.
    void WriteThreeReports()
    {
        WriteReport(QStringLiteral("20240307111500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Hair") },
                { "ReportType", "TypeInt", QStringLiteral("2") },
                { "ReportType", "date", QStringLiteral("07/03/2024") },
                { "ReportType", "username", QStringLiteral("tomas") },
                { "Result", "Analysis", QStringLiteral("Fine hair") } });
        WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "date", QStringLiteral("05/03/2024") },
                { "ReportType", "username", QStringLiteral("anna") },
                { "Comment", "comment", QStringLiteral("Drink more water") } });
        WriteReport(QStringLiteral("20240306101500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Skin") },
                { "ReportType", "date", QStringLiteral("01/12/2023") },
                { "ReportType", "username", QStringLiteral("anna") },
                { "ReportType", "NoseCondition", QStringLiteral("Oily") } });
        // These names are not reports, so the listing test expects only the three .rpt names and
        // none of these.
        m_folder.Write(QStringLiteral("001/004/report/tempdata.ini"), QByteArray("\xFF\xFE", 2));
        m_folder.Write(
            QStringLiteral("001/004/report/20240301000000.ct"), QByteArray("\xFF\xFE", 2));
    }

    // EXPECT rather than ASSERT keeps the function returning the dialog even when activation
    // fails, so the test goes on and reports the remaining checks.
    std::unique_ptr<CReportViewDlg> Open()
    {
        auto dialog = std::make_unique<CReportViewDlg>(m_state);
        dialog->Create(nullptr);
        EXPECT_TRUE(RealInput::ShowActive(*dialog));
        return dialog;
    }

    // Collects column 0 of each row in display order, which changes after a sort.
    static QStringList Names(CReportViewDlg& dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            names.append(dialog.List().GetItemText(row, 0));
        return names;
    }

    static void ClickRow(CReportViewDlg& dialog, int row)
    {
        QRect rect;
        // A failed ASSERT in this void helper returns before the click. The item rectangle is in
        // list client coordinates, and it is mapped with ViewportFromClient because the click is
        // sent to the viewport widget.
        ASSERT_TRUE(dialog.List().GetItemRect(row, &rect, LVIR_BOUNDS));
        QTest::mouseClick(dialog.List().View()->viewport(), Qt::LeftButton, {},
            dialog.List().ViewportFromClient(rect.center()));
    }

    static void Key(CReportViewDlg& dialog, Qt::Key key)
    {
        // The key goes to QApplication::focusWidget(), so the window must be active and the list
        // view focused first; otherwise the key would land on another widget or on none.
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.List().View()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
    }
};

TEST_F(CReportViewDlgTest, ListsTheReportsByNameWithTypeAndDate)
{
    WriteThreeReports();
    const auto dialog = Open();
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    // Rows come out sorted by file name, although WriteThreeReports wrote them in a different
    // order.
    EXPECT_EQ(Names(*dialog),
        (QStringList { QStringLiteral("20240305091500.rpt"), QStringLiteral("20240306101500.rpt"),
            QStringLiteral("20240307111500.rpt") }));
    // Row 1 is the Skin report, and its type and date columns come from its Type and date keys.
    EXPECT_EQ(dialog->List().GetItemText(1, 1), QStringLiteral("Skin"));
    EXPECT_EQ(dialog->List().GetItemText(1, 2), QStringLiteral("01/12/2023"));
    // Opening selects no row and loads no page.
    EXPECT_EQ(dialog->CurrentRow(), -1);
    EXPECT_EQ(dialog->View()->LocationURL(), QStringLiteral("about:blank"));
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_READ));
    // With IDC_READ hidden, OK takes its place, so the two share a left edge.
    EXPECT_EQ(dialog->GetDlgItemRect(IDOK).left(), dialog->GetDlgItemRect(IDC_READ).left());
}

TEST_F(CReportViewDlgTest, NoReportsAtAllIsSaidButHiddenFilesAloneAreNot)
{
    // With the report folder removed there is nothing to list, and the dialog says so.
    QDir(m_reportFolder).removeRecursively();
    Open();
    EXPECT_EQ(
        m_prompts.messages(), QStringList { QStringLiteral("This client has no reports yet.") });

    m_prompts.Clear();
    // A folder whose only file has a dot-leading name counts as existing, so no message appears,
    // but that file is not listed.
    m_folder.Write(QStringLiteral("001/004/report/.old.rpt"), QByteArray("\xFF\xFE", 2));
    const auto dialog = Open();
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(dialog->List().GetItemCount(), 0);
}

TEST_F(CReportViewDlgTest, ClickingARowShowsItsReportOnce)
{
    WriteThreeReports();
    const auto dialog = Open();
    // Row 0 is the Iris report; it is rendered into temp.html with a temp.txt beside it in the
    // client folder, and its keys fill the detail fields.
    ClickRow(*dialog, 0);
    const QString page = m_folder.File(QStringLiteral("temp.html"));
    EXPECT_EQ(dialog->CurrentReport(), QStringLiteral("20240305091500.rpt"));
    EXPECT_TRUE(dialog->PageShown());
    EXPECT_EQ(dialog->View()->LocationURL(), page);
    EXPECT_TRUE(dialog->View()->toPlainText().contains(QStringLiteral("Drink more water")));
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("temp.txt"))).isFile());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_STATUS), QStringLiteral("20240305091500.rpt"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USER), QStringLiteral("anna"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TYPE), QStringLiteral("Iris"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_DATE), QStringLiteral("05/03/2024"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT), QStringLiteral("Mara Olsen"));

    // Seen once, the report gets total = 1; seeing it again changes nothing.
    const QString report = m_reportFolder + QStringLiteral("/20240305091500.rpt");
    EXPECT_EQ(ReadValue(report, "Comment", "total"), QStringLiteral("1"));
    const QByteArray seen = TempFolder::Read(report);

    // The same row again neither reloads nor writes the page.
    QFile::remove(page);
    ClickRow(*dialog, 0);
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_EQ(TempFolder::Read(report), seen);

    // The skin report has no TypeInt: its Type word tells its kind.
    ClickRow(*dialog, 1);
    EXPECT_TRUE(dialog->View()->toPlainText().contains(QStringLiteral("Oily")));
}

TEST_F(CReportViewDlgTest, UpAndDownMoveOneRowAndStopAtTheEnds)
{
    WriteThreeReports();
    const auto dialog = Open();
    // Up with no selection keeps the row at -1, while Down from -1 selects row 0.
    Key(*dialog, Qt::Key_Up);
    EXPECT_EQ(dialog->CurrentRow(), -1);
    Key(*dialog, Qt::Key_Down);
    EXPECT_EQ(dialog->CurrentRow(), 0);
    Key(*dialog, Qt::Key_Up);
    EXPECT_EQ(dialog->CurrentRow(), 0);
    Key(*dialog, Qt::Key_Down);
    Key(*dialog, Qt::Key_Down);
    EXPECT_EQ(dialog->CurrentRow(), 2);
    // Moving with the keys loads the report, just as a click does.
    EXPECT_TRUE(dialog->View()->toPlainText().contains(QStringLiteral("Fine hair")));
    Key(*dialog, Qt::Key_Down);
    // Down on the last row stays there and keeps the same report loaded.
    EXPECT_EQ(dialog->CurrentRow(), 2);
    EXPECT_EQ(dialog->CurrentReport(), QStringLiteral("20240307111500.rpt"));
}

TEST_F(CReportViewDlgTest, DeleteAfterASortDeletesTheReportShownWithItsPageAndTwin)
{
    WriteThreeReports();
    const QString shown = m_reportFolder + QStringLiteral("/20240306101500");
    m_folder.Write(QStringLiteral("001/004/report/20240306101500.html"), "page");
    m_folder.Write(QStringLiteral("001/004/report/20240306101500.txt"), "twin");
    const auto dialog = Open();
    ClickRow(*dialog, 1);
    ASSERT_EQ(dialog->CurrentReport(), QStringLiteral("20240306101500.rpt"));

    // Sorted by date the skin report of 2023 comes first; it stays the one shown.
    dialog->List().Sort(2, true);
    ASSERT_EQ(dialog->List().GetItemText(0, 0), QStringLiteral("20240306101500.rpt"));
    EXPECT_EQ(dialog->CurrentRow(), 0);

    // Cancel on the confirmation keeps the report file.
    m_prompts.AnswerMessage(IDCANCEL);
    Click(*dialog, IDC_DELETE);
    EXPECT_TRUE(QFileInfo::exists(shown + QStringLiteral(".rpt")));
    // The prompt wraps the file name with IsolatedData inside the quotes.
    EXPECT_EQ(m_prompts.asked().back().text,
        QStringLiteral("Delete the report \"") + IsolatedData(QStringLiteral("20240306101500.rpt"))
            + QLatin1Char('"'));
    EXPECT_EQ(m_prompts.asked().back().caption, QStringLiteral("Delete Report"));

    // After OK, the report goes along with the .html page and .txt twin that share its base name.
    m_prompts.AnswerMessage(IDOK);
    Click(*dialog, IDC_DELETE);
    for (const char* ending : { ".rpt", ".html", ".txt" })
        EXPECT_FALSE(QFileInfo::exists(shown + QLatin1String(ending))) << ending;
    EXPECT_EQ(Names(*dialog),
        (QStringList {
            QStringLiteral("20240305091500.rpt"), QStringLiteral("20240307111500.rpt") }));
    // Deleting clears the selection and blanks the view.
    EXPECT_EQ(dialog->CurrentRow(), -1);
    EXPECT_FALSE(dialog->PageShown());
    EXPECT_EQ(dialog->View()->LocationURL(), QStringLiteral("about:blank"));

    // Nothing is loaded: Delete asks for a report, Print PDF does nothing; then any row loads.
    m_prompts.Clear();
    Click(*dialog, IDC_DELETE);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { QStringLiteral("Please select a report in the list first.") });
    Click(*dialog, IDC_PRINT_PDF);
    // The count stays at one prompt, the Delete one, so Print PDF asked nothing with no report
    // loaded.
    EXPECT_EQ(m_prompts.asked().size(), 1u);
    // After the deletion, row 1 is the Hair report.
    ClickRow(*dialog, 1);
    EXPECT_EQ(dialog->CurrentReport(), QStringLiteral("20240307111500.rpt"));
}

// A Type word that matches no kind, with no TypeInt, still fills the detail fields, but no page is
// rendered and Print PDF prompts nothing.
TEST_F(CReportViewDlgTest, AReportOfNoKindLeavesTheViewBlank)
{
    WriteReport(QStringLiteral("20240308121500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Unknown") },
            { "ReportType", "username", QStringLiteral("anna") } });
    const auto dialog = Open();
    ClickRow(*dialog, 0);
    EXPECT_EQ(dialog->CurrentReport(), QStringLiteral("20240308121500.rpt"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USER), QStringLiteral("anna"));
    EXPECT_FALSE(dialog->PageShown());
    EXPECT_EQ(dialog->View()->LocationURL(), QStringLiteral("about:blank"));
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_TRUE(m_prompts.asked().empty());
}

/*
 * Tests the report comparison dialog, in which each of two halves lists the client's iris reports
 * and shows one of them in a web view. The fixture writes two eye pictures and three report files
 * into the report folder; each test then opens a dialog on the shared `m_state` and drives it with
 * real clicks and keys. Clicking a row writes pages named temp1.html, temp2.html and so on into
 * the fixture's folder and navigates that half's view to the page for the current eye side. The
 * tests check which reports are offered, the page text against golden files, right-to-left layout,
 * side switching, independent keyboard movement in each half, and the message given when no report
 * folder exists.
 */
#include "ReportFixture.h"
#include "support/BuildPaths.h"

#include "controls/CTPListCtrl.h"
#include "core/DataText.h"
#include "platform/webview/WebPageView.h"
#include "reports/CCompareDlg.h"
#include "reports/CComparedlg_web1.h"
#include "resources/dialogs/CompareReportDialog.h"
#include "support/RealInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace CompareReportDialog;
using RealInput::Click;

namespace {

// Golden pages live in the source tree, two folders up from the data source folder, so they can be
// rewritten in place and committed.
const QString kGoldenFolder = DataSourceFolder() + QStringLiteral("/../../tests/reports/golden/");

} // namespace

class CCompareDlgTest : public ReportTest
{
protected:
    CCompareDlgTest()
    {
        // Both pictures get the same time, so their shown texts differ only by name.
        const QDateTime time(QDate(2024, 3, 5), QTime(9, 7));
        // The returned paths go into the first report as imagelocation1 (right) and imagelocation2
        // (left); the pages show these picture names.
        m_right = WritePicture(QStringLiteral("001/004/iris/right1.jpg"), Qt::darkCyan, time);
        m_left = WritePicture(QStringLiteral("001/004/iris/left1.jpg"), Qt::darkGreen, time);
        // Findings recorded left, right, left, right-with-a-capital, right.
        WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "date", QStringLiteral("05/03/2024") },
                { "ReportType", "imagelocation1", m_right },
                { "ReportType", "imagelocation2", m_left },
                { "ReportType", "count", QStringLiteral("5") },
                { "Comment", "comment", QStringLiteral("Drink more water.\r\nSleep & rest.") },
                { "Comment", "comment2", QStringLiteral("Not on this page") },
                { "report0", "eye", QStringLiteral("left") },
                { "report0", "location", QStringLiteral("Liver") },
                { "report0", "detail1", QStringLiteral("Headaches") },
                { "report1", "eye", QStringLiteral("right") },
                { "report1", "location", QStringLiteral("Stomach") },
                { "report1", "color", QStringLiteral("White") },
                { "report1", "shape", QStringLiteral("Hole") },
                { "report1", "detail1", QStringLiteral("Tired <after> meals") },
                { "report1", "detail2", QStringLiteral("Weak\r\ndigestion") },
                { "report1", "recommend", QStringLiteral("Smaller meals") },
                { "report1", "recommend1", QStringLiteral("Tea") },
                { "report2", "eye", QStringLiteral("left") },
                { "report2", "location", QStringLiteral("Kidney") },
                { "report3", "eye", QStringLiteral("Right") },
                { "report3", "location", QStringLiteral("Lung") },
                { "report4", "eye", QStringLiteral("right") },
                { "report4", "location", QStringLiteral("Heart") } });
        // Told by its Type word alone; then a skin report, which is not offered.
        WriteReport(QStringLiteral("20240306101500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "date", QStringLiteral("06/03/2024") } });
        // TypeInt 1 marks this report as a skin report, so both lists leave it out.
        WriteReport(QStringLiteral("20240307111500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Skin") },
                { "ReportType", "TypeInt", QStringLiteral("1") } });
    }

    // The dialog reads `m_state` when it is built, so a test must change the state (the language,
    // for example) before calling this. EXPECT is used rather than ASSERT because gtest's ASSERT
    // macros only work in functions that return void.
    std::unique_ptr<CCompareDlg> Open()
    {
        auto dialog = std::make_unique<CCompareDlg>(m_state);
        dialog->Create(nullptr);
        EXPECT_TRUE(RealInput::ShowActive(*dialog));
        return dialog;
    }

    // The row's bounds are in list client coordinates, but the mouse press has to reach the view's
    // viewport, so the centre is mapped first. A row that does not exist fails the test here
    // instead of clicking empty space.
    static void ClickRow(CCompareDlg& dialog, int half, int row)
    {
        CTPListCtrl* list = dialog.HalfAt(half).list;
        QRect rect;
        ASSERT_TRUE(list->GetItemRect(row, &rect, LVIR_BOUNDS));
        QTest::mouseClick(
            list->View()->viewport(), Qt::LeftButton, {}, list->ViewportFromClient(rect.center()));
    }

    // The temporary folder's address is replaced by a fixed token, so the golden files do not
    // depend on where the folder was made.
    QString Page(const char* name) const
    {
        QString text = ReadReportText(m_folder.File(QLatin1String(name)));
        return text.replace(FolderAddress(), QStringLiteral("@FOLDER@"));
    }

    QString m_right;
    QString m_left;
};

// The two iris reports come in file-name order, so row 1 is the 6 March report and column 2 shows
// its date. Neither view has navigated yet.
TEST_F(CCompareDlgTest, OnlyIrisReportsAreOfferedInBothLists)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->ReportNames(),
        (QStringList {
            QStringLiteral("20240305091500.rpt"), QStringLiteral("20240306101500.rpt") }));
    for (int half = 0; half < 2; ++half) {
        CTPListCtrl* list = dialog->HalfAt(half).list;
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("06/03/2024"));
        EXPECT_EQ(dialog->HalfAt(half).view->LocationURL(), QStringLiteral("about:blank"));
    }
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(dialog->GetDlgItemText(IDCANCEL), QStringLiteral("Close"));
}

// One click on row 0 of the upper half writes both eye pages: temp1 for the right eye and temp2
// for the left.
TEST_F(CCompareDlgTest, ComparisonPagesMatchTheirGoldenFiles)
{
    const auto dialog = Open();
    ClickRow(*dialog, 0, 0);
    const QString right = Page("temp1.html");
    const QString left = Page("temp2.html");
    const auto expect = [](const QString& actual, const char* name) {
        const QString path = kGoldenFolder + QLatin1String(name);
        // With this variable set, the lambda rewrites the golden file and returns without
        // comparing.
        if (qEnvironmentVariableIsSet("QELOVAN_UPDATE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
            return;
        }
        EXPECT_EQ(actual, QString::fromUtf8(TempFolder::Read(path))) << name;
    };
    expect(right, "compare-right.html");
    expect(left, "compare-left.html");
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("temp1.txt"))));
}

// The Arabic page must equal the English golden page once the html tag's language and direction
// are swapped and the left alignment is dropped. Its values must also be wrapped in embedding
// characters, which are checked and then removed before the comparison.
TEST_F(CCompareDlgTest, ArabicComparisonPagesReadRightToLeft)
{
    m_state.m_nLanguage = 8;
    const auto dialog = Open();
    ClickRow(*dialog, 0, 0);
    const QString html = QStringLiteral("<html lang=\"ar\" dir=\"rtl\">");
    QString golden = QString::fromUtf8(TempFolder::Read(kGoldenFolder + "compare-right.html"));
    // The text of its tables starts at the page's own start side, the right.
    golden.replace(QStringLiteral("<html lang=\"en\">"), html)
        .replace(QStringLiteral("style=\"text-align: left; "), QStringLiteral("style=\""));
    // The same page, its values set apart from the labels.
    QString page = Page("temp1.html");
    EXPECT_TRUE(page.contains(QStringLiteral(": ") + EmbeddedData(QStringLiteral("1"))));
    page.remove(QChar(0x202A)).remove(QChar(0x202B)).remove(QChar(0x202C));
    EXPECT_EQ(page, golden);
    EXPECT_TRUE(Page("temp2.html").contains(html));

    // The page, wider than its view, opens at its right edge, where its lines begin: the scroll
    // bar stands at its start, and the comment's first word is in sight.
    WebPageView* view = dialog->HalfAt(0).view;
    const QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isRightToLeft());
    EXPECT_EQ(bar->value(), bar->minimum());
    QTextCursor word = view->document()->find(QStringLiteral("Drink"));
    ASSERT_FALSE(word.isNull());
    // A position one letter into the word is used, so its cursor rectangle is a point of the drawn
    // word itself.
    word.setPosition(word.selectionStart() + 1); // inside the word, after its first letter
    const QRect letter = view->cursorRect(word);
    EXPECT_GE(letter.left(), 0);
    EXPECT_LE(letter.right(), view->viewport()->width());
}

// Pages are numbered in the order they are written: the upper right and left pages are temp1 and
// temp2, and the lower half's second report gives temp3 and temp4.
TEST_F(CCompareDlgTest, LoadingAndSwitchingSidesNavigateTheViews)
{
    const auto dialog = Open();
    // Left before any report: no view changes, the picture texts stay empty.
    Click(*dialog, IDC_LEFT_EYE);
    EXPECT_EQ(dialog->HalfAt(0).view->LocationURL(), QStringLiteral("about:blank"));
    EXPECT_TRUE(dialog->GetDlgItemText(IDC_UPPER_PICTURE_NAME).isEmpty());
    // Switching back to the right eye makes the row clicks below load right-eye pages first.
    Click(*dialog, IDC_RIGHT_EYE);

    ClickRow(*dialog, 0, 0);
    const CCompareDlg::Half& upper = dialog->HalfAt(0);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_UPPER_NAME), QStringLiteral("20240305091500.rpt"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_UPPER_PICTURE_NAME), QStringLiteral("right1"));
    EXPECT_EQ(upper.view->LocationURL(), m_folder.File(QStringLiteral("temp1.html")));
    EXPECT_TRUE(upper.rightLoaded && upper.right);
    EXPECT_TRUE(upper.view->toPlainText().contains(QStringLiteral("Stomach")));

    // The same report in the lower half gives the same half.
    ClickRow(*dialog, 1, 0);
    EXPECT_EQ(dialog->HalfAt(1).view->toPlainText(), upper.view->toPlainText());
    // The 6 March report has no picture paths, yet its page is still written and shown.
    ClickRow(*dialog, 1, 1); // no pictures: empty texts, the page still shown
    EXPECT_TRUE(dialog->GetDlgItemText(IDC_LOWER_PICTURE_NAME).isEmpty());
    EXPECT_EQ(dialog->HalfAt(1).view->LocationURL(), m_folder.File(QStringLiteral("temp3.html")));

    Click(*dialog, IDC_LEFT_EYE);
    EXPECT_EQ(dialog->Side(), ComparedEye::Left);
    EXPECT_EQ(upper.view->LocationURL(), m_folder.File(QStringLiteral("temp2.html")));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_UPPER_PICTURE_NAME), QStringLiteral("left1"));
    EXPECT_EQ(dialog->HalfAt(1).view->LocationURL(), m_folder.File(QStringLiteral("temp4.html")));

    // Painting only paints: a view is not navigated again, so a page gone from the disk stays
    // shown.
    const QString shown = upper.view->toPlainText();
    // The left page is deleted before a repaint; unchanged view text shows that painting does not
    // reload the view's page.
    QFile::remove(m_folder.File(QStringLiteral("temp2.html")));
    dialog->show();
    dialog->repaint();
    QApplication::processEvents();
    EXPECT_EQ(upper.view->toPlainText(), shown);
}

// Focus only moves into a list inside an active window, so the test waits for activation first.
TEST_F(CCompareDlgTest, UpAndDownMoveEachHalfOnItsOwn)
{
    const auto dialog = Open();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Focus is given to the half's view, and the key goes to whatever widget then holds focus,
    // which is the way a real key press travels.
    const auto key = [&](int half, Qt::Key k) {
        dialog->HalfAt(half).list->View()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), k);
    };
    key(1, Qt::Key_Down);
    EXPECT_EQ(dialog->HalfAt(1).currentRow, 0);
    EXPECT_EQ(dialog->HalfAt(0).currentRow, -1);
    // With two rows, the third Down stays on the last row, row 1.
    key(1, Qt::Key_Down);
    key(1, Qt::Key_Down);
    EXPECT_EQ(dialog->HalfAt(1).currentRow, 1);
    // Up in the upper half, which has no current row, leaves it without one; the lower half keeps
    // its row.
    key(0, Qt::Key_Up);
    EXPECT_EQ(dialog->HalfAt(0).currentRow, -1);
}

TEST_F(CCompareDlgTest, NoReportFolderIsSaid)
{
    // With the report folder gone before the dialog opens, exactly one message is expected and
    // nothing else.
    QDir(m_reportFolder).removeRecursively();
    Open();
    EXPECT_EQ(
        m_prompts.messages(), QStringList { QStringLiteral("This client has no reports yet.") });
}

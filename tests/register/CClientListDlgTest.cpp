/*
 * Checks the client dialog of CClientListDlg for user 007, whose register 007.ini maps each client
 * name to an ID in [Name] and keeps each client's fields in a section named by that ID. Tests open
 * the dialog on a register written by WriteClients or by hand, then look at the full list, the
 * search results, the fields loaded from a row and what Select hands back in m_state. They also
 * check when the register is written: a Year out of range is stored clamped, an unchanged register
 * is never rewritten, and one changed by another program is read again. AgeOf computes the
 * expected age from today's date, so the checks hold on any day.
 */
#include "register/CClientListDlg.h"

#include "DialogFixture.h"
#include "controls/CSortListCtrl.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/ClientListDialog.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ClientListDialog;

namespace {

class ClientListDlgTest : public RegisterDialogTest
{
protected:
    ClientListDlgTest()
    {
        // The register and the client folders are found through the user ID and folder set here,
        // so Reg names 007.ini in the test folder.
        m_state.m_strUserID = QStringLiteral("007");
        m_state.m_strUserFolder = m_state.m_strAppFolder + QStringLiteral("007");
    }

    QString Reg() const { return m_folder.File(QStringLiteral("007.ini")); }

    // Anna (May 1975), Ben (male, a stored Year out of range), Hanna, Mayra (May 1980).
    void WriteClients()
    {
        // Ben's Year of 140 is out of range and is expected to be stored back as 129 once the
        // register is read.
        WriteIni(m_folder, QStringLiteral("007.ini"),
            QStringLiteral("[CustomerID]\nlastID=004\n"
                           "[Name]\nAnna=001\nBen=002\nHanna=003\nMayra=004\n"
                           "[001]\nName=Anna\nSex=Female\nYear=55\nMonth=4\nSortedID=0001\n"
                           "Reference=R-1\nCreation Date=01/02/2024\nAddress1=Mill Road 1\n"
                           "[002]\nName=Ben\nSex=Male\nYear=140\nMonth=2\nSortedID=0002\n"
                           "[003]\nName=Hanna\nSex=Female\nYear=60\nMonth=0\nSortedID=0003\n"
                           "[004]\nName=Mayra\nSex=Female\nYear=60\nMonth=4\nSortedID=0004\n"));
    }

    std::unique_ptr<CClientListDlg> Open()
    {
        auto dialog = std::make_unique<CClientListDlg>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static CSortListCtrl& List(CDialog& dialog, int id)
    {
        return *dialog.GetDlgItem<CSortListCtrl>(id);
    }

    static QStringList Column(CDialog& dialog, int id, int column)
    {
        QStringList texts;
        for (int row = 0; row < List(dialog, id).GetItemCount(); ++row)
            texts.append(List(dialog, id).GetItemText(row, column));
        return texts;
    }

    static void ClickRow(CDialog& dialog, int id, int row)
    {
        QTreeView* view = List(dialog, id).ReportView();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void Search(CDialog& dialog, const QString& text)
    {
        dialog.SetDlgItemText(IDC_SEARCH_TEXT, text);
        Click(dialog, IDC_START);
    }

    static QString AgeOf(int year, int month)
    {
        // The same ClientAge call with today's date gives the value the dialog shows, whatever day
        // the test runs.
        const QDate today = QDate::currentDate();
        return QString::number(ClientAge(year, month, today.year(), today.month()));
    }
};

TEST_F(ClientListDlgTest, ListsEveryClientInRegisterOrderAndStoresClampedBirthYears)
{
    WriteClients();
    auto dialog = Open();
    EXPECT_EQ(Column(*dialog, IDC_CLIENT_LIST, 1),
        QStringList({ QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Hanna"),
            QStringLiteral("Mayra") }));
    // Column 0 shows SortedID, column 2 the Reference and column 3 the Creation Date.
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemText(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemText(0, 2), QStringLiteral("R-1"));
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemText(0, 3), QStringLiteral("01/02/2024"));
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetColumnHeading(1),
        Say(QStringLiteral("ClientListDlg"), QStringLiteral("Clientname")));
    // Merely listing the clients has already written Ben's Year back, clamped to 129.
    EXPECT_EQ(
        ReadValue(Reg(), QStringLiteral("002"), QStringLiteral("Year")), QStringLiteral("129"));
    // Nothing is loaded yet, so there is nothing to select.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDOK));
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_SEARCH_TYPE));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_SORTED_ID), QString());
}

TEST_F(ClientListDlgTest, SearchFindsNamesAndBirthdaysApart)
{
    WriteClients();
    auto dialog = Open();
    struct Case
    {
        const char* text;
        QStringList names;
    };
    // The cases run in order on one dialog; each search replaces the results of the one before.
    const Case cases[] = {
        { "", { "Anna", "Ben", "Hanna", "Mayra" } }, // every client once, in register order
        { "Ann", { "Anna" } }, // letter case counts
        { "?nna", { "Anna", "Hanna" } }, { "1975", { "Anna" } }, // "May 1975": the birthday text
        { "May", { "Anna", "Mayra", "Mayra" } }, // Mayra's name and birthday both match
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(*dialog, QString::fromUtf8(c.text));
        EXPECT_EQ(Column(*dialog, IDC_RESULT_LIST, 1), c.names);
    }
    // Anna's Year 55 and Month 4 are shown as the translated May followed by 1975.
    EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, 2),
        Say(QStringLiteral("ClientListDlg"), QStringLiteral("may")) + QStringLiteral(" 1975"));
    EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, 3), QStringLiteral("Female"));
}

// A search is expected to read every client of the register, including those it does not list.
TEST_F(ClientListDlgTest, SearchJudgesEveryClientAndShowsTheRowsItFinds)
{
    // A name beyond ASCII, a damaged Year and an empty Month, a [Name] line whose id is none.
    WriteIni(m_folder, QStringLiteral("007.ini"),
        QStringLiteral("[Name]\nAnna=001\nBen=002\nJens Müller=005\nGhost=x5\n"
                       "[001]\nName=Anna\nSex=Female\nYear=55\nMonth=4\nSortedID=0001\n"
                       "Address1=Mill Road 1|Flat 2\n"
                       "[002]\nName=Ben\nSex=Male\nYear=60\nMonth=2\nSortedID=0002\n"
                       "[005]\nName=Jens Müller\nSex=Male\nYear= 12abc\nMonth=\nSortedID=0003\n"
                       "Address1=Straße 5\n"));
    auto dialog = Open();
    // Changed since the list was filled: a search that does not list Ben stores his Year
    // clamped all the same.
    CIni ini;
    ini.SetFile(Reg());
    // Written after the dialog opened, so only a search can be what later clamps this value to
    // 129.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("002"), QStringLiteral("Year"), QStringLiteral("140")));
    const QString january = Say(QStringLiteral("ClientListDlg"), QStringLiteral("january"));
    struct Case
    {
        const char* text;
        QStringList row; // of the one client found
    };
    const Case cases[] = {
        { "Mü", { "0003", "Jens Müller", january + " 1932", "Male", "Straße 5" } },
        { "1932", { "0003", "Jens Müller", january + " 1932", "Male", "Straße 5" } },
        { "Flat", {} },
        { "Gho", { "", "Ghost", january + " 1970", "", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(*dialog, QString::fromUtf8(c.text));
        ASSERT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemCount(), c.row.isEmpty() ? 0 : 1);
        for (int column = 0; column < c.row.size(); ++column)
            EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, column), c.row[column]);
    }
    EXPECT_EQ(
        ReadValue(Reg(), QStringLiteral("002"), QStringLiteral("Year")), QStringLiteral("129"));
    Search(*dialog, QStringLiteral("Anna"));
    EXPECT_EQ(
        List(*dialog, IDC_RESULT_LIST).GetItemText(0, 4), QStringLiteral("Mill Road 1\r\nFlat 2"));
    Search(*dialog, QString());
    // An empty search lists every [Name] entry in the register's order, Ghost among them.
    EXPECT_EQ(Column(*dialog, IDC_RESULT_LIST, 1),
        QStringList({ QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Jens Müller"),
            QStringLiteral("Ghost") }));
}

TEST_F(ClientListDlgTest, BirthdayTextsFollowTheLanguageIndex)
{
    WriteClients();
    // Language index 3 puts the year first and the month text right after it, with no space.
    m_state.m_nLanguage = 3;
    auto dialog = Open();
    Search(*dialog, QStringLiteral("Anna"));
    EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, 2),
        QStringLiteral("1975") + Say(QStringLiteral("ClientListDlg"), QStringLiteral("may")));
}

TEST_F(ClientListDlgTest, ClicksAndArrowKeysLoadTheClientTheListShows)
{
    WriteClients();
    auto dialog = Open();
    QTreeView* view = List(*dialog, IDC_CLIENT_LIST).ReportView();
    ClickRow(*dialog, IDC_CLIENT_LIST, 1);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Ben"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_SORTED_ID), QStringLiteral("0002"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_ID), QStringLiteral("002"));
    // Ben's age comes from the clamped Year of 129, not the stored 140.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_AGE), AgeOf(129, 2));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_SEX), QStringLiteral("Male"));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDOK));

    struct Case
    {
        Qt::Key key;
        const char* name;
    };
    // Down on the last row and Up on the first leave the client unchanged, and the fields still
    // show it.
    const Case cases[] = { { Qt::Key_Down, "Hanna" }, { Qt::Key_End, "Mayra" },
        { Qt::Key_Down, "Mayra" }, { Qt::Key_Home, "Anna" }, { Qt::Key_Up, "Anna" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(view, c.key);
        EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_NAME), QLatin1String(c.name));
        EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemText(view->currentIndex().row(), 1),
            QLatin1String(c.name));
    }

    // A sort moves the highlighted client; a click beside the rows loads that client again.
    ClickRow(*dialog, IDC_CLIENT_LIST, 1);
    // The sort moves Ben off row 1; the field is cleared first, so the click beside the rows has
    // to load him again.
    List(*dialog, IDC_CLIENT_LIST).Sort(1, false);
    dialog->SetDlgItemText(IDC_CLIENT_NAME, QString());
    // The click lands near the bottom of the viewport, below the last row, where no row sits.
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Ben"));

    // The search results load the same way; the fields show the client loaded last.
    Search(*dialog, QStringLiteral("May"));
    // Row 1 of the May results is Mayra's name match, and it loads her as the main list would.
    ClickRow(*dialog, IDC_RESULT_LIST, 1);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Mayra"));
}

// A name too long for its label shows on the label's one line, shortened with "…": never wrapped
// onto a second line that the label cuts in half.
TEST_F(ClientListDlgTest, ALongNameShowsOnItsOneLine)
{
    // Long and beyond ASCII, so the text cannot fit the label at its width.
    const QString name = QStringLiteral("Marie-Éléonore Łukasiewicz-Ødegård de Saint-Exupéry");
    WriteIni(m_folder, QStringLiteral("007.ini"),
        QStringLiteral("[CustomerID]\nlastID=001\n[Name]\n%1=001\n[001]\nName=%1\nSex=Female\n"
                       "Year=55\nMonth=4\nSortedID=0001\n")
            .arg(name));
    auto dialog = Open();
    ClickRow(*dialog, IDC_CLIENT_LIST, 0);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_NAME), name);

    QWidget* label = dialog->GetDlgItem(IDC_CLIENT_NAME);
    // The label is drawn to an image, so the test measures what is shown, not the text it holds.
    const QImage shown = label->grab().toImage();
    int top = shown.height(), bottom = -1, left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (QColor(shown.pixel(x, y)).lightness() < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0);
    // Ink no taller than the font's line height means the name was drawn on a single line.
    EXPECT_LE(bottom - top + 1, label->fontMetrics().height()); // one line
    // More than three quarters of the width shows the name was shortened only as far as the label
    // needs.
    EXPECT_GT(right - left, label->width() * 3 / 4); // as long as the label allows
}

TEST_F(ClientListDlgTest, SelectHandsTheClientToTheMainWindowAndMakesItsFolders)
{
    WriteClients();
    m_state.m_strClientName = QStringLiteral("before");
    const int result = WhileModal(
        [&] {
            CClientListDlg dialog(m_state);
            return dialog.DoModal();
        },
        [](CDialog& dialog) {
            // Without a loaded client Select is off and does nothing.
            RealInput::Click(dialog.GetDlgItem(IDOK));
            EXPECT_TRUE(dialog.isVisible());
            ClickRow(dialog, IDC_CLIENT_LIST, 0);
            Click(dialog, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("Anna"));
    EXPECT_EQ(m_state.m_strClientID, QStringLiteral("001"));
    EXPECT_EQ(m_state.m_strClientSortedID, QStringLiteral("0001"));
    EXPECT_EQ(m_state.m_strClientSex, QStringLiteral("Female"));
    // The age handed over is the one for Anna's Year 55 and Month 4.
    EXPECT_EQ(m_state.m_strClientAge, AgeOf(55, 4));
    EXPECT_EQ(m_state.m_strClientFolder, m_folder.File(QStringLiteral("007/001")));
    EXPECT_TRUE(m_state.m_strClientPhoto.isEmpty());
    // Select makes the client's four folders under 007/001.
    for (const char* sub : { "iris", "skin", "hair", "report" })
        EXPECT_TRUE(
            QFileInfo(m_folder.File(QStringLiteral("007/001/") + QLatin1String(sub))).isDir())
            << sub;
}

TEST_F(ClientListDlgTest, DoubleClickSelectsAndCancelChangesNothing)
{
    WriteClients();
    m_state.m_strClientName = QStringLiteral("before");
    EXPECT_EQ(WhileModal([&] { return CClientListDlg(m_state).DoModal(); },
                  [](CDialog& dialog) {
                      // Row 3 loads Mayra, but Cancel must leave m_state as it was and make no
                      // folder for her.
                      ClickRow(dialog, IDC_CLIENT_LIST, 3);
                      Click(dialog, IDCANCEL);
                  }),
        IDCANCEL);
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("before"));
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("007/004"))));

    EXPECT_EQ(WhileModal([&] { return CClientListDlg(m_state).DoModal(); },
                  [](CDialog& dialog) {
                      QTreeView* view = List(dialog, IDC_CLIENT_LIST).ReportView();
                      const QRect cell = view->visualRect(view->model()->index(3, 1));
                      // A double click on a row loads that client and selects it, closing the
                      // dialog with OK.
                      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                  }),
        IDOK);
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("Mayra"));
}

TEST_F(ClientListDlgTest, ListingAndSearchingAnUnchangedRegisterRewritesNothing)
{
    WriteClients();
    CIni ini;
    ini.SetFile(Reg());
    // Ben's Year is clamped beforehand, so reading the register finds nothing to change.
    ini.WriteString(QStringLiteral("002"), QStringLiteral("Year"), QStringLiteral("129"));
    const QByteArray before = TempFolder::Read(Reg());
    // The file time is kept as well as the bytes, so even a rewrite of identical content is
    // caught.
    const QDateTime modified = QFileInfo(Reg()).lastModified();
    auto dialog = Open();
    Search(*dialog, QStringLiteral("n"));
    ClickRow(*dialog, IDC_CLIENT_LIST, 0);
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_EQ(QFileInfo(Reg()).lastModified(), modified);
}

TEST_F(ClientListDlgTest, ARegisterChangedByAnotherWriterIsReadAgain)
{
    WriteClients();
    auto dialog = Open();
    Search(*dialog, QStringLiteral("Anna"));
    ASSERT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, 4), QStringLiteral("Mill Road 1"));

    // Another program rewrites the register in place, the same size, and sets its times back.
    QByteArray text = TempFolder::Read(Reg());
    for (const char* from : { "Mill Road 1", "R-1" }) {
        // The register is stored as UTF-16LE, so the texts are searched in that form.
        const QByteArray original = Utf16le(QString::fromLatin1(from), false);
        QByteArray changed = original;
        // In UTF-16LE the last character's low byte sits at size minus 2, so this turns the final
        // 1 into 2 and keeps the length.
        changed[changed.size() - 2] = '2';
        ASSERT_TRUE(text.contains(original));
        text.replace(original, changed);
    }
    const QByteArray native = QFile::encodeName(Reg());
    // Value-initialised so every field of the stat record starts at zero.
    struct stat before
    {
    };
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    QFile file(Reg());
    // Opened for read and write, not write only, so the file is overwritten in place without being
    // truncated first.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The new text must be exactly the old size, so the size alone cannot show the change.
    ASSERT_EQ(file.write(text), before.st_size);
    file.close();
    const timespec times[2] = { before.st_atim, before.st_mtim };
    // The old access and change times are set back, so the file looks untouched by its size and
    // times.
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);

    Search(*dialog, QStringLiteral("Anna"));
    // The search still shows the new address, so the dialog noticed the change without a size or
    // time difference.
    EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemText(0, 4), QStringLiteral("Mill Road 2"));
    // A new dialog must list the changed Reference as well.
    dialog = Open();
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemText(0, 2), QStringLiteral("R-2"));
}

TEST_F(ClientListDlgTest, WithoutARegisterNothingIsListedOrSelected)
{
    // With no register file the lists stay empty and nothing can be loaded.
    auto dialog = Open();
    EXPECT_EQ(List(*dialog, IDC_CLIENT_LIST).GetItemCount(), 0);
    Search(*dialog, QString());
    EXPECT_EQ(List(*dialog, IDC_RESULT_LIST).GetItemCount(), 0);
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDOK));
    // Opening and searching must not create the register.
    EXPECT_FALSE(QFileInfo::exists(Reg()));
}

} // namespace

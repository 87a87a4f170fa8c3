/*
 * Exercises the CSV export dialog end to end over a temporary data folder. The fixture registers
 * one user and one client created today, with a picture for that client and another under an id no
 * client file names, so an export of today's window has known content. Tests drive the dialog by
 * direct calls or through RealInput and wait on its worker for export and import. They then read
 * the output folder, the zip bundle, the list control and the scripted prompts. The handler for
 * opening files is replaced in some tests and cleared by the fixture's destructor.
 */
#include "register/CCvsExport.h"

#include "DialogFixture.h"
#include "controls/CSortListCtrl.h"
#include "core/DataText.h"
#include "core/Language.h"
#include "platform/shell/OpenWithDefaultProgram.h"
#include "platform/ui/LayerLanguage.h"
#include "platform/zip/Zip.h"
#include "resources/dialogs/CvsExportDialog.h"
#include "support/FileSizeLimit.h"
#include "support/RealInput.h"

#include <QBrush>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <set>

using namespace CvsExportDialog;

namespace {

class CvsExportDialogTest : public RegisterDialogTest
{
protected:
    CvsExportDialogTest()
    {
        // Login anna maps to user id 001, so the client file is 001.ini and picture paths start
        // with 001/.
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[Name]\nanna=Anna Berg\n[UserID]\nanna=001\n"));
        CIni clients;
        clients.SetFile(m_state.m_strAppFolder + QStringLiteral("001.ini"));
        // Client 003, named Mira, gets today's creation date in day/month/year form without
        // leading zeros, which puts it inside the window when both pickers show today.
        clients.WriteString(QStringLiteral("Name"), QStringLiteral("Mira"), QStringLiteral("003"));
        clients.WriteString(QStringLiteral("003"), QStringLiteral("Creation Date"),
            QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
        // The 3000 bytes under the registered client are expected in the bundle; the file under
        // 004, a client no ini names, must stay out of it.
        m_folder.Write(QStringLiteral("001/003/iris/R1.jpg"), QByteArray(3000, 'j'));
        m_folder.Write(QStringLiteral("001/004/iris/R2.jpg"), "not exported");
    }

    // The handler in the first export test captures a local by reference; left set, a later test
    // could call it after that local is gone.
    ~CvsExportDialogTest() override { SetOpenWithDefaultProgramHandler({}); }

    // Lets tests pass plain C string section and key names.
    QString Say(const char* section, const char* key) const
    {
        return RegisterDialogTest::Say(QLatin1String(section), QLatin1String(key));
    }

    // Modeless dialog shown at once; the caller owns it.
    std::unique_ptr<CCvsExport> Open()
    {
        auto dialog = std::make_unique<CCvsExport>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        return dialog;
    }

    static CSortListCtrl& List(CCvsExport& dialog)
    {
        return *dialog.GetDlgItem<CSortListCtrl>(IDC_EXPORT_LIST);
    }

    // Returns bare file names, so callers prepend m_strCsvOutputFolder to build full paths.
    QStringList Exports(const char* pattern) const
    {
        return QDir(m_state.m_strCsvOutputFolder)
            .entryList({ QLatin1String(pattern) }, QDir::Files);
    }
};

TEST_F(CvsExportDialogTest, ExportNeedsAUnitAndAnOperator)
{
    auto dialog = Open();
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_CANCEL_RUN));
    // The first click, with no unit, gives nounit; the second, with a unit but no operator, gives
    // nooperator.
    Click(*dialog, IDC_EXPORT);
    dialog->SetDlgItemText(IDC_UNIT, QStringLiteral("Room 2"));
    Click(*dialog, IDC_EXPORT);
    EXPECT_EQ(m_prompts.messages(),
        (QStringList { Say("CVSDlg", "nounit"), Say("CVSDlg", "nooperator") }));
    // Both refusals happen before the output folder is even created.
    EXPECT_FALSE(QFileInfo::exists(m_state.m_strCsvOutputFolder));
}

TEST_F(CvsExportDialogTest, ExportImportAndOpenAnExport)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->GetDlgItemText(IDC_OUTPUT_FOLDER), m_state.m_strCsvOutputFolder);
    // The comma inside the unit checks that the value survives the comma-separated header and
    // comes back whole in the list's third column.
    dialog->SetDlgItemText(IDC_UNIT, QStringLiteral("Room 2, east"));
    dialog->SetDlgItemText(IDC_OPERATOR, QStringLiteral("Anna"));
    // Both pickers on today: today's clients are in the window.
    Click(*dialog, IDC_EXPORT);
    // Export runs on a worker; the status text and the list are read only after it finishes.
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(IDC_FILE_TEXT), Say("BackupDlg", "string_backupFinish"));
    ASSERT_EQ(Exports("*.cvs").size(), 1);
    ASSERT_EQ(Exports("*.zip").size(), 1);
    ASSERT_EQ(List(*dialog).GetItemCount(), 1);
    EXPECT_EQ(List(*dialog).GetItemText(0, 0), Exports("*.cvs")[0]);
    EXPECT_EQ(List(*dialog).GetItemText(0, 2), QStringLiteral("Room 2, east"));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDOK));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_CANCEL_RUN));

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(m_state.m_strCsvOutputFolder + Exports("*.zip")[0]));
    QStringList names;
    for (quint64 i = 0; i < reader.Count(); ++i)
        names << reader.Entry(i).name;
    // The bundle holds the user file, the client file and only the registered client's picture, in
    // that order.
    EXPECT_EQ(names, (QStringList { "User.ini", "001.ini", "001/003/iris/R1.jpg" }));
    reader.Close();

    // Re-reading the folder shows the same row from the file.
    dialog->RefreshList();
    ASSERT_EQ(List(*dialog).GetItemCount(), 1);
    EXPECT_EQ(List(*dialog).GetItemText(0, 2), QStringLiteral("Room 2, east"));

    // Import puts the bundle's copies back.
    m_folder.Write(QStringLiteral("001/003/iris/R1.jpg"), "changed");
    // Selecting row 0 makes it the export that GetSelectedName and Import use; the picture was
    // just overwritten, so the 3000-byte content checked afterwards can come only from the bundle.
    List(*dialog).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(dialog->GetSelectedName(), Exports("*.cvs")[0]);
    Click(*dialog, IDC_IMPORT);
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(IDC_FILE_TEXT), Say("BackupDlg", "string_RestoreFinish"));
    EXPECT_EQ(TempFolder::Read(m_folder.File(QStringLiteral("001/003/iris/R1.jpg"))),
        QByteArray(3000, 'j'));

    QString opened;
    // The handler records the path and reports success, so no message is expected.
    SetOpenWithDefaultProgramHandler([&](const QString& path) {
        opened = path;
        return true;
    });
    // A hand-built NM_DBLCLK notification for row 0 of the export list, sent without any mouse
    // input.
    Notification doubleClick;
    doubleClick.id = IDC_EXPORT_LIST;
    doubleClick.code = NM_DBLCLK;
    doubleClick.item = 0;
    dialog->SendNotification(doubleClick);
    EXPECT_EQ(opened, m_state.m_strCsvOutputFolder + Exports("*.cvs")[0]);
}

// Where no program shows the export, a double click tells the user where it is, as the PDF
// export does; an export whose file has gone since the list was read is left alone.
TEST_F(CvsExportDialogTest, WithoutAProgramForTheExportTheUserIsToldWhereItIs)
{
    // The export is written straight into the output folder as UTF-16LE text with CRLF line ends,
    // giving the five header lines the list reads.
    const QString name = QStringLiteral("20250101090000.cvs");
    m_folder.Write(QStringLiteral("cvsOutput/") + name,
        Utf16le(QStringLiteral("Date,01/01/2025\r\nUnit,Room 2\r\nOperator,Anna\r\n"
                               "Start date, 1/ 1/2025\r\nEnd date, 1/ 1/2025\r\n")));
    // Every open attempt fails, as when no program takes the file type.
    SetOpenWithDefaultProgramHandler([](const QString&) { return false; });
    auto dialog = Open();
    // Real mouse input needs the dialog shown and active; RealInput reports whether it managed
    // that.
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    QTreeView* view = List(*dialog).ReportView();
    ASSERT_EQ(view->model()->rowCount(), 1);
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    const QString path = m_state.m_strCsvOutputFolder + name;
    // The message is the cvsnoviewer text, a newline and the full path as IsolatedData wraps it,
    // shown as information with only an OK button.
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say("CVSDlg", "cvsnoviewer") + QLatin1Char('\n') + IsolatedData(path) });
    EXPECT_EQ(m_prompts.asked().back().flags, unsigned(MB_OK | MB_ICONINFORMATION));

    // With the file removed, the second double click adds no message and the count stays at one.
    ASSERT_TRUE(QFile::remove(path));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(m_prompts.messages().size(), 1);
}

TEST_F(CvsExportDialogTest, AnExportThatCannotBeWrittenLeavesNeitherFile)
{
    // The output folder's place is taken by a file.
    m_folder.Write(QStringLiteral("cvsOutput"), "a file");
    // With a regular file named cvsOutput where the output folder belongs, the export cannot
    // create its folder.
    auto dialog = Open();
    dialog->SetDlgItemText(IDC_UNIT, QStringLiteral("Room 2"));
    dialog->SetDlgItemText(IDC_OPERATOR, QStringLiteral("Anna"));
    Click(*dialog, IDC_EXPORT);
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(IDC_FILE_TEXT), Say("BackupDlg", "string_backupError"));
    // The file it could not write is named in full in a message box.
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // The message opens with the error text, a newline and one character before the path, then the
    // output folder, so the path is given from its start.
    EXPECT_TRUE(m_prompts.messages()[0].startsWith(Say("BackupDlg", "string_backupError")
        + QLatin1Char('\n') + QChar(0x2066) + m_state.m_strCsvOutputFolder));
    // Nothing was added to the list and Export is enabled again, so the user can retry.
    EXPECT_EQ(List(*dialog).GetItemCount(), 0);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_EXPORT));
}

TEST_F(CvsExportDialogTest, AFailedExportShowsItsWholeReasonWithTheLongPath)
{
    // 60000 bytes of seeded pseudo-random data under client 003: random bytes hardly compress, so
    // the bundle must grow past the 30000-byte limit below. fillRange fills 60000 / 4 = 15000
    // words, and the fixed seed makes each run write the same bytes.
    QByteArray noise(60000, '\0');
    QRandomGenerator(8).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    m_folder.Write(QStringLiteral("001/003/iris/R2.jpg"), noise);
    // Two nested 100-character folder names give a long path for both the message and the status
    // line.
    const QString folder = m_folder.File(QStringLiteral("exports/") + QString(100, QLatin1Char('a'))
        + QLatin1Char('/') + QString(100, QLatin1Char('b')));
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    // The next folder prompt answers with that folder, so the Location click moves the output
    // there.
    m_prompts.AnswerFolder(folder);
    RealInput::Click(dialog->GetDlgItem(IDC_LOCATION));
    for (const auto& [id, text] :
        { std::pair { IDC_UNIT, "Room 2" }, std::pair { IDC_OPERATOR, "Anna" } }) {
        RealInput::Click(dialog->GetDlgItem(id));
        RealInput::Type(QLatin1String(text));
    }
    {
        FileSizeLimit limit(30000); // the disk fills up half way through the bundle
        // The limit holds only inside this block; ASSERT stops the test if it could not be set,
        // since the export would then succeed.
        ASSERT_TRUE(limit.active());
        RealInput::Click(dialog->GetDlgItem(IDC_EXPORT));
        dialog->WaitForWorker();
    }
    // A failed export leaves neither the CSV nor a partial zip in the folder.
    EXPECT_TRUE(QDir(folder).isEmpty());

    // The status line shows its end text whole; the reason, naming the bundle, is in a box.
    auto* status = dialog->GetDlgItem<QLabel>(IDC_FILE_TEXT);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), Say("BackupDlg", "string_backupError"));
    // The status text must fit in the label's width, so the long path has to stay out of it.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    const QStringList messages = m_prompts.messages();
    ASSERT_EQ(messages.size(), 1);
    // The message names the bundle by its full path under the new folder; the check on .zip
    // followed by one closing character and a colon shows the reason follows the file name.
    EXPECT_TRUE(messages[0].startsWith(Say("BackupDlg", "string_backupError") + QLatin1Char('\n')
        + QChar(0x2066) + folder + QLatin1Char('/')))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(".zip") + QChar(0x2069) + QStringLiteral(": ")))
        << messages[0].toStdString();
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_EXPORT));
}

// The bytes this process has read so far.
qint64 BytesRead()
{
    // rchar in /proc/self/io is the Linux count of bytes this process has passed through read
    // calls, cache hits included. A line such as "rchar: 4096" gives mid(6) " 4096", trimmed to
    // 4096; without the file or the line, -1 is returned.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

TEST_F(CvsExportDialogTest, TheListReadsOnlyTheHeaderOfAnExport)
{
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    // An export whose body is 64 MB (a sparse file: no disk is used).
    const QString exports = m_folder.File(QStringLiteral("exports"));
    // The header is six CRLF lines in UTF-16LE; everything beyond it is the zeros that resize
    // adds.
    const QString path = m_folder.Write(QStringLiteral("exports/20250301093000.cvs"),
        Utf16le(
            QStringLiteral("Date,01/03/2025\r\nUnit,Front desk\r\nOperator,Anna Berg\r\n"
                           "Start Date, 1/ 1/2025\r\nEnd Date, 1/ 3/2025\r\nUserLoginName\r\n")));
    // resize extends the file to 64 MiB, 67108864 bytes, without writing them, so reading the
    // whole file would push the counter far past the limit checked after the click.
    ASSERT_TRUE(QFile::resize(path, 64 * 1024 * 1024));
    m_prompts.AnswerFolder(exports);
    // The counter is read just before the Location click, which makes the dialog list the new
    // folder.
    const qint64 before = BytesRead();
    ASSERT_GE(before, 0);
    RealInput::Click(dialog->GetDlgItem(IDC_LOCATION));
    // Fewer than 1 MiB read from a 64 MiB file means that only the header was read.
    EXPECT_LT(BytesRead() - before, 1024 * 1024);
    ASSERT_EQ(List(*dialog).GetItemCount(), 1);
    // The columns are the file name, then the Date, Unit and Operator values and both date values
    // as written, leading spaces kept; the UserLoginName line gives no column.
    const QStringList want = { QStringLiteral("20250301093000.cvs"), QStringLiteral("01/03/2025"),
        QStringLiteral("Front desk"), QStringLiteral("Anna Berg"), QStringLiteral(" 1/ 1/2025"),
        QStringLiteral(" 1/ 3/2025") };
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(List(*dialog).GetItemText(0, column), want[column]) << column;
}

} // namespace

namespace {

// True when no character is a digit outside ASCII 0 to 9; characters that are not digits do not
// count. "12/3" gives true, while a string holding an Arabic-Indic digit gives false. An empty
// string gives true, so callers also test for emptiness.
bool LatinDigitsOnly(const QString& text)
{
    return std::none_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && (c < u'0' || c > u'9'); });
}

// The date pickers' calendars in the program's language: in Arabic the calendar runs right to
// left, its week starting on the language's first day (Saturday) and its weekend the language's
// (Friday and Saturday), as the user pops it open. Its days and the picker's date are written in
// the Latin digits of the rest of the program (the list's rows, the export's lines).
TEST_F(CvsExportDialogTest, ACalendarRunsInTheLanguagesDirectionFromItsFirstDay)
{
    // A language number, the layout direction expected for it and its expected weekend days.
    struct Case
    {
        int language;
        Qt::LayoutDirection direction;
        std::set<Qt::DayOfWeek> weekend;
    };
    const Case cases[] = { { 8, Qt::RightToLeft, { Qt::Friday, Qt::Saturday } },
        { 6, Qt::LeftToRight, { Qt::Saturday, Qt::Sunday } } };
    // Resets the program language however the test ends, including an ASSERT returning early, so
    // later tests run in the default language.
    struct BackToEnglish
    {
        ~BackToEnglish() { LayerLanguage::Reset(); }
    } backToEnglish;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyProgramLanguage(c.language, m_state.m_iniLanguage);
        // The expected first day and day names come from that language's locale, so no case fixes
        // them by hand.
        const QLocale locale(LanguageFor(c.language).locale);
        auto dialog = Open();
        ASSERT_TRUE(RealInput::ShowActive(*dialog));
        for (int id : { IDC_START_DATE, IDC_END_DATE }) {
            auto* picker = dialog->GetDlgItem<QDateEdit>(id);
            // A click on the picker's arrow, at its right end.
            QTest::mouseClick(
                picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
            const QCalendarWidget* calendar = picker->calendarWidget();
            ASSERT_NE(calendar, nullptr);
            // The popup opens asynchronously, so the test waits up to one second for it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }, 1000));
            EXPECT_EQ(calendar->layoutDirection(), c.direction);
            EXPECT_EQ(calendar->firstDayOfWeek(), locale.firstDayOfWeek());
            // The first column of the week heads the days with that day's name.
            const auto* days = calendar->findChild<QTableView*>();
            ASSERT_NE(days, nullptr);
            EXPECT_EQ(days->model()->index(0, 0).data().toString(),
                locale.dayName(locale.firstDayOfWeek(), QLocale::ShortFormat));
            // The weekend's days are marked in each week, the others not; the third week lies
            // within the month, where no day is greyed as another month's.
            const QAbstractItemModel* month = days->model();
            for (int column = 0; column < 7; ++column) {
                // Maps a column to Qt's Monday=1 to Sunday=7 numbering, counting from the locale's
                // first day. With Saturday (6) first, column 0 gives (5 + 0) % 7 + 1 = 6, and
                // column 2 gives (5 + 2) % 7 + 1 = 1, Monday.
                const int day = (int(locale.firstDayOfWeek()) - 1 + column) % 7 + 1;
                SCOPED_TRACE(day);
                // Row 0 of the model is the header row of short day names.
                EXPECT_EQ(month->index(0, column).data().toString(),
                    locale.dayName(day, QLocale::ShortFormat));
                const QVariant ink = month->index(3, column).data(Qt::ForegroundRole);
                // The foreground can come back as a QColor or as a QBrush; both are reduced to a
                // colour so the red weekend mark can be compared.
                const QColor colour = ink.typeId() == QMetaType::QColor
                    ? ink.value<QColor>()
                    : ink.value<QBrush>().color();
                // Red must appear exactly on the case's weekend days.
                EXPECT_EQ(colour == QColor(Qt::red), c.weekend.count(Qt::DayOfWeek(day)) == 1)
                    << colour.name().toStdString();
                const QString number = month->index(3, column).data().toString();
                EXPECT_TRUE(LatinDigitsOnly(number) && !number.isEmpty()) << number.toStdString();
            }
            // The day the user clicks is the picker's date, in the same digits.
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                days->visualRect(month->index(3, 0)).center());
            // Picking a day closes the popup.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }, 1000));
            EXPECT_TRUE(LatinDigitsOnly(picker->text())) << picker->text().toStdString();
            // The picker's text must hold the chosen day's number in Latin digits.
            EXPECT_TRUE(picker->text().contains(QString::number(picker->date().day())))
                << picker->text().toStdString();
        }
    }
}

} // namespace

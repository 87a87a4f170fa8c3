/*
 * Drives the backup and restore dialogs on top of RegisterDialogTest, whose m_folder serves as the
 * program folder and whose m_prompts answers file dialogs and records questions and messages. Each
 * test opens a dialog, answers its file dialog with a path in m_archives, clicks Go and calls
 * WaitForWorker before reading the status text, the percent label, the progress bar and whether
 * Go, Stop and OK are on. The cases are a finished backup, a cancelled save dialog, Stop mid-run,
 * an unwritable target, a full disk that keeps the earlier archive, and restores from a good, a
 * damaged and an empty archive.
 */
#include "register/CBackupDlg.h"
#include "register/CRestoreDlg.h"

#include "DialogFixture.h"
#include "core/DataText.h"
#include "platform/zip/Zip.h"
#include "register/BackupArchive.h"
#include "resources/dialogs/BackupDialog.h"
#include "resources/dialogs/RestoreDialog.h"
#include "support/FileSizeLimit.h"
#include "support/HandZip.h"
#include "support/RealInput.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Answers the file dialog like ScriptedPrompts, after doing what a user could do meanwhile.
class ActingPrompts : public ScriptedPrompts
{
public:
    std::function<void()> whileAsked;
    // Calls whileAsked first and then answers as ScriptedPrompts does, so the hook acts on the
    // dialog while its file dialog is open and the run has already turned Go off.
    bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path) override
    {
        if (whileAsked)
            whileAsked();
        return ScriptedPrompts::FileDialog(parent, request, path);
    }
};

class BackupDialogs : public RegisterDialogTest
{
protected:
    // The image is collected into a backup and the top-level program file is left out; User.ini is
    // what the restore test brings back.
    BackupDialogs()
    {
        m_folder.Write(QStringLiteral("User.ini"), "users");
        m_folder.Write(QStringLiteral("001/003/iris/R1.jpg"), QByteArray(5000, 'j'));
        m_folder.Write(QStringLiteral("Qelovan-512.exe"), "program");
    }

    // Looks up key in the BackupDlg section of the language text; the restore texts checked below
    // come from that section too.
    QString Say(const char* key) const
    {
        return RegisterDialogTest::Say(QStringLiteral("BackupDlg"), QLatin1String(key));
    }

    // Creates the dialog on the shared m_state with no parent and shows it; the unique_ptr
    // destroys it when the test or its block ends.
    template <class Dialog> std::unique_ptr<Dialog> Open()
    {
        auto dialog = std::make_unique<Dialog>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        return dialog;
    }

    // Archives go to a temporary folder of their own, apart from the program folder being backed
    // up; practice.iri there does not exist until a test writes it.
    TempFolder m_archives;
    QString m_outside = m_archives.File(QStringLiteral("practice.iri"));
};

TEST_F(BackupDialogs, BackupWritesTheArchiveAndEndsWithTheFinishText)
{
    auto dialog = Open<CBackupDlg>();
    EXPECT_EQ(
        dialog->GetDlgItemText(BackupDialog::IDC_DESCRIPTION), Say("string_backupDescription"));
    // Stop stays off until a run has started.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(BackupDialog::IDC_STOP));
    m_prompts.AnswerFile(m_outside);
    Click(*dialog, BackupDialog::IDC_GO);
    // WaitForWorker returns once the background run is over, so the texts below are final.
    dialog->WaitForWorker();

    EXPECT_EQ(dialog->GetDlgItemText(BackupDialog::IDC_FILE_TEXT), Say("string_backupFinish"));
    EXPECT_EQ(dialog->GetDlgItemText(BackupDialog::IDC_PERCENT), QStringLiteral("100%"));
    EXPECT_EQ(dialog->GetDlgItem<QProgressBar>(BackupDialog::IDC_PROGRESS)->value(), 100);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(BackupDialog::IDC_GO));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDOK));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(BackupDialog::IDC_STOP));
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_TRUE(m_prompts.asked()[0].save);
    // A single save dialog, which asks before an existing file is overwritten.
    EXPECT_TRUE(m_prompts.asked()[0].flags & OFN_OVERWRITEPROMPT);

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(m_outside));
    QStringList names;
    for (quint64 i = 0; i < reader.Count(); ++i)
        names << reader.Entry(i).name;
    EXPECT_TRUE(names.contains(QStringLiteral("001/003/iris/R1.jpg")));
    EXPECT_TRUE(names.contains(QStringLiteral("Elanguage.ini")));
    // The top-level program file is left out of the archive.
    EXPECT_FALSE(names.contains(QStringLiteral("Qelovan-512.exe")));
}

TEST_F(BackupDialogs, CancellingTheSaveDialogLeavesBlankTextsAndNoArchive)
{
    auto dialog = Open<CBackupDlg>();
    // An empty answer is a cancelled file dialog: nothing is written, the texts stay blank and Go
    // and OK are back on.
    m_prompts.AnswerFile(QString());
    Click(*dialog, BackupDialog::IDC_GO);
    dialog->WaitForWorker();
    EXPECT_TRUE(dialog->GetDlgItemText(BackupDialog::IDC_FILE_TEXT).isEmpty());
    EXPECT_TRUE(dialog->GetDlgItemText(BackupDialog::IDC_PERCENT).isEmpty());
    EXPECT_TRUE(dialog->IsDlgItemEnabled(BackupDialog::IDC_GO));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDOK));
    EXPECT_FALSE(QFileInfo::exists(m_outside));
}

TEST_F(BackupDialogs, DuringARunTheDialogStaysOpenAndStopDeletesTheArchive)
{
    auto dialog = Open<CBackupDlg>();
    ActingPrompts prompts;
    prompts.AnswerFile(m_outside);
    // Set inside the hook, right after Cancel and close have been tried.
    bool visible = false;
    prompts.whileAsked = [&] {
        // Esc, the close box and a second Go change nothing while the run is on.
        dialog->SendCommand(IDCANCEL);
        dialog->close();
        RealInput::Click(dialog->GetDlgItem(BackupDialog::IDC_GO));
        visible = dialog->isVisible();
        EXPECT_FALSE(dialog->IsDlgItemEnabled(BackupDialog::IDC_GO));
        EXPECT_FALSE(dialog->IsDlgItemEnabled(IDOK));
    };
    // A first file that takes a while, so that Stop comes while it is written.
    QByteArray noise(48 * 1024 * 1024, '\0');
    // fillRange writes size / 4 words of 32 bits, filling all 48 MiB with bytes that hardly
    // compress; the name aaa.bin puts it before the other top-level files in case-blind order, so
    // it is the first file written.
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    m_folder.Write(QStringLiteral("aaa.bin"), noise);
    Click(*dialog, BackupDialog::IDC_GO);
    // Waits up to ten seconds for Stop to come on, which marks the run as under way.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->IsDlgItemEnabled(BackupDialog::IDC_STOP), 10000);
    Click(*dialog, BackupDialog::IDC_STOP);
    dialog->WaitForWorker();
    EXPECT_TRUE(visible);
    // The second Go asked for no second file.
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(dialog->GetDlgItemText(BackupDialog::IDC_FILE_TEXT), Say("string_backupStop"));
    EXPECT_FALSE(QFileInfo::exists(m_outside));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDOK));
}

// Stop inside a large file: the button shows at once that it was heard, and the archive stops
// within the file, not at its end.
TEST_F(BackupDialogs, StopIsSeenAtOnceAndEndsTheRunInsideALargeFile)
{
    // 3ll << 30 is 3 GiB; resize makes the file sparse where the file system allows, and the test
    // is skipped where it cannot.
    const QString large = m_folder.File(QStringLiteral("large.bin"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (!file.resize(3ll << 30))
            GTEST_SKIP() << "no sparse file of 3 GiB here";
    }
    auto dialog = Open<CBackupDlg>();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    m_prompts.AnswerFile(m_outside);
    Click(*dialog, BackupDialog::IDC_GO);
    const auto percent = [&] {
        // Reads the percent label as an integer, dropping the % sign.
        return dialog->GetDlgItemText(BackupDialog::IDC_PERCENT).remove(QLatin1Char('%')).toInt();
    };
    // One percent is 30 MB: the small files are behind, the large one is being packed.
    QTRY_VERIFY_WITH_TIMEOUT(percent() >= 1, 60000);
    Click(*dialog, BackupDialog::IDC_STOP);
    // Stop turns off right after the click, before the worker has ended.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(BackupDialog::IDC_STOP));
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(BackupDialog::IDC_FILE_TEXT), Say("string_backupStop"));
    // Almost all of the roughly 3 GiB is the large file, so staying under 50 means the run ended
    // inside it.
    EXPECT_LT(percent(), 50) << "the large file was packed to its end";
    EXPECT_FALSE(dialog->IsDlgItemEnabled(BackupDialog::IDC_STOP));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(BackupDialog::IDC_GO));
    EXPECT_FALSE(QFileInfo::exists(m_outside));
    // No file, hidden or not, is left in the archives folder, so no temporary file survives the
    // stop.
    EXPECT_EQ(QDir(m_archives.Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(BackupDialogs, ATargetThatCannotBeWrittenEndsWithTheErrorText)
{
    auto dialog = Open<CBackupDlg>();
    // The missing subfolder does not exist, so the target cannot be created.
    const QString target = m_archives.File(QStringLiteral("missing/practice.iri"));
    m_prompts.AnswerFile(target);
    Click(*dialog, BackupDialog::IDC_GO);
    dialog->WaitForWorker();
    // The reason in the program's language, not the system's, on a line of its own.
    EXPECT_EQ(dialog->GetDlgItemText(BackupDialog::IDC_FILE_TEXT),
        Say("string_backupError") + QStringLiteral("\n") + IsolatedData(target)
            + QStringLiteral(": ") + Say("string_errorMissing"));
}

TEST_F(BackupDialogs, RestorePutsTheFilesBackAndListsWhatItCouldNotWrite)
{
    {
        // A backup made in its own block, whose dialog is destroyed before the restore dialog
        // opens.
        auto backup = Open<CBackupDlg>();
        m_prompts.AnswerFile(m_outside);
        Click(*backup, BackupDialog::IDC_GO);
        backup->WaitForWorker();
    }
    // User.ini changes after the backup, so the restore must bring back users.
    m_folder.Write(QStringLiteral("User.ini"), "changed since");
    auto dialog = Open<CRestoreDlg>();
    EXPECT_EQ(
        dialog->GetDlgItemText(RestoreDialog::IDC_DESCRIPTION), Say("string_restoreDescription"));
    // Clear drops the earlier answer and the recorded questions, so asked()[0] below is the
    // restore's own.
    m_prompts.Clear();
    m_prompts.AnswerFile(m_outside);
    Click(*dialog, RestoreDialog::IDC_GO);
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(RestoreDialog::IDC_FILE_TEXT), Say("string_RestoreFinish"));
    EXPECT_EQ(TempFolder::Read(m_state.m_strUserFile), QByteArray("users"));
    EXPECT_FALSE(m_prompts.asked()[0].save);
    EXPECT_TRUE(m_prompts.messages().isEmpty());

    // Three entries that each fail: the first is built with its last flag set and reports as
    // damaged, ../up.ini points outside the folder, and User.ini/in.ini needs a folder where
    // User.ini is a file.
    const QString damaged = WriteHandBuiltZip(m_archives.File(QStringLiteral("bad.iri")),
        { { "User.ini", "bad", 0, 0, true }, { "../up.ini", "up" }, { "User.ini/in.ini", "in" } });
    m_prompts.AnswerFile(damaged);
    Click(*dialog, RestoreDialog::IDC_GO);
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(RestoreDialog::IDC_FILE_TEXT), Say("string_RestoreError"));
    // The damaged User.ini entry leaves the restored file as it was.
    EXPECT_EQ(TempFolder::Read(m_state.m_strUserFile), QByteArray("users"));
    // All failures of one restore come in a single message.
    ASSERT_EQ(m_prompts.messages().size(), 1);
    const QString listed = m_prompts.messages()[0];
    EXPECT_TRUE(listed.contains(IsolatedData(QStringLiteral("User.ini")) + QStringLiteral(": ")
        + Say("string_entryDamaged")));
    EXPECT_TRUE(listed.contains(IsolatedData(QStringLiteral("../up.ini")) + QStringLiteral(": ")
        + Say("string_entryOutside")));
    // A file stands where the entry needs a folder: the reason in the program's language.
    EXPECT_TRUE(listed.contains(IsolatedData(QStringLiteral("User.ini/in.ini"))
        + QStringLiteral(": ") + Say("string_entryWriteFailed") + QStringLiteral(" (")
        + Say("string_errorInTheWay") + QStringLiteral(")")))
        << listed.toStdString();
}

TEST_F(BackupDialogs, AFailedBackupKeepsTheEarlierArchiveAndShowsItsWholeReason)
{
    const QByteArray earlier = "an earlier backup";
    m_archives.Write(QStringLiteral("practice.iri"), earlier);
    // 60000 noise bytes cannot shrink below the 30000-byte cap, so the archive write fails part
    // way.
    QByteArray noise(60000, '\0');
    QRandomGenerator(8).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    m_folder.Write(QStringLiteral("001/003/iris/R2.jpg"), noise);
    auto dialog = Open<CBackupDlg>();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    m_prompts.AnswerFile(m_outside);
    {
        FileSizeLimit limit(30000); // the disk fills up half way
        ASSERT_TRUE(limit.active());
        RealInput::Click(dialog->GetDlgItem(BackupDialog::IDC_GO));
        dialog->WaitForWorker();
    }
    // The failed run leaves the earlier archive byte for byte.
    EXPECT_EQ(TempFolder::Read(m_outside), earlier);

    auto* status = dialog->GetDlgItem<QLabel>(BackupDialog::IDC_FILE_TEXT);
    ASSERT_NE(status, nullptr);
    const QString text = status->text();
    EXPECT_TRUE(text.startsWith(Say("string_backupError") + QLatin1Char('\n')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(m_outside)) << text.toStdString();
    // Every line of it shows, above the progress bar.
    EXPECT_LE(status->heightForWidth(status->width()), status->height());
    EXPECT_LE(status->geometry().bottom(),
        dialog->GetDlgItem(BackupDialog::IDC_PROGRESS)->geometry().top());
}

TEST_F(BackupDialogs, AnEmptyBackupRestoresAtOnceWithTheFinishText)
{
    // What the backup writes for a program folder holding nothing but program files.
    TempFolder programOnly;
    programOnly.Write(QStringLiteral("Qelovan-512.exe"), "program");
    programOnly.Write(QStringLiteral("SkinE.dat"), "data");
    // root ends with a slash, as the program-folder paths in the other tests do.
    const QString root = programOnly.Path() + QLatin1Char('/');
    CAddInfoList list;
    quint64 total = 0;
    // Only top-level program files sit here, so the list gets no file and the archive holds no
    // entry.
    CollectBackupFiles(root, root + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    std::atomic<bool> stop { false };
    ASSERT_EQ(
        WriteFileList(root, list, total, m_outside, stop, {}, nullptr), ArchiveRunEnd::Finished);

    auto dialog = Open<CRestoreDlg>();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    m_prompts.AnswerFile(m_outside);
    RealInput::Click(dialog->GetDlgItem(RestoreDialog::IDC_GO));
    dialog->WaitForWorker();
    EXPECT_EQ(dialog->GetDlgItemText(RestoreDialog::IDC_FILE_TEXT), Say("string_RestoreFinish"));
    // With no entry to extract, no percent is ever shown.
    EXPECT_TRUE(dialog->GetDlgItemText(RestoreDialog::IDC_PERCENT).isEmpty());
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_TRUE(dialog->IsDlgItemEnabled(RestoreDialog::IDC_GO));
}

} // namespace

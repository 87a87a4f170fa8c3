#include "register/WorkerProgress.h"

#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"
#include "support/TempFolder.h"
#include "support/VisualOrder.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A language file whose file line is `format`, and a shown dialog with the file line (1), the
// percentage (2) and the bar (3) that WorkerProgress drives.
struct ProgressDialog
{
    explicit ProgressDialog(const QString& format)
    {
        language.SetFile(folder.File(QStringLiteral("language.ini")));
        language.WriteString(
            QStringLiteral("BackupDlg"), QStringLiteral("string_fileline"), format);
        shown.Create(nullptr);
    }

    static inline const DialogTemplate kTemplate { 900, 200, 40,
        QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP, QString(),
        { { 1, ControlKind::Static, QString(), SS_LEFT, { 0, 0, 150, 10 } },
            { 2, ControlKind::Static, QString(), SS_LEFT, { 150, 0, 40, 10 } },
            { 3, ControlKind::Progress, QString(), 0, { 0, 20, 200, 10 } } } };
    TempFolder folder;
    CIni language;
    CDialog shown { kTemplate };
};

TEST(WorkerProgress, FileLineTakesTheLanguagesFormatInItsOrder)
{
    struct Case
    {
        const char* format;
        const char* want;
    };
    // "<" and ">" stand for the marks that keep a value in its own order (IsolatedData).
    const Case cases[] = {
        { "File %d: %s", "File <12>: <001/a%d.jpg>" },
        { "%s (%d)", "<001/a%d.jpg> (<12>)" }, // the name's own "%d" stays as it is
        { "Datei %d: %s", "Datei <12>: <001/a%d.jpg>" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        QString want = QString::fromUtf8(c.want);
        want.replace(QLatin1Char('<'), QChar(0x2066)).replace(QLatin1Char('>'), QChar(0x2069));
        EXPECT_EQ(
            FileLineText(QString::fromUtf8(c.format), 12, QStringLiteral("001/a%d.jpg")), want);
    }
}

TEST(WorkerProgress, TheWorkersFileLineComesFromTheLanguageFile)
{
    ProgressDialog dialog(QStringLiteral("Plik %d: %s"));
    CIni& language = dialog.language;
    CDialog& shown = dialog.shown;
    DialogWorker worker;
    ASSERT_TRUE(worker.Start([&] {
        WorkerProgress progress(worker, shown, { 1, 2, 3 }, language);
        progress.Callbacks().onFile(3, QStringLiteral("001/003/iris/R1.jpg"));
    }));
    worker.Wait();
    EXPECT_EQ(shown.GetDlgItemText(1),
        FileLineText(QStringLiteral("Plik %d: %s"), 3, QStringLiteral("001/003/iris/R1.jpg")));
}

// The file line of the Arabic language file shows the entry's path and name as they are, not
// turned around by the right-to-left words around them.
TEST(WorkerProgress, AnArabicFileLineShowsTheEntryInItsOwnOrder)
{
    const QString format = QString::fromUtf8("الملف %d: %s");
    for (const QString& name :
        { QStringLiteral("001/004/iris/bulk11.jpg"), QStringLiteral("001.ini") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(VisualOrder(FileLineText(format, 4, name), name, Qt::RightToLeft), name);
    }
}

// Small files come faster than anyone reads; then a large one keeps the worker busy, and its name
// is what the line must show meanwhile, and the last name once the run ends.
TEST(WorkerProgress, TheFileLineShowsTheNewestNameOfABurst)
{
    ProgressDialog dialog(QStringLiteral("File %d: %s"));
    CIni& language = dialog.language;
    CDialog& shown = dialog.shown;
    std::atomic<bool> packed { false };
    DialogWorker worker;
    ASSERT_TRUE(worker.Start([&] {
        WorkerProgress progress(worker, shown, { 1, 2, 3 }, language);
        const ArchiveProgress callbacks = progress.Callbacks();
        for (int i = 1; i <= 200; ++i)
            callbacks.onFile(i, QStringLiteral("001/%1.ini").arg(i, 3, 10, QLatin1Char('0')));
        callbacks.onFile(201, QStringLiteral("001/003/big.jpg"));
        while (!packed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 202; i <= 300; ++i)
            callbacks.onFile(i, QStringLiteral("002/%1.ini").arg(i));
    }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shown.GetDlgItemText(1)
                == FileLineText(
                    QStringLiteral("File %d: %s"), 201, QStringLiteral("001/003/big.jpg"));
        },
        2000))
        << shown.GetDlgItemText(1).toStdString();
    packed = true;
    worker.Wait();
    EXPECT_EQ(shown.GetDlgItemText(1),
        FileLineText(QStringLiteral("File %d: %s"), 300, QStringLiteral("002/300.ini")));
}

} // namespace

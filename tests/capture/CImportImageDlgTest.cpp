/*
 * Tests CImportImageDlg, which stores a chosen picture in the client's folder, in the subfolder of
 * the current page, under a name made of the selected part and a timestamp. The fixture builds
 * user folder 002 holding client 001 with iris, skin and hair subfolders, and a 120x90 green
 * picture to choose. Run sets the page, injects the fixed m_clock through m_now so names are
 * predictable, and acts from inside the modal loop. m_prompts answers the file dialog and records
 * the messages shown, which are compared with ImportImage strings from the language file.
 */
#include "capture/CImportImageDlg.h"

#include "CameraFixture.h"
#include "platform/image/PictureFile.h"
#include "resources/dialogs/ImportImageDialog.h"
#include "support/PictureFiles.h"
#include "support/PictureFixture.h"
#include "support/RealInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

using namespace ImportImageDialog;
using RealInput::Click;

class ImportImageTest : public CameraTest
{
protected:
    ImportImageTest()
    {
        // Client paths are the user folder plus the client id, so the id is part of every expected
        // path.
        m_state.m_strUserFolder = m_folder.Path() + QStringLiteral("/002");
        m_state.m_strClientID = QStringLiteral("001");
        for (const char* sub : { "iris", "skin", "hair" })
            QDir().mkpath(ClientFolder() + QLatin1Char('/') + QLatin1String(sub));
        m_picture = m_folder.File(QStringLiteral("pick/eye.jpg"));
        QDir().mkpath(QFileInfo(m_picture).path());
        // EXPECT rather than ASSERT, because fatal assertions need a function returning void and a
        // constructor cannot use them.
        EXPECT_TRUE(WritePicture(m_picture, 120, 90, Qt::darkGreen));
    }

    QString ClientFolder() const { return m_state.m_strUserFolder + QStringLiteral("/001"); }

    // Runs the dialog for a page, acting on it from inside its modal loop.
    void Run(int page, const std::function<void(CImportImageDlg&)>& act)
    {
        m_state.m_nCurrentPage = page;
        CImportImageDlg dialog(m_state);
        // Every timestamp in a file name comes from this fixed clock.
        dialog.m_now = [this] { return m_clock; };
        QTimer::singleShot(0, &dialog, [&] {
            act(dialog);
            if (dialog.isVisible())
                dialog.EndDialog(IDOK);
        });
        dialog.DoModal();
    }

    QString m_picture;
    // Names end in this moment as year, month, day, hour, minute and second digits.
    QDateTime m_clock { QDate(2025, 3, 14), QTime(12, 41, 29) };
};

TEST_F(ImportImageTest, PictureGoesUnderTheCapturedPictureName)
{
    struct Case
    {
        const char* what;
        int page;
        int radio;
        QString expected; // relative to the client folder
    };
    // Page 0 is iris, 1 skin, 2 hair. Radio 0 means no click, so the page's default part is used,
    // Right on the iris page. The prefix follows the radio: IDC_HAIR4 gives HairR.
    const Case cases[] = {
        { "hair view 4", 2, IDC_HAIR4, QStringLiteral("/hair/HairR20250314124129.jpg") },
        { "left eye", 0, IDC_LEFT, QStringLiteral("/iris/Left20250314124129.jpg") },
        { "right eye", 0, 0, QStringLiteral("/iris/Right20250314124129.jpg") },
        { "skin, nose", 1, IDC_NOSE, QStringLiteral("/skin/Nose20250314124129.jpg") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        Run(c.page, [&](CImportImageDlg& dialog) {
            if (c.radio)
                Click(dialog, c.radio);
            // The next file dialog answers with the prepared picture.
            m_prompts.AnswerFile(m_picture);
            Click(dialog, IDC_SELECT);
            Click(dialog, IDC_IMPORT);
            EXPECT_EQ(dialog.LastImported(), ClientFolder() + c.expected);
        });
        // The stored picture keeps its 120x90 size.
        EXPECT_EQ(PictureSize(ClientFolder() + c.expected), QSize(120, 90));
        ASSERT_EQ(m_prompts.messages().size(), 1);
        EXPECT_EQ(m_prompts.messages().front(), Say("ImportImage", "string_success"));
        // The first prompt recorded is the file dialog, whose filter allows only .jpg files.
        EXPECT_EQ(m_prompts.asked().front().text, QStringLiteral("Picture Files (*.jpg)|*.jpg|"));
    }
}

TEST_F(ImportImageTest, OnlyThePageGroupIsShownWithItsWords)
{
    // The caption is the language's too, not the template's.
    m_state.m_iniLanguage.WriteString(
        QStringLiteral("ImportImage"), QStringLiteral("title"), QStringLiteral("Bild importieren"));
    // Page 2 shows the hair group only; iris and skin controls are hidden or disabled, and the
    // first hair part is checked.
    Run(2, [&](CImportImageDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bild importieren"));
        EXPECT_TRUE(dialog.IsDlgItemVisible(IDC_HAIR_GROUP));
        EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_IRIS_GROUP));
        EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_SKIN_GROUP));
        EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_RIGHT));
        EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_FOREHEAD));
        EXPECT_EQ(
            dialog.GetDlgItemText(IDC_HAIR2), Say("ImportImage", "hair") + QStringLiteral("T"));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_HAIR_GROUP), Say("ImportImage", "hair"));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_HAIR1), BST_CHECKED);
    });
    // On page 1 forehead is the default skin part.
    Run(1, [&](CImportImageDlg& dialog) {
        EXPECT_TRUE(dialog.IsDlgItemVisible(IDC_CHIN));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FOREHEAD), BST_CHECKED);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SKIN_GROUP), Say("ImportImage", "skin"));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_IMPORT), Say("ImportImage", "import"));
    });
}

TEST_F(ImportImageTest, CancelledSelectionKeepsThePictureChosenBefore)
{
    Run(0, [&](CImportImageDlg& dialog) {
        m_prompts.AnswerFile(m_picture);
        Click(dialog, IDC_SELECT);
        const QRect preview = dialog.GetDlgItemRect(IDC_PREVIEW);
        const QPoint middle = preview.center();
        const QColor shown = dialog.grab().toImage().pixelColor(middle);
        // The preview shows the dark green picture: green near 128, red near 0.
        EXPECT_NEAR(shown.green(), 128, 4);
        EXPECT_LE(shown.red(), 4);
        m_prompts.AnswerFile(QString()); // cancelled
        Click(dialog, IDC_SELECT);
        // After the cancelled choice the preview no longer shows green, yet Import still stores
        // the picture chosen first.
        EXPECT_GE(dialog.grab().toImage().pixelColor(middle).red(), 100)
            << "the preview is cleared";
        Click(dialog, IDC_IMPORT);
        // The same second twice: the second picture takes the next one.
        Click(dialog, IDC_IMPORT);
        // The first import took the clock's second, so the second one, at the same moment, is
        // named one second later and both files exist.
        EXPECT_EQ(dialog.LastImported(),
            ClientFolder() + QStringLiteral("/iris/Right20250314124130.jpg"));
    });
    EXPECT_TRUE(
        QFileInfo::exists(ClientFolder() + QStringLiteral("/iris/Right20250314124129.jpg")));
    EXPECT_TRUE(
        QFileInfo::exists(ClientFolder() + QStringLiteral("/iris/Right20250314124130.jpg")));
}

TEST_F(ImportImageTest, FailuresAreReportedAndLeaveNoFile)
{
    const QString broken = m_folder.Write(QStringLiteral("pick/broken.jpg"), "no picture");
    struct Case
    {
        const char* what;
        QString chosen;
        std::function<void()> arrange;
    };
    // Arrangements are not undone, so later cases also run without the iris folder, and the last
    // one with a client id containing ../.
    const Case cases[] = {
        { "a file that is no picture", broken, [] {} },
        { "no client folder", m_picture,
            [this] { QDir(ClientFolder() + QStringLiteral("/iris")).removeRecursively(); } },
        { "a client id that is no folder name", m_picture,
            [this] { m_state.m_strClientID = QStringLiteral("../001"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        c.arrange();
        Run(0, [&](CImportImageDlg& dialog) {
            m_prompts.AnswerFile(c.chosen);
            Click(dialog, IDC_SELECT);
            Click(dialog, IDC_IMPORT);
            EXPECT_TRUE(dialog.LastImported().isEmpty());
        });
        // Each failure shows only the import error message.
        EXPECT_EQ(m_prompts.messages(), QStringList { Say("ImportImage", "string_importerror") });
        // Hidden files are listed too, so no partial or temporary file may remain in the iris
        // folder.
        EXPECT_TRUE(QDir(ClientFolder() + QStringLiteral("/iris"))
                        .entryList(QDir::Files | QDir::Hidden)
                        .isEmpty());
    }
    // Without a chosen picture Import does nothing.
    m_prompts.Clear();
    Run(0, [&](CImportImageDlg& dialog) { Click(dialog, IDC_IMPORT); });
    // No file dialog or message appears at all.
    EXPECT_TRUE(m_prompts.asked().empty());
}

// Photos that compress well are no less whole than others: imported, not called damaged.
TEST_F(ImportImageTest, OrdinaryPhotosAreImported)
{
    const QString imported = ClientFolder() + QStringLiteral("/iris/Right20250314124129.jpg");
    // Every photo is stored under the same name, so it is removed after its check for the next
    // photo to get that name again.
    for (const OrdinaryPhoto& photo : WriteOrdinaryPhotos(m_folder, 2)) {
        SCOPED_TRACE(photo.what);
        m_prompts.Clear();
        Run(0, [&](CImportImageDlg& dialog) {
            m_prompts.AnswerFile(photo.path);
            Click(dialog, IDC_SELECT);
            Click(dialog, IDC_IMPORT);
        });
        EXPECT_EQ(m_prompts.messages(), QStringList { Say("ImportImage", "string_success") });
        EXPECT_EQ(PictureSize(imported), photo.size);
        QFile::remove(imported);
    }
}

TEST_F(ImportImageTest, PicturesThatAreNotWhatTheyClaimAreImportedOnlyWhole)
{
    const QString whole = m_folder.File(QStringLiteral("pick/whole.jpg"));
    ASSERT_TRUE(WritePicture(whole, 1280, 960, Qt::darkGreen));
    const QString imported = ClientFolder() + QStringLiteral("/iris/Right20250314124129.jpg");
    // Each case is a file derived from the whole 1280x960 picture, tagged with the fault the
    // import is expected to report.
    for (const PictureCase& c : WritePictureCases(m_folder, whole)) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        Run(0, [&](CImportImageDlg& dialog) {
            m_prompts.AnswerFile(c.path);
            Click(dialog, IDC_SELECT);
            Click(dialog, IDC_IMPORT);
        });
        // A huge header is refused before anything is decoded; a damaged picture would be
        // stored with its lower part flat grey.
        const char* message = c.fault == PictureFault::None ? "string_success"
            : c.fault == PictureFault::Damaged              ? "string_damaged"
            : c.fault == PictureFault::TooLarge             ? "string_toolarge"
                                                            : "string_importerror";
        QString said = Say("ImportImage", message);
        if (c.fault == PictureFault::TooLarge)
            said = said.arg(kMaxPicturePixels / 1'000'000);
        EXPECT_EQ(m_prompts.messages(), QStringList { said });
        if (c.fault == PictureFault::None) {
            EXPECT_EQ(PictureSize(imported), QSize(1280, 960));
            // A successful import is stored as JPEG at the full 1280x960, whatever the source
            // really was.
            EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(imported).constData(), 0), FIF_JPEG);
            QFile::remove(imported);
        } else {
            // Any fault leaves the iris folder empty.
            EXPECT_TRUE(QDir(ClientFolder() + QStringLiteral("/iris"))
                            .entryList(QDir::Files | QDir::Hidden)
                            .isEmpty());
        }
    }
}

} // namespace

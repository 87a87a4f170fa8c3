/*
 * Tests the eye and skin comparison dialog, whose four lists show the same pictures and whose four
 * panes each load the picture clicked in their own list. The fixture writes language words for six
 * areas into both the ImportImage and SkinAnalysis sections. It also saves three iris pictures
 * (two Right, one Left) and two skin pictures as small JPEGs in the client folder. Each test
 * creates the dialog, usually shows it, then drives it through list notifications and button
 * clicks. It checks list rows, captions, the loaded flags and the thumbnail image list.
 */
#include "IrisFixture.h"

#include "core/DataText.h"
#include "core/Thumbnails.h"
#include "iris/CCompareEyeDlg.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/CompareEyeDialog.h"
#include "support/InkPlace.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"

#include <QFile>
#include <QImage>

using namespace CompareEyeDialog;

namespace {

// Parallel arrays indexed by pane slot 0 to 3: slot k's list and the caption that names the
// picture loaded from it.
constexpr int kLists[] = { IDC_LIST0, IDC_LIST1, IDC_LIST2, IDC_LIST3 };
constexpr int kCaptions[] = { IDC_CAPTION0, IDC_CAPTION1, IDC_CAPTION2, IDC_CAPTION3 };

class CCompareEyeDlgTest : public IrisDialogTest
{
protected:
    CCompareEyeDlgTest()
    {
        // Each key is written with the same word to both sections, so iris and skin lookups of an
        // area find the same text.
        const char* areas[][2] = { { "forehead", "Forehead" }, { "canthus", "Canthus" },
            { "face", "Face" }, { "nose", "Nose" }, { "chin", "Chin" }, { "body", "Body" } };
        for (const auto& [key, word] : areas) {
            Language(QStringLiteral("ImportImage"), QLatin1String(key), QLatin1String(word));
            Language(QStringLiteral("SkinAnalysis"), QLatin1String(key), QLatin1String(word));
        }
        // Names are the kind's word followed by a 14-digit time stamp; newest-first order in the
        // lists follows that stamp.
        for (const char* name :
            { "Right20250101090000", "Right20250301090000", "Left20250201090000" })
            Picture(QStringLiteral("iris/") + QLatin1String(name) + QStringLiteral(".jpg"));
        Picture(QStringLiteral("skin/Forehead20250101090000.jpg"));
        Picture(QStringLiteral("skin/Chin20250101090000.jpg"));
    }

    void Picture(const QString& name) const
    {
        // Every fixture picture is 64 x 48, the size the decode-budget test counts as 64 * 48 * 3
        // bytes per picture.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(m_state.m_strClientFolder + QLatin1Char('/') + name, "JPEG"));
    }

    // The file names a list shows, each set apart as data.
    static QStringList Items(CDialog& dialog, int list)
    {
        auto* control = dialog.GetDlgItem<CListCtrl>(list);
        QStringList items;
        for (int i = 0; i < control->GetItemCount(); ++i) {
            const QString shown = control->GetItemText(i, 0);
            // The first and last characters are stripped and the row must equal IsolatedData of
            // what remains, so each row is expected to carry exactly one wrapping character on
            // each side of the name.
            const QString name = shown.mid(1, shown.size() - 2);
            EXPECT_EQ(shown, IsolatedData(name));
            items << name;
        }
        return items;
    }

    // Sends a click notification for one row, as a mouse click on the list would; a row of -1
    // stands for a click beside the rows.
    static void ClickRow(CDialog& dialog, int list, int row)
    {
        Notification click;
        click.id = list;
        click.code = NM_CLICK;
        click.item = row;
        dialog.SendNotification(click);
    }
};

// A picture's file name starts with the language's word for its eye; in Arabic the list still
// shows the name as it is written, the extension at its end after the time stamp, not
// "jpg.20250702161547<word>".
TEST_F(CCompareEyeDlgTest, AnArabicFileNameShowsAsItIsWritten)
{
    const QString right = QString::fromUtf8("يمين");
    const QString stamp = QStringLiteral("20250702161547");
    const QString extension = QStringLiteral("jpg");
    // The language's word for the right eye becomes this Arabic word, so only this new file
    // matches the Right kind, and each list is expected to hold exactly one row.
    m_state.m_iniLanguage.WriteString(
        QStringLiteral("ImportImage"), QStringLiteral("right"), right);
    Picture(QStringLiteral("iris/") + right + stamp + QLatin1Char('.') + extension);
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int list : kLists) {
        SCOPED_TRACE(list);
        QAbstractItemView* view = dialog.GetDlgItem<CListCtrl>(list)->View();
        ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 1);
        // The test grabs the rendered viewport and compares where the extension's and the stamp's
        // ink fall inside the row's rectangle, in the view's own font and text colour; the
        // extension's place must exceed the stamp's.
        const QImage shot = view->viewport()->grab().toImage();
        const QRect item = view->visualRect(view->model()->index(0, 0, view->rootIndex()));
        const QColor ink = view->palette().color(QPalette::Text);
        EXPECT_GT(InkPlace(shot, item, extension, view->font(), ink),
            InkPlace(shot, item, stamp, view->font(), ink));
    }
}

TEST_F(CCompareEyeDlgTest, IrisModeShowsEitherEyesPicturesNewestFirst)
{
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int list : kLists)
        EXPECT_EQ(Items(dialog, list),
            (QStringList { "Right20250301090000.jpg", "Right20250101090000.jpg" }));
    // In iris mode the Previous button carries the current kind's word and Next carries the other
    // kind's word.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_PREVIOUS), QStringLiteral("Right"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NEXT), QStringLiteral("Left"));
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL),
        Say(QStringLiteral("CompareEyeDlg"), QStringLiteral("cancel")));
    // One thumbnail per listed picture, two Right pictures here, and the first one decoded.
    EXPECT_EQ(dialog.m_imageList.GetImageCount(), 2);
    EXPECT_FALSE(dialog.m_imageList.GetImage(0).isNull());

    // Row 1 of list 2 is the older Right picture, so caption 2 shows its name without the
    // extension.
    ClickRow(dialog, IDC_LIST2, 1);
    EXPECT_TRUE(dialog.m_bLoaded[2]);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CAPTION2), QStringLiteral("Right20250101090000"));

    // Switching kinds relists all lists and clears every pane, so the pane loaded from list 2 no
    // longer counts as loaded.
    Click(dialog, IDC_NEXT);
    EXPECT_EQ(Items(dialog, IDC_LIST0), QStringList { "Left20250201090000.jpg" });
    EXPECT_FALSE(dialog.m_bLoaded[2]);
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_CAPTION2).isEmpty());
    ClickRow(dialog, IDC_LIST0, 0);
    Click(dialog, IDC_NEXT); // the same kind again: listed anew, the panes cleared
    EXPECT_EQ(Items(dialog, IDC_LIST0), QStringList { "Left20250201090000.jpg" });
    EXPECT_FALSE(dialog.m_bLoaded[0]);
    // Clearing also resets the pane's selected row to -1, not only its loaded flag.
    EXPECT_EQ(dialog.m_nSelected[0], -1);
    Click(dialog, IDC_PREVIOUS);
    EXPECT_EQ(Items(dialog, IDC_LIST3).size(), 2);
}

TEST_F(CCompareEyeDlgTest, OnePictureInAllFourPanes)
{
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    // No show is needed here: the notifications alone load the newest picture into each of the
    // four panes.
    for (int slot = 0; slot < 4; ++slot)
        ClickRow(dialog, kLists[slot], 0);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(dialog.m_bLoaded[slot]);
        EXPECT_EQ(dialog.GetDlgItemText(kCaptions[slot]), QStringLiteral("Right20250301090000"));
    }
    // Down and Up move within the list.
    Notification down;
    down.id = IDC_LIST1;
    down.code = LVN_KEYDOWN;
    down.key = Qt::Key_Down;
    dialog.SendNotification(down);
    // The first Down moves from row 0 to row 1; the second finds row 1 already last in a two-row
    // list, so the selection stays at 1.
    dialog.SendNotification(down);
    EXPECT_EQ(dialog.m_nSelected[1], 1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CAPTION1), QStringLiteral("Right20250101090000"));
}

TEST_F(CCompareEyeDlgTest, SkinModeStepsRoundTheSixAreas)
{
    CCompareEyeDlg dialog(m_state);
    // The mode must be set before Create, since the lists are filled while the dialog is created.
    dialog.m_nCompareMode = CCompareEyeDlg::kSkinMode;
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    // On the first area Previous is disabled and shows the current area's word plus the running
    // text; Next names the following area.
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_PREVIOUS));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_PREVIOUS),
        QStringLiteral("Forehead")
            + Say(QStringLiteral("SkinAnalysis"), QStringLiteral("running")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NEXT), QStringLiteral("Canthus"));
    EXPECT_EQ(Items(dialog, IDC_LIST0), QStringList { "Forehead20250101090000.jpg" });
    const char* next[] = { "Face", "Nose", "Chin", "Body", "Forehead", "Canthus" };
    // Six clicks step through kinds 1 to 5 and wrap to 0; Next then shows the area after each,
    // ending with Canthus after Forehead.
    for (const char* expected : next) {
        Click(dialog, IDC_NEXT);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NEXT), QLatin1String(expected));
    }
    // Back on forehead after a full round.
    EXPECT_EQ(dialog.m_nCompareKind, 0);
    // Four clicks from Forehead (kind 0) reach Chin (kind 4), the only other area with a picture.
    for (int i = 0; i < 4; ++i)
        Click(dialog, IDC_NEXT);
    EXPECT_EQ(Items(dialog, IDC_LIST1), QStringList { "Chin20250101090000.jpg" });
    Click(dialog, IDC_NEXT);
    EXPECT_TRUE(Items(dialog, IDC_LIST1).isEmpty()); // no body pictures
}

TEST_F(CCompareEyeDlgTest, AVanishedPictureKeepsItsRowAndShowsNothing)
{
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    // The older Right picture, row 1 in the newest-first list, is deleted after listing, so its
    // row is still shown.
    QFile::remove(m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101090000.jpg"));
    ClickRow(dialog, IDC_LIST0, 1);
    EXPECT_FALSE(dialog.m_bLoaded[0]);
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_CAPTION0).isEmpty());
    // Listed again, a file that cannot be read keeps its row without a thumbnail.
    m_folder.Write(QStringLiteral("001/001/iris/Right20250101090000.jpg"), "not a picture");
    Click(dialog, IDC_PREVIOUS);
    EXPECT_EQ(Items(dialog, IDC_LIST0).size(), 2);
    // The unreadable file still gets its row, but its thumbnail entry is a null image while row
    // 0's stays decoded.
    EXPECT_TRUE(dialog.m_imageList.GetImage(1).isNull());
    EXPECT_FALSE(dialog.m_imageList.GetImage(0).isNull());
}

// The lists' thumbnails are the thumbnail lists' own: decoded reduced, within their memory
// budget. A file of 12000 x 12000 whose coded data is a few hundred KB of nothing takes 432 MB
// whole; reduced, it shows what could be read of it, as a damaged picture does.
TEST_F(CCompareEyeDlgTest, ThumbnailsAreDecodedReducedWithinTheBudget)
{
    m_folder.Write(QStringLiteral("001/001/iris/Right20250401090000.jpg"),
        JpegClaiming(12000, 12000, false, true));
    // The first call only clears the recorded peak so that the later call measures this dialog's
    // decoding alone.
    TakeThumbnailDecodePeak();
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    ASSERT_EQ(Items(dialog, IDC_LIST0),
        (QStringList {
            "Right20250401090000.jpg", "Right20250301090000.jpg", "Right20250101090000.jpg" }));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dialog.m_imageList.GetImage(k).size(), QSize(160, 120));
    }
    // The claiming file at its eighth, 1500 x 1500 in colour, and the two small pictures whole.
    const qint64 peak = TakeThumbnailDecodePeak();
    // The worked bound: 12000 / 8 = 1500, and 1500 * 1500 * 3 = 6,750,000 bytes for the large
    // file. The two fixture pictures add 2 * 64 * 48 * 3 = 18,432 bytes, against the 432,000,000 a
    // full decode would take.
    EXPECT_GE(peak, 1500 * 1500 * 3);
    EXPECT_LE(peak, 1500 * 1500 * 3 + 2 * 64 * 48 * 3);
}

// Photos that compress well (a progressive one, decoded with all its coefficients, and a
// baseline one) show in the lists and in the panes as any other.
TEST_F(CCompareEyeDlgTest, OrdinaryPhotosShowInTheListsAndThePanes)
{
    const std::vector<OrdinaryPhoto> photos = WriteOrdinaryPhotos(m_folder, 2);
    ASSERT_EQ(photos.size(), 2u);
    // Photo i gets the stamp digit 2 - i, so photo 0 is newest and shows as row 0, matching index
    // k below.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(QFile::copy(photos[size_t(i)].path,
            m_state.m_strClientFolder
                + QStringLiteral("/iris/Right2025060%1090000.jpg").arg(2 - i)));
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(photos[size_t(k)].what);
        EXPECT_EQ(Items(dialog, IDC_LIST0).value(k),
            QStringLiteral("Right2025060%1090000.jpg").arg(2 - k));
        EXPECT_EQ(dialog.m_imageList.GetImage(k).size(), QSize(160, 120));
        // Row k is clicked in list k, so each photo is loaded into a different pane.
        ClickRow(dialog, kLists[k], k);
        EXPECT_TRUE(dialog.m_bLoaded[k]);
    }
}

TEST_F(CCompareEyeDlgTest, WithoutPicturesTheListsStayEmpty)
{
    // A client folder that does not exist: every list stays empty, and switching kinds keeps them
    // empty.
    m_state.m_strClientFolder = m_folder.File(QStringLiteral("nobody"));
    CCompareEyeDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int list : kLists)
        EXPECT_TRUE(Items(dialog, list).isEmpty());
    Click(dialog, IDC_NEXT);
    EXPECT_TRUE(Items(dialog, IDC_LIST0).isEmpty());
}

} // namespace

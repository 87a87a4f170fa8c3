/*
 * Tests the iris page: two thumbnail lists, one per eye, built from the client's iris folder, the
 * panes showing the chosen picture, deletion, saving a captured picture, and the buttons and menus
 * that open other dialogs. The fixture writes two right-eye pictures and one left-eye picture
 * whose names carry a time stamp, builds the page lazily inside a host widget through Page, and
 * drives it with list notifications, real clicks and prompt answers queued in advance. Choices are
 * checked both on the page and in the state's m_strIrisImage, where slot 0 holds the right eye's
 * picture and slot 1 the left's.
 */
#include "iris/CIrisDialog.h"

#include "IrisPageFixture.h"
#include "capture/CCaptureView.h"
#include "core/DataText.h"
#include "core/ThumbnailList.h"
#include "iris/CEyeSampleDlg.h"
#include "iris/CTwinCompareDlg.h"
#include "platform/image/PictureFile.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "support/InkPlace.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <cstdlib>

using namespace IrisPageDialog;

namespace {

class IrisDialogTest : public IrisPageTest
{
protected:
    IrisDialogTest()
    {
        Picture(QStringLiteral("Right20250101100000.jpg"), Qt::red);
        Picture(QStringLiteral("Right20250303100000.jpg"), Qt::green);
        Picture(QStringLiteral("Left20250202100000.jpg"), Qt::blue);
        m_host.resize(1100, 600);
    }

    void Picture(const QString& name, QColor colour)
    {
        EXPECT_TRUE(WriteJpeg(IrisFolder() + name, 400, 300, colour));
    }

    // The page is built on first use, so a test can set the state first, and a test resets m_page
    // to build it again under new state; it is shown and made active so real input reaches it.
    CIrisDialog& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<CIrisDialog>(m_state);
            m_page->Create(&m_host);
            m_page->resize(1100, 600);
            m_page->show();
            EXPECT_TRUE(RealInput::ShowActive(m_host));
        }
        return *m_page;
    }

    CListCtrl& List(int id) { return *Page().GetDlgItem<CListCtrl>(id); }

    // The capture view modes the page has asked for.
    std::vector<int>& CaptureRequests()
    {
        // Installs a hook that records the mode of each capture view request, ignoring its flag;
        // only requests made after this call are recorded, and the caller reads them through the
        // returned reference.
        m_state.OpenCaptureView = [this](bool, int mode) { m_captureRequests.push_back(mode); };
        return m_captureRequests;
    }

    // Sends the key as a list notification straight to the page, so no focus is needed.
    void Key(int list, int key)
    {
        Notification press;
        press.id = list;
        press.code = LVN_KEYDOWN;
        press.key = key;
        Page().SendNotification(press);
    }

    // Clicks the centre of the item's icon and also names the item, so the page sees both a point
    // and an index.
    void ClickItem(int list, int item)
    {
        QRect rect;
        ASSERT_TRUE(List(list).GetItemRect(item, &rect, LVIR_ICON));
        Notification click;
        click.id = list;
        click.code = NM_CLICK;
        click.item = item;
        click.point = rect.center();
        Page().SendNotification(click);
    }

    // Runs the command a popup menu item sends, answering the menu with it.
    void MenuCommand(int button, int command)
    {
        // The menu answer is queued before the click so the popup returns that command at once;
        // processEvents then runs a command that was posted rather than sent.
        m_prompts.AnswerMenu(command);
        Click(Page(), button);
        QApplication::processEvents();
    }

    // The class of the modal dialog a command opens, which is then closed. The command may
    // open it at once or from a queued event (a menu's command), so the check repeats.
    QString ModalOpenedBy(const std::function<void()>& command)
    {
        QString opened;
        // Polls every 5 ms while the command's modal loop runs, closing the first modal dialog
        // found with IDCANCEL; after 201 ticks, about one second, it gives up and an empty name is
        // returned.
        QTimer watch;
        int tries = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                opened = QLatin1String(dialog->metaObject()->className());
                dialog->EndDialog(IDCANCEL);
            }
            if (!opened.isEmpty() || ++tries > 200)
                watch.stop();
        });
        watch.start(5);
        command();
        return opened;
    }

    QWidget m_host;
    std::unique_ptr<CIrisDialog> m_page;
    std::vector<int> m_captureRequests;
};

TEST_F(IrisDialogTest, NewClientShowsBothListsNewestFirstAndNothingChosen)
{
    // A stale value in the right slot must be cleared when the client loads.
    m_state.m_strIrisImage[0] = QStringLiteral("stale");
    Page().LoadClient();
    // Newest first means descending time stamp order; the thumbnail size 120 by 90 keeps the 4:3
    // shape of the 400 by 300 pictures.
    EXPECT_EQ(Page().RightNames(),
        (QStringList { "Right20250303100000.jpg", "Right20250101100000.jpg" }));
    EXPECT_EQ(Page().LeftNames(), QStringList { "Left20250202100000.jpg" });
    EXPECT_EQ(List(IDC_RIGHT_LIST).GetItemCount(), 2);
    EXPECT_EQ(List(IDC_RIGHT_LIST).GetImageList(LVSIL_NORMAL)->GetImageSize(), QSize(120, 90));
    EXPECT_FALSE(List(IDC_RIGHT_LIST).GetImageList(LVSIL_NORMAL)->GetImage(0).isNull());
    for (int placeholder : { IDC_RIGHT_PLACEHOLDER, IDC_LEFT_PLACEHOLDER })
        EXPECT_TRUE(Page().IsDlgItemVisible(placeholder));
    EXPECT_EQ(Page().GetDlgItemText(IDC_RIGHT_CAPTION), QString());
    EXPECT_EQ(m_state.m_strIrisImage[0], QString());
    EXPECT_EQ(Page().RightSelection(), -1);
}

TEST_F(IrisDialogTest, ArrowsAndClicksChooseThePictureOfTheirEye)
{
    Page().LoadClient();
    Key(IDC_RIGHT_LIST, Qt::Key_Right); // from no choice: the newest
    EXPECT_EQ(Page().RightSelection(), 0);
    EXPECT_EQ(m_state.m_strIrisImage[0], IrisFolder() + QStringLiteral("Right20250303100000.jpg"));
    // The caption is the chosen file's name without its extension.
    EXPECT_EQ(Page().GetDlgItemText(IDC_RIGHT_CAPTION),
        IsolatedData(QStringLiteral("Right20250303100000")));
    EXPECT_TRUE(Page().RightLoaded());
    EXPECT_FALSE(Page().IsDlgItemVisible(IDC_RIGHT_PLACEHOLDER));
    Key(IDC_RIGHT_LIST, Qt::Key_Left); // at the first: nothing
    EXPECT_EQ(Page().RightSelection(), 0);
    Key(IDC_RIGHT_LIST, Qt::Key_Right);
    Key(IDC_RIGHT_LIST, Qt::Key_Right); // at the last: nothing
    EXPECT_EQ(Page().RightSelection(), 1);

    ClickItem(IDC_LEFT_LIST, 0);
    EXPECT_EQ(m_state.m_strIrisImage[1], IrisFolder() + QStringLiteral("Left20250202100000.jpg"));
    EXPECT_EQ(Page().ShownPicture(), m_state.m_strIrisImage[1]);

    // The chosen item again: not loaded anew, but it becomes what Delete acts on.
    ClickItem(IDC_RIGHT_LIST, 1);
    EXPECT_EQ(Page().ShownPicture(), IrisFolder() + QStringLiteral("Right20250101100000.jpg"));
}

// Photos that compress well (a progressive one, which the pane decodes with all its
// coefficients, and a baseline one) have their thumbnails and show in the eye's pane.
TEST_F(IrisDialogTest, OrdinaryPhotosShowInTheListAndThePane)
{
    // Photo i is named with stamp digit 2 - i, so photo 0 has the later stamp and newest-first
    // order puts photo k at row k.
    const std::vector<OrdinaryPhoto> photos = WriteOrdinaryPhotos(m_folder, 2);
    ASSERT_EQ(photos.size(), 2u);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(QFile::copy(photos[size_t(i)].path,
            IrisFolder() + QStringLiteral("Right2025040%1100000.jpg").arg(2 - i)));
    Page().LoadClient();
    // A progressive photo's thumbnail takes longer than the list waits: it fills in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ThumbnailsPending(List(IDC_RIGHT_LIST)); }, 30000));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(photos[size_t(k)].what);
        EXPECT_FALSE(List(IDC_RIGHT_LIST).GetImageList(LVSIL_NORMAL)->GetImage(k).isNull());
        ClickItem(IDC_RIGHT_LIST, k);
        ASSERT_EQ(Page().ShownPicture(),
            IrisFolder() + QStringLiteral("Right2025040%1100000.jpg").arg(2 - k));
        QWidget* frame = Page().GetDlgItem(IDC_RIGHT_FRAME);
        const QImage shown = frame->grab().toImage();
        // A white centre would mean the frame drew no picture.
        EXPECT_NE(shown.pixelColor(shown.rect().center()), QColor(Qt::white));
    }
}

TEST_F(IrisDialogTest, ChosenPictureThatIsGoneFreesItsFrameAndSlot)
{
    Page().LoadClient();
    ClickItem(IDC_RIGHT_LIST, 0);
    ASSERT_FALSE(m_state.m_strIrisImage[0].isEmpty());
    // Row 0 is the newer picture; the file behind row 1 is removed and then row 1 is chosen.
    QFile::remove(IrisFolder() + QStringLiteral("Right20250101100000.jpg"));
    ClickItem(IDC_RIGHT_LIST, 1);
    EXPECT_EQ(m_state.m_strIrisImage[0], QString());
    EXPECT_EQ(Page().GetDlgItemText(IDC_RIGHT_CAPTION), QString());
    EXPECT_FALSE(Page().RightLoaded());
    EXPECT_TRUE(Page().IsDlgItemVisible(IDC_RIGHT_PLACEHOLDER));
}

TEST_F(IrisDialogTest, DeleteRemovesTheShownPictureFromItsOwnSide)
{
    Page().LoadClient();
    ASSERT_TRUE(RealInput::ShowActive(m_host));
    ClickItem(IDC_RIGHT_LIST, 0);
    // The right picture is shown, then a real click on the left frame asks for a capture; Delete
    // must still act on the right picture.
    const QString doomed = Page().ShownPicture();
    // A capture request for the left eye since: Delete still belongs to the right side.
    const std::vector<int>& requests = CaptureRequests();
    RealInput::Click(Page().GetDlgItem(IDC_LEFT_FRAME));
    EXPECT_EQ(requests, std::vector<int> { CCaptureView::kIris });

    // Cancelling the confirmation leaves the file in place.
    m_prompts.AnswerMessage(IDCANCEL);
    Click(Page(), IDC_DELETE);
    EXPECT_TRUE(QFileInfo::exists(doomed));

    m_prompts.AnswerMessage(IDOK);
    Click(Page(), IDC_DELETE);
    EXPECT_FALSE(QFileInfo::exists(doomed));
    ASSERT_FALSE(m_prompts.asked().empty());
    // The prompt names the full path of the shown picture, with the localized delete caption.
    EXPECT_EQ(m_prompts.asked().back().text, IsolatedData(doomed));
    EXPECT_EQ(m_prompts.asked().back().caption, Say("IrisDialog", "delete"));
    EXPECT_EQ(m_state.m_strIrisImage[0], QString());
    EXPECT_TRUE(Page().IsDlgItemVisible(IDC_RIGHT_PLACEHOLDER));
    EXPECT_EQ(Page().GetDlgItemText(IDC_RIGHT_CAPTION), QString());
    EXPECT_EQ(Page().RightNames(), QStringList { "Right20250101100000.jpg" });
    EXPECT_EQ(Page().ShownPicture(), QString());

    // Nothing chosen: Delete asks nothing.
    const size_t asked = m_prompts.asked().size();
    Click(Page(), IDC_DELETE);
    EXPECT_EQ(m_prompts.asked().size(), asked);
}

// A picture's file name starts with the language's word for its eye. A name too long for its
// thumbnail shows whole as the thumbnail's tip, as it is written: in Arabic the extension stands
// at the right end after the time stamp, not "jpg.20261216031704" before the word.
TEST_F(IrisDialogTest, AnArabicFileNameTipReadsAsItIsWritten)
{
    const QString word = QStringLiteral("صورة العين اليمنى");
    const QString stamp = QStringLiteral("20261216031704");
    const QString extension = QStringLiteral("jpg");
    // The language's word for the right eye is set so the new picture's name starts with it,
    // followed by the stamp and extension.
    m_state.m_iniLanguage.WriteString(QStringLiteral("ImportImage"), QStringLiteral("right"), word);
    Picture(word + stamp + QLatin1Char('.') + extension, Qt::red);
    Page().LoadClient();
    const QListView* view = List(IDC_RIGHT_LIST).IconView();
    ASSERT_EQ(view->model()->rowCount(), 1);
    const QRect item = view->visualRect(view->model()->index(0, 0));
    const QPoint caption(item.center().x(), item.bottom() - 4);
    // The tip is asked for near the bottom of the item, where its caption is drawn.
    QHelpEvent help(QEvent::ToolTip, caption, view->viewport()->mapToGlobal(caption));
    QApplication::sendEvent(view->viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    QWidget* tip = nullptr;
    // The tip label is found among the visible top-level widgets by its class name.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    ASSERT_NE(tip, nullptr);
    const std::vector<int> at
        = InkPlacesInTip(*tip, tip->palette().color(QPalette::ToolTipText), { stamp, extension });
    // at gives where the ink of the stamp and of the extension lies in the tip; the stamp must be
    // found and the extension must lie to its right.
    EXPECT_GE(at[0], 0);
    EXPECT_GT(at[1], at[0]);
    QToolTip::hideText();
}

TEST_F(IrisDialogTest, CapturedPictureBelongsToTheEyeAskedFor)
{
    Page().LoadClient();
    const QString grab = m_folder.File(QStringLiteral("temp.jpg"));
    ASSERT_TRUE(WriteJpeg(grab, 320, 240, Qt::cyan));

    ASSERT_TRUE(RealInput::ShowActive(m_host));
    QWidget* leftFrame = Page().GetDlgItem(IDC_LEFT_FRAME);
    const std::vector<int>& requests = CaptureRequests();

    // The administrator's clicks ask for nothing.
    m_state.m_bAdministratorLoggedIn = true;
    RealInput::Click(leftFrame);
    EXPECT_TRUE(requests.empty());

    m_state.m_bAdministratorLoggedIn = false;
    RealInput::Click(leftFrame);
    EXPECT_EQ(requests, std::vector<int> { CCaptureView::kIris });
    // A right picture chosen before the left one arrives does not make it a right eye.
    ClickItem(IDC_RIGHT_LIST, 0);
    // The grab is moved into the iris folder under a name starting with Left, making two left
    // pictures, and the new picture is not chosen.
    const QString saved = Page().SaveCapturedPicture(grab);
    EXPECT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("Left")));
    EXPECT_EQ(Page().LeftNames().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(grab));
    EXPECT_EQ(Page().LeftSelection(), -1);
    // The right eye's choice stays.
    EXPECT_FALSE(m_state.m_strIrisImage[0].isEmpty());
}

TEST_F(IrisDialogTest, NothingIsSavedWithoutAClient)
{
    const QString grab = m_folder.File(QStringLiteral("temp.jpg"));
    ASSERT_TRUE(WriteJpeg(grab, 320, 240, Qt::cyan));
    // With no client folder nothing is saved: the result is empty, the grab stays where it is, and
    // the capture-fail message is shown.
    m_state.m_strClientFolder.clear();
    Page().LoadClient();
    EXPECT_EQ(Page().SaveCapturedPicture(grab), QString());
    EXPECT_TRUE(QFileInfo::exists(grab));
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("IrisDialog", "string_capturefail") });
}

TEST_F(IrisDialogTest, PictureThatDoesNotOpenWholeIsReportedAndNotSaved)
{
    Page().LoadClient();
    const QString whole = m_folder.File(QStringLiteral("whole.jpg"));
    ASSERT_TRUE(WriteJpeg(whole, 1280, 960, Qt::cyan));
    const QStringList before = Page().RightNames();
    // A good picture is saved as a new right picture and its source removed; the saved file is
    // then deleted so before stays valid for the next case. Damaged and too-large pictures get
    // their own messages, any other fault the capture-fail message, and in each of these the
    // source is kept.
    for (const PictureCase& c : WritePictureCases(m_folder, whole)) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        const QString saved = Page().SaveCapturedPicture(c.path);
        if (c.fault == PictureFault::None) {
            EXPECT_TRUE(m_prompts.messages().isEmpty());
            EXPECT_EQ(Page().RightNames().size(), before.size() + 1);
            EXPECT_FALSE(QFileInfo::exists(c.path));
            QFile::remove(saved);
            continue;
        }
        const QString message = c.fault == PictureFault::Damaged
            ? Say("ImportImage", "string_damaged")
            : c.fault == PictureFault::TooLarge
            ? Say("ImportImage", "string_toolarge").arg(kMaxPicturePixels / 1'000'000)
            : Say("IrisDialog", "string_capturefail");
        EXPECT_EQ(saved, QString());
        EXPECT_EQ(m_prompts.messages(), QStringList { message });
        EXPECT_EQ(Page().RightNames(), before);
        EXPECT_TRUE(QFileInfo::exists(c.path)) << "kept for another try";
    }
}

TEST_F(IrisDialogTest, MenusAndButtonsOpenTheirDialogs)
{
    Page().LoadClient();
    EXPECT_EQ(Page().GetDlgItemText(IDC_ANALYSIS_MENU), Say("IrisDialog", "analysis"));
    // The two analysis menu commands open the same dialog, the first setting m_bAutoAnalysis and
    // the second clearing it; the menu's text lists its items joined by "|".
    EXPECT_EQ(ModalOpenedBy([this] { MenuCommand(IDC_ANALYSIS_MENU, 33000); }),
        QStringLiteral("CAnalysisDlg"));
    EXPECT_TRUE(Page().m_bAutoAnalysis);
    EXPECT_EQ(ModalOpenedBy([this] { MenuCommand(IDC_ANALYSIS_MENU, 33001); }),
        QStringLiteral("CAnalysisDlg"));
    EXPECT_FALSE(Page().m_bAutoAnalysis);
    const auto menus = m_prompts.asked();
    EXPECT_EQ(menus.front().text,
        Say("IrisDialog", "AutoAnalysis") + QLatin1Char('|') + Say("IrisDialog", "ManualAnalysis"));

    EXPECT_EQ(ModalOpenedBy([this] { MenuCommand(IDC_COMPARE_EYE, 33200); }),
        QStringLiteral("CTwinCompareDlg"));
    EXPECT_EQ(ModalOpenedBy([this] { MenuCommand(IDC_COMPARE_EYE, 33201); }),
        QStringLiteral("CCompareEyeDlg"));
    EXPECT_EQ(
        ModalOpenedBy([this] { Click(Page(), IDC_SAMPLES); }), QStringLiteral("CEyeSampleDlg"));
    EXPECT_EQ(ModalOpenedBy([this] { Click(Page(), IDC_EDIT_PRODUCTS); }),
        QStringLiteral("CEditProductsDlg"));
    EXPECT_EQ(ModalOpenedBy([this] { Click(Page(), IDC_COMPARE_REPORT); }),
        QStringLiteral("CCompareDlg"));
    int refreshed = 0;
    // Counts display refreshes: closing the extra products dialog must refresh the client display
    // once.
    m_state.RefreshClientDisplay = [&refreshed] { ++refreshed; };
    EXPECT_EQ(ModalOpenedBy([this] { Click(Page(), IDC_EXTRA_PRODUCTS); }),
        QStringLiteral("CExtraProductsDlg"));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(IrisDialogTest, PlaceholdersNameTheEyeInTheLanguagesScript)
{
    // How far a placeholder's drawing lies from a chart bitmap drawn at its size.
    const auto distance = [](QWidget* placeholder, int bitmap) {
        const QImage shown = placeholder->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage chart(shown.size(), QImage::Format_RGB32);
        QPainter painter(&chart);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(chart.rect(), QPixmap(ResourcePath(QStringLiteral("BITMAP"), bitmap)));
        painter.end();
        qint64 sum = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                sum += std::abs(qGray(shown.pixel(x, y)) - qGray(chart.pixel(x, y)));
        return sum;
    };
    struct Case
    {
        int language;
        int right;
        int left;
    };
    // Each case pairs a language with the expected right and left bitmaps; languages 1 and 2 share
    // one pair and 0 and 7 the other.
    const Case cases[] = { { 0, 145, 139 }, { 1, 144, 138 }, { 2, 144, 138 }, { 7, 145, 139 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        m_state.m_nLanguage = c.language;
        // Dropping the page makes Page build it again under the new language.
        m_page.reset();
        QWidget* right = Page().GetDlgItem(IDC_RIGHT_PLACEHOLDER);
        QWidget* left = Page().GetDlgItem(IDC_LEFT_PLACEHOLDER);
        ASSERT_FALSE(right->size().isEmpty());
        // The other eye's chart, or the other script's, is further away.
        for (int other : { 138, 139, 144, 145 }) {
            if (other != c.right) {
                EXPECT_LT(distance(right, c.right), distance(right, other)) << other;
            }
            if (other != c.left) {
                EXPECT_LT(distance(left, c.left), distance(left, other)) << other;
            }
        }
    }
}

} // namespace

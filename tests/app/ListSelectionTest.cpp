// Every single-selection list of the program's dialogs, worked with real keys and clicks on a
// shown, active window: once the list has the keyboard focus (by Tab, by the dialog's own call,
// by a click) and after every key, the highlighted row, the selected row and the item the dialog
// shows as chosen are one.
#include "iris/IrisFixture.h"

#include "iris/CCompareEyeDlg.h"
#include "iris/CDispResult.h"
#include "iris/CEditProductsDlg.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CIrisDialog.h"
#include "iris/CTwinCompareDlg.h"
#include "platform/text/BidiMarks.h"
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CListCtrl.h"
#include "register/CAddnewuser.h"
#include "register/CClientListDlg.h"
#include "register/CEditClientDlg.h"
#include "register/PasswordRecord.h"
#include "register/ProductDatabase.h"
#include "reports/CCompareDlg.h"
#include "reports/CReportViewDlg.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/CompareEyeDialog.h"
#include "resources/dialogs/CompareReportDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "resources/dialogs/ExtraProductsDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/ReportViewDialog.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "resources/dialogs/SkinTreatmentDialog.h"
#include "resources/dialogs/TwinCompareDialog.h"
#include "skinhair/CHairDialog.h"
#include "skinhair/CSkinDialog.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/CSkinTreatmentDlg.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"

#include <QAbstractItemView>
#include <QImage>
#include <QKeySequence>
#include <map>
#include <memory>

using namespace RealInput;

namespace {

// Three pictures in every list, taken red, then green, then blue; the lists show the newest
// first.
const QColor kColours[] = { Qt::red, Qt::green, Qt::blue };
// The stamps increase in the order of kColours, so index k pairs a file's stamp with its colour
// and the newest picture is blue. Every list built from these files therefore has three rows.
const char* const kTimes[] = { "20250101100000", "20250102100000", "20250103100000" };

// A dialog on screen with the list under test and what it shows as chosen.
struct Shown
{
    // Declared before `dialog`, so it is destroyed after the page that was created on it.
    std::unique_ptr<QWidget> host; // the window of a page; empty for a dialog of its own
    std::unique_ptr<CDialog> dialog;
    // Not owned: it points at a control of `dialog` and is valid only while `dialog` lives.
    CListCtrl* list = nullptr;
    // The dialog's own call that gives the list the focus.
    std::function<void()> focusByProgram;
    // What the dialog shows as chosen, and what it shows for a row; none for a list whose rows
    // the dialog only lists.
    std::function<QString()> chosen;
    // Gives a row in the same form that `chosen` returns, so Agrees can compare the two strings
    // directly.
    std::function<QString(int row)> showsFor;

    // The widget that has to be shown and activated: the host window for a page, otherwise the
    // dialog itself.
    QWidget& Window() { return host ? *host : *dialog; }
};

// Builds one client whose picture folders, zone files, product lists, reports, client records and
// user records each give exactly three entries. The test asserts that count for every list before
// it presses any key.
class ListSelectionTest : public IrisDialogTest
{
protected:
    ListSelectionTest()
    {
        m_state.m_bAdministratorLoggedIn = true;
        m_state.m_pTipManager = &m_tips;
        // Logo loading is replaced by a call that always reports success, so no logo file is read.
        m_state.LoadLogo = [](const QString&) { return true; };
        m_state.m_strUserID = QStringLiteral("001");
        m_state.m_strUserFolder = m_state.m_strAppFolder + QStringLiteral("001");
        const QString client = m_state.m_strClientFolder + QLatin1Char('/');
        // For each stamp k, writes one picture per iris side, per skin area and per hair view, all
        // in colour k.
        for (int k = 0; k < 3; ++k) {
            for (const char* eye : { "Right", "Left" })
                Picture(client + QStringLiteral("iris/%1%2.jpg").arg(eye, kTimes[k]), k);
            for (int area = 0; area < kSkinAreaCount; ++area)
                Picture(client
                        + QStringLiteral("skin/%1%2.jpg")
                              .arg(Say(QStringLiteral("ImportImage"), SkinWord(area)), kTimes[k]),
                    k);
            for (const char* view : { "HairF", "HairT", "HairL", "HairR" })
                Picture(client + QStringLiteral("hair/%1%2.jpg").arg(view, kTimes[k]), k);
        }
        WriteZone(QStringLiteral("ei1.dat"), QStringLiteral("Brain"));
        WriteZone(QStringLiteral("ei2.dat"), QStringLiteral("Lung"));
        WriteZone(QStringLiteral("ei3.dat"), QStringLiteral("Stomach"));
        // Three products give the product database editor three rows.
        EXPECT_TRUE(WriteProductList(m_state.m_strDataFolder + QStringLiteral("/EIrisProd.ini"),
            { { QStringLiteral("Oat tea"), {}, {}, {} }, { QStringLiteral("Zinc"), {}, {}, {} },
                { QStringLiteral("Fish oil"), {}, {}, {} } }));
        // A skin product section with total=3, followed by entries 1 to 3, each passed through
        // EncipherSkinProduct before it is written.
        QString skinProducts = QStringLiteral("[%1]\ntotal=3\n").arg(SkinSection(0));
        for (int k = 1; k <= 3; ++k)
            skinProducts += QStringLiteral("%1=%2\n").arg(k).arg(
                EncipherSkinProduct(QStringLiteral("Cream %1").arg(k)));
        QDir().mkpath(m_state.m_strDataFolder + QStringLiteral("/skin"));
        WriteIni(QStringLiteral("Data/skin/SkinE.dat"), skinProducts);
        // The treatment sheet's home section holds three entries, one per row of the home list.
        WriteIni(QStringLiteral("Data/skin/ef1.ini"),
            QStringLiteral("[Home]\nstr=At home\ntotal=3\n1=Oil wash\n2=Rich cream\n3=Rest\n"));
        // One report per stamp, each marked as an iris report, so the report browser and both
        // comparison lists show three rows.
        for (int k = 0; k < 3; ++k) {
            CIni report;
            report.SetFile(client + QStringLiteral("report/%1.rpt").arg(kTimes[k]));
            report.WriteString(
                QStringLiteral("ReportType"), QStringLiteral("Type"), QStringLiteral("Iris"));
            report.WriteString(
                QStringLiteral("ReportType"), QStringLiteral("TypeInt"), QStringLiteral("0"));
        }
        // Three client records, each with a name, sex, birth fields and sort key, behind a
        // name-to-ID index.
        WriteIni(QStringLiteral("001.ini"),
            QStringLiteral("[CustomerID]\nlastID=003\n[Name]\nAnna=001\nBen=002\nCleo=003\n"
                           "[001]\nName=Anna\nSex=Female\nYear=60\nMonth=4\nSortedID=0001\n"
                           "[002]\nName=Ben\nSex=Male\nYear=70\nMonth=2\nSortedID=0002\n"
                           "[003]\nName=Cleo\nSex=Female\nYear=80\nMonth=1\nSortedID=0003\n"));
        // All three logins share one password record built by PasswordRecordFor, so the user list
        // has three rows.
        const QString record = PasswordRecordFor(QStringLiteral("pw"), QByteArray(16, 'Z'), 1);
        WriteIni(QStringLiteral("User.ini"),
            QStringLiteral("[Login]\ndefault=%1\nanna=%1\ntomas=%1\n"
                           "[Name]\ndefault=Front Desk\nanna=Anna Berg\ntomas=Tomas Vidal\n"
                           "[UserID]\ndefault=001\nanna=002\ntomas=003\n[LastID]\nlastID=003\n")
                .arg(record));
        // A single company profile.
        WriteIni(QStringLiteral("Company.ini"),
            QStringLiteral("[Company]\nName=Northvale\nLicence=A-17\nPhone=0123\n"));
    }

    void Picture(const QString& path, int colour)
    {
        // Each picture is a solid 64x48 JPEG, so the colour at any point of a pane showing it is
        // the picture's colour.
        EXPECT_TRUE(WriteJpeg(path, 64, 48, kColours[colour])) << path.toStdString();
    }

    QString WriteIni(const QString& name, QString text) const
    {
        // Line breaks are turned into CRLF before the text is encoded as UTF-16LE and written. The
        // return value is whatever the folder's Write returns.
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return m_folder.Write(name, Utf16le(text));
    }

    // The colour of the middle of a picture pane, by the name of the nearest picture colour;
    // "none" when it shows no picture.
    static QString PaneColour(QWidget* pane)
    {
        // Samples the centre pixel of a grab of the pane.
        const QColor seen
            = pane->grab().toImage().pixelColor(pane->width() / 2, pane->height() / 2);
        for (int k = 0; k < 3; ++k) {
            const QColor& c = kColours[k];
            // JPEG shifts colours slightly, so the nearest colour is accepted when the summed
            // channel differences stay under 60. A decoded red of (250, 4, 2) differs by 5 + 4 + 2
            // = 11 and is named "#ff0000".
            if (std::abs(seen.red() - c.red()) + std::abs(seen.green() - c.green())
                    + std::abs(seen.blue() - c.blue())
                < 60)
                return c.name();
        }
        return QStringLiteral("none");
    }
    // The colour of the picture a thumbnail names.
    static QString ColourOf(const QString& fileName)
    {
        // The stamps all have the same length and differ from each other, so at most one is found
        // in a name.
        for (int k = 0; k < 3; ++k)
            if (fileName.contains(QLatin1String(kTimes[k])))
                return kColours[k].name();
        return QStringLiteral("none");
    }
    static QString WithoutExtension(const QString& name)
    {
        // Keeps everything before the last dot. A name with no dot gives -1, and left(-1) returns
        // the whole string.
        return name.left(name.lastIndexOf(QLatin1Char('.')));
    }
    // A file name that a list shows as data, between the marks that set it apart.
    static QString DataWithoutExtension(const QString& shown)
    {
        // The isolate marks are removed first, because the extension lies inside them and a
        // trailing mark would follow it.
        return WithoutExtension(QString(shown)
                                    .remove(QChar(BidiMark::LeftToRightIsolate))
                                    .remove(QChar(BidiMark::PopDirectionalIsolate)));
    }

    // A dialog of its own, made and set up as its opener does, shown later.
    template <class D> Shown Dialog(std::unique_ptr<D> dialog, int listId)
    {
        // Created without a parent. The focus call keeps a raw pointer, which stays valid because
        // `shown.dialog` takes ownership just after.
        dialog->Create(nullptr);
        Shown shown;
        // `template` is needed here because D is a dependent type.
        shown.list = dialog->template GetDlgItem<CListCtrl>(listId);
        CDialog* d = dialog.get();
        shown.focusByProgram = [d, listId] { d->GotoDlgCtrl(listId); };
        shown.dialog = std::move(dialog);
        return shown;
    }
    // A dialog whose chosen item shows as the text of a control: for a row, column's text,
    // made into what the control shows.
    template <class D>
    Shown DialogWithText(std::unique_ptr<D> dialog, int listId, int textId, int column,
        std::function<QString(const QString&)> shape = {})
    {
        Shown shown = Dialog(std::move(dialog), listId);
        CDialog* d = shown.dialog.get();
        CListCtrl* list = shown.list;
        // Reads the control's text on every call, so it shows the dialog's current choice rather
        // than the one at opening.
        shown.chosen = [d, textId] { return d->GetDlgItemText(textId); };
        // `shape` is optional: an empty std::function tests false, and then the column text is
        // used as it is.
        shown.showsFor = [list, column, shape](int row) {
            const QString text = list->GetItemText(row, column);
            return shape ? shape(text) : text;
        };
        return shown;
    }
    // A page of the main window on a window of its own, its client loaded.
    template <class P> Shown Page(int listId, const std::function<void(P&)>& focus)
    {
        Shown shown;
        shown.host = std::make_unique<QWidget>();
        // A fixed host size gives the page room to lay out its controls; the page is resized to
        // fill the host.
        shown.host->resize(1100, 620);
        auto page = std::make_unique<P>(m_state);
        page->Create(shown.host.get());
        page->resize(shown.host->size());
        page->show();
        // Loads the client into the page, which fills its lists with the three pictures.
        page->LoadClient();
        shown.list = page->template GetDlgItem<CListCtrl>(listId);
        P* p = page.get();
        shown.focusByProgram = [p, focus] { focus(*p); };
        shown.dialog = std::move(page);
        return shown;
    }
    // A page list whose chosen picture is named by a caption, its file name shown as data.
    template <class P>
    Shown PageWithCaption(int listId, int captionId, const std::function<void(P&)>& focus)
    {
        Shown shown = Page<P>(listId, focus);
        CDialog* d = shown.dialog.get();
        CListCtrl* list = shown.list;
        // The caption shows the file name set apart by isolate marks, so these and the extension
        // are removed before comparing it with the row's text.
        shown.chosen
            = [d, captionId] { return DataWithoutExtension(d->GetDlgItemText(captionId)); };
        shown.showsFor = [list](int row) { return WithoutExtension(list->GetItemText(row, 0)); };
        return shown;
    }

    struct Case
    {
        QString name;
        std::function<Shown()> open;
    };
    std::vector<Case> Cases();

    CVXPTooltipManager m_tips;
};

// Each case keeps only an opener. Every call builds a new dialog, so each of the three focus ways
// starts from a fresh one.
std::vector<ListSelectionTest::Case> ListSelectionTest::Cases()
{
    std::vector<Case> cases;
    const auto add = [&cases](const QString& name, std::function<Shown()> open) {
        cases.push_back({ name, std::move(open) });
    };
    using namespace IrisPageDialog;
    // For the right eye, the page's refresh of that list is the program's focus call; for the left
    // eye it is LoadClient.
    add("iris page, right eye", [this] {
        return PageWithCaption<CIrisDialog>(
            IDC_RIGHT_LIST, IDC_RIGHT_CAPTION, [](CIrisDialog& p) { p.RefreshRightList(); });
    });
    add("iris page, left eye", [this] {
        return PageWithCaption<CIrisDialog>(
            IDC_LEFT_LIST, IDC_LEFT_CAPTION, [](CIrisDialog& p) { p.LoadClient(); });
    });
    const int skinLists[] = { SkinPageDialog::IDC_FOREHEAD_LIST, SkinPageDialog::IDC_CANTHUS_LIST,
        SkinPageDialog::IDC_FACE_LIST, SkinPageDialog::IDC_NOSE_LIST, SkinPageDialog::IDC_CHIN_LIST,
        SkinPageDialog::IDC_BODY_LIST };
    const int skinPreviews[]
        = { SkinPageDialog::IDC_FOREHEAD_PREVIEW, SkinPageDialog::IDC_CANTHUS_PREVIEW,
              SkinPageDialog::IDC_FACE_PREVIEW, SkinPageDialog::IDC_NOSE_PREVIEW,
              SkinPageDialog::IDC_CHIN_PREVIEW, SkinPageDialog::IDC_BODY_PREVIEW };
    // Pointers to members, index-aligned with skinLists and skinPreviews by area.
    void (CSkinDialog::*skinRefresh[])()
        = { &CSkinDialog::RefreshForeheadList, &CSkinDialog::RefreshCanthusList,
              &CSkinDialog::RefreshFaceList, &CSkinDialog::RefreshNoseList,
              &CSkinDialog::RefreshChinList, &CSkinDialog::RefreshBodyList };
    for (int area = 0; area < kSkinAreaCount; ++area) {
        const int listId = skinLists[area];
        const int previewId = skinPreviews[area];
        const auto refresh = skinRefresh[area];
        add(QStringLiteral("skin page, area %1").arg(area), [this, listId, previewId, refresh] {
            Shown shown = Page<CSkinDialog>(listId, [refresh](CSkinDialog& p) { (p.*refresh)(); });
            CDialog* d = shown.dialog.get();
            CListCtrl* list = shown.list;
            // A skin preview shows a picture with no caption, so the choice is read as the colour
            // of the preview pane. Each row maps to the colour of the file it names.
            shown.chosen = [d, previewId] { return PaneColour(d->GetDlgItem(previewId)); };
            shown.showsFor = [list](int row) { return ColourOf(list->GetItemText(row, 0)); };
            return shown;
        });
    }
    const int hairLists[] = { HairPageDialog::IDC_LIST1, HairPageDialog::IDC_LIST2,
        HairPageDialog::IDC_LIST3, HairPageDialog::IDC_LIST4 };
    const int hairCaptions[] = { HairPageDialog::IDC_CAPTION1, HairPageDialog::IDC_CAPTION2,
        HairPageDialog::IDC_CAPTION3, HairPageDialog::IDC_CAPTION4 };
    void (CHairDialog::*hairRefresh[])() = { &CHairDialog::RefreshList1, &CHairDialog::RefreshList2,
        &CHairDialog::RefreshList3, &CHairDialog::RefreshList4 };
    // The four hair views, each with its list, its caption and its own refresh call as the
    // program's focus.
    for (int view = 0; view < 4; ++view) {
        const int listId = hairLists[view];
        const int captionId = hairCaptions[view];
        const auto refresh = hairRefresh[view];
        add(QStringLiteral("hair page, view %1").arg(view + 1), [this, listId, captionId, refresh] {
            return PageWithCaption<CHairDialog>(
                listId, captionId, [refresh](CHairDialog& p) { (p.*refresh)(); });
        });
    }
    const int compareLists[] = { CompareEyeDialog::IDC_LIST0, CompareEyeDialog::IDC_LIST1,
        CompareEyeDialog::IDC_LIST2, CompareEyeDialog::IDC_LIST3 };
    const int compareCaptions[] = { CompareEyeDialog::IDC_CAPTION0, CompareEyeDialog::IDC_CAPTION1,
        CompareEyeDialog::IDC_CAPTION2, CompareEyeDialog::IDC_CAPTION3 };
    for (int slot = 0; slot < 4; ++slot) {
        const int listId = compareLists[slot];
        const int captionId = compareCaptions[slot];
        add(QStringLiteral("four-pane comparison, slot %1").arg(slot), [this, listId, captionId] {
            return DialogWithText(std::make_unique<CCompareEyeDlg>(m_state), listId, captionId, 0,
                DataWithoutExtension);
        });
    }
    add("two-picture comparison", [this] {
        auto dialog = std::make_unique<CTwinCompareDlg>(m_state);
        // The mode is set before DialogWithText creates the dialog.
        dialog->SetMode(0);
        return DialogWithText(std::move(dialog), TwinCompareDialog::IDC_STRIP,
            TwinCompareDialog::IDC_RIGHT_CAPTION, 0, WithoutExtension);
    });
    add("zone text editor", [this] {
        return DialogWithText(std::make_unique<CEditProductsDlg>(m_state),
            EditProductsDialog::IDC_ZONE_LIST, EditProductsDialog::IDC_ZONE_NAME, 0);
    });
    add("product database editor", [this] {
        return DialogWithText(std::make_unique<CExtraProductsDlg>(m_state),
            ExtraProductsDialog::IDC_PRODUCT_LIST, ExtraProductsDialog::IDC_PRODUCT_NAME, 0);
    });
    // A click or Space adds the row's product to the recommendation: the keys only highlight.
    add("result dialog's products", [this] {
        // No chosen item is given, so Agrees checks only that the highlighted and selected rows
        // are one.
        return Dialog(std::make_unique<CDispResult>(m_state), DispResultDialog::IDC_PRODUCT_LIST);
    });
    add("skin product list editor", [this] {
        return DialogWithText(std::make_unique<CSkinEditProductDlg>(m_state),
            SkinEditProductDialog::IDC_PRODUCTS, SkinEditProductDialog::IDC_TEXT, 0);
    });
    add("skin treatment sheet", [this] {
        auto dialog = std::make_unique<CSkinTreatmentDlg>(
            m_state.m_strDataFolder + "/skin", m_state.m_strLanguageFile, m_state.m_nLanguage);
        // The sheet is chosen before Create, so the dialog opens on the sheet that holds the home
        // list.
        dialog->m_nSheet = 1;
        return Dialog(std::move(dialog), SkinTreatmentDialog::IDC_HOME_LIST);
    });
    add("report browser", [this] {
        return DialogWithText(std::make_unique<CReportViewDlg>(m_state),
            ReportViewDialog::IDC_REPORT_LIST, ReportViewDialog::IDC_STATUS, 0);
    });
    // Both lists of the report comparison dialog, each with its own name field.
    for (const auto& [listId, nameId] :
        { std::pair { CompareReportDialog::IDC_UPPER_LIST, CompareReportDialog::IDC_UPPER_NAME },
            std::pair {
                CompareReportDialog::IDC_LOWER_LIST, CompareReportDialog::IDC_LOWER_NAME } })
        add(QStringLiteral("report comparison, list %1").arg(listId), [this, listId, nameId] {
            return DialogWithText(std::make_unique<CCompareDlg>(m_state), listId, nameId, 0);
        });
    add("client list", [this] {
        // The chosen text is compared with column 1 of the row, not column 0.
        return DialogWithText(std::make_unique<CClientListDlg>(m_state),
            ClientListDialog::IDC_CLIENT_LIST, ClientListDialog::IDC_CLIENT_NAME, 1);
    });
    add("client search results", [this] {
        Shown shown = DialogWithText(std::make_unique<CClientListDlg>(m_state),
            ClientListDialog::IDC_RESULT_LIST, ClientListDialog::IDC_CLIENT_NAME, 1);
        // The start command is sent before the dialog is shown, so the result list is already
        // filled when the test checks for its three rows.
        shown.dialog->SendCommand(ClientListDialog::IDC_START);
        return shown;
    });
    add("client editor", [this] {
        return DialogWithText(std::make_unique<CEditClientDlg>(m_state),
            EditClientDialog::IDC_CLIENT_LIST, EditClientDialog::IDC_NAME, 1);
    });
    add("user list", [this] {
        return DialogWithText(std::make_unique<CAddnewuser>(m_state),
            AddnewuserDialog::IDC_USER_LIST, AddnewuserDialog::IDC_LOGIN, 1);
    });
    add("company profile list", [this] {
        // No chosen item is given, so only the highlighted and selected rows are compared.
        return Dialog(std::make_unique<CAddnewuser>(m_state), AddnewuserDialog::IDC_COMPANY_LIST);
    });
    return cases;
}

// Highlighted row == selected row == the dialog's chosen item; unchosen is what the dialog
// shows while it has chosen nothing.
testing::AssertionResult Agrees(const Shown& shown, const QString& unchosen)
{
    const CListCtrl& list = *shown.list;
    // Both lookups return the first matching row, or -1 when there is none.
    const int highlighted = list.GetNextItem(-1, LVNI_FOCUSED);
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    // More than one selected row fails as well, even when the first of them is the highlighted
    // one.
    if (highlighted != selected || list.GetSelectedCount() > 1)
        return testing::AssertionFailure() << "highlighted row " << highlighted << ", selected "
                                           << selected << " of " << list.GetSelectedCount();
    if (!shown.chosen)
        return testing::AssertionSuccess();
    const QString chosen = shown.chosen();
    // With no row highlighted, the dialog must still show what it showed before the list took the
    // focus.
    const QString want = highlighted < 0 ? unchosen : shown.showsFor(highlighted);
    if (chosen != want)
        return testing::AssertionFailure()
            << "row " << highlighted << " highlighted, the dialog shows \"" << chosen.toStdString()
            << "\" for \"" << want.toStdString() << "\"";
    return testing::AssertionSuccess();
}

TEST_F(ListSelectionTest, HighlightedSelectedAndChosenRowAreOneAfterEveryKey)
{
    enum class Way { Tab, Program, Click };
    // The left and right keys are included so that any row change they cause is checked too.
    const Qt::Key keys[] = { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right,
        Qt::Key_Left, Qt::Key_End, Qt::Key_Home };
    for (const Case& c : Cases()) {
        for (const Way way : { Way::Tab, Way::Program, Way::Click }) {
            SCOPED_TRACE(c.name.toStdString() + ", focus by "
                + (way == Way::Tab            ? "Tab"
                        : way == Way::Program ? "the program"
                                              : "a click"));
            Shown shown = c.open();
            ASSERT_NE(shown.list, nullptr);
            ASSERT_EQ(shown.list->GetItemCount(), 3);
            ASSERT_TRUE(ShowActive(shown.Window()));
            // Captured after the dialog opens but before the focus arrives, so it is what the
            // dialog shows with nothing chosen.
            const QString unchosen = shown.chosen ? shown.chosen() : QString();
            QAbstractItemView* view = shown.list->View();
            if (way == Way::Tab)
                ASSERT_TRUE(TabTo(view));
            else if (way == Way::Program)
                shown.focusByProgram();
            else
                ClickRow(view, 1);
            // The focus has to land on the item view that the list wraps, because the keys are
            // sent to whatever has the focus.
            ASSERT_EQ(Focus(), view);
            EXPECT_TRUE(Agrees(shown, unchosen)) << "after the focus";
            for (const Qt::Key key : keys) {
                Key(key);
                EXPECT_TRUE(Agrees(shown, unchosen))
                    << "after " << QKeySequence(key).toString().toStdString();
            }
        }
    }
}

} // namespace

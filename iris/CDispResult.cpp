/*
 * Edits the texts of one analysis finding and lets products be added to the second recommendation.
 * OnInitDialog reads the texts and the language from section Qelo of the settings file, resolves
 * the product database for that language and fills the product list. Edit changes flow back into
 * the members through UpdateData(true); code that changes a member pushes it to the edits with
 * UpdateData(false). Clicking a product, or pressing Space on one, appends it to the second
 * recommendation. OnOK writes the four editable texts back to Qelo.
 */
#include "iris/CDispResult.h"

#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "iris/IrisLayout.h"
#include "platform/image/ImageConversion.h"
#include "register/ListRows.h"
#include "register/ProductDatabase.h"
#include "resources/dialogs/DispResultDialog.h"

#include <FreeImage.h>
#include <QPainter>
#include <QStyle>

using namespace DispResultDialog;

namespace {

const QString kSection = QStringLiteral("DisResult");
const QString kQelo = QStringLiteral("Qelo");
// Lines are joined with CR LF, both in the finding header and between appended products.
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

CDispResult::CDispResult(SharedState& state, QWidget* parent)
    : CDialog(DispResultDialog::Template(), parent)
    , m_state(state)
{
    m_listProducts = Bind<CVXPListCtrl>(IDC_PRODUCT_LIST);
    Map(IDC_PRODUCT_LIST, NM_CLICK, &CDispResult::OnProductClick);
    Map(IDC_PRODUCT_LIST, LVN_KEYDOWN, &CDispResult::OnProductKeyDown);
    Map(IDC_UNDO_PRODUCT, BN_CLICKED, &CDispResult::OnUndoAddProduct);
    // The members always equal the edits.
    for (int id : { IDC_FINDING_HEADER, IDC_SYMPTOM, IDC_RESULT, IDC_RECOMMEND, IDC_RECOMMEND1 })
        Map(id, EN_CHANGE, [this] { UpdateData(true); });
    // Frame 1740 is only a rectangle; the picture painted there shows when the frame does.
    SetPaintHandler(IDC_ORGAN_FRAME,
        [this](QPainter& painter, const QRect& client) { PaintOrganPicture(painter, client); });
}

CDispResult::~CDispResult() = default;

QString CDispResult::Say(const char* key) const
{
    return m_iniLanguage.GetString(kSection, QLatin1String(key));
}

bool CDispResult::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Reset to -1 so that the first click on any row, row 0 included, counts as a new product.
    m_nLastProduct = -1;

    m_iniData.SetFile(m_state.m_strSettingsFile);
    m_nLanguage = m_iniData.GetInt(kQelo, QStringLiteral("language"), 0);
    const auto handOff
        = [this](const char* key) { return m_iniData.GetString(kQelo, QLatin1String(key)); };
    // The header shows location, colour and shape on three lines; it is read once and never
    // written back.
    m_strFindingHeader = handOff("typelocation") + kLineBreak + handOff("typecolor") + kLineBreak
        + handOff("typeshape");
    m_strSymptom = handOff("typesymp");
    m_strResult = handOff("typeresult");
    m_strRecommend = handOff("typerecommand");
    m_strRecommend1 = handOff("typerecommand1");
    m_strOrganPicture = handOff("organpath");

    bool loaded = false;
    m_pOrganPicture = LoadImageIfAny(m_strOrganPicture, loaded);

    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // The product database is chosen by the language read from the settings file, not by the
    // shared state's language.
    const ProductDatabase database = ResolveProductDatabase(m_state.m_strDataFolder, m_nLanguage);
    m_strProductFolder = database.folder + QLatin1Char('/');
    m_strProductList = database.productList;

    SetDlgItemText(IDOK, Say("add"));
    SetDlgItemText(IDCANCEL, Say("cancel"));
    SetDlgItemText(IDC_UNDO_PRODUCT, Say("undo"));
    m_strWarning = Say("warning");

    // Chinese texts have no blanks to break at: the tips wrap them.
    m_listProducts->m_bWrapText = m_nLanguage == 1 || m_nLanguage == 2;
    m_listProducts->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listProducts->AddHeaderTool(false);
    const int half = m_listProducts->contentsRect().width() / 2;
    m_listProducts->InsertColumn(0, Say("product"), LVCFMT_LEFT, half);
    m_listProducts->InsertColumn(1, Say("usage"), LVCFMT_LEFT, half);
    // Columns 2 to 4 have zero width; they hold the description, picture and folder of each
    // product without showing them.
    m_listProducts->InsertColumn(2, Say("description"), LVCFMT_LEFT, 0);
    m_listProducts->InsertColumn(3, Say("productlocation"), LVCFMT_LEFT, 0);
    m_listProducts->InsertColumn(4, Say("imagelocation"), LVCFMT_LEFT, 0);

    const std::pair<int, const char*> labels[] = {
        { IDC_LOCATION_LABEL, "location" },
        { IDC_SYMPTOM_LABEL, "symptom" },
        { IDC_RESULT_LABEL, "result" },
        { IDC_RECOMMEND_LABEL, "recommend" },
        { IDC_RECOMMEND1_LABEL, "recommend1" },
    };
    for (const auto& [id, key] : labels)
        SetDlgItemText(id, Say(key));
    // The members read above are pushed into the edits before the list is filled.
    UpdateData(false);
    FillProductList();
    // Runs after FillProductList, because whether a scroll bar is needed depends on the item
    // count.
    FitProductColumns();
    PlaceBesideMainWindow();

    // The organ frame stays hidden and disabled, so its painter has nothing visible to draw on.
    ShowDlgItem(IDC_ORGAN_FRAME, false);
    EnableDlgItem(IDC_ORGAN_FRAME, false);
    QRect warning = GetDlgItemRect(IDC_WARNING);
    // QRect::right() is inclusive, so the label now ends just before Units().X(185).
    warning.setRight(Units().X(185) - 1);
    GetDlgItem(IDC_WARNING)->setGeometry(warning);
    return true;
}

void CDispResult::UpdateData(bool saveAndValidate)
{
    const std::pair<int, QString*> fields[] = {
        { IDC_WARNING, &m_strWarning },
        { IDC_FINDING_HEADER, &m_strFindingHeader },
        { IDC_SYMPTOM, &m_strSymptom },
        { IDC_RESULT, &m_strResult },
        { IDC_RECOMMEND, &m_strRecommend },
        { IDC_RECOMMEND1, &m_strRecommend1 },
    };
    for (const auto& [id, text] : fields) {
        if (saveAndValidate) {
            // The warning is only shown, never read back, so typing cannot change m_strWarning.
            if (id != IDC_WARNING)
                *text = GetDlgItemText(id);
        } else {
            // Signals are blocked while text is set, so EN_CHANGE does not call UpdateData(true)
            // halfway through writing the fields.
            const QSignalBlocker quiet(GetDlgItem(id));
            SetDlgItemText(id, *text);
        }
    }
}

// The two shown columns share the list's width beside the scroll bar that the products need:
// laid out on the whole width, the bar would cover the end of the usage column, where an Arabic
// usage begins.
void CDispResult::FitProductColumns()
{
    int width = ListClientWidth(*m_listProducts);
    if (m_listProducts->GetItemCount() > m_listProducts->GetCountPerPage())
        width -= m_listProducts->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_listProducts->SetColumnWidth(0, width / 2);
    m_listProducts->SetColumnWidth(1, width / 2);
}

void CDispResult::FillProductList()
{
    m_listProducts->DeleteAllItems();
    const std::vector<Product> products = ReadProductList(m_strProductList);
    for (size_t i = 0; i < products.size(); ++i) {
        const int row = m_listProducts->InsertItem(int(i), products[i].name);
        m_listProducts->SetItemText(row, 1, products[i].usage);
        m_listProducts->SetItemText(row, 2, products[i].description);
        m_listProducts->SetItemText(row, 3, products[i].picture);
        m_listProducts->SetItemText(row, 4, m_strProductFolder);
    }
}

void CDispResult::AppendProduct()
{
    // The product index passed is the row plus one, so row 0 reads entry 1 of the product list.
    const Product product = ReadProduct(m_strProductList, m_nLastProduct + 1);
    // The edits are read first, so text typed into the second recommendation survives the append.
    UpdateData(true);
    QString entry = product.name;
    if (!product.usage.isEmpty())
        entry += QStringLiteral(" : ") + product.usage;
    // The first entry stands alone; later ones follow ", " and a line break. For example, "A :
    // daily" followed by B with no usage gives "A : daily, \r\nB".
    if (m_strRecommend1.isEmpty())
        m_strRecommend1 = entry;
    else
        m_strRecommend1 += QStringLiteral(", ") + kLineBreak + entry;
    UpdateData(false);
}

void CDispResult::OnProductClick(const Notification& notification)
{
    // The same row twice in a row appends once; choosing another row and then coming back appends
    // it again.
    if (notification.item >= 0 && notification.item != m_nLastProduct) {
        m_nLastProduct = notification.item;
        AppendProduct();
    }
}

void CDispResult::OnProductKeyDown(const Notification& notification)
{
    if (notification.key != Qt::Key_Space)
        return;
    int selected = -1;
    // The loop keeps the last selected row found, so with several rows selected the highest one is
    // added.
    for (int row = m_listProducts->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listProducts->GetNextItem(row, LVNI_SELECTED))
        selected = row;
    if (selected >= 0 && selected != m_nLastProduct) {
        m_nLastProduct = selected;
        AppendProduct();
    }
}

void CDispResult::OnUndoAddProduct()
{
    // Other edited fields are read before the second recommendation is cleared, so only that field
    // loses its text, and it loses all of it, not just the last product.
    UpdateData(true);
    m_strRecommend1.clear();
    UpdateData(false);
}

void CDispResult::OnOK()
{
    UpdateData(true);
    // The file is set again before writing, so the texts go to the settings file currently named
    // in the shared state.
    m_iniData.SetFile(m_state.m_strSettingsFile);
    {
        // The batch's scope closes before CDialog::OnOK, so the four writes are complete before
        // the dialog ends. The header and the warning are not written.
        CIni::Batch batch(m_iniData);
        m_iniData.WriteString(kQelo, QStringLiteral("typesymp"), m_strSymptom);
        m_iniData.WriteString(kQelo, QStringLiteral("typeresult"), m_strResult);
        m_iniData.WriteString(kQelo, QStringLiteral("typerecommand"), m_strRecommend);
        m_iniData.WriteString(kQelo, QStringLiteral("typerecommand1"), m_strRecommend1);
    }
    CDialog::OnOK();
}

void CDispResult::PaintOrganPicture(QPainter& painter, const QRect& frame) const
{
    FIBITMAP* picture = m_pOrganPicture.get();
    if (!picture || frame.isEmpty())
        return;
    // The picture is placed in buffer coordinates starting at (0,0); the whole buffer is then
    // drawn at the frame's top-left corner.
    const QRect place = FitPicture(frame.width(), frame.height(), int(FreeImage_GetWidth(picture)),
        int(FreeImage_GetHeight(picture)));
    QImage buffer(frame.size(), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    QPainter(&buffer).drawImage(place, ToQImage(picture));
    painter.drawImage(frame.topLeft(), buffer);
}

void CDispResult::PlaceBesideMainWindow()
{
    // The analysis dialog's owner is the main window.
    QWidget* owner = parentWidget();
    QWidget* main = owner && owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    if (!main)
        return;
    // The main window's top-right corner in screen coordinates. For example, a window at (100,50)
    // that is 1200 wide gives 1300, so a 500-wide dialog moves to (800,50), its right edge flush
    // with the window's.
    const QPoint clientTopRight = main->mapToGlobal(QPoint(main->width(), 0));
    move(clientTopRight.x() - width(), clientTopRight.y());
}

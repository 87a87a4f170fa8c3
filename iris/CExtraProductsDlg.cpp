/*
 * Edits the product list of the current product database. OnInitDialog finds the database folder
 * and list file from the shared data folder and language, applies the database logo to the shared
 * state, sets the captions and fills the list. List rows match the file's products one to one, but
 * the file numbers them from 1 while m_nSelected is the zero-based row shown in the fields, or -1
 * for none. Each command reads the file again, writes it back, reports a failed write through
 * Written, and calls FillList, which clears the fields and the selection.
 */
#include "iris/CExtraProductsDlg.h"

#include "controls/CTPListCtrl.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "iris/ProductPicture.h"
#include "register/FileChecks.h"
#include "resources/dialogs/ExtraProductsDialog.h"

#include <QPainter>

using namespace ExtraProductsDialog;

namespace {

// The database and logo controls, which the editor does not offer.
constexpr int kDatabaseControls[] = { IDC_NEW_DATABASE_LABEL, IDC_NEW_DATABASE_NAME,
    IDC_ADD_DATABASE, IDC_CURRENT_DATABASE_LABEL, IDC_DATABASE_LIST, IDC_DELETE_DATABASE,
    IDC_LOGO_FRAME, IDC_LOGO_NAME, IDC_NEW_LOGO, IDC_UPDATE_LOGO, IDC_USE_LOGO, IDC_LOGO_HINT };

} // namespace

CExtraProductsDlg::CExtraProductsDlg(SharedState& state, QWidget* parent)
    : CDialogEx(ExtraProductsDialog::Template(), parent)
    , m_state(state)
{
    // The list is bound here, before any handler or OnInitDialog can reach it through
    // m_listProducts.
    m_listProducts = Bind<CTPListCtrl>(IDC_PRODUCT_LIST);
    Map(IDC_PRODUCT_LIST, NM_CLICK, &CExtraProductsDlg::OnListClick);
    Map(IDC_PRODUCT_LIST, LVN_KEYDOWN, &CExtraProductsDlg::OnListKey);
    Map(IDC_PRODUCT_LIST, LVN_ITEMCHANGED, &CExtraProductsDlg::OnListItemChanged);
    Map(IDC_ADD, BN_CLICKED, &CExtraProductsDlg::OnAdd);
    Map(IDC_CHANGE, BN_CLICKED, &CExtraProductsDlg::OnChange);
    Map(IDC_DELETE, BN_CLICKED, &CExtraProductsDlg::OnDelete);
    Map(IDC_UP, BN_CLICKED, &CExtraProductsDlg::OnUp);
    Map(IDC_DOWN, BN_CLICKED, &CExtraProductsDlg::OnDown);
    Map(IDC_RESET, BN_CLICKED, &CExtraProductsDlg::OnReset);
    Map(IDC_SELECT_IMAGE, BN_CLICKED, &CExtraProductsDlg::OnSelectImage);
    // The pane always draws m_picture, so a new picture needs two steps: load m_picture, then
    // update the pane, as LoadPicture and OnSelectImage do.
    SetPaintHandler(IDC_PRODUCT_PICTURE,
        [this](QPainter& painter, const QRect& client) { m_picture.Draw(painter, client); });
    LetEnterThrough({ IDC_USAGE, IDC_DESCRIPTION });
}

QString CExtraProductsDlg::Say(const char* key) const
{
    // Captions and messages come from the ExtraProd section of the language file, which is only
    // set in OnInitDialog.
    return m_iniLanguage.GetString(QStringLiteral("ExtraProd"), QLatin1String(key));
}

bool CExtraProductsDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // 1
    m_strDataFolder = m_state.m_strDataFolder;
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    // 2-3: the current database's folder, and its logo on the main window at once.
    const ProductDatabase database = ResolveProductDatabase(m_strDataFolder, m_state.m_nLanguage);
    m_strDatabaseFolder = database.folder;
    // The logo is applied only when the resolved database number is above zero; otherwise the
    // shared logo is left as it was.
    if (database.current > 0) {
        const LogoSettings logo = ReadLogoSettings(m_strDataFolder);
        // An empty logo name gives an empty path rather than one naming the data folder itself.
        m_strLogoPath = logo.logoName.isEmpty()
            ? QString()
            : m_strDataFolder + QLatin1Char('/') + logo.logoName;
        ApplyLogo(logo.enabled);
    }
    // 4-5: a missing folder (one level) and list are made.
    if (GetPathKind(m_strDatabaseFolder) == kPathMissing)
        MakeDirectory(m_strDatabaseFolder);
    m_strProductListFile = database.productList;
    CIni listFile;
    listFile.SetFile(m_strProductListFile);

    // 6-7
    m_listProducts->InsertColumn(0, Say("recommendproduct"), LVCFMT_LEFT, m_listProducts->width());
    static const std::pair<int, const char*> captions[] = {
        { IDC_PRODUCT_COUNT, "product" },
        { IDC_NAME_LABEL, "productname" },
        { IDC_USAGE_LABEL, "productusage" },
        { IDC_DESCRIPTION_LABEL, "description" },
        { IDC_SELECT_IMAGE, "selectimage" },
        { IDC_ADD, "add" },
        { IDC_RESET, "reset" },
        { IDC_UP, "up" },
        { IDC_DOWN, "down" },
        { IDC_CHANGE, "change" },
        { IDC_DELETE, "delete" },
        { IDCANCEL, "cancel" },
        { IDC_NEW_DATABASE_LABEL, "NewDataBaseName" },
        { IDC_ADD_DATABASE, "AddDataBase" },
        { IDC_CURRENT_DATABASE_LABEL, "CurrentDataBaseName" },
        { IDC_DELETE_DATABASE, "DeleteDataBase" },
        { IDC_NEW_LOGO, "NewDataBaseLogo" },
        { IDC_UPDATE_LOGO, "UpdateDataBaseLogo" },
        { IDC_USE_LOGO, "UseDataBaseLogo" },
    };
    // Each pair sets a control's caption to the language text for its key.
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(key));

    // 8
    FillList();

    // 9: the list takes the room of the hidden database and logo controls.
    for (int id : kDatabaseControls) {
        ShowDlgItem(id, false);
        EnableDlgItem(id, false);
    }
    // The list keeps its left, right and bottom edges, and its top moves up to the hidden
    // new-database label, where the hidden block began.
    QRect list = GetDlgItemRect(IDC_PRODUCT_LIST);
    list.setTop(GetDlgItemRect(IDC_NEW_DATABASE_LABEL).top());
    m_listProducts->setGeometry(list);
    m_listProducts->SetColumnWidth(0, m_listProducts->width() - 4);
    return true;
}

void CExtraProductsDlg::ApplyLogo(bool enabled)
{
    // The logo file is used only when the logo is enabled and the file exists; in every other case
    // the default logo is set, so a disabled logo brings back the default.
    m_state.m_strLogoFile
        = enabled && IsFile(m_strLogoPath) ? m_strLogoPath : m_state.m_strDefaultLogoFile;
    // LoadLogo is an optional callback and is skipped when not set.
    if (m_state.LoadLogo)
        m_state.LoadLogo(m_state.m_strLogoFile);
}

// --- the list and the fields --------------------------------------------------------------------

void CExtraProductsDlg::FillList()
{
    // Refilling drops the selection, the field texts and the chosen picture, so nothing from the
    // product shown before carries over.
    m_listProducts->DeleteAllItems();
    m_nSelected = -1;
    for (int id : { IDC_PRODUCT_COUNT, IDC_PRODUCT_NAME, IDC_USAGE, IDC_DESCRIPTION })
        SetDlgItemText(id, QString());
    m_strPicturePath.clear();
    // The rows are read from the file each time, so the list always matches what was last written.
    const std::vector<Product> products = ReadProductList(m_strProductListFile);
    // With no products the count label stays empty instead of showing "0".
    if (!products.empty()) {
        for (size_t i = 0; i < products.size(); ++i)
            m_listProducts->InsertItem(int(i), products[i].name);
        SetDlgItemText(IDC_PRODUCT_COUNT,
            IsolatedData(QString::number(products.size())) + QLatin1Char(' ') + Say("product"));
    }
    // The picture path is empty at this point, so the pane is cleared.
    LoadPicture();
}

void CExtraProductsDlg::ShowProduct(int index)
{
    // Rows start at 0 and the file's products at 1, so row 0 reads product 1.
    const Product product = ReadProduct(m_strProductListFile, index + 1);
    SetDlgItemText(IDC_PRODUCT_NAME, product.name);
    SetDlgItemText(IDC_USAGE, product.usage);
    SetDlgItemText(IDC_DESCRIPTION, product.description);
    // A picture name is joined to the database folder only when IsDataFileName accepts it; any
    // other value leaves the fields with no picture and the pane cleared.
    m_strPicturePath = IsDataFileName(product.picture)
        ? m_strDatabaseFolder + QLatin1Char('/') + product.picture
        : QString();
    LoadPicture();
}

void CExtraProductsDlg::SelectRow(int row)
{
    // m_nSelected is set before the row is highlighted, so the item-changed notification this may
    // cause finds the row already chosen and returns.
    m_nSelected = row;
    ShowProduct(row);
    m_listProducts->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listProducts->SetSelectionMark(row);
    m_listProducts->setFocus();
}

void CExtraProductsDlg::LoadPicture()
{
    m_picture.Load(m_strPicturePath);
    GetDlgItem(IDC_PRODUCT_PICTURE)->update();
}

void CExtraProductsDlg::OnListClick(const Notification& notification)
{
    // Clicks outside any row give a negative row and are ignored.
    const int row = m_listProducts->HitTest(notification.point);
    // A second click on the chosen row keeps the edits made to its fields.
    if (row >= 0 && row != m_nSelected) {
        m_nSelected = row;
        ShowProduct(row);
    }
}

void CExtraProductsDlg::OnListKey(const Notification& notification)
{
    const int rows = m_listProducts->GetItemCount();
    if (rows == 0)
        return;
    // Up on row 0 and Down on the last row do nothing. With no selection (-1), Up does nothing and
    // Down chooses row 0.
    if (notification.key == Qt::Key_Up && m_nSelected > 0) {
        m_nSelected -= 1;
        ShowProduct(m_nSelected);
    } else if (notification.key == Qt::Key_Down && m_nSelected < rows - 1) {
        m_nSelected += 1;
        ShowProduct(m_nSelected);
    }
}

void CExtraProductsDlg::OnListItemChanged(const Notification& notification)
{
    // Up and Down have chosen already; Home, End and the page keys move the list alone, and the
    // fields show the product that the list highlights, so Change never writes another.
    if (!RowBecameSelected(notification) || notification.item == m_nSelected)
        return;
    m_nSelected = notification.item;
    ShowProduct(m_nSelected);
}

// --- commands -----------------------------------------------------------------------------------

bool CExtraProductsDlg::FieldsAsProduct(Product& product)
{
    // The multi-line fields give their line breaks as CR LF, as the list stores them.
    product.name = GetDlgItemText(IDC_PRODUCT_NAME);
    product.usage = GetDlgItemText(IDC_USAGE);
    product.description = GetDlgItemText(IDC_DESCRIPTION);
    // The picture name is cleared first, so a product saved with no picture chosen stores an empty
    // name rather than an earlier one.
    product.picture.clear();
    if (m_strPicturePath.isEmpty())
        return true;
    // StoreProductPicture fills product.picture with the name under which the picture is kept in
    // the database folder.
    const ProductPictureResult stored
        = StoreProductPicture(m_strPicturePath, m_strDatabaseFolder, product.picture);
    // On failure the user is told and false is returned, so Add and Change write nothing.
    if (stored == ProductPictureResult::Failed)
        return Written(false);
    // Once the picture has been copied into the database folder, the fields point to that copy, so
    // a later Change stores it from there.
    if (stored == ProductPictureResult::Stored)
        m_strPicturePath = m_strDatabaseFolder + QLatin1Char('/') + product.picture;
    return true;
}

// Returns ok unchanged so that callers can pass a write result straight through, and shows the
// write-error message only when ok is false.
bool CExtraProductsDlg::Written(bool ok)
{
    if (!ok)
        Prompts::MessageBox(this, Say("string_writeerror"), QString(), MB_OK | MB_ICONERROR);
    return ok;
}

void CExtraProductsDlg::OnAdd()
{
    // A name of blanks only names nothing.
    if (GetDlgItemText(IDC_PRODUCT_NAME).trimmed().isEmpty())
        return;
    Product product;
    if (!FieldsAsProduct(product))
        return;
    // The whole list is rewritten with the new product at the end, so it becomes the last row
    // after FillList.
    std::vector<Product> products = ReadProductList(m_strProductListFile);
    products.push_back(product);
    Written(WriteProductList(m_strProductListFile, products));
    FillList();
}

void CExtraProductsDlg::OnChange()
{
    // Change needs a row in range; after Reset or a refill m_nSelected is -1, so it does nothing.
    if (m_nSelected < 0 || m_nSelected >= m_listProducts->GetItemCount())
        return;
    Product product;
    if (!FieldsAsProduct(product))
        return;
    // Zero-based row 0 is written as product 1.
    Written(WriteProduct(m_strProductListFile, m_nSelected + 1, product));
    FillList();
}

void CExtraProductsDlg::OnDelete()
{
    std::vector<Product> products = ReadProductList(m_strProductListFile);
    // The selection is checked against the file's product count, not the list's row count.
    if (m_nSelected < 0 || m_nSelected >= int(products.size()))
        return;
    // The question names the product as it is stored, whatever the field shows now.
    if (Prompts::MessageBox(this, IsolatedText(products[size_t(m_nSelected)].name), Say("Delete"),
            MB_OKCANCEL | MB_ICONWARNING)
        != IDOK)
        return;
    // Products after the deleted one each move up one place when the list is rewritten.
    products.erase(products.begin() + m_nSelected);
    Written(WriteProductList(m_strProductListFile, products));
    FillList();
}

void CExtraProductsDlg::OnUp()
{
    // Swaps row s with the row above it. For s = 2, file position 2 (row 1) gets products[2] and
    // position 3 (row 2) gets products[1]. Row 0 cannot move up.
    const int s = m_nSelected;
    const std::vector<Product> products = ReadProductList(m_strProductListFile);
    if (s <= 0 || s >= int(products.size()))
        return;
    // Because of &&, the second write is only tried if the first one succeeded.
    Written(WriteProduct(m_strProductListFile, s, products[size_t(s)])
        && WriteProduct(m_strProductListFile, s + 1, products[size_t(s - 1)]));
    FillList();
    // FillList cleared the selection, so the moved product is chosen again on its new row.
    SelectRow(s - 1);
}

void CExtraProductsDlg::OnDown()
{
    const int s = m_nSelected;
    const std::vector<Product> products = ReadProductList(m_strProductListFile);
    // The last row cannot move down: with 3 products s may be 0 or 1, and with none the bound is
    // -2, so every s is refused.
    if (s < 0 || s > int(products.size()) - 2)
        return;
    // File positions s+1 and s+2 (rows s and s+1) swap products.
    Written(WriteProduct(m_strProductListFile, s + 1, products[size_t(s + 1)])
        && WriteProduct(m_strProductListFile, s + 2, products[size_t(s)]));
    FillList();
    SelectRow(s + 1);
}

// Clears the fields and the selection so the next Add starts from empty fields; Change then does
// nothing until a row is chosen.
void CExtraProductsDlg::OnReset()
{
    m_strPicturePath.clear();
    for (int id : { IDC_PRODUCT_NAME, IDC_USAGE, IDC_DESCRIPTION })
        SetDlgItemText(id, QString());
    LoadPicture();
    m_nSelected = -1;
}

void CExtraProductsDlg::OnSelectImage()
{
    FileDialogRequest request;
    request.save = false;
    request.filter = QStringLiteral("Picture Files (*.jpg)|*.jpg|");
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    QString chosen;
    // A cancelled choice, or a name that is no file, keeps the picture the fields had.
    if (!Prompts::FileDialog(this, request, chosen) || !IsFile(chosen))
        return;
    // So does a picture too large or damaged to be stored, which is said at once.
    FittedPicture picture;
    PictureFault fault = PictureFault::None;
    // The picture is loaded into a local first, so a rejected file leaves m_picture and the path
    // as they were.
    picture.Load(chosen, &fault);
    const QString faultText = PictureFaultText(m_iniLanguage, fault);
    if (!faultText.isEmpty()) {
        Prompts::MessageBox(this, faultText, QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The chosen file is only copied into the database folder when Add or Change calls
    // FieldsAsProduct.
    m_strPicturePath = chosen;
    m_picture = std::move(picture);
    GetDlgItem(IDC_PRODUCT_PICTURE)->update();
}

/*
 * Edits the product list of one skin area at a time, kept in a product ini file. OnInitDialog sets
 * the captions from the language file, opens the product file for reading and shows area 0.
 * SetArea rebuilds the single column and the previous/next captions. FillList then reloads
 * m_stored from the file and shows each stored value deciphered, so list row i is m_stored[i].
 * Clicks and key notifications track the chosen row in m_nSel, and the edit's text is mirrored in
 * m_strText. Each command works on a copy of m_stored that SkinProductEdit changes; on success
 * Store writes the copy back and refills the list from the file.
 */
#include "skinhair/CSkinEditProductDlg.h"

#include "controls/CTPListCtrl.h"
#include "core/DataText.h"
#include "core/SharedState.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinReferenceData.h"

#include <QScrollBar>
#include <QTreeView>

using namespace SkinEditProductDialog;

CSkinEditProductDlg::CSkinEditProductDlg(const SharedState& state, QWidget* parent)
    : CDialog(SkinEditProductDialog::Template(), parent)
    , m_state(state)
{
    // Bound here because SetArea and FillList, both run from OnInitDialog, use the list.
    m_listProducts = Bind<CTPListCtrl>(IDC_PRODUCTS);
    Map(IDC_PRODUCTS, NM_CLICK, &CSkinEditProductDlg::OnClickList);
    Map(IDC_PRODUCTS, LVN_KEYDOWN, &CSkinEditProductDlg::OnKeydownList);
    Map(IDC_PRODUCTS, LVN_ITEMCHANGED, &CSkinEditProductDlg::OnItemchangedList);
    Map(IDC_TEXT, EN_CHANGE, &CSkinEditProductDlg::OnChangeText);
    Map(IDC_ADD, BN_CLICKED, &CSkinEditProductDlg::OnAdd);
    Map(IDC_EDIT, BN_CLICKED, &CSkinEditProductDlg::OnEdit);
    Map(IDC_INSERT, BN_CLICKED, &CSkinEditProductDlg::OnInsert);
    Map(IDC_DELETE, BN_CLICKED, &CSkinEditProductDlg::OnDelete);
    Map(IDC_SHIFT_UP, BN_CLICKED, &CSkinEditProductDlg::OnShiftUp);
    Map(IDC_SHIFT_DOWN, BN_CLICKED, &CSkinEditProductDlg::OnShiftDown);
    Map(IDC_NEXT, BN_CLICKED, &CSkinEditProductDlg::OnNext);
    Map(IDC_PREVIOUS, BN_CLICKED, &CSkinEditProductDlg::OnPrevious);
    LetEnterThrough({ IDC_TEXT });
}

QString CSkinEditProductDlg::Text(const QString& key) const
{
    return m_iniLanguage.GetString(QStringLiteral("SkinProductDlg"), key);
}

bool CSkinEditProductDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the captions below, since Text reads from this file.
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    static const std::pair<int, const char*> captions[] = {
        { IDC_ADD, "add" },
        { IDC_EDIT, "edit" },
        { IDC_DELETE, "delete" },
        { IDOK, "ok" },
        { IDC_SHIFT_UP, "up" },
        { IDC_SHIFT_DOWN, "down" },
        { IDC_INSERT, "insert" },
        { IDC_PREVIOUS, "previous" },
        { IDC_NEXT, "next" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(QLatin1String(key)));

    // The list is read without creating its file; the first change creates it.
    m_strProductFile = SkinProductEditorFile(m_state.m_strDataFolder, m_state.m_nLanguage);
    OpenSkinFileForReading(m_iniProducts, m_strProductFile);

    // -1 means no row is chosen, which ShowSelected and HighlightSelection both ignore. SetArea
    // runs before FillList because it clears the rows and replaces column 0, which FillList fills.
    m_nSel = -1;
    m_nArea = 0;
    SetArea();
    FillList();
    return true;
}

void CSkinEditProductDlg::SetArea()
{
    m_listProducts->DeleteAllItems();
    // Dropping column 0 before inserting the new one leaves a single column titled for the current
    // area.
    m_listProducts->DeleteColumn(0);
    const QString previous = SkinWord(PreviousSkinArea(m_nArea));
    const QString next = SkinWord(NextSkinArea(m_nArea));
    SetDlgItemText(IDC_PREVIOUS, Text(previous));
    SetDlgItemText(IDC_NEXT, Text(next));
    // The column spans the report view inside its frame on both sides, e.g. a 300-pixel list with
    // a 2-pixel frame gets a 296-pixel column.
    const int width = m_listProducts->width() - 2 * m_listProducts->ReportView()->frameWidth();
    m_listProducts->InsertColumn(
        0, Text(SkinWord(m_nArea) + QLatin1String("product")), LVCFMT_LEFT, width);
    m_strSection = SkinSection(m_nArea);
}

void CSkinEditProductDlg::FillList()
{
    m_listProducts->DeleteAllItems();
    // Replaced on every fill, so a row index picked in the list indexes m_stored directly.
    m_stored = ReadStoredSkinProducts(m_iniProducts, m_nArea);
    for (int row = 0; row < m_stored.size(); ++row)
        m_listProducts->InsertItem(row, DecipherSkinProduct(m_stored[row]));
}

void CSkinEditProductDlg::ShowSelected()
{
    // Covers -1 and a selection left past the end after the list was refilled shorter.
    if (m_nSel < 0 || m_nSel >= m_stored.size())
        return;
    m_strText = DecipherSkinProduct(m_stored[m_nSel]);
    SetDlgItemText(IDC_TEXT, m_strText);
}

void CSkinEditProductDlg::OnClickList(const Notification& notification)
{
    // Item is negative for a click on no row; clicking the chosen row again is ignored, so text
    // typed into the edit is not replaced by the stored value.
    if (notification.item >= 0 && notification.item != m_nSel) {
        m_nSel = notification.item;
        ShowSelected();
    }
}

void CSkinEditProductDlg::OnKeydownList(const Notification& notification)
{
    // Up and Down stay within the rows: with 3 rows and row 2 chosen, Down changes nothing; with
    // nothing chosen (-1), Down chooses row 0.
    const int count = m_listProducts->GetItemCount();
    if (count == 0)
        return;
    int selection = m_nSel;
    if (notification.key == Qt::Key_Up && m_nSel > 0)
        --selection;
    else if (notification.key == Qt::Key_Down && m_nSel < count - 1)
        ++selection;
    if (selection != m_nSel) {
        m_nSel = selection;
        ShowSelected();
    }
}

void CSkinEditProductDlg::OnItemchangedList(const Notification& notification)
{
    // Up and Down have chosen already; Home, End and the page keys move the list alone, and the
    // edit shows the product that the list highlights.
    if (!RowBecameSelected(notification) || notification.item == m_nSel)
        return;
    m_nSel = notification.item;
    ShowSelected();
}

void CSkinEditProductDlg::OnChangeText()
{
    // Every command takes its text from m_strText, so it must follow each change of the edit.
    m_strText = GetDlgItemText(IDC_TEXT);
}

void CSkinEditProductDlg::Store(const QStringList& stored)
{
    // Points the ini at the product file before writing, since it was opened only for reading.
    m_iniProducts.SetFile(m_strProductFile);
    if (!WriteStoredSkinProducts(m_iniProducts, m_nArea, stored))
        Prompts::MessageBox(this,
            Text(QStringLiteral("string_saveerror")) + QLatin1String("\r\n")
                + IsolatedData(m_strProductFile),
            QString(), MB_OK | MB_ICONWARNING);
    // Refilled whether or not the write succeeded, so after a failure the list shows the file's
    // content again and the attempted change is gone.
    FillList();
}

void CSkinEditProductDlg::EmptyEdit()
{
    m_strText.clear();
    SetDlgItemText(IDC_TEXT, m_strText);
}

// The row the commands act on stays highlighted, so what a command changes is always in view.
void CSkinEditProductDlg::HighlightSelection()
{
    if (m_nSel < 0 || m_nSel >= m_listProducts->GetItemCount())
        return;
    m_listProducts->SetItemState(
        m_nSel, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listProducts->SetSelectionMark(m_nSel);
    m_listProducts->EnsureVisible(m_nSel, false);
}

void CSkinEditProductDlg::OnAdd()
{
    // A copy, so m_stored and the list stay as they are when the change is refused. An empty
    // product file name makes every command do nothing.
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::Add(stored, m_strText))
        return;
    Store(stored);
    HighlightSelection();
}

void CSkinEditProductDlg::OnEdit()
{
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::Edit(stored, m_nSel, m_strText))
        return;
    Store(stored);
    HighlightSelection();
}

void CSkinEditProductDlg::OnInsert()
{
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::Insert(stored, m_nSel, m_strText))
        return;
    Store(stored);
    // After an insert nothing is chosen and the edit is cleared, ready for the next entry.
    m_nSel = -1;
    EmptyEdit();
}

void CSkinEditProductDlg::OnDelete()
{
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::Delete(stored, m_nSel))
        return;
    Store(stored);
    m_nSel = -1;
    EmptyEdit();
}

void CSkinEditProductDlg::OnShiftUp()
{
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::ShiftUp(stored, m_nSel))
        return;
    Store(stored);
    // The chosen row follows the moved product: a product moved up from row 3 now sits at row 2.
    // Focus goes back to the list from the button.
    --m_nSel;
    HighlightSelection();
    m_listProducts->setFocus();
}

void CSkinEditProductDlg::OnShiftDown()
{
    QStringList stored = m_stored;
    if (m_strProductFile.isEmpty() || !SkinProductEdit::ShiftDown(stored, m_nSel))
        return;
    Store(stored);
    ++m_nSel;
    HighlightSelection();
    m_listProducts->setFocus();
}

void CSkinEditProductDlg::OnNext()
{
    // The selection is dropped, but m_strText and the edit keep their text, so it can be added to
    // the new area.
    m_nArea = NextSkinArea(m_nArea);
    SetArea();
    m_nSel = -1;
    FillList();
}

void CSkinEditProductDlg::OnPrevious()
{
    m_nArea = PreviousSkinArea(m_nArea);
    SetArea();
    m_nSel = -1;
    FillList();
}

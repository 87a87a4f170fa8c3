/*
 * Edits the per-colour texts of the zone files for the current language. The zone list holds the
 * files in the data folder that match the language's pattern, sorted. Choosing a zone, or one of
 * the colour buttons, loads that zone's nine texts for that colour into the grid of edits. Change
 * writes the grid back for the current colour, then re-lists the zones while keeping the same file
 * selected. m_nSelected and m_nColour are shared by every handler and decide what LoadZoneTexts
 * reads and what SaveZoneTexts writes.
 */
#include "iris/CEditProductsDlg.h"

#include "controls/CTPListCtrl.h"
#include "core/SharedState.h"
#include "iris/ZoneCatalogue.h"
#include "platform/files/FileSearch.h"
#include "resources/dialogs/EditProductsDialog.h"

#include <QStyle>
#include <QTreeView>

using namespace EditProductsDialog;

namespace {

const QString kSection = QStringLiteral("EditproductDlg");

} // namespace

CEditProductsDlg::CEditProductsDlg(SharedState& state, QWidget* parent)
    : CDialog(EditProductsDialog::Template(), parent)
    , m_state(state)
{
    m_listZones = Bind<CTPListCtrl>(IDC_ZONE_LIST);
    Map(IDC_ZONE_LIST, NM_CLICK, &CEditProductsDlg::OnZoneClick);
    Map(IDC_ZONE_LIST, LVN_KEYDOWN, &CEditProductsDlg::OnZoneKeyDown);
    Map(IDC_ZONE_LIST, LVN_ITEMCHANGED, &CEditProductsDlg::OnZoneItemChanged);
    // The colour buttons must have consecutive ids starting at IDC_COLOR1, because colour n maps
    // to IDC_COLOR1 + n - 1.
    for (int colour = 1; colour <= kColourCount; ++colour)
        Map(IDC_COLOR1 + colour - 1, BN_CLICKED, [this, colour] { OnColour(colour); });
    Map(IDC_CHANGE, BN_CLICKED, &CEditProductsDlg::SaveZoneTexts);
    // The nine edits take Enter as a new line.
    for (int id : kGridEdits)
        LetEnterThrough({ id });
}

QString CEditProductsDlg::Say(const QString& key) const
{
    return m_iniLanguage.GetString(kSection, key);
}

bool CEditProductsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nLanguage = m_state.m_nLanguage;
    m_strDataFolder = m_state.m_strDataFolder;
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    // The client width once the zones fill the list and its scroll bar shows.
    const int scrollBar = m_listZones->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The frame is subtracted once for each side, so the column fits without a horizontal scroll
    // bar.
    const int frame = 2 * m_listZones->ReportView()->frameWidth();
    m_listZones->InsertColumn(0, Say(QStringLiteral("location")), LVCFMT_LEFT,
        m_listZones->contentsRect().width() - frame - scrollBar);
    const std::pair<int, const char*> captions[] = {
        { IDC_CHANGE, "change" },
        { IDC_COLOR1, "color1" },
        { IDC_COLOR2, "color2" },
        { IDC_COLOR3, "color3" },
        { IDC_COLOR4, "color4" },
        { IDC_HOLE_LABEL, "hole" },
        { IDC_LUMP_LABEL, "lump" },
        { IDC_CRACK_LABEL, "crack" },
        { IDC_RECOMMEND_LABEL, "recommend" },
        { IDOK, "ok" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(QLatin1String(key)));
    SetDlgItemText(IDC_SYMPTOM_LABEL,
        m_iniLanguage.GetString(QStringLiteral("AnalysisDlg"), QStringLiteral("symptom")));
    SetDlgItemText(IDC_SICKNESS_LABEL,
        m_iniLanguage.GetString(QStringLiteral("AnalysisDlg"), QStringLiteral("sickness")));

    m_nColour = 1;
    // No selection before the first fill, so FillZoneList selects nothing and the grid starts
    // empty.
    m_nSelected = -1;
    FillZoneList();
    return true;
}

QString CEditProductsDlg::ZonePath(int row) const
{
    return m_strDataFolder + QLatin1Char('/') + m_zoneFiles.value(row);
}

bool CEditProductsDlg::FindZoneFiles()
{
    QStringList found;
    for (const FileEntry& entry :
        FindFiles(m_strDataFolder + QLatin1Char('/') + ZoneFilePattern(m_nLanguage))) {
        // Folders and hidden entries are skipped, so only visible files become rows.
        if (!entry.folder && !entry.hidden)
            found << entry.name;
    }
    // If nothing matches, m_zoneFiles keeps its previous contents and the list is not rebuilt.
    if (found.isEmpty())
        return false;
    SortZoneFiles(found);
    m_zoneFiles = found;
    return true;
}

void CEditProductsDlg::FillZoneList()
{
    // The selection follows its file, so a list that changed under it never points the next
    // Change at another zone.
    const QString selectedFile = m_nSelected >= 0 ? m_zoneFiles.value(m_nSelected) : QString();
    if (!FindZoneFiles())
        return;
    m_listZones->SetRedraw(false);
    m_listZones->DeleteAllItems();
    for (int row = 0; row < m_zoneFiles.size(); ++row)
        m_listZones->InsertItem(row, ReadZoneFileName(ZonePath(row)));
    m_listZones->SetRedraw(true);
    if (m_nSelected >= 0)
        Select(int(m_zoneFiles.indexOf(selectedFile)));
}

void CEditProductsDlg::Select(int row)
{
    m_nSelected = row;
    if (row >= 0) {
        // Setting both the selected and focused flags makes later Up and Down keys start from this
        // row.
        m_listZones->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listZones->EnsureVisible(row, false);
    }
}

void CEditProductsDlg::UpdateData(bool saveAndValidate)
{
    // The nine edits map one to one onto m_strTexts[0..8], in the order of kGridEdits.
    for (int i = 0; i < 9; ++i) {
        if (saveAndValidate) {
            m_strTexts[i] = GetDlgItemText(kGridEdits[i]);
        } else {
            const QSignalBlocker quiet(GetDlgItem(kGridEdits[i]));
            SetDlgItemText(kGridEdits[i], m_strTexts[i]);
        }
    }
}

void CEditProductsDlg::LoadZoneTexts()
{
    if (m_nSelected < 0)
        return;
    const QString path = ZonePath(m_nSelected);
    // Colours outside 2..kColourCount are read as 1, so an m_nColour of 0 loads colour 1's texts.
    const int colour = m_nColour >= 2 && m_nColour <= kColourCount ? m_nColour : 1;
    const QString colourText = Say(QStringLiteral("color%1").arg(colour));
    m_strTexts = ReadZoneGrid(path, colour);
    UpdateData(false);
    const auto analysis = [this](const char* key) {
        return m_iniLanguage.GetString(QStringLiteral("AnalysisDlg"), QLatin1String(key));
    };
    SetDlgItemText(IDC_ZONE_NAME, ReadZoneFileName(path));
    // Each grid label is prefixed with the colour's name, for example "<colour> : <symptom>".
    SetDlgItemText(IDC_SYMPTOM_LABEL, colourText + QStringLiteral(" : ") + analysis("symptom"));
    SetDlgItemText(IDC_SICKNESS_LABEL, colourText + QStringLiteral(" : ") + analysis("sickness"));
    SetDlgItemText(
        IDC_RECOMMEND_LABEL, colourText + QStringLiteral(" : ") + Say(QStringLiteral("recommend")));
}

void CEditProductsDlg::SaveZoneTexts()
{
    // The edits are read even with no zone selected; nothing is written in that case.
    UpdateData(true);
    if (m_nSelected < 0)
        return;
    WriteZoneGrid(ZonePath(m_nSelected), m_nColour, m_strTexts);
    // The list is refilled after writing, because a zone's displayed name is read from its file.
    FillZoneList();
    m_listZones->setFocus();
}

void CEditProductsDlg::OnZoneClick(const Notification& notification)
{
    if (notification.item >= 0 && notification.item != m_nSelected)
        Select(notification.item);
    // Texts load even when the clicked row is already selected, so clicking it again discards
    // unsaved edits in the grid.
    LoadZoneTexts();
}

void CEditProductsDlg::OnZoneKeyDown(const Notification& notification)
{
    const int rows = m_listZones->GetItemCount();
    if (notification.key == Qt::Key_Up || notification.key == Qt::Key_Down) {
        if (rows == 0)
            return;
        // Up and Down move the selection one row and stay within the ends; the list moves its own
        // highlight. Any other key leaves the selection as it is but still reloads the grid.
        if (notification.key == Qt::Key_Up && m_nSelected > 0)
            --m_nSelected;
        else if (notification.key == Qt::Key_Down && m_nSelected < rows - 1)
            ++m_nSelected;
    }
    LoadZoneTexts();
}

void CEditProductsDlg::OnZoneItemChanged(const Notification& notification)
{
    // Up and Down have chosen already; Home, End and the page keys move the list alone, and the
    // grid shows the zone that the list highlights.
    if (!RowBecameSelected(notification) || notification.item == m_nSelected)
        return;
    m_nSelected = notification.item;
    LoadZoneTexts();
}

// The zone stays the same; only the colour whose texts are shown and saved changes.
void CEditProductsDlg::OnColour(int colour)
{
    m_nColour = colour;
    LoadZoneTexts();
}

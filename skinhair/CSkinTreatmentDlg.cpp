/*
 * Shows one treatment sheet read only. The opener sets m_nSheet before the dialog initializes.
 * OnInitDialog gives each of the three lists three columns titled from the language file, resolves
 * the sheet's file name from folder, language and sheet number, then fills the headings, the table
 * titles and the rows.
 */
#include "skinhair/CSkinTreatmentDlg.h"

#include "controls/CTPListCtrl.h"
#include "resources/dialogs/SkinTreatmentDialog.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/TreatmentSheet.h"

#include <QTreeView>

using namespace SkinTreatmentDialog;

namespace {

// Parallel arrays: index t names the list and the title for sheet.tables[t].
constexpr int kListIds[3] = { IDC_HOME_LIST, IDC_PARLOUR_LIST, IDC_CONVALESCE_LIST };
constexpr int kTitleIds[3] = { IDC_HOME_TITLE, IDC_PARLOUR_TITLE, IDC_CONVALESCE_TITLE };

} // namespace

CSkinTreatmentDlg::CSkinTreatmentDlg(
    const QString& skinFolder, const QString& languageFile, int language, QWidget* parent)
    : CDialog(SkinTreatmentDialog::Template(), parent)
    , m_strSkinFolder(skinFolder)
    , m_strLanguageFile(languageFile)
    , m_nLanguage(language)
{
    for (int t = 0; t < 3; ++t)
        m_lists[t] = Bind<CTPListCtrl>(kListIds[t]);
}

bool CSkinTreatmentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_strLanguageFile);
    const QString section = QStringLiteral("SkinTreatmentDlg");
    for (CTPListCtrl* list : m_lists) {
        // The columns split the inner width 5:3:2 in tenths. E.g. 400 pixels with a 2-pixel frame
        // gives 396 / 10 = 39, so the columns are 195, 117 and 78, leaving 6 pixels unused.
        const int tenth = (list->width() - 2 * list->ReportView()->frameWidth()) / 10;
        list->InsertColumn(0, m_iniLanguage.GetString(section, QStringLiteral("recommend")),
            LVCFMT_LEFT, 5 * tenth);
        list->InsertColumn(
            1, m_iniLanguage.GetString(section, QStringLiteral("notice")), LVCFMT_LEFT, 3 * tenth);
        list->InsertColumn(
            2, m_iniLanguage.GetString(section, QStringLiteral("level")), LVCFMT_LEFT, 2 * tenth);
    }
    SetDlgItemText(IDCANCEL, m_iniLanguage.GetString(section, QStringLiteral("cancel")));
    // Reads m_nSheet, so the opener must set it before the dialog initializes.
    OpenSheetFile();
    FillSheet();
    return true;
}

void CSkinTreatmentDlg::OpenSheetFile()
{
    m_strSheetFile = TreatmentSheetFile(m_strSkinFolder, m_nLanguage, m_nSheet);
}

void CSkinTreatmentDlg::FillSheet()
{
    const TreatmentSheet sheet = ReadTreatmentSheet(m_strSheetFile);
    SetDlgItemText(IDC_HEADING1, sheet.heading[0]);
    SetDlgItemText(IDC_HEADING2, sheet.heading[1]);
    SetDlgItemText(IDC_HEADING3, sheet.heading[2]);
    for (int t = 0; t < 3; ++t) {
        SetDlgItemText(kTitleIds[t], sheet.tables[t].title);
        CTPListCtrl* list = m_lists[t];
        list->DeleteAllItems();
        const QList<TreatmentRow>& rows = sheet.tables[t].rows;
        for (int row = 0; row < rows.size(); ++row) {
            // InsertItem creates the row; only then can SetItemText fill its columns 1 and 2.
            list->InsertItem(row, rows[row].recommend);
            list->SetItemText(row, 1, rows[row].notice);
            list->SetItemText(row, 2, rows[row].level);
        }
    }
}

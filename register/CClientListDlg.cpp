/*
 * Runs the client chooser: a list of all clients, a search whose hits fill a second list, and
 * fields and a photo for the client loaded from either list. Both lists share one set of handlers;
 * the notification's id picks the list through List and LoadedRow, and each list keeps its own
 * loaded row. LoadSelectedClient reads the row's client from the register into the members, and
 * OnOK copies those members into the shared state and makes the client's folders. The client names
 * are read once in OnInitDialog and reused by filling and by each search.
 */
#include "register/CClientListDlg.h"

#include "controls/CSortListCtrl.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "register/ClientRegister.h"
#include "register/ListRows.h"
#include "resources/dialogs/ClientListDialog.h"

#include <QComboBox>
#include <QDate>

using namespace ClientListDialog;

namespace {

// Language section for this dialog's own texts.
const QString kSection = QStringLiteral("ClientListDlg");

} // namespace

CClientListDlg::CClientListDlg(SharedState& state, QWidget* parent)
    : CDialog(ClientListDialog::Template(), parent)
    , m_state(state)
{
    // Both lists get the same four handlers; notification.id tells them apart.
    m_listClients = Bind<CSortListCtrl>(IDC_CLIENT_LIST);
    m_listResults = Bind<CSortListCtrl>(IDC_RESULT_LIST);
    for (const int list : { IDC_CLIENT_LIST, IDC_RESULT_LIST }) {
        Map(list, NM_CLICK, &CClientListDlg::OnClickList);
        Map(list, NM_DBLCLK, &CClientListDlg::OnDblclkList);
        Map(list, LVN_KEYDOWN, &CClientListDlg::OnKeydownList);
        Map(list, LVN_ITEMCHANGED, &CClientListDlg::OnItemchangedList);
    }
    Map(IDC_START, BN_CLICKED, &CClientListDlg::StartSearch);
    Map(IDC_SEARCH_TYPE, CBN_SELCHANGE, &CClientListDlg::OnSelchangeSearchType);
    SetPaintHandler(IDC_PHOTO,
        [this](QPainter& painter, const QRect& client) { DrawPhotoArea(painter, client); });
}

bool CClientListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    // Columns of w, w, 2w and 2w fill six sixths, e.g. 600 pixels gives 100, 100, 200, 200.
    const int w = ListClientWidth(*m_listClients) / 6;
    m_listClients->DefineColumns(
        QStringLiteral("%1,%2;%3,%2;%4,%5;%6,%5")
            .arg(Text(QStringLiteral("Clientid")))
            .arg(w)
            .arg(Text(QStringLiteral("Clientname")), Text(QStringLiteral("Clientref")))
            .arg(2 * w)
            .arg(Text(QStringLiteral("Clientdate"))));
    // Four columns of v and an address column of 6v, e.g. 600 pixels gives 100 each and 600.
    const int v = ListClientWidth(*m_listResults) / 6;
    m_listResults->DefineColumns(
        QStringLiteral("%1,%2;%3,%2;%4,%2;%5,%2;%6,%7")
            .arg(Text(QStringLiteral("Clientid")))
            .arg(v)
            .arg(Text(QStringLiteral("Clientname")), Text(QStringLiteral("Clientbirthday")),
                Text(QStringLiteral("sex")), Text(QStringLiteral("Clientaddress")))
            .arg(6 * v));
    for (CSortListCtrl* list : { m_listClients, m_listResults }) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->RestoreColumnWidths();
    }

    static const std::pair<int, const char*> captions[] = {
        { IDC_AGE_LABEL, "age" },
        { IDC_SEX_LABEL, "sex" },
        { IDOK, "selectClient" },
        { IDCANCEL, "cancel" },
        { IDC_SEARCH_TYPE_LABEL, "searchtype" },
        { IDC_SEARCH_LABEL, "text" },
        { IDC_START, "start" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(QLatin1String(key)));
    auto* searchType = GetDlgItem<QComboBox>(IDC_SEARCH_TYPE);
    searchType->addItems({ Text(QStringLiteral("number")), Text(QStringLiteral("name")),
        Text(QStringLiteral("birthday")) });
    // Index 1 selects name search, matching m_nSearchType below.
    searchType->setCurrentIndex(1);

    // Working copies of the shared settings; the shared state changes only in OnOK.
    m_strUserID = m_state.m_strUserID;
    m_strAppFolder = m_state.m_strAppFolder;
    m_strUserFolder = m_state.m_strUserFolder;
    m_strDataFolder = m_state.m_strDataFolder;
    m_nBaseYear = m_state.m_nBaseYear;
    m_nLanguage = m_state.m_nLanguage;
    m_strPicture.clear();
    m_strSex.clear();
    m_nSearchType = 1;

    // Read once here; FillClientList and StartSearch both use these names.
    m_names = CClientRegister(m_strAppFolder, m_strUserID).ClientNames();
    FillClientList();
    // Neither list has a loaded row, so clicks and keys start from nothing.
    m_nClientRow = -1;
    m_nResultRow = -1;
    m_strID.clear();
    m_strSortedID.clear();
    ShowFields();
    // Select with nobody loaded would empty the current client: it waits for a client.
    EnableDlgItem(IDOK, false);
    return true;
}

QString CClientListDlg::Text(const QString& key) const
{
    return m_iniLanguage.GetString(kSection, key);
}

QString CClientListDlg::GetMonthName(int month) const
{
    // Months are indexed 0 to 11; anything else gives an empty name.
    return month >= 0 && month < 12 ? Text(QLatin1String(kMonthKeys[month])) : QString();
}

BirthdayWords CClientListDlg::Words() const
{
    BirthdayWords words;
    words.language = m_nLanguage;
    words.baseYear = m_nBaseYear;
    words.yearWord = Text(QStringLiteral("year"));
    for (int month = 0; month < 12; ++month)
        words.monthNames.append(GetMonthName(month));
    return words;
}

// Any id other than the result list's maps to the client list.
CSortListCtrl* CClientListDlg::List(int listId) const
{
    return listId == IDC_RESULT_LIST ? m_listResults : m_listClients;
}

// Returns a reference, so callers set the list's loaded row through it.
int& CClientListDlg::LoadedRow(int listId)
{
    return listId == IDC_RESULT_LIST ? m_nResultRow : m_nClientRow;
}

void CClientListDlg::FillClientList()
{
    CClientRegister reg(m_strAppFolder, m_strUserID);
    if (!reg.Exists())
        return;
    // Redraw is off while all rows are replaced and switched on again at the end.
    m_listClients->SetRedraw(false);
    m_listClients->DeleteAllItems();
    // Only the sorted ID, reference and creation date are read from each record.
    const QList<ClientEntry> entries = reg.ReadClients(m_names,
        { &ClientRecord::sortedId, &ClientRecord::reference, &ClientRecord::creationDate });
    QList<QStringList> rows;
    rows.reserve(entries.size());
    for (const ClientEntry& entry : entries)
        rows.append({ entry.record.sortedId, entry.name, entry.record.reference,
            entry.record.creationDate });
    m_listClients->AppendRows(rows);
    m_listClients->SetRedraw(true);
}

void CClientListDlg::StartSearch()
{
    // The result row is reset with the rows, so an old index cannot load a wrong client.
    m_listResults->DeleteAllItems();
    m_nResultRow = -1;
    const BirthdayWords words = Words();
    ClientSearch search(GetDlgItemText(IDC_SEARCH_TEXT), words);
    // Clients are judged by name and birthday before their records' texts are read: only those
    // of the clients listed are made.
    int hits = 0;
    QList<QStringList> rows;
    // The filter stores search.Rows in hits, and the row callback appends its row that many times,
    // e.g. a count of 2 gives two identical rows.
    CClientRegister(m_strAppFolder, m_strUserID)
        .ReadClients(
            m_names, { &ClientRecord::sortedId, &ClientRecord::sex, &ClientRecord::address1 },
            [&](const QString& name, int year, int month) {
                hits = search.Rows(name, year, month);
                return hits > 0;
            },
            [&](ClientEntry&& entry) {
                const QStringList row { entry.record.sortedId, entry.name,
                    BirthdayText(words, entry.record.year, entry.record.month), entry.record.sex,
                    entry.record.address1 };
                for (int n = 0; n < hits; ++n)
                    rows.append(row);
            });
    m_listResults->SetRedraw(false);
    m_listResults->AppendRows(rows);
    m_listResults->SetRedraw(true);
}

void CClientListDlg::OnSelchangeSearchType()
{
    // The combo's index is kept in m_nSearchType.
    m_nSearchType = GetDlgItem<QComboBox>(IDC_SEARCH_TYPE)->currentIndex();
}

void CClientListDlg::FollowHighlight(int listId)
{
    const int shown = HighlightedRow(*List(listId));
    if (shown >= 0)
        LoadedRow(listId) = shown;
}

void CClientListDlg::OnClickList(const Notification& notification)
{
    // The highlight is followed first, then a clicked row overrides it; HighlightRow then marks
    // the loaded row.
    FollowHighlight(notification.id);
    if (notification.item >= 0)
        LoadedRow(notification.id) = notification.item;
    HighlightRow(*List(notification.id), LoadedRow(notification.id));
    LoadSelectedClient(notification.id);
}

void CClientListDlg::OnDblclkList(const Notification& notification)
{
    OnClickList(notification);
    // Only confirms when a client has been loaded.
    if (m_bLoaded)
        OnOK();
}

void CClientListDlg::OnKeydownList(const Notification& notification)
{
    CSortListCtrl* list = List(notification.id);
    // With no rows, RowAfterKey is not called and nothing loads.
    if (list->GetItemCount() == 0)
        return;
    FollowHighlight(notification.id);
    int& row = LoadedRow(notification.id);
    row = RowAfterKey(row, notification.key, list->GetItemCount());
    LoadSelectedClient(notification.id);
}

void CClientListDlg::OnItemchangedList(const Notification& notification)
{
    // Home, End, Page Up and Down move the highlight too: the loaded row goes with it.
    int& row = LoadedRow(notification.id);
    if (RowBecameSelected(notification) && notification.item != row) {
        row = notification.item;
        LoadSelectedClient(notification.id);
    }
}

void CClientListDlg::LoadSelectedClient(int listId)
{
    const int row = LoadedRow(listId);
    CClientRegister reg(m_strAppFolder, m_strUserID);
    // A row outside the list, or no register, leaves the loaded client unchanged.
    if (row < 0 || row >= List(listId)->GetItemCount() || !reg.Exists())
        return;
    m_strName = List(listId)->GetItemText(row, 1);
    // The ID is found from the name in column 1.
    m_strID = reg.ClientIdOf(m_strName);
    const ClientRecord record = reg.ReadClient(m_strID);
    m_strSortedID = record.sortedId;
    m_strAge = QString::number(ComputeAge(m_strID));
    m_strSex = record.sex;
    m_strPicture = record.picture;
    m_strFolder = reg.ClientFolder(m_strID);
    // Enables the name, age and sex fields in ShowFields and the Select button.
    m_bLoaded = true;
    ShowFields();
    DrawPhoto(m_strPicture);
    EnableDlgItem(IDOK, true);
}

int CClientListDlg::ComputeAge(const QString& clientId)
{
    CClientRegister reg(m_strAppFolder, m_strUserID);
    // The clamped birth indexes are stored before the record is read, so the age uses them.
    reg.StoreClampedBirthIndexes(clientId);
    const ClientRecord record = reg.ReadClient(clientId);
    const QDate today = QDate::currentDate();
    return ClientAge(record.year, record.month, today.year(), today.month(), m_nBaseYear);
}

void CClientListDlg::ShowFields()
{
    // Name, age and sex stay blank until a client is loaded; both IDs show whatever the members
    // hold.
    SetDlgItemText(IDC_CLIENT_NAME, m_bLoaded ? m_strName : QString());
    SetDlgItemText(IDC_CLIENT_ID, m_strID);
    SetDlgItemText(IDC_SORTED_ID, m_strSortedID);
    SetDlgItemText(IDC_AGE, m_bLoaded ? m_strAge : QString());
    SetDlgItemText(IDC_SEX, m_bLoaded ? m_strSex : QString());
}

void CClientListDlg::DrawPhoto(const QString& path)
{
    // The client counts as male when the sex matches the language's word for male.
    const bool male = IsMaleClient(
        m_strSex, m_iniLanguage.GetString(QStringLiteral("EditClientDlg"), QStringLiteral("male")));
    // The same picture is not read again: a click loads the row that the highlight loaded.
    m_photo.Show(path, male, m_strDataFolder);
    GetDlgItem(IDC_PHOTO)->update();
}

void CClientListDlg::DrawPhotoArea(QPainter& painter, const QRect& client) const
{
    // Nothing before the first client is loaded; a picture that cannot be read draws nothing.
    if (!m_photo.Shown() || !m_photo.Picture())
        return;
    DrawImageFitted(client, painter, m_photo.Picture(), false, 0);
}

void CClientListDlg::OnOK()
{
    // Double-click also reaches here, so the check is kept beside the disabled button.
    if (!m_bLoaded)
        return;
    // The loaded client becomes the current one in the shared state.
    m_state.m_strClientPhoto = m_strPicture;
    m_state.m_strClientFolder = m_strFolder;
    m_state.m_strClientName = m_strName;
    m_state.m_strClientID = m_strID;
    m_state.m_strClientSortedID = m_strSortedID;
    m_state.m_strClientSex = m_strSex;
    m_state.m_strClientAge = m_strAge;
    // The client's folders are made before the dialog closes.
    CClientRegister(m_strAppFolder, m_strUserID).MakeClientFolders(m_strID);
    CDialog::OnOK();
}

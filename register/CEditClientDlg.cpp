/*
 * Edits the user's client register. The dialog has a sortable client list, a form for one client,
 * birth year and month combos, a lock that gates Edit and Delete, Undo, and a client photo taken
 * from the capture view or chosen from disk. Each action builds a fresh CClientRegister from the
 * app folder and user ID copied at opening. The form's values live in m_str members that
 * UpdateData moves to and from the controls. m_nSelected is the list row of the form's client, and
 * m_strLoadedName is the name that client was loaded or last saved under. Edit and Delete use that
 * name to find the stored client. OK, and Add when it is not adding for a photo, hand the form's
 * client to SharedState and close.
 */
#include "register/CEditClientDlg.h"

#include "capture/CCaptureView.h"
#include "capture/CapturedPicture.h"
#include "controls/CSortListCtrl.h"
#include "controls/CTPEdit.h"
#include "core/DataText.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/xtip/CXTipComboBox.h"
#include "register/ClientRegister.h"
#include "register/ListRows.h"
#include "resources/dialogs/EditClientDialog.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>

using namespace EditClientDialog;

namespace {

const QString kSection = QStringLiteral("EditClientDlg");

} // namespace

CEditClientDlg::CEditClientDlg(SharedState& state, QWidget* parent)
    : CDialog(EditClientDialog::Template(), parent)
    , m_state(state)
    , m_photoCapture(state)
{
    // The paint handler set below draws m_photo into IDC_PHOTO. DrawPhoto only changes m_photo and
    // asks for a repaint.
    m_listClients = Bind<CSortListCtrl>(IDC_CLIENT_LIST);
    for (const int id : { IDC_NAME, IDC_EMAIL, IDC_REFERENCE, IDC_PHONE, IDC_MOBILE, IDC_ADDRESS1,
             IDC_ADDRESS2, IDC_PICTURE })
        Bind<CTPEdit>(id);
    for (const int id : { IDC_SEX, IDC_YEAR, IDC_MONTH })
        Bind<CXTipComboBox>(id);
    Map(IDC_CLIENT_LIST, NM_CLICK, &CEditClientDlg::OnClickList);
    Map(IDC_CLIENT_LIST, LVN_KEYDOWN, &CEditClientDlg::OnKeydownList);
    Map(IDC_CLIENT_LIST, LVN_ITEMCHANGED, &CEditClientDlg::OnItemchangedList);
    Map(IDC_ADD, BN_CLICKED, &CEditClientDlg::OnAdd);
    Map(IDC_EDIT, BN_CLICKED, &CEditClientDlg::OnEdit);
    Map(IDC_DELETE, BN_CLICKED, &CEditClientDlg::OnDelete);
    Map(IDC_LOCK, BN_CLICKED, &CEditClientDlg::OnLock);
    Map(IDC_CLEAR, BN_CLICKED, &CEditClientDlg::OnClear);
    Map(IDC_UNDO, BN_CLICKED, &CEditClientDlg::OnUndo);
    Map(IDC_YEAR, CBN_SELCHANGE, &CEditClientDlg::OnSelchangeYearMonth);
    Map(IDC_MONTH, CBN_SELCHANGE, &CEditClientDlg::OnSelchangeYearMonth);
    Map(IDC_SEX, CBN_SELCHANGE, &CEditClientDlg::OnSelchangeSex);
    Map(IDC_SNAPSHOT, BN_CLICKED, &CEditClientDlg::OnSnapshot);
    Map(IDC_SELECT_PHOTO, BN_CLICKED, &CEditClientDlg::OnSelectPhoto);
    SetPaintHandler(IDC_PHOTO,
        [this](QPainter& painter, const QRect& client) { DrawPhotoArea(painter, client); });
}

bool CEditClientDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // These copies are taken once, so later changes to SharedState go unseen while the dialog is
    // open.
    m_nBaseYear = m_state.m_nBaseYear;
    m_strAppFolder = m_state.m_strAppFolder;
    m_strUserFolder = m_state.m_strUserFolder;
    m_strDataFolder = m_state.m_strDataFolder;
    m_strCaptureFile = m_state.m_strCaptureFile;
    m_strUserID = m_state.m_strUserID;
    m_strLogin = m_state.m_strLoginName;
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    // The list is split into six equal columns written as "title,width;". For example, a width of
    // 600 gives each column 100.
    const int w = ListClientWidth(*m_listClients) / 6;
    QString columns;
    for (const char* key :
        { "Clientid", "Clientname", "Clientsex", "Clientref", "Clientphoto", "Clientdate" })
        columns += QStringLiteral("%1,%2;").arg(Text(QLatin1String(key))).arg(w);
    m_listClients->DefineColumns(columns);
    m_listClients->SetExtendedStyle(m_listClients->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_listClients->RestoreColumnWidths();

    static const std::pair<int, const char*> captions[] = {
        { IDC_USER_LABEL, "user" },
        { IDC_USER_ID_LABEL, "userid" },
        { IDC_DATE_LABEL, "Clientdate" },
        { IDC_CLIENT_ID_LABEL, "Clientid" },
        { IDC_SEX_LABEL, "Clientsex" },
        { IDC_BIRTHDAY_LABEL, "Clientbirthday" },
        { IDC_NAME_LABEL, "Clientname" },
        { IDC_AGE_LABEL, "Clientage" },
        { IDC_EMAIL_LABEL, "Clientemail" },
        { IDC_REFERENCE_LABEL, "Clientref" },
        { IDC_PHONE_LABEL, "Clientphone" },
        { IDC_MOBILE_LABEL, "Clientmobile" },
        { IDC_ADDRESS_LABEL, "Clientaddress" },
        { IDC_PICTURE_LABEL, "Clientphoto" },
        { IDC_SNAPSHOT, "snapshot" },
        { IDC_SELECT_PHOTO, "selectphoto" },
        { IDC_EDIT, "editClient" },
        { IDC_DELETE, "deleteClient" },
        { IDC_UNDO, "undo" },
        { IDC_LOCK, "unlock" },
        { IDC_CLEAR, "clear" },
        { IDC_ADD, "add" },
        { IDOK, "exit" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(QLatin1String(key)));
    // The lock is a push button that stays in while locked.
    GetDlgItem<QPushButton>(IDC_LOCK)->setCheckable(true);

    // Item 0 is female and item 1 is male. Both combos are filled before UpdateData(false), so the
    // sex lookup and the year and month indexes have items to match.
    auto* sex = GetDlgItem<QComboBox>(IDC_SEX);
    sex->addItems({ Text(QStringLiteral("female")), Text(QStringLiteral("male")) });
    sex->setCurrentIndex(0);
    FillBirthdayCombos();
    m_strDate = RecordDateText(QDate::currentDate());

    RefreshClientList();
    UpdateData(false);

    // The dialog starts locked with no row selected. OnClear first reads the form with
    // UpdateData(true), so the user, user ID and date just shown survive the reset.
    SetSelectedRow(-1);
    EnableDlgItem(IDC_EDIT, false);
    EnableDlgItem(IDC_DELETE, false);
    EnableDlgItem(IDC_UNDO, false);
    m_bLocked = true;
    CheckDlgButton(IDC_LOCK, BST_CHECKED);
    OnClear();
    // The OnClear above goes through no add, so m_bSaved is set false again here.
    m_bSaved = false;
    return true;
}

QString CEditClientDlg::Text(const QString& key) const
{
    return m_iniLanguage.GetString(kSection, key);
}

CClientRegister CEditClientDlg::Register() const
{
    return CClientRegister(m_strAppFolder, m_strUserID);
}

// Item i of the year combo shows year m_nBaseYear + i followed by the year word. For example, a
// base of 1950 and i = 40 gives "1990" plus the word. Records store these indexes, not the texts,
// so a stored year depends on the base year. Months follow kMonthKeys order.
void CEditClientDlg::FillBirthdayCombos()
{
    auto* year = GetDlgItem<QComboBox>(IDC_YEAR);
    const QString yearWord = Text(QStringLiteral("year"));
    QStringList years;
    for (int i = 0; i < kYearCount; ++i)
        years.append(QString::number(m_nBaseYear + i) + yearWord);
    year->clear();
    year->addItems(years);
    year->setCurrentIndex(kDefaultYearIndex);
    auto* month = GetDlgItem<QComboBox>(IDC_MONTH);
    month->clear();
    for (const char* key : kMonthKeys)
        month->addItem(Text(QLatin1String(key)));
    month->setCurrentIndex(kDefaultMonthIndex);
}

// Reading takes the edits, the sex text, the year and month texts and the lock state. Writing sets
// the edits, the sex item and the lock. The year and month combos are not written here, because
// callers set their indexes directly.
void CEditClientDlg::UpdateData(bool saveAndValidate)
{
    const std::pair<int, QString*> edits[] = {
        { IDC_USER, &m_strLogin },
        { IDC_USER_ID, &m_strUserID },
        { IDC_DATE, &m_strDate },
        { IDC_CLIENT_ID, &m_strClientID },
        { IDC_SORTED_ID, &m_strSortedID },
        { IDC_NAME, &m_strName },
        { IDC_AGE, &m_strAge },
        { IDC_EMAIL, &m_strEmail },
        { IDC_REFERENCE, &m_strReference },
        { IDC_PHONE, &m_strPhone },
        { IDC_MOBILE, &m_strMobile },
        { IDC_ADDRESS1, &m_strAddress1 },
        { IDC_ADDRESS2, &m_strAddress2 },
        { IDC_PICTURE, &m_strPicture },
    };
    auto* sex = GetDlgItem<QComboBox>(IDC_SEX);
    if (saveAndValidate) {
        for (const auto& [id, text] : edits)
            *text = GetDlgItemText(id);
        // A sex text of another language's file is no item: it stays as stored until the
        // user picks one.
        if (sex->currentIndex() >= 0)
            m_strSex = sex->currentText();
        m_strYear = GetDlgItem<QComboBox>(IDC_YEAR)->currentText();
        m_strMonth = GetDlgItem<QComboBox>(IDC_MONTH)->currentText();
        m_bLocked = IsDlgButtonChecked(IDC_LOCK) == BST_CHECKED;
        return;
    }
    for (const auto& [id, text] : edits)
        SetDlgItemText(id, *text);
    // A sex text with no exact item gives findText -1, which leaves the combo with no current
    // item.
    sex->setCurrentIndex(sex->findText(m_strSex, Qt::MatchExactly | Qt::MatchCaseSensitive));
    CheckDlgButton(IDC_LOCK, m_bLocked ? BST_CHECKED : BST_UNCHECKED);
}

// The strings are those last read by UpdateData, while the year and month are the combos' current
// indexes. No sorted ID is set here.
ClientRecord CEditClientDlg::FormRecord() const
{
    ClientRecord r;
    r.creationDate = m_strDate;
    r.name = m_strName;
    r.sex = m_strSex;
    r.age = m_strAge;
    r.address1 = m_strAddress1;
    r.address2 = m_strAddress2;
    r.phone = m_strPhone;
    r.mobile = m_strMobile;
    r.picture = m_strPicture;
    r.reference = m_strReference;
    r.email = m_strEmail;
    r.year = GetDlgItem<QComboBox>(IDC_YEAR)->currentIndex();
    r.month = GetDlgItem<QComboBox>(IDC_MONTH)->currentIndex();
    return r;
}

void CEditClientDlg::RefreshClientList()
{
    CClientRegister reg = Register();
    // If the user's register does not exist, the list is left as it was.
    if (!reg.Exists())
        return;
    const QList<ClientEntry> entries = reg.RefreshList();
    // Redraw is off during the refill so the list is not repainted once per row.
    m_listClients->SetRedraw(false);
    m_listClients->DeleteAllItems();
    int formRow = -1;
    for (const ClientEntry& entry : entries) {
        const ClientRecord& r = entry.record;
        const int row = m_listClients->AppendRow(
            r.sortedId, r.name, r.sex, r.reference, r.picture, r.creationDate);
        if (!m_strClientID.isEmpty() && entry.id == m_strClientID) {
            formRow = row;
            // An added or renamed client has its number only now.
            m_strSortedID = r.sortedId;
            SetDlgItemText(IDC_SORTED_ID, m_strSortedID);
        }
    }
    m_listClients->SetRedraw(true);
    // The selected row is the form's client, wherever the refresh has put it.
    if (m_nSelected >= 0 || formRow >= 0)
        SetSelectedRow(formRow);
}

void CEditClientDlg::SetSelectedRow(int row)
{
    m_nSelected = row;
    HighlightRow(*m_listClients, row);
}

void CEditClientDlg::OnClickList(const Notification& notification)
{
    // A click on a row selects that row. A click off the rows keeps the highlighted row. Either
    // way, the client is reloaded, even when it is the same row.
    const int shown = HighlightedRow(*m_listClients);
    if (notification.item >= 0)
        m_nSelected = notification.item;
    else if (shown >= 0)
        m_nSelected = shown;
    HighlightRow(*m_listClients, m_nSelected);
    LoadSelectedClient();
}

void CEditClientDlg::OnKeydownList(const Notification& notification)
{
    const int count = m_listClients->GetItemCount();
    if (count == 0)
        return;
    // A sort moves the highlight with its client: the selected row goes with it.
    const int shown = HighlightedRow(*m_listClients);
    if (shown >= 0)
        m_nSelected = shown;
    // RowAfterKey moves from the current row by the key, within 0 to count - 1.
    m_nSelected = RowAfterKey(m_nSelected, notification.key, count);
    LoadSelectedClient();
}

void CEditClientDlg::OnItemchangedList(const Notification& notification)
{
    // Home, End, Page Up and Down move the highlight too: the selected row goes with it.
    if (RowBecameSelected(notification) && notification.item != m_nSelected) {
        m_nSelected = notification.item;
        LoadSelectedClient();
    }
}

void CEditClientDlg::LoadSelectedClient()
{
    CClientRegister reg = Register();
    // Nothing changes if the row is out of range, the register is missing, or the name is unknown
    // to it.
    if (m_nSelected < 0 || m_nSelected >= m_listClients->GetItemCount() || !reg.Exists())
        return;
    // The client is found by the name column, because the list shows the sorted ID rather than the
    // client ID.
    const QString name = m_listClients->GetItemText(m_nSelected, 1);
    const QString id = reg.ClientIdOf(name);
    if (id.isEmpty())
        return;
    const ClientRecord r = reg.ReadClient(id);
    m_strLoadedName = name;
    m_strName = r.name;
    m_strSex = r.sex;
    m_strAddress1 = r.address1;
    m_strAddress2 = r.address2;
    m_strPhone = r.phone;
    m_strMobile = r.mobile;
    m_strPicture = r.picture;
    m_strReference = r.reference;
    m_strEmail = r.email;
    m_strClientID = id;
    m_strClientFolder = reg.ClientFolder(id);
    m_strSortedID = r.sortedId;
    // The indexes are set first, so the texts read back are the items that the stored indexes
    // name.
    GetDlgItem<QComboBox>(IDC_YEAR)->setCurrentIndex(r.year);
    GetDlgItem<QComboBox>(IDC_MONTH)->setCurrentIndex(r.month);
    m_strYear = GetDlgItem<QComboBox>(IDC_YEAR)->currentText();
    m_strMonth = GetDlgItem<QComboBox>(IDC_MONTH)->currentText();
    const QDate today = QDate::currentDate();
    // The age is recomputed from the birth indexes and today's date and stored back, so a stored
    // age follows the calendar each time a client is loaded.
    const int age = ClientAge(r.year, r.month, today.year(), today.month(), m_nBaseYear);
    m_strAge = QString::number(age);
    reg.StoreAge(id, age);
    UpdateData(false);
    DrawPhoto(m_strPicture);
}

void CEditClientDlg::UpdateAge()
{
    const QDate today = QDate::currentDate();
    // The age comes from the combos' indexes, not from any stored age, so it matches what the form
    // shows.
    m_strAge = QString::number(ClientAge(GetDlgItem<QComboBox>(IDC_YEAR)->currentIndex(),
        GetDlgItem<QComboBox>(IDC_MONTH)->currentIndex(), today.year(), today.month(),
        m_nBaseYear));
    SetDlgItemText(IDC_AGE, m_strAge);
}

void CEditClientDlg::OnSelchangeYearMonth()
{
    m_strYear = GetDlgItem<QComboBox>(IDC_YEAR)->currentText();
    m_strMonth = GetDlgItem<QComboBox>(IDC_MONTH)->currentText();
    UpdateAge();
}

void CEditClientDlg::OnSelchangeSex()
{
    // The default face of the chosen sex, whatever photo the client has, until the next paint
    // of a loaded photo.
    const bool male = GetDlgItem<QComboBox>(IDC_SEX)->currentText() == Text(QStringLiteral("male"));
    DrawPhoto(ClientPictureToDraw(QString(), male, m_strDataFolder));
}

void CEditClientDlg::Refuse(ClientResult result)
{
    // A result with no message key shows nothing.
    const QString key = ClientMessageKey(result);
    if (!key.isEmpty())
        Prompts::MessageBox(this, Text(key));
}

void CEditClientDlg::OnAdd()
{
    UpdateData(true);
    // An unstorable name clears m_bSaved, so HasClientForPhoto reports no client to take a photo
    // for.
    if (!IsStorableName(m_strName)) {
        Prompts::MessageBox(this, Text(ClientMessageKey(ClientResult::NoName)));
        GotoDlgCtrl(IDC_NAME);
        m_bSaved = false;
        return;
    }
    CClientRegister reg = Register();
    // An invalid register ends the add without a message.
    if (!reg.IsValid())
        return;
    // The age goes with the birth year and month it comes from, touched or not.
    UpdateAge();
    QString id;
    const ClientResult result = reg.AddClient(FormRecord(), &id);
    // Any ID the register reports is kept and shown, even when the add is refused.
    if (!id.isEmpty()) {
        m_strClientID = id;
        SetDlgItemText(IDC_CLIENT_ID, id);
    }
    if (result != ClientResult::Ok) {
        m_bSaved = false;
        Refuse(result);
        // A duplicate name is cleared so the user can type another one.
        if (result == ClientResult::DupClient) {
            m_strName.clear();
            SetDlgItemText(IDC_NAME, QString());
            GotoDlgCtrl(IDC_NAME);
        }
        return;
    }
    m_strClientFolder = reg.ClientFolder(id);
    // The added client is the loaded one now: an Edit that follows renames this client.
    m_strLoadedName = m_strName;
    UpdateData(false);
    RefreshClientList();
    m_bSaved = true;
    // While adding only to make room for a photo, the dialog stays open.
    if (!m_bAddingForPhoto)
        HandBackAndClose();
}

void CEditClientDlg::OnEdit()
{
    CClientRegister reg = Register();
    if (!reg.IsValid())
        return;
    UpdateData(true);
    // After Clear no client is loaded: there is nothing to edit, whatever the name field holds.
    if (m_strClientID.isEmpty()) {
        Refuse(ClientResult::NotLoaded);
        return;
    }
    if (!IsStorableName(m_strName)) {
        Prompts::MessageBox(this, Text(ClientMessageKey(ClientResult::ProvideName)));
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    // The stored client is looked up under its loaded name, so a rename finds the old record. The
    // loaded name then becomes the new one, so a second Edit finds it too.
    const ClientResult result = reg.EditClient(m_strLoadedName, m_strClientID, FormRecord());
    if (result != ClientResult::Ok) {
        Refuse(result);
        return;
    }
    // Undo becomes possible after a successful change.
    EnableDlgItem(IDC_UNDO, true);
    m_strLoadedName = m_strName;
    UpdateData(false);
    RefreshClientList();
}

void CEditClientDlg::OnDelete()
{
    CClientRegister reg = Register();
    if (!reg.IsValid())
        return;
    // The loaded client is deleted, whatever the name field holds now; with none loaded there
    // is nothing to ask about, and the message says so rather than asking for a name.
    const QString name = m_strLoadedName;
    if (m_strClientID.isEmpty()) {
        Refuse(reg.DeleteClient(QString(), QString()));
        return;
    }
    // The default client's name comes from the "Addnewuser" section, and that client cannot be
    // deleted.
    const QString defaultClient
        = m_iniLanguage.GetString(QStringLiteral("Addnewuser"), QStringLiteral("defaultclient"));
    if (CClientRegister::IsDefaultClient(name, defaultClient)) {
        Prompts::MessageBox(this, Text(QStringLiteral("string_DefaultClientmustexist")));
        return;
    }
    // "string_deleteClient" takes the name in place of "%1". If that text is empty, the question
    // becomes the "deleteClient" caption followed by the name. Only OK goes on to delete.
    QString question = Text(QStringLiteral("string_deleteClient"));
    const QString shownName = IsolatedText(name);
    question = question.isEmpty()
        ? Text(QStringLiteral("deleteClient")) + QLatin1Char(' ') + shownName
        : question.arg(shownName);
    if (Prompts::MessageBox(
            this, question, Text(QStringLiteral("deleteClient")), MB_OKCANCEL | MB_ICONWARNING)
        != IDOK)
        return;
    const ClientResult result = reg.DeleteClient(name, m_strClientID);
    if (result != ClientResult::Ok) {
        Refuse(result);
        return;
    }
    EnableDlgItem(IDC_UNDO, true);
    // After the delete, the selection and client ID are dropped before the refresh, so no row is
    // reselected for the deleted client. The form is then cleared.
    UpdateData(false);
    SetSelectedRow(-1);
    m_strClientID.clear();
    RefreshClientList();
    OnClear();
}

void CEditClientDlg::SetLocked(bool locked)
{
    m_bLocked = locked;
    CheckDlgButton(IDC_LOCK, locked ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(IDC_EDIT, !locked);
    EnableDlgItem(IDC_DELETE, !locked);
}

void CEditClientDlg::OnLock()
{
    CClientRegister reg = Register();
    if (!reg.IsValid()) {
        // The lock button is checkable, so the click has already flipped it. On an invalid
        // register it is put back to m_bLocked.
        CheckDlgButton(IDC_LOCK, m_bLocked ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // With no row selected, the dialog stays locked.
    if (m_nSelected < 0) {
        SetLocked(true);
        return;
    }
    if (m_bLocked) {
        // Unlocking sets the caption to "lock" because the next click locks.
        SetDlgItemText(IDC_LOCK, Text(QStringLiteral("lock")));
        SetLocked(false);
    } else {
        SetDlgItemText(IDC_LOCK, Text(QStringLiteral("unlock")));
        SetLocked(true);
        // Locking drops the register's undo copy and turns Undo off, so changes can be undone only
        // until the next lock.
        reg.DropUndoCopy();
        EnableDlgItem(IDC_UNDO, false);
    }
    RefreshClientList();
}

void CEditClientDlg::OnClear()
{
    // The form is read first, so the fields not cleared below keep what the user typed.
    UpdateData(true);
    for (QString* text :
        { &m_strName, &m_strClientID, &m_strSex, &m_strAge, &m_strAddress1, &m_strAddress2,
            &m_strPhone, &m_strMobile, &m_strPicture, &m_strReference, &m_strEmail })
        text->clear();
    GetDlgItem<QComboBox>(IDC_YEAR)->setCurrentIndex(kDefaultYearIndex);
    GetDlgItem<QComboBox>(IDC_MONTH)->setCurrentIndex(kDefaultMonthIndex);
    // Sex goes back to item 0. With the picture cleared, the drawn photo follows that sex.
    GetDlgItem<QComboBox>(IDC_SEX)->setCurrentIndex(0);
    m_strYear = GetDlgItem<QComboBox>(IDC_YEAR)->currentText();
    m_strMonth = GetDlgItem<QComboBox>(IDC_MONTH)->currentText();
    m_strSex = GetDlgItem<QComboBox>(IDC_SEX)->currentText();
    SetSelectedRow(-1);
    UpdateData(false);
    DrawPhoto(m_strPicture);
}

void CEditClientDlg::OnUndo()
{
    CClientRegister reg = Register();
    if (!reg.IsValid())
        return;
    // After a successful Undo, the form's client may no longer be in the restored list, so the
    // selection and form are dropped.
    const ClientResult result = reg.Undo();
    if (result != ClientResult::Ok) {
        Refuse(result);
        return;
    }
    EnableDlgItem(IDC_UNDO, false);
    SetSelectedRow(-1);
    m_strClientID.clear();
    RefreshClientList();
    OnClear();
}

void CEditClientDlg::OnOK()
{
    HandBackAndClose();
}

void CEditClientDlg::HandBackAndClose()
{
    UpdateData(true);
    // The client is handed over only when one is loaded or added. The update callback runs if it
    // is set, and the dialog closes in every case.
    if (!m_strClientID.isEmpty()) {
        m_state.m_strClientID = m_strClientID;
        m_state.m_strClientSortedID = m_strSortedID;
        m_state.m_strClientPhoto = m_strPicture;
        m_state.m_strClientFolder = m_strClientFolder;
        m_state.m_strClientName = m_strName;
        m_state.m_strClientSex = m_strSex;
        m_state.m_strClientAge = m_strAge;
    }
    if (m_state.UpdateCurrentClient)
        m_state.UpdateCurrentClient();
    CDialog::OnOK();
}

// --- the photo ---------------------------------------------------------------------------------

bool CEditClientDlg::HasClientForPhoto()
{
    // A photo needs a client. With none loaded, the form is added first, with m_bAddingForPhoto
    // keeping Add from closing the dialog, and m_bSaved then tells whether the add worked.
    if (!m_strClientID.isEmpty())
        return true;
    m_bAddingForPhoto = true;
    OnAdd();
    m_bAddingForPhoto = false;
    return m_bSaved;
}

void CEditClientDlg::ReportPhotoError(PictureFault fault)
{
    // An empty fault text falls back to the general photo error message.
    const QString faultText = PictureFaultText(m_iniLanguage, fault);
    Prompts::MessageBox(
        this, faultText.isEmpty() ? Text(QStringLiteral("string_photoerror")) : faultText);
}

void CEditClientDlg::OnSnapshot()
{
    if (!HasClientForPhoto())
        return;
    // The register names the photo's path. An empty path ends the snapshot.
    const QString target = Register().ClientPhotoPath(m_strClientID);
    if (target.isEmpty())
        return;
    // The photo is this client's, whichever client the form shows when the picture comes.
    m_strPhotoClientID = m_strClientID;
    m_photoCapture.Begin(target);
    // A 100 ms timer polls the capture for a picture. The capture view opens through the callback
    // if one is set.
    SetTimer(kPhotoTimer, 100);
    if (m_state.OpenCaptureView)
        m_state.OpenCaptureView(true, CCaptureView::kClientPhoto);
}

void CEditClientDlg::OnTimer(int timerId)
{
    // Other timers pass through untouched.
    if (timerId != kPhotoTimer)
        return;
    switch (m_photoCapture.Poll()) {
    case ClientPhotoCapture::Result::Nothing:
        return;
    case ClientPhotoCapture::Result::Failed:
        // The capture goes on, so the next picture may still become the photo; no further
        // look while the message is up.
        KillTimer(kPhotoTimer);
        ReportPhotoError(m_photoCapture.Fault());
        SetTimer(kPhotoTimer, 100);
        return;
    case ClientPhotoCapture::Result::Saved:
        break;
    }
    // A saved picture is stored, polling stops, and the capture view is told to cancel its
    // capture.
    SavePhoto();
    KillTimer(kPhotoTimer);
    if (m_state.m_captureView)
        m_state.m_captureView->OnCancelCapture();
}

void CEditClientDlg::SavePhoto()
{
    StorePhoto(m_strPhotoClientID, m_photoCapture.Target());
}

void CEditClientDlg::StorePhoto(const QString& clientId, const QString& photo)
{
    UpdateData(true);
    // For the form's own client, OnEdit saves the whole form, so any other unsaved changes in it
    // are saved along with the photo.
    if (m_strClientID == clientId) {
        m_strPicture = photo;
        UpdateData(false);
        OnEdit();
        // A photo over an earlier one has the same name: the drawn copy is stale.
        m_photo.Forget();
        DrawPhoto(m_strPicture);
    } else {
        // The form shows another client by now; that client's form stays as the user left it.
        CClientRegister reg = Register();
        // Here the stored record is changed under its stored name, and only its picture changes.
        ClientRecord record = reg.ReadClient(clientId);
        record.picture = photo;
        if (reg.EditClient(record.name, clientId, record) == ClientResult::Ok) {
            EnableDlgItem(IDC_UNDO, true);
            RefreshClientList();
        }
    }
    // Unlocked without the caption and buttons of unlocking: the next click locks.
    m_bLocked = false;
    CheckDlgButton(IDC_LOCK, BST_UNCHECKED);
}

void CEditClientDlg::OnSelectPhoto()
{
    // The dialog offers JPEG files and starts in the user folder. The client is ensured only after
    // a file is chosen, so cancelling the dialog adds no client.
    FileDialogRequest request;
    request.save = false;
    request.filter = QStringLiteral("Client Picture|*.jpeg;*.jpg;|");
    request.initialFolder = m_strUserFolder;
    request.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    QString chosen;
    if (!Prompts::FileDialog(this, request, chosen) || !HasClientForPhoto())
        return;
    const QString photo = Register().ClientPhotoPath(m_strClientID);
    PictureFault fault = PictureFault::None;
    // On success, the shutter sound plays and the photo is stored like a snapshot.
    if (!photo.isEmpty() && SaveChosenPhoto(chosen, photo, &fault)) {
        PlayShutterSound(m_strDataFolder);
        StorePhoto(m_strClientID, photo);
        return;
    }
    // The path field shows where the photo was to go.
    UpdateData(true);
    m_strPicture = photo;
    UpdateData(false);
    ReportPhotoError(fault);
    DrawPhoto(m_strPicture);
}

void CEditClientDlg::DrawPhoto(const QString& path)
{
    // The sex is compared with the language file's male word, so the default face follows the
    // form's current sex text.
    const bool male = IsMaleClient(m_strSex, Text(QStringLiteral("male")));
    m_photo.Show(path, male, m_strDataFolder);
    GetDlgItem(IDC_PHOTO)->update();
}

void CEditClientDlg::DrawPhotoArea(QPainter& painter, const QRect& client) const
{
    DrawImageFitted(client, painter, m_photo.Picture(), false, 0);
}

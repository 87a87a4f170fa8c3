/*
 * Wires the user-account dialog to CUserFile and the company file. The user list and the edits
 * share m_nSelected: clicks, keys and highlight changes set it, and ShowSelectedUser copies that
 * row's login and full name into the members and edits. Add, Edit and Delete first pull the edits
 * into the members with UpdateData(true), pass them to a CUserFile built fresh for each call, then
 * hand the AccountResult to Conclude. Conclude reloads and clears on success, or lets Refuse show
 * a message and reset chosen edits. The company list is only read here and reloaded after the
 * profile editor closes.
 */
#include "register/CAddnewuser.h"

#include "controls/CSortListCtrl.h"
#include "controls/CTPListCtrl.h"
#include "core/SharedState.h"
#include "register/CCompanyProfile.h"
#include "register/CompanyFile.h"
#include "register/FileChecks.h"
#include "register/ListRows.h"
#include "register/UserFile.h"
#include "resources/dialogs/AddnewuserDialog.h"

#include <QDate>

using namespace AddnewuserDialog;

namespace {

// Language section for all of this dialog's own texts.
const QString kSection = QStringLiteral("Addnewuser");

} // namespace

CAddnewuser::CAddnewuser(SharedState& state, QWidget* parent)
    : CDialog(AddnewuserDialog::Template(), parent)
    , m_state(state)
{
    m_listUser = Bind<CSortListCtrl>(IDC_USER_LIST);
    m_listCompany = Bind<CTPListCtrl>(IDC_COMPANY_LIST);
    Map(IDC_USER_LIST, NM_CLICK, &CAddnewuser::OnClickUserList);
    Map(IDC_USER_LIST, LVN_KEYDOWN, &CAddnewuser::OnKeydownUserList);
    Map(IDC_USER_LIST, LVN_ITEMCHANGED, &CAddnewuser::OnItemchangedUserList);
    Map(IDC_ADD_USER, BN_CLICKED, &CAddnewuser::OnAddUser);
    Map(IDC_EDIT_USER, BN_CLICKED, &CAddnewuser::OnEditUser);
    Map(IDC_DELETE_USER, BN_CLICKED, &CAddnewuser::OnDeleteUser);
    Map(IDC_EDIT_PROFILE, BN_CLICKED, &CAddnewuser::OnEditProfile);
}

bool CAddnewuser::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    // Four equal user columns, e.g. a 400-pixel client width gives 100 each; %2 is reused for
    // every width.
    const int quarter = ListClientWidth(*m_listUser) / 4;
    m_listUser->DefineColumns(
        QStringLiteral("%1,%2;%3,%2;%4,%2;%5,%2")
            .arg(Text(QStringLiteral("userno")))
            .arg(quarter)
            .arg(Text(QStringLiteral("user")), Text(QStringLiteral("builddate")),
                Text(QStringLiteral("password"))));
    m_listUser->SetExtendedStyle(m_listUser->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_listUser->RestoreColumnWidths();

    const int companyQuarter = ListClientWidth(*m_listCompany) / 4;
    m_listCompany->InsertColumn(
        0, Text(QStringLiteral("companyinfo")), LVCFMT_LEFT, companyQuarter);
    // The value column takes the other three quarters, e.g. 300 of 400.
    m_listCompany->InsertColumn(1, QString(), LVCFMT_LEFT, 3 * companyQuarter);

    static const std::pair<int, const char*> captions[] = {
        { IDC_USERNAME_LABEL, "Username" },
        { IDC_LOGIN_LABEL, "user" },
        { IDC_PASSWORD_LABEL, "password" },
        { IDC_CONFIRM_LABEL, "confirmpassword" },
        { IDC_EDIT_USER, "edituser" },
        { IDC_DELETE_USER, "deleteuser" },
        { IDC_ADD_USER, "adduser" },
        { IDC_UNDO, "undo" },
        { IDC_LOCK, "lock" },
        { IDC_CLEAR, "clear" },
        { IDC_EDIT_PROFILE, "editprofile" },
        { IDC_ADD_LOGO, "addlogo" },
        { IDOK, "exit" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(QLatin1String(key)));

    // OK takes over the place of the hidden Add Logo button.
    ShowDlgItem(IDC_ADD_LOGO, false);
    EnableDlgItem(IDC_ADD_LOGO, false);
    // OK keeps its right edge and stretches left to the hidden button's left edge.
    const QRect logo = GetDlgItemRect(IDC_ADD_LOGO);
    QRect ok = GetDlgItemRect(IDOK);
    ok.setLeft(logo.left());
    GetDlgItem(IDOK)->setGeometry(ok);

    // No row is selected before loading, so Edit acts on nothing until a row is chosen.
    m_nSelected = -1;
    LoadUserList();
    LoadCompanyList();
    OnClear();
    CheckDlgButton(IDC_LOCK, BST_CHECKED);
    EnableDlgItem(IDC_UNDO, false);
    return true;
}

QString CAddnewuser::Text(const QString& key) const
{
    return m_iniLanguage.GetString(kSection, key);
}

QString CAddnewuser::DefaultUserText() const
{
    return m_iniLanguage.GetString(
        QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser"));
}

CUserFile CAddnewuser::Users() const
{
    // A new CUserFile from the three paths on each call; no file state is kept between commands.
    return CUserFile(m_state.m_strAppFolder, m_state.m_strUserFile, m_state.m_strUserBackupFile);
}

void CAddnewuser::UpdateData(bool saveAndValidate)
{
    // true reads the four edits into their members; false writes the members back into the edits.
    const std::pair<int, QString*> fields[]
        = { { IDC_LOGIN, &m_strLogin }, { IDC_PASSWORD, &m_strPassword },
              { IDC_CONFIRM, &m_strConfirm }, { IDC_USERNAME, &m_strUserName } };
    for (const auto& [id, text] : fields) {
        if (saveAndValidate)
            *text = GetDlgItemText(id);
        else
            SetDlgItemText(id, *text);
    }
}

void CAddnewuser::LoadUserList()
{
    const CUserFile users = Users();
    // Without a users file the list and m_nUserCount stay as they were.
    if (!users.Exists())
        return;
    const QList<UserRow> rows = users.UserRows(DefaultUserText());
    m_nUserCount = int(rows.size());
    m_listUser->DeleteAllItems();
    // The password column stays empty: no password or stored form is ever shown.
    for (const UserRow& row : rows)
        m_listUser->AppendRow(row.id, row.login, row.date, QString());
}

void CAddnewuser::LoadCompanyList()
{
    // Without a company file the list is left untouched.
    if (!IsFile(m_state.m_strCompanyFile))
        return;
    m_listCompany->DeleteAllItems();
    const auto entries = CompanyEntries(m_state.m_strCompanyFile);
    for (const auto& [key, value] : entries) {
        // A key with no label key is shown as it stands; otherwise its translated label.
        const QString labelKey = CompanyLabelKey(key);
        const int row = m_listCompany->InsertItem(
            m_listCompany->GetItemCount(), labelKey.isEmpty() ? key : Text(labelKey));
        m_listCompany->SetItemText(row, 1, value);
    }
}

void CAddnewuser::ShowSelectedUser()
{
    const CUserFile users = Users();
    if (!users.Exists())
        return;
    // Column 1 holds the login.
    m_strLogin = m_listUser->GetItemText(m_nSelected, 1);
    // The default user's name is stored under its key, not under its shown name.
    m_strUserName = users.UserName(CUserFile::UserKey(m_strLogin, DefaultUserText()));
    // Remembered so OnAddUser can tell whether the hidden name edit still holds this user's name.
    m_strSelectedUserName = m_strUserName;
    m_strPassword.clear();
    m_strConfirm.clear();
    UpdateData(false);
}

void CAddnewuser::FollowHighlight()
{
    // A sort moves the highlight with its user: the selected user goes with it.
    const int shown = HighlightedRow(*m_listUser);
    // A negative result means no highlight, so the earlier selection stays.
    if (shown >= 0)
        m_nSelected = shown;
}

void CAddnewuser::OnClickUserList(const Notification& notification)
{
    FollowHighlight();
    // A clicked row takes priority over the highlight; a click on no row (item below 0) keeps it.
    if (notification.item >= 0 && notification.item != m_nSelected)
        m_nSelected = notification.item;
    ShowSelectedUser();
}

void CAddnewuser::OnKeydownUserList(const Notification& notification)
{
    const int count = m_listUser->GetItemCount();
    // With no rows there is nothing to move to, and RowAfterKey is not called.
    if (count == 0)
        return;
    FollowHighlight();
    // RowAfterKey moves the row by the key within 0 to count−1.
    m_nSelected = RowAfterKey(m_nSelected, notification.key, count);
    ShowSelectedUser();
}

void CAddnewuser::OnItemchangedUserList(const Notification& notification)
{
    // Up and Down have moved m_nSelected already; the list's other moves are taken here, so
    // Edit and Delete always act on the row that is shown.
    if (RowBecameSelected(notification) && notification.item != m_nSelected) {
        m_nSelected = notification.item;
        ShowSelectedUser();
    }
}

void CAddnewuser::OnClear()
{
    m_strUserName.clear();
    m_strLogin.clear();
    m_strPassword.clear();
    m_strConfirm.clear();
    // The full-name edit is never shown, so typing starts in the login edit.
    GotoDlgCtrl(IDC_LOGIN);
    UpdateData(false);
}

void CAddnewuser::Conclude(AccountResult result)
{
    if (result != AccountResult::Ok) {
        Refuse(result);
        return;
    }
    // After a successful change no row stays selected, since rows may have moved or gone.
    m_nSelected = -1;
    LoadUserList();
    OnClear();
}

void CAddnewuser::Refuse(AccountResult result)
{
    Prompts::MessageBox(this, Text(AccountMessageKey(result)));
    // Zero means no control gets the focus.
    int focus = 0;
    switch (result) {
    case AccountResult::LoginMissing:
    case AccountResult::UserNotExist:
    case AccountResult::ProvideUser:
        focus = IDC_LOGIN;
        break;
    case AccountResult::PasswordEmpty:
        focus = IDC_PASSWORD;
        break;
    case AccountResult::PasswordTooShort:
    case AccountResult::PasswordMismatch:
        // The two password edits are cleared so that both are typed again.
        m_strPassword.clear();
        m_strConfirm.clear();
        focus = IDC_PASSWORD;
        break;
    case AccountResult::NoSelection:
        m_strUserName.clear();
        m_strLogin.clear();
        m_strPassword.clear();
        m_strConfirm.clear();
        focus = IDC_PASSWORD;
        break;
    case AccountResult::UserExists:
        m_strLogin.clear();
        m_strPassword.clear();
        m_strConfirm.clear();
        focus = IDC_LOGIN;
        break;
    // Other results only show the message and rewrite the edits.
    default:
        break;
    }
    UpdateData(false);
    if (focus)
        GotoDlgCtrl(focus);
}

void CAddnewuser::OnAddUser()
{
    UpdateData(true);
    // Texts a new user's data is made with: the default client name and the female word from the
    // client dialog's section.
    const NewRegisterTexts texts { Text(QStringLiteral("defaultclient")),
        m_iniLanguage.GetString(QStringLiteral("EditClientDlg"), QStringLiteral("female")) };
    // The full-name edit is never shown: what it holds after a selection is that user's name.
    const QString userName
        = m_nSelected >= 0 && m_strUserName == m_strSelectedUserName ? QString() : m_strUserName;
    const AccountResult result
        = Users().AddUser({ m_strLogin, m_strPassword, m_strConfirm, userName }, DefaultUserText(),
            texts, QDate::currentDate(), nullptr);
    // Only a successful add makes the new login and the default client the current ones.
    if (result == AccountResult::Ok) {
        m_state.m_strLoginName = m_strLogin;
        m_state.m_strClientName = texts.defaultClientName;
    }
    Conclude(result);
}

void CAddnewuser::OnEditUser()
{
    // m_nUserCount is from the last list load; with no users Edit just clears the edits.
    if (m_nUserCount < 1) {
        m_nSelected = -1;
        OnClear();
        return;
    }
    UpdateData(true);
    // The selected row's login, or empty when no row is selected; EditUser judges that case.
    const QString selected = m_nSelected >= 0 ? m_listUser->GetItemText(m_nSelected, 1) : QString();
    const AccountResult result = Users().EditUser(
        selected, { m_strLogin, m_strPassword, m_strConfirm, m_strUserName }, DefaultUserText());
    Conclude(result);
}

void CAddnewuser::OnDeleteUser()
{
    UpdateData(true);
    // Cancel on the warning leaves everything as it was.
    if (Prompts::MessageBox(this, Text(QStringLiteral("string_deleteuser")),
            Text(QStringLiteral("string_delete")), MB_OKCANCEL | MB_ICONWARNING)
        != IDOK)
        return;
    // Deletes by the login in the edit, which may differ from the selected row if it was typed
    // over.
    Conclude(Users().DeleteUser(m_strLogin));
}

void CAddnewuser::OnEditProfile()
{
    CCompanyProfile profile(m_state, this);
    profile.DoModal();
    // Reloaded so the read-only view shows what the editor saved.
    LoadCompanyList();
}

#pragma once
// The client list: every client of the user's register, a search by name or birthday with
// wildcards, and the photo, age and sex of the client picked last; Select makes that client the
// current one. The rules live in CClientRegister and ClientSearch; this class wires controls.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "register/ClientPhoto.h"
#include "register/ClientSearch.h"

#include <QStringList>

class CSortListCtrl;
struct SharedState;

class CClientListDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CClientListDlg(SharedState& state, QWidget* parent = nullptr);

    void FillClientList();
    void StartSearch();
    // Shows the client of the list's loaded row (list IDC_CLIENT_LIST or IDC_RESULT_LIST).
    void LoadSelectedClient(int listId);
    // The client's age from its birth indexes; indexes out of range are stored clamped.
    int ComputeAge(const QString& clientId);
    QString GetMonthName(int month) const;
    // The picture at path, or the default face of the loaded client's sex when there is none.
    void DrawPhoto(const QString& path);

protected:
    bool OnInitDialog() override;
    // Select: the loaded client becomes the main window's current client.
    void OnOK() override;

private:
    void OnClickList(const Notification& notification);
    void OnDblclkList(const Notification& notification);
    void OnKeydownList(const Notification& notification);
    void OnItemchangedList(const Notification& notification);
    void OnSelchangeSearchType();
    void DrawPhotoArea(QPainter& painter, const QRect& client) const;

    CSortListCtrl* List(int listId) const;
    int& LoadedRow(int listId);
    // The loaded row follows the list's highlight, which a sort moves with its client.
    void FollowHighlight(int listId);
    QString Text(const QString& key) const;
    BirthdayWords Words() const;
    void ShowFields();

    SharedState& m_state;
    CIni m_iniLanguage;
    CSortListCtrl* m_listClients = nullptr;
    CSortListCtrl* m_listResults = nullptr;

    // Copies of the main window's values, taken at opening.
    QString m_strUserID;
    QString m_strAppFolder;
    QString m_strUserFolder;
    QString m_strDataFolder;
    int m_nBaseYear = 0;
    int m_nLanguage = 0;

    QStringList m_names; // the register's client names at opening, in list order
    int m_nClientRow = -1;
    int m_nResultRow = -1;
    int m_nSearchType = 1;

    // The client loaded last, from either list.
    bool m_bLoaded = false;
    QString m_strName;
    QString m_strID;
    QString m_strSortedID;
    QString m_strAge;
    QString m_strSex;
    QString m_strPicture;
    QString m_strFolder;

    ShownClientPhoto m_photo; // none shown before any client is loaded
};

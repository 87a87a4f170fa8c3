#pragma once
// The client editor: adds, edits, deletes and locks the clients of the user's register, with
// its one-level Undo, and hands the client in the form to the main window on OK or after an
// Add. The rules live in CClientRegister; this class wires controls to them. The client's photo
// comes from the camera ("Photo": the capture view takes it, timer 4 collects it) or from a
// JPEG file ("Select"), and is drawn in the photo area.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "register/ClientPhoto.h"

enum class ClientResult;
class CClientRegister;
class CSortListCtrl;
struct ClientRecord;
struct SharedState;

class CEditClientDlg : public CDialog
{
    Q_OBJECT
public:
    // Collects the camera's picture for the photo, every 100 ms from Photo on.
    static constexpr int kPhotoTimer = 4;

    explicit CEditClientDlg(SharedState& state, QWidget* parent = nullptr);

    void FillBirthdayCombos();
    void RefreshClientList();
    void LoadSelectedClient();
    // The age that the year and month combos give today.
    void UpdateAge();
    // The client in the form becomes the main window's current client, and the dialog closes.
    void HandBackAndClose();
    // The picture at path, or the default face of the form's sex when there is none.
    void DrawPhoto(const QString& path);
    // The camera's picture has become the photo: the record of the client Photo was pressed for
    // takes its path, and the lock opens.
    void SavePhoto();
    // Photo was pressed, and no picture has become the photo yet.
    bool IsTakingPhoto() const { return m_photoCapture.IsActive(); }

    // One look for the camera's picture (timer kPhotoTimer).
    void OnTimer(int timerId) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnClickList(const Notification& notification);
    void OnKeydownList(const Notification& notification);
    void OnItemchangedList(const Notification& notification);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnLock();
    void OnClear();
    void OnUndo();
    void OnSelchangeYearMonth();
    void OnSelchangeSex();
    void OnSnapshot();
    void OnSelectPhoto();
    // The form's client, added first when the form has none; false when the Add was refused.
    bool HasClientForPhoto();
    void ReportPhotoError(PictureFault fault);
    // A photo saved at its path is the client's: its record takes the path through Edit (so
    // the undo copy is made), whether the camera took it or it came from a file, and the lock
    // box is unticked.
    void StorePhoto(const QString& clientId, const QString& photo);
    void DrawPhotoArea(QPainter& painter, const QRect& client) const;

    // Moves the form between its members and the controls, as the framework's data exchange.
    void UpdateData(bool saveAndValidate);
    ClientRecord FormRecord() const;
    CClientRegister Register() const;
    QString Text(const QString& key) const;
    void Refuse(ClientResult result);
    void SetSelectedRow(int row);
    void SetLocked(bool locked);

    SharedState& m_state;
    CIni m_iniLanguage;
    CSortListCtrl* m_listClients = nullptr;

    // Copies of the main window's values, taken at opening.
    int m_nBaseYear = 0;
    QString m_strAppFolder;
    QString m_strUserFolder;
    QString m_strDataFolder;
    QString m_strCaptureFile;
    QString m_strUserID;

    // The form.
    QString m_strLogin;
    QString m_strDate;
    QString m_strName;
    QString m_strClientID;
    QString m_strSortedID;
    QString m_strSex;
    QString m_strAge;
    QString m_strAddress1;
    QString m_strAddress2;
    QString m_strPhone;
    QString m_strMobile;
    QString m_strPicture;
    QString m_strReference;
    QString m_strEmail;
    QString m_strYear;
    QString m_strMonth;
    bool m_bLocked = true;

    int m_nSelected = -1;
    QString m_strLoadedName; // the [Name] of the client loaded or added last
    QString m_strClientFolder;
    bool m_bSaved = false; // the last Add succeeded
    bool m_bAddingForPhoto = false; // an Add run by a photo command keeps the dialog open

    ClientPhotoCapture m_photoCapture;
    QString m_strPhotoClientID; // the client the camera's photo is for

    ShownClientPhoto m_photo;
};

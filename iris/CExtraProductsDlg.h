#pragma once
// The product database editor: the products of the current product database's list for the
// language in use, each with a name, a usage text, a description and a picture; products are
// added, changed, deleted and moved up or down, and every change is written to the list at once.
// The database and logo controls of the template are hidden: the user works on the current
// database only.
#include "core/CIni.h"
#include "iris/FittedPicture.h"
#include "platform/ui/CDialog.h"
#include "register/ProductDatabase.h"

class CTPListCtrl;
struct SharedState;

class CExtraProductsDlg : public CDialogEx
{
    Q_OBJECT
public:
    explicit CExtraProductsDlg(SharedState& state, QWidget* parent = nullptr);

    // What the dialog works on and shows (tests and the screenshot tool).
    const QString& DatabaseFolder() const { return m_strDatabaseFolder; }
    const QString& ProductListFile() const { return m_strProductListFile; }
    const QString& PicturePath() const { return m_strPicturePath; }
    int Selected() const { return m_nSelected; }
    bool PictureShown() const { return !m_picture.IsEmpty(); }

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void ShowProduct(int index);
    void SelectRow(int row);
    void ApplyLogo(bool enabled);
    void LoadPicture();
    // The fields as a product; its picture is stored first when one is chosen. False (and the
    // user told) when the picture could not be written.
    bool FieldsAsProduct(Product& product);
    bool Written(bool ok);
    QString Say(const char* key) const;

    void OnListClick(const Notification& notification);
    void OnListKey(const Notification& notification);
    void OnListItemChanged(const Notification& notification);
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnReset();
    void OnSelectImage();

    SharedState& m_state;
    CTPListCtrl* m_listProducts = nullptr;
    QString m_strDataFolder;
    QString m_strDatabaseFolder;
    QString m_strProductListFile;
    CIni m_iniLanguage;
    QString m_strLogoPath;
    QString m_strPicturePath; // the picture of the fields; empty for none
    FittedPicture m_picture;
    int m_nSelected = -1;
};

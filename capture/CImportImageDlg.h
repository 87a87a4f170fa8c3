#pragma once
// Picture import: a JPEG file from anywhere saved into the current client's picture folders
// under the name a camera picture gets, so that the iris, skin and hair pages list it. The
// group of the page shown (iris sides, skin areas, hair views) says where it goes. The dialog
// stays open for several imports; every one is reported as done or failed.
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/PictureFile.h"
#include "platform/ui/CDialog.h"

#include <QDateTime>
#include <functional>

struct SharedState;

class CImportImageDlg : public CDialogEx
{
    Q_OBJECT
public:
    explicit CImportImageDlg(SharedState& state, QWidget* parent = nullptr);
    ~CImportImageDlg() override;

    // The clock the picture names are taken from (tests set their own).
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };

    // The file the last import wrote, empty when none did.
    QString LastImported() const { return m_strLastImported; }

protected:
    bool OnInitDialog() override;

private:
    void OnSelect();
    void OnImport();
    void UpdateMembers();
    void DrawChosen(QPainter& painter, const QRect& client) const;
    // Where the picture goes for the kind and choice: the captured-picture name, or empty.
    QString TargetPath() const;

    SharedState& m_state;
    QString m_strChosenPath;
    QString m_strChosenName;
    QString m_strUserFolder;
    QString m_strClientID;
    int m_nKind = 0; // 0 iris, 1 skin, 2 hair
    int m_nSide = 0;
    int m_nArea = 0;
    int m_nView = 0;
    bool m_bPictureLoaded = false;
    FreeImageBitmap m_picture; // a damaged picture's readable part is shown, never imported
    PictureFault m_nPictureFault = PictureFault::Unreadable;
    CIni m_ini;
    QString m_strRight, m_strLeft, m_strForehead, m_strCanthus, m_strFace, m_strNose, m_strChin,
        m_strBody, m_strHair;
    QString m_strLastImported;
};

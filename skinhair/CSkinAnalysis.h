#pragma once
// The skin analysis of the current client, one skin area at a time: the client's picture of the
// area beside the area's reference pictures, a condition from the area's list, a treatment built
// from the area's products and a comment. Each area keeps its choices while the dialog is open;
// Save writes one report of all six areas and shows it.
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/ui/CDialog.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinReferenceData.h"

#include <QPointer>
#include <QRect>

class CXTipComboBox;
struct SharedState;

class CSkinAnalysis : public CDialog
{
    Q_OBJECT
public:
    explicit CSkinAnalysis(const SharedState& state, QWidget* parent = nullptr);

    int Area() const { return m_nArea; }
    int Entry() const { return m_nEntry; }
    int EntryCount() const { return m_nEntryCount; }
    const QString& ClientImage() const { return m_strClientImage; }
    const QString& ReferenceImage() const { return m_strReferenceImage; }
    bool IsNegative() const { return m_bNegative; }
    bool IsEnlarged() const { return m_bEnlarged; }
    // The report that Save wrote, empty before.
    const QString& ReportFile() const { return m_strReportFile; }

    // The skin data folder, for the treatment sheets this dialog opens.
    const QString& SkinFolder() const { return m_strSkinFolder; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(int type, int cx, int cy) override;

private:
    void OnPreviousArea();
    void OnNextArea();
    void OnPreviousEntry();
    void OnNextEntry();
    void OnNegative();
    void OnConditionChosen();
    void OnAddProduct();
    void OnTreatmentChanged();
    void OnCommentChanged();
    void OnTreatmentSheet(int sheet);
    void OnEnlarge();

    QString Text(const QString& key) const;
    void SetAreaCaptions();
    void LoadArea();
    void OpenCatalogue();
    void ShowEntry(int k);
    void FillConditionList();
    void FillProductList();
    void PaintPictures();
    void LayoutPictures();
    void DrawPicture(QPainter& painter, const QRect& rect, const QString& path, bool negative,
        FreeImageBitmap& cache, QString& cachedPath);

    const SharedState& m_state;
    CXTipComboBox* m_comboConditions = nullptr;
    CXTipComboBox* m_comboProducts = nullptr;

    QString m_strClientImage;
    QString m_strTreatment;
    QString m_strComment;
    int m_nLanguage = 0;
    // Copies for the report dialog.
    QString m_strCompanyFile;
    QString m_strLogoFile;
    QString m_strClientAge;
    QString m_strClientSex;
    QString m_strClientPhoto;
    QString m_strLanguageFile;
    QString m_strDataFolder;

    QString m_strSkinFolder;
    QString m_strReportFolder;
    QString m_strReferenceImage;
    QString m_strReportFile;
    int m_nEntry = 1;
    int m_nEntryCount = 0;
    int m_nArea = 0;
    bool m_bNegative = false;
    int m_nConditionSel[kSkinAreaCount] = { -1, -1, -1, -1, -1, -1 };
    QString m_strAreaCondition[kSkinAreaCount];
    QString m_strAreaTreatment[kSkinAreaCount];
    QString m_strAreaComment[kSkinAreaCount];
    CIni m_iniCondition;
    CIni m_iniLanguage;
    CIni m_iniProduct;
    SkinCatalogue m_catalogue;
    QRect m_rcNormal;
    QRect m_rcWorkArea;
    bool m_bEnlarged = false;
    CWndResizer m_resizer;
    QPointer<QWidget> m_owner;

    // The pictures shown, loaded once per path rather than at every paint.
    FreeImageBitmap m_clientPicture;
    QString m_strLoadedClient;
    FreeImageBitmap m_referencePicture;
    QString m_strLoadedReference;
};

#include "iris/CIrisDialog.h"

#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "shell/SharedState.h"

using namespace IrisPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);

} // namespace

CIrisDialog::CIrisDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, IrisPageDialog::Template(), parent)
{
    for (int id : {IDC_CAPTURE_RIGHT, IDC_CAPTURE_LEFT, IDC_EYE_ANALYSIS, IDC_ANALYSIS_MENU,
                   IDC_SAMPLES, IDC_COMPARE_EYE, IDC_COMPARE_REPORT, IDC_DELETE,
                   IDC_EDIT_PRODUCTS, IDC_EXTRA_PRODUCTS})
        Bind<CTButton>(id);
    for (int id : {IDC_RIGHT_CAPTION, IDC_LEFT_CAPTION}) {
        if (auto* caption = Bind<CTransparentStatic>(id)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
    }
    Map(IDC_CAPTURE_RIGHT, BN_CLICKED, &CIrisDialog::OnCaptureRightEye);
}

bool CIrisDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    EnableDlgItem(IDC_CAPTURE_RIGHT, false);
    ShowDlgItem(IDC_CAPTURE_RIGHT, false);
    EnableDlgItem(IDC_CAPTURE_LEFT, false);
    ShowDlgItem(IDC_CAPTURE_LEFT, false);
    static const std::pair<int, const char*> captions[] = {
        {IDC_ANALYSIS_MENU, "analysis"}, {IDC_COMPARE_REPORT, "compare"},
        {IDC_DELETE, "delete"},          {IDC_EDIT_PRODUCTS, "product"},
        {IDC_EXTRA_PRODUCTS, "extproduct"}, {IDC_SAMPLES, "sample"},
        {IDC_COMPARE_EYE, "eyecompare"},
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, m_iniLanguage.GetString(QStringLiteral("IrisDialog"), QLatin1String(key)));
    ClearPage();
    return true;
}

void CIrisDialog::LoadClient()
{
    m_strDataFolder = m_state.m_strDataFolder;
    m_strIrisFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/iris/");
    m_strCaptureFile = m_state.m_strCaptureFile;
    ClearPage();
    RefreshRightList();
    RefreshLeftList();
}

void CIrisDialog::ClearPage()
{
    m_strShownPicture.clear();
    m_bRightSide = true;
    m_state.m_strIrisImage[0].clear();
    m_state.m_strIrisImage[1].clear();
    m_strRightPicture.clear();
    m_strLeftPicture.clear();
    SetDlgItemText(IDC_RIGHT_CAPTION, QString());
    SetDlgItemText(IDC_LEFT_CAPTION, QString());
    ClearRightList();
    ClearLeftList();
}

void CIrisDialog::ClearRightList()
{
    ClearPictureList(IDC_RIGHT_LIST, m_namesRight);
    m_nRightSel = -1;
}

void CIrisDialog::ClearLeftList()
{
    ClearPictureList(IDC_LEFT_LIST, m_namesLeft);
    m_nLeftSel = -1;
}

void CIrisDialog::RefreshRightList()
{
    RefreshPictureList(IDC_RIGHT_LIST, m_namesRight, m_strIrisFolder,
                       m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("right")));
}

void CIrisDialog::RefreshLeftList()
{
    RefreshPictureList(IDC_LEFT_LIST, m_namesLeft, m_strIrisFolder,
                       m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("left")));
}

void CIrisDialog::OnCaptureRightEye()
{
    // The capture view that takes the picture comes with the capture engine.
    m_bRightSide = true;
}

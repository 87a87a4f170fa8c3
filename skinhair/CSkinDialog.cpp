#include "skinhair/CSkinDialog.h"

#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "shell/SharedState.h"

using namespace SkinPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);

struct Area {
    const char* key; // caption key of [SkinDlg] and file word key of [ImportImage]
    int caption;
    int list;
};
const Area kAreas[CSkinDialog::kAreaCount] = {
    {"forehead", IDC_FOREHEAD_CAPTION, IDC_FOREHEAD_LIST},
    {"canthus", IDC_CANTHUS_CAPTION, IDC_CANTHUS_LIST},
    {"face", IDC_FACE_CAPTION, IDC_FACE_LIST},
    {"nose", IDC_NOSE_CAPTION, IDC_NOSE_LIST},
    {"chin", IDC_CHIN_CAPTION, IDC_CHIN_LIST},
    {"body", IDC_BODY_CAPTION, IDC_BODY_LIST},
};

const int kHotSpots[9] = {IDC_FOREHEAD_SPOT, IDC_CANTHUS_SPOT, IDC_CANTHUS_SPOT2,
                          IDC_FACE_SPOT,     IDC_FACE_SPOT2,  IDC_NOSE_SPOT,
                          IDC_CHIN_SPOT,     IDC_BODY_SPOT,   IDC_BODY_SPOT2};

} // namespace

CSkinDialog::CSkinDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, SkinPageDialog::Template(), parent)
{
    for (int id : {IDC_CT, IDC_ANALYSIS, IDC_IMAGE_COMPARE, IDC_REPORT_COMPARE, IDC_DELETE,
                   IDC_EDIT_PRODUCTS, IDC_EXTRA_PRODUCTS})
        Bind<CTButton>(id);
    for (const Area& area : kAreas) {
        if (auto* caption = Bind<CTransparentStatic>(area.caption)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
    }
}

bool CSkinDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    for (int id : {IDC_CT, IDC_EXTRA_PRODUCTS}) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    const QString section = QStringLiteral("SkinDlg");
    static const std::pair<int, const char*> captions[] = {
        {IDC_ANALYSIS, "analysis"},         {IDC_DELETE, "delete"},
        {IDC_EDIT_PRODUCTS, "product"},     {IDC_EXTRA_PRODUCTS, "extraproduct"},
        {IDC_REPORT_COMPARE, "fourskinscompare"}, {IDC_CT, "ct"},
        {IDC_IMAGE_COMPARE, "imagecompare"},
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, m_iniLanguage.GetString(section, QLatin1String(key)));
    for (const Area& area : kAreas)
        SetDlgItemText(area.caption, m_iniLanguage.GetString(section, QLatin1String(area.key)));
    m_nHoverArea = m_nCaptureArea = m_nSelectedArea = -1;
    return true;
}

void CSkinDialog::LoadClient()
{
    m_strDataFolder = m_state.m_strDataFolder;
    m_strSkinFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/skin/");
    m_strCaptureFile = m_state.m_strCaptureFile;
    ClearPage();
    for (int area = 0; area < kAreaCount; ++area)
        RefreshAreaList(area);
}

void CSkinDialog::ClearPage()
{
    m_strShownPicture.clear();
    for (QString& slot : m_state.m_strSkinImage)
        slot.clear();
    // The hair slots are forgotten with the skin pictures: both pages show the same client.
    for (QString& slot : m_state.m_strHairImage)
        slot.clear();
    for (QString& picture : m_strAreaPicture)
        picture.clear();
    for (int area = 0; area < kAreaCount; ++area)
        ClearAreaList(area);
    m_nHoverArea = m_nSelectedArea = -1;
}

void CSkinDialog::ClearAreaList(int area)
{
    ClearPictureList(kAreas[area].list, m_areaNames[size_t(area)]);
    m_nAreaSelection[size_t(area)] = -1;
}

void CSkinDialog::RefreshAreaList(int area)
{
    RefreshPictureList(kAreas[area].list, m_areaNames[size_t(area)], m_strSkinFolder,
                       m_iniLanguage.GetString(QStringLiteral("ImportImage"),
                                               QLatin1String(kAreas[area].key)));
}

void CSkinDialog::StoreControlRects()
{
    for (size_t i = 0; i < m_hotSpotRect.size(); ++i) {
        const QWidget* spot = GetDlgItem(kHotSpots[i]);
        m_hotSpotRect[i] = spot ? QRect(spot->mapToGlobal(QPoint(0, 0)), spot->size()) : QRect();
    }
    m_pageRect = QRect(mapToGlobal(QPoint(0, 0)), size());
}

#include "skinhair/CHairDialog.h"

#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "resources/dialogs/HairPageDialog.h"
#include "shell/SharedState.h"

using namespace HairPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);
const int kLists[CHairDialog::kViewCount] = {IDC_LIST1, IDC_LIST2, IDC_LIST3, IDC_LIST4};
const int kCaptions[CHairDialog::kViewCount] = {IDC_CAPTION1, IDC_CAPTION2, IDC_CAPTION3,
                                                IDC_CAPTION4};
const char kLetters[CHairDialog::kViewCount] = {'F', 'T', 'L', 'R'};

} // namespace

CHairDialog::CHairDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, HairPageDialog::Template(), parent)
{
    Bind<CTButton>(IDC_ANALYSIS);
    Bind<CTButton>(IDC_DELETE);
    for (int id : kCaptions) {
        if (auto* caption = Bind<CTransparentStatic>(id)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
    }
}

bool CHairDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    const QString section = QStringLiteral("HairDialog");
    SetDlgItemText(IDC_DELETE, m_iniLanguage.GetString(section, QStringLiteral("delete")));
    SetDlgItemText(IDC_ANALYSIS, m_iniLanguage.GetString(section, QStringLiteral("analysis")));
    return true;
}

void CHairDialog::LoadClient()
{
    m_strDataFolder = m_state.m_strDataFolder;
    m_strHairFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/hair/");
    m_strCaptureFile = m_state.m_strCaptureFile;
    ClearPage();
    for (int view = 0; view < kViewCount; ++view)
        RefreshViewList(view);
}

void CHairDialog::ClearPage()
{
    m_strShownPicture.clear();
    for (QString& slot : m_state.m_strHairImage)
        slot.clear();
    m_nCaptureView = 0;
    m_nSelectedView = 0;
    for (int view = 0; view < kViewCount; ++view) {
        SetDlgItemText(kCaptions[view], QString());
        ClearViewList(view);
    }
}

void CHairDialog::ClearViewList(int view)
{
    ClearPictureList(kLists[view], m_names[size_t(view)]);
    m_nSelected[size_t(view)] = -1;
}

void CHairDialog::RefreshViewList(int view)
{
    RefreshPictureList(kLists[view], m_names[size_t(view)], m_strHairFolder,
                       m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("hair"))
                           + QLatin1Char(kLetters[view]));
}

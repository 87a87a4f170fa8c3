/*
 * Shows the four hair pictures chosen on the hair page and turns the user's texts into a saved
 * hair report. Each picture's double-click runs Measure and its painting runs PaintPicture.
 * OnInitDialog loads the pictures from the shared slots, places them with LayoutPictures and hands
 * the texts and buttons to the resizer as one panel anchored to the bottom. LayoutPictures runs
 * again on each resize and after OnEnlarge, fitting the pictures into the room above that panel.
 * OnSave writes the report and opens the report page, and OnCancel frees the pictures.
 */
#include "skinhair/CHairAnalysis.h"

#include "capture/CapturedPicture.h"
#include "controls/CGdipButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/ui/DialogUnits.h"
#include "reports/CHtmlout.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "skinhair/CHairView.h"
#include "skinhair/HairReport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

using namespace HairAnalysisDialog;

namespace {

const QColor kTextColour(255, 255, 128);
const QString kPanel = QStringLiteral("MyCenteredPanel");
constexpr unsigned kPanelAnchor = ANCHOR_BOTTOM | ANCHOR_HORIZONTALLY_CENTERED; // 24
constexpr int kEnlargePicture = 141;

// Index k in these three tables names one slot's picture, name line and width line, matching
// m_state.m_strHairImage[k].
const int kPictures[CHairAnalysis::kPictureCount]
    = { IDC_PICTURE1, IDC_PICTURE2, IDC_PICTURE3, IDC_PICTURE4 };
const int kNames[CHairAnalysis::kPictureCount] = { IDC_NAME1, IDC_NAME2, IDC_NAME3, IDC_NAME4 };
const int kWidths[CHairAnalysis::kPictureCount]
    = { IDC_WIDTH1, IDC_WIDTH2, IDC_WIDTH3, IDC_WIDTH4 };

// If the window has no screen, the primary screen's free area is used; if there is no screen at
// all, a fixed 800 by 600 area is used.
QRect WorkArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

CHairAnalysis::CHairAnalysis(SharedState& state, QWidget* parent)
    : CDialog(HairAnalysisDialog::Template(), parent)
    , m_state(state)
{
    for (int k = 0; k < kPictureCount; ++k) {
        Bind<CTransparentStatic>(kNames[k]);
        Bind<CTransparentStatic>(kWidths[k]);
        Map(kPictures[k], STN_DBLCLK, Handler([this, k] { Measure(k); }));
        SetPaintHandler(kPictures[k], [this, k](QPainter& painter, const QRect& client) {
            PaintPicture(k, painter, client);
        });
    }
    Bind<CGdipButton>(IDC_ENLARGE);
    Map(IDC_SAVE, BN_CLICKED, &CHairAnalysis::OnSave);
    Map(IDC_ENLARGE, BN_CLICKED, &CHairAnalysis::OnEnlarge);
    // The two texts take Enter as a new line; the product line passes it on like Tab.
    LetEnterThrough({ IDC_ANALYSIS, IDC_TREATMENT });
}

QString CHairAnalysis::Say(const char* section, const char* key) const
{
    return m_iniLanguage.GetString(QLatin1String(section), QLatin1String(key));
}

bool CHairAnalysis::OnInitDialog()
{
    CDialog::OnInitDialog();
    // OnEnlarge uses both rectangles: the work area to fill, and the size to return to.
    m_rcWorkArea = WorkArea(this);
    m_rcNormal = geometry();

    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // With no client folder the report folder stays empty, and OnSave then builds no file name.
    m_strReportFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/report");

    // Also the caption of the sheet's message boxes.
    setWindowTitle(Say("SimpleHairAnalysis", "title"));
    SetDlgItemText(IDC_ANALYSIS_LABEL, Say("SimpleHairAnalysis", "analysis"));
    SetDlgItemText(IDC_TREATMENT_LABEL, Say("SimpleHairAnalysis", "treatment"));
    SetDlgItemText(IDC_PRODUCT_LABEL, Say("AnalysisDlg", "recommend5"));
    SetDlgItemText(IDC_SAVE, Say("SimpleHairAnalysis", "save"));
    SetDlgItemText(IDCANCEL, Say("SimpleHairAnalysis", "cancel"));
    if (auto* enlarge = GetDlgItem<CGdipButton>(IDC_ENLARGE))
        enlarge->LoadImageResource(kEnlargePicture, QStringLiteral("PNG"));
    for (int k = 0; k < kPictureCount; ++k) {
        for (int id : { kNames[k], kWidths[k] }) {
            if (auto* text = GetDlgItem<CTransparentStatic>(id)) {
                text->SetRoundRect(true);
                text->SetRoundRectColor(kTextColour);
            }
        }
        // The name line is filled even when the picture cannot be loaded; only the loaded flag
        // decides whether PaintPicture draws it.
        const QString& picture = m_state.m_strHairImage[k];
        SetDlgItemText(kNames[k], GetFileNameFromPath(picture, false));
        bool loaded = false;
        m_pHair[size_t(k)] = LoadImageIfAny(picture, loaded);
        m_bHairLoaded[size_t(k)] = loaded;
    }

    // The pictures are placed before the resizer is hooked. The panel is then made from the union
    // of the texts' and buttons' current rectangles, so it carries them all together as the sheet
    // resizes.
    LayoutPictures();
    m_resizer.Hook(this);
    const std::vector<int> panel = { IDC_ANALYSIS_LABEL, IDC_ANALYSIS, IDC_TREATMENT_LABEL,
        IDC_TREATMENT, IDC_PRODUCT_LABEL, IDC_PRODUCT, IDC_SAVE, IDCANCEL, IDC_ENLARGE };
    m_resizer.CreatePanel(kPanel, UnionControlRects(panel));
    m_resizer.SetAnchor(kPanel, kPanelAnchor);
    for (int id : panel)
        m_resizer.SetParent(GetDlgItem(id), kPanel);
    return true;
}

// Four pictures of 4:3 side by side over the texts, as large as the room above them allows.
void CHairAnalysis::LayoutPictures()
{
    // Nothing is moved unless all twelve picture, name and width controls exist.
    for (int k = 0; k < kPictureCount; ++k) {
        if (!GetDlgItem(kPictures[k]) || !GetDlgItem(kNames[k]) || !GetDlgItem(kWidths[k]))
            return;
    }
    const QRect d = rect();
    const QRect label = GetDlgItemRect(IDC_ANALYSIS_LABEL);
    const int h = label.height();
    // Two thirds of the label, or the height of a line that holds Chinese or Korean words (a
    // file name begins with the language's word) if that is more.
    const int s = std::max(2 * h / 3, AnyScriptLineHeight(GetDlgItem(kNames[0])->font()));
    // The pictures' room runs from the sheet's top to one label height above the analysis label.
    const int bigH = (label.top() - h) - d.top();
    const int q = d.width() / 4;
    const int p = (bigH / 3) * 4;
    int w = 0, ph = 0, g = 0;
    // With d at 0,0, a sheet 2000 wide with bigH 300 gives q 500 and p 400, so the height limits:
    // pictures are 400 by 300 with g 66, at x 66, 532, 998 and 1464. A sheet 800 wide with bigH
    // 470 gives q 200 and p 624, so the width limits: pictures are 200 by 150, with no gap.
    if (q > p) {
        w = p;
        ph = bigH;
        g = 2 * (q - p) / 3;
    } else {
        w = q;
        ph = (q / 4) * 3;
    }
    for (int k = 0; k < kPictureCount; ++k) {
        const int x = d.left() + g + k * (w + g);
        GetDlgItem(kPictures[k])->setGeometry(x, d.top(), w, ph);
        GetDlgItem(kNames[k])->setGeometry(x, d.top() + ph, w, s);
        GetDlgItem(kWidths[k])->setGeometry(x, d.top() + ph + s, w, s);
    }
}

void CHairAnalysis::OnSize(int type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    LayoutPictures();
}

void CHairAnalysis::PaintPicture(int k, QPainter& painter, const QRect& client)
{
    // The white fill marks a slot whose picture is missing or failed to load.
    painter.fillRect(client, Qt::white);
    if (m_bHairLoaded[size_t(k)])
        DrawImageFitted(client, painter, m_pHair[size_t(k)].get(), false, 0);
}

void CHairAnalysis::Measure(int k)
{
    // The width is reset first, so a width view closed without OK leaves the line under the
    // picture unchanged.
    m_dLastWidth = 0.0;
    CHairView view(m_state, this);
    view.SetPicture(m_state.m_strHairImage[k]);
    if (view.DoModal() == IDOK) {
        m_dLastWidth = view.Width().value;
        m_lastWidthUnit = view.Width().unit;
    }
    // A width of 0 returned with OK also leaves the line unchanged.
    if (m_dLastWidth != 0.0)
        SetDlgItemText(kWidths[k], HairWidthLine({ m_dLastWidth, m_lastWidthUnit }, m_iniLanguage));
}

void CHairAnalysis::OnSave()
{
    // m_now lets checks fix the time that both names and dates the report.
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    HairReport report;
    report.type = Say("SimpleHairAnalysis", "hairanalysis");
    for (int k = 0; k < kPictureCount; ++k)
        report.pictures[size_t(k)] = m_state.m_strHairImage[k];
    report.userName = m_state.m_strLoginName;
    report.clientPhoto = m_state.m_strClientPhoto;
    report.clientName = m_state.m_strClientName;
    report.date = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    report.analysis = GetDlgItemText(IDC_ANALYSIS);
    report.treatment = GetDlgItemText(IDC_TREATMENT);
    report.product = GetDlgItemText(IDC_PRODUCT);

    // A report saved in the same second as another takes the next free second.
    const QString path = m_strReportFolder.isEmpty()
        ? QString()
        : FreeTimestampName(
            m_strReportFolder + QLatin1Char('/'), QString(), now, QStringLiteral(".rpt"));
    // On failure the sheet stays open with everything typed, so the user can save again.
    if (!WriteHairReport(path, report)) {
        Prompts::MessageBox(this, Say("SimpleHairAnalysis", "string_saveerror"), windowTitle(),
            MB_OK | MB_ICONWARNING);
        return;
    }
    m_strReportPath = path;
    Prompts::MessageBox(
        this, Say("SimpleHairAnalysis", "saveas") + IsolatedData(path), windowTitle(), MB_OK);

    // The report page opens on the file just written; once it closes, OnCancel closes the sheet
    // and frees the pictures.
    CHtmlout page(this);
    page.SetInputs(m_state, path);
    page.DoModal();
    OnCancel();
}

void CHairAnalysis::ReleasePictures()
{
    // The flags are reset too, so PaintPicture never draws a freed bitmap.
    for (size_t k = 0; k < m_pHair.size(); ++k) {
        m_pHair[k].reset();
        m_bHairLoaded[k] = false;
    }
}

void CHairAnalysis::OnCancel()
{
    ReleasePictures();
    CDialog::OnCancel();
}

void CHairAnalysis::OnEnlarge()
{
    if (m_bEnlarged) {
        setFixedSize(m_rcNormal.size());
        CenterWindow();
        m_bEnlarged = false;
    } else {
        // The frame the window system adds around the client area.
        const QSize frame = frameGeometry().size() - geometry().size();
        // The fixed size is the client area, so the frame is taken off. For example, a work area
        // of 1920 by 1040 with a frame of 16 by 39 gives 1904 by 1001, and the framed window then
        // exactly covers the work area from its top-left corner.
        setFixedSize(m_rcWorkArea.size() - frame);
        move(m_rcWorkArea.topLeft());
        m_bEnlarged = true;
    }
    // The texts and buttons first: the pictures take the room left above them.
    m_resizer.InvokeOnResized();
    LayoutPictures();
}

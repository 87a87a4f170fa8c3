/*
 * Runs the iris analysis dialog: one eye picture at a time is shown in a frame image, the pupil,
 * bowel and iris circles are placed and adjusted through m_circles, and a zone chart is laid over
 * it. While recording in auto mode, a 100 ms hover timer turns the pointer into a ring and zone.
 * When the zone catalogue's lookup names a finding file, AddZoneFinding passes it to CDispResult
 * through m_recorder's hand-off file and adds accepted results to the list and the temporary
 * report. OnInitDialog must run first: it copies the shared state, starts the temporary report,
 * loads maps and pictures and sizes the frame. Every change ends in Redraw, which repaints
 * m_imgFrame from cached scaled images that the IDC_PICTURE paint handler copies to the screen.
 */
#include "iris/CAnalysisDlg.h"

#include "controls/CGdipButton.h"
#include "controls/CTPListCtrl.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "iris/AnalysisHandOffs.h"
#include "iris/CDispResult.h"
#include "iris/IrisLayout.h"
#include "iris/ZoneFile.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "resources/dialogs/AnalysisDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSlider>

using namespace AnalysisDialog;

namespace {

// All captions, column titles and messages are read from this section of the language file through
// Say.
const QString kSection = QStringLiteral("AnalysisDlg");

// The colour, mark-kind and eye radio buttons; EnableControls and InstallAnchors treat them as one
// group.
constexpr int kRadios[] = { IDC_LIGHT, IDC_BROWN, IDC_GRAY, IDC_DARK, IDC_HOLE, IDC_LUMP, IDC_CRACK,
    IDC_RIGHT, IDC_LEFT };
// The buttons that EnableControls switches on and off together and that InstallAnchors pins to the
// top-right.
constexpr int kCommandButtons[]
    = { IDC_SHOW_GRAPHIC, IDC_ADJUST_BOWEL, IDC_ADJUST_ANGLE, IDC_ADJUST_IRIS, IDC_ADJUST_PUPIL,
          IDC_ADJUST_CENTRE, IDC_SHOW_MAP, IDC_3D, IDC_ANALYSIS, IDC_EXIT, IDC_SET };

} // namespace

// Binds the controls and maps their notifications only; nothing is read from the shared state
// until OnInitDialog.
CAnalysisDlg::CAnalysisDlg(SharedState& state, bool autoAnalysis, QWidget* parent)
    : CDialog(AnalysisDialog::Template(), parent)
    , m_bAutoAnalysis(autoAnalysis)
    , m_state(state)
{
    m_listFindings = Bind<CTPListCtrl>(IDC_FINDINGS);
    Bind<CGdipButton>(IDC_MAXIMISE);

    Map(IDC_SET, BN_CLICKED, &CAnalysisDlg::OnSetButton);
    // Each adjust button runs OnAdjust with its own mode. The init-capture copies the mode because
    // a structured binding cannot be captured directly before C++20.
    const std::pair<int, AdjustMode> adjusts[] = {
        { IDC_ADJUST_ANGLE, AdjustMode::Angle },
        { IDC_ADJUST_CENTRE, AdjustMode::Centre },
        { IDC_ADJUST_PUPIL, AdjustMode::Pupil },
        { IDC_ADJUST_BOWEL, AdjustMode::Bowel },
        { IDC_ADJUST_IRIS, AdjustMode::Iris },
    };
    for (const auto& [id, mode] : adjusts)
        Map(id, BN_CLICKED, [this, mode = mode] { OnAdjust(mode); });
    Map(IDC_ANGLE_SLIDER, WM_VSCROLL, &CAnalysisDlg::OnVScroll);
    Map(IDC_ANGLE_SPIN, WM_VSCROLL, &CAnalysisDlg::OnVScroll);
    Map(IDC_SHOW_MAP, BN_CLICKED, &CAnalysisDlg::OnShowMap);
    Map(IDC_SHOW_GRAPHIC, BN_CLICKED, &CAnalysisDlg::OnShowGraphic);
    Map(IDC_3D, BN_CLICKED, &CAnalysisDlg::OnNegative);
    Map(IDC_ANALYSIS, BN_CLICKED, &CAnalysisDlg::OnAnalysis);
    Map(IDC_EXIT, BN_CLICKED, &CAnalysisDlg::OnExit);
    Map(IDC_SAVE, BN_CLICKED, &CAnalysisDlg::OnSave);
    Map(IDC_RIGHT, BN_CLICKED, &CAnalysisDlg::OnRightEye);
    Map(IDC_LEFT, BN_CLICKED, &CAnalysisDlg::OnLeftEye);
    Map(IDC_MAXIMISE, BN_CLICKED, &CAnalysisDlg::OnMaximise);
    // m_nColour is 1-based; 1 is the first colour button. AddZoneFinding passes it to
    // ZoneColourSection and ReadZoneTexts.
    for (int colour = 1; colour <= kColourCount; ++colour)
        Map(IDC_LIGHT + colour - 1, BN_CLICKED, [this, colour] { m_nColour = colour; });
    // Hole, lump and crack set m_nFindingKind to 1, 2 and 3, which ZoneMarkKey and ReadZoneTexts
    // read.
    const std::pair<int, int> kinds[] = { { IDC_HOLE, 1 }, { IDC_LUMP, 2 }, { IDC_CRACK, 3 } };
    for (const auto& [id, kind] : kinds)
        Map(id, BN_CLICKED, [this, kind = kind] { m_nFindingKind = kind; });

    // The handler only copies m_imgFrame; all drawing happens in Redraw.
    SetPaintHandler(IDC_PICTURE,
        [this](QPainter& painter, const QRect&) { painter.drawImage(0, 0, m_imgFrame); });
    // The tip shows the zone under the mouse; the dialog is its one tool.
    m_tipManager.SetDelay(150);
    m_tipManager.Attach(this);
}

CAnalysisDlg::~CAnalysisDlg() = default;

// Returns the text for a key in kSection of the language file, which OnInitDialog sets.
QString CAnalysisDlg::Say(const char* key) const
{
    return m_iniLanguage.GetString(kSection, QLatin1String(key));
}

void CAnalysisDlg::SetCaption(int id, const char* key)
{
    SetDlgItemText(id, Say(key));
}

void CAnalysisDlg::CheckOne(std::initializer_list<int> group, int checked)
{
    // The groups' ids are not in runs, so each button is set on its own.
    for (int id : group)
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
}

// --- set-up ------------------------------------------------------------------------------------

bool CAnalysisDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Kept so OnMaximise can return to the starting size and WorkArea has a rectangle when no
    // screen is found.
    m_rcStartWindow = geometry();
    setWindowTitle(QStringLiteral("AnalysisDlg"));
    m_strCipherKey = QLatin1String(kZoneCipherKey);

    // The inputs of the main window.
    m_strHandOffFile = m_state.m_strSettingsFile;
    m_strLanguageFile = m_state.m_strLanguageFile;
    m_strCompanyFile = m_state.m_strCompanyFile;
    m_strDataFolder = m_state.m_strDataFolder;
    m_nLanguage = m_state.m_nLanguage;
    m_strLogoFile = m_state.m_strLogoFile;
    m_strClientAge = m_state.m_strClientAge;
    m_strClientSex = m_state.m_strClientSex;
    m_strClientPhoto = m_state.m_strClientPhoto;
    m_strIrisImage[0] = m_state.m_strIrisImage[0];
    m_strIrisImage[1] = m_state.m_strIrisImage[1];
    // Shown for an eye whose own picture path is empty or not a file; see LoadEyeImages.
    m_strEyeFallbackFile = m_strDataFolder + QStringLiteral("/Eye.jpg");
    m_strReportFolder = m_state.m_strClientFolder + QStringLiteral("/report");
    m_iniLanguage.SetFile(m_strLanguageFile);

    // Without a client there is no report folder, and the report would go to the root.
    if (m_state.m_strClientFolder.isEmpty() || !QFileInfo(m_strReportFolder).isDir()) {
        // Closing here, before the recorder, maps and pictures are set up, leaves nothing else to
        // tear down.
        Prompts::MessageBox(this, Say("string_noreportfolder"));
        EndDialog(IDCANCEL);
        return true;
    }

    // A report under construction left by an earlier opening is discarded.
    m_recorder = FindingRecorder(m_strHandOffFile, m_strReportFolder);
    // The temporary report's name is kept for the rest of the dialog; StartTempReport begins it
    // afresh.
    m_strTempReportFile = m_recorder.TempReportFile();
    m_recorder.StartTempReport();
    m_nFindingCount = 0;

    m_bNegative = false;
    m_bShowGraphic = true;
    m_bClickPending = false;
    m_bRecording = false;
    m_bReportReady = false;
    m_strOrganPicture.clear();
    m_strEyeName = QStringLiteral("right");
    // Any other text, an empty one included, is a woman's.
    m_bMale = !m_strClientSex.isEmpty() && Say("male") == m_strClientSex;
    m_zones = ZoneCatalogue(m_strDataFolder, m_nLanguage, m_bMale);
    m_tipManager.AddWindow(this, QString(), false);
    // The result is not checked. With no map file, m_imgMapRight stays null, so ScaledMap returns
    // a null image and DrawManualOverlay draws nothing.
    LoadChartMaps(m_bMale, m_nLanguage);
    InitAngleControls();

    // The right eye is shown first, so its file name fills the label.
    const bool rightPicture
        = !m_strIrisImage[0].isEmpty() && GetPathKind(m_strIrisImage[0]) == kPathFile;
    SetDlgItemText(
        IDC_FILE_NAME, rightPicture ? GetFileNameFromPath(m_strIrisImage[0], false) : QString());

    // These defaults match m_nColour = 1 and m_nFindingKind = 1 set just below.
    CheckOne({ IDC_LIGHT, IDC_BROWN, IDC_GRAY, IDC_DARK }, IDC_LIGHT);
    CheckOne({ IDC_HOLE, IDC_LUMP, IDC_CRACK }, IDC_HOLE);
    CheckOne({ IDC_RIGHT, IDC_LEFT }, IDC_RIGHT);
    m_nColour = 1;
    m_nFindingKind = 1;
    // The comment, angle controls and save stay off until an analysis or angle adjustment enables
    // them.
    for (int id : { IDC_COMMENT, IDC_ANGLE_SLIDER, IDC_ANGLE_SPIN, IDC_SAVE })
        EnableDlgItem(id, false);

    // The eyes are cleared now; their default circles need the frame size, which is known only
    // after RecomputeLayout.
    m_circles.ClearEyes();

    // The columns take 17 w in all. For a 600 px list, w = 40 and the columns span 680 px.
    const int w = m_listFindings->contentsRect().width() / 15;
    const std::pair<const char*, int> columns[] = {
        { "location", w },
        { "color", w },
        { "shape", w },
        { "symptom", 3 * w },
        { "sickness", 3 * w },
        { "recommend1", 4 * w },
        { "recommend2", 4 * w },
    };
    // Seven columns, matching the seven fields AddZoneFinding writes into each row.
    for (int i = 0; i < 7; ++i)
        m_listFindings->InsertColumn(i, Say(columns[i].first), LVCFMT_LEFT, columns[i].second);
    m_listFindings->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    const std::pair<int, const char*> captions[] = {
        { IDC_LIGHT, "color1" },
        { IDC_BROWN, "color2" },
        { IDC_GRAY, "color3" },
        { IDC_DARK, "color4" },
        { IDC_HOLE, "hole" },
        { IDC_LUMP, "lump" },
        { IDC_CRACK, "crack" },
        { IDC_ANALYSIS, "analysis" },
        { IDC_SET, "set" },
        { IDC_SAVE, "save" },
        { IDC_RIGHT, "right" },
        { IDC_LEFT, "left" },
        { IDC_EXIT, "exit" },
        { IDC_FILE_LABEL, "file" },
        { IDC_COMMENT_LABEL, "recommend3" },
        { IDC_COMMENT2_LABEL, "recommend4" },
        { IDC_COMMENT3_LABEL, "recommend5" },
        { IDC_SHOW_MAP, "showmap" },
        { IDC_ADJUST_CENTRE, "adjustcentre" },
        { IDC_ADJUST_PUPIL, "adjustr1" },
        { IDC_ADJUST_IRIS, "adjustr2" },
        { IDC_ADJUST_ANGLE, "adjustangle" },
        { IDC_ADJUST_BOWEL, "adjustbowel" },
        { IDC_3D, "3D" },
    };
    for (const auto& [id, key] : captions)
        SetCaption(id, key);
    // Auto and manual mode use different caption keys for the same button, as OnShowGraphic does
    // when it toggles.
    SetCaption(IDC_SHOW_GRAPHIC, m_bAutoAnalysis ? "showgraphic" : "hideirismap");

    if (auto* maximise = GetDlgItem<CGdipButton>(IDC_MAXIMISE))
        maximise->LoadImageResource(141, QStringLiteral("PNG"));
    // This language word heads the report through WriteReportHeader.
    m_strReportType = Say("iris");

    // The second and third comments start hidden; ManualLayout shows them again in manual mode.
    for (int id : { IDC_COMMENT2_LABEL, IDC_COMMENT3_LABEL, IDC_COMMENT2, IDC_COMMENT3 })
        ShowDlgItem(id, false);
    EnableDlgItem(IDC_COMMENT2, false);
    EnableDlgItem(IDC_COMMENT3, false);
    if (!m_bAutoAnalysis)
        ManualLayout();
    LetEnterThrough({ IDC_COMMENT, IDC_COMMENT2, IDC_COMMENT3 });

    // The timer runs for the dialog's whole life; OnTimer does nothing unless recording in auto
    // mode.
    SetTimer(kHoverTimer, 100);
    // The pictures must be open before RecomputeLayout, whose FitEyePicture needs the shown
    // picture's size.
    LoadEyeImages();

    RecomputeLayout();
    const QPoint middle(m_nPictureWidth / 2, m_nPictureHeight / 2);
    // The pointer starts at the frame centre, so the first tick looks up the middle of the
    // picture.
    m_ptMouse = middle;
    // Seeds the normal height that ScaleGeometry divides by on the first maximise.
    m_nNormalFrameHeight = m_nPictureHeight;

    m_circles.SetDefaultCircles(QSize(m_nPictureWidth, m_nPictureHeight));
    UpdateLens();
    Redraw();

    // Installed last, after ManualLayout has moved and shown controls.
    InstallAnchors();
    return true;
}

void CAnalysisDlg::InstallAnchors()
{
    // Right-hand controls follow the right edge and the findings list stretches along the bottom;
    // the comment fields are anchored differently in each mode.
    m_resizer.Hook(this);
    const unsigned topRight = ANCHOR_TOP | ANCHOR_RIGHT;
    for (int id : { IDC_MAXIMISE, IDC_FILE_LABEL, IDC_FILE_NAME, IDC_ANGLE_SLIDER, IDC_ANGLE_SPIN,
             IDC_ANGLE_TEXT, IDC_SAVE })
        m_resizer.SetAnchor(GetDlgItem(id), topRight);
    for (int id : kRadios)
        m_resizer.SetAnchor(GetDlgItem(id), topRight);
    for (int id : kCommandButtons)
        m_resizer.SetAnchor(GetDlgItem(id), topRight);
    m_resizer.SetAnchor(GetDlgItem(IDC_FINDINGS), ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
    const int comments[] = { IDC_COMMENT_LABEL, IDC_COMMENT, IDC_COMMENT2_LABEL, IDC_COMMENT2,
        IDC_COMMENT3_LABEL, IDC_COMMENT3 };
    if (m_bAutoAnalysis) {
        m_resizer.SetAnchor(GetDlgItem(IDC_COMMENT_LABEL), ANCHOR_LEFT | ANCHOR_BOTTOM);
        m_resizer.SetAnchor(GetDlgItem(IDC_COMMENT), ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
        for (int id : { IDC_COMMENT2_LABEL, IDC_COMMENT3_LABEL, IDC_COMMENT2, IDC_COMMENT3 })
            m_resizer.SetAnchor(GetDlgItem(id), ANCHOR_RIGHT | ANCHOR_BOTTOM);
    } else {
        // In manual mode the six comment controls are grouped in a panel over the union of their
        // rectangles. The panel keeps to the bottom, centred horizontally, and each control is
        // reparented into it.
        const QString panel = QStringLiteral("MyCenteredPanel");
        m_resizer.CreatePanel(
            panel, UnionControlRects(std::vector<int>(std::begin(comments), std::end(comments))));
        m_resizer.SetAnchor(panel, ANCHOR_BOTTOM | ANCHOR_HORIZONTALLY_CENTERED);
        for (int id : comments)
            m_resizer.SetParent(GetDlgItem(id), panel);
    }
}

void CAnalysisDlg::EnableControls(bool enable)
{
    for (int id : kRadios)
        EnableDlgItem(id, enable);
    for (int id : kCommandButtons)
        EnableDlgItem(id, enable);
    EnableDlgItem(IDC_FINDINGS, enable);
    // Whatever enable is, the comments, save and angle controls end up disabled; OnAnalysis,
    // OnAdjust and OnSave's caller re-enable the ones they need.
    for (int id :
        { IDC_COMMENT, IDC_COMMENT2, IDC_COMMENT3, IDC_SAVE, IDC_ANGLE_SLIDER, IDC_ANGLE_SPIN })
        EnableDlgItem(id, false);
}

// Each eye opens its chosen file or the Eye.jpg fallback, limited to the work area's size.
// Clearing the key makes ScaledEye rescale on the next draw.
void CAnalysisDlg::LoadEyeImages()
{
    // The frame never outgrows the work area, which "[]" fills.
    const QSize largest = WorkArea().size();
    for (int eye = 0; eye < 2; ++eye) {
        const QString& chosen = m_strIrisImage[eye];
        const QString path
            = !chosen.isEmpty() && GetPathKind(chosen) == kPathFile ? chosen : m_strEyeFallbackFile;
        (eye == 0 ? m_imgRight : m_imgLeft).Open(path, largest);
    }
    m_strEyeScaledKey.clear();
}

// Languages 1 and 2 use the "S" maps, and 0 and 3 … 13 the "E" maps; any other index loads nothing
// and returns false. For example, language 4 and male load map/rightEM.png and map/leftEM.png.
bool CAnalysisDlg::LoadChartMaps(bool male, int language)
{
    QString code;
    if (language == 1 || language == 2)
        code = QStringLiteral("S");
    else if (language == 0 || (language >= 3 && language <= 13))
        code = QStringLiteral("E");
    else
        return false;
    const QString sex = male ? QStringLiteral("M") : QStringLiteral("F");
    const QString folder = m_strDataFolder + QStringLiteral("/map/");
    m_imgMapRight = PremultiplyChartMap(OpenPictureImage(
        folder + QStringLiteral("right") + code + sex + QStringLiteral(".png"), kPngPicture)
                                            .image);
    // Cleared before the early return, so ScaledMap rebuilds even when the new right map failed.
    m_strMapScaledKey.clear();
    if (m_imgMapRight.isNull())
        return false;
    // The left map is tried only after the right one loaded, and a missing left map still returns
    // true.
    m_imgMapLeft = PremultiplyChartMap(OpenPictureImage(
        folder + QStringLiteral("left") + code + sex + QStringLiteral(".png"), kPngPicture)
                                           .image);
    UpdateLens();
    return true;
}

void CAnalysisDlg::UpdateLens()
{
    // The lens is sized from both maps; ShowEye passes only the shown eye's size.
    m_circles.UpdateLens(m_imgMapRight.size(), m_imgMapLeft.size());
}

void CAnalysisDlg::InitAngleControls()
{
    // Slider and spin both start at 45. Because the spin is reversed (90 − position), 45 is the
    // one value where both read the same.
    if (auto* slider = GetDlgItem<QSlider>(IDC_ANGLE_SLIDER)) {
        // Position 0 at the top, as a vertical trackbar has it.
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
        slider->setRange(0, 90);
        slider->setTickInterval(5);
        slider->setValue(45);
    }
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_ANGLE_SPIN)) {
        spin->SetRange(0, 90);
        spin->SetPos(45);
    }
    m_circles.SetSliderPos(45);
    SetDlgItemText(IDC_ANGLE_TEXT, QString::asprintf("%3.1f", double(m_circles.Angle())));
}

// --- chart geometry and zones --------------------------------------------------------------

int CAnalysisDlg::GetZoneRing(int radius) const
{
    // The ring comes from the radius relative to the current pupil and iris radii.
    return m_circles.Geometry().GetZoneRing(
        radius, m_circles.PupilRadius(), m_circles.IrisRadius());
}

int CAnalysisDlg::GetZoneId(int ring, float angle) const
{
    return ChartGeometry::GetZoneId(ring, angle, m_circles.IsRightEyeShown());
}

// The pointer angle is first turned by the chart's rotation. The organ picture is set for the tip,
// and when the lookup names a finding file, AddZoneFinding runs its modal dialog before the zone
// name is returned.
QString CAnalysisDlg::LookUpZone(int radius, float angle)
{
    const int ring = GetZoneRing(radius);
    const float a = ChartAngle(angle, m_circles.Angle());
    const int zone = GetZoneId(ring, a);
    GetOrganPicture(zone);
    // m_bClickPending, set by a left click while recording, is passed so the catalogue can tell a
    // click from hovering.
    const ZoneCatalogue::Lookup tick = m_zones.LookUpZone(zone, m_bClickPending, Say("Pupil"));
    if (!tick.findingFile.isEmpty())
        AddZoneFinding(tick.findingFile);
    return tick.name;
}

void CAnalysisDlg::GetOrganPicture(int zone)
{
    m_strOrganPicture = m_zones.GetOrganPicture(zone, m_bShowGraphic);
}

// --- findings -----------------------------------------------------------------------------

void CAnalysisDlg::AddZoneFinding(const QString& fileName)
{
    // The hover timer is stopped so no tick looks up zones while CDispResult is modal. It is
    // restarted at the end, also when the file is missing or the dialog is cancelled.
    KillTimer(kHoverTimer);
    m_recorder.WriteHandOffEye(m_strEyeName);
    const QString path = m_zones.DataPath(fileName);
    if (GetPathKind(path) == kPathFile) {
        // The number is taken before the dialog, and the count grows only on IDOK, so numbers stay
        // consecutive over cancelled findings.
        const int number = m_nFindingCount;
        const QString zoneName = ReadZoneFileName(path);
        const QString colourKey = ZoneColourSection(m_nColour).toLower();
        const QString markKey = ZoneMarkKey(m_nFindingKind);
        // An empty key gives an empty word instead of a lookup of an empty key.
        const QString colourWord
            = colourKey.isEmpty() ? QString() : m_iniLanguage.GetString(kSection, colourKey);
        const QString markWord
            = markKey.isEmpty() ? QString() : m_iniLanguage.GetString(kSection, markKey);
        m_recorder.WriteHandOff({ zoneName, colourWord, markWord,
            ReadZoneTexts(path, m_nColour, m_nFindingKind), m_strOrganPicture });

        // The tip is hidden before the modal dialog opens over it.
        BuildZoneTooltip(QString(), QString(), false);
        m_strZoneName.clear();
        CDispResult result(m_state, this);
        if (result.DoModal() == IDOK) {
            (m_circles.IsRightEyeShown() ? m_bRightAnalysed : m_bLeftAnalysed) = true;
            const ZoneTexts texts = m_recorder.ReadHandOffTexts();
            const QString row[] = { zoneName, colourWord, markWord, texts.symptom, texts.result,
                texts.recommend, texts.recommend1 };
            // Inserting at row 0 puts the newest finding at the top.
            const int item = m_listFindings->InsertItem(0, row[0]);
            for (int column = 1; column < 7; ++column)
                m_listFindings->SetItemText(item, column, row[column]);
            m_recorder.WriteFinding(
                number, { m_strEyeName, zoneName, colourWord, markWord, texts });
            ++m_nFindingCount;
        }
    }
    SetTimer(kHoverTimer, 100);
}

// Works only after OnAnalysis has set m_bReportReady. An empty path from FinishReport means
// failure, and then the comments, list and count are left as they were.
bool CAnalysisDlg::FinishAnalysis()
{
    if (!m_bReportReady)
        return false;
    UpdateData(true);
    const QString report = m_recorder.FinishReport(
        m_nFindingCount, m_bAutoAnalysis, m_strComment, m_strComment2, m_strComment3);
    if (report.isEmpty())
        return false;
    m_strReportFile = report;
    m_strComment.clear();
    m_strComment2.clear();
    m_strComment3.clear();
    UpdateData(false);
    m_listFindings->DeleteAllItems();
    m_nFindingCount = 0;
    return true;
}

// true reads the three comment edits into their members; false writes the members back into the
// edits.
void CAnalysisDlg::UpdateData(bool saveAndValidate)
{
    const std::pair<int, QString*> fields[] = { { IDC_COMMENT, &m_strComment },
        { IDC_COMMENT2, &m_strComment2 }, { IDC_COMMENT3, &m_strComment3 } };
    for (const auto& [id, text] : fields) {
        if (saveAndValidate)
            *text = GetDlgItemText(id);
        else
            SetDlgItemText(id, *text);
    }
}

// --- the hover timer, the tip and the viewer ---------------------------------------------

void CAnalysisDlg::OnTimer(int timerId)
{
    if (timerId != kHoverTimer || !m_bRecording || !m_bAutoAnalysis)
        return;
    // The polar point is taken about the circles' centre, not the frame's.
    const PolarPoint polar = PointerPolar(m_ptMouse, m_circles.Centre());
    m_strZoneName.clear();
    m_strZoneName = LookUpZone(polar.radius, polar.angle);
    // The tip is rebuilt only when the pointer has moved since the last rebuild. HideZoneTip sets
    // the last point to (−1, −1), so the first tick of a new recording always rebuilds it.
    if (m_ptMouse != m_ptTipUpdated) {
        m_ptTipUpdated = m_ptMouse;
        BuildZoneTooltip(m_strZoneName, m_strOrganPicture, !m_strZoneName.isEmpty());
    }
}

void CAnalysisDlg::BuildZoneTooltip(const QString& zoneName, const QString& organPicture, bool show)
{
    if (!show) {
        m_tipManager.EnableTip(this, false);
        return;
    }
    m_tipManager.SetText(this, ZoneTooltipHtml(zoneName, organPicture));
    m_tipManager.EnableTip(this, true);
}

void CAnalysisDlg::HideZoneTip()
{
    // The ticks stop naming zones with the recording, so its last tip must not stay behind; the
    // next recording names the zone under the pointer at its first tick, moved or not.
    BuildZoneTooltip(QString(), QString(), false);
    m_strZoneName.clear();
    m_ptTipUpdated = QPoint(-1, -1);
}

void CAnalysisDlg::OnLButtonDblClk(unsigned, const QPoint&)
{
    // Ignored while setting or adjusting circles, or when the pointer is outside the picture.
    if (m_circles.IsSetting() || m_circles.IsAdjusting() || !m_bMouseInPicture || m_ptMouse.x() < 0
        || m_ptMouse.y() < 0 || m_ptMouse.x() > m_nPictureWidth || m_ptMouse.y() > m_nPictureHeight)
        return;
    // Only the shown eye's own file opens the viewer, never the fallback picture.
    const QString& path = m_strIrisImage[m_circles.IsRightEyeShown() ? 0 : 1];
    if (!path.isEmpty() && GetPathKind(path) == kPathFile)
        OpenPictureViewer(m_state, path, this);
}

// --- the circles ---------------------------------------------------------------------------

void CAnalysisDlg::OnSetButton()
{
    // Toggles setting. While setting, only Set, Show Map and Exit stay enabled, and Exit is
    // captioned "reset" because OnExit then resets the eyes.
    if (m_circles.IsSetting()) {
        m_circles.CancelSetting();
        Prompts::MessageBox(this, Say("cancelset"), QString(), MB_OK);
        SetCaption(IDC_SET, "set");
        EnableControls(true);
    } else {
        m_circles.StartSetting(QSize(m_nPictureWidth, m_nPictureHeight));
        SetCaption(IDC_SET, "endset");
        EnableControls(false);
        for (int id : { IDC_SET, IDC_SHOW_MAP, IDC_EXIT })
            EnableDlgItem(id, true);
        SetCaption(IDC_EXIT, "reset");
    }
    Redraw();
}

// Runs when a setting click completes an eye. If the other eye is still unset, it is checked and
// shown, and OnSetButton starts setting it. For example, with the right eye just set,
// IsEyeSet(true) is true, so the left eye is selected next.
void CAnalysisDlg::EyeSetDone()
{
    SetCaption(IDC_SET, "set");
    if (m_circles.AreBothEyesSet()) {
        EnableControls(true);
        SetCaption(IDC_EXIT, "exit");
    } else {
        if (!m_circles.IsEyeSet(true)) {
            CheckOne({ IDC_RIGHT, IDC_LEFT }, IDC_RIGHT);
            OnRightEye();
        } else {
            CheckOne({ IDC_RIGHT, IDC_LEFT }, IDC_LEFT);
            OnLeftEye();
        }
        OnSetButton();
        for (int id : { IDC_RIGHT, IDC_LEFT, IDC_SHOW_MAP, IDC_SET })
            EnableDlgItem(id, true);
    }
    Redraw();
}

// Returns the button for a mode; None gives 0.
int CAnalysisDlg::AdjustButton(AdjustMode mode) const
{
    switch (mode) {
    case AdjustMode::Angle:
        return IDC_ADJUST_ANGLE;
    case AdjustMode::Centre:
        return IDC_ADJUST_CENTRE;
    case AdjustMode::Pupil:
        return IDC_ADJUST_PUPIL;
    case AdjustMode::Bowel:
        return IDC_ADJUST_BOWEL;
    case AdjustMode::Iris:
        return IDC_ADJUST_IRIS;
    case AdjustMode::None:
        break;
    }
    return 0;
}

// Returns the caption key restored when an adjustment ends; these are the same keys as in
// OnInitDialog's caption table.
const char* CAnalysisDlg::AdjustKey(AdjustMode mode) const
{
    switch (mode) {
    case AdjustMode::Angle:
        return "adjustangle";
    case AdjustMode::Centre:
        return "adjustcentre";
    case AdjustMode::Pupil:
        return "adjustr1";
    case AdjustMode::Bowel:
        return "adjustbowel";
    case AdjustMode::Iris:
        return "adjustr2";
    case AdjustMode::None:
        break;
    }
    return "";
}

// Requires the shown eye to be set. The first press begins the mode and leaves only its button
// enabled, plus the slider and spin for the angle. The second press ends it, and every mode except
// the angle shows a cancel message.
void CAnalysisDlg::OnAdjust(AdjustMode mode)
{
    if (!m_circles.IsShownEyeSet()) {
        Prompts::MessageBox(this, Say("string_eyenotset"), QString(), MB_OK);
        return;
    }
    const int button = AdjustButton(mode);
    if (!m_circles.IsAdjusting(mode)) {
        m_circles.BeginAdjust(mode);
        SetCaption(button, "endadjust");
        EnableControls(false);
        EnableDlgItem(button, true);
        if (mode == AdjustMode::Angle) {
            EnableDlgItem(IDC_ANGLE_SLIDER, true);
            EnableDlgItem(IDC_ANGLE_SPIN, true);
        }
    } else {
        m_circles.EndAdjustByButton(mode);
        if (mode != AdjustMode::Angle)
            Prompts::MessageBox(this, Say("canceladjust"), QString(), MB_OK);
        SetCaption(button, AdjustKey(mode));
        EnableControls(true);
    }
    // The angle controls are synced both when the angle adjustment begins and when it ends.
    if (mode == AdjustMode::Angle)
        SetAngleControls();
    Redraw();
}

void CAnalysisDlg::SetAngleControls()
{
    const int position = m_circles.AlignSliderToAngle();
    if (auto* slider = GetDlgItem<QSlider>(IDC_ANGLE_SLIDER)) {
        // Signals are blocked so setValue does not call OnVScroll back. The spin runs reversed:
        // slider 30 gives spin 60.
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_ANGLE_SPIN))
        spin->SetPos(90 - position);
    SetDlgItemText(IDC_ANGLE_TEXT, QString::asprintf("%3.1f", double(m_circles.Angle())));
}

void CAnalysisDlg::OnVScroll(const Notification& notification)
{
    auto* slider = GetDlgItem<QSlider>(IDC_ANGLE_SLIDER);
    auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_ANGLE_SPIN);
    int position = notification.value;
    if (notification.id == IDC_ANGLE_SPIN) {
        // A spin value becomes a slider position: spin 70 gives position 20. When the slider is
        // the source, the spin is updated the same way.
        position = 90 - notification.value;
        if (slider) {
            const QSignalBlocker quiet(slider);
            slider->setValue(position);
        }
    } else if (spin) {
        spin->SetPos(90 - position);
    }
    // The slider position is what m_circles turns into the angle shown in the text.
    m_circles.SetSliderPos(position);
    SetDlgItemText(IDC_ANGLE_TEXT, QString::asprintf("%3.1f", double(m_circles.Angle())));
    Redraw();
}

void CAnalysisDlg::OnMouseMove(unsigned, const QPoint& point)
{
    // Outside the frame the cursor returns to the arrow, and OnLButtonDblClk and OnRButtonUp read
    // m_bMouseInPicture.
    if (!m_rcPicture.contains(point)) {
        setCursor(Qt::ArrowCursor);
        m_bMouseInPicture = false;
        return;
    }
    setCursor(Qt::CrossCursor);
    m_ptMouse = point;
    m_bMouseInPicture = true;
    if (point.x() > m_nPictureWidth || point.y() > m_nPictureHeight)
        return;
    bool changed = false;
    // The angle is not adjusted by moving the mouse; it follows the slider and spin.
    if (m_circles.IsSetting() || m_circles.IsAdjusting(AdjustMode::Centre)
        || m_circles.IsAdjusting(AdjustMode::Pupil) || m_circles.IsAdjusting(AdjustMode::Bowel)
        || m_circles.IsAdjusting(AdjustMode::Iris)) {
        m_circles.MouseMove(point);
        changed = true;
    }
    if (!m_bAutoAnalysis && m_bShowGraphic) {
        if (m_circles.MapMove(point)) {
            setCursor(Qt::SizeAllCursor);
            // The map may have been resized by the drag, so ScaledMap must compare its diameter
            // again.
            m_strMapScaledKey.clear();
            changed = true;
        }
        if (m_circles.IsMagnifying()) {
            setCursor(Qt::BlankCursor);
            changed = true;
        }
    }
    if (changed)
        Redraw();
}

void CAnalysisDlg::OnLButtonDown(unsigned, const QPoint& point)
{
    if (point.x() < 0 || point.y() < 0 || point.x() > m_nPictureWidth
        || point.y() > m_nPictureHeight)
        return;
    // The order matters: a setting click may complete an eye first, then a click ends any
    // mouse-ended adjustment, then a recording click is queued in auto mode, and last the map drag
    // starts in manual mode.
    if (m_circles.IsSetting()) {
        if (m_circles.SettingClick())
            EyeSetDone();
    }
    const AdjustMode ended = m_circles.EndAdjustByClick();
    if (ended != AdjustMode::None) {
        SetCaption(AdjustButton(ended), AdjustKey(ended));
        EnableControls(true);
        Redraw();
    }
    if (m_bRecording && m_bAutoAnalysis)
        m_bClickPending = true;
    if (!m_bAutoAnalysis && m_bShowGraphic)
        m_circles.MapButtonDown(point);
}

void CAnalysisDlg::OnLButtonUp(unsigned, const QPoint&)
{
    if (!m_bAutoAnalysis && m_bShowGraphic) {
        // Ends a map drag; the lens is resized because the map's diameter may have changed.
        m_circles.MapButtonUp();
        UpdateLens();
    }
}

void CAnalysisDlg::OnRButtonDown(unsigned, const QPoint&)
{
    // A right click while setting steps back one step; in manual mode it also holds the magnifier
    // until the button is released.
    if (m_circles.IsSetting() && m_circles.SettingStepBack())
        Redraw();
    if (!m_bAutoAnalysis && m_bShowGraphic) {
        m_circles.HoldMagnifier(true);
        Redraw();
    }
}

void CAnalysisDlg::OnRButtonUp(unsigned, const QPoint&)
{
    if (!m_bAutoAnalysis && m_bShowGraphic) {
        m_circles.HoldMagnifier(false);
        setCursor(m_bMouseInPicture ? Qt::CrossCursor : Qt::ArrowCursor);
        Redraw();
    }
}

// --- toggles and commands ------------------------------------------------------------------

void CAnalysisDlg::OnShowMap()
{
    m_circles.ShowChart(!m_circles.IsChartShown());
    SetCaption(IDC_SHOW_MAP, m_circles.IsChartShown() ? "hidemap" : "showmap");
    Redraw();
}

void CAnalysisDlg::OnShowGraphic()
{
    // In auto mode this flag also picks the organ picture in GetOrganPicture; in manual mode it
    // shows the map overlay and enables its mouse handling.
    m_bShowGraphic = !m_bShowGraphic;
    if (m_bAutoAnalysis)
        SetCaption(IDC_SHOW_GRAPHIC, m_bShowGraphic ? "hidegraphic" : "showgraphic");
    else
        SetCaption(IDC_SHOW_GRAPHIC, m_bShowGraphic ? "hideirismap" : "showirismap");
    Redraw();
}

void CAnalysisDlg::OnNegative()
{
    // ScaledEye's cache key includes this flag, so the next Redraw inverts or restores the
    // picture.
    m_bNegative = !m_bNegative;
    SetCaption(IDC_3D, m_bNegative ? "normal" : "3D");
    Redraw();
}

void CAnalysisDlg::OnAnalysis()
{
    // The first press starts recording and the second finishes the report.
    if (!m_bRecording) {
        if (m_bAutoAnalysis && !m_circles.AreBothEyesSet()) {
            Prompts::MessageBox(this, Say("string_eyenotset"), QString(), MB_OK);
            return;
        }
        // Each recording starts with neither eye analysed.
        m_bRightAnalysed = m_bLeftAnalysed = false;
        m_bRecording = true;
        EnableControls(false);
        for (int id : { IDC_RIGHT, IDC_LEFT, IDC_COMMENT, IDC_ANALYSIS, IDC_SHOW_MAP,
                 IDC_SHOW_GRAPHIC, IDC_LIGHT, IDC_BROWN, IDC_GRAY, IDC_DARK, IDC_HOLE, IDC_LUMP,
                 IDC_CRACK, IDC_FINDINGS, IDC_EXIT })
            EnableDlgItem(id, true);
        if (!m_bAutoAnalysis) {
            EnableDlgItem(IDC_COMMENT2, true);
            EnableDlgItem(IDC_COMMENT3, true);
        }
        const EyeCircles& record = m_circles.ShownRecord();
        // In auto mode, circles stored for the shown eye are loaded when both its radii are
        // positive.
        if (m_bAutoAnalysis && record.pupilRadius > 0 && record.irisRadius > 0)
            m_circles.LoadCircles();
        m_recorder.WriteReportHeader(
            { m_strReportType, m_strIrisImage[0], m_strIrisImage[1], m_state.m_strLoginName,
                m_state.m_strClientPhoto, m_state.m_strClientName, QDate::currentDate() });
        SetCaption(IDC_EXIT, "reset");
        SetCaption(IDC_ANALYSIS, "endanalysis");
        Redraw();
        return;
    }
    // In auto mode each eye needs at least one accepted finding before the report can be finished.
    if (m_bAutoAnalysis && !m_bRightAnalysed) {
        Prompts::MessageBox(this, Say("righteyenotyetanalysis"), QString(), MB_OK);
        return;
    }
    if (m_bAutoAnalysis && !m_bLeftAnalysed) {
        Prompts::MessageBox(this, Say("lefteyenotyetanalysis"), QString(), MB_OK);
        return;
    }
    // Set first because FinishAnalysis refuses without it; it stays true after success so OnSave
    // can open the report.
    m_bReportReady = true;
    if (!FinishAnalysis()) {
        // Nothing recorded is lost: the recording goes on and can be ended again.
        m_bReportReady = false;
        Prompts::MessageBox(this, Say("string_reportnotsaved"), QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    m_bRecording = false;
    HideZoneTip();
    EnableControls(true);
    EnableDlgItem(IDC_SAVE, true);
    SetCaption(IDC_EXIT, "exit");
    SetCaption(IDC_ANALYSIS, "analysis");
    Redraw();
}

void CAnalysisDlg::OnExit()
{
    // During recording, Exit cancels it; the list and finding count stay as they are.
    if (m_bRecording) {
        m_bRecording = false;
        HideZoneTip();
        m_bReportReady = false;
        SetCaption(IDC_ANALYSIS, "analysis");
        SetCaption(IDC_EXIT, "exit");
        EnableControls(true);
        Redraw();
        return;
    }
    // The dialog closes, keeping the comments, when no eye is being set and both eyes are set or
    // neither is. With only one set, the eyes are reset instead.
    if (!m_circles.IsSetting() && m_circles.IsEyeSet(true) == m_circles.IsEyeSet(false)) {
        UpdateData(true);
        EndDialog(IDOK);
        return;
    }
    m_circles.ResetEyes(QSize(m_nPictureWidth, m_nPictureHeight));
    m_bReportReady = false;
    SetCaption(IDC_SET, "set");
    SetCaption(IDC_EXIT, "exit");
    EnableControls(true);
    Redraw();
}

void CAnalysisDlg::OnSave()
{
    // Opens the report dialog only on a finished report.
    if (m_bReportReady && !m_strReportFile.isEmpty())
        OpenReportDialog(m_state, m_strReportFile, this);
}

void CAnalysisDlg::OnRightEye()
{
    ShowEye(true);
}

void CAnalysisDlg::OnLeftEye()
{
    ShowEye(false);
}

void CAnalysisDlg::ShowEye(bool right)
{
    // Showing the eye already shown does nothing, so a repeated radio click does not refit or
    // redraw.
    if (m_circles.IsRightEyeShown() == right)
        return;
    m_strEyeName = right ? QStringLiteral("right") : QStringLiteral("left");
    m_circles.ShowEye(right);
    const QString& chosen = m_strIrisImage[right ? 0 : 1];
    SetDlgItemText(IDC_FILE_NAME,
        !chosen.isEmpty() && GetPathKind(chosen) == kPathFile ? GetFileNameFromPath(chosen, false)
                                                              : QString());
    FitEyePicture();
    // Only the shown eye's map size is passed; the other is given as an empty size.
    m_circles.UpdateLens(
        right ? m_imgMapRight.size() : QSize(), right ? QSize() : m_imgMapLeft.size());
    Redraw();
}

void CAnalysisDlg::OnMaximise()
{
    // Faded out, then shown again at the other size.
    QPropertyAnimation fade(this, "windowOpacity");
    fade.setDuration(400);
    fade.setStartValue(1.0);
    fade.setEndValue(0.0);
    QEventLoop fading;
    connect(&fade, &QPropertyAnimation::finished, &fading, &QEventLoop::quit);
    fade.start();
    fading.exec();
    hide();
    setWindowOpacity(1.0);
    if (m_bMaximised) {
        setFixedSize(m_rcStartWindow.size());
        CenterWindow();
        m_bMaximised = false;
    } else {
        const QRect work = WorkArea();
        setFixedSize(work.size());
        move(work.topLeft());
        m_bMaximised = true;
    }
    // Hidden, the window gets its resize event only when shown again: lay out now.
    m_resizer.InvokeOnResized();
    RecomputeLayout();
    // Runs after RecomputeLayout, so it scales by the new frame height.
    ScaleGeometry();
    Redraw();
    showNormal();
}

// --- layout ---------------------------------------------------------------------------------

void CAnalysisDlg::ManualLayout()
{
    // Hides the controls manual mode does not use, moves Analysis, Show Graphic, Save and Exit to
    // Show Map's left edge, and squeezes the first comment and its label to the left of the second
    // label.
    for (int id : { IDC_LIGHT, IDC_BROWN, IDC_GRAY, IDC_DARK, IDC_HOLE, IDC_LUMP, IDC_CRACK,
             IDC_SET, IDC_FINDINGS, IDC_ADJUST_ANGLE, IDC_ADJUST_CENTRE, IDC_ADJUST_PUPIL,
             IDC_ADJUST_BOWEL, IDC_ADJUST_IRIS, IDC_SHOW_MAP, IDC_3D, IDC_ANGLE_TEXT,
             IDC_ANGLE_SLIDER, IDC_ANGLE_SPIN }) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }
    const int left = GetDlgItemRect(IDC_SHOW_MAP).left();
    for (int id : { IDC_ANALYSIS, IDC_SHOW_GRAPHIC, IDC_SAVE, IDC_EXIT }) {
        QRect place = GetDlgItemRect(id);
        place.setLeft(left);
        GetDlgItem(id)->setGeometry(place);
    }
    const QRect label2 = GetDlgItemRect(IDC_COMMENT2_LABEL);
    QRect label = GetDlgItemRect(IDC_COMMENT_LABEL);
    label = QRect(QPoint(label.left(), label2.top()), QPoint(label2.left() - 1, label2.bottom()));
    GetDlgItem(IDC_COMMENT_LABEL)->setGeometry(label);
    QRect comment = GetDlgItemRect(IDC_COMMENT);
    comment = QRect(QPoint(GetDlgItemRect(IDC_FINDINGS).left(), label2.bottom() + 1),
        QPoint(label2.left() - 1, comment.bottom()));
    GetDlgItem(IDC_COMMENT)->setGeometry(comment);
    for (int id : { IDC_COMMENT2_LABEL, IDC_COMMENT3_LABEL, IDC_COMMENT2, IDC_COMMENT3 })
        ShowDlgItem(id, true);
}

void CAnalysisDlg::RecomputeLayout()
{
    QWidget* frame = GetDlgItem(IDC_PICTURE);
    if (!frame || !GetDlgItem(IDC_ANGLE_TEXT) || !GetDlgItem(IDC_FINDINGS))
        return;
    // The frame fills the space left of the angle text and above the findings list, less the
    // template's gap converted to pixels; FrameSizeFor gives the final size.
    const QRect place = GetDlgItemRect(IDC_PICTURE);
    // The frame keeps the template's gap to the column of controls on its right, where the
    // file name's label stands; grown up to the column, it would touch them.
    const DialogTemplate& layout = AnalysisDialog::Template();
    const int gap = Units().X(layout.Find(IDC_ANGLE_TEXT)->rect.x
        - (layout.Find(IDC_PICTURE)->rect.x + layout.Find(IDC_PICTURE)->rect.cx));
    const QSize size = FrameSizeFor(GetDlgItemRect(IDC_ANGLE_TEXT).left() - gap - place.left(),
        GetDlgItemRect(IDC_FINDINGS).top() - place.top());
    frame->setGeometry(QRect(place.topLeft(), size));
    // These sizes bound every mouse test and drawing, and FitEyePicture re-centres the eye in
    // them.
    m_rcPicture = frame->geometry();
    m_nPictureWidth = m_rcPicture.width();
    m_nPictureHeight = m_rcPicture.height();
    FitEyePicture();
}

void CAnalysisDlg::OnSize(int, int, int)
{
    RecomputeLayout();
}

void CAnalysisDlg::ScaleGeometry()
{
    // The factor is new height over old. For a normal height of 400 and a maximised height of 800,
    // maximising gives 2.0 and restoring gives 400 / 800 = 0.5.
    const int height = m_nPictureHeight;
    double factor = 1.0;
    if (m_bMaximised) {
        m_nWorkFrameHeight = height;
        factor = double(height) / m_nNormalFrameHeight;
    } else {
        m_nNormalFrameHeight = height;
        factor = double(height) / m_nWorkFrameHeight;
    }
    m_circles.ScaleGeometry(factor);
    m_strMapScaledKey.clear();
    UpdateLens();
}

// --- drawing ----------------------------------------------------------------------------------

QRect CAnalysisDlg::WorkArea() const
{
    // The dialog's own screen is used, else the primary screen, else the starting window
    // rectangle.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : m_rcStartWindow;
}

ScreenPicture& CAnalysisDlg::ShownPicture()
{
    return m_circles.IsRightEyeShown() ? m_imgRight : m_imgLeft;
}

const QImage& CAnalysisDlg::ShownMap() const
{
    return m_circles.IsRightEyeShown() ? m_imgMapRight : m_imgMapLeft;
}

void CAnalysisDlg::FitEyePicture()
{
    const QSize picture = ShownPicture().Size();
    m_rcEye = FitPicture(m_nPictureWidth, m_nPictureHeight, picture.width(), picture.height());
}

const QImage& CAnalysisDlg::ScaledEye()
{
    // The scaled eye is rebuilt only when the eye, negative mode or fitted size changes.
    const QString key = QStringLiteral("%1 %2 %3x%4")
                            .arg(m_circles.IsRightEyeShown())
                            .arg(m_bNegative)
                            .arg(m_rcEye.width())
                            .arg(m_rcEye.height());
    if (key != m_strEyeScaledKey) {
        m_strEyeScaledKey = key;
        m_imgEyeScaled = QImage(); // not two of them at once
        // Stretched pixel by pixel, without smoothing.
        m_imgEyeScaled = ShownPicture().Scaled(m_rcEye.size());
        if (m_bNegative)
            m_imgEyeScaled.invertPixels();
    }
    return m_imgEyeScaled;
}

const QImage& CAnalysisDlg::ScaledMap()
{
    const int side = m_circles.MapDiameter();
    const QString key = QStringLiteral("%1 %2").arg(m_circles.IsRightEyeShown()).arg(side);
    if (key != m_strMapScaledKey) {
        m_strMapScaledKey = key;
        const QImage& map = ShownMap();
        m_imgMapScaled = map.isNull() || side <= 0
            ? QImage()
            : map.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_imgMapScaled;
}

const QImage& CAnalysisDlg::ChartContrast()
{
    // Any new picture of the eye, whatever changed it, comes with a new cache key.
    const qint64 eye = ScaledEye().cacheKey();
    const QSize size(m_nPictureWidth, m_nPictureHeight);
    // The contrast copy that inverting pens draw with is rebuilt only when the eye image, its
    // rectangle or the frame size changes.
    if (eye != m_nContrastEyeKey || m_rcEye != m_rcContrastEye || m_imgContrast.size() != size) {
        // Painted over the last copy and turned where it lies: no new picture of the frame's size.
        if (m_imgContrast.size() != size)
            m_imgContrast = QImage(size, QImage::Format_RGB32);
        QPainter dc(&m_imgContrast);
        DrawEyePicture(dc);
        dc.end();
        m_imgContrast = ContrastCopy(std::move(m_imgContrast));
        m_nContrastEyeKey = eye;
        m_rcContrastEye = m_rcEye;
    }
    return m_imgContrast;
}

void CAnalysisDlg::DrawEyePicture(QPainter& dc)
{
    // The picture is fitted with its aspect kept, so the parts of the frame outside m_rcEye stay
    // white.
    dc.fillRect(QRect(0, 0, m_nPictureWidth, m_nPictureHeight), Qt::white);
    const QImage& eye = ScaledEye();
    if (!eye.isNull())
        dc.drawImage(m_rcEye.topLeft(), eye);
}

void CAnalysisDlg::DrawCircle(QPainter& dc, int cx, int cy, int radius, ChartPen pen)
{
    // Only the inverting pen needs the contrast copy; other pens get an empty image, so
    // ChartContrast is not computed for them.
    PaintCircle(
        dc, QPoint(cx, cy), radius, pen, pen == ChartPen::Invert ? ChartContrast() : QImage());
}

void CAnalysisDlg::DrawChart(QPainter& dc, int cx, int cy, int r1, int r2, float angle)
{
    PaintShapes(dc,
        ChartPrimitives(
            m_circles.Geometry(), QPoint(cx, cy), r1, r2, angle, m_circles.IsRightEyeShown()),
        ChartContrast());
}

void CAnalysisDlg::DrawAxes(QPainter& dc, int cx, int cy, float angle)
{
    PaintInvertedLines(dc, AxesPrimitives(QPoint(cx, cy), angle, m_nPictureWidth, m_nPictureHeight),
        ChartContrast());
}

void CAnalysisDlg::Redraw()
{
    const QSize size(m_nPictureWidth, m_nPictureHeight);
    // The frame image is reallocated only when its size changes. The layers are drawn in order:
    // eye, circles or chart, axes, then the manual overlay.
    if (m_imgFrame.size() != size)
        m_imgFrame = QImage(size, QImage::Format_RGB32);
    QPainter dc(&m_imgFrame);
    DrawEyePicture(dc);

    const CircleEditor& c = m_circles;
    const int cx = c.Centre().x();
    const int cy = c.Centre().y();
    if (c.IsSetting()) {
        if (c.IsChartShown()) {
            DrawChart(dc, cx, cy, c.PupilRadius(), c.IrisRadius(), c.Angle());
        } else {
            // While setting, circles appear by step: step 1 shows the pupil, 2 adds the bowel, 3
            // adds the iris, drawn outermost first.
            if (c.SetStep() >= 3)
                DrawCircle(dc, cx, cy, c.IrisRadius(), ChartPen::Iris);
            if (c.SetStep() >= 2)
                DrawCircle(dc, cx, cy, c.BowelRadius(), ChartPen::Bowel);
            if (c.SetStep() >= 1)
                DrawCircle(dc, cx, cy, c.PupilRadius(), ChartPen::Pupil);
        }
        DrawAxes(dc, cx, cy, c.Angle());
    } else {
        // Outside setting, the chart is drawn when it is toggled on or during any adjustment.
        if (c.IsChartShown() || c.IsAdjusting())
            DrawChart(dc, cx, cy, c.PupilRadius(), c.IrisRadius(), c.Angle());
        if (c.IsAdjusting(AdjustMode::Angle) || c.IsAdjusting(AdjustMode::Centre))
            DrawAxes(dc, cx, cy, c.Angle());
    }
    if (!m_bAutoAnalysis && m_bShowGraphic)
        DrawManualOverlay(dc);
    dc.end();
    // update() schedules the paint handler, which copies m_imgFrame.
    if (QWidget* frame = GetDlgItem(IDC_PICTURE))
        frame->update();
}

void CAnalysisDlg::DrawManualOverlay(QPainter& dc)
{
    const QImage& map = ScaledMap();
    if (map.isNull())
        return;
    const CircleEditor& c = m_circles;
    const int side = c.MapDiameter();
    // The map is clipped to the circle of MapDiameter around MapCentre. The lens appears only
    // while magnifying and with the pointer inside that circle.
    const QRect square(c.MapCentre() - QPoint(side / 2, side / 2), QSize(side, side));
    QPainterPath ellipse;
    ellipse.addEllipse(square);
    dc.save();
    dc.setClipPath(ellipse);
    dc.drawImage(square.topLeft(), map);
    dc.restore();
    if (!c.IsMagnifying() || !ellipse.contains(m_ptMouse))
        return;

    // The lens: the eye at its own scale, the map magnified over it.
    const int lens = c.LensSize();
    QRect lensSquare(m_ptMouse - QPoint(lens / 2, lens / 2), QSize(lens, lens));
    // The lens is kept inside the map square. With the square at x 100 … 299 and an 80 px lens,
    // its left edge stays between 100 and 220.
    lensSquare.moveLeft(std::clamp(lensSquare.left(), square.left(), square.right() + 1 - lens));
    lensSquare.moveTop(std::clamp(lensSquare.top(), square.top(), square.bottom() + 1 - lens));
    QPainterPath circle;
    circle.addEllipse(lensSquare);
    dc.save();
    dc.setClipPath(circle);
    dc.fillRect(lensSquare, QColor(192, 192, 192));
    DrawEyePicture(dc);
    const QImage& source = ShownMap();
    const int s = c.LensSource();
    // The source rectangle is in the unscaled map's pixels: the pointer's offset times MapScale,
    // centred on s. For an offset of 50, a scale of 2.0 and s = 40, sx = 80.
    const int sx = std::clamp(int((m_ptMouse.x() - square.left()) * c.MapScale()) - s / 2, 0,
        std::max(0, source.width() - s));
    const int sy = std::clamp(int((m_ptMouse.y() - square.top()) * c.MapScale()) - s / 2, 0,
        std::max(0, source.height() - s));
    dc.drawImage(lensSquare, source, QRect(sx, sy, s, s));
    dc.restore();
    dc.save();
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::NoBrush);
    // Two nested ellipses give the lens a 2 px black rim.
    dc.drawEllipse(lensSquare);
    dc.drawEllipse(lensSquare.adjusted(1, 1, -1, -1));
    dc.restore();
}

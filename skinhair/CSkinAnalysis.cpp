/*
 * Walks through the client's skin areas one at a time, beside reference pictures and texts from
 * each area's catalogue. OnInitDialog copies its values from SharedState, opens the condition file
 * and the first area's catalogue, and fills both lists. The area buttons change m_nArea and call
 * LoadArea, which refills the lists and restores that area's condition, treatment and comment from
 * the per-area arrays. Edits and choices are written into those arrays at m_nArea. OnOK gathers
 * the arrays into one SkinReport, writes it in the client's report folder and shows it. Both
 * pictures are drawn by paint handlers, and each keeps its own bitmap cached by path.
 */
#include "skinhair/CSkinAnalysis.h"

#include "capture/CapturedPicture.h"
#include "controls/CGdipButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/ui/DialogUnits.h"
#include "platform/xtip/CXTipComboBox.h"
#include "reports/CHtmlout.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "skinhair/CSkinTreatmentDlg.h"
#include "skinhair/SkinAnalysisLayout.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinReport.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QScreen>

using namespace SkinAnalysisDialog;

namespace {

const QString kSection = QStringLiteral("SkinAnalysis");
// Each caption here is bound as a CTransparentStatic in the constructor and given a rounded frame
// in OnInitDialog.
constexpr int kCaptions[] = { IDC_CLIENT_NAME, IDC_AREA, IDC_REFERENCE_TEXT };

} // namespace

CSkinAnalysis::CSkinAnalysis(const SharedState& state, QWidget* parent)
    : CDialog(SkinAnalysisDialog::Template(), parent)
    , m_state(state)
{
    for (int id : kCaptions)
        Bind<CTransparentStatic>(id);
    Bind<CGdipButton>(IDC_ENLARGE);
    // The two combo pointers are kept because the list handlers read their text and index
    // directly.
    m_comboConditions = Bind<CXTipComboBox>(IDC_CONDITIONS);
    m_comboProducts = Bind<CXTipComboBox>(IDC_PRODUCTS);

    Map(IDC_PREVIOUS_AREA, BN_CLICKED, &CSkinAnalysis::OnPreviousArea);
    Map(IDC_NEXT_AREA, BN_CLICKED, &CSkinAnalysis::OnNextArea);
    Map(IDC_PREVIOUS_ENTRY, BN_CLICKED, &CSkinAnalysis::OnPreviousEntry);
    Map(IDC_NEXT_ENTRY, BN_CLICKED, &CSkinAnalysis::OnNextEntry);
    Map(IDC_NEGATIVE, BN_CLICKED, &CSkinAnalysis::OnNegative);
    Map(IDC_CONDITIONS, CBN_SELCHANGE, &CSkinAnalysis::OnConditionChosen);
    Map(IDC_ADD_PRODUCT, BN_CLICKED, &CSkinAnalysis::OnAddProduct);
    Map(IDC_TREATMENT, EN_CHANGE, &CSkinAnalysis::OnTreatmentChanged);
    Map(IDC_COMMENT, EN_CHANGE, &CSkinAnalysis::OnCommentChanged);
    Map(IDC_ENLARGE, BN_CLICKED, &CSkinAnalysis::OnEnlarge);
    MapRange(IDC_SHEET1, IDC_SHEET16, BN_CLICKED,
        NotifyHandler([this](const Notification& n) { OnTreatmentSheet(n.id - IDC_SHEET1 + 1); }));
    LetEnterThrough({ IDC_TREATMENT, IDC_COMMENT });

    SetPaintHandler(IDC_CLIENT_PICTURE, [this](QPainter& painter, const QRect& client) {
        // Only the client picture follows the negative toggle, and each picture passes its own
        // cache and cached path.
        DrawPicture(
            painter, client, m_strClientImage, m_bNegative, m_clientPicture, m_strLoadedClient);
    });
    SetPaintHandler(IDC_REFERENCE_PICTURE, [this](QPainter& painter, const QRect& client) {
        DrawPicture(
            painter, client, m_strReferenceImage, false, m_referencePicture, m_strLoadedReference);
    });
}

QString CSkinAnalysis::Text(const QString& key) const
{
    return m_iniLanguage.GetString(kSection, key);
}

bool CSkinAnalysis::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window active at this moment sets the screen whose work area OnEnlarge fills; without
    // one the primary screen is used, and without a screen the dialog's own geometry.
    m_owner = QApplication::activeWindow();
    const QScreen* shown = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    m_rcWorkArea = shown ? shown->availableGeometry() : geometry();
    // The size from the template is kept so that OnEnlarge can go back to it.
    m_rcNormal = geometry();

    m_nArea = 0;
    m_strTreatment.clear();
    m_nLanguage = m_state.m_nLanguage;
    m_strCompanyFile = m_state.m_strCompanyFile;
    m_strLogoFile = m_state.m_strLogoFile;
    m_strClientAge = m_state.m_strClientAge;
    m_strClientSex = m_state.m_strClientSex;
    m_strClientPhoto = m_state.m_strClientPhoto;
    m_strLanguageFile = m_state.m_strLanguageFile;
    m_strDataFolder = m_state.m_strDataFolder;
    m_strSkinFolder = SkinDataFolder(m_strDataFolder);
    m_strReportFolder = m_state.m_strClientFolder + QLatin1String("/report");
    // The dialog opens on area 0, so its client picture is the first skin image.
    m_strClientImage = m_state.m_strSkinImage[0];

    m_iniLanguage.SetFile(m_strLanguageFile);
    SetDlgItemText(IDOK, Text(QStringLiteral("ok")));
    SetDlgItemText(IDCANCEL, Text(QStringLiteral("cancel")));
    SetDlgItemText(IDC_PREVIOUS_ENTRY, Text(QStringLiteral("up")));
    SetDlgItemText(IDC_NEXT_ENTRY, Text(QStringLiteral("down")));
    SetDlgItemText(IDC_NEGATIVE, Text(QStringLiteral("3D")));
    GetDlgItem<CGdipButton>(IDC_ENLARGE)->LoadImageResource(141, QStringLiteral("PNG"));

    SetDlgItemText(IDC_AREA, Text(SkinWord(0)) + Text(QStringLiteral("running")));
    SetDlgItemText(IDC_CONDITION_LABEL, Text(QStringLiteral("condition")));
    SetDlgItemText(IDC_TREATMENT_LABEL, Text(QStringLiteral("treatment")));
    SetDlgItemText(IDC_COMMENT_LABEL, Text(QStringLiteral("recommend")));
    SetDlgItemText(IDC_SELECTED_LABEL, Text(QStringLiteral("selectedproduct")));

    for (int id : kCaptions)
        GetDlgItem<CTransparentStatic>(id)->SetRoundRect(true);
    SetDlgItemText(IDC_CLIENT_NAME, GetFileNameFromPath(m_strClientImage, false));

    // The condition file must be open before FillConditionList reads from it. FillProductList
    // opens the product file itself on every call because the language can change between areas.
    OpenSkinFileForReading(m_iniCondition, SkinConditionFile(m_strDataFolder, m_nLanguage));
    OpenCatalogue();
    SetAreaCaptions();
    FillConditionList();
    FillProductList();

    // The conditions and treatments of every area start empty each time the dialog opens.
    for (int area = 0; area < kSkinAreaCount; ++area) {
        m_strAreaCondition[area].clear();
        m_strAreaTreatment[area].clear();
    }
    m_bNegative = false;
    SetDlgItemText(IDC_TREATMENT, m_strTreatment);
    SetDlgItemText(IDC_COMMENT, m_strComment);

    // The sheets stay out of sight: their place goes to the treatment and the two lists.
    const int wider = GetDlgItemRect(IDC_SHEET_PLACE).width();
    for (int id : { IDC_TREATMENT, IDC_CONDITIONS, IDC_PRODUCTS }) {
        QWidget* control = GetDlgItem(id);
        control->resize(control->width() + wider, control->height());
    }
    for (int id = IDC_SHEET1; id <= IDC_SHEET16; ++id) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }
    LayoutPictures();

    m_resizer.Hook(this);
    // The controls under the pictures move together as one panel anchored bottom-centre, so a
    // resize leaves them grouped; LayoutPictures places the pictures from the window rect and
    // IDC_NEGATIVE's place.
    std::vector<int> lower = { IDC_NEGATIVE, IDC_PREVIOUS_AREA, IDC_AREA, IDC_NEXT_AREA,
        IDC_PREVIOUS_ENTRY, IDC_NEXT_ENTRY, IDOK, IDCANCEL, IDC_ENLARGE, IDC_CONDITION_LABEL,
        IDC_CONDITIONS, IDC_TREATMENT_LABEL, IDC_ADD_PRODUCT, IDC_PRODUCTS, IDC_SELECTED_LABEL,
        IDC_TREATMENT, IDC_COMMENT_LABEL, IDC_COMMENT, IDC_SHEET_PLACE };
    for (int id = IDC_SHEET1; id <= IDC_SHEET16; ++id)
        lower.push_back(id);
    const QString panel = QStringLiteral("MyCenteredPanel");
    m_resizer.CreatePanel(panel, UnionControlRects(lower));
    m_resizer.SetAnchor(panel, ANCHOR_BOTTOM | ANCHOR_HORIZONTALLY_CENTERED);
    for (int id : lower)
        m_resizer.SetParent(GetDlgItem(id), panel);
    return true;
}

void CSkinAnalysis::SetAreaCaptions()
{
    const int area = m_nArea;
    // The previous and next buttons name the neighbouring areas, so each caption changes with
    // m_nArea.
    SetDlgItemText(IDC_PREVIOUS_AREA,
        Text(QStringLiteral("up")) + QLatin1Char(' ') + Text(SkinWord(PreviousSkinArea(area))));
    SetDlgItemText(IDC_NEXT_AREA,
        Text(QStringLiteral("down")) + QLatin1Char(' ') + Text(SkinWord(NextSkinArea(area))));
    SetDlgItemText(IDC_AREA, Text(SkinWord(area)) + Text(QStringLiteral("running")));
}

void CSkinAnalysis::OpenCatalogue()
{
    m_catalogue.Open(m_strDataFolder, m_nArea, m_nLanguage);
    // Entries count from 1, and every newly opened catalogue starts again at its first entry.
    m_nEntry = 1;
    m_nEntryCount = m_catalogue.Count();
    if (m_nEntryCount >= 1) {
        ShowEntry(1);
    } else {
        // No reference entries: neither the picture nor the text of another area stays.
        m_strReferenceImage.clear();
        SetDlgItemText(IDC_REFERENCE_TEXT, QString());
    }
}

void CSkinAnalysis::LoadArea()
{
    const int area = m_nArea;
    // The language is read again from the shared state at every change of area.
    m_nLanguage = m_state.m_nLanguage;
    FillConditionList();
    FillProductList();
    m_strClientImage = m_state.m_strSkinImage[area];
    // Filling the list resets its selection to -1, so the area's stored index, -1 until a
    // condition is chosen, must be set after FillConditionList.
    m_comboConditions->setCurrentIndex(m_nConditionSel[area]);
    m_strTreatment = m_strAreaTreatment[area];
    m_strComment = m_strAreaComment[area];
    SetDlgItemText(IDC_CLIENT_NAME, GetFileNameFromPath(m_strClientImage, false));
    // The catalogue opens for the new m_nArea, which the caller has already stepped.
    OpenCatalogue();
    SetDlgItemText(IDC_TREATMENT, m_strTreatment);
    SetDlgItemText(IDC_COMMENT, m_strComment);
    PaintPictures();
}

void CSkinAnalysis::ShowEntry(int k)
{
    m_nEntry = k;
    // Both the reference picture and the text come from the entry at k; the actual loading waits
    // for the next paint.
    m_strReferenceImage = m_catalogue.PicturePath(k);
    SetDlgItemText(IDC_REFERENCE_TEXT, m_catalogue.Text(k));
    PaintPictures();
}

void CSkinAnalysis::FillConditionList()
{
    m_comboConditions->clear();
    m_comboConditions->addItems(ReadSkinConditions(m_iniCondition, m_nArea));
    m_comboConditions->setCurrentIndex(-1);
}

void CSkinAnalysis::FillProductList()
{
    OpenSkinFileForReading(m_iniProduct, SkinProductFile(m_strDataFolder, m_nLanguage));
    m_comboProducts->clear();
    m_comboProducts->addItems(ReadSkinProducts(m_iniProduct, m_nArea));
    m_comboProducts->setCurrentIndex(-1);
}

void CSkinAnalysis::OnPreviousArea()
{
    m_nArea = PreviousSkinArea(m_nArea);
    SetAreaCaptions();
    LoadArea();
}

void CSkinAnalysis::OnNextArea()
{
    m_nArea = NextSkinArea(m_nArea);
    SetAreaCaptions();
    LoadArea();
}

void CSkinAnalysis::OnPreviousEntry()
{
    // Steps are clamped at both ends: on entry 1 Previous stays on 1, and on 3 of 3 Next stays on
    // 3.
    ShowEntry(std::max(m_nEntry - 1, 1));
}

void CSkinAnalysis::OnNextEntry()
{
    ShowEntry(std::min(m_nEntry + 1, m_nEntryCount));
}

void CSkinAnalysis::OnNegative()
{
    m_bNegative = !m_bNegative;
    // The button names the mode a click would switch to: "normal" while negative, "3D" otherwise.
    SetDlgItemText(
        IDC_NEGATIVE, Text(m_bNegative ? QStringLiteral("normal") : QStringLiteral("3D")));
    PaintPictures();
}

void CSkinAnalysis::OnConditionChosen()
{
    // The text is kept for the report and the index for restoring the list when the area returns.
    m_strAreaCondition[m_nArea] = m_comboConditions->currentText();
    m_nConditionSel[m_nArea] = m_comboConditions->currentIndex();
}

void CSkinAnalysis::OnAddProduct()
{
    const QString product = m_comboProducts->currentText();
    // Each product goes on a new CRLF line, and the first one has no leading break.
    m_strTreatment
        = m_strTreatment.isEmpty() ? product : m_strTreatment + QLatin1String("\r\n") + product;
    SetDlgItemText(IDC_TREATMENT, m_strTreatment);
    // The treatment is stored in the area's slot directly rather than left to the edit's change
    // handler.
    m_strAreaTreatment[m_nArea] = m_strTreatment;
}

void CSkinAnalysis::OnTreatmentChanged()
{
    m_strTreatment = GetDlgItemText(IDC_TREATMENT);
    m_strAreaTreatment[m_nArea] = m_strTreatment;
}

void CSkinAnalysis::OnCommentChanged()
{
    m_strComment = GetDlgItemText(IDC_COMMENT);
    m_strAreaComment[m_nArea] = m_strComment;
}

void CSkinAnalysis::OnTreatmentSheet(int sheet)
{
    // Each sheet opens in its own modal dialog built from the skin folder, the language file and
    // the language.
    CSkinTreatmentDlg dialog(m_strSkinFolder, m_strLanguageFile, m_nLanguage);
    dialog.m_nSheet = sheet;
    dialog.DoModal();
}

void CSkinAnalysis::PaintPictures()
{
    // Only a repaint is requested; DrawPicture loads any changed picture when the paint comes.
    for (int id : { IDC_CLIENT_PICTURE, IDC_REFERENCE_PICTURE })
        if (QWidget* box = GetDlgItem(id))
            box->update();
}

void CSkinAnalysis::DrawPicture(QPainter& painter, const QRect& rect, const QString& path,
    bool negative, FreeImageBitmap& cache, QString& cachedPath)
{
    // A picture is loaded only when its path differs from the one cached, so a repaint with the
    // same path reuses the bitmap.
    if (path != cachedPath) {
        bool loaded = false;
        cache = LoadImageIfAny(path, loaded);
        cachedPath = path;
    }
    DrawImageFitted(rect, painter, cache.get(), negative, 0);
}

void CSkinAnalysis::LayoutPictures()
{
    // Nothing is moved unless all five controls exist.
    for (int id : { IDC_CLIENT_PICTURE, IDC_REFERENCE_PICTURE, IDC_CLIENT_NAME, IDC_REFERENCE_TEXT,
             IDC_NEGATIVE })
        if (!GetDlgItem(id))
            return;
    // The captions hold file names and catalogue texts that begin with the language's words:
    // high enough for a line of Chinese or Korean.
    const SkinPictureLayout layout = LayoutSkinPictures(rect(), GetDlgItemRect(IDC_NEGATIVE),
        AnyScriptLineHeight(GetDlgItem(IDC_CLIENT_NAME)->font()));
    GetDlgItem(IDC_CLIENT_PICTURE)->setGeometry(layout.client);
    GetDlgItem(IDC_REFERENCE_PICTURE)->setGeometry(layout.reference);
    GetDlgItem(IDC_CLIENT_NAME)->setGeometry(layout.clientCaption);
    GetDlgItem(IDC_REFERENCE_TEXT)->setGeometry(layout.referenceCaption);
}

void CSkinAnalysis::OnSize(int /*type*/, int /*cx*/, int /*cy*/)
{
    LayoutPictures();
}

void CSkinAnalysis::OnEnlarge()
{
    // The window is hidden while its size changes. It toggles between the saved normal size
    // centred and the full work area at its top-left.
    hide();
    if (m_bEnlarged) {
        setFixedSize(m_rcNormal.size());
        CenterWindow();
        m_bEnlarged = false;
    } else {
        setFixedSize(m_rcWorkArea.size());
        move(m_rcWorkArea.topLeft());
        m_bEnlarged = true;
    }
    // Hidden, the window is told of its new size only when shown again: lay out now.
    m_resizer.InvokeOnResized();
    LayoutPictures();
    showNormal();
}

void CSkinAnalysis::OnOK()
{
    // The report takes every area from the arrays, and its images from the shared state rather
    // than the dialog's current client image.
    SkinReport report;
    report.type = Text(QStringLiteral("skinanalysis"));
    for (int area = 0; area < kSkinAreaCount; ++area) {
        report.images[area] = m_state.m_strSkinImage[area];
        report.conditions[area] = m_strAreaCondition[area];
        report.treatments[area] = m_strAreaTreatment[area];
        report.comments[area] = m_strAreaComment[area];
    }
    report.userName = m_state.m_strLoginName;
    report.clientPhoto = m_state.m_strClientPhoto;
    report.clientName = m_state.m_strClientName;
    const QDateTime now = QDateTime::currentDateTime();
    report.date = now.toString(QStringLiteral("dd/MM/yyyy"));

    // A report that cannot be written is said so, and nothing entered is lost.
    const QString path = FreeTimestampName(
        m_strReportFolder + QLatin1Char('/'), QString(), now, QStringLiteral(".rpt"));
    // With no free name or a failed write, a warning names the folder or file and the dialog stays
    // open, so every entry remains for another try.
    if (path.isEmpty() || !WriteSkinReport(path, report)) {
        Prompts::MessageBox(this,
            Text(QStringLiteral("string_saveerror")) + QLatin1String("\r\n")
                + IsolatedData(path.isEmpty() ? m_strReportFolder : path),
            QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The path is kept so ReportFile() names the report written.
    m_strReportFile = path;
    Prompts::MessageBox(
        this, Text(QStringLiteral("saveas")) + IsolatedData(path), QString(), MB_OK);

    CHtmlout reportDialog;
    reportDialog.m_strReportFile = path;
    reportDialog.m_strLanguageFile = m_strLanguageFile;
    reportDialog.m_strCompanyFile = m_strCompanyFile;
    reportDialog.m_nLanguage = m_nLanguage;
    reportDialog.m_strDataFolder = m_strDataFolder;
    reportDialog.m_strLogoFile = m_strLogoFile;
    reportDialog.m_strClientAge = m_strClientAge;
    reportDialog.m_strClientSex = m_strClientSex;
    reportDialog.m_strClientPhoto = m_strClientPhoto;
    // The written report is shown in a modal report dialog before this one closes with OK.
    reportDialog.DoModal();
    CDialog::OnOK();
}

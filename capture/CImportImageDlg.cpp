/*
 * Saves a chosen JPEG into the current client's iris, skin or hair folder under a captured-picture
 * name. OnInitDialog copies the user folder, client id and page from the shared state and shows
 * only that page's radio group, with captions from the language file. OnSelect loads the chosen
 * file once for the preview, keeping any load fault; OnImport reads the radios again, builds the
 * target with TargetPath from the page, the choice and the m_now clock, and saves only a faultless
 * picture. Every import ends in a message, and LastImported names the file written or is empty.
 */
#include "capture/CImportImageDlg.h"

#include "capture/CapturedPicture.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "resources/dialogs/ImportImageDialog.h"

#include <QPainter>

using namespace ImportImageDialog;

namespace {

const QString kSection = QStringLiteral("ImportImage");

// The index in each array is what UpdateMembers stores: side 0 right, 1 left; areas 0..5 in the
// order TargetPath's area words follow; views 0..3.
constexpr int kSideRadios[] = { IDC_RIGHT, IDC_LEFT };
constexpr int kAreaRadios[] = { IDC_FOREHEAD, IDC_CANTHUS, IDC_FACE, IDC_NOSE, IDC_CHIN, IDC_BODY };
constexpr int kViewRadios[] = { IDC_HAIR1, IDC_HAIR2, IDC_HAIR3, IDC_HAIR4 };

// Gives the first checked radio's index, and 0 when none is checked, so a cleared group counts as
// its first choice.
template <std::size_t N> int CheckedIndex(const CDialog& dialog, const int (&radios)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (dialog.IsDlgButtonChecked(radios[i]) == BST_CHECKED)
            return static_cast<int>(i);
    return 0;
}

} // namespace

CImportImageDlg::CImportImageDlg(SharedState& state, QWidget* parent)
    : CDialogEx(ImportImageDialog::Template(), parent)
    , m_state(state)
{
    Map(IDC_SELECT, BN_CLICKED, &CImportImageDlg::OnSelect);
    Map(IDC_IMPORT, BN_CLICKED, &CImportImageDlg::OnImport);
    SetPaintHandler(IDC_PREVIEW,
        [this](QPainter& painter, const QRect& client) { DrawChosen(painter, client); });
}

CImportImageDlg::~CImportImageDlg() = default;

bool CImportImageDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_strUserFolder = m_state.m_strUserFolder;
    // The page index picks the group: 0 iris, 1 skin, 2 hair. Any other value hides all three
    // groups, and TargetPath then gives no path.
    m_nKind = m_state.m_nCurrentPage;
    m_strClientID = m_state.m_strClientID;

    // Only the group of the page shown.
    const std::pair<int, std::vector<int>> groups[] = {
        { IDC_IRIS_GROUP, { std::begin(kSideRadios), std::end(kSideRadios) } },
        { IDC_SKIN_GROUP, { std::begin(kAreaRadios), std::end(kAreaRadios) } },
        { IDC_HAIR_GROUP, { std::begin(kViewRadios), std::end(kViewRadios) } },
    };
    for (int kind = 0; kind < 3; ++kind) {
        const bool shown = kind == m_nKind;
        ShowDlgItem(groups[kind].first, shown);
        for (int id : groups[kind].second) {
            EnableDlgItem(id, shown);
            ShowDlgItem(id, shown);
        }
    }

    // The defaults: right side, forehead and the first hair view.
    CheckRadioButton(IDC_RIGHT, IDC_RIGHT, IDC_RIGHT);
    CheckDlgButton(IDC_LEFT, BST_UNCHECKED);
    for (int id : kAreaRadios)
        CheckDlgButton(id, id == IDC_FOREHEAD ? BST_CHECKED : BST_UNCHECKED);
    for (int id : kViewRadios)
        CheckDlgButton(id, id == IDC_HAIR1 ? BST_CHECKED : BST_UNCHECKED);
    // Cleared so that Import does nothing until a file has been chosen.
    m_bPictureLoaded = false;
    m_nSide = m_nArea = m_nView = 0;

    m_ini.SetFile(m_state.m_strLanguageFile);
    const auto say
        = [this](const char* key) { return m_ini.GetString(kSection, QLatin1String(key)); };
    m_strRight = say("right");
    m_strLeft = say("left");
    m_strForehead = say("forehead");
    m_strCanthus = say("canthus");
    m_strFace = say("face");
    m_strNose = say("nose");
    m_strChin = say("chin");
    m_strBody = say("body");
    m_strHair = say("hair");
    const std::pair<int, QString> captions[] = {
        { IDC_RIGHT, m_strRight },
        { IDC_LEFT, m_strLeft },
        { IDC_FOREHEAD, m_strForehead },
        { IDC_CANTHUS, m_strCanthus },
        { IDC_FACE, m_strFace },
        { IDC_NOSE, m_strNose },
        { IDC_CHIN, m_strChin },
        { IDC_BODY, m_strBody },
        { IDC_HAIR1, m_strHair + HairViewLetter(1) },
        { IDC_HAIR2, m_strHair + HairViewLetter(2) },
        { IDC_HAIR3, m_strHair + HairViewLetter(3) },
        { IDC_HAIR4, m_strHair + HairViewLetter(4) },
        { IDC_SELECT, say("select") },
        { IDC_IMPORT, say("import") },
        { IDOK, say("ok") },
        { IDC_IRIS_GROUP, say("iris") },
        { IDC_SKIN_GROUP, say("skin") },
        { IDC_HAIR_GROUP, m_strHair },
    };
    for (const auto& [id, text] : captions)
        SetDlgItemText(id, text);
    setWindowTitle(say("title"));
    return true;
}

void CImportImageDlg::UpdateMembers()
{
    m_nSide = CheckedIndex(*this, kSideRadios);
    m_nArea = CheckedIndex(*this, kAreaRadios);
    m_nView = CheckedIndex(*this, kViewRadios);
}

void CImportImageDlg::OnSelect()
{
    // The radios are read here and again at import; only the import's reading decides the target.
    UpdateMembers();
    FileDialogRequest request;
    request.save = false;
    request.filter = QStringLiteral("Picture Files (*.jpg)|*.jpg|");
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    QString chosen;
    // The file dialog offers only .jpg files.
    if (Prompts::FileDialog(this, request, chosen)) {
        m_strChosenPath = chosen;
        m_strChosenName = GetFileNameFromPath(chosen, true);
        // The chosen picture is loaded once; the preview draws it from memory.
        OpenedPicture opened = OpenPicture(m_strChosenPath);
        m_picture = std::move(opened.bitmap);
        m_nPictureFault = opened.fault;
        // Set even when the picture carries a fault: Import then reports the fault instead of
        // saving.
        m_bPictureLoaded = true;
    } else {
        // Cancel clears the preview; a picture loaded before stays loaded for Import.
        m_strChosenPath.clear();
        m_strChosenName.clear();
    }
    GetDlgItem(IDC_PREVIEW)->update();
}

void CImportImageDlg::DrawChosen(QPainter& painter, const QRect& client) const
{
    // An empty path, left by a cancelled choice, leaves the preview blank.
    if (m_strChosenPath.isEmpty())
        return;
    DrawImageFitted(client, painter, m_picture.get(), false, 0);
}

QString CImportImageDlg::TargetPath() const
{
    QString subfolder;
    QString word;
    switch (m_nKind) {
    case 0:
        subfolder = kIrisFolder;
        word = m_nSide == 0 ? m_strRight : m_strLeft;
        break;
    case 1: {
        const QString areas[]
            = { m_strForehead, m_strCanthus, m_strFace, m_strNose, m_strChin, m_strBody };
        subfolder = kSkinFolder;
        // The clamp keeps the index inside the six area words.
        word = areas[std::clamp(m_nArea, 0, 5)];
        break;
    }
    case 2:
        subfolder = kHairFolder;
        // View index 0..3 gives view letters 1..4; without a hair word from the language file the
        // word stays empty.
        word = m_strHair.isEmpty() ? QString() : m_strHair + HairViewLetter(m_nView + 1);
        break;
    default:
        return QString();
    }
    // The client id names a folder: digits only.
    if (!IsPlainId(m_strClientID) || m_strUserFolder.isEmpty())
        return QString();
    // The clock is read at each call, so two imports get names from their own times.
    return CapturedPicturePath(
        m_strUserFolder + QLatin1Char('/') + m_strClientID, subfolder, word, m_now());
}

void CImportImageDlg::OnImport()
{
    // Before any file has been chosen, Import does nothing and shows no message.
    if (!m_bPictureLoaded)
        return;
    // Re-read so that a choice changed after selecting the file still decides where it goes.
    UpdateMembers();
    const QString target = TargetPath();
    // A picture that did not load whole, or did not save, is an error: nothing is written then.
    const bool saved = m_nPictureFault == PictureFault::None && m_picture && !target.isEmpty()
        && SaveJpegPicture(m_picture.get(), target);
    // A failure clears it, so LastImported never names a file from an earlier import.
    m_strLastImported = saved ? target : QString();
    // The fault's own text comes first; only a picture without a fault gets the success or
    // import-error wording.
    QString text = PictureFaultText(m_ini, m_nPictureFault);
    if (text.isEmpty())
        text = m_ini.GetString(
            kSection, QLatin1String(saved ? "string_success" : "string_importerror"));
    // The warning icon marks failures only.
    Prompts::MessageBox(this, text, QString(), saved ? MB_OK : MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_PREVIEW)->update();
}

/*
 * Browses eye samples: EyeSamples.ini in the data folder lists, in the current language's section,
 * sample files under the keys 1 to total. In each sample file the numbered sections are entries,
 * and each entry's keys 1 to total name its pictures. Choosing a sample fills the entry combo box,
 * choosing an entry shows its text and first picture, and Next and Previous move m_nSamplePicture
 * within that entry's count. Three FittedPicture panes draw the sample picture and the client's
 * two eye pictures from the shared state.
 */
#include "iris/CEyeSampleDlg.h"

#include "core/SharedState.h"
#include "iris/EyeSampleFiles.h"
#include "resources/dialogs/EyeSampleDialog.h"

#include <QComboBox>
#include <QPainter>

using namespace EyeSampleDialog;

namespace {

// The order here must match the index PaneOf gives each id.
const int kPanes[3] = { IDC_SAMPLE_PICTURE, IDC_CLIENT_RIGHT, IDC_CLIENT_LEFT };

} // namespace

CEyeSampleDlg::CEyeSampleDlg(SharedState& state, QWidget* parent)
    : CDialogEx(EyeSampleDialog::Template(), parent)
    , m_state(state)
{
    Map(IDC_SAMPLE_LIST, CBN_SELCHANGE, &CEyeSampleDlg::OnSelchangeSample);
    Map(IDC_ENTRY_LIST, CBN_SELCHANGE, &CEyeSampleDlg::OnSelchangeEntry);
    Map(IDC_NEXT, BN_CLICKED, &CEyeSampleDlg::OnNext);
    Map(IDC_PREVIOUS, BN_CLICKED, &CEyeSampleDlg::OnPrevious);
    for (int id : kPanes)
        SetPaintHandler(id, [this, id](QPainter& painter, const QRect& client) {
            PaneOf(id).Draw(painter, client);
        });
}

FittedPicture& CEyeSampleDlg::PaneOf(int id)
{
    // Any id other than the first two maps to index 2, the left-eye pane.
    return m_panes[id == IDC_SAMPLE_PICTURE ? 0 : id == IDC_CLIENT_RIGHT ? 1 : 2];
}

const FittedPicture& CEyeSampleDlg::Pane(int id) const
{
    // PaneOf only picks an element, so calling it through const_cast changes nothing.
    return const_cast<CEyeSampleDlg*>(this)->PaneOf(id);
}

bool CEyeSampleDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_strSampleFolder = m_state.m_strDataFolder;
    m_iniSampleLanguage.SetFile(m_state.m_strLanguageFile);
    m_strSampleSection = EyeSampleSection(m_state.m_nLanguage);

    static const std::pair<int, const char*> captions[] = {
        { IDCANCEL, "cancel" },
        { IDC_PREVIOUS, "previous" },
        { IDC_NEXT, "next" },
        { IDC_LEFT_EYE, "lefteye" },
        { IDC_RIGHT_EYE, "righteye" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(
            id, m_iniSampleLanguage.GetString(QStringLiteral("EyeSample"), QLatin1String(key)));

    LoadCatalogue();
    // Slot 0 holds the right eye and slot 1 the left, as the iris page fills them.
    m_strClientRightEye = m_state.m_strIrisImage[0];
    m_strClientLeftEye = m_state.m_strIrisImage[1];
    DrawPicture(m_strClientRightEye, IDC_CLIENT_RIGHT);
    DrawPicture(m_strClientLeftEye, IDC_CLIENT_LEFT);
    return true;
}

void CEyeSampleDlg::LoadCatalogue()
{
    OpenForReading(m_iniSampleCatalogue, m_strSampleFolder + QStringLiteral("/EyeSamples.ini"));
    const int total
        = KeyBoundedCount(m_iniSampleCatalogue, m_strSampleSection, QStringLiteral("total"));
    auto* samples = GetDlgItem<QComboBox>(IDC_SAMPLE_LIST);
    samples->clear();
    if (total <= 0)
        return;
    // Each sample file is opened only to read its display name for the combo box.
    for (int k = 1; k <= total; ++k) {
        CIni sample;
        OpenForReading(sample,
            DataFolderFile(m_strSampleFolder,
                m_iniSampleCatalogue.GetString(m_strSampleSection, QString::number(k))));
        samples->addItem(sample.GetString(QStringLiteral("Samples"), QStringLiteral("name")));
    }
    samples->setCurrentIndex(0);
    // The first sample is loaded at once, under key "1".
    LoadSampleFile(DataFolderFile(m_strSampleFolder,
        m_iniSampleCatalogue.GetString(m_strSampleSection, QStringLiteral("1"))));
}

void CEyeSampleDlg::LoadSampleFile(const QString& path)
{
    // An empty sample file name leaves the entry list and the picture as they were.
    if (path.isEmpty())
        return;
    OpenForReading(m_iniSampleFile, path);
    m_nSampleEntries = EntryCount(m_iniSampleFile);
    auto* entries = GetDlgItem<QComboBox>(IDC_ENTRY_LIST);
    entries->clear();
    if (m_nSampleEntries <= 0)
        return;
    // Each entry is listed by the content1 key of its numbered section.
    for (int k = 1; k <= m_nSampleEntries; ++k)
        entries->addItem(m_iniSampleFile.GetString(QString::number(k), QStringLiteral("content1")));
    entries->setCurrentIndex(0);
    // ShowEntry runs first; the position is then set to entry 1, picture 1.
    ShowEntry(1);
    m_nSamplePicture = 1;
    m_nSampleEntry = 1;
}

void CEyeSampleDlg::OnSelchangeSample()
{
    const int position = GetDlgItem<QComboBox>(IDC_SAMPLE_LIST)->currentIndex();
    if (position < 0)
        return;
    // Combo box positions start at 0 while catalogue keys start at 1.
    LoadSampleFile(DataFolderFile(m_strSampleFolder,
        m_iniSampleCatalogue.GetString(m_strSampleSection, QString::number(position + 1))));
}

void CEyeSampleDlg::OnSelchangeEntry()
{
    const int position = GetDlgItem<QComboBox>(IDC_ENTRY_LIST)->currentIndex();
    if (position < 0)
        return;
    m_nSampleEntry = position + 1;
    ShowEntry(m_nSampleEntry);
    m_nSamplePicture = 1;
}

void CEyeSampleDlg::ShowEntry(int entry)
{
    const QString section = QString::number(entry);
    // The count is the entry's own even when it has no text, so Next and Previous never step
    // through one entry's pictures with another's count.
    m_nSamplePictures = KeyBoundedCount(m_iniSampleFile, section, QStringLiteral("total"));
    const int lines = KeyBoundedCount(m_iniSampleFile, section, QStringLiteral("line"));
    // An entry without text lines keeps the text and picture shown before.
    if (lines <= 0)
        return;
    m_strSampleText = EntryText(m_iniSampleFile, section, lines);
    SetDlgItemText(IDC_SAMPLE_TEXT, m_strSampleText);
    // With no pictures the path is empty and the pane is cleared.
    m_strSamplePicture = m_nSamplePictures > 0
        ? DataFolderFile(m_strSampleFolder, m_iniSampleFile.GetString(section, QStringLiteral("1")))
        : QString();
    DrawPicture(m_strSamplePicture, IDC_SAMPLE_PICTURE);
}

void CEyeSampleDlg::OnNext()
{
    // Clamps at the count. With 3 pictures, Next on picture 3 stays on 3; with a count of 0, the
    // position becomes 0.
    if (m_nSamplePicture >= m_nSamplePictures) {
        m_nSamplePicture = m_nSamplePictures;
        return;
    }
    ShowSamplePicture(m_nSamplePicture + 1);
}

void CEyeSampleDlg::OnPrevious()
{
    if (m_nSamplePicture <= 1) {
        m_nSamplePicture = 1;
        return;
    }
    ShowSamplePicture(m_nSamplePicture - 1);
}

void CEyeSampleDlg::ShowSamplePicture(int number)
{
    m_nSamplePicture = number;
    // The section is the entry number and the key is the picture number.
    m_strSamplePicture = DataFolderFile(m_strSampleFolder,
        m_iniSampleFile.GetString(QString::number(m_nSampleEntry), QString::number(number)));
    DrawPicture(m_strSamplePicture, IDC_SAMPLE_PICTURE);
}

void CEyeSampleDlg::DrawPicture(const QString& path, int pane)
{
    // A picture that does not load leaves its pane empty rather than showing the one before.
    PaneOf(pane).Load(path);
    GetDlgItem(pane)->update();
}

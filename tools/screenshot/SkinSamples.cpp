/*
 * Builds one sample folder lazily, on the first call of Folder(), and every skin sample shares it.
 * The folder is a temporary program folder in the chosen language. It holds a copy of the
 * installed skin data and a client with six area pictures, a stored questionnaire and three long
 * products appended to the forehead list. Each Make function opens its dialog over that folder's
 * state. The analysis and page samples subclass the real dialogs to make choices after their own
 * start. Because the folder is built once, SetSampleLanguage must be called before the first skin
 * sample is made.
 */
#include "SkinSamples.h"
#include "SampleData.h"
#include "SampleLanguage.h"

#include "core/CIni.h"
#include "core/SharedState.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinCT.h"
#include "skinhair/CSkinDialog.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/CSkinTreatmentDlg.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinQuestionnaire.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Copies a folder of the installed program with everything in it.
void CopyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target keeps the path below the source folder: with "from" ending in
        // ".../Data/skin", the file "Nose/blackheads.jpg" lands at to + "/Nose/blackheads.jpg".
        const QString target = to + source.mid(from.size());
        // QFile::copy does not create folders, so each file's folder is made first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

struct SampleFolder
{
    SampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        // The program folder must be set before UseSampleLanguage, which builds the language
        // file's path from it.
        state.SetProgramFolder(app);
        UseSampleLanguage(state);
        CopyFolder(QStringLiteral(QELOVAN_PROGRAM_DIR "/Data/skin"),
            SkinDataFolder(state.m_strDataFolder));
        state.m_strLoginName = QStringLiteral("anna");
        state.m_strClientName = QStringLiteral("Mira Holt");
        state.m_strClientFolder = app + QStringLiteral("002/5");
        // Both subfolders are made before the pictures and the questionnaire are written into
        // them.
        for (const char* sub : { "/skin", "/report" })
            QDir().mkpath(state.m_strClientFolder + QLatin1String(sub));
        // These three read the language index and language file that UseSampleLanguage set, so
        // they run after it.
        WriteQuestionnaire();
        ChoosePictures();
        AddLongProducts();
    }

    // Products as a practitioner types them, name and use on two lines, after the installed
    // ones of the forehead.
    void AddLongProducts()
    {
        CIni products;
        products.SetFile(SkinProductFile(state.m_strDataFolder, state.m_nLanguage));
        // List 0 is read, extended and written back whole, so the installed products stay ahead of
        // the three new ones.
        QStringList stored = ReadStoredSkinProducts(products, 0);
        for (const SampleData::ProductText& text : { SampleData::ArabicProduct(),
                 SampleData::ChineseProduct(), SampleData::LatinProduct() })
            stored << EncipherSkinProduct(text.name + QStringLiteral("\r\n") + text.usage);
        WriteStoredSkinProducts(products, 0, stored);
    }

    // The client's chosen pictures: copies of installed reference pictures, as if taken, named as
    // the page names a capture (the language's word for the area, then the time).
    void ChoosePictures()
    {
        // The entries follow area order, one per skin area.
        const char* const sources[kSkinAreaCount] = { "Forehead/oily.jpg", "Canthus/fine-lines.jpg",
            "Face/redness.jpg", "Nose/blackheads.jpg", "Chin/spots.jpg", "Body/dry-rough.jpg" };
        for (int area = 0; area < kSkinAreaCount; ++area) {
            // The name is the language's word for the area, a fixed prefix and area + 10, so area
            // 0 ends in "10.jpg" and area 5 in "15.jpg", and each picture gets its own name.
            const QString picture = state.m_strClientFolder + QStringLiteral("/skin/")
                + state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), SkinWord(area))
                + QStringLiteral("20250314101%1.jpg").arg(area + 10);
            QFile::copy(SkinDataFolder(state.m_strDataFolder) + QLatin1Char('/')
                    + QLatin1String(sources[area]),
                picture);
            state.m_strSkinImage[area] = picture;
        }
    }

    void WriteQuestionnaire()
    {
        SkinQuestionnaire q;
        q.date = QStringLiteral("14/03/2025");
        // The numbers count from 1 and checks counts from 0, so n = 1 sets checks[0].
        for (int n : { 1, 9, 13, 18, 20, 24, 27, 28 })
            q.checks[n - 1] = true;
        q.mostWanted = QStringLiteral("A calmer, more even tone on the cheeks");
        q.brand[0] = QStringLiteral("Fernleaf");
        q.type[0] = QStringLiteral("Milk cleanser");
        q.brand[1] = QStringLiteral("Solvia");
        q.type[1] = QStringLiteral("SPF 30 fluid");
        CIni conditions;
        conditions.SetFile(SkinConditionFile(state.m_strDataFolder, state.m_nLanguage));
        for (int area = 0; area < kSkinAreaCount; ++area) {
            // Each area takes the conditions under keys "1" and "2" of its section in the
            // language's condition file.
            q.picks[area][0] = conditions.GetString(SkinSection(area), QStringLiteral("1"));
            q.picks[area][1] = conditions.GetString(SkinSection(area), QStringLiteral("2"));
        }
        q.seasons[0] = QStringLiteral("Light gel, weekly enzyme peel");
        q.seasons[1] = QStringLiteral("Sun fluid every morning");
        q.seasons[2] = QStringLiteral("Richer cream at night");
        q.seasons[3] = QStringLiteral("Barrier balm, humidifier");
        q.treatments[0] = QStringLiteral("Cleanse, serum, sun fluid");
        q.treatments[1] = QStringLiteral("Cleanse, night cream");
        q.treatments[2] = QStringLiteral("Mask every 10 days");
        q.treatments[3] = QStringLiteral("Plenty of water");
        q.procedure = QStringLiteral("1. Gentle double cleanse\r\n2. Soothing mask, 15 minutes\r\n"
                                     "3. Light massage of the cheeks\r\n4. Sun protection");
        q.prevention = QStringLiteral("Avoid hot showers on the face.\r\nShade at midday.\r\n"
                                      "Pat dry, do not rub.");
        ::WriteQuestionnaire(
            state.m_strClientFolder + QStringLiteral("/report/20250314101500.ct"), q);
    }

    // The folder is declared before the state, so it is created first and removed only after the
    // state is gone.
    QTemporaryDir dir;
    SharedState state;
};

SampleFolder& Folder()
{
    // A function-local static, so it is built on the first sample's call and lasts until the
    // program ends.
    static SampleFolder folder;
    return folder;
}

} // namespace

std::unique_ptr<CDialog> MakeSkinEditProductSample()
{
    return std::make_unique<CSkinEditProductDlg>(Folder().state);
}

std::unique_ptr<CDialog> MakeSkinTreatmentSample()
{
    // The treatment sheet takes the skin data folder, the language file and the language index,
    // not the whole state.
    auto sheet = std::make_unique<CSkinTreatmentDlg>(SkinDataFolder(Folder().state.m_strDataFolder),
        Folder().state.m_strLanguageFile, Folder().state.m_nLanguage);
    sheet->m_nSheet = 3;
    return sheet;
}

std::unique_ptr<CDialog> MakeSkinCTSample()
{
    return std::make_unique<CSkinCT>(Folder().state);
}

namespace {

// The forehead with a condition chosen and a product with a long text, on two lines, chosen and
// added to the treatment.
class SkinAnalysisSample : public CSkinAnalysis
{
public:
    using CSkinAnalysis::CSkinAnalysis;

protected:
    bool OnInitDialog() override
    {
        CSkinAnalysis::OnInitDialog();
        using namespace SkinAnalysisDialog;
        GetDlgItem<QComboBox>(IDC_CONDITIONS)->setCurrentIndex(0);
        auto* products = GetDlgItem<QComboBox>(IDC_PRODUCTS);
        // Chooses the last product in the list, then presses Add so that it goes into the
        // treatment.
        products->setCurrentIndex(products->count() - 1);
        SendCommand(IDC_ADD_PRODUCT);
        // The long accented name tests how the comment field shows a text that may not fit.
        SetDlgItemText(IDC_COMMENT, SampleData::LongLatinName());
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeSkinAnalysisSample()
{
    return std::make_unique<SkinAnalysisSample>(Folder().state);
}

namespace {

// The page loads its client and shows a choice once it has been set up.
class SkinPageSample : public CSkinDialog
{
public:
    using CSkinDialog::CSkinDialog;

protected:
    bool OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        SetBackgroundMode(2);
        SetBackgroundBitmap(147);
        // The client is loaded before the clicks, so that item 0 exists in each list.
        LoadClient();
        Notification click;
        click.code = NM_CLICK;
        click.item = 0;
        // One notification is reused; only its control id changes, so item 0 is clicked in the
        // forehead, nose and body lists in turn.
        for (int id : { SkinPageDialog::IDC_FOREHEAD_LIST, SkinPageDialog::IDC_NOSE_LIST,
                 SkinPageDialog::IDC_BODY_LIST }) {
            click.id = id;
            SendNotification(click);
        }
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeSkinPageSample()
{
    return std::make_unique<SkinPageSample>(Folder().state);
}

/*
 * Builds the iris dialogs' screenshot samples over one sample program folder, which Folder() makes
 * in a temporary directory on its first call. That folder gets the installed data, a client with
 * three pictures of each eye, and a product database whose list is built from an installed one.
 * The result sample writes a finding to the settings file before it makes its dialog. The other
 * samples subclass a dialog and, after the base's OnInitDialog, send notifications, select rows,
 * click or fill controls.
 */
#include "IrisSamples.h"
#include "SampleData.h"
#include "SampleLanguage.h"

#include "core/SharedState.h"
#include "iris/CAnalysisDlg.h"
#include "iris/CCompareEyeDlg.h"
#include "iris/CDispResult.h"
#include "iris/CEditProductsDlg.h"
#include "iris/IrisLayout.h"
#include "iris/ZoneCatalogue.h"
#include "iris/ZoneFile.h"
#include "platform/ui/CListCtrl.h"
#include "register/ProductDatabase.h"
#include "resources/dialogs/AnalysisDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A product picture of our own: a bottle or a jar with a coloured label.
QImage ProductPicture(const QColor& colour, bool jar)
{
    // All the shapes are centred on x = 80: the jar's body spans 30 to 130 and its label 36 to
    // 124, and the bottle's body spans 45 to 115 and its label 50 to 110.
    QImage picture(160, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(235, 240, 238));
    if (jar) {
        p.drawRoundedRect(QRectF(30, 60, 100, 120), 14, 14);
        p.setBrush(colour.darker(130));
        p.drawRect(QRectF(36, 40, 88, 22));
    } else {
        p.drawRoundedRect(QRectF(45, 60, 70, 125), 16, 16);
        p.drawRect(QRectF(68, 30, 24, 32));
        p.setBrush(colour.darker(130));
        p.drawRect(QRectF(64, 18, 32, 14));
    }
    p.setBrush(colour);
    p.drawRect(QRectF(jar ? 36 : 50, 95, jar ? 88 : 60, 50));
    return picture;
}

// A program folder with the installed texts and iris data, a client with both eyes' pictures
// and a product database, removed when the tool ends.
struct IrisSampleFolder
{
    IrisSampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strLoginName = QStringLiteral("anna");
        state.m_strClientName = QStringLiteral("Ines Moreau");
        state.m_strClientSex
            = SampleText(QStringLiteral("EditClientDlg"), QStringLiteral("female"));
        state.m_strClientAge = QStringLiteral("42");
        state.m_strClientFolder = app + QStringLiteral("002/001");
        for (const char* sub : { "iris", "skin", "hair", "report" })
            QDir().mkpath(state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        // The order matters here. The data is copied before the language is loaded, and the words
        // below are checked after it. WriteEyes must come after those words, because it puts them
        // into its file names.
        CopyTree(QStringLiteral(QELOVAN_PROGRAM_DIR "/Data"), state.m_strDataFolder);
        UseSampleLanguage(state);
        // The picture words of the import dialog, where the installed file does not have them yet.
        const std::pair<const char*, const char*> words[]
            = { { "right", "Right" }, { "left", "Left" } };
        // KeyExists leaves a word the installed file already has; only a missing key gets the
        // English word.
        for (const auto& [key, word] : words) {
            if (!state.m_iniLanguage.KeyExists(QStringLiteral("ImportImage"), QLatin1String(key)))
                state.m_iniLanguage.WriteString(
                    QStringLiteral("ImportImage"), QLatin1String(key), QLatin1String(word));
        }
        WriteEyes();
        WriteProducts();
    }

    // Copies every file under from, subfolders included, to the same relative path under to. It
    // makes each target folder first, because QFile::copy creates none and also keeps a file that
    // already exists at the target. A missing source folder copies nothing.
    static void CopyTree(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(path, target);
        }
    }

    void WriteEyes()
    {
        // The three captures of each eye are the same installed picture under a brown wash of
        // alpha 18 × i. That gives 0, 18 and 36, so the first picture is unchanged and each later
        // one is darker. Each left eye is the right one mirrored horizontally.
        const QImage eye(state.m_strDataFolder + QStringLiteral("/Eye.jpg"));
        const QString iris = state.m_strClientFolder + QStringLiteral("/iris/");
        const QString right
            = state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("right"));
        const QString left
            = state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("left"));
        const char* stamps[] = { "20250114101502", "20250411093011", "20250702161547" };
        for (int i = 0; i < 3; ++i) {
            QImage shaded = eye;
            // The temporary QPainter ends at the semicolon, so the painting is finished before the
            // picture is saved.
            QPainter(&shaded).fillRect(shaded.rect(), QColor(80, 60, 20, 18 * i));
            shaded.save(iris + right + QLatin1String(stamps[i]) + QStringLiteral(".jpg"), "JPEG");
            shaded.mirrored(true, false)
                .save(iris + left + QLatin1String(stamps[i]) + QStringLiteral(".jpg"), "JPEG");
        }
        // Both chosen pictures carry the third stamp, the greatest of the three.
        state.m_strIrisImage[0] = iris + right + QLatin1String(stamps[2]) + QStringLiteral(".jpg");
        state.m_strIrisImage[1] = iris + left + QLatin1String(stamps[2]) + QStringLiteral(".jpg");
    }

    void WriteProducts()
    {
        // The catalogue names one database, number 1, which is also the current one, with folder
        // Northvale.
        CIni catalogue;
        catalogue.SetFile(state.m_strDataFolder + QStringLiteral("/ExtraProd.ini"));
        catalogue.WriteString(
            QStringLiteral("Extra"), QStringLiteral("Total"), QStringLiteral("1"));
        catalogue.WriteString(
            QStringLiteral("Extra"), QStringLiteral("Current"), QStringLiteral("1"));
        WriteDatabaseName(state.m_strDataFolder, 1, QStringLiteral("Northvale herbs"));
        catalogue.WriteString(
            QStringLiteral("Data1"), QStringLiteral("Directory"), QStringLiteral("Northvale"));
        const QString folder = state.m_strDataFolder + QStringLiteral("/Northvale");
        QDir().mkpath(folder);
        ProductPicture(QColor(200, 160, 40), false)
            .save(folder + QStringLiteral("/linseed.jpg"), "JPEG");
        ProductPicture(QColor(120, 170, 90), true)
            .save(folder + QStringLiteral("/chamomile.jpg"), "JPEG");
        ProductPicture(QColor(170, 90, 120), false)
            .save(folder + QStringLiteral("/hawthorn.jpg"), "JPEG");
        // The installed sample products of the language, with pictures of this database, then
        // products with long texts in three scripts, as a practitioner may type them.
        std::vector<Product> products = ReadProductList(state.m_strDataFolder
            + QStringLiteral("/Greenfield/") + ProductListFileName(state.m_nLanguage));
        // The first three products of the installed list get these pictures in order, and any
        // further ones get none. With fewer than three products, the spare pictures go unused.
        const char* pictures[] = { "linseed.jpg", "chamomile.jpg", "hawthorn.jpg" };
        for (size_t i = 0; i < products.size(); ++i)
            products[i].picture = i < std::size(pictures) ? QLatin1String(pictures[i]) : QString();
        // The three sample texts are added after the installed products with no picture. The whole
        // list is then written to Northvale under the same language's file name.
        for (const SampleData::ProductText& text : { SampleData::LatinProduct(),
                 SampleData::ArabicProduct(), SampleData::ChineseProduct() })
            products.push_back({ text.name, text.usage, text.description, QString() });
        WriteProductList(
            folder + QLatin1Char('/') + ProductListFileName(state.m_nLanguage), products);
    }

    QTemporaryDir dir;
    SharedState state;
};

IrisSampleFolder& Folder()
{
    static IrisSampleFolder folder;
    return folder;
}

} // namespace

std::unique_ptr<CDialog> MakeDispResultSample()
{
    // ReadZoneTexts gives the symptom, result and recommendation texts that the hand-off below
    // copies.
    SharedState& state = Folder().state;
    // A finding on the stomach zone as the analysis hands it over.
    const QString zone = state.m_strDataFolder + QLatin1Char('/')
        + ZoneFilePrefix(state.m_nLanguage) + ZoneFileName(1, false);
    const ZoneTexts texts = ReadZoneTexts(zone, 1, 1);
    CIni handOff;
    handOff.SetFile(state.m_strSettingsFile);
    // typename is the literal "right", not the language's word. typecolor and typeshape come from
    // the language's AnalysisDlg section.
    const std::pair<const char*, QString> values[] = {
        { "typename", QStringLiteral("right") },
        { "typelocation", ReadZoneFileName(zone) },
        { "typecolor",
            state.m_iniLanguage.GetString(
                QStringLiteral("AnalysisDlg"), QStringLiteral("color1")) },
        { "typeshape",
            state.m_iniLanguage.GetString(QStringLiteral("AnalysisDlg"), QStringLiteral("hole")) },
        { "typesymp", texts.symptom },
        { "typeresult", texts.result },
        { "typerecommand", texts.recommend },
        { "typerecommand1", texts.recommend1 },
        { "organpath",
            state.m_strDataFolder + QStringLiteral("/organ/") + OrganPictureName(1, false) },
    };
    // Every value goes under section "Qelo" of the settings file before the dialog is made, so the
    // dialog starts with the hand-off already there.
    for (const auto& [key, value] : values)
        handOff.WriteString(QStringLiteral("Qelo"), QLatin1String(key), value);
    return std::make_unique<CDispResult>(state);
}

std::unique_ptr<CDialog> MakeEditProductsSample()
{
    // Shown with the stomach zone chosen, as after a click on the first row.
    class Sample : public CEditProductsDlg
    {
    public:
        using CEditProductsDlg::CEditProductsDlg;

    protected:
        bool OnInitDialog() override
        {
            CEditProductsDlg::OnInitDialog();
            Notification click;
            click.id = 1196;
            click.code = NM_CLICK;
            click.item = 0;
            SendNotification(click);
            return true;
        }
    };
    return std::make_unique<Sample>(Folder().state);
}

std::unique_ptr<CDialog> MakeCompareEyeSample()
{
    // Shown with the newest right-eye picture in the top panes and an older one below.
    class Sample : public CCompareEyeDlg
    {
    public:
        using CCompareEyeDlg::CCompareEyeDlg;

    protected:
        bool OnInitDialog() override
        {
            CCompareEyeDlg::OnInitDialog();
            // lists[slot] pairs with rows[slot]: the first two lists select row 0, the third row 1
            // and the fourth row 2. The mask and the state both name the selected and focused
            // flags, so both are set on that row.
            const int lists[] = { 1132, 1133, 1134, 1135 };
            const int rows[] = { 0, 0, 1, 2 };
            // Each list selects its row as a click does, and its pane follows.
            for (int slot = 0; slot < 4; ++slot)
                GetDlgItem<CListCtrl>(lists[slot])
                    ->SetItemState(
                        rows[slot], LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            return true;
        }
    };
    return std::make_unique<Sample>(Folder().state);
}

std::unique_ptr<CDialog> MakeAnalysisSample()
{
    // Both eyes set on the sample picture, the chart shown and two findings recorded.
    class Sample : public CAnalysisDlg
    {
    public:
        using CAnalysisDlg::CAnalysisDlg;

    protected:
        // Sends a move, a press and a release at one widget point. The move carries no button.
        // Only the press lists the left button as held, because Qt reports a release after the
        // button is already up.
        void ClickAt(const QPoint& at)
        {
            for (const QEvent::Type type :
                { QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
                const Qt::MouseButton button
                    = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
                QMouseEvent event(type, QPointF(at), mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
                QApplication::sendEvent(this, &event);
            }
        }

        bool OnInitDialog() override
        {
            CAnalysisDlg::OnInitDialog();
            // The sample eye's circles, pupil, bowel ring and iris as the picture has them, set
            // by the four clicks of Set on each eye; then the right eye is shown again.
            const QSize frame = GetDlgItem(AnalysisDialog::IDC_PICTURE)->size();
            const QSize picture = QImageReader(Folder().state.m_strIrisImage[0]).size();
            const QRect eye
                = FitPicture(frame.width(), frame.height(), picture.width(), picture.height());
            // The sample eye is taken as 640 pixels wide. If the fitted rectangle is 480 wide,
            // scale is 0.75 and the centre lies at (240, 180) from the rectangle's corner.
            const double scale = eye.width() / 640.0;
            const QPoint centre = eye.topLeft() + QPoint(int(320 * scale), int(240 * scale));
            SendCommand(AnalysisDialog::IDC_SET);
            // Each eye gets four clicks: the centre, then points 46, 78 and 148 sample pixels to
            // its right. At scale 0.75 these are 34, 58 and 111 pixels, since int() truncates 34.5
            // and 58.5.
            for (int eyeSet = 0; eyeSet < 2; ++eyeSet)
                for (int radius : { 0, int(46 * scale), int(78 * scale), int(148 * scale) })
                    ClickAt(centre + QPoint(radius, 0));
            GetDlgItem<QAbstractButton>(AnalysisDialog::IDC_RIGHT)->click();
            SendCommand(AnalysisDialog::IDC_SHOW_MAP); // the chart from the right eye's record
            const char* rows[][7] = {
                { "Stomach", "Light", "Hole", "An open gap between the fibres",
                    "May point to reduced reserves", "Ask about meal habits",
                    "Linseed oil : One spoon a day with food" },
                { "Liver", "Light", "Lump", "A raised, dense patch of fibres",
                    "May point to congestion", "Ask about tiredness", "Review in three months" },
            };
            // Each row is inserted at index 0, and the index InsertItem returns is used for
            // columns 1 to 6, so the row is filled wherever the list placed it.
            auto* list = GetDlgItem<CListCtrl>(AnalysisDialog::IDC_FINDINGS);
            for (const auto& row : rows) {
                const int item = list->InsertItem(0, QLatin1String(row[0]));
                for (int column = 1; column < 7; ++column)
                    list->SetItemText(item, column, QLatin1String(row[column]));
            }
            // Products with long texts recommended, as the result dialog adds them.
            int item = list->GetItemCount();
            // Product rows go after the existing rows, one index further each time. They copy
            // columns 1 to 5 of the stomach row and put "name : usage" in column 6, the same form
            // as that row's last column.
            for (const SampleData::ProductText& product : { SampleData::LatinProduct(),
                     SampleData::ArabicProduct(), SampleData::ChineseProduct() }) {
                item = list->InsertItem(item, QLatin1String(rows[0][0]));
                for (int column = 1; column < 6; ++column)
                    list->SetItemText(item, column, QLatin1String(rows[0][column]));
                list->SetItemText(item, 6, product.name + QStringLiteral(" : ") + product.usage);
                ++item;
            }
            // A comment of two lines in the language's own words, as a practitioner types it.
            const ZoneTexts zone = ReadZoneTexts(Folder().state.m_strDataFolder + QLatin1Char('/')
                    + ZoneFilePrefix(Folder().state.m_nLanguage) + ZoneFileName(1, false),
                1, 1);
            // The zone's result and recommendation, joined by CR LF, make a comment of two lines.
            SetDlgItemText(
                AnalysisDialog::IDC_COMMENT, zone.result + QStringLiteral("\r\n") + zone.recommend);
            return true;
        }
    };
    // The second argument is true here and false in MakeManualAnalysisSample, which shows the
    // dialog with no set-up.
    return std::make_unique<Sample>(Folder().state, true);
}

std::unique_ptr<CDialog> MakeManualAnalysisSample()
{
    return std::make_unique<CAnalysisDlg>(Folder().state, false);
}

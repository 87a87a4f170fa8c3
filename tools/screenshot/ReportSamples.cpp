/*
 * Builds a temporary program folder with the language's report title pictures, a company profile
 * and one client. The client has two iris reports, a skin report and a hair report, each with
 * drawn pictures. The folder is made on first use and its state is shared by the three report
 * samples. The report dialog is pointed at the first iris report, while the browser and comparison
 * dialogs get row clicks queued by ClickRowWhenOpen, which fire only once the event loop runs.
 */
#include "ReportSamples.h"
#include "SampleLanguage.h"

#include "controls/CTPListCtrl.h"
#include "core/SharedState.h"
#include "platform/ui/Window.h"
#include "reports/CCompareDlg.h"
#include "reports/CHtmlout.h"
#include "reports/CReportViewDlg.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A close-up of an eye of our own: a dark pupil in a radial iris on white.
QImage SampleEye(const QColor& iris)
{
    // The circles share the picture's centre. The iris, radius 170, shades from lighter(150) in
    // the middle through the plain colour at 70% of the radius to darker(200) at its rim. The
    // pupil has radius 60, and a half-clear white glint sits up and left of centre.
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(236, 226, 220));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(320, 240), 170);
    gradient.setColorAt(0, iris.lighter(150));
    gradient.setColorAt(0.7, iris);
    gradient.setColorAt(1, iris.darker(200));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(320, 240), 170, 170);
    painter.setBrush(QColor(20, 20, 24));
    painter.drawEllipse(QPointF(320, 240), 60, 60);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(290, 205), 16, 12);
    return picture;
}

// A plain picture with a few strokes, for faces, skin and hair.
QImage SamplePicture(const QColor& base, const QColor& strokes)
{
    // Nine strokes start 34 pixels apart at the top, and the foot of stroke i is shifted by (i %
    // 3) * 8, so the slant repeats every three: stroke 2 runs from x 88 at the top to x 10 + 68 +
    // 16 = 94 at the bottom.
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(base);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokes, 3));
    for (int i = 0; i < 9; ++i)
        painter.drawLine(20 + i * 34, 20, 10 + i * 34 + (i % 3) * 8, 220);
    return picture;
}

struct ReportFolder
{
    ReportFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        QDir().mkpath(state.m_strDataFolder);
        // This must come before the copy below, which takes the language from state.m_nLanguage.
        // QFile::copy skips a kind whose source is missing and never overwrites an existing
        // target.
        UseSampleLanguage(state);
        // The report pages' title pictures of the language.
        for (int kind = kReportIris; kind <= kReportHair; ++kind)
            QFile::copy(TitlePicturePath(
                            kind, state.m_nLanguage, QStringLiteral(QELOVAN_PROGRAM_DIR "/Data")),
                TitlePicturePath(kind, state.m_nLanguage, state.m_strDataFolder));

        // The client's folder lies two levels down in the program folder; the report files are
        // written into its report subfolder.
        state.m_strClientFolder = app + QStringLiteral("002/007");
        state.m_strClientName = QStringLiteral("Mara Olsen");
        state.m_strClientSex
            = SampleText(QStringLiteral("EditClientDlg"), QStringLiteral("female"));
        state.m_strClientAge = QStringLiteral("42");
        const QString client = state.m_strClientFolder;
        for (const char* sub : { "/iris", "/skin", "/hair", "/report" })
            QDir().mkpath(client + QLatin1String(sub));
        state.m_strClientPhoto = client + QStringLiteral("/photo.jpg");
        // With no format given, save takes it from the .jpg suffix.
        SamplePicture(QColor(214, 190, 170), QColor(190, 160, 140)).save(state.m_strClientPhoto);

        CIni company;
        company.SetFile(state.m_strCompanyFile);
        const std::pair<const char*, const char*> values[]
            = { { "Name", "Northvale Iris Practice" }, { "Address1", "14 Harbour Lane" },
                  { "Address2", "Westbridge 4021" }, { "Phone1", "+44 20 7946 0321" },
                  { "Phone2", "" }, { "Fax", "+44 20 7946 0329" },
                  { "Email", "desk@northvale.example" } };
        for (const auto& [key, value] : values)
            company.WriteString(
                QStringLiteral("Company"), QLatin1String(key), QString::fromLatin1(value));
        // Runs last, because it writes into the client folder set above.
        WriteReports();
    }

    // A key with a dot names its own section: report0.eye goes to [report0] as eye, while Type,
    // with no dot, goes to the default [ReportType]. Only the first dot splits, so a.b.c would
    // land in [a] as b.c.
    void Write(const QString& name, std::initializer_list<std::pair<const char*, QString>> values,
        const QString& section = QStringLiteral("ReportType"))
    {
        CIni report;
        report.SetFile(state.m_strClientFolder + QStringLiteral("/report/") + name);
        for (const auto& [key, value] : values) {
            const QString text = value;
            const QString k = QLatin1String(key);
            const qsizetype dot = k.indexOf(QLatin1Char('.'));
            report.WriteString(dot < 0 ? section : k.left(dot), dot < 0 ? k : k.mid(dot + 1), text);
        }
    }

    // The pictures are saved before the reports that name them by full path. The two iris reports,
    // a month apart, share the same eye pictures, and each count matches its reportN sections, 3
    // and then 1.
    void WriteReports()
    {
        const QString client = state.m_strClientFolder;
        const QString right = client + QStringLiteral("/iris/right20240305090712.jpg");
        const QString left = client + QStringLiteral("/iris/left20240305090848.jpg");
        SampleEye(QColor(70, 120, 150)).save(right);
        SampleEye(QColor(80, 130, 120)).save(left);
        Write(QStringLiteral("20240305091500.rpt"),
            { { "Type", QStringLiteral("Iris") }, { "TypeInt", QStringLiteral("0") },
                { "imagelocation1", right }, { "imagelocation2", left },
                { "username", QStringLiteral("anna") },
                { "Clientname", QStringLiteral("Mara Olsen") },
                { "date", QStringLiteral("05/03/2024") }, { "count", QStringLiteral("3") },
                { "Comment.comment", QStringLiteral("Drink more water.\r\nSleep before eleven.") },
                { "report0.eye", QStringLiteral("right") },
                { "report0.location", QStringLiteral("Stomach") },
                { "report0.color", QStringLiteral("White") },
                { "report0.shape", QStringLiteral("Hole") },
                { "report0.detail1", QStringLiteral("Tired after meals") },
                { "report0.detail2", QStringLiteral("Weak digestion") },
                { "report0.recommend", QStringLiteral("Smaller meals, slowly eaten") },
                { "report0.recommend1", QStringLiteral("Herbal tea") },
                { "report1.eye", QStringLiteral("left") },
                { "report1.location", QStringLiteral("Liver") },
                { "report1.color", QStringLiteral("Brown") },
                { "report1.shape", QStringLiteral("Lump") },
                { "report1.detail1", QStringLiteral("Headaches in the morning") },
                { "report2.eye", QStringLiteral("right") },
                { "report2.location", QStringLiteral("Kidney") },
                { "report2.color", QStringLiteral("Grey") },
                { "report2.shape", QStringLiteral("Crack") },
                { "report2.detail1", QStringLiteral("Back pain") } });
        Write(QStringLiteral("20240412101000.rpt"),
            { { "Type", QStringLiteral("Iris") }, { "TypeInt", QStringLiteral("0") },
                { "imagelocation1", right }, { "imagelocation2", left },
                { "username", QStringLiteral("anna") }, { "date", QStringLiteral("12/04/2024") },
                { "count", QStringLiteral("1") },
                { "Comment.comment", QStringLiteral("Digestion better.") },
                { "report0.eye", QStringLiteral("right") },
                { "report0.location", QStringLiteral("Stomach") },
                { "report0.color", QStringLiteral("White") },
                { "report0.shape", QStringLiteral("Hole") },
                { "report0.detail1", QStringLiteral("Less tired after meals") } });
        const QString nose = client + QStringLiteral("/skin/nose20240306101200.jpg");
        SamplePicture(QColor(226, 190, 170), QColor(205, 160, 140)).save(nose);
        Write(QStringLiteral("20240306101500.rpt"),
            { { "Type", QStringLiteral("Skin") }, { "TypeInt", QStringLiteral("1") },
                { "NoseImage", nose }, { "username", QStringLiteral("tomas") },
                { "date", QStringLiteral("06/03/2024") },
                { "NoseCondition", QStringLiteral("Oily") },
                { "NoseTreatment", QStringLiteral("Mild cleanser twice a day") } });
        const QString hair = client + QStringLiteral("/hair/hairT20240307111000.jpg");
        SamplePicture(QColor(90, 64, 40), QColor(140, 100, 60)).save(hair);
        Write(QStringLiteral("20240307111500.rpt"),
            { { "Type", QStringLiteral("Hair") }, { "TypeInt", QStringLiteral("2") },
                { "Hair1", hair }, { "username", QStringLiteral("tomas") },
                { "date", QStringLiteral("07/03/2024") },
                { "Result.Analysis", QStringLiteral("Fine hair, 0.05 mm") },
                { "Result.Product", QStringLiteral("Mild shampoo") } });
    }

    QTemporaryDir dir;
    SharedState state;
};

// Built on the first call and shared by all three report samples until the program exits.
ReportFolder& Folder()
{
    static ReportFolder folder;
    return folder;
}

// Clicks a list row once the dialog has opened, as the user would.
void ClickRowWhenOpen(CListCtrl* list, int row)
{
    // A zero-time timer fires only once control returns to the event loop, not while the Make
    // function is still running and the list may have no rows. With list as the context, the call
    // is dropped if the list is destroyed first. A row with no rectangle is skipped, and the
    // click, carrying the row's centre, reaches the window only if that window is a CDialog.
    QTimer::singleShot(0, list, [list, row] {
        QRect rect;
        if (!list->GetItemRect(row, &rect, LVIR_BOUNDS))
            return;
        Notification click;
        click.id = GetDlgCtrlID(list);
        click.code = NM_CLICK;
        click.item = row;
        click.point = rect.center();
        if (auto* dialog = qobject_cast<CDialog*>(list->window()))
            dialog->SendNotification(click);
    });
}

} // namespace

std::unique_ptr<CDialog> MakeReportDialogSample()
{
    // The dialog gets the folder's state and the first iris report, the one with three findings
    // and a comment.
    auto dialog = std::make_unique<CHtmlout>();
    dialog->SetInputs(Folder().state,
        Folder().state.m_strClientFolder + QStringLiteral("/report/20240305091500.rpt"));
    return dialog;
}

std::unique_ptr<CDialog> MakeReportBrowserSample()
{
    auto dialog = std::make_unique<CReportViewDlg>(Folder().state);
    // Row 0 is clicked once the browser is open, so a report shows in the picture.
    ClickRowWhenOpen(&dialog->List(), 0);
    return dialog;
}

std::unique_ptr<CDialog> MakeCompareReportsSample()
{
    auto dialog = std::make_unique<CCompareDlg>(Folder().state);
    // Each half gets its own click, row 0 on one side and row 1 on the other, so two different
    // reports stand side by side.
    ClickRowWhenOpen(dialog->HalfAt(0).list, 0);
    ClickRowWhenOpen(dialog->HalfAt(1).list, 1);
    return dialog;
}

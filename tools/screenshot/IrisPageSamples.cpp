#include "IrisPageSamples.h"
#include "SampleLanguage.h"

#include "core/SharedState.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CEyeSampleDlg.h"
#include "iris/CIrisDialog.h"
#include "iris/CTwinCompareDlg.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// A program folder with the data the build laid out and client 001 of user 001, whose eye
// pictures are some of the eye samples' pictures under a client's names: four of the right eye,
// more than its strip shows at once, so that the strip scrolls along.
struct SampleFolder
{
    SampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        UseSampleLanguage(state);
        CopyTree(QStringLiteral(QELOVAN_PROGRAM_DIR "/Data"), state.m_strDataFolder);

        state.m_strClientFolder = app + QStringLiteral("001/001");
        const QString iris = state.m_strClientFolder + QStringLiteral("/iris/");
        QDir().mkpath(iris);
        // Named as the page names a capture: the language's word for the eye, then the time.
        const QString right
            = state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("right"));
        const QString left
            = state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("left"));
        const std::pair<const char*, QString> pictures[] = {
            { "EyeSample-plain-1.jpg", right + QStringLiteral("20250311101502.jpg") },
            { "EyeSample-ring-1.jpg", right + QStringLiteral("20250612093015.jpg") },
            { "EyeSample-furrows-1.jpg", right + QStringLiteral("20251104154230.jpg") },
            { "EyeSample-lacuna-1.jpg", right + QStringLiteral("20250903111847.jpg") },
            { "EyeSample-plain-2.jpg", left + QStringLiteral("20250311101544.jpg") },
            { "EyeSample-spots-2.jpg", left + QStringLiteral("20250612093107.jpg") },
        };
        for (const auto& [from, to] : pictures)
            QFile::copy(state.m_strDataFolder + QLatin1Char('/') + QLatin1String(from), iris + to);
        state.m_strIrisImage[0] = iris + pictures[1].second;
        state.m_strIrisImage[1] = iris + pictures[5].second;
    }

    QTemporaryDir dir;
    SharedState state;
};

SampleFolder& Folder()
{
    static SampleFolder folder;
    return folder;
}

} // namespace

std::unique_ptr<CDialog> MakeEyeSampleSample()
{
    return std::make_unique<CEyeSampleDlg>(Folder().state);
}

std::unique_ptr<CDialog> MakeTwinCompareSample()
{
    // The newest right eye on the left, an older one picked from the strip on the right, and
    // the magnifier held over the left pane.
    class Sample : public CTwinCompareDlg
    {
    public:
        using CTwinCompareDlg::CTwinCompareDlg;
        bool OnInitDialog() override
        {
            CTwinCompareDlg::OnInitDialog();
            Notification key;
            key.id = 1615;
            key.code = LVN_KEYDOWN;
            key.key = Qt::Key_Up;
            SendNotification(key);
            SendNotification(key);
            const QRect area = GetDlgItemRect(1613);
            const QPoint over = area.topLeft() + Placement(false).drawn.center() + QPoint(40, 30);
            OnMouseMove(0, over);
            OnRButtonDown(MK_RBUTTON, over);
            return true;
        }
    };
    return std::make_unique<Sample>(Folder().state);
}

std::unique_ptr<CDialog> MakeIrisPageSample()
{
    // The client's lists, the newest right eye chosen and no left eye yet: its chart shows.
    class Sample : public CIrisDialog
    {
    public:
        using CIrisDialog::CIrisDialog;
        bool OnInitDialog() override
        {
            CIrisDialog::OnInitDialog();
            SetBackgroundMode(2);
            SetBackgroundBitmap(147);
            LoadClient();
            Notification key;
            key.id = 1302;
            key.code = LVN_KEYDOWN;
            key.key = Qt::Key_Right;
            SendNotification(key);
            return true;
        }
    };
    return std::make_unique<Sample>(Folder().state);
}

std::unique_ptr<CDialog> MakeExtraProductsSample()
{
    // The sample database's products with the first one chosen.
    class Sample : public CExtraProductsDlg
    {
    public:
        using CExtraProductsDlg::CExtraProductsDlg;
        bool OnInitDialog() override
        {
            CExtraProductsDlg::OnInitDialog();
            Notification key;
            key.id = 1228;
            key.code = LVN_KEYDOWN;
            key.key = Qt::Key_Down;
            SendNotification(key);
            return true;
        }
    };
    return std::make_unique<Sample>(Folder().state);
}

#include "IrisPageSamples.h"

#include "iris/CEyeSampleDlg.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CIrisDialog.h"
#include "iris/CTwinCompareDlg.h"
#include "core/SharedState.h"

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
// pictures are some of the eye samples' pictures under a client's names.
struct SampleFolder
{
    SampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        QFile::copy(QStringLiteral(QELOVAN_PROGRAM_DIR "/Elanguage.ini"), state.m_strLanguageFile);
        state.m_iniLanguage.SetFile(state.m_strLanguageFile);
        CopyTree(QStringLiteral(QELOVAN_PROGRAM_DIR "/Data"), state.m_strDataFolder);

        state.m_strClientFolder = app + QStringLiteral("001/001");
        const QString iris = state.m_strClientFolder + QStringLiteral("/iris/");
        QDir().mkpath(iris);
        const char* pictures[][2] = {
            {"EyeSample-plain-1.jpg", "Right20250311101502.jpg"},
            {"EyeSample-ring-1.jpg", "Right20250612093015.jpg"},
            {"EyeSample-plain-2.jpg", "Left20250311101544.jpg"},
            {"EyeSample-spots-2.jpg", "Left20250612093107.jpg"},
        };
        for (const auto& [from, to] : pictures)
            QFile::copy(state.m_strDataFolder + QLatin1Char('/') + QLatin1String(from),
                        iris + QLatin1String(to));
        state.m_strIrisImage[0] = iris + QStringLiteral("Right20250612093015.jpg");
        state.m_strIrisImage[1] = iris + QStringLiteral("Left20250612093107.jpg");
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
            m_state.m_bUserMode = true;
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

#include "BackupSamples.h"

#include "register/CBackupDlg.h"
#include "register/CRestoreDlg.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A sample program folder, removed when the tool ends.
struct SampleFolder
{
    SampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        QDir().mkpath(state.m_strDataFolder);
        // The English texts as the build installed them.
        QFile::copy(QStringLiteral(QELOVAN_PROGRAM_DIR "/Elanguage.ini"), state.m_strLanguageFile);
        state.m_iniLanguage.SetFile(state.m_strLanguageFile);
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

std::unique_ptr<CDialog> MakeBackupSample()
{
    return std::make_unique<CBackupDlg>(Folder().state);
}

std::unique_ptr<CDialog> MakeRestoreSample()
{
    return std::make_unique<CRestoreDlg>(Folder().state);
}

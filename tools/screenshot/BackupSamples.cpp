#include "BackupSamples.h"
#include "SampleLanguage.h"

#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "register/CBackupDlg.h"
#include "register/CCvsExport.h"
#include "register/CRestoreDlg.h"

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
        QDir().mkpath(state.m_strDataFolder);
        UseSampleLanguage(state);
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

std::unique_ptr<CDialog> MakeCvsExportSample()
{
    SharedState& state = Folder().state;
    CIni users;
    users.SetFile(state.m_strUserFile);
    users.WriteString(QStringLiteral("Name"), QStringLiteral("anna"), QStringLiteral("Anna Berg"));
    users.WriteString(QStringLiteral("UserID"), QStringLiteral("anna"), QStringLiteral("001"));
    CIni clients;
    clients.SetFile(state.m_strAppFolder + QStringLiteral("001.ini"));
    clients.WriteString(QStringLiteral("Name"), QStringLiteral("Mira Holt"), QStringLiteral("001"));
    clients.WriteString(
        QStringLiteral("001"), QStringLiteral("Creation Date"), QStringLiteral("03/02/2025"));
    // Two earlier exports in the output folder.
    const std::pair<const char*, const char*> exports[]
        = { { "20250301093000", "Front desk" }, { "20250402161500", "Room 2" } };
    QDir().mkpath(state.m_strCsvOutputFolder);
    for (const auto& [stamp, unit] : exports) {
        CsvExportRequest request;
        request.appFolder = state.m_strAppFolder;
        request.userFile = state.m_strUserFile;
        request.labels = { QStringLiteral("Date"), QStringLiteral("Unit"),
            QStringLiteral("Operator"), QStringLiteral("Start Date"), QStringLiteral("End Date") };
        request.unit = QLatin1String(unit);
        request.operatorName = QStringLiteral("Anna Berg");
        const QDateTime when
            = QDateTime::fromString(QLatin1String(stamp), QStringLiteral("yyyyMMddHHmmss"));
        request.exportDate = when.date();
        request.startDate = QDate(2025, 1, 1);
        request.endDate = when.date();
        QString path = state.m_strCsvOutputFolder + QLatin1String(stamp) + QStringLiteral(".cvs");
        WriteUnicodeFile(path, BuildCsvExport(request).text);
    }
    return std::make_unique<CCvsExport>(state);
}

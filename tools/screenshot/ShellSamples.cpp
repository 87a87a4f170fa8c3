#include "ShellSamples.h"
#include "SampleLanguage.h"

#include "app/CAboutDlg.h"
#include "app/CQelovan512Dlg.h"
#include "platform/ui/CDialog.h"
#include "register/PasswordRecord.h"
#include "resources/dialogs/Qelovan512Dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// A program folder with the installed data and two users, so the login list has something to
// show. Quick password records: the samples need not pay for real ones.
struct SampleProgramFolder
{
    SampleProgramFolder()
    {
        const QString from = QStringLiteral(QELOVAN_PROGRAM_DIR);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(from).relativeFilePath(file);
            // Only the installed data, never a run log or users of the build's own folder.
            if (!relative.endsWith(QLatin1String(".ini"))
                && !relative.startsWith(QLatin1String("Data/")))
                continue;
            if (relative.startsWith(QLatin1String("User"))
                || relative == QLatin1String("Company.ini"))
                continue;
            QDir().mkpath(QFileInfo(Path() + relative).path());
            QFile::copy(file, Path() + relative);
        }
        CIni users;
        users.SetFile(Path() + QStringLiteral("User.ini"));
        const char* rows[][2] = { { "default", "001" }, { "anna", "002" } };
        for (const auto& [login, id] : rows) {
            users.WriteString(QStringLiteral("Login"), QLatin1String(login),
                PasswordRecordFor(QStringLiteral("sample"), QByteArray(16, 'x'), 1));
            users.WriteString(QStringLiteral("UserID"), QLatin1String(login), QLatin1String(id));
        }
        users.WriteString(QStringLiteral("System"), QStringLiteral("system"),
            PasswordRecordFor(QStringLiteral("admin"), QByteArray(16, 'y'), 1));
        // The main window chooses its language file from the settings, as at every start.
        WriteSampleLanguageSetting(Path() + QStringLiteral("Analysis.ini"));
    }

    QString Path() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
};

SampleProgramFolder& Folder()
{
    static SampleProgramFolder folder;
    return folder;
}

// The main window logged in as a user: the login is typed and pressed once the window has run
// its start.
class LoggedInSample : public CQelovan512Dlg
{
public:
    LoggedInSample()
        : CQelovan512Dlg(Folder().Path())
    {
    }

protected:
    bool OnInitDialog() override
    {
        CQelovan512Dlg::OnInitDialog();
        using namespace Qelovan512Dialog;
        GetDlgItem<QComboBox>(IDC_LOGIN)->setEditText(QStringLiteral("anna"));
        SetDlgItemText(IDC_PASSWORD, QStringLiteral("sample"));
        GetDlgItem<QAbstractButton>(IDC_LOGIN_BUTTON)->click();
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeMainWindowSample()
{
    return std::make_unique<CQelovan512Dlg>(Folder().Path());
}

std::unique_ptr<CDialog> MakeMainWindowLoggedInSample()
{
    return std::make_unique<LoggedInSample>();
}

std::unique_ptr<CDialog> MakeAboutSample()
{
    static SharedState state;
    state.SetProgramFolder(Folder().Path());
    UseSampleLanguage(state);
    state.m_strIconFile = Folder().Path() + QStringLiteral("Data/Analysis.ico");
    return std::make_unique<CAboutDlg>(state);
}

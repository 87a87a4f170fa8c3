#pragma once
// A program folder for the report tests: the English language file as the build installs it,
// a Data folder, a client folder with its report folder, pictures with fixed times, and
// helpers that write report files through the program's CIni and read pages back.
#include "support/BuildPaths.h"
#include "support/TempFolder.h"

#include "core/CIni.h"
#include "core/SharedState.h"
#include "platform/shell/OpenWithDefaultProgram.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/wkhtmltox/Wkhtmltox.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>
#include <initializer_list>

struct ReportEntry
{
    const char* section;
    const char* key;
    QString value;
};

// The page or twin as text: it must start with FF FE, and every line break must be CR LF; the
// text comes back with LF line ends, as the golden files keep it.
inline QString ReadReportText(const QString& path)
{
    const QByteArray bytes = TempFolder::Read(path);
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') {
        ADD_FAILURE() << "no UTF-16LE byte-order mark: " << path.toStdString();
        return {};
    }
    QString text(reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QString lf = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(lf.count(QLatin1Char('\r')), 0) << "a lone CR in " << path.toStdString();
    EXPECT_EQ(lf.count(QLatin1Char('\n')), text.count(QLatin1String("\r\n")))
        << "a lone LF in " << path.toStdString();
    return lf;
}

class ReportTest : public testing::Test
{
protected:
    ReportTest()
    {
        // The PDF library started, as the main window starts it; finished PDFs are noted, not
        // shown.
        wkhtmltopdf_init(0);
        SetOpenWithDefaultProgramHandler([this](const QString& path) {
            m_opened.append(path);
            return true;
        });
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        QDir().mkpath(m_state.m_strDataFolder);
        UseLanguageFile(QStringLiteral("Elanguage.ini"));
        // Texts of other dialogs that the pages show, fixed here so the pages stay the same
        // whatever those dialogs' own texts become.
        m_state.m_iniLanguage.WriteString(QStringLiteral("AnalysisDlg"),
            QStringLiteral("recommend4"), QStringLiteral("Further advice"));
        m_state.m_iniLanguage.WriteString(QStringLiteral("AnalysisDlg"),
            QStringLiteral("recommend5"), QStringLiteral("Follow-up"));
        m_state.m_iniLanguage.WriteString(
            QStringLiteral("EditClientDlg"), QStringLiteral("male"), QStringLiteral("Male"));

        m_clientFolder = app + QStringLiteral("001/004");
        m_reportFolder = m_clientFolder + QStringLiteral("/report");
        QDir().mkpath(m_reportFolder);
        m_state.m_strClientFolder = m_clientFolder;
        m_state.m_strClientName = QStringLiteral("Mara Olsen");
        m_state.m_strClientSex = QStringLiteral("Female");
        m_state.m_strClientAge = QStringLiteral("42");
    }

    ~ReportTest() override
    {
        SetOpenWithDefaultProgramHandler({});
        wkhtmltopdf_deinit();
    }

    // The language file of that name as the build installs it, in use from now on.
    void UseLanguageFile(const QString& name)
    {
        m_state.m_strLanguageFile = m_folder.File(name);
        QFile source(DataSourceFolder() + QLatin1Char('/') + name);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_folder.Write(name, Utf16le(text));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    }

    // A report file written key by key through CIni, as the analyses write them.
    QString WriteReport(const QString& name, std::initializer_list<ReportEntry> entries)
    {
        const QString path = m_reportFolder + QLatin1Char('/') + name;
        CIni report;
        report.SetFile(path);
        for (const ReportEntry& e : entries)
            report.WriteString(QLatin1String(e.section), QLatin1String(e.key), e.value);
        return path;
    }

    // A small JPEG picture of one colour, last changed at the given local time.
    QString WritePicture(const QString& relative, const QColor& colour, const QDateTime& time)
    {
        const QString path = m_folder.File(relative);
        QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path, "JPG"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        return path;
    }

    // The program folder's address as the pages write it, for golden files.
    QString FolderAddress() const
    {
        return QUrl::fromLocalFile(m_folder.Path()).toString(QUrl::FullyEncoded);
    }

    TempFolder m_folder;
    SharedState m_state;
    ScriptedPrompts m_prompts;
    QString m_clientFolder;
    QString m_reportFolder;
    QStringList m_opened; // the files opened with their default program
};

inline QString ReadValue(const QString& file, const char* section, const char* key)
{
    CIni ini;
    ini.SetFile(file);
    return ini.GetString(QLatin1String(section), QLatin1String(key));
}

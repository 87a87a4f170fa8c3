/*
 * Writes the hand-off section of the analysis file and builds a temporary report, which is then
 * copied to a report file named by the time. StartTempReport discards a leftover temporary file
 * and resets the count of finding sections written. WriteReportHeader and WriteFinding fill the
 * temporary file, and FinishReport adds the comments and count, deletes stale findings, commits
 * and copies. Each call opens its own CIni on its file, and a call that writes several keys groups
 * them in a Batch that is committed at the end.
 */
#include "iris/FindingRecorder.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"

#include <QFile>

namespace {

const QString kQelo = QStringLiteral("Qelo");
const QString kReportType = QStringLiteral("ReportType");

QString FindingSection(int number)
{
    return QStringLiteral("report%1").arg(number);
}

// Plenty for names taken within one run; a folder holding more is not a report folder.
constexpr int kMaxNameTries = 100000;

} // namespace

FindingRecorder::FindingRecorder(
    const QString& handOffFile, const QString& reportFolder, Clock clock, Copier copier)
    : m_strHandOffFile(handOffFile)
    , m_strReportFolder(reportFolder)
    , m_strTempReportFile(reportFolder + QStringLiteral("/tempdata.ini"))
    , m_clock(std::move(clock))
    , m_copier(std::move(copier))
{
    // Without a given copier, the copy is made with CopyPath, with true passed as its third
    // argument.
    if (!m_copier)
        m_copier = [](const QString& from, const QString& to) { return CopyPath(from, to, true); };
}

bool FindingRecorder::StartTempReport()
{
    // A leftover temporary file that cannot be removed fails the start, so its old sections cannot
    // end up in the new report.
    if (GetPathKind(m_strTempReportFile) == kPathFile && !QFile::remove(m_strTempReportFile))
        return false;
    m_nSectionsWritten = 0;
    CIni ini;
    ini.SetFile(m_strTempReportFile);
    // Success is judged only by whether the file exists after SetFile, since nothing is written to
    // it here.
    return GetPathKind(m_strTempReportFile) == kPathFile;
}

bool FindingRecorder::WriteHandOffEye(const QString& eyeName)
{
    CIni ini;
    ini.SetFile(m_strHandOffFile);
    return ini.WriteString(kQelo, QStringLiteral("typename"), eyeName);
}

bool FindingRecorder::WriteHandOff(const FindingHandOff& handOff)
{
    CIni ini;
    ini.SetFile(m_strHandOffFile);
    const std::pair<const char*, const QString*> values[] = {
        { "typelocation", &handOff.location },
        { "typecolor", &handOff.colour },
        { "typeshape", &handOff.shape },
        { "typesymp", &handOff.texts.symptom },
        { "typeresult", &handOff.texts.result },
        { "typerecommand", &handOff.texts.recommend },
        { "typerecommand1", &handOff.texts.recommend1 },
        { "organpath", &handOff.organPath },
    };
    CIni::Batch batch(ini);
    bool ok = true;
    for (const auto& [key, value] : values)
        ok = ini.WriteString(kQelo, QLatin1String(key), *value) && ok;
    return batch.Commit() && ok;
}

ZoneTexts FindingRecorder::ReadHandOffTexts() const
{
    CIni ini;
    ini.SetFile(m_strHandOffFile);
    return { ini.GetString(kQelo, QStringLiteral("typesymp")),
        ini.GetString(kQelo, QStringLiteral("typeresult")),
        ini.GetString(kQelo, QStringLiteral("typerecommand")),
        ini.GetString(kQelo, QStringLiteral("typerecommand1")) };
}

bool FindingRecorder::WriteReportHeader(const ReportHeader& header)
{
    CIni ini;
    ini.SetFile(m_strTempReportFile);
    CIni::Batch batch(ini);
    bool ok = ini.WriteString(kReportType, QStringLiteral("Type"), header.type);
    // TypeInt is written as 0 whatever the header's type is.
    ok = ini.WriteInt(kReportType, QStringLiteral("TypeInt"), 0) && ok;
    // The date is stored as a two-digit day, a two-digit month and a four-digit year, separated by
    // slashes.
    const std::pair<const char*, QString> values[] = {
        { "imagelocation1", header.rightImage },
        { "imagelocation2", header.leftImage },
        { "username", header.userName },
        { "Clientphoto", header.clientPhoto },
        { "Clientname", header.clientName },
        { "date", header.date.toString(QStringLiteral("dd/MM/yyyy")) },
    };
    for (const auto& [key, value] : values)
        ok = ini.WriteString(kReportType, QLatin1String(key), value) && ok;
    return batch.Commit() && ok;
}

bool FindingRecorder::WriteFinding(int number, const Finding& finding)
{
    CIni ini;
    ini.SetFile(m_strTempReportFile);
    const QString section = FindingSection(number);
    const std::pair<const char*, const QString*> values[] = {
        { "eye", &finding.eye },
        { "location", &finding.location },
        { "color", &finding.colour },
        { "shape", &finding.shape },
        { "detail1", &finding.texts.symptom },
        { "detail2", &finding.texts.result },
        { "recommend", &finding.texts.recommend },
        { "recommend1", &finding.texts.recommend1 },
    };
    CIni::Batch batch(ini);
    bool ok = true;
    for (const auto& [key, value] : values)
        ok = ini.WriteString(section, QLatin1String(key), *value) && ok;
    ok = batch.Commit() && ok;
    // The mark grows even when a write failed, so FinishReport still deletes a partly written
    // section. Writing report2 and then report0 leaves the mark at 3.
    m_nSectionsWritten = std::max(m_nSectionsWritten, number + 1);
    return ok;
}

QString FindingRecorder::FreeReportName() const
{
    QDateTime time = m_clock();
    // Names start at the clock's present second and move on one second per taken name, so if
    // 12:00:05 is taken, 12:00:06 is tried next. After kMaxNameTries taken names an empty path is
    // returned.
    for (int i = 0; i < kMaxNameTries; ++i, time = time.addSecs(1)) {
        const QString path = m_strReportFolder + QLatin1Char('/')
            + time.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".rpt");
        if (GetPathKind(path) == kPathMissing)
            return path;
    }
    return {};
}

QString FindingRecorder::FinishReport(int count, bool automatic, const QString& comment,
    const QString& comment2, const QString& comment3)
{
    CIni ini;
    ini.SetFile(m_strTempReportFile);
    const QString section = QStringLiteral("Comment");
    CIni::Batch batch(ini);
    bool ok = ini.WriteString(section, QStringLiteral("comment"), comment);
    if (!automatic) {
        ok = ini.WriteString(section, QStringLiteral("comment2"), comment2) && ok;
        ok = ini.WriteString(section, QStringLiteral("comment3"), comment3) && ok;
    }
    ok = ini.WriteInt(kReportType, QStringLiteral("count"), count) && ok;
    // With 5 sections written and a count of 3, report3 and report4 are deleted. A negative count
    // counts as 0, so every written section is deleted.
    for (int number = std::max(count, 0); number < m_nSectionsWritten; ++number)
        ok = ini.DeleteSection(FindingSection(number)) && ok;
    // Stored before the copy is made from the file.
    ok = batch.Commit() && ok;
    if (!ok)
        return {};
    // The mark is lowered only after a successful commit, so after a failed finish the next finish
    // deletes the same stale sections again.
    m_nSectionsWritten = std::max(count, 0);

    const QString reportFile = FreeReportName();
    // When no free name is found or the copy fails, the result is empty, but the temporary file
    // already holds the comments and the count.
    if (reportFile.isEmpty() || !m_copier(m_strTempReportFile, reportFile))
        return {};
    return reportFile;
}

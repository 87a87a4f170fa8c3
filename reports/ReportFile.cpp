/*
 * These functions read a report INI through CIni. They return its kind and its finding sections,
 * derive the page and twin paths from the report path, and format stored texts, photo times and
 * picture addresses for the pages. They also pick the client photo and list a folder's report
 * files. None of them writes the report: OpenReportForReading points the CIni at an empty name
 * when the file is absent.
 */
#include "reports/ReportFile.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "platform/files/FileSearch.h"
#include "platform/profile/Profile.h"
#include "platform/tooltip/HtmlEscape.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

// PageForm and TwinForm both use this replacement for every CR LF.
const QString kBreak = QStringLiteral("<br/>\r\n");

// Replaces a path's ending when it is `from` (any letter case), otherwise appends `to`.
QString ReplaceEnding(const QString& path, QLatin1String from, QLatin1String to)
{
    // "a.RPT" gives "a.html", while "a.bak" gives "a.bak.html".
    if (path.endsWith(from, Qt::CaseInsensitive))
        return path.left(path.size() - from.size()) + to;
    return path + to;
}

} // namespace

QString ReportValue(const CIni& report, const char* section, const char* key)
{
    return report.GetString(QLatin1String(section), QLatin1String(key));
}

void OpenReportForReading(CIni& ini, const QString& reportPath)
{
    // isFile is false for a folder as well as for a missing path, so both read as no file.
    ini.SetFile(QFileInfo(reportPath).isFile() ? reportPath : QString());
}

int ReportTypeInt(const CIni& report)
{
    return report.GetInt(QLatin1String(ReportKeys::kTypeSection), QStringLiteral("TypeInt"), -1);
}

int ReportKindByTypeWords(const QString& type, int typeInt, const QString& irisWord,
    const QString& skinWord, const QString& hairWord)
{
    // Every test is checked, so type equal to irisWord with typeInt 2 gives kReportHair; with no
    // match the result is kReportNone.
    int kind = kReportNone;
    if (type == irisWord || typeInt == kReportIris)
        kind = kReportIris;
    if (type == skinWord || typeInt == kReportSkin)
        kind = kReportSkin;
    if (type == hairWord || typeInt == kReportHair)
        kind = kReportHair;
    return kind;
}

QString FindingSectionName(int k)
{
    // The number is not padded: finding 10 is "report10".
    return QStringLiteral("report") + QString::number(k);
}

std::vector<int> ReportFindingNumbers(const CIni& report)
{
    const int count
        = report.GetInt(QLatin1String(ReportKeys::kTypeSection), QStringLiteral("count"), 0);
    std::vector<int> numbers;
    if (count <= 0)
        return numbers;
    // The sections present bound the work, whatever count says.
    for (const QString& name : profile::ReadSectionNames(report.GetFile())) {
        if (!name.startsWith(QLatin1String("report"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // mid(6) drops the six letters of "report". The round trip through FindingSectionName then
        // rejects forms such as "report07" or "report+3", which toInt would still read as 7 and 3.
        const int k = name.mid(6).toInt(&ok);
        if (ok && k >= 0 && k < count
            && FindingSectionName(k).compare(name, Qt::CaseInsensitive) == 0)
            numbers.push_back(k);
    }
    std::sort(numbers.begin(), numbers.end());
    // Sections differing only in case, such as "report3" and "REPORT3", would add 3 twice; unique
    // keeps one.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

bool IsRightEyeFinding(const CIni& report, int k)
{
    // The comparison is case-sensitive, so "Right" counts as the left eye.
    return report.GetString(FindingSectionName(k), QStringLiteral("eye")) == QLatin1String("right");
}

QString ReportPagePath(const QString& reportPath)
{
    return ReplaceEnding(reportPath, QLatin1String(".rpt"), QLatin1String(".html"));
}

QString ReportTwinPath(const QString& pagePath)
{
    return ReplaceEnding(pagePath, QLatin1String(".html"), QLatin1String(".txt"));
}

QString PhotoTime(const QString& picturePath)
{
    if (picturePath.isEmpty())
        return {};
    const QFileInfo info(picturePath);
    if (!info.exists())
        return {};
    // This is the file's last change time, not a time stored in the picture. Hour 9 and minute 5
    // give "9:05".
    const QDateTime time = info.lastModified().toLocalTime();
    return QStringLiteral("%1:%2 %3/%4, %5")
        .arg(time.time().hour())
        .arg(time.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(time.date().day())
        .arg(time.date().month())
        .arg(time.date().year());
}

QString PageForm(const QString& text)
{
    // Escaping comes first so that the inserted "<br/>" stays markup; a lone LF is not a CR LF and
    // stays as it is.
    QString form = HtmlEscape(text);
    form.replace(kCrLf, kBreak);
    return form;
}

QString TwinForm(const QString& text)
{
    QString form = text;
    form.replace(kCrLf, kBreak);
    return form;
}

QString PictureAddress(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("file:///");
    // The file URL is percent-encoded and then HTML-escaped, so an "&" in it cannot end the src
    // attribute.
    return HtmlEscape(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

QString ChooseClientPhoto(
    const QString& photo, const QString& sex, const QString& dataFolder, const CIni& language)
{
    if (QFileInfo(photo).isFile())
        return photo;
    const QString maleWord
        = language.GetString(QStringLiteral("EditClientDlg"), QStringLiteral("male"));
    // When the language has no male word, every client without a photo gets the female face.
    const bool male = !maleWord.isEmpty() && sex == maleWord;
    return dataFolder
        + (male ? QStringLiteral("/maleuser.jpg") : QStringLiteral("/femaleuser.jpg"));
}

QStringList ListReportFiles(const QString& reportFolder, bool& found)
{
    const std::vector<FileEntry> entries = FindFiles(reportFolder + QStringLiteral("/*.rpt"));
    // found is set before filtering, so a folder holding only hidden ".rpt" files gives found true
    // and an empty list.
    found = !entries.empty();
    QStringList names;
    for (const FileEntry& entry : entries)
        if (!entry.folder && !entry.hidden)
            names.append(entry.name);
    return names;
}

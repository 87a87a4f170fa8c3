#pragma once
// The report file: one INI file per saved analysis, "<14 digits>.rpt" in the client's report
// folder, and the rules that every reader of it shares (kind, findings, page and twin paths, the
// texts that its pages show).
//
// Writers (the iris, skin and hair analyses) fill it through CIni; readers never create it: a
// report that is not there reads as no file, every key as its default.
#include <QString>
#include <QStringList>
#include <vector>

class CIni;

// The report's kind, from [ReportType] TypeInt (the report dialog) or the browser's own rule.
enum ReportKind : int {
    kReportNone = -1,
    kReportIris = 0,
    kReportSkin = 1,
    kReportHair = 2,
};

namespace ReportKeys {
inline constexpr char kTypeSection[] = "ReportType";
inline constexpr char kCommentSection[] = "Comment";
inline constexpr char kResultSection[] = "Result";
} // namespace ReportKeys

// Reads [section] key of the report (an empty default).
QString ReportValue(const CIni& report, const char* section, const char* key);

// Points ini at the report when it is there, and at no file otherwise, so reading a report
// that went missing creates nothing.
void OpenReportForReading(CIni& ini, const QString& reportPath);

// [ReportType] TypeInt, -1 when absent.
int ReportTypeInt(const CIni& report);

// The kind by the browser's rule: Type equal to the language's iris/skin/hair word, or TypeInt
// 0/1/2; a later test that holds wins over an earlier one.
int ReportKindByTypeWords(const QString& type, int typeInt, const QString& irisWord,
    const QString& skinWord, const QString& hairWord);

// "report0", "report1" ...: the section of finding k.
QString FindingSectionName(int k);

// The finding numbers k = 0 .. count-1 whose section is in the file, in order. count is
// [ReportType] count (0 when absent or negative); a count beyond the sections present costs
// nothing, and numbers without a section are skipped.
std::vector<int> ReportFindingNumbers(const CIni& report);

// Whether finding k is of the right eye: its eye exactly "right"; any other is the left eye's.
bool IsRightEyeFinding(const CIni& report, int k);

// The page of a report: its path with the extension ".rpt" (any letter case) replaced by
// ".html", or ".html" appended when it has another; never the report's own path.
QString ReportPagePath(const QString& reportPath);
// The text twin of a page: ".html" at the end replaced by ".txt", or ".txt" appended.
QString ReportTwinPath(const QString& pagePath);

// The picture file's last change in local time as "hour:minute day/month, year" (minutes with
// two digits, the rest unpadded); empty when the file is not there.
QString PhotoTime(const QString& picturePath);

// A stored text as the page shows it: HTML-escaped, every line break as "<br/>" CR LF.
QString PageForm(const QString& text);
// A stored text as the twin holds the findings' texts: not escaped, every CR LF as "<br/>" CR LF.
QString TwinForm(const QString& text);
// A picture path as an image address for the page: an escaped file URL ("file:///" for none).
QString PictureAddress(const QString& path);

// The client photo for the page: the photo when it is a file, otherwise the default face of the
// data folder, "maleuser.jpg" when sex equals the language's [EditClientDlg] male exactly (and
// that word is there), "femaleuser.jpg" for any other text.
QString ChooseClientPhoto(
    const QString& photo, const QString& sex, const QString& dataFolder, const CIni& language);

// The report files of a report folder ("*.rpt", no folders, no hidden files), sorted by name
// without regard to case. found is false when the search found nothing at all.
QStringList ListReportFiles(const QString& reportFolder, bool& found);

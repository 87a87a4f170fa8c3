/*
 * Writes the two parts of an iris report's body. WriteIrisImages writes both eyes' file names,
 * photo times and pictures, followed by a rule. WriteIrisFindings writes the overall comment with
 * its further comments, then the findings in two columns: right-eye findings in the first and the
 * rest in the second. Each part opens its own PageText on the page path and flushes it. Only the
 * findings part writes to the text twin, through WriteFindingBlock, which gives one finding's
 * bordered table and twin lines.
 */
#include "reports/IrisReportBody.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"

namespace {

// One finding's table, and its lines in the twin.
void WriteFindingBlock(PageText& text, const PageValues& values, const CIni& language,
    const CIni& report, int k, bool rightColumn, int number)
{
    const QString section = FindingSectionName(k);

    text << "<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" "
            "cellspacing=\"1\">\r\n"
         << "<tbody>\r\n<tr>\r\n";
    // The right eye's column has a blank before the colon, the other none.
    text << "<td>" << PageLabel(language, "string_item") << (rightColumn ? " : " : ": ")
         << values.Data(QString::number(number)) << "</td>";
    // The twin always uses " : ", whichever column the finding is in, unlike the page line above.
    text.Twin(TwinLabel(language, "string_item") + QStringLiteral(" : ") + QString::number(number)
        + kCrLf);

    // The zone text uses " : " as its separator in both columns, while the comparison page passes
    // ": ".
    const QString zone = FindingZoneText(language, report, k, rightColumn, QStringLiteral(" : "));
    text << "</tr>\r\n<tr>\r\n"
         << "<td>" << PageForm(zone) << "</td>\r\n";
    text.Twin(zone + kCrLf);

    const std::pair<const char*, const char*> cells[] = {
        { "string_symptom", "detail1" },
        { "string_result", "detail2" },
        { "string_recommend", "recommend" },
        { "string_recommend1", "recommend1" },
    };
    // The twin line is written before the page cell. Both take the same stored value, formatted by
    // TwinForm for the twin and by values.Text for the page.
    for (const auto& [labelKey, key] : cells) {
        const QString stored = report.GetString(section, QLatin1String(key));
        text.Twin(
            TwinLabel(language, labelKey) + QStringLiteral(" : \r\n") + TwinForm(stored) + kCrLf);
        text << "</tr>\r\n<tr>\r\n"
             << "<td>" << PageLabel(language, labelKey) << " : \r\n"
             << kListOpen << values.Text(stored) << "</ul>"
             << "</td>\r\n";
    }
    text << "</tr>\r\n"
         << "</tbody>\r\n</table>\r\n";
}

} // namespace

void WriteIrisImages(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction)
{
    const PageValues values(direction);
    // imagelocation1 holds the right eye and imagelocation2 the left, matching the order of the
    // labels and pictures below.
    const QString right = ReportValue(report, ReportKeys::kTypeSection, "imagelocation1");
    const QString left = ReportValue(report, ReportKeys::kTypeSection, "imagelocation2");
    const auto opener = [&](const char* key) {
        return QStringLiteral("<td style=\"width: 50%;\">") + PageLabel(language, key)
            + QStringLiteral(": ");
    };

    PageText text(pagePath, direction);
    text << kPlainTable << "<tbody>\r\n<tr>\r\n";
    text << opener("righteyefile") << values.FileName(right) << "</td>" << opener("lefteyefile")
         << values.FileName(left) << "</td>";
    text << "</tr>\r\n<tr>\r\n";
    text << opener("date") << values.Data(PhotoTime(right)) << "</td>" << opener("date")
         << values.Data(PhotoTime(left)) << "</td>";
    text << "</tr>\r\n<tr>\r\n";
    // Both pictures sit in one row at 320 by 240, the right eye first, under their name and date
    // cells.
    for (const QString& picture : { right, left })
        text << "<td style=\"text-align: left; width: 50%;\">\r\n"
             << "<img border=\"0\" alt=\"\" src=\"" << PictureAddress(picture)
             << "\" width=\"320\" height=\"240\"/></td>";
    text << "</tr>\r\n</tbody>\r\n</table>\r\n" << kRule;
    text.Flush();
}

void WriteIrisFindings(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction)
{
    const PageValues values(direction);
    PageText text(pagePath, direction);

    // The comment table, its twin line and the further comments all depend on this comment.
    // Without it, comment2 and comment3 are not written even when they are set.
    const QString comment = ReportValue(report, ReportKeys::kCommentSection, "comment");
    if (!comment.isEmpty()) {
        text.Twin(comment + kCrLf);
        text << kPlainTable << "<tbody>\r\n<tr>\r\n"
             << "<td>" << PageLabel(language, "wholerecommend") << "</td>"
             << "</tr>\r\n<tr>\r\n"
             << "<td>" << kListOpen << values.Text(comment) << "</ul>"
             << "</td>\r\n";
        const std::pair<const char*, const char*> further[] = {
            { "comment2", "recommend4" },
            { "comment3", "recommend5" },
        };
        // Each further comment that is set adds a label row and a value row; its label is looked
        // up in the AnalysisDlg section.
        for (const auto& [key, labelKey] : further) {
            const QString more = ReportValue(report, ReportKeys::kCommentSection, key);
            if (more.isEmpty())
                continue;
            text.Twin(more + kCrLf);
            text << "</tr>\r\n"
                 << "<tr>\r\n<td>" << PageLabel(language, labelKey, "AnalysisDlg") << " :</td>"
                 << "</tr>\r\n<tr>\r\n"
                 << "<td>" << kListOpen << values.Text(more) << "</ul>"
                 << "</td>\r\n";
        }
        text << "</tr>\r\n</tbody>\r\n</table>\r\n<br/>\r\n";
    }

    // Each finding's eye is read once into rightEye, so both column passes use the same answer.
    const std::vector<int> findings = ReportFindingNumbers(report);
    std::vector<bool> rightEye;
    rightEye.reserve(findings.size());
    for (int k : findings)
        rightEye.push_back(IsRightEyeFinding(report, k));

    text << kPlainTable << "<tbody>\r\n<tr>\r\n"
         << "<td style=\"width: 50%;\" valign=\"top\">\r\n";
    // Each column numbers from 1. With findings on the right, left and right eyes, the first
    // column shows items 1 and 2 and the second shows item 1.
    int number = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        if (rightEye[i])
            WriteFindingBlock(text, values, language, report, findings[i], true, ++number);
    text << "</td>\r\n<td style=\"width: 50%;\" valign=\"top\">\r\n";
    number = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        if (!rightEye[i])
            WriteFindingBlock(text, values, language, report, findings[i], false, ++number);
    text << "</td>\r\n</tr>\r\n</tbody>\r\n</table>\r\n";
    text.Flush();
}

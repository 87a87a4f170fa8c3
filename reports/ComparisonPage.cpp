/*
 * Writes the comparison page in two steps. WriteUnicodeFile first writes the doctype line. A
 * PageText on the same path then writes the html element, the head, the optional comment table and
 * one table per finding of the chosen eye, and Flush ends the writing. Values are formatted by
 * PageValues for the direction that the language index gives, and labels come from the language
 * file through PageLabel.
 */
#include "reports/ComparisonPage.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"

void WriteComparisonPage(const QString& pagePath, const CIni& language, int languageIndex,
    const CIni& report, ComparedEye eye)
{
    // An empty path writes nothing, not even the doctype.
    if (pagePath.isEmpty())
        return;
    // A copy is passed, so whatever WriteUnicodeFile does with its argument leaves pagePath as
    // given.
    QString path = pagePath;
    WriteUnicodeFile(path, QStringLiteral("<!DOCTYPE html PUBLIC \"HTML 4.01 Transitional\">\r\n"));

    const PageDirection direction = PageDirectionFor(languageIndex);
    const PageValues values(direction);
    PageText text(pagePath, direction);
    text << PageHtmlElement(languageIndex) << "<head>\r\n"
         << "<meta content=\"text/html; charset=utf-8\" http-equiv=\"content-type\"/>\r\n"
         << "\t<title>Analysis Report</title>\r\n"
         << "</head>\r\n"
         << "<body>\r\n"
         << "\t<table style=\"text-align: left; width: 650px;\" border=\"0\" cellpadding=\"2\" "
            "cellspacing=\"2\">\r\n"
         << "\t\t<tbody>\r\n"
         << "\t\t\t<tr>\r\n"
         << "\t\t\t\t<td>\r\n";

    // The check is made on the formatted value, and the comment table appears only when that value
    // is not empty.
    const QString comment
        = values.Text(ReportValue(report, ReportKeys::kCommentSection, "comment"));
    if (!comment.isEmpty())
        text << kPlainTable << "<tbody>\r\n<tr>\r\n"
             << "<td>" << PageLabel(language, "comment") << "</td>"
             << "</tr>\r\n<tr>\r\n"
             << "<td>" << comment << "</td>\r\n"
             << "</tr>\r\n</tbody>\r\n</table>\r\n";

    text << kPlainTable << "<tbody>\r\n<tr>\r\n"
         << "<td valign=\"top\">\r\n";
    // With Right, only right-eye findings pass; with Left, every other finding passes.
    const bool rightEye = eye == ComparedEye::Right;
    // Numbering counts only the findings written. With findings 2, 5 and 7, where only 5 is a
    // left-eye finding, the right page shows items 1 and 2.
    int number = 0;
    for (int k : ReportFindingNumbers(report)) {
        if (IsRightEyeFinding(report, k) != rightEye)
            continue;
        const QString section = FindingSectionName(k);
        const auto value
            = [&](const char* key) { return report.GetString(section, QLatin1String(key)); };
        const auto entry = [&](const char* labelKey, const char* key) {
            return PageLabel(language, labelKey) + QStringLiteral(": ") + values.Text(value(key));
        };
        // The zone line comes first, then the symptom, the result and both recommendations, each
        // in its own row below the item number.
        const QString rows[] = {
            PageForm(FindingZoneText(language, report, k, rightEye, QStringLiteral(": "))),
            entry("string_symptom", "detail1"),
            entry("string_result", "detail2"),
            entry("string_recommend", "recommend"),
            entry("string_recommend1", "recommend1"),
        };
        text << "<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" "
                "cellspacing=\"1\">\r\n"
             << "<tbody>\r\n<tr>\r\n"
             << "<td>" << PageLabel(language, "string_item") << ": "
             << values.Data(QString::number(++number)) << "</td>";
        // Each row closes the previous tr before opening its own, so the tr opened for the item
        // number is closed by the first row.
        for (const QString& row : rows)
            text << "</tr>\r\n<tr>\r\n"
                 << "<td>" << row << "</td>\r\n";
        text << "</tr>\r\n"
             << "</tbody>\r\n</table>\r\n";
    }
    text << "</td>\r\n</tr>\r\n</tbody>\r\n</table>\r\n";

    text << "\t\t\t\t</td>\r\n"
         << "\t\t\t</tr>\r\n"
         << "\t\t</tbody>\r\n"
         << "\t</table>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
    text.Flush();
}

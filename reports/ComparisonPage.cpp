#include "reports/ComparisonPage.h"

#include "platform/tooltip/HtmlEscape.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"
#include "shell/CIni.h"
#include "shell/FileHelpers.h"

void WriteComparisonPage(const QString& pagePath, const CIni& language, int languageIndex,
    const CIni& report, ComparedEye eye)
{
    if (pagePath.isEmpty())
        return;
    const auto label = [&](const char* key) {
        return language.GetString(QStringLiteral("ReportViewDlg"), QLatin1String(key));
    };
    QString path = pagePath;
    WriteUnicodeFile(path, QStringLiteral("<!DOCTYPE html PUBLIC \"HTML 4.01 Transitional\">\r\n"));

    PageText text(pagePath);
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

    const QString comment = PageForm(ReportValue(report, ReportKeys::kCommentSection, "comment"));
    if (!comment.isEmpty())
        text << kPlainTable << "<tbody>\r\n<tr>\r\n"
             << "<td>" << HtmlEscape(label("comment")) << "</td>"
             << "</tr>\r\n<tr>\r\n"
             << "<td>" << comment << "</td>\r\n"
             << "</tr>\r\n</tbody>\r\n</table>\r\n";

    text << kPlainTable << "<tbody>\r\n<tr>\r\n"
         << "<td valign=\"top\">\r\n";
    const QString title =
        label(eye == ComparedEye::Right ? "string_righteyeanalysis" : "string_lefteyeanalysis");
    int number = 0;
    for (int k : ReportFindingNumbers(report)) {
        const QString section = FindingSectionName(k);
        const auto value = [&](const char* key) {
            return report.GetString(section, QLatin1String(key));
        };
        const bool right = value("eye") == QLatin1String("right");
        if (right != (eye == ComparedEye::Right))
            continue;
        const QString zone = title + QStringLiteral(": ") + value("location") + label("string_area")
            + value("shape") + label("string_shape") + value("color");
        const QString rows[] = {
            PageForm(zone),
            HtmlEscape(label("string_symptom")) + QStringLiteral(": ") + PageForm(value("detail1")),
            HtmlEscape(label("string_result")) + QStringLiteral(": ") + PageForm(value("detail2")),
            HtmlEscape(label("string_recommend")) + QStringLiteral(": ")
                + PageForm(value("recommend")),
            HtmlEscape(label("string_recommend1")) + QStringLiteral(": ")
                + PageForm(value("recommend1")),
        };
        text << "<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" "
                "cellspacing=\"1\">\r\n"
             << "<tbody>\r\n<tr>\r\n"
             << "<td>" << HtmlEscape(label("string_item")) << ": " << QString::number(++number)
             << "</td>";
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

/*
 * Writes a hair report's body through one PageText on the page path: a picture table for each of
 * the four views, Hair1 to Hair4 in order, then a bordered table of the three results. Only the
 * results also go to the text twin, each as a label line followed by a value line. The view names
 * and photo times appear on the page alone.
 */
#include "reports/HairReportBody.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"

void WriteHairReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction)
{
    const PageValues values(direction);
    const QString photoDate = PageLabel(language, "photodate");

    PageText text(pagePath, direction);
    const std::pair<const char*, const char*> views[] = { { "Hair1", "hair1" },
        { "Hair2", "hair2" }, { "Hair3", "hair3" }, { "Hair4", "hair4" } };
    for (const auto& [pictureKey, labelKey] : views) {
        // A view with no stored picture still gets its table, built from whatever the empty value
        // yields.
        const QString picture = ReportValue(report, ReportKeys::kTypeSection, pictureKey);
        text << kPlainTable << "<tbody>\r\n<tr>\r\n";
        text << "<td style=\"width: 30%; vertical-align: top;\"><img style=\"width: 160px; "
                "height: 120px;\" alt=\"\" src=\""
             << PictureAddress(picture) << "\"/></td>";
        text << "<td style=\"vertical-align: top; width: 70%;\">\r\n"
             << kPlainTable << "<tbody>\r\n";
        text << "<tr>\r\n<td>\r\n"
             << PageLabel(language, labelKey) << ": " << values.FileName(picture)
             << "</td>\r\n</tr>\r\n";
        text << "<tr>\r\n<td>\r\n"
             << photoDate << ": " << values.Data(PhotoTime(picture)) << "</td>\r\n</tr>\r\n";
        text << "</tbody>\r\n</table>\r\n</td>\r\n</tr>\r\n</tbody>\r\n</table>\r\n";
    }

    text << "<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" "
            "cellspacing=\"2\">\r\n"
         << "<tbody>\r\n<tr>\r\n";
    const std::pair<const char*, const char*> results[] = {
        { "string_haircondition", "Analysis" },
        { "string_hairtreatment", "Treatment" },
        { "string_products", "Product" },
    };
    // The first result reuses the tr opened with the table and each later result opens its own.
    // Every result closes its row, so the rows stay balanced.
    bool first = true;
    for (const auto& [labelKey, key] : results) {
        if (!first)
            text << "<tr>\r\n";
        first = false;
        const QString value = ReportValue(report, ReportKeys::kResultSection, key);
        text << "<td>" << PageLabel(language, labelKey) << " : " << kListOpen << "\r\n";
        // The twin gets the label line right after the page label and the value line after the
        // value, so page and twin keep the same order.
        text.Twin(TwinLabel(language, labelKey) + kCrLf);
        text << values.Text(value) << "</ul></td>\r\n</tr>\r\n";
        text.Twin(TwinForm(value) + kCrLf);
    }
    text << "</tbody>\r\n</table>\r\n";
    text.Flush();
}

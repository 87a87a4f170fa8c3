/*
 * Writes one block per entry of kAreas, in table order, appending HTML to the page and condition,
 * treatment and comment lines to the text twin through one PageText. For each area it reads the
 * picture, condition and treatment from the type section and the comment from the comment section,
 * then writes a two-cell table: the picture, drawn 160 by 120, on the left and a bordered inner
 * table of rows on the right. Labels come from the language file and values pass through
 * PageValues, so the page's direction decides how they are set. Flush is called once, after the
 * last area.
 */
#include "reports/SkinReportBody.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"

namespace {

// The report-file keys of one skin area and the language-file key of its name.
struct SkinArea
{
    // Key of the picture's file name in the type section.
    const char* picture;
    const char* condition;
    const char* treatment;
    const char* comment; // in [Comment]
    const char* label; // in [ReportViewDlg]
};

// The skin writer stores "Forehead..." where the readers ask for "ForeHead...": keys match
// without regard to case, so both name the same value.
const SkinArea kAreas[] = {
    { "ForeHeadImage", "ForeHeadCondition", "ForeHeadTreatment", "ForeHeadComment", "forehead" },
    { "CanthusImage", "CanthusCondition", "CanthusTreatment", "CanthusComment", "canthus" },
    { "FaceImage", "FaceCondition", "FaceTreatment", "FaceComment", "face" },
    { "NoseImage", "NoseCondition", "NoseTreatment", "NoseComment", "nose" },
    { "ChinImage", "ChinCondition", "ChinTreatment", "ChinComment", "chin" },
    { "BodyImage", "BodyCondition", "BodyTreatment", "BodyComment", "body" },
};

} // namespace

// Each area's picture name feeds three places: the image address (PictureAddress), the file name
// shown beside the area's name, and the photo time (PhotoTime).
void WriteSkinReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction)
{
    // Made once and reused for every value of every area.
    const PageValues values(direction);
    // The photo date label is the same for every area, so it is looked up once, outside the loop.
    const QString photoDate = PageLabel(language, "photodate");
    // Closes one inner row and opens the next, so each field after the first starts a row of its
    // own; the last row is closed after the comment.
    constexpr char kRowBreak[] = "\t\t\t\t\t\t</tr>\r\n\t\t\t\t\t\t<tr>\r\n";
    constexpr char kCell[] = "\t\t\t\t\t\t\t<td>";

    PageText text(pagePath, direction);
    // The order of kAreas is the order of the blocks on the page and of the lines in the twin.
    for (const SkinArea& area : kAreas) {
        const QString picture = ReportValue(report, ReportKeys::kTypeSection, area.picture);
        const QString condition = ReportValue(report, ReportKeys::kTypeSection, area.condition);
        const QString treatment = ReportValue(report, ReportKeys::kTypeSection, area.treatment);
        const QString comment = ReportValue(report, ReportKeys::kCommentSection, area.comment);

        text << kPlainTable << "\t<tbody>\r\n"
             << "\t\t<tr>\r\n";
        text << "\t\t\t<td style=\"width: 30%; vertical-align: top;\"><img style=\"width: 160px; "
                "height: 120px;\" alt=\"\" src=\""
             << PictureAddress(picture) << "\"/></td>";
        text << "\t\t\t<td style=\"vertical-align: top; width: 70%;\">\r\n"
             << "\t\t\t\t<table style=\"text-align: left; width: 100%;\" border=\"1\" "
                "cellpadding=\"2\" cellspacing=\"2\">\r\n"
             << "\t\t\t\t\t<tbody>\r\n"
             << "\t\t\t\t\t\t<tr>\r\n";

        text << kCell << PageLabel(language, area.label) << " : " << values.FileName(picture)
             << "</td>\r\n";
        // The photo time is taken from the same picture name as the file name above it.
        text << kRowBreak << kCell << photoDate << " : " << values.Data(PhotoTime(picture))
             << "</td>\r\n";

        // The condition is one chosen name; the twin keeps it as stored.
        text.Twin(TwinLabel(language, "string_skincondition") + QStringLiteral(" : ") + condition
            + kCrLf);
        text << kRowBreak << kCell << PageLabel(language, "string_skincondition") << " : "
             << kListOpen << values.Text(condition) << "</ul></td>\r\n";

        // Unlike the condition, the treatment goes to the twin through TwinForm.
        text.Twin(TwinLabel(language, "string_skintreatment") + QStringLiteral(" : ")
            + TwinForm(treatment) + kCrLf);
        text << kRowBreak << kCell << PageLabel(language, "string_skintreatment") << " : "
             << kListOpen << values.Text(treatment) << "</ul></td>\r\n";

        // The comment has no " : " between label and value, on the page or in the twin, unlike
        // condition and treatment.
        text.Twin(TwinLabel(language, "comment") + TwinForm(comment) + kCrLf);
        text << kRowBreak << kCell << PageLabel(language, "comment") << kListOpen
             << values.Text(comment) << "</ul></td>\r\n";

        // Closes, innermost first, the last row, the inner table, the right cell, the outer row
        // and the outer table; kRule then parts this block from the next.
        text << "\t\t\t\t\t\t</tr>\r\n"
             << "\t\t\t\t\t</tbody>\r\n"
             << "\t\t\t\t</table>\r\n"
             << "\t\t\t</td>\r\n"
             << "\t\t</tr>\r\n"
             << "\t</tbody>\r\n"
             << "</table>\r\n"
             << kRule;
    }
    text.Flush();
}

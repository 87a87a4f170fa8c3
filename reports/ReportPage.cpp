/*
 * One report page and its text twin are written by separate steps that each append and flush their
 * own PageText. WriteReportHead must run first because it starts both files afresh and opens the
 * body and the outer table. The banner, the client and company header and the body for the
 * report's kind follow in order. WriteReportTail closes the outer table and the document.
 */
#include "reports/ReportPage.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "reports/HairReportBody.h"
#include "reports/IrisReportBody.h"
#include "reports/PageText.h"
#include "reports/ReportFile.h"
#include "reports/SkinReportBody.h"

#include <QFileInfo>

namespace {

// The banner's logo and title cells each take a third of the table width.
constexpr char kCentredThird[] = "<td style=\"text-align: center; width: 33%\">";

QString Company(const CIni& company, const char* key)
{
    return company.GetString(QStringLiteral("Company"), QLatin1String(key));
}

} // namespace

QString DataLanguageCode(int language)
{
    static const char* const codes[]
        = { "E", "T", "S", "Sp", "Ma", "Ko", "Ge", "Fr", "Ar", "Por", "Ru", "Cz", "Pol", "Bul" };
    // A language number outside the table falls back to the first code, "E".
    if (language < 0 || language >= int(std::size(codes)))
        language = 0;
    return QLatin1String(codes[language]);
}

QString TitlePicturePath(int kind, int language, const QString& dataFolder)
{
    static const char* const words[] = { "/Iris", "/Skin", "/Hair" };
    if (kind < kReportIris || kind > kReportHair)
        return {};
    return dataFolder + QLatin1String(words[kind]) + DataLanguageCode(language)
        + QStringLiteral(".jpg");
}

QString PageHtmlElement(int language)
{
    // Underscores become hyphens for the lang attribute, so "pt_BR" becomes "pt-BR".
    const QString lang = LanguageFor(language).locale.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral("<html lang=\"") + lang
        + (PageDirectionFor(language) == PageDirection::RightToLeft
                ? QStringLiteral("\" dir=\"rtl\">\r\n")
                : QStringLiteral("\">\r\n"));
}

void WriteReportHead(const QString& pagePath, int language)
{
    // With no path nothing is written, matching PageText::Flush, which also skips an empty path.
    if (pagePath.isEmpty())
        return;
    QString page = pagePath;
    // The page starts with the doctype line and the twin starts empty; every later writer only
    // appends to them.
    WriteUnicodeFile(page, QStringLiteral("<!DOCTYPE html PUBLIC \"HTML 4.01 Transitional\">\r\n"));
    QString twin = ReportTwinPath(pagePath);
    WriteUnicodeFile(twin, QString());

    PageText text(pagePath, PageDirectionFor(language));
    // The outer 794px table and its cell opened here stay open through the banner, header and body
    // until WriteReportTail closes them.
    text << PageHtmlElement(language) << "<head>\r\n"
         << "<meta content=\"text/html; charset=utf-8\" http-equiv=\"content-type\"/>\r\n"
         << "<title>Analysis Report</title>\r\n"
         << "</head>\r\n"
         << "<body>\r\n"
         << "<table style=\"text-align: left; width: 794px;\" border=\"0\" cellpadding=\"2\" "
            "cellspacing=\"2\">\r\n"
         << "<tbody>\r\n"
         << "<tr>\r\n"
         << "<td>\r\n";
    text.Flush();
}

void WriteReportBanner(const QString& pagePath, int language, int kind, const QString& dataFolder,
    const QString& logoPath)
{
    PageText text(pagePath, PageDirectionFor(language));
    text << kPlainTable << "<tbody>\r\n"
         << "<tr>\r\n";
    // A missing logo still gets an empty cell, so the title picture stays in the middle column.
    if (QFileInfo(logoPath).isFile())
        text << kCentredThird << "<img alt=\"\" src=\"" << PictureAddress(logoPath)
             << "\"/></td>\r\n";
    else
        text << kCentredThird << "</td>\r\n";
    text << kCentredThird << "<img alt=\"\" src=\""
         << PictureAddress(TitlePicturePath(kind, language, dataFolder)) << "\"/></td>\r\n";
    text << "</tr>\r\n"
         << "</tbody>\r\n"
         << "</table>\r\n";
    text.Flush();
}

void WriteReportHeader(const QString& pagePath, const CIni& language, const CIni& report,
    const CIni& company, const QString& age, const QString& sex, const QString& photo,
    PageDirection direction)
{
    const PageValues values(direction);
    // The label is escaped here, while the value arrives already formatted by PageValues.
    const auto cell = [&](const char* key, const QString& value) {
        return QStringLiteral("<td>") + PageLabel(language, key) + QStringLiteral(" : ") + value
            + QStringLiteral("</td>\r\n");
    };
    const auto stored
        = [&](const char* key) { return ReportValue(report, ReportKeys::kTypeSection, key); };

    PageText text(pagePath, direction);
    text << kPlainTable << "<tbody>\r\n"
         << "<tr>\r\n";
    text << "<td style=\"width: 20%;\"><img style=\"width: 120px; height: 90px;\" alt=\"\" src=\""
         << PictureAddress(photo) << "\"/><br/>\r\n"
         << "</td>\r\n";

    text << "<td style=\"text-align: left; width: 40%;\">\r\n"
         << kPlainTable << "<tbody>\r\n"
         << "<tr>\r\n";
    text << cell("string_Clientname", values.Text(stored("Clientname")))
         << cell("sex", values.Text(sex));
    text << "</tr>\r\n"
         << "<tr>\r\n";
    text << cell("age", values.Data(age)) << cell("type", values.Text(stored("Type")));
    text << "</tr>\r\n"
         << "<tr>\r\n";
    text << "<td colspan=\"2\">" << PageLabel(language, "reportdate") << " : "
         << values.Data(stored("date")) << "</td>\r\n";
    text << "</tr>\r\n"
         << "</tbody>\r\n"
         << "</table>\r\n"
         << "</td>\r\n";

    text << "<td style=\"text-align: left; width: 40%;\">\r\n";
    const QString name = values.Text(Company(company, "Name"));
    // The company table is written only when the formatted name is non-empty; the address and
    // phone rows are not shown without it.
    if (!name.isEmpty()) {
        text << "<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"1\" "
                "cellspacing=\"1\">\r\n"
             << "<tbody>\r\n"
             << "<tr>\r\n"
             << "<td colspan=\"2\">\r\n"
             << name << "</td>\r\n"
             << "</tr>\r\n";
        // Each row is written even when its values are empty. The two address lines are joined
        // with "<br/>" and the two phones with a space.
        const std::pair<const char*, QString> rows[] = {
            { "companyaddress",
                values.Text(Company(company, "Address1")) + QStringLiteral("<br/>")
                    + values.Text(Company(company, "Address2")) },
            { "companyphone",
                values.Data(Company(company, "Phone1")) + QLatin1Char(' ')
                    + values.Data(Company(company, "Phone2")) },
            { "companyfax", values.Data(Company(company, "Fax")) },
            { "companyemail", values.Data(Company(company, "Email")) },
        };
        for (const auto& [key, value] : rows)
            text << "<tr>\r\n"
                 << "<td valign=\"top\" style=\"white-space: nowrap\">\r\n"
                 << PageLabel(language, key, "CompanyProfile") << " :"
                 << "</td>\r\n"
                 << "<td>\r\n"
                 << value << "</td>\r\n</tr>\r\n";
        text << "</tbody>\r\n"
             << "</table>\r\n";
    }
    text << "</td>\r\n"
         << "</tr>\r\n"
         << "</tbody>\r\n"
         << "</table>\r\n"
         << kRule;
    text.Flush();
}

void WriteReportTail(const QString& pagePath, const CIni& language, PageDirection direction)
{
    // The warning may run over several lines ("|" in the language file).
    const QString warning = TwinLabel(language, "string_warning");
    PageText text(pagePath, direction);
    // These close the cell, row and outer table that WriteReportHead opened.
    text << "</td>\r\n"
         << "</tr>\r\n"
         << "</tbody>\r\n"
         << "</table>\r\n";
    text << "<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" "
            "cellspacing=\"2\"><tr><td>\r\n<font color=\"red\">"
         << PageForm(warning);
    text.Twin(warning + kCrLf);
    text << "</font></td></tr></table>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
    text.Flush();
}

void WriteReportPage(const QString& pagePath, int kind, const ReportPageSources& sources)
{
    const CIni& language = *sources.languageIni;
    const CIni& report = *sources.reportIni;
    const PageDirection direction = PageDirectionFor(sources.language);
    // The order is required: the head truncates both files, and every later step appends after
    // what came before.
    WriteReportHead(pagePath, sources.language);
    WriteReportBanner(pagePath, sources.language, kind, sources.dataFolder, sources.logoPath);
    WriteReportHeader(pagePath, language, report, *sources.companyIni, sources.clientAge,
        sources.clientSex, sources.clientPhoto, direction);
    switch (kind) {
    case kReportIris:
        WriteIrisImages(pagePath, language, report, direction);
        WriteIrisFindings(pagePath, language, report, direction);
        break;
    case kReportSkin:
        WriteSkinReportBody(pagePath, language, report, direction);
        break;
    case kReportHair:
        WriteHairReportBody(pagePath, language, report, direction);
        break;
    // An unknown kind writes no body, but the page still gets its head, banner, header and tail.
    default:
        break;
    }
    WriteReportTail(pagePath, language, direction);
}

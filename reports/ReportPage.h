#pragma once
// The report page: an HTML 4.01 page generated from a report file each time it is shown, stored
// as UTF-16LE with the byte-order mark, with a plain-text twin beside it (the page path with
// ".txt" for ".html"). Writers append, in this order: head, banner, header, the body of the
// report's kind (IrisReportBody.h, SkinReportBody.h, HairReportBody.h), tail.
//
// Every value taken from the report, the company profile or the language file is HTML-escaped
// on the page; a value's line breaks show as "<br/>". On a right-to-left page each value of the
// report or the company profile is set apart from the labels around it (PageValues), so that it
// keeps its own order. Picture addresses are file URLs.
#include "reports/PageText.h"

#include <QString>

class CIni;

// The language code of data file names: 1 T, 2 S, 3 Sp, 4 Ma, 5 Ko, 6 Ge, 7 Fr, 8 Ar, 9 Por,
// 10 Ru, 11 Cz, 12 Pol, 13 Bul, any other index E.
QString DataLanguageCode(int language);

// The banner's title picture: data folder + "/Iris", "/Skin" or "/Hair" + the language code +
// ".jpg"; empty for a report of no kind.
QString TitlePicturePath(int kind, int language, const QString& dataFolder);

// The page's opening html element: with the language's lang ("zh-CN", "ko", "ar"), so that the
// layout sets its text in that language's faces, and dir="rtl" for a language written right to
// left, so that
// "label : value" reads label first. The writers of such a page leave the side of its text to
// that direction (PageText.h).
QString PageHtmlElement(int language);
// Creates the page and an empty twin (byte-order mark only), replacing what stood there.
void WriteReportHead(const QString& pagePath, int language);
// The logo (when logoPath is a file) and the title picture of the kind.
void WriteReportBanner(const QString& pagePath, int language, int kind, const QString& dataFolder,
    const QString& logoPath);
// Client photo, client data and the company block; the values set apart from the labels on a
// right-to-left page (PageValues).
void WriteReportHeader(const QString& pagePath, const CIni& language, const CIni& report,
    const CIni& company, const QString& age, const QString& sex, const QString& photo,
    PageDirection direction);
// Closes the page with the warning, which also ends the twin.
void WriteReportTail(const QString& pagePath, const CIni& language, PageDirection direction);

// What the report dialog and the report browser hand to the writers.
struct ReportPageSources
{
    int language = 0;
    QString dataFolder; // without a trailing "/"
    QString logoPath; // the logo in use, empty for none
    const CIni* languageIni = nullptr;
    const CIni* reportIni = nullptr;
    const CIni* companyIni = nullptr;
    QString clientAge;
    QString clientSex;
    QString clientPhoto; // already chosen (ChooseClientPhoto)
};

// The whole page of a report of the given kind, writers in order; no body for no kind.
void WriteReportPage(const QString& pagePath, int kind, const ReportPageSources& sources);

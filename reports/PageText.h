#pragma once
// What one page writer adds to a report page and its text twin, gathered in memory and appended
// to both files in one write each when the writer ends. The files end up exactly as if every
// fragment had been appended on its own, at a fraction of the file opens.
#include <QString>

class CIni;

// Which way a page reads: right to left in a language written so (Arabic).
enum class PageDirection { LeftToRight, RightToLeft };
PageDirection PageDirectionFor(int language);

class PageText
{
public:
    PageText(const QString& pagePath, PageDirection direction);

    // Text made at run time: values, labels and markup built around them.
    PageText& operator<<(const QString& markup)
    {
        m_page += markup;
        return *this;
    }
    // The writers' fixed markup. In a right-to-left page its "text-align: left" is left out, so
    // that the text of every table and cell starts at the page's start side (the right) in a
    // browser as in the view; a value never passes here.
    PageText& operator<<(const char* markup)
    {
        if (m_direction == PageDirection::RightToLeft)
            m_page += StartSide(QLatin1String(markup));
        else
            m_page += QLatin1String(markup);
        return *this;
    }
    void Twin(const QString& text) { m_twin += text; }

    // Appends what was gathered to the page and the twin. A failed write is not reported: the
    // page then lacks that part, as a page that cannot be written shows nothing anyway.
    void Flush();

private:
    static QString StartSide(QLatin1String markup);

    QString m_pagePath;
    PageDirection m_direction;
    QString m_page;
    QString m_twin;
};

// The section of the language file that holds the report pages' texts.
inline constexpr char kPageSection[] = "ReportViewDlg";

// A language text of the report pages, escaped for the page. Every label a page shows comes
// from here, so no text of a language file can add markup to a page.
QString PageLabel(const CIni& language, const char* key, const char* section = kPageSection);
// The same text as it stands, for the text twin, which is plain text.
QString TwinLabel(const CIni& language, const char* key, const char* section = kPageSection);

// The values of the report and the company profile as a page shows them: escaped, each line
// break as "<br/>" (PageForm). A right-to-left page sets every value apart from the words around
// it (core/DataText.h), so that a phone number, an address, a date or a Latin name keeps its own
// order among the page's Arabic texts; a left-to-right page shows them exactly as it always has.
class PageValues
{
public:
    explicit PageValues(PageDirection direction)
        : m_direction(direction)
    {
    }
    // Numbers, dates, phone numbers, e-mail addresses: left to right.
    QString Data(const QString& value) const;
    // Names, addresses, words and typed texts: in the direction of their first letter.
    QString Text(const QString& value) const;
    // A picture's file name without its extension.
    QString FileName(const QString& picturePath) const;

private:
    PageDirection m_direction;
};

// The line that places finding k of the report on its eye: the eye's title (right or left),
// separator, the zone, the area word, the shape, the shape word and the colour, all as they
// stand; the page shows it through PageForm.
QString FindingZoneText(
    const CIni& language, const CIni& report, int k, bool rightEye, const QString& separator);

// The fixed markup that opens the page's tables.
inline constexpr char kPlainTable[]
    = "<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" "
      "cellspacing=\"2\">\r\n";
inline constexpr char kListOpen[] = "<ul style=\"margin-top:0;margin-bottom:0;\">";
inline constexpr char kRule[] = "<hr style=\"width: 100%; height: 2px;\"/>\r\n";

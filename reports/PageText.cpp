/*
 * Each page writer collects its markup for the page and its plain text for the twin in one
 * PageText, then calls Flush once. Flush appends both buffers to the files at the page path. The
 * direction chosen for the page affects two things. It decides whether the fixed markup loses its
 * left alignment. It also decides whether the values are wrapped by EmbeddedData or EmbeddedText
 * before PageForm escapes them. Labels are read from the language INI, escaped for the page and
 * left as they stand for the twin.
 */
#include "reports/PageText.h"

#include "core/CIni.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "platform/tooltip/HtmlEscape.h"
#include "reports/ReportFile.h"

PageDirection PageDirectionFor(int language)
{
    return LanguageFor(language).rightToLeft ? PageDirection::RightToLeft
                                             : PageDirection::LeftToRight;
}

PageText::PageText(const QString& pagePath, PageDirection direction)
    : m_pagePath(pagePath)
    , m_direction(direction)
{
}

QString PageText::StartSide(QLatin1String markup)
{
    // Only the exact text with its trailing space is removed, so kPlainTable's style becomes
    // "width: 100%;", while a "text-align: left;" directly before a quote stays.
    QString text = markup;
    text.remove(QLatin1String("text-align: left; "));
    return text;
}

void PageText::Flush()
{
    // An empty path would make the file helpers ask the user for a name.
    if (m_pagePath.isEmpty())
        return;
    // An empty buffer opens no file, so a writer that adds nothing to the twin leaves it
    // untouched.
    if (!m_page.isEmpty()) {
        QString path = m_pagePath;
        AppendTextToFile(path, m_page);
    }
    if (!m_twin.isEmpty()) {
        QString path = ReportTwinPath(m_pagePath);
        AppendTextToFile(path, m_twin);
    }
    // Clearing after the writes keeps a second Flush from appending the same text again.
    m_page.clear();
    m_twin.clear();
}

QString PageValues::Data(const QString& value) const
{
    // The wrapping comes before PageForm, so the wrapped value is escaped and its line breaks
    // become "<br/>" like any other.
    return PageForm(m_direction == PageDirection::RightToLeft ? EmbeddedData(value) : value);
}

QString PageValues::Text(const QString& value) const
{
    return PageForm(m_direction == PageDirection::RightToLeft ? EmbeddedText(value) : value);
}

QString PageValues::FileName(const QString& picturePath) const
{
    // The file name goes through Data, so on a right-to-left page it reads left to right.
    return Data(GetFileNameFromPath(picturePath, false));
}

QString PageLabel(const CIni& language, const char* key, const char* section)
{
    return HtmlEscape(TwinLabel(language, key, section));
}

QString TwinLabel(const CIni& language, const char* key, const char* section)
{
    return language.GetString(QLatin1String(section), QLatin1String(key));
}

QString FindingZoneText(
    const CIni& language, const CIni& report, int k, bool rightEye, const QString& separator)
{
    const QString section = FindingSectionName(k);
    const auto value
        = [&](const char* key) { return report.GetString(section, QLatin1String(key)); };
    // The parts are joined with nothing between them, so any spacing must come from separator, the
    // stored values or the language's words.
    return TwinLabel(language, rightEye ? "string_righteyeanalysis" : "string_lefteyeanalysis")
        + separator + value("location") + TwinLabel(language, "string_area") + value("shape")
        + TwinLabel(language, "string_shape") + value("color");
}

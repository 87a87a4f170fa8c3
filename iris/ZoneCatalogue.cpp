/*
 * Maps chart zones to their data files and organ pictures, and names the zone under the pointer.
 * The free functions hold the fixed tables: a language index picks a file prefix, and a zone id
 * with the client's sex picks a file or picture name, several zones sharing one. ZoneCatalogue
 * joins these with its data folder and keeps each zone name it has read, keyed by file name.
 */
#include "iris/ZoneCatalogue.h"

#include "iris/ChartGeometry.h"
#include "iris/ZoneFile.h"
#include "platform/tooltip/HtmlEscape.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by language index; entry 0 also serves every index outside the table.
const char* const kPrefixes[] = { "ei", "i", "si", "spi", "mai", "koi", "gei", "fri", "ari", "poi",
    "rui", "czi", "poli", "buli" };

QString Sexed(const char* male, const char* female, bool isMale)
{
    return QLatin1String(isMale ? male : female);
}

} // namespace

QString ZoneFilePrefix(int language)
{
    // With 14 entries, index 13 is the last prefix; 14 or any negative index falls back to entry
    // 0.
    const bool known = language >= 1 && language < int(std::size(kPrefixes));
    return QLatin1String(kPrefixes[known ? language : 0]);
}

QString ZoneFilePattern(int language)
{
    return ZoneFilePrefix(language) + QLatin1String("*.dat");
}

void SortZoneFiles(QStringList& names)
{
    // Runs of digits compare by value, everything else letter by letter without case.
    const auto less = [](const QString& a, const QString& b) {
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i].isDigit() && b[j].isDigit()) {
                qsizetype endA = i, endB = j;
                while (endA < a.size() && a[endA].isDigit())
                    ++endA;
                while (endB < b.size() && b[endB].isDigit())
                    ++endB;
                // Leading zeros aside, the longer run is the larger number.
                QStringView numberA = QStringView(a).sliced(i, endA - i);
                QStringView numberB = QStringView(b).sliced(j, endB - j);
                // Stripping stops at one digit, so "000" compares as "0".
                while (numberA.size() > 1 && numberA.front() == u'0')
                    numberA = numberA.sliced(1);
                while (numberB.size() > 1 && numberB.front() == u'0')
                    numberB = numberB.sliced(1);
                if (numberA.size() != numberB.size())
                    return numberA.size() < numberB.size();
                // Runs of equal length compare digit by digit, which is numeric order; equal
                // numbers move both indices past their runs.
                if (const int order = numberA.compare(numberB); order != 0)
                    return order < 0;
                i = endA;
                j = endB;
                continue;
            }
            const QChar ca = a[i].toCaseFolded();
            const QChar cb = b[j].toCaseFolded();
            if (ca != cb)
                return ca < cb;
            ++i;
            ++j;
        }
        // When one name runs out, the shorter remainder sorts first. Names still tied, such as
        // "Ei7" and "ei007", fall back to plain comparison so the order stays strict.
        if ((a.size() - i) != (b.size() - j))
            return (a.size() - i) < (b.size() - j);
        return a < b;
    };
    std::sort(names.begin(), names.end(), less);
}

QString ZoneFileName(int zone, bool male)
{
    if (zone <= kZonePupil || zone > kZoneCount)
        return {};
    switch (zone) {
    case 21:
        return Sexed("21m.dat", "21f.dat", male);
    case 23:
    case 24:
    case 25:
        return QStringLiteral("23.dat");
    case 46:
        return QStringLiteral("14.dat");
    case 49:
    case 50:
        return QStringLiteral("48.dat");
    // Zones 58 and 68 share this case: the sex alone picks 58m.dat or 68f.dat, whichever zone is
    // asked.
    case 58:
    case 68:
        return Sexed("58m.dat", "68f.dat", male);
    case 59:
        return Sexed("59m.dat", "59f.dat", male);
    case 65:
        return Sexed("65m.dat", "65f.dat", male);
    case 77:
        return QStringLiteral("18.dat");
    default:
        // Any other zone in range uses its own number, so zone 7 gives "7.dat".
        return QStringLiteral("%1.dat").arg(zone);
    }
}

QString OrganPictureName(int zone, bool male)
{
    if (zone <= kZonePupil || zone > kZoneCount)
        return {};
    switch (zone) {
    case 14:
    case 46:
        return Sexed("o14male.jpg", "o14female.jpg", male);
    case 18:
    case 77:
        return QStringLiteral("o18.jpg");
    case 19:
    case 62:
    case 70:
        return QStringLiteral("o19.jpg");
    case 21:
        return Sexed("o21male.jpg", "o21female.jpg", male);
    case 22:
        return Sexed("o22male.jpg", "o22female.jpg", male);
    case 23:
    case 24:
    case 25:
        return Sexed("o23male.jpg", "o23female.jpg", male);
    case 48:
    case 49:
    case 50:
        return QStringLiteral("o48.jpg");
    case 53:
        return Sexed("o53m.jpg", "o53f.jpg", male);
    case 58:
    case 68:
        // As with the zone files, the sex alone picks o58.jpg or o68.jpg for both zones.
        return Sexed("o58.jpg", "o68.jpg", male);
    case 60:
    case 69:
        return QStringLiteral("o60.jpg");
    case 63:
        return Sexed("o63male.jpg", "o63female.jpg", male);
    case 64:
    case 65:
    case 66:
    case 80:
        return Sexed("o65male.jpg", "o65female.jpg", male);
    default:
        return QStringLiteral("o%1.jpg").arg(zone);
    }
}

QString ZoneTooltipHtml(const QString& zoneName, const QString& organPicture)
{
    return QStringLiteral("<body bgcolor=lightyellow gfc=pink grad=vert><table ID=Iris>"
                          "<tr valign=middle align=center><td valign=middle align=center>"
                          "<b><font size=14>")
        + HtmlEscape(zoneName) + QStringLiteral("</font></b></td></tr><tr><td><img src = '")
        + HtmlEscape(organPicture) + QStringLiteral("'></td></tr></table></body>");
}

ZoneCatalogue::ZoneCatalogue(const QString& dataFolder, int language, bool male)
    : m_strDataFolder(dataFolder)
    , m_strPrefix(ZoneFilePrefix(language))
    , m_bMale(male)
{
}

QString ZoneCatalogue::ZoneFile(int zone) const
{
    const QString name = ZoneFileName(zone, m_bMale);
    // An empty name stays empty rather than becoming the bare prefix, so callers can test for no
    // file.
    return name.isEmpty() ? QString() : m_strPrefix + name;
}

QString ZoneCatalogue::DataPath(const QString& fileName) const
{
    return m_strDataFolder + QLatin1Char('/') + fileName;
}

QString ZoneCatalogue::GetOrganPicture(int zone, bool showGraphic) const
{
    const QString name = showGraphic ? OrganPictureName(zone, m_bMale) : QString();
    return name.isEmpty() ? QString() : m_strDataFolder + QStringLiteral("/organ/") + name;
}

QString ZoneCatalogue::ReadZoneName(const QString& fileName)
{
    // A zone without a file gives an empty name, which is neither read nor stored.
    if (fileName.isEmpty())
        return {};
    const auto known = m_names.constFind(fileName);
    // A missing file's empty name is stored too, so each file name is read from disk at most once
    // in this catalogue's life.
    if (known != m_names.constEnd())
        return *known;
    const QString name = ReadZoneFileName(DataPath(fileName));
    m_names.insert(fileName, name);
    return name;
}

ZoneCatalogue::Lookup ZoneCatalogue::LookUpZone(
    int zone, bool& clickPending, const QString& pupilText)
{
    // The pupil has no zone file, so the caller's text stands in as its name and any click is
    // dropped.
    if (zone == kZonePupil) {
        clickPending = false;
        return { pupilText, QString() };
    }
    const QString fileName = ZoneFile(zone);
    // The click is checked before any name is read, so a click tick reads no file; the finding
    // file is empty for a zone without one.
    if (clickPending) {
        clickPending = false;
        return { QString(), fileName };
    }
    return { ReadZoneName(fileName), QString() };
}

#pragma once
// Which data file and which organ picture belong to a chart zone, for a chart language and the
// client's sex, and the hover lookup that names the zone under the pointer or hands a pending
// click on to the recording of a finding.
//
// Zone files are "<data folder>/<prefix><file>", the prefix chosen by the language index (ei for
// English and any index outside 1..13); organ pictures are "<data folder>/organ/<file>".
#include <QHash>
#include <QString>
#include <QStringList>

// The zone file prefix of a language index.
QString ZoneFilePrefix(int language);
// The zone text editor's search pattern of a language index ("ei*.dat"); it uses the same prefix
// as the analysis for every language, so both find the same files.
QString ZoneFilePattern(int language);

// Zone file names in the zone text editor's order: numbers by their value ("ei2" before "ei10"),
// letters without regard to case, so the list is the same on every file system.
void SortZoneFiles(QStringList& names);

// The zone's file after the prefix ("7.dat", "21m.dat"); empty for the pupil, outside and ids
// above 84.
QString ZoneFileName(int zone, bool male);
// The zone's organ picture ("o1.jpg", "o14female.jpg"); empty for the pupil, outside and ids
// above 84.
QString OrganPictureName(int zone, bool male);

// The zone tip's HTML: the name above the organ picture, both escaped, so a name or a path can
// never add markup of its own.
QString ZoneTooltipHtml(const QString& zoneName, const QString& organPicture);

class ZoneCatalogue
{
public:
    ZoneCatalogue() = default;
    ZoneCatalogue(const QString& dataFolder, int language, bool male);

    const QString& DataFolder() const { return m_strDataFolder; }
    bool IsMale() const { return m_bMale; }

    // The prefixed file name of a zone, empty for none.
    QString ZoneFile(int zone) const;
    // The path of a file name inside the data folder.
    QString DataPath(const QString& fileName) const;
    // The organ picture path of a zone, whether or not the file exists; empty when pictures are
    // not wanted or the zone has none.
    QString GetOrganPicture(int zone, bool showGraphic) const;

    // The deciphered name of a zone file, or empty when the file is missing. Names are kept
    // once read: the hover names a zone ten times a second.
    QString ReadZoneName(const QString& fileName);

    // One hover tick over a zone. Over the pupil the pupil's text is the name and a pending
    // click is consumed without a finding. Elsewhere a pending click is consumed and, over a
    // zone with a file, handed back as the file to record (with an empty name for this tick);
    // without a click the zone's name is read.
    struct Lookup
    {
        QString name;
        QString findingFile;
    };
    Lookup LookUpZone(int zone, bool& clickPending, const QString& pupilText);

private:
    QString m_strDataFolder;
    QString m_strPrefix = QStringLiteral("ei");
    bool m_bMale = false;
    QHash<QString, QString> m_names;
};

#pragma once
// The readable zone table of one chart language (data/iris/zones.<code>.txt) and the zone data
// files composed from it.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct ZoneRow
{
    QString file; // the part after the prefix and before ".dat": "7", "21m"
    QString name;
    QString area;
    QString ask;
};

struct ZoneTable
{
    // Colour 1..4: how a mark shows (ends the symptom) and the follow-up.
    std::map<int, std::pair<QString, QString>> colours;
    // Mark key (hole, lump, crack): symptom, result and recommendation phrases.
    std::map<QString, QStringList> marks;
    std::vector<ZoneRow> zones;

    const ZoneRow* Find(const QString& file) const;
};

// Whether two tables list the same zone files.
bool SameZoneFiles(const ZoneTable& a, const ZoneTable& b);

// False with a message on stderr when the table cannot be read or a line is malformed.
bool ReadZoneTable(const QString& path, ZoneTable& table);

// Writes <folder>/<prefix><file>.dat for every zone of the table; false when one fails.
bool WriteZoneFiles(const ZoneTable& table, const QString& prefix, const QString& folder);

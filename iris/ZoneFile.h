#pragma once
// A zone data file: the zone's name in [Name] name, and for each iris colour (sections Color1 to
// Color4: light, brown, grey, dark) and kind of mark (hole, lump, crack) four texts: the symptom
// (key hole), the result (hole1), a recommendation (hole2) and a second one (hole3). Every value
// is enciphered with the zone key; a missing value reads as an empty text.
#include <QString>

#include <array>

// The zone files' cipher key.
inline constexpr char kZoneCipherKey[] = "qorvundaple";

inline constexpr int kColourCount = 4; // 1 light, 2 brown, 3 grey, 4 dark
inline constexpr int kMarkCount = 3; // 1 hole, 2 lump, 3 crack

// "Color1".."Color4"; empty outside 1..4.
QString ZoneColourSection(int colour);
// "hole", "lump", "crack"; empty outside 1..3.
QString ZoneMarkKey(int kind);

// The four texts of one colour and kind of mark.
struct ZoneTexts
{
    QString symptom;
    QString result;
    QString recommend;
    QString recommend1;
};

// The deciphered zone name of the file, or an empty text when there is no such file (none is
// created).
QString ReadZoneFileName(const QString& path);
// Readers never create a missing file; it reads as empty texts.
// The deciphered texts of a colour 1..4 and kind 1..3; all empty for any other colour or kind.
ZoneTexts ReadZoneTexts(const QString& path, int colour, int kind);

// What the zone text editor shows of one colour: three kinds of mark by the symptom, the result
// and the recommendation, in the order hole, hole1, hole2, lump, lump1, lump2, crack, crack1,
// crack2. Any colour outside 2..4 counts as 1.
using ZoneGrid = std::array<QString, 9>;
ZoneGrid ReadZoneGrid(const QString& path, int colour);
// Enciphers and writes the nine texts (creating a missing file); the name and the second
// recommendations stay as they are. False when a write fails.
bool WriteZoneGrid(const QString& path, int colour, const ZoneGrid& grid);

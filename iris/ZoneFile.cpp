/*
 * Reads and writes the enciphered texts of a zone file through CIni, every value passing through
 * the one zone key. Readers check that the path is a file before opening it, so they never create
 * one. The grid functions reach the editor's nine texts through GridKey and a colour folded by
 * EditorSection.
 */
#include "iris/ZoneFile.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "core/FileHelpers.h"

namespace {

const QString kKey = QLatin1String(kZoneCipherKey);

QString Decipher(const CIni& ini, const QString& section, const QString& key)
{
    return DecryptText(ini.GetString(section, key), kKey, true);
}

// The editor's colour rule: anything but 2, 3 and 4 is the first colour.
QString EditorSection(int colour)
{
    // So colour 0 or 7 uses Color1, while 3 keeps Color3.
    return ZoneColourSection(colour >= 2 && colour <= kColourCount ? colour : 1);
}

QString GridKey(int index)
{
    static const char* const suffix[] = { "", "1", "2" };
    // Index 4 is kind 4 / 3 + 1 = 2 with suffix 4 % 3 = 1, giving "lump1".
    return ZoneMarkKey(index / 3 + 1) + QLatin1String(suffix[index % 3]);
}

} // namespace

QString ZoneColourSection(int colour)
{
    if (colour < 1 || colour > kColourCount)
        return {};
    return QStringLiteral("Color%1").arg(colour);
}

QString ZoneMarkKey(int kind)
{
    static const char* const keys[] = { "hole", "lump", "crack" };
    if (kind < 1 || kind > kMarkCount)
        return {};
    return QLatin1String(keys[kind - 1]);
}

QString ReadZoneFileName(const QString& path)
{
    if (GetPathKind(path) != kPathFile)
        return {};
    CIni ini;
    ini.SetFile(path);
    return Decipher(ini, QStringLiteral("Name"), QStringLiteral("name"));
}

ZoneTexts ReadZoneTexts(const QString& path, int colour, int kind)
{
    const QString section = ZoneColourSection(colour);
    const QString key = ZoneMarkKey(kind);
    // An out-of-range colour or kind returns empty texts before the file is touched.
    if (section.isEmpty() || key.isEmpty() || GetPathKind(path) != kPathFile)
        return {};
    CIni ini;
    ini.SetFile(path);
    return { Decipher(ini, section, key), Decipher(ini, section, key + QLatin1Char('1')),
        Decipher(ini, section, key + QLatin1Char('2')),
        Decipher(ini, section, key + QLatin1Char('3')) };
}

ZoneGrid ReadZoneGrid(const QString& path, int colour)
{
    if (GetPathKind(path) != kPathFile)
        return {};
    CIni ini;
    ini.SetFile(path);
    const QString section = EditorSection(colour);
    ZoneGrid grid;
    for (int i = 0; i < 9; ++i)
        grid[i] = Decipher(ini, section, GridKey(i));
    return grid;
}

bool WriteZoneGrid(const QString& path, int colour, const ZoneGrid& grid)
{
    CIni ini;
    ini.SetFile(path);
    const QString section = EditorSection(colour);
    CIni::Batch batch(ini);
    bool ok = true;
    // Kind by kind within each text, as the file has always been written.
    for (int text = 0; text < 3; ++text) {
        for (int kind = 0; kind < 3; ++kind) {
            const int index = kind * 3 + text;
            // Putting ok after the write means a failed write does not short-circuit the remaining
            // ones.
            ok = ini.WriteString(section, GridKey(index), EncryptText(grid[index], kKey, true))
                && ok;
        }
    }
    return batch.Commit() && ok;
}

#pragma once
// Reading the skin reference data of the skin data folder: the area catalogues (numbered
// reference pictures with a text) and the condition lists. Nothing in the program writes them,
// and reading them never creates a file: a missing file reads as having no entries.
#include "core/CIni.h"

#include <QString>
#include <QStringList>

// Points ini at the file when it is there, and at no file otherwise.
void OpenSkinFileForReading(CIni& ini, const QString& path);

// The "total" of a numbered list ("1" .. total in the same section), never below 0 and never
// above the number of keys the section holds, so a damaged total cannot make a reader walk
// millions of entries; a list with a key missing in the middle keeps its length.
int BoundedListCount(const CIni& ini, const QString& section);

// The texts of keys "1" .. the bounded total of a section, in key order; a missing key gives
// an empty text.
QStringList ReadNumberedList(const CIni& ini, const QString& section);

// The condition names of an area in the condition list file that ini is on.
QStringList ReadSkinConditions(const CIni& conditions, int area);

// One area catalogue: [Skin] total entries in the sections "1" .. total, each with the picture
// folder "location", the picture "pict" and the text "data".
class SkinCatalogue
{
public:
    // The catalogue of (area, language) in the data folder's skin data folder.
    void Open(const QString& dataFolder, int area, int language);
    const QString& File() const { return m_ini.GetFile(); }

    // [Skin] total, never below 0 and never above the entries the file has room for.
    int Count() const { return m_count; }
    // The text of entry k (line breaks stored as "|").
    QString Text(int k) const;
    // The picture of entry k: skin data folder + folder + pict, the folder being "location"
    // (backslashes read as "/") or the area's own picture folder when that is empty. Empty when
    // the entry names no picture, or a name that would leave the skin data folder.
    QString PicturePath(int k) const;

private:
    CIni m_ini;
    QString m_strSkinFolder;
    int m_nArea = 0;
    int m_count = 0;
};

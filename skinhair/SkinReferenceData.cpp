#include "skinhair/SkinReferenceData.h"

#include "register/FileChecks.h"
#include "register/ProductDatabase.h"
#include "skinhair/SkinAreas.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kTotal = QStringLiteral("total");

// A folder read from a data file may hold separators, but never a step out of its parent.
bool StaysInside(const QString& folder)
{
    const QStringList parts = folder.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(),
        [](const QString& part) { return part == QLatin1String(".."); });
}

} // namespace

void OpenSkinFileForReading(CIni& ini, const QString& path)
{
    ini.SetFile(IsFile(path) ? path : QString());
}

int BoundedListCount(const CIni& ini, const QString& section)
{
    QStringList keys;
    ini.GetKeyNames(section, keys);
    return std::clamp(ini.GetInt(section, kTotal, 0), 0, int(keys.size()));
}

QStringList ReadNumberedList(const CIni& ini, const QString& section)
{
    QStringList texts;
    const int count = BoundedListCount(ini, section);
    for (int k = 1; k <= count; ++k)
        texts.append(ini.GetString(section, QString::number(k)));
    return texts;
}

QStringList ReadSkinConditions(const CIni& conditions, int area)
{
    return ReadNumberedList(conditions, SkinSection(area));
}

void SkinCatalogue::Open(const QString& dataFolder, int area, int language)
{
    m_strSkinFolder = SkinDataFolder(dataFolder);
    m_nArea = area;
    OpenSkinFileForReading(m_ini, SkinCatalogueFile(dataFolder, area, language));
    // An entry is a section of its own, and its header alone ("[n]" and a line break) takes at
    // least five characters of two bytes each.
    const qint64 room = m_ini.GetFile().isEmpty() ? 0 : QFileInfo(m_ini.GetFile()).size() / 10;
    const int total = m_ini.GetInt(QStringLiteral("Skin"), kTotal, 0);
    m_count = int(std::clamp<qint64>(total, 0, room));
}

QString SkinCatalogue::Text(int k) const
{
    return m_ini.GetString(QString::number(k), QStringLiteral("data"));
}

QString SkinCatalogue::PicturePath(int k) const
{
    const QString section = QString::number(k);
    QString folder = m_ini.GetString(section, QStringLiteral("location"));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        folder = SkinPictureFolder(m_nArea);
    const QString picture = m_ini.GetString(section, QStringLiteral("pict"));
    if (!IsDataFileName(picture) || !StaysInside(folder))
        return {};
    return m_strSkinFolder + folder + picture;
}

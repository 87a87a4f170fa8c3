#pragma once
// The data files' readable source form, read as it is written: UTF-8, "[section]", "key=value",
// ";" comments, every section and key in file order, so a translated file can be held against
// the English one line by line.
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

struct Entry
{
    QString key;
    QString value;
};

struct Section
{
    QString name;
    std::vector<Entry> entries;
};

struct LanguageFile
{
    std::vector<Section> sections;
    QStringList problems; // lines that are no section, key or comment; keys outside a section

    QString Value(const QString& section, const QString& key) const
    {
        for (const Section& s : sections)
            if (s.name.compare(section, Qt::CaseInsensitive) == 0)
                for (const Entry& e : s.entries)
                    if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                        return e.value;
        return {};
    }
};

inline QString SourcePath(const QString& name)
{
    return QStringLiteral(QELOVAN_DATA_SOURCE "/") + name;
}

// The source form: UTF-8, "[section]", "key=value", ";" comments. Values keep their blanks, as
// the installed file's reader does for the no-break spaces some texts carry.
inline LanguageFile ReadSource(const QString& path)
{
    LanguageFile file;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.problems << QStringLiteral("cannot be read");
        return file;
    }
    QString text = QString::fromUtf8(source.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            file.sections.push_back({ trimmed.mid(1, trimmed.size() - 2), {} });
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || file.sections.empty()) {
            file.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(line);
            continue;
        }
        file.sections.back().entries.push_back(
            { line.left(equals).trimmed(), line.mid(equals + 1) });
    }
    return file;
}

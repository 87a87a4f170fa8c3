// libFuzzer harness of the settings files' reader and writer: each input is written to a file
// and read as a restored or imported archive's settings are read (every section and key, the
// reads of single keys beside the reads of whole sections and of listed sections, numbers and
// flags), then written to as the program writes (a key, a batch, a deletion), each write read
// back. Built by tools/fuzz/build.sh, never by the project's build.
#include "core/CIni.h"
#include "platform/profile/Profile.h"
#include "tools/fuzz/ScratchFile.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Enough of a file's sections and keys to meet every kind of line, few enough that one input
// stays quick.
constexpr qsizetype kMostSections = 32;
constexpr qsizetype kMostKeys = 64;

// A fault found: which rule was broken, then the crash that libFuzzer keeps the input for.
#define Check(sound)                                                                               \
    do {                                                                                           \
        if (!(sound)) {                                                                            \
            std::fprintf(stderr, "ProfileFuzz.cpp:%d: %s\n", __LINE__, #sound);                    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// The key names of a section as its entries give them ("name=value"), at most kMostKeys.
QStringList KeysOf(const QStringList& entries)
{
    QStringList keys;
    for (const QString& entry : entries) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq >= 0)
            keys.append(entry.left(eq));
        if (keys.size() == kMostKeys)
            break;
    }
    return keys;
}

// Every way of reading a section answers as the reads of single keys do.
void ReadSection(const CIni& ini, const QString& path, const QString& section)
{
    const QStringList keys = KeysOf(profile::ReadSection(path, section));
    const CIniSection whole = ini.GetSection(section);
    for (const QString& key : keys) {
        const QString value = ini.GetString(section, key, QStringLiteral("default"));
        Check(whole.GetString(key, QStringLiteral("default")) == value);
        Check(whole.KeyExists(key) == ini.KeyExists(section, key));
        Check(whole.GetInt(key, 7) == ini.GetInt(section, key, 7));
        Check(whole.GetInt(key, 7, 16) == ini.GetInt(section, key, 7, 16));
        (void)ini.GetDouble(section, key, 0.5);
        (void)ini.GetBool(section, key, false);
        QStringList items;
        ini.GetValueList(section, key, items);
    }
    // The section as a list of others: each key's value names a section, whose values of these
    // same keys are read where they lie.
    qsizetype rows = 0;
    ini.ForEachListedSection(
        section, keys, keys, [&](qsizetype row, QStringView named, const CIniValues& values) {
            Check(row == rows++);
            const QString name = named.toString();
            Check(name == profile::ReadString(path, section, keys[row]));
            for (qsizetype j = 0; j < keys.size(); ++j) {
                Check(values.GetString(j, QStringLiteral("default"))
                    == ini.GetString(name, keys[j], QStringLiteral("default")));
                Check(values.KeyExists(j) == ini.KeyExists(name, keys[j]));
                Check(values.GetInt(j, 7) == ini.GetInt(name, keys[j], 7));
            }
        });
    Check(rows == keys.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteScratchFile("profile", data, size);
    CIni ini;
    ini.SetFile(path);

    QStringList sections = profile::ReadSectionNames(path);
    if (sections.size() > kMostSections)
        sections.resize(kMostSections);
    for (const QString& section : sections)
        ReadSection(ini, path, section);

    // A write to a section of the file changes that one key: every section stays, and the value
    // reads back as written, also through a batch, which then stores it with one replace.
    const QString section = sections.isEmpty() ? QStringLiteral("New") : sections.first();
    const QStringList before = profile::ReadSectionNames(path);
    const QString key = QStringLiteral("fuzz key");
    const QString value = QStringLiteral("a value\r\nof two lines");
    if (ini.WriteString(section, key, value)) {
        Check(ini.GetString(section, key) == value);
        if (!sections.isEmpty())
            Check(profile::ReadSectionNames(path) == before);
    }
    {
        CIni::Batch batch(ini);
        const bool written = ini.WriteInt(section, QStringLiteral("number"), -12345);
        if (written)
            Check(ini.GetInt(section, QStringLiteral("number"), 0) == -12345);
        if (ini.DeleteKey(section, key))
            Check(!ini.KeyExists(section, key));
        if (batch.Commit() && written) {
            CIni other;
            other.SetFile(path);
            Check(other.GetInt(section, QStringLiteral("number"), 0) == -12345);
        }
    }
    if (sections.size() > 1 && ini.DeleteSection(sections.last())) {
        // The first section of that name goes, and only that one.
        const auto named = [&](const QStringList& names) {
            return std::count_if(names.begin(), names.end(),
                [&](const QString& name) { return profile::SameName(name, sections.last()); });
        };
        Check(named(profile::ReadSectionNames(path)) == named(before) - 1);
    }
    return 0;
}

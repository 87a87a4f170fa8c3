/*
 * Reads and writes the company profile kept in the [Company] section of a settings file.
 * CompanyKeys fixes the seven profile keys and their order. ReadCompanyProfile and
 * WriteCompanyProfile exchange values by position in that order, while CompanyEntries lists
 * whichever keys the section actually holds. CompanyLabelKey maps a profile key to the language
 * key of its label.
 */
#include "register/CompanyFile.h"

#include "core/CIni.h"
#include "register/FileChecks.h"

namespace {

const QString kCompany = QStringLiteral("Company");

} // namespace

QStringList CompanyKeys()
{
    return { QStringLiteral("Name"), QStringLiteral("Address1"), QStringLiteral("Address2"),
        QStringLiteral("Phone1"), QStringLiteral("Phone2"), QStringLiteral("Fax"),
        QStringLiteral("Email") };
}

QStringList ReadCompanyProfile(const QString& companyFile)
{
    const QStringList keys = CompanyKeys();
    QStringList values;
    CIni ini;
    const bool exists = IsFile(companyFile);
    // A missing file is not opened, so every value comes back empty, still one per key.
    if (exists)
        ini.SetFile(companyFile);
    for (const QString& key : keys)
        values.append(exists ? ini.GetString(kCompany, key) : QString());
    return values;
}

bool WriteCompanyProfile(const QString& companyFile, const QStringList& values)
{
    const QStringList keys = CompanyKeys();
    CIni ini;
    ini.SetFile(companyFile);
    CIni::Batch batch(ini); // the profile is written at once
    bool ok = true;
    for (qsizetype i = 0; i < keys.size(); ++i)
        ok = ini.WriteString(kCompany, keys[i], values.value(i)) && ok;
    // The result is false when the commit or any single write failed.
    return batch.Commit() && ok;
}

QList<QPair<QString, QString>> CompanyEntries(const QString& companyFile)
{
    QList<QPair<QString, QString>> entries;
    if (!IsFile(companyFile))
        return entries;
    CIni ini;
    ini.SetFile(companyFile);
    QStringList keys;
    ini.GetKeyNames(kCompany, keys);
    for (const QString& key : std::as_const(keys))
        entries.append({ key, ini.GetString(kCompany, key) });
    return entries;
}

QString CompanyLabelKey(const QString& key)
{
    static const QPair<const char*, const char*> labels[] = {
        { "Name", "companyname" },
        { "Address1", "companyaddress" },
        { "Address2", "companyaddress" },
        { "Phone1", "companyphone" },
        { "Phone2", "companyphone" },
        { "Fax", "companyfax" },
        { "Email", "companyemail" },
    };
    // Both address keys share one label, and so do both phone keys; a key not in the table gives
    // an empty label key.
    for (const auto& [profileKey, label] : labels) {
        if (key == QLatin1String(profileKey))
            return QLatin1String(label);
    }
    return {};
}

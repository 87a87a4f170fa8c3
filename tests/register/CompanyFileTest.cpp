/*
 * Checks the company profile file through its public functions. A seven-value profile written with
 * WriteCompanyProfile must read back unchanged, with every key present in a fixed order. A missing
 * file reads as empty and is not created. CompanyEntries lists the file's keys, and
 * CompanyLabelKey gives a language label for profile keys and an empty label for any other key.
 */
#include "register/CompanyFile.h"

#include "IniFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(CompanyFile, AProfileWithEmptyFieldsWritesAllSevenKeysInOrder)
{
    TempFolder folder;
    const QString file = folder.File(QStringLiteral("Company.ini"));
    // The empty values in the middle check that empty fields still get their keys written, so the
    // key list equals CompanyKeys in full and in order.
    const QStringList values { QStringLiteral("Iris & Co"), QString(), QString(),
        QStringLiteral("0123"), QString(), QString(), QStringLiteral("info@example.org") };
    ASSERT_TRUE(WriteCompanyProfile(file, values));
    EXPECT_EQ(KeyNames(file, QStringLiteral("Company")), CompanyKeys());
    EXPECT_EQ(ReadCompanyProfile(file), values);
}

TEST(CompanyFile, AMissingFileReadsEmptyAndIsNotMade)
{
    TempFolder folder;
    const QString file = folder.File(QStringLiteral("Company.ini"));
    // A missing file reads as seven empty strings, one per profile field, and neither read creates
    // the file.
    EXPECT_EQ(ReadCompanyProfile(file), QStringList(7, QString()));
    EXPECT_TRUE(CompanyEntries(file).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(CompanyFile, TheListLabelsProfileKeysAndShowsOthersByName)
{
    TempFolder folder;
    const QString file = WriteIni(folder, QStringLiteral("Company.ini"),
        QStringLiteral("[Company]\nName=Iris & Co\nVAT=DE123\nPhone2=555\n"));
    const auto entries = CompanyEntries(file);
    ASSERT_EQ(entries.size(), 3);
    // VAT is not a profile key, yet it is listed in its file position, second of three.
    EXPECT_EQ(entries[1], qMakePair(QStringLiteral("VAT"), QStringLiteral("DE123")));
    struct Case
    {
        const char* key;
        const char* label;
    };
    // Numbered keys such as Address2 and Phone2 share their base key's label. An unknown key gives
    // an empty label, and so does a known key in the wrong letter case ("name").
    const Case cases[] = { { "Name", "companyname" }, { "Address2", "companyaddress" },
        { "Phone2", "companyphone" }, { "Email", "companyemail" }, { "VAT", "" }, { "name", "" } };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyLabelKey(QLatin1String(c.key)), QLatin1String(c.label)) << c.key;
}

} // namespace

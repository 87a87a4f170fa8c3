/*
 * Tests that SystemErrorText turns errno values into strings from the German language file's
 * BackupDlg section. Errors not in the table fall back to string_errorOther, with "%d" replaced by
 * the isolated error number. SystemFailureText prefixes the isolated path and ": ".
 */
#include "register/SystemErrorText.h"

#include "core/CIni.h"
#include "core/DataText.h"
#include "support/BuildPaths.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(SystemErrorText, CommonCausesAreNamedInTheLanguageAnyOtherByItsNumber)
{
    CIni language;
    language.SetFile(DataSourceFolder() + QStringLiteral("/German.ini"));
    // say fails on any key missing from German.ini, so an empty translation cannot make the
    // expected and actual texts match trivially.
    const auto say = [&](const char* key) {
        const QString text = language.GetString(QStringLiteral("BackupDlg"), QLatin1String(key));
        EXPECT_FALSE(text.isEmpty()) << key;
        return text;
    };
    struct Case
    {
        int error;
        const char* key;
    };
    // Some keys serve more than one error, such as EACCES and EPERM both giving
    // string_errorPermission.
    const Case cases[] = {
        { EACCES, "string_errorPermission" },
        { EPERM, "string_errorPermission" },
        { EROFS, "string_errorReadOnly" },
        { ENOSPC, "string_errorDiskFull" },
        { EDQUOT, "string_errorDiskFull" },
        { EFBIG, "string_errorTooLarge" },
        { ENOENT, "string_errorMissing" },
        { ENOTDIR, "string_errorInTheWay" },
        { EISDIR, "string_errorInTheWay" },
        { EIO, "string_errorDisk" },
        { ENAMETOOLONG, "string_entryTooLong" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SystemErrorText(language, c.error), say(c.key));
    }
    // EMFILE has no entry of its own, so it takes the fallback text carrying its number.
    EXPECT_EQ(SystemErrorText(language, EMFILE),
        say("string_errorOther")
            .replace(QStringLiteral("%d"), IsolatedData(QString::number(EMFILE))));

    EXPECT_EQ(SystemFailureText(language, { QStringLiteral("/backup/a.iri"), ENOSPC }),
        IsolatedData(QStringLiteral("/backup/a.iri")) + QStringLiteral(": ")
            + say("string_errorDiskFull"));
    // A default-built failure, with no path and no error, gives an empty text.
    EXPECT_EQ(SystemFailureText(language, {}), QString());
}

} // namespace

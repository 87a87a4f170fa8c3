/*
 * Turns an errno value into a text from the BackupDlg section of the given language file, and a
 * Zip failure into its path followed by that text.
 */
#include "register/SystemErrorText.h"

#include "core/CIni.h"
#include "core/DataText.h"

#include <cerrno>

QString SystemErrorText(const CIni& language, int errorNumber)
{
    const char* key = nullptr;
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        key = "string_errorPermission";
        break;
    case EROFS:
        key = "string_errorReadOnly";
        break;
    case ENOSPC:
    case EDQUOT:
        key = "string_errorDiskFull";
        break;
    case EFBIG:
        key = "string_errorTooLarge";
        break;
    case ENOENT:
        key = "string_errorMissing";
        break;
    case EEXIST:
    case EISDIR:
    case ENOTDIR:
    case ENOTEMPTY:
        key = "string_errorInTheWay";
        break;
    case ENAMETOOLONG:
        key = "string_entryTooLong";
        break;
    case EIO:
        key = "string_errorDisk";
        break;
    // Any other number, 0 included, falls through to string_errorOther.
    default:
        break;
    }
    const QString section = QStringLiteral("BackupDlg");
    if (key)
        return language.GetString(section, QLatin1String(key));
    // The number replaces each "%d" in that text, passed through IsolatedData as the path is
    // below.
    return language.GetString(section, QStringLiteral("string_errorOther"))
        .replace(QLatin1String("%d"), IsolatedData(QString::number(errorNumber)));
}

QString SystemFailureText(const CIni& language, const Zip::SystemFailure& failure)
{
    if (!failure.errorNumber)
        return QString();
    return IsolatedData(failure.path) + QStringLiteral(": ")
        + SystemErrorText(language, failure.errorNumber);
}

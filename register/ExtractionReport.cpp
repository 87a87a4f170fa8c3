/*
 * Turns the outcome of an archive extraction into text for the user, looking up every string in
 * the language file's BackupDlg section. ExtractionEndText picks the closing message.
 * FailedEntriesText puts that message first and then lists the entries not written, each with the
 * reason that Reason finds for it.
 */
#include "register/ExtractionReport.h"

#include "core/CIni.h"
#include "core/DataText.h"
#include "register/SystemErrorText.h"

namespace {

const QString kSection = QStringLiteral("BackupDlg");
// Enough lines to see what went wrong without a box taller than the screen.
constexpr size_t kListedEntries = 20;

// Each failure kind has its own key. WriteFailed keeps the default key and, when a system error
// number came with it, adds that error's text in brackets.
QString Reason(const CIni& language, const FailedEntry& failed)
{
    const char* key = "string_entryWriteFailed";
    switch (failed.reason) {
    case EntryFailure::Outside:
        key = "string_entryOutside";
        break;
    case EntryFailure::NotAllowed:
        key = "string_entryNotAllowed";
        break;
    case EntryFailure::Link:
        key = "string_entryLink";
        break;
    case EntryFailure::Unsupported:
        key = "string_entryUnsupported";
        break;
    case EntryFailure::Damaged:
        key = "string_entryDamaged";
        break;
    case EntryFailure::NameTooLong:
        key = "string_entryTooLong";
        break;
    case EntryFailure::WriteFailed:
        break;
    }
    QString reason = language.GetString(kSection, QLatin1String(key));
    if (failed.reason == EntryFailure::WriteFailed && failed.errorNumber)
        reason += QStringLiteral(" (") + SystemErrorText(language, failed.errorNumber)
            + QLatin1Char(')');
    return reason;
}

} // namespace

QString ExtractionEndText(const CIni& language, const ExtractionOutcome& outcome)
{
    // Faults of the whole archive take precedence: not an archive first, then no space. Only
    // otherwise do failed entries give the error text; with no failures, the finish text is used.
    const char* key = "string_RestoreFinish";
    if (outcome.kind == ExtractionOutcome::NotAnArchive)
        key = "string_restoreNotArchive";
    else if (outcome.kind == ExtractionOutcome::NoSpace)
        key = "string_restoreNoSpace";
    else if (!outcome.failures.empty())
        key = "string_RestoreError";
    return language.GetString(kSection, QLatin1String(key));
}

QString FailedEntriesText(const CIni& language, const ExtractionOutcome& outcome)
{
    if (outcome.failures.empty())
        return QString();
    QString text = ExtractionEndText(language, outcome) + QLatin1Char('\n');
    // At most kListedEntries lines are listed. With 25 failures, for example, 20 are listed and a
    // line holding an ellipsis follows.
    for (size_t i = 0; i < outcome.failures.size() && i < kListedEntries; ++i) {
        const FailedEntry& failed = outcome.failures[i];
        text += QLatin1Char('\n') + IsolatedData(failed.name) + QStringLiteral(": ")
            + Reason(language, failed);
    }
    if (outcome.failures.size() > kListedEntries)
        text += QStringLiteral("\n…");
    return text;
}

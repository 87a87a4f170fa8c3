#include "platform/files/TemporaryNames.h"

#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSettingsDigits = 16;
constexpr int kCopyDigits = 16;
constexpr int kArchiveDigits = 8;
constexpr int kPdfDigits = 16;
// Enough for any process id and any count of an unsigned 32-bit serial.
constexpr int kMostDecimalDigits = 10;

const QLatin1StringView kSettingsPrefix(".profile-");
const QLatin1StringView kSettingsSuffix(".tmp");
const QLatin1StringView kCopyPrefix(".copy-");
const QLatin1StringView kArchivePrefix(".archive-");
const QLatin1StringView kArchiveSuffix(".part");
const QLatin1StringView kPdfPrefix(".pdf-");
constexpr char kRestorePrefixText[] = ".restore-";
const QLatin1StringView kRestorePrefix(kRestorePrefixText);
// The prefix, two numbers and the dash between them.
static_assert(kLongestTemporaryName == sizeof(kRestorePrefixText) - 1 + 2 * kMostDecimalDigits + 1);

// A test's generator, in place of the system's, for the thread that seeded it: the names a
// writer makes in use never wait on it, and no other thread's names draw from it.
thread_local std::optional<QRandomGenerator> t_seeded;

quint32 RandomWord()
{
    if (t_seeded)
        return t_seeded->generate();
    return QRandomGenerator::global()->generate();
}

QString RandomHex(int digits)
{
    QString text;
    text.reserve(digits);
    while (text.size() < digits)
        text += QString::number(RandomWord(), 16).rightJustified(8, QLatin1Char('0'));
    return text.left(digits);
}

bool IsLowerHex(QStringView text)
{
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// A decimal number as QString::number writes it: digits only, no sign, no leading zero.
bool IsPlainNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > kMostDecimalDigits || (text.size() > 1 && text[0] == u'0'))
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The prefix, that many hexadecimal digits and the suffix.
bool HasHexForm(QStringView name, QLatin1StringView prefix, QLatin1StringView suffix, int digits)
{
    return name.size() == prefix.size() + digits + suffix.size() && name.startsWith(prefix)
        && name.endsWith(suffix) && IsLowerHex(name.mid(prefix.size(), digits));
}

// How many names are tried before a folder is taken to be full of them. Sixteen random
// hexadecimal digits all but never meet a taken name; eight meet one sooner, and the restore's
// counted names meet a killed restore's leftovers of the same process id one after another.
int AttemptsFor(TemporaryKind kind)
{
    switch (kind) {
    case TemporaryKind::Settings:
    case TemporaryKind::Copy:
    case TemporaryKind::Pdf:
        return 16;
    case TemporaryKind::Archive:
    case TemporaryKind::Restore:
        break;
    }
    return 100;
}

} // namespace

QString NewTemporaryName(TemporaryKind kind)
{
    switch (kind) {
    case TemporaryKind::Settings:
        return kSettingsPrefix + RandomHex(kSettingsDigits) + kSettingsSuffix;
    case TemporaryKind::Copy:
        return kCopyPrefix + RandomHex(kCopyDigits);
    case TemporaryKind::Archive:
        return kArchivePrefix + RandomHex(kArchiveDigits) + kArchiveSuffix;
    case TemporaryKind::Pdf:
        return kPdfPrefix + RandomHex(kPdfDigits);
    case TemporaryKind::Restore:
        break;
    }
    static std::atomic<unsigned> serial { 0 };
    return kRestorePrefix + QString::number(::getpid()) + QLatin1Char('-')
        + QString::number(serial++);
}

std::optional<TemporaryKind> TemporaryKindOf(QStringView fileName)
{
    if (!fileName.startsWith(u'.'))
        return {};
    if (HasHexForm(fileName, kSettingsPrefix, kSettingsSuffix, kSettingsDigits))
        return TemporaryKind::Settings;
    if (HasHexForm(fileName, kCopyPrefix, {}, kCopyDigits))
        return TemporaryKind::Copy;
    if (HasHexForm(fileName, kArchivePrefix, kArchiveSuffix, kArchiveDigits))
        return TemporaryKind::Archive;
    if (HasHexForm(fileName, kPdfPrefix, {}, kPdfDigits))
        return TemporaryKind::Pdf;
    if (!fileName.startsWith(kRestorePrefix))
        return {};
    const QStringView numbers = fileName.mid(kRestorePrefix.size());
    const qsizetype dash = numbers.indexOf(u'-');
    if (dash < 0)
        return {};
    const QStringView pid = numbers.left(dash);
    if (IsPlainNumber(pid) && pid != u"0" && IsPlainNumber(numbers.mid(dash + 1)))
        return TemporaryKind::Restore;
    return {};
}

bool IsTemporaryName(QStringView fileName)
{
    return TemporaryKindOf(fileName).has_value();
}

void SeedTemporaryNamesForTesting(std::optional<quint32> seed)
{
    if (seed)
        t_seeded.emplace(*seed);
    else
        t_seeded.reset();
}

int CreateTemporaryFile(
    int dirFd, const QByteArray& folder, TemporaryKind kind, mode_t mode, QByteArray& name)
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < AttemptsFor(kind); ++attempt) {
        name = folder + QFile::encodeName(NewTemporaryName(kind));
        fd = ::openat(
            dirFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

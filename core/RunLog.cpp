#include "core/RunLog.h"

#include "core/CIni.h"
#include "platform/profile/Profile.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QString kSection = QStringLiteral("Log");
const QString kLineEnd = QStringLiteral("\r\n");

QByteArray Utf16le(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Line breaks inside a message are stored as "|", so a message is always one line.
QString Stored(QString message)
{
    message.replace(QLatin1String("\r\n"), QLatin1String("|"));
    message.replace(QLatin1Char('\r'), QLatin1Char('|'));
    message.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return message;
}

} // namespace

CRunLog::CRunLog()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
}

void CRunLog::Start(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    m_file.close();
    m_path = path;
    m_nativePath = QFile::encodeName(path);
    m_keys.clear();
    m_lastKey.clear();
    // A file of that name is in the way whatever it holds; a folder of that name stays, and the
    // log is then simply not written.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
    Create();
}

bool CRunLog::Create()
{
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    struct stat st;
    if (::fstat(m_file.handle(), &st) != 0 || m_file.write("\xFF\xFE", 2) != 2
        || !Append(QLatin1Char('[') + kSection + QLatin1Char(']'))) {
        m_file.close();
        return false;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

bool CRunLog::Append(const QString& text)
{
    const QByteArray bytes = Utf16le(text + kLineEnd);
    return m_file.write(bytes) == bytes.size();
}

bool CRunLog::Follow()
{
    if (m_path.isEmpty())
        return false;
    struct stat st;
    if (::stat(m_nativePath.constData(), &st) == 0 && m_file.isOpen() && st.st_dev == m_device
        && st.st_ino == m_inode)
        return true;
    return Reopen();
}

bool CRunLog::Reopen()
{
    m_file.close();
    m_keys.clear();
    m_lastKey.clear();
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return Create();
    if (!info.isFile())
        return false;
    CIni ini;
    ini.SetFile(m_path);
    QStringList keys;
    ini.GetKeyNames(kSection, keys);
    m_keys = QSet<QString>(keys.begin(), keys.end());

    // Lines are added at the end only where they land in the log's section, in the log's own
    // encoding; any other file is added to through the settings layer.
    const QStringList sections = profile::ReadSectionNames(m_path);
    if (sections.isEmpty() || !profile::SameName(sections.last(), kSection)
        || std::count_if(sections.begin(), sections.end(),
               [](const QString& name) { return profile::SameName(name, kSection); })
            != 1)
        return true;
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    const qint64 size = m_file.size();
    struct stat st;
    QByteArray last;
    if (size % 2 != 0 || m_file.read(2) != QByteArrayView("\xFF\xFE", 2) || !m_file.seek(size - 2)
        || (last = m_file.read(2)).size() != 2 || ::fstat(m_file.handle(), &st) != 0) {
        m_file.close();
        return true;
    }
    // A last line without its line end would take the next key into its value.
    if (last != QByteArrayView("\n\0", 2) && !Append(QString())) {
        m_file.close();
        return true;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

void CRunLog::Write(const QString& message)
{
    const std::lock_guard lock(m_mutex);
    if (message.isNull() || !Follow())
        return;
    const QString key = KeyFor(m_clock());
    const QString text = Stored(message);
    if (m_file.isOpen() && key == m_lastKey) {
        // The value to extend is the file's last line: its line end makes room for the text.
        const qint64 end = m_file.size() - 2 * kLineEnd.size();
        if (m_file.seek(end))
            Append(text);
        m_file.seek(m_file.size());
    } else if (!m_file.isOpen() || m_keys.contains(key)) {
        // The clock went back onto a key written earlier, or the file is not one to add lines
        // to: the settings layer rewrites it, and the next write opens the new file.
        m_file.close();
        CIni ini;
        ini.SetFile(m_path);
        ini.AppendToValue(kSection, key, text);
        m_lastKey.clear();
    } else {
        Append(key + QLatin1Char('=') + text);
        m_keys.insert(key);
        m_lastKey = key;
    }
}

QString CRunLog::KeyFor(const QDateTime& time)
{
    // The day and month names stay English whatever the user's language, as the log is read by
    // whoever supports the program.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(time, QStringLiteral("dddd, MMMM d, yyyy HH:mm:ss"))
        + QStringLiteral(":%1").arg(time.time().msec(), 3, 10, QLatin1Char('0'));
}

#include "shell/RunLog.h"

#include "shell/CIni.h"

#include <QFileInfo>
#include <QLocale>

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
    m_keys.clear();
    m_lastKey.clear();
    // A file of that name is in the way whatever it holds; a folder of that name stays, and the
    // log is then simply not written.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return;
    if (m_file.write("\xFF\xFE", 2) != 2 || !Append(QLatin1Char('[') + kSection + QLatin1Char(']')))
        m_file.close();
}

bool CRunLog::Append(const QString& text)
{
    const QByteArray bytes = Utf16le(text + kLineEnd);
    return m_file.write(bytes) == bytes.size();
}

void CRunLog::Write(const QString& message)
{
    const std::lock_guard lock(m_mutex);
    if (!m_file.isOpen() || message.isNull())
        return;
    const QString key = KeyFor(m_clock());
    const QString text = Stored(message);
    if (key == m_lastKey) {
        // The value to extend is the file's last line: its line end makes room for the text.
        const qint64 end = m_file.size() - 2 * kLineEnd.size();
        if (m_file.seek(end))
            Append(text);
        m_file.seek(m_file.size());
    } else if (m_keys.contains(key)) {
        // The clock went back onto a key written earlier: only a rewrite can extend its value.
        m_file.close();
        CIni ini;
        ini.SetFile(m_file.fileName());
        ini.AppendToValue(kSection, key, text);
        // Not in append mode: a later message of the same millisecond seeks back into the
        // last line, and append mode would put it after the line end instead.
        if (m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            m_file.seek(m_file.size());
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

// Lays out the program folder's data from its readable sources (see data/README.md).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

// Settings files are UTF-16LE with the byte-order mark and CR LF line ends.
bool WriteIniFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const char bom[2] = {'\xFF', '\xFE'};
    out.write(bom, 2);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const char bytes[2] = {char(u & 0xFF), char(u >> 8)};
        out.write(bytes, 2);
    }
    return out.commit();
}

bool CopyFile(const QString& source, const QString& target)
{
    QFile::remove(target);
    return QFile::copy(source, target);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qelovan-datagen SOURCE-FOLDER PROGRAM-FOLDER\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    int failures = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = source.relativeFilePath(path);
        const QString out = target.filePath(relative);
        QDir().mkpath(QFileInfo(out).path());
        const bool ok = relative.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
            ? WriteIniFile(path, out)
            : CopyFile(path, out);
        if (!ok) {
            std::fprintf(stderr, "qelovan-datagen: cannot write %s\n", qPrintable(out));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// The backup and restore cores without a window, for bench/backup.sh:
//   bench_BackupDriver make-folder <program folder> <MB>   a practice's program folder of about MB
//   bench_BackupDriver backup <program folder> <archive>  what the backup worker does after its
//                                                          save dialog
//   bench_BackupDriver restore <program folder> <archive> what the restore worker does after its
//                                                          open dialog
//   bench_BackupDriver import <program folder> <bundle>   what the CSV import worker does with
//                                                          the chosen export's bundle
#include "core/CIni.h"
#include "register/ArchiveExtraction.h"
#include "register/BackupArchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>

namespace {

// A close-up picture as a camera gives it: soft shapes under sensor noise.
QByteArray MakePicture(QRandomGenerator& random)
{
    // Each picture is 1280 x 960. Its colours come from the shared generator, so the order of the
    // calls fixes the result.
    QImage image(1280, 960, QImage::Format_RGB32);
    QPainter painter(&image);
    QRadialGradient gradient(640, 480, 620);
    gradient.setColorAt(0, QColor(random.bounded(60, 200), random.bounded(40, 160), 90));
    gradient.setColorAt(0.45, QColor(110, random.bounded(60, 140), random.bounded(30, 120)));
    gradient.setColorAt(1, QColor(30, 24, random.bounded(20, 80)));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    // Forty ellipses at alpha 60 blend over the gradient instead of covering it.
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor(random.bounded(256), random.bounded(256), random.bounded(256), 60));
        painter.drawEllipse(QPointF(random.bounded(1280), random.bounded(960)),
            random.bounded(20, 200), random.bounded(20, 200));
    }
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(17) gives 0 to 16, so each pixel moves by -8 to +8. The same offset applies
            // to all three channels, clamped to 0..255.
            const int d = int(random.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                qBound(0, qBlue(c) + d, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return jpeg;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written. A short write counts as a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int MakeFolder(const QString& folder, qint64 megabytes)
{
    // A slash is appended when missing, because every path below is built by adding to this
    // string.
    const QString app = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QDir().mkpath(app);
    // With a fixed seed, every run makes the same sixteen pictures and so the same folder.
    QRandomGenerator random(512);
    std::vector<QByteArray> pictures;
    for (int i = 0; i < 16; ++i)
        pictures.push_back(MakePicture(random));

    // For example, 100 MB gives 104857600 bytes. A non-numeric argument gives 0, so no user is
    // written and the program reports 0 bytes.
    const qint64 target = megabytes * 1024 * 1024;
    qint64 written = 0;
    CIni users;
    users.SetFile(app + QStringLiteral("User.ini"));
    int picture = 0;
    // Users keep being added until the byte target is reached. Each user gets up to 20 clients,
    // and each client up to 8 shots: 4 iris, 2 skin, 2 hair.
    for (int user = 1; written < target; ++user) {
        // Ids are padded to three digits, so user 7 becomes "007".
        const QString userId = QStringLiteral("%1").arg(user, 3, 10, QLatin1Char('0'));
        const QString login = QStringLiteral("user%1").arg(user);
        users.WriteString(QStringLiteral("Name"), login, QStringLiteral("User %1").arg(user));
        users.WriteString(QStringLiteral("UserID"), login, userId);
        CIni clients;
        clients.SetFile(app + userId + QStringLiteral(".ini"));
        for (int client = 1; client <= 20 && written < target; ++client) {
            const QString clientId = QStringLiteral("%1").arg(client, 3, 10, QLatin1Char('0'));
            clients.WriteString(
                QStringLiteral("Name"), QStringLiteral("Client %1").arg(client), clientId);
            clients.WriteString(
                clientId, QStringLiteral("Creation Date"), QStringLiteral("14/11/2023"));
            const QString base = app + userId + QLatin1Char('/') + clientId + QLatin1Char('/');
            for (const char* sub : { "iris", "skin", "hair", "report" })
                QDir().mkpath(base + QLatin1String(sub));
            for (int shot = 0; shot < 8 && written < target; ++shot) {
                const char* sub = shot < 4 ? "iris" : (shot < 6 ? "skin" : "hair");
                const QString name = base + QLatin1String(sub)
                    + QStringLiteral("/Shot2023111412%1.jpg").arg(shot, 4, 10, QLatin1Char('0'));
                // The sixteen pictures are reused in turn across all shots, so the folder grows
                // without new encoding work.
                const QByteArray& bytes = pictures[size_t(picture++) % pictures.size()];
                // A failed write ends the run with 1 and leaves the files written so far in place.
                if (!WriteFile(name, bytes))
                    return 1;
                // The target is checked only between writes, so the folder can end up one picture
                // or one report larger than asked.
                written += bytes.size();
            }
            // The 34-byte block repeated 300 times makes a 10200-byte report for each client.
            const QByteArray report
                = QByteArray("[Report]\r\nZone=Text of a finding\r\n").repeated(300);
            if (!WriteFile(base + QStringLiteral("report/20231114120000.rpt"), report))
                return 1;
            written += report.size();
        }
    }
    std::printf("made %s: %lld bytes\n", qPrintable(app), static_cast<long long>(written));
    return 0;
}

int Backup(const QString& folder, const QString& archive)
{
    const QString app = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    CAddInfoList list;
    quint64 total = 0;
    // Nothing here sets the flag, so neither the collection nor the writing is stopped early.
    std::atomic<bool> stop { false };
    CollectBackupFiles(app, app + QStringLiteral("cvsOutput"), &list, &total, &stop);
    Zip::SystemFailure error;
    // Only a Finished run counts as success. Otherwise the path and the system error number of the
    // failure are printed.
    if (WriteFileList(app, list, total, archive, stop, {}, &error) != ArchiveRunEnd::Finished) {
        std::fprintf(stderr, "backup failed: %s: %s\n", qPrintable(error.path),
            std::strerror(error.errorNumber));
        return 1;
    }
    return 0;
}

// The restore takes every entry; the import only those an export writes.
int Extract(const QString& folder, const QString& archive, const EntryFilter& filter)
{
    const QString app = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QDir().mkpath(app);
    const ExtractionOutcome outcome = ExtractArchive(app, archive, filter, {});
    // Success needs a finished run with no failed entries. Any single failure makes the exit code
    // 1.
    if (outcome.kind != ExtractionOutcome::Finished || !outcome.failures.empty()) {
        // An empty filter marks the restore, and a filter marks the import.
        std::fprintf(stderr, "%s failed\n", filter ? "import" : "restore");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the offscreen platform is used, so the pictures can be painted anywhere. A
    // platform the caller has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The program's own name is dropped, so args[0] is the command word.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("make-folder"))
        return MakeFolder(args[1], args[2].toLongLong());
    if (args.size() == 3 && args[0] == QLatin1String("backup"))
        return Backup(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("restore"))
        return Extract(args[1], args[2], {});
    if (args.size() == 3 && args[0] == QLatin1String("import"))
        return Extract(args[1], args[2], IsExportEntry);
    // Wrong arguments give exit code 2, which keeps them apart from the 1 of a failed run.
    std::fprintf(stderr,
        "usage: %s make-folder|backup|restore|import <program folder> <MB|archive>\n", argv[0]);
    return 2;
}

#include "platform/shell/OpenWithDefaultProgram.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

namespace {

std::function<bool(const QString&)>& Handler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

// The desktop file of the default program for the file's type as xdg-mime names it, empty when
// it names none; nothing when xdg-mime is not there or does not answer.
std::optional<QString> DefaultProgramFor(const QString& path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(xdgMime,
        { QStringLiteral("query"), QStringLiteral("default"),
            QMimeDatabase().mimeTypeForFile(path).name() });
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

bool OpenWithDefaultProgram(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (Handler())
        return Handler()(path);
    const std::optional<QString> program = DefaultProgramFor(path);
    if (program && program->isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetOpenWithDefaultProgramHandler(std::function<bool(const QString& path)> handler)
{
    Handler() = std::move(handler);
}

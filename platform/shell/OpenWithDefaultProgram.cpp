#include "platform/shell/OpenWithDefaultProgram.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

std::function<bool(const QString&)>& Handler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

} // namespace

bool OpenWithDefaultProgram(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (Handler())
        return Handler()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetOpenWithDefaultProgramHandler(std::function<bool(const QString& path)> handler)
{
    Handler() = std::move(handler);
}

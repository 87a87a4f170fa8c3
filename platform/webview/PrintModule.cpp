#include "platform/webview/PrintModule.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>

namespace {

// The folder of the running program, from the kernel: the module is installed beside it.
QByteArray ProgramFolder()
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return program.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(program).path());
}

PrintModule* Open()
{
    void* handle = nullptr;
    const QByteArray folder = ProgramFolder();
    if (!folder.isEmpty())
        handle = ::dlopen(folder + '/' + kPrintModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        handle = ::dlopen(kPrintModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        std::fprintf(stderr, "Qelovan-512: cannot load %s: %s\n", kPrintModuleFile,
            error ? error : "unknown error");
        return nullptr;
    }
    const auto entry = reinterpret_cast<PrintModuleEntry>(::dlsym(handle, kPrintModuleEntry));
    if (!entry) {
        std::fprintf(stderr, "Qelovan-512: %s has no %s\n", kPrintModuleFile, kPrintModuleEntry);
        return nullptr;
    }
    return entry();
}

} // namespace

PrintModule* OpenPrintModule()
{
    static std::once_flag opened;
    static PrintModule* module = nullptr;
    std::call_once(opened, [] { module = Open(); });
    return module;
}

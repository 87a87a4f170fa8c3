#include "platform/webview/PrintModule.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace {

// The folder of the running program, from the kernel: the module is installed beside it.
QByteArray ProgramFolder()
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return program.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(program).path());
}

// The folders the loader searches for the program's own libraries, its run path first. Asked
// for here because a sanitizer's dlopen searches its own library's path instead.
QList<QByteArray> SearchFolders()
{
    QList<QByteArray> folders;
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
    Dl_serinfo* info = buffer.data();
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) == 0)
        for (unsigned i = 0; i < info->dls_cnt; ++i)
            folders.append(info->dls_serpath[i].dls_name);
    return folders;
}

PrintModule* Open()
{
    void* handle = nullptr;
    QList<QByteArray> folders = SearchFolders();
    folders.prepend(ProgramFolder());
    for (const QByteArray& folder : std::as_const(folders))
        if (!handle && !folder.isEmpty())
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

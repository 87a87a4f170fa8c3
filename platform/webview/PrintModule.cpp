#include "platform/webview/PrintModule.h"

#include "platform/loader/LateLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

// The folder of the running program, from the kernel: the module is installed beside it.
QByteArray ProgramFolder()
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return program.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(program).path());
}

// The module's file in the program's folder, then in each folder the loader searches for the
// program's own libraries, its run path first. Asked for here because a sanitizer's dlopen
// searches its own library's path instead.
std::vector<std::string> ModulePlaces(const char* file)
{
    std::vector<std::string> places;
    const auto add = [&](const char* folder) {
        if (folder && *folder)
            places.push_back(std::string(folder) + '/' + file);
    };
    add(ProgramFolder().constData());
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return places;
    std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
    Dl_serinfo* info = buffer.data();
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) == 0)
        for (unsigned i = 0; i < info->dls_cnt; ++i)
            add(info->dls_serpath[i].dls_name);
    return places;
}

} // namespace

// The module's one entry; null while the module is missing.
#define QELOVAN_PRINT_MODULE_FUNCTIONS(F) F(QelovanPrintModule, 0, nullptr)

QELOVAN_LATE_LIBRARY(kPrintModuleFile, QELOVAN_PRINT_MODULE_FUNCTIONS, ModulePlaces);

PrintModule* OpenPrintModule()
{
    return QelovanPrintModule();
}

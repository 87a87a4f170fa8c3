#include "platform/loader/LateLibrary.h"

#include <cstdio>

#include <dlfcn.h>

void* LateLibrary::Handle()
{
    std::call_once(m_opened, [this] {
        // Local: the library's names stay out of the lookups of everything loaded after it,
        // and its functions are reached only through the addresses taken here.
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* error = ::dlerror();
            std::fprintf(stderr, "Qelovan-512: cannot load %s: %s\n", m_soname,
                error ? error : "unknown error");
        }
    });
    return m_handle;
}

bool LateLibrary::IsAvailable()
{
    return Handle() != nullptr;
}

void* LateLibrary::Function(const char* name)
{
    void* handle = Handle();
    if (!handle)
        return nullptr;
    ::dlerror();
    void* function = ::dlsym(handle, name);
    if (!function)
        std::fprintf(stderr, "Qelovan-512: %s has no %s\n", m_soname, name);
    return function;
}

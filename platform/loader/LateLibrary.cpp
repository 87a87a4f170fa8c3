#include "platform/loader/LateLibrary.h"

#include <cstdio>
#include <cstring>

#include <dlfcn.h>

void LateLibrary::OpenOnce()
{
    std::call_once(m_opening, [this] {
        Open();
        m_open.store(true, std::memory_order_release);
    });
}

void* LateLibrary::Load()
{
    // Local: the library's names stay out of the lookups of everything loaded after it, and its
    // functions are reached only through the addresses taken here.
    const int mode = RTLD_NOW | RTLD_LOCAL;
    // A name with a slash is a path already, as the loader takes it.
    if (m_places && !std::strchr(m_file, '/'))
        for (const std::string& place : m_places(m_file))
            if (void* handle = ::dlopen(place.c_str(), mode))
                return handle;
    return ::dlopen(m_file, mode);
}

void LateLibrary::Open()
{
    void* handle = Load();
    if (!handle) {
        const char* error = ::dlerror();
        std::fprintf(
            stderr, "Qelovan-512: cannot load %s: %s\n", m_file, error ? error : "unknown error");
        return;
    }
    std::string missing;
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        m_addresses[i] = ::dlsym(handle, m_functions[i]);
        if (!m_addresses[i])
            missing += (missing.empty() ? "" : ", ") + std::string(m_functions[i]);
    }
    // The library stays open though unused: it may have left exit handlers of its own.
    if (!missing.empty())
        std::fprintf(stderr, "Qelovan-512: %s has no %s\n", m_file, missing.c_str());
    m_available = missing.empty();
}

// The eight exported functions: each runs one operation of the process-wide state under its lock.
#include "LensControl.h"
#include "Results.h"
#include "SystemBackend.h"
#include "lensctl.h"

#include <cerrno>
#include <mutex>
#include <new>
#include <optional>

namespace lensctl {

namespace {

struct Library
{
    std::mutex mutex;
    Backend* testBackend = nullptr;
    // Made on first use and dropped at unload, so that nothing on the heap outlives the library.
    std::optional<SystemBackend> system;
    std::optional<LensControl> control;

    LensControl& Control()
    {
        if (!control) {
            Backend* backend = testBackend;
            if (!backend)
                backend = &system.emplace();
            control.emplace(*backend);
        }
        return *control;
    }

    void Release()
    {
        control.reset(); // closes what it opened, through its backend
        system.reset();
    }
};

// Storage that is never destroyed: a caller's own exit handlers may still call in after static
// destructors have run. What it holds is released when the library is unloaded instead
// (ReleaseAtUnload below), and made again should a call still come.
Library& TheLibrary()
{
    alignas(Library) static unsigned char storage[sizeof(Library)];
    static Library* const library = new (storage) Library;
    return *library;
}

// No exception may reach a C caller.
template <typename Operation> HRESULT Run(Operation operation) noexcept
{
    try {
        Library& library = TheLibrary();
        std::lock_guard lock(library.mutex);
        return operation(library.Control());
    } catch (const std::bad_alloc&) {
        return ResultFromErrno(ENOMEM);
    } catch (...) {
        return E_FAIL;
    }
}

// Runs at dlclose, or at the end of the process after every exit handler of the caller. Freeing
// everything here keeps a leak checker quiet once the library's memory is unmapped.
__attribute__((destructor)) void ReleaseAtUnload()
{
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.Release();
}

} // namespace

void SetBackendForTesting(Backend* backend)
{
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.Release(); // closes what the previous backend opened, through it
    library.testBackend = backend;
}

} // namespace lensctl

using lensctl::LensControl;
using lensctl::Run;

extern "C" {

LENSCTL_API HRESULT enum_devices(void)
{
    return Run([](LensControl& c) { return c.EnumDevices(); });
}

LENSCTL_API HRESULT first_video_device(void) __attribute__((alias("enum_devices")));

LENSCTL_API HRESULT next_video_device(void)
{
    return Run([](LensControl& c) { return c.NextVideoDevice(); });
}

LENSCTL_API void enum_exit(void)
{
    Run([](LensControl& c) {
        c.EnumExit();
        return S_OK;
    });
}

LENSCTL_API HRESULT create_xu_handle(void)
{
    return Run([](LensControl& c) { return c.CreateXuHandle(); });
}

LENSCTL_API void close_xu_handle(void)
{
    Run([](LensControl& c) {
        c.CloseXuHandle();
        return S_OK;
    });
}

LENSCTL_API HRESULT get_property(uint32_t control_id, uint32_t size, void* data)
{
    return Run([=](LensControl& c) { return c.GetProperty(control_id, size, data); });
}

LENSCTL_API HRESULT set_property(uint32_t control_id, uint32_t size, const void* data)
{
    return Run([=](LensControl& c) { return c.SetProperty(control_id, size, data); });
}

} // extern "C"

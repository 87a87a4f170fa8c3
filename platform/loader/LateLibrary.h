#pragma once
// A C library that the program opens when it first calls it rather than at its start. The
// libraries of pictures, sound, camera frames and passwords are needed only once the user does
// something with them; linked, the dynamic loader would map and relocate them and their own
// dependencies before the main window could show.
//
// Each such library has a source file of ours that defines the library's functions, as its
// header declares them, and passes each call on to the function of the same name in the opened
// library. Callers keep including the library's header and calling it as before.
//
// A library or a function that cannot be found is said once on stderr, with the loader's own
// words; the function then gives the result that means failure (a null picture, an error code),
// so the program runs on without that part, as it would with a damaged file.
#include <mutex>

class LateLibrary
{
public:
    // soname: the name the library's package installs it under, with its version
    // ("libfreeimage.so.3"), so that only the interface the program was built against is taken.
    // Constant: a library is ready before any other global is made, whatever calls it first.
    constexpr explicit LateLibrary(const char* soname)
        : m_soname(soname)
    {
    }
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // The function's address in the library, opening it at the first call; null when the
    // library or the function is missing. Any thread may call it.
    void* Function(const char* name);

    // Whether the library could be opened; opens it.
    bool IsAvailable();

private:
    void* Handle();

    const char* m_soname;
    std::once_flag m_opened;
    void* m_handle = nullptr;
};

// Inside a forwarding function: `late` is the library's function of the same name, resolved at
// the first call and kept (null when missing). Resolved once, so every later call costs one
// indirect call.
#define QELOVAN_LATE_FUNCTION(library, name)                                                       \
    static const auto late = reinterpret_cast<decltype(&name)>((library).Function(#name))

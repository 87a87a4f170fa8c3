#pragma once
// A C library that the program opens when it first calls it rather than at its start. The
// libraries of pictures, sound, camera frames and passwords, and the print module, are needed
// only once the user does something with them; linked, the dynamic loader would map and relocate
// them and their own dependencies before the main window could show.
//
// Each such library has a table of the functions the program calls, one row a function:
//
//     #define QELOVAN_ALSA_FUNCTIONS(F) F(snd_pcm_open, 4, -ENOENT) F(snd_pcm_close, 1, -ENOENT)
//     QELOVAN_LATE_LIBRARY(QELOVAN_ALSA_SONAME, QELOVAN_ALSA_FUNCTIONS)
//
// A row names the function as the library's header declares it, its number of parameters and
// what it gives while the library is missing (nothing, for a function without a result). From
// the table, QELOVAN_LATE_LIBRARY defines each function in the program, passing the call on to
// the function of the same name in the opened library: callers keep including the library's
// header and calling it as before. One library to a source file.
//
// When the library opens, every function of its table is looked up. A library that cannot be
// opened, or that lacks any of them, is missing as a whole: that is said once on stderr with the
// loader's own words, and every function of the table gives its missing result, the one that
// means failure (a null picture, an error code). The program runs on without that part, as it
// would with a damaged file, and never with half a library: whoever got a picture from the
// library can call every function that works on it.
#include <atomic>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <vector>

class LateLibrary
{
public:
    // Full paths to try, in order, before the library's name alone, which the loader looks up in
    // its own search path.
    using Places = std::vector<std::string> (*)(const char* file);

    // file: the name the library's package installs it under, with the version the build found
    // ("libfreeimage.so.3"), so that only the interface the program was built against is taken.
    // functions: the names of its table; addresses: as many places for their addresses.
    // Constant: a library is ready before any other global is made, whatever calls it first.
    constexpr LateLibrary(const char* file, std::span<const char* const> functions,
        void** addresses, Places places = nullptr)
        : m_file(file)
        , m_functions(functions)
        , m_addresses(addresses)
        , m_places(places)
    {
    }
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Whether the library opened with every function of its table; opens it at the first call.
    // Any thread may call it; once open, a call costs one atomic load.
    bool IsAvailable()
    {
        if (!m_open.load(std::memory_order_acquire))
            OpenOnce();
        return m_available;
    }

    // The address of the table's function at index; null while the library is missing.
    template <typename Function> Function Get(std::size_t index)
    {
        return IsAvailable() ? reinterpret_cast<Function>(m_addresses[index]) : nullptr;
    }

    // The file it is opened from, as given (or as a test replaced it), to name it.
    const char* File() const { return m_file; }

    // For tests: the file to open instead (a stand-in for the library). Only before the first
    // call, from the thread that makes it.
    void OpenInsteadForTesting(const char* file) { m_file = file; }

private:
    void OpenOnce();
    void Open();
    void* Load();

    const char* m_file;
    std::span<const char* const> m_functions;
    void** m_addresses;
    Places m_places;
    std::once_flag m_opening;
    std::atomic<bool> m_open = false;
    bool m_available = false;
};

// The result and parameter types of a library's function, from its header's declaration.
template <typename Function> struct LateSignature;
template <typename Result, typename... Parameters> struct LateSignature<Result (*)(Parameters...)>
{
    using ResultType = Result;
    template <std::size_t index>
    using Parameter = std::tuple_element_t<index, std::tuple<Parameters...>>;
};
template <typename Result, typename... Parameters>
struct LateSignature<Result (*)(Parameters...) noexcept> : LateSignature<Result (*)(Parameters...)>
{
};
template <typename Function> using LateResult = typename LateSignature<Function>::ResultType;
template <typename Function, std::size_t index>
using LateParameter = typename LateSignature<Function>::template Parameter<index>;

// The library of this source file, with the table of its functions (see above); places, if
// given, is the library's LateLibrary::Places.
#define QELOVAN_LATE_LIBRARY(file, TABLE, ...)                                                     \
    namespace {                                                                                    \
    enum class LateSlot : std::size_t { TABLE(QELOVAN_LATE_SLOT) };                                \
    constexpr const char* kLateFunctions[] = { TABLE(QELOVAN_LATE_NAME) };                         \
    void* g_lateAddresses[std::size(kLateFunctions)];                                              \
    constinit LateLibrary g_lateLibrary(                                                           \
        file, kLateFunctions, g_lateAddresses __VA_OPT__(, ) __VA_ARGS__);                         \
    }                                                                                              \
    TABLE(QELOVAN_LATE_FORWARD)                                                                    \
    static_assert(true)

#define QELOVAN_LATE_SLOT(name, arity, ...) name,
#define QELOVAN_LATE_NAME(name, arity, ...) #name,
#define QELOVAN_LATE_FORWARD(name, arity, ...)                                                     \
    LateResult<decltype(&name)> name(QELOVAN_LATE_PARAMETERS_##arity(name))                        \
    {                                                                                              \
        if (const auto late                                                                        \
            = g_lateLibrary.Get<decltype(&name)>(static_cast<std::size_t>(LateSlot::name)))        \
            return late(QELOVAN_LATE_ARGUMENTS_##arity);                                           \
        return __VA_ARGS__;                                                                        \
    }

// A forwarding function's parameters, typed as its declaration types them, and its arguments.
#define QELOVAN_LATE_PARAMETER(name, index) LateParameter<decltype(&name), index> p##index
#define QELOVAN_LATE_PARAMETERS_0(name)
#define QELOVAN_LATE_PARAMETERS_1(name) QELOVAN_LATE_PARAMETER(name, 0)
#define QELOVAN_LATE_PARAMETERS_2(name)                                                            \
    QELOVAN_LATE_PARAMETERS_1(name), QELOVAN_LATE_PARAMETER(name, 1)
#define QELOVAN_LATE_PARAMETERS_3(name)                                                            \
    QELOVAN_LATE_PARAMETERS_2(name), QELOVAN_LATE_PARAMETER(name, 2)
#define QELOVAN_LATE_PARAMETERS_4(name)                                                            \
    QELOVAN_LATE_PARAMETERS_3(name), QELOVAN_LATE_PARAMETER(name, 3)
#define QELOVAN_LATE_PARAMETERS_5(name)                                                            \
    QELOVAN_LATE_PARAMETERS_4(name), QELOVAN_LATE_PARAMETER(name, 4)
#define QELOVAN_LATE_PARAMETERS_6(name)                                                            \
    QELOVAN_LATE_PARAMETERS_5(name), QELOVAN_LATE_PARAMETER(name, 5)
#define QELOVAN_LATE_PARAMETERS_7(name)                                                            \
    QELOVAN_LATE_PARAMETERS_6(name), QELOVAN_LATE_PARAMETER(name, 6)
#define QELOVAN_LATE_PARAMETERS_8(name)                                                            \
    QELOVAN_LATE_PARAMETERS_7(name), QELOVAN_LATE_PARAMETER(name, 7)
#define QELOVAN_LATE_ARGUMENTS_0
#define QELOVAN_LATE_ARGUMENTS_1 p0
#define QELOVAN_LATE_ARGUMENTS_2 QELOVAN_LATE_ARGUMENTS_1, p1
#define QELOVAN_LATE_ARGUMENTS_3 QELOVAN_LATE_ARGUMENTS_2, p2
#define QELOVAN_LATE_ARGUMENTS_4 QELOVAN_LATE_ARGUMENTS_3, p3
#define QELOVAN_LATE_ARGUMENTS_5 QELOVAN_LATE_ARGUMENTS_4, p4
#define QELOVAN_LATE_ARGUMENTS_6 QELOVAN_LATE_ARGUMENTS_5, p5
#define QELOVAN_LATE_ARGUMENTS_7 QELOVAN_LATE_ARGUMENTS_6, p6
#define QELOVAN_LATE_ARGUMENTS_8 QELOVAN_LATE_ARGUMENTS_7, p7

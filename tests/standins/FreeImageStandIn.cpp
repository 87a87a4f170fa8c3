// A stand-in for FreeImage with every function of the program's table (FreeImageLibrary.h) and
// of the tests' (support/FreeImageExtras.h), built without one of them (see CMakeLists.txt).
// Each answers as a working library would enough to lead the program on: every pointer is a
// zeroed block, every number is 1 (a one-pixel, one-bit bitmap picture, of a format that reads),
// so a caller that went on with the functions it found would reach the one that is not there.
#include "platform/image/FreeImageLibrary.h"
#include "support/FreeImageExtras.h"

#include <FreeImage.h>
#include <type_traits>

namespace {

template <typename Result> Result Answer()
{
    if constexpr (std::is_pointer_v<Result>) {
        alignas(16) static unsigned char block[4096] = {};
        return reinterpret_cast<Result>(block);
    } else if constexpr (!std::is_void_v<Result>) {
        return Result(1);
    }
}

} // namespace

#define QELOVAN_STAND_IN(name, arity, ...)                                                         \
    LateResult<decltype(&name)> name(QELOVAN_LATE_PARAMETERS_##arity(name))                        \
    {                                                                                              \
        return Answer<LateResult<decltype(&name)>>();                                              \
    }

QELOVAN_FREEIMAGE_FUNCTIONS(QELOVAN_STAND_IN)
QELOVAN_FREEIMAGE_TEST_FUNCTIONS(QELOVAN_STAND_IN)

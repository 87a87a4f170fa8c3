// A stand-in for libcrypto with every function of the program's table (CryptoLibrary.h), built
// without the key derivation, PKCS5_PBKDF2_HMAC (see CMakeLists.txt), as a libcrypto of another
// make or age may come. The others answer as if they had worked (random bytes given, a digest
// named), so a caller that went on with the functions it found would make records of keys never
// derived.
#include "platform/loader/CryptoLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <type_traits>

namespace {

template <typename Result> Result Answer()
{
    if constexpr (std::is_pointer_v<Result>) {
        alignas(16) static unsigned char block[4096] = {};
        return reinterpret_cast<Result>(block);
    } else {
        return Result(1);
    }
}

} // namespace

#define QELOVAN_STAND_IN(name, arity, ...)                                                         \
    LateResult<decltype(&name)> name(QELOVAN_LATE_PARAMETERS_##arity(name))                        \
    {                                                                                              \
        return Answer<LateResult<decltype(&name)>>();                                              \
    }

QELOVAN_CRYPTO_FUNCTIONS(QELOVAN_STAND_IN)

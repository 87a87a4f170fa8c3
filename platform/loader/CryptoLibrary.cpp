// OpenSSL's libcrypto, opened at the first password made or checked rather than at the program's
// start: the main window shows before anyone logs in, and the library is large. These are the
// functions the password records call (LateLibrary.h): name, number of parameters, and what each
// gives while the library is missing, its failure: no key, no digest, no random bytes, and no two
// buffers compare equal. Without the library no password record is made and none is accepted.
#include "platform/loader/LateLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#define QELOVAN_CRYPTO_FUNCTIONS(F)                                                                \
    F(PKCS5_PBKDF2_HMAC, 8, 0)                                                                     \
    F(EVP_sha256, 0, nullptr)                                                                      \
    F(RAND_bytes, 2, 0)                                                                            \
    F(CRYPTO_memcmp, 3, 1)

QELOVAN_LATE_LIBRARY(QELOVAN_CRYPTO_SONAME, QELOVAN_CRYPTO_FUNCTIONS);

#pragma once
// OpenSSL's libcrypto, opened at the first password made or checked rather than at the program's
// start: the main window shows before anyone logs in, and the library is large. These are the
// functions the password records call (LateLibrary.h): name, number of parameters, and what each
// gives while the library is missing, its failure: no key, no digest, no random bytes, and no two
// buffers compare equal. Without the library no password record is made and none is accepted.
#include "platform/loader/LateLibrary.h"

#define QELOVAN_CRYPTO_FUNCTIONS(F)                                                                \
    F(PKCS5_PBKDF2_HMAC, 8, 0)                                                                     \
    F(EVP_sha256, 0, nullptr)                                                                      \
    F(RAND_bytes, 2, 0)                                                                            \
    F(CRYPTO_memcmp, 3, 1)

// The library: whether it opened, and the file it is opened from, for the login to say why no
// password can be checked; for tests, a stand-in to open instead.
LateLibrary& CryptoLibrary();

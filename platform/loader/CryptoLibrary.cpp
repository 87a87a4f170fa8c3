// libcrypto's functions as the program defines them, each passed on to the opened library
// (CryptoLibrary.h).
#include "platform/loader/CryptoLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

QELOVAN_LATE_LIBRARY(QELOVAN_CRYPTO_SONAME, QELOVAN_CRYPTO_FUNCTIONS);

LateLibrary& CryptoLibrary()
{
    return g_lateLibrary;
}

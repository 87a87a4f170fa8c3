// OpenSSL's libcrypto, opened at the first password made or checked rather than at the program's
// start: the main window shows before anyone logs in, and the library is large. These are the
// functions the password records call, each passed on to the opened library (LateLibrary.h).
// Without the library no password record is made and none is accepted.
#include "platform/loader/LateLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constinit LateLibrary g_crypto("libcrypto.so.3");

} // namespace

int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen,
    int iter, const EVP_MD* digest, int keylen, unsigned char* out)
{
    QELOVAN_LATE_FUNCTION(g_crypto, PKCS5_PBKDF2_HMAC);
    return late ? late(pass, passlen, salt, saltlen, iter, digest, keylen, out) : 0;
}

const EVP_MD* EVP_sha256()
{
    QELOVAN_LATE_FUNCTION(g_crypto, EVP_sha256);
    return late ? late() : nullptr;
}

int RAND_bytes(unsigned char* buf, int num)
{
    QELOVAN_LATE_FUNCTION(g_crypto, RAND_bytes);
    return late ? late(buf, num) : 0;
}

// A missing library compares as different.
int CRYPTO_memcmp(const void* in_a, const void* in_b, size_t len)
{
    QELOVAN_LATE_FUNCTION(g_crypto, CRYPTO_memcmp);
    return late ? late(in_a, in_b, len) : 1;
}

/*
 * Turns the errno of a failed system call into the HRESULT that the library's exports return,
 * grouping errno values that mean the same to a caller under one Windows error code.
 */
#include "Results.h"

#include <cerrno>

namespace lensctl {

namespace {

// Puts a Windows error code into the failure form that HRESULT_FROM_WIN32 builds: ENOENT, code 2,
// becomes 0x80070002.
constexpr HRESULT FromWin32(unsigned code)
{
    return HRESULT(0x80070000u | code);
}

} // namespace

HRESULT ResultFromErrno(int error)
{
    switch (error) {
    case 0:
        return S_OK;
    case ENOENT:
        return FromWin32(2); // ERROR_FILE_NOT_FOUND
    case EMFILE:
    case ENFILE:
        return FromWin32(4); // ERROR_TOO_MANY_OPEN_FILES
    case EACCES:
    case EPERM:
        return FromWin32(5); // E_ACCESSDENIED
    case ENOMEM:
        return FromWin32(14); // E_OUTOFMEMORY
    case EIO:
    case EPIPE:
    case EPROTO:
        return FromWin32(31); // ERROR_GEN_FAILURE: the device did not do it
    case ENOTTY:
    case EOPNOTSUPP:
    case EBADRQC:
        return FromWin32(50); // ERROR_NOT_SUPPORTED
    case EINVAL:
    case ERANGE:
        return E_INVALIDARG;
    case ETIMEDOUT:
        return FromWin32(121); // ERROR_SEM_TIMEOUT
    case EBUSY:
        return FromWin32(170); // ERROR_BUSY
    case ENODEV:
    case ENXIO:
        return FromWin32(1167); // ERROR_DEVICE_NOT_CONNECTED
    // Every errno not listed, ENOBUFS included, ends here.
    default:
        return E_FAIL;
    }
}

} // namespace lensctl

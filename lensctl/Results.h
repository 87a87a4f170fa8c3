#pragma once
// How a failed system call shows in the library's HRESULT results.
#include "lensctl.h"

namespace lensctl {

// The HRESULT of the Windows error that matches errno `error`, as HRESULT_FROM_WIN32 builds it;
// S_OK for 0 and E_FAIL for an error without a match. ENOBUFS, a request whose size differs from
// the control's length, is E_FAIL too.
HRESULT ResultFromErrno(int error);

} // namespace lensctl

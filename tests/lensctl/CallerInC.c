/* Built as C, so the public header keeps working for C callers. */
#include "lensctl.h"

HRESULT lensctl_c_caller(void)
{
    unsigned char value[2] = {0, 0};
    HRESULT result = enum_devices();
    if (result != S_OK)
        return result;
    result = create_xu_handle();
    if (result == S_OK && get_property(1u, sizeof value, value) == S_OK)
        result = set_property(1u, sizeof value, value);
    close_xu_handle();
    enum_exit();
    return result;
}

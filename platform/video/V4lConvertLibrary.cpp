// libv4lconvert, opened when the first camera frame is converted rather than at the program's
// start. These are the functions the frame converter calls, each passed on to the opened library
// (LateLibrary.h). Without the library no converter is made, and frames are not converted.
#include "platform/loader/LateLibrary.h"

#include <libv4lconvert.h>

namespace {

constinit LateLibrary g_v4lconvert("libv4lconvert.so.0");

} // namespace

v4lconvert_data* v4lconvert_create_with_dev_ops(
    int fd, void* dev_ops_priv, const libv4l_dev_ops* dev_ops)
{
    QELOVAN_LATE_FUNCTION(g_v4lconvert, v4lconvert_create_with_dev_ops);
    return late ? late(fd, dev_ops_priv, dev_ops) : nullptr;
}

void v4lconvert_destroy(v4lconvert_data* data)
{
    QELOVAN_LATE_FUNCTION(g_v4lconvert, v4lconvert_destroy);
    if (late)
        late(data);
}

int v4lconvert_convert(v4lconvert_data* data, const v4l2_format* src_fmt,
    const v4l2_format* dest_fmt, unsigned char* src, int src_size, unsigned char* dest,
    int dest_size)
{
    QELOVAN_LATE_FUNCTION(g_v4lconvert, v4lconvert_convert);
    return late ? late(data, src_fmt, dest_fmt, src, src_size, dest, dest_size) : -1;
}

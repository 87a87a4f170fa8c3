// libv4lconvert, opened when the first camera frame is converted rather than at the program's
// start. These are the functions the frame converter calls (platform/loader/LateLibrary.h): name,
// number of parameters, and what each gives while the library is missing. Without the library no
// converter is made, and frames are not converted.
#include "platform/loader/LateLibrary.h"

#include <libv4lconvert.h>

#define QELOVAN_V4LCONVERT_FUNCTIONS(F)                                                            \
    F(v4lconvert_create_with_dev_ops, 3, nullptr)                                                  \
    F(v4lconvert_destroy, 1, )                                                                     \
    F(v4lconvert_convert, 7, -1)

QELOVAN_LATE_LIBRARY(QELOVAN_V4LCONVERT_SONAME, QELOVAN_V4LCONVERT_FUNCTIONS);

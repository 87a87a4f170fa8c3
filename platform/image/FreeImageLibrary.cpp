// FreeImage's functions as the program defines them, each passed on to the opened library
// (FreeImageLibrary.h).
#include "platform/image/FreeImageLibrary.h"

#include <FreeImage.h>

QELOVAN_LATE_LIBRARY(QELOVAN_FREEIMAGE_SONAME, QELOVAN_FREEIMAGE_FUNCTIONS);

LateLibrary& FreeImageLibrary()
{
    return g_lateLibrary;
}

#pragma once
// FreeImage's functions that tests and benchmarks call to make and inspect their pictures but
// the program does not: a table of their own (platform/loader/LateLibrary.h), opened from the
// same library as the program's (platform/image/FreeImageLibrary.h), so that the program never
// asks the library for them.
#include "platform/loader/LateLibrary.h"

#define QELOVAN_FREEIMAGE_TEST_FUNCTIONS(F)                                                        \
    F(FreeImage_AllocateT, 7, nullptr)                                                             \
    F(FreeImage_GetPitch, 1, 0u)                                                                   \
    F(FreeImage_GetPixelColor, 4, FALSE)                                                           \
    F(FreeImage_SetPixelColor, 4, FALSE)                                                           \
    F(FreeImage_SetPixelIndex, 4, FALSE)                                                           \
    F(FreeImage_SetTransparencyTable, 3, )                                                         \
    F(FreeImage_GetFileType, 2, FIF_UNKNOWN)                                                       \
    F(FreeImage_Save, 4, FALSE)

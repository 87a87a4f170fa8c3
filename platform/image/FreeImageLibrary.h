#pragma once
// FreeImage, opened when it is first called rather than linked: with its codecs (TIFF, OpenEXR,
// JPEG 2000, JPEG XR, WebP, raw camera files) it is some twenty libraries, which the dynamic
// loader would otherwise map before the main window could show. The main window's first paint
// shows a face from a JPEG file, so the start opens it on a thread of its own while the window
// is being set up (app/CQelovan512Dlg.cpp). Without it no picture file opens or saves; the
// program's own resources (buttons, backgrounds) are decoded by Qt (platform/image/OnDemand.h).
//
// The functions the program calls (platform/loader/LateLibrary.h), and no others: a FreeImage
// that lacks one of them turns every picture off, so what only tests and benchmarks call is not
// asked of the library here (they have a table of their own). Each row: name, number of
// parameters, and what it gives while the library is missing, which is what FreeImage itself
// answers for no bitmap: null, FALSE, 0, FIT_UNKNOWN, FIF_UNKNOWN, and FIC_MINISBLACK for the
// colour type.
#include "platform/loader/LateLibrary.h"

#define QELOVAN_FREEIMAGE_FUNCTIONS(F)                                                             \
    /* the library */                                                                              \
    F(FreeImage_Initialise, 1, )                                                                   \
    F(FreeImage_SetOutputMessage, 1, )                                                             \
    /* bitmaps */                                                                                  \
    F(FreeImage_Allocate, 6, nullptr)                                                              \
    F(FreeImage_Unload, 1, )                                                                       \
    F(FreeImage_Copy, 5, nullptr)                                                                  \
    F(FreeImage_HasPixels, 1, FALSE)                                                               \
    F(FreeImage_GetImageType, 1, FIT_UNKNOWN)                                                      \
    F(FreeImage_GetColorType, 1, FIC_MINISBLACK)                                                   \
    F(FreeImage_GetColorsUsed, 1, 0u)                                                              \
    F(FreeImage_GetBPP, 1, 0u)                                                                     \
    F(FreeImage_GetWidth, 1, 0u)                                                                   \
    F(FreeImage_GetHeight, 1, 0u)                                                                  \
    F(FreeImage_GetLine, 1, 0u)                                                                    \
    F(FreeImage_GetBits, 1, nullptr)                                                               \
    F(FreeImage_GetScanLine, 2, nullptr)                                                           \
    F(FreeImage_GetPalette, 1, nullptr)                                                            \
    F(FreeImage_IsTransparent, 1, FALSE)                                                           \
    F(FreeImage_GetTransparencyCount, 1, 0u)                                                       \
    F(FreeImage_GetTransparencyTable, 1, nullptr)                                                  \
    F(FreeImage_FillBackground, 3, FALSE)                                                          \
    /* conversions */                                                                              \
    F(FreeImage_ConvertTo24Bits, 1, nullptr)                                                       \
    F(FreeImage_ConvertTo32Bits, 1, nullptr)                                                       \
    F(FreeImage_ConvertToStandardType, 2, nullptr)                                                 \
    F(FreeImage_Rescale, 4, nullptr)                                                               \
    /* formats, files and memory */                                                                \
    F(FreeImage_GetFIFFromFilename, 1, FIF_UNKNOWN)                                                \
    F(FreeImage_Load, 3, nullptr)                                                                  \
    F(FreeImage_LoadFromHandle, 4, nullptr)                                                        \
    F(FreeImage_OpenMemory, 2, nullptr)                                                            \
    F(FreeImage_CloseMemory, 1, )                                                                  \
    F(FreeImage_AcquireMemory, 3, FALSE)                                                           \
    F(FreeImage_LoadFromMemory, 3, nullptr)                                                        \
    F(FreeImage_SaveToMemory, 4, FALSE)

// The library: whether it opened, for the picture rule that reads a header itself; for tests,
// a stand-in to open instead.
LateLibrary& FreeImageLibrary();

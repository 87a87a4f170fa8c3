// FreeImage, opened at the first picture rather than at the program's start: with its codecs
// (TIFF, OpenEXR, JPEG 2000, JPEG XR, WebP, raw camera files) it is some twenty libraries that
// the main window does not need. These are the functions the program calls, each passed on to
// the opened library (LateLibrary.h). Without the library no picture opens or saves.
#include "platform/loader/LateLibrary.h"

#include <FreeImage.h>

namespace {

constinit LateLibrary g_freeImage("libfreeimage.so.3");

} // namespace

#define FORWARD(name, fallback, ...)                                                               \
    QELOVAN_LATE_FUNCTION(g_freeImage, name);                                                      \
    return late ? late(__VA_ARGS__) : fallback

#define FORWARD_VOID(name, ...)                                                                    \
    QELOVAN_LATE_FUNCTION(g_freeImage, name);                                                      \
    if (late)                                                                                      \
    late(__VA_ARGS__)

// --- the library -------------------------------------------------------------------------------

void DLL_CALLCONV FreeImage_Initialise(BOOL load_local_plugins_only)
{
    FORWARD_VOID(FreeImage_Initialise, load_local_plugins_only);
}

void DLL_CALLCONV FreeImage_SetOutputMessage(FreeImage_OutputMessageFunction omf)
{
    FORWARD_VOID(FreeImage_SetOutputMessage, omf);
}

// --- bitmaps -----------------------------------------------------------------------------------

FIBITMAP* DLL_CALLCONV FreeImage_Allocate(
    int width, int height, int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask)
{
    FORWARD(FreeImage_Allocate, nullptr, width, height, bpp, red_mask, green_mask, blue_mask);
}

FIBITMAP* DLL_CALLCONV FreeImage_AllocateT(FREE_IMAGE_TYPE type, int width, int height, int bpp,
    unsigned red_mask, unsigned green_mask, unsigned blue_mask)
{
    FORWARD(
        FreeImage_AllocateT, nullptr, type, width, height, bpp, red_mask, green_mask, blue_mask);
}

void DLL_CALLCONV FreeImage_Unload(FIBITMAP* dib)
{
    FORWARD_VOID(FreeImage_Unload, dib);
}

FIBITMAP* DLL_CALLCONV FreeImage_Copy(FIBITMAP* dib, int left, int top, int right, int bottom)
{
    FORWARD(FreeImage_Copy, nullptr, dib, left, top, right, bottom);
}

BOOL DLL_CALLCONV FreeImage_HasPixels(FIBITMAP* dib)
{
    FORWARD(FreeImage_HasPixels, FALSE, dib);
}

FREE_IMAGE_TYPE DLL_CALLCONV FreeImage_GetImageType(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetImageType, FIT_UNKNOWN, dib);
}

FREE_IMAGE_COLOR_TYPE DLL_CALLCONV FreeImage_GetColorType(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetColorType, FIC_MINISBLACK, dib);
}

unsigned DLL_CALLCONV FreeImage_GetColorsUsed(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetColorsUsed, 0u, dib);
}

unsigned DLL_CALLCONV FreeImage_GetBPP(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetBPP, 0u, dib);
}

unsigned DLL_CALLCONV FreeImage_GetWidth(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetWidth, 0u, dib);
}

unsigned DLL_CALLCONV FreeImage_GetHeight(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetHeight, 0u, dib);
}

unsigned DLL_CALLCONV FreeImage_GetLine(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetLine, 0u, dib);
}

unsigned DLL_CALLCONV FreeImage_GetPitch(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetPitch, 0u, dib);
}

BYTE* DLL_CALLCONV FreeImage_GetBits(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetBits, nullptr, dib);
}

BYTE* DLL_CALLCONV FreeImage_GetScanLine(FIBITMAP* dib, int scanline)
{
    FORWARD(FreeImage_GetScanLine, nullptr, dib, scanline);
}

RGBQUAD* DLL_CALLCONV FreeImage_GetPalette(FIBITMAP* dib)
{
    FORWARD(FreeImage_GetPalette, nullptr, dib);
}

BOOL DLL_CALLCONV FreeImage_IsTransparent(FIBITMAP* dib)
{
    FORWARD(FreeImage_IsTransparent, FALSE, dib);
}

BOOL DLL_CALLCONV FreeImage_GetPixelColor(FIBITMAP* dib, unsigned x, unsigned y, RGBQUAD* value)
{
    FORWARD(FreeImage_GetPixelColor, FALSE, dib, x, y, value);
}

BOOL DLL_CALLCONV FreeImage_SetPixelColor(FIBITMAP* dib, unsigned x, unsigned y, RGBQUAD* value)
{
    FORWARD(FreeImage_SetPixelColor, FALSE, dib, x, y, value);
}

BOOL DLL_CALLCONV FreeImage_SetPixelIndex(FIBITMAP* dib, unsigned x, unsigned y, BYTE* value)
{
    FORWARD(FreeImage_SetPixelIndex, FALSE, dib, x, y, value);
}

BOOL DLL_CALLCONV FreeImage_FillBackground(FIBITMAP* dib, const void* color, int options)
{
    FORWARD(FreeImage_FillBackground, FALSE, dib, color, options);
}

// --- conversions -------------------------------------------------------------------------------

FIBITMAP* DLL_CALLCONV FreeImage_ConvertTo24Bits(FIBITMAP* dib)
{
    FORWARD(FreeImage_ConvertTo24Bits, nullptr, dib);
}

FIBITMAP* DLL_CALLCONV FreeImage_ConvertTo32Bits(FIBITMAP* dib)
{
    FORWARD(FreeImage_ConvertTo32Bits, nullptr, dib);
}

FIBITMAP* DLL_CALLCONV FreeImage_ConvertToStandardType(FIBITMAP* src, BOOL scale_linear)
{
    FORWARD(FreeImage_ConvertToStandardType, nullptr, src, scale_linear);
}

FIBITMAP* DLL_CALLCONV FreeImage_Rescale(
    FIBITMAP* dib, int dst_width, int dst_height, FREE_IMAGE_FILTER filter)
{
    FORWARD(FreeImage_Rescale, nullptr, dib, dst_width, dst_height, filter);
}

// --- formats, files and memory -----------------------------------------------------------------

FREE_IMAGE_FORMAT DLL_CALLCONV FreeImage_GetFIFFromFilename(const char* filename)
{
    FORWARD(FreeImage_GetFIFFromFilename, FIF_UNKNOWN, filename);
}

FREE_IMAGE_FORMAT DLL_CALLCONV FreeImage_GetFileType(const char* filename, int size)
{
    FORWARD(FreeImage_GetFileType, FIF_UNKNOWN, filename, size);
}

FREE_IMAGE_FORMAT DLL_CALLCONV FreeImage_GetFileTypeFromHandle(
    FreeImageIO* io, fi_handle handle, int size)
{
    FORWARD(FreeImage_GetFileTypeFromHandle, FIF_UNKNOWN, io, handle, size);
}

BOOL DLL_CALLCONV FreeImage_FIFSupportsReading(FREE_IMAGE_FORMAT fif)
{
    FORWARD(FreeImage_FIFSupportsReading, FALSE, fif);
}

BOOL DLL_CALLCONV FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT fif)
{
    FORWARD(FreeImage_FIFSupportsNoPixels, FALSE, fif);
}

FIBITMAP* DLL_CALLCONV FreeImage_Load(FREE_IMAGE_FORMAT fif, const char* filename, int flags)
{
    FORWARD(FreeImage_Load, nullptr, fif, filename, flags);
}

FIBITMAP* DLL_CALLCONV FreeImage_LoadFromHandle(
    FREE_IMAGE_FORMAT fif, FreeImageIO* io, fi_handle handle, int flags)
{
    FORWARD(FreeImage_LoadFromHandle, nullptr, fif, io, handle, flags);
}

BOOL DLL_CALLCONV FreeImage_Save(
    FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const char* filename, int flags)
{
    FORWARD(FreeImage_Save, FALSE, fif, dib, filename, flags);
}

FIMEMORY* DLL_CALLCONV FreeImage_OpenMemory(BYTE* data, DWORD size_in_bytes)
{
    FORWARD(FreeImage_OpenMemory, nullptr, data, size_in_bytes);
}

void DLL_CALLCONV FreeImage_CloseMemory(FIMEMORY* stream)
{
    FORWARD_VOID(FreeImage_CloseMemory, stream);
}

BOOL DLL_CALLCONV FreeImage_AcquireMemory(FIMEMORY* stream, BYTE** data, DWORD* size_in_bytes)
{
    FORWARD(FreeImage_AcquireMemory, FALSE, stream, data, size_in_bytes);
}

FIBITMAP* DLL_CALLCONV FreeImage_LoadFromMemory(FREE_IMAGE_FORMAT fif, FIMEMORY* stream, int flags)
{
    FORWARD(FreeImage_LoadFromMemory, nullptr, fif, stream, flags);
}

BOOL DLL_CALLCONV FreeImage_SaveToMemory(
    FREE_IMAGE_FORMAT fif, FIBITMAP* dib, FIMEMORY* stream, int flags)
{
    FORWARD(FreeImage_SaveToMemory, FALSE, fif, dib, stream, flags);
}

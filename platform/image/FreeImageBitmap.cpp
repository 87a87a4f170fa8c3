#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>

void InitialiseFreeImage()
{
    // FreeImage counts its initialisations but not thread-safely, so it is done exactly once and
    // never undone: plugins stay registered until the process ends.
    static const bool initialised = [] {
        FreeImage_Initialise(FALSE);
        return true;
    }();
    (void)initialised;
}

void FreeImageBitmap::Unload::operator()(FIBITMAP* bitmap) const
{
    FreeImage_Unload(bitmap);
}

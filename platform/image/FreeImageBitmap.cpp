#include "platform/image/FreeImageBitmap.h"

#include "platform/image/DisplayCopy.h"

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
    // Another picture may be given this address next.
    ForgetDisplayCopies(bitmap);
    FreeImage_Unload(bitmap);
}

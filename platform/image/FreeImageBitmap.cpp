#include "platform/image/FreeImageBitmap.h"

#include "platform/image/DisplayCopy.h"

#include <FreeImage.h>

namespace {

thread_local FreeImageMessages* t_collector = nullptr;

} // namespace

struct FreeImageMessageSink
{
    static void Receive(FREE_IMAGE_FORMAT, const char* message)
    {
        // A message outside any collector (a save, a format look-up) goes nowhere, as it did
        // before there was a handler.
        if (t_collector && message)
            t_collector->m_messages.emplace_back(message);
    }
};

void InitialiseFreeImage()
{
    // FreeImage counts its initialisations but not thread-safely, so it is done exactly once and
    // never undone: plugins stay registered until the process ends.
    static const bool initialised = [] {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(&FreeImageMessageSink::Receive);
        return true;
    }();
    (void)initialised;
}

FreeImageMessages::FreeImageMessages()
    : m_outer(t_collector)
{
    InitialiseFreeImage();
    t_collector = this;
}

FreeImageMessages::~FreeImageMessages()
{
    t_collector = m_outer;
}

void FreeImageBitmap::Unload::operator()(FIBITMAP* bitmap) const
{
    // Another picture may be given this address next.
    ForgetDisplayCopies(bitmap);
    FreeImage_Unload(bitmap);
}

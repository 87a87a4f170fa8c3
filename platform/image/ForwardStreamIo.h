#pragma once

#include <FreeImage.h>
#include <cstddef>
#include <cstdio>

// FreeImage's reading calls over a stream that gives its bytes once, in order (Read and
// Delivered): the decoders read on and ask where they are, and a seek is granted only to where
// the stream already stands.
template <class Stream> FreeImageIO ForwardStreamIo()
{
    struct Calls
    {
        static unsigned DLL_CALLCONV Read(
            void* buffer, unsigned size, unsigned count, fi_handle handle)
        {
            if (size == 0)
                return 0;
            auto* stream = static_cast<Stream*>(handle);
            return unsigned(
                stream->Read(static_cast<unsigned char*>(buffer), std::size_t(size) * count)
                / size);
        }
        static unsigned DLL_CALLCONV WriteNothing(void*, unsigned, unsigned, fi_handle)
        {
            return 0;
        }
        static int DLL_CALLCONV Seek(fi_handle handle, long offset, int origin)
        {
            const auto* stream = static_cast<const Stream*>(handle);
            if ((origin == SEEK_CUR && offset == 0)
                || (origin == SEEK_SET && offset >= 0
                    && std::size_t(offset) == stream->Delivered()))
                return 0;
            return -1;
        }
        static long DLL_CALLCONV Tell(fi_handle handle)
        {
            return long(static_cast<const Stream*>(handle)->Delivered());
        }
    };
    return { &Calls::Read, &Calls::WriteNothing, &Calls::Seek, &Calls::Tell };
}

/*
 * Checks CompleteJpegFrame, which takes a frame's bytes and a storage vector. A JPEG frame without
 * Huffman tables comes back as a span over storage that holds the frame with the standard tables
 * added. A frame that already has tables comes back as the same pointer and length, and bytes that
 * are not JPEG, or null input, give a null span. HasHuffmanTables tells the two kinds of frame
 * apart, and Decode compares the completed picture with one encoded whole.
 */
#include "platform/video/JpegFrame.h"

#include "platform/image/FreeImageBitmap.h"
#include "platform/video/FakeVideo.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

namespace {

// Looks for the byte pair FF C4, the JPEG marker that starts a Huffman table segment, anywhere in
// the buffer; the bound i + 1 < length keeps the pair inside the buffer and makes lengths 0 and 1
// return false.
bool HasHuffmanTables(const unsigned char* data, std::size_t length)
{
    for (std::size_t i = 0; i + 1 < length; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xC4)
            return true;
    return false;
}

// The decoded pixels of a JPEG picture in memory, empty when it does not decode.
std::vector<unsigned char> Decode(const unsigned char* data, std::size_t length)
{
    InitialiseFreeImage();
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(length));
    FreeImageBitmap bitmap(FreeImage_LoadFromMemory(FIF_JPEG, memory, 0));
    FreeImage_CloseMemory(memory);
    if (!bitmap)
        return {};
    const unsigned pitch = FreeImage_GetPitch(bitmap.get());
    const BYTE* bits = FreeImage_GetBits(bitmap.get());
    return std::vector<unsigned char>(bits, bits + pitch * FreeImage_GetHeight(bitmap.get()));
}

TEST(JpegFrame, FrameWithoutTablesGetsTheStandardOnes)
{
    const std::vector<unsigned char> whole
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 96, 64 }, QColor(30, 160, 90));
    const std::vector<unsigned char> bare
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 96, 64 }, QColor(30, 160, 90), true);
    ASSERT_TRUE(HasHuffmanTables(whole.data(), whole.size()));
    ASSERT_FALSE(HasHuffmanTables(bare.data(), bare.size()));

    std::vector<unsigned char> storage;
    // Storage receives the completed frame and the span points into it, so storage must outlive
    // every use of completed.
    const ByteSpan completed = CompleteJpegFrame(bare.data(), bare.size(), storage);
    ASSERT_NE(completed.data, nullptr);
    EXPECT_EQ(completed.data, storage.data());
    EXPECT_TRUE(HasHuffmanTables(completed.data, completed.length));
    // The encoder used the standard tables too, so the pictures decode alike.
    const std::vector<unsigned char> expected = Decode(whole.data(), whole.size());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Decode(completed.data, completed.length), expected);
}

TEST(JpegFrame, CompleteFramesAndOtherBytesPassAsTheyAre)
{
    const std::vector<unsigned char> whole
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 32, 32 }, Qt::red);
    std::vector<unsigned char> storage;
    const ByteSpan same = CompleteJpegFrame(whole.data(), whole.size(), storage);
    EXPECT_EQ(same.data, whole.data());
    EXPECT_EQ(same.length, whole.size());

    const unsigned char notJpeg[] = { 0x42, 0x4D, 0, 0, 0, 0 };
    EXPECT_EQ(CompleteJpegFrame(notJpeg, sizeof notJpeg, storage).data, nullptr);
    EXPECT_EQ(CompleteJpegFrame(nullptr, 0, storage).data, nullptr);
    // Segments that run past the end are left for the decoder to refuse.
    const unsigned char cut[] = { 0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xF0, 1, 2 };
    const ByteSpan left = CompleteJpegFrame(cut, sizeof cut, storage);
    EXPECT_EQ(left.data, cut);
    // The APP0 segment claims a length of 1, shorter than its own two length bytes.
    const unsigned char bad[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xDA };
    EXPECT_EQ(CompleteJpegFrame(bad, sizeof bad, storage).data, bad);
}

} // namespace

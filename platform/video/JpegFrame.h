#pragma once
// Motion-JPEG frames of USB cameras usually leave out the Huffman tables and rely on the
// standard ones; picture files and their readers need them written out.
#include <cstddef>
#include <vector>

struct ByteSpan
{
    const unsigned char* data = nullptr;
    std::size_t length = 0;
};

// A complete JPEG picture of the frame: the frame itself when it holds Huffman tables, otherwise
// a copy in storage with the standard tables put in before its first scan. Null data when the
// frame does not begin as a JPEG picture does.
ByteSpan CompleteJpegFrame(
    const unsigned char* data, std::size_t length, std::vector<unsigned char>& storage);

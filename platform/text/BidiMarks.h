#pragma once
// Unicode's invisible marks of the bidirectional algorithm that the program writes into texts it
// shows: they take no room and show nothing, and set a run of text apart in a direction of its
// own. Isolates keep the run and the words around it from acting on each other at all;
// embeddings are what HTML 4 makes of a span with a dir attribute, for readers that honour no
// isolates.
namespace BidiMark {

constexpr char16_t LeftToRightIsolate = 0x2066; // LRI
constexpr char16_t RightToLeftIsolate = 0x2067; // RLI
constexpr char16_t FirstStrongIsolate = 0x2068; // FSI: the run's own first strong letter decides
constexpr char16_t PopDirectionalIsolate = 0x2069; // PDI: closes any of the three isolates

constexpr char16_t LeftToRightEmbedding = 0x202A; // LRE
constexpr char16_t RightToLeftEmbedding = 0x202B; // RLE
constexpr char16_t PopDirectionalFormatting = 0x202C; // PDF: closes an embedding

} // namespace BidiMark

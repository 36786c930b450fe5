#pragma once
// Gzip streams (RFC 1952) in memory, over zlib: the text blocks of the game's
// text tables are stored this way. Only the first member of a stream is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unpacks the gzip stream Data into Out. False (Out empty) when the stream is
// damaged, ends early, or would unpack to more than MaxSize bytes; the output
// grows only as the stream produces it, never to MaxSize up front.
bool GunzipBlock(std::string_view Data, size_t MaxSize, std::string& Out);

// Packs Data as one gzip stream (the fixture builders and tools write the
// game's text tables with it).
std::string GzipBlock(std::string_view Data);

}  // namespace platform

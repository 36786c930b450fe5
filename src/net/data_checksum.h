#pragma once
// Checksums of the client's data files, which the server compares with its
// own copies (request 116). The server computes the same sums: the block
// size and the three mode rules below are shared with it and change only
// together with the server.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that must be read could not be opened.
class EFileOpenError : public std::runtime_error {
 public:
  explicit EFileOpenError(const std::string& path) : std::runtime_error("cannot open file: " + path) {}
};

namespace protocol {

// The file is read in blocks of this size; byte positions count from 0
// inside each block.
constexpr int64_t kChecksumBlockSize = 2048;

// One checksum mode: at position p of its block a byte b adds
// (b & AddMask) * AddWeight to the sum when p % Period < SubtractFrom, and
// subtracts (b & SubtractMask) * SubtractWeight otherwise.
struct ChecksumMode {
  uint8_t AddMask;
  uint8_t SubtractMask;
  int32_t AddWeight;
  int32_t SubtractWeight;
  int32_t Period;
  int32_t SubtractFrom;
};

// Modes 0, 1 and 2; any other mode gives 0.
constexpr ChecksumMode kChecksumModes[3] = {
    {0x7F, 0x3C, 1, 2, 3, 2},  // two bytes in, every third out
    {0xF3, 0x5F, 3, 1, 2, 1},  // even positions in, odd out
    {0xCF, 0x77, 1, 5, 8, 4},  // runs of four in, four out
};

}  // namespace protocol

// The checksum of one data file (a game path, resolved like every data path):
// a signed 32-bit sum that wraps, over every byte by the rule of the mode,
// then its absolute value. An empty file, or any mode but 0..2, gives 0.
// A missing or unreadable file raises EFileOpenError.
uint32_t FileChecksum(std::string_view path, int32_t mode);

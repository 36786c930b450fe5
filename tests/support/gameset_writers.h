#pragma once
// Writers of the per-character files, from their stored layouts: the options
// file, the block and friend lists, the note files, the music and menu files,
// the money-button file, and the small data files of the checksum report.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

class TempDir;

// The fields of an options file as stored (inverted options already in their
// stored form). Bytes that the format fixes are written as the format says.
struct OptionsFileFields {
  OptionsFileFields();
  uint8_t music = 0;
  uint8_t sound = 0;
  uint8_t channel = 2;
  // Receive switches by position 1..13 (index 0 is position 1).
  std::array<uint8_t, 13> switches{};
  // Stored bytes of the special options by file offset (53..86); unset ones are 0.
  std::map<size_t, uint8_t> special;
  std::array<uint8_t, 30> cycle{};
  uint8_t commandPage = 1;
  // Pages 1..9 (index 0 is page 1), 8 signed 32-bit numbers each; -1 at construction.
  std::array<std::array<int32_t, 8>, 9> commands{};
  std::array<uint16_t, 30> colors{};
  std::array<uint8_t, 200> block2{};
  std::array<uint8_t, 400> block3{};
};
// The 1,092-byte file, cut to `length` bytes when that is shorter.
std::string OptionsFile(const OptionsFileFields& f, size_t length = 1092);

// Block list: a 16-bit count (the real number unless given), then 21-byte
// records whose first 4 bytes are the id.
std::string BlockListFile(const std::vector<int32_t>& ids, int count = -1);

struct FriendRecord {
  std::string mark;  // up to 2 bytes
  std::string name;  // GBK
  int32_t id = 0;
  int nameLength = -1;  // the stored length byte; -1: the name's length
};
// Friend list: a 16-bit count, then 45-byte records (mark at 0, name at 3, id at 20).
std::string FriendListFile(const std::vector<FriendRecord>& records);

// Note file: a 16-bit count (the real number unless given), then 256-byte
// records (a length byte and 255 bytes of room), in the order given.
std::string NoteFile(const std::vector<std::string>& newestFirst, int count = -1);
// Music file: the kept flag and the name as a length byte and 20 bytes.
std::string MusicFile(uint8_t kept, const std::string& name);
// Money-button file: left and top of each record, signed 32-bit little-endian.
std::string MoneyButtonFile(const std::vector<std::pair<int32_t, int32_t>>& records);

// Writes the 17 data files of the checksum report under the folder's data
// root, each a few bytes different from the others; returns their contents
// in report order.
std::vector<std::string> WriteChecksumDataFiles(const TempDir& dir);
// The report's file names in order (game paths under the data root).
const std::vector<std::string>& ChecksumFileNames();

}  // namespace vdtest

/*
 * Builds the bytes of small game files in memory. Fixed-size layouts start as zero-filled strings
 * that Put32 and PutShort fill in place, while plain runs of fields go through PayloadBuilder.
 * Several counts and length bytes can be given apart from the data, so a test can make a file
 * whose header disagrees with its contents. Only WriteChecksumDataFiles touches the disk.
 */
#include "support/gameset_writers.h"

#include "support/payload_builder.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

// Overwrites four bytes that must already exist, lowest byte first: 0x01020304 becomes 04 03 02
// 01.
void Put32(std::string& s, size_t at, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// Stores a length byte and behind it the text, cut to room. The length byte does not follow the
// cut: a 300-byte note line with room 255 keeps 255 bytes but stores 300 mod 256 = 44.
void PutShort(std::string& s, size_t at, const std::string& text, size_t room, int length = -1) {
  s[at] = static_cast<char>(length < 0 ? static_cast<int>(text.size()) : length);
  for (size_t i = 0; i < text.size() && i < room; ++i) s[at + 1 + i] = text[i];
}

}  // namespace

OptionsFileFields::OptionsFileFields() {
  for (auto& page : commands) page.fill(-1);
}

std::string OptionsFile(const OptionsFileFields& f, size_t length) {
  std::string s(1092, '\0');
  s[0] = static_cast<char>(f.music);
  s[1] = static_cast<char>(f.sound);
  s[2] = static_cast<char>(f.channel);
  for (size_t i = 0; i < 13; ++i) s[3 + i] = static_cast<char>(f.switches[i]);
  for (size_t i = 16; i < 53; ++i) s[i] = 1;
  s[73] = 1;
  s[76] = 0;
  s[80] = 1;
  for (size_t i = 87; i < 103; ++i) s[i] = 1;
  // Runs after the fixed bytes, so an entry for 73, 76 or 80 replaces the value set above.
  for (const auto& [offset, value] : f.special) s[offset] = static_cast<char>(value);
  for (size_t i = 0; i < 30; ++i) s[103 + i] = static_cast<char>(f.cycle[i]);
  s[133] = static_cast<char>(f.commandPage);
  // The last number, p = 8 and b = 7, starts at 136 + 256 + 28 = 420 and so ends right before the
  // colours at 424.
  for (size_t p = 0; p < 9; ++p)
    for (size_t b = 0; b < 8; ++b) Put32(s, 136 + 32 * p + 4 * b, f.commands[p][b]);
  for (size_t i = 0; i < 30; ++i) {
    s[424 + 2 * i] = static_cast<char>(f.colors[i] & 0xFF);
    s[425 + 2 * i] = static_cast<char>(f.colors[i] >> 8);
  }
  for (int i = 0; i < 7; ++i) s[484 + static_cast<size_t>(i)] = static_cast<char>(i + 1);
  for (size_t i = 0; i < 200; ++i) s[492 + i] = static_cast<char>(f.block2[i]);
  for (size_t i = 0; i < 400; ++i) s[692 + i] = static_cast<char>(f.block3[i]);
  // Only shortens: a length above 1,092 leaves the full file.
  if (length < s.size()) s.resize(length);
  return s;
}

std::string BlockListFile(const std::vector<int32_t>& ids, int count) {
  PayloadBuilder b;
  b.Word(static_cast<uint16_t>(count < 0 ? static_cast<int>(ids.size()) : count));
  // An empty name: its length byte 0, the room left as blanks.
  for (int32_t id : ids) b.Int(id).Byte(0).Fill(16, 0x20);
  return b;
}

std::string FriendListFile(const std::vector<FriendRecord>& records) {
  std::string s = PayloadBuilder().Word(static_cast<uint16_t>(records.size()));
  for (const FriendRecord& r : records) {
    std::string rec(45, '\0');
    // Mark takes bytes 0 to 2 and name 3 to 19, length bytes included, which puts the id at 20;
    // bytes 24 to 44 stay zero.
    PutShort(rec, 0, r.mark, 2);
    PutShort(rec, 3, r.name, 16, r.nameLength);
    Put32(rec, 20, r.id);
    s += rec;
  }
  return s;
}

std::string NoteFile(const std::vector<std::string>& newestFirst, int count) {
  std::string s =
      PayloadBuilder().Word(static_cast<uint16_t>(count < 0 ? static_cast<int>(newestFirst.size()) : count));
  for (const std::string& line : newestFirst) {
    std::string rec(256, '\0');
    PutShort(rec, 0, line, 255);
    s += rec;
  }
  return s;
}

std::string MusicFile(uint8_t kept, const std::string& name) {
  std::string s(22, '\0');
  s[0] = static_cast<char>(kept);
  PutShort(s, 1, name, 20);
  return s;
}

std::string MoneyButtonFile(const std::vector<std::pair<int32_t, int32_t>>& records) {
  PayloadBuilder b;
  for (const auto& [left, top] : records) b.Int(left).Int(top);
  return b;
}

const std::vector<std::string>& ChecksumFileNames() {
  static const std::vector<std::string> names = {
      "pic\\EvtMrg2.Mrg",
      "pic\\NpcMrg2.Mrg",
      "Dat\\NPc3.Dat",
      "Dat\\Item3.Dat",
      "Dat\\Cmpnent.Dat",
      "FightDat\\RandomTab.Dat",
      "rol\\beh.mrg",
      "rol\\Lim.mrg",
      "rol\\Rol.mrg",
      "rol\\Sce.mrg",
      "rol\\Tlk.mrg",
      "Dat\\NPc4.Dat",
      "Dat\\Item4.Dat",
      "pic\\EvtMrg3.Mrg",
      "pic\\NpcMrg3.Mrg",
      "Dat\\Effect.dat",
      "Dat\\PlugIn_MoveMap.dat",
  };
  return names;
}

std::vector<std::string> WriteChecksumDataFiles(const TempDir& dir) {
  std::vector<std::string> contents;
  const auto& names = ChecksumFileNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // A few bytes that differ from file to file, so a swapped order shows.
    std::string bytes;
    // File i gets i + 1 bytes: the first holds 11 hex, the second 22 29.
    for (size_t k = 0; k <= i; ++k) bytes.push_back(static_cast<char>(0x11 * (i + 1) + 7 * k));
    dir.WriteFile(names[i], bytes);
    contents.push_back(bytes);
  }
  return contents;
}

}  // namespace vdtest

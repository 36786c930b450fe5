/*
 * Builds the team records a tournament test feeds in and reads back the fields of a side file.
 * Teams go into fixed-size records, and a short list is filled up with empty ones. On the reading
 * side, ReadSidePerson takes a raw entry and the salt from entry 0, and needs both to recover the
 * numbers.
 */
#include "support/champion_fixtures.h"

#include <algorithm>

#include "resources/store_keys.h"
#include "support/payload_builder.h"

namespace vdtest {

// The password must fit 8 bytes and a member name 16, because the fill lengths are unsigned
// subtractions. 9 + 10 x 17 gives the 179 bytes.
std::string ChampionTeamRecord(const std::string& password, const std::vector<std::string>& members) {
  PayloadBuilder b;
  b.ShortText(password).Fill(8 - password.size(), 0);
  for (size_t m = 0; m < 10; ++m) {
    const std::string member = m < members.size() ? members[m] : std::string();
    b.ShortText(member).Fill(16 - member.size(), 0);
  }
  return b.Bytes();
}

std::string ChampionTeamList(const std::vector<std::string>& records) {
  std::string list;
  for (size_t t = 0; t < 20; ++t) list += t < records.size() ? records[t] : ChampionTeamRecord("", {});
  return list;
}

namespace {

uint32_t Le32(const std::string& file, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(file.at(at + static_cast<size_t>(k)));
  return v;
}

}  // namespace

SideEntry ReadSideEntry(const std::string& file, size_t index) {
  const size_t at = index * 37;
  SideEntry e;
  e.a = Le32(file, at);
  e.b = Le32(file, at + 4);
  e.c = Le32(file, at + 8);
  const size_t length = static_cast<uint8_t>(file.at(at + 12));
  e.text = file.substr(at + 13, length);
  // The text is stored back to front, so its bytes are turned round here.
  std::reverse(e.text.begin(), e.text.end());
  return e;
}

uint32_t SideSalt(const std::string& file) {
  return store_keys::kSideSalt.Undo(ReadSideEntry(file, 0).a);
}

SidePerson ReadSidePerson(const std::string& file, size_t index) {
  const SideEntry e = ReadSideEntry(file, index);
  const uint32_t s = SideSalt(file);
  SidePerson p;
  // The id carries the salt squared, x and y the plain salt. The subtraction is unsigned and may
  // wrap before the cast to signed.
  p.id = static_cast<int32_t>(store_keys::kSidePersonId.Undo(e.a) - s * s);
  p.x = static_cast<int32_t>(store_keys::kSidePersonX.Undo(e.b) - s);
  p.y = static_cast<int32_t>(store_keys::kSidePersonY.Undo(e.c) - s);
  p.name = e.text;
  return p;
}

}  // namespace vdtest

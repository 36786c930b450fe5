#pragma once
// The champion-team tournament's records as message 169 carries them, and
// the screenshot side file read back.
//
//   std::string list = vdtest::ChampionTeamRecord("", {"cap", "mate"});
//   vdtest::SideEntry e = vdtest::ReadSideEntry(bytes, 4);
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// A 179-byte team record: the password field (a length byte and 8 bytes)
// and ten member fields (a length byte and 16 bytes).
std::string ChampionTeamRecord(const std::string& password, const std::vector<std::string>& members);
// The 20 team records of sub-code 170: the given teams first, the rest empty.
std::string ChampionTeamList(const std::vector<std::string>& records);

// One 37-byte entry of a side file with its masked values undone.
struct SideEntry {
  uint32_t a = 0, b = 0, c = 0;  // as stored
  std::string text;              // bytes back in their order
};
SideEntry ReadSideEntry(const std::string& file, size_t index);
// The salt of a side file (entry 0).
uint32_t SideSalt(const std::string& file);
// A person entry (4..254): id, x and y without mask and salt.
struct SidePerson {
  int32_t id = 0, x = 0, y = 0;
  std::string name;
};
SidePerson ReadSidePerson(const std::string& file, size_t index);

}  // namespace vdtest

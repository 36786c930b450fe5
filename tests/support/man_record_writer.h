#pragma once
// The man records of the server's messages, as RecordBuilder lays them out:
// the full record (90 bytes), the short record (48 bytes) and the basic man
// message (50 bytes). Texts are GBK bytes; every length byte can be given
// any value (a damaged record), while the text itself must fit its room.
//
//   vdtest::ManRecord r;
//   r.x = 300; r.y = 200; r.name = GBK("张三"); r.cartKind = 47037;
//   std::string buffer = vdtest::FullManRecord(r) + vdtest::FullManRecord(other);
#include <array>
#include <cstdint>
#include <string>

namespace vdtest {

struct ManRecord {
  uint16_t x = 0, y = 0;
  uint8_t dir = 4;
  std::string name, nickname;                // room 16 each (full record only)
  int nameLength = -1, nicknameLength = -1;  // the length byte when >= 0
  uint16_t school = 0, org = 0, party = 0;   // full record only
  uint8_t face = 0, figure = 0;              // full record only
  std::array<uint16_t, 3> looks{};
  uint16_t goodEvil = 2000;  // the server's value: the man's value plus 2000
  uint8_t killValue = 0, mode = 0, states = 0, schoolSide = 0, lifeTitle = 0;
  uint16_t cartKind = 0;
  uint8_t auraCode = 0;
  uint16_t mercenaryKind = 0;
  std::string mercenaryName;  // room 10
  int mercenaryNameLength = -1;
  uint16_t petKind = 0;
  std::string petName;  // room 10
  int petNameLength = -1;
  uint8_t speedLevel = 20;
};

std::string FullManRecord(const ManRecord& r);
std::string ShortManRecord(const ManRecord& r);

struct BasicManInfo {
  int32_t id = 0;
  std::string name, nickname;  // room 16 each
  int nameLength = -1, nicknameLength = -1;
  uint16_t map = 0, x = 0, y = 0;
};
std::string BasicManInfoBytes(const BasicManInfo& r);

}  // namespace vdtest

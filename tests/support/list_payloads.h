#pragma once
// Payloads of the server messages that fill the list windows, written field
// by field as the server lays them out (after the code byte, and after the
// sub-code byte for codes 181, 185 and 191), and the text the child viewing
// window builds for the take-back list.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

// A length byte and the bytes.
std::string NameField(const std::string& name);
// A fixed text field: a length byte and room bytes (zero-filled); lengthByte
// overrides the length written (-1: the name's own length).
std::string ShortField(const std::string& name, size_t room, int lengthByte = -1);

// 115: name, uint32 accumulated bounty, repeated.
struct BountyRow {
  std::string name;
  uint32_t amount = 0;
};
std::string BountyPayload(const std::vector<BountyRow>& rows);

// 121 and 144: name strings.
std::string NamesPayload(const std::vector<std::string>& names);

// 181/107: ship kind, ship name, 3-byte part records.
struct ShipPart {
  uint8_t partId = 0;
  uint8_t durability = 0;
};
std::string ShipForSalePayload(uint8_t kind, const std::string& shipName, const std::vector<ShipPart>& parts);

// 185/46: int32 player id, master's name, full-member flag.
struct SchoolMember {
  int32_t id = 0;
  std::string master;
  uint8_t full = 1;
};
std::string SchoolMembersPayload(const std::vector<SchoolMember>& members);

// 191/8: uint16 count, 27-byte records (short name, short title, flag).
struct RosterEntry {
  std::string name;
  std::string title;
  uint8_t full = 1;
};
std::string RosterPayload(const std::vector<RosterEntry>& entries);

// 191/17: uint16 count (-1: the number of records), 7-byte records.
struct GoodsEntry {
  uint16_t itemId = 0, extra = 0;
  uint8_t durability = 0;
  uint16_t quantity = 0;
};
std::string SchoolGoodsPayload(const std::vector<GoodsEntry>& goods, int count = -1);

// 191/24: uint16 count, 23-byte records.
struct AmnestyEntry {
  int32_t id = 0;
  std::string name;
  uint8_t kind = 1;
  uint8_t minutes = 0;
};
std::string AmnestyPayload(const std::vector<AmnestyEntry>& entries);

// 191/43: uint16 highest number of elders on line, 2 unused bytes, 25-byte records.
struct BlacklistEntry {
  int32_t id = 0;
  std::string name;
  uint8_t letters = 0;
  uint16_t votes = 0;
  uint8_t mayVote = 1;
};
std::string BlacklistPayload(uint16_t highest, const std::vector<BlacklistEntry>& entries);

// 191/49: uint16 count, 22-byte records (4 unused bytes, short name, reason bits).
struct PunishEntry {
  std::string name;
  uint8_t reasons = 0;
};
std::string PunishmentPayload(const std::vector<PunishEntry>& entries);

// 191/63: two little-endian doubles.
std::string PregnancyPayload(double start, double birth);

// 191/48: uint16 count, 27-byte records beginning with a name (length byte, at most 26).
std::string SectNamesPayload(const std::vector<std::string>& names);

// The take-back text: "@#@" flag "@#@" number "@#@" name, per child.
struct ChildEntry {
  std::string flag;
  std::string number;
  std::string name;
};
std::string TakeBackText(const std::vector<ChildEntry>& children);

}  // namespace vdtest

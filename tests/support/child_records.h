#pragma once
// Child records as the server sends them: the 39-byte record of a child
// listed on the map and the 1777-byte record of the own child; the effect
// archives of the child's appear effect; NPC records whose appearance a
// child wears.
//
//   std::string list = vdtest::ChildRecordBytes({.id = 30001234, .name = "Kid"});
//   std::string own = vdtest::OwnChildRecordBytes({.childId = 30004711, .bag = {{1001, 0, 5}}});
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/npc_table.h"
#include "support/temp_dir.h"

namespace vdtest {

struct ChildRecordSpec {
  int32_t id = 0;
  uint8_t figure = 0, sex = 0;
  std::array<uint16_t, 3> looks{};
  std::string name{};        // the length byte says its size; up to 16 bytes of room are written
  uint8_t nameLength = 255;  // 255: the name's size
  uint8_t state = 0;
  uint16_t tool = 0;
  uint8_t workSlot = 0;
  uint16_t x = 0, y = 0;
  uint16_t costumeNpc = 0;
};
// 39 bytes, little-endian.
std::string ChildRecordBytes(const ChildRecordSpec& r);

struct ChildItemSpec {
  uint16_t id = 0, value = 0;
  uint8_t durability = 0;
};
struct OwnChildRecordSpec {
  int32_t childId = 0;
  uint8_t figure = 0, sex = 0;
  uint16_t x = 0, y = 0, map = 0;
  std::string name, father, mother;
  std::array<ChildItemSpec, 9> equip{};  // slots 1..9
  std::vector<ChildItemSpec> bag;        // entries 0.. (at most 308 are written)
  std::array<uint8_t, 24> resources{};  // the skill block
  uint8_t keepResources = 0, pickInBattle = 0;
  int32_t qiLimit = 0, innerLimit = 0;
  int32_t motherId = 0, fatherId = 0, guardianId = 0;
  uint32_t birthday = 0;
  std::array<uint16_t, 10> keptIds{}, pickIds{};
};
// 1777 bytes, little-endian.
std::string OwnChildRecordBytes(const OwnChildRecordSpec& r);

// A child kept in the nursery, as the visit list (191/67) carries it.
struct ChildInfoSpec {
  uint16_t id = 0;
  uint8_t guardian = 0, sex = 1, stage = 1, takenBack = 0;
  uint32_t birthday = 0;
  std::string name, father, mother;
  uint8_t fatherAffection = 0, motherAffection = 0;  // sixteenths
};
// 63 bytes, little-endian.
std::string ChildInfoRecordBytes(const ChildInfoSpec& r);
// The count byte, then the records.
std::string ChildInfoListBytes(const std::vector<ChildInfoSpec>& records);
struct ChildVisitSpec {
  uint16_t id = 0;
  double father = 0, mother = 0;  // date-time values, below 1.0: never
};
// The count byte, then 18-byte records.
std::string ChildVisitListBytes(const std::vector<ChildVisitSpec>& records);

// The archives of the appear effect: "wind" in pic\ItemNpc2.mrg and "207" in
// pic\KongFu3.mrg, small 8-bit pictures, written into the folder.
void WriteChildEffectArchives(TempDir& dir);

// NPC records installed in the NPC table (sorted by id) for the test's life.
class ScopedNpcRecords {
 public:
  explicit ScopedNpcRecords(std::vector<NpcRecord> records);
  ~ScopedNpcRecords();
  ScopedNpcRecords(const ScopedNpcRecords&) = delete;
  ScopedNpcRecords& operator=(const ScopedNpcRecords&) = delete;
};

}  // namespace vdtest

/*
 * Lays out child records as fixed-size byte strings for tests and installs the tables and archives
 * that go with them. A record builder starts from a zero-filled string and has small helpers write
 * the fields at fixed offsets. The helpers do not grow the string, so a new field needs its offset
 * and the record size to agree. The list builders put a one-byte count before the joined records,
 * which limits a list to 255 of them. ScopedNpcRecords replaces the contents of the global NPC
 * table while it lives.
 */
#include "support/child_records.h"

#include <algorithm>
#include <cstring>

#include "support/archive_writer.h"

namespace vdtest {

namespace {

void PutChildWord(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

void PutChildInt(std::string& out, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (size_t k = 0; k < 4; ++k) out[at + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

// A length byte and up to 16 bytes of room.
void PutChildName(std::string& out, size_t at, const std::string& name, uint8_t length = 255) {
  // A name longer than 16 bytes is cut, but its length byte is not: a 20-byte name writes 20 and
  // then its first 16 bytes. A length other than 255 is written as given, whatever the name holds.
  out[at] = static_cast<char>(length == 255 ? std::min<size_t>(name.size(), 255) : length);
  for (size_t k = 0; k < name.size() && k < 16; ++k) out[at + 1 + k] = name[k];
}

void PutChildItem(std::string& out, size_t at, const ChildItemSpec& item) {
  PutChildWord(out, at, item.id);
  PutChildWord(out, at + 2, item.value);
  out[at + 4] = static_cast<char>(item.durability);
}

}  // namespace

std::string ChildRecordBytes(const ChildRecordSpec& r) {
  std::string out(39, '\0');
  PutChildInt(out, 0, r.id);
  out[4] = static_cast<char>(r.figure);
  out[5] = static_cast<char>(r.sex);
  for (size_t i = 0; i < 3; ++i) PutChildWord(out, 6 + 2 * i, r.looks[i]);
  // The name field takes 17 bytes, 12 to 28, so the state follows at 29.
  PutChildName(out, 12, r.name, r.nameLength);
  out[29] = static_cast<char>(r.state);
  PutChildWord(out, 30, r.tool);
  out[32] = static_cast<char>(r.workSlot);
  PutChildWord(out, 33, r.x);
  PutChildWord(out, 35, r.y);
  PutChildWord(out, 37, r.costumeNpc);
  return out;
}

std::string ChildInfoRecordBytes(const ChildInfoSpec& r) {
  std::string out(63, '\0');
  PutChildWord(out, 0, r.id);
  out[2] = static_cast<char>(r.guardian);
  out[3] = static_cast<char>(r.sex);
  out[4] = static_cast<char>(r.stage);
  out[5] = static_cast<char>(r.takenBack);
  PutChildInt(out, 6, static_cast<int32_t>(r.birthday));
  // The three name fields lie 17 bytes apart (10, 27, 44); the last one ends at 60, just before
  // the affection bytes.
  PutChildName(out, 10, r.name);
  PutChildName(out, 27, r.father);
  PutChildName(out, 44, r.mother);
  out[61] = static_cast<char>(r.fatherAffection);
  out[62] = static_cast<char>(r.motherAffection);
  return out;
}

std::string ChildInfoListBytes(const std::vector<ChildInfoSpec>& records) {
  std::string out(1, static_cast<char>(records.size()));
  for (const ChildInfoSpec& r : records) out += ChildInfoRecordBytes(r);
  return out;
}

std::string ChildVisitListBytes(const std::vector<ChildVisitSpec>& records) {
  std::string out(1, static_cast<char>(records.size()));
  for (const ChildVisitSpec& r : records) {
    std::string rec(18, '\0');
    PutChildWord(rec, 0, r.id);
    // The doubles are copied as the host holds them, which gives the little-endian form on a
    // little-endian machine.
    std::memcpy(rec.data() + 2, &r.father, 8);
    std::memcpy(rec.data() + 10, &r.mother, 8);
    out += rec;
  }
  return out;
}

// Bytes that no line below sets, such as 0 to 2 and those from 1758 on, stay zero.
std::string OwnChildRecordBytes(const OwnChildRecordSpec& r) {
  std::string out(1777, '\0');
  PutChildInt(out, 3, r.motherId);
  PutChildInt(out, 7, r.fatherId);
  PutChildInt(out, 11, r.childId);
  PutChildInt(out, 15, r.guardianId);
  out[28] = static_cast<char>(r.figure);
  out[29] = static_cast<char>(r.sex);
  PutChildWord(out, 38, r.x);
  PutChildWord(out, 40, r.y);
  PutChildWord(out, 42, r.map);
  PutChildName(out, 44, r.name);
  PutChildName(out, 61, r.father);
  PutChildName(out, 78, r.mother);
  for (size_t i = 0; i < 9; ++i) PutChildItem(out, 99 + 5 * i, r.equip[i]);
  // Nine equipment items of 5 bytes end at 144, where the bag starts; 308 bag items end at 1684,
  // where the resources start. The limit keeps a longer bag from running over the fields behind
  // it.
  for (size_t i = 0; i < r.bag.size() && i < 308; ++i) PutChildItem(out, 144 + 5 * i, r.bag[i]);
  PutChildInt(out, 95, static_cast<int32_t>(r.birthday));
  for (size_t i = 0; i < 24; ++i) out[1684 + i] = static_cast<char>(r.resources[i]);
  for (size_t i = 0; i < 10; ++i) {
    PutChildWord(out, 1708 + 2 * i, r.keptIds[i]);
    PutChildWord(out, 1728 + 2 * i, r.pickIds[i]);
  }
  out[1748] = static_cast<char>(r.keepResources);
  out[1749] = static_cast<char>(r.pickInBattle);
  PutChildInt(out, 1750, r.qiLimit);
  PutChildInt(out, 1754, r.innerLimit);
  return out;
}

void WriteChildEffectArchives(TempDir& dir) {
  // Two-colour pictures tall enough for every frame of the overlay.
  const std::vector<uint16_t> palette = {0x0000, 0x07E0};
  const std::vector<uint8_t> wind(120 * 9 * 120, 1);
  // 150,000 pixels, which equals the 50 x 3000 handed to the packing call below.
  const std::vector<uint8_t> puff(200 * 15 * 200 / 4, 1);
  dir.WriteFile(
      "pic\\ItemNpc2.mrg",
      ArchiveWriter().Add("wind", Pic8Entry(120, 9 * 120, 0, 0, palette, PackRows8(120, 9 * 120, wind))).Build());
  dir.WriteFile(
      "pic\\KongFu3.mrg",
      ArchiveWriter().Add("207", Pic8Entry(50, 15 * 200, 0, 0, palette, PackRows8(50, 15 * 200, puff))).Build());
}

ScopedNpcRecords::ScopedNpcRecords(std::vector<NpcRecord> records) {
  std::sort(records.begin(), records.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.NpcId < b.NpcId; });
  // The records go in from slot 1 on, so there must be fewer of them than kNpcTableSlots.
  NpcTable.assign(kNpcTableSlots, NpcRecord{});
  uint16_t slot = 0;
  for (const NpcRecord& r : records) NpcTable[++slot] = r;
  NpcTopSlot = slot;
  BuildNpcIdMap();
}

// Empties the table instead of bringing back its earlier records, so two of these objects should
// not be alive together.
ScopedNpcRecords::~ScopedNpcRecords() {
  NpcTable.assign(kNpcTableSlots, NpcRecord{});
  NpcTopSlot = 0;
  BuildNpcIdMap();
}

}  // namespace vdtest

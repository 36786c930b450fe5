/*
 * Loads fixed-size NPC records from two data files, restores and decodes them, merges the second
 * table into the first by id and finds records by id. The tables and their top slots are globals
 * that the steps share. LoadNpcTable with mode 0 loads both files and then merges; BuildNpcIdMap
 * is a separate step and has to run again after a load, or the map keeps the old slots. Slot 0
 * takes no part in the merge or the map.
 */
#include "data/npc_table.h"

#include <array>
#include <cstring>
#include <string>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/record_reader.h"
#include "data/record_store.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_format.h"

TZeroedTable<NpcRecord> NpcTable(kNpcTableSlots);
uint16_t NpcTopSlot = 0;
TZeroedTable<NpcRecord> NpcTable2(kNpcTableSlots);
uint16_t NpcTopSlot2 = 0;
std::array<uint16_t, 65536> NpcIdMap{};

namespace {

void WriteNpcWarning(const std::string& text) {
  if (WarningLog) WarningLog->WriteLine(text, true);
}

// Works in place. The name's length byte is at offset 2, so its 20 characters fill 3..22, right up
// to Portrait at 23.
void RestoreNpcBytes(uint8_t* rec) {
  RestoreRoom(rec + 3, 20, store_keys::kNpcNameRotate);
  UnmaskFields(rec, NpcRecord::kSize, store_keys::kNpcMaskedFields);
}

// Loads "Npc<n>.Dat" into the table from slot 0 on. The data folder is tried
// first, then the working folder.
void LoadNpcFile(char n, std::span<NpcRecord> table, uint16_t& top, bool secondFile) {
  // A missing or unreadable file returns early with table and top as they were, which is why mode
  // 0 sets both tops to 0 beforehand.
  std::string file = std::string("Npc") + n + ".Dat";
  std::string path = DataRoot + "Dat\\" + file;
  if (!platform::FileExists(path)) {
    path = file;
    if (!platform::FileExists(path)) {
      ShowDisplayMessage(file + GBK("档不存在"));
      return;
    }
  }
  std::string bytes;
  size_t count = 0;
  if (platform::ReadFile(path, bytes)) count = bytes.size() / NpcRecord::kSize;
  // A failed read and a file shorter than one record both end here; without this return, count - 1
  // below would wrap.
  if (count == 0) {
    ShowDisplayMessage(file + GBK("读档错误"));
    return;
  }
  // Only whole records are read; a cut last one is left out, and said so.
  if (bytes.size() % NpcRecord::kSize != 0)
    WriteNpcWarning(vd::Format("%s: last record cut short (%d of %d bytes), left out", file,
                               static_cast<int>(bytes.size() % NpcRecord::kSize), static_cast<int>(NpcRecord::kSize)));
  if (count > static_cast<size_t>(kNpcTableSlots)) {
    WriteNpcWarning(
        vd::Format("%s: %d records, only %d fit the NPC table", file, static_cast<int>(count), kNpcTableSlots));
    count = kNpcTableSlots;
  }
  // The top is the last used slot, not the count: a single record gives 0, which means no NPC. The
  // cap above keeps it at 10,000 or less.
  top = static_cast<uint16_t>(count - 1);
  std::array<uint8_t, NpcRecord::kSize> rec;
  for (size_t s = 0; s < count; ++s) {
    std::memcpy(rec.data(), bytes.data() + s * NpcRecord::kSize, NpcRecord::kSize);
    // The first record is stored unmasked and is copied as it stands.
    if (s != 0) RestoreNpcBytes(rec.data());
    NpcRecord r = NpcRecord::FromBytes(rec.data());
    // The records of the second file carry one byte in front of their names.
    if (secondFile && s != 0 && !r.Name.empty()) r.Name.assign(r.Name.view().substr(1));
    table[s] = r;
  }
}

// Starts with slots 1 and 2, leaving slot 0 out. Equal neighbours pass, and a top of 0 or 1 counts
// as sorted.
bool SortedById(std::span<const NpcRecord> t, uint16_t top) {
  for (size_t s = 2; s <= top; ++s)
    if (t[s - 1].NpcId > t[s].NpcId) return false;
  return true;
}

// Record by record: each one overwrites the first slot with its id or goes in
// front of the first greater id. Used only when a table is out of order, where
// a single pass cannot reproduce the placement.
void MergeOneByOne(std::span<NpcRecord> table, uint16_t& top, std::span<const NpcRecord> second, uint16_t top2,
                   size_t& skipped) {
  // The copy includes slot 0, so live.size() - 1 is the number of NPCs.
  std::vector<NpcRecord> live(table.begin(), table.begin() + top + 1);
  for (size_t j = 1; j <= top2; ++j) {
    const NpcRecord& r = second[j];
    // Scanning stops at the first equal or greater id.
    size_t s = 1;
    for (; s < live.size(); ++s)
      if (live[s].NpcId >= r.NpcId) break;
    if (s < live.size() && live[s].NpcId == r.NpcId) {
      live[s] = r;
    } else if (live.size() - 1 < static_cast<size_t>(kNpcMax)) {
      // With ids 5 and 9 in slots 1 and 2, a new 7 stops the scan at slot 2 and pushes 9 to slot
      // 3.
      live.insert(live.begin() + static_cast<std::ptrdiff_t>(s), r);
    } else {
      ++skipped;
    }
  }
  std::copy(live.begin(), live.end(), table.begin());
  top = static_cast<uint16_t>(live.size() - 1);
}

}  // namespace

// Expects bytes that RestoreNpcBytes has already treated, and kSize of them.
NpcRecord NpcRecord::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  NpcRecord x;
  x.NpcId = r.U16(0);
  x.Name = r.Text<20>(2);
  x.Portrait = r.U16(23);
  x.TalkValue = r.U16(25);
  x.Word27 = r.U16(27);
  x.Dword29 = r.I32(29);
  x.Word33 = r.U16(33);
  x.Word35 = r.U16(35);
  x.Dword37 = r.I32(37);
  x.Word41 = r.U16(41);
  x.Dword43 = r.I32(43);
  r.Bytes(47, x.Bytes47.data(), x.Bytes47.size());
  x.Word55 = r.U16(55);
  for (size_t i = 0; i < 5; ++i) x.Dwords57[i] = r.I32(57 + 4 * i);
  x.Word77 = r.U16(77);
  r.Bytes(79, x.Bytes79.data(), x.Bytes79.size());
  x.Word83 = r.U16(83);
  x.Dword85 = r.I32(85);
  x.Word89 = r.U16(89);
  x.Word91 = r.U16(91);
  for (size_t i = 0; i < 15; ++i) x.Words93[i] = r.U16(93 + 2 * i);
  for (size_t i = 0; i < 16; ++i) x.Dwords123[i] = r.I32(123 + 4 * i);
  // Entries are packed five bytes apart: the last has its value at 232 and its byte at 236, the
  // end of the record.
  for (size_t i = 0; i < 10; ++i) {
    x.Entries187[i].Value = r.I32(187 + 5 * i);
    x.Entries187[i].Byte = r.U8(191 + 5 * i);
  }
  return x;
}

// The table must have room for the merged result. Example for the single pass: ids 1, 3, 3, 5
// merged with 3, 3, 4 give 1, 3, 3, 4, 5, where the first 3 is the second file's later one and the
// other 3 is the table's own.
void MergeNpcTables(std::span<NpcRecord> table, uint16_t& top, std::span<const NpcRecord> second, uint16_t top2) {
  size_t skipped = 0;
  if (!SortedById(table, top) || !SortedById(second, top2)) {
    MergeOneByOne(table, top, second, top2, skipped);
  } else {
    // Both sides sorted: one pass. Of several second-file records with one id
    // the last wins; an equal id in the table replaces the first of its run.
    std::vector<NpcRecord> out;
    out.reserve(static_cast<size_t>(top) + top2 + 1);
    out.push_back(table[0]);
    // Counts the NPCs of the final table, including those not yet copied, so only a new id raises
    // it and a full table still accepts replacements.
    size_t count = top;
    size_t i = 1, j = 1;
    while (j <= top2) {
      uint16_t id = second[j].NpcId;
      size_t last = j;
      while (last + 1 <= top2 && second[last + 1].NpcId == id) ++last;
      while (i <= top && table[i].NpcId < id) out.push_back(table[i++]);
      if (i <= top && table[i].NpcId == id) {
        out.push_back(second[last]);
        // Steps past one record only; others with the same id are copied on later.
        ++i;
      } else if (count < static_cast<size_t>(kNpcMax)) {
        out.push_back(second[last]);
        ++count;
      } else {
        ++skipped;
      }
      j = last + 1;
    }
    while (i <= top) out.push_back(table[i++]);
    std::copy(out.begin(), out.end(), table.begin());
    top = static_cast<uint16_t>(out.size() - 1);
  }
  if (skipped > 0)
    WriteNpcWarning(vd::Format("Npc4.Dat: %d new NPCs left out, the table is full", static_cast<int>(skipped)));
}

void LoadNpcTable(int mode) {
  if (NpcTable.size() != static_cast<size_t>(kNpcTableSlots)) NpcTable.Reset(kNpcTableSlots);
  if (NpcTable2.size() != static_cast<size_t>(kNpcTableSlots)) NpcTable2.Reset(kNpcTableSlots);
  switch (mode) {
    case 0:
      // The start-up load begins from empty tables.
      NpcTopSlot = 0;
      NpcTopSlot2 = 0;
      LoadNpcFile('3', NpcTable, NpcTopSlot, false);
      LoadNpcFile('4', NpcTable2, NpcTopSlot2, true);
      MergeNpcTables(NpcTable, NpcTopSlot, NpcTable2, NpcTopSlot2);
      break;
    case 1:
      LoadNpcFile('3', NpcTable, NpcTopSlot, false);
      break;
    case 2:
      LoadNpcFile('4', NpcTable2, NpcTopSlot2, true);
      break;
    default:
      break;
  }
}

void BuildNpcIdMap() {
  // Ids without a record read 0. Of several slots with one id, the highest wins.
  NpcIdMap.fill(0);
  for (size_t s = 1; s <= NpcTopSlot; ++s) NpcIdMap[NpcTable[s].NpcId] = static_cast<uint16_t>(s);
}

// Needs slots 1..NpcTopSlot sorted by id. The halving runs only while the span is 14 or more, so
// mid is at least 7 and slot 0, which is outside the order, is not probed there.
uint16_t NpcIndexOfId(uint16_t id) {
  int32_t lo = 0, hi = NpcTopSlot;
  int32_t rounds = 0;
  while (hi - lo >= 14 && rounds <= NpcTopSlot) {
    ++rounds;
    int32_t mid = lo + (hi - lo) / 2;
    uint16_t v = NpcTable[static_cast<size_t>(mid)].NpcId;
    if (v < id)
      lo = mid + 1;
    else if (v > id)
      hi = mid - 1;
    else
      return static_cast<uint16_t>(mid);
  }
  for (int32_t s = lo; s <= hi; ++s)
    if (NpcTable[static_cast<size_t>(s)].NpcId == id) return static_cast<uint16_t>(s);
  return 0;
}

const NpcRecord& NpcRecordInSlot(uint16_t slot) {
  static const NpcRecord none{};
  // The bound is the table's size, not NpcTopSlot: a slot above the top gives whatever it holds.
  if (slot == 0 || slot >= NpcTable.size()) return none;
  return NpcTable[slot];
}

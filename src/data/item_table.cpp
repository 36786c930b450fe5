/*
 * Fills one array of slots from two item files, appends the built-in items and answers lookups by
 * id and by name. LoadItemTable has to run before BuildItemIdMap, because the id lookups go
 * through ItemIdMap and loading does not refresh it. Slot 0 stands for an unknown item throughout.
 * The suit stones are reloaded together with the items, which also empties the inlay records.
 */
#include "data/item_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/data_root.h"
#include "base/file_log.h"
#include "data/record_reader.h"
#include "data/record_store.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

TZeroedTable<Item3Record> ItemTable(kItemTableSlots);
uint16_t ItemTopSlot = 0;
// All zero at the start, so every id counts as unknown until BuildItemIdMap has run.
std::array<uint16_t, 65536> ItemIdMap{};
std::vector<SuitStoneRecord> SuitStoneTable;
uint16_t SuitStoneCount = 0;
uint16_t SuitSetCount = 0;
std::vector<std::array<uint8_t, kItemInlayRecordBytes>> ItemInlayRecords;

namespace {

// The name and description rooms and the masked fields of a stored record.
void RestoreItemBytes(uint8_t* rec) {
  // The rooms start one byte after their fields at 0 and 193, since the length byte comes first
  // and is not part of the rotated text.
  RestoreRoom(rec + 1, 64, store_keys::kItemNameRotate);
  RestoreRoom(rec + 194, 255, store_keys::kItemDescriptionRotate);
  UnmaskFields(rec, Item3Record::kSize, store_keys::kItemMaskedFields);
}

void WriteWarning(const std::string& text) {
  if (WarningLog) WarningLog->WriteLine(text, true);
}

struct BuiltInItem {
  const char* name;
  uint16_t id;
  uint8_t kind, equipSlotKind, byte172, fullDurability, tradeClass;
  int32_t price;
  uint8_t weight;
  uint16_t picNo;
  const char* description;  // nullptr: the name again
  const char* groundPic;
};

// Items the client knows without a stored record.
Item3Record MakeBuiltIn(const BuiltInItem& b) {
  Item3Record r;
  r.Name.assign(platform::Utf8ToGbk(b.name));
  r.ItemId = b.id;
  r.Kind = b.kind;
  r.EquipSlotKind = b.equipSlotKind;
  r.Byte172 = b.byte172;
  r.FullDurability = b.fullDurability;
  r.TradeClass = b.tradeClass;
  r.Price = b.price;
  r.Weight = b.weight;
  r.PicNo = b.picNo;
  // The name must already be assigned here, because an item without its own description copies it,
  // in GBK form.
  r.Description.assign(b.description ? platform::Utf8ToGbk(b.description) : r.Name.str());
  r.GroundPic.assign(b.groundPic);
  return r;
}

// The count is tied to kItemFileRecordsMax: the files fill at most slots 0..29,997 and these three
// take 29,998..30,000. With full files a fourth entry would land outside the table.
const BuiltInItem kBuiltInItems[3] = {
    {"江湖追杀令", 48036, 38, 0, 0, 30, 10, 1, 1, 40006, "使用後可以直接飞到所欲追杀对象之身边(限定场景)", "gd071"},
    {"幸运宝戒", 23052, 13, 8, 200, 200, 1, 1, 1, 23018, "装备後进行打宝，得到的宝物会得到2倍", "g1743"},
    {"苍岚代币", 63057, 46, 0, 200, 200, 4, 0, 1, 36003, nullptr, ""},
};

// Reads the whole records of one item file into the slots from `next` on.
void ReadItemFile(const std::string& path, int& next) {
  // A missing file is passed over without a log line and leaves next as it was.
  if (!platform::FileExists(path)) return;
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) {
    WriteErrorLog(vd::Format("%s: read error", path));
    return;
  }
  // The division rounds down: 1,500 bytes hold 2 records of 566 and leave 368 bytes over.
  size_t count = bytes.size() / Item3Record::kSize;
  // Only whole records are read; a cut last one is left out, and said so.
  if (bytes.size() % Item3Record::kSize != 0)
    WriteWarning(vd::Format("%s: last record cut short (%d of %d bytes), left out", path,
                            static_cast<int>(bytes.size() % Item3Record::kSize), static_cast<int>(Item3Record::kSize)));
  // Never negative before the cast, because count is cut to the room left and next therefore stops
  // at kItemFileRecordsMax.
  size_t room = static_cast<size_t>(kItemFileRecordsMax - next);
  if (count > room) {
    WriteWarning(vd::Format("%s: %d records, only %d fit the item table", path, static_cast<int>(count),
                            static_cast<int>(room)));
    count = room;
  }
  std::array<uint8_t, Item3Record::kSize> rec;
  for (size_t i = 0; i < count; ++i, ++next) {
    // Restoring changes the bytes in place, so it works on a copy of the record.
    std::memcpy(rec.data(), bytes.data() + i * Item3Record::kSize, Item3Record::kSize);
    // The first stored record only holds slot 0 and keeps its stored form.
    if (next != 0) RestoreItemBytes(rec.data());
    ItemTable[static_cast<size_t>(next)] = Item3Record::FromBytes(rec.data());
  }
}

void LoadSuitStones() {
  // Everything is emptied before the file is looked for, so a missing or unreadable file leaves no
  // stones from an earlier load.
  SuitStoneTable.clear();
  SuitStoneCount = 0;
  SuitSetCount = 0;
  ItemInlayRecords.clear();
  std::string path = DataRoot + "Dat\\SuitStone.dat";
  if (!platform::FileExists(path)) return;
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) {
    WriteErrorLog(vd::Format("%s: read error", path));
    return;
  }
  RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // Reading stops at a zero key, after 100 stones or when fewer than 65 bytes remain. The closing
  // record needs its full 65 bytes too. Since off moves on only after a whole record was present,
  // it never passes the size and the unsigned subtraction below cannot wrap.
  for (size_t off = 0; SuitStoneTable.size() < kSuitStoneMax; off += SuitStoneRecord::kSize) {
    if (bytes.size() - off < SuitStoneRecord::kSize) {
      // A table cut short keeps the stones read so far.
      WriteErrorLog(vd::Format("%s: ends without its closing record", path));
      break;
    }
    SuitStoneRecord s;
    s.Key = r.U16(off);
    if (s.Key == 0) break;
    s.Word2 = r.U16(off + 2);
    s.EnhanceLimit = r.U16(off + 4);
    r.Bytes(off + 6, s.Rest.data(), s.Rest.size());
    SuitStoneTable.push_back(s);
  }
  SuitStoneCount = static_cast<uint16_t>(SuitStoneTable.size());
}

}  // namespace

// Expects bytes already restored by RestoreItemBytes, except for slot 0. The offsets are fixed
// positions in the stored record, so a field cannot be moved without changing the file format.
Item3Record Item3Record::FromBytes(const uint8_t* bytes) {
  RecordReader r(bytes, kSize);
  Item3Record x;
  x.Name = r.Text<64>(0);
  r.Bytes(65, x.Unused65.data(), x.Unused65.size());
  x.ItemId = r.U16(130);
  x.HqClass = r.U8(132);
  x.Kind = r.U8(133);
  // Each pair takes 8 bytes: the third has its code at 150 and its value at 154, ending right
  // before NeedArt at 158.
  for (size_t i = 0; i < 3; ++i) {
    x.Attrs[i].Code = r.I32(134 + 8 * i);
    x.Attrs[i].Value = r.I32(138 + 8 * i);
  }
  x.NeedArt = r.U16(158);
  x.NeedArtLevel = r.U16(160);
  x.EquipSlotKind = r.U8(162);
  x.BattleClass = r.U8(163);
  x.Byte164 = r.U8(164);
  x.NeedRoleType = r.U8(165);
  x.NeedKind = r.I32(166);
  x.NeedValue = r.U16(170);
  x.Byte172 = r.U8(172);
  x.FullDurability = r.U8(173);
  x.ItemValue = r.U16(174);
  x.TradeClass = r.U8(176);
  x.Word177 = r.U16(177);
  x.Price = r.I32(179);
  x.Weight = r.U8(183);
  x.PicNo = r.U16(184);
  x.LookName1 = r.Text<6>(186);
  x.Description = r.Text<255>(193);
  x.Byte449 = r.U8(449);
  x.GroundPic = r.Text<5>(450);
  x.PoisonLevel = r.I32(456);
  x.LookName2 = r.Text<6>(460);
  x.UseClass = r.U8(467);
  x.UseValue = r.I32(468);
  for (size_t i = 0; i < 9; ++i) x.LabaValues[i] = r.U16(472 + 2 * i);
  x.LabaExtra = r.U16(490);
  r.Bytes(492, x.Extra.data(), x.Extra.size());
  return x;
}

void LoadItemTable() {
  // Fresh zero pages: the slots no file fills are never written.
  ItemTable.Reset(kItemTableSlots);
  int next = 0;
  ReadItemFile(DataRoot + "Dat\\Item3.dat", next);
  // next carries on from the first file, so these records follow without a gap. Only if Item3.dat
  // gave no record does the first one here become slot 0.
  ReadItemFile(DataRoot + "Dat\\Item4.dat", next);
  // With no record read this is -1 and the loop below does not run.
  int topRead = next - 1;
  for (int s = 1; s <= topRead; ++s)
    if (ItemTable[static_cast<size_t>(s)].ItemId == 58276) ItemTable[static_cast<size_t>(s)].TradeClass = 4;
  // Without any stored record slot 0 stays an empty placeholder, so the
  // built-in items still get real slots.
  if (next == 0) next = 1;
  // Coming last and having names, the built-in items win their ids over stored records in
  // BuildItemIdMap.
  for (const auto& b : kBuiltInItems) ItemTable[static_cast<size_t>(next++)] = MakeBuiltIn(b);
  // At most 30,000, which fits 16 bits. Without any stored record the built-in items take slots
  // 1..3 and this is 3.
  ItemTopSlot = static_cast<uint16_t>(next - 1);
  LoadSuitStones();
}

void BuildItemIdMap() {
  ItemIdMap.fill(0);
  // For a repeated id the last named record wins: with slot 10 named, 20 nameless and 30 named,
  // the entry goes 10, 10, 30.
  for (size_t s = 1; s <= ItemTopSlot; ++s) {
    const Item3Record& r = ItemTable[s];
    uint16_t& entry = ItemIdMap[r.ItemId];
    if (entry == 0 || !r.Name.empty()) entry = static_cast<uint16_t>(s);
  }
}

uint16_t ItemSlotOfId(uint16_t id) {
  return ItemIdMap[id];
}

// The result refers into ItemTable itself, so it must not be kept across a new LoadItemTable.
const Item3Record& ItemRecordOfId(uint16_t id, uint16_t& slot) {
  slot = ItemIdMap[id];
  vd::CheckIndex(slot, 0, kItemTableSlots - 1);
  // Before the table is loaded every id is unknown, as slot 0 (the empty
  // record) says once it is.
  static const Item3Record kNoItem{};
  if (slot >= ItemTable.size()) return kNoItem;
  return ItemTable[slot];
}

const Item3Record& ItemRecordOfId(uint16_t id) {
  uint16_t slot;
  return ItemRecordOfId(id, slot);
}

const Item3Record* FindItemRecord(uint16_t id) {
  uint16_t slot;
  const Item3Record& r = ItemRecordOfId(id, slot);
  // The slot decides, not the record's content, because slot 0 can hold a stored record with
  // fields of its own.
  return slot == 0 ? nullptr : &r;
}

uint16_t ItemSlotOfName(const std::string& name) {
  // Stopping at s >= 1 keeps slot 0 out and ends the unsigned countdown before it could wrap. Of
  // several equal names the highest slot is found.
  for (size_t s = ItemTopSlot; s >= 1; --s)
    if (ItemTable[s].Name == name) return static_cast<uint16_t>(s);
  return 0;
}

// Subtract 1 from a found position before indexing SuitStoneTable.
int32_t FindSuitStone(uint16_t key) {
  for (size_t i = 0; i < SuitStoneTable.size(); ++i)
    if (SuitStoneTable[i].Key == key) return static_cast<int32_t>(i + 1);
  return -1;
}

int32_t FindSuitSetEntry(uint16_t key) {
  // The smaller of the two counts keeps the loop inside the vector when SuitSetCount exceeds the
  // records held.
  const size_t n = std::min<size_t>(SuitSetCount, ItemInlayRecords.size());
  for (size_t i = 0; i < n; ++i) {
    const auto& rec = ItemInlayRecords[i];
    // The key is stored low byte first: bytes 0x34, 0x12 read as 0x1234.
    if (static_cast<uint16_t>(rec[0] | (rec[1] << 8)) == key) return static_cast<int32_t>(i + 1);
  }
  return -1;
}

/*
 * Serialises record structures into the byte layouts of the game's data files. The Make functions
 * fill structures, the RecordBytes functions place each field at its fixed offset, and the File
 * functions join records into a whole file. Item and NPC records also pass through the store
 * transform on the way, while effect, login and move-map files get a leading count from
 * CountedFile. ScopedItemRecords bypasses files and writes straight to the global item table.
 */
#include "support/data_writers.h"

#include <array>
#include <stdexcept>

#include "support/data_store.h"
#include "support/record_builder.h"

namespace vdtest {

namespace {

std::string CountedFile(int32_t realCount, int32_t count, const std::string& body) {
  RecordBuilder head(4);
  // -1 is the marker for the true number, so 0 can still be written as a deliberate count.
  head.I32(0, count == -1 ? realCount : count);
  return head.Bytes() + body;
}

}  // namespace

std::string ItemRecordBytes(const Item3Record& r) {
  RecordBuilder b(566);
  // A text field takes one byte more than the size given: this one fills bytes 0 to 64, and the
  // next field starts at 65.
  b.Text(0, 64, r.Name.str());
  b.Raw(65, r.Unused65.data(), 65);
  b.U16(130, r.ItemId);
  b.U8(132, r.HqClass);
  b.U8(133, r.Kind);
  // Code and value pairs lie 8 bytes apart: codes at 134, 142 and 150, values at 138, 146 and 154,
  // ending where NeedArt starts at 158.
  for (size_t i = 0; i < 3; ++i) {
    b.I32(134 + 8 * i, r.Attrs[i].Code);
    b.I32(138 + 8 * i, r.Attrs[i].Value);
  }
  b.U16(158, r.NeedArt);
  b.U16(160, r.NeedArtLevel);
  b.U8(162, r.EquipSlotKind);
  b.U8(163, r.BattleClass);
  b.U8(164, r.Byte164);
  b.U8(165, r.NeedRoleType);
  b.I32(166, r.NeedKind);
  b.U16(170, r.NeedValue);
  b.U8(172, r.Byte172);
  b.U8(173, r.FullDurability);
  b.U16(174, r.ItemValue);
  b.U8(176, r.TradeClass);
  b.U16(177, r.Word177);
  b.I32(179, r.Price);
  b.U8(183, r.Weight);
  b.U16(184, r.PicNo);
  b.Text(186, 6, r.LookName1.str());
  b.Text(193, 255, r.Description.str());
  b.U8(449, r.Byte449);
  b.Text(450, 5, r.GroundPic.str());
  b.I32(456, r.PoisonLevel);
  b.Text(460, 6, r.LookName2.str());
  b.U8(467, r.UseClass);
  b.I32(468, r.UseValue);
  for (size_t i = 0; i < 9; ++i) b.U16(472 + 2 * i, r.LabaValues[i]);
  b.U16(490, r.LabaExtra);
  // The last 74 bytes complete the record: 492 + 74 = 566, the length StoreItemRecord insists on.
  b.Raw(492, r.Extra.data(), 74);
  return b.Bytes();
}

std::string NpcRecordBytes(const NpcRecord& r) {
  RecordBuilder b(237);
  b.U16(0, r.NpcId);
  b.Text(2, 20, r.Name.str());
  b.U16(23, r.Portrait);
  b.U16(25, r.TalkValue);
  b.U16(27, r.Word27);
  b.I32(29, r.Dword29);
  b.U16(33, r.Word33);
  b.U16(35, r.Word35);
  b.I32(37, r.Dword37);
  b.U16(41, r.Word41);
  b.I32(43, r.Dword43);
  b.Raw(47, r.Bytes47.data(), 8);
  b.U16(55, r.Word55);
  for (size_t i = 0; i < 5; ++i) b.I32(57 + 4 * i, r.Dwords57[i]);
  b.U16(77, r.Word77);
  b.Raw(79, r.Bytes79.data(), 4);
  b.U16(83, r.Word83);
  b.I32(85, r.Dword85);
  b.U16(89, r.Word89);
  b.U16(91, r.Word91);
  // The three closing tables adjoin: 15 words from 93 reach 123, 16 dwords reach 187, and 10
  // entries of 5 bytes reach 237.
  for (size_t i = 0; i < 15; ++i) b.U16(93 + 2 * i, r.Words93[i]);
  for (size_t i = 0; i < 16; ++i) b.I32(123 + 4 * i, r.Dwords123[i]);
  for (size_t i = 0; i < 10; ++i) {
    b.I32(187 + 5 * i, r.Entries187[i].Value);
    b.U8(191 + 5 * i, r.Entries187[i].Byte);
  }
  return b.Bytes();
}

Item3Record MakeItem(uint16_t id, const std::string& name) {
  Item3Record r;
  r.ItemId = id;
  r.Name.assign(name);
  return r;
}

Item3Record MakeKindItem(uint16_t id, uint8_t kind, uint8_t weight, uint8_t fullDurability) {
  Item3Record r = MakeItem(id, "item" + std::to_string(id));
  r.Kind = kind;
  r.Weight = weight;
  r.FullDurability = fullDurability;
  return r;
}

std::vector<Item3Record> TradeClassItems(uint16_t FirstId, uint8_t kind) {
  std::vector<Item3Record> items;
  for (uint8_t c = 0; c <= 12; ++c) {
    Item3Record r = MakeKindItem(static_cast<uint16_t>(FirstId + c), kind, 1, 1);
    r.TradeClass = c;
    items.push_back(r);
  }
  return items;
}

ScopedItemRecords::ScopedItemRecords(const std::vector<Item3Record>& records) {
  // Whatever the table held before is dropped, not saved.
  ItemTable.assign(kItemTableSlots, Item3Record{});
  uint16_t slot = 0;
  // The increment comes first, so slot 0 stays blank and the first record lands in slot 1. The
  // list must therefore be shorter than kItemTableSlots.
  for (const Item3Record& r : records) ItemTable[++slot] = r;
  ItemTopSlot = slot;
  // The id map is derived from the table, so it is rebuilt after both the records and the top slot
  // are in place.
  BuildItemIdMap();
}

// Leaves an empty table and not the earlier contents, so an inner scope that ends also empties the
// table for an outer one.
ScopedItemRecords::~ScopedItemRecords() {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemTopSlot = 0;
  BuildItemIdMap();
}

NpcRecord MakeNpc(uint16_t id, const std::string& name) {
  NpcRecord r;
  r.NpcId = id;
  r.Name.assign(name);
  return r;
}

std::string ItemFile(const std::vector<Item3Record>& records) {
  std::string out;
  for (const auto& r : records) out += StoreItemRecord(ItemRecordBytes(r));
  return out;
}

std::string NpcFile(const std::vector<NpcRecord>& records, bool secondFile) {
  std::string out;
  for (size_t i = 0; i < records.size(); ++i) {
    // A copy, so that the extra byte does not reach the caller's record.
    NpcRecord r = records[i];
    if (secondFile && i != 0) {
      // The name room holds 20 bytes: a 19-byte name fits with its extra byte, a 20-byte name does
      // not and is refused.
      if (r.Name.size() >= 20) throw std::invalid_argument("no room for the name's extra byte");
      r.Name.assign("#" + r.Name.str());
    }
    out += StoreNpcRecord(NpcRecordBytes(r));
  }
  return out;
}

SuitStoneRecord MakeSuitStone(uint16_t id, uint8_t kind, const std::vector<int32_t>& levelValues) {
  // The record is laid out as raw bytes first and then cut into the structure's fields, because
  // the level values start at odd offset 5 and straddle those fields.
  std::array<uint8_t, SuitStoneRecord::kSize> bytes{};
  bytes[3] = kind;
  bytes[4] = static_cast<uint8_t>(levelValues.size());
  // Fifteen levels fill the record exactly, 5 + 4 * 15 = 65; values after the fifteenth are not
  // stored. Each value goes in low byte first.
  for (size_t l = 0; l < levelValues.size() && l < 15; ++l)
    for (size_t k = 0; k < 4; ++k)
      bytes[5 + 4 * l + k] = static_cast<uint8_t>(static_cast<uint32_t>(levelValues[l]) >> (8 * k));
  SuitStoneRecord r;
  r.Key = id;
  // Byte 2 stays 0 and the kind is the high byte: kind 7 gives 0x0700.
  r.Word2 = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
  // Joins the level count with the lowest byte of the first value: 3 levels starting with 0x0102
  // give 0x0203. The rest of that value begins in Rest[0].
  r.EnhanceLimit = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
  for (size_t i = 0; i < r.Rest.size(); ++i) r.Rest[i] = bytes[6 + i];
  return r;
}

std::string SuitStoneFile(const std::vector<SuitStoneRecord>& stones, bool closing) {
  std::string out;
  for (const auto& s : stones) {
    RecordBuilder b(65);
    b.U16(0, s.Key);
    b.U16(2, s.Word2);
    b.U16(4, s.EnhanceLimit);
    b.Raw(6, s.Rest.data(), 59);
    out += b.Bytes();
  }
  // A record of zero bytes has key 0 and marks the end; leaving it out gives a file without that
  // mark.
  if (closing) out += std::string(65, '\0');
  return out;
}

std::string EffectRecordBytes(const EffectFields& e) {
  RecordBuilder b(1957);
  b.I32(0, e.id);
  b.I32(4, e.kind);
  b.Text(8, 65, e.kindName);
  b.Text(74, 255, e.name);
  b.Text(396, 255, e.startText);
  // The spacing is uneven, 261 bytes after the first text and 256 after the others, so the offsets
  // are listed and not computed.
  const size_t textOffsets[4] = {652, 913, 1169, 1425};
  for (size_t t = 0; t < 4; ++t) {
    b.Text(textOffsets[t], 255, e.texts[t]);
    // Four adjacent 32-bit counts at 1681, 1685, 1689 and 1693, written as given even when they
    // disagree with the texts.
    b.I32(1681 + 4 * t, e.storedCounts[t]);
  }
  b.I32(1825, e.value1825);
  return b.Bytes();
}

std::string EffectFile(const std::vector<EffectFields>& records, int32_t count) {
  std::string body;
  for (const auto& e : records) body += EffectRecordBytes(e);
  return CountedFile(static_cast<int32_t>(records.size()), count, body);
}

std::string DayLoginFile(const std::vector<DayLoginRecord>& records, int32_t count) {
  std::string body;
  for (const auto& d : records) {
    // Sixteen bytes: the day, then three rewards of 4 bytes each, item id before count.
    RecordBuilder b(16);
    b.I32(0, d.Day);
    for (size_t k = 0; k < 3; ++k) {
      b.U16(4 + 4 * k, d.Rewards[k].ItemId);
      b.U16(6 + 4 * k, d.Rewards[k].Count);
    }
    body += b.Bytes();
  }
  return CountedFile(static_cast<int32_t>(records.size()), count, body);
}

std::string MoveMapFile(const std::vector<MoveMapRecord>& records, int32_t count) {
  std::string body;
  for (const auto& m : records) {
    // Fields are packed without alignment: the one-byte flag puts Index at 1, the name fills 5 to
    // 260, and the rest runs from 273 to the end at 414.
    RecordBuilder b(414);
    b.U8(0, m.GroupFlag);
    b.I32(1, m.Index);
    b.Text(5, 255, m.Name.str());
    b.I32(261, m.MapId);
    b.I32(265, m.X);
    b.I32(269, m.Y);
    b.Raw(273, m.Rest.data(), 141);
    body += b.Bytes();
  }
  return CountedFile(static_cast<int32_t>(records.size()), count, body);
}

}  // namespace vdtest

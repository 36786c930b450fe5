// Message 169: rewards, the value-card market, the storage box, inlay records, thrown items and the
// zodiac draw (sub-codes 44, 52, 105 to 108, 177 to 179 and 209 to 212).
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/const_tables.h"
#include "data/item_table.h"
#include "data/life_skill_names.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "handlers/contest_sub_families.h"
#include "handlers/economy_kit.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/note_form2.h"
#include "windows/items/choice_storage.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/pell_gush_item_mrg.h"

namespace reward_box_msgs {

// Turns one message payload into notices, window contents and changes to the stored tables.
// Rewards picks a handler by byte 0, and the handlers read what follows through TPayloadReader or,
// for thrown items, pass the raw bytes on. Values outside their tables mostly end in
// vd::RangeError. The storage box spans several messages: its contents fill FCabinetItems and the
// choice window in the same order, and a later withdrawal finds its entry through FStorageLine, so
// the contents have to arrive before anything is taken out.
constexpr size_t kRewardEntryBytes = 3;
constexpr size_t kOfferBytes = 37;
constexpr size_t kOfferNameRoom = 16;
// Item id 2, value 2, one byte, count 2, as ReadBoxEntry takes them.
constexpr size_t kBoxEntryBytes = 7;
constexpr size_t kBoxNameBytes = 20;
// Wider than kBoxNameBytes, so even a name of the full 20 bytes keeps four blanks before the "x "
// and the counts line up.
constexpr size_t kBoxLineColumns = 24;
constexpr int32_t kZodiacLineKind = 24;

// Text padded with blanks to Width bytes (longer text stays whole).
std::string PadRight(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

void RewardNotices(TPayloadReader& R) {
  // Skips the sub-code: Rewards looks at it with ByteAt, so handlers that read in sequence set
  // their own start.
  R.Seek(1);
  const int32_t money = R.Count32();
  const int32_t bank = R.Count32();
  handler_kit::Notice(GBK("获得奖励金: ") + std::to_string(money));
  // The first notice is shown even for an amount of 0, the bank notice only for a non-zero one.
  if (bank != 0) handler_kit::Notice(GBK("钱庄获得奖励金: ") + std::to_string(bank));
  while (!R.AtEnd()) {
    R.Need(kRewardEntryBytes);
    const uint16_t item = R.UInt16();
    const uint8_t count = R.Byte();
    handler_kit::Notice(GBK("获得: ") + economy_kit::ItemName(item) + "X" + std::to_string(count) + GBK("个"));
  }
}

void MasterRefusal(const TPayloadReader& R) {
  const uint8_t n = R.ByteAt(1);
  // The skill number indexes the name table from 0, so the count itself is already out of range.
  if (n >= kLifeSkillCount) throw vd::RangeError("code 169/52: life skill above 10");
  handler_kit::Notice(GBK("『") + LifeSkillName(n) + GBK("』技能师,条件或所携物品不符"), 2);
}

// One offer of the market list, read whole before the window changes.
struct TValueCardOffer {
  int32_t SellerId = 0;
  uint16_t Points = 0, Days = 0;
  int32_t Price = 0;
  uint16_t ItemCount = 0, ItemId = 0, ItemValue = 0;
  uint8_t ItemByte = 0;
  std::string SellerName;
  uint8_t MarketKind = 0;
};

// The reads must follow the wire order, since each one starts where the last ended. The sizes
// 4+2+2+4+2+2+2+1 put the name at offset 19, and its 17 bytes put the market kind at offset 36,
// the last of the 37.
TValueCardOffer ReadOffer(TPayloadReader& R) {
  TValueCardOffer o;
  o.SellerId = R.Count32();
  o.Points = R.UInt16();
  o.Days = R.UInt16();
  o.Price = R.Count32();
  o.ItemCount = R.UInt16();
  o.ItemId = R.UInt16();
  o.ItemValue = R.UInt16();
  o.ItemByte = R.Byte();
  const std::string name = R.Text(kOfferNameRoom + 1);
  // The name field has a fixed size: one length byte, then 16 bytes of text. Only the stated
  // length is kept, and a length byte of 20 is cut to 16, so bytes of the next field never enter
  // the name.
  o.SellerName = name.substr(1, std::min<size_t>(static_cast<uint8_t>(name[0]), kOfferNameRoom));
  o.MarketKind = R.Byte();
  return o;
}

// Whole 37-byte offers; a shorter tail is not an offer.
void ValueCardMarket(TPayloadReader& R) {
  R.Seek(1);
  // With 80 bytes after the sub-code this gives 2 offers, and the 6 bytes left over are ignored.
  const size_t count = R.EntriesLeft(kOfferBytes);
  std::vector<TValueCardOffer> offers;
  for (size_t i = 0; i < count; ++i) offers.push_back(ReadOffer(R));
  Tsivo_MonthCard_info_type& w = handler_kit::FormOnFirstUse(vr_MonthCardInfo);
  // The message carries the full list, so old listings go first; a message without offers leaves
  // the window empty.
  w.Clear();
  for (const TValueCardOffer& o : offers)
    w.AddListing(o.SellerId, o.Points, o.Days, o.Price, o.ItemCount, o.ItemId, o.ItemValue, o.ItemByte, o.SellerName,
                 o.MarketKind);
  w.UpdateCounts();
}

void MarketResult(uint8_t Sub, const TPayloadReader& R) {
  static const std::array<std::vector<std::string>, 3> kTexts = {
      std::vector<std::string>{GBK("储值卡贩卖成功"), GBK("帐号或密码错误"), GBK("卡号已用过"), GBK("储值卡贩卖失败"),
                               GBK("卖卡数量超过1张")},
      std::vector<std::string>{GBK("取消贩卖储值卡成功"), GBK("取消贩卖储值卡失败")},
      std::vector<std::string>{GBK("购买储值卡成功"), GBK("购买储值卡失败")}};
  // Sub must be 106, 107 or 108, which Rewards guarantees; it selects the row of texts.
  const std::vector<std::string>& texts = kTexts[Sub - 106u];
  const uint8_t r = R.ByteAt(1);
  // Results count from 1 and their upper limit depends on the row: 5 for sub-code 106, 2 for the
  // others. Sub-code 107 with result 2 reads row 1, text 1, the failed cancellation.
  if (r < 1 || r > texts.size()) throw vd::RangeError("code 169: value-card market result outside its table");
  handler_kit::Notice(texts[r - 1u]);
}

struct TBoxEntry {
  uint16_t ItemId = 0, Value = 0;
  uint8_t Byte = 0;
  uint16_t Count = 0;
};

TBoxEntry ReadBoxEntry(TPayloadReader& R) {
  // Asks for the full seven bytes before the first field is read, so an entry is checked as a
  // whole and not field by field.
  R.Need(kBoxEntryBytes);
  TBoxEntry e;
  e.ItemId = R.UInt16();
  e.Value = R.UInt16();
  e.Byte = R.Byte();
  e.Count = R.UInt16();
  return e;
}

std::string BoxLine(const Tvr_StageCtrl::TStoredItem& E) {
  return PadRight(E.Name, kBoxLineColumns) + "x " + std::to_string(E.Count);
}

std::string BoxCountText(int32_t Count) {
  return GBK("目前已存放") + std::to_string(Count) + GBK("种物品");
}

// The box's list in the shared choice window; its picks are the cabinet actions.
void ShowStorageBox(Tvr_StageCtrl& C, uint8_t Kind, size_t Entries) {
  if (!vr_MarnForm) return;
  // The callbacks below capture this reference, so the window object has to outlive them.
  TMarn_Form& w = *vr_MarnForm;
  // A new content list replaces the one the window shows.
  if (w.FShown) w.CloseChoice();
  w.SetBounds(280, 85, 382, 324);
  w.FPicName = "get003";
  w.FTitle = GBK("按右键可输入数量");
  w.FTitleColor = 1397;
  w.FTitleY = 23;
  w.FHead = StorageChestName(Kind);
  w.FHeadColor = 0xFC00;
  w.FHeadY = 23;
  w.FHeadX = 23;
  w.FLineColor = 0xFFFF;
  w.FIndent = 45;
  w.FContext = Kind;
  // An empty box gets no note. Otherwise FContext2 holds the number of kinds in the box, which
  // StorageBoxTaken counts down to renew the note.
  if (Entries > 0) {
    w.FContext2 = static_cast<int32_t>(Entries);
    w.FNote = BoxCountText(w.FContext2);
    w.FNoteColor = 2016;
    w.FNoteX = 240;
    w.FNoteY = 333;
  }
  // The window stays open after a pick, so StorageBoxTaken can rewrite the chosen line in place.
  w.FCloseOnChoose = false;
  w.FCloseOnRightChoose = false;
  w.OnChoose = [&w](int32_t Line) { TakeOneFromCabinet(w, Line); };
  w.OnRightChoose = [&w](int32_t Line) { CabinetAskCount(w, Line); };
  w.OnHoverLine = [&w](int32_t Index) { CabinetItemTip(w, Index); };
  // Lines and FValues grow together in table order. Line n therefore shows FCabinetItems[n - 1],
  // the relation BoxEntryOnLine relies on.
  for (const Tvr_StageCtrl::TStoredItem& e : C.FCabinetItems) {
    w.AddLine(BoxLine(e));
    w.FValues.push_back(e.ItemId);
  }
  w.ShowChoice(kMarnListMode);
}

// Sub-code 177: the table rebuilt in item-id order (equal ids in arrival order).
void StorageBoxContents(Tvr_StageCtrl& C, TPayloadReader& R) {
  // A message with no kind byte counts as kind 0 with no entries. The kind is checked before the
  // table is cleared, so a wrong one leaves the old contents alone.
  const uint8_t kind = R.Size() > 1 ? R.ByteAt(1) : 0;
  if (kind > 2) throw vd::RangeError("code 169/177: box kind above 2");
  R.Seek(std::min<size_t>(2, R.Size()));
  C.FCabinetItems.clear();
  while (!R.AtEnd()) {
    const TBoxEntry e = ReadBoxEntry(R);
    // Tested before the insertion, so the 100th entry still fits and the 101st ends the message.
    if (C.FCabinetItems.size() >= Tvr_StageCtrl::kCabinetEntries)
      throw vd::RangeError("code 169/177: more than 100 storage entries");
    Tvr_StageCtrl::TStoredItem item;
    item.ItemId = e.ItemId;
    item.Value = e.Value;
    item.Byte = e.Byte;
    item.Count = e.Count;
    const std::string name = economy_kit::ItemName(e.ItemId);
    // GBK characters can take two bytes, so the cut goes where GbkCutPoint puts it instead of at a
    // fixed byte 20.
    item.Name = name.substr(0, vd::GbkCutPoint(name, kBoxNameBytes));
    const auto at =
        std::upper_bound(C.FCabinetItems.begin(), C.FCabinetItems.end(), item.ItemId,
                         [](uint16_t Id, const Tvr_StageCtrl::TStoredItem& Stored) { return Id < Stored.ItemId; });
    C.FCabinetItems.insert(at, item);
  }
  ShowStorageBox(C, kind, C.FCabinetItems.size());
}

Tvr_StageCtrl::TStoredItem* BoxEntryOnLine(Tvr_StageCtrl& C, int32_t Line) {
  if (Line < 1 || static_cast<size_t>(Line) > C.FCabinetItems.size()) return nullptr;
  return &C.FCabinetItems[static_cast<size_t>(Line - 1)];
}

// Sub-code 178: the items go into the bag; the chosen line loses the last entry's count.
void StorageBoxTaken(Tvr_StageCtrl& C, TPayloadReader& R) {
  R.Seek(std::min<size_t>(2, R.Size()));
  uint16_t last = 0;
  while (!R.AtEnd()) {
    const TBoxEntry e = ReadBoxEntry(R);
    // AddBagItem is called once for each piece, so a count of 3 makes three calls.
    if (vr_Role1)
      for (uint16_t i = 0; i < e.Count; ++i) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
    const Tvr_StageCtrl::TStoredItem* line = BoxEntryOnLine(C, C.FStorageLine);
    handler_kit::Notice(GBK("已成功提领出:") + (line ? line->Name : std::string()) + "x " + std::to_string(e.Count));
    last = e.Count;
  }
  Tvr_StageCtrl::TStoredItem* entry = BoxEntryOnLine(C, C.FStorageLine);
  if (!entry) throw vd::RangeError("code 169/178: storage line outside the box");
  if (last > entry->Count) throw vd::RangeError("code 169/178: more taken than stored");
  // The check above keeps this from wrapping below zero: 12 stored and 5 taken leaves 7. An entry
  // that reaches 0 stays in the table, because removing it would shift the numbers of the lines
  // after it.
  entry->Count = static_cast<uint16_t>(entry->Count - last);
  if (!vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  const auto index = static_cast<size_t>(C.FStorageLine - 1);
  if (index < w.FLines.size()) {
    w.FLines[index] = BoxLine(*entry);
    // The stored length is renewed with the text, since a smaller count can have fewer digits.
    if (index < w.FLineX.size()) w.FLineX[index] = static_cast<int32_t>(w.FLines[index].size());
  }
  // Only an emptied entry lowers the number of kinds, for example from 8 to 7 in the note. The
  // range test keeps the counter from dropping below 0.
  if (entry->Count == 0 && w.FContext2 >= 1 && w.FContext2 <= 100) {
    --w.FContext2;
    w.FNote = BoxCountText(w.FContext2);
  }
}

void StorageBoxPut(TPayloadReader& R) {
  R.Seek(std::min<size_t>(2, R.Size()));
  while (!R.AtEnd()) {
    const TBoxEntry e = ReadBoxEntry(R);
    // Only the bag changes here; the box table and its window are left as they are.
    if (vr_Role1) vr_Role1->RemoveBagItems(e.ItemId, e.Value, e.Byte, 0, e.Count);
  }
}

// Sub-code 209: a record with a stored key replaces it, another is added (at most 500).
void InlayRecords(TPayloadReader& R) {
  R.Seek(1);
  const size_t count = R.EntriesLeft(kItemInlayRecordBytes);
  // SuitSetCount says how many records are in use; anything stored beyond it is dropped before new
  // records are appended.
  if (ItemInlayRecords.size() > SuitSetCount) ItemInlayRecords.resize(SuitSetCount);
  for (size_t i = 0; i < count; ++i) {
    const std::string bytes = R.Text(kItemInlayRecordBytes);
    std::array<uint8_t, kItemInlayRecordBytes> record{};
    std::memcpy(record.data(), bytes.data(), record.size());
    // The key is the record's first two bytes, low byte first: 0x2C, 0x01 gives 300.
    const auto key = static_cast<uint16_t>(record[0] | (record[1] << 8));
    const int32_t k = FindSuitSetEntry(key);
    // FindSuitSetEntry's result is used as a position counted from 1, with 0 or less meaning no
    // such key. The lookup comes before the limit test, so a full table still accepts
    // replacements.
    if (k > 0) {
      ItemInlayRecords[static_cast<size_t>(k - 1)] = record;
      continue;
    }
    if (SuitSetCount >= kItemInlayRecordsMax) throw vd::RangeError("code 169/209: more than 500 inlay records");
    // Brings the vector to exactly SuitSetCount records, so the new one lands at that index and
    // the vector and the counter stay in step.
    ItemInlayRecords.resize(SuitSetCount);
    ItemInlayRecords.push_back(record);
    ++SuitSetCount;
  }
}

void StrengthenResult(const TPayloadReader& R) {
  const uint8_t result = R.ByteAt(1);
  const uint8_t value = R.ByteAt(2);
  if (vr_PellInlay) vr_PellInlay->ShowResult(result, value);
}

void ThrowItems(const std::string& Payload) {
  TPell_GushItemMrg& items = TPell_GushItemMrg::CreateGlobal();
  // The item manager reads the raw bytes itself, so it gets the payload without the sub-code.
  // Rewards has already read byte 0, so there is a first byte to drop.
  if (!items.FillFromMessage(Payload.substr(1))) throw vd::RangeError("code 169/211: thrown items without their head");
}

void Zodiac(const TPayloadReader& R) {
  const uint8_t kind = R.ByteAt(1);
  switch (kind) {
    case 1: {
      const uint8_t n = R.ByteAt(2);
      // 0 is valid here and means that no sign was registered; 1 to 12 name a sign.
      if (n > 12) throw vd::RangeError("code 169/212: zodiac above 12");
      handler_kit::Notice(n == 0 ? GBK("签注失败或没有签注") : GBK("签注:") + ZodiacText(n));
      return;
    }
    case 2: {
      const uint8_t n = R.ByteAt(2);
      // Unlike the registration answer above, a draw outside 1 to 12 is ignored without an error.
      if (n < 1 || n > 12) return;
      if (vr_NoteForm2) vr_NoteForm2->AddLine(GBK("元宵生肖猜猜乐开奖了！"), kZodiacLineKind, -1);
      handler_kit::FormOnFirstUse(vr_PellBallForm).StartDraw(n);
      return;
    }
    case 3:
      // Sets only the lowest bit and keeps the others; without an own man nothing happens.
      if (Tvr_Man* own = Tvr_Role::OwnMan()) own->FBallNotice |= 1;
      return;
    default:
      return;
  }
}

}  // namespace reward_box_msgs

namespace contest_families {

void Rewards(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace reward_box_msgs;
  TPayloadReader r(Payload);
  // Byte 0 selects the handler, and a sub-code not listed below is ignored.
  const uint8_t sub = r.ByteAt(0);
  switch (sub) {
    case 44:
      return RewardNotices(r);
    case 52:
      return MasterRefusal(r);
    case 105:
      return ValueCardMarket(r);
    case 106:
    case 107:
    case 108:
      return MarketResult(sub, r);
    case 177:
      return StorageBoxContents(Controller, r);
    case 178:
      return StorageBoxTaken(Controller, r);
    case 179:
      return StorageBoxPut(r);
    case 209:
      return InlayRecords(r);
    case 210:
      return StrengthenResult(r);
    case 211:
      return ThrowItems(Payload);
    case 212:
      return Zodiac(r);
    default:
      return;
  }
}

}  // namespace contest_families

// The pick actions of the item-use lists and the rename answer.
#include "windows/items/choice_item_use.h"

#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace choice_item_use_detail {

constexpr uint16_t kIuDevotionItem = 37284;
constexpr uint16_t kIuGuardianLevelItem = 37338;
constexpr uint16_t kIuAttributeItem = 44097;
constexpr uint16_t kIuBoxListItem = 37300;
constexpr int32_t kIuGuardianTopLevel = 10;
constexpr int32_t kIuAttributeTopLevel = 10;
constexpr uint16_t kIuIgnoredBoxValue = 1000;
constexpr int32_t kIuRewardSlots = 15;

void IuUseNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Sends a finished request as it stands. Without a sender the request is dropped silently, so
// callers get no sign of it.
void IuSendBytes(const std::string& Request) {
  if (vr_MsgSender) vr_MsgSender->SendRaw(Request);
}

std::string IuHead(uint8_t Code, uint8_t Sub) {
  return std::string{static_cast<char>(Code), static_cast<char>(Sub)};
}

bool IuPickedLine(const TMarn_Form& W, int32_t Index) {
  return Index >= 1 && static_cast<size_t>(Index) <= W.FLines.size();
}

// The equipped right-hand weapon (equipment slot 6).
const EquipSlot* IuEquippedWeapon() {
  // The array is 0-based, so slot 6 is element 5. The result is non-null whenever the role exists,
  // even if the slot holds nothing.
  return vr_Role1 ? &vr_Role1->FEquip[5] : nullptr;
}

// The first weapon attribute record (1..40) whose key, the 16-bit word at
// bytes 0-1, equals Key; nullptr when none has it.
const std::array<uint8_t, Tvr_StageCtrl::kItemRecordBytes>* IuAttributeRecordOf(uint16_t Key) {
  if (!vr_StageCtrl) return nullptr;
  // The key is stored low byte first: bytes 0x2C, 0x01 read as 0x012C = 300. A key of 0 matches
  // the first record that starts with two zero bytes.
  for (const auto& r : vr_StageCtrl->AncientWeaponTable)
    if (static_cast<uint16_t>(r[0] | (r[1] << 8)) == Key) return &r;
  return nullptr;
}

// Shared steps of the two guardian menus. Level: the level menu, else the
// devotion menu.
void IuShowGuardianMenu(TMarn_Form& W, bool Level) {
  // The bounds first: they bring back every default of the window.
  W.SetBounds(290, 115, 274, 184);
  W.FPicName = "cwugon1";
  W.FTitleY = 35;
  W.FHeadY = 64;
  W.FTitleColor = 31;
  W.FHeadColor = 0xF800;
  W.FLineColor = 2113;
  W.FHeadX = 64;
  W.FIndent = 72;
  W.FTitle = GBK("请选择守护神");
  W.FHead = Level ? GBK(" 守护神    等级") : GBK(" 守护神    虔诚度");
  // Values and lines are filled side by side below, so leftovers from an earlier list would shift
  // every line's slot.
  W.FValues.clear();
  if (vr_StageCtrl) {
    for (int32_t slot = 1; slot <= 2; ++slot) {
      const auto& g = vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(slot - 1)];
      if (g.Kind == 0) continue;
      const std::string amount = Level ? std::to_string(g.Level) + "/10" : std::to_string(g.Devotion) + "/100";
      W.AddLine(GuardianDeityName(g.Kind) + "    " + amount);
      W.FValues.push_back(slot);
    }
  }
  // The handlers hold the window by reference, so it has to outlive them.
  if (Level)
    W.OnChoose = [&W](int32_t Index) { GuardianLevelChoose(W, Index); };
  else
    W.OnChoose = [&W](int32_t Index) { GuardianDevotionChoose(W, Index); };
  W.ShowChoice(kMarnTextMode);
  W.SetTextTop(93);
  W.SetVisibleRows(25);
}

// The guardian slot (1, 2) that line Index stands for; 0 for none.
int32_t IuGuardianSlotOfLine(const TMarn_Form& W, int32_t Index) {
  // The bound is the number of stored values, not of lines. Anything but 1 or 2 comes out as 0, so
  // after a test for 0 a caller can index the guardian records with slot - 1.
  if (Index < 1 || static_cast<size_t>(Index) > W.FValues.size()) return 0;
  const int32_t slot = W.FValues[static_cast<size_t>(Index - 1)];
  return slot == 1 || slot == 2 ? slot : 0;
}

// Both guardian menus send the same request and differ only in the item. The word goes low byte
// first: 37284 is 0x91A4 and is sent as A4 91.
void IuSendGuardianRequest(uint16_t Item, int32_t Slot) {
  IuSendBytes(IuHead(0x31, 0xAC) + PackWordLE(Item) + static_cast<char>(Slot));
}

}  // namespace choice_item_use_detail

using namespace choice_item_use_detail;

// -- Equipment part list -------------------------------------------------------------------

void ShowLineItems2Tip(TMarn_Form& W, int32_t Index) {
  // Called every frame on the hovered line: the tooltip is filled once per line.
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  if (Index < 0 || static_cast<size_t>(Index) >= TMarn_Form::kLineSlots) return;
  // Hover indexes are 0-based and used directly, while the pick below is 1-based and subtracts 1.
  const TItemGridItem& e = W.FLineItems2[static_cast<size_t>(Index)];
  vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Durability, 210, 80, -1);
}

void EquipPartChoose(TMarn_Form& W, int32_t Index) {
  // Both limits are needed: a line must exist, and it must have an entry in the fixed FLineItems2
  // array.
  if (!IuPickedLine(W, Index) || static_cast<size_t>(Index) > TMarn_Form::kLineSlots || !vr_ConfirmForm) return;
  const TItemGridItem& e = W.FLineItems2[static_cast<size_t>(Index - 1)];
  // A long item name is cut before the closing mark so the question stays
  // within 78 bytes.
  std::string head = GBK("确定选择「") + ItemRecordOfId(e.ItemId).Name.str();
  // 74 bytes plus the two 2-byte GBK characters of the closing mark make 78. Cutting only the
  // whole prompt would lose the closing mark of a long name.
  head.resize(vd::GbkCutPoint(head, 74));
  std::string prompt = head + GBK("」？");
  prompt.resize(vd::GbkCutPoint(prompt, 78));
  vr_ConfirmForm->Confirm(Index - 1, prompt, [&W](bool OK, int32_t Tag) { EquipPartAnswer(W, OK, Tag); });
}

void EquipPartAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  // The answer arrives later and brings only the tag, so the bounds are tested again. The entry is
  // read from the window as it is now, not as it was when the question was asked.
  if (Tag < 0 || static_cast<size_t>(Tag) >= W.FLines.size() || static_cast<size_t>(Tag) >= TMarn_Form::kLineSlots)
    return;
  const TItemGridItem& e = W.FLineItems2[static_cast<size_t>(Tag)];
  // Only the low 16 bits of FContext go out, which is enough for an item id.
  IuSendBytes(IuHead(0xA3, 0x15) + PackWordLE(static_cast<uint16_t>(W.FContext)) + PackWordLE(e.ItemId) +
              PackWordLE(e.Value) + static_cast<char>(e.Durability));
}

// -- Ancient weapon attributes -------------------------------------------------------------

void WeaponAttrChoose(TMarn_Form& W, int32_t Index) {
  if (Index != 1 && Index != 2) return;
  const EquipSlot* weapon = IuEquippedWeapon();
  if (!weapon) return;
  const uint16_t key = weapon->Value;
  const auto* record = IuAttributeRecordOf(key);
  // Without a record of the weapon there is no attribute to name: the
  // request would go out without its attribute byte.
  const size_t kindAt = Index == 1 ? 9 : 11;
  const uint8_t kind = record ? (*record)[kindAt] : 0;
  const uint8_t level = record ? (*record)[kindAt + 1] : 0;
  if (level == 0) {
    IuUseNotice(GBK("尚未设定武器属性"));
    return;
  }
  // Levels 1..9 go on to the request; 10 and above stop here.
  if (level >= kIuAttributeTopLevel) {
    IuUseNotice(GBK("该属性等级已达上限"));
    return;
  }
  IuSendBytes(IuHead(0x31, 0x72) + PackWordLE(key) + PackWordLE(kIuAttributeItem) + static_cast<char>(kind));
  // Reached only after the request step; the refusals above return earlier and leave the menu
  // open.
  W.CloseChoice();
}

// -- Guardian menus -----------------------------------------------------------------------

void ShowGuardianDevotionMenu(TMarn_Form& W) {
  IuShowGuardianMenu(W, false);
}

void ShowGuardianLevelMenu(TMarn_Form& W) {
  IuShowGuardianMenu(W, true);
}

// Unlike the level pick, this one tests no upper limit: the devotion request goes out for any used
// slot.
void GuardianDevotionChoose(TMarn_Form& W, int32_t Index) {
  const int32_t slot = IuGuardianSlotOfLine(W, Index);
  if (slot == 0) return;
  IuSendGuardianRequest(kIuDevotionItem, slot);
}

void GuardianLevelChoose(TMarn_Form& W, int32_t Index) {
  const int32_t slot = IuGuardianSlotOfLine(W, Index);
  if (slot == 0 || !vr_StageCtrl) return;
  // The level is read from the record at the moment of the pick, so a change since the menu was
  // filled counts, whatever the line still shows.
  if (vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(slot - 1)].Level >= kIuGuardianTopLevel) {
    IuUseNotice(GBK("守护神等级已达上限"));
    return;
  }
  IuSendGuardianRequest(kIuGuardianLevelItem, slot);
}

// -- Box item list ----------------------------------------------------------------------

void ShowBoxItemList(TMarn_Form& W) {
  W.SetBounds(302, 228, 254, 300);
  W.FPicName = "add007";
  // Titled with the name of the item that opens it.
  W.FTitle = ItemRecordOfId(kIuBoxListItem).Name.str();
  W.FTitleColor = 1397;
  W.FLineColor = 31;
  // Emptied first, so that slots past the new list's end keep no items of an earlier one.
  W.FHoverItems.fill(TItemGridItem{});
  if (vr_Role1) {
    size_t row = 0;
    for (const BagEntry& e : vr_Role1->FBags[0].Entries) {
      // Skipped entries advance neither the row nor the lines, so line n always belongs to
      // FHoverItems[n - 1]. BoxItemChoose relies on this.
      if (e.ItemId == 0 || SpecialItemGroup(e.ItemId) != 2) continue;
      // Ends the list when the hover array is full; a further line would have no item behind it.
      if (row >= TMarn_Form::kHoverSlots) break;
      W.FHoverItems[row++] = TItemGridItem{e.ItemId, e.Value, e.Durability};
      W.AddLine(ItemRecordOfId(e.ItemId).Name.str());
    }
  }
  W.FItemHover = true;
  W.OnChoose = [&W](int32_t Index) { BoxItemChoose(W, Index); };
  W.OnHoverLine = [&W](int32_t Row) { HoverItemDelayed(W, Row); };
  W.ShowChoice(kMarnListMode);
  W.SetVisibleRows(20);
  W.SetTextTop(18);
}

void BoxItemChoose(TMarn_Form& W, int32_t Index) {
  if (!IuPickedLine(W, Index) || static_cast<size_t>(Index) > TMarn_Form::kHoverSlots) return;
  const TItemGridItem& e = W.FHoverItems[static_cast<size_t>(Index - 1)];
  if (e.Value == kIuIgnoredBoxValue) return;
  if (vr_MsgSender)
    vr_MsgSender->SendCommand159(std::string(1, '\x36') + PackWordLE(e.ItemId) + PackWordLE(e.Value) +
                                 static_cast<char>(e.Durability));
}

void HoverItemDelayed(TMarn_Form& W, int32_t Row) {
  if (Row == -1) return;
  // A running delay is not restarted or moved: going from row 3 to row 4 while it is pending keeps
  // row 3. Staying on the same row after the delay does not start it again either.
  if ((W.FHoverRow != -1 && Row == W.FHoverRow) || W.FHoverPending) return;
  W.FHoverRow = Row;
  W.FHoverStart = vr_NowTime;
  W.FHoverPending = true;
}

// -- Reward box ---------------------------------------------------------------------------

uint16_t RewardItemOfRecord(uint16_t BoxItem, int32_t Which) {
  if (Which < 0 || Which >= kIuRewardSlots) return 0;
  const Item3Record& r = ItemRecordOfId(BoxItem);
  // The 15 ids are the 16-bit words from record byte 472 on: the nine
  // slot-machine words, the word at 490, then the words from 492.
  if (Which < 9) return r.LabaValues[static_cast<size_t>(Which)];
  if (Which == 9) return r.LabaExtra;
  // Which 10 reads Extra bytes 0 and 1, Which 14 bytes 8 and 9. The counts follow directly at
  // Extra[10].
  const size_t at = 2 * static_cast<size_t>(Which - 10);
  return static_cast<uint16_t>(r.Extra[at] | (r.Extra[at + 1] << 8));
}

// Uses the same Which as RewardItemOfRecord, so id and count stay paired: Which 0 reads Extra[10],
// Which 14 reads Extra[24].
uint8_t RewardCountOfRecord(uint16_t BoxItem, int32_t Which) {
  if (Which < 0 || Which >= kIuRewardSlots) return 0;
  // The counts are the bytes from record byte 502 on.
  return ItemRecordOfId(BoxItem).Extra[10 + static_cast<size_t>(Which)];
}

void ShowRewardBox(TMarn_Form& W, uint16_t BoxItem) {
  W.SetBounds(250, 80, 263, 312);
  W.FPicName = "lote02";
  W.FTitle = GBK("请选择兑换物品");
  W.FBigTitle = true;
  W.FLineColor = 2113;
  W.OnChoose = [&W](int32_t Index) { RewardChoose(W, Index); };
  // The fill ends in ShowChoice, so title, colours and handler are set before it.
  FillRewardList(W, kMarnListMode, BoxItem);
  W.SetVisibleRows(21);
}

void FillRewardList(TMarn_Form& W, uint8_t Mode, uint16_t BoxItem) {
  W.FContextWord = BoxItem;
  for (int32_t i = 0; i < kIuRewardSlots; ++i) {
    const uint16_t reward = RewardItemOfRecord(BoxItem, i);
    // Stopping at the first 0 keeps line n equal to reward n - 1. Skipping a gap instead would
    // make the line number sent by RewardChoose name another reward.
    if (reward == 0) break;
    W.AddLine(ItemRecordOfId(reward).Name.str() + "x" + std::to_string(RewardCountOfRecord(BoxItem, i)));
  }
  W.ShowChoice(Mode);
}

void RewardChoose(TMarn_Form& W, int32_t Index) {
  // The line number travels as one byte, so a larger one would be cut to its low 8 bits.
  if (!IuPickedLine(W, Index) || Index > 0xFF) return;
  IuSendBytes(IuHead(0xA2, 0x33) + PackWordLE(W.FContextWord) + static_cast<char>(Index));
}

// -- Rename ------------------------------------------------------------------------------

void AskRenameItem(uint16_t ItemId) {
  if (!vr_TextInputForm) return;
  // The callback captures nothing; the item id travels as the tag and comes back with the answer.
  vr_TextInputForm->AskTextTagged(
      ItemId, GBK("确定选择「更改名称」"),
      [](bool OK, const std::string& Text, int32_t Tag) { RenameItemAnswer(OK, Text, Tag); });
}

void RenameItemAnswer(bool OK, const std::string& Text, int32_t Tag) {
  if (!OK) return;
  // Without a stage controller the dirty-word test is skipped and only the blank test decides.
  if ((vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) || !Tvr_CommandForm::HasNoBlanks(Text)) {
    IuUseNotice(GBK("不正确的新名称"));
    return;
  }
  // The tag is sent as a 16-bit word, so without this test 65536 would go out as item 0.
  if (Tag < 0 || Tag > 0xFFFF) {
    WriteErrorLog("item rename: the tag is no item id");
    return;
  }
  // The name comes last with no length or end mark, so it takes up the rest of the request.
  IuSendBytes(IuHead(0x31, 0x3B) + PackWordLE(static_cast<uint16_t>(Tag)) + Text);
}

// The equipment pick list: building it from the bags, the actions of its
// purposes and the hole panels.
#include "windows/items/choice_equipment.h"

#include <cstddef>
#include <string>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/choice_kit.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kEquipPanelDx = 298;
constexpr uint16_t kEquipPanelFore = 31;

bool EquipPurposeIn(int32_t P, int32_t First, int32_t Last) {
  return P >= First && P <= Last;
}

// The entry of line Index (1-based), nullptr outside the list.
const TItemGridItem* EquipLine(const TMarn_Form& W, int32_t Index) {
  // FLines grows with the lines added while FLineItems is filled by position, so the index has to
  // fit both.
  if (Index < 1 || static_cast<size_t>(Index) > W.FLines.size() || static_cast<size_t>(Index) > W.FLineItems.size())
    return nullptr;
  return &W.FLineItems[static_cast<size_t>(Index - 1)];
}

std::string EquipFields(const TItemGridItem& E) {
  return choice_kit::Word(E.ItemId) + choice_kit::Word(E.Value) + choice_kit::Byte(E.Durability);
}

// Swaps the two outputs of ItemTradeException: its by-reference value is returned and its return
// value lands in Result.
int32_t EquipTradeExceptionValue(uint16_t ItemId, int32_t& Result) {
  int32_t value = 0;
  Result = ItemTradeException(ItemId, value);
  return value;
}

// Byte At (counted from 0) of the suit-set entry of a piece's value: the
// record that code 169 sub-code 209 stored for that value, the one the inlay
// window reads too. Byte 5 is the number of stone places; bytes 10, 14 and 18
// are the first bytes of places 1 to 3, non-zero when a stone sits there.
// 0 without an entry.
uint8_t EquipSuitSetByte(uint16_t Value, size_t At) {
  const int32_t k = FindSuitSetEntry(Value);
  // The entry number counts from 1, hence the k - 1 below; anything lower means no entry.
  if (k < 1) return 0;
  return ItemInlayRecords[static_cast<size_t>(k - 1)].at(At);
}

const std::string& EquipMaxReachedText() {
  static const std::string text = GBK("已经到该物品最大上限无法使用");
  return text;
}

// Shows the maximum text once Holes reaches Max, so a Max of 0 gives that text even for a piece
// without holes. Widths allow 8 pixels per byte: the 18-byte GBK label plus one digit gives 152.
void DrawHoleFigures(const TMarn_Form& W, int32_t Holes, int32_t Max) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t left = W.Left + kEquipPanelDx;
  c.DrawPicture(W.FContext, left, W.Top, true);
  if (Holes >= Max) {
    c.DrawText(0, W.Left + 315, W.Top + 30, 0, kEquipPanelFore, 0, 168, 16, EquipMaxReachedText(), true);
    return;
  }
  const std::string now = GBK("目前该装备打洞数: ") + std::to_string(Holes);
  const std::string top = GBK("该装备洞数上限: ") + std::to_string(Max);
  c.DrawText(0, W.Left + 312, W.Top + 30, 0, kEquipPanelFore, 0, 8 * static_cast<int32_t>(now.size()), 16, now, true);
  c.DrawText(0, W.Left + 312, W.Top + 60, 0, kEquipPanelFore, 0, 8 * static_cast<int32_t>(top.size()), 16, top, true);
}

}  // namespace

int32_t EquipHoleCount(uint16_t Value) {
  // For example, 11 is binary 1011; shifted right by two it leaves 2, so two holes. The result
  // stays within 0 to 3.
  return (Value >> 2) & 3;
}

bool EquipChoiceFilter(const TMarn_Form& W, uint16_t ItemId, uint16_t /*Value*/, uint8_t /*Byte*/) {
  const int32_t p = W.FContext2;
  int32_t result = 0;
  if (p == kEquipRepair || p == kEquipRepairAlt || EquipPurposeIn(p, kEquipKnockOutFirst, kEquipKnockOutLast))
    return EquipTradeExceptionValue(ItemId, result) != 0 && result != 0;
  if (EquipPurposeIn(p, kEquipSocketFirst, kEquipSocketLast)) {
    const int32_t value = EquipTradeExceptionValue(ItemId, result);
    // The low byte of result must match the stone kind: purpose 37409 asks for kind 3.
    return (result & 0xFF) == p - 37406 && value != 0;
  }
  if (EquipPurposeIn(p, kEquipPackFirst, kEquipPackLast)) return PackItemIndex(ItemId) == p - 37511;
  return false;
}

// Picks the action for the purpose, then fills the window from the four bags and shows it.
// FContext2 is set before the bags are read because EquipChoiceFilter takes the purpose from
// there. Line texts, FLineItems and the three value lists run in parallel, so line n has its piece
// at index n - 1; this relies on the lists being empty on entry.
void TMarn_Form::ShowEquipChoice(int32_t Value) {
  TIdEvent choose;
  if (Value == kEquipRepair || Value == kEquipRepairAlt)
    choose = [this](int32_t I) { RepairChoose(*this, I); };
  else if (EquipPurposeIn(Value, kEquipSocketFirst, kEquipSocketLast))
    choose = [this](int32_t I) { SocketChoose(*this, I); };
  else if (EquipPurposeIn(Value, kEquipKnockOutFirst, kEquipKnockOutLast))
    choose = [this](int32_t I) { KnockOutChoose(*this, I); };
  else if (EquipPurposeIn(Value, kEquipPackFirst, kEquipPackLast))
    choose = [this](int32_t I) { PackUpgradeChoose(*this, I); };
  FContext2 = Value;
  FPicName = "cwugon2";
  SetBounds(280, 140, 275, 326);
  FCloseButton->SetBounds(260, 18, 16, 16);
  if (!choose) return;
  FTitle = GBK("请选择武器装备");
  OnChoose = std::move(choose);
  if (EquipPurposeIn(Value, kEquipSocketFirst, kEquipSocketLast))
    OnHoverLine = [this](int32_t I) { SocketPanel(*this, I); };
  else
    OnHoverLine = [this](int32_t I) { LineItemTip(*this, I); };
  size_t n = 0;
  if (vr_Role1)
    for (size_t bag = 0; bag < 4; ++bag)
      for (const BagEntry& e : vr_Role1->FBags[bag].Entries) {
        // An item id of 0 marks an empty slot. Once n is at the limit, the break ends just the
        // current bag's loop, and later bags stop at their first match in the same way.
        if (e.ItemId == 0 || !EquipChoiceFilter(*this, e.ItemId, e.Value, e.Durability)) continue;
        // One list holds at most kLineSlots lines; further pieces are left out.
        if (n >= kLineSlots) break;
        AddLine(ItemRecordOfId(e.ItemId).Name.str());
        FLineItems[n++] = TItemGridItem{e.ItemId, e.Value, e.Durability};
      }
  for (size_t i = 0; i < n; ++i) {
    const TItemGridItem& e = FLineItems[i];
    FValueTexts.push_back(FLines[i]);
    FValues.push_back(e.ItemId);
    FValues2.push_back(e.Value);
    FValues3.push_back(e.Durability);
  }
  FTitleColor = 2113;
  FTitleY = 42;
  FLineColor = 31;
  // DrawHoleFigures draws the picture kept in FContext; 0 means it has not been looked up yet.
  if (FContext == 0) FContext = WidgetCanvas().PictureId("add004");
  ShowChoice(kMarnListMode);
  SetVisibleRows(20);
  SetTextTop(58);
}

// -- Picks ------------------------------------------------------------------------------

void RepairChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  if (e->Durability >= ItemRecordOfId(e->ItemId).FullDurability) {
    choice_kit::Notice(GBK("此物品良率完整,无须修复"));
    return;
  }
  // The last byte tells the two repair purposes apart: 2 for kEquipRepairAlt, 1 for the other.
  choice_kit::Queue(choice_kit::Header(0x9F, 0x39) + EquipFields(*e) +
                    choice_kit::Byte(W.FContext2 == kEquipRepairAlt ? 2 : 1));
}

void SocketChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  int32_t result = 0;
  const int32_t most = EquipTradeExceptionValue(e->ItemId, result);
  // Byte 5 counts the stone places; a piece without a suit-set entry counts as 0 and passes while
  // the limit is positive.
  if (EquipSuitSetByte(e->Value, 5) >= most) {
    choice_kit::Notice(EquipMaxReachedText());
    return;
  }
  // Socketing and knocking out share this header; the byte 1 here and 2 there separate them, and
  // the purpose value at the end carries the stone kind.
  choice_kit::Queue(choice_kit::Header(0x31, 0xBB) + choice_kit::Byte(1) + EquipFields(*e) +
                    choice_kit::Word(W.FContext2));
}

void KnockOutChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  // The purposes run against the places: 37415 is place 3 (byte 18), 37416 place 2 (byte 14),
  // 37417 place 1 (byte 10).
  const size_t at = W.FContext2 == 37415 ? 18 : W.FContext2 == 37416 ? 14 : 10;
  if (EquipSuitSetByte(e->Value, at) == 0) {
    choice_kit::Notice(GBK("无法敲除，没有相对应的镶嵌石"));
    return;
  }
  choice_kit::Queue(choice_kit::Header(0x31, 0xBB) + choice_kit::Byte(2) + EquipFields(*e) +
                    choice_kit::Word(W.FContext2));
}

void PackUpgradeChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  if (e->Value >= 18) {
    choice_kit::Notice(GBK("已达上限"));
    return;
  }
  choice_kit::Queue(choice_kit::Header(0x31, 0xBF) + choice_kit::Word(W.FContext2) + EquipFields(*e));
}

void AddHoleChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  // This list takes its limit from PoisonLevel, and the hole count comes from the piece's value,
  // not from its suit-set entry.
  if (EquipHoleCount(e->Value) >= ItemRecordOfId(e->ItemId).PoisonLevel) {
    choice_kit::Notice(EquipMaxReachedText());
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_81(EquipFields(*e));
}

void AddGradedHoleChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  int32_t kind = 0;
  // Grade 0 means the item is not graded; the pick then ends without a notice. Otherwise kind is
  // the most holes allowed.
  if (ItemGradeAndKind(e->ItemId, kind) == 0) return;
  if (EquipHoleCount(e->Value) >= kind) {
    choice_kit::Notice(EquipMaxReachedText());
    return;
  }
  choice_kit::Queue(choice_kit::Header(0x31, 0xB8) + EquipFields(*e));
}

void GradeExchangeChoose(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index);
  if (!e) return;
  int32_t kind = 0;
  const int32_t grade = ItemGradeAndKind(e->ItemId, kind);
  if (grade == 0) return;
  // The reverse of RepairChoose: a worn piece is refused and a full one goes through.
  if (e->Durability < ItemRecordOfId(e->ItemId).FullDurability) {
    choice_kit::Notice(GBK("完整物品方可置换"));
    return;
  }
  choice_kit::Queue(choice_kit::Header(0x31, 0xB9) + choice_kit::Byte(grade) + EquipFields(*e));
}

// -- Hover panels -------------------------------------------------------------------------

void HolePanel(TMarn_Form& W, int32_t Index) {
  // Hover lines count from 0 while EquipLine expects 1, hence the + 1.
  const TItemGridItem* e = EquipLine(W, Index + 1);
  if (!e) return;
  int32_t kind = 0;
  // Same limits as the two hole picks: kind for a graded piece, PoisonLevel for the rest.
  const int32_t max = ItemGradeAndKind(e->ItemId, kind) != 0 ? kind : ItemRecordOfId(e->ItemId).PoisonLevel;
  DrawHoleFigures(W, EquipHoleCount(e->Value), max);
}

void SocketPanel(TMarn_Form& W, int32_t Index) {
  const TItemGridItem* e = EquipLine(W, Index + 1);
  if (!e) return;
  int32_t result = 0;
  // The same two numbers SocketChoose compares, so the panel shows the maximum text exactly when a
  // pick would be refused.
  DrawHoleFigures(W, EquipSuitSetByte(e->Value, 5), EquipTradeExceptionValue(e->ItemId, result));
}

void LineItemTip(TMarn_Form& W, int32_t Index) {
  // While the tooltip is open on the same line it is not shown again, though this runs every
  // frame; a closed tooltip is opened anew.
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  const int32_t* id = choice_kit::EntryAt(W.FValues, Index);
  const int32_t* value = choice_kit::EntryAt(W.FValues2, Index);
  const int32_t* byte = choice_kit::EntryAt(W.FValues3, Index);
  if (!id || !value || !byte) return;
  vr_ItemInfoForm->ShowItem(static_cast<uint16_t>(*id), static_cast<uint16_t>(*value), static_cast<uint8_t>(*byte), 210,
                            80, -1);
}

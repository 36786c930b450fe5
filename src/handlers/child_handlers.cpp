// The children messages (code 191, sub-codes 61 to 103): pregnancy and
// birth, the child's name, state and work, its equipment and bags, items
// moved between parent and child, and the kids shown on the map. A child's
// man id is its parent man's id plus 30,000,000.
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "features/family/marn_view_child.h"
#include "handlers/org_family_kit.h"
#include "handlers/sect_message.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "world/own/child_manager.h"
#include "world/own/kid_manager.h"
#include "world/own/role.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"

namespace {

using org_family::KnownPlayer;
using org_family::ManOfId;
using org_family::Num;
using org_family::Say;

// Added to a man's id it gives his child's id, and subtracted it leads back to the parent: man
// 1,234 has child 30,001,234.
constexpr int32_t kChildOffset = TMarn_ChildManager::kChildIdOffset;

// The item's name (records 1..30,000 only); empty for any other id.
std::string ChildItemName(uint16_t ItemId) {
  const uint16_t slot = ItemSlotOfId(ItemId);
  return slot >= 1 && slot <= 30000 ? ItemRecordOfId(ItemId).Name.str() : std::string();
}

// Slot receives the result of IndexOfChild even when no child is found, but stays untouched
// without a manager. Callers that use it therefore preset it to -1.
TMarn_ChildMan* ChildOnMap(int32_t ChildId, int32_t* Slot = nullptr) {
  if (!vr_ChildManager) return nullptr;
  const int32_t slot = vr_ChildManager->IndexOfChild(ChildId);
  if (Slot) *Slot = slot;
  return vr_ChildManager->ChildAt(slot);
}

// A working child stops: its work flag goes and its work place is free again.
void StopChildWork(TMarn_ChildMan& Child) {
  // State 4 is the working state. Call this before FState is overwritten: with another state it
  // returns at once and the work place would stay occupied. FState itself is left to the caller.
  if (Child.FState != 4) return;
  Child.FWorking = 0;
  if (Keld_Work) Keld_Work->SetSlotOccupied(Child.FWorkSlot, 0);
}

void ChildKidState(int32_t ChildId, uint8_t State) {
  if (vr_KidManager) vr_KidManager->SetKidState(ChildId, State);
}

// The item entries of subs 69 and 70: uint16 id, uint16 value, byte.
struct TChildItemEntry {
  uint16_t Id = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};
// Subs 92 and 93 send a single entry in this same layout of 5 bytes.
TChildItemEntry ReadChildItemEntry(TPayloadReader& r) {
  TChildItemEntry e;
  e.Id = r.UInt16();
  e.Value = r.UInt16();
  e.Byte = r.Byte();
  return e;
}

// Sub-code 61: the pregnancy ends, the own one or the spouse's.
void PregnancyEnded(int32_t OwnId) {
  Tvr_Role* role = vr_Role1;
  int32_t mother = 0;
  // A nonzero own value means the own pregnancy ended; otherwise the spouse is taken as the
  // mother. Without a role the id is 0.
  if (role && role->FExpectingValue != 0) {
    mother = OwnId;
    role->FExpectingValue = 0;
    if (Tvr_Player* own = Tvr_Role::OwnPlayer()) own->FExpecting = 0;
  } else {
    mother = role ? role->FSpouseId : 0;
  }
  if (Tvr_Player* player = KnownPlayer(mother)) player->FExpecting = 0;
  if (!vr_Mans) return;
  // The mother need not be on the map; a negative index means there is no mark to clear.
  const int32_t slot = vr_Mans->IndexOfId(mother);
  if (slot >= 0) vr_Mans->ClearExpectingMark(slot);
}

// Sub-code 77: the child leaves its parent.
void ChildLeaves(int32_t ChildId) {
  // The kid table is separate from the child manager and is updated even when the manager does not
  // exist.
  ChildKidState(ChildId, 0);
  if (!vr_ChildManager) return;
  int32_t slot = -1;
  TMarn_ChildMan* child = ChildOnMap(ChildId, &slot);
  if (!child) {
    // A child not yet on the map is shown first, with -1 for no slot, because the effect needs the
    // slot this returns.
    slot = vr_ChildManager->ShowChildOfMan(ChildId, -1);
    child = vr_ChildManager->ChildAt(slot);
    if (child) {
      // Effect and work stop both depend on the old state, so FState becomes 0 after them.
      if (child->FState == 5 || child->FState == 6) vr_ChildManager->StartEffect(slot, 2);
      StopChildWork(*child);
      child->FState = 0;
    }
  } else {
    // A child already on the map is shown again only when it leaves state 5 or 6, and here the
    // effect starts before that.
    if (child->FState == 5 || child->FState == 6) {
      vr_ChildManager->StartEffect(slot, 2);
      vr_ChildManager->ShowChildOfMan(ChildId, slot);
    }
    StopChildWork(*child);
    child->FState = 0;
  }
  if (Tvr_Man* parent = ManOfId(ChildId - kChildOffset)) parent->FHasChild = 1;
}

// Sub-code 79: the child runs out of tools or seeds and stops.
void ChildWorkStopped(int32_t ChildId, int32_t OwnId) {
  if (TMarn_ChildMan* child = ChildOnMap(ChildId)) {
    // This must come before state 7 is set, since StopChildWork acts on state 4 alone.
    StopChildWork(*child);
    child->FState = 7;
    // The player no longer picks a work place for the child.
    if (vr_KeldDraw) {
      vr_KeldDraw->ChildPick = false;
      vr_KeldDraw->ChildPicked = false;
    }
    if (vr_ChildManager) vr_ChildManager->FWorkKind = 0;
    if (ChildId == OwnId + kChildOffset) Say(GBK("工具或种子用完，小孩停止做技能"));
  }
  // The kid table gets the stopped state even if the child is not on the map.
  ChildKidState(ChildId, 7);
}

// Sub 71 puts an item on, 72 takes it off. For the own child the stored equipment changes, and the
// menu grid too if it is open; for other children it is the look on the map.
void ChildEquipment(int32_t OwnId, uint8_t Sub, TPayloadReader& r) {
  const int32_t child = r.Count32();
  const uint16_t item = r.UInt16();
  const uint16_t value = r.UInt16();
  const uint8_t itemByte = r.Byte();
  const uint8_t slot = r.Byte();
  if (!vr_ChildManager) return;
  // The grid is touched only while the menu stands on layout 3; otherwise just the manager is
  // told.
  const bool gridShown = vr_ChildMenu && vr_ChildMenu->FLayout == 3;
  if (child == OwnId + kChildOffset) {
    if (Sub == 71) {
      vr_ChildManager->EquipChildItem(child, item, slot, itemByte, value);
      // Slots count from 1 in the message and from 0 in the grid: slot 3 is grid place 2.
      if (gridShown) vr_ChildMenu->PutGridItem(item, value, slot - 1, itemByte);
    } else {
      vr_ChildManager->UnequipChildItem(child, item, slot, itemByte, value);
      if (gridShown) vr_ChildMenu->ClearGridSlot(slot - 1);
    }
    return;
  }
  // Taking off sets item 0 for slots 1, 3 and 6; for the other slots a removal leaves the look as
  // it is.
  if (Sub == 71)
    vr_ChildManager->SetChildLook(child, item, slot, itemByte, value);
  else if (slot == 1 || slot == 3 || slot == 6)
    vr_ChildManager->SetChildLook(child, 0, slot, 0, 0);
}

// Subs 99 and 100: every id is read before any mark changes.
std::vector<int32_t> ReadExpectingIds(TPayloadReader& r) {
  // A count of 0 gives an empty list, and as a uint16 it limits the reservation to 65,535 ids.
  const uint16_t count = r.UInt16();
  std::vector<int32_t> ids;
  ids.reserve(count);
  for (uint16_t i = 0; i < count; ++i) ids.push_back(r.Int32());
  return ids;
}

// The sub-code is already taken from r, so each case starts at its first own field. Managers and
// windows may be missing and are tested before use; unknown sub-codes are ignored.
void ChildMessageBody(Tvr_StageCtrl& Ctrl, uint8_t Sub, TPayloadReader& r) {
  const int32_t own = Ctrl.OwnManId();
  TMarn_ChildManager* children = vr_ChildManager;
  switch (Sub) {
    case 61: {
      const uint8_t sex = r.Byte();
      if (sex == 2) Say(GBK("恭喜你生了一个漂亮的女儿"));
      if (sex == 1) Say(GBK("恭喜你生了一个胖嘟嘟的儿子"));
      // Runs for any sex byte, also for one that gives no notice.
      PregnancyEnded(own);
      return;
    }
    case 62: {
      const double date = r.Double();
      Say(DateTimeToGBText(date) + GBK("之后,才能再怀孕"));
      if (vr_Role1) {
        // The date of the next possible pregnancy is kept, and the zero ends the current one, the
        // same field PregnancyEnded tests.
        vr_Role1->FNextPregnancy = date;
        vr_Role1->FExpectingValue = 0;
      }
      if (vr_PlayerManager) vr_PlayerManager->UnmarkExpecting({own});
      return;
    }
    case 63:
      FillListWindow(191, 63, r.Rest());
      return;
    case 64:
      FillListWindow(191, 64, {});
      return;
    case 65: {
      const int32_t child = r.Int32();
      const std::string name = r.Rest();
      if (children) children->SetChildName(child, name);
      return;
    }
    case 66: {
      const int32_t fame = r.Count32();
      const int32_t money = r.Count32();
      // The good-evil value follows the two amounts when the server sends it.
      const bool hasGoodEvil = r.Has(2);
      // The value is sent shifted by 2,000 to stay unsigned: 1,500 means -500. If it is absent,
      // attribute 69 is left alone rather than set to 0.
      const int32_t goodEvil = hasGoodEvil ? static_cast<int32_t>(r.UInt16()) - 2000 : 0;
      if (vr_Role1) {
        vr_Role1->SetAttribute(61, fame);
        vr_Role1->SetAttribute(60, money);
        if (hasGoodEvil) vr_Role1->SetAttribute(69, goodEvil);
      }
      Say(GBK("已成功将小孩送给系统"));
      return;
    }
    case 67: {
      const std::string rest = r.Rest();
      // While a child view is open a further list is ignored.
      if (vr_ViewChild) return;
      // The nursery choice remembered the mode: 1 visiting, 2 taking back.
      const int32_t mode = vr_MarnForm ? vr_MarnForm->FContext : 0;
      // Without the window the mode is 0, so the list is logged and dropped here as well.
      if (mode != 1 && mode != 2) {
        WriteErrorLog("children: list of children without a visit or take-back choice");
        return;
      }
      vr_ViewChild = new TMarn_ViewChild();
      if (MenuHandler) MenuHandler->RegisterForm(vr_ViewChild);
      vr_ViewChild->ShowChildren(mode, rest);
      return;
    }
    case 68:
      if (children) children->LoadOwnChild(r.Rest());
      return;
    case 69:
      // The notice is given once per message and not at all for an empty one, so it stands before
      // the loop.
      if (!r.AtEnd()) Say(GBK("放置物品成功"));
      while (!r.AtEnd()) {
        const TChildItemEntry e = ReadChildItemEntry(r);
        if (children) children->AddChildItem(e.Id, e.Value, e.Byte);
        // Items moving to the child may already wait in state 20.
        if (vr_Role1 && vr_Role1->RemoveBagItem(e.Id, e.Value, e.Byte, 0) == 0)
          vr_Role1->RemoveBagItem(e.Id, e.Value, e.Byte, 20);
      }
      return;
    case 70:
      if (!r.AtEnd()) Say(GBK("取出物品成功"));
      while (!r.AtEnd()) {
        const TChildItemEntry e = ReadChildItemEntry(r);
        if (vr_Role1) vr_Role1->AddBagItem(e.Id, e.Value, e.Byte, 0);
        // TakeChildItem wants the byte before the value, the reverse of AddBagItem and
        // AddChildItem; swapping them would still compile.
        if (children) children->TakeChildItem(1, e.Id, e.Byte, e.Value);
      }
      return;
    case 71:
    case 72:
      ChildEquipment(own, Sub, r);
      return;
    case 73:
      // The block is stored before the menu test, so a message that arrives with the menu already
      // open still updates the data.
      if (children) children->SetOwnChildBlock(r.Rest());
      if (vr_ChildMenu) return;
      vr_ChildMenu = new TMarn_ChildMenu(2);
      if (MenuHandler) MenuHandler->RegisterForm(vr_ChildMenu);
      vr_ChildMenu->ShowPage();
      return;
    case 74:
      r.Skip(1);
      if (children) children->AddChildItemsByCount(r.Rest());
      return;
    case 75: {
      const int32_t money = r.Count32();
      r.Skip(1);
      const std::string entries = r.Rest();
      if (vr_Role1) vr_Role1->SetAttribute(60, money);
      if (children) children->RemoveChildItems(entries);
      return;
    }
    case 76: {
      const int32_t childId = r.Count32();
      const uint8_t state = r.Byte();
      int32_t slot = -1;
      TMarn_ChildMan* child = ChildOnMap(childId, &slot);
      // Unlike subs 77 and 79, a child that is not on the map leaves the kid table unchanged too.
      if (!child) return;
      child->FState = state;
      ChildKidState(childId, state);
      // children needs no test here: ChildOnMap finds a child only if the manager exists.
      if (state == 5 || state == 6) children->StartEffect(slot, 1);
      if (state == 4 && childId == own + kChildOffset) child->StartWorkDisplay();
      return;
    }
    case 77:
      ChildLeaves(r.Int32());
      return;
    case 78: {
      const int32_t childId = r.Int32();
      if (children) children->RemoveChild(childId);
      if (Tvr_Player* parent = KnownPlayer(childId - kChildOffset)) parent->FHasChild = 0;
      return;
    }
    case 79:
      ChildWorkStopped(r.Int32(), own);
      return;
    case 80: {
      const uint16_t item = r.UInt16();
      const Item3Record* record = FindItemRecord(item);
      // The message carries just the item id, so the durability comes from the item's record, or
      // is 0 if there is none.
      if (children) children->AddChildItem(item, 0, record ? record->FullDurability : 0);
      Say(GBK("小孩捡到") + ChildItemName(item));
      return;
    }
    case 81:
      Say(ChildItemName(r.UInt16()) + GBK("掉落地上"));
      return;
    case 82: {
      r.Skip(2);
      const std::string records = r.Rest();
      // The number of children comes from the length of the data; the division drops an incomplete
      // record at the end.
      if (children) children->AddChildren(static_cast<int32_t>(records.size() / TChildRecord::kSize), records);
      return;
    }
    case 83: {
      const int32_t childId = r.Int32();
      const uint16_t route = r.UInt16();
      if (vr_KidManager) vr_KidManager->UpdateRouteKid(childId, route);
      return;
    }
    case 84:
      if (vr_ViewChild) vr_ViewChild->LoadVisits(r.Rest());
      return;
    case 85: {
      const uint16_t value = r.UInt16();
      // The unsigned value is kept as signed 16 bits, so 65,535 becomes -1. It is stored before
      // the prompt opens, even if there is no prompt.
      Ctrl.FPendingChildValue = static_cast<int16_t>(value);
      if (!vr_TextInputForm) return;
      // The callback holds Ctrl by reference, so the controller must outlive the open prompt.
      vr_TextInputForm->AskText(GBK("请为小孩取名"),
                                [&Ctrl](bool OK, const std::string& Text) { Ctrl.OnChildNameAnswer(OK, Text); });
      // A child must get a name: the prompt cannot be cancelled.
      if (vr_TextInputForm->CancelButton) vr_TextInputForm->CancelButton->SetVisible(false);
      return;
    }
    case 86:
      Say(GBK("设定技能要保留的资源 完成"));
      return;
    case 87:
      Say(GBK("设定战斗时要捡的物品 完成"));
      return;
    case 90: {
      const uint8_t keep = r.Byte();
      // Any byte other than 1 switches the setting off, and that happens without a notice.
      if (children) children->FKeepResources = keep == 1 ? 1 : 0;
      if (keep == 1) Say(GBK("设定技能要保留的资源 完成"));
      return;
    }
    case 91: {
      const uint8_t pick = r.Byte();
      if (children) children->FPickInBattle = pick == 1 ? 1 : 0;
      return;
    }
    case 92: {
      const TChildItemEntry e = ReadChildItemEntry(r);
      if (children) children->AddChildItem(e.Id, e.Value, e.Byte);
      return;
    }
    case 93: {
      const TChildItemEntry e = ReadChildItemEntry(r);
      if (children) children->TakeChildItem(1, e.Id, e.Byte, e.Value);
      return;
    }
    case 94: {
      const uint8_t state = r.Byte();
      if (children && children->FOwnChild) children->FOwnChild->FState = state;
      // The kid table always takes the stopped state.
      ChildKidState(own + kChildOffset, 7);
      return;
    }
    case 95: {
      const double next = r.Double();
      const double start = r.Double();
      if (vr_Role1) {
        vr_Role1->FNextPregnancy = next;
        vr_Role1->FExpectingValue = start;
      }
      // A start of 0 means no pregnancy; an existing mark is not cleared here.
      if (start != 0 && vr_Mans) vr_Mans->SetExpectingMark(own);
      return;
    }
    case 96:
      if (vr_MarnForm && vr_MarnForm->Visible) vr_MarnForm->CloseChoice();
      return;
    case 97:
      Say(GBK("小孩空间或负重不足"));
      return;
    case 98: {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t oldByte = r.Byte();
      const uint8_t newByte = r.Byte();
      // The old byte comes first in the message, but the call takes the new one first.
      if (children) children->SetChildItemByte(item, value, newByte, oldByte);
      return;
    }
    case 99:
    case 100: {
      const std::vector<int32_t> ids = ReadExpectingIds(r);
      if (!vr_PlayerManager) return;
      if (Sub == 99)
        vr_PlayerManager->MarkExpecting(ids);
      else
        vr_PlayerManager->UnmarkExpecting(ids);
      return;
    }
    case 101:
      r.Skip(2);
      if (vr_KidManager) vr_KidManager->ReceiveRouteKids(r.Rest());
      return;
    case 102:
      Say(GBK("输入密码或暗码错误"));
      return;
    case 103: {
      const uint8_t place = r.Byte();
      // Other place values give no notice.
      if (place == 0) Say(GBK("设定资源放置小孩身上 完成"));
      if (place == 1) Say(GBK("设定资源放置钱庄 完成"));
      if (place == 2) Say(GBK("设定资源放置保险箱 完成"));
      return;
    }
    default:
      return;
  }
}

}  // namespace

void HandleChildMessage(Tvr_StageCtrl& Ctrl, const std::string& Payload) {
  TPayloadReader r(Payload);
  // Taking the sub-code here leaves the reader at the first field the cases expect.
  const uint8_t sub = r.Byte();
  ChildMessageBody(Ctrl, sub, r);
}

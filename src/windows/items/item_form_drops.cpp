// The inventory window's drops, the ground-item limit, the action-block test
// and the shortcut-bar filler.
#include <algorithm>
#include <string>

#include "battle/engine/qm_fight.h"
#include "data/item_lists.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/short_cut_image.h"
#include "windows/control/shortcut_pages.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_rules.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace item_form_drops_detail {

// Decides what happens when an item is let go: the target's widget type picks the request, and a
// drop with no target goes to the ground through a chain of refusals, each ending the drop. The
// handlers change no list themselves; they pass slot numbers and entry positions to the own
// character. The ground limit and the action test only read shared state and can be asked at any
// time. The shortcut filler works from the Picked fields, which have to be set before its number
// prompt is answered.
void DropNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The bag slot under a drop that holds no item.
bool IsEmptyBagSlot(void* Target) {
  // A target of another type fails the cast and counts as not empty, so equipment and pouch drops
  // on it are ignored.
  const auto* slot = dynamic_cast<Tvr_ItemImage*>(Tvr_GrBasic::FromObject(Target));
  return slot && slot->GetShownEntry().ItemId == 0;
}

// A ground drop of entry Index of List, in the order of its refusals.
void DropOnGround(int32_t List, int32_t Index, uint16_t ItemId) {
  // In a fight the drop ends without a notice, unlike most refusals below.
  if (QMFight || !vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && Tvr_CommandForm::IsJailMap(own->NowMap))
    return DropNotice(GBK("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作"));
  // The order decides which notice the player sees when several reasons apply: only the first is
  // shown.
  if (role.FGetOnCartID != 0) return DropNotice(GBK("为维护公共卫生，请勿乱丢东西"));
  if (role.FShip > 0) return DropNotice(GBK("为维护公共卫生，请勿在船上乱丢东西"));
  if (!Tvr_ItemForm::GroundRoomFor(1)) return DropNotice(GBK("地上物太多，暂时无法丢弃"));
  if (vr_ItemNpcManager && own && vr_ItemNpcManager->IsSpotTaken(own->GetX(), own->GetY()))
    return DropNotice(GBK("请留口饭给别人吧"));
  // These two items of list 2 stay in the bag, and no notice says so.
  if (List == 2 && (ItemId == 23045 || ItemId == 23046)) return;
  // Asked last, so a drop refused above never reaches the action-rate test.
  if (role.ActionRateOk()) role.DropBagEntry(List, Index);
}

}  // namespace item_form_drops_detail

using namespace item_form_drops_detail;

void Tvr_ItemForm::BagItemDropped(Tvr_GrBasic* Source, void* Target) {
  auto* source = dynamic_cast<Tvr_ItemImage*>(Source);
  if (!source || !vr_Role1) return;
  // The entry is read at the moment of the drop, so list and index are those the slot shows now.
  const TBagSlotEntry entry = source->GetShownEntry();
  // A page may show places past the list's last entry: nothing to move.
  if (entry.List < 1 || entry.List > kTabs || entry.Index < 0 || entry.Index >= Tvr_Role::kBagEntries) return;
  Tvr_Role& role = *vr_Role1;
  // Comes after the range check, so the ground path also gets only a valid list and index.
  if (!Target) return DropOnGround(entry.List, entry.Index, entry.ItemId);
  Tvr_GrBasic* target = Tvr_GrBasic::FromObject(Target);
  // A target that is none of the three types, such as another bag slot, leaves the item where it
  // was.
  if (auto* equip = dynamic_cast<Tvr_EquipImage*>(target)) {
    role.RequestEquip(equip->Id, entry.List, entry.Index);
  } else if (auto* pocket = dynamic_cast<TMarn_PocketImage*>(target)) {
    // The pouch item is checked again at the drop, since the slots belong to the window whether or
    // not it is held.
    if (role.HasItemCount(kPouchItem, 0, 1)) role.PutOnWaistPack(pocket->Id, entry.List, entry.Index);
  } else if (auto* shortcut = dynamic_cast<Tvr_ShortCutImage*>(target)) {
    if (CanPutOnShortcutBar(entry.ItemId)) role.PutOnBeltSlot(shortcut->Id, entry.List, entry.Index);
  }
}

// The target slot only has to be empty; its position is not passed on, so it does not choose where
// the item lands.
void Tvr_ItemForm::EquipItemDropped(Tvr_GrBasic* Source, void* Target) {
  if (!Source || !vr_Role1 || !IsEmptyBagSlot(Target)) return;
  vr_Role1->RequestUnequip(Source->Id);
}

void Tvr_ItemForm::PouchItemDropped(Tvr_GrBasic* Source, void* Target) {
  if (!Source || !vr_Role1 || !IsEmptyBagSlot(Target)) return;
  vr_Role1->TakeFromWaistPack(Source->Id);
}

// The new items are counted in, so the limits are exclusive: with 698 items one more gives 699 and
// passes, with 699 it gives 700 and is refused.
bool Tvr_ItemForm::GroundRoomFor(int32_t N) {
  const int64_t g = int64_t{vr_GdItemManager ? vr_GdItemManager->Count() : 0} + N;
  if (!vr_SceneCtrl) return true;
  switch (vr_SceneCtrl->FSceneKind) {
    case 0:
      return g < 700;
    case 1:
      // In scene kind 1, map numbers divisible by 100 have the larger limit: 1700 allows fewer
      // than 360, 1750 fewer than 80.
      return vr_SceneCtrl->FMapId % 100 != 0 ? g < 80 : g < 360;
    default:
      return true;
  }
}

// The first matching reason wins, so a caller sees one code even when several apply. Any Kind
// other than 1 and 2 is never blocked.
uint8_t Tvr_ItemForm::GetActionBlock(int32_t Kind) const {
  const Tvr_Role* role = vr_Role1;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (Kind == 1) {
    if (own && own->FRiding) return 1;
    if (role && role->FGetOnCartID != 0) return 2;
    if (vr_BoatManager && vr_BoatManager->FAtSea) return 3;
    const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
    if (scene != 0 && scene != 1) return 4;
    return 0;
  }
  if (Kind == 2) {
    if (vr_ChildManager && vr_ChildManager->FOwnChild) return 1;
    if (own && own->FHorse) return 2;
    if (role && role->FCurQPet != 0) return 3;
    if (role && role->FCurMercenary != 0) return 4;
    if (role && role->IsEscorting()) return 5;
    if (role && role->MyPartyId() != 0) return 6;
    return 0;
  }
  return 0;
}

void Tvr_ItemForm::PutItemsOnShortcutBar(bool OK, int32_t Count) {
  if (!OK || Count <= 0 || !vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  // The player may type more than was offered; the count is held to PickedCount.
  Count = std::min(Count, PickedCount);
  const int32_t list = Tvr_Role::BagOfItem(PickedItemId);
  if (list < 1 || list > kTabs) return;
  // Remembered before the filling starts, because placing entries can change the current page.
  const int32_t shownPage = shortcut_pages::Current();
  const bool exact = SpecialItemGroup(PickedItemId) == 1;
  const Tvr_Role::TBag& bag = role.FBags[static_cast<size_t>(list - 1)];
  int32_t placed = 0;
  for (int32_t i = 0; i < Tvr_Role::kBagEntries && placed < Count; ++i) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
    if (e.ItemId == 0 || e.ItemId != PickedItemId) continue;
    const uint8_t state = entry_state::Of(e.State);
    bool qualifies = state == entry_state::kFree;
    if (list == 3) qualifies = qualifies || state == entry_state::kBag3Free;
    // Items of special group 1 must also match the picked value and durability byte; for other
    // items the same id is enough. List 3 is exempt from this.
    if (qualifies && list <= 2 && exact) qualifies = e.Value == PickedValue && e.Durability == PickedByte;
    if (!qualifies) continue;
    role.PutOnBelt(list, i);
    ++placed;
  }
  // The bar pages on while it fills; the player sees the page of before.
  Tvr_ControlForm::SaveShortcutPage();
  // Set between the save and the load, so that the load works on the player's page.
  shortcut_pages::SetCurrent(shownPage);
  Tvr_ControlForm::LoadShortcutPage();
}

// Equipment slots 1..9: the equip and unequip requests with their refusals,
// the server's confirmations and removals, school items and the items barred
// in contests. Changes are optimistic: the slot waits in state 18 (the item
// taken off waits in its bag in state 2) until the server answers.
#include <algorithm>
#include <array>
#include <utility>

#include "battle/engine/qm_fight.h"
#include "data/const_tables.h"
#include "data/element_items.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "data/school_items.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace role_equipment_detail {

using namespace entry_state;
using TEquipRange = std::pair<uint16_t, uint16_t>;

constexpr TEquipRange kGuns = {14901, 14908};
// Both ends are inclusive; a single item is written as a range with equal ends.
constexpr TEquipRange kContestForbidden[] = {
    {11023, 11023}, {11176, 11176}, {12176, 12177}, {13017, 13017}, {13101, 13101}, {14091, 14091},
    {14909, 14911}, {15115, 15115}, {18070, 18071}, {18112, 18116}, {20048, 20048}, {20085, 20085},
    {20827, 20827}, {22056, 22056}, {22093, 22093}, {23020, 23020}, {23033, 23033}, {24027, 24028},
    {25046, 25046}, {25082, 25082}, {26827, 26827}, {27124, 27125}, {27173, 27173}, {58404, 58406}};
// Compared with MyFactionId. RequestUnequip uses the same list to keep these schools from
// undressing during the contest.
constexpr std::array<uint8_t, 6> kContestSchools = {10, 15, 19, 23, 32, 36};
// WearsFullSet takes set numbers from 1, so set 1 is the first row.
constexpr std::array<std::array<uint16_t, 7>, 2> kFullSets = {{
    {20056, 22065, 23042, 24039, 25054, 26069, 27133},
    {20083, 22092, 23044, 24041, 25081, 26096, 27170},
}};
// Slot numbers start at 1 while FEquip starts at 0, so the weapon is FEquip[5].
constexpr int32_t kWeaponSlot = 6;
constexpr uint8_t kBareHandsGroup = 18;

template <size_t N>
bool InEquipRanges(const TEquipRange (&Ranges)[N], uint16_t Id) {
  for (const TEquipRange& r : Ranges)
    if (Id >= r.first && Id <= r.second) return true;
  return false;
}

// Bits 2..7 of the value's low byte hold the loaded bullets.
bool IsEmptyGun(uint16_t Id, uint16_t Value) {
  // The low two bits are not bullets: a low byte of 3 gives 3 >> 2 = 0 and counts as empty, while
  // 4 gives 1 and counts as loaded.
  return Id >= kGuns.first && Id <= kGuns.second && ((Value & 0xFF) >> 2) == 0;
}

void EquipNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Without a scene this is 0, which matches none of the contest maps tested in RequestEquip.
uint16_t EquipMapId() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// Compared with an item id divided by 1000, so group 18 stands for ids 18000 to 18999. Gives 0
// when there is no command form.
uint8_t SelfArtGroup() {
  return vr_CommandForm ? static_cast<uint8_t>(vr_CommandForm->FWugonSet) : 0;
}

// The element and ice totals summed again over what is worn now, after a
// change is confirmed. The sum starts from nothing, so an unequip sums with
// the upgrades added too: subtracting them would take the upgrades of the
// pieces still worn off the totals.
void SumEquipBonusesAgain() {
  if (!vr_HighLevelSkill) return;
  vr_HighLevelSkill->SumElementBonuses(0);
  vr_HighLevelSkill->SumIceBonuses();
}

}  // namespace role_equipment_detail

using namespace role_equipment_detail;

// An unknown item gives -1, which equals no slot from 1 to 9, so RequestEquip and UnequipByItem
// turn it down without a separate test.
int32_t Tvr_Role::EquipSlotOfItem(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->EquipSlotKind : -1;
}

bool Tvr_Role::IsSchoolItem(uint16_t ItemId) {
  return IsSchoolItemId(ItemId);
}

// Headquarters equipment counts among them: the assembly and the school
// contests are fought without it.
bool Tvr_Role::IsContestForbiddenItem(uint16_t ItemId) {
  return IsSpecialEquipment(ItemId) || InEquipRanges(kContestForbidden, ItemId) || IsHqEquipment(ItemId);
}

// For the listed schools everything except school items is barred; for any other school nothing is
// barred here.
bool Tvr_Role::RestrictedInSchoolContest(uint16_t ItemId) const {
  const uint16_t school = MyFactionId();
  for (uint8_t s : kContestSchools)
    if (s == school) return !IsSchoolItem(ItemId);
  return false;
}

// Counts equipment slots whose item belongs to the set and needs seven. States are not looked at,
// so a piece still waiting for the server counts as worn. A set number other than 1 or 2 gives
// false, which also keeps the row index in range.
bool Tvr_Role::WearsFullSet(int32_t Set) const {
  if (Set != 1 && Set != 2) return false;
  const auto& set = kFullSets[static_cast<size_t>(Set - 1)];
  int32_t worn = 0;
  for (const EquipSlot& e : FEquip)
    for (uint16_t id : set)
      if (e.ItemId != 0 && e.ItemId == id) {
        ++worn;
        // One slot counts at most once.
        break;
      }
  return worn >= 7;
}

// Checks the request, sends it, and then changes slot and bag without waiting for the answer.
// ConfirmEquip or ReturnEquippedItem later settles the slot, and ConfirmUnequip frees an item that
// was swapped out. Some refusals show a notice, others return silently.
void Tvr_Role::RequestEquip(int32_t Slot, int32_t Bag, int32_t Index) {
  if (vr_NowTime - FLastEquipTime < kEquipSpacingMs) return;
  // Set before the other checks, so a request that is refused below still starts the waiting time.
  FLastEquipTime = vr_NowTime;
  if (Bag != 1 && Bag != 2) return;
  vd::CheckIndex(Slot, 1, 9);
  vd::CheckIndex(Index, 0, kBagEntries - 1);
  TBag& bag = FBags[static_cast<size_t>(Bag - 1)];
  BagEntry& e = bag.Entries[static_cast<size_t>(Index)];
  const uint16_t id = e.ItemId, value = e.Value;
  const uint8_t durability = e.Durability;
  const TQM_Fight* fight = QMFight;
  if (IsEmptyGun(id, value)) return EquipNotice(GBK("这把枪尚未装填子弹 无法装备"));
  if (Bag == 1 && fight && fight->AnyElementWeaponEffect())
    return EquipNotice(GBK("属性武器效果尚未结束,无法卸下此装备"));
  if (fight && fight->ClayFigureActive != 0) return EquipNotice(GBK("绝学泥偶效用仍在,不得使用此指令"));
  // An entry on the belt or still waiting for an answer cannot be equipped.
  if (Of(e.State) != kFree) return;
  // In this battle kind the new weapon must share the art's group: id 14905 gives 14905 / 1000 =
  // 14 and passes only when the group is 14.
  if (Slot == kWeaponSlot && fight && fight->BattleKind == 9 && id / 1000 != SelfArtGroup())
    return EquipNotice(GBK("自创武功时只能换同性质武器"));
  const uint16_t map = EquipMapId();
  if (IsContestForbiddenItem(id) &&
      ((fight && (fight->BattleKind == 6 || fight->BattleKind == 18)) || map == 64 || map == 1744))
    return EquipNotice(GBK("武林大会中无法使用此装备"));
  if (fight && fight->BattleKind == 10 && (IsContestForbiddenItem(id) || RestrictedInSchoolContest(id)))
    return EquipNotice(GBK("门派竞技中无法使用此装备"));
  if (EquipSlotOfItem(id) != Slot) return;
  if (!MeetsEquipRequirement(id)) return EquipNotice(GBK("条件不足，无法装备"));
  EquipSlot& slot = FEquip[static_cast<size_t>(Slot - 1)];
  // A copy is needed because the slot is overwritten before the old item is written into the bag
  // entry.
  const EquipSlot old = slot;
  if (old.ItemId != 0) {
    // One change per slot at a time: a second request is dropped until the server has answered the
    // first.
    if (old.State == kEquipSent) return;
  }
  // The request builder takes the worn item off first (request 22).
  if (vr_MsgSender) vr_MsgSender->SendEquip(Slot, TItemTriple{id, value, durability});
  slot = EquipSlot{id, value, durability, kEquipSent};
  if (old.ItemId != 0) {
    // The old item takes over the entry of the new one, so the bag stays equally full and the
    // counters do not change.
    e.ItemId = old.ItemId;
    e.Value = old.Value;
    e.Durability = old.Durability;
    e.Written = 1;
    e.State = kUnequipped;
  } else {
    e.ItemId = 0;
    e.State = kFree;
    // The bag's own count and the total over the bags must go down together, as the entry is now
    // empty.
    --bag.FilledCount;
    --FTotalFilled;
  }
  // Done after the slot has changed, so the command skills are filled with the new weapon already
  // in place.
  if (QMFight && Slot == kWeaponSlot) QMFight->FillCommandSkills();
}

// Takes the item off at once and puts it into the bags in state 2, where it waits for
// ConfirmUnequip. A slot that is empty or still waiting for an equip answer is left alone.
void Tvr_Role::RequestUnequip(int32_t Slot) {
  vd::CheckIndex(Slot, 1, 9);
  EquipSlot& slot = FEquip[static_cast<size_t>(Slot - 1)];
  const TQM_Fight* fight = QMFight;
  if (IsElementWeapon(slot.ItemId) && fight && fight->AnyElementWeaponEffect())
    return EquipNotice(GBK("属性武器效果尚未结束,无法卸下此装备"));
  if (fight && fight->ClayFigureActive != 0) return EquipNotice(GBK("绝学泥偶效用仍在,不得使用此指令"));
  if (slot.ItemId == 0 || slot.State == kEquipSent) return;
  // During the school contest the listed schools may take off their weapon but nothing else.
  if (fight && fight->BattleKind == 10 && Slot != kWeaponSlot) {
    const uint16_t school = MyFactionId();
    for (uint8_t s : kContestSchools)
      if (s == school) return EquipNotice(GBK("门派竞技中无法卸下此装备"));
  }
  // With group 18 no weapon is needed, so only then may it come off in this battle kind.
  if (Slot == kWeaponSlot && fight && fight->BattleKind == 9 && SelfArtGroup() != kBareHandsGroup)
    return EquipNotice(GBK("自创武功时不能卸下武器"));
  if (vr_MsgSender) vr_MsgSender->SendUnequip(Slot);
  // The copy keeps the item's values for AddBagItem after the slot has been emptied.
  const EquipSlot old = slot;
  slot.ItemId = 0;
  AddBagItem(old.ItemId, old.Value, old.Durability, kUnequipped);
  if (QMFight && Slot == kWeaponSlot) QMFight->FillCommandSkills();
}

// Ends the waiting state set by RequestEquip. The usual case needs id, value and durability to
// equal those in the slot; otherwise the slot keeps its state unless the group-1 case below
// applies.
void Tvr_Role::ConfirmEquip(int32_t Slot, uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  vd::CheckIndex(Slot, 1, 9);
  EquipSlot& slot = FEquip[static_cast<size_t>(Slot - 1)];
  if (slot.ItemId == ItemId && slot.Value == Value && slot.Durability == Durability) {
    slot.State = kFree;
    SumEquipBonusesAgain();
  }
  // Group-1 items change value and durability on the way; the slot takes the
  // confirmed ones.
  if (SpecialItemGroup(ItemId) == 1 &&
      (slot.Value == 1000 || (slot.Value != 3 && (slot.Value & 3) * 256 + slot.Durability == 1000))) {
    // Reached with a slot value of 1000, or with value and durability combining to 1000. Value 7
    // and durability 232 qualify: 7 & 3 = 3, and 3 * 256 + 232 = 1000. A value of exactly 3 is
    // excluded from the second form.
    slot.State = kFree;
    slot.Value = Value;
    slot.Durability = Durability;
  }
}

// Sets a worn item directly, with no waiting state. Id 0 is ignored and does not empty the slot.
// An item already in the slot is overwritten, not returned to a bag.
void Tvr_Role::SetEquipSlot(uint16_t ItemId, uint16_t Value, int32_t Slot, uint8_t Durability) {
  if (ItemId == 0) return;
  vd::CheckIndex(Slot, 1, 9);
  FEquip[static_cast<size_t>(Slot - 1)] = EquipSlot{ItemId, Value, Durability, kFree};
  // The worn item must not stay in a bag as well, so the matching entry in state 0 is removed.
  RemoveBagItem(ItemId, Value, Durability, kFree);
}

// Undoes an equip that did not go through: the waiting item leaves its slot and returns to the
// bags in state 0. Only a slot in state 18 matches, so an identical item already confirmed stays
// on. An item that was swapped out is not put back on here.
void Tvr_Role::ReturnEquippedItem(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  for (EquipSlot& slot : FEquip) {
    if (slot.State != kEquipSent || slot.ItemId != ItemId || slot.Value != Value || slot.Durability != Durability)
      continue;
    slot = EquipSlot{};
    AddBagItem(ItemId, Value, Durability, kFree);
    return;
  }
}

// Sets the first entry in bags 1 and 2 that fits the slot and has the given state to 0. It matches
// by equipment slot because ConfirmUnequip knows no item id. Only one entry is released per call.
void Tvr_Role::ClearSwappedState(int32_t Slot, uint8_t State) {
  for (int32_t b = 0; b < 2; ++b) {
    TBag& bag = FBags[static_cast<size_t>(b)];
    // UsedLength is capped at the array size, so the loop cannot run past Entries.
    const int32_t used = std::min(bag.UsedLength, kBagEntries);
    for (int32_t k = 0; k < used; ++k) {
      BagEntry& e = bag.Entries[static_cast<size_t>(k)];
      if (e.ItemId == 0 || EquipSlotOfItem(e.ItemId) != Slot || e.State != State) continue;
      e.State = 0;
      return;
    }
  }
}

void Tvr_Role::ConfirmUnequip(int32_t Slot) {
  ClearSwappedState(Slot, kUnequipped);
  SumEquipBonusesAgain();
}

namespace role_equipment_detail {

// Empties slot Slot (1..9) into the bags in state 0; for slots 1, 3 and 6 the
// own man's look of the slot goes too when ClearLook.
void EmptyEquipSlot(Tvr_Role& Role, int32_t Slot, bool ClearLook) {
  EquipSlot& slot = Role.FEquip[static_cast<size_t>(Slot - 1)];
  const EquipSlot old = slot;
  // Wiped as a whole, so a waiting state goes too and a later request for the slot is not blocked.
  slot = EquipSlot{};
  if (old.ItemId != 0) Role.AddBagItem(old.ItemId, old.Value, old.Durability, kFree);
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (ClearLook && own && (Slot == 1 || Slot == 3 || Slot == 6)) own->ClearEquipLook(Slot);
}

}  // namespace role_equipment_detail

// Codes 10 to 13 select groups of items, and 21 to 29 a single slot: code 23 empties slot 3. Other
// codes do nothing.
void Tvr_Role::ClearEquipByCode(int32_t Code) {
  if (Code == 10) {
    // The looks are cleared together after the loop, so each slot is emptied without touching
    // them.
    for (int32_t s = 1; s <= 9; ++s)
      if (s != 5 && s != kWeaponSlot) EmptyEquipSlot(*this, s, false);
    if (Tvr_Man* own = OwnMan()) own->ClearEquipLooks();
  } else if (Code == 11) {
    RemoveAllSchoolItems();
  } else if (Code == 12) {
    // The weapon goes into the bags first, so that the pass over bag 1 that follows can delete it
    // there. In the other order it would survive.
    if (IsOldSchoolItem(FEquip[kWeaponSlot - 1].ItemId)) EmptyEquipSlot(*this, kWeaponSlot, true);
    RemoveOldSchoolItems();
  } else if (Code == 13) {
    EmptyEquipSlot(*this, kWeaponSlot, true);
  } else if (Code >= 21 && Code <= 29) {
    EmptyEquipSlot(*this, Code - 20, true);
  }
}

// Deletes school items from bags 2 and 1 and from the equipment; nothing is handed back. The
// entries are blanked in place, so the others keep their indexes.
void Tvr_Role::RemoveAllSchoolItems() {
  for (int32_t b : {1, 0}) {
    TBag& bag = FBags[static_cast<size_t>(b)];
    const int32_t used = std::min(bag.UsedLength, kBagEntries);
    for (int32_t k = 0; k < used; ++k) {
      BagEntry& e = bag.Entries[static_cast<size_t>(k)];
      if (e.ItemId == 0 || !IsSchoolItem(e.ItemId)) continue;
      e.ItemId = 0;
      e.Value = 0;
      e.Durability = 0;
      e.State = 0;
      --bag.FilledCount;
      --FTotalFilled;
    }
  }
  for (EquipSlot& slot : FEquip)
    if (slot.ItemId != 0 && IsSchoolItem(slot.ItemId)) slot = EquipSlot{};
}

// Looks through bag 1 only and leaves worn items to the caller.
void Tvr_Role::RemoveOldSchoolItems() {
  TBag& bag = FBags[0];
  const int32_t used = std::min(bag.UsedLength, kBagEntries);
  for (int32_t k = 0; k < used; ++k) {
    BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (e.ItemId == 0 || !IsOldSchoolItem(e.ItemId)) continue;
    // Has to run before the entry is wiped, since the shortcut is found by the entry's id, value,
    // durability and index.
    if (Of(e.State) == kOnBelt) RemoveEntryShortcut(e.ItemId, e.Value, e.Durability, static_cast<uint16_t>(k));
    e.ItemId = 0;
    e.Value = 0;
    e.Durability = 0;
    e.State = 0;
    --bag.FilledCount;
    --FTotalFilled;
  }
}

// Sends an unequip for exactly this item and returns 1, or returns 0 if it is not worn or its slot
// is still waiting. Unlike RequestUnequip it shows no notice and adds nothing to the bags.
int32_t Tvr_Role::UnequipByItem(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  const int32_t s = EquipSlotOfItem(ItemId);
  if (s < 1 || s > 9) return 0;
  EquipSlot& slot = FEquip[static_cast<size_t>(s - 1)];
  if (slot.ItemId != ItemId || slot.Value != Value || slot.Durability != Durability || slot.State == kEquipSent)
    return 0;
  if (vr_MsgSender) vr_MsgSender->SendUnequip(s);
  slot.ItemId = 0;
  return 1;
}

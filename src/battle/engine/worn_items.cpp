#include "battle/engine/worn_items.h"

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace worn_items {

constexpr uint8_t kBeingReplaced = 18;
constexpr uint16_t kFastKite = 45307;
constexpr uint8_t kFastKiteSpeed = 6;
constexpr size_t kItemBytes = 5;  // id, value, byte

struct TWornItem {
  uint16_t Id = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

TWornItem ReadItem(const std::string& Bytes, size_t At) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(Bytes[At + k]); };
  return TWornItem{static_cast<uint16_t>(b(0) | (b(1) << 8)), static_cast<uint16_t>(b(2) | (b(3) << 8)), b(4)};
}

// The firearm is worn in equipment slot 6 and the kite in slot 3; the own
// man's looks 3 and 2 show them.
constexpr size_t kFirearmSlot = 5, kKiteSlot = 2;
constexpr size_t kFirearmLook = 2, kKiteLook = 1;

// The used-up item leaves the slot and the bag; the slot takes the new one,
// or, with none, keeps the old fields in the replacing state with the broken
// notice.
void Replace(size_t SlotIndex, size_t LookIndex, const TWornItem& Old, const TWornItem& New,
             const std::string& Broken) {
  Tvr_Role& role = *vr_Role1;
  EquipSlot& slot = role.FEquip[SlotIndex];
  slot.State = kBeingReplaced;
  const EquipSlot worn = slot;
  // The old item goes back to the bag and from there away. When the slot does
  // not hold the item named, nothing came back, and a spare of it in the bag
  // stays where it is.
  if (Old.Id == 0) {
    // An empty slot has nothing to give back.
  } else if (worn.ItemId == Old.Id && worn.Value == Old.Value && worn.Durability == Old.Byte) {
    role.ReturnEquippedItem(Old.Id, Old.Value, Old.Byte);
    role.RemoveBagItem(Old.Id, Old.Value, Old.Byte, 0);
  } else {
    WriteErrorLog("worn item: slot " + std::to_string(SlotIndex + 1) + " does not hold item " + std::to_string(Old.Id) +
                  "; the bag is left alone");
  }
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own) own->FLooks[LookIndex] = {};
  if (New.Id != 0) {
    slot = EquipSlot{New.Id, New.Value, New.Byte, 0};
    if (own) own->FLooks[LookIndex] = {New.Id, New.Value, New.Byte};
    return;
  }
  slot = worn;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Broken, 0);
}

}  // namespace worn_items

void ReplaceWornFirearm(const std::string& Payload) {
  using namespace worn_items;
  if (!QMFight || !vr_Role1) return;
  if (Payload.size() < 2 * kItemBytes) {
    WriteErrorLog("worn firearm: " + std::to_string(Payload.size()) + " bytes, 10 expected");
    return;
  }
  Replace(kFirearmSlot, kFirearmLook, ReadItem(Payload, 0), ReadItem(Payload, kItemBytes), GBK("火枪已损坏"));
}

void ReplaceWornKite(const std::string& Payload) {
  using namespace worn_items;
  if (!vr_Role1) return;
  const bool none = Payload.size() == 1 && Payload[0] == 0;
  if (!none && Payload.size() < kItemBytes) {
    WriteErrorLog("worn kite: " + std::to_string(Payload.size()) + " bytes, 1 or 5 expected");
    return;
  }
  const EquipSlot& slot = vr_Role1->FEquip[kKiteSlot];
  const TWornItem old{slot.ItemId, slot.Value, slot.Durability};
  Replace(kKiteSlot, kKiteLook, old, none ? TWornItem{} : ReadItem(Payload, 0), GBK("风筝已损坏"));
}

bool PetPackHoldsBackpack() {
  if (!vr_PetBankForm) return false;
  for (const auto& page : vr_PetBankForm->FPetStorage)
    for (const auto& e : page)
      if (e.ItemId == Tsivo_PetBankForm::kBackpack) return true;
  return false;
}

uint8_t KiteSpeedValue() {
  return vr_Role1 && vr_Role1->FEquip[worn_items::kKiteSlot].ItemId == worn_items::kFastKite
             ? worn_items::kFastKiteSpeed
             : 0;
}

// The man table's slots, the change of map and the master message. The frame
// pass and the queries over all men are in man_manager_update.cpp, the name
// services in man_manager_names.cpp.
#include "world/people/man_manager.h"

#include <algorithm>

#include "base/settings.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/horse.h"
#include "world/people/hunter_manager.h"
#include "world/people/player_manager.h"

Tvr_ManManager* vr_Mans = nullptr;

// The men's shared pictures are loaded once, with the manager.
Tvr_ManManager::Tvr_ManManager() {
  LoadSharedPictures();
  InstallDrawHooks();
}

Tvr_ManManager::~Tvr_ManManager() {
  FreeSharedPictures();
  // The own man also sits in a slot, so the plain pointer is dropped before the slots are freed.
  MyRole = nullptr;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    std::unique_ptr<Tvr_Man>& man = FSlots[static_cast<size_t>(slot)];
    if (man) Tvr_Group::ReleaseFreedMan(*man);
    man.reset();
  }
}

int32_t Tvr_ManManager::IndexOfId(int32_t Id) const {
  for (int32_t slot = 0; slot < FTop; ++slot) {
    const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (man && man->FId == Id) return slot;
  }
  return -1;
}

Tvr_Man* Tvr_ManManager::ManAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= FTop) return nullptr;
  return FSlots[static_cast<size_t>(Slot)].get();
}

// The scan goes on past the first hole because the id may sit further up. With id 7 in slot 0, a
// hole at 1 and id 9 in slot 2, asking for 9 gives slot 2 and false, asking for 5 gives slot 1 and
// true.
bool Tvr_ManManager::FindSlot(int32_t Id, int32_t& Slot) const {
  int32_t firstFree = -1;
  for (int32_t slot = 0; slot < FTop; ++slot) {
    const Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (!man) {
      if (firstFree < 0) firstFree = slot;
    } else if (man->FId == Id) {
      Slot = slot;
      return false;
    }
  }
  if (firstFree >= 0) {
    Slot = firstFree;
    return true;
  }
  if (FTop < kCapacity) {
    Slot = FTop;
    return true;
  }
  throw vd::RangeError("man table full");
}

int32_t Tvr_ManManager::AddMan(int32_t Id) {
  int32_t slot = -1;
  // An id already in the table keeps its man untouched; none of the set-up below runs again for
  // him.
  if (!FindSlot(Id, slot)) return slot;
  // The man gets his id (and player record) before he takes the slot: a
  // failure there leaves the table as it was.
  auto man = std::make_unique<Tvr_Man>();
  man->SetId(Id);
  ++FCount;
  // Top grows only when the slot at the end was taken; filling a hole leaves it.
  if (slot == FTop) ++FTop;
  FSlots[static_cast<size_t>(slot)] = std::move(man);
  Tvr_Man& added = *FSlots[static_cast<size_t>(slot)];

  if (vr_PlayerManager) {
    // The man is already in his slot here, so a lookup by id during the notification finds him.
    vr_PlayerManager->NotifyManAdded(Id);
    if (vr_PlayerManager->FWarGodId != 0 && Id == vr_PlayerManager->FWarGodId)
      added.FStatusIcons[Tvr_Man::kWarGodIcon].On = 1;
  }
  if (GameMasterFlag != 0 &&
      std::find(kFastGameMasterIds.begin(), kFastGameMasterIds.end(), Id) != kFastGameMasterIds.end())
    added.FSpeed = 1000;
  return slot;
}

// Leaves FCount and FTop to the caller: RemoveMan lowers them for one man, ClearForMapChange sets
// both to 0 after its loop.
void Tvr_ManManager::FreeSlot(int32_t Slot) {
  std::unique_ptr<Tvr_Man>& man = FSlots[static_cast<size_t>(Slot)];
  if (!man) return;
  // Men freed after the own man must not reach him through MyRole.
  const bool own = man.get() == MyRole;
  man->ReleaseChild();
  // Groups keep plain pointers to their men, and so do the creatures that
  // chase them.
  Tvr_Group::ReleaseFreedMan(*man);
  if (vr_HunterManager) vr_HunterManager->ReleaseChaseOf(man.get());
  man.reset();
  if (own) MyRole = nullptr;
}

void Tvr_ManManager::RemoveMan(int32_t Id) {
  const int32_t slot = IndexOfId(Id);
  if (slot < 0) return;
  // The leave message may name the own man; he stays until the map changes.
  if (FSlots[static_cast<size_t>(slot)].get() == MyRole) return;
  FreeSlot(slot);
  --FCount;
  // Freeing the last slot also drops the holes below it. With FTop 5 and slots 2 and 3 empty,
  // removing the man in slot 4 brings FTop down to 2. A hole in the middle stays for FindSlot to
  // fill.
  if (slot == FTop - 1) {
    --FTop;
    while (FTop > 0 && !FSlots[static_cast<size_t>(FTop - 1)]) --FTop;
  }
}

// -- Change of map ------------------------------------------------------------------

void Tvr_ManManager::ClearForMapChange() {
  // Starts from defaults, so that without an own man nothing from an earlier map change is
  // restored.
  FSaved = TSavedOwnMan{};
  if (MyRole) {
    const Tvr_Man& own = *MyRole;
    FSaved.Id = own.FId;
    FSaved.Speed = own.FSpeed;
    FSaved.Aura = own.FAura;
    FSaved.AuraTime = own.FAuraTime;
    FSaved.AuraLength = own.FAuraLength;
    FSaved.SkillFx = own.FSkillFx;
    FSaved.SkillFxX = own.FSkillFxX;
    FSaved.SkillFxY = own.FSkillFxY;
    FSaved.SkillFxAlt = own.FSkillFxAlt;
    FSaved.SkillFxId = own.FSkillFxId;
    FSaved.SkillFxStart = own.FSkillFxStart;
    FSaved.SkillFxLength = own.FSkillFxLength;
    // Only the kinds of the followers are kept; RestoreMyRole attaches new ones from them.
    FSaved.CartKind = own.FCart ? own.FCart->FKind : 0;
    FSaved.MercenaryKind = own.FMercenary ? own.FMercenary->FKind : 0;
    FSaved.PetKind = own.FPet ? own.FPet->FKind : 0;
  }
  for (int32_t slot = 0; slot < FTop; ++slot) FreeSlot(slot);
  FCount = 0;
  FTop = 0;
  MyRole = nullptr;
}

// Expects ClearForMapChange to have filled FSaved. The man is created first, then takes the role's
// values, the kept state, followers, equipment and horse. AddMan may find him already in the
// table, and throws when a new man has no slot left.
void Tvr_ManManager::RestoreMyRole(uint16_t X, uint16_t Y) {
  // The role's own id wins; the kept one serves when there is no role or its id is still 0.
  const int32_t ownId = vr_Role1 && vr_Role1->FMyId != 0 ? vr_Role1->FMyId : FSaved.Id;
  MyRole = ManAt(AddMan(ownId));
  Tvr_Man& own = *MyRole;

  if (vr_Role1) {
    const Tvr_Role& role = *vr_Role1;
    own.SetFaceCode(role.FFaceCode);
    own.SetFigureCode(role.FFigureCode);
    own.FGoodEvil = role.FGoodEvil;
    own.FKillValue = role.FPkValue;
    own.FSchoolSide = role.Bag5MarkItem();
    own.FLifeTitle = role.LifeSkillTitle();
  }
  own.SetX(X);
  own.SetY(Y);
  if (vr_Role1) vr_Role1->SyncStatusToMan();

  // A kept speed replaces whatever AddMan or the role set; 0 means none was kept.
  if (FSaved.Speed != 0) own.FSpeed = FSaved.Speed;
  if (FSaved.Aura != 0) {
    own.FAura = FSaved.Aura;
    // The old start time comes back with the aura, so the map change does not begin its time
    // again.
    own.FAuraTime = FSaved.AuraTime;
    own.FAuraLength = FSaved.AuraLength;
  }
  if (vr_ChildManager && vr_ChildManager->FOwnChild && vr_ChildManager->FOwnChild->FState == 0)
    vr_ChildManager->FOwnChild->FSpeed = FSaved.Speed;

  if (FSaved.CartKind != 0) own.AttachCart(FSaved.CartKind);
  // The kept kind only tells that there was a mercenary; id and name come from the current
  // mercenary.
  if (FSaved.MercenaryKind != 0) own.AttachMercenary(GetCurMercenaryId(), GetCurMercenaryName());
  if (FSaved.PetKind > 0) SetManQPet(own, FSaved.PetKind, std::string());

  if (vr_Role1) {
    for (size_t k = 0; k < vr_Role1->FEquip.size(); ++k) {
      const Tvr_Role::TEquipSlot& slot = vr_Role1->FEquip[k];
      // Equipment places count from 1 while FEquip counts from 0, so FEquip[0] becomes place 1.
      if (slot.ItemId != 0) own.SetEquipLook(static_cast<int32_t>(k) + 1, slot.ItemId, slot.Durability, slot.Value);
    }
  }

  // Drops any pending route, whose legs were planned before the map change.
  FLegIndex = -1;
  own.FSkillFx = FSaved.SkillFx;
  own.FSkillFxX = FSaved.SkillFxX;
  own.FSkillFxY = FSaved.SkillFxY;
  own.FSkillFxAlt = FSaved.SkillFxAlt;
  own.FSkillFxId = FSaved.SkillFxId;
  // With the original start and length, DrawSkillEffect ends the effect when it would have ended
  // without the map change.
  own.FSkillFxStart = FSaved.SkillFxStart;
  own.FSkillFxLength = FSaved.SkillFxLength;

  if (FSavedHorse.Flag) {
    // Mount comes first because the lines below write through own.FHorse.
    own.Mount(FSavedHorse.Kind);
    own.FHorse->SetName(FSavedHorse.Name);
    own.FHorse->FFood = FSavedHorse.Food;
    own.FHorse->FExperience = FSavedHorse.Experience;
    own.FHorse->FKind = FSavedHorse.Kind;
    if (vr_Role1) vr_Role1->FHorseAttack = FSavedHorse.Attack;
    // The kept horse is used once; a later restore mounts none unless the flag is set again.
    FSavedHorse.Flag = 0;
    own.FRiding = FSavedHorse.Riding;
    if (own.FRiding) own.FHorse->FState = 3;
  }
}

// Has to run before ClearForMapChange, which frees the own man and sets MyRole to null. Without a
// horse it returns early and leaves an earlier kept one as it was.
void Tvr_ManManager::KeepOwnHorse() {
  const Tvr_Man* own = MyRole;
  if (!own || !own->FHorse) return;
  const Tvr_Horse& horse = *own->FHorse;
  FSavedHorse.Flag = 1;
  FSavedHorse.Kind = static_cast<uint8_t>(horse.FKind);
  FSavedHorse.Name = horse.GetName().substr(0, vd::GbkCutPoint(horse.GetName(), 10));
  // Fitted to the 16-bit field instead of wrapping: 70000 is kept as 65535 and -3 as 0.
  FSavedHorse.Food = static_cast<uint16_t>(std::clamp(horse.FFood, 0, 65535));
  FSavedHorse.Experience = horse.FExperience;
  FSavedHorse.Attack = vr_Role1 ? vr_Role1->FHorseAttack : 0;
  FSavedHorse.Riding = own->FRiding;
}

// The own character's hired mercenaries: four slots, the current one, and the
// mirrors of the current one's values in the own player record.
#include <cstddef>

#include "world/own/role.h"
#include "world/people/player_manager.h"

// FCurMercenary counts from 1, and 0 or a number past the array means there is no current
// mercenary. The pointer refers to the slot, so after RemoveMercenary it may show another
// mercenary's values.
const Tvr_Role::TMercenaryEntry* Tvr_Role::CurMercenary() const {
  if (FCurMercenary < 1 || FCurMercenary > FMercenaries.size()) return nullptr;
  return &FMercenaries[static_cast<size_t>(FCurMercenary - 1)];
}

namespace {

// Casting const away is valid because Role itself is not const; the range check thus stays in one
// place.
Tvr_Role::TMercenaryEntry* WritableCurMercenary(Tvr_Role& Role) {
  return const_cast<Tvr_Role::TMercenaryEntry*>(Role.CurMercenary());
}

}  // namespace

// Like the other setters here, this writes the slot first and then the own player record if there
// is one. Without a current mercenary neither changes. A level of 40000 shows as -25536 in the
// record.
void Tvr_Role::SetCurMercenaryLevel(uint16_t Value) {
  TMercenaryEntry* m = WritableCurMercenary(*this);
  if (!m) return;
  m->Level = Value;
  // The record keeps the level as a signed 16-bit value, as the others see it.
  if (Tvr_Player* p = OwnPlayer()) p->FMercenaryLevel = static_cast<int16_t>(Value);
}

void Tvr_Role::SetCurMercenaryExp(int32_t Value) {
  TMercenaryEntry* m = WritableCurMercenary(*this);
  if (!m) return;
  m->Exp = Value;
  if (Tvr_Player* p = OwnPlayer()) p->FMercenaryExp = Value;
}

void Tvr_Role::SetCurMercenaryQi(int32_t Value) {
  TMercenaryEntry* m = WritableCurMercenary(*this);
  if (!m) return;
  m->Qi = Value;
  if (Tvr_Player* p = OwnPlayer()) p->FMercenaryQi = Value;
}

void Tvr_Role::SetCurMercenaryQiMax(int32_t Value) {
  TMercenaryEntry* m = WritableCurMercenary(*this);
  if (!m) return;
  m->QiMax = Value;
  if (Tvr_Player* p = OwnPlayer()) p->FMercenaryQiMax = Value;
}

void Tvr_Role::SetCurMercenaryMode(uint8_t Value) {
  TMercenaryEntry* m = WritableCurMercenary(*this);
  if (!m) return;
  m->Mode = Value;
  if (Tvr_Player* p = OwnPlayer()) p->FMercenaryMode = Value;
}

// One slot whose taken flag is 0 is enough for a no.
bool Tvr_Role::MercenarySlotsFull() const {
  for (const TMercenaryEntry& m : FMercenaries)
    if (m.Taken == 0) return false;
  return true;
}

// Closes the gap by moving later slots down: removing 2 copies 3 to 2 and 4 to 3, then frees 4.
// FCurMercenary stays as it is, so the same number then means whatever moved into that slot.
void Tvr_Role::RemoveMercenary(int32_t Slot) {
  if (Slot < 1 || Slot > 4) return;
  // Going upward reads each slot before it is overwritten.
  for (int32_t t = Slot; t <= 3; ++t) FMercenaries[static_cast<size_t>(t - 1)] = FMercenaries[static_cast<size_t>(t)];
  // The last slot keeps its old values; the taken flag alone frees it.
  FMercenaries[3].Taken = 0;
}

// This and the getters below can be called before the role exists. They return 0, or an empty
// name, both then and when no mercenary is current, so a caller cannot tell these cases from a
// stored 0.
int32_t GetCurMercenaryId() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Id : 0;
}

std::string GetCurMercenaryName() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Name : std::string();
}

int32_t GetCurMercenaryLevel() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Level : 0;
}

int32_t GetCurMercenaryExp() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Exp : 0;
}

int32_t GetCurMercenaryQi() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Qi : 0;
}

int32_t GetCurMercenaryQiMax() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->QiMax : 0;
}

int32_t GetCurMercenaryMode() {
  const Tvr_Role::TMercenaryEntry* m = vr_Role1 ? vr_Role1->CurMercenary() : nullptr;
  return m ? m->Mode : 0;
}

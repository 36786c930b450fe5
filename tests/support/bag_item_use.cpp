/*
 * Puts an item into the own character's bag and runs the item-use rules on exactly that entry. The
 * overloads of UseItemFromBag join the two steps, and the pill and art-book helpers build on them.
 * Preconditions are checked before the bags are touched, and a failed one throws std::logic_error,
 * so a badly prepared test stops at its cause instead of at a later expectation.
 */
#include "support/bag_item_use.h"

#include <stdexcept>
#include <string>

#include "support/item_rules_world.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_context.h"
#include "windows/items/item_use_dispatch.h"
#include "world/own/role.h"

namespace vdtest {
namespace {
// One more entry of the item in its bag; its place there.
int32_t PutInBag(uint16_t ItemId, uint16_t Value = 0, uint8_t Byte = 1) {
  // BagOfItem counts bags from 1 while FBags is indexed from 0, hence the minus one below.
  vr_Role1->AddBagItem(ItemId, Value, Byte, 0);
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(Tvr_Role::BagOfItem(ItemId) - 1)];
  // The search runs back from the last used entry, so the copy nearest the end is found: in a bag
  // holding A, B, A, item A gives index 2. If the item is absent the index runs down to -1.
  int32_t index = bag.UsedLength - 1;
  while (index >= 0 && bag.Entries[static_cast<size_t>(index)].ItemId != ItemId) --index;
  if (index < 0) throw std::logic_error("item " + std::to_string(ItemId) + " found no room in its bag");
  return index;
}
}  // namespace

void UseBagEntry(int32_t Tab, int32_t Index) {
  TItemUseCtx ctx;
  // A failed read stops here, so the rules do not run on a context that was not filled.
  if (!ctx.ReadEntry(Tab, Index)) throw std::logic_error("using a bag entry needs an installed own character");
  RunItemUse(ctx);
}

void UseItemFromBag(uint16_t ItemId) {
  if (!vr_Role1) throw std::logic_error("using an item needs an installed own character");
  UseBagEntry(Tvr_Role::BagOfItem(ItemId), PutInBag(ItemId));
}

void UseItemFromBag(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) throw std::logic_error("using an item needs an installed own character");
  UseBagEntry(Tvr_Role::BagOfItem(ItemId), PutInBag(ItemId, Value, Byte));
}

void UseQuickPointPill(uint16_t PillId) {
  if (!vr_Role1 || !vr_CommandForm) throw std::logic_error("a point-removal pill needs the own character and panel");
  UseItemFromBag(PillId);
  if (vr_CommandForm->FQuickPointState == 0)
    throw std::logic_error("the pill " + std::to_string(PillId) + " began no quick point-removal state");
}

std::vector<Item3Record> VioletOilPracticeItems() {
  Item3Record book = MakeRuleItem(kUltimateArtBook, 20, 0, 0, 0);
  // The book's ItemValue names the art it teaches, which has to be the same art that
  // QualifyForUltimateArtPractice puts in the first skill entry.
  book.ItemValue = kUltimateArt;
  return {book, MakeRuleItem(kVioletOil, 20, 0, 0, 0)};
}

void QualifyForUltimateArtPractice() {
  if (!vr_Role1) throw std::logic_error("the practice needs an installed own character");
  Tvr_Role& r = *vr_Role1;
  r.FSkills[0].SkillId = kUltimateArt;
  r.FSkills[0].Level = 1;
  // The count is only raised, so a character who already has more arts keeps his count, though his
  // first entry is overwritten.
  if (r.FSkillCount < 1) r.FSkillCount = 1;
  r.FCombatExp = 10000000;
  // With no study points the practice depends on the oil's waiver, which is what the answer in
  // UseArtBookWithVioletOil decides.
  r.FStudyPoints = 0;
  r.FMaxEssence = r.FEssence = 888;
  r.FMaxQi = 8888;
  r.FMaxSpirit = r.FSpirit = 888;
  for (size_t b : {5u, 7u, 12u, 13u}) r.FBasicSkills[b].Level = 100;
  r.FSectSkillLevel = 100;
}

void UseArtBookWithVioletOil(bool UseOil) {
  if (!vr_Role1 || !vr_ItemForm || !vr_ConfirmForm)
    throw std::logic_error("the violet oil needs the own character, the item window and the confirmation");
  // Oil is added only when the bags have none, so repeated calls do not pile it up. It must be
  // there before the book is used, since the question is about it.
  if (!vr_Role1->HasItemCount(kVioletOil, 0, 1)) PutInBag(kVioletOil);
  UseItemFromBag(kUltimateArtBook);
  // Without a result handler no question is open, and neither click below would have anything to
  // answer.
  if (!vr_ConfirmForm->FOnResult) throw std::logic_error("the book asked nothing about the violet oil");
  if (UseOil)
    vr_ConfirmForm->OkClick();
  else
    vr_ConfirmForm->CancelClick();
}

}  // namespace vdtest

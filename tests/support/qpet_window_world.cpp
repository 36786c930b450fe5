/*
 * Sets up the globals that the Q-pet window works with in a test and clears them again. The
 * constructor points the dialog globals at members of this object and places the own character.
 * GivePet and GiveMany then fill the game state, and OpenWindow must have run before
 * FeedCellPoint, which reads the window's position.
 */
#include "support/qpet_window_world.h"

#include "support/item_window_world.h"
#include "text/dirty_word.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "world/own/qe_pet.h"

namespace vdtest {

namespace {
constexpr uint8_t kThirdBagKind = 20;
}  // namespace

template <class TWindow>
void QPetWindowWorld::DropWindow(TWindow*& Window) {
  if (!Window) return;
  // Unregistered while the form still exists, since its address is invalid after the delete. The
  // pointer comes by reference, so the global itself ends up null.
  ui.menus().UnregisterForm(Window);
  delete Window;
  Window = nullptr;
}

std::vector<Item3Record> QPetWindowItems() {
  std::vector<Item3Record> v;
  for (uint16_t id = Tqe_PetForm::kFirstFeed; id <= Tqe_PetForm::kLastFeed; ++id)
    v.push_back(MakeWindowItem(id, kThirdBagKind));
  v.push_back(MakeWindowItem(kQPetWorldScroll, kThirdBagKind));
  v.push_back(MakeWindowItem(kQPetWorldHerb, kThirdBagKind));
  return v;
}

QPetWindowWorld::QPetWindowWorld() : ItemRulesWorld(QPetWindowItems()) {
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &textInput;
  vr_MessageForm = &messageBox;
  vr_ItemInfoForm = &tooltip;
  PlaceOwnMan(300, 200, 1000);
}

QPetWindowWorld::~QPetWindowWorld() {
  // The windows are deleted while the dialog globals are still set; those are cleared last, before
  // the members they point at die.
  DropWindow(vr_PetForm);
  DropWindow(vr_PetBankForm);
  DropWindow(vr_PetSkillForm);
  // Frees the word filter only if SetDirtyWords created it here.
  if (ownFilter_) FreeDirtyWordFilter();
  vr_ItemInfoForm = nullptr;
  vr_MessageForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
}

QPetEntry& QPetWindowWorld::GivePet(int32_t Kind, const std::string& Name, bool Companion) {
  QPetEntry& p = role.FQPets[0];
  p.Kind = Kind;
  p.Name = Name;
  p.Taken = 1;
  // The current pet counts from 1, so 1 means FQPets[0].
  role.FCurQPet = 1;
  if (Companion) SetManQPet(ownMan, Kind, Name);
  return p;
}

void QPetWindowWorld::SetDirtyWords(const std::vector<std::string>& Words) {
  // Starting from a fresh filter means that each call replaces the words of the one before.
  FreeDirtyWordFilter();
  CreateDirtyWordFilter();
  ownFilter_ = true;
  for (const std::string& w : Words) DirtyWordFilter->AddWord(w);
}

void QPetWindowWorld::GiveMany(uint16_t ItemId, int32_t N, uint16_t Value, uint8_t Byte) {
  for (int32_t i = 0; i < N; ++i) Give(ItemId, Value, Byte);
}

Tqe_PetForm& QPetWindowWorld::OpenWindow() {
  OpenQPetWindow();
  ui.Frame();
  Take();
  return *vr_PetForm;
}

TPoint QPetWindowWorld::FeedCellPoint(int32_t K) const {
  const Tqe_PetForm& f = *vr_PetForm;
  // With 4 columns, cell 5 is column 1, row 1, and its point lies 58 + 40 + 18 = 116 right of and
  // 225 + 40 + 18 = 283 below the client origin.
  const int32_t c = K % Tqe_PetForm::kFeedColumns, r = K / Tqe_PetForm::kFeedColumns;
  const TPoint o = f.GetClientOrigin();
  return TPoint{o.X + 58 + 40 * c + 18, o.Y + 225 + 40 * r + 18};
}

}  // namespace vdtest

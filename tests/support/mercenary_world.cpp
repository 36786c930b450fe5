/*
 * Extends the item rules world with the dialogs, housing state and child manager by pointing
 * globals at its own members, and takes windows and globals down again in the destructor. The free
 * functions supply the item records and build server payloads without touching any world.
 */
#include "support/mercenary_world.h"

#include "features/housing/tolv_ok_cancel_form.h"
#include "support/item_window_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"
#include "windows/social/b_devil_form.h"
#include "windows/social/horse_form.h"
#include "windows/social/horse_name_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/sivo_face_off_form2.h"
#include "windows/social/tolv_castrate_info.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/people/player_manager.h"

namespace vdtest {

namespace {

constexpr uint8_t kMercThirdBagKind = 20;

// Takes the global pointer by reference so that it can be nulled after the delete. The window
// leaves the handler first, which would otherwise keep a pointer to a deleted form. A null pointer
// means there is nothing to drop.
template <class TWindow>
void DropMercenaryWorldWindow(TWindow*& Window) {
  if (!Window) return;
  if (MenuHandler) MenuHandler->UnregisterForm(Window);
  delete Window;
  Window = nullptr;
}

}  // namespace

std::vector<Item3Record> MercenaryWorldItems() {
  std::vector<Item3Record> v;
  for (uint16_t id : {46010, 46011, 46012, 45030, 48018, 58012, 58013, 58014, 58015, 58016})
    v.push_back(MakeWindowItem(id, kMercThirdBagKind));
  return v;
}

// The item list is built for the base constructor, before any member of this class exists, so it
// comes from a free function.
MercenaryWorld::MercenaryWorld() : ItemRulesWorld(MercenaryWorldItems()) {
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &textInput;
  vr_HomeHandle = &homes;
  vr_ChildManager = &children;
  PlaceOwnMan(300, 200, 1000);
}

MercenaryWorld::~MercenaryWorld() {
  // Windows already closed wait in the free queue.
  ui.menus().FHideQueue.clear();
  // Both queues are emptied first so that ProcessQueues finds no show or hide left over from the
  // test.
  ui.menus().FShowQueue.clear();
  ui.menus().ProcessQueues();
  DropMercenaryWorldWindow(vr_DevilForm);
  DropMercenaryWorldWindow(vr_HorseForm);
  DropMercenaryWorldWindow(vr_HorseNameForm);
  DropMercenaryWorldWindow(vr_CutBBInfoForm);
  DropMercenaryWorldWindow(vr_CastrateInfo);
  DropMercenaryWorldWindow(vr_SivoFaceOffForm2);
  DropMercenaryWorldWindow(vr_DeleteRoleForm);
  // A click on a free plot asks whether to buy it.
  DropMercenaryWorldWindow(vr_TolvOkCancelForm);
  // This form is released through reset() on what Instance() returns, not through a raw global
  // pointer, so the helper above does not fit.
  Tqe_MercenaryForm::Instance().reset();
  // Cleared after the windows are gone, so their destructors still run with these globals set; the
  // members themselves die after this body.
  vr_ChildManager = nullptr;
  vr_HomeHandle = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
}

void MercenaryWorld::AnswerConfirm(bool Ok) {
  if (Ok)
    confirm.OkClick();
  else
    confirm.CancelClick();
}

void MercenaryWorld::AnswerText(bool Ok, const std::string& Text) {
  if (Ok)
    textInput.Confirm(Text);
  else
    textInput.Cancel();
}

void MercenaryWorld::SetSchool(uint16_t School) {
  ownPlayer.FSchoolId = School;
}

// Appends without looking for the same art, so learning it twice makes two entries. FSkills must
// still have a free slot at FSkillCount.
void MercenaryWorld::LearnArt(uint16_t Art, uint16_t Level) {
  LearnedSkillEntry& e = role.FSkills[role.FSkillCount];
  e.SkillId = Art;
  e.Level = Level;
  ++role.FSkillCount;
}

std::string DevilValue(uint8_t Kind, int64_t Value) {
  PayloadBuilder b;
  b.Byte(50).Byte(Kind);
  // The kind picks the width: kind 1 with 150 gives four bytes in all, kind 3 three and kind 2
  // six. A larger value is cut to its low bits.
  if (Kind == 1)
    b.Word(static_cast<uint16_t>(Value));
  else if (Kind == 3 || Kind == 4)
    b.Byte(static_cast<uint8_t>(Value));
  else
    b.DWord(static_cast<uint32_t>(Value));
  return b.Bytes();
}

std::string DevilName(const std::string& Name) {
  return std::string(1, static_cast<char>(51)) + Name;
}

std::string MercenaryList(uint8_t SubCode, const std::vector<MercenaryRecord>& Records) {
  PayloadBuilder b;
  b.Byte(SubCode).Byte(static_cast<uint8_t>(Records.size()));
  for (const MercenaryRecord& r : Records) {
    // A mercenary takes 16 bytes plus its name, so "Bob" makes 19.
    b.Byte(r.Kind).Byte(static_cast<uint8_t>(r.Name.size())).Raw(r.Name).Byte(r.Level);
    b.DWord(static_cast<uint32_t>(r.Exp)).DWord(static_cast<uint32_t>(r.Qi)).DWord(static_cast<uint32_t>(r.QiMax));
    b.Byte(r.Mode);
  }
  return b.Bytes();
}

std::string StableRecord(uint8_t Slot, uint8_t Kind, const std::string& Name, uint16_t Stamina, uint16_t MaxStamina,
                         uint8_t Tameness, int32_t NameLength) {
  std::string name = Name.substr(0, 14);
  name.resize(14, '\0');
  PayloadBuilder b;
  // The default length is that of the uncut name: a 20-byte name writes 20, though only 14 bytes
  // of it follow.
  b.Byte(Slot).Byte(Kind).Byte(static_cast<uint8_t>(NameLength < 0 ? Name.size() : NameLength)).Raw(name);
  b.Word(Stamina).Word(MaxStamina).Byte(Tameness);
  return b.Bytes();
}

}  // namespace vdtest

/*
 * Sets up what the list windows need to run in a test: forms registered with the menus, data
 * tables and windows installed in their globals, and an own player. A test fills a window with a
 * payload, clicks rows in it, then reads the queued requests and notices. The three forms made
 * here are owned through raw pointers, so the destructor unregisters and deletes them itself.
 */
#include "support/list_window_world.h"

#include "features/family/marn_item_form.h"
#include "ui/marn_text_input_form.h"
#include "ui/note_form.h"
#include "support/own_player.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace vdtest {

namespace {
// Items the lists name: herbs, school goods and the children's shop goods.
std::vector<std::pair<uint16_t, uint8_t>> TestItems() {
  return {{7, 1}, {12, 1}, {20, 1}, {300, 1}, {11001, 1}, {11002, 1}, {11003, 1}};
}
}  // namespace

ListWindowWorld::ListWindowWorld() : items(TestItems()) {
  for (const char* pic : {"cls002", "yes001", "yes002"}) ui.canvas().AddPicture(pic, 16, 16);
  form = new TMarn_Form();
  ui.menus().RegisterForm(form);
  vr_MarnForm = form;
  confirm = new Tvr_OKCancelForm();
  ui.menus().RegisterForm(confirm);
  vr_ConfirmForm = confirm;
  prompt = new Tvr_TextInputForm();
  ui.menus().RegisterForm(prompt);
  vr_TextInputForm = prompt;
  vr_PlayerManager = &players;
  vr_FactionManager = &factions;
  vr_CommandForm = &commands;
  vr_GameSet = &gameSet;
  vr_ChildManager = &children;
  vr_ItemInfoForm = &tooltip;
  vr_MainSelForm = &shipyard;
  vr_HighLevelSkill = &skills;
  // Both own records carry the same id, so 5000 in a payload means the own player.
  world.ownMan.FId = 5000;
  world.ownPlayer.FId = 5000;
  world.ownPlayer.FSchoolId = 3;
}

ListWindowWorld::~ListWindowWorld() {
  // This form and the item form below are not made by the constructor. If one exists by now, it
  // leaves the menus before it is deleted, so that they keep no pointer to freed memory.
  if (vr_MarnTextInputForm) {
    ui.menus().UnregisterForm(vr_MarnTextInputForm);
    delete vr_MarnTextInputForm;
  }
  if (vr_MarnItemForm) {
    ui.menus().UnregisterForm(vr_MarnItemForm);
    delete vr_MarnItemForm;
    vr_MarnItemForm = nullptr;
  }
  // The globals are cleared before the forms are deleted, and before the members they point to are
  // destroyed after this body.
  vr_MarnForm = nullptr;
  vr_ConfirmForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_PlayerManager = nullptr;
  vr_FactionManager = nullptr;
  vr_CommandForm = nullptr;
  vr_GameSet = nullptr;
  vr_ChildManager = nullptr;
  vr_ItemInfoForm = nullptr;
  vr_MainSelForm = nullptr;
  vr_HighLevelSkill = nullptr;
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (Tvr_GrBasic* f :
       {static_cast<Tvr_GrBasic*>(form), static_cast<Tvr_GrBasic*>(confirm), static_cast<Tvr_GrBasic*>(prompt)})
    ui.menus().UnregisterForm(f);
  delete form;
  delete confirm;
  delete prompt;
}

void ListWindowWorld::AddPlayer(int32_t id, const std::string& name, const std::string& schoolTitle) {
  AddKnownPlayer(players, id, name, schoolTitle);
}

void ListWindowWorld::Fill(uint8_t code, uint8_t sub, const std::string& payload) {
  FillListWindow(code, sub, payload);
  ui.Frame();
}

void ListWindowWorld::Pick(int32_t row, platform::MouseButton button) {
  // Rows count from 1 here and from 0 in RowRect, so Pick(1) clicks just inside the corner of
  // RowRect(0).
  const TRect r = form->RowRect(row - 1);
  ui.Click(r.Left + 1, r.Top + 1, button);
}

std::vector<std::string> ListWindowWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  // Emptied after copying, so each notice is returned once.
  world.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest

#include "support/confession_world.h"

#include "app/stage_ctrl.h"
#include "features/economy/keld_edit_mail_form.h"
#include "windows/items/confession_board.h"
#include "windows/items/valent_note_pop.h"

namespace vdtest {

ConfessionWorld::ConfessionWorld() {
  ui.menus().RegisterForm(&timed);
  vr_OKCancelForm = &timed;
  ClearBoard();
}

ConfessionWorld::~ConfessionWorld() {
  ClearBoard();
  vr_OKCancelForm = nullptr;
  ui.menus().UnregisterForm(&timed);
  if (vr_EditMailForm) {
    ui.menus().UnregisterForm(vr_EditMailForm);
    delete vr_EditMailForm;
    vr_EditMailForm = nullptr;
  }
}

void ConfessionWorld::Receive(const std::string& payload) {
  HandleServiceMessage(world.stage, payload);
}

void ConfessionWorld::Answer(bool ok) {
  timed.Answer(ok);
}

void ConfessionWorld::ClearBoard() {
  vr_ConfessionRanking.fill(TConfessionRank{});
  vr_ConfessionList.fill(TConfessionEntry{});
  vr_NoticeBoardRankCount = 0;
  vr_NoticeBoardListCount = 0;
}

std::vector<std::string> ConfessionWorld::NoteLines() const {
  return form && form->FNotePop ? form->FNotePop->FLines : std::vector<std::string>{};
}

}  // namespace vdtest

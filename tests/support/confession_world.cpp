/*
 * Adds the countdown confirmation to the list-window world and gives tests a direct way to feed
 * the board and answer its question. The board's lists are globals, so they are cleared at both
 * ends of a world's life.
 */
#include "support/confession_world.h"

#include "app/stage_ctrl.h"
#include "features/economy/mail/keld_edit_mail_form.h"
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
  for (TKeld_EditMailForm** mail : {&vr_EditMailForm, &vr_ConfessMailForm}) {
    if (!*mail) continue;
    ui.menus().UnregisterForm(*mail);
    delete *mail;
  }
}

// Calls the handler directly, so the payload begins with the sub-code and has no message code.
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
  // Without a window or a note pop-up the result is an empty list.
  return form && form->FNotePop ? form->FNotePop->FLines : std::vector<std::string>{};
}

}  // namespace vdtest

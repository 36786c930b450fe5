// In the running client over the loopback gateway, a form turning modal
// closes an open practice window when the shared OK/Cancel dialog holds the
// command panel's pending command as its tag; the message box and the game
// hall's menu leave it open, and so does a dialog holding another tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "platform/code_page.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace practice_modal_gateway {

class PracticeModalGateway : public vdtest::ShellFixture {};

TEST_F(PracticeModalGateway, AModalFormClosesThePracticeWindowWhenTheDialogHoldsThePendingCommand) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  // The player clicks the panel's first cell of tab 1: command 1000 waits.
  vr_CommandForm->CellClick(0, 0);
  ASSERT_EQ(vr_CommandForm->FPendingId, 1000);

  struct Row {
    const char* name;
    int32_t tag;
    void (*turnModal)();  // makes a form modal as the game does
    bool closed;
  };
  const auto prompt = [] { MenuHandler->SetModal(true, vr_TextInputForm); };
  const auto messageBox = [] { MenuHandler->SetModal(true, vr_MessageForm); };
  // The game hall's list turns modal itself.
  const auto hallMenu = [] { vr_CommandForm->DoCommand(2021); };
  const std::vector<Row> rows = {
      {"another form, the pending command's tag", 1000, prompt, true},
      {"the message box", 1000, messageBox, false},
      {"the game hall's menu", 1000, hallMenu, false},
      {"another form, another tag", 1001, prompt, false},
      {"another form, tag 0", 0, prompt, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A question answered before the practice window opens: the dialog
    // keeps its tag (a question still open would hold the commands back).
    vr_ConfirmForm->Confirm(r.tag, GBK("确定吗？"), [](bool, int32_t) {});
    vr_ConfirmForm->CancelClick();
    ASSERT_EQ(MenuHandler->FModalForm, nullptr);
    ASSERT_EQ(vr_DrillWugon, nullptr);
    vr_DrillWugon = new TMarn_DrillWugon();
    r.turnModal();
    ASSERT_NE(MenuHandler->FModalForm, nullptr);
    EXPECT_EQ(vr_DrillWugon == nullptr, r.closed);
    if (vr_CasinoMenu) vr_CasinoMenu->Close();
    MenuHandler->SetModal(false, nullptr);
    if (vr_DrillWugon) vr_DrillWugon->Close();
    Frame();
  }
}

}  // namespace practice_modal_gateway

// Values that the server's messages set reach the rules that read them in the
// running client over the loopback gateway: the sea headquarters' holy-beast
// level, the server mode of event 50/11, the command panel's automatic
// practice arts, and the cursor's hooks into the game (the chat line focused
// when practice starts, the item window hidden at the end of kind 15).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/cursor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"
#include "world/people/man_manager.h"

namespace one_holder_gateway {

class OneHolderGateway : public vdtest::ShellFixture {};

TEST_F(OneHolderGateway, ServerMessagesFillTheValuesTheRulesRead) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());

  // The feeding window's state message, with that window closed, keeps the level.
  gw.SendMessage(194, vdtest::PayloadBuilder().Byte(4).Byte(3).Int(0).Int(77));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl && vr_StageCtrl->FHqBeastLevel == 3; }));
  EXPECT_EQ(vr_StageCtrl->FBeastFeedValue, 77);

  gw.SendMessage(50, std::string(1, '\x0b'));
  ASSERT_TRUE(FramesUntil([] { return Form1 && Form1->FServerKind[0]; }));

  gw.SendMessage(169, vdtest::PayloadBuilder().Byte(116).Word(1201).Word(1302).Word(1403));
  ASSERT_TRUE(FramesUntil([] { return vr_CommandForm && vr_CommandForm->FAutoPracticeArts[2] == 1403; }));
  EXPECT_EQ(vr_CommandForm->FAutoPracticeArts, (std::array<uint16_t, 3>{1201, 1302, 1403}));
}

TEST_F(OneHolderGateway, TheGameStageInstallsTheCursorHooks) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Cursor, nullptr);
  ASSERT_NE(MenuHandler, nullptr);
  ASSERT_NE(vr_ControlForm, nullptr);
  ASSERT_TRUE(vr_ControlForm->Visible);

  // The practice start of message 184/7 keeps the keyboard on the chat line.
  MenuHandler->SetFocus(nullptr);
  gw.SendMessage(184, std::string(1, '\x07'));
  ASSERT_TRUE(FramesUntil([] { return MenuHandler->FFocus == &vr_ControlForm->ChatEdit; }));

  // The end of cursor kind 15 hides the bag's item window.
  ASSERT_NE(vr_ItemForm, nullptr);
  vr_ItemForm->Open();
  Frame();
  ASSERT_TRUE(vr_ItemForm->Visible);
  vr_Cursor->SetKind(15);
  vr_Cursor->FinishAction();
  Frame();
  EXPECT_FALSE(vr_ItemForm->Visible);
}

// The suggestion prompt of kind 3 lists the known players near the own man
// (at (300, 200)): 500 pixels across and 400 up or down at most.
TEST_F(OneHolderGateway, TheNameSuggestionsOfKind3AreThePlayersNearby) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ManRecord bob;
  bob.x = 800;
  bob.y = 600;
  bob.name = "Bob";
  vdtest::ManRecord ann = bob;
  ann.x = 801;
  ann.name = "Ann";
  gw.SendMessage(2, vdtest::MenInfoPayload({{77, 1000, bob}, {78, 1000, ann}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans && vr_Mans->IndexOfId(78) >= 0; }));
  TMarn_TextInputForm prompt(3);
  EXPECT_EQ(*prompt.Suggestions, std::vector<std::string>{"Bob"});
}

}  // namespace one_holder_gateway

// The real client over TCP on the headless host, in the world on map 1000: a
// child goods order and a master query by name reach the gateway byte for
// byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/text_input_form.h"
#include "windows/items/choice_master.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

using vdtest::RequestPattern;

class SectChoiceGateway : public vdtest::ShellFixture {};

TEST_F(SectChoiceGateway, ChildGoodsOrderAndMasterQueryArrive) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MarnForm, nullptr);
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_NE(vr_SceneCtrl, nullptr);
  ASSERT_NE(vr_PlayerManager, nullptr);
  gw.TakeReceived();

  // Two pieces of goods 11002 ordered for the child on map 1000, whose
  // scene group 4000 sends the child along route 421.
  vr_SceneCtrl->FLastOutdoorMap = 0;
  TMarn_Form& list = *vr_MarnForm;
  list.SetBounds(280, 100, 290, 340);
  list.AddLine("item11001" + std::string(11, ' ') + std::string(9, ' ') + "0");
  list.AddLine("item11002" + std::string(11, ' ') + std::string(9, ' ') + "2");
  list.FValues = {11001, 11002};
  list.ShowChoice(kMarnListMode);
  Frame();
  ChildGoodsSend(list);
  EXPECT_EQ(
      AwaitRequests(gw, 164, 1),
      std::vector<std::string>{RequestPattern().Byte(164).Byte(14).Word(421).Byte(1).Word(11002).Word(2).Build()});
  EXPECT_FALSE(list.FShown);

  // The master named in the prompt: 153/20 and then 153/6 with his id.
  Tvr_Player* master = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(7002));
  ASSERT_NE(master, nullptr);
  master->SetName("Master");
  QueryWayChoose(2);
  Frame();
  vr_TextInputForm->Confirm("Master");
  EXPECT_EQ(AwaitRequests(gw, 153, 2), (std::vector<std::string>{RequestPattern().Byte(153).Byte(20).DWord(7002).Build(),
                                                             RequestPattern().Byte(153).Byte(6).DWord(7002).Build()}));
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace

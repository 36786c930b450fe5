// The crew invitation of the ship messages and the school-merge invitation
// in the running client over the loopback gateway: each answered OK reaches
// the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/ok_cancel_form.h"
#include "world/people/player_manager.h"

namespace sea_gateway_test {

class SeaGateway : public vdtest::ShellFixture {
 protected:
  // A player the client knows, as the player messages would have made him.
  static void KnowPlayer(int32_t id, const std::string& name) {
    Tvr_Player* p = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(id));
    ASSERT_NE(p, nullptr);
    p->SetName(name);
  }
};

TEST_F(SeaGateway, CrewAndSchoolMergeAnswersReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  KnowPlayer(4321, "Cap");
  gw.SendMessage(186, vdtest::PayloadBuilder().Byte(17).Int(4321).Raw("Ark"));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  EXPECT_EQ(vr_ConfirmForm->IntTag, 4321);
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 156),
            std::vector<std::string>{vdtest::Bytes({156, 14}) + Tvr_MsgSender::PackDWord(4321) + '\1'});
  Frame();

  KnowPlayer(4322, "Head");
  vr_GameSet->SetSpecial(TSpecialOption::SectMerge, 1);
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(67).Int(4322));
  // The crew question may still show until a frame hides it: wait for the merge question (tag 0).
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible && vr_ConfirmForm->IntTag == 0; }));
  EXPECT_EQ(vr_ConfirmForm->Prompt, "Head" + GBK("邀你合并门派"));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 59, 1})});
}

}  // namespace sea_gateway_test

// The organisation merge and the founding-support question in the running
// client over the loopback gateway: the merge request answered OK, then the
// typed password, reaches the server as request 79 sub-code 5; a
// founding-support question left until its countdown runs out refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/people/player_manager.h"

namespace orgmsgs_gateway {

using P = vdtest::PayloadBuilder;

class OrgMsgsGateway : public vdtest::ShellFixture {
 protected:
  // The requests of code Code received until one arrived.
  std::vector<std::string> AwaitRequest(vdtest::TestGateway& gw, uint8_t Code) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == Code) out.push_back(r.Bytes());
      return !out.empty();
    });
    return out;
  }
  void KnowPlayer(int32_t Id, const std::string& Name) {
    ASSERT_NE(vr_PlayerManager, nullptr);
    vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(Id))->SetName(Name);
  }
};

TEST_F(OrgMsgsGateway, AMergeAnsweredOkThenThePasswordReachesTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_GameSet, nullptr);
  vr_GameSet->SetSpecial(TSpecialOption::OrgMerge, 1);
  KnowPlayer(8001, "Boss");
  gw.TakeReceived();

  gw.SendMessage(173, P().Byte(11).Word(20).Int(8001).Raw("Red"));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  ASSERT_TRUE(vr_TextInputForm->MaskedEdit->Visible);
  Type("pw42");
  Frame();
  vr_TextInputForm->PressOk();
  EXPECT_EQ(AwaitRequest(gw, 79), std::vector<std::string>{P().Byte(79).Byte(5).Int(8001).Raw("pw42")});
  EXPECT_TRUE(vr_TextInputForm->MaskedEdit->Text.empty());
}

TEST_F(OrgMsgsGateway, AFoundingSupportQuestionLeftToRunOutRefuses) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  KnowPlayer(8002, "Founder");
  gw.TakeReceived();

  gw.SendMessage(191, P().Byte(38).Int(8002));
  ASSERT_TRUE(FramesUntil([] { return vr_OKCancelForm && vr_OKCancelForm->Visible; }));
  // Sixty seconds pass on the injected clock.
  host->Advance(61000);
  EXPECT_EQ(AwaitRequest(gw, 161), std::vector<std::string>{P().Byte(161).Byte(32).Int(8002).Byte(0)});
}

}  // namespace orgmsgs_gateway

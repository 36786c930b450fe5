// The contest windows in the running client over the loopback gateway: a
// query text of the martial-arts window and the prize window's confirmation
// reach the server byte for byte; the prize window itself comes from the
// server's prize message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/contest_payloads.h"
#include "support/demo_pictures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "windows/social/prize_form.h"
#include "windows/social/wugon_race_form.h"

namespace contests_gateway {

class ContestsGateway : public vdtest::ShellFixture {
 protected:
  // The contest requests (code 155) received until one arrived.
  std::vector<std::string> AwaitContestRequest(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 155) out.push_back(r.Bytes());
      return !out.empty();
    });
    return out;
  }
};

TEST_F(ContestsGateway, AQueryClickAndAPrizeConfirmReachTheServer) {
  vdtest::TestGateway gw;
  // The demo's window pictures, "ash004" under the contest windows among them.
  vdtest::WriteGameWindowPictures(demo.DataDir);
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // As the tournament pop-up opens it for group 2.
  auto* race = new Tvr_WugonRaceForm();
  MenuHandler->RegisterForm(race);
  vr_WugonRaceForm = race;
  race->Open(2);
  Frame();
  ASSERT_TRUE(race->Visible);
  // A click on the query text, on the window's picture.
  const TRect item = race->ItemRect(3);
  ClickAt(race->Left + item.Left + 8, race->Top + item.Top + 8);
  EXPECT_EQ(AwaitContestRequest(gw), std::vector<std::string>{vdtest::Bytes({155, 3, 2, 3})});
  MenuHandler->SetFormVisible(race, false);

  gw.SendMessage(169, vdtest::PrizeChoicePayload(1, 0, {}));
  ASSERT_TRUE(FramesUntil([] { return vr_PrizeForm && vr_PrizeForm->Visible; }));
  vr_PrizeForm->ConfirmClick();
  EXPECT_EQ(AwaitContestRequest(gw),
            std::vector<std::string>{
                vdtest::Bytes({155, 6, 12020 & 0xFF, 12020 >> 8, 11025 & 0xFF, 11025 >> 8, 12021 & 0xFF, 12021 >> 8})});
  Frame();
  EXPECT_FALSE(vr_PrizeForm->Visible);

  // The end of the game frees the contest windows with the other game
  // windows: none outlives the window manager it was registered with.
  Restart();
  EXPECT_EQ(vr_PrizeForm, nullptr);
  EXPECT_EQ(vr_WugonRaceForm, nullptr);
}

}  // namespace contests_gateway

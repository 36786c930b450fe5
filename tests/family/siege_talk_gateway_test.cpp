// The headquarters guard in the running client over TCP (loopback test
// gateway, headless host): the server's siege times reach an organisation
// leader as the guard's talk, the first line asks the server for the
// booking window, and the second shows the siege time table while the
// character state's schedule switch is on.
#include <gtest/gtest.h>

#include "features/family/marn_npc_talk.h"
#include "features/family/marn_org_fight_day.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/siege_payloads.h"
#include "support/state_block_writer.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace siege_talk_gateway_test {

class SiegeTalkGatewayTest : public vdtest::ShellFixture {
 protected:
  // Enters with the given full-state tail; the own character leads
  // organisation 7, which holds headquarters 2, and stands at its guard,
  // whose talk the server's siege times open.
  TMarn_NpcTalk* LeaderAtTheGuard(vdtest::TestGateway& gw, const vdtest::FullStateTail& tail) {
    EnterWorldOnMap1000(gw, tail);
    if (HasFatalFailure() || !vr_OrgManager || !vr_Role1) return nullptr;
    Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->AddOrg(7));
    org.SetName("Own");
    org.FPlaces[0] = {vr_Role1->FMyId, 1};
    vr_Role1->SetMyOrgId(7);
    gw.SendMessage(157, vdtest::PayloadBuilder().Byte(6).Byte(2).Word(0).Word(7));
    vr_OrgManager->FBidSite = 2;
    gw.TakeReceived();
    gw.SendMessage(181, vdtest::SiegeTimesPayload({45000.5}));
    if (!FramesUntil([] { return vr_MarnNpcTalk != nullptr && vr_MarnNpcTalk->Visible; })) return nullptr;
    return vr_MarnNpcTalk;
  }
};

TEST_F(SiegeTalkGatewayTest, TheLeaderAsksForTheBookingWindow) {
  vdtest::TestGateway gw;
  TMarn_NpcTalk* shown = LeaderAtTheGuard(gw, {});
  ASSERT_NE(shown, nullptr);
  TMarn_NpcTalk& talk = *shown;
  EXPECT_EQ(talk.FKind, 1);
  ClickAt(talk.Left + 210, talk.Top + 234);
  const auto requests = AwaitRequests(gw, 148);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], vdtest::PayloadBuilder().Byte(148).Byte(9).Bytes());
  EXPECT_TRUE(FramesUntil([] { return vr_MarnNpcTalk == nullptr; }));
}

TEST_F(SiegeTalkGatewayTest, TheScheduleSwitchOfTheFullStateOpensTheSiegeTimeTable) {
  for (const uint8_t open : {0, 1}) {
    SCOPED_TRACE(open);
    vdtest::TestGateway gw;
    vdtest::FullStateTail tail;
    tail.orgFightSwitch = open;
    TMarn_NpcTalk* talk = LeaderAtTheGuard(gw, tail);
    ASSERT_NE(talk, nullptr);
    ClickAt(talk->Left + 210, talk->Top + 234 + 18);
    ASSERT_TRUE(FramesUntil([] { return vr_MarnNpcTalk == nullptr; }));
    if (open) {
      EXPECT_NE(vr_ViewOrgFightDay, nullptr);
    } else {
      EXPECT_EQ(vr_ViewOrgFightDay, nullptr);
      ASSERT_FALSE(vr_NoteForm->FNotices.empty());
      EXPECT_EQ(vr_NoteForm->FNotices.back().Text, platform::Utf8ToGbk("尚未开放"));
      Restart();
    }
  }
}

}  // namespace siege_talk_gateway_test

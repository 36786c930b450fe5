// The headquarters guard in the running client over TCP (loopback test
// gateway, headless host): the server's siege times reach an organisation
// leader as the guard's talk, and the first line asks the server for the
// booking window.
#include <gtest/gtest.h>

#include "features/family/marn_npc_talk.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/siege_payloads.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace siege_talk_gateway_test {

class SiegeTalkGatewayTest : public vdtest::ShellFixture {};

TEST_F(SiegeTalkGatewayTest, TheLeaderAsksForTheBookingWindow) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The leader of organisation 7, which holds headquarters 2, at its guard.
  ASSERT_NE(vr_OrgManager, nullptr);
  ASSERT_NE(vr_Role1, nullptr);
  Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->AddOrg(7));
  org.SetName("Own");
  org.FPlaces[0] = {vr_Role1->FMyId, 1};
  vr_Role1->SetMyOrgId(7);
  vr_OrgManager->FHqOwners[2] = 7;
  vr_OrgManager->FBidSite = 2;
  gw.TakeReceived();

  gw.SendMessage(181, vdtest::SiegeTimesPayload({45000.5}));
  ASSERT_TRUE(FramesUntil([] { return vr_MarnNpcTalk != nullptr && vr_MarnNpcTalk->Visible; }));
  TMarn_NpcTalk& talk = *vr_MarnNpcTalk;
  EXPECT_EQ(talk.FKind, 1);
  ClickAt(talk.Left + 210, talk.Top + 234);
  const auto requests = AwaitRequests(gw, 148);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], vdtest::PayloadBuilder().Byte(148).Byte(9).Bytes());
  EXPECT_TRUE(FramesUntil([] { return vr_MarnNpcTalk == nullptr; }));
}

}  // namespace siege_talk_gateway_test

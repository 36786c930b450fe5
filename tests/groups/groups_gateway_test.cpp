// The headless client leads a travelling group and answers the organisation
// dialogs: the formation walk (46 with the walk), the stop (7/2 with the
// stand-at), the scene changes (47) and every dialog request reach the
// loopback gateway byte-exact, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/groups_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "windows/social/org_rank_form.h"
#include "world/people/group.h"

namespace {

using vdtest::P;

// Sends group and organisation requests through a real loopback connection and compares the
// received bytes with a list built by hand. The world is filled first, because the dialog handlers
// turn typed names into player ids and the group needs its members. After the handshake the walk,
// the stop, the scene changes and the dialog answers are triggered in the order of the expected
// list. Frames then run until the gateway has received that many requests, so a new action needs
// its entry at the matching place.
TEST(GroupsGateway, GroupAndOrganisationRequestsArriveByteExact) {
  vdtest::GroupsWorld w;
  w.UseTileRows({"."});
  w.Camera();
  w.stage.Stage = 3;
  w.stage.AddressReported = true;
  Tvr_Man& own = w.PlaceOwn(500, 1100, 1000);
  w.Player(500, "Boss", 7);
  w.JoinOrg(7);
  w.Player(600, "Member", 7);
  w.Player(601, "Officer", 7);
  w.Player(800, "Free", 0);
  std::string body = vdtest::OrgBody({500, 601}, "Seven");
  w.orgs.OrgAt(w.orgs.AddOrg(7))->ParseInfo(body);
  Tvr_Group& group = *w.groups.GroupAt(w.groups.AddGroup(500, "Team"));
  group.AddMember(&w.Man(501, 3000, 3000));
  group.AddMember(&w.Man(502, 3000, 3000));

  vdtest::TestGateway gw;
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *w.host));

  // The formation walk: the leader to (1000, 1000), facing left.
  w.men.ClickWalkTiles(1000, 1000);
  // The places in request 46 depend on the facing: with direction 2, member 501 stands 37 and 23
  // past the target, at (1037, 1023).
  ASSERT_EQ(own.FDir, 2);
  // Stopped where he stands.
  own.StopMove();
  // Read after the stop, since the stand-at and the stop request both carry this place; the
  // members' places lie 8 to either side of it.
  const int32_t sx = own.FX, sy = own.FY;
  const uint8_t sd = own.FDir;
  // Both scene changes.
  w.sender.SetSerial(300);
  group.SendChangeScene(1300, 400, 500, 6);
  // The serial is part of the compared bytes, so it is read here, before the second scene change
  // can alter it.
  const int32_t serial1 = w.sender.GetSerial();
  group.SendSdChangeScene(2800, 60, 70, 1);
  const int32_t serial2 = w.sender.GetSerial();
  // The organisation dialogs.
  w.orgs.OnRecommendName(true, "Member");
  w.orgs.OnFoundName(true, "NewOrg");
  w.orgs.OnHandOverName(true, "Member");
  w.orgs.OnRecruitName(true, "Free");
  w.orgs.OnWithdrawAmount(true, 1000);
  w.orgs.OnDonateAmount(true, 2000);
  // Must be set before the amount is answered: the site is no argument of OnBidAmount, yet it goes
  // out as the byte 3 in request 146.
  w.orgs.FBidSite = 3;
  w.orgs.OnBidAmount(true, 50000);
  w.orgs.OnRankEntry(true, Tvr_OrgRankForm::JoinText("Member", "5"));
  // No player here is called Stranger, so the request carries id 0 and the name itself, while
  // Member goes out as id 600 without a name.
  w.orgs.OnRankEntry(true, Tvr_OrgRankForm::JoinText("Stranger", "2"));
  w.orgs.OnTitleEntry(true, Tvr_OrgRankForm::JoinText("Officer", "Blade"));
  w.orgs.OnInviteAnswer(true, "Free");
  w.orgs.OnRuleCommand("ViewRank");
  w.orgs.OnRankListCommand("ViewRule");

  const std::vector<std::string> expected = {
      P().Byte(46).DWord(501).Word(1037).Word(1023).DWord(502).Word(1030).Word(982).Build(),
      vdtest::WalkRequest(1100, 1000, 1000, 1000, 0),
      vdtest::StandAtRequest(sx, sy, sd),
      P().Byte(7)
          .Byte(2)
          .Word(sx)
          .Word(sy)
          .Byte(sd)
          .DWord(501)
          .Word(sx + 8)
          .Word(sy)
          .DWord(502)
          .Word(sx - 8)
          .Word(sy)
          .Build(),
      P().Byte(47)
          .Serial()
          .Word(1300)
          .Byte(6)
          .Check()
          .DWord(501)
          .Word(408)
          .Word(500)
          .DWord(502)
          .Word(392)
          .Word(500)
          .Build(serial1),
      P().Byte(47).Serial().Word(2800).Byte(1).Check().DWord(501).Word(68).Word(70).DWord(502).Word(52).Word(70).Build(
          serial2),
      P().Byte(68).DWord(600).Build(),
      P().Byte(69).Raw("NewOrg").Build(),
      P().Byte(71).DWord(600).Build(),
      P().Byte(78).DWord(800).Build(),
      P().Byte(73).Byte(1).DWord(1000).Build(),
      P().Byte(73).Byte(2).DWord(2000).Build(),
      P().Byte(146).Byte(2).Byte(3).DWord(50000).DWord(0).Build(),
      P().Byte(72).DWord(600).Byte(5).Build(),
      P().Byte(72).DWord(0).Byte(2).Raw("Stranger").Build(),
      P().Byte(77).DWord(601).Raw("Blade").Build(),
      P().Byte(79).Byte(1).DWord(800).Build(),
      P().Byte(81).Byte(2).Build(),
      P().Byte(81).Byte(3).Build(),
  };
  std::vector<std::string> got;
  // A frame may bring no request or several. The limit of 5000 frames turns a lost request into a
  // failed comparison instead of an endless loop.
  for (int i = 0; i < 5000 && got.size() < expected.size(); ++i) {
    vdtest::RunClientFrame(w.stage, *w.host);
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace

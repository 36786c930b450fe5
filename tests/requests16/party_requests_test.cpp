// Party, gang and player-to-player requests: one row per request form, and
// the refusals the builder makes itself (cart ride, reserved ids, organisation
// names, the leader naming himself, creature ids).
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/cart_riding.h"
#include "support/request_rows.h"

using vdtest::NoticeTexts;
using vdtest::RequestPattern;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// OwnMan gives the player this id. The other ids used as targets in these rows differ from it, so
// only the case that passes kOwnId on purpose can meet the test for naming oneself.
constexpr int32_t kOwnId = 70001;
const std::string kPartyName = GBK("江湖客");

// Setup step for the world before the call under test. Without it the own id would not be kOwnId,
// and the leader-names-himself case would have nothing to match.
void OwnMan(RequestWorld& w) {
  w.ownMan.FId = kOwnId;
}

}  // namespace

// Each row pairs a call with the exact bytes expected, starting with the request code. Two
// requests choose their form by the id: 72 and 80 append the name only when the id is 0, since a
// known id already identifies the member. Request 102 moves NPC numbers into a range of their own
// by adding 100000000, so NPC 5 goes out as 100000005. Ids 99 and 401 are the accepted neighbours
// of the reserved ids refused in the next test.
TEST(PartyRequests, EveryForm) {
  // The action row captures this array by reference, so it has to live until RunRequestRows
  // returns. The viewers follow the action byte as bare four-byte ids with no count, so an empty
  // list simply ends the request after six bytes.
  const int32_t viewers[] = {70002, 40000};
  RunRequestRows(
      {
          {"action to the viewers",
           [&](auto& s) { s.SendCommandAction(70009, 27, viewers); },
           {P().Byte(17).DWord(70009).Byte(27).DWord(70002).DWord(40000)}},
          {"action seen by no one",
           [](auto& s) { s.SendCommandAction(70009, 3, {}); },
           {P().Byte(17).DWord(70009).Byte(3)}},
          {"pick-up authorisation", [](auto& s) { s.SendCmd37(70002); }, {P().Byte(37).DWord(70002)}},
          {"authorisation ended", [](auto& s) { s.SendCmd37(0); }, {P().Byte(37).DWord(0)}},
          {"create a party", [](auto& s) { s.SendCmd38(kPartyName); }, {P().Byte(38).Raw(kPartyName)}},
          {"dissolve", [](auto& s) { s.SendCmd39(); }, {P().Byte(39)}},
          {"point at a member", [](auto& s) { s.SendCmd40(70002); }, {P().Byte(40).DWord(70002)}},
          {"leave", [](auto& s) { s.SendLeaveTeam(); }, {P().Byte(41)}},
          {"invite", [](auto& s) { s.SendCmd44(70002); }, {P().Byte(44).DWord(70002)}},
          {"invite id 99", [](auto& s) { s.SendCmd44(99); }, {P().Byte(44).DWord(99)}},
          {"invite id 401", [](auto& s) { s.SendCmd44(401); }, {P().Byte(44).DWord(401)}},
          {"accept an invitation",
           [](auto& s) { s.SendTeamInviteReply(1, 70003); },
           {P().Byte(45).Byte(1).DWord(70003)}},
          {"refuse an invitation",
           [](auto& s) { s.SendTeamInviteReply(0, 70003); },
           {P().Byte(45).Byte(0).DWord(70003)}},
          {"nominate", [](auto& s) { s.SendCmd68(70004); }, {P().Byte(68).DWord(70004)}},
          {"found an organisation", [](auto& s) { s.SendCmd69(kPartyName); }, {P().Byte(69).Raw(kPartyName)}},
          {"16-byte organisation name",
           [](auto& s) { s.SendCmd69(std::string(16, 'n')); },
           {P().Byte(69).Raw(std::string(16, 'n'))}},
          {"rules",
           [](auto& s) {
             // The literal is split because a hex escape takes as many hex digits as follow it:
             // written in one piece, \x03abc would be read as a single escape instead of the byte
             // 3 followed by three letters.
             s.SendCmd70(
                 "\x01\x03"
                 "abc");
           },
           {P().Byte(70).Raw("\x01\x03"
                             "abc")}},
          {"hand over the leadership", [](auto& s) { s.SendCmd71(70005); }, {P().Byte(71).DWord(70005)}},
          {"rank of a known member: no name",
           [](auto& s) { s.SendCmd72(70006, 3, kPartyName); },
           {P().Byte(72).DWord(70006).Byte(3)}},
          {"rank of an unknown name: id 0 and the name",
           [](auto& s) { s.SendCmd72(0, 5, kPartyName); },
           {P().Byte(72).DWord(0).Byte(5).Raw(kPartyName)}},
          {"take from the treasury", [](auto& s) { s.SendCmd73(5000); }, {P().Byte(73).Byte(1).DWord(5000)}},
          {"donate", [](auto& s) { s.SendCmd73_v2(300); }, {P().Byte(73).Byte(2).DWord(300)}},
          {"title", [](auto& s) { s.SendCmd77(70006, kPartyName); }, {P().Byte(77).DWord(70006).Raw(kPartyName)}},
          {"recruit", [](auto& s) { s.SendCmd78(70007); }, {P().Byte(78).DWord(70007)}},
          {"join answer", [](auto& s) { s.SendCmd79(1, 70008); }, {P().Byte(79).Byte(1).DWord(70008)}},
          {"expel a known member",
           [](auto& s) { s.SendExpelGangMember(70006, kPartyName); },
           {P().Byte(80).DWord(70006)}},
          {"expel an unknown name",
           [](auto& s) { s.SendExpelGangMember(0, kPartyName); },
           {P().Byte(80).DWord(0).Raw(kPartyName)}},
          {"rank list", [](auto& s) { s.SendGangQuery(2); }, {P().Byte(81).Byte(2)}},
          {"recall the leader", [](auto& s) { s.SendCmd82(1); }, {P().Byte(82).Byte(1)}},
          {"look at a man", [](auto& s) { s.SendCmd102(70010); }, {P().Byte(102).DWord(70010)}},
          {"look at NPC 5", [](auto& s) { s.SendCmd102(5, true); }, {P().Byte(102).DWord(100000005)}},
          {"look at NPC 65535", [](auto& s) { s.SendCmd102(65535, true); }, {P().Byte(102).DWord(100065535)}},
          {"intimidate creature 40000", [](auto& s) { s.SendCmd104(40000); }, {P().Byte(104).DWord(40000)}},
          {"best mentor", [](auto& s) { s.SendCmd117(70011); }, {P().Byte(117).DWord(70011)}},
          {"combination partner", [](auto& s) { s.SendCmd144(70012); }, {P().Byte(144).Byte(1).DWord(70012)}},
          {"combination answer",
           [](auto& s) { s.SendCmd144_v2(70012, 2); },
           {P().Byte(144).Byte(2).DWord(70012).Byte(2)}},
          {"cancel the combination", [](auto& s) { s.SendCmd144_v3(4); }, {P().Byte(144).Byte(4)}},
      },
      OwnMan);
}

// An empty pattern list means that nothing may be sent. The values sit directly beside accepted
// ones: 100 and 400 are refused while 99 and 401 pass, a 17-byte name fails where 16 bytes pass,
// and creature 40001 fails where 40000 passes. The closing check also demands silence towards the
// player, unlike the refusals in the next test.
TEST(PartyRequests, RefusalsSendNothing) {
  RunRequestRows(
      {
          {"invite reserved id 100", [](auto& s) { s.SendCmd44(100); }, {}},
          {"invite reserved id 400", [](auto& s) { s.SendCmd44(400); }, {}},
          {"17-byte organisation name", [](auto& s) { s.SendCmd69(std::string(17, 'n')); }, {}},
          {"intimidate a player id", [](auto& s) { s.SendCmd104(40001); }, {}},
          vdtest::Refused("negative player id", [](auto& s) { s.SendCmd37(-1); }),
          vdtest::Refused("rank above a byte", [](auto& s) { s.SendCmd72(0, 256, kPartyName); }),
          vdtest::Refused("NPC number above 16 bits", [](auto& s) { s.SendCmd102(65536, true); }),
      },
      OwnMan, [](RequestWorld& w) { EXPECT_TRUE(NoticeTexts(w).empty()); });
}

TEST(PartyRequests, RefusalsWithTheirNotice) {
  // The expected notice differs from case to case, so this test keeps its own table and loop. The
  // std::function member lets lambdas of different types share one array.
  struct Case {
    const char* name;
    std::function<void(Tvr_MsgSender&)> call;
    std::string notice;
  };
  const Case cases[] = {
      {"empty organisation name", [](auto& s) { s.SendCmd69(""); }, GBK("组织名字不能空白")},
      {"the leader names himself", [](auto& s) { s.SendCmd71(kOwnId); }, GBK("你已经是帮主了")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the notices of one refusal from being counted in the next.
    RequestWorld w;
    OwnMan(w);
    c.call(w.sender);
    EXPECT_TRUE(w.Take().empty());
    // Comparing whole vectors demands exactly one notice, so a repeated or an additional message
    // fails as well.
    EXPECT_EQ(NoticeTexts(w), std::vector<std::string>{c.notice});
  }
}

// Request 78 does two things: it sends and it also tells the player. Both are checked, because the
// row table of EveryForm compares only the bytes for it.
TEST(PartyRequests, RecruitingTellsThePlayer) {
  RequestWorld w;
  w.sender.SendCmd78(70007);
  EXPECT_EQ(w.Take().size(), 1u);
  EXPECT_EQ(NoticeTexts(w), std::vector<std::string>{GBK("招收讯息已送出")});
}

// The same call runs with and without the ride, so the refusal can only come from the cart.
// BoardPublicVehicle is not handed the world, and the second run expects a request, so the ride
// must not outlast the first run.
TEST(PartyRequests, NoPartyIsCreatedOnAPublicCart) {
  const auto riding = [](vdtest::RequestWorld&) { vdtest::BoardPublicVehicle(101); };
  RunRequestRows({{"riding", [](auto& s) { s.SendCmd38("team"); }, {}}}, riding);
  RunRequestRows({{"off the cart", [](auto& s) { s.SendCmd38("team"); }, {P().Byte(38).Raw("team")}}});
}

// The list of 300 ids is cut, not refused. The size is 1 code byte, 4 for the man and 1 for the
// action, then 255 times 4, which makes 1026 bytes.
TEST(PartyRequests, ActionListsAtMost255Viewers) {
  std::vector<int32_t> viewers(300);
  for (size_t i = 0; i < viewers.size(); ++i) viewers[i] = 50000 + static_cast<int32_t>(i);
  RequestWorld w;
  w.sender.SendCommandAction(1, 2, viewers);
  auto sent = w.Take();
  // Fatal on purpose, since the next lines index sent[0].
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 6u + 255u * 4u);
  // Ids count up from 50000, so the 255th is 50254. Finding it in the last four bytes shows that
  // the tail of the list is dropped and not its head.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 4), RequestPattern().DWord(50254).Build());
}

// The social tables over the real dispatcher: known players, schools,
// organisations, parties and groups, the party life cycle and the title
// holder lists of code 47.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "battle/engine/battle_checks.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/own_msgs_world.h"
#include "support/payload_builder.h"
#include "world/people/group.h"

namespace social_tables_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class SocialTables : public ::testing::Test {
 protected:
  // ChineseType is a global that the organisation test changes. The member initialiser of
  // savedType_ reads it while the fixture is built, before the test body runs, and the destructor
  // puts it back even when an assertion ends the test early.
  ~SocialTables() override { ChineseType = savedType_; }
  // Gives nullptr for an id without a party, which the tests use to check removal. They look the
  // party up again after each message instead of keeping the pointer, since messages replace and
  // remove parties.
  Tvr_Party* Party(int32_t id) { return w.parties.PartyAt(w.parties.IndexOfParty(id)); }
  vdtest::OwnMsgsWorld w;

 private:
  int32_t savedType_ = ChineseType;
};

TEST_F(SocialTables, PlayerInfoListsAddARecordPerEntry) {
  const std::string p = PayloadBuilder()
                            .Int(6001)
                            .PlayerInfo("Ann", "A", 1, 2, 12, 3, 0)
                            .Int(6002)
                            .PlayerInfo("Bob", "B", 1, 2, 0, 0, 0)
                            .Bytes();
  ASSERT_TRUE(w.Send(64, p));
  ASSERT_NE(w.players.PlayerOfId(6001), nullptr);
  EXPECT_EQ(w.players.PlayerOfId(6001)->GetName(), "Ann");
  EXPECT_EQ(w.players.PlayerOfId(6001)->FSchoolId, 12);
  EXPECT_EQ(w.players.PlayerOfId(6002)->GetName(), "Bob");
  // Code 96 brings the same id and record layout and adds to the same player table as code 64.
  ASSERT_TRUE(w.Send(96, PayloadBuilder().Int(6003).PlayerInfo("Cy", "C", 1, 2, 0, 0, 0).Bytes()));
  EXPECT_EQ(w.players.PlayerOfId(6003)->GetName(), "Cy");
  EXPECT_FALSE(w.Send(64, PayloadBuilder().Int(6004).Bytes())) << "a record cut short";
}

TEST_F(SocialTables, SchoolChangeOfAKnownPlayer) {
  Tvr_Player& p = w.AddPlayer(6001, "P");
  ASSERT_TRUE(w.Send(150, PayloadBuilder().Int(6001).Word(33).Bytes()));
  EXPECT_EQ(p.FSchoolId, 33);
  // An id that is not in the table is accepted and ignored; only a malformed message is reported
  // as a failure.
  ASSERT_TRUE(w.Send(150, PayloadBuilder().Int(7777).Word(33).Bytes()));
}

TEST_F(SocialTables, OrganisationNamesAreSimplifiedOnlyForTheSimplifiedDisplay) {
  // An entry is the id, fifteen four-byte places and the name. Entries follow each other without a
  // count, so each must be read to its exact end for the next one to be found.
  auto entry = [](uint16_t id, const std::string& name) {
    PayloadBuilder b;
    b.Word(id);
    for (int i = 0; i < 15; ++i) b.Int(i == 0 ? 6001 : 0);
    b.LText(name);
    return b.Bytes();
  };
  struct Row {
    int32_t type;
    std::string expected;
  };
  // With type 0 both occurrences of the first character are replaced, and the single byte between
  // them stays as it is. That byte shifts the two-byte characters behind it to an odd offset, so
  // the conversion has to walk character by character. With type 1 the name is stored as sent.
  const Row rows[] = {{0, GBK("百花") + "x" + GBK("百")}, {1, GBK("扛花") + "x" + GBK("扛")}};
  for (const Row& r : rows) {
    // The type must be set before the message goes out, because the name is converted on arrival
    // and stored in its final form.
    ChineseType = r.type;
    ASSERT_TRUE(w.Send(68, entry(71, GBK("扛花") + "x" + GBK("扛")) + entry(72, "Plain")));
    const Tvr_Organization* org = w.orgs.OrgAt(w.orgs.IndexOfOrg(71));
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(org->FName, r.expected) << r.type;
    EXPECT_EQ(org->FPlaces[0].MemberId, 6001);
    EXPECT_NE(w.orgs.IndexOfOrg(72), -1);
    // Both records are removed so that the next row cannot pass on what this one left behind.
    w.orgs.RemoveOrg(71);
    w.orgs.RemoveOrg(72);
  }
}

TEST_F(SocialTables, PartyListEndsAtANegativeLeaderOrAShortEntry) {
  w.AddPlayer(6001, "Lead");
  const std::string p = PayloadBuilder()
                            .Word(11)
                            .Int(6001)
                            .LText("One")
                            .Word(12)
                            .Int(-1)
                            .LText("Two")
                            .Word(13)
                            .Int(6001)
                            .LText("Three")
                            .Bytes();
  // Party 11 is stored before the leader -1 of party 12 stops the reading. Party 13 is well formed
  // but is never reached. The message counts as failed, yet the entries read before the stop
  // remain.
  EXPECT_FALSE(w.Send(69, p));
  ASSERT_NE(Party(11), nullptr);
  EXPECT_EQ(Party(11)->FName, "One");
  EXPECT_EQ(Party(11)->FLeader, w.players.PlayerOfId(6001));
  EXPECT_EQ(Party(12), nullptr);
  EXPECT_EQ(Party(13), nullptr);
  EXPECT_FALSE(w.Send(69, PayloadBuilder().Word(14).Int(5).Bytes()));
  EXPECT_EQ(Party(14), nullptr);
  // 999 is not negative, so the reading goes on although no such player is known. The party is
  // stored with a null leader, which users of FLeader have to expect, and an empty name is
  // accepted as well.
  ASSERT_TRUE(w.Send(69, PayloadBuilder().Word(15).Int(999).LText("").Bytes()));
  ASSERT_NE(Party(15), nullptr);
  EXPECT_EQ(Party(15)->FLeader, nullptr) << "an unknown leader";
}

TEST_F(SocialTables, PartyInfoReplacesThePartyAndMakesTheGroup) {
  w.AddMan(6001, 360, 240, "Lead");
  Tvr_Player* member = &w.AddPlayer(6002, "Mem");
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(20).Raw("Blue").Bytes()));
  ASSERT_NE(Party(20), nullptr);
  // The member is added only to make the replacement visible: if the second message merely renamed
  // the party, the count would still be 1.
  Party(20)->AddMember(member);
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(20).Raw("Blue team of far too many bytes").Bytes()));
  ASSERT_NE(Party(20), nullptr);
  EXPECT_EQ(Party(20)->FCount, 0) << "a new party starts without members";
  // The first 20 bytes of the text end exactly after "too", so the rest is dropped.
  EXPECT_EQ(Party(20)->FName, "Blue team of far too");
  // Code 42 does more than store the party: it also writes the party id into the leader's player
  // record and makes a group that is found by the leader's id.
  EXPECT_EQ(w.players.PlayerOfId(6001)->FPartyId, 20);
  EXPECT_NE(w.groups.FindGroup(6001), nullptr);
}

// A party name longer than its 20 bytes is cut before the character that
// would not fit whole, from the list (69) and from the party information (42),
// and the group of 42 takes the same name.
TEST_F(SocialTables, PartyNamesAreCutBetweenCharacters) {
  w.AddMan(6001, 360, 240, "Lead");
  // 19 single bytes, then a character whose second byte would be byte 21.
  const std::string longName = std::string(19, 'a') + GBK("队") + "b";
  const std::string fitted(19, 'a');
  struct Row {
    uint8_t code;
    std::string payload;
  };
  // Both rows use party 30 and run in this order, so the message of code 42 comes last and the
  // group checked after the loop takes its name from it.
  const Row rows[] = {{69, PayloadBuilder().Word(30).Int(6001).LText(longName).Bytes()},
                      {42, PayloadBuilder().Int(6001).Word(30).Raw(longName).Bytes()}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int{r.code});
    ASSERT_TRUE(w.Send(r.code, r.payload));
    ASSERT_NE(Party(30), nullptr);
    EXPECT_EQ(Party(30)->FName, fitted);
  }
  ASSERT_NE(w.groups.FindGroup(6001), nullptr);
  EXPECT_EQ(w.groups.FindGroup(6001)->FName, fitted);
  // Here 18 single bytes and one two-byte character fill the 20 bytes exactly, so only the final
  // "b" is cut.
  ASSERT_TRUE(w.Send(69, PayloadBuilder().Word(31).Int(6001).LText(std::string(18, 'a') + GBK("队") + "b").Bytes()));
  EXPECT_EQ(Party(31)->FName, std::string(18, 'a') + GBK("队")) << "a character that ends on byte 20 stays";
}

TEST_F(SocialTables, KickedLeftAndDisbanded) {
  w.AddMan(6001, 360, 240, "Lead");
  Tvr_Player& lead = *w.players.PlayerOfId(6001);
  Tvr_Player& mem = w.AddPlayer(6002, "Mem");
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(20).Raw("Blue").Bytes()));
  // Membership is kept in two places, the party id in the player record and the member list of the
  // party, and the test sets both by hand.
  mem.FPartyId = 20;
  Party(20)->AddMember(&mem);
  ASSERT_TRUE(w.Send(44, PayloadBuilder().Int(6002).Bytes()));
  EXPECT_EQ(Party(20)->FCount, 0);
  // The kicked player is not the own character, so he leaves the party without a notice.
  EXPECT_TRUE(w.Notices().empty());
  // The leader leaving takes the whole party.
  ASSERT_TRUE(w.Send(45, PayloadBuilder().Int(6001).Bytes()));
  EXPECT_EQ(Party(20), nullptr);
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(21).Raw("Red").Bytes()));
  EXPECT_EQ(lead.FPartyId, 21);
  // The count is taken just before the party is disbanded, so the check does not depend on how
  // many groups the earlier messages left.
  const int32_t groups = w.groups.Count();
  ASSERT_TRUE(w.Send(43, PayloadBuilder().Int(6001).Bytes()));
  EXPECT_EQ(Party(21), nullptr);
  EXPECT_EQ(w.groups.Count(), groups - 1) << "a group he leads is removed";
  // The own character kicked: his notice.
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(22).Raw("Red").Bytes()));
  // Id 5000 is the own character. Setting his party id is enough for the notice; he need not be in
  // the member list.
  w.players.PlayerOfId(5000)->FPartyId = 22;
  ASSERT_TRUE(w.Send(44, PayloadBuilder().Int(5000).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("你已被踢出队伍"));
}

TEST_F(SocialTables, InvitationRows) {
  w.AddMan(6001, 360, 240, GBK("队长"));
  w.AddMan(6002, 380, 240, GBK("散人"));
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(20).Raw(GBK("青龙")).Bytes()));
  // Drops the requests sent so far, because the checks below compare the whole list.
  w.Sent();
  // Not on the map: refused at once.
  ASSERT_TRUE(w.Send(46, PayloadBuilder().Int(7777).Bytes()));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{PayloadBuilder().Byte(45).Byte(0).Int(7777).Bytes()});
  // No group: nothing at all.
  ASSERT_TRUE(w.Send(46, PayloadBuilder().Int(6002).Bytes()));
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_FALSE(w.confirm.Visible);
  // A scene trigger runs: the failure notice.
  w.scene.FEffectRunning = 1;
  ASSERT_TRUE(w.Send(46, PayloadBuilder().Int(6001).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("队长") + GBK("邀你加入队伍失败"));
  // The flag is cleared before the next case, so that the failure notice there can only come from
  // the open window.
  w.scene.FEffectRunning = 0;
  EXPECT_FALSE(w.confirm.Visible);
  // The synthesis product window is open: the failure notice too.
  OpenComChooseForm2(41037);
  w.Notices();
  ASSERT_TRUE(w.Send(46, PayloadBuilder().Int(6001).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("队长") + GBK("邀你加入队伍失败"));
  EXPECT_FALSE(w.confirm.Visible);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  // The window has to be closed before the last case, since an open one makes the invitation fail.
  // Closing it also sets the global pointer back to null.
  vr_ComChooseForm2->CloseClick();
  ASSERT_EQ(vr_ComChooseForm2, nullptr);
  // The group leader: the question at a random place.
  vd::Rng().Seed(7);
  ASSERT_TRUE(w.Send(46, PayloadBuilder().Int(6001).Bytes()));
  ASSERT_TRUE(w.confirm.Visible);
  // The prompt joins the group's name, a fixed text and the leader's own name; the name given to
  // the leader in this test happens to be a word of the fixed text too.
  EXPECT_EQ(w.confirm.Prompt, GBK("青龙") + GBK("小队队长") + GBK("队长") + GBK(" 想邀你加入队伍，接受吗？"));
  // The place is drawn from 350 values for Left and 200 for Top. Only the ranges are checked, so
  // the test does not depend on the exact numbers that follow from the seed.
  EXPECT_GE(w.confirm.Left, 150);
  EXPECT_LE(w.confirm.Left, 499);
  EXPECT_GE(w.confirm.Top, 100);
  EXPECT_LE(w.confirm.Top, 299);
  w.confirm.OkClick();
  // The list was last emptied in the case without a group, so a single entry here also shows that
  // the two failed invitations sent nothing to the server.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{PayloadBuilder().Byte(45).Byte(1).Int(6001).Bytes()});
}

TEST_F(SocialTables, JoinAndRefusal) {
  w.AddMan(6001, 360, 240, "Lead");
  w.AddMan(6002, 380, 240, "Mem");
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(6001).Word(20).Raw("Blue").Bytes()));
  // The own man leads: the joiner's notice.
  ASSERT_TRUE(w.Send(42, PayloadBuilder().Int(5000).Word(30).Raw("Own").Bytes()));
  // The ids are the joining player and then the leader of the party he joins. He ends up in party
  // 30 of the own character, not in party 20, and the count of 1 covers him alone because a leader
  // is not counted as a member.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(1).Int(6002).Int(5000).Bytes()));
  EXPECT_EQ(w.players.PlayerOfId(6002)->FPartyId, 30);
  EXPECT_EQ(Party(30)->FCount, 1);
  ASSERT_FALSE(w.Notices().empty());
  EXPECT_EQ(w.LastNotice(), "Mem" + GBK(" 加入你方队伍"));
  // Sub-code 2 has the same layout, and the first id names the player who refused.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(2).Int(6001).Int(5000).Bytes()));
  EXPECT_EQ(w.LastNotice(), "Lead" + GBK(" 拒绝加入你的队伍"));
}

TEST_F(SocialTables, TitleHolderListsRows) {
  struct Row {
    std::string payload;
    std::array<int32_t, 3> leaders;
    std::array<int32_t, 4> places;
  };
  // The starting values differ from each other, so a place that a message does not reach can be
  // recognised by its old value.
  w.players.FLeaderTitles = {7, 8, 9};
  w.players.FHonourRanks = {0, 2, 3, 4};
  // The rows build on each other, each starting from the tables the previous one left. In the
  // second row the id 0 is stored as 1, 55 is taken over and the missing third id leaves 9 in
  // place. The third row carries four ids for three titles, and 64 is ignored. The fourth brings
  // no ids at all, yet the 0 already in the table becomes 1. In the fifth the odd last byte is
  // ignored.
  const Row rows[] = {
      {Bytes({4}), {7, 8, 9}, {0, 2, 3, 4}},
      {PayloadBuilder().Byte(4).Int(0).Int(55).Bytes(), {1, 55, 9}, {0, 2, 3, 4}},
      {PayloadBuilder().Byte(4).Int(61).Int(62).Int(63).Int(64).Bytes(), {61, 62, 63}, {0, 2, 3, 4}},
      {Bytes({10}), {61, 62, 63}, {1, 2, 3, 4}},
      {PayloadBuilder().Byte(10).Int(41).Int(42).Int(43).Int(44).Byte(1).Bytes(), {61, 62, 63}, {41, 42, 43, 44}},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send(47, r.payload));
    EXPECT_EQ(w.players.FLeaderTitles, r.leaders);
    EXPECT_EQ(w.players.FHonourRanks, r.places);
  }
  // An id of 0 becomes 1 in this table too.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(9).Int(0).Bytes()));
  EXPECT_EQ(w.players.FThirdHonours[0], 1);
}

// The marked players' list gives the own character his high rank while it
// names him: a unique art above level 250 then costs its flat price instead
// of asking for its level.
TEST_F(SocialTables, TheMarkedListGivesTheOwnCharacterHisHighRank) {
  TQM_Fight& fight = w.StartBattle();
  // Inner force and killing aura are set far above what the art may cost, so that only the level,
  // 300 here, can decide between refusal and acceptance.
  fight.PlayerTable[0].InnerForce = 9999;
  w.role.FKillingAura = 99999;
  const std::string refused = GBK("等级不符");
  EXPECT_EQ(UniqueArtCostRefusal(5506, 300), refused);
  // The own id 5000 stands second in the list, so his rank depends on being named anywhere in it
  // and not on the first place.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(11).Int(6001).Int(5000).Bytes()));
  EXPECT_EQ(UniqueArtCostRefusal(5506, 300), "") << "marked: the flat cost, which he can pay";
  // A new list replaces the old one as a whole, so leaving out 5000 is enough to take the rank
  // away.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(11).Int(6001).Bytes()));
  EXPECT_EQ(UniqueArtCostRefusal(5506, 300), refused) << "no longer listed";
}

TEST_F(SocialTables, MarkedIdsAreCappedAndChecked) {
  PayloadBuilder many;
  many.Byte(11);
  // The ids run from 1000 to 1299. The first 256 are kept, which makes 1000 + 255 = 1255 the last
  // one, and the other 44 are dropped without failing the message.
  for (int i = 0; i < 300; ++i) many.Int(1000 + i);
  ASSERT_TRUE(w.Send(47, many.Bytes()));
  ASSERT_EQ(w.players.FOverlayLists[2].size(), 256u);
  EXPECT_EQ(w.players.FOverlayLists[2].back(), 1255);
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(11).Int(5).Int(6).Byte(1).Bytes()));
  EXPECT_EQ(w.players.FOverlayLists[2], (std::vector<int32_t>{5, 6})) << "a tail under 4 bytes is ignored";
  // 0x80000000 read as a signed number is negative, and one such id refuses the whole message: the
  // valid 9 in front of it is not stored and the old list stays.
  EXPECT_FALSE(w.Send(47, PayloadBuilder().Byte(11).Int(9).DWord(0x80000000u).Bytes()));
  EXPECT_EQ(w.players.FOverlayLists[2], (std::vector<int32_t>{5, 6}));
  // No ids means an empty list here, whereas sub-codes 4 and 10 keep their tables' old places when
  // ids are missing.
  ASSERT_TRUE(w.Send(47, Bytes({11})));
  EXPECT_TRUE(w.players.FOverlayLists[2].empty());
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(12).Int(5).Bytes()));
  EXPECT_TRUE(w.players.FOverlayLists[2].empty()) << "sub-code 12 does nothing";
  EXPECT_FALSE(w.Send(47, std::string()));
  // Sub-code 6 is reported as a failure, while 12 is accepted and has no effect.
  EXPECT_FALSE(w.Send(47, Bytes({6})));
}

// The first holder's figure code is kept and given back to him, also when
// the leader titles changed hands in between.
TEST_F(SocialTables, TheFirstHolderKeepsAndGetsBackHisFigure) {
  Tvr_Player& holder = w.AddPlayer(6001, "H");
  Tvr_Player& next = w.AddPlayer(6002, "N");
  // The two codes differ, so the checks at the end can tell whose figure was given to whom.
  holder.FFigureCode = 33;
  next.FFigureCode = 12;
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(4).Int(6001).Int(0).Int(0).Bytes()));
  // With 1, sub-code 8 stores the figure code of the current first title holder together with his
  // id; with 0 it writes the code back and clears both fields.
  ASSERT_TRUE(w.Send(47, Bytes({8, 1})));
  EXPECT_EQ(w.players.FSavedFigureCode, 33);
  EXPECT_EQ(w.players.FSavedFigureId, 6001);
  // Overwriting the figure in between makes the return visible; otherwise 33 would be there
  // anyway.
  holder.FFigureCode = 5;
  ASSERT_TRUE(w.Send(47, Bytes({8, 0})));
  EXPECT_EQ(holder.FFigureCode, 33);
  EXPECT_EQ(w.players.FSavedFigureCode, 0);
  EXPECT_EQ(w.players.FSavedFigureId, 0);

  ASSERT_TRUE(w.Send(47, Bytes({8, 1})));
  holder.FFigureCode = 5;
  // The first title passes to player 6002 while the figure of 6001 is still kept. The return has
  // to go by the saved id: by the current first holder, 6002 would get 33 in place of his own 12
  // and 6001 would stay at 5.
  ASSERT_TRUE(w.Send(47, PayloadBuilder().Byte(4).Int(6002).Int(6001).Int(0).Bytes()));
  ASSERT_TRUE(w.Send(47, Bytes({8, 0})));
  EXPECT_EQ(holder.FFigureCode, 33) << "given back to the player it was kept for";
  EXPECT_EQ(next.FFigureCode, 12) << "the new first holder keeps his own";
}

}  // namespace social_tables_test

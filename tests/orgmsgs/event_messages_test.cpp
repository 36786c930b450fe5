// The rest and event messages (code 181) over the real dispatcher: the end
// of rest, siege bookings, the lantern riddle, auction look-ups, renaming,
// the event probe and the leading organisation's statue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/auction/vq_sells_main_form.h"
#include "features/events/guess_light_handler.h"
#include "features/family/marn_org_fight_day.h"
#include "handlers/rank_union.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"
#include "world/own/npc_show_flags.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace orgmsgs_event {

using P = vdtest::PayloadBuilder;
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;

class EventMessages : public ::testing::Test {
 protected:
  // The global must point at this world's rank object before a statue message arrives. The
  // destructor body runs before w is destroyed, so the pointer is cleared while its target still
  // exists.
  EventMessages() { vr_RankUnion = &w.rankUnion; }
  ~EventMessages() override {
    vr_RankUnion = nullptr;
    // A riddle left running by a failed test is removed here so that the next test starts without
    // one; deleting a null pointer does nothing.
    delete vr_GuessLightHandler;
    vr_GuessLightHandler = nullptr;
  }
  vdtest::OrgMsgWorld w;
};

TEST_F(EventMessages, EndOfRestRows) {
  struct Row {
    uint16_t p, u;
    bool ok;
    int16_t poison, unconscious;
    std::vector<std::string> second;
  };
  // The poison word arrives 20000 above its value, so 19990 means -10. A value of zero leaves the
  // counter alone, which is why the third row still expects -10. In the last row 52768 - 20000 =
  // 32768 is one more than an int16_t can hold, so the message fails and both counters keep their
  // values.
  const Row rows[] = {
      {20000, 0, true, 0, 0, {}},
      {19990, 0, true, -10, 0, {GBK("因为被小毒虫咬到以致中毒")}},
      {20000, 40, true, -10, 40, {GBK("刚刚睡觉时受到风寒现在昏迷中")}},
      {52768, 0, false, -10, 40, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.p);
    EXPECT_EQ(w.Send(181, P().Byte(6).Word(80).Int(300).Word(70).Word(row.p).Word(row.u)), row.ok);
    // These values are the same in all the rows, so they can't show whether the failing row wrote
    // them. The shortened messages after the loop use new numbers for that.
    EXPECT_EQ(w.role.FEssence, 80);
    EXPECT_EQ(w.role.FQi, 300);
    EXPECT_EQ(w.role.FStatusCounters[5], row.poison);
    EXPECT_EQ(w.role.FStatusCounters[9], row.unconscious);
    std::vector<std::string> expected;
    // A rejected poison value ends the message before the notice about the end of rest, so that
    // row expects no notices at all.
    if (row.ok) expected.push_back(GBK("休息结束，目前的精：80  气：300  神：70"));
    expected.insert(expected.end(), row.second.begin(), row.second.end());
    EXPECT_EQ(w.Notices(), expected);
  }
  // A message that ends after the rested values still gives them; the
  // poison value it lacks ends it before the states and the notice.
  EXPECT_FALSE(w.Send(181, P().Byte(6).Word(81).Int(301).Word(71)));
  EXPECT_EQ(w.role.FEssence, 81);
  EXPECT_EQ(w.role.FQi, 301);
  EXPECT_EQ(w.role.FSpirit, 71);
  EXPECT_EQ(w.role.FStatusCounters[5], -10);
  EXPECT_TRUE(w.Notices().empty());
  // One that ends after the poison value gives it too.
  EXPECT_FALSE(w.Send(181, P().Byte(6).Word(82).Int(302).Word(72).Word(19995)));
  EXPECT_EQ(w.role.FEssence, 82);
  // 19995 - 20000 = -5 is stored although the message then fails, while the unconscious counter,
  // whose word did not arrive, keeps its 40.
  EXPECT_EQ(w.role.FStatusCounters[5], -5);
  EXPECT_EQ(w.role.FStatusCounters[9], 40);
}

TEST_F(EventMessages, RestStartsTheTimedActionAndEndsWithFullValues) {
  ASSERT_TRUE(w.Send(181, P().Byte(5).Byte(2)));
  EXPECT_EQ(w.scene.FActionOn, 0);
  ASSERT_TRUE(w.Send(181, P().Byte(5).Byte(1)));
  EXPECT_EQ(w.scene.FActionOn, 1);
  // Notices collects the texts since the last call, so it covers both messages: the refusal for
  // byte 2 and the start for byte 1.
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("要隔30分钟"), GBK("休息中...")}));
  // The four maxima differ from each other, so a value filled from the wrong maximum would show.
  // Satiety and thirst have no maximum here and go to 100.
  w.role.FMaxEssence = 90;
  w.role.FMaxQi = 400;
  w.role.FMaxSpirit = 80;
  w.role.FMaxInnerForce = 60;
  ASSERT_TRUE(w.Send(181, P().Byte(8).Byte(1)));
  EXPECT_EQ(w.role.FEssence, 90);
  EXPECT_EQ(w.role.FQi, 400);
  EXPECT_EQ(w.role.FSpirit, 80);
  EXPECT_EQ(w.role.FInnerForce, 60);
  EXPECT_EQ(w.role.FSatiety, 100);
  EXPECT_EQ(w.role.FThirst, 100);
}

TEST_F(EventMessages, SiegeBookingSlots) {
  struct Row {
    uint8_t slot, result;
    std::vector<std::string> notices;
  };
  // Slots count from 1 to 10, with slot 1 starting at 00:00 and slot 10 at 22:00. Result 1 reports
  // a booking and 2 a refusal. Slots 0 and 11 lie just outside the range: the message is still
  // accepted but shows nothing.
  const Row rows[] = {{7, 1, {GBK("16:00°17:30") + "  " + GBK("预定成功")}},
                      {1, 2, {GBK("00:00°01:30") + "  " + GBK("不能预定")}},
                      {10, 1, {GBK("22:00°23:30") + "  " + GBK("预定成功")}},
                      {0, 1, {}},
                      {11, 1, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.slot));
    ASSERT_TRUE(w.Send(181, P().Byte(12).Byte(row.slot).Byte(row.result)));
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

TEST_F(EventMessages, WithoutAnOrganisationTheSiegeTimesWindowOpens) {
  P times;
  times.Byte(9);
  // The eight entries are a byte and a date counted in days, with the time of day as the fraction:
  // 45000.5 is noon on 2023/03/15. The first entry sent is read back at index 1 of the window's
  // times.
  for (int i = 0; i < 8; ++i) times.Byte(0).Double(i == 0 ? 45000.5 : 0.0);
  ASSERT_TRUE(w.Send(181, times.Bytes()));
  ASSERT_NE(vr_ViewOrgFightDay, nullptr);
  EXPECT_EQ(vr_ViewOrgFightDay->FTimes[1], "2023/03/15 , 12:00:00");
  vr_ViewOrgFightDay = nullptr;
}

TEST_F(EventMessages, TheLanternRiddleActsOnlyWhileItRuns) {
  // Before sub-code 17 starts the riddle, its other messages are accepted without creating a
  // handler.
  ASSERT_TRUE(w.Send(181, P().Byte(19).Raw("x")));
  EXPECT_EQ(vr_GuessLightHandler, nullptr);
  ASSERT_TRUE(w.Send(181, P().Byte(17)));
  ASSERT_NE(vr_GuessLightHandler, nullptr);
  ASSERT_TRUE(w.Send(181, P().Byte(20).Byte(3).Byte(5)));
  // The message named lanterns 3 and 5, so these two go out and the other four stay lit.
  for (int32_t n = 1; n <= 6; ++n) EXPECT_EQ(vr_GuessLightHandler->Lantern(n)->FActive, n == 3 || n == 5 ? 0 : 1) << n;
  EXPECT_FALSE(w.Send(181, P().Byte(22)));
  ASSERT_TRUE(w.Send(181, P().Byte(18)));
  EXPECT_EQ(vr_GuessLightHandler, nullptr);
}

TEST_F(EventMessages, AuctionChannelsAndLookUps) {
  ASSERT_TRUE(w.Send(181, P().Byte(26).Byte(11).Raw("Sword")));
  ASSERT_TRUE(w.Send(181, P().Byte(26).Byte(10).Raw("Sword")));
  // Both look-ups are accepted, but the one for channel 11 leaves no message, so only the text for
  // channel 10 is counted.
  ASSERT_EQ(w.noteForm.FMessageCount, 1);
  EXPECT_EQ(w.noteForm.Message(0), GBK("拍卖讯息：你所查询的「Sword」物品，目前在第十频道拍卖"));
  // Without the auction window the look-up lists change nothing.
  ASSERT_TRUE(w.Send(181, P().Byte(32).Byte(1).Word(1).Byte(3)));
  auto* auction = new TVQ_SellsMainForm();
  vr_SellsMainForm = auction;
  // Two entries of four bytes follow the sub-code. The first goes into list 0 with its last byte,
  // 3, as the padded text; the second shows up in the count of all entries but not in that list.
  ASSERT_TRUE(w.Send(181, P().Byte(32).Byte(1).Word(1).Byte(3).Byte(5).Word(1).Byte(4)));
  EXPECT_EQ(auction->FRankLists[0], std::vector<std::string>{std::string(22, ' ') + "  3"});
  EXPECT_EQ(auction->FHeaderLine[0], 0);
  EXPECT_EQ(auction->FRankAll.size(), 2u);
  delete auction;
}

TEST_F(EventMessages, RenamePromptsAndTheProbe) {
  ASSERT_TRUE(w.Send(181, P().Byte(29)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此名字已有人使用")});
  EXPECT_EQ(w.prompt.FPrompt, GBK("您的姓名跟其他的玩家重复，必须更名"));
  EXPECT_FALSE(w.prompt.CancelButton->Visible);
  w.AddPlayer(501, "Old");
  ASSERT_TRUE(w.Send(181, P().Byte(30).Int(501).Raw("ABCDEFGHIJKLMNOPQRS")));
  // Nineteen letters are sent and the name is cut to its first 16 bytes.
  EXPECT_EQ(w.players.PlayerOfId(501)->GetName(), "ABCDEFGHIJKLMNOP");
  // A character across byte 16 is left out whole.
  const std::string chinese = "A" + GBK("一二三四五六七八");
  ASSERT_TRUE(w.Send(181, P().Byte(30).Int(501).Raw(chinese)));
  EXPECT_EQ(w.players.PlayerOfId(501)->GetName(), "A" + GBK("一二三四五六七"));
  ASSERT_TRUE(w.Send(181, P().Byte(33)));
  // The probe's fixed answer is the only thing sent in this test; the rename messages send nothing
  // by themselves.
  EXPECT_EQ(w.Sent(),
            std::vector<std::string>{P().Byte(protocol::kEventProbeCode).Raw(std::string(protocol::kEventProbeText))});
}

TEST_F(EventMessages, TheLeadingOrganisationDressesTheStatue) {
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  const int32_t slot = npcs.AddNpc(37, kStatueKind, "statue");
  ASSERT_GE(slot, 0);
  Tvr_NPC& statue = *npcs.NpcAt(slot);
  w.AddOrg(9, GBK("青龙"));
  struct Row {
    std::string payload;
    int32_t figure;
    int32_t look;
    std::string orgName;
  };
  // With organisation 9, the byte after the second number picks the figure: 2 gives 41390 and 1
  // gives 41387. The organisation's name is shown only in the row where the second number is 1. An
  // id of 0 may end the message at once and leaves the empty pedestal.
  const Row rows[] = {
      {P().Int(9).Int(1).Byte(2).String16("Lead"), 41390, 41390, GBK("青龙")},
      {P().Int(9).Int(0).Byte(1).String16("Lead"), 41387, 41387, ""},
      {P().Int(0), kEmptyPedestal, 0, ""},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(w.Send(181, P().Byte(35).Raw(row.payload)));
    EXPECT_EQ(statue.FFigure, row.figure);
    EXPECT_EQ(w.rankUnion.FShownStatueFigure, row.look);
    EXPECT_EQ(w.rankUnion.FOrgName, row.orgName);
  }
  EXPECT_EQ(w.rankUnion.FOrgId, 0);
  EXPECT_EQ(w.rankUnion.FHolderState, 0);
  // The carried name keeps at most 16 bytes and no half character.
  ASSERT_TRUE(w.Send(181, P().Byte(35).Int(9).Int(1).Byte(1).String16("A" + GBK("一二三四五六七八"))));
  EXPECT_EQ(w.rankUnion.FLeaderName, "A" + GBK("一二三四五六七"));
  // The manager is a local of this test and is gone before the fixture is torn down, so the global
  // must not keep pointing at it.
  vr_NPCManager = nullptr;
}

}  // namespace orgmsgs_event

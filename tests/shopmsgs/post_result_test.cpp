// The common request result (code 26) over the real handler: its texts, the
// escort and post-office visits it ends, and its few steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "tools/form3.h"

namespace post_result_test {

using Strings = std::vector<std::string>;

// Builds a code 26 payload, one sub-code byte followed by Rest as raw bytes: Sub(3, "Bob") is four
// bytes long. The count-and-char constructor keeps a zero sub-code as a real byte, so Sub(0) has
// length 1 and differs from the empty payload.
std::string Sub(uint8_t Code, const std::string& Rest = std::string()) {
  return std::string(1, static_cast<char>(Code)) + Rest;
}

class PostResult : public ::testing::Test {
 protected:
  // An escort visit registered as the agency's NPC makes it.
  TVQ_BodyGaurdHandle* OpenEscort() {
    // The raw global is overwritten without freeing what it held, so a test opens a visit only
    // when none is registered.
    vr_BodyGaurdHandle = new TVQ_BodyGaurdHandle(1);
    return vr_BodyGaurdHandle;
  }
  vdtest::ShopWorld w;
};

TEST_F(PostResult, TextsAreShownAsTheyStand) {
  struct Row {
    uint8_t sub;
    std::string rest;
    std::string notice;
  };
  // Sub-codes 3, 4 and 8 append the rest of the payload, a player's name, to a fixed text. 100
  // shows the payload's own text alone, and the other rows have no rest.
  const std::vector<Row> rows = {
      {3, "Bob", GBK("信件已成功寄给：") + "Bob"},
      {4, "Ann", GBK("对方信箱已满,无法寄信给：") + "Ann"},
      {7, "", GBK("钱不够,无法发信")},
      {8, "Kim", GBK("寄件失败,查无以下玩家：") + "Kim"},
      {38, "", GBK("7日内不能加入任何组织")},
      {57, "", GBK("此时刻不可买字花")},
      {77, "", GBK("没有预约任何婚礼或婚礼已经结束,所以就没有礼品")},
      {78, "", GBK("要有二枚结婚戒指才能预约时间")},
      {100, "free text", "free text"},
      {103, "", GBK("刊登失败")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sub);
    // The rows share one world and the check compares the whole notice list, so an earlier row's
    // notice would fail the next one.
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(26, Sub(row.sub, row.rest)));
    EXPECT_EQ(w.Notices(), Strings{row.notice});
  }
}

TEST_F(PostResult, IgnoredSubCodesDoNothingAtAll) {
  OpenEscort();
  // An ignored sub-code still counts as handled: Send returns true, but no notice appears and the
  // open escort visit survives. Only the empty payload, which has no sub-code byte, makes Send
  // return false.
  for (int sub : {0, 1, 2, 6, 13, 30, 45, 81, 99, 107, 255}) {
    ASSERT_TRUE(w.Send(26, Sub(static_cast<uint8_t>(sub), "x")));
  }
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_NE(vr_BodyGaurdHandle, nullptr);
  EXPECT_FALSE(w.Send(26, std::string()));
}

// Which failures end the escort visit and hide the talk window.
TEST_F(PostResult, EscortFailuresEndTheVisitAsTabled) {
  struct Row {
    uint8_t sub;
    bool hides;
  };
  for (const Row& row : std::vector<Row>{{12, false},
                                         {15, true},
                                         {16, true},
                                         {17, true},
                                         {18, true},
                                         {19, true},
                                         {20, false},
                                         {21, false},
                                         {22, true}}) {
    SCOPED_TRACE(row.sub);
    OpenEscort();
    // The talk is shown again for each row, because a row with hides set leaves it hidden. Without
    // this the rows that must keep it visible could not be told apart.
    w.talk.SetVisible(true);
    ASSERT_TRUE(w.Send(26, Sub(row.sub)));
    EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
    EXPECT_EQ(!w.talk.Visible, row.hides);
    w.menus.ProcessQueues();
  }
  // Without a visit the goods-less answer does nothing.
  w.noteForm.FNotices.clear();
  // The last row ended the visit, so sub-code 16 now finds none, and the cleared list shows that
  // this message adds no notice.
  ASSERT_TRUE(w.Send(26, Sub(16)));
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(PostResult, AWrongPlaceEndsTheEscortVisitBeforeThePostOffice) {
  OpenEscort();
  vr_PostOfficeHandle = new TVQ_PostOfficeHandle();
  // One answer ends one visit. With both registered the first message takes the escort, and only
  // the second, finding no escort, reaches the post office; each shows its own notice.
  ASSERT_TRUE(w.Send(26, Sub(11)));
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  EXPECT_NE(vr_PostOfficeHandle, nullptr);
  ASSERT_TRUE(w.Send(26, Sub(11)));
  EXPECT_EQ(vr_PostOfficeHandle, nullptr);
  EXPECT_EQ(w.Notices(), (Strings{GBK("您送错地方了"), GBK("您送错地方了")}));
}

TEST_F(PostResult, ConsignedGoodsLeaveTheBagByTheirCount) {
  w.Give(vdtest::kRice, 2, 7);
  w.Give(vdtest::kRice, 2, 7);
  w.Give(vdtest::kRice, 2, 7);
  ASSERT_TRUE(w.Send(26, Sub(14)));
  EXPECT_EQ(w.Count(vdtest::kRice), 3) << "the sub-code alone consigns nothing";
  // The payload after the sub-code is a count byte, then the item's number, 2 and 7 as they were
  // given. Count tells bag entries, not pieces: three entries less two leave one.
  ASSERT_TRUE(w.Send(26, Sub(14, vdtest::PayloadBuilder().Byte(2).Word(vdtest::kRice).Word(2).Byte(7).Bytes())));
  EXPECT_EQ(w.Count(vdtest::kRice), 1);
  EXPECT_EQ(w.Notices(), (Strings{GBK("托镖成功"), GBK("托镖成功")}));
}

TEST_F(PostResult, ExpiredTicketsGoByIndexOverTheUsedPlaces) {
  // The tickets differ in their second value (1, 2, 3) and have rice between them. The message
  // names no item, so every ticket must go whatever its value, while the rice stays.
  w.Give(vdtest::kTicket, 1, 1);
  w.Give(vdtest::kRice, 1, 1);
  w.Give(vdtest::kTicket, 2, 1);
  w.Give(vdtest::kTea, 1, 1);
  w.role.RemoveBagItem(vdtest::kTea, 1, 1, 0);  // a hole at the end stays counted
  w.Give(vdtest::kTicket, 3, 1);
  ASSERT_TRUE(w.Send(26, Sub(58)));
  EXPECT_EQ(w.Count(vdtest::kTicket), 0);
  EXPECT_EQ(w.Count(vdtest::kRice), 1);
  EXPECT_EQ(w.Notices(), Strings{GBK("字花已过期")});
}

TEST_F(PostResult, TheWeddingHallFeeTakesTwoHundredAtMost) {
  for (const auto& [before, after] :
       std::vector<std::pair<uint32_t, uint32_t>>{{200, 0}, {201, 1}, {5, 0}, {0x80000000u, 0x80000000u - 200}}) {
    w.role.FMoney = before;
    ASSERT_TRUE(w.Send(26, Sub(79)));
    EXPECT_EQ(w.role.FMoney, after) << before;
  }
}

TEST_F(PostResult, TheAssistantsSynthesisFollowsItsResults) {
  TForm3 assistant;
  Form3 = &assistant;
  ASSERT_TRUE(w.Send(26, Sub(104, "ok")));
  EXPECT_EQ(assistant.FSynthSuccess, 0) << "no synthesis runs: only the notice";
  // Successes are counted only once a product is set: of the three 104 answers the first adds a
  // notice alone and the next two bring FSynthSuccess to 2. A success leaves the check on, and 106
  // takes it off.
  assistant.FAutoSynthProduct = 31;
  assistant.FChk1Checked = true;
  ASSERT_TRUE(w.Send(26, Sub(104, "ok")));
  ASSERT_TRUE(w.Send(26, Sub(104, "ok")));
  EXPECT_EQ(assistant.FSynthSuccess, 2);
  EXPECT_EQ(assistant.FLbl10Caption, GBK("成功：") + "2");
  EXPECT_TRUE(assistant.FChk1Checked);
  ASSERT_TRUE(w.Send(26, Sub(106, "no")));
  EXPECT_FALSE(assistant.FChk1Checked);
  EXPECT_EQ(w.Notices(), (Strings{"ok", "ok", "ok", "no"}));
  // The assistant is a local that dies at the end of this body, before the fixture's world, so the
  // global must not keep pointing at it.
  Form3 = nullptr;
}

TEST_F(PostResult, AFailedSynthesisStopsTheRepeatAndTheAssistant) {
  TKeld_ComChooseForm2 products;
  products.FAutoRepeat = 1;
  vr_ComChooseForm2 = &products;
  TForm3 assistant;
  assistant.FAutoSynthProduct = 7;
  assistant.FChk1Checked = true;
  Form3 = &assistant;
  ASSERT_TRUE(w.Send(26, Sub(41)));
  EXPECT_EQ(products.FAutoRepeat, 0);
  EXPECT_FALSE(assistant.FChk1Checked);
  // Checked again so that 68 has to clear it by itself; otherwise the state left by 41 would pass
  // the test.
  assistant.FChk1Checked = true;
  ASSERT_TRUE(w.Send(26, Sub(68)));
  EXPECT_FALSE(assistant.FChk1Checked);
  EXPECT_EQ(w.Notices(), (Strings{GBK("等级或原料不够,无法合成"), GBK("组织钱不够")}));
  Form3 = nullptr;
  vr_ComChooseForm2 = nullptr;
}

TEST_F(PostResult, TheRobberFlagNeedsABattleAndTheShopMayCloseAfterAFullBag) {
  // Sent first with no battle set up here, where it must still be handled; the mark appears only
  // after QMFight points at a fight.
  ASSERT_TRUE(w.Send(26, Sub(101)));
  TQM_Fight fight;
  QMFight = &fight;
  ASSERT_TRUE(w.Send(26, Sub(101)));
  EXPECT_EQ(fight.RobberMark, 1);
  QMFight = nullptr;
  vr_KeldStore = new TKeld_Store();
  // Put to 0 by hand so that the 1 below can only come from sub-code 39. The single notice at the
  // end also shows that neither 101 answer displays anything.
  vr_KeldStore->FListsCurrent = 0;
  ASSERT_TRUE(w.Send(26, Sub(39)));
  EXPECT_EQ(vr_KeldStore->FListsCurrent, 1);
  EXPECT_EQ(w.Notices(), Strings{GBK("空间或负重不足")});
}

}  // namespace post_result_test

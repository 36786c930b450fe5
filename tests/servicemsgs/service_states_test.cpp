// Message 189's small features: the confession board and the confession
// question, the quiz window, the rank statues, redemption results, the inner
// pill and the status icons over men, the bank lock and single values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/pages/pell_normal_form.h"
#include "handlers/service_messages.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/service_world.h"
#include "windows/items/confession_board.h"
#include "world/own/npc_show_flags.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace service_states_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;
constexpr int32_t kSuitorId = 640;

std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

class ServiceStates : public ::testing::Test {
 protected:
  // The suitor is a named man standing near the own player. The name 阿花 must be set because the
  // confession question quotes it.
  ServiceStates() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.AddManAt(kSuitorId, 120, 100, 1000);
    w.men.ManAt(w.men.IndexOfId(kSuitorId))->SetName(G("阿花"));
  }
  // The confession list and its count are globals that outlive the fixture. Without this reset,
  // the records stored by one test would still be there for the next.
  ~ServiceStates() override {
    vr_ConfessionList.fill(TConfessionEntry{});
    vr_NoticeBoardListCount = 0;
  }
  bool Send(const std::string& Payload) { return w.Send(189, Payload); }
  vdtest::ServiceWorld w;
};

// The rows share one world, so the values stored along the way are checked together after the
// loop. An empty notice means that the message is handled in silence, as with result 3 of sub-code
// 61, not that it is refused.
TEST_F(ServiceStates, SingleValuesAndTheirNotices) {
  struct Row {
    std::string Payload;
    const char* Notice;  // empty: none
  };
  const Row rows[] = {
      {PayloadBuilder().Byte(61).Byte(1), "离线练功设定成功"},
      {PayloadBuilder().Byte(61).Byte(2), "离线练功设定失败"},
      {PayloadBuilder().Byte(61).Byte(3), ""},
      {PayloadBuilder().Byte(62).Byte(1), ""},
      {PayloadBuilder().Byte(65).Int(-5), ""},
      {PayloadBuilder().Byte(71).Byte(1), "钱庄已上锁"},
      {PayloadBuilder().Byte(72).Word(9), "恭喜获得\"拉霸加码送\"一次机会"},
      {PayloadBuilder().Byte(74).Word(321), ""},
  };
  for (const Row& r : rows) {
    w.ClearNotices();
    ASSERT_TRUE(Send(r.Payload)) << int(r.Payload[0]);
    EXPECT_EQ(w.Notices(), *r.Notice ? std::vector<std::string>{G(r.Notice)} : std::vector<std::string>{})
        << int(r.Payload[0]);
  }
  EXPECT_EQ(w.role.FSlotBonus, 1);
  EXPECT_EQ(w.role.FServiceKeptValue, -5);
  EXPECT_EQ(w.role.FMoneyLock, 1);
  EXPECT_EQ(w.role.FBaseLoad, 321);
  // The last row cleared the notices and gave none. The single entry found after the next message
  // can therefore only be the bank lock's.
  EXPECT_EQ(w.noteForm.FNotices.empty(), true);
  // The bank lock's notices use colour 3.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(71).Byte(0)));
  ASSERT_EQ(w.noteForm.FNotices.size(), 1u);
  EXPECT_EQ(w.noteForm.FNotices[0].ColourIndex, 3);
  EXPECT_EQ(w.role.FMoneyLock, 0);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(74).Byte(1)));
}

TEST_F(ServiceStates, ConfessionListIsStoredNewestFirstAndItsResultsAreTold) {
  PayloadBuilder b;
  b.Byte(63).Byte(2);
  // A record is 28 bytes: the id and 24 more. The 2 before the records is the kind of message, not
  // a count, so the number of entries follows from the payload's length. Sent as 701, 702, 703,
  // they are stored the other way round, with 703 at index 0.
  for (int32_t id : {701, 702, 703}) b.Int(id).Fill(24, 0);
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(vr_NoticeBoardListCount, 3);
  EXPECT_EQ(vr_ConfessionList[0].ManId, 703);
  EXPECT_EQ(vr_ConfessionList[1].ManId, 702);
  EXPECT_EQ(vr_ConfessionList[2].ManId, 701);
  struct Row {
    uint8_t Kind, Value;
    const char* Notice;
  };
  // Kind 3 answers a deletion and kind 4 a cheer. A value without a text, such as 9 for kind 3 or
  // 2 for kind 4, is handled in silence, and so is kind 5. A missing value byte is an error.
  for (const Row r : {Row{3, 1, "删除成功"}, Row{3, 2, "删除失败"}, Row{3, 9, ""}, Row{4, 1, "加油成功"}, Row{4, 2, ""},
                      Row{5, 1, ""}}) {
    w.ClearNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(63).Byte(r.Kind).Byte(r.Value)));
    EXPECT_EQ(w.Notices(), *r.Notice ? std::vector<std::string>{G(r.Notice)} : std::vector<std::string>{});
  }
  EXPECT_FALSE(Send(PayloadBuilder().Byte(63).Byte(3)));
}

// The answer request is the same on both paths except for the byte before the id: 2 refuses, 1
// accepts. Below 1200 the client sends the refusal by itself; from 1200 on nothing is sent until
// the question is answered.
TEST_F(ServiceStates, AConfessionNeedsTwelveHundredOnlineUnits) {
  // 1199: refused at once, no question.
  vdtest::ReceivePlayTime(1199);
  w.Requests();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(73).Int(kSuitorId)));
  EXPECT_FALSE(w.okCancel.Visible);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(49).Byte(179).Byte(2).Byte(2).Int(kSuitorId)});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("上线时数不足")});
  // 1200: the question names the man; OK accepts.
  vdtest::ReceivePlayTime(1200);
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(73).Int(kSuitorId)));
  EXPECT_TRUE(w.okCancel.Visible);
  EXPECT_EQ(w.okCancel.Prompt, G("是否接受阿花告白"));
  EXPECT_EQ(w.okCancel.IntTag, kSuitorId);
  EXPECT_TRUE(w.Requests().empty());
  w.okCancel.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(49).Byte(179).Byte(2).Byte(1).Int(kSuitorId)});
  // A man not on the map: nothing at all.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(73).Int(9999)));
  EXPECT_TRUE(w.Requests().empty());
  // The answer with no asker sends nothing.
  ConfessionAnswer(true, -1);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ServiceStates, TheQuizOpensAFreshWindowEachTime) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(66).Word(12).Byte(1).Raw(G("天下第一?"))));
  // This pointer is used only until the next quiz message, which puts a new window in its place.
  // The later checks go through the global again.
  TPell_NormalForm* first = vr_PellNormalForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FMode, 1);
  EXPECT_EQ(first->FNumberLabel.Text, G("第12题"));
  EXPECT_TRUE(first->FDoubleShown);
  EXPECT_EQ(first->FDoubleLabel.Text, G("(奖励加倍)"));
  EXPECT_EQ(first->FTextLabel.Text, "Q:" + G("天下第一?"));
  // The byte after the question number controls the double reward label: 1 shows it, and the 2
  // sent here does not.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(66).Word(13).Byte(2).Raw("?")));
  ASSERT_NE(vr_PellNormalForm, nullptr);
  EXPECT_EQ(vr_PellNormalForm->FNumberLabel.Text, G("第13题"));
  EXPECT_FALSE(vr_PellNormalForm->FDoubleShown);
}

TEST_F(ServiceStates, RankRecordNamesVacantEntries) {
  PayloadBuilder b;
  b.Byte(67);
  for (int e = 0; e < 3; ++e) {
    std::string entry(45, '\0');
    entry[8] = 5;
    // Byte 28 is the entry's state: 1, 0 and 3 for the three entries. State 0 means vacant, so the
    // second entry must show 从缺 although its payload carries the name 冠军 like the others.
    entry[28] = static_cast<char>(e == 1 ? 0 : e + 1);
    const std::string name = G("冠军");
    entry[29] = static_cast<char>(name.size());
    entry.replace(30, name.size(), name);
    b.Raw(entry);
  }
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(w.stage.FStatueRecords[0].Name, G("冠军"));
  EXPECT_EQ(w.stage.FStatueRecords[0].State, 1);
  EXPECT_EQ(w.stage.FStatueRecords[1].Name, G("从缺"));
  EXPECT_EQ(w.stage.FStatueRecords[1].State, 0);
  EXPECT_EQ(w.stage.FRankRecord[45 + 8], 0) << "the vacant entry's byte 8";
  EXPECT_EQ(w.stage.FRankRecord[8], 5);
  EXPECT_EQ(w.stage.FStatueRecords[2].State, 3);
  // On map 2800 the statues take their looks; the vacant one the pedestal.
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  // The statue with id 39 is added before the one with id 38, yet 38 must take the first entry and
  // 39 the vacant second. The match therefore has to go by id, not by the order in which they were
  // added.
  Tvr_NPC& second = *npcs.NpcAt(npcs.AddNpc(39, kStatueKind, "statue"));
  Tvr_NPC& first = *npcs.NpcAt(npcs.AddNpc(38, kStatueKind, "statue"));
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(first.FFigure, 0) << "not on map 2800";
  w.men.MyRole->SetMapId(2800);
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(first.FFigure, 41385);
  EXPECT_EQ(second.FFigure, 41378);
  // The manager is a local object, so the global must stop pointing at it before the test returns.
  npcs.Clear();
  vr_NPCManager = nullptr;
  // Empty: nothing; shorter than a record: refused.
  EXPECT_TRUE(Send(PayloadBuilder().Byte(67)));
  // A whole record is 3 x 45 = 135 bytes. These 100 bytes hold two full entries, but they are
  // refused and the stored names stay.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(67).Fill(100, 1)));
  EXPECT_EQ(w.stage.FStatueRecords[0].Name, G("冠军"));
}

// A result for another player's id is read to its end and counts as handled, but gives no notice.
// The last byte decides for the own id: 1 is success, 0 is failure.
TEST_F(ServiceStates, RedemptionResultsOnlyForTheOwnId) {
  auto kind2 = [](int32_t Id, uint8_t Result) {
    return std::string(PayloadBuilder().Byte(68).Byte(2).Int(Id).Int(1).Word(2).LText("ab").Int(3).Int(4).Byte(Result));
  };
  ASSERT_TRUE(Send(kind2(kSuitorId, 1)));
  EXPECT_TRUE(w.Notices().empty());
  ASSERT_TRUE(Send(kind2(kOwnId, 1)));
  ASSERT_TRUE(Send(kind2(kOwnId, 0)));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{G("兑换成功！"), G("兑换失败！")}));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(68).Byte(2).Int(-3)));
}

TEST_F(ServiceStates, InnerPillRecordAndStrengthening) {
  std::string record(29, '\0');
  record[4] = 3;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(2).Raw(record)));
  EXPECT_EQ(w.stage.FInnerPill[4], 3);
  struct Row {
    uint8_t A, B, Stored;
    const char* Notice;
  };
  // The second byte lands in byte 17 of the record even when the strengthening failed, as the row
  // with 7 shows. 242 is still stored as it is, while 243 becomes 0.
  for (const Row r : {Row{1, 243, 0, "强化成功"}, Row{1, 242, 242, "强化成功"}, Row{2, 7, 7, "强化失败"}}) {
    w.ClearNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(8).Byte(r.A).Byte(r.B)));
    EXPECT_EQ(w.stage.FInnerPill[17], r.Stored) << int(r.B);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{G(r.Notice)});
  }
  // The effect value follows the level only while the pill window shows.
  auto* page = new TPell_NormalForm(3);
  vr_PellNormalForm = page;
  page->Visible = 1;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(3).Word(250)));
  EXPECT_EQ(w.stage.FInnerPill[5], 250);
  // The level 250 is shown as level 2 and 50%, and its effect here is 2 x 6 + 5 = 17.
  EXPECT_EQ(w.stage.FInnerPill[7], 2 * 6 + 5);
  ASSERT_EQ(page->FInfoLines.size(), 4u) << "the page is filled again";
  EXPECT_EQ(page->FInfoLines[1].Text, G("内丹等级:") + "2" + G("级") + "50%");
  // An effect past its byte is refused before the level is stored.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(69).Byte(3).Word(5000)));
  EXPECT_EQ(w.stage.FInnerPill[5], 250);
  // The value is kept low byte first: of 0x01020304, the 4 goes to byte 8 and the 1 to byte 11.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(4).Int(0x01020304)));
  EXPECT_EQ(w.stage.FInnerPill[8], 4);
  EXPECT_EQ(w.stage.FInnerPill[11], 1);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(69).Byte(1).Byte(3)));
}

TEST_F(ServiceStates, StatusIconsOverMen) {
  Tvr_Man& suitor = *w.men.ManAt(w.men.IndexOfId(kSuitorId));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(7).Int(kSuitorId).Int(4242)));
  EXPECT_EQ(suitor.FStatusIcons[0].On, 1);
  // Records before a slot past 7 stay applied.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(69).Byte(5).Int(kSuitorId).Byte(6).Byte(1).Int(kSuitorId).Byte(7).Byte(1)));
  EXPECT_EQ(suitor.FStatusIcons[6].On, 1);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(5).Int(kSuitorId).Byte(0).Byte(0)));
  EXPECT_EQ(suitor.FStatusIcons[0].On, 0);
  w.Requests();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(69).Byte(6).Byte(1)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(49).Byte(175).Byte(2)});
}

}  // namespace service_states_test

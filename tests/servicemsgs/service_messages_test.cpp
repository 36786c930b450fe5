// Message 189 over the real dispatcher: resource areas and the radar,
// advanced skills and practice, item restoring, the repair window between two
// players, the alchemy furnace's refining rule and the probe answer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill_repair.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "features/professions/radar.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/service_world.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/now_time.h"

namespace service_messages_test {

using vdtest::PayloadBuilder;

// A payload's player id decides between the branches under test: 500 is the own player, 777 the
// other player the fixture adds, whose name 小李 the notices quote.
constexpr int32_t kOwnId = 500;
constexpr int32_t kOtherId = 777;
constexpr uint16_t kSword = 30001;

// The literals here are UTF-8, while the client holds its texts as GBK bytes. An expected Chinese
// name or notice has to pass through this conversion, or the comparison fails on the bytes even
// when the text is right.
std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

class ServiceMessages : public ::testing::Test {
 protected:
  ServiceMessages() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.AddPlayer(kOtherId, G("小李"));
    w.UseNamedItems({{kSword, "青钢剑", 9}});
  }
  // The payload begins with the sub-code, since the message code 189 is passed apart from it. True
  // means the message was handled, which includes being dropped on purpose; false means it was
  // refused, for example because it was cut short or a value was out of range.
  bool Send(const std::string& Payload) { return w.Send(189, Payload); }
  vdtest::ServiceWorld w;
};

// An unknown sub-code counts as handled and leaves no notice. An empty payload fails instead,
// because there is not even a sub-code byte to read.
TEST_F(ServiceMessages, UnknownSubCodesAreDroppedAndAnEmptyPayloadIsARangeError) {
  EXPECT_FALSE(Send(""));
  for (uint8_t sub : {0, 18, 39, 64, 70, 75, 200}) EXPECT_TRUE(Send(std::string(1, char(sub)))) << int(sub);
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(ServiceMessages, ExplorationMakesTheRadarAndItsSignalNeedsOne) {
  // Without a radar the signal level has nowhere to go: dropped.
  EXPECT_TRUE(Send(PayloadBuilder().Byte(5).Byte(3)));
  EXPECT_EQ(vr_Radar, nullptr);
  // The clock is set before the message because the radar keeps the current time as its start;
  // 4242 must come back in FStart.
  vr_NowTime = 4242;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1).Byte(1).Byte(2).Byte(7).Word(31)));
  ASSERT_NE(vr_Radar, nullptr);
  EXPECT_EQ(vr_Radar->FDistanceLevel, 2);
  EXPECT_EQ(vr_Radar->FResourceId, 31);
  EXPECT_EQ(vr_Radar->FStart, 4242u);
  EXPECT_EQ((std::array<int32_t, 2>{vr_Radar->FArrowX, vr_Radar->FArrowY}), (std::array<int32_t, 2>{4, 29}));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(5).Byte(9)));
  EXPECT_EQ(vr_Radar->FDistanceLevel, 9);
  // Result 1 cut short changes nothing.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(1).Byte(1).Byte(4).Byte(3)));
  EXPECT_EQ(vr_Radar->FDistanceLevel, 9);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1).Byte(3)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("你目前的资源区已经有3个了 不能在探勘了")});
}

// The area number 66 is sent in each row, yet it is stored only when the id is the own one and the
// result is 1. For another player the grant gives just a notice with his name.
TEST_F(ServiceMessages, WorkAreaGrantsByPlayerAndResult) {
  struct Row {
    int32_t Id;
    uint8_t Result;
    const char* Notice;
    uint16_t OwnArea;
  };
  const Row rows[] = {
      {kOtherId, 1, "小李已被授权使用此资源区", 0},
      {kOwnId, 1, "你已被授权在此资源区工作", 66},
      {kOtherId, 2, "人数已满 授权失败", 0},
      {kOtherId, 3, "被授权人技能不足 授权失败", 0},
      {kOtherId, 4, "对方在别的资源区已被授权 一个人只能被授权一个工作区", 0},
  };
  for (const Row& r : rows) {
    // Cleared for each row, because the 66 stored by the own grant would otherwise still stand in
    // the rows after it.
    w.role.FWorkAreaId = 0;
    w.ClearNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(3).DWord(r.Id).Byte(r.Result).Word(66)));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{G(r.Notice)}) << r.Notice;
    EXPECT_EQ(w.role.FWorkAreaId, r.OwnArea) << r.Notice;
  }
}

// The payload is an area number followed by worker ids up to its end. Five ids meet four slots, so
// 805 is not stored in the area, but his name 戊 is still listed. 802 to 804 are stored although no
// such players were added, and for that reason they give no names.
TEST_F(ServiceMessages, AreaWorkersFillFourSlotsAndListEveryKnownName) {
  w.AddPlayer(801, G("甲"));
  w.AddPlayer(805, G("戊"));
  auto* manager = new TMarn_ItemNpcManager();
  vr_ItemNpcManager = manager;
  TMarn_ItemNpc& area = *manager->ObjectAt(manager->AddObject(12, TMarn_ItemNpc::kWorkArea, 0, 0, 1, 1));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(9).Word(12).DWord(801).DWord(802).DWord(803).DWord(804).DWord(805)));
  EXPECT_EQ(area.FWorkers, (std::array<int32_t, 4>{801, 802, 803, 804}));
  ASSERT_NE(vr_PermitWorkerForm, nullptr);
  EXPECT_EQ(vr_PermitWorkerForm->FNames, (std::vector<std::string>{G("甲"), G("戊")}));
  EXPECT_EQ(vr_PermitWorkerForm->Visible, 1);
  // An area not placed stores nothing; the list still shows the names.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(9).Word(13).DWord(805)));
  EXPECT_EQ(area.FWorkers[0], 801);
  // The name list is built anew by each message: 甲 from the earlier one is gone, and 戊 stands
  // alone.
  EXPECT_EQ(vr_PermitWorkerForm->FNames, std::vector<std::string>{G("戊")});
}

// Records are stored as they are read, so the refusal at the 17th does not undo the first 16. The
// last one kept comes from k = 15: group 16 and experience 1000 + 15 = 1015.
TEST_F(ServiceMessages, AdvancedSkillTableHoldsSixteenRecords) {
  PayloadBuilder b;
  b.Byte(4);
  for (int k = 0; k < 17; ++k) b.Byte(k + 1).Byte(2).Word(100 + k).DWord(1000 + k);
  EXPECT_FALSE(Send(b)) << "a 17th record";
  EXPECT_EQ(w.role.FWorkSkillsB[15].Group, 16);
  EXPECT_EQ(w.role.FWorkSkillsB[15].Experience, 1015);
  // Removing one closes the table up.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(7).Byte(1).Byte(2)));
  EXPECT_EQ(w.role.FWorkSkillsB[0].Group, 2);
  EXPECT_EQ(w.role.FWorkSkillsB[15].Group, 0);
}

// The new level, experience and essence are stored whether or not the practice goes on. The
// essence sent decides the rest: 39 stops the practice and gives the notice, 40 lets it run on.
TEST_F(ServiceMessages, PracticeResultStopsBelowFortyEssence) {
  struct Row {
    uint16_t Jing;
    bool Stops;
  };
  for (const Row r : {Row{39, true}, Row{40, false}, Row{0, true}}) {
    // The record sits in slot 3 so that it has to be found by its group 5 and second value 2. It
    // is written again for each row because the message before raised it to level 11.
    w.role.FWorkSkillsB[3] = {5, 2, 10, 100};
    // 77 is just a nonzero mark: a stopped practice must set the tick to 0, and a running one must
    // leave it alone.
    w.professions.FPracticeTick = 77;
    w.ClearNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(8).Byte(5).Byte(2).Byte(11).DWord(250).Word(r.Jing)));
    EXPECT_EQ(w.role.FWorkSkillsB[3].Level, 11);
    EXPECT_EQ(w.role.FWorkSkillsB[3].Experience, 250);
    EXPECT_EQ(w.role.FEssence, r.Jing);
    EXPECT_EQ(w.professions.FPracticeTick, r.Stops ? 0u : 77u) << r.Jing;
    EXPECT_EQ(w.Notices(), r.Stops ? std::vector<std::string>{G("精不足 无法修炼")} : std::vector<std::string>{});
  }
  // With cursor kind 6 a practice that goes on also gives a notice. The row with 40 essence above
  // went on in silence.
  w.cursor.Kind = 6;
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(8).Byte(5).Byte(2).Byte(11).DWord(250).Word(80)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("进阶技能 修练中...")});
}

// This table is taken whole or not at all, unlike the advanced skills of sub-code 4. The eleventh
// record has k = 10, hence level 11 and value 100. A single record is refused, and slot 0 keeps
// its level 1 instead of taking the 9.
TEST_F(ServiceMessages, BasicWorkSkillsNeedAllElevenRecords) {
  PayloadBuilder b;
  b.Byte(37);
  for (int k = 0; k < 11; ++k) b.Byte(k + 1).DWord(10 * k);
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(w.role.FWorkSkillsC[10].Level, 11);
  EXPECT_EQ(w.role.FWorkSkillsC[10].Value, 100);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(37).Byte(9).DWord(1)));
  EXPECT_EQ(w.role.FWorkSkillsC[0].Level, 1) << "nothing changed";
}

TEST_F(ServiceMessages, RestoringTakesTheChosenItemAndGivesTheRecords) {
  w.role.AddBagItem(kSword, 3, 9, 0);
  w.professions.FRestoreList = {{kSword, 3, 9, 1, 0, "sword"}};
  w.professions.FRestoreChoice = 0;
  // The payload carries two item records, both swords. The bag goes from one entry to none as the
  // chosen item is taken, then to two; a count of 3 would mean that the old item had stayed.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(10).Byte(1).Word(kSword).Word(0).Byte(9).Word(kSword).Word(1).Byte(9)));
  EXPECT_EQ(w.role.CountItemEntries(kSword), 2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("还原成功")});
  // An entry outside the list is refused before anything changes.
  w.professions.FRestoreChoice = 4;
  w.ClearNotices();
  EXPECT_FALSE(Send(PayloadBuilder().Byte(10).Byte(2).Word(kSword).Word(5).Byte(9)));
  EXPECT_EQ(w.role.CountItemEntries(kSword), 2);
  EXPECT_TRUE(w.Notices().empty());
}

// Sub-code 11 opens the window and the later ones fill it: 12 the item, 13 the crystals, 15 the
// given items, 16 the money. Sub-code 14 takes a crystal out again. The last byte of 13 and the
// first of 15 choose the action: 1 places, while 2 breaks off the repair for 13 and removes the
// item for 15.
TEST_F(ServiceMessages, RepairWindowFromInvitationToTheEnd) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(11).DWord(kOtherId).DWord(0)));
  ASSERT_NE(vr_HighLevelSkillRepair, nullptr);
  EXPECT_TRUE(vr_HighLevelSkillRepair->Visible);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("小李要修复你的物品")});
  ASSERT_TRUE(Send(PayloadBuilder().Byte(12).Word(kSword).Word(1).Byte(9).Byte(1)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(13).Word(31000).Word(0).Byte(1).Byte(1)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Byte(1).Word(31001).Word(0).Byte(1).Byte(1)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(16).DWord(25)));
  // This reference is good only until the message that breaks off the repair. After it the test
  // looks at the global pointer alone, which is then null.
  Ttolv_HighLevelSkillRepair& form = *vr_HighLevelSkillRepair;
  auto first = [](const TMarn_Grid* Grid) { return Grid->Lists[0][0].ItemId; };
  EXPECT_EQ(first(form.FItemCell), kSword);
  EXPECT_EQ(first(form.FCrystalGrid), 31000);
  EXPECT_EQ(first(form.FGivenGrid), 31001);
  EXPECT_EQ(form.FMoneyEditor->Text, "25");
  ASSERT_TRUE(Send(PayloadBuilder().Byte(14).Word(31000).Word(0).Byte(1)));
  EXPECT_EQ(first(form.FCrystalGrid), 0);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Byte(2).Word(31001).Word(0).Byte(1).Byte(1)));
  EXPECT_EQ(first(form.FGivenGrid), 0);
  // A negative second field is a range error.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(11).DWord(kOtherId).DWord(-1)));

  // The other side broke off: the window closes and the flags clear.
  w.professions.FTargetUsed = 1;
  w.professions.FTargetSelf = 1;
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(13).Word(31000).Word(0).Byte(1).Byte(2)));
  EXPECT_EQ(vr_HighLevelSkillRepair, nullptr);
  EXPECT_EQ(w.professions.FTargetUsed, 0);
  EXPECT_EQ(w.professions.FTargetSelf, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("对方已取消要修复")});
}

// Result 1 keeps the window open; 2 and 3 close it. FTargetUsed picks the wording for the other
// player's answers, as the first two rows show with the same id and result. When the id is the own
// one, the window closes without a notice.
TEST_F(ServiceMessages, RepairAnswersByResultAndPlayer) {
  struct Row {
    int32_t Id;
    uint8_t Result;
    uint8_t Invited;
    const char* Notice;  // empty: none
    bool Closes;
  };
  const Row rows[] = {
      {kOtherId, 1, 1, "对方已同意要你修复", false},
      {kOtherId, 1, 0, "对方已同意要修复", false},
      {kOtherId, 2, 1, "对方已拒绝要你修复", true},
      {kOwnId, 2, 1, "", true},
      {kOtherId, 2, 0, "对方已取消要修复", true},
      {kOtherId, 3, 0, "对方断线 停止修复", true},
      {kOwnId, 3, 1, "", true},
  };
  for (const Row& r : rows) {
    // Each row opens the window again, since a closing row leaves none for the next. The notices
    // are cleared after this invitation, so that the answer's own notice is the one compared.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(11).DWord(kOwnId).DWord(0)));
    w.professions.FTargetUsed = r.Invited;
    w.ClearNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(17).DWord(r.Id).Byte(r.Result)));
    EXPECT_EQ(w.Notices(), *r.Notice ? std::vector<std::string>{G(r.Notice)} : std::vector<std::string>{})
        << int(r.Result) << " " << r.Id;
    EXPECT_EQ(vr_HighLevelSkillRepair == nullptr, r.Closes) << int(r.Result) << " " << r.Id;
  }
}

// The base class builds the world first, and only then is the furnace window opened in it. The
// member is a reference to the window that Open returns, so the tests do not read it after calling
// Close.
class FurnaceRefining : public ServiceMessages {
 protected:
  FurnaceRefining() : stove(Ttolv_GoldStoveForm::Open()) {
    vdtest::ReceiveAlchemy(2, 0, 0);
    w.role.FStrength = 100;
    w.professions.FStoveGrade = 3;
    w.professions.FPorterHired = 1;
    w.professions.FStoveCount = 5;
    stove.FLastRequestTime = 99;
    w.cursor.SetKind(7);
    // Empties the queue of sent requests, so that the first count in a test starts from zero.
    w.Requests();
  }
  std::string Result(uint16_t Id, uint8_t Count) {
    return PayloadBuilder().Byte(36).Word(Id).Word(0).Byte(9).Byte(Count);
  }
  // The refining requests sent since the last call.
  size_t Refinings() {
    size_t n = 0;
    // A refining request begins with the bytes 0xA0 and 29. The cast is needed because a plain
    // char may be signed, and 0xA0 would then compare as a negative number. Reading the requests
    // also empties the queue, so a second call counts only newer ones.
    for (const std::string& r : w.Requests()) n += r.size() >= 2 && uint8_t(r[0]) == 0xA0 && r[1] == 29 ? 1 : 0;
    return n;
  }
  Ttolv_GoldStoveForm& stove;
};

// The money needed depends on both grade and mode. At grade 3 in mode 2 the limit is exactly 420:
// 419 stops and 420 goes on. At grade 4, 469 is too little in mode 2 while 320 is enough in mode
// 1. The mode 3 row goes on with no money.
TEST_F(FurnaceRefining, AHiredServantStopsWhenTheMoneyRunsShort) {
  struct Row {
    uint8_t Grade, Mode;
    uint32_t Money;
    bool Stops;
  };
  const Row rows[] = {{3, 2, 419, true}, {3, 2, 420, false}, {1, 1, 219, true},
                      {4, 2, 469, true}, {4, 1, 320, false}, {2, 3, 0, false}};
  for (const Row& r : rows) {
    w.professions.FStoveGrade = r.Grade;
    vdtest::ReceiveAlchemy(r.Mode, 0, 0);
    w.role.FMoney = r.Money;
    stove.FRepeatReady = 0;
    stove.FLastRequestTime = 99;
    w.ClearNotices();
    // Counted afresh for each row, because the two swords from every earlier row stay in the bag.
    const int32_t before = w.role.CountItemEntries(kSword);
    ASSERT_TRUE(Send(Result(kSword, 2)));
    EXPECT_EQ(w.role.CountItemEntries(kSword), before + 2) << "the result's items arrive all the same";
    EXPECT_EQ(w.professions.FStoveCount, 5) << "a servant's run is not counted down";
    if (r.Stops) {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G("雇用仆人状态下 金钱不足")}) << r.Money;
      EXPECT_EQ(stove.FRepeatReady, 0);
      EXPECT_EQ(stove.FLastRequestTime, 0u);
      EXPECT_EQ(w.cursor.Kind, 0);
      EXPECT_EQ(Refinings(), 0u);
    } else {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G("得到青钢剑")}) << r.Money;
      EXPECT_EQ(Refinings(), 1u);
      EXPECT_EQ(stove.FRepeatReady, 1);
    }
  }
}

TEST_F(FurnaceRefining, WithoutAServantTheCountRunsDown) {
  w.professions.FPorterHired = 0;
  w.professions.FStoveCount = 2;
  // Id 0 with count 0 is a failed refining. It still uses up one of the run, so the count goes
  // from 2 to 1 and the next refining is requested.
  ASSERT_TRUE(Send(Result(0, 0)));
  EXPECT_EQ(w.professions.FStoveCount, 1);
  EXPECT_EQ(Refinings(), 1u);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("合成失败")});
  ASSERT_TRUE(Send(Result(kSword, 1)));
  EXPECT_EQ(w.professions.FStoveCount, 0);
  EXPECT_EQ(Refinings(), 0u) << "the last one ends the run";
  EXPECT_EQ(stove.FLastRequestTime, 0u);
  ASSERT_TRUE(Send(Result(kSword, 1)));
  EXPECT_EQ(w.professions.FStoveCount, 0) << "never below 0";
  // Without the window the count still runs down, and nothing refines.
  w.professions.FStoveCount = 3;
  stove.Close();
  ASSERT_TRUE(Send(Result(kSword, 1)));
  EXPECT_EQ(w.professions.FStoveCount, 2);
  EXPECT_EQ(Refinings(), 0u);
}

TEST_F(FurnaceRefining, FurnaceStateAndRequestTime) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(34).Byte(1).Word(255).DWord(5000)));
  EXPECT_EQ(w.role.FAlchemyLevel, 255);
  EXPECT_EQ(w.role.FServantKind, 1);
  EXPECT_EQ(w.role.FAlchemyExp, 5000);
  // The level travels as a word but may not pass 255, and the experience may not be negative. Both
  // refused payloads carry servant kind 2, so the 1 that remains shows that the checks come before
  // anything is stored.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(34).Byte(2).Word(256).DWord(1)));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(34).Byte(2).Word(3).DWord(-1)));
  EXPECT_EQ(w.role.FServantKind, 1) << "nothing stored";
  vr_NowTime = 777;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(35)));
  EXPECT_EQ(stove.FLastRequestTime, 777u);
  stove.Close();
  EXPECT_TRUE(Send(PayloadBuilder().Byte(35))) << "no furnace window: dropped";
}

TEST_F(ServiceMessages, TheProbeIsAnsweredAtOnce) {
  w.Requests();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(38)));
  // With braces this is a string of the two bytes 61 and 7. Parentheses would make 61 copies of
  // the byte 7.
  std::string want{61, 7};
  want += protocol::kServiceProbeText;
  want.append(6, '\0');
  // Two leading bytes and six zero bytes leave 7 for the probe text. A text of another length
  // fails here, before the requests are compared.
  ASSERT_EQ(want.size(), 15u);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{want});
}

}  // namespace service_messages_test

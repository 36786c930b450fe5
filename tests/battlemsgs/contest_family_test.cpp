// Message 169's contest family: result texts, fills of the open query
// windows only, the NPC contest summary and the role picks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/contest_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/sivo_select_npc_role.h"
#include "windows/social/wugon_race_form.h"
#include "world/scene/scene_ctrl.h"

namespace battlemsgs_contests {

using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// One message and the complete list of notices it must leave; an empty list means that the client
// takes the message and says nothing.
struct ResultRow {
  std::string payload;
  Lines notices;
};

// The rows run one after another in the same world, and each expected list is compared whole. A
// silent row such as 3/9/5 therefore also fails if a notice of the row before it is still counted.
TEST(ContestResults, SignUpCancelAndTeamResultsShowTheirTextsOnly) {
  vdtest::ContestWorld w;
  // The first byte is the sub-code and the last one the result. What stands between them is passed
  // over in the label below; for sub-code 8 it is a word with the school's id.
  const std::vector<ResultRow> rows = {
      {PayloadBuilder().Byte(3).Byte(9).Byte(0), {GBK("您的实战不满足要求, 报名失败")}},
      {PayloadBuilder().Byte(3).Byte(9).Byte(4), {GBK("已经报名过")}},
      {PayloadBuilder().Byte(3).Byte(9).Byte(5), {}},
      {PayloadBuilder().Byte(4).Byte(0).Byte(0), {}},
      {PayloadBuilder().Byte(4).Byte(0).Byte(2), {GBK("取消报名成功")}},
      {PayloadBuilder().Byte(12).Byte(6), {GBK("小队名字已有人使用")}},
      {PayloadBuilder().Byte(12).Byte(7), {}},
      {PayloadBuilder().Byte(13).Byte(3), {GBK("找不到")}},
      {PayloadBuilder().Byte(5).Byte(0).Byte(0), {GBK("目前未办比赛或报名结束")}},
      {PayloadBuilder().Byte(8).Word(23).Byte(0), {GBK("未有比赛或查无此人")}},
  };
  for (const ResultRow& row : rows) {
    w.Receive169(row.payload);
    // The casts make the label print numbers instead of raw characters, so the last row is
    // reported as 8/0.
    EXPECT_EQ(w.Notices(), row.notices) << int(row.payload[0]) << "/" << int(row.payload.back());
  }
  // Sub-code 3 needs two bytes after it. With only one the read runs past the end, and the next
  // line checks that no text was shown before the error.
  EXPECT_THROW(w.Receive169(PayloadBuilder().Byte(3).Byte(0)), vd::RangeError);
  EXPECT_TRUE(w.Notices().empty());
}

TEST(ContestResults, QueriesFillOnlyAnOpenWindowOfTheSameSchool) {
  vdtest::ContestWorld w;
  const std::string topEight = PayloadBuilder().Byte(5).Byte(0).Byte(3).LText("A").LText("B");
  w.Receive169(topEight);  // no window: dropped
  // The same payload is sent once more after the form is registered and its global is set, so the
  // lines come from the second message alone.
  auto* race = new Tvr_WugonRaceForm();
  MenuHandler->RegisterForm(race);
  vr_WugonRaceForm = race;
  w.Receive169(topEight);
  EXPECT_EQ(race->FLines, (Lines{GBK("前八强名单"), "  A", "  B"}));
  // Result 4 replaces the list of names instead of adding to it, which is why the new title is
  // found at the front.
  w.Receive169(PayloadBuilder().Byte(5).Byte(0).Byte(4).LText("A").Byte(3).Byte(1));
  EXPECT_EQ(race->FLines.front(), GBK("比赛成绩"));

  auto* school = new Tvr_FactionRaceForm();
  MenuHandler->RegisterForm(school);
  vr_FactionRaceForm = school;
  school->FSchoolId = 23;
  // The word after the sub-code is compared with FSchoolId: 24 against 23 leaves the window empty,
  // while 23 below fills it. The two bytes after the name are the wins and the losses, here 1 and
  // 2.
  w.Receive169(PayloadBuilder().Byte(8).Word(24).Byte(3).LText("X").Byte(1).Byte(2));
  EXPECT_TRUE(school->FLines.empty()) << "another school's results";
  w.Receive169(PayloadBuilder().Byte(8).Word(23).Byte(3).LText("X").Byte(1).Byte(2));
  EXPECT_EQ(school->FLines, (Lines{GBK("比赛成绩"), GBK("选手 ") + "X", GBK("  1 胜 2 负")}));
}

TEST(ContestResults, TheNpcContestSummaryReadsExactlyAsQuoted) {
  vdtest::ContestWorld w;
  auto* npc = new Tsivo_NpcRaceForm();
  MenuHandler->RegisterForm(npc);
  vr_NpcRaceForm = npc;
  // This line is here to be lost: each summary must clear the window before it writes.
  npc->AddLine("old");
  // The two words go into the text as decimal numbers. With no names after them the heading of the
  // name list is left out too; the next message has two names and gets it.
  w.Receive169(PayloadBuilder().Byte(20).Word(7).Word(3));
  EXPECT_EQ(npc->FLines, (Lines{GBK("已经办 7几届"), GBK("  材3几届")}));
  w.Receive169(PayloadBuilder().Byte(20).Word(8).Word(0).LText("Tom").LText("Ann"));
  EXPECT_EQ(npc->FLines, (Lines{GBK("已经办 8几届"), GBK("  材0几届"), GBK("前八强名单"), GBK("队员: ") + "Tom",
                                GBK("队员: ") + "Ann"}));
  w.Receive169(PayloadBuilder().Byte(18).LText("Kim"));
  EXPECT_EQ(npc->FLines, (Lines{GBK("团队的成员"), GBK("队员: ") + "Kim"}));
}

// Builds a sub-code followed by five-byte entries, a four-byte id and a state byte, so three
// entries give 16 bytes. Sub-code 24 has one more byte before its entries, which skipByte adds;
// without it every id would be read one byte off.
PayloadBuilder Picks(uint8_t sub, const std::vector<std::pair<int32_t, uint8_t>>& entries, bool skipByte = false) {
  PayloadBuilder p;
  p.Byte(sub);
  if (skipByte) p.Byte(0);
  for (auto [id, state] : entries) p.Int(id).Byte(state);
  return p;
}

TEST(ContestPicks, OneNamedEntryOfTenOpensTheChoiceRestricted) {
  vdtest::ContestWorld w;
  std::vector<std::pair<int32_t, uint8_t>> ten(10, {0, 0});
  // An id of 0 marks an empty entry. Only index 3 has a name, and it must arrive in slot 3, not in
  // the first free one.
  ten[3] = {77, 5};
  w.Receive169(Picks(21, ten));
  ASSERT_NE(vr_SelectNpcRole, nullptr);
  EXPECT_EQ(vr_SceneCtrl->ContestPickSlots[3].ManId, 77);
  EXPECT_EQ(vr_SceneCtrl->ContestPickSlots[3].Role, 5);
  EXPECT_EQ(vr_SelectNpcRole->FSolo, 1);
}

TEST(ContestPicks, StatesGoToTheSlotOfTheirIdAndReplacementClearsAllTen) {
  vdtest::ContestWorld w;
  auto& slots = vr_SceneCtrl->ContestPickSlots;
  slots[0] = {11, 1};
  slots[4] = {22, 1};
  // Entries are matched by id, not by position: 22 is found in slot 4 and 11 in slot 0. Id 99 is
  // in no slot, but its five bytes must still be read, or the entry of 11 behind it would be
  // misread.
  w.Receive169(Picks(22, {{22, 9}, {99, 4}, {11, 3}}));
  EXPECT_EQ(slots[4].Role, 9);
  EXPECT_EQ(slots[0].Role, 3) << "an entry in no slot is consumed";
  // Sub-code 24 replaces the whole set, so a message without entries empties all ten slots.
  w.Receive169(Picks(24, {}, true));
  for (const auto& s : slots) EXPECT_EQ(s.ManId, 0);
  w.Receive169(Picks(24, {{5, 2}, {6, 3}}, true));
  EXPECT_EQ(slots[1].ManId, 6);
  EXPECT_EQ(vr_SelectNpcRole, nullptr) << "sub-code 24 opens no window";
  // One entry more than there are slots; the eleventh must be refused and not written past the
  // end.
  std::vector<std::pair<int32_t, uint8_t>> eleven(11, {1, 1});
  EXPECT_THROW(w.Receive169(Picks(24, eleven, true)), vd::RangeError);
}

TEST(ContestPicks, ATakenRoleIsToldInColourTwoAndRole37IsARangeError) {
  vdtest::ContestWorld w;
  w.Receive169(PayloadBuilder().Byte(23).Byte(36));
  ASSERT_EQ(w.world.noteForm.FNotices.size(), 1u);
  EXPECT_EQ(w.world.noteForm.FNotices[0].ColourIndex, 2);
  // Roles are counted from 1 in the message and from 0 in the table, so role 36 is entry 35. This
  // is also why both 37 and 0 are range errors below.
  EXPECT_EQ(w.Notices(), (Lines{GBK("匡拒 ") + NpcContestRoles()[35].Name + GBK("失败,已有人使用")}));
  EXPECT_THROW(w.Receive169(PayloadBuilder().Byte(23).Byte(37)), vd::RangeError);
  EXPECT_THROW(w.Receive169(PayloadBuilder().Byte(23).Byte(0)), vd::RangeError);
  EXPECT_TRUE(w.Notices().empty());
}

}  // namespace battlemsgs_contests

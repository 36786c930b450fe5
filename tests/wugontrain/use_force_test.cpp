// The internal-force window: the optional rows by the learned arts, each
// row's checks with its request bytes, the scripture row's cost and the
// acupoint row's pick; and the martial-art record list.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/activities/marn_record_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/wugon_train_fixtures.h"
#include "ui/scroll_bar.h"
#include "world/own/role.h"

namespace use_force_test {

using vdtest::OwnSkills;
using vdtest::P;
using vdtest::TrainWorld;

// Gives each test its own world and frees the window that the test leaves open. The destructor
// body runs before the member w is destroyed, so the form goes while the world it is registered
// with still exists. Deleting a null pointer does nothing, so a test whose window has closed
// itself needs no special case.
class UseForce : public ::testing::Test {
 protected:
  ~UseForce() override { delete vr_UseForce; }
  TMarn_UseForce& Open() {
    vr_UseForce = new TMarn_UseForce();
    w.menus.RegisterForm(vr_UseForce);
    vr_UseForce->CountUses();
    return *vr_UseForce;
  }
  // The serial is read when this is called, so the tests build the expected bytes after the row
  // has been used, not before.
  std::string Force(int32_t Kind) {
    return P().Byte(98).Byte(Kind).Serial().Check().Build(w.sender.GetSerial());
  }
  TrainWorld w;
};

TEST_F(UseForce, OptionalRowsFollowTheLearnedArts) {
  struct Row {
    uint16_t scripture, manual;
    int32_t count, scriptureRow, acupointRow;
  };
  // Art 1002 adds its row from level 50 and art 3843 from level 10; 100 marks a row that is
  // absent. The scripture row takes number 8 first, so the acupoint row is 9 beside it and 8
  // alone. The count starts at 7 and grows by one per optional row, so it is not the highest row
  // number plus one: a single optional row gives count 8 and row number 8.
  for (const Row& r : {Row{49, 10, 8, 100, 8}, Row{50, 9, 8, 8, 100}, Row{50, 10, 9, 8, 9}, Row{0, 0, 7, 100, 100}}) {
    SCOPED_TRACE(std::to_string(r.scripture) + " " + std::to_string(r.manual));
    w.role.FSkills = {};
    if (r.scripture) OwnSkills(w.role).Art(1002, r.scripture);
    if (r.manual) OwnSkills(w.role).Art(3843, r.manual);
    TMarn_UseForce& f = Open();
    EXPECT_EQ(f.FRowCount, r.count);
    EXPECT_EQ(f.FScriptureRow, r.scriptureRow);
    EXPECT_EQ(f.FAcupointRow, r.acupointRow);
    EXPECT_EQ(w.menus.FModalForm, &f);
    // Open overwrites vr_UseForce, so the old form must be freed here or it would leak on the next
    // round.
    delete vr_UseForce;
  }
  // The acupoint row as row 8 lies at y 240.
  w.role.FSkills = {};
  OwnSkills(w.role).Art(1002, 49).Art(3843, 10);
  TMarn_UseForce& f = Open();
  EXPECT_EQ(f.RowAt(f.Left + 150, f.Top + 245), 8);
  EXPECT_EQ(f.RowAt(f.Left + 150, f.Top + 265), -1);
}

TEST_F(UseForce, ScriptureCostByLevel) {
  // From level 50 the cost falls in steps of 10 as the level rises, down to 10 at level 100; 49
  // and 101 on either side cost nothing.
  const std::pair<int32_t, int32_t> costs[] = {{49, 0}, {50, 60}, {59, 60}, {60, 50}, {75, 40},
                                               {89, 30}, {99, 20}, {100, 10}, {101, 0}};
  for (const auto& [level, need] : costs) EXPECT_EQ(TMarn_UseForce::ScriptureNeed(level), need) << level;
}

TEST_F(UseForce, EachRowWithItsChecksAndRequest) {
  struct Row {
    const char* name;
    std::function<void(TrainWorld&)> setup;
    int32_t row;
    // A null notice means that the row must raise none; otherwise the text need only be the start
    // of the single notice raised.
    const char* notice;
    std::string request;  // empty: none; "F<kind>": the internal-force request
  };
  // For K = 100 and a maximum of 300 the need is 100 x 300 / 300 = 100, so 99 is refused and 100
  // passes. The scripture art stands at level 75 and costs 40, which is why 39 falls short.
  const std::vector<Row> rows = {
      {"restore 精", [](auto&) {}, 0, nullptr, "F2"},
      {"restore 神", [](auto&) {}, 2, nullptr, "F4"},
      {"internal injury without an inner art", [](auto& w) { w.role.FArtSlots[5] = 0; }, 3,
       "请在武功灯笼先指定使用内功", ""},
      {"internal injury below K x max / 300", [](auto& w) { OwnSkills(w.role).Force(99, 300, 100); }, 3, "内力不足", ""},
      {"internal injury at K x max / 300", [](auto& w) { OwnSkills(w.role).Force(100, 300, 100); }, 3, nullptr, "F6"},
      {"K of 0 always passes", [](auto& w) { OwnSkills(w.role).Force(0, 300, 0); }, 5, nullptr, "F7"},
      {"expel poison", [](auto&) {}, 6, nullptr, "F8"},
      {"light foot without inner force", [](auto& w) { w.role.FInnerForce = 0; }, 4, "内力不足", ""},
      {"light foot below level 10", [](auto& w) { w.role.FBasicSkills[7].Level = 9; }, 4, "轻功等级不足", ""},
      {"light foot", [](auto&) {}, 4, nullptr, "F5"},
      {"light foot with art 1305", [](auto& w) { w.role.FArtSlots[7] = 1305; }, 4, nullptr,
       std::string{static_cast<char>(0x99), 43}},
      {"scripture without its art set", [](auto& w) { w.role.FArtSlots[5] = 1; }, 8, "请先指定使用", ""},
      {"scripture short of inner force", [](auto& w) { w.role.FInnerForce = 39; }, 8, "内力需要 40 以上", ""},
      {"acupoint row below level 10 of 3803",
       [](auto& w) {
         // Slot 1 is overwritten, so art 3843 is given again afterwards to keep the acupoint row
         // on offer as row 9.
         w.role.FSkills[1].SkillId = 3803;
         w.role.FSkills[1].Level = 9;
         OwnSkills(w.role).Art(3843, 10);
       },
       9, "10级以上才能使用", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each case starts from the same arts, slots and force, and its setup then changes only what
    // it tests.
    w.role.FSkills = {};
    OwnSkills(w.role)
        .Art(1002, 75)
        .Art(3843, 10)
        .Art(2708, 10)
        .Basic(7, 10)
        .Equip(5, 1002)
        .Equip(6, 2708)
        .Force(200, 300, 0);
    // The art 1305 case fills this slot and the chain above equips only 5 and 6, so without the
    // reset it would carry over into later cases.
    w.role.FArtSlots[7] = 0;
    r.setup(w);
    TMarn_UseForce& f = Open();
    // Drops whatever setup and opening produced, so the checks below see only the effects of
    // UseRow.
    w.Requests();
    w.ClearNotices();
    f.UseRow(r.row);
    const std::vector<std::string> notices = w.Notices();
    if (r.notice) {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].rfind(platform::Utf8ToGbk(r.notice), 0), 0u) << notices[0];
    } else {
      EXPECT_TRUE(notices.empty());
    }
    std::string expected = r.request;
    // "F6" becomes Force(6). Only one digit is read, so kinds 10 and 11 have tests of their own.
    // The art 1305 request starts with 0x99, not 'F', and is compared as it stands.
    if (!expected.empty() && expected[0] == 'F') expected = Force(expected[1] - '0');
    EXPECT_EQ(w.Requests(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
    // This holds for refused rows too, so f must not be used after UseRow.
    EXPECT_EQ(vr_UseForce, nullptr) << "every row but the pick closes the window";
    w.Queues();
  }
}

TEST_F(UseForce, TheScriptureRowSpendsItsInnerForce) {
  OwnSkills(w.role).Art(1002, 75).Equip(5, 1002).Force(100, 300);
  TMarn_UseForce& f = Open();
  f.UseRow(f.FScriptureRow);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Force(11)});
  // Level 75 costs 40, so 100 drops to 60 on the role as the request goes out.
  EXPECT_EQ(w.role.FInnerForce, 60);
}

TEST_F(UseForce, TheAcupointPickSendsKindTenWithTheTarget) {
  OwnSkills(w.role).Art(3843, 10).Art(2708, 10).Equip(5, 3843).Equip(6, 2708).Force(100, 300);
  TMarn_UseForce& f = Open();
  ASSERT_EQ(f.FAcupointRow, 8);
  // Using this row sends nothing yet: the window hides but stays alive, and the cursor's pick
  // handler finishes the job by sending the hovered man's id and closing it.
  f.UseRow(8);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("选择需要医治内伤的人")});
  ASSERT_EQ(vr_UseForce, &f);
  EXPECT_FALSE(f.Visible);
  w.AddPlayer(70002, "Patient");
  Tvr_Man& man = w.AddManAt(70002, 120, 100);
  w.menus.FHoverObject = &man;
  ASSERT_TRUE(w.cursor.OnPick);
  auto pick = w.cursor.OnPick;  // as the cursor runs it: the pick resets the cursor
  pick(1, 0);
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{P().Byte(98).Byte(10).Serial().Check().DWord(70002).Build(w.sender.GetSerial())});
  EXPECT_EQ(vr_UseForce, nullptr);
}

TEST_F(UseForce, AClickOutsideTheRowsKeepsTheWindow) {
  TMarn_UseForce& f = Open();
  f.LeftButtonDown(0, f.Left + 20, f.Top + 85);
  EXPECT_EQ(vr_UseForce, &f);
  EXPECT_EQ(w.menus.FModalForm, &f);
}

// -- The record list -------------------------------------------------------------

class RecordList : public ::testing::Test {
 protected:
  // There is no open helper here because message 184 creates the window.
  ~RecordList() override { delete vr_RecordWugon; }
  TrainWorld w;
};

TEST_F(RecordList, LearnedArtsAreListedAndTheOthersReported) {
  OwnSkills(w.role).Art(vdtest::kTrainSword, 90).Art(vdtest::kTrainPalm, 70);
  // The message carries levels that differ from the role's own 90 and 70, which shows that the
  // list takes its levels from the message. The art the role lacks is left out of the list and its
  // id is sent back in a 181 request.
  ASSERT_TRUE(
      w.Send(184, vdtest::RecordList184({{vdtest::kTrainSword, 88}, {vdtest::kTrainHidden, 5}, {vdtest::kTrainPalm, 60}})));
  ASSERT_NE(vr_RecordWugon, nullptr);
  EXPECT_EQ(vr_RecordWugon->FRecordNames, (std::vector<std::string>{GBK("清风剑法"), GBK("开山掌")}));
  EXPECT_EQ(vr_RecordWugon->FRecordLevels, (std::vector<uint16_t>{88, 60}));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::PayloadBuilder().Byte(0x98).Byte(181).Word(vdtest::kTrainHidden)});
  EXPECT_EQ(w.menus.FModalForm, vr_RecordWugon);
}

TEST_F(RecordList, TwelveArtsShowTenRowsAndScroll) {
  std::vector<std::pair<uint16_t, uint16_t>> records;
  for (uint16_t i = 0; i < 12; ++i) {
    OwnSkills(w.role).Art(static_cast<uint16_t>(3000 + i), i);
    records.push_back({static_cast<uint16_t>(3000 + i), i});
  }
  ASSERT_TRUE(w.Send(184, vdtest::RecordList184(records)));
  TMarn_RecordWugon& r = *vr_RecordWugon;
  EXPECT_EQ(r.FShown, 10);
  EXPECT_EQ(r.RowAt(r.Left + 20, r.Top + 75 + 21 * 9), 9);
  // Rows are 21 high from y 75, so row 9 starts at 264, and 285 is already past the ten shown.
  EXPECT_EQ(r.RowAt(r.Left + 20, r.Top + 75 + 21 * 10), -1);
  r.ScrollDown();
  r.ScrollDown();
  // Twelve records less ten visible rows leave 2 as the last top row, so the third scroll must
  // change nothing.
  r.ScrollDown();
  EXPECT_EQ(r.TopRow, 2);
  EXPECT_EQ(r.Thumb->Top, r.Thumb->MaxPos);
  // Moves the thumb by hand, so that ThumbMoved has to work the top row out from its position.
  r.Thumb->Top = r.Thumb->MinPos;
  r.ThumbMoved();
  EXPECT_EQ(r.TopRow, 0);
  r.LeftButtonDown(0, r.Left + 20, r.Top + 75 + 21 * 3);
  EXPECT_EQ(r.SelectedRow, 3);
  r.Close();
  EXPECT_EQ(vr_RecordWugon, nullptr);
  w.Queues();
}

}  // namespace use_force_test

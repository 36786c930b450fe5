// Offline practice: the listed arts, the practice requirements in their
// order and the request that sends the chosen art.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/economy/practice/pell_logout_study.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/workbench_world.h"
#include "ui/menu_handler.h"
#include "ui/pell_scroll.h"

namespace logout_study_test {

// Checks which arts may be practised offline and what choosing one sends. The requirement test
// builds a role that meets everything, spoils one value per row and compares both the result of
// CheckSkill and the exact notices. The other tests open the window, look at its list and scroll
// range, then choose an art with a click and confirm. Basic skills are numbered from 1, so their
// array index is the number less one.
constexpr uint8_t kInner = 6, kBody = 8, kDodge = 13, kParry = 14;

class LogoutStudy : public ::testing::Test {
 protected:
  LogoutStudy() {
    b.s.Items({{TPell_LogoutStudy::kToken, "练功令", 1, 1, 0, 18}, {58184, "令牌", 1, 1, 0, 18},
               {40787, "秘籍", 1, 1, 0, 18}, {64806, "抄本", 1, 1, 0, 18}, {33781, "抄本", 1, 1, 0, 18}});
  }
  // The window is registered with the menus before its own Open runs, which fills the list and
  // makes it modal.
  TPell_LogoutStudy& Open() {
    vr_PellLogoutStudy = new TPell_LogoutStudy();
    b.s.ui.menus().RegisterForm(vr_PellLogoutStudy);
    vr_PellLogoutStudy->Open();
    return *vr_PellLogoutStudy;
  }
  // Everything both requirement classes ask for.
  void Master() {
    // Several values are exact minimums, so a row fails by going one below: 887 精, 19 定力, 26999
    // 江湖历练 or a dodge level of 99.
    Tvr_Role& r = b.s.w.role;
    r.FMaxEssence = 888;
    r.FMaxQi = 8888;
    r.FMaxSpirit = 888;
    r.FCombatExp = 10000000;
    r.FSectSkillLevel = 100;
    r.FComposure = 20;
    r.FAgility = 25;
    r.FWorldExp = 27000;
    for (uint8_t k : {kInner, kBody, kDodge, kParry}) r.FBasicSkills[k - 1].Level = 100;
  }
  vdtest::WorkbenchWorld b;
};

TEST_F(LogoutStudy, EachRefusalInItsOrder) {
  struct Row {
    const char* name;
    uint16_t id;
    uint16_t level;
    uint8_t teach;
    std::function<void(Tvr_Role&)> setup;
    bool ok;
    std::vector<const char*> notices;
  };
  auto none = [](Tvr_Role&) {};
  // The result and the notices are separate: a class 1 or class 2 art that misses its requirement
  // gives a notice but still returns true when the basic-art rule passes. Rows that end in false
  // are refused for good, art 2501 without a word.
  const std::vector<Row> rows = {
      {"castrated", 1001, 10, 0, [](Tvr_Role& r) { r.FCastrated = 1; }, false, {"自宫者不能再自修此武功"}},
      {"castrated, an art closed to his learning too", 4024, 10, 0, [](Tvr_Role& r) { r.FCastrated = 1; }, false,
       {"自宫者不能再自修此武功"}},
      {"art 2501 silently", 2501, 10, 0, none, false, {}},
      // The sect transcripts the practice window reads as well.
      {"sect 21's third art", 2132, 10, 1,
       [this](Tvr_Role& r) {
         r.SetMyFactionId(21);
         b.s.GiveBag(64806, 0, 1);
       },
       true, {}},
      {"sect 13's art", 1334, 10, 1,
       [this](Tvr_Role& r) {
         r.SetMyFactionId(13);
         b.s.GiveBag(33781, 0, 1);
       },
       true, {}},
      {"class 1 of another sect, then the basic-art rule", 1051, 10, 1, none, true, {"非自身门派武功"}},
      {"class 1 of the own sect", 1051, 100, 1, [](Tvr_Role& r) { r.SetMyFactionId(10); }, true, {}},
      {"class 1 above its level cap, then the basic-art rule", 1051, 101, 1,
       [](Tvr_Role& r) { r.SetMyFactionId(10); }, true, {"武功等级过高，无法再练"}},
      {"class 1 short of 精", 1051, 100, 1,
       [](Tvr_Role& r) {
         // Without the own sect the notice would be about the sect and not about 精.
         r.SetMyFactionId(10);
         r.FMaxEssence = 887;
       },
       true, {"精最大值不够喔"}},
      {"class 1 short of 闪躲纵跃", 1051, 100, 1,
       [](Tvr_Role& r) {
         r.SetMyFactionId(10);
         r.FBasicSkills[kDodge - 1].Level = 99;
       },
       true, {"闪躲纵跃等级不足"}},
      {"class 2 short of 定力", 3900, 10, 2, [](Tvr_Role& r) { r.FComposure = 19; }, true, {"定力不足"}},
      {"class 2 short of 江湖历练", 3900, 10, 2, [](Tvr_Role& r) { r.FWorldExp = 26999; }, true, {"江湖历练不足"}},
      {"art 3972 without the online time", 3972, 10, 2, [](Tvr_Role&) { vdtest::ReceivePlayTime(71999); }, true,
       {"你在线时间还不够喔！"}},
      {"art 3801 passes at once", 3801, 10, 2, [](Tvr_Role& r) { r.FComposure = 0; }, true, {}},
      {"no base art", 1100, 10, 0, [](Tvr_Role& r) { r.FBasicSkills[kInner - 1] = {}; }, false,
       {"无符合的基本武功"}},
      {"base art too low: 60 / 3 > 39 / 2", 1100, 60, 0, [](Tvr_Role& r) { r.FBasicSkills[kInner - 1].Level = 39; },
       false, {"基本武功等级不足"}},
      {"base art just enough: 60 / 3 <= 40 / 2", 1100, 60, 0,
       [](Tvr_Role& r) { r.FBasicSkills[kInner - 1].Level = 40; }, true, {}},
      {"too little combat experience", 1100, 60, 0,
       [](Tvr_Role& r) {
         r.FBasicSkills[kInner - 1].Level = 40;
         r.FCombatExp = 17999;
       },
       false, {"实战经验不足"}},
      {"the training book skips both", 1100, 60, 0,
       [this](Tvr_Role& r) {
         // Level 1 and no combat experience would fail both rules for a level 60 art, so a true
         // result shows that the book skips them.
         r.FBasicSkills[kInner - 1].Level = 1;
         r.FCombatExp = 0;
         b.s.GiveBag(40787, 0, 1);
       },
       true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tvr_Role& role = b.s.w.role;
    // The role is shared by all rows, so what an earlier row changed is put back before the art is
    // learned.
    role.FCastrated = 0;
    role.SetMyFactionId(0);
    role.FBasicSkills = {};
    role.FSkills = {};
    role.FSkillCount = 0;
    vdtest::ReceivePlayTime(72000);
    KFAttrTable.clear();
    b.Learn(0, row.id, row.level, "功", row.teach, {kInner, 0, 0});
    Master();
    b.s.GiveBag(58184, 0, 1);
    // Has to come after Learn and Master, which would overwrite the values a row lowers.
    row.setup(role);
    // Drops the notices raised while setting up, so that those of CheckSkill are compared alone.
    b.s.Notices();
    // CheckSkill works on a window that is neither registered nor opened.
    TPell_LogoutStudy study;
    EXPECT_EQ(study.CheckSkill(row.id, row.level), row.ok);
    std::vector<std::string> expected;
    for (const char* n : row.notices) expected.push_back(platform::Utf8ToGbk(n));
    EXPECT_EQ(b.s.Notices(), expected);
  }
}

TEST_F(LogoutStudy, TheListSkipsFreeEntriesAndScrollsPastNineRows) {
  // Entry 4 holds art 2501, which is not listed. That leaves 12 arts, and 1200 in entry 20 makes
  // 13. Position 4 therefore shows 1105, and the scroll range is 13 - 9 = 4.
  for (size_t i = 0; i < 13; ++i) b.Learn(i, static_cast<uint16_t>(i == 4 ? 2501 : 1100 + i), 5, "功", 0);
  b.s.w.role.FSkills[20].SkillId = 1200;  // listed from every entry, not only the counted ones
  TPell_LogoutStudy& study = Open();
  EXPECT_EQ(study.FIds.size(), 13u);
  EXPECT_EQ(study.FIds[4], 1105);
  EXPECT_EQ(study.FScroll->Max, 4);
  EXPECT_EQ(b.s.ui.menus().FModalForm, &study);
  study.CloseWindow();
  b.s.ui.menus().ProcessQueues();
  b.s.w.role.FSkills = {};
  b.Learn(0, 1100, 5, "功", 0);
  EXPECT_EQ(Open().FScroll->Max, 0);
}

TEST_F(LogoutStudy, ConfirmUsesTheTokenAndSendsTheArt) {
  Master();
  b.Learn(0, 1100, 10, "功", 0, {kInner, 0, 0});
  TPell_LogoutStudy& study = Open();
  study.Confirm();
  EXPECT_TRUE(b.s.Requests().empty()) << "nothing chosen";
  b.s.GiveBag(TPell_LogoutStudy::kToken, 0, 1);
  // The point lies in the first visible row, hence FChosen 0.
  study.LeftButtonDown({}, study.Left + 20, study.Top + 70);
  ASSERT_EQ(study.FChosen, 0);
  study.Confirm();
  const std::vector<std::string> sent = b.s.Requests();
  ASSERT_EQ(sent.size(), 2u);
  // The art's id closes the request, low byte first: 1100 is 0x044C. Another request goes out
  // before this one and is merely counted.
  EXPECT_EQ(sent[1], vdtest::Bytes({0x31, 0xA8, 0x4C, 0x04}));
  EXPECT_EQ(vr_PellLogoutStudy, nullptr);
}

}  // namespace logout_study_test

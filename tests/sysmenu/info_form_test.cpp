// The character sheet and its merchant variant.
#include "windows/control/info_form.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/sys_menu_world.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/marn_scroll_bar.h"
#include "windows/control/add_button.h"

namespace {

using vdtest::SysMenuWorld;

// The fixture builds the windows in a simulated world and drives the character sheet directly.
// Tests change the role or feed in server messages, call Open so that the sheet takes over the new
// values, and then read captions, colours and button visibility from its controls.
class InfoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeWindows();
    // The pointer is borrowed from the global. A test that replaces the form has to set both.
    sheet = vr_InfoForm;
  }
  // Refresh works out the captions, the status list and the last page from the role as it is now,
  // so a test has to call this again after changing role data.
  void Open() {
    sheet->FPage = 0;
    w.ui.menus().SetFocus(sheet);
    sheet->Refresh();
  }
  // The pages NextPage visits from page 0 to the last, then PrevPage back.
  std::vector<int32_t> Walk() {
    // The arrows' visibility is the only stop condition, so this also checks that paging hides
    // them at either end. The last page is recorded once, because a page is added only after a
    // move.
    std::vector<int32_t> pages{sheet->FPage};
    while (sheet->FNextButton->Visible) {
      sheet->NextPage();
      pages.push_back(sheet->FPage);
    }
    while (sheet->FPrevButton->Visible) {
      sheet->PrevPage();
      pages.push_back(sheet->FPage);
    }
    return pages;
  }

  SysMenuWorld w;
  Tvr_InfoForm* sheet = nullptr;
};

TEST_F(InfoFormTest, AdvancedSkillCountsChooseThePagePath) {
  // Page 6 appears from the first advanced skill on and page 7 from the twelfth; 11 skills still
  // skip it. Page 10 is absent throughout because no third-grade skill is set.
  const struct {
    int32_t count;
    std::vector<int32_t> path;
  } rows[] = {
      {0, {0, 1, 2, 3, 4, 5, 8, 9, 8, 5, 4, 3, 2, 1, 0}},
      {1, {0, 1, 2, 3, 4, 5, 6, 8, 9, 8, 6, 5, 4, 3, 2, 1, 0}},
      {11, {0, 1, 2, 3, 4, 5, 6, 8, 9, 8, 6, 5, 4, 3, 2, 1, 0}},
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.count);
    // All 16 entries are written for each row, so no skill is left over from the row before.
    for (size_t i = 0; i < 16; ++i) w.role.FWorkSkillsB[i].Code = i < static_cast<size_t>(r.count) ? 1 : 0;
    Open();
    EXPECT_EQ(Walk(), r.path);
  }
}

TEST_F(InfoFormTest, TheLastPageIsTenOnlyWithThirdGradeSkills) {
  Open();
  EXPECT_EQ(sheet->FLastPage, 9);
  EXPECT_FALSE(sheet->FPrevButton->Visible);
  // Setting the page directly skips the walk; NextPage then has to take the step from 8 to 9 and
  // hide the arrow there.
  sheet->FPage = 8;
  sheet->NextPage();
  EXPECT_EQ(sheet->FPage, 9);
  EXPECT_FALSE(sheet->FNextButton->Visible);
  EXPECT_EQ(sheet->FStatusLines[0]->Caption, GBK("无"));

  // The entry's position chooses the skill, so index 2 is weaving, and the two values are level
  // and proficiency. The sheet shows it in the row of the same index, leaving row 0 blank.
  w.role.FWorkSkillsC[2] = {7, 1234};
  Open();
  EXPECT_EQ(sheet->FLastPage, 10);
  EXPECT_EQ(sheet->FSkillRows[5][2].Name->Caption, GBK("织布"));
  EXPECT_EQ(sheet->FSkillRows[5][2].Level->Caption, "7");
  EXPECT_EQ(sheet->FSkillRows[5][2].Value->Caption, "1234");
  EXPECT_EQ(sheet->FSkillRows[5][0].Name->Caption, "") << "a row without level stays blank";
  EXPECT_EQ(sheet->FStatusLines[0]->Caption, GBK("无")) << "page 9 lists the statuses here too";
  sheet->FPage = 9;
  sheet->NextPage();
  EXPECT_EQ(sheet->FPage, 10);
  EXPECT_FALSE(sheet->FNextButton->Visible);
}

// The id list keeps all five statuses, while the sheet has lines for the first four; the fifth is
// held but not shown.
TEST_F(InfoFormTest, OnlyFourOfFiveStatusesShow) {
  for (int n : {1, 2, 3, 4, 5}) w.role.FStatusCounters[static_cast<size_t>(n)] = 1;
  Open();
  EXPECT_EQ(sheet->FStatusIds, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const std::vector<std::string> want = {GBK("醉"), GBK("内伤"), GBK("麻痹"), GBK("走火入魔")};
  for (size_t l = 0; l < 4; ++l) EXPECT_EQ(sheet->FStatusLines[l]->Caption, want[l]);
}

// Counter 14 is listed ahead of 13, against number order, and the ids above 100 come after all the
// counters. Both poison lines print the counter's value, 2 and 3 here.
TEST_F(InfoFormTest, StatusOrderPutsThePoisonsAndTheRestLast) {
  w.role.FStatusCounters[13] = 3;
  w.role.FStatusCounters[14] = 2;
  w.role.FStatusCounters[8] = 1;
  sheet->PoisonResistText = GBK("抗一般毒");
  // A date in days since 30 December 1899: 45000 is 15 March 2023 and the half day is 12:00, which
  // the text for status 104 prints.
  w.role.FExpectingValue = 45000.5;
  Open();
  EXPECT_EQ(sheet->FStatusIds, (std::vector<int32_t>{8, 14, 13, 101, 103, 104}));
  EXPECT_EQ(sheet->FStatusLines[1]->Caption, GBK("中了物品毒 ") + "2" + GBK(" 单"));
  EXPECT_EQ(sheet->FStatusLines[2]->Caption, GBK("中毒程度 ") + "3");
  EXPECT_EQ(info_sheet::StatusText(104, {}, {}), "(2023/3/15,12:00" + GBK(",开始怀孕)"));
}

TEST_F(InfoFormTest, AGradedAdvancedSkillShowsItsMarkAndPercent) {
  // The entry holds grade, profession, level and proficiency. Grade 2 gives the moon mark and
  // profession 3 is weaving; grade 0 in the next entry gives a name without a mark.
  w.role.FWorkSkillsB[0] = {2, 3, 16, 2000};
  w.role.FWorkSkillsB[1] = {0, 11, 0, 0};
  Open();
  EXPECT_EQ(sheet->FSkillRows[1][0].Name->Caption, "(" + GBK("月") + ")" + GBK("织布"));
  EXPECT_EQ(sheet->FSkillRows[1][0].Level->Caption, "16");
  EXPECT_EQ(sheet->FSkillRows[1][0].Value->Caption, "50 %");
  EXPECT_EQ(sheet->FSkillRows[1][1].Name->Caption, GBK("厨师"));
  EXPECT_EQ(sheet->FSkillRows[1][1].Level->Caption, "") << "level and proficiency 0: both empty";
  // The expected number equals 2147483647 x 100 / 160 with the fraction cut off. The product,
  // 214748364700, needs more than 32 bits.
  EXPECT_EQ(info_sheet::AdvancedPercent(0, 2147483647), 1342177279) << "no 32-bit overflow of proficiency x 100";
}

TEST_F(InfoFormTest, SchoolLinesAndTheirRedLimits) {
  w.role.FKillingAura = 5000;
  Open();
  for (size_t r : {2u, 3u, 4u}) EXPECT_EQ(sheet->FPage2[r]->Caption, GBK("无")) << r;
  EXPECT_EQ(sheet->FPage1[13]->FontColor, 0xFFFF) << "no school: nothing red";

  // The limits differ in whether they include their own value: school 10 turns red at 2000 itself,
  // school 25 only at 2001. The colours are 16-bit RGB, 0xF800 red and 0xFFFF white.
  const struct {
    uint16_t school;
    int32_t aura;
    uint16_t colour;
  } rows[] = {{10, 2000, 0xF800}, {10, 1999, 0xFFFF}, {25, 2000, 0xFFFF}, {25, 2001, 0xF800}, {19, 3001, 0xF800}};
  for (const auto& r : rows) {
    w.role.SetMyFactionId(r.school);
    w.role.FKillingAura = r.aura;
    Open();
    EXPECT_EQ(sheet->FPage1[13]->FontColor, r.colour) << r.school << " " << r.aura;
  }
  // This reads the sheet as the last row left it, so it depends on school 19 staying at the end of
  // the table.
  EXPECT_EQ(sheet->FPage2[4]->Caption, GBK("慈悲"));
}

// The school skill row: its two titles yellow, its two values white, as the
// system button's refresh lays them out.
TEST_F(InfoFormTest, TheSchoolSkillValuesAreWhiteUnderYellowTitles) {
  w.OnMap(1000);
  w.role.SetMyFactionId(10);
  w.role.FSectSkillLevel = 7;
  w.role.FSectSkillExp = 1234;
  // The sheet is opened by a real click here instead of Open, so the role's school and skill
  // values have to be set beforehand for the refresh to pick them up.
  const TPoint sys = w.ButtonCentre(1);
  w.ui.Click(sys.X, sys.Y);
  ASSERT_TRUE(sheet->Visible);
  ASSERT_NE(sheet->FSchoolSkillExp, nullptr);
  EXPECT_EQ(sheet->FPage2[5]->Caption, "7");
  EXPECT_EQ(sheet->FPage2[5]->FontColor, 0xFFFF);
  EXPECT_EQ(sheet->FSchoolSkillExp->Caption, "1234");
  EXPECT_EQ(sheet->FSchoolSkillExp->FontColor, 0xFFFF) << "a value, not a title";
}

// Outside the NPC schools the sheet names the player master the server
// gave, until he expels the character.
TEST_F(InfoFormTest, ThePlayerMasterComesAndGoesWithTheMasterMessages) {
  Open();
  EXPECT_EQ(sheet->FPage2[1]->Caption, GBK("无"));
  // The message alone is not enough for the check; the sheet is refreshed again after each one
  // before its caption is read.
  vdtest::ReceiveMaster(7001, GBK("师父甲"));
  Open();
  EXPECT_EQ(sheet->FPage2[1]->Caption, GBK("师父甲"));
  vdtest::ReceiveExpelledByMaster();
  Open();
  EXPECT_EQ(sheet->FPage2[1]->Caption, GBK("无"));
}

// Kind 3 judges the PK value and kind 4 the good-evil value; kind 2 gives false even with extreme
// values in both. The limit depends on the school: 10 is reached at 3, 15 already at 2, and 23
// only past 10. For good-evil, school 11 breaks the rule at -100 and not at -99, and school 13 not
// even at -999.
TEST_F(InfoFormTest, SchoolTabooTable) {
  const struct {
    int32_t school, kind;
    int32_t pk, goodEvil;
    bool want;
  } rows[] = {
      {10, 3, 3, 0, true},      {10, 3, 2, 0, false}, {15, 3, 2, 0, true},    {23, 3, 10, 0, false},
      {23, 3, 11, 0, true},     {25, 3, 4, 0, true},  {11, 4, 0, -100, true}, {11, 4, 0, -99, false},
      {12, 4, 0, -300, true},   {19, 4, 0, -1, true}, {19, 4, 0, 0, false},   {13, 4, 0, -999, false},
      {10, 2, 99, -999, false},
  };
  for (const auto& r : rows) {
    w.role.FPkValue = static_cast<uint8_t>(r.pk);
    w.role.FGoodEvil = static_cast<int16_t>(r.goodEvil);
    EXPECT_EQ(Tvr_InfoForm::IsSchoolTaboo(r.school, r.kind), r.want) << r.school << " kind " << r.kind;
  }
}

// ShowPage works from FPage, which is set directly here, so no arrow logic takes part. Page 11
// leaves the controls of page 1 on screen.
TEST_F(InfoFormTest, ShowPageShowsExactlyOneGroup) {
  Open();
  sheet->FPage = 4;
  sheet->ShowPage();
  EXPECT_TRUE(sheet->FScrollBar->Visible);
  EXPECT_TRUE(sheet->FDeductButtons[0]->Visible);
  EXPECT_FALSE(sheet->FPage1[0]->Visible);
  sheet->FPage = 1;
  sheet->ShowPage();
  EXPECT_FALSE(sheet->FScrollBar->Visible);
  EXPECT_TRUE(sheet->FPage1[0]->Visible);
  sheet->FPage = 11;
  sheet->ShowPage();
  EXPECT_TRUE(sheet->FPage1[0]->Visible) << "a page outside 0..10 changes nothing";
}

// The base SetUp also creates the merchant variant. sheet2 stays null until OpenVariant is called,
// so a test must call that first.
class InfoForm2Test : public InfoFormTest {
 protected:
  void OpenVariant() {
    sheet2 = vr_InfoForm2;
    sheet2->FPage = 0;
    w.ui.menus().SetFocus(sheet2);
    sheet2->Refresh();
  }
  Tvr_InfoForm2* sheet2 = nullptr;
};

TEST_F(InfoForm2Test, TheStatusLineShowsTheLastEntryOrNothing) {
  OpenVariant();
  EXPECT_EQ(sheet2->FStatusLine->Caption, "") << "no statuses: empty, not \"无\"";
  // Status 2 is the internal injury of the other sheet's list, yet the single line shows the name
  // of status 10, the later entry.
  w.role.FStatusCounters[2] = 1;
  w.role.FStatusCounters[10] = 1;
  OpenVariant();
  EXPECT_EQ(sheet2->FStatusLine->Caption, GBK("混乱"));
}

TEST_F(InfoForm2Test, FourPagesTheNextButtonGoesOnPageThree) {
  // The three messages arrive before the form is refreshed. Level and experience of the stall
  // skill fill trade row 1, and those of alchemy fill row 2.
  vdtest::ReceiveTrainingPoints(321);
  vdtest::ReceiveAlchemy(2, 37, 4567);
  vdtest::ReceiveStallSkill(34, 5678);
  OpenVariant();
  EXPECT_FALSE(sheet2->FPrevButton->Visible);
  for (int i = 0; i < 3; ++i) sheet2->NextPage();
  EXPECT_EQ(sheet2->FPage, 3);
  EXPECT_FALSE(sheet2->FNextButton->Visible);
  EXPECT_TRUE(sheet2->FPrevButton->Visible);
  // A call on the last page, which the hidden arrow would not allow a player, must leave the page
  // at 3.
  sheet2->NextPage();
  EXPECT_EQ(sheet2->FPage, 3);
  EXPECT_EQ(sheet2->FTrainingPoints->Caption, "321");
  EXPECT_EQ(sheet2->FTradeRows[1][0]->Caption, "34") << "the stall skill level";
  EXPECT_EQ(sheet2->FTradeRows[1][1]->Caption, "5678");
  EXPECT_EQ(sheet2->FTradeRows[2][0]->Caption, "37") << "the furnace's alchemy level";
  EXPECT_EQ(sheet2->FTradeRows[2][1]->Caption, "4567");
  EXPECT_EQ(sheet2->FPage1[11]->Caption, GBK("无")) << "no organisation";
}

TEST_F(InfoFormTest, TheBodyPictureFollowsTheWounds) {
  const int32_t body[4] = {w.ui.canvas().AddPicture("inf001", 10, 10), w.ui.canvas().AddPicture("inf002", 10, 10),
                           w.ui.canvas().AddPicture("inf003", 10, 10), w.ui.canvas().AddPicture("inf008", 10, 10)};
  // The sheet from SetUp was built before these pictures were added. A new one is created so that
  // it can find them, and it must be registered with the menus again.
  delete vr_InfoForm;
  vr_InfoForm = sheet = new Tvr_InfoForm();
  w.ui.menus().RegisterForm(sheet);
  Open();
  // Gives the index of the first body picture drawn in a fresh frame, or -1 if none was.
  const auto shown = [&] {
    w.ui.Frame();
    for (int i = 0; i < 4; ++i)
      if (!w.ui.canvas().PicturesDrawn(body[i]).empty()) return i;
    return -1;
  };
  EXPECT_EQ(shown(), 2);
  // The conditions are added and never taken back, so each step proves that the new one outranks
  // those before it: status 20 over status 7, that over castration, and that over the default
  // picture. No Open is needed in between, because the picture is chosen while drawing.
  w.role.FCastrated = 1;
  EXPECT_EQ(shown(), 3);
  w.role.FStatusCounters[7] = 1;
  EXPECT_EQ(shown(), 1);
  w.role.FStatusCounters[20] = 1;
  EXPECT_EQ(shown(), 0);
}

// Pages 3 and 4 of the sheet the system button opens, paged with its arrow:
// page 4's heading in style 1 and the cap in yellow after the third rebirth;
// page 3's weapon-points button below the lines without a school, and back at
// its place once a school is given.
TEST(InfoFormPages, ThePointPagesOfTheSheetTheSystemButtonOpens) {
  SysMenuWorld w;
  // The pictures have to exist before MakeWindows builds the sheet, and the arrows need a size for
  // the clicks below to hit.
  w.ui.canvas().AddPicture("arr201", 200, 20);
  w.ui.canvas().AddPicture("arr202", 200, 20);
  w.ui.canvas().AddPicture("cwugon22", 60, 15);
  w.MakeWindows();
  w.OnMap(1000);
  // The same serial goes into the weapon's growth message and the equipped item's Value, tying the
  // growth data to the weapon in slot 5.
  constexpr uint16_t kSerial = 0x0A0B;
  vdtest::ReceiveThirdRebirth(w.w.ownMan.FId);
  vdtest::ReceiveSpecialSkillRemaining(12);
  vdtest::ReceiveOwnGrowthWeapon({kSerial, w.w.ownMan.FId, {}, 3, 120});
  w.role.FEquip[5].ItemId = 15901;
  w.role.FEquip[5].Value = kSerial;
  const TPoint sys = w.ButtonCentre(1);
  w.ui.Click(sys.X, sys.Y);
  Tvr_InfoForm& sheet = *vr_InfoForm;
  ASSERT_TRUE(sheet.Visible);
  const auto next = [&] {
    w.ui.Click(sheet.Left + 340 + 18, sheet.Top + 95 + 10);
    w.ui.Frames(15);  // the pressed frame (250 ms) ends
  };
  // Returns the first drawn text that matches exactly. A missing text is recorded as a failure and
  // an empty operation comes back, so the checks that follow still run.
  const auto text = [&](const std::string& t) {
    for (const auto& op : w.ui.canvas().ops)
      if (op.kind == vdtest::RecordingCanvas::OpKind::Text && op.text == t) return op;
    ADD_FAILURE() << "not drawn";
    return vdtest::RecordingCanvas::Op{};
  };

  for (int i = 0; i < 3; ++i) next();
  ASSERT_EQ(sheet.FPage, 3);
  EXPECT_TRUE(sheet.FPartnerButton->Visible);
  EXPECT_EQ(sheet.FPartnerButton->Left, 348);
  EXPECT_EQ(sheet.FPartnerButton->Top, 307) << "without a school";
  // Without a school this line sits 17 lower, and so does the button: 307 against 290.
  EXPECT_EQ(text(GBK("熟练值")).y, 302 + 17);

  next();
  ASSERT_EQ(sheet.FPage, 4);
  const auto heading = text(GBK("绝技"));
  EXPECT_EQ(heading.style, 1);
  EXPECT_EQ(heading.fore, 0xFFE0);
  EXPECT_EQ(heading.wrap, 250);
  EXPECT_EQ(heading.lineHeight, 30);
  const auto cap = text("/250");
  EXPECT_EQ(cap.fore, 0xFFE0);
  EXPECT_EQ(cap.x, 530);
  EXPECT_EQ(text("12").x, 506) << "the remaining points";

  // The school comes (attribute 65), and page 3 is drawn again.
  vdtest::ReceiveAttribute(65, 10);
  ASSERT_EQ(w.role.MyFactionId(), 10);
  // The previous arrow lies 73 to the left of the next one. Going back from page 4 to 3 lays the
  // page out again with the school known, and both positions lose the extra 17.
  w.ui.Click(sheet.Left + 267 + 18, sheet.Top + 95 + 10);
  w.ui.Frames(15);
  ASSERT_EQ(sheet.FPage, 3);
  EXPECT_TRUE(sheet.FPartnerButton->Visible);
  EXPECT_EQ(sheet.FPartnerButton->Top, 290) << "with a school";
  EXPECT_EQ(text(GBK("熟练值")).y, 302);
}

}  // namespace

// The Q-pet's skill list, the training choice and the friend pop-up: the
// levels shown, the click that starts an errand or names the missing skill,
// the training request, and the friend rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "windows/social/tolv_search_fri_pop.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace petbank_skills {

using vdtest::PayloadBuilder;

// Opens the skill list, the training choice and the errand window with its friend pop-up, clicks
// their rows and compares levels, notices, requests and the windows left open. OpenSkillList does
// by hand what leads to a usable list: it creates the form, registers it with the menus, opens it
// and runs a frame. The pet and its skills must be given before, as the levels are checked right
// after opening. Rows and options count from 0 while skills count from 1, so row 4 stands for
// skill 5.
Ttolv_PetSkillForm& OpenSkillList(vdtest::PetBankWorld& w) {
  vr_PetSkillForm = new Ttolv_PetSkillForm();
  w.ui.menus().RegisterForm(vr_PetSkillForm);
  vr_PetSkillForm->Open();
  w.ui.Frame();
  return *vr_PetSkillForm;
}

// The centre of life skill row I.
TPoint RowPoint(const Ttolv_PetSkillForm& f, int32_t I) {
  const TRect r = f.RowRect(I);
  return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST(PetSkillList, LevelsOfTheLifeAndJobSkills) {
  struct Row {
    int32_t value;
    int32_t life;
    int32_t job;
  };
  // A life level costs one point up to level 5, two up to 10, three up to 15 and so on: 6 points
  // still give level 5, 7 give 6, and 5 x (1 + 2 + ... + 20) = 1050 give 100. The job level is 0
  // without points, 1 up to 149, 2 from 150, and 3 at 1050.
  const std::vector<Row> rows = {{5, 5, 1}, {6, 5, 1}, {7, 6, 1}, {1050, 100, 3}, {150, 0, 2}, {149, 0, 1}, {0, 0, 0}};
  for (const Row& r : rows) {
    vdtest::PetBankWorld w;
    w.GivePet();
    w.role.SetCurQPetSkill(1, r.value);
    w.Learn(1, r.value);
    Ttolv_PetSkillForm& f = OpenSkillList(w);
    EXPECT_EQ(f.FJobLevel, r.job) << r.value;
    // These two rows serve the job level's step at 150; their life column is a filler and is not
    // compared.
    if (r.value == 150 || r.value == 149) continue;
    EXPECT_EQ(f.FLifeLevels[0], r.life) << r.value;
    EXPECT_EQ(f.FLifeValues[0], r.value);
  }
  // 5 x 1 + 5 x 2 = 15 points complete level 10; the next level costs three more, so it comes at
  // 18.
  EXPECT_EQ(QPetLifeSkillLevel(15), 10);
  EXPECT_EQ(QPetLifeSkillLevel(17), 10) << "two more points of the second group make no level yet";
  EXPECT_EQ(QPetLifeSkillLevel(18), 11);
}

// No skill is learned here, so the name depends on the pet's kind alone.
TEST(PetSkillList, TheJobSkillNameComesFromThePetsKind) {
  vdtest::PetBankWorld w;
  w.GivePet(52012);
  Ttolv_PetSkillForm& f = OpenSkillList(w);
  EXPECT_EQ(f.FKindItem, 50051);
  EXPECT_EQ(f.FJobName, GBK("伐木"));
}

// The pet knows skill 2, but row 5 asks for skill 6. The notice begins with the pet's name.
TEST(PetSkillList, AMissingSkillIsNamedAndTheListStaysOpen) {
  vdtest::PetBankWorld w;
  w.GivePet(52003, "Bao");
  w.Learn(2);
  Ttolv_PetSkillForm& f = OpenSkillList(w);
  const TPoint p = RowPoint(f, 5);
  w.ui.Click(p.X, p.Y);
  w.ui.Frame();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{"Bao" + GBK("没有寻人的生活技能")});
  ASSERT_EQ(vr_PetSkillForm, &f);
  // The refused click leaves no row chosen, so the list can take another click.
  EXPECT_EQ(f.FChosenRow, -1);
  EXPECT_TRUE(w.ui.menus().IsRegistered(&f));
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  // No errand may be marked when the skill is missing.
  EXPECT_EQ(w.ownMan.FPet->FActivity, (std::array<uint8_t, 6>{}));
}

TEST(PetSkillList, ALearnedSkillMarksItsErrandAndOpensTheErrandWindow) {
  struct Case {
    int32_t row;
    bool friendButton;
  };
  // Only the errands of rows 4 and 5 offer the friend button.
  for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
    vdtest::PetBankWorld w;
    w.GivePet();
    w.Learn(c.row + 1);
    Ttolv_PetSkillForm& f = OpenSkillList(w);
    const TPoint p = RowPoint(f, c.row);
    w.ui.Click(p.X, p.Y);
    w.ui.Frame();
    EXPECT_EQ(vr_PetSkillForm, nullptr);
    // Stops the test if the window did not open, because the lines below use its pointer.
    ASSERT_NE(vr_PetLifeSkillForm, nullptr) << c.row;
    EXPECT_TRUE(w.ui.menus().IsRegistered(vr_PetLifeSkillForm));
    // The mark sits at the index of the row, one below the skill number.
    EXPECT_EQ(w.ownMan.FPet->FActivity[static_cast<size_t>(c.row)], 1);
    EXPECT_EQ(vr_PetLifeSkillForm->FFriendButton->Visible != 0, c.friendButton) << c.row;
    EXPECT_EQ(vr_PetLifeSkillForm->FFriendButton->Enabled != 0, c.friendButton) << c.row;
  }
}

TEST(PetSkillList, ARowUnderTheMouseIsDrawnRed) {
  vdtest::PetBankWorld w;
  w.GivePet();
  Ttolv_PetSkillForm& f = OpenSkillList(w);
  const TPoint p = RowPoint(f, 2);
  w.ui.Hover(p.X, p.Y);
  // Drops the texts drawn before the mouse came over the row, so that one frame is counted.
  w.ui.canvas().Clear();
  w.ui.Frame();
  int32_t red = 0;
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.back == 0xF800) {
      ++red;
      // Rows are 21 pixels apart starting at 120, so row 2 is drawn at 162 below the top of the
      // form.
      EXPECT_EQ(op.y, f.Top + 120 + 21 * 2);
    }
  EXPECT_EQ(red, 4) << "label, skill, level and value of the one row";
}

// Option 1 is skill 2, which the pet already has, so it is refused and the window stays. Option 5
// is sent as skill 6 and closes the window.
TEST(PetSkillTraining, ADevelopedSkillIsRefusedAndAnotherIsSent) {
  vdtest::PetBankWorld w;
  w.GivePet();
  w.Learn(2);
  vr_SelSkillForm = new Ttolv_SelSkillForm();
  w.ui.menus().RegisterForm(vr_SelSkillForm);
  vr_SelSkillForm->Open();
  w.ui.Frame();
  w.Take();
  Ttolv_SelSkillForm& f = *vr_SelSkillForm;
  EXPECT_TRUE(f.Visible);
  const TRect buy = f.OptionRect(1);
  w.ui.Click(buy.Left + 4, buy.Top + 4);
  w.ui.Frame();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你的Q宝已开发过此生活技能")});
  EXPECT_TRUE(w.Take().empty());
  ASSERT_EQ(vr_SelSkillForm, &f);
  // A click beside the short "寻人技能" (its rectangle ends at 12 x 8).
  const TRect find = f.OptionRect(5);
  EXPECT_EQ(find.Right, f.Left + 96);
  // Two pixels past the right edge: the free space beside a short name does not count as part of
  // the option.
  w.ui.Click(find.Right + 2, find.Top + 4);
  EXPECT_TRUE(w.Take().empty());
  w.ui.Click(find.Left + 2, find.Top + 4);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(27).Byte(6).Bytes()});
  EXPECT_EQ(vr_SelSkillForm, nullptr);
}

// The pop-up grows with the list up to eight rows; a longer list scrolls.
TEST(FriendPop, ThreeFriendsShowThreeRowsAndTwentyShowEightThatScroll) {
  for (int32_t count : {3, 20}) {
    vdtest::PetBankWorld w;
    w.GivePet();
    w.Learn(5);
    for (int32_t i = 0; i < count; ++i) w.gameSet.FriendNames.push_back("f" + std::to_string(i));
    Tsivo_PetLifeSkillForm& e = w.OpenErrand(5);
    e.FriendButtonClick();
    w.ui.Frame();
    ASSERT_NE(e.FFriendPop, nullptr);
    Ttolv_SearchFriPop& pop = *e.FFriendPop;
    EXPECT_EQ(pop.Left, 405);
    EXPECT_EQ(pop.Top, 100);
    EXPECT_EQ(pop.ShownRows, count == 3 ? 3 : 8);
    if (count == 20) {
      pop.ScrollDown();
      pop.ScrollDown();
      EXPECT_EQ(pop.TopRow, 2);
      // 2 + 20 steps would reach 22, but the top stops at 20 - 8 = 12, where the last friend fills
      // the last row.
      for (int i = 0; i < 20; ++i) pop.ScrollDown();
      EXPECT_EQ(pop.TopRow, 12);
    }
    // The third shown row picks friend TopRow + 2, in full width.
    const TRect row = pop.RowHitRect(2);
    w.ui.Click(row.Left + 10, row.Top + 5);
    // Three friends give "f2"; with twenty the top is 12, so the same row picks "f14".
    const std::string expected = "f" + std::to_string(pop.TopRow + 2);
    EXPECT_EQ(e.FNameEdit->Text, expected);
  }
}

TEST(FriendPop, TheRowsDrawTheNamesAndTheCancelButtonFreesThePopUp) {
  vdtest::PetBankWorld w;
  w.GivePet();
  w.Learn(6);
  // One name of two-byte characters and one in plain letters, to show that both are drawn and
  // picked unchanged.
  w.gameSet.FriendNames = {GBK("小明"), "Ann"};
  Tsivo_PetLifeSkillForm& e = w.OpenErrand(6);
  e.FriendButtonClick();
  w.ui.canvas().Clear();
  w.ui.Frame();
  std::vector<std::string> texts;
  // Names are drawn 5 pixels inside the pop-up, whose left edge is 405; this sorts out the texts
  // of other windows.
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.x == 405 + 5) texts.push_back(op.text);
  EXPECT_EQ(texts, (std::vector<std::string>{GBK("小明"), "Ann"}));
  // Two friends have the indexes 0 and 1, so 2 is just past the end and must leave the name empty.
  e.PickFriend(2);
  EXPECT_TRUE(e.FNameEdit->Text.empty()) << "past the list";
  e.PickFriend(0);
  EXPECT_EQ(e.FNameEdit->Text, GBK("小明")) << "kept as GBK";
  e.CancelClick();
  w.ui.Frame();
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
}

}  // namespace petbank_skills

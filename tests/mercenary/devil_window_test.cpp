// The little-devil window: stages by growth, the hunger bar and its notices,
// HP, the name label and the naming answers with the name-sent flag, the
// food grid and feeding, discarding, and the server's devil messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "ui/b_image.h"
#include "ui/b_item_grid.h"
#include "ui/label.h"
#include "ui/marn_scroll_bar.h"
#include "windows/social/b_devil_form.h"

namespace devil_window_test {

using vdtest::PayloadBuilder;

// Drives the little-devil window in two ways: server messages passed to HandleDevilPetMessage, and
// direct calls that stand for the player's actions. The first message creates the window in the
// global vr_DevilForm, and closing it sets that global back to null, which the tests take as the
// sign of a dead or discarded devil. Sent requests come out of w.Take() and notices out of
// w.Notices(). Both hand over what has gathered since their last call, so a test drains them
// before the step it measures.
class DevilWindow : public ::testing::Test {
 protected:
  // The window as the first devil message makes it (hidden, unnamed).
  TB_DevilForm& Devil() {
    // Value 3 is the hunger. 20 is neither 0, which would close the window at once, nor as low as
    // 6, where the devil complains, so this helper leaves no notice behind.
    HandleDevilPetMessage(vdtest::DevilValue(3, 20));
    return *vr_DevilForm;
  }
  // A named devil, its window shown by the item use.
  TB_DevilForm& Named(const std::string& name = "Imp") {
    TB_DevilForm& d = Devil();
    HandleDevilPetMessage(vdtest::DevilName(name));
    w.Notices();
    return d;
  }
  vdtest::MercenaryWorld w;
};

TEST_F(DevilWindow, GrowthGivesTheStagesAndStopsAt606) {
  TB_DevilForm& d = Devil();
  const std::string& embryo = GBK("魂胎期");
  const std::string& growing = GBK("成长期");
  const std::string& mature = GBK("成熟期");
  // The rows must stay in rising order. Growth 606 is ignored, so its expected stage 2 is simply
  // what the 605 row left behind.
  const struct {
    uint16_t growth;
    uint8_t stage;
    const std::string& label;
  } rows[] = {{143, 0, embryo}, {144, 1, growing}, {431, 1, growing},
              {432, 2, mature}, {605, 2, mature},  {606, 2, mature}};
  for (const auto& r : rows) {
    d.SetGrowth(r.growth);
    EXPECT_EQ(d.FStage, r.stage) << r.growth;
    EXPECT_EQ(d.FAppearance, 10550 + r.stage) << r.growth;
    EXPECT_EQ(d.FStageLabel->Caption, r.label) << r.growth;
  }
  // Past 605 nothing changes, not even back to an earlier stage.
  d.SetGrowth(143);
  // 143 has just put the devil back to stage 0, so a stage still 0 here proves that 1000 is
  // ignored and not read as stage 2.
  d.SetGrowth(1000);
  EXPECT_EQ(d.FStage, 0);
  EXPECT_EQ(d.FStageLabel->Caption, GBK("魂胎期"));
}

// Stage 1 writes its own "none" text over the skill label, while stage 2 writes the name of the
// stored skill. Skill 9 is stored in FSkill although it has no name, so the field and the label
// can differ.
TEST_F(DevilWindow, StageTwoKeepsTheLastSkillText) {
  TB_DevilForm& d = Devil();
  d.SetGrowth(450);
  EXPECT_EQ(d.FSkillLabel->Caption, GBK("特殊技能:")) << "before any skill";
  EXPECT_EQ(d.FAttackLabel->Caption, GBK("特殊攻击:小鬼噬人"));
  d.SetGrowth(200);
  EXPECT_EQ(d.FSkillLabel->Caption, GBK("特殊技能:无"));
  d.SetSkill(3);
  d.SetGrowth(500);
  EXPECT_EQ(d.FSkillLabel->Caption, GBK("特殊技能:疯鬼缠身"));
  d.SetSkill(9);
  EXPECT_EQ(d.FSkillLabel->Caption, GBK("特殊技能:疯鬼缠身")) << "an unknown skill changes no label";
  EXPECT_EQ(d.FSkill, 9);
}

// The width is hunger * 167 / 24, with 24 as the full bar. Hunger 12 gives the tie 83.5, whose
// even neighbour is 84. Cutting the fraction off would give 83, 48 and 27 for 12, 7 and 4.
TEST_F(DevilWindow, TheHungerBarRoundsHalfToEven) {
  EXPECT_EQ(TB_DevilForm::HungerBarWidth(24), 167);
  EXPECT_EQ(TB_DevilForm::HungerBarWidth(12), 84);  // 83.5
  EXPECT_EQ(TB_DevilForm::HungerBarWidth(7), 49);   // 48.7
  EXPECT_EQ(TB_DevilForm::HungerBarWidth(0), 0);
  EXPECT_EQ(TB_DevilForm::HungerBarWidth(4), 28);  // 27.83
}

// 7 is the lowest hunger without a complaint; the next test shows that 6 brings one. The bar shows
// its share through the right edge of the source rectangle.
TEST_F(DevilWindow, HungerSevenOnlyMovesTheBar) {
  TB_DevilForm& d = Named();
  w.Take();
  d.SetHunger(7);
  EXPECT_EQ(d.FHungerBar->SourceRect.Right, 49);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(w.Take().empty());
  d.SetHunger(24);
  EXPECT_EQ(d.FHungerBar->SourceRect.Right, 167);
  d.SetHunger(12);
  EXPECT_EQ(d.FHungerBar->SourceRect.Right, 84);
}

TEST_F(DevilWindow, AHungryDevilSaysSoInAtMost35Bytes) {
  TB_DevilForm& d = Named(GBK("一二三四五"));
  d.SetHunger(6);
  // Every Chinese character takes two bytes in GBK: 10 for the name, 3 for the joining text and 22
  // for the sentence make 35.
  const std::string full = GBK("一二三四五") + GBK("弧_") + GBK("我饿扁了，快给我东西吃");
  ASSERT_EQ(full.size(), 35u) << "the longest name just fits";
  EXPECT_EQ(w.Notices(), std::vector<std::string>{full});
  d.SetHunger(1);
  EXPECT_EQ(w.Notices().size(), 1u);
}

TEST_F(DevilWindow, HungerZeroKillsTheDevil) {
  Named();
  w.Take();
  HandleDevilPetMessage(vdtest::DevilValue(3, 0));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("饥饿度已达零，小鬼死亡")});
  // Starving sends 151/41, the same request as a confirmed discard, and the window closes without
  // waiting for an answer.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(41).Bytes()});
  EXPECT_EQ(vr_DevilForm, nullptr);
  w.ui.Frame();
}

TEST_F(DevilWindow, HpAndExperienceLabels) {
  TB_DevilForm& d = Devil();
  // Value 6 is the maximum HP, 2 the current HP and 5 the experience.
  HandleDevilPetMessage(vdtest::DevilValue(6, 300));
  HandleDevilPetMessage(vdtest::DevilValue(2, 120));
  HandleDevilPetMessage(vdtest::DevilValue(5, 77));
  EXPECT_EQ(d.FHPLabel->Caption, "HP:120/300");
  EXPECT_EQ(d.FExpLabel->Caption, GBK("经验值:") + "77");
  w.Take();
  // Unlike hunger 0, HP 0 closes the window without sending a request.
  HandleDevilPetMessage(vdtest::DevilValue(2, 0));
  EXPECT_EQ(vr_DevilForm, nullptr) << "HP 0 closes the window";
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(DevilWindow, NamesOfTenBytesAreTakenAndCentred) {
  TB_DevilForm& d = Devil();
  const std::string ten = GBK("一二三四五");
  d.SetName(ten);
  EXPECT_EQ(d.FName, ten);
  EXPECT_FALSE(d.FUnnamed);
  EXPECT_EQ(d.FNameLabel->Left, 350);
  d.SetName("ab");
  // The label moves 4 pixels for each byte the name differs from ten: two bytes give (10 - 2) * 4
  // = 32 to the right, twelve give 8 to the left, hence 342 below.
  EXPECT_EQ(d.FNameLabel->Left, 350 + 32);
  // A longer name from the server keeps ten bytes; the label shows it all.
  d.SetName("abcdefghijkl");
  EXPECT_EQ(d.FName, "abcdefghij");
  EXPECT_EQ(d.FNameLabel->Caption, "abcdefghijkl");
  EXPECT_EQ(d.FNameLabel->Left, 342);
  EXPECT_EQ(d.FNameLabel->Width, 80);
}

TEST_F(DevilWindow, NamingAnUnnamedDevil) {
  TB_DevilForm& d = Devil();
  w.Take();
  d.NameEntered(true, GBK("一二三四五"));
  // A first name goes out as 151/40 and a rename as 151/42. The devil's unnamed state makes the
  // choice.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(40).Raw(GBK("一二三四五")).Bytes()});
  // The flag is what turns the server's next name message into a success notice. Without it the
  // name is taken silently.
  EXPECT_TRUE(d.FNameSent);
  HandleDevilPetMessage(vdtest::DevilName(GBK("一二三四五")));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("设定小鬼名字成功")});
}

TEST_F(DevilWindow, AnElevenByteOrEmptyNameClosesAnUnnamedDevil) {
  const struct {
    bool ok;
    std::string text;
    std::vector<std::string> notices;
  } rows[] = {{true, "abcdefghijk", {GBK("文字长度超出限制")}}, {true, "", {GBK("请输入文字")}}, {false, "", {}}};
  for (const auto& r : rows) {
    // Each row closes the window, so the message sent here has to create a new one for the next
    // row. Cancelling closes it as well, but without a notice.
    TB_DevilForm& d = Devil();
    w.Take();
    d.NameEntered(r.ok, r.text);
    EXPECT_EQ(w.Notices(), r.notices) << r.text;
    EXPECT_EQ(vr_DevilForm, nullptr) << r.text;
    EXPECT_TRUE(w.Take().empty());
    w.ui.Frame();
  }
}

TEST_F(DevilWindow, TheNameSentFlagSurvivesARenameUntilTheNextAnswer) {
  TB_DevilForm& d = Named();
  w.Take();
  d.NameEntered(true, "Bob");
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(42).Raw("Bob").Bytes()});
  d.SetName("Bob");
  // The same answer twice gives two notices, since receiving a name does not clear the flag.
  d.SetName("Bob");
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("设定小鬼名字成功"), GBK("设定小鬼名字成功")}));
  // An invalid rename keeps the devil and its name, and clears the flag.
  d.NameEntered(true, "abcdefghijk");
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("文字长度超出限制")});
  EXPECT_EQ(vr_DevilForm, &d);
  d.SetName("Bob");
  EXPECT_TRUE(w.Notices().empty());
  d.NameEntered(false, "");
  EXPECT_EQ(vr_DevilForm, &d) << "Cancel on a named devil changes nothing";
}

TEST_F(DevilWindow, TheRenameButtonAsksThroughTheSharedPrompt) {
  TB_DevilForm& d = Named();
  w.Take();
  d.AskName();
  w.AnswerText(true, "Zed");
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(42).Raw("Zed").Bytes()});
}

TEST_F(DevilWindow, DiscardAsksFirst) {
  TB_DevilForm& d = Named();
  w.Take();
  d.AskDiscard();
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要丢弃小鬼？"));
  w.AnswerConfirm(false);
  EXPECT_EQ(vr_DevilForm, &d);
  EXPECT_TRUE(w.Take().empty());
  d.AskDiscard();
  w.AnswerConfirm(true);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(41).Bytes()});
  EXPECT_EQ(vr_DevilForm, nullptr);
}

TEST_F(DevilWindow, TheFoodOfTheStageFillsTheGridWithOneRowMore) {
  for (int i = 0; i < 5; ++i) w.Give(46012, static_cast<uint16_t>(i), 1);
  w.Give(46011);
  // Five entries in the bag and this one in container 20 make the six cells expected below. 46011
  // is left out because it is the food of stage 1.
  w.Give(46012, 9, 2, 20);  // on the belt: still listed
  TB_DevilForm& d = Named();
  d.SetGrowth(0);
  d.FillFood();
  EXPECT_EQ(d.FGrid->ItemCount(), 6);
  EXPECT_EQ(d.FScroll->ItemCount, 2);
  d.SetGrowth(150);
  // The grid is filled again after the growth change, as the food listed depends on the stage at
  // the time of filling.
  d.FillFood();
  EXPECT_EQ(d.FGrid->ItemCount(), 1);
  EXPECT_EQ(d.FGrid->GetItem(0).ItemId, 46011);
  EXPECT_EQ(d.FScroll->ItemCount, 1);
}

TEST_F(DevilWindow, FeedingTakesTheItemAndSendsIt) {
  w.Give(46012, 3, 4);
  w.Give(46012, 5, 6, 20);
  TB_DevilForm& d = Named();
  d.FillFood();
  w.Take();
  // Cell 1 holds the belt entry, second in the grid. The request carries the item id and that
  // entry's own numbers, 5 and 6, so the server can tell it from the other 46012.
  d.FeedCell(1);
  EXPECT_EQ(w.Take(),
            std::vector<std::string>{PayloadBuilder().Byte(151).Byte(43).Word(46012).Word(5).Byte(6).Bytes()});
  EXPECT_EQ(w.EntriesIn(46012, 20), 0) << "the belt entry went";
  EXPECT_EQ(d.FGrid->ItemCount(), 1);
  // A cell whose item is no longer in the bag sends nothing and stays.
  w.role.RemoveBagItem(46012, 3, 4, 0);
  d.FeedCell(0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(d.FGrid->ItemCount(), 1);
  // After one feeding a single cell is left, so 7 lies outside the grid and must be ignored.
  d.FeedCell(7);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(DevilWindow, TheItemUseShowsANamedDevilWithItsFood) {
  TB_DevilForm& d = Named();
  w.Give(46012);
  d.FillFood();
  d.ShowModal();
  w.ui.Frame();
  EXPECT_TRUE(d.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &d);
  const auto figures = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 10550);
  EXPECT_EQ(figures[0].x, 540);
  EXPECT_EQ(figures[0].y, 220);
  EXPECT_EQ(figures[0].action, 1);
  EXPECT_EQ(figures[0].direction, 4);
}

TEST_F(DevilWindow, ShortValuesAreRefused) {
  TB_DevilForm& d = Devil();
  d.SetMaxHP(50);
  std::string cut = vdtest::DevilValue(6, 300);
  // Without its last byte the value 300 is incomplete, so the maximum must stay at 50 and not take
  // a half-read number.
  cut.pop_back();
  HandleDevilPetMessage(cut);
  EXPECT_EQ(d.FMaxHP, 50);
  HandleDevilPetMessage(std::string{static_cast<char>(50)});
  HandleDevilPetMessage(vdtest::DevilValue(9, 1));
  EXPECT_EQ(vr_DevilForm, &d);
  EXPECT_FALSE(d.Visible) << "messages never show the window";
}

}  // namespace devil_window_test

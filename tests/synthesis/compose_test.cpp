// The synthesis tool window, the single compose's check chain and requests,
// the equipment candidates and the automatic repetition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "support/grid_fixtures.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/skills_world.h"
#include "support/synthesis_world.h"
#include "ui/cursor.h"
#include "ui/keld_list_box3.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "windows/control/holy_beast_places.h"
#include "windows/control/shortcut_pages.h"

namespace synthesis_compose_test {

using vdtest::PayloadBuilder;
using vdtest::RecipeFields;
using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

// The windows hold their texts in GBK, so the expected texts are converted before they are
// compared.
std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

// Leaves a recipe without materials or a skill demand unless they are given, so a test names just
// the condition it is about.
RecipeFields Recipe(uint16_t p, std::vector<std::pair<uint16_t, int32_t>> materials = {}, int32_t skill = 0,
                    uint16_t level = 0) {
  RecipeFields r;
  r.product = p;
  r.materials = std::move(materials);
  r.skillCode = skill;
  r.skillLevel = level;
  return r;
}

class SynthCompose : public ::testing::Test {
 protected:
  // Strength 20 keeps the load check from refusing, and the compose gate is passed so that the
  // first compose of a test is not swallowed.
  void SetUp() override {
    s.w.role.FStrength = 20;
    s.PastComposeGate();
  }
  // The product window on a category, with Product chosen.
  TKeld_ComChooseForm2& Choose(uint16_t Product, int32_t Category = 45017) {
    TKeld_ComChooseForm2& f = OpenComChooseForm2(Category);
    f.ShowRecipe(Product);
    return f;
  }
  // Recipe is the position in the written book, counted from 1, and not the product id. The serial
  // is read from the sender at the time of the call, so build the expected text after the request
  // has gone out.
  std::string Compose27(int32_t Recipe, uint16_t Item = 0, uint16_t Value = 0, uint8_t Attr = 0) {
    return RequestPattern().Byte(27).Word(Recipe).Serial().Check().Word(Item).Word(Value).Byte(Attr).Build(
        s.w.sender.GetSerial());
  }
  vdtest::SynthesisWorld s;
};

// A row holds the tool, the number of kind lines, the category chosen at first and the work-skill
// selector the window sets.
TEST_F(SynthCompose, TheToolWindowsKindsByTool) {
  const struct {
    int32_t tool;
    size_t lines;
    int32_t category;
    uint8_t shown;
  } rows[] = {{41002, 6, 11, 8},  {45343, 6, 11, 8},  {45006, 5, 25, 0}, {45352, 2, 23, 0},
              {45415, 5, 107, 0}, {45437, 6, 101, 8}, {45440, 2, 112, 0}};
  for (const auto& r : rows) {
    // Cleared for each row, so a selector of 8 must come from this opening and not from the row
    // before.
    s.w.role.FWorkSkillSelector = 0;
    TKeld_ComChooseForm1& f = OpenComChooseForm1(r.tool);
    EXPECT_EQ(f.KindList->Items.size(), r.lines) << r.tool;
    EXPECT_EQ(f.Category, r.category) << r.tool;
    EXPECT_EQ(f.KindLabel->Caption, f.KindList->Items[0]) << r.tool;
    EXPECT_EQ(s.w.role.FWorkSkillSelector, r.shown) << r.tool;
  }
  // Another id leaves the list empty and the category as it was.
  TKeld_ComChooseForm1& f = OpenComChooseForm1(45006);
  // The reference f is still read afterwards, so the test counts on this call reusing the open
  // window. 25 is the category that tool 45006 had set.
  OpenComChooseForm1(12345);
  EXPECT_TRUE(f.KindList->Items.empty());
  EXPECT_EQ(f.Category, 25);
}

TEST_F(SynthCompose, TheToolWindowPassesTheChosenKind) {
  s.WriteBook({Recipe(22001)});
  TKeld_ComChooseForm1& f = OpenComChooseForm1(45231);
  s.ui.Frame();
  f.ArrowClick();
  EXPECT_EQ(f.DropDownOpen, 1);
  // Lines count from 0, so this is the fourth kind. Taking a line also closes the drop-down list.
  f.TakeLine(3);  // 护腕
  EXPECT_EQ(f.Category, 22);
  EXPECT_EQ(f.KindLabel->Caption, G("护腕"));
  EXPECT_EQ(f.DropDownOpen, 0);
  // Confirming closes the tool window and hands the category to the product window, which becomes
  // visible in the frames that follow.
  f.ConfirmClick();
  EXPECT_EQ(vr_ComChooseForm1, nullptr);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 22);
  s.ui.Frames(2);
  EXPECT_TRUE(vr_ComChooseForm2->Visible);

  // Cancelling drops the recipe book as well and leaves no work skill selected.
  OpenComChooseForm1(45006).CancelClick();
  EXPECT_EQ(vr_ComChooseForm1, nullptr);
  EXPECT_EQ(RecipeBook, nullptr);
  EXPECT_EQ(s.w.role.FWorkSkillSelector, 0);
}

// Each row starts from a state that passes and breaks one condition, so the single notice shows
// which check refused. A refusal must send nothing and keep the window open.
TEST_F(SynthCompose, TheCheckChainRefusesOnePerRow) {
  // The recipes differ in what they demand: materials, a skill level or an organisation rank.
  // Those without demands reach the checks tied to their product id.
  s.WriteBook({Recipe(20001, {{44001, 2}}), Recipe(20002, {}, 1200, 5), Recipe(49058), Recipe(49060), Recipe(61262),
               Recipe(49510), [] {
                 RecipeFields r = Recipe(20003);
                 r.groupKey = 25001;
                 r.orgRank = 3;
                 return r;
               }()});
  struct Row {
    const char* what;
    uint16_t product;
    std::function<void()> setup;
    std::string notice;
  };
  const Row rows[] = {
      {"merchant figure", 20001, [&] { s.w.ownMan.SetFigureCode(11); }, G("商人,不能使用此指令")},
      {"weapon-attribute entries full", 20001,
       [&] {
         // Twenty entries fill the table. The gains raise notices of their own, which are taken
         // away here so that the refusal is the one left.
         for (uint16_t e = 1; e <= 20; ++e) vdtest::ReceiveOwnAncientWeapon(e, 11180);
         s.Notices();  // the gains' own notices
       },
       G("「超过数量上限」")},
      {"one weapon-attribute entry still free", 20001,
       [&] {
         // With 19 entries the limit check passes and the empty bag is refused next, which fixes
         // the limit at exactly 20.
         for (uint16_t e = 1; e <= 19; ++e) vdtest::ReceiveOwnAncientWeapon(e, 11180);
         s.Notices();
       },
       G("原料不够")},
      {"practice skill at 100", 61262,
       [&] {
         // Tier 1, profession 8, level 100: the entry that product 61262 practises, already at its
         // top.
         s.w.role.FWorkSkillsB[0] = {1, 8, 100, 0};
       },
       G("技能等级已是最高级，无需再练习")},
      {"holy-beast level low", 49060,
       [&] { s.w.stage.DispatchMessage(194, PayloadBuilder().Byte(4).Byte(1).Int(0).Int(0)); }, G("蛟龙圣兽等级不足")},
      {"spirit low", 20001, [&] { s.w.role.FSpirit = 29; }, G("(神不足)脑中一片混乱...")},
      {"organisation rank without a post", 20003, {}, G("组织位阶不够")},
      {"materials for no compose", 20001,
       [&] {
         // The recipe needs two of 44001 and the bag holds one.
         vdtest::FillRoleBag(s.w.role, 1, {{44001, 1, 0, 0}});
       },
       G("原料不够")},
      {"skill not learned", 20002, {}, G("技能不足")},
      {"over the load", 49510, [&] { s.w.role.FStrength = 0; }, G("负重超载,无法合成")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Everything a row may change is put back first, as the rows share one world. Beast level 5 is
    // enough for the holy-beast products, so that check refuses just in its own row.
    s.w.ownMan.SetFigureCode(1);
    s.w.stage.AncientWeaponTable = {};
    s.w.role.FWorkSkillsB = {};
    s.w.role.FSpirit = 100;
    s.w.role.FStrength = 20;
    s.w.stage.DispatchMessage(194, PayloadBuilder().Byte(4).Byte(5).Int(0).Int(0));
    vdtest::FillRoleBag(s.w.role, 1, {});
    if (r.setup) r.setup();
    // The compose gate is not passed again between rows: a refused compose must not start the
    // waiting time, or the next row would get no notice.
    Choose(r.product).DoCompose();
    // Comparing the whole list also fails when a second check adds a notice of its own.
    EXPECT_EQ(s.Notices(), Texts{r.notice});
    EXPECT_TRUE(s.w.Take().empty());
    EXPECT_NE(vr_ComChooseForm2, nullptr) << "the window stays open";
  }
}

// The rows stand on both sides of the limit: level 4 is refused and level 5 goes through.
TEST_F(SynthCompose, TheSeaHeadquartersBeastLevelOpensTheHolyBeastProducts) {
  s.WriteBook({Recipe(49063)});
  struct Row {
    uint8_t level;
    bool refused;
  } rows[] = {{0, true}, {4, true}, {5, false}, {9, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    // The feeding window's state message keeps the level while that window is closed.
    s.w.stage.DispatchMessage(194, PayloadBuilder().Byte(4).Byte(r.level).Int(0).Int(0));
    // Needed because the row with level 5 sends a compose, and the one with level 9 would
    // otherwise fall into the waiting time.
    s.PastComposeGate();
    Choose(49063).DoCompose();
    EXPECT_EQ(s.Notices(), r.refused ? Texts{G("蛟龙圣兽等级不足")} : Texts{});
    EXPECT_EQ(s.w.Take().size(), r.refused ? 0u : 1u);
  }
}

// Low spirit does not stop this compose; it makes the window send a use request for the pills
// first and the compose after it.
TEST_F(SynthCompose, ALowSpiritFirstUsesTheShortcutPagesSpiritItems) {
  constexpr uint16_t kSpiritItem = 30004;  // 神 50 in the third effect pair
  s.WriteBook({Recipe(20001)});
  s.Items({vdtest::MakeEffectItem(kSpiritItem, 1, {{{5, 1}, {6, 1}, {26, 50}}})});
  s.w.role.FMaxSpirit = 200;
  // From 40, one pill of 50 gives 90 and two give 140, which stays under the maximum of 200.
  s.w.role.FSpirit = 40;  // below 100 - (悟性 + 福缘) div 8, enough to compose
  BeltSlot pill;
  pill.ItemId = kSpiritItem;
  pill.Value = 2;
  pill.Durability = 3;
  pill.KindFlag = 1;
  pill.Page = 2;
  // The same item, value and durability in two slots, so that both can go into one request with a
  // count of 2.
  shortcut_pages::Write(2, 0, pill);
  shortcut_pages::Write(2, 1, pill);
  Choose(20001).DoCompose();
  const Texts sent = s.w.Take();
  ASSERT_EQ(sent.size(), 2u);
  // The first seven bytes are the code 11, item id, value, durability and count (1 + 2 + 2 + 1 +
  // 1); what follows them is not compared.
  EXPECT_EQ(sent[0].substr(0, 7), vdtest::PayloadBuilder().Byte(11).Word(kSpiritItem).Word(2).Byte(3).Byte(2).Bytes())
      << "both pills in one use request";
  EXPECT_EQ(sent[1], Compose27(1));
  EXPECT_EQ(shortcut_pages::Read(2, 0).ItemId, 0) << "the pills leave the page";
  EXPECT_EQ(shortcut_pages::Read(2, 1).ItemId, 0);
}

// 20001 stands second in the book, so the request carries 2. The bag holds the two pieces of 44001
// as two entries.
TEST_F(SynthCompose, AnOrdinaryComposeSendsItsRecipeAndCloses) {
  s.WriteBook({Recipe(20005), Recipe(20001, {{44001, 2}}), Recipe(49100)});
  vdtest::FillRoleBag(s.w.role, 1, {{44001, 1, 0, 0}, {44001, 1, 0, 0}});
  Choose(20001).DoCompose();
  EXPECT_EQ(s.w.Take(), Texts{Compose27(2)});
  // A successful ordinary compose closes the window and releases the book, so Choose has to open
  // both again below.
  EXPECT_EQ(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(RecipeBook, nullptr);
  // Within 1,500 ms a second compose does nothing at all.
  s.ui.Advance(1400);
  Choose(20001).DoCompose();
  EXPECT_TRUE(s.w.Take().empty());
  EXPECT_TRUE(s.Notices().empty());
  // 1400 + 200 = 1600 ms since the first compose, past the waiting time.
  s.ui.Advance(200);
  Choose(49100).DoCompose();
  EXPECT_EQ(s.w.Take(),
            Texts{RequestPattern().Byte(147).Byte(3).Word(3).Serial().Check().Build(s.w.sender.GetSerial())})
      << "buildings go out as 147/3";
  EXPECT_EQ(vr_ComChooseForm2, nullptr);
}

// The product decides which worn-down piece is offered: 11205 takes 11525, 11215 takes 11205 and
// 20533 takes 20532. The values 3, 4, 9 and 7 tell the bag entries apart, and the last one lies in
// bag 2, so both bags are searched.
TEST_F(SynthCompose, EquipmentComposesOfferTheirCandidates) {
  s.WriteBook({Recipe(11205), Recipe(11215), Recipe(20533), Recipe(11551, {}, 210070, 10)});
  s.Items(
      {vdtest::SynthesisItem(11525, "旧刀"), vdtest::SynthesisItem(11205, "刀"), vdtest::SynthesisItem(20532, "衣")});
  vdtest::FillRoleBag(s.w.role, 1, {{11525, 3, 40, 0}, {11205, 9, 10, 0}, {11525, 4, 50, 0}, {11291, 6, 60, 0}});
  vdtest::FillRoleBag(s.w.role, 2, {{20532, 7, 70, 0}});
  const struct {
    uint16_t product;
    int recipe;
    std::vector<uint16_t> values;
  } rows[] = {{11205, 1, {3, 4}}, {11215, 2, {9}}, {20533, 3, {7}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.product);
    TKeld_ComChooseForm2& f = Choose(r.product);
    f.DoCompose();
    // The window is hidden while the choice list is open, but it must live on because it holds the
    // candidates.
    EXPECT_FALSE(f.Visible);
    std::vector<uint16_t> values;
    for (const auto& c : f.FEquipChoices) values.push_back(c.Value);
    EXPECT_EQ(values, r.values);
    ASSERT_EQ(s.choice.FLines.size(), r.values.size());
    EXPECT_EQ(s.choice.FTitle, G("选择装备"));
    // Choices count from 1, so the size picks the last line; its item, value and attribute must
    // reach the request.
    s.choice.OnChoose(static_cast<int32_t>(r.values.size()));
    const auto& last = f.FEquipChoices.back();
    EXPECT_EQ(s.w.Take(), Texts{Compose27(r.recipe, last.ItemId, last.Value, last.Attr)});
    EXPECT_EQ(vr_ComChooseForm2, &f) << "hidden, not closed";
    s.choice.CloseChoice();
  }
  // An advanced weapon takes the piece 260 below and goes out raw.
  s.w.role.FWorkSkillsB[0] = {1, 8, 50, 0};
  Choose(11551).DoCompose();
  // 11551 - 260 = 11291, the fourth entry in bag 1, with value 6 and attribute 60. This request
  // has no serial and no check value.
  ASSERT_EQ(vr_ComChooseForm2->FEquipChoices.size(), 1u);
  s.choice.OnChoose(1);
  EXPECT_EQ(s.w.Take(), Texts{RequestPattern().Byte(0x96).Byte(0xC9).Word(11291).Word(6).Byte(60).Build()});
}

// The two recipes differ in product and noCharm alone. With the flag set the compose goes out at
// once; without it the window asks about the charm in the bag and sends nothing until the answer.
TEST_F(SynthCompose, AnAdvancedRecipeAsksForTheCharmFirst) {
  RecipeFields plain = Recipe(59101, {}, 210070, 10);
  RecipeFields noCharm = plain;
  noCharm.product = 59102;
  noCharm.noCharm = 1;
  s.WriteBook({plain, noCharm});
  s.w.role.FWorkSkillsB[0] = {1, 8, 50, 0};
  vdtest::FillRoleBag(s.w.role, 1, {{58419, 1, 0, 0}});
  Choose(59102).DoCompose();
  EXPECT_EQ(s.w.Take(), Texts{Compose27(2)});
  ASSERT_NE(vr_ComChooseForm2, nullptr) << "an advanced recipe keeps the window";
  // The compose of 59102 has just started the waiting time, which would swallow the next one.
  s.PastComposeGate();
  Choose(59101).DoCompose();
  EXPECT_TRUE(s.w.Take().empty());
  ASSERT_TRUE(s.confirm.Visible);
  s.confirm.OkClick();
  const Texts sent = s.w.Take();
  ASSERT_EQ(sent.size(), 2u);
  // The cast is needed because 158 does not fit a signed char. The charm request must come before
  // the compose it belongs to.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 158);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 57);
  EXPECT_EQ(sent[1], Compose27(1));
  EXPECT_EQ(vr_ComChooseForm2, nullptr);
}

TEST_F(SynthCompose, TheRepetitionRunsUntilAStepIsRefused) {
  // One piece takes 1, 1 and 2 of the materials and the bag holds 3, 5 and 4, enough for 3, 5 and
  // 2 pieces. The smallest, 2, is the number the prompt must show.
  s.WriteBook({Recipe(20001, {{44001, 1}, {44002, 1}, {44003, 2}}), Recipe(12300)});
  s.Items({vdtest::SynthesisItem(20001, "铁剑")});
  vdtest::FillRoleBag(s.w.role, 1,
                      {{44001, 1, 0, 0},
                       {44001, 1, 0, 0},
                       {44001, 1, 0, 0},
                       {44002, 1, 0, 0},
                       {44002, 1, 0, 0},
                       {44002, 1, 0, 0},
                       {44002, 1, 0, 0},
                       {44002, 1, 0, 0},
                       {44003, 1, 0, 0},
                       {44003, 1, 0, 0},
                       {44003, 1, 0, 0},
                       {44003, 1, 0, 0}});
  // Product 12300 is turned down before any question is asked.
  Choose(12300).AutoClick();
  EXPECT_EQ(s.Notices(), Texts{G("此装备无法自动合成")});

  TKeld_ComChooseForm2& f = OpenComChooseForm2(58098);
  s.ui.Frame();
  ASSERT_EQ(f.ProductList->Items.size(), 0u);
  // The list is empty for this category, so the test enters the product line, its id and the
  // cursor file itself.
  f.ProductList->AddItem(G("铁剑"));
  f.ProductList->Selected = 0;
  f.FProductId = 20001;
  f.FCursorFile = "cursor\\cur10_02.ani";
  f.AutoClick();
  ASSERT_TRUE(s.confirm.Visible);
  EXPECT_EQ(s.confirm.Prompt, G("目前身上有2份原料可以合成「铁剑」，你是否要系统自动帮你逐一合成？"));
  s.confirm.OkClick();
  // Confirming sends the first compose and leaves the window modal under the busy cursor, with the
  // repetition flag set.
  EXPECT_EQ(s.w.Take(), Texts{Compose27(1)});
  EXPECT_EQ(f.FAutoRepeat, 1);
  EXPECT_EQ(s.ui.cursor().Kind, 48);
  EXPECT_EQ(s.ui.menus().FModalForm, &f);

  // The busy cursor's end makes the next step; without materials it stops.
  vdtest::FillRoleBag(s.w.role, 1, {});
  s.ui.cursor().FinishAction();
  EXPECT_EQ(s.Notices(), Texts{G("原料不够")});
  EXPECT_EQ(f.FAutoRepeat, 0);
  EXPECT_TRUE(s.w.Take().empty());
}

TEST_F(SynthCompose, APracticeProductAtTheTopLevelIsRefusedByItsFirstStep) {
  s.WriteBook({Recipe(61600)});
  // Level 100 in tier 2, profession 7. The single compose still goes out, while the repetition is
  // refused once it is confirmed.
  s.w.role.FWorkSkillsB[0] = {2, 7, 100, 0};
  // The charm is in the bag on purpose: it shows that a practice product raises no charm question
  // even when one is held.
  vdtest::FillRoleBag(s.w.role, 1, {{58419, 1, 0, 0}});
  Choose(61600, 61574).DoCompose();
  EXPECT_EQ(s.w.Take(), Texts{Compose27(1)}) << "the single compose does not test 61544..61723";
  s.PastComposeGate();
  Choose(61600, 61574).AutoClick();
  // This is the repetition's own question; the refusal comes from the first step after it.
  ASSERT_TRUE(s.confirm.Visible);
  s.confirm.OkClick();  // no charm question for practice
  EXPECT_EQ(s.Notices(), Texts{G("技能等级已是最高级，无需再练习")});
  EXPECT_TRUE(s.w.Take().empty());
}

TEST_F(SynthCompose, APracticeResultShowsEveryValueThatRose) {
  // Sword casting, sun tier: 61262 practises the entry (tier 1, profession 8).
  s.WriteBook({Recipe(61262)});
  s.w.role.FWorkSkillsB = {};
  // Starting values for the differences below: 43 - 41 = 2 levels and 650 - 600 = 50 experience.
  s.w.role.FWorkSkillsB[0] = {1, 8, 41, 600};
  Choose(61262).DoCompose();
  EXPECT_EQ(s.w.Take(), Texts{Compose27(1)});
  EXPECT_EQ(vr_ComChooseForm2, nullptr) << "the single compose closes the window";
  // Takes away earlier notices, so that just those of the result message are compared.
  s.Notices();
  // Nothing made, level 41 -> 43 and experience 600 -> 650: both notices.
  s.w.stage.DispatchMessage(189, PayloadBuilder().Byte(19).Word(0).Word(0).Byte(0).Byte(1).Byte(8).Byte(43).Int(650));
  EXPECT_EQ(s.Notices(), (Texts{G("等级上升2"), G("经验值上升50")}));
  EXPECT_EQ(s.w.role.FWorkSkillsB[0].Level, 43);
  EXPECT_EQ(s.w.role.FWorkSkillsB[0].Experience, 650);
  EXPECT_EQ(PracticeFlag, 0);
}

}  // namespace synthesis_compose_test

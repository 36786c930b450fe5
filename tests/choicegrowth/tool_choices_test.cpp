// Profession tools, sect merge, the synthesis equipment tooltip, the sea
// headquarters menu, the headquarters war side and item destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_reward_feed_form.h"
#include "platform/code_page.h"
#include "support/choice_growth_world.h"
#include "support/groups_world.h"
#include "support/request_pattern.h"
#include "support/ship_writers.h"
#include "ui/menu_handler.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Builds the request expected when a tool is taken in hand. The closing 60 is the same number the
// tests look for in the role's FToolByte and FTargetDurability.
std::string Hold(uint16_t item) {
  return P().Byte(95).Word(item).Word(0).Byte(60).Build();
}

// Covers two lists that follow each other in one form: a pick in the profession list leaves the
// profession in FContext2, and the tool list reads it from there together with its own line. Tests
// that start at the tool list therefore set FContext2 themselves.
class ToolChoices : public ::testing::Test {
 protected:
  // The profession list as item 48033 leaves it, the item at bag-3 index 6.
  void ProfessionList() {
    Lines lines;
    for (int n = 1; n <= 11; ++n) lines.push_back("p" + std::to_string(n));
    w.FillMenu(lines, ProfessionChoose, 2);
    // The index alone; the tests place the item in FBags[2], the third bag, at that index.
    f.FActionValue = 6;
  }
  ChoiceGrowthWorld w;
  TMarn_Form& f = *w.form;
};

TEST_F(ToolChoices, APickUsesTheItemAndListsTheProfessionsTools) {
  w.world.role.FBags[2].Entries[6] = {48033, 0, 1, 1, 0, 0};
  ProfessionList();
  w.Pick(5);
  const Requests sent = w.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Only the leading byte is compared, as the point is that the use request goes out at the moment
  // of the pick.
  EXPECT_EQ(sent[0][0], 11) << "item 48033 is used even for a tool that does nothing";
  EXPECT_EQ(f.FContext2, 5);
  EXPECT_EQ(f.FTitle, GBK("工具种类"));
  EXPECT_EQ(f.FPicName, "add009");
  EXPECT_EQ(f.Left, 300);
  EXPECT_EQ(f.Height, 133);
  EXPECT_EQ(f.FIndent, 25);
  EXPECT_EQ(f.FLines, (Lines{"1." + GBK("烤炉")}));
  EXPECT_TRUE(f.FShown);
  w.ui.Frame();
  w.Pick(1);
  EXPECT_TRUE(w.Sent().empty());

  // The form now holds the tool list, so the profession list must be filled in again before the
  // next profession is picked.
  ProfessionList();
  w.Pick(10);
  // Takes away the use request of this pick; only the lines are of interest here.
  w.Sent();
  EXPECT_EQ(f.FLines, (Lines{"1." + GBK("钓竿"), "2." + GBK("渔网")}));
}

TEST_F(ToolChoices, EachToolActsAsItsRowSays) {
  struct Case {
    int profession, line;
    Requests sent;
    uint16_t workTool, targetTool;
  };
  const Case cases[] = {
      {1, 1, {}, 45010, 0},
      {1, 2, {}, 0, 0},
      {2, 2, {Hold(45012)}, 0, 45012},
      {3, 1, {}, 0, 0},
      {6, 1, {}, 45007, 0},
      {8, 1, {Hold(45013)}, 0, 45013},
      {10, 2, {}, 45002, 0},
      {11, 2, {Hold(45004)}, 0, 45004},
      {9, 2, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.profession) + "/" + std::to_string(c.line));
    // The role lives through all cases, so a tool left by the previous one would otherwise be
    // taken for the result of this one.
    w.world.role.FToolId = 0;
    w.world.role.FTargetItemId = 0;
    w.FillMenu({"1.a", "2.b"}, ToolChoose);
    f.FContext2 = c.profession;
    w.Pick(c.line);
    EXPECT_EQ(w.Sent(), c.sent);
    if (c.workTool) {
      EXPECT_EQ(w.world.role.FToolId, c.workTool);
      EXPECT_EQ(w.world.role.FToolByte, 60);
    }
    EXPECT_EQ(w.world.role.FTargetItemId, c.targetTool);
    if (c.targetTool) {
      EXPECT_EQ(w.world.role.FTargetDurability, 60);
    }
  }
}

// Unlike the plain tools, these both send the hold request and open a window: 45011 sets FToolId
// as well and opens the product window with its own id as category, 45006 opens the other window
// with category 25.
TEST_F(ToolChoices, TheSawAndTheSewingKitHoldTheToolForTheirWindows) {
  w.FillMenu({"1.a"}, ToolChoose);
  f.FContext2 = 2;
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{Hold(45011)}));
  EXPECT_EQ(w.world.role.FToolId, 45011);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 45011);
  // With a menu handler the window must be registered there; without one its Visible flag is the
  // sign that it is open.
  EXPECT_TRUE(MenuHandler ? MenuHandler->IsRegistered(vr_ComChooseForm2) : vr_ComChooseForm2->Visible == 1);
  vr_ComChooseForm2->CloseClick();  // the product window is modal while it is open
  w.FillMenu({"1.a"}, ToolChoose);
  f.FContext2 = 4;
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{Hold(45006)}));
  ASSERT_NE(vr_ComChooseForm1, nullptr);
  EXPECT_EQ(vr_ComChooseForm1->Category, 25) << "the garment kinds";
}

TEST_F(ToolChoices, CommandThreeOhEighteenListsTheFoundedSectsButTheOwnIsNoPartner) {
  // The school list: a fixed school, the own founded one, another, and id 100.
  w.factions.ParseFactions(4, SchoolRecord(7000, 12, "fixed") + SchoolRecord(5000, 101, "own") +
                                  SchoolRecord(0x01020304, 150, "other") + SchoolRecord(6000, 100, "edge"));
  // Only ids above 100 are listed: 12 and 100 drop out, 101 and 150 stay. The own sect is kept in
  // the list and refused at the pick.
  w.commands.DoCommand(3018);
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FTitle, GBK("自创门派名单"));
  EXPECT_EQ(f.FLines, (Lines{"own", "other"}));
  w.ui.Frame();
  w.Pick(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("别闹了！")}));
  EXPECT_TRUE(w.Sent().empty());
  w.commands.DoCommand(3018);
  w.ui.Frame();
  w.Pick(2);
  // The request names the sect by the first number of its record, 0x01020304, not by its id 150.
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(158).Byte(58).DWord(0x01020304).Build()}));
  // A refusal is sent as 2 and an agreement as 1, so the flag can't be passed on as it is.
  SectMergeAnswer(f, false);
  SectMergeAnswer(f, true);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(158).Byte(59).Byte(2).Build(), P().Byte(158).Byte(59).Byte(1).Build()}));
}

TEST_F(ToolChoices, TheSynthesisEquipmentTipShowsItsEntryOncePerLine) {
  vr_ComChooseForm2 = new TKeld_ComChooseForm2;
  // The second entry is the one hovered: the tooltip must take 11002 and the durability 50 from
  // it.
  vr_ComChooseForm2->FEquipChoices = {{11001, 3, 40, "a"}, {11002, 4, 50, "b"}};
  w.FillMenu(
      {"a", "b"}, [](TMarn_Form&, int32_t) {}, 2);
  f.OnHoverLine = [this](int32_t Index) { ShowEquipEntryTip(f, Index); };
  const TRect r = f.RowRect(1);
  w.ui.Hover(r.Left + 1, r.Top + 1);
  w.ui.Frames(3);
  EXPECT_EQ(w.tooltip.FShowCount, 1);
  EXPECT_EQ(w.tooltip.FItemId, 11002);
  EXPECT_EQ(w.tooltip.FDurability, 50);
  EXPECT_EQ(w.tooltip.FX, 25);
  EXPECT_EQ(w.tooltip.FY, 25);
}

// Arranging needs an organisation, which must be the owner, and a place no lower than 7; a smaller
// number is a higher rank, with 1 for the leader. In the row without organisation both ids are 0
// and so equal, yet nothing happens: the comparison with the owner isn't enough by itself.
TEST_F(ToolChoices, TheSeaHeadquartersMenu) {
  struct Case {
    const char* what;
    int line;
    uint16_t org;
    int32_t place;
    int16_t owner;
    Requests sent;
    Lines notices;
  };
  const std::string arrange = P().Byte(0xA6).Byte(2).Build();
  const Case cases[] = {
      {"officer place 7 of the owner arranges", 1, 7, 7, 7, {arrange}, {}},
      {"place 8 is too low", 1, 7, 8, 7, {}, {GBK("组织位阶不够")}},
      {"not the owner: nothing", 1, 7, 1, 9, {}, {}},
      {"no organisation: nothing", 1, 0, 1, 0, {}, {}},
      {"line 4 needs the leader", 4, 7, 2, 7, {}, {GBK("您不是帮主,无法使用此指令")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.JoinOrg(c.org, c.place, c.owner);
    f.OnSeaHqMenu(c.line);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
  }
  f.OnSeaHqMenu(2);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 99);
  f.OnSeaHqMenu(3);
  EXPECT_NE(vr_FeedStBeast, nullptr);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0xA6).Byte(4).Build()}));
  w.JoinOrg(7, 1, 7);
  f.OnSeaHqMenu(4);
  TVLT_RewardFeedForm* reward = vr_RewardFeedForm;
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, reward);
  // Modality is taken away by hand, so that a second opening would be seen as the window becoming
  // modal again.
  w.ui.menus().SetModal(false, reward);
  f.OnSeaHqMenu(4);
  EXPECT_EQ(vr_RewardFeedForm, reward);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr) << "an existing reward window is left alone";
}

TEST_F(ToolChoices, TheOwnerDefendsButCannotAttack) {
  const Lines lines = {"1.a", "2.b", "3.c"};
  const std::string attack = P().Byte(158).Byte(71).Byte(2).Build();
  const std::string defend = P().Byte(158).Byte(71).Byte(1).Build();
  w.JoinOrg(7, 3, 7);
  w.FillMenu(lines, HqWarSideChoose);
  w.Pick(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("总坛组织人员 无法加入攻方")}));
  EXPECT_TRUE(w.Sent().empty());
  w.FillMenu(lines, HqWarSideChoose);
  w.Pick(2);
  EXPECT_EQ(w.Sent(), (Requests{defend}));
  w.FillMenu(lines, HqWarSideChoose);
  w.Pick(3);
  EXPECT_TRUE(w.Sent().empty());

  // Now a member of 8 while 7 is the owner, so attacking is allowed and the ship decides: kind 7
  // is refused, kind 2 goes through.
  w.JoinOrg(8, 3, 7);
  vdtest::GiveOwnShip(w.boats, 900, 7);
  w.FillMenu(lines, HqWarSideChoose);
  w.Pick(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("幽灵快艇不能参战")}));
  // The refused ship must go first, or it would still be among the own ships at the next pick.
  w.boats.ClearShips();
  vdtest::GiveOwnShip(w.boats, 901, 2);
  w.FillMenu(lines, HqWarSideChoose);
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{attack}));
}

// At least one piece has to remain, so the highest count is one less than is held: 5 pieces allow
// 1..4. A single piece leaves no valid count and is refused before any question.
TEST_F(ToolChoices, DestroyingAllPiecesOfAKindIsRefused) {
  auto fill = [&] {
    w.FillMenu({"a", "b"}, AskDestroyCount, 2);
    // Three parallel arrays, one slot per line: pieces held, item id and the name for the
    // question. They must be filled in step.
    f.FValues = {1, 5};
    f.FValues2 = {31001, 31002};
    f.FValueTexts = {"one", "five"};
  };
  fill();
  w.Pick(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("身上物品数量不可小于1")}));
  fill();
  w.Pick(2);
  EXPECT_EQ(w.prompt->FPrompt, GBK("确定选择「") + "five" + GBK("」？    ") + GBK("请输入数量 1..4"));
  // The shared input is narrowed to 3 characters for this question and has to return to 16 after a
  // wrong answer or a cancel, or later questions would be cut short.
  EXPECT_EQ(w.prompt->Edit->MaxLength, 3);
  EXPECT_EQ(f.FContext, 2);
  // The full count, just past the upper bound. The loop below tries 0, just under the lower one,
  // and an empty answer.
  w.prompt->Confirm("5");
  EXPECT_EQ(w.Notices(), (Lines{GBK("请输入正确数量")}));
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.prompt->Edit->MaxLength, 16);
  for (const char* bad : {"0", ""}) {
    fill();
    w.Pick(2);
    w.prompt->Confirm(bad);
    EXPECT_EQ(w.Notices(), (Lines{GBK("请输入正确数量")}));
  }
  fill();
  w.Pick(2);
  w.prompt->Cancel();
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.prompt->Edit->MaxLength, 16);
  fill();
  w.Pick(2);
  w.prompt->Confirm("4");
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x5D).Word(31002).Word(4).Build()}));
  // The arrays are emptied once the request is out, so nothing of this list stays behind for the
  // next one.
  EXPECT_TRUE(f.FValues.empty());
  EXPECT_TRUE(f.FValues2.empty());
  EXPECT_TRUE(f.FValueTexts.empty());
}

}  // namespace
}  // namespace vdtest

// The midwife's and the children's menus: the checks of the pregnancy
// services, the child's goods order with its capacity and route, the work
// choice with its cursors and the child settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "platform/code_page.h"
#include "support/child_route_writer.h"
#include "support/choice_sect_world.h"
#include "support/cursor_writer.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/list_window_actions.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// The test class is itself the world, so role, group, menus and windows are reached without a
// prefix. A test sets the state, fills a menu by its list code, picks a line counted from 1 and
// compares requests and notices; both readers return what has come in since the last reading.
class ChildActions : public ::testing::Test, public ChoiceSectWorld {
 protected:
  // A pregnant wife with the fee, in a group with her husband (man 77).
  void ReadyForDelivery() {
    // The values sit on the edge of what passes: 500000 is exactly the fee, one less is refused.
    // FSpouseId has to match the id of the man in the group, and an FExpectingValue of 0 counts as
    // not pregnant.
    world.role.FGender = 2;
    world.role.FExpectingValue = 46000.5;
    world.role.FMoney = 500000;
    world.role.FSpouseId = 77;
    OwnGroup({&AddOtherMan(77)});
  }
  // The two-byte form of a child request: code 164 and the sub code. Requests with a payload are
  // written out in the tests.
  static std::string Child(uint8_t sub) { return RequestPattern().Byte(164).Byte(sub).Build(); }
};

TEST_F(ChildActions, DeliveryChecksInOrder) {
  struct Case {
    const char* name;
    std::function<void(ChildActions&)> change;
    Requests sent;
    Lines notices;
  };
  const std::vector<Case> cases = {
      {"ready", [](ChildActions&) {}, {Child(1)}, {}},
      {"a man", [](ChildActions& t) { t.world.role.FGender = 1; }, {}, {GBK("别闹了！")}},
      {"not pregnant", [](ChildActions& t) { t.world.role.FExpectingValue = 0; }, {}, {GBK("目前没有怀孕")}},
      {"fee short", [](ChildActions& t) { t.world.role.FMoney = 499999; }, {}, {GBK("生育教养费用不足")}},
      {"no group", [](ChildActions& t) { t.world.ownMan.FGroup = nullptr; }, {}, {GBK("必须跟老公一起组队陪产")}},
      {"three in the group",
       [](ChildActions& t) {
         // The husband stands first here and is still no help: with three others in the group the
         // size alone refuses.
         t.OwnGroup({&t.AddOtherMan(77), &t.AddOtherMan(78), &t.AddOtherMan(79)});
       },
       {},
       {GBK("太多人陪产")}},
      {"someone else first",
       [](ChildActions& t) {
         // Two others pass the size check, since the notice is not the one about too many. The
         // refusal comes from the order: the first of them has to be the husband.
         t.OwnGroup({&t.AddOtherMan(78), &t.AddOtherMan(77)});
       },
       {},
       {GBK("必须跟老公一起组队陪产")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores every value a case may have changed, the group included, so that each row differs
    // from the ready state by its own change alone.
    ReadyForDelivery();
    c.change(*this);
    Fill(kClientListCode, kMidwifeMenu);
    Pick(1);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(ChildActions, PregnancyCancelledOnlyAfterConfirmationAndDueDateAsked) {
  ReadyForDelivery();
  Fill(kClientListCode, kMidwifeMenu);
  Pick(3);
  EXPECT_EQ(confirm->Prompt, GBK("确定取消怀孕状态？"));
  // Declining must leave the pregnancy as it is; sub code 2 goes out with OkClick below.
  confirm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  Fill(kClientListCode, kMidwifeMenu);
  Pick(3);
  confirm->OkClick();
  Fill(kClientListCode, kMidwifeMenu);
  Pick(4);
  // Both requests are read together to pin their order. The due date, sub code 3, is asked for by
  // the pick alone, without a confirm window.
  EXPECT_EQ(Sent(), (Requests{Child(2), Child(3)}));

  world.role.FGender = 1;
  // The man is turned away at the pick, before any confirm window. Nothing is read inside the
  // loop, so both notices collect.
  for (int32_t line : {3, 4}) {
    Fill(kClientListCode, kMidwifeMenu);
    Pick(line);
  }
  EXPECT_EQ(Notices(), (Lines{GBK("别闹了！"), GBK("别闹了！")}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChildActions, GivingTheChildAwayAsksForTheCodes) {
  Fill(kClientListCode, kMidwifeMenu);
  Pick(5);
  EXPECT_EQ(Notices(), Lines{GBK("小孩必须带在身边")});
  OwnChildAlong();
  // The child is along from here on, which leaves the guardian's id as the one thing in the way.
  children.FGuardianId = 77;
  Fill(kClientListCode, kMidwifeMenu);
  Pick(5);
  EXPECT_EQ(Notices(), Lines{GBK("你不是监护人")});
  children.FGuardianId = world.ownMan.FId;
  Fill(kClientListCode, kMidwifeMenu);
  Pick(5);
  EXPECT_EQ(confirm->Prompt, GBK("把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？"));
  confirm->OkClick();
  ASSERT_NE(vr_DeleteRoleForm, nullptr);
  EXPECT_EQ(vr_DeleteRoleForm->FAction, Tvr_DeleteRoleForm::kNpcChoice);
  // The yes merely opens the window for the codes; the child is not given away by a request yet.
  EXPECT_TRUE(Sent().empty());
}

// A goods list of two shop goods, weights 1 and 2, as the child's list holds them.
void GoodsList(TMarn_Form& W, int32_t carried, int32_t items) {
  W.SetBounds(0, 0, 290, 340);
  for (uint16_t id : {uint16_t{7}, uint16_t{12}}) {
    // Name and padding fill 20 columns: 5 + 15 for "item7", 6 + 14 for "item12". The amount
    // follows right-aligned in 10 more, nine blanks and "0". The tests cut at column 20 to read or
    // replace it.
    W.AddLine("item" + std::to_string(id) + std::string(id == 7 ? 15 : 14, ' ') + std::string(9, ' ') + "0");
    W.FValues.push_back(id);
  }
  // FContext holds the weight the child already carries, FContext2 the number of its items.
  // FChosen = 1 directs the answered amount to the first line.
  W.FContext = carried;
  W.FContext2 = items;
  W.FChosen = 1;
}

TEST_F(ChildActions, TheCarryingItemSetsTheChildsCapacity) {
  // With weight 1 the amount of the first line equals its weight, so the capacity can be read
  // straight off the number that still fits.
  ItemTable[ItemSlotOfId(7)].Weight = 1;
  ItemTable[ItemSlotOfId(12)].Weight = 2;
  struct Case {
    const char* name;
    uint16_t carrier;  // 0 none
    int32_t fits, tooMany;
  };
  // The capacity is 50 without a carrier, 300 with 58413 and 200 with 58415. Each row gives the
  // bound and the first amount above it.
  const Case cases[] = {{"none", 0, 50, 51}, {"58413", 58413, 300, 301}, {"58415", 58415, 200, 201}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    children.ClearBags();
    if (c.carrier) children.FBags[3][0] = {c.carrier, 0, 200, 0};
    GoodsList(*form, 0, 0);
    ChildGoodsCountAnswer(*form, true, c.tooMany);
    EXPECT_EQ(Notices(), Lines{GBK("数量过多")});
    // The bound itself is accepted and written into the line right-aligned in ten columns: for 50,
    // eight blanks and "50".
    ChildGoodsCountAnswer(*form, true, c.fits);
    EXPECT_EQ(form->FLines[0].substr(20),
              std::string(10 - std::to_string(c.fits).size(), ' ') + std::to_string(c.fits));
    // What the child carries and the other line count against the same bound.
    GoodsList(*form, 1, 0);
    ChildGoodsCountAnswer(*form, true, c.fits);
    EXPECT_EQ(Notices(), Lines{GBK("空间或负重不足")});
    // Now the item count is 1 and the weight 0. The count has the same bound as the weight: 1 + 50
    // items are one too many.
    GoodsList(*form, 0, 1);
    ChildGoodsCountAnswer(*form, true, c.fits);
    EXPECT_EQ(Notices(), Lines{GBK("空间或负重不足")});
    GoodsList(*form, 0, 0);
    form->FLines[1] = form->FLines[1].substr(0, 20) + std::string(9, ' ') + "1";
    // Uses the second line's weight of 2: without a carrier 49 * 1 + 1 * 2 = 51 is over 50,
    // although 49 + 1 pieces would just fit.
    ChildGoodsCountAnswer(*form, true, c.fits - 1);
    EXPECT_EQ(Notices(), Lines{GBK("空间或负重不足")});
  }
  // With the byte of another kind the item does not count.
  children.ClearBags();
  children.FBags[3][0] = {58413, 0, 199, 0};
  GoodsList(*form, 0, 0);
  // 51 would be far below the 300 of a valid 58413, so the refusal shows the bound is back at 50.
  ChildGoodsCountAnswer(*form, true, 51);
  EXPECT_EQ(Notices(), Lines{GBK("数量过多")});
}

TEST_F(ChildActions, GoodsOrderTakesTheSceneGroupsRoutes) {
  ChildLineSpec line;
  line.line = 2;
  line.map = 4000;
  line.points = PointsAlongX(100, 500, 10);
  routes = std::make_unique<TChild_Route>(ChildLineFile({line}), std::string());
  vr_ChildRoute = routes.get();
  TMarn_ChildMan& child = OwnChildAlong();
  world.scene.FMapId = 1000;
  // With no outdoor map noted, the order has to find the group from map 1000 and then stores it as
  // 4000.
  world.scene.FLastOutdoorMap = 0;
  // Set off zero so that the return to step 0 can be seen.
  children.FJourneyStep = 2;

  GoodsList(*form, 0, 0);
  form->FLines[1] = form->FLines[1].substr(0, 20) + std::string(9, ' ') + "3";
  ChildGoodsSend(*form);
  // Map 1000 lies in the group of 4000, whose routes are 421, 342 and 371.
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(14).Word(421).Byte(1).Word(12).Word(3).Build()});
  EXPECT_EQ(world.scene.FLastOutdoorMap, 4000u);
  EXPECT_EQ(children.FJourneyCodes, (std::array<uint16_t, 3>{421, 342, 371}));
  EXPECT_EQ(children.FJourneyStep, 0);
  EXPECT_EQ(ChildRoutePointAt(child.FRoute, 0).X, 100);
  // Points lie 10 apart: 100 + 19 * 10 = 290.
  EXPECT_EQ(ChildRoutePointAt(child.FRoute, 19).X, 290);
  EXPECT_FALSE(form->FShown);

  // The group value 9804 is read as 7000.
  world.scene.FLastOutdoorMap = 9804;
  // The map is still 1000, but the stored outdoor map now takes precedence, so the route is 731
  // and not 421.
  GoodsList(*form, 0, 0);
  form->FLines[0] = form->FLines[0].substr(0, 20) + std::string(9, ' ') + "1";
  ChildGoodsSend(*form);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(14).Word(731).Byte(1).Word(7).Word(1).Build()});
  EXPECT_EQ(children.FJourneyCodes, (std::array<uint16_t, 3>{731, 811, 861}));

  // Nothing ordered: nothing sent, the route stays, the list still closes.
  GoodsList(*form, 0, 0);
  form->FShown = true;
  ChildGoodsSend(*form);
  EXPECT_TRUE(Sent().empty());
  // The order was empty, so the codes of the previous one must survive.
  EXPECT_EQ(children.FJourneyCodes[0], 731);
  EXPECT_FALSE(form->FShown);

  // A group without a journey keeps no route of the earlier one, as the
  // selling trip does.
  world.scene.FLastOutdoorMap = 1500;
  GoodsList(*form, 0, 0);
  form->FLines[0] = form->FLines[0].substr(0, 20) + std::string(9, ' ') + "1";
  ChildGoodsSend(*form);
  // The goods are ordered even without a journey, with route 0 in the request.
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(14).Word(0).Byte(1).Word(7).Word(1).Build()});
  EXPECT_EQ(children.FJourneyCodes, (std::array<uint16_t, 3>{0, 0, 0}));
}

TEST_F(ChildActions, WorkChoiceLoadsItsCursorsUnlessTheChildIsBusy) {
  TempDir& dir = DataDir();
  TKeld_Draw& mapDraw = MapDrawer();
  CursorPicture picture;
  // The files must exist before the pick, as it is the pick that loads them: slot 64 stays empty
  // through all refused states.
  picture.rows = {"kw", "wk"};
  dir.WriteFile("cursor\\Cur08_02.cur", WriteCurFile(picture));
  AniLayout animated;
  animated.frames = {picture, picture};
  dir.WriteFile("cursor\\Cur08_04.ani", WriteAniFile(animated));
  TMarn_ChildMan& child = OwnChildAlong();
  // States 1 to 6 count as busy. A refused pick must leave no trace: no work kind, no pick mode,
  // no cursor.
  for (uint8_t state = 1; state <= 6; ++state) {
    SCOPED_TRACE(state);
    child.FState = state;
    Fill(kClientListCode, kChildWork);
    Pick(2);
    EXPECT_EQ(children.FWorkKind, 0);
    EXPECT_FALSE(mapDraw.ChildPick);
    EXPECT_EQ(ui.cursor().SlotCursor(64), nullptr);
  }
  // "停止工作" goes out whatever the child does.
  Fill(kClientListCode, kChildWork);
  Pick(5);
  EXPECT_EQ(Sent(), Requests{Child(17)});

  child.FState = 7;
  // A leftover value, so that the reset to -1 by the new pick shows.
  mapDraw.ChildPickValue = 3;
  Fill(kClientListCode, kChildWork);
  Pick(2);
  EXPECT_EQ(children.FWorkKind, 3);
  EXPECT_NE(ui.cursor().SlotCursor(64), nullptr);
  EXPECT_NE(ui.cursor().SlotCursor(67), nullptr);
  EXPECT_EQ(ui.cursor().Kind, 64);
  EXPECT_TRUE(mapDraw.ChildPick);
  EXPECT_EQ(mapDraw.ChildPickValue, -1);
  EXPECT_FALSE(mapDraw.ChildPicked);
  ASSERT_TRUE(ui.cursor().OnPick);
  // A click beside any work area is no pick of a place: the mode stays.
  ui.cursor().OnPick(1, 0);
  EXPECT_TRUE(mapDraw.ChildPick);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChildActions, SettingsOpenTheChildWindowAndBoundTheInnerForceFloor) {
  Fill(kClientListCode, kChildBattleAid);
  Pick(1);
  ASSERT_NE(vr_ChildMenu, nullptr);
  EXPECT_EQ(vr_ChildMenu->FLayout, 8);
  EXPECT_TRUE(vr_ChildMenu->Visible);
  // Kept to compare with the window after the second pick, which must not build another one.
  TMarn_ChildMenu* first = vr_ChildMenu;
  Fill(kClientListCode, kChildBattleAid);
  Pick(1);
  EXPECT_EQ(vr_ChildMenu, first) << "an open child window keeps its layout";

  world.role.FMaxInnerForce = 300;
  struct Case {
    const char* answer;
    Requests sent;
    Lines notices;
    int32_t floor;
  };
  // The range is 1 to the role's maximum, both ends included. 0 is dropped without a word, while
  // an empty answer gets the same notice as 301. The floor column is the value left after the row,
  // so the order matters: a refused row placed after 300 would have to expect 300.
  const Case cases[] = {
      {"0", {}, {}, 0},
      {"301", {}, {GBK("数量过多")}, 0},
      {"", {}, {GBK("数量过多")}, 0},
      {"300", {RequestPattern().Byte(164).Byte(21).DWord(300).Build()}, {}, 300},
      {"1", {RequestPattern().Byte(164).Byte(21).DWord(1).Build()}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Fill(kClientListCode, kChildBattleAid);
    Pick(3);
    EXPECT_EQ(prompt->FPrompt, GBK("设定补内力的最低值"));
    prompt->Confirm(c.answer);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(children.FAutoUseLimit, c.floor);
  }
  EXPECT_EQ(children.FAutoUseLimit, 1);
  // Line 2 has nothing to ask.
  Fill(kClientListCode, kChildBattleAid);
  Pick(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(prompt->FPrompt, GBK("设定补内力的最低值"));
}

TEST_F(ChildActions, ASecondChildCannotBeTakenAlong) {
  OwnChildAlong();
  Fill(kClientListCode, kNurseryMenu);
  Pick(2);
  EXPECT_EQ(Notices(), Lines{GBK("一次只能带一个")});
  EXPECT_TRUE(Sent().empty());
  Fill(kClientListCode, kNurseryMenu);
  Pick(1);
  EXPECT_EQ(Sent(), Requests{Child(6)});
  EXPECT_EQ(form->FContext, 1);
}

}  // namespace
}  // namespace vdtest

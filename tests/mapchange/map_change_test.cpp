// The own change of map (code 8) through the real dispatcher: what of the
// old map ends, the arena layout, the own man and his child on the new map,
// the ship world, and the refused payloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/stall/set_item_price_form.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/zr_king_box.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/handler_messages.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/scene_switch_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/pell_select_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/info_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/items/item_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/own/child_manager.h"
#include "world/own/kid_manager.h"
#include "world/people/group_manager.h"
#include "world/people/horse.h"
#include "world/scene/pell_gush_item_mrg.h"

namespace {

class MapChangeTest : public ::testing::Test {
 protected:
  MapChangeTest() {
    Tvr_Man& own = w.AddOwnMan(42);
    own.PlaceAt(500, 500, 0);
    own.NowMap = 1500;
    w.scene.FMapId = 1500;
    w.scene.FSceneKind = 1;
  }
  void Send(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    w.stage.DispatchMessage(8, vdtest::MapChangePayload(map, x, y, dir));
  }
  Tvr_Man& Own() { return *w.men.MyRole; }

  vdtest::SceneSwitchWorld w;
};

TEST_F(MapChangeTest, ADisguisedOwnManWearsHisLookOnTheNewMap) {
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  w.Scene("1600", vdtest::SceneEntryBuilder(1600, 1200, 60, 80));
  // The server disguises the own man (184/150, look code 2); the change of
  // map makes the own man anew, and he wears the look again.
  w.stage.DispatchMessage(184, vdtest::PayloadBuilder().Byte(150).Int(42).Word(2));
  ASSERT_EQ(Own().FSpecialLookId, 2);
  Send(1600, 700, 800, 3);
  ASSERT_NE(w.men.MyRole, nullptr);
  EXPECT_EQ(Own().FSpecialLook, 1);
  EXPECT_EQ(Own().FSpecialLookId, 2);
  // Look 0 takes the disguise off: after the next change he shows his figure.
  w.stage.DispatchMessage(184, vdtest::PayloadBuilder().Byte(150).Int(42).Word(0));
  Send(1600, 700, 800, 3);
  EXPECT_EQ(Own().FSpecialLook, 0);
  vr_CommandForm = nullptr;
}

// The contest that server message 153 sub-code 3 starts refuses drops on its
// map; the change of map ends it, and a drop from the bag goes out again.
TEST_F(MapChangeTest, AContestEndsWithItsMap) {
  w.Scene("1600", vdtest::SceneEntryBuilder(1600, 1200, 60, 80));
  const auto drop = [this] {
    const int32_t index = w.role.AddBagItem(3001, 4, 5, 0);
    w.role.DropBagEntry(w.role.FLastBag, index);
  };
  w.Take();
  w.stage.DispatchMessage(153, std::string(1, char(3)));
  drop();
  EXPECT_TRUE(w.Take().empty());
  ASSERT_FALSE(w.LogNotices().empty());
  EXPECT_EQ(w.LogNotices().back(), GBK("比赛中无法丢弃物品"));

  Send(1600, 700, 800, 3);
  w.Take();
  const size_t shown = w.LogNotices().size();
  drop();
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), vdtest::PayloadBuilder().Byte(13).Word(3001).Word(4).Byte(5).Bytes());
  EXPECT_EQ(w.LogNotices().size(), shown) << "no refusal";
}

TEST_F(MapChangeTest, TheOwnManIsMadeAgainOnTheNewMapAndTheOthersAreGone) {
  w.AddManAt(77, 600, 600, 1500);
  Tvr_GroupManager groups;
  vr_GroupManager = &groups;
  groups.AddGroup(77, "Team");
  TMarn_KidManager kids;
  vr_KidManager = &kids;
  TRouteKidRecord routeKid;
  routeKid.Id = 30000088;
  routeKid.State = 5;
  routeKid.RouteCode = 642;
  kids.StoreRouteKid(routeKid);
  w.scene.AddPendingEffect({});
  w.stage.FRegroup = false;
  w.Scene("1600", vdtest::SceneEntryBuilder(1600, 1200, 60, 80));
  Send(1600, 700, 800, 3);
  ASSERT_NE(w.men.MyRole, nullptr);
  EXPECT_EQ(Own().FId, 42);
  EXPECT_EQ(Own().GetX(), 700);
  EXPECT_EQ(Own().GetY(), 800);
  EXPECT_EQ(Own().FDir, 3);
  EXPECT_EQ(Own().NowMap, 1600);
  EXPECT_EQ(w.men.IndexOfId(77), -1);
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_TRUE(w.stage.FRegroup);
  EXPECT_EQ(groups.Count(), 0) << "the groups of the old map are gone";
  EXPECT_EQ(groups.HighWater(), 0);
  // Map 1600 belongs to no route group: the route kid stays in the table only.
  EXPECT_GE(kids.IndexOfKid(30000088), 0);
  EXPECT_EQ(w.children.IndexOfChild(30000088), -1);
  EXPECT_EQ(w.scene.FEffectCount, 0) << "the pending effects are cancelled";
  EXPECT_EQ(w.scene.FMapId, 1600);
  EXPECT_EQ(w.scene.FWaitWorld, 1);
  EXPECT_EQ(w.menus.FMapChangeTime, vr_NowTime);
  vr_GroupManager = nullptr;
  vr_KidManager = nullptr;
}

TEST_F(MapChangeTest, ShortPayloadsAndFacingsOutOfRangeChangeNothing) {
  const std::string good = vdtest::MapChangePayload(1600, 700, 800, 3);
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(w.stage.DispatchMessage(8, good.substr(0, n)), vd::RangeError) << n;
  EXPECT_THROW(Send(1600, 700, 800, 8), vd::RangeError);
  EXPECT_EQ(Own().GetX(), 500);
  EXPECT_EQ(Own().NowMap, 1500);
  EXPECT_EQ(w.scene.FMapId, 1500);
}

TEST_F(MapChangeTest, ArenasSwapTheControlBarForTheHud) {
  Tvr_InfoForm info;
  info.SetVisible(true);
  info.FPage = 3;
  vr_InfoForm = &info;
  Tvr_ItemForm items;
  items.SetVisible(true);
  vr_ItemForm = &items;
  w.controlBar.SetVisible(true);
  // The own stall's closing request tells that the pending actions ended.
  const std::string stallClosed{static_cast<char>(0xA0), 0x19};
  auto stallClosedSent = [&] {
    const std::vector<std::string> sent = w.Take();
    return std::find(sent.begin(), sent.end(), stallClosed) != sent.end();
  };
  w.Take();

  // 17001: only the bar gives way to the HUD.
  Send(17001, 300, 300, 4);
  EXPECT_FALSE(w.controlBar.Visible);
  ASSERT_NE(vr_Warkind19Form, nullptr);
  EXPECT_TRUE(vr_Warkind19Form->Visible);
  EXPECT_TRUE(info.Visible);
  EXPECT_FALSE(stallClosedSent());

  // 17050: the character windows go too and the own activities stop.
  Send(17050, 300, 300, 4);
  EXPECT_FALSE(info.Visible);
  EXPECT_EQ(info.FPage, 0);
  EXPECT_FALSE(items.Visible);
  EXPECT_TRUE(stallClosedSent());

  // Leaving: the arena's players are forgotten, the HUD freed, the bar back.
  ArenaPlayers[3].FPlayerId = 150;
  ArenaPlayers[3].FHero = 2;
  w.controlBar.FArenaValue = 9;
  Send(1500, 300, 300, 4);
  EXPECT_EQ(vr_Warkind19Form, nullptr);
  EXPECT_TRUE(w.controlBar.Visible);
  EXPECT_EQ(w.controlBar.FArenaValue, 0);
  EXPECT_EQ(ArenaPlayers[3].FPlayerId, 0);
  vr_InfoForm = nullptr;
  vr_ItemForm = nullptr;
}

TEST_F(MapChangeTest, TheFishFightDialogsCloseOnlyFrom8208To8206) {
  TPell_SharkRaceMenu menu;
  vr_SharkRaceMenu = &menu;
  menu.Visible = 1;
  w.scene.FMapId = 8206;
  Send(8208, 300, 300, 4);
  EXPECT_TRUE(menu.Visible);
  Send(8206, 300, 300, 4);
  EXPECT_FALSE(menu.Visible);
  vr_SharkRaceMenu = nullptr;
}

TEST_F(MapChangeTest, TileMapsBelowMap1000LoadTheirFourDigitEntries) {
  // Maps 7, 61 and 109 are tile maps; their entries are named "0007",
  // "0061" and "0109".
  struct Case {
    uint16_t map;
    const char* entry;
    uint16_t width, height;
  };
  const Case cases[] = {{7, "0007", 12, 10}, {61, "0061", 14, 9}, {109, "0109", 16, 11}};
  for (const Case& c : cases) w.OutdoorMap(c.entry, vdtest::OutdoorMapBuilder(c.width, c.height).Block(3, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Send(c.map, 100, 100, 4);
    EXPECT_EQ(w.scene.FSceneKind, 0);
    ASSERT_NE(vr_KeldDraw, nullptr);
    EXPECT_EQ(vr_KeldDraw->MapWidth, c.width);
    EXPECT_EQ(vr_KeldDraw->MapHeight, c.height);
    EXPECT_TRUE(vr_KeldDraw->IsBlocked(3, 4)) << "the entry's walk blocks";
    EXPECT_FALSE(vr_KeldDraw->IsBlocked(5, 5));
    EXPECT_EQ(Own().GetX(), 100) << "a free spot: the own man stays";
  }
}

TEST_F(MapChangeTest, TheShipWorldLivesOnlyOnTheSeaMaps) {
  vr_BoatManager = new TMarn_BoatManager();
  vr_BoatManager->AddShip(321, 1, 100, 100, 50, 50, "Other");
  vr_CtrlBoat = new TMarn_CtrlBoat();
  vr_CtrlBoat->Visible = 1;
  Send(9850, 400, 400, 1);
  ASSERT_NE(vr_BoatManager, nullptr) << "sea to sea keeps it";
  EXPECT_EQ(vr_BoatManager->IndexOfBoat(321), -1) << "the ships are cleared";
  EXPECT_NE(vr_CtrlBoat, nullptr);
  Send(1500, 400, 400, 1);
  EXPECT_EQ(vr_BoatManager, nullptr);
  EXPECT_EQ(vr_CtrlBoat, nullptr) << "the panel closed";
  delete vr_CtrlBoat;
  vr_CtrlBoat = nullptr;
}

TEST_F(MapChangeTest, Map66AlwaysSendsTheStallRequest) {
  TSetItemPriceForm* price = &EnsureStallPriceWindow(kFirstStall);
  w.role.FWorkKind = 4;
  w.Take();
  Send(66, 300, 300, 6);
  const std::vector<std::string> sent = w.Take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{static_cast<char>(160), 25}), sent.end());
  EXPECT_EQ(w.role.FWorkKind, 0);
  EXPECT_EQ(vr_SetItemPriceForm, nullptr) << "the first stall's price window closed";
  if (MenuHandler) {
    auto& freed = MenuHandler->FFreeQueue;
    const auto queued = std::find(freed.begin(), freed.end(), price);
    ASSERT_NE(queued, freed.end());
    freed.erase(queued);
    delete price;
  }
}

TEST_F(MapChangeTest, TheHorseIsKeptAcrossMap8119) {
  Own().Mount(2);
  Own().FHorse->SetName("BlackWindRunner");
  Own().FHorse->FExperience = 321;
  Own().FRiding = 1;
  Send(8119, 300, 300, 4);
  ASSERT_NE(Own().FHorse, nullptr);
  EXPECT_EQ(Own().FHorse->FKind, 2);
  EXPECT_EQ(Own().FHorse->GetName(), "BlackWindR");
  EXPECT_EQ(Own().FHorse->FExperience, 321u);
  EXPECT_EQ(Own().FRiding, 1);
  // Leaving 8119 keeps it too; elsewhere it is not kept over.
  Send(1500, 300, 300, 4);
  ASSERT_NE(Own().FHorse, nullptr);
  EXPECT_EQ(Own().FHorse->FKind, 2);
  Send(1600, 300, 300, 4);
  EXPECT_EQ(Own().FHorse, nullptr);
}

TEST_F(MapChangeTest, TheOwnChildComesAlongAndSmallRulesOfTheNewMap) {
  TMarn_ChildMan* child = w.children.ChildAt(w.children.AddChild(30000001));
  w.children.FOwnChild = child;
  w.UseScene(60, 60);
  // Facing down: the child stands 90 pixels away on free ground.
  Send(1500, 600, 600, 4);
  EXPECT_EQ(child->FMapId, 1500);
  EXPECT_NE(child->FX * 1000 + child->FY, 600 * 1000 + 600);
  EXPECT_EQ(child->FDir, 4);
  EXPECT_EQ(child->FStepTime, Own().FStepTime);
  // A child at work stays where it is.
  child->FState = 2;
  Send(1600, 100, 100, 4);
  EXPECT_EQ(child->FMapId, 1500);

  Send(2496, 100, 100, 4);
  EXPECT_EQ(w.controlBar.FArrivalTick, vr_NowTime);
  Send(3345, 100, 100, 4);
  EXPECT_EQ(w.controlBar.FArrivalTick, 0u);
  EXPECT_EQ(Own().FSpecialLook, 1);
  EXPECT_EQ(Own().FSpecialLookId, 10102);

  vdtest::FullStateTail expecting;
  expecting.expecting = 0.5;
  vdtest::ReceiveFullStateTail(expecting);
  Send(1500, 100, 100, 4);
  EXPECT_NE(Own().FMarks & 4, 0) << "the expecting mark";

  vr_ZRKingBox = new TZR_KingBox();
  Ttolv_HighLevelSkill skill;
  // A whole practice runs (mode 1, which only its own step sets): the change
  // of map ends it too.
  skill.FPracticeTick = 99;
  skill.FPracticeMode = 1;
  Ttolv_HighLevelSkill* before = vr_HighLevelSkill;
  vr_HighLevelSkill = &skill;
  Send(1500, 100, 100, 4);
  EXPECT_EQ(vr_ZRKingBox, nullptr);
  if (MenuHandler) MenuHandler->ProcessQueues();  // the closed box is freed
  EXPECT_EQ(skill.FPracticeMode, 0);
  EXPECT_EQ(skill.FPracticeTick, 0u);
  vr_HighLevelSkill = before;
  vr_ZRKingBox = nullptr;
}

// The pregnancy the server starts (191/95) puts the expecting mark on the
// own man at each change of map and "怀孕中" in the bar's status; the birth
// (191/61) ends both.
TEST_F(MapChangeTest, APregnancyMarksTheOwnManUntilTheBirth) {
  w.UseScene(60, 60);
  const auto pregnancy = [this](uint8_t Sub, double Next, double Start) {
    vdtest::PayloadBuilder p;
    p.Byte(Sub);
    if (Sub == 95) p.Double(Next).Double(Start);
    if (Sub == 61) p.Byte(1);
    w.stage.DispatchMessage(191, p.Bytes());
  };
  const auto expecting = [this] { return w.controlBar.StatusText().find(GBK("怀孕中")) != std::string::npos; };
  EXPECT_FALSE(expecting());
  pregnancy(95, 0, 46001.25);
  Send(1500, 100, 100, 4);
  EXPECT_NE(Own().FMarks & 4, 0) << "the expecting mark";
  EXPECT_TRUE(expecting());
  pregnancy(61, 0, 0);
  Send(1500, 120, 120, 4);
  EXPECT_EQ(Own().FMarks & 4, 0) << "no mark after the birth";
  EXPECT_FALSE(expecting());
}

TEST_F(MapChangeTest, TheThrownItemsOfTheOldMapAreFreed) {
  TPell_GushItemMrg::CreateGlobal();
  ASSERT_NE(ThrownItems, nullptr);
  Send(1600, 100, 100, 4);
  EXPECT_EQ(ThrownItems, nullptr);
}

TEST_F(MapChangeTest, AnOpenAppearanceWindowIsHiddenAndKeptForTheNextOpener) {
  // Opened as the item use opens it: made once, registered, modal.
  vr_FaceOffForm = new Tqe_FaceOffForm();
  w.menus.RegisterForm(vr_FaceOffForm);
  vr_FaceOffForm->OpenWith(1, 1, 1);
  w.menus.ProcessQueues();
  ASSERT_TRUE(vr_FaceOffForm->Visible);
  ASSERT_EQ(w.menus.FModalForm, vr_FaceOffForm);
  Send(1600, 100, 100, 4);
  w.menus.ProcessQueues();
  ASSERT_NE(vr_FaceOffForm, nullptr) << "the window stays allocated for the next opener";
  EXPECT_FALSE(vr_FaceOffForm->Visible);
  EXPECT_EQ(w.menus.FModalForm, nullptr) << "the new map takes clicks again";
  w.menus.UnregisterForm(vr_FaceOffForm);
  delete vr_FaceOffForm;
  vr_FaceOffForm = nullptr;
}

// A question of the shared dialogs open at the change of map: the change
// ends the modality, and the window that asked may go with the old map (or
// be closed by the player now that clicks reach it), so the question goes
// unanswered with the map; the free-fight consent alone stays for the
// player's own answer.
TEST_F(MapChangeTest, TheSharedQuestionsGoUnansweredWithTheOldMap) {
  Tvr_TextInputForm prompt;
  Tvr_OKCancelForm confirm;
  TMarn_OKCancelForm timed;
  Tvr_OKCancelForm_Big consent;
  Tqe_TextInputForm names;
  TPell_SelectForm select;
  const std::initializer_list<Tvr_GrBasic*> dialogs = {&prompt, &confirm, &timed, &consent, &names, &select};
  for (Tvr_GrBasic* d : dialogs) w.menus.RegisterForm(d);
  // A press through the window manager at (X, Y) on Control.
  const auto press = [this](Tvr_GrBasic& Control, int32_t X, int32_t Y) {
    w.menus.SetMousePos(X, Y);
    w.menus.PaintAll();
    w.menus.FHoverObject = &Control;
    w.menus.MouseDown(platform::MouseButton::Left, 0, X, Y);
    w.menus.MouseUp(platform::MouseButton::Left, 0, X, Y);
    w.menus.FHoverObject = nullptr;
  };
  const auto pressButton = [&](Tvr_GrBasic* Button) {
    const TRect r = Button->ScreenRect();
    press(*Button, r.Left + 2, r.Top + 2);
  };
  const std::vector<std::string> options = {"pick", "one", "two"};
  struct Row {
    const char* why;
    std::function<void(int&)> ask;
    Tvr_GrBasic* dialog;
    std::function<void()> answer;  // the player's OK (or pick)
    bool stays;
  };
  const std::vector<Row> rows = {
      {"text prompt", [&](int& n) { prompt.AskText("name", [&n](bool, const std::string&) { ++n; }); }, &prompt,
       [&] { pressButton(prompt.OkButton); }, false},
      {"number prompt", [&](int& n) { prompt.AskNumber("count", 9, [&n](bool, int32_t) { ++n; }); }, &prompt,
       [&] { pressButton(prompt.OkButton); }, false},
      {"confirmation", [&](int& n) { confirm.Confirm(3, "sure?", [&n](bool, int32_t) { ++n; }); }, &confirm,
       [&] { pressButton(confirm.OkButton); }, false},
      {"countdown confirmation",
       [&](int& n) {
         timed.ConfirmTimed(
             4, "join?", [&n](bool, int32_t) { ++n; }, 10);
       },
       &timed, [&] { pressButton(timed.OkButton); }, false},
      {"name entry", [&](int& n) { names.Ask("who?", 0, [&n](bool, const std::string&) { ++n; }); }, &names,
       [&] { pressButton(names.FOkButton); }, false},
      {"selection", [&](int& n) { select.Show(options, 2, [&n](bool, int32_t) { ++n; }); }, &select,
       [&] {
         const TPell_StrList& e = select.Items[1];
         press(select, select.Left + e.X + 2, select.Top + e.Y + 2);
       },
       false},
      {"free-fight consent", [&](int& n) { consent.Confirm(5, "fight?", [&n](bool, int32_t) { ++n; }); }, &consent,
       [&] { pressButton(consent.OkButton); }, true},
  };
  uint16_t map = 1600;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    int answers = 0;
    row.ask(answers);
    w.menus.ProcessQueues();
    ASSERT_TRUE(row.dialog->Visible);
    ASSERT_EQ(w.menus.FModalForm, row.dialog);
    Send(map++, 100, 100, 4);
    w.menus.ProcessQueues();
    EXPECT_EQ(w.menus.FModalForm, nullptr) << "the new map takes clicks";
    EXPECT_EQ(answers, 0) << "nothing answered by the change itself";
    EXPECT_EQ(row.dialog->Visible != 0, row.stays);
    // Ten seconds on: a countdown left running would answer by itself.
    for (int i = 0; i < 550; ++i) {
      vr_NowTime += 20;
      w.menus.PaintAll();
    }
    if (row.dialog->Visible) row.answer();
    EXPECT_EQ(answers, row.stays ? 1 : 0);
    for (int i = 0; i < 20; ++i) {
      vr_NowTime += 20;
      w.menus.ProcessQueues();
    }
  }
  for (Tvr_GrBasic* d : dialogs) w.menus.UnregisterForm(d);
}
}  // namespace

// The own child's window: the status sheet and its load text, moving items
// between parent and child by the capacity table with its quantity prompts
// and the transfer requests, equipping on the frame clock, the selling trip,
// and the check lists of kept resources, pick-up items and the own keep
// flags saved into the option file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/family/marn_child_menu.h"
#include "platform/code_page.h"
#include "support/choice_sect_world.h"
#include "support/request_pattern.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/tab_button.h"
#include "windows/control/sivo_face_off_form.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Items of the fixture: bag-3 goods of weight 10 and 1, weightless filler,
// weights 100 and 10 to load the child, the two bag items, two clothes.
constexpr uint16_t kHeavy = 3001, kLight = 3002, kFiller = 3003, kLoad100 = 3004, kLoad10 = 3005;
constexpr uint16_t kRobe = 1001, kHat = 1002;
// Taken from the window class so that the tests keep to the ids the window itself checks.
constexpr uint16_t kLargeBag = TMarn_ChildMenu::kLargeBag, kSmallBag = TMarn_ChildMenu::kSmallBag;

// The fixture supplies the item table and a child that is along. A test loads the bags, opens the
// window in one layout, works it with real clicks and compares grids, notices and requests. The
// window copies the bags into its grids when it opens, so bags are filled first and Open comes
// after.
class ChildWindow : public ::testing::Test, public ChoiceSectWorld {
 protected:
  ChildWindow() {
    AddItem(kHeavy, 20, 10);
    AddItem(kLight, 20, 1);
    AddItem(kFiller, 20, 0);
    AddItem(kLoad100, 20, 100);
    AddItem(kLoad10, 20, 10);
    // The bag items weigh nothing, so they raise the capacity without adding to the load.
    AddItem(kLargeBag, 20, 0);
    AddItem(kSmallBag, 20, 0);
    AddItem(58404, 20, 1);
    // The last argument is the byte that ends the equip request, 1 for the robe and 9 for the hat;
    // the one before it is the weight.
    AddItem(kRobe, 1, 5, 1);
    AddItem(kHat, 1, 2, 9);
    OwnChildAlong();
    world.role.FStrength = 40;
  }
  // Many tests have closed the window themselves, hence the check. The body runs while the base
  // classes still exist, so the frame can finish the closing before the world goes away.
  ~ChildWindow() override {
    if (vr_ChildMenu) vr_ChildMenu->Close();
    ui.Frame();
  }
  // Replaces an open window by a new one in the given layout. The returned reference holds until
  // that window closes, so a test that calls Open again must go on with the new reference.
  TMarn_ChildMenu& Open(int32_t layout) {
    if (vr_ChildMenu) vr_ChildMenu->Close();
    ui.Frame();
    vr_ChildMenu = new TMarn_ChildMenu(layout);
    ui.menus().RegisterForm(vr_ChildMenu);
    vr_ChildMenu->ShowPage();
    ui.Frame();
    return *vr_ChildMenu;
  }
  // The child carries Weight in entries of 100, 10 and 0 plus the bag items.
  void ChildCarries(int32_t weight, std::vector<uint16_t> extra = {}, int32_t fillers = 0) {
    children.ClearBags();
    // Splits the weight into entries: 240 becomes two of 100 and four of 10. They are appended
    // behind the items passed in extra, which therefore keep the first places, and the fillers
    // come last. Tests click by these positions.
    for (; weight >= 100; weight -= 100) extra.push_back(kLoad100);
    for (; weight >= 10; weight -= 10) extra.push_back(kLoad10);
    // The weight must be a multiple of 10. A failed ASSERT leaves just this helper, with the
    // child's bags empty.
    ASSERT_EQ(weight, 0);
    for (int32_t i = 0; i < fillers; ++i) extra.push_back(kFiller);
    for (uint16_t id : extra) children.AddChildItem(id, 0, 1);
  }
  void OwnCarries(uint16_t id, int32_t count, uint16_t value = 0) {
    // Adds single pieces instead of one stack. Each takes its own cell, and the quantity prompt
    // adds up the equal ones.
    for (int32_t i = 0; i < count; ++i) world.role.AddBagItem(id, value, 1, 0);
  }
  // A right click on entry Index of the grid's current tab, on screen.
  void RightClick(TMarn_Grid& grid, int32_t index) {
    // Turns the index into column and row: with 5 columns, index 7 would be column 2, row 1. The
    // click goes 5 pixels inside the cell to stay off its edge.
    const TMarn_GridImage* cell = grid.Cell(index % grid.Columns, index / grid.Columns);
    ASSERT_NE(cell, nullptr);
    const TPoint o = grid.GetClientOrigin();
    ui.Click(o.X + cell->Left + 5, o.Y + cell->Top + 5, platform::MouseButton::Right);
  }
  // A press of tab button Index (0..3) of a bag grid.
  static void SelectTab(TMarn_Grid& grid, size_t index) {
    ASSERT_LT(index, grid.Tabs.size());
    grid.Tabs[index]->LeftButtonDown({}, 0, 0);
    grid.Tabs[index]->OnClick();
    // Stops the helper if the press did not switch the tab; otherwise later clicks would hit items
    // of another bag.
    ASSERT_EQ(grid.CurrentTab(), static_cast<int32_t>(index));
  }
  // The filled entries of a grid's tab index, as item ids.
  static std::vector<uint16_t> Ids(const TMarn_Grid& grid, size_t tab = 0) {
    // Empty cells are left out and the order is kept, so a position in the result need not be the
    // cell index that RightClick takes. A tab that does not exist gives an empty list.
    std::vector<uint16_t> ids;
    if (tab < grid.Lists.size())
      for (const TGridEntry& e : grid.Lists[tab])
        if (e.ItemId != 0) ids.push_back(e.ItemId);
    return ids;
  }
  // Five bytes per item: id and value as words, then one byte.
  static std::string Entry(uint16_t id, uint16_t value, uint8_t byte) {
    return RequestPattern().Word(id).Word(value).Byte(byte).Build();
  }
  static std::string Child(uint8_t sub, const std::string& payload = {}) {
    return RequestPattern().Byte(164).Byte(sub).Raw(payload).Build();
  }
};

TEST_F(ChildWindow, StatusSheetShowsTheSexGuardianAndLoadByBagItems) {
  children.FOwnChild->FSex = 130;
  children.FOwnValues.MotherId = 12;
  children.FOwnValues.FatherId = 13;
  children.FOwnValues.MotherName = "mum";
  // Equals MotherId, so the guardian shown is the mother's name; with 13 it would be the father's
  // side that matches.
  children.FGuardianId = 12;
  struct Row {
    std::vector<uint16_t> bags;
    std::string load;
  };
  // The larger bag decides and the two do not add up: both together show 300, not 500.
  const Row rows[] = {
      {{}, "40/50"}, {{kSmallBag}, "40/200"}, {{kSmallBag, kLargeBag}, "40/300"}, {{kLargeBag}, "40/300"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.load);
    ChildCarries(40, row.bags);
    TMarn_ChildMenu& w = Open(1);
    EXPECT_EQ(w.FLoadText, row.load);
    // A load of 40 is four entries of 10, and the bag items count as entries too: with both of
    // them the text is "6".
    EXPECT_EQ(w.FItemCountText, std::to_string(4 + row.bags.size()));
    EXPECT_EQ(w.FSexText, GBK("女"));
    EXPECT_EQ(w.FGuardianText, "mum");
    EXPECT_EQ(ui.menus().FModalForm, &w);
  }
  children.FOwnChild->FSex = 3;
  EXPECT_EQ(Open(1).FSexText, GBK("男"));
}

TEST_F(ChildWindow, SkillPagesTurnWithTheArrowsAndListTheKeptNames) {
  // The 0 in the middle is an empty place and must not produce a name.
  children.FOwnValues.KeptIds = {kHeavy, 0, kLight};
  TMarn_ChildMenu& w = Open(2);
  EXPECT_EQ(w.FKeptNames, (Lines{"item3001", "item3002"}));
  EXPECT_FALSE(w.FLeftButton->Visible);
  EXPECT_TRUE(w.FRightButton->Visible);
  w.NextPage();
  w.NextPage();
  EXPECT_EQ(w.FPage, 3);
  EXPECT_FALSE(w.FRightButton->Visible);
  EXPECT_TRUE(w.FLeftButton->Visible);
  w.PreviousPage();
  w.PreviousPage();
  // One step more than there are pages to go back, to show that the page stops at 1.
  w.PreviousPage();
  EXPECT_EQ(w.FPage, 1);
  EXPECT_FALSE(w.FLeftButton->Visible);
}

TEST_F(ChildWindow, PuttingOnTheChildFollowsTheCapacityTable) {
  struct Row {
    std::vector<uint16_t> bags;
    int32_t carried, fillers;
    bool moves;
    const char* notice;
  };
  // The moved item weighs 10. The load may reach 50, 250 or 350, which is 50 more with a bag than
  // the status sheet shows: 240 + 10 fits the small bag, 250 + 10 does not. Entries end at 58, 208
  // and 308, and the bag item takes one itself: 1 + 207 is already full, 1 + 306 leaves room for
  // one.
  const Row rows[] = {
      {{}, 40, 0, true, nullptr},
      {{}, 50, 0, false, "负重不足"},
      {{kSmallBag}, 240, 0, true, nullptr},
      {{kSmallBag}, 250, 0, false, "负重不足"},
      {{kLargeBag}, 340, 0, true, nullptr},
      {{kLargeBag, kSmallBag}, 350, 0, false, "负重不足"},
      {{}, 0, 57, true, nullptr},
      {{}, 0, 58, false, "空间不足"},
      {{kSmallBag}, 0, 207, false, "空间不足"},
      {{kLargeBag}, 0, 306, true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.carried) + " + " + std::to_string(row.fillers));
    ChildCarries(row.carried, row.bags, row.fillers);
    world.role.ClearBags();
    OwnCarries(kHeavy, 1);
    TMarn_ChildMenu& w = Open(5);
    SelectTab(*w.FBagGrid, 2);
    RightClick(*w.FBagGrid, 0);
    EXPECT_EQ(Ids(*w.FOtherGrid), row.moves ? std::vector<uint16_t>{kHeavy} : std::vector<uint16_t>{});
    EXPECT_EQ(Notices(), row.notice ? Lines{platform::Utf8ToGbk(row.notice)} : Lines{});
  }
  // The edge of the table: 40 + 10 fits, one more pound does not.
  ChildCarries(40);
  world.role.ClearBags();
  OwnCarries(kHeavy, 1);
  OwnCarries(kLight, 1);
  TMarn_ChildMenu& w = Open(5);
  SelectTab(*w.FBagGrid, 2);
  RightClick(*w.FBagGrid, 0);
  // The light item is still at index 1 after the heavy one has left index 0: emptied cells are not
  // closed up.
  RightClick(*w.FBagGrid, 1);
  EXPECT_EQ(Ids(*w.FOtherGrid), std::vector<uint16_t>{kHeavy});
  EXPECT_EQ(Notices(), Lines{GBK("负重不足")});
}

TEST_F(ChildWindow, StacksAskForAQuantityAndTheTransferGoesOutByteExact) {
  ChildCarries(0, {kSmallBag});
  world.role.ClearBags();
  OwnCarries(kLight, 5, 7);
  TMarn_ChildMenu& w = Open(5);
  SelectTab(*w.FBagGrid, 2);
  RightClick(*w.FBagGrid, 0);
  EXPECT_EQ(Notices(), Lines{GBK("小孩剩余负重:") + "200"});
  EXPECT_EQ(prompt->FPrompt, GBK("请输入要存放於小孩身上「item3002」物品的数量(1..5)"));
  // The prompt's edit field is shared, so the short limit lasts for this question and is back at
  // 16 once it is answered.
  EXPECT_EQ(prompt->Edit->MaxLength, 3);
  prompt->Confirm("2");
  EXPECT_EQ(prompt->Edit->MaxLength, 16);
  EXPECT_TRUE(w.FAccepted);
  EXPECT_EQ(Ids(*w.FOtherGrid), (std::vector<uint16_t>{kLight, kLight}));
  // The two pieces moved left cells 0 and 1 empty, so index 2 is the first that still holds one.
  // The range shrinks to 1..3 with them.
  RightClick(*w.FBagGrid, 2);
  // Drops the notice about the remaining load that the click raises, so that the next reading
  // holds the answer's notice alone.
  Notices();
  EXPECT_EQ(prompt->FPrompt, GBK("请输入要存放於小孩身上「item3002」物品的数量(1..3)"));
  // The values just outside 1..3. A wrong answer ends the question, so the item is clicked again
  // each time.
  for (const char* wrong : {"0", "4"}) {
    prompt->Confirm(wrong);
    EXPECT_EQ(Notices(), Lines{GBK("请输入正确数量")});
    RightClick(*w.FBagGrid, 2);
    Notices();
  }
  prompt->Cancel();
  EXPECT_TRUE(Notices().empty());
  // Back to the left: one of the two by the prompt.
  RightClick(*w.FOtherGrid, 0);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入要取出「item3002」物品的数量(1..2)"));
  prompt->Confirm("1");
  EXPECT_EQ(Ids(*w.FOtherGrid), std::vector<uint16_t>{kLight});
  w.SendTransfer();
  // Two went over and one came back, so a single entry is sent: the request describes the final
  // state, not the single moves.
  EXPECT_EQ(Sent(), Requests{Child(8, Entry(kLight, 7, 1))});
  EXPECT_EQ(vr_ChildMenu, nullptr);
  // OK with nothing to move sends nothing and closes.
  Open(5).SendTransfer();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(vr_ChildMenu, nullptr);
}

TEST_F(ChildWindow, TakingFromTheChildKeepsItsBagsAndMapItems) {
  // Gives the large bag index 0, the map item 1, kHeavy 2 and six loads behind them: nine entries
  // with a weight of 0 + 1 + 10 + 60 = 71.
  ChildCarries(60, {kLargeBag, 58404, kHeavy});
  world.scene.FMapId = 1710;
  TMarn_ChildMenu& w = Open(6);
  SelectTab(*w.FBagGrid, 2);
  ASSERT_EQ(Ids(*w.FBagGrid, 2).size(), 9u);
  RightClick(*w.FBagGrid, 1);  // the map item
  RightClick(*w.FBagGrid, 0);  // the last large bag while 71 stay on the child
  EXPECT_EQ(Notices(), (Lines{GBK("特殊场景,不能取出此物品"), GBK("取出后负重将不足,请先取出其它物品")}));
  // The heavy item has no such tie and moves at once. It is not sent, so the windows opened below
  // find it on the child again.
  RightClick(*w.FBagGrid, 2);
  EXPECT_EQ(Ids(*w.FOtherGrid), std::vector<uint16_t>{kHeavy});
  // The own character's load limit.
  world.role.FLoad = static_cast<uint16_t>(world.role.MaxLoad() - 9);
  TMarn_ChildMenu& again = Open(6);
  SelectTab(*again.FBagGrid, 2);
  RightClick(*again.FBagGrid, 2);
  EXPECT_EQ(Notices(), Lines{GBK("负重不足")});
  world.role.FLoad = static_cast<uint16_t>(world.role.MaxLoad() - 10);
  TMarn_ChildMenu& last = Open(6);
  SelectTab(*last.FBagGrid, 2);
  RightClick(*last.FBagGrid, 2);
  last.SendTransfer();
  EXPECT_EQ(Sent(), Requests{Child(9, Entry(kHeavy, 0, 1))});
}

TEST_F(ChildWindow, EquippingIsSpacedOnTheFrameClockAndTakingOffChecksTheCapacity) {
  ChildCarries(0, {kRobe, kHat});
  children.FEquip[0] = {kRobe, 3, 1};
  TMarn_ChildMenu& w = Open(3);
  ASSERT_EQ(Ids(*w.FEquipSlots[0]), std::vector<uint16_t>{kRobe});
  EXPECT_EQ(w.FEquipSlots[0]->Caption, "1");
  // The captions are not simply index + 1: index 4 carries "6".
  EXPECT_EQ(w.FEquipSlots[4]->Caption, "6");
  RightClick(*w.FBagGrid, 1);
  RightClick(*w.FBagGrid, 0);  // within 500 ms: ignored
  EXPECT_EQ(Sent(), Requests{Child(10, Entry(kHat, 0, 1) + "\x09")});
  EXPECT_EQ(children.FBags[0][1].State, 18);
  // The place of the clicked hat is kept with the tab counted from 1 and the cell from 0: first
  // bag, second entry.
  EXPECT_EQ(w.FEquipTab, 1);
  EXPECT_EQ(w.FEquipCell, 1);
  // Exactly 500 ms are enough for the next click to count.
  ui.Advance(500);
  RightClick(*w.FBagGrid, 0);
  EXPECT_EQ(Sent(), Requests{Child(10, Entry(kRobe, 0, 1) + "\x01")});

  // Taking off: weight 5 onto a child carrying 45 of 50 fits, 46 does not.
  ui.Advance(500);
  // The robe weighs 5: 50 + 5 is refused, 40 + 5 goes out. Hence one notice and one request from
  // the two rounds.
  for (int32_t carried : {50, 40}) {
    ChildCarries(carried);
    ui.Advance(500);
    RightClick(*w.FEquipSlots[0], 0);
  }
  EXPECT_EQ(Notices(), Lines{GBK("负重不足")});
  EXPECT_EQ(Sent(), Requests{Child(11, Entry(kRobe, 3, 1) + "\x01")});
  // The fillers weigh nothing, so it is the 58 occupied entries that refuse this time.
  ChildCarries(0, {}, 58);
  ui.Advance(500);
  RightClick(*w.FEquipSlots[0], 0);
  EXPECT_EQ(Notices(), Lines{GBK("空间不足")});
}

TEST_F(ChildWindow, SpecialItemsOpenTheirWindowsInsteadOfEquipping) {
  AddItem(40759, 1);
  AddItem(58011, 1);
  AddItem(58013, 1);
  ChildCarries(0, {40759, 58011, 58013});
  // The click closes the child window, so each of the three items needs a window opened afresh.
  RightClick(*Open(3).FBagGrid, 0);
  EXPECT_EQ(vr_ChildMenu, nullptr);
  ASSERT_NE(vr_SivoFaceOffForm, nullptr);
  EXPECT_EQ(vr_SivoFaceOffForm->FMode, 2);
  EXPECT_EQ(ui.menus().FModalForm, vr_SivoFaceOffForm);
  RightClick(*Open(3).FBagGrid, 1);
  EXPECT_EQ(vr_ChildMenu, nullptr);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(152).Byte(176).Byte(1).Byte(0).Byte(1).Build()});
  RightClick(*Open(3).FBagGrid, 2);
  EXPECT_EQ(vr_ChildMenu, nullptr);
  ASSERT_NE(vr_CutBBInfoForm, nullptr);
  EXPECT_EQ(vr_CutBBInfoForm->FKind, 2);
  EXPECT_EQ(vr_CutBBInfoForm->FTarget, Ttolv_CutBBInfoForm::kChildTarget);
  EXPECT_EQ(commands.FItemByte, 1);
  EXPECT_TRUE(Sent().empty());
  // These forms are not owned by the fixture. They have to leave the modal place and the handler's
  // list before they are deleted, or the handler would keep pointers to freed windows; the globals
  // are cleared for the same reason.
  ui.menus().SetModal(false, nullptr);
  for (Tvr_Form* f : {static_cast<Tvr_Form*>(vr_SivoFaceOffForm), static_cast<Tvr_Form*>(vr_CutBBInfoForm)}) {
    ui.menus().UnregisterForm(f);
    delete f;
  }
  vr_SivoFaceOffForm = nullptr;
  vr_CutBBInfoForm = nullptr;
}

TEST_F(ChildWindow, TheSellingTripSendsTheRouteAndTheMarkedEntries) {
  ChildCarries(0, {kRobe, kHat});
  world.scene.FLastOutdoorMap = 9804;
  TMarn_ChildMenu& w = Open(4);
  // The hat is clicked before the robe, against their order in the bag, to show that the request
  // follows the clicks.
  RightClick(*w.FBagGrid, 1);
  RightClick(*w.FBagGrid, 0);
  EXPECT_EQ(Ids(*w.FOtherGrid), (std::vector<uint16_t>{kHat, kRobe}));
  EXPECT_TRUE(Ids(*w.FBagGrid).empty());
  w.StartSellingTrip();
  EXPECT_EQ(Sent(), Requests{Child(15, RequestPattern().Word(731).Byte(2).Build() + Entry(kHat, 0, 1) +
                                           Entry(kRobe, 0, 1))});
  EXPECT_EQ(children.FJourneyCodes, (std::array<uint16_t, 3>{731, 811, 861}));
  // The sent entries are marked with state 16 in the child's bag and stay there.
  EXPECT_EQ(children.FBags[0][0].State, 16);
  EXPECT_EQ(children.FBags[0][1].State, 16);
  EXPECT_EQ(vr_ChildMenu, nullptr);
  // Nothing chosen: no request, the journey is still set.
  world.scene.FLastOutdoorMap = 1000;
  Open(4).StartSellingTrip();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(children.FJourneyCodes[0], 121);
  // A group without a journey keeps no route of the earlier one, as the
  // errand does.
  world.scene.FLastOutdoorMap = 1500;
  Open(4).StartSellingTrip();
  EXPECT_EQ(children.FJourneyCodes, (std::array<uint16_t, 3>{0, 0, 0}));
}

TEST_F(ChildWindow, KeptResourcesAllowTenMarksAndSaveInTabOrder) {
  // Ten ids fill the limit from the start, so a further mark needs one taken off first.
  children.FOwnValues.KeptIds = {44151, 44152, 44153, 44154, 44155, 44156, 44169, 44001, 44002, 44051};
  TMarn_ChildMenu& w = Open(7);
  EXPECT_EQ(w.FCheckedCount, 10);
  ASSERT_EQ(w.FNames.size(), 7u);
  // The middle of the first row; rows are 20 pixels high, so 20 * 2 hits the third entry and 20 *
  // 10 the eleventh.
  const int32_t rowX = w.Left + 40, rowY = w.Top + 145;
  ui.Click(w.Left + 100 + 10, w.Top + 50);  // tab 2
  EXPECT_EQ(w.FTab, 2);
  ui.Click(rowX, rowY + 20 * 2);
  EXPECT_EQ(Notices(), Lines{GBK("最多只能设定10项")});
  ui.Click(rowX, rowY);  // unmarks 44001
  ui.Click(rowX, rowY + 20 * 10);  // marks 44035
  EXPECT_EQ(w.FCheckedCount, 10);
  w.SaveKeptResources();
  std::string ids;
  // Sorted by tab and not by time of marking: 44035 was marked last but stands before 44051 of a
  // later tab.
  for (uint16_t id : {44151, 44152, 44153, 44154, 44155, 44156, 44169, 44002, 44035, 44051})
    ids += RequestPattern().Word(id).Build();
  EXPECT_EQ(Sent(), (Requests{Child(25, "\x02"), Child(18, ids)}));
  EXPECT_EQ(children.FOwnValues.KeptIds[9], 44051);
  EXPECT_EQ(vr_ChildMenu, nullptr);

  // Marks in tabs 2 and 4 only: tab 2 first, then zero ids.
  children.FOwnValues.KeptIds = {44051, 44002};
  Open(7).SaveKeptResources();
  // The list has a fixed length of ten words: two ids take 4 bytes and 16 zero bytes fill the
  // rest.
  EXPECT_EQ(Sent(), (Requests{Child(25, "\x02"), Child(18, RequestPattern().Word(44002).Word(44051).Build() +
                                                              std::string(16, '\0'))}));
}

TEST_F(ChildWindow, KeepAllAsksFirst) {
  TMarn_ChildMenu& w = Open(7);
  ui.Click(w.Left + 235, w.Top + 50);
  EXPECT_EQ(confirm->FOnResult != nullptr, true);
  // Declining gives the modal place back to the window and sends nothing, so the same spot can be
  // clicked again.
  confirm->CancelClick();
  EXPECT_EQ(ui.menus().FModalForm, &w);
  EXPECT_TRUE(Sent().empty());
  ui.Click(w.Left + 235, w.Top + 50);
  confirm->OkClick();
  EXPECT_EQ(Sent(), Requests{Child(25, "\x01")});
  EXPECT_EQ(vr_ChildMenu, nullptr);
}

TEST_F(ChildWindow, PickupListPutsUnlistedIdsOnTopAndTakesTypedNames) {
  children.FOwnValues.PickIds = {31004, 27077, 12054, 33002, 31002, 27075, 20027, 27072, 24020, kHeavy};
  TMarn_ChildMenu& w = Open(8);
  ASSERT_EQ(w.FIds[0].size(), 91u);
  // One id of the ten is not in the window's list. It gets the place at index 0 and moves all
  // listed entries down by one, hence the 1 + in the indices below.
  EXPECT_EQ(w.FIds[0][0], kHeavy);
  EXPECT_EQ(w.FNames[0], "item3001");
  EXPECT_EQ(w.FCheckedCount, 10);
  // The first of the duplicates carries the mark.
  EXPECT_EQ(w.FChecks[0][1 + 11], 1);
  EXPECT_EQ(w.FChecks[0][1 + 32], 0);
  ui.Click(w.Left + 190, w.Top + 105);
  prompt->Confirm("item3002");
  EXPECT_EQ(w.FIds[0][0], kLight);
  // A typed name arrives on top without a mark; the player still has to tick it.
  EXPECT_EQ(w.FChecks[0][0], 0);
  EXPECT_EQ(ui.menus().FModalForm, &w);
  w.ClearPickup();
  EXPECT_EQ(w.FCheckedCount, 0);
  w.SavePickupList();
  // Clearing still sends a full list: ten words of 0 are 20 bytes.
  EXPECT_EQ(Sent(), (Requests{Child(26, "\x02"), Child(19, std::string(20, '\0'))}));
}

TEST_F(ChildWindow, OwnKeepFlagsSurviveTheOptionFileWithTheirHiddenEntries) {
  gameSet.FilterFixed.fill(0);
  gameSet.FilterFurther.fill(0);
  // Flags lie in rows of 100 per tab. Tab 2 has row 1 here, so 100 + 21 is its further entry 21,
  // which the window shows behind the 11 base entries at 11 + 21.
  gameSet.FilterFurther[100 * 1 + 21] = 1;  // tab 2's first extra id beyond the file's own
  TMarn_ChildMenu& w = Open(9);
  ASSERT_EQ(w.FIds[1].size(), 11u + 31u);
  EXPECT_EQ(w.FChecks[1][11 + 21], 1);
  ui.Click(w.Left + 160, w.Top + 50);  // tab 3
  EXPECT_EQ(w.FTab, 3);
  ui.Click(w.Left + 40, w.Top + 145 + 20);  // its second base entry
  w.SaveOwnKeepFlags();
  EXPECT_EQ(Notices(), Lines{GBK("设定技能要保留的资源 完成")});
  EXPECT_TRUE(Sent().empty());

  const std::string file = gameSet.BuildOptionsFile();
  // Both tables are wiped and refilled from the bytes of the file, so the checks below cannot pass
  // on values left in memory.
  gameSet.FilterFixed.fill(0);
  gameSet.FilterFurther.fill(0);
  for (size_t i = 0; i < Tvr_GameSet::kBlock2Size; ++i)
    gameSet.FilterFixed[i] = static_cast<uint8_t>(file[Tvr_GameSet::kBlock1Size + i]);
  for (size_t i = 0; i < Tvr_GameSet::kBlock3Size; ++i)
    gameSet.FilterFurther[i] = static_cast<uint8_t>(file[Tvr_GameSet::kBlock1Size + Tvr_GameSet::kBlock2Size + i]);
  // This table starts its rows at another tab than FilterFurther: tab 3 has row 1 here, so its
  // second base entry is 100 + 1.
  EXPECT_EQ(gameSet.FilterFixed[100 + 1], 1);
  TMarn_ChildMenu& again = Open(9);
  EXPECT_EQ(again.FChecks[2][1], 1);
  EXPECT_EQ(again.FChecks[1][11 + 21], 1);
  // A discarded resource is thrown away, the kept one not.
  EXPECT_EQ(std::count(gameSet.RejectList.begin(), gameSet.RejectList.end(), 44207), 0);
  EXPECT_EQ(std::count(gameSet.RejectList.begin(), gameSet.RejectList.end(), 44206), 1);
}

}  // namespace
}  // namespace vdtest

// Server message 188, the houses of a land map over the real dispatcher: the
// house list and the element values of the land map, one house changed, the
// doors; and the bed, the game table and both house stalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_game_board_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace house_list_messages_test {

using vdtest::HouseListPayload;
using vdtest::HouseRecordFields;
using vdtest::PayloadBuilder;

class HouseListMessages : public ::testing::Test {
 protected:
  HouseListMessages() {
    w.PlaceOwn(500, 100, 100);
    w.role.FMoney = 1000;
    w.role.FMyId = 500;
  }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  const std::vector<int32_t>& Table() const { return w.stage.FPlotPictures; }
  vdtest::HouseWorld w;
};

TEST_F(HouseListMessages, AHouseWithoutTypeOnAVillageMapIsHidden) {
  w.UseScene(60, 60);
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 21003, {HouseRecordFields{7, 0, 4, 0, 1, 1, 0, "Ann"}})));
  ASSERT_EQ(Table().size(), 100u);
  EXPECT_EQ(Table()[13], 5100000);
  EXPECT_EQ(Table()[14], 5);
  EXPECT_EQ(Table()[19], 5);
  EXPECT_EQ(Table()[2], 2) << "fixed scenery";
  EXPECT_EQ(Table()[0], 5) << "houses not listed are hidden";
  ASSERT_EQ(w.home.FAreaPlots.size(), 1u);
  EXPECT_EQ(w.home.FAreaPlots[0].HouseMaps[0], 23307);
  EXPECT_EQ(w.home.FAreaPlots[0].OwnerName, "Ann");
  EXPECT_EQ(w.home.FScenePlots.size(), 1u);
  // The labels stand at the plot's corner and above its door.
  EXPECT_EQ(w.home.FAreaPlots[0].LabelX, 1740);
  EXPECT_EQ(w.home.FAreaPlots[0].LabelY, 400);
  EXPECT_EQ(w.home.FAreaPlots[0].NameX, 1876 + 25);
  EXPECT_EQ(w.home.FAreaPlots[0].NameY, 585 - 218);
  // Applied: the hidden house element and a shown piece of scenery.
  EXPECT_EQ(vr_SceneHandle->Element(3, 13).Visibility, 5);
  EXPECT_EQ(vr_SceneHandle->Element(3, 2).Visibility, 1);
}

TEST_F(HouseListMessages, ElementValuesByHouseNumberAndMap) {
  struct Row {
    uint16_t map;
    HouseRecordFields house;
    std::array<std::pair<int, int32_t>, 3> values;
  };
  const std::vector<Row> rows = {
      // Houses 1 and 2, 3 and 23 of the villages have their own house pictures.
      {21000, {7, 0, 1, 5, 2, 1, 3, ""}, {{{0, 2100205}, {3, 2100605}, {8, 21033}}}},
      {21000, {7, 0, 23, 5, 1, 1, 0, ""}, {{{54, 2100305}, {55, 5}, {52, 5}}}},
      {21000, {7, 0, 9, 12, 2, 1, 6, ""}, {{{50, 2100012}, {51, 2100612}, {49, 21036}}}},
      // Town houses 1, 15 and 20 and the others.
      {22000, {7, 0, 15, 4, 2, 1, 0, ""}, {{{15, 2200693}, {17, 2200593}, {16, 5}}}},
      {22000, {7, 0, 2, 4, 1, 1, 1, ""}, {{{7, 2199993}, {10, 5}, {13, 21031}}}},
      // House 13 of the towns by its own rule.
      {22005, {7, 0, 13, 3, 2, 1, 2, ""}, {{{1, 2200806}, {4, 2200606}, {2, 21032}}}},
      {22005, {7, 0, 13, 0, 1, 1, 0, ""}, {{{1, 5200806}, {4, 5200606}, {2, 5}}}},
  };
  w.UseScene(60, 60);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.house.number);
    ASSERT_TRUE(w.Send(188, HouseListPayload(16, r.map, {r.house})));
    ASSERT_EQ(Table().size(), r.map >= 22000 ? 87u : 100u);
    for (const auto& [element, value] : r.values) EXPECT_EQ(Table()[size_t(element)], value) << element;
  }
}

TEST_F(HouseListMessages, AnEmptyListAndAListOutsideTheSceneKind) {
  w.UseScene(60, 60);
  w.home.FAreaPlots.resize(3);
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 22001, {})));
  EXPECT_TRUE(w.home.FAreaPlots.empty());
  EXPECT_TRUE(w.home.FRawPlots.empty());
  EXPECT_TRUE(w.home.FScenePlots.empty());
  ASSERT_EQ(Table().size(), 87u);
  EXPECT_EQ(std::count(Table().begin(), Table().end(), 2), 21);

  // Outside scene kind 1: sized and listed, no picture changes.
  w.stage.FPlotPictures.clear();
  w.scene.FSceneKind = 0;
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 21001, {{1, 0, 3, 2, 1, 1, 0, ""}, {2, 0, 5, 2, 1, 1, 0, ""}})));
  EXPECT_EQ(w.home.FAreaPlots.size(), 2u);
  EXPECT_EQ(w.home.FScenePlots.size(), 2u);
  EXPECT_TRUE(Table().empty());
}

TEST_F(HouseListMessages, MoreThan255RecordsAreRefusedBeforeAnythingIsStored) {
  w.home.FAreaPlots.resize(2);
  std::vector<HouseRecordFields> houses(256, HouseRecordFields{1, 0, 1, 1, 1, 1, 0, ""});
  EXPECT_FALSE(w.Send(188, HouseListPayload(16, 21001, houses)));
  EXPECT_EQ(w.home.FAreaPlots.size(), 2u);
}

TEST_F(HouseListMessages, OneHouseChanged) {
  w.UseScene(60, 60);
  // An empty list: one entry, whatever the owner; the name kept whole.
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21002, {{0, 0, 5, 1, 1, 1, 0, "AB"}})));
  ASSERT_EQ(w.home.FAreaPlots.size(), 1u);
  EXPECT_EQ(w.home.FAreaPlots[0].OwnerId, 0);
  EXPECT_EQ(w.home.FAreaPlots[0].OwnerName, "AB");
  EXPECT_EQ(Table()[20], 2100001) << "the house drawn";

  // House 6 twice: a new owner overwrites both; owner 0 removes the first.
  w.home.FAreaPlots.assign(3, Rtolv_EmptySpace{});
  w.home.FAreaPlots[0].PlotNo = 6;
  w.home.FAreaPlots[1].PlotNo = 8;
  w.home.FAreaPlots[2].PlotNo = 6;
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21002, {{9, 0, 6, 2, 1, 1, 0, "Cy"}})));
  EXPECT_EQ(w.home.FAreaPlots[0].OwnerId, 9);
  EXPECT_EQ(w.home.FAreaPlots[2].OwnerId, 9);
  EXPECT_EQ(w.home.FAreaPlots[2].OwnerName, "Cy");
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21002, {{0, 0, 6, 0, 1, 1, 0, ""}})));
  ASSERT_EQ(w.home.FAreaPlots.size(), 2u);
  EXPECT_EQ(w.home.FAreaPlots[0].PlotNo, 8);
  EXPECT_EQ(w.home.FAreaPlots[1].PlotNo, 6);
  // A new house with an owner is appended, its name whole.
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21002, {{4, 0, 11, 1, 1, 1, 0, "Dee"}})));
  ASSERT_EQ(w.home.FAreaPlots.size(), 3u);
  EXPECT_EQ(w.home.FAreaPlots[2].OwnerName, "Dee");
  // Owner 0 for a house not listed: nothing.
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21002, {{0, 0, 12, 0, 1, 1, 0, ""}})));
  EXPECT_EQ(w.home.FAreaPlots.size(), 3u);
  // A record cut short is refused.
  EXPECT_FALSE(w.Send(188, HouseListPayload(34, 21002, {{4, 0, 11, 1, 1, 1, 0, ""}}).substr(0, 20)));
}

TEST_F(HouseListMessages, AHouseChangedInsideTheHouseSetsTheUpperDoor) {
  w.UseInterior(8);
  w.scene.FMapId = 23308;  // village 21003, house 4, upper floor
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21003, {{7, 0, 4, 2, 1, 2, 0, ""}})));
  EXPECT_EQ(vr_SivoKDraw->FDoorState, 2);
  ASSERT_TRUE(w.Send(188, HouseListPayload(34, 21003, {{7, 0, 5, 2, 1, 1, 0, ""}})));
  EXPECT_EQ(vr_SivoKDraw->FDoorState, 2) << "another house's door";
}

TEST_F(HouseListMessages, DoorsByFloorParity) {
  w.UseInterior(8);
  // House 4 of village 21003 (maps 23307 and 23308), both doors open.
  ASSERT_TRUE(w.Send(188, HouseListPayload(16, 21003, {{7, 0, 4, 3, 1, 1, 0, ""}})));
  w.scene.FMapId = 23308;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(10).Word(0).Byte(2)));
  EXPECT_EQ(w.home.FAreaPlots[0].Door2, 2);
  EXPECT_EQ(LastNotice(), GBK("你已经把2楼房子的门关闭"));
  EXPECT_EQ(vr_SivoKDraw->FDoorState, 2);
  w.scene.FMapId = 23307;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(10).Word(0).Byte(2)));
  EXPECT_EQ(w.home.FAreaPlots[0].Door1, 2);
  EXPECT_EQ(LastNotice(), GBK("你已经把1楼房子的门关闭"));
}

// The door message sets the door of the house the player stands in, also
// after a plot before it in the area's list was taken off (code 188/34 with
// owner 0): the houses behind it have moved up a place by then.
TEST_F(HouseListMessages, TheDoorIsTheCurrentHousesAfterAPlotLeavesTheList) {
  struct Case {
    const char* name;
    bool removeFirst;      // plot 2, before the own house, leaves the list first
    uint16_t map;          // the floor the player stands on
    uint8_t door2, door1;  // the own house's doors afterwards
  };
  const Case cases[] = {
      {"upper floor, list unchanged", false, 23308, 2, 1},
      {"upper floor, a plot before it removed", true, 23308, 2, 1},
      {"ground floor, a plot before it removed", true, 23307, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vdtest::HouseWorld t;
    t.PlaceOwn(500, 100, 100);
    t.UseInterior(8);
    // Plots 2, 4 (the own house, maps 23307/23308) and 6 of village 21003,
    // every door open.
    ASSERT_TRUE(t.Send(
        188,
        HouseListPayload(
            16, 21003, {{77, 0, 2, 3, 1, 1, 0, "Ann"}, {500, 0, 4, 3, 1, 1, 0, "Me"}, {78, 0, 6, 3, 1, 1, 0, "Bo"}})));
    t.scene.FMapId = c.map;
    t.scene.EnterHouse(c.map);
    if (c.removeFirst) {
      ASSERT_TRUE(t.Send(188, HouseListPayload(34, 21003, {{0, 0, 2, 0, 1, 1, 0, ""}})));
    }
    ASSERT_TRUE(t.Send(188, PayloadBuilder().Byte(10).Word(0).Byte(2)));
    const auto own = std::find_if(t.home.FAreaPlots.begin(), t.home.FAreaPlots.end(),
                                  [](const Rtolv_EmptySpace& p) { return p.PlotNo == 4; });
    ASSERT_NE(own, t.home.FAreaPlots.end());
    EXPECT_EQ(own->Door2, c.door2);
    EXPECT_EQ(own->Door1, c.door1);
    for (const Rtolv_EmptySpace& p : t.home.FAreaPlots) {
      if (p.PlotNo == 4) continue;
      EXPECT_EQ(p.Door1 + p.Door2, 2) << "plot " << int{p.PlotNo} << " keeps its open doors";
    }
    EXPECT_EQ(vr_SivoKDraw->FDoorState, c.door2);
  }
}

// -- Bed and game table ------------------------------------------------------------------

TEST_F(HouseListMessages, PriceQuestionsSendOnOkOnly) {
  w.Requests();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(38).Int(0)));
  EXPECT_EQ(w.confirm.IntTag, 0);
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 36})});
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(39).Int(50)));
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(39).Int(-1)));
}

TEST_F(HouseListMessages, PriceSetRestAndTableByResult) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(40).Int(30).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("设定棋盘价格成功 一次") + "30" + GBK(" 两"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(41).Int(30).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("设定床的价格失败"));
  // Result 3: the money is read only.
  const size_t told = w.Notices().size();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(42).Byte(3).Int(5)));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(43).Byte(3).Int(5)));
  EXPECT_EQ(w.Notices().size(), told);
  EXPECT_EQ(w.role.FMoney, 1000u);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(42).Byte(2).Int(5)));
  EXPECT_EQ(LastNotice(), GBK("钱不够休息失败"));
  EXPECT_EQ(w.role.FMoney, 5u);
  // The table opens its game choice once and shows it again.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(43).Byte(1).Int(4)));
  Ttolv_Game_BoardForm* board = vr_GameBoardForm;
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(43).Byte(1).Int(3)));
  EXPECT_EQ(vr_GameBoardForm, board);
  EXPECT_EQ(board->FLabels.size(), 30u) << "the lines are made anew, not appended";
  EXPECT_EQ(board->Visible, 1);
  EXPECT_EQ(w.home.FGameBoardOpen, 1);
  EXPECT_EQ(w.role.FMoney, 3u);
}

TEST_F(HouseListMessages, ARestInABedStartsTheOvernightRest) {
  vr_Resting = 0;
  vr_RestFilling = 0;
  w.Requests();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(42).Byte(1).Int(900)));
  EXPECT_EQ(w.role.FMoney, 900u);
  EXPECT_EQ(LastNotice(), GBK("过夜休息..."));
  EXPECT_EQ(vr_Resting, 1);
  EXPECT_EQ(vr_RestFilling, 1);
  EXPECT_EQ(w.scene.FRestTime, vr_NowTime);
  const auto sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), vdtest::Bytes({87, 4}));
  vr_Resting = 0;
  vr_RestFilling = 0;
}

// -- Purchase stall ---------------------------------------------------------------------

std::string PurchaseRows(const std::vector<std::array<int, 4>>& rows) {
  return vdtest::PurchaseRowsPayload(rows);
}

TEST_F(HouseListMessages, PurchaseRowsAppendAndAThirteenthIsNotTaken) {
  ASSERT_TRUE(w.Send(188, PurchaseRows({{1, 30001, 5, 100}, {2, 30002, 6, 200}})));
  ASSERT_NE(vr_RegraterForm, nullptr);
  ASSERT_TRUE(w.Send(188, PurchaseRows({{3, 30003, 7, 300}})));
  EXPECT_EQ(vr_RegraterForm->FRowCount, 3);
  EXPECT_EQ(vr_RegraterForm->FRows[2].ItemId, 30003);
  EXPECT_EQ(vr_RegraterForm->Visible, 1);
  std::vector<std::array<int, 4>> many(10, {4, 30004, 1, 1});
  EXPECT_TRUE(w.Send(188, PurchaseRows(many)));
  EXPECT_EQ(vr_RegraterForm->FRowCount, 12) << "the first twelve rows are taken";
  EXPECT_EQ(vr_RegraterForm->FRows[11].ItemId, 30004);
}

TEST_F(HouseListMessages, APurchaseRowWithNegativeMoneyEndsTheList) {
  // Into an open stall and into none: the malformed list adds no row and
  // opens no window.
  EXPECT_FALSE(w.Send(188, PurchaseRows({{1, 30001, 5, 100}, {2, 30002, 6, -1}})));
  EXPECT_EQ(vr_RegraterForm, nullptr);
  ASSERT_TRUE(w.Send(188, PurchaseRows({{1, 30001, 5, 100}})));
  EXPECT_FALSE(w.Send(188, PurchaseRows({{2, 30002, 6, -300}})));
  EXPECT_EQ(vr_RegraterForm->FRowCount, 1);
  EXPECT_EQ(vr_RegraterForm->FRows[1].ItemId, 0);
}

TEST_F(HouseListMessages, APurchaseRowSetTakesTheLastMatchingItemType) {
  ASSERT_TRUE(w.Send(188, PurchaseRows({{1, 30001, 5, 100}})));
  Ttolv_RegraterForm& stall = *vr_RegraterForm;
  stall.FItems[3] = {"First", 30002, 1, 1, 1};
  stall.FItems[9] = {"LastNameIsLong", 30002, 2, 3, 4};
  stall.FEntryCount = 10;
  stall.FSelected = 5;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(18).Byte(1).Byte(2).Word(30002).Word(8).Int(600)));
  EXPECT_EQ(stall.FRowCount, 2);
  EXPECT_EQ(stall.FRows[1].Slot, 2);
  EXPECT_EQ(stall.FRows[1].Name, "LastNameIs");
  EXPECT_EQ(stall.FRows[1].TablePrice, 4);
  EXPECT_EQ(stall.FItems[5].Quantity, 8);
  EXPECT_EQ(stall.FItems[5].Amount, 400) << "the money set aside";
  EXPECT_EQ(stall.FItems[5].InStall, 1);
  EXPECT_EQ(w.role.FMoney, 600u);
  // Any other result frees the row id's slot and still sets the money.
  stall.FSlotUsed[6] = 7;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(18).Byte(2).Byte(7).Word(1).Word(1).Int(550)));
  EXPECT_EQ(stall.FSlotUsed[6], 0);
  EXPECT_EQ(w.role.FMoney, 550u);
  // A slot outside 1..12 frees nothing; the money is still the server's.
  EXPECT_TRUE(w.Send(188, PayloadBuilder().Byte(18).Byte(2).Byte(13).Word(1).Word(1).Int(540)));
  EXPECT_EQ(w.role.FMoney, 540u);
  // A full stall ignores a thirteenth accepted row.
  stall.FRowCount = 12;
  EXPECT_TRUE(w.Send(188, PayloadBuilder().Byte(18).Byte(1).Byte(2).Word(30003).Word(8).Int(7)));
  EXPECT_EQ(stall.FRowCount, 12);
  EXPECT_EQ(w.role.FMoney, 7u);
}

TEST_F(HouseListMessages, RemovingTheFirstOfThreePurchaseRows) {
  ASSERT_TRUE(w.Send(188, PurchaseRows({{1, 30001, 5, 100}, {2, 30002, 6, 200}, {3, 30003, 7, 300}})));
  Ttolv_RegraterForm& stall = *vr_RegraterForm;
  stall.FSlotUsed = {1, 2, 3};
  stall.FItems[4] = {"A", 30001, 0, 0, 0, 5, 100, 1};
  stall.FEntryCount = 5;
  w.home.FStallItemId = 30001;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(19).Byte(1).Int(1100)));
  EXPECT_EQ(stall.FRowCount, 2);
  EXPECT_EQ(stall.FRows[0].Slot, 2);
  EXPECT_EQ(stall.FRows[1].Slot, 3);
  EXPECT_EQ(stall.FRows[2].Slot, 0);
  EXPECT_EQ(stall.FSlotUsed[0], 0);
  EXPECT_EQ(stall.FItems[4].InStall, 0);
  EXPECT_EQ(w.role.FMoney, 1100u);
  // Nothing in use: the count stays at 0; the money is the server's.
  stall.FRows = {};
  stall.FRowCount = 0;
  EXPECT_TRUE(w.Send(188, PayloadBuilder().Byte(19).Byte(1).Int(5)));
  EXPECT_EQ(stall.FRowCount, 0);
  EXPECT_EQ(w.role.FMoney, 5u);
}

TEST_F(HouseListMessages, PurchaseStallNotices) {
  w.UseNamedItems({{30001, "Herb"}});
  w.AddPlayer(77, "Bo");
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(20).Int(77)));
  EXPECT_EQ(LastNotice(), "Bo" + GBK("正在使用此摊位, 其他人不能使用"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(21).Int(1234)));
  EXPECT_EQ(w.role.FMoney, 1234u);
  const size_t told = w.Notices().size();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(22).Byte(0)));
  EXPECT_EQ(w.Notices().size(), told);
  // Seller, item, quantity and amount in 12 bytes; a 14-byte message has
  // two spare bytes before the amount: one log line, the same notice.
  const std::string bought =
      GBK("你要收购数量") + "3" + GBK("金额") + "90" + GBK("两的") + "Herb" + GBK("已成功向") + "Bo" + GBK("收购");
  vdtest::TempDir logFolder;
  vdtest::LogCapture log;
  log.TakeMainLines();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(23).Int(77).Word(30001).Word(3).Int(90)));
  EXPECT_EQ(LastNotice(), bought);
  EXPECT_TRUE(log.TakeMainLines().empty());
  const size_t shown = w.Notices().size();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(23).Int(77).Word(30001).Word(3).Word(0).Int(90)));
  EXPECT_EQ(w.Notices().size(), shown + 1);
  EXPECT_EQ(LastNotice(), bought);
  EXPECT_EQ(log.TakeMainLines().size(), 1u);
}

// -- Selling stall ----------------------------------------------------------------------

std::string SaleRows(const std::vector<std::array<int, 4>>& rows) {
  return vdtest::SaleRowsPayload(rows);
}

TEST_F(HouseListMessages, SaleRowsGoToTheRightView) {
  w.UseNamedItems({{30001, "LongItemNameHere"}});
  // The owner of a let house: the buyer view (the tenant runs the stall).
  w.home.FHouseOwnerId = 500;
  w.home.FHouseTenantId = 9;
  ASSERT_TRUE(w.Send(188, SaleRows({{30001, 1, 2, 10}, {30001, 2, 2, 20}, {30001, 3, 2, 30}})));
  ASSERT_NE(vr_ChandleryBuyerForm, nullptr);
  EXPECT_NE(vr_ChandleryForm, nullptr) << "the buyer view makes the owner view object";
  const auto& rows = vr_ChandleryBuyerForm->FRows;
  EXPECT_EQ(rows[2].Ordinal, 3);
  EXPECT_EQ(rows[0].Name, "LongItemNa");
  EXPECT_EQ(rows[1].Price, 20);
  EXPECT_EQ(w.home.FStallRowCount, 3);
  EXPECT_EQ(vr_ChandleryBuyerForm->FRowCount, 3);
  // The tenant: the owner view.
  w.home.FHouseTenantId = 500;
  ASSERT_TRUE(w.Send(188, SaleRows({{30001, 1, 2, 10}})));
  ASSERT_NE(vr_ChandleryForm, nullptr);
  EXPECT_EQ(w.home.FSellerOpen, 1);
}

TEST_F(HouseListMessages, OwnerRowsSetAndRemoved) {
  w.UseNamedItems({{30001, "Herb"}});
  w.home.FHouseOwnerId = 500;
  std::vector<std::array<int, 4>> eleven(11, {30001, 1, 2, 10});
  ASSERT_TRUE(w.Send(188, SaleRows(eleven)));
  Ttolv_ChandleryForm& view = *vr_ChandleryForm;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(26).Byte(1).Byte(0).Word(30001).Word(4).Byte(2).Int(70)));
  EXPECT_EQ(w.home.FStallRowCount, 12);
  EXPECT_EQ(view.FRows[11].Ordinal, 12);
  EXPECT_EQ(view.FRowCount, 12);
  EXPECT_EQ(view.FShownRows, 10);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(26).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("设置贩卖物品失败"));

  // Removing row 30 moves nothing; the counts still go down.
  view.FFirstShown = 3;
  w.home.FGoodsRowNo = 30;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(27).Byte(0).Word(0).Word(0).Byte(0)));
  EXPECT_EQ(w.home.FStallRowCount, 11);
  EXPECT_EQ(view.FFirstShown, 2);
  EXPECT_EQ(view.FRowCount, 11);
  EXPECT_EQ(view.FRows[10].Ordinal, 11);
  // Removing row 1 moves the others up, renumbered.
  w.home.FGoodsRowNo = 1;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(27).Byte(0).Word(0).Word(0).Byte(0)));
  EXPECT_EQ(view.FRows[0].Ordinal, 1);
  EXPECT_EQ(view.FRows[10].Ordinal, 11);
  EXPECT_EQ(view.FRows[10].Price, 70);
  EXPECT_EQ(view.FRows[29].Ordinal, 0);
  EXPECT_EQ(view.FRows[29].InUse, 0);
  // A row number outside 1..30 takes nothing back.
  w.home.FGoodsRowNo = 31;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(27).Byte(0).Word(0).Word(0).Byte(0)));
  EXPECT_EQ(w.home.FStallRowCount, 10);
}

TEST_F(HouseListMessages, BuyerSideOfTheSellingStall) {
  w.UseNamedItems({{30001, "Herb"}, {30002, "Silk"}});
  const size_t told = w.Notices().size();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(28)));
  EXPECT_EQ(w.Notices().size(), told) << "no buyer view, no notice";
  w.home.FHouseOwnerId = 9;
  ASSERT_TRUE(w.Send(188, SaleRows({{30001, 1, 2, 10}, {30002, 1, 2, 10}})));
  Ttolv_Chandlery_BuyerForm& buyer = *vr_ChandleryBuyerForm;
  buyer.FRows[1].Chosen = 1;
  buyer.FCart[5].ItemId = 30001;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(29).Byte(3).Byte(2).Word(0).Word(0).Byte(0)));
  EXPECT_EQ(buyer.FRows[1].Chosen, 0);
  EXPECT_EQ(buyer.FCart[5].ItemId, 0);
  EXPECT_EQ(w.Notices().size(), told);
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(29).Byte(1).Byte(31).Word(0).Word(0).Byte(0)));
  w.Requests();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(28)));
  EXPECT_EQ(vr_ChandleryBuyerForm, nullptr);
  EXPECT_EQ(vr_ChandleryForm, nullptr);
  EXPECT_EQ(LastNotice(), GBK("你已成功买入点选物品"));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 28})});

  // The own stall sold: the names with a blank each; a thirteenth refused.
  w.AddPlayer(66, "Cy");
  ASSERT_TRUE(
      w.Send(188, PayloadBuilder().Byte(30).Int(66).Int(4000).Word(30001).Word(0).Byte(0).Word(30002).Word(0).Byte(0)));
  EXPECT_EQ(LastNotice(), "Cy" + GBK("已成功向你买入") + "Herb Silk ");
  EXPECT_EQ(w.role.FMoney, 4000u);
  PayloadBuilder many;
  many.Byte(30).Int(66).Int(1);
  for (int i = 0; i < 13; ++i) many.Word(30001).Word(0).Byte(0);
  EXPECT_FALSE(w.Send(188, many));
  EXPECT_EQ(w.role.FMoney, 4000u);
}

}  // namespace house_list_messages_test

// The shipyard over the real dispatcher (message 186): entering and the hull
// layout, the stock list in text order, the captain's drag and drop, the
// confirmations with the displaced part and the refund, the hull price, the
// making positions with their time bars and builder stages, and leaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/payload_builder.h"
#include "support/shipyard_world.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace shipyard_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using vdtest::ShipyardWorld;
using vdtest::YardStockPayload;

// The centre of a screen rectangle.
TPoint YardMid(const TRect& R) {
  return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}
TPoint CellMid(int32_t N) {
  return YardMid(TMarn_BuildShip::CellRect(N));
}
TPoint HullMid(int32_t N) {
  return YardMid(TMarn_BuildShip::HullRect(N));
}
TPoint DiscardMid() {
  return YardMid(TMarn_BuildShip::DiscardRect());
}

class ShipyardScreen : public ::testing::Test {
 protected:
  TMarn_BuildShip& Yard() { return *vr_BuildShip; }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  void Drag(TPoint From, TPoint To) { w.Drag(From.X, From.Y, To.X, To.Y); }
  // The stock as rows of part ids (empty rows left out).
  std::vector<std::vector<int32_t>> StockIds() {
    std::vector<std::vector<int32_t>> rows;
    for (int32_t r = 1; r <= TMarn_BuildShip::kStockRows; ++r) {
      std::vector<int32_t> row;
      for (int32_t e = 1; e <= TMarn_BuildShip::kRowEntries; ++e)
        if (Yard().Stock(r, e).PartId) row.push_back(Yard().Stock(r, e).PartId);
      if (!row.empty()) rows.push_back(row);
    }
    return rows;
  }
  ShipyardWorld w;
};

TEST_F(ShipyardScreen, EnteringLaysOutTheHullOfItsKind) {
  ASSERT_TRUE(w.Enter(1, {{5, 5, 50}}));
  TMarn_BuildShip& yard = Yard();
  std::vector<int32_t> open;
  for (int32_t s = 1; s <= TMarn_BuildShip::kSlots; ++s)
    if (yard.Slot(s).Open) open.push_back(s);
  EXPECT_EQ(open, (std::vector<int32_t>{5, 9, 10, 14, 15, 16, 17}));
  EXPECT_EQ(
      (std::vector<int32_t>{yard.Slot(1).SlotKind, yard.Slot(4).SlotKind, yard.Slot(8).SlotKind, yard.Slot(9).SlotKind,
                            yard.Slot(10).SlotKind, yard.Slot(12).SlotKind, yard.Slot(42).SlotKind}),
      (std::vector<int32_t>{1, 2, 1, 4, 3, 5, 6}));
  EXPECT_EQ((std::vector<int32_t>{yard.Slot(5).PartId, yard.Slot(5).Durability}), (std::vector<int32_t>{5, 50}));
  EXPECT_EQ(yard.Slot(5).PicName, "B005");
  EXPECT_EQ((std::vector<int32_t>{yard.Slot(13).PartId, yard.Slot(13).Open}), (std::vector<int32_t>{99, 0}));
  EXPECT_EQ(yard.Slot(13).PicName, "B070");
  EXPECT_EQ(yard.FCaptainId, ShipyardWorld::kOwnId);
  EXPECT_EQ(w.command.FPendingValue, 0);
  EXPECT_EQ(yard.FShipName, "Ark");
  // The screen: shipyard mode, the stock bar instead of the control bar; no group 2 on hull kind 1.
  EXPECT_EQ(w.scene.FSceneKind, 5);
  EXPECT_FALSE(w.controlBar.Visible);
  ASSERT_NE(vr_BuildStock, nullptr);
  EXPECT_FALSE(vr_BuildStock->FGroup2BackButton->Visible);
  EXPECT_FALSE(vr_BuildStock->FGroup2ForwardButton->Visible);
  EXPECT_TRUE(vr_BuildStock->FGroup1ForwardButton->Visible);
  // The slot picture comes from the archive; the cabin's is "B070".
  ASSERT_TRUE(yard.FSlotPics[4] && yard.FSlotPics[4]->Pixels);
  EXPECT_EQ(yard.FSlotPics[4]->PixelAt(104, 0), vdtest::YardPartColour(5, 2));
  ASSERT_TRUE(yard.FGroup1Pics[0] && yard.FGroup1Pics[0]->Pixels);
  EXPECT_EQ(yard.FGroup1Pics[0]->PixelAt(104, 0), 0x7002);

  // A hull kind outside 1..6 or a slot outside 1..42 ends the message.
  EXPECT_FALSE(w.Enter(7));
  EXPECT_FALSE(w.Enter(2, {{43, 5, 1}}));
}

TEST_F(ShipyardScreen, StockSortsAsTextIntoRowsByCategory) {
  ASSERT_TRUE(w.Enter(3));
  // "10#5" sorts before "9#5": row 1 holds category 1, row 2 category 0.
  ASSERT_TRUE(w.Send(186, YardStockPayload({{9, 5}, {10, 5}, {21, 3}, {20, 70}, {20, 7}, {5, 1}})));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10}, {20, 20, 21}, {5, 9}}));
  EXPECT_EQ(Yard().Stock(2, 1).Durability, 7);  // "20#7" before "20#70"
  EXPECT_EQ(Yard().FStockNotFull, 1);
  // The cells show each row's first part, the empty rows "Empty03".
  ASSERT_TRUE(Yard().FCellPics[0] && Yard().FCellPics[3]);
  EXPECT_EQ(Yard().FCellPics[0]->PixelAt(104, 0), vdtest::YardPartColour(10, 2));
  EXPECT_EQ(Yard().FCellPics[3]->PixelAt(0, 0), 0x3333);

  // Lists the stock refuses, each leaving the stock as it was.
  std::vector<std::pair<uint8_t, uint8_t>> thirteen, fiftyOne;
  for (uint8_t c = 1; c <= 13; ++c) thirteen.push_back({static_cast<uint8_t>(c * 10), 1});
  for (uint8_t k = 0; k < 51; ++k) fiftyOne.push_back({30, k});
  const std::vector<std::vector<std::pair<uint8_t, uint8_t>>> refused = {{{5, 1}}, thirteen, fiftyOne};
  for (const auto& list : refused) {
    EXPECT_FALSE(w.Send(186, YardStockPayload(list))) << list.size();
    EXPECT_EQ(StockIds().size(), 3u) << list.size();
  }
  // Fifty parts fill the stock.
  std::vector<std::pair<uint8_t, uint8_t>> fifty;
  for (uint8_t k = 0; k < 50; ++k) fifty.push_back({static_cast<uint8_t>(10 + k % 5), k});
  ASSERT_TRUE(w.Send(186, YardStockPayload(fifty)));
  EXPECT_EQ(Yard().FStockNotFull, 0);
  // A full stock lets no part be made.
  const TPoint position = YardMid(TMarn_BuildShip::PositionRect(1));
  Yard().MouseDown(position.X, position.Y);
  EXPECT_EQ(LastNotice(), GBK("仓库已满，无法建造"));
  EXPECT_EQ(Yard().FMakingOpen, 0);
}

TEST_F(ShipyardScreen, DragAndDropOutcomes) {
  // Hull kind 3: slot 1 (kind 1) holds a mast, slot 10 (kind 3) is open and empty, slot 2 is closed.
  ASSERT_TRUE(w.Enter(3, {{1, 10, 30}}));
  // Row 1: the rudder (kind 3); row 2: the sail and the oar (kind 1).
  ASSERT_TRUE(w.Send(186, YardStockPayload({{30, 20}, {5, 50}, {9, 40}})));
  w.Sent();
  struct Row {
    const char* name;
    TPoint from, to;
    std::vector<std::string> sent;
    std::string notice;
    int32_t dragAfter;
  };
  const std::vector<Row> rows = {
      {"stock part on its slot", CellMid(1), HullMid(10), {Bytes({0x9C, 6, 7, 10, 30, 20})}, "", 1},
      {"stock part on a slot of another kind", CellMid(2), HullMid(10), {}, GBK("装错位置"), 0},
      {"stock part on the cabin", CellMid(2), HullMid(13), {}, "", 0},
      {"stock part on a closed slot", CellMid(2), HullMid(2), {}, "", 0},
      {"stock part discarded", CellMid(2), DiscardMid(), {Bytes({0x9C, 5, 7, 0, 5, 50})}, "", 0},
      {"hull part to the stock", HullMid(1), CellMid(3), {Bytes({0x9C, 20, 7, 1})}, "", 0},
      {"hull part discarded", HullMid(1), DiscardMid(), {Bytes({0x9C, 5, 7, 1, 10, 30})}, "", 0},
      {"hull part on another slot", HullMid(1), HullMid(4), {}, "", 0},
      {"the cabin is never picked up", HullMid(13), DiscardMid(), {}, "", 0},
  };
  for (const Row& r : rows) {
    Yard().FDragState = 0;
    w.noteForm.FNotices.clear();
    Drag(r.from, r.to);
    EXPECT_EQ(w.Sent(), r.sent) << r.name;
    EXPECT_EQ(w.Notices().empty() ? std::string() : w.Notices().back(), r.notice) << r.name;
    EXPECT_EQ(Yard().FDragState, r.dragAfter) << r.name;
  }
  // Scrolled on, rectangle 13 shows an ordinary slot that takes a part.
  Yard().FDragState = 0;
  Yard().FGroup1First = 14;
  Yard().Slot(14) = Yard().Stock(1, 1);
  Drag(HullMid(13), DiscardMid());
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 5, 7, 14, 30, 20})}));

  // Someone who is not the captain moves nothing.
  Yard().FCaptainId = ShipyardWorld::kOtherId;
  Drag(CellMid(1), HullMid(10));
  EXPECT_EQ(LastNotice(), GBK("你不是船长，无法使用"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ShipyardScreen, FittingReturnsTheDisplacedPartOnlyWhenConfirmed) {
  ASSERT_TRUE(w.Enter(3, {{1, 10, 30}}));
  ASSERT_TRUE(w.Send(186, YardStockPayload({{10, 31}, {9, 40}})));
  // The oar onto the mast's slot: the mast is displaced, nothing moves yet.
  Drag(CellMid(2), HullMid(1));
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 6, 7, 1, 9, 40})}));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10}, {9}}));
  EXPECT_EQ(Yard().FDisplacedFlag, 1);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(11).Byte(1).Byte(9).Byte(40)));
  EXPECT_EQ((std::vector<int32_t>{Yard().Slot(1).PartId, Yard().Slot(1).Durability}), (std::vector<int32_t>{9, 40}));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10, 10}}));
  EXPECT_EQ(Yard().Stock(1, 2).Durability, 30);
  EXPECT_EQ((std::vector<int32_t>{Yard().RowEntry(1), Yard().FSelectedCell, vr_BuildStock->FShownEntry,
                                  Yard().FDisplacedFlag, Yard().FDragState}),
            (std::vector<int32_t>{2, 1, 2, 0, 0}));

  // Taken off into a full stock: the part stays and no later confirmation stores a copy of it.
  Drag(HullMid(1), CellMid(1));
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 20, 7, 1})}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(40).Byte(1).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("仓库已满"));
  EXPECT_EQ(Yard().Slot(1).PartId, 9);
  EXPECT_EQ(Yard().FDisplacedFlag, 0);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(11).Byte(4).Byte(5).Byte(50)));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10, 10}}));

  // Taken off with room: the slot empties (still open) and the part joins the stock.
  Drag(HullMid(1), CellMid(1));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(40).Byte(1).Byte(1)));
  EXPECT_EQ((std::vector<int32_t>{Yard().Slot(1).PartId, Yard().Slot(1).Open}), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10, 10}, {9}}));
  // A group slot after the shown ones scrolls the group to it.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(11).Byte(19).Byte(60).Byte(10)));
  EXPECT_EQ(Yard().FGroup1First, 19);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(11).Byte(26).Byte(60).Byte(10)));
  EXPECT_EQ(Yard().FGroup1First, 23);
}

TEST_F(ShipyardScreen, DiscardRefundsOnlyBelowSixMillion) {
  ASSERT_TRUE(w.Enter(3, {{1, 10, 30}}));
  ASSERT_TRUE(w.Send(186, YardStockPayload({{10, 31}, {9, 40}})));
  struct Row {
    uint32_t money, refund;
    int32_t captain;
    uint32_t after;
  };
  const Row rows[] = {
      {5999000, 999, ShipyardWorld::kOwnId, 5999999},
      {5999000, 1000, ShipyardWorld::kOwnId, 5999000},
      {100, 50, ShipyardWorld::kOtherId, 100},
  };
  for (const Row& r : rows) {
    w.role.FMoney = r.money;
    Yard().FCaptainId = r.captain;
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(10).Int(static_cast<int32_t>(r.refund)).Byte(0).Byte(77).Byte(1)));
    EXPECT_EQ(w.role.FMoney, r.after) << r.money << "+" << r.refund;
  }
  // From the stock: the matching entry goes; from a slot: the slot empties.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(10).Int(0).Byte(0).Byte(9).Byte(40)));
  EXPECT_EQ(LastNotice(), GBK("船长已成功丢弃") + "Oar");
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10}}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(10).Int(0).Byte(1).Byte(10).Byte(30)));
  EXPECT_EQ(Yard().Slot(1).PartId, 0);
  EXPECT_EQ(Yard().Slot(1).Open, 1);
}

TEST_F(ShipyardScreen, NewHullMirrorsItsPrice) {
  w.UseItems({{44155, 1}, {44151, 1}});
  for (int k = 0; k < 11; ++k) w.role.AddBagItem(44155, 0, 200, 0);
  struct Row {
    int32_t kind;
    uint32_t money, after;
    int32_t left;
  };
  // Hull kind 6 costs 800,000: with 799,999 nothing is taken.
  const Row rows[] = {{6, 799999, 799999, 11}, {1, 60000, 10000, 1}};
  for (const Row& r : rows) {
    w.role.FMoney = r.money;
    w.command.FPendingValue = r.kind;
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(1).Byte(1)));
    ASSERT_NE(vr_BuildShip, nullptr);
    EXPECT_EQ(Yard().FHullKind, r.kind);
    EXPECT_EQ(Yard().FCaptainId, ShipyardWorld::kOwnId);
    EXPECT_EQ(w.role.FMoney, r.after) << r.kind;
    EXPECT_EQ(w.role.CountItemEntries(44155), r.left) << r.kind;
    EXPECT_EQ(w.command.FPendingValue, 0);
  }
}

TEST_F(ShipyardScreen, HireOfferIsAnsweredWithTheOwnNeeds) {
  w.UseNamedItems({{44155, "Wood"}});
  // The captain Bo offers 300 for a sail (needs 2 x 44155 and artisan level 3).
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(2).Int(ShipyardWorld::kOtherId).Byte(5).Int(300).Byte(4).Byte(9)));
  EXPECT_EQ(w.confirm.Prompt,
            "Bo" + GBK("愿意出价 ") + "300" + GBK("元聘雇你帮他制造") + "Sail" + GBK("，你是否答应？"));
  w.confirm.OkClick();
  EXPECT_EQ(LastNotice(), "Wood" + GBK("原料不够"));
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 3}) +
                                                std::string(PayloadBuilder().Int(501).Byte(4).Byte(3).Byte(9))}));
  EXPECT_EQ(Yard().FCaptainId, -1);
  // With the materials and the skill: accepted, the captain stays.
  for (int k = 0; k < 2; ++k) w.role.AddBagItem(44155, 0, 0, 0);
  w.role.FWorkSkillsA[1].Level = 3;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(2).Int(ShipyardWorld::kOtherId).Byte(5).Int(300).Byte(4).Byte(9)));
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 3}) +
                                                std::string(PayloadBuilder().Int(501).Byte(4).Byte(1).Byte(9))}));
  EXPECT_EQ(Yard().FCaptainId, ShipyardWorld::kOtherId);
  // The captain hears a refusal by name.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(3).Byte(3).Int(ShipyardWorld::kOtherId)));
  EXPECT_EQ(LastNotice(), "Bo" + GBK("条件不足"));
}

TEST_F(ShipyardScreen, CaptainsMakingBarReportsOnceWhenFull) {
  ASSERT_TRUE(w.Enter(3));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(7).Int(ShipyardWorld::kOwnId).Byte(2).Byte(20)));
  EXPECT_EQ(Yard().FOwnPosition, 2);
  ASSERT_NE(vr_BuildStock->FTimeBars[1], nullptr);
  w.Sent();
  // 119 seconds: not yet full.
  w.Frame(119000);
  vr_BuildStock->Draw();
  EXPECT_TRUE(w.Sent().empty());
  w.Frame(1000);
  vr_BuildStock->Draw();
  vr_BuildStock->Draw();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 4, 7, 2})}));
  EXPECT_EQ(vr_BuildStock->FTimeBars[1], nullptr);
  EXPECT_EQ((std::vector<int32_t>{Yard().FOwnPosition, Yard().FStage[1]}), (std::vector<int32_t>{0, 0}));
}

TEST_F(ShipyardScreen, HiredMakerReportsOnceThenLeavesWithTheFinishedPart) {
  w.UseItems({{44155, 1}});
  for (int k = 0; k < 3; ++k) w.role.AddBagItem(44155, 0, 200, 0);
  ASSERT_TRUE(w.Enter(3, {}, ShipyardWorld::kOtherId));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(7).Int(ShipyardWorld::kOwnId).Byte(3).Byte(5)));
  EXPECT_EQ(Yard().Position(3).MakerName, "Me");
  ASSERT_NE(vr_BuildStock->FTimeBars[2], nullptr);
  w.Sent();
  w.Frame(120000);
  for (int k = 0; k < 5; ++k) vr_BuildStock->Draw();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 4, 7, 3})}));
  EXPECT_NE(vr_BuildStock->FTimeBars[2], nullptr);
  // The part is finished: its materials leave the bag and the maker leaves the screen.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(9).Int(ShipyardWorld::kOwnId).Byte(3).Byte(45)));
  EXPECT_EQ(w.role.CountItemEntries(44155), 1);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_TRUE(w.controlBar.Visible);
  EXPECT_EQ(vr_BuildStock, nullptr);
  ASSERT_NE(vr_BuildShip, nullptr);
  EXPECT_EQ(Yard().Position(3).PartId, 0);
}

TEST_F(ShipyardScreen, MakerLeavingEmptiesThePosition) {
  ASSERT_TRUE(w.Enter(3));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(7).Int(ShipyardWorld::kOtherId).Byte(1).Byte(20)));
  ASSERT_NE(vr_BuildStock->FTimeBars[0], nullptr);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(8).Int(ShipyardWorld::kOtherId).Byte(1)));
  EXPECT_EQ(Yard().Position(1).PartId, 0);
  EXPECT_EQ(vr_BuildStock->FTimeBars[0], nullptr);
  // The own man leaving a position leaves the screen; the shipyard stays, cleared.
  ASSERT_TRUE(w.Send(186, YardStockPayload({{10, 1}})));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(7).Int(ShipyardWorld::kOwnId).Byte(2).Byte(20)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(8).Int(ShipyardWorld::kOwnId).Byte(2)));
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_EQ(vr_BuildStock, nullptr);
  ASSERT_NE(vr_BuildShip, nullptr);
  EXPECT_TRUE(StockIds().empty());
  EXPECT_EQ(Yard().Position(2).PartId, 0);
}

TEST_F(ShipyardScreen, FinishedPartJoinsTheStockOfItsCategory) {
  ASSERT_TRUE(w.Enter(3));
  ASSERT_TRUE(w.Send(186, YardStockPayload({{10, 31}, {20, 5}})));
  ASSERT_TRUE(w.Send(186, PayloadBuilder()
                              .Byte(5)
                              .Byte(1)
                              .Int(ShipyardWorld::kOtherId)
                              .Byte(21)
                              .Byte(4)
                              .Int(ShipyardWorld::kOwnId)
                              .Byte(60)));
  EXPECT_EQ(Yard().Position(1).MakerName, "Bo");
  EXPECT_EQ(Yard().FOwnPosition, 4);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(9).Int(ShipyardWorld::kOtherId).Byte(1).Byte(66)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(9).Int(ShipyardWorld::kOwnId).Byte(4).Byte(9)));
  EXPECT_EQ(StockIds(), (std::vector<std::vector<int32_t>>{{10}, {20, 21}, {60}}));
  EXPECT_EQ(Yard().Stock(2, 2).Durability, 66);
  EXPECT_EQ((std::vector<int32_t>{Yard().Position(1).PartId, Yard().FOwnPosition, Yard().FSelectedCell}),
            (std::vector<int32_t>{0, 0, 3}));
  // Positions outside 1..4 end the message.
  EXPECT_FALSE(w.Send(186, PayloadBuilder().Byte(7).Int(ShipyardWorld::kOwnId).Byte(5).Byte(20)));
}

TEST_F(ShipyardScreen, BuildersStepThroughTheirStages) {
  ASSERT_TRUE(w.Enter(3));
  ASSERT_TRUE(w.Send(186, PayloadBuilder()
                              .Byte(5)
                              .Byte(1)
                              .Int(ShipyardWorld::kOtherId)
                              .Byte(20)
                              .Byte(2)
                              .Int(ShipyardWorld::kOtherId)
                              .Byte(10)));
  const auto figureColour = [this](int32_t p) { return Yard().FFigurePics[static_cast<size_t>(p - 1)]->PixelAt(0, 0); };
  EXPECT_EQ(figureColour(1), vdtest::YardFigureColour(3, 0));
  EXPECT_EQ(figureColour(2), vdtest::YardFigureColour(4, 0));
  struct Step {
    uint32_t ms;
    int32_t stage;
    uint16_t figure1;
  };
  // The first stage comes with the first frame, each next one after more than ten seconds.
  const Step steps[] = {{20, 1, vdtest::YardFigureColour(3, 0)},
                        {10000, 1, vdtest::YardFigureColour(3, 0)},
                        {20, 2, vdtest::YardFigureColour(1, 0)},
                        {10020, 3, vdtest::YardFigureColour(2, 0)},
                        {30000, 3, vdtest::YardFigureColour(2, 0)}};
  for (const Step& s : steps) {
    w.Frame(s.ms);
    Yard().AnimateBuilders();
    EXPECT_EQ((std::vector<int32_t>{Yard().FStage[0], Yard().FStage[1]}), (std::vector<int32_t>{s.stage, s.stage}))
        << s.ms;
    EXPECT_EQ(figureColour(1), s.figure1) << s.ms;
    EXPECT_EQ(figureColour(2), vdtest::YardFigureColour(4, 0)) << s.ms;
  }
  // The figure steps every 60 ms and wraps after frame 7.
  Yard().FFigureFrame[0] = 6;
  w.Frame(61);
  Yard().AnimateBuilders();
  EXPECT_EQ(Yard().FFigureFrame[0], 7);
  w.Frame(61);
  Yard().AnimateBuilders();
  EXPECT_EQ(Yard().FFigureFrame[0], 0);
  w.Frame(20);
  Yard().AnimateBuilders();
  EXPECT_EQ(Yard().FFigureFrame[0], 0);
}

TEST_F(ShipyardScreen, DrawShowsHullStockAndMakers) {
  if (!BackBuffer.Pixels) BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  ASSERT_TRUE(w.Enter(3, {{1, 10, 30}, {14, 100, 9}}));
  ASSERT_TRUE(w.Send(186, YardStockPayload({{20, 5}})));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(5).Byte(2).Int(ShipyardWorld::kOtherId).Byte(30)));
  w.Frame();
  Yard().AnimateBuilders();
  Yard().Draw();
  const auto at = [](TPoint P) { return BackBuffer.PixelAt(P.X, P.Y); };
  const TRect hull1 = TMarn_BuildShip::HullRect(1), pos2 = TMarn_BuildShip::PositionRect(2);
  const TRect cell1 = TMarn_BuildShip::CellRect(1), hull14 = TMarn_BuildShip::HullRect(14);
  EXPECT_EQ(at({2, 2}), vdtest::kYardBackground);
  EXPECT_EQ(at({hull1.Left + 1, hull1.Top + 1}), vdtest::kYardSlotFrame);
  EXPECT_EQ(at({hull1.Left + 10, hull1.Top + 10}), vdtest::YardPartColour(10, 2));
  EXPECT_EQ(at({cell1.Left + 10, cell1.Top + 10}), vdtest::YardPartColour(20, 2));
  // Group slots draw the third stage of their picture, whatever the id.
  EXPECT_EQ(at({hull14.Left + 10, hull14.Top + 10}), vdtest::YardPartColour(100, 2));
  // A maker at stage 1: the part's first stage under the figure's frame.
  EXPECT_EQ(at({pos2.Left + 6, pos2.Top + 6}), vdtest::YardPartColour(30, 0));
  EXPECT_EQ(at({pos2.Left + 20, pos2.Top + 20}), vdtest::YardFigureColour(3, 1));
}

TEST_F(ShipyardScreen, LeavingRestoresTheMapAndFreesTheShipyard) {
  // Sub 12 closes the shipyard for everybody but the captain.
  ASSERT_TRUE(w.Enter(3));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(12)));
  ASSERT_NE(vr_BuildShip, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 5);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(13).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("恭喜你建造「Ark」号，大功告成"));
  EXPECT_EQ(vr_BuildShip, nullptr);
  EXPECT_EQ(vr_BuildStock, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_TRUE(w.controlBar.Visible);
  // A hired maker sees the screen close with sub 12.
  ASSERT_TRUE(w.Enter(4, {}, ShipyardWorld::kOtherId));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(12)));
  EXPECT_EQ(vr_BuildShip, nullptr);
  // Messages without a shipyard are ignored.
  EXPECT_TRUE(w.Send(186, PayloadBuilder().Byte(13).Byte(2)));
}

}  // namespace shipyard_test

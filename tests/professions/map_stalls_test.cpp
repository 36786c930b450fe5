// Player stalls on the map: goods layouts and sign boards by style, the
// owner's stall mark, removal, and the speech bubble over the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "support/leisure_object_world.h"
#include "support/payload_builder.h"
#include "support/ui_recording_canvas.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace map_stalls_test {

using Npc = TMarn_ItemNpc;
using Canvas = vdtest::RecordingCanvas;

// Each test places stalls through the placed object table and then checks two other places for the
// effects: the ground item table, where the goods lie under the owner's id, and the keeper's own
// record.
class MapStalls : public ::testing::Test {
 protected:
  TMarn_ItemNpcManager& t() { return w.placedObjects; }
  // Stalls are looked up by their owner's id together with the kind; the result is null when that
  // owner has no stall, so tests assert it before they dereference.
  Npc* Stall(int32_t Id) { return t().ObjectOfId(Id, Npc::kStall); }
  // The ground items of an owner, as map points.
  std::vector<std::pair<int, int>> GoodsOf(int32_t Owner) {
    std::vector<std::pair<int, int>> out;
    // Walks the ground slots in ascending order and skips the empty ones, so front() and back() of
    // the result are the first and last goods in slot order.
    for (int32_t s = 0; s < w.ground.Top(); ++s)
      if (const Tvr_GroundItem* g = w.ground.ItemAt(s); g && g->Owner == Owner) out.emplace_back(g->X, g->Y);
    return out;
  }
  // Gives n distinct item numbers counting up from 30001, so Items(3) is 30001, 30002 and 30003.
  std::vector<uint16_t> Items(int n) {
    std::vector<uint16_t> items;
    for (int k = 0; k < n; ++k) items.push_back(static_cast<uint16_t>(30001 + k));
    return items;
  }

  vdtest::LeisureObjectWorld w;
};

// Every row places its stall at the same point (1000, 1000), so any difference in the goods points
// or the sign offset comes from the style alone.
TEST_F(MapStalls, GoodsAndSignBoardsFollowTheStyle) {
  struct Row {
    uint8_t style;
    std::pair<int, int> first, last;
    int signDX, signDY;
  } rows[] = {
      {1, {932, 1038}, {1106, 1070}, 140, -42}, {2, {925, 1056}, {1104, 1060}, 162, -26},
      {4, {906, 1059}, {946, 1079}, 174, -50},  {5, {920, 1078}, {1093, 1113}, 174, -50},
      {6, {906, 1059}, {946, 1079}, 172, -47},  {9, {922, 1060}, {1092, 1097}, 150, -30},
      {10, {974, 1025}, {927, 1040}, 168, -57},
  };
  // Each row gets an owner of its own because the earlier stalls stay on the map; with a shared
  // id, GoodsOf would mix the goods of several styles.
  int32_t owner = 100;
  for (const Row& r : rows) {
    t().AddStall(owner, 1000, 1000, r.style, 0, vdtest::StallGoods(Items(11)));
    const std::vector<std::pair<int, int>> goods = GoodsOf(owner);
    ASSERT_EQ(goods.size(), 10u) << "the eleventh is left out";
    EXPECT_EQ(goods.front(), r.first) << int{r.style};
    EXPECT_EQ(goods.back(), r.last) << int{r.style};
    const Npc& stall = *Stall(owner);
    // The origin does not depend on the style: 140 left of and 10 above the given point. AddObject
    // with the same kind puts it 70 above instead, as the placed object table's tests show.
    EXPECT_EQ((std::vector<int32_t>{stall.FLeft, stall.FTop}), (std::vector<int32_t>{860, 990}));
    // The sign is compared relative to the stall's origin. For style 1 it stands at (1000, 948),
    // which is 140 right of 860 and 42 above 990.
    EXPECT_EQ((std::vector<int32_t>{stall.FSignX - stall.FLeft, stall.FSignY - stall.FTop}),
              (std::vector<int32_t>{r.signDX, r.signDY}))
        << int{r.style};
    ++owner;
  }
  EXPECT_EQ(w.ground.ItemAt(0)->Kind, 21) << "goods kind + 20";
  EXPECT_EQ(w.ground.ItemAt(0)->Durability, 200);
  // A style outside 1..10 stands without goods and sign; goods off the map's
  // left edge are left out.
  t().AddStall(200, 1000, 1000, 11, 0, vdtest::StallGoods(Items(3)));
  ASSERT_NE(Stall(200), nullptr);
  EXPECT_TRUE(GoodsOf(200).empty());
  EXPECT_EQ(Stall(200)->FSignX, 0);
  // Style 1 lays its first goods 68 left of the stall's point (932 for 1000), so at x 60 they
  // would fall at -8 and are dropped.
  t().AddStall(201, 60, 1000, 1, 0, vdtest::StallGoods(Items(3)));
  EXPECT_EQ(GoodsOf(201).size(), 1u) << "only the third lies right of x 0";
  // Goods numbered 0 or past 235 would lie as no stall's goods or as lying
  // items anybody may pick up: they are left out.
  for (uint8_t number : {0, 236, 255}) {
    // The sum is computed as int, so the uint8_t number does not wrap and the owners are 202, 438
    // and 457, none of them used before.
    t().AddStall(202 + number, 1000, 1000, 1, 0, vdtest::StallGoods(Items(2), number));
    EXPECT_TRUE(GoodsOf(202 + number).empty()) << int{number};
  }
  // 235 is the highest number still accepted, so both goods are laid.
  t().AddStall(500, 1000, 1000, 1, 0, vdtest::StallGoods(Items(2), 235));
  EXPECT_EQ(GoodsOf(500).size(), 2u);
}

// Bit 8 of FMarks is the stall mark: adding a stall of either sort sets it on the keeper, and
// RemoveStall clears it together with the stall and its goods.
TEST_F(MapStalls, MarksOfStallsAndTheirRemoval) {
  Tvr_Man& ann = w.AddManAt(300, 500, 500);
  Tvr_Man& bob = w.AddManAt(301, 600, 500);
  t().AddStall(300, 500, 500, 1, 0, vdtest::StallGoods(Items(2)));
  EXPECT_EQ(ann.FMarks & 8, 8);
  EXPECT_EQ(ann.FDir, 4) << "the keeper faces down";
  EXPECT_EQ(ann.FAction, 0);
  // AddSignStall has no parameters for the lines, colour and owner name; it takes them from these
  // pending fields, so they must be filled before the call.
  t().FPendingLines = {"a", "b", "", "", ""};
  t().FPendingLineCount = 2;
  t().FPendingColor = 0x001F;
  t().FPendingOwner = "Bob";
  t().AddSignStall(301, 600, 500, 3, 9, vdtest::StallGoods(Items(1)));
  EXPECT_EQ(bob.FMarks & 8, 8);
  EXPECT_EQ(bob.FAction, 0);
  const Npc& sign = *Stall(301);
  EXPECT_EQ(sign.FSignLines[1], "b");
  EXPECT_EQ(sign.FLineCount, 2);
  EXPECT_EQ(sign.FLineColor, 0x001F);
  EXPECT_EQ(sign.FOwnerName, "Bob");
  EXPECT_EQ(sign.FState, 9);

  t().RemoveStall(300);
  EXPECT_EQ(Stall(300), nullptr);
  EXPECT_TRUE(GoodsOf(300).empty());
  EXPECT_EQ(ann.FMarks & 8, 0);
  // Removal goes by owner: Bob's single item is still on the ground after Ann's two are gone.
  EXPECT_EQ(GoodsOf(301).size(), 1u);

  // The own stall flag goes only with the own man's stall mark.
  w.AddManAt(w.kOwnId, 100, 100);
  w.controlBar.FStallOpen = 1;
  // AddObject only enters the stall in the table and does not mark the man, so the removal that
  // follows must leave FStallOpen at 1. AddStall below sets the mark, even with no goods, and then
  // the flag is cleared.
  t().AddObject(w.kOwnId, Npc::kStall, 100, 100, 1, 0);
  t().RemoveStall(w.kOwnId);
  EXPECT_EQ(w.controlBar.FStallOpen, 1);
  t().AddStall(w.kOwnId, 100, 100, 1, 0, std::string());
  t().RemoveStall(w.kOwnId);
  EXPECT_EQ(w.controlBar.FStallOpen, 0);
}

// The stall message (189/26) turns a standing keeper to face down; he does
// not leap toward his old walk target, neither at once nor on the next frame.
// A sign stall (189/46) leaves his facing.
TEST_F(MapStalls, AStallFromTheServerTurnsItsKeeperDownWhereHeStands) {
  Tvr_Man& ann = w.AddManAt(300, 500, 500);
  ann.FDir = 2;
  // The target is set well away from (500, 500), so a keeper who resumed or finished his old walk
  // would show up in the position check below.
  ann.FTargetX = 800;
  ann.FTargetY = 700;
  Tvr_Man& bob = w.AddManAt(301, 600, 500);
  bob.FDir = 2;
  w.stage.DispatchMessage(189, vdtest::PayloadBuilder()
                                   .Byte(26)
                                   .Int(300)
                                   .Byte(1)
                                   .Byte(0)
                                   .Byte(1)
                                   .Raw(vdtest::StallGoods(Items(1)))
                                   .Byte(0)
                                   .Bytes());
  ASSERT_NE(Stall(300), nullptr);
  EXPECT_EQ((std::vector<int32_t>{ann.FDir, ann.FAction}), (std::vector<int32_t>{4, 0}));
  // The clock moves before the men are updated, so that a walk still pending would have time to
  // take a step.
  w.ui.Advance(20);
  w.men.Update();
  EXPECT_EQ((std::vector<int32_t>{ann.FAction, ann.GetX(), ann.GetY()}), (std::vector<int32_t>{0, 500, 500}));
  w.stage.DispatchMessage(189, vdtest::PayloadBuilder()
                                   .Byte(46)
                                   .Raw(vdtest::SignStallRecord(301, 600, 500, 1, 0, Items(1), {"a"}, "Bob"))
                                   .Bytes());
  ASSERT_NE(Stall(301), nullptr);
  EXPECT_EQ((std::vector<int32_t>{bob.FDir, bob.FAction}), (std::vector<int32_t>{2, 0}));
}

TEST_F(MapStalls, TheBubbleShowsTheSignLinesInTurnEveryThreeSeconds) {
  Canvas canvas;
  const int32_t right = canvas.AddPicture("vendor04", 10, 10);
  const int32_t left = canvas.AddPicture("vendor03", 10, 10);
  t().FPendingLines = {"l0", "l1", "l2", "", ""};
  t().FPendingLineCount = 3;
  t().AddSignStall(7, 1000, 1000, 1, 0, std::string());
  Npc& stall = *Stall(7);
  w.scene.FSceneKind = 0;
  // The stall is drawn from (860, 990); the view puts it at (399, 200).
  const auto frame = [&](uint32_t Ms) {
    w.ui.Advance(Ms);
    canvas.Clear();
    stall.DrawOverlay(461, 790);
    // Stands in for a frame without text, so that calling back() on the result stays valid.
    std::vector<std::string> texts = canvas.Texts();
    if (texts.empty()) texts.push_back("(none)");
    return texts;
  };
  std::vector<std::string> shown;
  // The first frame comes 3001 ms on and already moves from l0 to l1. A line changes only after
  // more than 3000 ms: the next 3000 still show l1, and 1 ms more brings l2. After l2 the turn
  // goes back to l0.
  frame(3001);
  for (int k = 0; k < 5; ++k) {
    shown.push_back(frame(3000).back());
    shown.push_back(frame(1).back());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"l1", "l2", "l2", "l0", "l0", "l1", "l1", "l2", "l2", "l0"}));
  // Each frame clears the canvas first, so only the last frame's drawing is counted. The bubble's
  // x is the stall's screen x 399 plus the style 1 sign offset 140, which gives 539; the text
  // starts 22 further right.
  ASSERT_EQ(canvas.PicturesDrawn(right).size(), 1u);
  EXPECT_EQ(canvas.PicturesDrawn(right)[0].x, 539);
  EXPECT_EQ(canvas.PicturesDrawn(right)[0].y, 60);
  EXPECT_EQ(canvas.OfKind(Canvas::OpKind::Text).back().x, 561);

  // At screen x 400 the bubble is on the left; in scene kind 1 higher up.
  struct Row {
    uint8_t scene;
    int32_t bubbleY;
  } rows[] = {{0, 60}, {1, 45}, {6, 200}};
  for (const Row& r : rows) {
    w.scene.FSceneKind = r.scene;
    canvas.Clear();
    // A view x one lower puts the stall at 860 - 460 = 400, where the bubble changes sides: it
    // uses the other picture and starts at 390, 10 left of the stall's origin.
    stall.DrawOverlay(460, 790);
    ASSERT_EQ(canvas.PicturesDrawn(left).size(), 1u) << int{r.scene};
    EXPECT_EQ(canvas.PicturesDrawn(left)[0].x, 390);
    EXPECT_EQ(canvas.PicturesDrawn(left)[0].y, r.bubbleY);
    EXPECT_EQ(canvas.OfKind(Canvas::OpKind::Text).back().y, r.bubbleY + 15);
  }
}

TEST_F(MapStalls, AStallWithoutLinesShowsItsNameOnlyWithCtrlOrTheNamesOption) {
  Canvas canvas;
  canvas.AddPicture("vendor04", 10, 10);
  w.options.SetSpecial(TSpecialOption::ShowNames, 0);
  // Only the owner name is pending and no lines are set, so the sign stall has nothing to show in
  // a bubble.
  t().FPendingOwner = "Bob";
  t().AddSignStall(7, 1000, 1000, 1, 0, std::string());
  const auto texts = [&] {
    canvas.Clear();
    Stall(7)->DrawOverlay(461, 790);
    return canvas.Texts();
  };
  EXPECT_TRUE(texts().empty());
  w.controlBar.FCtrlHeld = 1;
  EXPECT_EQ(texts(), std::vector<std::string>{"Bob " + GBK("的摊位")});
  // Ctrl is released before the option is turned on, so that each of the two is shown to be enough
  // by itself.
  w.controlBar.FCtrlHeld = 0;
  w.options.SetSpecial(TSpecialOption::ShowNames, 1);
  EXPECT_EQ(texts().size(), 1u);
  EXPECT_TRUE(canvas.OfKind(Canvas::OpKind::Picture).empty()) << "no bubble without lines";
}

}  // namespace map_stalls_test

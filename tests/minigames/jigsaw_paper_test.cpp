// The jigsaw and the paper cutting through the host on the test clock:
// pieces dragged into their cells, swaps, refused drops, the next picture of
// mode 0, the time out and the grid lines; the paper's band per difficulty,
// its inclusive edges, ten cuts, a miss, the time out and game 51's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/minigames/jigsaw.h"
#include "features/minigames/marn_paper.h"
#include "platform/random.h"
#include "resources/display_surfaces.h"
#include "resources/plain_pic.h"
#include "support/stage_game_fixtures.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The request that uses a bag entry holding ItemId.
bool UsesItem(const std::vector<std::string>& Sent, uint16_t ItemId) {
  // A matching request has at least four bytes: 11 first, then the item id with its low byte
  // first. Item 58464 is 0xE460, so bytes 1 and 2 must be 0x60 and 0xE4. The casts keep a byte
  // such as 0xE4 from comparing as a negative number where char is signed.
  return std::any_of(Sent.begin(), Sent.end(), [ItemId](const std::string& r) {
    return r.size() > 3 && r[0] == 11 && static_cast<uint8_t>(r[1]) == (ItemId & 0xFF) &&
           static_cast<uint8_t>(r[2]) == ItemId >> 8;
  });
}

struct Jigsaw {
  explicit Jigsaw(int32_t Id) : p(Id) {}
  TMarn_Jigsaw& game() { return *vr_Jigsaw; }
  // The cell size is read again on each call because it changes with the picture, so a centre
  // worked out for one picture does not hold for the next.
  TPoint Centre(TPoint Corner) { return TPoint{Corner.X + game().FCellW / 2, Corner.Y + game().FCellH / 2}; }
  // Drags the piece of tray slot Slot to board cell Cell.
  void TrayToBoard(int32_t Slot, int32_t Cell) {
    const TPoint from = Centre(game().TrayPlace(Slot)), to = Centre(game().BoardPlace(Cell));
    p.MouseDown(from.X, from.Y);
    p.MouseUp(to.X, to.Y);
  }
  void BoardToBoard(int32_t From, int32_t Cell) {
    const TPoint from = Centre(game().BoardPlace(From)), to = Centre(game().BoardPlace(Cell));
    p.MouseDown(from.X, from.Y);
    p.MouseUp(to.X, to.Y);
  }
  // Every tray piece into its own cell, but pieces A and B into each
  // other's.
  void PlaceAll(int32_t A = -1, int32_t B = -1) {
    // The count is copied before the loop because in mode 0 the last piece placed brings in the
    // next picture at once and raises FCount, from 50 to 75 for instance. Read live, it would send
    // the loop on into the new picture.
    const int32_t n = game().FCount;
    for (int32_t s = 0; s < n; ++s) {
      // FOrder goes from tray slot to piece number, while FTray is indexed by the piece number and
      // not by the slot.
      const int32_t piece = game().FOrder[static_cast<size_t>(s)];
      if (!game().FTray[static_cast<size_t>(piece)].Present) continue;
      // With A = 0 and B = 1, piece 0 goes to cell 1 and piece 1 to cell 0. The default of -1
      // matches no piece, so each one goes home.
      TrayToBoard(s, piece == A ? B : piece == B ? A : piece);
    }
  }
  vdtest::StageGamePlay p;
};

struct Paper {
  explicit Paper(int32_t Id) : p(Id) {}
  TMarn_Paper& game() { return *vr_Paper; }
  // Holds the button until the marker's centre lies inside the band (or
  // outside it with Miss), then lets go and judges.
  void Cut(bool Miss = false) {
    p.MouseDown(300, 300);
    // The band is read afresh on every try, since it narrows as sheets are cut. The marker's
    // centre lies 7 pixels below MarkerY, and both edges count as inside.
    const auto ready = [this, Miss] {
      const int32_t c = game().FGauge.MarkerY + 7;
      const bool inside = c >= game().FGauge.Top && c <= game().FGauge.Bottom;
      return inside != Miss;
    };
    p.Frames(1);
    // A failed ASSERT_TRUE returns from the function it stands in, so Cut has to stay void.
    ASSERT_TRUE(p.FramesUntil(ready, 200));
    p.MouseUp(300, 300);
    // The release is judged in a frame, not in MouseUp, so callers may check the outcome only
    // after this one.
    p.Frames(1);
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(JigsawGame, EveryPieceInItsCellSolves) {
  // Seeded before the game is made, so that random draws during its construction repeat too.
  vd::Rng().Seed(3);
  Jigsaw j(33);
  EXPECT_EQ(j.game().FCount, 32);
  EXPECT_EQ(j.game().FSecondsLeft, 180);
  const std::string& name = j.game().FPictureNames[2];
  EXPECT_EQ(j.game().FThumbNames[2], (std::string{name[0], 'S', name[2]}));
  j.PlaceAll(0, 1);
  EXPECT_EQ(j.game().FWon, 0) << "two pieces in each other's cells";
  // A tray piece is not dropped onto a taken cell; a board piece let go off
  // the board stays where it was.
  EXPECT_TRUE(std::all_of(j.game().FBoard.begin(), j.game().FBoard.end(), [](const JigsawPiece& b) { return b.Present; }));
  const TPoint cell0 = j.Centre(j.game().BoardPlace(0));
  j.p.MouseDown(cell0.X, cell0.Y);
  j.p.MouseUp(600, 560);
  EXPECT_EQ(j.game().FBoard[0].Number, 1);
  EXPECT_EQ(j.game().FSelectedCell, TMarn_Jigsaw::kNone);
  // Cell 0 holds piece 1 and cell 1 holds piece 0. Dropping a board piece on a taken cell
  // exchanges the two, so this one drag puts both right and solves the picture.
  j.BoardToBoard(0, 1);
  EXPECT_EQ(j.game().FBoard[0].Number, 0);
  EXPECT_EQ(j.game().FWon, 1);
  // The grid lines, after the frame's copy: green over the board, red over
  // the tray, without their end points.
  Tvr_PlainPic screen(800, 600);
  // The grid is drawn into a local picture whose pixels can be read. The old surface must be back
  // before the next frames run and before the local one goes out of scope.
  Tvr_PlainPic* const saved = BackSurface;
  BackSurface = &screen;
  j.game().DrawGrid();
  EXPECT_EQ(screen.PixelAt(34, 4), 0x0400);
  EXPECT_EQ(screen.PixelAt(353, 64), 0x0400);
  EXPECT_EQ(screen.PixelAt(355, 64), 0xF800);
  EXPECT_EQ(screen.PixelAt(354, 300), 0x0400) << "the board's last column line lies over the tray's first";
  EXPECT_EQ(screen.PixelAt(434, 483), 0xF800);
  EXPECT_EQ(screen.PixelAt(674, 483), 0xF800);
  EXPECT_EQ(screen.PixelAt(674, 484), 0);
  EXPECT_EQ(screen.PixelAt(675, 64), 0);
  EXPECT_EQ(screen.PixelAt(35, 5), 0);
  BackSurface = saved;
  // At 20 ms a frame, 195 frames are 3.9 seconds; the ten after them pass the 4 second mark.
  j.p.Frames(195);
  EXPECT_TRUE(j.p.Running()) << "a solved picture stays 4 seconds";
  j.p.Frames(10);
  EXPECT_FALSE(j.p.Running());
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(j.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(JigsawGame, ModeZeroGoesOnToTheNextPicture) {
  vd::Rng().Seed(5);
  Jigsaw j(24);
  EXPECT_EQ(j.game().FCount, 50);
  j.p.Frames(100);
  EXPECT_EQ(j.game().FSecondsLeft, 299);
  const std::vector<uint8_t> first = j.game().FOrder;
  j.PlaceAll();
  EXPECT_EQ(j.game().FPictureIndex, 2);
  EXPECT_EQ(j.game().FCount, 75);
  EXPECT_EQ(j.game().FCellH, 32);
  EXPECT_EQ(j.game().FSecondsLeft, 300);
  // Only the first 50 of the 75 slots are compared, as the length comes from the old order.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), j.game().FOrder.begin())) << "the held numbers keep their slots";
  EXPECT_EQ(j.game().FWon, 0);
}

TEST(JigsawGame, TimeOutLosesAndPressesStop) {
  Jigsaw j(34);
  // The limit is 12480 frames of 20 ms, about 250 seconds.
  ASSERT_TRUE(j.p.FramesUntil([&j] { return j.game().FLost == 1; }, 240 * 52));
  const TPoint slot = j.Centre(j.game().TrayPlace(0));
  j.p.MouseDown(slot.X, slot.Y);
  EXPECT_EQ(j.game().FSelectedSlot, TMarn_Jigsaw::kNone);
  j.p.Frames(160);
  EXPECT_FALSE(j.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(j.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(JigsawGame, Game50UsesTheJigsawItemWhenSolved) {
  Jigsaw j(50);
  Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  bag.Entries[4].ItemId = 58464;
  // Entry 4 is the fifth, so the used length must be 5 to take it in.
  bag.UsedLength = 5;
  EXPECT_EQ(FindThirdBagItem(58464), 4);
  EXPECT_EQ(FindThirdBagItem(58465), -1);
  j.PlaceAll();
  j.p.h.w.Take();
  j.p.Frames(210);
  EXPECT_FALSE(j.p.Running());
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_TRUE(UsesItem(j.p.h.w.Take(), 58464));
}

TEST(PaperGame, BandsByDifficulty) {
  struct Row {
    int32_t n;
    uint16_t top, bottom, step;
    int32_t cellBottom;
  };
  // In these rows each difficulty step takes 5 pixels off both ends of the band, which stays
  // centred on 237, and 1 off the marker's step. The band's bottom cell edge is the height plus 7:
  // for 10, 282 - 192 + 7 = 97.
  const std::vector<Row> rows = {{1, 147, 327, 16, 187}, {10, 192, 282, 7, 97}, {5, 167, 307, 12, 147}};
  for (const Row& r : rows) {
    TMarn_Paper paper({r.n});
    EXPECT_EQ(paper.FGauge.Top, r.top) << r.n;
    EXPECT_EQ(paper.FGauge.Bottom, r.bottom) << r.n;
    EXPECT_EQ(paper.FStep, r.step) << r.n;
    EXPECT_EQ(paper.FGauge.BandBottom, r.cellBottom) << r.n;
  }
}

TEST(PaperGame, ReleasesOnTheEdgesCut) {
  struct Row {
    int32_t centre;  // relative to the band: 0 its top, 1 its bottom
    int32_t shift;
    bool cut;
  };
  const std::vector<Row> rows = {{0, 0, true}, {1, 0, true}, {0, -1, false}, {1, 1, false}};
  for (const Row& r : rows) {
    Paper g(26);
    g.p.Frames(110);
    ASSERT_EQ(g.game().FStarted, 1);
    PaperGauge& gauge = g.game().FGauge;
    // The 7 turns a wanted centre into MarkerY. With a top of 147, shift -1 puts the centre at 146
    // and MarkerY at 139, one pixel outside.
    gauge.MarkerY = (r.centre == 0 ? gauge.Top : gauge.Bottom) + r.shift - 7;
    // Clearing Judged makes the next frame judge the marker where it stands, without a mouse
    // press.
    gauge.Judged = 0;
    g.p.Frames(1);
    EXPECT_EQ(g.game().FSheetsLeft, r.cut ? 9 : 10) << r.centre << " " << r.shift;
    EXPECT_EQ(g.game().FFailed, r.cut ? 0 : 1);
  }
}

TEST(PaperGame, TenCutsWinAndAMissEnds) {
  Paper g(26);
  g.p.MouseDown(300, 300);
  EXPECT_EQ(g.game().FHolding, 0) << "no press counts during the introduction";
  g.p.MouseUp(300, 300);
  ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FStarted == 1; }, 200));
  g.p.Frames(5);
  EXPECT_EQ(g.game().FSheetsLeft, 10) << "the release after the start is not judged";
  for (int i = 0; i < 10; ++i) g.Cut();
  EXPECT_EQ(g.game().FSheetsLeft, 0);
  EXPECT_EQ(g.game().FGauge.Bottom - g.game().FGauge.Top, 20);
  EXPECT_EQ(vr_GameResult, 10);
  g.p.Frames(160);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{3});

  // game() reads the global vr_Paper, so the checks on the first game have to be finished before
  // this one is made.
  Paper m(26);
  ASSERT_TRUE(m.p.FramesUntil([&m] { return m.game().FStarted == 1; }, 200));
  for (int i = 0; i < 6; ++i) m.Cut();
  m.Cut(true);
  EXPECT_EQ(m.game().FFailed, 1);
  // The result is the number of cuts made, even when the game is lost.
  EXPECT_EQ(vr_GameResult, 6);
  m.p.Frames(160);
  EXPECT_FALSE(m.p.Running());
  EXPECT_EQ(m.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(PaperGame, TimeRunningOutEndsLikeAMiss) {
  Paper g(26);
  ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FStarted == 1; }, 200));
  g.Cut();
  g.Cut();
  ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FFailed == 1; }, 64 * 50));
  // The game ends with the counter one below zero, not at zero.
  EXPECT_EQ(g.game().FSecondsLeft, -1);
  EXPECT_EQ(vr_GameResult, 2);
  g.p.Frames(160);
  EXPECT_FALSE(g.p.Running());
}

TEST(PaperGame, Game51ReportsAndUsesItsItem) {
  Paper g(51);
  vr_Role1->FBags[2].Entries[2].ItemId = 58664;
  vr_Role1->FBags[2].UsedLength = 3;
  ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FStarted == 1; }, 200));
  for (int i = 0; i < 10; ++i) g.Cut();
  g.p.h.w.Take();
  g.p.Frames(160);
  EXPECT_FALSE(g.p.Running());
  const std::vector<std::string> sent = g.p.h.w.Take();
  // The cast is needed because 0x9B does not fit a signed char, and braces refuse a narrowing
  // constant.
  const auto report = std::find(sent.begin(), sent.end(), std::string{static_cast<char>(0x9B), 0x37, 0x01});
  ASSERT_NE(report, sent.end());
  // Only the requests ahead of the report are searched, which is what checks the order.
  EXPECT_TRUE(UsesItem(std::vector<std::string>(sent.begin(), report), 58664)) << "the item's use goes first";
}

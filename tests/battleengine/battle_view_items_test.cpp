// The battle view's scrolling, centring and hit tests, the per-fighter mark
// flags, the sub-list rows (inner force and mercenary orders), battle items,
// companions and fleeing capture creatures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/battle_command_world.h"
#include "support/game_master_keys.h"

namespace battle_view_items_test {

using World = vdtest::BattleCommandWorld;

// -- Scrolling and centring --------------------------------------------------------

TEST(BattleViewScroll, KeysEdgesPendingScrollAndClamps) {
  // One scrolling case: the area width, the view position and the input before a single ScrollView
  // call, then the position x, y expected after it. The area height is 1000 in every case, so it
  // is not a column.
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t areaX, viewX, viewY;
    std::array<uint8_t, 4> keys;  // left, right, up, down
    int32_t mouseX, mouseY;
    bool paused;
    int32_t x, y;
  };
  // A key moves the view by 60 and a mouse edge by 30, and moving left or up raises ViewX or
  // ViewY. From ViewX -100 the left key gives -40 and the right key -160. In kind 4 the left limit
  // is 200, so 150 + 60 = 210 is cut to 200. At the right end of a 2000 wide area ViewX stops at
  // 800 - 2000 = -1200. With key and edge together the result is -40, so the two steps do not add
  // up.
  const std::vector<Row> rows = {
      {"left key in kind 1", 1, 2000, -100, 0, {1, 0, 0, 0}, 400, 300, false, -40, 0},
      {"left key clamped at the left limit of kind 4", 4, 2000, 150, 0, {1, 0, 0, 0}, 400, 300, false, 200, 0},
      {"a held key suppresses the edge", 1, 2000, -100, 0, {1, 0, 0, 0}, 0, 300, false, -40, 0},
      {"right key", 1, 2000, -100, 0, {0, 1, 0, 0}, 400, 300, false, -160, 0},
      {"right key at the right end", 1, 2000, -1200, 0, {0, 1, 0, 0}, 400, 300, false, -1200, 0},
      {"down key", 1, 2000, 0, 0, {0, 0, 0, 1}, 400, 300, false, 0, -60},
      {"down key at the bottom", 1, 2000, 0, -435, {0, 0, 0, 1}, 400, 300, false, 0, -435},
      {"up key", 1, 2000, 0, -120, {0, 0, 1, 0}, 400, 300, false, 0, -60},
      {"mouse at x 0 with the view at the limit", 1, 2000, 0, 0, {}, 0, 300, false, 0, 0},
      {"mouse at x 1", 1, 2000, -40, 0, {}, 1, 300, false, -10, 0},
      {"mouse at the right edge", 1, 2000, -40, 0, {}, 797, 300, false, -70, 0},
      {"mouse at the bottom edge", 1, 2000, 0, 0, {}, 400, 597, false, 0, -30},
      {"an area narrower than the view is pinned", 1, 600, 0, 0, {}, 400, 300, false, 200, 0},
      {"paused: no key scrolls", 1, 2000, -100, 0, {1, 0, 0, 0}, 0, 300, true, -100, 0},
  };
  // Every case gets a fresh world, so neither a clamped view nor the pause carries over into the
  // next one.
  for (const Row& r : rows) {
    World s(r.kind);
    TQM_Fight& f = *s.f;
    if (r.paused) {
      // The game master's Pause.
      vdtest::GameMasterKeys gm(s.Own().ManId);
      // The key helper goes out of scope before ScrollView runs, so this case relies on the pause
      // staying in force without it.
      gm.PressBattleKey(s.qm, 19);
    }
    f.AreaExtentX = r.areaX;
    f.AreaExtentY = 1000;
    f.ViewX = r.viewX;
    f.ViewY = r.viewY;
    f.KeyScrollLeft = r.keys[0];
    f.KeyScrollRight = r.keys[1];
    f.KeyScrollUp = r.keys[2];
    f.KeyScrollDown = r.keys[3];
    f.MouseX = r.mouseX;
    f.MouseY = r.mouseY;
    f.ScrollView();
    EXPECT_EQ(f.ViewX, r.x) << r.name;
    EXPECT_EQ(f.ViewY, r.y) << r.name;
  }

  // The pending scrolls move the view only where it can go, and are spent.
  World s;
  TQM_Fight& f = *s.f;
  f.AreaExtentX = f.AreaExtentY = 2000;
  f.MouseX = f.MouseY = 300;
  f.ViewX = f.ViewY = -500;
  // The two kinds of pending scroll have opposite signs. ScrollX1 is added to the view, -500 + -50
  // = -550, while ScrollY2 is subtracted, -500 - 100 = -600. The mouse at (300, 300) keeps the
  // edge scroll out of both sums.
  f.ScrollX1 = -50;  // the own walk
  f.ScrollY2 = 100;  // a centring
  f.ScrollView();
  EXPECT_EQ(f.ViewX, -550);
  EXPECT_EQ(f.ViewY, -600);
  // The OR is zero only if all four pending scrolls are zero, so this catches one that would be
  // applied again in the next frame.
  EXPECT_EQ(f.ScrollX1 | f.ScrollY1 | f.ScrollX2 | f.ScrollY2, 0);
}

TEST(BattleViewScroll, CentringTakesTheWatchedFighterOrTheOwnCompanion) {
  World s(12);
  TQM_Fight& f = *s.f;
  f.AreaExtentX = f.AreaExtentY = 4000;
  f.ViewX = -100;
  f.MouseX = f.MouseY = 300;
  // CenterView moves nothing itself; it leaves the distance in ScrollX2 and ScrollY2 for the next
  // ScrollView. Across, the fighter's middle is at 500 + 81 and stands at 481 on the screen with
  // ViewX -100, which is 81 right of the middle at 400. Down, it is 400 + 91 - 300 = 191 with
  // ViewY 0.
  f.CenterView(500, 400);
  EXPECT_EQ(f.ScrollX2, 500 + 81 - 400 - 100);
  EXPECT_EQ(f.ScrollY2, 400 + 91 - 300);

  // A companion of the own fighter takes the centre in any view mode.
  Human& c = f.NpcTable[2];
  c.Present = 1;
  c.TypeId = kCompanionFighterType;
  // The owner's id makes this companion the own one. Its draw position then replaces the arguments
  // of CenterView, which stay at (500, 400) below to show that they are ignored.
  c.OwnerId = World::kOwnId;
  c.DrawX = 900;
  c.DrawY = 700;
  // The count has to reach past index 2 for the companion to lie within the used part of the
  // table.
  f.NpcCount = 3;
  f.CenterView(500, 400);
  EXPECT_EQ(f.ScrollX2, 900 + 81 - 400 - 100);
  f.ScrollView();
  // The pending distance is 481, so the view goes from -100 to -581, well inside the limits of a
  // 4000 wide area.
  EXPECT_EQ(f.ViewX, -100 - (900 + 81 - 400 - 100));

  // Onlookers of the headquarters battles watch cell (90, 60).
  World h(5);
  // Kind 5 together with view mode 6 picks the fixed cell, so the arguments (0, 0) play no part.
  // The mouse is put in the middle at 400 as well.
  h.f->ViewMode = 6;
  h.f->CenterView(0, 0);
  EXPECT_EQ(h.f->MouseX, 400);
  EXPECT_EQ(h.f->ScrollX2, h.f->CellDrawX(90, 60) + 81 - 400 + h.f->ViewX);
}

// The big creature's wood effect, started by its drawing at frame 3, shakes
// the view while it runs: the view jitters by less than 10 points a frame and
// the hovered cell's label follows it; once the effect ends the view is still.
TEST(BattleViewScroll, TheWoodEffectShakesTheViewWhileItRuns) {
  World s;
  TQM_Fight& f = *s.f;
  f.AreaExtentX = f.AreaExtentY = 4000;
  f.ViewX = f.ViewY = -1000;
  s.qm.FPicWood = std::make_unique<TMyImage>(s.qm, "Nowhere", 1);
  // Fighters of the NPC table follow the players in the merged table, so NPC 0 has the index
  // PlayerCount there. The test fills both entries with the same type, and DrawFighter is given
  // the merged index.
  const int32_t index = f.PlayerCount;
  f.NpcTable[0].Present = 1;
  f.NpcTable[0].TypeId = 50001;
  Human& creature = f.MergedTable[static_cast<size_t>(index)];
  creature.Present = 1;
  creature.TypeId = 50001;
  // The jitter is random; a fixed seed makes the counts of moved frames below the same in every
  // run.
  vd::Rng().Seed(77);
  // Scrolls 30 frames with the mouse in the middle; returns the frames the view moved in.
  const auto movedFrames = [&] {
    // A random step can be zero on both axes, so a running effect is asked for more than 20 moved
    // frames out of 30, while a still view must give exactly 0.
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
      const int32_t x = f.ViewX, y = f.ViewY;
      // The mouse is put back in the middle before every call, so that no edge scroll of 30 mixes
      // with the jitter and breaks the limit of 10.
      f.MouseX = 400;
      f.MouseY = 300;
      f.ScrollView();
      EXPECT_LE(std::abs(f.ViewX - x), 10);
      EXPECT_LE(std::abs(f.ViewY - y), 10);
      if (f.ViewX != x || f.ViewY != y) ++moved;
      if (f.HoverRow != f.PrevHoverRow || f.HoverCol != f.PrevHoverCol) {
        const BattleCellRecord& rec = f.CellRecord(f.HoverRow, f.HoverCol);
        // The label is checked only when the hovered cell changed in this frame. It must use the
        // view position after the jitter, or it would stand beside its cell.
        EXPECT_EQ(f.HoverLabelX, rec.BaseX + f.ViewX + 48);
      }
    }
    return moved;
  };
  EXPECT_EQ(movedFrames(), 0) << "no effect runs";

  // Striking at counter 2 shows frame 3: the effect starts.
  creature.PendingAction = 3;
  creature.FrameCounter = 2;
  s.qm.DrawFighter(2, index, 300, 900, 0, 0);
  EXPECT_GT(movedFrames(), 20);

  // Standing, the effect runs out at its 13th drawing.
  creature.PendingAction = 1;
  creature.FrameCounter = 0;
  // These are 11 drawings, which with the one that started the effect make 12. The ScrollView
  // calls in between do not count, since it is the drawing that advances the effect.
  for (int k = 2; k <= 12; ++k) s.qm.DrawFighter(2, index, 300, 900, 0, 0);
  EXPECT_GT(movedFrames(), 20) << "still running after 12 drawings";
  s.qm.DrawFighter(2, index, 300, 900, 0, 0);
  EXPECT_EQ(movedFrames(), 0) << "the effect ended";
}

// -- Hit tests -------------------------------------------------------------------

TEST(BattleViewHits, ButtonsRowsAndCells) {
  World s;
  TQM_Fight& f = *s.f;
  TableStructure& strip = f.CommandBar[26];
  strip.Enabled = 1;
  strip.ButtonX = 100;
  strip.ButtonY = 200;
  struct Point {
    int32_t x, y;
    bool under;
  };
  // The strip's hit area starts one pixel inside its corner at (100, 200): x from 101 to 401 and y
  // from 201 to 225 count, both ends included. Each pair of points sits on the two sides of one
  // edge.
  for (Point p : {Point{100, 210, false}, Point{101, 210, true}, Point{401, 210, true}, Point{402, 210, false},
                  Point{200, 200, false}, Point{200, 225, true}, Point{200, 226, false}}) {
    f.MouseX = p.x;
    f.MouseY = p.y;
    EXPECT_EQ(f.ButtonUnderMouse(26), p.under) << p.x << "," << p.y;
  }

  TableStructure& b = f.CommandBar[5];
  b.ButtonX = 300;
  b.ButtonY = 400;
  // An ordinary button is hit around its middle, which lies 24 pixels in from ButtonX and ButtonY:
  // 300 + 24 = 324 and 400 + 24 = 424. The mouse at 348 is therefore 24 off the middle, not off
  // the corner.
  f.MouseX = 324;
  f.MouseY = 424;
  EXPECT_EQ(f.HoveredCommand(), 0) << "a disabled button is ignored";
  b.Enabled = 1;
  EXPECT_EQ(f.HoveredCommand(), 5);
  f.MouseX = 348;
  EXPECT_EQ(f.HoveredCommand(), 0) << "24 pixels off is outside";
  // This is 23 below the largest int32_t, so adding the 24 to the middle would not fit in 32 bits.
  // The hit test has to answer no for such a position instead of wrapping round.
  b.ButtonX = 2147483624;
  f.MouseX = 2147483647;
  EXPECT_FALSE(f.ButtonUnderMouse(5)) << "a button never placed";

  // The sub-list of command 3 drawn at (+10, -100) from its button.
  TableStructure& c3 = f.CommandBar[3];
  c3.ButtonX = 100;
  c3.ButtonY = 400;
  // Three rows bound the list: y 376, where a fourth would begin, must give 0.
  c3.SkillCount = 3;
  f.Command.CommandMode = 3;
  f.Command.SubListX = 10;
  f.Command.SubListY = -100;
  struct RowAt {
    int32_t x, y;
    uint8_t row;
  };
  // The list's origin is (100 + 10, 400 - 100) = (110, 300). Rows start 16 below it and repeat
  // every 20 pixels, so row 1 begins at 316, row 2 at 336 and row 3 at 356. The pixel at 335 falls
  // in the gap between two rows. Across, x from 126 to 259 counts.
  for (RowAt r : {RowAt{126, 316, 1}, RowAt{126, 315, 0}, RowAt{126, 335, 0}, RowAt{126, 336, 2},
                  RowAt{126, 374, 3}, RowAt{126, 376, 0}, RowAt{125, 320, 0}, RowAt{259, 320, 1},
                  RowAt{260, 320, 0}}) {
    f.MouseX = r.x;
    f.MouseY = r.y;
    EXPECT_EQ(f.SubEntryUnderMouse(), r.row) << r.x << "," << r.y;
  }

  BattleCellRecord& cell = f.CellRecord(2, 3);
  cell.ScreenY = 100;
  cell.ScreenX = -96;
  EXPECT_TRUE(f.CellOnScreen(2, 3));
  // CellOnScreen also stores its answer in the cell record, so the field must follow both a yes
  // and a no.
  EXPECT_EQ(cell.OnScreen, 1);
  cell.ScreenX = -97;
  EXPECT_FALSE(f.CellOnScreen(2, 3));
  EXPECT_EQ(cell.OnScreen, 0);
  // The bounds are wider than the view, so points somewhat outside it still count as on screen.
  EXPECT_TRUE(TQM_Fight::PointOnScreen(-200, 799));
  EXPECT_FALSE(TQM_Fight::PointOnScreen(1000, 0));
}

TEST(BattleViewHits, MarkFlagsFollowTheTargetSide) {
  World s;
  TQM_Fight& f = *s.f;
  Human& ally = f.PlayerTable[1];
  ally.Present = 1;
  ally.Camp = 1;
  ally.Row = 3;
  ally.Col = 4;
  Human& enemy = f.PlayerTable[2];
  // The copy takes over presence and row; the two fighters then differ in camp and column alone,
  // so the flags can differ only for those reasons.
  enemy = ally;
  enemy.Camp = 2;
  enemy.Col = 5;
  f.PlayerCount = 3;
  // A multi-cell NPC whose body reaches past the top-left corner.
  Human& big = f.NpcTable[0];
  big.Present = 1;
  big.Camp = 2;
  big.Row = big.Col = 1;
  // Part of this body has negative rows and columns, for which there is no cell. The marks must be
  // looked up on the cells that do exist, such as (0, 0).
  big.ExtentRows = big.ExtentCols = 7;
  f.NpcCount = 1;
  f.CellRecord(3, 4).ReachMark3 = 1;
  f.CellRecord(3, 5).ReachMark3 = 1;
  f.CellRecord(0, 0).ReachMark3 = 1;
  // The hovered cell (0, 1) is not the NPC's own cell (1, 1), so UnderCursor can come only from
  // its body.
  f.HoverRow = 0;
  f.HoverCol = 1;

  f.Command.CommandMode = 6;  // medicine: the own side
  f.UpdateMarkFlags();
  EXPECT_EQ(ally.InArea, 1);
  EXPECT_EQ(enemy.InArea, 0);
  EXPECT_EQ(big.InArea, 0);
  EXPECT_EQ(big.UnderCursor, 1);

  f.Command.CommandMode = 2;
  f.UpdateMarkFlags();
  EXPECT_EQ(ally.InArea, 0);
  EXPECT_EQ(enemy.InArea, 1);
  EXPECT_EQ(big.InArea, 1) << "its body cell (0, 0) is marked";

  // The own fighter while walking keeps its flags.
  Human& own = s.Own();
  // The mouse is not on the own cell (4, 4), so an ordinary update would clear this flag. It stays
  // because AtRest is 0.
  own.UnderCursor = 1;
  own.AtRest = 0;
  f.UpdateMarkFlags();
  EXPECT_EQ(own.UnderCursor, 1);

  // The move reach is only shown for the move commands.
  f.Command.CommandMode = 2;
  f.ShowMoveReach();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(f.CellRecord(r, c).ReachMark1, 0);
  own.AtRest = 1;
  f.Command.CommandBarShown = 0;
  f.Command.CommandMode = 1;
  f.ShowMoveReach();
  // The own fighter stands on (4, 4), so this cell is two columns away and within his move reach.
  EXPECT_EQ(f.CellRecord(4, 6).ReachMark1, 1);
}

// -- Sub-list rows ---------------------------------------------------------------

struct InnerForceWorld : World {
  static constexpr int32_t kArt = 1501;
  // The table is global. This initializer copies it before the constructor body replaces it, and
  // the destructor puts it back, so other tests see their own data.
  std::vector<TKFAttrRecord> savedAttrs = KFAttrTable;
  TVQ_KFManager kf;

  explicit InnerForceWorld(uint8_t Rows, uint8_t Mask) {
    vr_KFManager = &kf;
    TKFAttrRecord r;
    // The mask allows rows by bit: row n needs bit n - 1, so row 4 needs 0x08 and row 7 needs
    // 0x40.
    r.SkillId = kArt;
    r.BattleWord = Mask;
    KFAttrTable = {r};
    TableStructure& e = f->CommandBar[17];
    e.SkillCount = Rows;
    e.Skills[1].ArtId = kArt;
    Learn(kArt, 60);
    w.role.FMaxInnerForce = 300;
    w.role.FInnerForce = 100;
    f->Command.CommandMode = 17;
    f->Command.CommandBarLevel = 2;
  }
  ~InnerForceWorld() {
    KFAttrTable = savedAttrs;
    // The global pointer is cleared before the member it points to is destroyed.
    vr_KFManager = nullptr;
  }
  // Stands in for a click: the pointed row is set directly instead of through the mouse, and
  // ChooseSubEntry acts on it.
  void Choose(uint8_t Row) {
    f->Command.PointedSubEntry = Row;
    f->ChooseSubEntry();
  }
};

TEST(BattleSubList, InnerForceRowsByMaskForceAndSeals) {
  struct Row {
    const char* name;
    uint8_t rows, row, mask;
    int32_t maxForce;
    bool sealed;
    bool armed;
    std::string notice;
  };
  // Row 7 is a real entry in a 9-row list but the cancel row in a 7-row list, hence the two list
  // lengths. Of the sealed cases, row 3 is refused while rows 2 and 7 still work.
  const std::vector<Row> rows = {
      {"row 1 allowed by bit 0", 7, 1, 0x01, 300, false, true, ""},
      {"row 2 not in the mask", 7, 2, 0x01, 300, false, false, ""},
      {"row 7 of a 9-row list with bit 6", 9, 7, 0x40, 300, false, true, ""},
      {"row 4 with a maximum force of 249", 7, 4, 0x08, 249, false, false, GBK("最大内力须大于250")},
      {"row 4 with 250", 7, 4, 0x08, 250, false, true, ""},
      {"row 3 sealed", 7, 3, 0x04, 300, true, false, GBK("封穴状态下无法使用")},
      {"row 2 (forcing the acupoints open) while sealed", 7, 2, 0x02, 300, true, true, ""},
      {"row 7 sealed still works", 9, 7, 0x40, 300, true, true, ""},
  };
  for (const Row& r : rows) {
    InnerForceWorld s(r.rows, r.mask);
    s.w.role.FMaxInnerForce = r.maxForce;
    s.Own().StatusCounters[6] = r.sealed ? 5 : 0;
    s.Choose(r.row);
    const Human& own = s.Own();
    // An armed action id is the art's id times 100 plus two more digits, so dividing by 100 drops
    // those digits and leaves 1501.
    EXPECT_EQ(own.ActionId / 100 == InnerForceWorld::kArt, r.armed) << r.name;
    EXPECT_EQ(s.f->Command.CommandBarShown, r.armed ? 0 : 1) << r.name;
    // The chosen row is recorded even when the choice is refused.
    EXPECT_EQ(s.f->Command.SelectedSubEntry, r.row) << r.name;
    EXPECT_EQ(s.LastNotice(), r.notice) << r.name;
  }

  // The last row of a 7-row list cancels.
  InnerForceWorld s(7, 0xFF);
  // The mask 0xFF would allow row 7 by its bit; being the last of seven rows, it cancels all the
  // same.
  s.Choose(7);
  EXPECT_EQ(s.f->Command.CommandMode, 0);
  EXPECT_EQ(s.f->Command.CommandBarLevel, 0);
  EXPECT_EQ(s.f->AutoActWanted, 1);
  EXPECT_EQ(s.Own().ActionId, 0);
}

TEST(BattleSubList, MercenaryOrdersGoToTheFirstOwnMercenary) {
  World s;
  TQM_Fight& f = *s.f;
  // The current mercenary counts from 1, so 1 means the entry FMercenaries[0], whose Mode must
  // follow the order given in battle.
  s.w.role.FCurMercenary = 1;
  s.w.role.FMercenaries[0].Taken = 1;
  // Slot 0 stays empty and two mercenaries of the same owner follow, so the search has to skip an
  // absent fighter and then stop at the first match.
  for (int i : {1, 2}) {
    Human& m = f.NpcTable[static_cast<size_t>(i)];
    m.Present = 1;
    m.OwnerId = World::kOwnId;
    m.TypeId = 30001;
    m.AiMode = 0;
  }
  f.NpcCount = 3;
  f.CommandBar[21].SkillCount = 10;
  // Sets the mode and level anew each time, because a choice closes the sub-list.
  const auto choose = [&](uint8_t Row) {
    f.Command.CommandMode = 21;
    f.Command.CommandBarLevel = 2;
    f.Command.PointedSubEntry = Row;
    f.ChooseSubEntry();
  };
  choose(3);
  EXPECT_EQ(f.NpcTable[1].AiMode, 2);
  EXPECT_EQ(f.NpcTable[1].Profile.Bytes, f.NpcProfiles[1].Bytes);
  EXPECT_EQ(f.NpcTable[2].AiMode, 0) << "only the first mercenary";
  EXPECT_EQ(s.w.role.FMercenaries[0].Mode, 2);
  EXPECT_EQ(s.Own().Readiness, 0) << "the order ends the own turn";
  EXPECT_EQ(f.NpcCtrl->PlayerControl, 0);

  // The previous order set the readiness to 0; without a refill to 43 the own fighter would have
  // no turn for the next one.
  s.Own().Readiness = 43;
  choose(9);
  EXPECT_EQ(f.NpcCtrl->PlayerControl, 1);
  // The control names the mercenary by its NPC table index, here 1, and takes that one fighter
  // away from the AI.
  EXPECT_EQ(f.NpcCtrl->ControlledNpc, 1);
  EXPECT_EQ(f.NpcTable[1].NoAi, 1);
  EXPECT_EQ(f.NpcTable[2].NoAi, 0);

  s.Own().Readiness = 43;
  choose(10);
  EXPECT_EQ(s.Own().Readiness, 43) << "the last row only cancels";
  EXPECT_EQ(f.Command.CommandMode, 0);
}

// -- Battle items ----------------------------------------------------------------

TEST(BattleItems, TheKindArmsTheCommand) {
  struct Row {
    const char* name;
    uint16_t item;
    uint8_t kind, area;
    uint8_t mode;
    int32_t action;
    int32_t special;
  };
  // The kind picks command and action together: 19 gives command 6 with 801001, 32 gives 5 with
  // 800901, and 6 gives 4 with 801401. For 58030 the kind decides the command, yet the item is
  // still remembered in SpecialItemArmed. With no kind, 58179 runs as command 5.
  const std::vector<Row> rows = {
      {"a medicine of kind 19", 28001, 19, 2, 6, 801001, 0},
      {"a poison of kind 32", 28101, 32, 1, 5, 800901, 0},
      {"a throwing weapon of kind 6", 16003, 6, 0, 4, 801401, 0},
      {"special item 58030 of kind 6: the kind wins", 58030, 6, 0, 4, 801401, 58030},
      {"special item 58179 of no kind", 58179, 0, 0, 5, 800901, 58179},
  };
  for (const Row& r : rows) {
    World s;
    s.Item(r.item, 20, r.kind);
    ItemTable[20].BattleClass = r.area;
    s.w.role.FBasicSkills[9].Level = 70;
    s.f->SelectBattleItem(r.item, 3, 1);
    const Human& own = s.Own();
    EXPECT_EQ(s.f->ItemTargeting, 1) << r.name;
    EXPECT_EQ(own.ArmedItem, r.item) << r.name;
    EXPECT_EQ(own.ArmedItemIndex, 20) << r.name;
    EXPECT_EQ(own.ArmedItemKind, r.kind) << r.name;
    EXPECT_EQ(s.f->Command.CommandMode, r.mode) << r.name;
    EXPECT_EQ(own.ActionId, r.action) << r.name;
    EXPECT_EQ(s.f->SpecialItemArmed, r.special) << r.name;
    EXPECT_EQ(own.AreaReach, r.area) << r.name;
    EXPECT_GE(own.RangeSize, r.mode == 4 ? 3 : 2) << r.name;
    EXPECT_EQ(s.f->Command.CommandBarShown, 0) << r.name;
    if (r.mode == 6) {
      EXPECT_EQ(own.ActionLevel, 70) << r.name;
      // The own fighter stands on (4, 4), so a range of at least 2 has to mark this cell.
      EXPECT_EQ(s.f->CellRecord(4, 6).ReachMark2, 1) << r.name << ": a target two cells off";
    }
  }

  // Item 30004 runs as command 3 with its own reach.
  World a;
  a.Item(30004, 21, 19);
  a.f->SelectBattleItem(30004, 0, 0);
  EXPECT_EQ(a.Own().ActionId, 801001);
  // The range 8 and the area 4 belong to the item itself; this test sets no area for it in the
  // item table.
  EXPECT_EQ(a.Own().RangeSize, 8);
  EXPECT_EQ(a.Own().AreaReach, 4);

  // Not ready: nothing.
  World n;
  // One point short of the 43 that makes a fighter ready.
  n.Own().Readiness = 42;
  n.f->SelectBattleItem(16005, 1, 1);
  EXPECT_EQ(n.f->ItemTargeting, 0);
  EXPECT_EQ(n.Own().ArmedItem, 0);

  // Cancelling drops the choice and the marks.
  World c;
  c.Item(28001, 20, 19);
  c.f->SelectBattleItem(28001, 3, 1);
  c.f->CancelTargeting();
  EXPECT_EQ(c.f->Command.CommandMode, 0);
  EXPECT_EQ(c.f->AutoActWanted, 1);
  EXPECT_EQ(c.f->SpecialItemArmed, 0);
  EXPECT_EQ(c.f->CellRecord(4, 6).ReachMark2, 0);
}

TEST(BattleItems, TheBodyguardOnceAndTheEndingItemOnce) {
  World s;
  TQM_Fight& f = *s.f;
  Human& enemy = f.NpcTable[0];  // the battle is undecided
  enemy.Present = 1;
  enemy.Camp = 2;
  enemy.Life = enemy.MaxLife = 100;
  f.NpcCount = 1;
  f.RebuildFighterList();
  f.NoteGuardItemUse(48005);
  EXPECT_EQ(f.BodyguardSummoned, 1);
  EXPECT_TRUE(s.Notices().empty());
  f.NoteGuardItemUse(48005);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{GBK("贴身护卫己经被召唤")});

  f.NoteGuardItemUse(48007);
  EXPECT_EQ(f.GuardItemCounter, 1);
  f.GuardItemCounter = 5;  // the drawing advanced the animation
  f.NoteGuardItemUse(48007);
  EXPECT_EQ(f.GuardItemCounter, 5) << "a second use restarts nothing";
  f.GuardItemTick();
  EXPECT_EQ(f.EndCode, 0);
  f.GuardItemCounter = 8;
  f.GuardItemTick();
  // Only the last three digits of the code are compared; the test leaves the rest open.
  EXPECT_EQ(f.EndCode % 1000, 6);
  EXPECT_EQ(f.GuardItemCounter, 0);
  const uint16_t code = f.EndCode;
  // The counter is back at 0, so a further tick finds nothing running and leaves the code alone.
  f.GuardItemTick();
  EXPECT_EQ(f.EndCode, code) << "the battle ends once";
}

// -- Companions and fleeing creatures --------------------------------------------

TEST(BattleCompanions, BindFollowBothWaysAndRelease) {
  World s;
  TQM_Fight& f = *s.f;
  Human& own = s.Own();
  own.SpeedDivisor = 12;
  own.Readiness = 10;
  // In both directions -1 means no link: CompanionIndex points into the NPC table and OwnerIndex
  // into the player table, where 0 is a valid index.
  own.CompanionIndex = -1;
  Human& c = f.NpcTable[4];
  c.Present = 1;
  c.TypeId = kCompanionFighterType;
  c.OwnerId = World::kOwnId;
  c.OwnerIndex = -1;
  f.NpcCount = 5;
  BindCompanion(4);
  // The owner is found by OwnerId. The companion then takes over his cell (4, 4) and his pace of
  // 12.
  EXPECT_EQ(c.OwnerIndex, 0);
  EXPECT_EQ(own.CompanionIndex, 4);
  EXPECT_EQ(c.Row, 4);
  EXPECT_EQ(c.Col, 4);
  EXPECT_EQ(c.SpeedDivisor, 12);
  EXPECT_EQ(own.Untargetable, 1) << "the own fighter hides behind its companion";
  EXPECT_EQ(c.Untargetable, 0);

  // The server moved the own fighter: the companion follows.
  own.Row = 5;
  own.Facing = 3;
  CompanionFollowOwner(0);
  EXPECT_EQ(c.Row, 5);
  EXPECT_EQ(c.Facing, 3);
  EXPECT_EQ(c.PendingAction, 1);
  // Only the owner's row changed, so the companion's goal is cell (5, 4).
  EXPECT_EQ(c.DestDrawX, f.CellDrawX(5, 4));

  // The AI moved the companion: the own fighter rides along.
  c.Row = 6;
  c.Col = 2;
  c.Facing = 6;
  f.OwnerFollowCompanion(4);
  EXPECT_EQ(own.Row, 6);
  EXPECT_EQ(own.Col, 2);
  EXPECT_EQ(own.Facing, 6);
  // The draw position and its destination both belong to the new cell, so the own fighter is there
  // at once, with no walk left to draw.
  EXPECT_EQ(own.DrawX, f.CellDrawX(6, 2));
  EXPECT_EQ(own.DestDrawY, f.CellDrawY(6, 2));

  // A click ends the automatic mode, unless the own fighter is confused.
  f.CompanionAuto = 1;
  own.StatusCounters[10] = 3;
  f.CancelCompanionAuto();
  EXPECT_EQ(f.CompanionAuto, 1);
  own.StatusCounters[10] = 0;
  f.CancelCompanionAuto();
  EXPECT_EQ(f.CompanionAuto, 0);
  EXPECT_EQ(s.LastNotice(), GBK("自动功能取消"));

  // Readiness and row now differ from the owner's, to show that on release he takes over the
  // companion's values and goes on from where it stood.
  c.Readiness = 50;
  c.Row = 7;
  UnbindCompanion(4);
  EXPECT_EQ(own.Row, 7);
  EXPECT_EQ(own.Readiness, 50);
  EXPECT_EQ(own.Untargetable, 0);
  EXPECT_EQ(c.Untargetable, 1);
  EXPECT_EQ(own.CompanionIndex, -1);
  EXPECT_EQ(c.OwnerId, 0);
  EXPECT_EQ(c.OwnerIndex, -1);
  // The cell is row 7, set just above, and column 2, from the earlier ride. The owner must be
  // entered there again as an occupant.
  EXPECT_EQ(f.CellRecord(7, 2).CampPresence[1], 99);

  // Another player's companion whose owner is not in the table: hidden,
  // nothing else.
  Human& other = f.NpcTable[1];
  other.Present = 1;
  other.TypeId = kCompanionFighterType;
  other.OwnerId = 999;
  other.OwnerIndex = -1;
  other.Row = 2;
  BindCompanion(1);
  EXPECT_EQ(other.OwnerIndex, -1);
  EXPECT_EQ(other.Row, 2);
  EXPECT_EQ(other.Untargetable, 1);
  BindCompanion(250);  // outside the table: ignored
}

TEST(BattleCompanions, AFleeingHorseLeavesOnAnExitUnlessCaught) {
  struct Row {
    const char* name;
    int32_t type;
    int32_t owner;
    bool onExit;
    bool escapes;
  };
  // Being caught affects only the escape: the horse with an owner is still sent towards its flee
  // cell, but stays in the battle on the exit. Type 40123 gets no flee target at all, although its
  // Fleeing flag is set.
  const std::vector<Row> rows = {
      {"a horse on an exit", 40118, 0, true, true},
      {"a caught horse on an exit", 40118, 4711, true, false},
      {"a horse short of the exit", 40116, 0, false, false},
      {"type 40123 never flees", 40123, 0, true, false},
  };
  for (const Row& r : rows) {
    World s;
    TQM_Fight& f = *s.f;
    Human& h = f.NpcTable[0];
    h.Present = 1;
    h.TypeId = r.type;
    h.OwnerId = r.owner;
    h.Fleeing = 1;
    h.Camp = 2;
    h.Name = GBK("一匹脱缰的赤兔宝马驹儿");  // 22 bytes
    h.Row = 2;
    h.Col = 2;
    h.FleeRow = 0;
    h.FleeCol = 8;
    f.NpcCount = 1;
    // The exit lies under the creature at (2, 2), not at its goal (0, 8), so the escape depends on
    // where it stands.
    f.Grid(2, 2).ExitMark = r.onExit ? 1 : 0;
    // Starting values unlike the flee cell (0, 8), so that the check sees whether FleeTarget wrote
    // both.
    uint8_t row = 5, col = 5;
    const bool replaced = f.FleeTarget(0, row, col);
    EXPECT_EQ(replaced, r.type != 40123) << r.name;
    if (replaced) {
      EXPECT_EQ(row, 0) << r.name;
      EXPECT_EQ(col, 8) << r.name;
      EXPECT_EQ(h.AiMode, 7) << r.name;
      EXPECT_EQ(h.TargetIndex, -1) << r.name;
    }
    f.CheckCreatureEscape(0);
    EXPECT_EQ(h.Present, r.escapes ? 0 : 1) << r.name;
    EXPECT_EQ(h.Escaped, r.escapes ? 1 : 0) << r.name;
    EXPECT_EQ(f.EndCheckOnArrival, r.escapes ? 1 : 0) << r.name;
    if (r.escapes) {
      // The name and "逃跑" cut to 24 bytes on a character boundary.
      EXPECT_EQ(s.Notices(), std::vector<std::string>{GBK("一匹脱缰的赤兔宝马驹儿逃")});
      EXPECT_FALSE(f.FleeTarget(0, row, col)) << "an escaped creature runs no more";
    } else {
      EXPECT_TRUE(s.Notices().empty()) << r.name;
    }
  }
}

}  // namespace battle_view_items_test

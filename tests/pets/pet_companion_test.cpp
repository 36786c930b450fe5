// The pet companion: the kind table, the spot beside its owner, the walk in
// timed legs, wandering while away, drawing with its gone box, glow and
// caption, its needs, speech and errands, the return request and the pet
// sub-codes of message 183.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/man_draw_recorder.h"
#include "support/payload_builder.h"
#include "support/pet_world.h"
#include "ui/now_time.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/follower_place.h"
#include "world/people/man.h"

namespace {

// -- Kind table and the spot beside the owner ---------------------------------------

TEST(PetKinds, SidesByKindAndSceneKind) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet(52019);
  EXPECT_EQ(pet.FAppearance, 20518);
  EXPECT_EQ(std::make_pair(pet.FSideX, pet.FSideY), std::make_pair(15, -25));
  EXPECT_EQ(pet.FBack, 40);
  // The side offsets depend on the scene kind as well as the pet kind, and they are computed only
  // inside SetKind. After a change of scene kind it has to be called again to refresh them.
  w.scene.FSceneKind = 6;
  pet.SetKind(52019);
  EXPECT_EQ(std::make_pair(pet.FSideX, pet.FSideY), std::make_pair(30, 20));
  EXPECT_EQ(pet.FBack, 25);

  // A random side at every call: both and only the two of the table.
  struct Row {
    uint8_t scene;
    int32_t kind;
    std::set<std::pair<int32_t, int32_t>> sides;
    int32_t back;
  };
  const std::vector<Row> rows = {
      {0, 52001, {{20, 10}, {-20, -45}}, 10},   {1, 52001, {{20, 10}, {-20, -17}}, 10},
      {8, 52012, {{30, -30}, {-25, -45}}, -10}, {6, 52012, {{30, -30}, {-25, -17}}, -10},
      {0, 52004, {{15, -25}, {-15, -75}}, 40},  {8, 52004, {{15, 5}, {-15, -15}}, 25},
      {3, 52017, {{20, 10}, {-20, -45}}, 10},
  };
  for (const Row& r : rows) {
    w.scene.FSceneKind = r.scene;
    std::set<std::pair<int32_t, int32_t>> seen;
    // One call shows only one of the two sides, so the kind is set 40 times and the results are
    // gathered in a set. Comparing the whole set catches a third side as well as a missing one.
    // The back offset does not vary and is checked at every call.
    for (int i = 0; i < 40; ++i) {
      pet.SetKind(r.kind);
      seen.insert({pet.FSideX, pet.FSideY});
      EXPECT_EQ(pet.FBack, r.back) << r.kind;
    }
    EXPECT_EQ(seen, r.sides) << r.kind << " in scene kind " << int{r.scene};
  }
  // Cleared first, because an unknown kind leaves the old appearance standing; without this the
  // check could not tell an untouched value from a newly set one. The kind itself is stored even
  // when unknown.
  pet.FAppearance = 0;
  pet.SetKind(52020);
  EXPECT_EQ(pet.FAppearance, 0) << "an unknown kind sets no appearance";
  EXPECT_EQ(pet.FKind, 52020);
}

TEST(PetWalk, SpotBesideTheOwnerByFacingAndSceneKind) {
  struct Row {
    bool scene;
    uint8_t dir;
    int32_t x, y;
  };
  // With sides 20 and 10 and back 10, facing 0 on the map gives x = 400 - 2 x 20 = 360 and y = 300
  // - 3 x 10 / 2 = 285. Facing 1 gives 400 - 20 and 300 + 10. In a scene the sideways distance
  // grows: facing 0 uses three times the side, so x = 340, and facing 1 twice, so 360 and 320.
  const std::vector<Row> rows = {
      {false, 0, 360, 285}, {false, 1, 380, 310}, {false, 2, 400, 310}, {false, 3, 420, 310}, {false, 4, 360, 290},
      {false, 5, 380, 310}, {false, 6, 400, 310}, {false, 7, 420, 310}, {true, 0, 340, 285},  {true, 1, 360, 320},
      {true, 2, 400, 330},  {true, 3, 440, 320},  {true, 4, 340, 290},  {true, 7, 440, 320},
  };
  for (const Row& r : rows) {
    vdtest::PetWorld w;
    if (r.scene) w.UseSceneRows({});
    Tqe_Pet& pet = w.OwnPet();
    // Overwrites the offsets that SetKind drew at random; the expected spots hold only for these
    // fixed numbers.
    pet.FSideX = 20;
    pet.FSideY = 10;
    pet.FBack = 10;
    w.own->FDir = r.dir;
    pet.WalkBesideOwner(400, 300);
    // The spot, then moved onto a cell a follower can stand on.
    int32_t x = r.x, y = r.y;
    // The expected point goes through the same snapping as the pet's target, so this test pins
    // down the offsets before snapping and not the choice of cell. The first argument is 1 for a
    // scene and 0 for the map.
    SnapFollowerPoint(r.scene ? 1 : 0, x, y);
    EXPECT_EQ(pet.FTargetX, x) << int{r.dir} << (r.scene ? " scene" : " map");
    EXPECT_EQ(pet.FTargetY, y) << int{r.dir} << (r.scene ? " scene" : " map");
    EXPECT_EQ(pet.FMoving, 1);
  }
  // A negative back offset: 3 x Back / 2 truncates toward zero.
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  pet.FSideX = 0;
  // 3 x -11 is -33, and half of that truncates to -16, so the spot lies at 300 + 16 = 316.
  // Rounding down would give -17 and aim at 317.
  pet.FBack = -11;
  w.own->FDir = 0;
  w.scene.FSceneKind = 3;  // no snapping in other scene kinds, and the spot is the owner's
  pet.WalkBesideOwner(400, 300);
  EXPECT_EQ(pet.FTargetY, 300);
  w.scene.FSceneKind = 0;
  pet.WalkBesideOwner(400, 300);
  int32_t x = 400, y = 316;
  SnapFollowerPoint(0, x, y);
  EXPECT_EQ(pet.FTargetY, y);
}

TEST(PetWalk, NegativeGoalsAreTakenAsZero) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  const std::vector<std::pair<int32_t, int32_t>> goals = {{-50, 200}, {100, -1}, {-7, -7}};
  for (const auto& [gx, gy] : goals) {
    pet.WalkTo(gx, gy);
    // Each coordinate is limited on its own and before the snapping: (100, -1) becomes (100, 0),
    // with x left as it was.
    int32_t x = std::max(gx, 0), y = std::max(gy, 0);
    SnapFollowerPoint(0, x, y);
    EXPECT_EQ(pet.FTargetX, x) << gx << " " << gy;
    EXPECT_EQ(pet.FTargetY, y) << gx << " " << gy;
  }
}

TEST(PetWalk, LegsOfThreeThousandJumpAndMinusThreeThousandWalk) {
  struct Row {
    int32_t dx, dy;
    bool jumps;
  };
  // An axis walks while its distance lies in -3000..2999 and jumps outside that range, so the two
  // ends differ: 3000 jumps, -3000 does not. The row (2999, 2999) shows that each axis is tested
  // by itself, since the straight-line distance there is well over 3000.
  const std::vector<Row> rows = {{3000, 0, true},   {0, 3000, true},     {-3000, 0, false},
                                 {0, -3000, false}, {2999, 2999, false}, {-3001, 0, true}};
  for (const Row& r : rows) {
    vdtest::PetWorld w;
    Tqe_Pet& pet = w.OwnPet();
    pet.FX = pet.FStartX = 5000;
    pet.FY = pet.FStartY = 5000;
    pet.FTargetX = 5000 + r.dx;
    pet.FTargetY = 5000 + r.dy;
    // The leg starts now and only one 20 ms frame passes, so a walking pet cannot have arrived
    // yet. Standing on the target after this update can only come from a jump.
    pet.FSegmentStart = vr_NowTime;
    pet.FMoving = 1;
    w.Frame();
    pet.Update();
    EXPECT_EQ(pet.FX == pet.FTargetX && pet.FY == pet.FTargetY, r.jumps) << r.dx << " " << r.dy;
    EXPECT_EQ(pet.FMoving, r.jumps ? 0 : 1) << r.dx << " " << r.dy;
  }
}

TEST(PetWalk, StepsForwardOnlyAndRestartsInsteadOfSteppingBack) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  w.own->FSpeed = 260;
  // 300 pixels per 2000 ms: 60 ms give 9 pixels, x + y odd adds one.
  pet.FX = pet.FStartX = 100;
  pet.FY = pet.FStartY = 100;
  pet.FTargetX = 400;
  pet.FTargetY = 100;
  pet.FSegmentStart = vr_NowTime;
  pet.FMoving = 1;
  w.Frames(3);
  pet.Update();
  // 60 ms of 2000 is 3 percent of 300 pixels, which makes x = 109. Since 109 + 100 is odd, x moves
  // one further to 110.
  EXPECT_EQ(pet.FX, 110);
  EXPECT_EQ(pet.FY, 100);
  // The target moved behind the pet: the leg starts again where it stands.
  pet.FStartX = 50;
  // The leg now runs from 50 to 300 and starts at this very moment, so its computed position is
  // 50, which is 60 pixels behind the pet at 110. Taking that position would pull the pet
  // backwards.
  pet.FTargetX = 300;
  w.Frame();
  const uint32_t now = vr_NowTime;
  pet.FSegmentStart = now;
  pet.Update();
  EXPECT_EQ(pet.FX, 110) << "no step back";
  // Restarting means that both the start point and the start time are taken anew while the pet
  // stays in motion. Changing only one of them would make the next update compute a wrong
  // position.
  EXPECT_EQ(pet.FStartX, 110);
  EXPECT_EQ(pet.FSegmentStart, now);
  EXPECT_EQ(pet.FMoving, 1);
  // Never past the target.
  w.Frames(200);
  // 200 frames are 4000 ms, far longer than the remaining 190 pixels need, so the position has to
  // be held at the target and the move ended.
  pet.Update();
  EXPECT_EQ(pet.FX, 300);
  EXPECT_EQ(pet.FMoving, 0);
}

TEST(PetWalk, FrameIntervalWhileWalkingIs650MsAtSpeedZero) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  w.own->FSpeed = 0;
  pet.FX = pet.FStartX = 100;
  pet.FY = pet.FStartY = 100;
  // The goal is 1900 pixels away: far enough that the pet is still walking when the picture
  // changes, and short of the 3000 at which a leg jumps.
  pet.FTargetX = 2000;
  pet.FTargetY = 100;
  pet.FSegmentStart = pet.FLastFrameTime = vr_NowTime;
  pet.FMoving = 1;
  int frames = 0;
  // The limit of 100 frames keeps the test from hanging if the picture never changes. Time moves
  // in steps of 20 ms, so frame 32 ends at 640 ms and frame 33, at 660 ms, is the first one past
  // 650.
  while (pet.FFrame == 0 && frames < 100) {
    w.Frame();
    pet.Update();
    ++frames;
  }
  EXPECT_EQ(frames * 20, 660) << "the first step after more than 650 ms";
  // Standing: a step once more than 120 ms have passed.
  pet.StopMove();
  pet.FLastFrameTime = vr_NowTime;
  // Six frames are exactly 120 ms, which is not enough because the comparison is strict. Seven
  // more make 260 ms since the last step and still bring only one new picture, so an update does
  // not catch up on missed steps.
  w.Frames(6);
  pet.Update();
  EXPECT_EQ(pet.FFrame, 1);
  w.Frames(7);
  pet.Update();
  EXPECT_EQ(pet.FFrame, 2);
}

// -- Wandering -------------------------------------------------------------------------

std::vector<std::string> RowsWithBlock(int32_t col, int32_t row) {
  // The grid is just large enough to hold the block, which sits in its last row and last column.
  std::vector<std::string> rows(static_cast<size_t>(row + 1), std::string(static_cast<size_t>(col + 1), '.'));
  rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = '#';
  return rows;
}

TEST(PetWander, AwayPetWalksOnUntilItLeavesTheWindowOrMeetsABlock) {
  {
    vdtest::PetWorld w;
    Tqe_Pet& pet = w.OwnPet();
    pet.FX = pet.FY = 168;  // block (10, 10) of the window
    pet.FAway = 1;
    // Facing 6 aims 40 pixels to the right, from x = 168 to 208, before the snapping.
    pet.FDir = 6;
    pet.Update();
    EXPECT_EQ(pet.FGone, 0);
    EXPECT_EQ(pet.FMoving, 1);
    int32_t ax = 208, ay = 168;
    SnapFollowerPoint(0, ax, ay);
    EXPECT_EQ(pet.FTargetX, ax);
    EXPECT_EQ(pet.FTargetY, ay);
    // Near the window's edges it is gone: blocks below 3 or from 20 on.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{40, 168}, {168, 47}, {320, 168}, {400, 300}}) {
      // Dividing by the block size of 16 gives the tested edges: 40 and 47 both fall into block 2,
      // 320 into block 20 and 400 into block 25. One coordinate out of range is enough. The move
      // is stopped and Gone cleared for every point, because a pet that is walking or already gone
      // would not take the wandering step under test.
      pet.FX = x;
      pet.FY = y;
      pet.StopMove();
      pet.FGone = 0;
      pet.Update();
      EXPECT_EQ(pet.FGone, 1) << x << " " << y;
    }
    const int32_t target = pet.FTargetX;
    pet.Update();
    EXPECT_EQ(pet.FTargetX, target) << "a gone pet does not wander";
  }
  {
    // The aim's block is blocked: gone, and no walk without a path.
    vdtest::PetWorld w(400, 300, 1, RowsWithBlock(13, 10));
    // From 168 the aim is again x = 208, and 208 / 16 = 13, so it falls exactly on the blocked
    // cell (13, 10).
    Tqe_Pet& pet = w.OwnPet();
    pet.FX = pet.FY = 168;
    pet.FAway = 1;
    pet.FDir = 6;
    pet.StopMove();
    pet.Update();
    EXPECT_EQ(pet.FGone, 1);
    EXPECT_EQ(pet.FMoving, 0);
  }
  {
    // A scene: 20-pixel cells, gone from cell 16 on.
    vdtest::PetWorld w;
    w.UseSceneRows({});
    Tqe_Pet& pet = w.OwnPet();
    // 210 / 20 puts the pet in cell 10. Facing 4 aims 30 pixels down, to y = 240. Later x = 330
    // falls into cell 16, the first one that counts as gone.
    pet.FX = pet.FY = 210;
    pet.FAway = 1;
    pet.FDir = 4;
    pet.Update();
    EXPECT_EQ(pet.FGone, 0);
    int32_t ax = 210, ay = 240;
    SnapFollowerPoint(1, ax, ay);
    EXPECT_EQ(pet.FTargetY, ay);
    pet.FX = 330;
    pet.StopMove();
    pet.Update();
    EXPECT_EQ(pet.FGone, 1);
  }
  {
    // Not away: no wandering.
    vdtest::PetWorld w;
    Tqe_Pet& pet = w.OwnPet();
    // The facing is set as in the first case, so the missing Away flag is the only thing that
    // keeps the pet still.
    pet.FDir = 6;
    pet.Update();
    EXPECT_EQ(pet.FMoving, 0);
  }
}

// -- Drawing ------------------------------------------------------------------------------

TEST(PetDraw, GoneBoxPlacingAndSizes) {
  vdtest::PetWorld w;
  vdtest::ManDrawRecorder rec;
  Tqe_Pet& pet = w.OwnPet(52003);
  pet.Draw(0, 0);
  ASSERT_EQ(rec.Figures().size(), 1u);
  EXPECT_EQ(rec.Figures()[0].Kind, 3) << "three-quarter size on the map";
  EXPECT_EQ(rec.Figures()[0].Code, 20500u);
  EXPECT_EQ(rec.Figures()[0].Action, 2);
  EXPECT_EQ(rec.Figures()[0].X, 400);

  // An away pet out of the box -100..900 x 0..600 is gone.
  const std::vector<std::pair<int32_t, int32_t>> outside = {{901, 300}, {-101, 300}, {400, 601}, {400, -1}};
  for (const auto& [x, y] : outside) {
    rec.Clear();
    pet.FX = x;
    pet.FY = y;
    pet.FAway = 1;
    pet.FGone = 0;
    pet.Draw(0, 0);
    EXPECT_EQ(pet.FGone, 1) << x << " " << y;
    EXPECT_TRUE(rec.Figures().empty());
  }
  rec.Clear();
  // The far corner (900, 600) belongs to the box on both axes, so only a coordinate beyond it
  // makes the pet gone.
  pet.FX = 900;
  pet.FY = 600;
  pet.FGone = 0;
  pet.Draw(0, 0);
  EXPECT_EQ(pet.FGone, 0) << "the box's edges are inside";
  // The server clears Away: the next draw clears Gone.
  pet.FX = 2000;
  // x = 2000 lies far outside the box, yet Gone is cleared: the box applies only to a pet that is
  // away.
  pet.FAway = 0;
  pet.FGone = 1;
  pet.Draw(0, 0);
  EXPECT_EQ(pet.FGone, 0);

  // Coming back: put 250 right and below the owner, then walking to him.
  rec.Clear();
  // The placing is asked for by this flag and done by the next draw, which clears it again. With
  // the owner at (400, 300) the walk starts at (650, 550). The same draw opens the return notice
  // and stamps its time.
  pet.FNeedsPlacing = 1;
  pet.Draw(0, 0);
  EXPECT_EQ(pet.FNeedsPlacing, 0);
  EXPECT_EQ(pet.FStartX, 650);
  EXPECT_EQ(pet.FStartY, 550);
  EXPECT_EQ(pet.FMoving, 1);
  EXPECT_EQ(pet.FReturnNotice, 1);
  EXPECT_EQ(pet.FReturnNoticeTime, vr_NowTime);

  // Hidden, or the owner in mode 10 or on a cart: not drawn.
  rec.Clear();
  // Each reason for not drawing is undone before the next one is set, so none of the three can
  // hide behind another.
  pet.FHidden = 1;
  pet.Draw(0, 0);
  pet.FHidden = 0;
  w.own->FPublicCart = 3;
  pet.Draw(0, 0);
  w.own->FPublicCart = 0;
  w.own->FMode = 10;
  pet.Draw(0, 0);
  EXPECT_TRUE(rec.Figures().empty());
  w.own->FMode = 0;
  // Full size in a scene, three-quarter size in the scenes of house land
  // (maps 21xxx), which the change of map marks.
  w.scene.FSceneKind = 1;
  pet.Draw(0, 0);
  w.scene.ChangeScene(21005);
  pet.Draw(0, 0);
  w.scene.FreeChangeSceneObjects();
  w.scene.FSceneKind = 2;
  pet.Draw(0, 0);
  // Three draws were made since the recorder was last empty, but only two figures are recorded, so
  // one of the draws around the change of map adds nothing. The first figure has full size, the
  // last three-quarter size.
  ASSERT_EQ(rec.Figures().size(), 2u);
  EXPECT_EQ(rec.Figures()[0].Kind, 2);
  EXPECT_EQ(rec.Figures()[1].Kind, 3);
}

TEST(PetDraw, GlowByHourAndGrowthWithDoubledMaximum) {
  struct Row {
    int32_t kind;
    uint8_t hour;
    int32_t growth;
    uint16_t pixel;
  };
  // The glowing rows use kinds 52009 and 52010 at hours 0, 10 and 11 with growth from 10000 on.
  // Each of the last three rows breaks one condition: the hour, the growth or the kind.
  const std::vector<Row> rows = {
      {52009, 0, 10000, 0x0600}, {52010, 11, 39999, 0x0600}, {52009, 10, 10000, 0x0600},
      {52009, 2, 10000, 0x0101}, {52009, 0, 9999, 0x0101},   {52001, 0, 10000, 0x0101},
  };
  // The mask is a shared global picture, filled here with 0x0300. All glowing rows have a growth
  // of glow level 1, matching the first index. A mask of 2 x 2 keeps the stamp small enough to
  // predict where it lands.
  Tvr_PlainPic& glow = LightMasks[1][0];
  glow.SetSize(2, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) glow.Row(y)[x] = 0x0300;
  for (const Row& r : rows) {
    vdtest::PetWorld w;
    Tqe_Pet& pet = w.OwnPet(r.kind);
    w.role.FQPets[0].Growth = r.growth;
    w.scene.FHour = r.hour;
    // The map pixel is reset for every row, since the brightness map outlives the world. Where the
    // pet glows, the mask's 0x0300 arrives doubled as 0x0600; otherwise the small starting value
    // stays.
    LightMap.Row(279)[399] = 0x0101;  // the glow is stamped into the brightness map
    pet.Draw(0, 0);
    EXPECT_EQ(LightMap.Row(279)[399], r.pixel) << r.kind << " hour " << int{r.hour} << " growth " << r.growth;
  }
  // Detaches the test picture from the global mask, so that later tests do not draw with it.
  glow.Attach(nullptr, 0, 0, 0);
  // The levels do not rise with growth: they run 0, 1, 4, 3, 2. Code must not compare them to find
  // out which pet has grown further.
  const std::vector<std::pair<int32_t, int32_t>> levels = {{0, 0},     {9999, 0},  {10000, 1}, {39999, 1}, {40000, 4},
                                                           {79999, 4}, {80000, 3}, {99999, 3}, {100000, 2}};
  for (const auto& [growth, level] : levels) EXPECT_EQ(QPetGlowLevel(growth), level) << growth;
}

TEST(PetDraw, CaptionColoursFollowTheSatiety) {
  struct Row {
    uint8_t satiety;
    uint16_t colour;
  };
  // The colours are 16-bit 5-6-5 values: red up to 30, yellow from 31 to 50, green above. Both
  // limits belong to the lower band.
  const std::vector<Row> rows = {{0, 0xF800}, {30, 0xF800}, {31, 0xFFE0}, {50, 0xFFE0}, {51, 0x07E0}};
  for (const Row& r : rows) {
    vdtest::PetWorld w;
    vdtest::ManDrawRecorder rec;
    Tqe_Pet& pet = w.OwnPet();
    w.role.FQPets[0].Satiety = r.satiety;
    w.role.FQPets[0].Fatigue = 7;
    pet.DrawCaption(0, 0);
    ASSERT_EQ(rec.Texts().size(), 3u);
    EXPECT_EQ(rec.Texts()[0].Fore, r.colour) << int{r.satiety};
    // The name is centred over the pet: three letters take 4 pixels each off the middle, which
    // gives x = 388.
    EXPECT_EQ(rec.Texts()[0].X, 400 - 4 * 3);
    EXPECT_EQ(rec.Texts()[0].Y, 300 - 68);
    EXPECT_EQ(rec.Texts()[1].Text, GBK("饱食度") + std::to_string(r.satiety));
    EXPECT_EQ(rec.Texts()[1].Y, 300 - 108);
    EXPECT_EQ(rec.Texts()[2].Text, GBK("疲劳值") + "7");
    EXPECT_EQ(rec.Texts()[2].Fore, 0xFFE0);
  }
  vdtest::PetWorld w;
  vdtest::ManDrawRecorder rec;
  Tvr_Man& other = w.AddManAt(9, 200, 200);
  SetManQPet(other, 52003, "dog");
  other.FPet->DrawCaption(0, 0);
  ASSERT_EQ(rec.Texts().size(), 1u) << "another man's pet shows its name only";
  EXPECT_EQ(rec.Texts()[0].Fore, 0x07E0);
}

// -- Needs ---------------------------------------------------------------------------------

struct NeedsWorld : vdtest::PetWorld {
  // The base world is complete before this member is set, so OwnPet can be called here. Stamping
  // the check time keeps a needs check from being due until Check asks for one.
  NeedsWorld() : pet(OwnPet()) { pet.FLastNeedsCheck = vr_NowTime; }
  void Check() {
    // Puts the last check 120,001 ms back, so exactly one interval is over and no frames have to
    // be run.
    pet.FLastNeedsCheck = vr_NowTime - 120001;
    pet.CheckNeeds();
  }
  QPetEntry& q() { return role.FQPets[0]; }
  Tqe_Pet& pet;
};

TEST(PetNeeds, SatietyOneDropsToZeroAndBothHungerReportsAppear) {
  NeedsWorld w;
  w.q().Satiety = 1;
  w.q().Health = 60;
  w.q().Tameness = 9;
  // A fatigue this low brings no report of its own, so the one notice and the one line below both
  // come from hunger.
  w.q().Fatigue = 10;
  w.Check();
  EXPECT_EQ(w.q().Satiety, 0);
  EXPECT_EQ(w.pet.FSatiety, 0) << "mirrored";
  EXPECT_EQ(w.q().Health, 59);
  EXPECT_EQ(w.q().Tameness, 8);
  EXPECT_EQ(w.notices, std::vector<std::string>{"pet" + GBK("需要喂食......")});
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(w.lines[0].text, GBK("<Q宝讯息>") + "pet" + GBK("饿到快生病了!"));
  EXPECT_EQ(w.lines[0].kind, 10);
  EXPECT_EQ(w.pet.FLastNeedsCheck, vr_NowTime);
  // Not before the interval is over.
  w.q().Satiety = 5;
  // Called without moving the last check back: Check has just stamped the current time, so hunger
  // has to wait for the next interval.
  w.pet.CheckNeeds();
  EXPECT_EQ(w.q().Satiety, 5);
}

TEST(PetNeeds, HungerAndFatigueReports) {
  struct Row {
    uint8_t satiety, fatigue;
    std::vector<std::string> lines;
    std::vector<int32_t> kinds;
    size_t notices;
  };
  const std::string tag = GBK("<Q宝讯息>") + "pet";
  // Satiety 82 stays clear of the hunger report, so those rows show fatigue alone. The bands are
  // 120 to 179, 180 to 199 with an extra notice, and exactly 200. At 201 nothing is reported,
  // because the last test is for equality and not for a lower limit.
  const std::vector<Row> rows = {
      {42, 0, {tag + GBK("肚子饿了......")}, {14}, 0},
      {62, 0, {}, {}, 0},
      {82, 119, {}, {}, 0},
      {82, 120, {tag + GBK("宠物看起来有点疲倦!")}, {14}, 0},
      {82, 179, {tag + GBK("宠物看起来有点疲倦!")}, {14}, 0},
      {82, 180, {tag + GBK("宠物看起来很累的样子")}, {14}, 1},
      {82, 199, {tag + GBK("宠物看起来很累的样子")}, {14}, 1},
      {82, 200, {tag + GBK("宠物累到快要生病!")}, {10}, 0},
      {82, 201, {}, {}, 0},
  };
  for (const Row& r : rows) {
    NeedsWorld w;
    w.q().Satiety = r.satiety;
    w.q().Fatigue = r.fatigue;
    w.Check();
    std::vector<std::string> texts;
    std::vector<int32_t> kinds;
    for (const auto& l : w.lines) {
      texts.push_back(l.text);
      kinds.push_back(l.kind);
    }
    EXPECT_EQ(texts, r.lines) << int{r.satiety} << " " << int{r.fatigue};
    EXPECT_EQ(kinds, r.kinds) << int{r.satiety} << " " << int{r.fatigue};
    EXPECT_EQ(w.notices.size(), r.notices) << int{r.fatigue};
    // The notice list may be empty, so its first element is read only when the row expects one.
    if (r.notices) {
      EXPECT_EQ(w.notices[0], GBK("宠物需要休息........  宠物需要休息........"));
    }
  }
  // Hidden on an errand: no hunger, no report.
  NeedsWorld w;
  w.q().Satiety = 10;
  w.pet.FHidden = 1;
  w.Check();
  EXPECT_EQ(w.q().Satiety, 10);
  EXPECT_TRUE(w.notices.empty());
}

TEST(PetNeeds, MoodFollowsTheConditionAtEveryCall) {
  // Health picks the mood: 0 to 24 gives 3, 25 to 49 gives 4, 50 to 75 gives 0 and 76 to 100 gives
  // 2. Above 100 no band applies and the old mood stays.
  const std::vector<std::pair<uint8_t, uint8_t>> rows = {{0, 3},  {24, 3}, {25, 4},  {49, 4},  {50, 0},
                                                         {75, 0}, {76, 2}, {100, 2}, {101, 7}, {255, 7}};
  NeedsWorld w;
  for (const auto& [condition, mood] : rows) {
    w.q().Health = condition;
    // Mood 7 belongs to no band, so it shows whether the call wrote anything. CheckNeeds is called
    // directly, with no interval elapsed, since the mood does not wait for the timer.
    w.q().Mood = 7;
    w.pet.CheckNeeds();
    EXPECT_EQ(w.q().Mood, mood) << int{condition};
  }
  // Another man's pet has no needs.
  Tvr_Man& other = w.AddManAt(9, 200, 200);
  SetManQPet(other, 52003, "dog");
  // With health 0 the own pet's mood would become 3. That it stays 7 shows that the other pet's
  // check does not reach into the own role's entry.
  w.q().Health = 0;
  w.q().Mood = 7;
  other.FPet->CheckNeeds();
  EXPECT_EQ(w.q().Mood, 7);
}

// -- Speech --------------------------------------------------------------------------------

TEST(PetSpeech, LinesByStateSatietyMoodAndKind) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  QPetEntry& q = w.role.FQPets[0];
  q.Satiety = 80;
  q.Mood = 2;
  std::string text;
  pet.PickSpeech(text);
  const std::set<std::string> happy = {
      GBK("你好！你好！"),          GBK("来！来！来！我们一起玩！"), GBK("啦~~啦~~啦~~心情好，唱唱歌。"),
      GBK("祝~~世界和平~~~"),       GBK("主人！我好喜欢你！"),       GBK("能做你的Q宝，真的好幸福喔！"),
      GBK("主人！主人！我爱你唷！")};
  EXPECT_TRUE(happy.count(text)) << "mood 2";
  // Satiety is still 80 and the mood still 2, so the state has to win over the mood in the choice
  // of lines.
  q.State = 1;
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    pet.PickSpeech(text);
    seen.insert(text);
  }
  // Exactly seven different texts must turn up: a line that is never drawn fails this, and so does
  // a line that strays in from another class.
  EXPECT_EQ(seen.size(), 7u) << "seven lines of the ill class";
  EXPECT_TRUE(seen.count(GBK("医生呢? 医生在那里")));
  q.State = 0;
  // The mood is still 2, so hunger also comes before the mood. 49 is the highest satiety that
  // counts as hungry.
  q.Satiety = 49;
  seen.clear();
  for (int i = 0; i < 60; ++i) {
    pet.PickSpeech(text);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_TRUE(seen.count(GBK("我好饿！我好饿！"))) << "hungry below 50";

  Tvr_Man& other = w.AddManAt(9, 200, 200);
  const std::vector<std::pair<int32_t, std::string>> animals = {{52003, GBK("汪！汪！汪！")},
                                                                {52007, GBK("嘶～嘶～嘶～")},
                                                                {52008, ""},
                                                                {52010, ""},
                                                                {52011, GBK("呼～呼～呼")},
                                                                {52015, GBK("嗷！嗷！嗷！ ")},
                                                                {52019, GBK("沙..沙..沙...")},
                                                                {52000, ""}};
  // The same string is passed for every kind, so it still holds the previous line. Kinds without a
  // sound must empty it: 52008 comes right after the hiss of 52007 and has to leave nothing of it.
  for (const auto& [kind, line] : animals) {
    SetManQPet(other, kind, "x");
    other.FPet->PickSpeech(text);
    EXPECT_EQ(text, line) << kind;
  }
}

TEST(PetSpeech, AClickOnAPetOfTheTableMakesItSpeak) {
  vdtest::PetWorld w;
  vdtest::ManDrawRecorder rec;
  Tvr_Man& other = w.AddManAt(9, 400, 300);
  SetManQPet(other, 52003, "dog");
  Tvr_GameInputWorld input;
  // A pointer to a plain integer stands for some other map object. ClickMapObject may compare it
  // with the known pets but must not read it as one before it has a match.
  int32_t stranger = 0;
  EXPECT_FALSE(input.ClickMapObject(&stranger, TShiftState{}, 0, 0)) << "not a pet: the click goes on";
  EXPECT_EQ(other.FPet->FSpeechShown, 0);
  EXPECT_TRUE(input.ClickMapObject(other.FPet.get(), TShiftState{}, 0, 0));
  EXPECT_EQ(other.FPet->FSpeechShown, 1);
}

TEST(PetSpeech, BubbleLivesTwoSecondsAndNotOnACart) {
  vdtest::PetWorld w;
  vdtest::ManDrawRecorder rec;
  Tvr_Man& other = w.AddManAt(9, 400, 300);
  SetManQPet(other, 52003, "dog");
  Tqe_Pet& pet = *other.FPet;
  // On a cart, Speak must not even open the bubble; hiding it when drawing would leave
  // FSpeechShown set.
  other.FPublicCart = 2;
  pet.Speak();
  EXPECT_EQ(pet.FSpeechShown, 0);
  other.FPublicCart = 0;
  pet.Speak();
  EXPECT_EQ(pet.FSpeechShown, 1);
  EXPECT_EQ(pet.FSpeechX, -53);
  EXPECT_EQ(pet.FSpeechY, -88);
  DrawQPetSpeechAndReturn(pet, 0, 0);
  ASSERT_EQ(rec.Texts().size(), 2u);
  EXPECT_EQ(rec.Texts()[0].Text, "dog");
  // The texts hang on the bubble's corner, which is the pet's position plus the speech offset: x =
  // 400 - 53 + 10 = 357 and y = 300 - 88 + 8 = 220.
  EXPECT_EQ(rec.Texts()[0].X, 400 - 53 + 10);
  EXPECT_EQ(rec.Texts()[0].Y, 300 - 88 + 8);
  EXPECT_EQ(rec.Texts()[0].Fore, 0x07FF);
  EXPECT_EQ(rec.Texts()[1].Text, GBK("汪！汪！汪！"));
  EXPECT_EQ(rec.Texts()[1].Wrap, 168);
  w.Frames(100);
  pet.Update();
  EXPECT_EQ(pet.FSpeechShown, 1) << "2000 ms is not more than 2000";
  w.Frame();
  pet.Update();
  EXPECT_EQ(pet.FSpeechShown, 0);
  EXPECT_TRUE(pet.FSpeechText.empty());
}

TEST(PetSpeech, ReturnNoticeFramesAndEnd) {
  vdtest::PetWorld w;
  vdtest::ManDrawRecorder rec;
  Tqe_Pet& pet = w.OwnPet();
  pet.FReturnNotice = 1;
  pet.FReturnNoticeTime = vr_NowTime;
  w.Frames(30);  // 600 ms: frame 3, an even time
  DrawQPetSpeechAndReturn(pet, 0, 0);
  ASSERT_EQ(rec.Pictures().size(), 1u);
  // The pictures lie side by side, 88 pixels wide each, so frame 3 starts at 264.
  EXPECT_EQ(rec.Pictures()[0].SrcRect.Left, 3 * 88);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Left, 350);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 175);
  ASSERT_EQ(rec.Texts().size(), 1u);
  EXPECT_EQ(rec.Texts()[0].Text, GBK("Q宝回来了精神看起来不是很好!"));
  EXPECT_EQ(rec.Texts()[0].X, 335);
  // Together with the 600 ms before, 720 frames make exactly 15,000 ms. Unlike the speech bubble,
  // the notice is already over when its limit is reached.
  w.Frames(720);  // 15,000 ms
  rec.Clear();
  DrawQPetSpeechAndReturn(pet, 0, 0);
  EXPECT_EQ(pet.FReturnNotice, 0);
  EXPECT_TRUE(rec.Pictures().empty());
}

// -- Errands -------------------------------------------------------------------------------

TEST(PetErrands, Durations) {
  struct Row {
    std::string name;
    int activity;  // 0 none, 1..6
    std::array<uint8_t, 2> play;
    int32_t skill, speed;
    uint32_t limit;
  };
  // The limit is 2500 / L, rounded, plus 2 seconds. L 250 gives 10 + 2 = 12 s and L 9 gives 277.8,
  // so 278 + 2 = 280 s. Halves go to the even number: 12.5 becomes 12 and 62.5 becomes 62, where
  // rounding up would add a second. Play uses its own fixed time.
  const std::vector<Row> rows = {
      {"level 100 + speed 150 = 250", 1, {0, 0}, 1050, 150, 12000},
      {"no flag", 0, {0, 0}, 0, 0, 12000},
      {"nothing to go by: the longest", 2, {0, 0}, 0, 0, 280000},
      {"L 9: 278", 3, {0, 0}, 0, 9, 280000},
      {"L 10: 250", 4, {0, 0}, 0, 10, 252000},
      {"L 200: 12.5 to even 12", 5, {0, 0}, 0, 200, 14000},
      {"L 40: 62.5 to even 62", 6, {0, 0}, 0, 40, 64000},
      {"play", 1, {1, 1}, 0, 0, 22000},
      {"play not under way", 0, {0, 1}, 0, 0, 0},
  };
  for (const Row& r : rows) {
    vdtest::PetWorld w;
    Tqe_Pet& pet = w.OwnPet();
    QPetEntry& q = w.role.FQPets[0];
    q.Speed = static_cast<uint8_t>(r.speed);
    if (r.activity) {
      // The flags count from 0 while the skills are indexed by the activity number itself, so
      // activity 1 sets flag 0 but reads skill 1.
      pet.FActivity[static_cast<size_t>(r.activity - 1)] = 1;
      q.Skills[static_cast<size_t>(r.activity)] = r.skill;
    }
    pet.FPlayFlags = r.play;
    EXPECT_EQ(pet.ErrandLimit(), r.limit) << r.name;
  }
}

TEST(PetErrands, OverAfterTheLimitOrAtOnceWhenTheReportedTimeExceedsIt) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  // No activity flag is set, so the limit is the 12,000 ms of the row without a flag. 600 frames
  // reach it exactly, and one more passes it.
  const uint32_t start = vr_NowTime;
  w.Frames(600);
  EXPECT_FALSE(pet.ErrandDone(start)) << "12,000 ms is not past 12,000";
  // An errand still under way arms the return request, and the call that finds it over disarms it.
  // ErrandDone is therefore more than a query, and calling it has an effect on the pet.
  EXPECT_EQ(pet.FReturnRequestArmed, 1);
  w.Frame();
  EXPECT_TRUE(pet.ErrandDone(start));
  EXPECT_EQ(pet.FReturnRequestArmed, 0);
  // The reported time already past the limit.
  pet.FErrandElapsed = 12001;
  EXPECT_TRUE(pet.ErrandDone(vr_NowTime));
  // The reported time counts towards the limit: with 11,000 ms already spent, 1,000 remain to be
  // measured on the local clock.
  pet.FErrandElapsed = 11000;
  EXPECT_FALSE(pet.ErrandDone(vr_NowTime));
  EXPECT_TRUE(pet.ErrandDone(vr_NowTime - 1020)) << "1,020 ms are more than the 1,000 left";
}

TEST(PetErrands, ReturnRequestEveryThreeSecondsWhileAway) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  // Drops the requests left over from setting up the world, so that the list below holds only
  // those made while away.
  w.Requests();
  pet.FAway = 1;
  w.scene.FPetTime = vr_NowTime;
  const uint32_t start = vr_NowTime;
  std::vector<uint32_t> sent;
  // 1200 frames cover 24 seconds, room for the first request and at least two repeats. The
  // requests are taken after each draw, so each gets the time of its own frame.
  for (int i = 0; i < 1200; ++i) {
    w.Frame();
    pet.Draw(0, 0);
    for (const std::string& r : w.Requests()) {
      EXPECT_EQ(r, std::string("\x97\x22", 2));
      sent.push_back(vr_NowTime - start);
    }
  }
  ASSERT_GE(sent.size(), 3u);
  // 15,000 ms is the 12,000 ms limit without a flag plus one interval of 3,000. The 40 ms of slack
  // here and below are two frames, as a request can go out only when a frame is drawn.
  EXPECT_GE(sent[0], 15000u);
  EXPECT_LE(sent[0], 15040u);
  for (size_t i = 1; i < sent.size(); ++i) {
    EXPECT_GE(sent[i] - sent[i - 1], 3000u);
    EXPECT_LE(sent[i] - sent[i - 1], 3040u);
  }
  // The server brings it back: no more requests.
  pet.FAway = 0;
  // 300 frames are 6 seconds, twice the interval, so a request that was still repeating would show
  // up.
  for (int i = 0; i < 300; ++i) {
    w.Frame();
    pet.Draw(0, 0);
  }
  EXPECT_TRUE(w.Requests().empty());
}

// -- Message 183 ---------------------------------------------------------------------------

TEST(PetMessages, SubCodesDriveTheCompanion) {
  vdtest::PetWorld w;
  Tqe_Pet& pet = w.OwnPet();
  Tvr_Man& other = w.AddManAt(9, 200, 200);
  SetManQPet(other, 52003, "dog");
  auto send = [&](uint8_t sub, const std::string& body) {
    HandlePetAndMercenaryMessage(w.stage, vdtest::Pet183(sub, body));
  };
  using vdtest::PayloadBuilder;
  w.Frame();
  // The body holds the time already spent and then the errand kind. Kinds count from 1, so kind 2
  // sets flag 1. The values 99 for play and 100 for training are no flag indices and must be
  // handled before the kind is used as one.
  send(33, PayloadBuilder().DWord(5000).Byte(2));
  EXPECT_EQ(pet.FErrandElapsed, 5000u);
  EXPECT_EQ(w.scene.FPetTime, vr_NowTime);
  EXPECT_EQ(pet.FActivity[1], 1);
  send(33, PayloadBuilder().DWord(0).Byte(99));
  EXPECT_EQ(pet.FPlayFlags, (std::array<uint8_t, 2>{1, 1}));
  send(33, PayloadBuilder().DWord(0).Byte(100));
  EXPECT_EQ(pet.FHidden, 1);
  EXPECT_EQ(w.notices.back(), GBK("你的宠物正在修行"));
  // Set by hand, so that the check after sub-code 34 shows the failed training clearing Away as
  // well as Hidden.
  pet.FAway = 1;
  send(34, PayloadBuilder().Byte(0));
  EXPECT_EQ(w.notices.back(), GBK("Q宝修行失败"));
  EXPECT_EQ(pet.FHidden, 0);
  EXPECT_EQ(pet.FAway, 0);
  send(38, PayloadBuilder().Byte(7).Byte(0));  // any errand kind clears the flags
  EXPECT_EQ(pet.FActivity, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(pet.FPlayFlags, (std::array<uint8_t, 2>{}));

  // The first play flag is preset and sub-code 40 adds the second. Both together are what
  // ErrandLimit takes as play under way; the second alone gives a limit of 0.
  pet.FPlayFlags = {1, 0};
  send(40, PayloadBuilder().Int(5).Word(1));
  EXPECT_EQ(w.notices.back(), GBK("Q宝出去游玩了......."));
  EXPECT_EQ(pet.FPlayFlags[1], 1);
  EXPECT_EQ(pet.FAway, 1);
  send(41, PayloadBuilder().Int(5).Word(1));
  EXPECT_EQ(pet.FAway, 0);
  // Sub-code 41 only asks for the placing; the next draw puts the pet beside its owner and starts
  // the walk.
  EXPECT_EQ(pet.FNeedsPlacing, 1);
  // Sub-code 42 names the man whose pet is meant. A 1 sends it away and is followed by the errand
  // kind; a 2 brings it back and carries no kind, so the reader must not expect another byte
  // there.
  send(42, PayloadBuilder().Int(9).Byte(1).Byte(3));
  EXPECT_EQ(other.FPet->FAway, 1);
  EXPECT_EQ(other.FPet->FGone, 1);
  EXPECT_EQ(other.FPet->FActivity[2], 1);
  send(42, PayloadBuilder().Int(9).Byte(2));
  EXPECT_EQ(other.FPet->FAway, 0);
  EXPECT_EQ(other.FPet->FGone, 0);
  send(43, "");
  EXPECT_EQ(pet.FHidden, 1);
  send(40, PayloadBuilder().Int(12345).Word(0));  // not in the table: nothing
  // With a word of 0 the man loses his pet altogether, so a pointer to it kept from before would
  // dangle. The next message must then cope with a man without a pet.
  send(41, PayloadBuilder().Int(9).Word(0));
  EXPECT_EQ(other.FPet, nullptr);
  send(40, PayloadBuilder().Int(9).Word(0));  // no pet: nothing
  // The id is there but the word after it is missing, so reading past the end of the body throws
  // instead of going on with a made-up value.
  EXPECT_THROW(send(41, PayloadBuilder().Int(9)), vd::RangeError) << "a cut body ends the message";
}

}  // namespace

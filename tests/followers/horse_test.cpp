// Horses: following, the approach and the mount request, riding, the bars of
// the own horse's caption, and drawing only on the tile map.
#include "world/people/horse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/man_draw_recorder.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/now_time.h"
#include "world/people/car.h"
#include "world/people/group.h"

namespace {

// Drives horse objects in a small walk world with a clock the tests move by hand, and checks
// position, state, notices and request bytes after each step. FState reads 0 at rest, 1 walking
// after its man, 2 approaching to be mounted and 3 under a rider. RequestMount only starts the
// approach; Tick moves the horse by elapsed time and sends the request once it stands on its man.
// Tests drain Requests() before acting, so that only later messages are compared.
std::string MountRequest(int value) {
  return vdtest::RequestPattern().Byte(159).Byte(2).Byte(value).Build();
}

// Both bars are 50 pixels wide when full. Level 4 uses row 3, so 43,200 of 86,400 gives 25 pixels;
// levels 0 and 7 lie outside the table and give 0.
TEST(HorseBars, ExperienceByRowLevelMinusOneAndFoodByMaximum) {
  struct ExpRow {
    uint8_t level;
    uint32_t exp;
    int32_t width;
  } expRows[] = {
      {4, 43200, 25},                                            // row 3: step 86,400 (whatever the kind)
      {1, 34560, 50}, {6, 51840, 25}, {5, 0, 50}, {0, 1000, 0},  // outside the table: an empty bar
      {7, 1000, 0},
  };
  for (const ExpRow& r : expRows)
    EXPECT_EQ(Tvr_Horse::ExperienceBarWidth(r.level, r.exp), r.width) << int(r.level) << " " << r.exp;
  // The width is food times 50 over the maximum, cut down: 139 of 1400 is 4.96 and gives 4. A
  // maximum of 0 gives an empty bar instead of a division.
  struct FoodRow {
    int32_t food, max;
    int32_t width;
    uint16_t colour;
  } foodRows[] = {
      {139, 1400, 4, 0xF800},  {504, 1400, 18, 0xFFE0}, {476, 1400, 17, 0xF800},
      {952, 1400, 34, 0x07E0}, {924, 1400, 33, 0xFFE0}, {700, 0, 0, 0xF800},
  };
  for (const FoodRow& r : foodRows) {
    EXPECT_EQ(Tvr_Horse::FoodBarWidth(r.food, r.max), r.width) << r.food << "/" << r.max;
    // The colour follows the width in pixels, not the food itself. The rows sit on both sides of
    // each limit: 17 is red and 18 yellow, 33 is yellow and 34 green.
    EXPECT_EQ(Tvr_Horse::FoodBarColour(r.width), r.colour) << r.food << "/" << r.max;
  }
}

TEST(HorseCaption, TheOwnHorseShowsAttackExperienceAndARedFoodBar) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 300, 300);
  own.Mount(4);
  Tvr_Horse& horse = *own.FHorse;
  horse.FFood = 139;
  horse.FFoodMax = 1400;
  w.role.FHorseLevel = 4;
  w.role.FHorseExp = 43200;
  vdtest::ReceiveHorseAttack(7);
  vdtest::ManDrawRecorder rec;
  horse.DrawCaption(0, 0);
  // The caption starts 4 pixels left of the man for each byte of the name, and its top is 118
  // above him, here at 182; the bars and texts below are offsets from this corner.
  const int32_t x = 300 - 4 * static_cast<int32_t>(horse.FName.size()), y = 300 - 118;
  EXPECT_EQ(rec.TextStrings(), (std::vector<std::string>{horse.FName, GBK("攻") + "7", "Lf", "139/1400"}));
  ASSERT_EQ(rec.Texts().size(), 4u);
  EXPECT_EQ(rec.Texts()[0].Fore, 0xFFE0);
  EXPECT_EQ(rec.Texts()[3].Y, y + 60);
  EXPECT_EQ(rec.Texts()[3].Fore, 0xFC00);
  // The food bar: 4 pixels wide, 3 high, red.
  const int32_t fy = y + 56;
  for (int32_t dy = 0; dy < 3; ++dy) {
    for (int32_t dx = 0; dx < 4; ++dx) EXPECT_EQ(BackBuffer.PixelAt(x + dx, fy + dy), 0xF800) << dx << "," << dy;
    // The fifth pixel must stay black: 139 of 1400 fills 4 pixels, and rounding up would paint
    // this one.
    EXPECT_EQ(BackBuffer.PixelAt(x + 4, fy + dy), 0);
  }
  // The experience bar: 25 pixels from X + 18.
  const int32_t ey = y + 40 + 6;
  EXPECT_EQ(BackBuffer.PixelAt(x + 18, ey), 0x07FF);
  // Level 4 with 43,200 fills 25 pixels, so the last lit column is X + 18 + 24 and the next one is
  // black.
  EXPECT_EQ(BackBuffer.PixelAt(x + 18 + 24, ey + 2), 0x07FF);
  EXPECT_EQ(BackBuffer.PixelAt(x + 18 + 25, ey), 0);
  // Another man's horse shows its name only.
  Tvr_Man& other = w.AddManAt(9, 200, 200);
  other.Mount(1);
  rec.Clear();
  other.FHorse->DrawCaption(0, 0);
  EXPECT_EQ(rec.TextStrings(), std::vector<std::string>{other.FHorse->FName});
}

// The horse covers 0.14 pixels a millisecond. After 25 ms that is 3.5, rounded to 4; after 75 ms
// it is 10.5, rounded to 10, where rounding halves up would give 11. After 1000 ms the 140 pixels
// are cut to the target at 100 and the state falls back to 0.
TEST(HorseLegs, LegsRoundHalfToEven) {
  struct Row {
    uint32_t elapsed;
    int32_t wantX;
  } rows[] = {{25, 4}, {75, 10}, {1, 0}, {1000, 100}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& man = w.AddManAt(9, 500, 500);
    man.Mount(0);
    Tvr_Horse& h = *man.FHorse;
    h.FX = h.FY = h.FStartX = h.FStartY = 0;
    h.FTargetX = 100;
    h.FTargetY = 0;
    h.FState = 1;
    // Setting the start of the leg back, instead of moving the clock on, gives each row its exact
    // elapsed time.
    h.FWalkTime = vr_NowTime - r.elapsed;
    h.Tick();
    EXPECT_EQ(h.FX, r.wantX) << r.elapsed;
    EXPECT_EQ(h.FState, r.wantX == 100 ? 0 : 1) << r.elapsed;
  }
}

TEST(HorseApproach, ChasesTheWalkTargetAndAsksOnceWhenOnItsMan) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.Mount(2);
  Tvr_Horse& h = *own.FHorse;
  h.FX = 40;
  h.FY = 100;
  // He walks on towards (300, 100).
  own.FAction = 1;
  own.FTargetX = 300;
  own.FTargetY = 100;
  w.Requests();
  h.RequestMount();
  EXPECT_EQ(h.FState, 2);
  // The first leg aims at where he stands at the time of the call, even though he is already
  // walking.
  EXPECT_EQ(h.FTargetX, 100);
  own.FX = 150;
  // In 1000 ms the horse could go 140 pixels, more than the 60 to its target, so it stops at 100.
  // He is at 150 by now, so no mount is asked for and a new leg begins.
  vr_NowTime += 1000;
  h.Tick();
  EXPECT_EQ(h.FX, 100);
  EXPECT_EQ(h.FTargetX, 300) << "the walk target, not where he stands";
  EXPECT_TRUE(w.Requests().empty());
  // He arrives; the horse catches up and stands on him.
  own.FX = 300;
  own.FAction = 0;
  // 2000 ms allow 280 pixels, enough for the 200 left to him.
  vr_NowTime += 2000;
  h.Tick();
  EXPECT_EQ(h.FX, 300);
  EXPECT_EQ(h.FMountRequested, 1);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{MountRequest(1)});
  vr_NowTime += 20;
  h.Tick();
  h.Tick();
  EXPECT_TRUE(w.Requests().empty()) << "once per approach";
  // The server lets him ride: the horse stays under him.
  own.StartRiding();
  own.FX = 320;
  own.FDir = 6;
  h.Tick();
  EXPECT_EQ(h.FState, 3);
  EXPECT_EQ(h.FX, 320);
  EXPECT_EQ(h.FDir, 6);
}

// The rows combine conditions to fix the order of the checks: in a group with a valuable escort
// only the group notice appears, and a rider with such an escort may still get off. The dismount
// leaves the state at 3, as only the request has gone out.
TEST(HorseMount, RefusalsAndTheDismount) {
  struct Row {
    const char* what;
    bool group, riding, valuableCart;
    std::vector<std::string> notices;
    std::vector<std::string> requests;
    uint8_t state;
  } rows[] = {
      {"in a group", true, false, true, {GBK("组队不可骑马")}, {}, 0},
      {"riding", false, true, true, {}, {MountRequest(2)}, 3},
      {"valuable escort", false, false, true, {GBK("保贵重镖无法骑马")}, {}, 0},
      {"free", false, false, false, {}, {}, 2},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& own = w.PlaceOwn(5, 100, 100);
    own.Mount(0);
    Tvr_Group group;
    if (r.group) own.FGroup = &group;
    if (r.riding) own.StartRiding();
    own.AttachCart(r.valuableCart ? 47085 : 47040);
    w.Requests();
    own.FHorse->RequestMount();
    EXPECT_EQ(w.notices, r.notices) << r.what;
    EXPECT_EQ(w.Requests(), r.requests) << r.what;
    EXPECT_EQ(own.FHorse->FState, r.state) << r.what;
    // The group is local to this pass and is destroyed before the world, so the man must not keep
    // a pointer to it.
    own.FGroup = nullptr;
  }
  // Another man's horse is not the player's to ride.
  vdtest::WalkWorld w;
  Tvr_Man& other = w.AddManAt(9, 100, 100);
  other.Mount(0);
  other.FHorse->RequestMount();
  EXPECT_EQ(other.FHorse->FState, 0);
}

TEST(HorseScenes, SceneHorsesFollowButAreNotDrawn) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 100, 100);
  man.Mount(0);
  vdtest::ManDrawRecorder rec;
  man.FHorse->Draw(0, 0);
  ASSERT_EQ(rec.Figures().size(), 1u) << "the tile map draws it";
  EXPECT_EQ(rec.Figures()[0].Code, 20581u);
  EXPECT_EQ(rec.Figures()[0].Action, 2);
  rec.Clear();
  w.scene.FSceneKind = 1;
  // He faces 0 before the walk, so the offset of 46 pixels behind him has to come from the
  // direction of the walk.
  man.FDir = 0;
  man.WalkTo(200, 100);
  EXPECT_EQ(man.FHorse->FState, 1);
  // Alone: the scene table for one follower facing the way he walks (6).
  EXPECT_EQ(man.FHorse->FTargetX, 200 - 46);
  EXPECT_EQ(man.FHorse->FTargetY, 100);
  vr_NowTime += 100;
  man.FHorse->Tick();
  EXPECT_GT(man.FHorse->FX, 100);
  man.FHorse->Draw(0, 0);
  EXPECT_TRUE(rec.Figures().empty());
}

}  // namespace

// One man's legs: the timed leg in single precision, facing, speed levels and
// the group's pace, the start, place and stop operations, the leap, riding,
// and the followers that go with a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/sea/boat_manager.h"
#include "support/man_draw_recorder.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/now_time.h"
#include "world/own/qe_pet.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/horse.h"

namespace {

// Puts the man on a leg from (sx, sy) to (tx, ty) begun Elapsed ms ago at
// speed Speed, and runs one step.
void StepLegOnce(Tvr_Man& man, int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t speed, uint32_t elapsed) {
  man.PlaceAt(sx, sy, 4);
  man.WalkTo(tx, ty);
  man.FSpeed = speed;
  man.FStepTime = vr_NowTime - elapsed;
  man.Update();
}

TEST(ManWalk, TimedLegRows) {
  struct Row {
    const char* what;
    int32_t sx, sy, tx, ty, speed;
    uint32_t elapsed;
    int32_t x, y;
    uint8_t action;
  };
  // Speed is in pixels per 2000 ms.
  const Row rows[] = {
      {"half way, x + y odd: x one more", 100, 100, 200, 100, 260, 500, 166, 100, 1},
      {"even sum stays", 100, 100, 200, 100, 260, 400, 152, 100, 1},
      {"overshoot stops on the target", 100, 100, 200, 100, 260, 1000, 200, 100, 0},
      {"leftwards overshoot", 500, 500, 400, 500, 260, 5000, 400, 500, 0},
      {"diagonal 3-4-5", 0, 0, 300, 400, 260, 777, 60, 80, 1},
      // The leg length is a single: 4241.2266 rather than 4241.22647 gives
      // 2593 where a double length would give 2594.
      {"single-precision leg length", 0, 0, 2999, 2999, 260, 28219, 2593, 2593, 1},
      {"5000-pixel leg lands at once", 0, 0, 5000, 0, 260, 20, 5000, 0, 0},
      {"-3000 is still walked", 3000, 0, 0, 0, 260, 20, 2998, 0, 1},
      {"+3000 is not", 0, 0, 3000, 0, 260, 20, 3000, 0, 0},
      {"empty leg ends", 70, 80, 70, 80, 260, 500, 70, 80, 0},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& man = w.AddManAt(7, 0, 0);
    StepLegOnce(man, r.sx, r.sy, r.tx, r.ty, r.speed, r.elapsed);
    EXPECT_EQ(man.FX, r.x) << r.what;
    EXPECT_EQ(man.FY, r.y) << r.what;
    EXPECT_EQ(man.FAction, r.action) << r.what;
  }
}

TEST(ManWalk, PositionsWalkedKeepAnEvenSumUntilAnOddTarget) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(7, 0, 0);
  man.PlaceAt(10, 20, 4);
  man.WalkTo(301, 118);  // the target itself is odd
  int frames = 0;
  while (man.FAction == 1 && frames++ < 200) {
    w.Step();
    // Short of the target on both axes the x + y of a point is even.
    if (man.FX < 301 && man.FY < 118) {
      EXPECT_EQ((man.FX + man.FY) % 2, 0) << man.FX << "," << man.FY;
    }
  }
  EXPECT_EQ(man.FX, 301);
  EXPECT_EQ(man.FY, 118);
}

TEST(ManWalk, OnlyForwardAlongTheLeg) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(7, 0, 0);
  man.PlaceAt(100, 100, 4);
  man.WalkTo(200, 100);
  // A report put him further along than the leg's clock: he waits there.
  man.FX = 150;
  man.FStepTime = vr_NowTime - 100;
  man.Update();
  EXPECT_EQ(man.FX, 150);
  man.FStepTime = vr_NowTime - 600;
  man.Update();
  EXPECT_EQ(man.FX, 178);
}

TEST(ManWalk, DirectionRows) {
  struct Row {
    int32_t x1, y1;
    uint8_t dir;
  };
  const Row rows[] = {{100, 50, 0},
                      {150, 100, 6},
                      {50, 150, 3},
                      {100, 100, 4},
                      {50, 50, 1},
                      {50, 100, 2},
                      {100, 150, 4},
                      {150, 150, 5},
                      {150, 50, 7},
                      // Just inside and outside the 22.5-degree line.
                      {200, 59, 6},
                      {200, 58, 7}};
  for (const Row& r : rows) EXPECT_EQ(Tvr_Man::DirectionTo(100, 100, r.x1, r.y1), r.dir) << r.x1 << "," << r.y1;
}

TEST(ManWalk, SpeedLevels) {
  struct Row {
    int32_t level, speed, frameTime;
  };
  const Row rows[] = {{1, 20, 100}, {2, 20, 100}, {3, 22, 100}, {20, 260, 100}, {30, 400, 65}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& man = w.AddManAt(7, 0, 0);
    man.SetSpeedLevel(r.level);
    EXPECT_EQ(man.GetSpeed(), r.speed) << r.level;
    EXPECT_EQ(man.FWalkFrameTime, r.frameTime) << r.level;
  }
}

TEST(ManWalk, AGroupWalksAtItsSlowestMembersPace) {
  vdtest::WalkWorld w;
  Tvr_Man& leader = w.AddManAt(1, 0, 0);
  Tvr_Man& fast = w.AddManAt(2, 0, 0);
  Tvr_Man& slow = w.AddManAt(3, 0, 0);
  Tvr_Man& outside = w.AddManAt(4, 0, 0);  // a seventh man is never read
  Tvr_Group group;
  group.FLeader = &leader;
  group.FMembers = {&fast, &slow};
  group.FCount = 2;
  leader.FSpeed = 300;
  fast.FSpeed = 400;
  slow.FSpeed = 120;
  outside.FSpeed = 10;
  for (Tvr_Man* m : {&leader, &fast, &slow}) m->FGroup = &group;
  EXPECT_EQ(fast.GetEffectiveSpeed(), 120);
  EXPECT_EQ(leader.GetEffectiveSpeed(), 120);
  // The slow member walks a leg at the group's pace, so does the fast one.
  StepLegOnce(fast, 0, 0, 1000, 0, 400, 1000);
  EXPECT_EQ(fast.FX, 60);
  // A group that cannot be read (a member missing) leaves each his own pace.
  group.FMembers[1] = nullptr;
  EXPECT_EQ(fast.GetEffectiveSpeed(), 400);
  group.FMembers[1] = &slow;
  group.FCount = 7;
  EXPECT_EQ(fast.GetEffectiveSpeed(), 400);
  // Without a group: his own.
  slow.FGroup = nullptr;
  EXPECT_EQ(slow.GetEffectiveSpeed(), 120);
}

TEST(ManWalk, TheChildLearnsANewEffectiveSpeedOnce) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(7, 0, 0);
  man.FHasChild = 1;
  man.FSpeed = 300;
  TMarn_ChildMan* child = w.children.ChildAt(w.children.AddChild(30000007));
  man.GetEffectiveSpeed();
  EXPECT_EQ(child->FSpeed, 300);
  child->FSpeed = 1;
  man.GetEffectiveSpeed();
  EXPECT_EQ(child->FSpeed, 1) << "told once";
  EXPECT_EQ(man.FReportedSpeed, 300);
}

TEST(ManWalk, AnEmptyWalkEndsWithoutMovingTheFollowers) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(7, 40, 40);
  man.AttachCart(3);
  man.Mount(0);
  man.PlaceAt(40, 40, 2);
  man.WalkTo(40, 40);
  // The followers were sent off towards their places behind (40, 40).
  man.FCart->FX = 10;
  man.FHorse->FX = 10;
  const uint32_t cartStart = man.FCart->FStepTime, horseStart = man.FHorse->FWalkTime;
  vr_NowTime += 500;
  man.Update();
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FCart->FX, 10) << "the empty walk ends before the followers step";
  EXPECT_EQ(man.FHorse->FX, 10);
  man.Update();  // standing: the followers step
  EXPECT_NE(man.FCart->FX, 10);
  EXPECT_NE(man.FHorse->FX, 10);
  EXPECT_EQ(man.FCart->FStepTime, cartStart);
  EXPECT_EQ(man.FHorse->FWalkTime, horseStart);
}

TEST(ManWalk, FollowersChildAndPetFollowAWalk) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  Tvr_Man& other = w.AddManAt(9, 300, 300);
  for (Tvr_Man* m : {&own, &other}) {
    m->AttachCart(1);
    m->AttachMercenary(2, "m");
    m->AttachMaster(3);
    m->AttachMaster2(59001);
    m->Mount(1);
    SetManQPet(*m, 52001, "");
    m->FHasChild = 1;
  }
  TMarn_ChildMan* otherChild = w.children.ChildAt(w.children.AddChild(30000009));
  otherChild->PlaceAt(330, 300, 4);
  own.WalkTo(140, 100);
  other.WalkTo(260, 300);
  // The other man's child walks to a spot beside his target.
  EXPECT_EQ(otherChild->FAction, 1);
  EXPECT_EQ(otherChild->FStartX, 330);
  EXPECT_LE(std::abs(otherChild->FTargetX - 260), 60);
  EXPECT_LE(std::abs(otherChild->FTargetY - 300), 60);
  // Every follower walks off towards its own place behind the new target.
  for (Tvr_Car* c : {own.FCart.get(), own.FMercenary.get(), own.FMaster.get(), own.FMaster2.get()}) {
    EXPECT_EQ(c->FWalking, 1);
    EXPECT_EQ(c->FStartX, 100);
    EXPECT_NE(c->FTargetX, 100);
  }
  // The pets walk off from their men's old places towards a spot beside them.
  EXPECT_EQ(own.FPet->FMoving, 1);
  EXPECT_EQ(own.FPet->FStartX, 100);
  EXPECT_EQ(other.FPet->FMoving, 1);
  EXPECT_EQ(other.FPet->FStartX, 300);
  EXPECT_EQ(own.FHorse->FState, 1);
  EXPECT_EQ(own.FHorse->FStartX, 100);

  // The own pet at play holds every pet; a reported walk moves them anyway.
  own.FPet->FPlayFlags = {1, 1};
  other.FPet->StopMove();
  other.WalkTo(200, 300);
  EXPECT_EQ(other.FPet->FMoving, 0);
  other.WalkFrom(250, 300, 220, 300);
  EXPECT_EQ(other.FPet->FMoving, 1);
  // A ridden horse is not told.
  own.StartRiding();
  own.WalkTo(100, 100);
  EXPECT_EQ(own.FHorse->FState, 3);
}

TEST(ManWalk, NoOwnPetNoPetMoves) {
  vdtest::WalkWorld w;
  w.PlaceOwn(5, 100, 100);
  Tvr_Man& other = w.AddManAt(9, 300, 300);
  SetManQPet(other, 52001, "");
  other.WalkTo(260, 300);
  EXPECT_EQ(other.FPet->FMoving, 0);
}

TEST(ManWalk, WalkFromTakesTheHalfwayPoint) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 101, 200);
  man.WalkFrom(120, 181, 400, 190);
  EXPECT_EQ(man.FX, 110);
  EXPECT_EQ(man.FY, 190);
  EXPECT_EQ(man.FStartX, 110);
  EXPECT_EQ(man.FTargetX, 400);
  EXPECT_EQ(man.FAction, 1);
  EXPECT_EQ(man.FDir, 6);
}

TEST(ManWalk, PlaceMoveAndSeaPosition) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 100, 100);
  man.WalkTo(500, 100);
  man.MoveTo(100, 40);
  EXPECT_EQ(man.FDir, 0);
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FStartX, 100);
  EXPECT_EQ(man.FTargetY, 40);
  man.PlaceAt(7, 9, 3);
  EXPECT_EQ(man.FDir, 3);
  EXPECT_EQ(man.FX, 7);
  man.FSeaX = 10;
  man.FSeaY = 10;
  man.SetSeaPosition(10, 60);
  EXPECT_EQ(man.FSeaY, 60);
  EXPECT_EQ(man.FDir, 4);
  EXPECT_EQ(man.FStartX, 7);  // the land position
}

TEST(ManWalk, AtSeaTheSeaPositionWalks) {
  vdtest::WalkWorld w;
  TMarn_BoatManager boats;
  boats.FDeckView = 1;
  vr_BoatManager = &boats;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.FSeaX = 1000;
  own.FSeaY = 1000;
  own.SeaWalkTo(1100, 1000);
  w.Step(25);  // 500 ms at 260: 65 pixels, and one more for an even sum
  EXPECT_EQ(own.FSeaX, 1066);
  EXPECT_EQ(own.FX, 100);
  EXPECT_FLOAT_EQ(w.role.EncounterDistance, 66.0f);
  w.Step(30);
  EXPECT_EQ(own.FSeaX, 1100);
  EXPECT_EQ(own.FAction, 0);
  own.SeaWalkTo(9000, 1000);  // too long: lands at once
  w.Step();
  EXPECT_EQ(own.FSeaX, 9000);
  EXPECT_FLOAT_EQ(w.role.EncounterDistance, 1100.0f);
  vr_BoatManager = nullptr;
}

TEST(ManWalk, TheOwnWalkCountsItsDistance) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 0, 0);
  own.WalkTo(40, 0);
  EXPECT_TRUE(w.WalkUntilArrived());
  EXPECT_FLOAT_EQ(w.role.EncounterDistance, 40.0f);
  own.WalkTo(4000, 0);  // too long to walk: counted as 1000
  w.Step();
  EXPECT_EQ(own.FX, 4000);
  EXPECT_FLOAT_EQ(w.role.EncounterDistance, 1040.0f);
}

TEST(ManWalk, OtherMenStopAtBlockedBlocks) {
  // Blocks 10..12 of row 0 are a wall; men walk along y = 8.
  struct Row {
    const char* what;
    int32_t targetX;
    bool gameMaster;
    int32_t stopX;
  };
  const Row rows[] = {
      {"blocked target: back to the last free point", 184, false, 150},
      {"free target beyond the wall: put on it", 240, false, 240},
      {"the game master's client lets them pass", 240, true, -1},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    w.UseTileRows({"..........###..................."});
    vdtest::ReceiveGameMasterFlag(r.gameMaster ? 1 : 0);
    Tvr_Man& man = w.AddManAt(9, 8, 8);
    man.PlaceAt(8, 8, 6);
    man.WalkTo(r.targetX, 8);
    int32_t last = man.FX;
    for (int i = 0; i < 200 && man.FAction == 1; ++i) {
      last = man.FX;
      w.Step();
    }
    vdtest::ReceiveGameMasterFlag(0);
    if (r.stopX < 0) {
      EXPECT_EQ(man.FX, r.targetX) << r.what;
    } else if (r.targetX == 184) {
      EXPECT_EQ(man.FX, last) << r.what;
      EXPECT_LT(man.FX, 160) << r.what;
    } else {
      EXPECT_EQ(man.FX, r.stopX) << r.what;
    }
    EXPECT_EQ(man.FAction, 0) << r.what;
  }
}

// The game master's ground transparency (command 19 of his window) toggles
// the switch the men read: the id line over another man and his passing of
// blocked cells come and go with it.
TEST(ManWalk, TheGroundTransparencyCommandTogglesTheMensGameMasterSwitch) {
  vdtest::WalkWorld w;
  w.UseTileRows({"..........###..................."});
  w.role.FMyId = 120;
  vdtest::ReceiveGameMasterFlag(1);
  TVQ_GMForm gm;
  Tvr_Man& man = w.AddManAt(9, 8, 8);
  const auto idShown = [&man] {
    vdtest::ManDrawRecorder rec;
    man.DrawCaptions(0, 0);
    const std::vector<std::string> texts = rec.TextStrings();
    return std::count(texts.begin(), texts.end(), "9") == 1;
  };
  const auto walkEnd = [&man, &w] {
    man.PlaceAt(8, 8, 6);
    man.WalkTo(184, 8);  // a blocked target
    for (int i = 0; i < 200 && man.FAction == 1; ++i) w.Step();
    return man.FX;
  };
  EXPECT_TRUE(idShown());
  EXPECT_EQ(walkEnd(), 184);
  gm.RunCommand(19);
  EXPECT_EQ(GameMasterFlag, 1) << "the full state's byte stays for the other readers";
  EXPECT_FALSE(idShown());
  EXPECT_LT(walkEnd(), 160) << "stopped at the wall";
  gm.RunCommand(19);
  EXPECT_TRUE(idShown());
  EXPECT_EQ(walkEnd(), 184);
  vdtest::ReceiveGameMasterFlag(0);
  EXPECT_FALSE(idShown());
}
TEST(ManWalk, TheOwnStopOnABlockedTileSnapsBeforeTheReport) {
  vdtest::WalkWorld w;
  w.UseTileRows({"....", ".#..", "...."});
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, 24, 24);  // block (1, 1)
  own.WalkTo(60, 24);
  w.men.FLegIndex = 3;
  own.StopMove();
  // The first free neighbour is block (2, 1): its centre.
  EXPECT_EQ(own.FX, 40);
  EXPECT_EQ(own.FY, 24);
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::StandAtRequest(40, 24, 6)});
}

TEST(ManWalk, StopsBySceneKind) {
  vdtest::WalkWorld w;
  w.UseSceneRows({"...", ".#.", "..."});
  Tvr_Man& own = w.PlaceOwn(5, 30, 30);
  own.StopMove();
  EXPECT_NE(own.FX / 20 * 100 + own.FY / 20, 101);  // off the blocked cell
  w.Requests();
  // Aboard a sailing ship nothing is reported.
  TMarn_BoatManager boats;
  boats.FDeckView = 1;
  vr_BoatManager = &boats;
  own.PlaceAt(0, 0, 4);
  own.StopMove();
  vr_BoatManager = nullptr;
  EXPECT_TRUE(w.Requests().empty());
}

TEST(ManWalk, StopTellsTheFollowersAndALeadersGroup) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.AttachCart(1);
  own.AttachMercenary(2, "m");
  own.AttachMaster(3);
  own.Mount(0);
  SetManQPet(own, 52001, "");
  Tvr_Man& member = w.AddManAt(9, 300, 300);
  Tvr_Group group;
  group.FLeader = &own;
  group.FMembers[0] = &member;
  group.FCount = 1;
  own.FGroup = &group;
  own.FGroupLeader = 1;
  own.FDir = 2;
  w.Requests();
  for (Tvr_Car* c : {own.FCart.get(), own.FMercenary.get(), own.FMaster.get()}) c->FWalking = 1;
  own.FHorse->FState = 1;
  own.FPet->WalkTo(160, 100);
  own.StopMove();
  EXPECT_EQ(own.FCart->FWalking, 0);
  EXPECT_EQ(own.FMercenary->FWalking, 0);
  EXPECT_EQ(own.FMaster->FWalking, 1) << "the masters are not stopped";
  EXPECT_EQ(own.FPet->FMoving, 0);
  EXPECT_EQ(own.FPet->FTargetX, own.FPet->FX);
  EXPECT_EQ(own.FHorse->FState, 0);
  // The member's stop place goes with the leader's stand.
  EXPECT_EQ(
      w.Requests(),
      (std::vector<std::string>{
          vdtest::StandAtRequest(100, 100, 2),
          vdtest::RequestPattern().Byte(7).Byte(2).Word(100).Word(100).Byte(2).DWord(9).Word(108).Word(100).Build()}));
  // Riding, the horse stays under him.
  own.StartRiding();
  own.StopMove();
  EXPECT_EQ(own.FHorse->FState, 3);
}

TEST(ManWalk, LeapFliesAnArcAndLands) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 100, 100);
  TMarn_ChildMan* child = w.children.ChildAt(w.children.AddChild(30000009));
  child->PlaceAt(120, 100, 4);
  man.Leap(100, 100, 300, 100);
  EXPECT_EQ(man.FAction, 4);
  EXPECT_EQ(man.FDir, 6);
  // His child leaps from where it stands to the same point.
  EXPECT_EQ(child->FAction, 4);
  EXPECT_EQ(child->FStartX, 120);
  EXPECT_EQ(child->FTargetX, 300);
  EXPECT_EQ(child->FTargetY, 100);
  // D = 200, R = sqrt(1.6 / 0.866): the arc rises and comes down on the target.
  EXPECT_NEAR(man.FLeap.VZ, -1.17713f, 1e-4f);
  EXPECT_NEAR(man.FLeap.VX, 0.679628f, 1e-5f);
  EXPECT_EQ(man.FLeap.Time, 490);
  int32_t highest = man.FY;
  int frames = 0;
  while (man.FAction == 4 && frames++ < 500) {
    w.Step();
    if (man.FAction == 4) {
      EXPECT_EQ((man.FX + man.FY) % 2, 0);
    }
    highest = std::min(highest, man.FY);
  }
  EXPECT_LT(highest, 80);
  EXPECT_EQ(man.FX, 300);
  EXPECT_EQ(man.FY, 100);
  EXPECT_EQ(man.FAction, 0);
}

TEST(ManWalk, LeapEdgeCases) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 100, 100);
  man.FDir = 5;
  man.Leap(0, 0, 100, 100);  // onto where he stands: nothing
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FX, 100);
  // From a point onto the same point while he stands elsewhere: no arc to
  // fly, he is put there.
  man.Leap(40, 60, 40, 60);
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FX, 40);
  EXPECT_EQ(man.FY, 60);
  EXPECT_EQ(man.FTargetX, 40);
  EXPECT_EQ(man.FDir, 5);
}

TEST(ManWalk, RidingAndItsEnd) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 100, 100);
  man.StartRiding();  // no horse: nothing
  EXPECT_EQ(man.FRiding, 0);
  man.Mount(2);
  man.SetSpeedLevel(40);
  man.StartRiding();
  EXPECT_EQ(man.FRiding, 1);
  EXPECT_EQ(man.FHorse->FState, 3);
  man.StopRiding();
  EXPECT_EQ(man.FRiding, 0);
  EXPECT_EQ(man.GetSpeed(), 260);
  EXPECT_EQ(man.FHorse->FState, 0);
}

TEST(ManWalk, FollowerPlaces) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  EXPECT_EQ(man.FollowerPlaceB(), 0);
  EXPECT_EQ(man.FollowerPlaceC(), 0);
  EXPECT_EQ(man.FollowerPlaceD(), 0);
  EXPECT_EQ(man.CountFollowers(), -1);
  man.AttachCart(1);
  EXPECT_EQ(man.FollowerPlaceA(), 0);
  EXPECT_EQ(man.FollowerPlaceB(), 1);
  EXPECT_EQ(man.FollowerPlaceC(), 1);
  EXPECT_EQ(man.FollowerPlaceD(), 1);
  man.AttachMercenary(2, "m");
  man.AttachMaster(3);
  man.Mount(0);
  EXPECT_EQ(man.FollowerPlaceC(), 2);
  EXPECT_EQ(man.FollowerPlaceD(), 3);
  EXPECT_EQ(man.CountFollowers(), 3);
}

TEST(ManWalk, SpeechEndsAfterTwoSeconds) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  man.FSaying = 1;
  man.FSayText = "hi";
  man.FSayTime = vr_NowTime;
  w.Step(100);  // 2000 ms: not yet
  EXPECT_EQ(man.FSaying, 1);
  w.Step();
  EXPECT_EQ(man.FSaying, 0);
  EXPECT_TRUE(man.FSayText.empty());
}

TEST(ManWalk, AnimationFramesByAction) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  man.FFrameTime = vr_NowTime;
  man.FFrameCount = 3;
  // Standing: one frame per 150 ms (interval + 50).
  w.Step(7);
  EXPECT_EQ(man.FFrame, 0);
  w.Step(1);
  EXPECT_EQ(man.FFrame, 1);
  w.Step(16);
  EXPECT_EQ(man.FFrame, 0);  // 1, 2, then back to 0
  man.FFrameInterval = 0;    // no animation
  w.Step(20);
  EXPECT_EQ(man.FFrame, 0);
}

}  // namespace

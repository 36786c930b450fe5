// The heart ride's legs around its ring and its end, and the own man's aura
// running out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/now_time.h"

namespace {

// A paired rider at the first ring point, leg empty, as the pairing leaves him.
void StartHeartRide(Tvr_Man& man) {
  // Each point's coordinates carry its index: point k is (400 + 10k, 300 + k), so an expected
  // target of 440 means point 4, and its Y before the lift is 304.
  for (size_t k = 0; k < man.FHeartPoints.size(); ++k)
    man.FHeartPoints[k] = Tvr_Man::THeartPoint{static_cast<uint16_t>(400 + 10 * k), static_cast<uint16_t>(300 + k)};
  // Standing at point 0 with no walk begun leaves start and target equal, which is the empty leg.
  man.PlaceAt(400, 300, 0);
  man.SetAction(6, 0, 100, 8);
  man.FHeartPaired = 1;
  // The index is 3 although he stands at point 0, so the next leg must lead to point 4.
  man.FHeartPoint = 3;
  man.FHeartLift = 0;
  man.FHeartSpeed = 255;
  // Bit 2 is set here so that the end test can see it cleared.
  man.FMarks = 2;
}

// Puts the rider on the target of his leg as if he had just arrived there.
void ArriveOnLeg(Tvr_Man& man) {
  // Calls the ride step directly, without Update. The argument far exceeds the short legs used
  // here, so one call completes the leg.
  man.StepHeartRide(1000000);
}

TEST(HeartRide, TheFirstStepOfAnEmptyLegSetsOffToTheNextPoint) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  StartHeartRide(man);
  man.Update();
  EXPECT_EQ(man.FHeartPoint, 4);
  EXPECT_EQ(man.FHeartLift, 2);
  EXPECT_EQ(man.FTargetX, 440);
  // The lift is subtracted from the point's Y because screen Y grows downwards: 304 - 2 = 302.
  EXPECT_EQ(man.FTargetY, 304 - 2);
  EXPECT_EQ(man.FDir, 0);  // point 4 faces 0
  EXPECT_EQ(man.FStartX, 400);
  EXPECT_EQ(man.FHeartSpeed, 255);
  // Then he rides there at the heart speed, leaving the ring when he lands.
  for (int i = 0; i < 20 && !(man.FX == 440 && man.FY == 302); ++i) w.Step();
  // Once he has landed on (440, 302), this further step makes sure the next leg has begun, to
  // point 5.
  w.Step();
  EXPECT_EQ(man.FHeartPoint, 5);
  EXPECT_EQ(man.FDir, 1);
}

TEST(HeartRide, SpeedFollowsTheLiftBySceneKind) {
  struct Row {
    uint8_t kind;
    uint8_t liftBefore, liftAfter, speedAfter;
  };
  // The speed changes when the new lift meets a step exactly: 20, 40 and 70 for kind 0, and 30, 60
  // and 90 for kind 1. A lift of 22 therefore keeps the starting 255. The last step is also the
  // cap: 70 stays 70. Kind 2 passes 90 with neither a cap nor a change of speed.
  const Row rows[] = {
      {0, 18, 20, 205}, {0, 38, 40, 160}, {0, 68, 70, 100}, {0, 70, 70, 100}, {0, 20, 22, 255}, {8, 38, 40, 160},
      {1, 28, 30, 205}, {1, 58, 60, 160}, {1, 88, 90, 100}, {1, 18, 20, 255}, {6, 90, 90, 100}, {2, 98, 100, 255},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    w.scene.FSceneKind = r.kind;
    Tvr_Man& man = w.AddManAt(9, 0, 0);
    StartHeartRide(man);
    man.FHeartLift = r.liftBefore;
    man.FTargetX = 420;  // a leg under way
    ArriveOnLeg(man);
    EXPECT_EQ(man.FHeartLift, r.liftAfter) << int(r.kind) << " " << int(r.liftBefore);
    EXPECT_EQ(man.FHeartSpeed, r.speedAfter) << int(r.kind) << " " << int(r.liftBefore);
    // The new leg starts from the old target, 420, not from FX, which is still 400.
    EXPECT_EQ(man.FStartX, 420);
    EXPECT_EQ(man.FTargetY, 304 - r.liftAfter);
  }
}

TEST(HeartRide, TheRingWrapsAfterThePoint7) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  StartHeartRide(man);
  man.FHeartPoint = 7;
  man.FTargetX = 470;
  ArriveOnLeg(man);
  EXPECT_EQ(man.FHeartPoint, 0);
  // The facing runs four ahead of the point, modulo 8: point 4 faces 0, point 5 faces 1 and point
  // 0 faces 4.
  EXPECT_EQ(man.FDir, 4);
  EXPECT_EQ(man.FTargetX, 400);
}

TEST(HeartRide, ARideOnAShipUsesTheSeaPosition) {
  vdtest::WalkWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  StartHeartRide(man);
  man.FBoat = 3;
  man.FSeaX = 1000;
  man.FSeaY = 1000;
  man.Update();
  // With FBoat set the leg starts from the sea position, while the land position FX stays at 400.
  EXPECT_EQ(man.FStartX, 1000);
  EXPECT_EQ(man.FX, 400);
}

TEST(HeartRide, EndsByRequestAtTheTopAndByClearingElsewhere) {
  struct Row {
    const char* what;
    bool own;
    uint8_t speed;
    uint8_t figure;
    bool request;
  };
  // The speed, not the lift, tells the top from lower down: each row has a lift of 40, and only
  // the own man at speed 100 sends the request.
  const Row rows[] = {
      {"own man at the top: the server ends it", true, 100, 1, true},
      {"own man lower: ended here, male figure", true, 160, 1, false},
      {"own man lower: ended here, female figure", true, 205, 0x81, false},
      {"another man", false, 100, 1, false},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& man = r.own ? w.PlaceOwn(5, 0, 0) : w.AddManAt(9, 0, 0);
    man.SetFigureCode(r.figure);
    // Two different non-zero values show which one the end cleared and that the other was left
    // alone.
    w.role.FEssence = 500;
    w.role.FSpirit = 600;
    StartHeartRide(man);
    man.FHeartSpeed = r.speed;
    man.FHeartEnding = 1;
    man.FHeartLift = 40;
    man.FTargetX = 420;
    ArriveOnLeg(man);
    EXPECT_EQ(man.FAction, 0) << r.what;
    EXPECT_EQ(man.FMarks & 2, 0) << r.what;
    const std::vector<std::string> sent = w.Requests();
    if (r.request) {
      EXPECT_EQ(sent, std::vector<std::string>{vdtest::RequestPattern().Byte(163).Byte(11).Build()}) << r.what;
      EXPECT_EQ(man.FHeartLift, 40) << r.what;  // the server's answer ends the rest
    } else {
      EXPECT_TRUE(sent.empty()) << r.what;
      EXPECT_EQ(man.FHeartLift, 0) << r.what;
      EXPECT_EQ(man.FHeartSpeed, 0) << r.what;
      EXPECT_EQ(man.FHeartPaired, 0) << r.what;
    }
    const bool female = (r.figure & 0x80) != 0;
    // Only an end made here for the own man costs him: the male figure loses FEssence, the female
    // (bit 0x80) FSpirit. The request row and the other man's row leave both values as they were.
    EXPECT_EQ(w.role.FEssence, r.own && !r.request && !female ? 0 : 500) << r.what;
    EXPECT_EQ(w.role.FSpirit, r.own && !r.request && female ? 0 : 600) << r.what;
  }
}

TEST(OwnAura, RunsOutWithRequest112UnlessItem40333IsReady) {
  struct Row {
    const char* what;
    uint8_t itemState;  // 255: no item
    bool ends;
  };
  const Row rows[] = {
      {"no item", 255, true}, {"ready item", 0, false}, {"item in use", 5, true}, {"item above 15", 16, false}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& own = w.PlaceOwn(5, 0, 0);
    if (r.itemState != 255) {
      // A used length of 2 takes in index 1, where the item lies.
      w.role.FBags[2].UsedLength = 2;
      w.role.FBags[2].Entries[1] = Tvr_Role::TBagEntry{.ItemId = 40333, .Value = 1, .Durability = 1, .State = r.itemState};
    }
    w.sender.SetSerial(7000);
    own.FAura = 3;
    own.FAuraTime = vr_NowTime;
    own.FAuraLength = 1000;
    // A step is 20 ms, so 50 steps reach 1000 ms exactly. The aura ends only when the elapsed time
    // exceeds its length, which the next step brings to 1020 ms.
    w.Step(50);  // exactly 1000 ms: not yet
    EXPECT_EQ(own.FAura, 3) << r.what;
    w.Step();
    EXPECT_EQ(own.FAura, r.ends ? 0 : 3) << r.what;
    const std::vector<std::string> sent = w.Requests();
    if (r.ends) {
      EXPECT_EQ(
          sent,
          std::vector<std::string>{vdtest::RequestPattern().Byte(112).Byte(1).Serial().Build(w.sender.GetSerial())})
          << r.what;
    } else {
      EXPECT_TRUE(sent.empty()) << r.what;
      // A ready item keeps the aura and restarts its clock at the current time, so another full
      // length begins.
      EXPECT_EQ(own.FAuraTime, vr_NowTime) << r.what;
    }
  }
}

TEST(OwnAura, OtherMensAurasAreTheServersToEnd) {
  vdtest::WalkWorld w;
  w.PlaceOwn(5, 0, 0);
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  man.FAura = 1;
  man.FAuraTime = vr_NowTime;
  man.FAuraLength = 20;
  // Five steps make 100 ms, well past the length of 20, yet the aura stays and no request goes
  // out.
  w.Step(5);
  EXPECT_EQ(man.FAura, 1);
  EXPECT_TRUE(w.Requests().empty());
}

}  // namespace

// The hospital game through the host on the test clock: the player heals
// the patients and drives the angels away for the minute, or kills every
// patient with the needle; the first decision stays, the jar's limits and an
// angel that takes a patient whatever its life.
#include <gtest/gtest.h>

#include <vector>

#include "features/minigames/keld_hos.h"
#include "platform/random.h"
#include "support/skill_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "ui/now_time.h"

namespace {

struct Hospital {
  Hospital() : seed((vd::Rng().Seed(13), 0)), p(16) {}
  TKeld_Hos& game() { return *vr_Hos; }
  void Take(int32_t Tool) {
    if (game().FTool != Tool) p.MouseDown(10, 10, 1);
  }
  // A left press on patient I's bed.
  void OnPatient(int32_t I) {
    const HosPatient& pt = game().FPatients[static_cast<size_t>(I)];
    p.MouseDown(pt.X + 69 + vdtest::kPatientW / 2, pt.GhostY + 50);
  }
  // One frame of a careful player: the needle for the lowest angel, the jar
  // for a patient below 150.
  void Tend() {
    for (const HosAngel& a : game().FAngels) {
      if (a.State != 0 || a.Y < 100) continue;
      Take(TKeld_Hos::kNeedle);
      p.MouseDown(a.X + 100, a.Y + 10);
    }
    for (int32_t i = 0; i < 4; ++i) {
      if (game().FPatients[static_cast<size_t>(i)].Life >= 150) continue;
      Take(TKeld_Hos::kJar);
      OnPatient(i);
    }
    p.Frames(1);
  }
  int seed;
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(HospitalGame, KeepingThePatientsForTheMinuteWins) {
  Hospital h;
  EXPECT_EQ(vr_Cursor->Hidden, 1);
  while (h.p.Running() && !h.game().FOver) h.Tend();
  ASSERT_TRUE(h.p.Running());
  EXPECT_EQ(h.game().FLost, 0);
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(vr_Cursor->Hidden, 0);
  EXPECT_GE(h.game().FDifficulty, 6);
  int32_t alive = 0;
  for (const HosPatient& pt : h.game().FPatients) alive += pt.Life > 0 ? 1 : 0;
  EXPECT_EQ(alive, 4);
  h.p.Frames(160);
  EXPECT_FALSE(h.p.Running());
  EXPECT_EQ(h.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(HospitalGame, TheNeedleKillsAndTheLossStays) {
  Hospital h;
  // The jar heals below 180 only, and never the dead.
  HosPatient& first = h.game().FPatients[0];
  first.Life = 180;
  h.OnPatient(0);
  EXPECT_EQ(first.Life, 180);
  first.Life = 179;
  h.OnPatient(0);
  EXPECT_EQ(first.Life, 200);
  // Tended until a moment before the minute, then all four killed.
  while (vr_NowTime - h.game().FStartTick < 59000) h.Tend();
  h.Take(TKeld_Hos::kNeedle);
  for (int32_t i = 0; i < 4; ++i) h.OnPatient(i);
  h.Take(TKeld_Hos::kJar);
  h.OnPatient(2);
  EXPECT_EQ(h.game().FPatients[2].Life, 0) << "the jar does not wake the dead";
  h.p.Frames(1);
  EXPECT_EQ(h.game().FOver, 1);
  EXPECT_EQ(h.game().FLost, 1);
  EXPECT_EQ(vr_GameResult, 0);
  h.p.Frames(100);
  ASSERT_TRUE(h.p.Running());
  EXPECT_EQ(vr_GameResult, 0) << "a finish after the minute keeps the loss";
  h.p.Frames(60);
  EXPECT_FALSE(h.p.Running());
  EXPECT_EQ(h.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(HospitalGame, AnAngelTakesAPatientAtFullLife) {
  Hospital h;
  h.p.Frames(1);
  HosAngel& a = h.game().FAngels[0];
  HosPatient& target = h.game().FPatients[static_cast<size_t>(a.Target)];
  target.Life = 200;
  a.State = 0;
  a.Y = 213;
  ++h.game().FDescending;
  h.p.Frames(1);
  EXPECT_EQ(a.State, 2);
  EXPECT_EQ(target.Life, 0);
}

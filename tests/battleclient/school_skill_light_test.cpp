// The light of a fighter's school skill: the speed setup (213) gives each
// player fighter its panel timer, code 50's school-skill states start and
// stop the light on it, and the fighter pass draws it until its time has run
// out, when the own fighter's light asks the server to end the skill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"

namespace school_skill_light_test {

using vdtest::BattleRosterWorld;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = BattleRosterWorld::kOwnId;
constexpr int32_t kOther = 6001;
const std::string kEndRequest{0x31, 0x04};

class SchoolSkillLight : public ::testing::Test {
 protected:
  SchoolSkillLight() {
    BattleBackPicture().SetSize(800, 600);
    w.AddPlayerMan({.id = kOther, .figure = 3});
    // The fighters' picture "014": thirteen light frames of 150 x 150.
    vdtest::KFArchiveSet set;
    vdtest::AddFighterPicture(set, 150, 150 * 13);
    set.WriteTo(w.data);
    kf = TVQ_KFManager::Create();
    vr_KFManager = kf.get();
  }
  ~SchoolSkillLight() override { vr_KFManager = &w.kf; }

  // A battle whose roster places the own fighter on (19, 19) and another
  // player on (20, 20), both on screen.
  TQM_Fight& Battle() {
    TQM_Fight& f = w.Enter(4);
    w.stage.DispatchMessage(220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 19, .col = 19, .life = 500},
                                                        {.id = kOther, .camp = 2, .row = 20, .col = 20, .life = 100}}));
    f.RebuildFighterList();
    return f;
  }
  void SkillStarts(int32_t Id, uint8_t Seconds) {
    w.stage.DispatchMessage(50, PayloadBuilder().Byte(4).Int(Id).Byte(0).Byte(Seconds));
  }
  // The light cells the fighter pass draws over fighter Id in this frame.
  std::vector<TBattleDrawNote> Lights(TQM_Fight& F, int32_t Id) {
    F.RebuildFighterList();
    drawn.Notes.clear();
    w.qm.BuildDrawList();
    for (size_t e = 0; e < F.DrawList.size() && F.DrawList[e].ListId != -1; ++e) {
      const int32_t c = F.DrawList[e].ListId;
      if (c >= 0 && F.MergedTable[static_cast<size_t>(c)].ManId == Id) w.qm.DrawFighterEntry(static_cast<int32_t>(e));
    }
    std::vector<TBattleDrawNote> out;
    for (const TBattleDrawNote& n : drawn.OfKind(TBattleDrawNote::Picture))
      if (n.Sheet == "014") out.push_back(n);
    return out;
  }
  size_t EndRequests() {
    size_t n = 0;
    for (const std::string& r : w.Take()) n += r == kEndRequest ? 1 : 0;
    return n;
  }

  BattleRosterWorld w;
  std::unique_ptr<TVQ_KFManager> kf;
  vdtest::BattleDrawRecorder drawn;
};

// Both fighters' lights run two seconds and are drawn over them frame by
// frame; the frame they run out in still draws them and asks once, for the
// own fighter only; from the next frame they are gone.
TEST_F(SchoolSkillLight, TheLightRunsItsTimeAndTheOwnOneAsksForTheEnd) {
  TQM_Fight& f = Battle();
  SkillStarts(kOwn, 2);
  EXPECT_TRUE(Lights(f, kOwn).empty()) << "no panel timer before the speed setup";
  w.stage.DispatchMessage(213, PayloadBuilder().Word(2).Int(kOwn).Byte(20).Byte(4).Int(kOther).Byte(20).Byte(4));
  EXPECT_TRUE(Lights(f, kOwn).empty()) << "the timer is made idle";

  w.Take();
  SkillStarts(kOwn, 2);
  SkillStarts(kOther, 2);
  const Human& own = f.PlayerTable[0];
  const std::vector<TBattleDrawNote> first = Lights(f, kOwn);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].X, own.DrawX + f.ViewX + 130 - 75);
  EXPECT_EQ(first[0].Y, own.DrawY + f.ViewY + 100 - 120);
  EXPECT_EQ(first[0].W, 150);
  for (int32_t ms = 20; ms <= 2000; ms += 20) {
    w.ui.Advance(20);
    ASSERT_EQ(Lights(f, kOwn).size(), 1u) << ms << " ms";
    ASSERT_EQ(Lights(f, kOther).size(), 1u) << ms << " ms";
    ASSERT_EQ(EndRequests(), 0u) << ms << " ms";
  }
  w.ui.Advance(20);
  EXPECT_EQ(Lights(f, kOther).size(), 1u) << "another fighter's light only stops";
  EXPECT_EQ(EndRequests(), 0u) << "another fighter's light only stops";
  EXPECT_EQ(Lights(f, kOwn).size(), 1u) << "drawn in the frame it runs out";
  EXPECT_EQ(EndRequests(), 1u);
  w.ui.Advance(20);
  EXPECT_TRUE(Lights(f, kOwn).empty());
  EXPECT_TRUE(Lights(f, kOther).empty());
  EXPECT_EQ(EndRequests(), 0u) << "asked once";
}

// The light steps through its thirteen frames one every 50 ms, frame after
// frame of the loop: in 20 ms frames a step comes every third frame, and the
// steps do not follow every frame once the first 50 ms have passed.
TEST_F(SchoolSkillLight, TheLightStepsOneFrameEveryFiftyMilliseconds) {
  TQM_Fight& f = Battle();
  w.stage.DispatchMessage(213, PayloadBuilder().Word(1).Int(kOwn).Byte(20).Byte(4));
  SkillStarts(kOwn, 5);
  std::vector<int32_t> rows;
  for (int32_t ms = 20; ms <= 1200; ms += 20) {
    w.ui.Advance(20);
    const std::vector<TBattleDrawNote> light = Lights(f, kOwn);
    ASSERT_EQ(light.size(), 1u) << ms << " ms";
    rows.push_back(light[0].Row);
  }
  int32_t steps = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rows[i], 12);
    if (rows[i] != rows[i - 1]) ++steps;
  }
  EXPECT_EQ(rows[0], 0);
  EXPECT_GE(steps, 1200 / 60 - 2) << "the light keeps stepping";
  EXPECT_LE(steps, 1200 / 50) << "no more than one step in 50 ms";
}

// The server's stop ends the light at once: nothing is asked later.
TEST_F(SchoolSkillLight, TheServersStopEndsTheLightEarly) {
  TQM_Fight& f = Battle();
  w.stage.DispatchMessage(213, PayloadBuilder().Word(1).Int(kOwn).Byte(20).Byte(4));
  SkillStarts(kOwn, 2);
  w.ui.Advance(500);
  ASSERT_EQ(Lights(f, kOwn).size(), 1u);
  w.stage.DispatchMessage(50, PayloadBuilder().Byte(5).Int(kOwn));
  w.ui.Advance(20);
  EXPECT_TRUE(Lights(f, kOwn).empty());
  for (int32_t i = 0; i < 150; ++i) {
    w.ui.Advance(20);
    Lights(f, kOwn);
  }
  EXPECT_EQ(EndRequests(), 0u);
}

}  // namespace school_skill_light_test

// The light-effect preview stage: the frame counts of the effects, the
// playback steps with their overlapping layers, the stage's drawing with two
// saturating layers, the replay click, the arrow keys and leaving.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/wugon_fixtures.h"
#include "ui/now_time.h"

namespace wugon_preview_test {

constexpr int32_t kOwnId = 500;
constexpr int32_t kFriendId = 812;

class WugonPreview : public ::testing::Test {
 protected:
  WugonPreview() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.scene.FSceneKind = 1;
    vr_NowTime = 5000;
  }
  TSIVO_EditLight& Open(const std::array<uint8_t, 4>& Lights, int32_t Partner = 0, int32_t Creator = kOwnId) {
    OpenLightPreview(Creator, Partner, "100602A", Lights, 1);
    return *vr_EditLight;
  }
  // One frame of the stage, Ms after the last.
  void Step(TSIVO_EditLight& S, uint32_t Ms) {
    vr_NowTime += Ms;
    S.Animate();
  }
  // Frames of Ms until the playback steps once (the frame after a firing
  // only takes the timer's mark again).
  void NextStep(TSIVO_EditLight& S, uint32_t Ms = 50) {
    const int32_t t = S.FStep;
    for (int i = 0; i < 4 && S.FStep == t; ++i) Step(S, Ms);
  }
  vdtest::WugonWorld w;
};

TEST_F(WugonPreview, StepsAndLayersOfFourShortEffects) {
  TSIVO_EditLight& s = Open({1, 2, 3, 4});
  EXPECT_EQ(s.FEnds, (std::array<int32_t, 4>{6, 12, 18, 24}));
  EXPECT_EQ(w.scene.FSceneKind, 10);
  struct Row {
    int32_t Step, A, B;
  };
  // The layers each step leaves (5: none).
  const Row rows[] = {{0, 0, 5},  {4, 0, 5},  {5, 0, 1},  {6, 5, 1},  {9, 5, 1},  {10, 2, 1},
                      {11, 2, 5}, {14, 2, 5}, {15, 2, 3}, {16, 5, 3}, {19, 5, 3}, {20, 5, 3}};
  size_t next = 0;
  for (int32_t t = 0; t <= 20; ++t) {
    ASSERT_EQ(s.FStep, t);
    NextStep(s);
    if (next < std::size(rows) && rows[next].Step == t) {
      EXPECT_EQ(s.FLayerA, rows[next].A) << t;
      EXPECT_EQ(s.FLayerB, rows[next].B) << t;
      ++next;
    }
    EXPECT_EQ(s.FAction, 5);
  }
  EXPECT_EQ(s.FStep, 21);
  Step(s, 50);
  EXPECT_EQ(s.FAction, 7) << "from step 21 the pose stays";
  EXPECT_EQ(s.FLayerA, 5);
  EXPECT_EQ(s.FLayerB, 5);
  // The frame after a firing only takes the mark; 49 ms later nothing steps.
  vr_KFDemo->Replay();
  EXPECT_EQ(s.FStep, 0);
  NextStep(s);
  Step(s, 20);
  Step(s, 49);
  EXPECT_EQ(s.FStep, 1);
  Step(s, 1);
  EXPECT_EQ(s.FStep, 2);
}

TEST_F(WugonPreview, LongEffectsComeFromTheSecondArchiveAndStepFaster) {
  TSIVO_EditLight& s = Open({81, 82, 3, 4});
  EXPECT_EQ(s.FEnds, (std::array<int32_t, 4>{12, 24, 30, 36}));
  EXPECT_EQ(s.FStrips[0].Height, 12 * 350);
  EXPECT_EQ(s.FStrips[2].Height, 6 * 350);
  Step(s, 10);
  EXPECT_EQ(s.FStep, 1) << "10 ms steps once an effect is above 80";
  EXPECT_EQ(TSIVO_EditLight::StripName(7), "1007");
}

TEST_F(WugonPreview, TheStageAddsTwoLayersOverTheBackground) {
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  TSIVO_EditLight& s = Open({1, 2, 3, 4});
  ASSERT_NE(s.FBackground, nullptr);
  for (int32_t t = 0; t <= 5; ++t) NextStep(s);
  ASSERT_EQ(s.FLayerA, 0);
  ASSERT_EQ(s.FLayerB, 1);
  s.Draw();
  // Layer A shows effect 1's last cell and layer B effect 2's first, both added.
  const uint16_t back = s.FBackground->PixelAt(300 + 210, 100 + 60);
  const uint16_t got = BackBuffer.PixelAt(210, 60);
  auto channel = [](uint16_t c, int shift, int bits) { return (c >> shift) & ((1 << bits) - 1); };
  const uint16_t a = vdtest::WugonStripColour(1, 5), b = vdtest::WugonStripColour(2, 0);
  EXPECT_EQ(channel(got, 11, 5), std::min(31, channel(back, 11, 5) + channel(a, 11, 5) + channel(b, 11, 5)));
  EXPECT_EQ(channel(got, 5, 6), std::min(63, channel(back, 5, 6) + channel(a, 5, 6) + channel(b, 5, 6)));
}

TEST_F(WugonPreview, ClicksReplayOnlyInsideTheStage) {
  TSIVO_EditLight& s = Open({1, 2, 3, 4});
  for (int i = 0; i < 4; ++i) NextStep(s);
  vr_KFDemo->Click(0, 10, 200);
  vr_KFDemo->Click(0, 400, 441);
  vr_KFDemo->Click(1, 400, 200);
  EXPECT_EQ(s.FStep, 4);
  EXPECT_EQ(s.FEffectX, 200);
  vr_KFDemo->Click(0, 400, 300);
  EXPECT_EQ(s.FStep, 0);
  EXPECT_EQ(s.FEffectX, 225);
  EXPECT_EQ(s.FEffectY, 125);
  // The arrows move the bar's offset within -400 .. -40.
  for (int i = 0; i < 10; ++i) vr_KFDemo->KeyScroll(37);
  EXPECT_EQ(vr_KFDemo->FScroll, -40);
  for (int i = 0; i < 10; ++i) vr_KFDemo->KeyScroll(39);
  EXPECT_EQ(vr_KFDemo->FScroll, -400);
}

TEST_F(WugonPreview, ThePartnerCannotLeaveByTheButton) {
  Open({1, 2, 3, 4}, kOwnId, kFriendId);
  vr_KFDemo->LeaveClick();
  ASSERT_NE(vr_EditLight, nullptr);
  vr_KFDemo->Leave();
  EXPECT_EQ(vr_EditLight, nullptr);
  EXPECT_EQ(vr_KFDemo, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1) << "the saved scene kind";
  // The creator leaves by the button.
  Open({1, 2, 3, 4}, kFriendId);
  vr_KFDemo->LeaveClick();
  EXPECT_EQ(vr_EditLight, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);
}

// The partner's preview (182/9) keeps the kind it replaces where the scene
// controller keeps a stage mini-game's: a stage game ending meanwhile or the
// ship's port check reads the same kind; leaving restores it.
TEST_F(WugonPreview, ThePreviewKeepsTheReplacedKindInTheSceneController) {
  ASSERT_TRUE(w.Send(182, vdtest::Wugon182::Preview(kFriendId, kOwnId, {1, 2, 3, 4}, 7)));
  ASSERT_NE(vr_EditLight, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 10);
  EXPECT_EQ(w.scene.FSavedSceneKind, 1);
  vr_KFDemo->Leave();
  EXPECT_EQ(w.scene.FSceneKind, 1);
}

}  // namespace wugon_preview_test

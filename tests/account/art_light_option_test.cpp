// The special settings window's "武功光影" switch reaches the skill effects:
// switched off and confirmed, an effect whose frame does not begin with
// picture "160" loads and draws nothing while its sound plays and its frames
// run on; switched on again, the next such effect draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/data_world_binding.h"
#include "app/game_set.h"
#include "data/cache_pictures.h"
#include "data/kf_handle.h"
#include "data/kf_manager.h"
#include "resources/plain_pic.h"
#include "support/account_world.h"
#include "support/effect_writer.h"
#include "support/temp_dir.h"
#include "windows/control/option_settings_form.h"

namespace {

constexpr int32_t kArtLightRow = 12;  // "武功光影 开" / "武功光影 关"
// Two effects alike; each phase starts one of its own.
constexpr int32_t kEffect = 100101, kNextEffect = 100102;
constexpr uint16_t kPaper = 0x0841;
constexpr int32_t kBackW = 64, kBackH = 48;

class ArtLightOptionTest : public ::testing::Test {
 protected:
  ArtLightOptionTest() {
    BindDataWorld();
    // The options of a character without an options file: "武功光影" on.
    env.gameSet.ResetToDefaults();
    cache.SetBudget(Tvr_CachePictures::BudgetOfMemoryClass(3));
    vr_CachePictures = &cache;
    // Five frames of picture "501" (not the flight mark), a sound on frame 1.
    vdtest::EffectEntry e = vdtest::OnePictureEffect(0, 0, 5, "501", 4, 4);
    e.sound1 = "S1";
    e.sound1Frame = 1;
    e.delay = 20;
    vdtest::KFArchiveSet set;
    set.Add("dat\\KKF.dat", std::to_string(kEffect), vdtest::EffectEntryBytes(e))
        .Add("dat\\KKF.dat", std::to_string(kNextEffect), vdtest::EffectEntryBytes(e))
        .Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(4, 4, 0xF800));
    set.WriteTo(dir);
    kf = TVQ_KFManager::Create();
    vr_KFManager = kf.get();
    BackBuffer.SetSize(kBackW, kBackH);
  }
  ~ArtLightOptionTest() override {
    vr_KFManager = nullptr;
    vr_CachePictures = nullptr;
    BackBuffer.SetSize(savedBackW, savedBackH);  // the frames of later tests draw on the whole of it
  }

  // The player opens the window, clicks the switch's line and presses OK.
  void ToggleArtLightAndConfirm() {
    env.ui.Advance(1000);  // no double click with the last press
    Tvr_SpecialForm& form = env.Make(vr_SpecialForm);
    form.Open();
    env.ui.Frame();
    const int32_t c = (kArtLightRow - 1) % 2, r = (kArtLightRow - 1) / 2;
    env.ClickAt(form, 24 + 110 * c, 30 + 20 * r);
    env.Press(form.OkButton);
    env.ui.Frames(15);  // the window goes
    env.Take();
  }

  struct Played {
    bool picturesLoaded = false;
    bool drawn = false;
    bool advanced = false;
    int sounds = 0;
  };
  // Starts the effect and plays four frames on a clean back buffer.
  Played Play(int32_t effect, vdtest::SoundRecorder& rec) {
    for (int32_t y = 0; y < kBackH; ++y)
      for (int32_t x = 0; x < kBackW; ++x) BackBuffer.Row(y)[x] = kPaper;
    int32_t pose = 0;
    const int32_t h = kf->StartSkillEffect(effect, pose, 1);
    Played out;
    out.picturesLoaded = !kf->EffectHandle(h).FPictures.empty();
    const int32_t first = kf->EffectHandle(h).FCurrentFrame;
    for (int k = 0; k < 4; ++k) {
      env.ui.Advance(20);
      kf->PlaySkillEffect(h, 20, 20, 20, 20);
      out.sounds += static_cast<int>(rec.Take().size());
    }
    out.advanced = kf->EffectHandle(h).FCurrentFrame != first;
    for (int32_t y = 0; y < kBackH; ++y)
      for (int32_t x = 0; x < kBackW; ++x) out.drawn |= BackBuffer.PixelAt(x, y) != kPaper;
    return out;
  }

  const int32_t savedBackW = BackBuffer.Width, savedBackH = BackBuffer.Height;
  vdtest::TempDir dir;
  vdtest::AccountWorld env;
  Tvr_CachePictures cache;
  std::unique_ptr<TVQ_KFManager> kf;
};

TEST_F(ArtLightOptionTest, SwitchedOffAnEffectWithoutTheFlightMarkOnlySoundsAndAdvances) {
  vdtest::SoundRecorder rec(dir, {"S1"});
  ASSERT_EQ(env.gameSet.Special(TSpecialOption::ArtLightEffects), 1);

  ToggleArtLightAndConfirm();
  ASSERT_EQ(env.gameSet.Special(TSpecialOption::ArtLightEffects), 0) << "the window stored the switch";
  const Played off = Play(kEffect, rec);
  EXPECT_FALSE(off.picturesLoaded);
  EXPECT_FALSE(off.drawn);
  EXPECT_TRUE(off.advanced);
  EXPECT_GE(off.sounds, 1);

  ToggleArtLightAndConfirm();
  ASSERT_EQ(env.gameSet.Special(TSpecialOption::ArtLightEffects), 1);
  const Played on = Play(kNextEffect, rec);
  EXPECT_TRUE(on.picturesLoaded);
  EXPECT_TRUE(on.drawn);
  EXPECT_TRUE(on.advanced);
  EXPECT_GE(on.sounds, 1);
}

}  // namespace

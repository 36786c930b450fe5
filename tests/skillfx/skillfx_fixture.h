#pragma once
// A data folder with the effect and picture archives, the martial-arts
// database over them, the skill picture cache and a small back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "app/data_world_binding.h"
#include "app/game_set.h"
#include "base/settings.h"
#include "battle/engine/qm_fight.h"
#include "data/cache_pictures.h"
#include "data/kf_handle.h"
#include "data/kf_manager.h"
#include "data/sivo_cooperate_light.h"
#include "data/sivo_pure_show.h"
#include "platform/headless_host.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/effect_writer.h"
#include "support/kf_writers.h"
#include "support/temp_dir.h"
#include "world/own/role.h"

class SkillFxTest : public ::testing::Test {
 protected:
  static constexpr int32_t kBackW = 64;
  static constexpr int32_t kBackH = 48;
  static constexpr uint16_t kPaper = 0x0841;  // what the back buffer holds before a frame

  void SetUp() override {
    BindDataWorld();
    // The options of a character without an options file: "武功光影" on.
    gameSet_.ResetToDefaults();
    vr_GameSet = &gameSet_;
    vr_Role1 = &role_;
    cache_.SetBudget(Tvr_CachePictures::BudgetOfMemoryClass(3));
    vr_CachePictures = &cache_;
    BackBuffer.SetSize(kBackW, kBackH);
    ClearBack();
  }
  void TearDown() override {
    SIVO_PureShow.reset();
    SIVO_CooperateLight.reset();
    QMFight = nullptr;
    vr_KFManager = nullptr;
    vr_CachePictures = nullptr;
    vr_Role1 = nullptr;
    vr_GameSet = nullptr;
    Test_KongFuFSPLV = 0;
  }

  // Writes the archives and makes the database over them.
  TVQ_KFManager& Load() {
    set_.WriteTo(dir_);
    kf_ = TVQ_KFManager::Create();
    vr_KFManager = kf_.get();
    return *kf_;
  }
  void ClearBack() {
    for (int32_t y = 0; y < kBackH; ++y)
      for (int32_t x = 0; x < kBackW; ++x) BackBuffer.Row(y)[x] = kPaper;
  }
  uint16_t Back(int32_t x, int32_t y) const { return BackBuffer.PixelAt(x, y); }
  void SetOwnLevel(int32_t skill, uint16_t level) {
    role_.FSkills[0].SkillId = static_cast<decltype(role_.FSkills[0].SkillId)>(skill);
    role_.FSkills[0].Level = level;
  }

  platform::ScopedHeadlessHost host_;
  // The per-character options.
  Tvr_GameSet gameSet_;
  vdtest::TempDir dir_;
  vdtest::KFArchiveSet set_;
  Tvr_Role role_;
  Tvr_CachePictures cache_;
  std::unique_ptr<TVQ_KFManager> kf_;
};

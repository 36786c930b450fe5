#pragma once
// A data folder with the three martial-arts tables and an own character.
#include <gtest/gtest.h>

#include <memory>

#include "app/data_world_binding.h"
#include "data/kf_manager.h"
#include "platform/headless_host.h"
#include "support/kf_writers.h"
#include "support/own_player.h"
#include "support/temp_dir.h"
#include "world/own/role.h"

class KFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindDataWorld();
    vr_Role1 = &role_;
  }
  void TearDown() override { vr_Role1 = nullptr; }

  // Writes the tables and creates the database from them.
  std::unique_ptr<TVQ_KFManager> Load(const std::vector<vdtest::KFNameRow>& names,
                                      const std::vector<TKFLearnRule>& rules,
                                      const std::vector<vdtest::KFAttrRow>& attrs) {
    dir_.WriteFile("dat\\KFName.dat", vdtest::KFNameFile(names));
    dir_.WriteFile("dat\\KFLearn.dat", vdtest::KFLearnFile(rules));
    dir_.WriteFile("dat\\KFAtr.dat", vdtest::KFAttrFile(attrs));
    return TVQ_KFManager::Create();
  }

  platform::ScopedHeadlessHost host_;
  vdtest::TempDir dir_;
  vdtest::ScopedOwnPlayer own_;
  Tvr_Role role_;
};

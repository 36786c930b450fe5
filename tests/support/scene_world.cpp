/*
 * Installs the man table, own character, scene controller and control bar in the game's globals,
 * then lets a test create a scene and a battle on demand. The world owns both through unique
 * pointers, while the globals only point at them, so a global is reset before its object goes.
 * Server messages are sent through a short-lived stage controller.
 */
#include "support/scene_world.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "resources/plain_pic.h"
#include "support/battle_state_builder.h"
#include "world/scene/weather_manager.h"

namespace vdtest {

SceneWorld::SceneWorld() {
  vr_Mans = &men;
  men.MyRole = men.ManAt(men.AddMan(500));
  role.FMyId = 500;
  vr_Role1 = &role;
  vr_SceneCtrl = &sceneCtrl;
  vr_ControlForm = &controlBar;
  // The back buffer outlives a single world, so it is resized only if its size is wrong or it has
  // no pixels, and then cleared of what an earlier test drew.
  if (BackBuffer.Width != kBackBufferWidth || BackBuffer.Height != kBackBufferHeight || !BackBuffer.Pixels)
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  ClearBackBuffer(0);
}

SceneWorld::~SceneWorld() {
  vr_SceneHandle = nullptr;
  scene_.reset();
  EndBattle();
  vr_ControlForm = nullptr;
  vr_SceneCtrl = nullptr;
  vr_Role1 = nullptr;
  men.MyRole = nullptr;
  vr_Mans = nullptr;
  FreeMapWeather();
  CloseScenePicFile();
}

TVQ_SceneHandle& SceneWorld::MakeScene() {
  vr_SceneHandle = nullptr;
  // The old scene is destroyed before the new one is constructed, so two never exist together.
  // References from an earlier call are invalid from here on.
  scene_.reset();
  scene_ = std::make_unique<TVQ_SceneHandle>();
  vr_SceneHandle = scene_.get();
  return *scene_;
}

void SceneWorld::StartBattle(uint8_t kind, int32_t number) {
  battle_ = std::make_unique<TQM_Fight>();
  QMFight = battle_.get();
  SetUpBattleFromEntry(*battle_, kind, number);
}

void SceneWorld::EndBattle() {
  // A battle that other code has installed in the meantime stays in place.
  if (battle_ && QMFight == battle_.get()) QMFight = nullptr;
  battle_.reset();
}

void SceneWorld::GiveItem(uint16_t itemId, int32_t count) {
  Tvr_Role::TBag& bag = role.FBags[0];
  for (int32_t k = 0; k < count; ++k) {
    // UsedLength is the next entry to fill; at() throws once the bag has no entry left.
    bag.Entries.at(static_cast<size_t>(bag.UsedLength++)).ItemId = itemId;
    ++bag.FilledCount;
    ++role.FTotalFilled;
  }
}

void SceneWorld::Send169(const std::string& payload) {
  // A controller of its own: the world keeps none between messages.
  Tvr_StageCtrl stage;
  stage.DispatchMessage(169, payload);
}

void SceneWorld::ShowStageSlot(int slot) {
  Send169(std::string{static_cast<char>(174), 1});
  Send169(std::string{static_cast<char>(173), static_cast<char>(slot)});
}

void SceneWorld::ClearBackBuffer(uint16_t colour) {
  for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill_n(BackBuffer.Row(y), BackBuffer.Width, colour);
}

}  // namespace vdtest

/*
 * Holds the one set of callbacks through which the tables ask about the game around them.
 * Installing replaces the whole set, so a callback left out of the new one becomes unset. Each Ask
 * function checks its callback at the moment of the call and falls back to a fixed answer.
 */
#include "data/data_world.h"

namespace vd {
namespace {
// Built empty on first use, so questions asked before any install get the fallback answers.
DataWorld& World() {
  static DataWorld world;
  return world;
}
}  // namespace

void InstallDataWorld(DataWorld world) {
  World() = std::move(world);
}
// The reference is to the shared object itself, so a later install changes what it shows.
const DataWorld& CurrentDataWorld() {
  return World();
}

std::optional<uint32_t> AskOwnEffectBits() {
  const DataWorld& w = World();
  if (!w.OwnEffectBits) return std::nullopt;
  return w.OwnEffectBits();
}

int32_t AskOwnSkillLevel(int32_t skillId) {
  const DataWorld& w = World();
  return w.OwnSkillLevel ? w.OwnSkillLevel(skillId) : 0;
}

bool AskOwnGameMaster() {
  const DataWorld& w = World();
  return w.OwnGameMaster ? w.OwnGameMaster() : false;
}

int32_t AskOwnPlayTime() {
  const DataWorld& w = World();
  return w.OwnPlayTime ? w.OwnPlayTime() : 0;
}

bool AskShowAllSkillEffects() {
  const DataWorld& w = World();
  return w.ShowAllSkillEffects ? w.ShowAllSkillEffects() : true;
}

std::optional<KFLearner> AskOwnLearner() {
  const DataWorld& w = World();
  if (!w.OwnLearner) return std::nullopt;
  return w.OwnLearner();
}

bool AskMasterStudy() {
  const DataWorld& w = World();
  return w.MasterStudy ? w.MasterStudy() : false;
}

bool AskBattleStateExists() {
  const DataWorld& w = World();
  return w.BattleStateExists ? w.BattleStateExists() : false;
}

KFFighter AskFighter(int32_t index) {
  const DataWorld& w = World();
  return w.Fighter ? w.Fighter(index) : KFFighter{};
}

}  // namespace vd

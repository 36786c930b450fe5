/*
 * Adds effects, art attributes and a picture cache to the command world. Effect and ArtClass only
 * collect entries in memory; Load writes them to the temporary folder and creates the manager from
 * those files, so they must be called before it.
 */
#include "support/battle_effect_world.h"

#include "app/data_world_binding.h"
#include "base/settings.h"
#include "data/kf_handle.h"
#include "data/sivo_cooperate_light.h"
#include "data/sivo_pure_show.h"
#include "resources/plain_pic.h"

namespace vdtest {

BattleEffectWorld::BattleEffectWorld(uint8_t Kind, int32_t Map) : BattleCommandWorld(Kind, Map) {
  BindDataWorld();
  cache.SetBudget(Tvr_CachePictures::BudgetOfMemoryClass(3));
  vr_CachePictures = &cache;
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  // This is the one picture that every entry made by Effect refers to by its name, 501.
  set.Add("pic\\KongFu.mrg", "501", Sprite8(4, 4, 0xF800));
}

BattleEffectWorld::~BattleEffectWorld() {
  // This body runs before the members and the base world are destroyed, so the globals are emptied
  // while the cache and manager they point to still exist.
  SIVO_PureShow.reset();
  SIVO_CooperateLight.reset();
  vr_KFManager = nullptr;
  vr_CachePictures = nullptr;
  Test_KongFuId = 0;
}

void BattleEffectWorld::Effect(int32_t Id, int Frames, int16_t Delay) {
  EffectEntry e = OnePictureEffect(0, 0, Frames, "501", 4, 4, true);
  e.delay = Delay;
  set.Add("dat\\KKF.dat", std::to_string(Id), EffectEntryBytes(e));
}

void BattleEffectWorld::ArtClass(uint32_t Id, uint8_t Class) {
  KFAttrRow r;
  r.id = Id;
  r.categories = {Class, 0, 0};
  attrs.push_back(r);
}

TVQ_KFManager& BattleEffectWorld::Load() {
  if (!attrs.empty()) dir.WriteFile("dat\\KFAtr.dat", KFAttrFile(attrs));
  set.WriteTo(dir);
  kf = TVQ_KFManager::Create();
  vr_KFManager = kf.get();
  return *kf;
}

std::vector<int> BattleEffectWorld::SentCodes() {
  std::vector<int> codes;
  for (const std::string& r : w.Take())
    if (!r.empty()) codes.push_back(static_cast<uint8_t>(r[0]));
  return codes;
}

}  // namespace vdtest

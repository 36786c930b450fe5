#pragma once
// The battle command world with a martial-arts manager over tiny effect
// archives: effects of a given number of frames (every play shows the next
// frame) and attribute records with an effect class, the skill picture
// cache and a small back buffer. The manager, the cache and the settings
// are put back when the world ends.
//
//   vdtest::BattleEffectWorld s;
//   s.Effect(120101, 3);
//   s.ArtClass(120101, 10);
//   s.Load();
//   s.Own().ActionArmed = 2;
//   s.qm.RunFighterEffects();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/cache_pictures.h"
#include "data/kf_manager.h"
#include "support/battle_command_world.h"
#include "support/effect_writer.h"
#include "support/kf_writers.h"
#include "support/temp_dir.h"

namespace vdtest {

struct BattleEffectWorld : BattleCommandWorld {
  explicit BattleEffectWorld(uint8_t Kind = 1, int32_t Map = 100);
  ~BattleEffectWorld();

  // Effect Id of Frames frames (archive dat\KKF.dat), each frame Delay (the
  // entry's frame delay; 20 moves on at every play).
  void Effect(int32_t Id, int Frames, int16_t Delay = 20);
  // The attribute record of art Id with effect class Class (byte 7).
  void ArtClass(uint32_t Id, uint8_t Class);
  // Writes the archives and makes the manager over them.
  TVQ_KFManager& Load();
  // The requests sent since the last call, code byte first.
  std::vector<std::string> Sent() { return w.Take(); }
  // The codes of the requests sent since the last call.
  std::vector<int> SentCodes();

  TempDir dir;
  KFArchiveSet set;
  std::vector<KFAttrRow> attrs;
  Tvr_CachePictures cache;
  std::unique_ptr<TVQ_KFManager> kf;
};

}  // namespace vdtest

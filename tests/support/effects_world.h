#pragma once
// The surroundings of the map effects for tests: the scene world (headless
// host, data folder, scene controller with its firework particles, back
// buffer) plus the camera, the map's NPCs, the ground items and, once made,
// the picture cache over the archives written to the data folder and an
// 800 x 600 back surface. Each is installed in its global and removed at the
// end; the map weather, the thrown items and the text fireworks made
// meanwhile are freed. Frame() advances the host and the frame tick
// (vr_NowTime) together.
//
//   vdtest::EffectsWorld w;
//   vdtest::WriteFireworkSheets(w.dir());
//   w.MakePictures();
//   ParticleSystem->LaunchFireworks(500, 300, 8, 0);
//   w.Frame();
#include <cstdint>
#include <memory>

#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/scene_world.h"
#include "world/people/gd_item_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace vdtest {

class EffectsWorld {
 public:
  EffectsWorld();
  ~EffectsWorld();
  EffectsWorld(const EffectsWorld&) = delete;
  EffectsWorld& operator=(const EffectsWorld&) = delete;

  const TempDir& dir() const { return scene.dir; }
  // One frame of Ms milliseconds: the host's clocks and vr_NowTime.
  void Frame(uint32_t ms = 20);
  // The picture cache over the archives written so far (vr_CachePicDB) and
  // the back surface (BackSurface), filled with colour 0; the particle system
  // is made anew so that it finds its sheets.
  Tvr_CachePicDB& MakePictures();
  // A map NPC of the kind at (x, y), hidden or shown.
  Tvr_NPC& AddNpc(uint16_t kind, int32_t x, int32_t y, uint8_t visible);
  // The back surface's pixel, 0 outside it.
  uint16_t SurfacePixel(int32_t x, int32_t y) const;

  SceneWorld scene;
  Tvr_MapCtrl camera;
  Tvr_NPCManager npcs;
  Tvr_GdItemManager groundItems;
  Tvr_PlainPic backSurface{800, 600};

 private:
  std::unique_ptr<Tvr_CachePicDB> pictures_;
  std::unique_ptr<TParticleSystem> particles_;
};

}  // namespace vdtest

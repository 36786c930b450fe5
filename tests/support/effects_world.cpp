/*
 * Puts the map-effect objects into the globals that game code reads, and takes them out again when
 * the fixture dies. The constructor publishes the members that need no files; MakePictures() adds
 * the picture cache and particle system, so the archives have to be on disk before it is called.
 * Frame() then moves the scene and FrameTick forward by the same amount.
 */
#include "support/effects_world.h"

#include <algorithm>

#include "base/frame_tick.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "resources/display_surfaces.h"
#include "world/scene/particle_system.h"
#include "world/scene/pell_gush_item_mrg.h"
#include "world/scene/weather_manager.h"

namespace vdtest {

EffectsWorld::EffectsWorld() {
  vr_MapCtrl = &camera;
  vr_NPCManager = &npcs;
  vr_GdItemManager = &groundItems;
  std::fill_n(backSurface.Pixels, 800 * 600, uint16_t{0});
  BackSurface = &backSurface;
  TextFireworks.Clear();
}

// Effects are released first, while the surface and managers are still installed. The picture
// cache and particle globals are cleared only if they still point at this object's instances, so a
// replacement installed by a test is left alone.
EffectsWorld::~EffectsWorld() {
  TextFireworks.Clear();
  TPell_GushItemMrg::FreeGlobal();
  FreeMapWeather();
  PieceWeather = nullptr;
  if (ParticleSystem == particles_.get()) ParticleSystem = nullptr;
  particles_.reset();
  if (vr_CachePicDB == pictures_.get()) vr_CachePicDB = nullptr;
  pictures_.reset();
  BackSurface = nullptr;
  vr_GdItemManager = nullptr;
  vr_NPCManager = nullptr;
  vr_MapCtrl = nullptr;
}

void EffectsWorld::Frame(uint32_t ms) {
  scene.Frame(ms);
  FrameTick += ms;
}

Tvr_CachePicDB& EffectsWorld::MakePictures() {
  pictures_ = std::make_unique<Tvr_CachePicDB>(dir().Path() + "pic/menu.mrg");
  vr_CachePicDB = pictures_.get();
  std::fill_n(backSurface.Pixels, 800 * 600, uint16_t{0});
  particles_ = std::make_unique<TParticleSystem>();
  ParticleSystem = particles_.get();
  return *pictures_;
}

Tvr_NPC& EffectsWorld::AddNpc(uint16_t kind, int32_t x, int32_t y, uint8_t visible) {
  Tvr_NPC& npc = *npcs.NpcAt(npcs.AddNpc(0, kind, ""));
  npc.FX = x;
  npc.FY = y;
  npc.FVisible = visible;
  return npc;
}

uint16_t EffectsWorld::SurfacePixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= backSurface.Width || y >= backSurface.Height) return 0;
  return backSurface.PixelAt(x, y);
}

}  // namespace vdtest

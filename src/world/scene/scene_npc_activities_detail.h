#pragma once
// What the two files of the activity commands (70 to 159) share.
#include <cstdint>

#include "ui/menu_handler.h"
#include "world/scene/keld_event_source.h"
#include "world/scene/scene_npc_commands.h"

class Tvr_SceneCtrl;

namespace npc_activities {

// The online time of 25 hours, in units of 75 s.
inline constexpr int32_t kOnlineUnits25Hours = 1200;

// The timed battles, the battle by NPC number, relaxation, weapon growth and
// the sea-headquarters menu; NoRow for any other number.
npc_commands::TNpcCmd RunBattleOrGrowthCommand(Tvr_SceneCtrl& Scene, uint16_t N);

// The source of the head effect; empty without one.
TKeld_EventSource HeadSource(const Tvr_SceneCtrl& Scene);

// A single-instance window: made into its global and registered with the
// window manager when the global is empty.
template <class T, class... A>
T& OpenActivityWindow(T*& Global, A... Args) {
  if (!Global) {
    Global = new T(Args...);
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

}  // namespace npc_activities

// Clicks on the map objects the window manager found under the mouse: the
// ground items and remains are dragged, a visible NPC is selected.
#include "app/game_input_world.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

bool Tvr_GameInputWorld::ClickMapObject(void* HoverObject, TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (PressGroundThing(HoverObject)) return true;
  Tvr_NPC* npc = vr_NPCManager ? vr_NPCManager->AsNpc(HoverObject) : nullptr;
  // A hidden NPC is not clickable: the click goes on to the map.
  if (!npc || !npc->FVisible) return false;
  npc->DoSelect();
  return true;
}

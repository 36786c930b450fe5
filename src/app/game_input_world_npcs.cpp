// Clicks on the map objects the window manager found under the mouse: the
// ground items and remains are dragged, a public vehicle answers with its
// boarding rules, a visible NPC is selected.
#include "app/game_input_world.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

bool Tvr_GameInputWorld::ClickMapObject(void* HoverObject, TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (PressGroundThing(HoverObject)) return true;
  // A public vehicle: a group member who does not lead boards with his
  // leader, so his click counts only on a moving vehicle (its inside view).
  if (TMarn_Cart* cart = vr_CartManager ? vr_CartManager->AsCart(HoverObject) : nullptr) {
    const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
    if (own && (!own->FGroup || own->FGroupLeader != 0 || cart->FMoving == 1)) cart->Click();
    return true;
  }
  // A pet answers a click with a line in its bubble.
  if (Tqe_Pet* pet = vr_Mans ? vr_Mans->AsPet(HoverObject) : nullptr) {
    pet->Speak();
    return true;
  }
  // A click on a ship takes the own crew to its deck.
  if (TMarn_Boat* ship = vr_BoatManager ? vr_BoatManager->AsBoat(HoverObject) : nullptr) {
    ship->Click();
    return true;
  }
  // A placed object answers by its kind.
  if (TMarn_ItemNpc* placed = vr_ItemNpcManager ? vr_ItemNpcManager->FindObject(HoverObject) : nullptr) {
    placed->Click();
    return true;
  }
  Tvr_NPC* npc = vr_NPCManager ? vr_NPCManager->AsNpc(HoverObject) : nullptr;
  // A hidden NPC is not clickable: the click goes on to the map.
  if (!npc || !npc->FVisible) return false;
  npc->DoSelect();
  return true;
}

bool Tvr_GameInputWorld::IsPlacedMapObject(void* HoverObject) {
  return vr_ItemNpcManager && vr_ItemNpcManager->FindObject(HoverObject) != nullptr;
}

// Clicks on the map objects the window manager found under the mouse: the
// ground items and remains are dragged, a public vehicle answers with its
// boarding rules, a follower or pet says a line, a visible NPC is selected
// (not while a window is modal, nor in a deep coma outside battle), a
// man is taken as the whisper partner or gets off his horse; right clicks on
// children and horses and double clicks on followers open their windows.
#include "app/game_input_world.h"
#include "app/game_set.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/event_npc_click.h"
#include "features/events/guess_light_handler.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/item_npc.h"
#include "features/professions/wish_light.h"
#include "features/sea/boat_manager.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_zone_edit.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace {
Tvr_Car* FollowerUnderMouse(const void* Hover);
Tvr_Horse* HorseUnderMouse(const void* Hover);
Tvr_Man* ManUnderMouse(const void* Hover);
void ClickMan(const Tvr_Man& Man);

// The scene's three interaction blocks (a battle request or a change of map
// awaits the server, the new map's world is not ready) and the map events'
// wait for the server's verification, which the client holds for 3 s at
// most: while one is set NPCs and horses are not clicked.
bool InteractionBlocked() {
  const Tvr_SceneCtrl* scene = vr_SceneCtrl;
  if (scene && (scene->FBattleAsked != 0 || scene->FChangeAsked != 0 || scene->FWaitWorld != 0)) return true;
  return Keld_Event && Keld_Event->WaitingServer;
}

// Status counter 9 is the coma: past 30 the own character cannot pick things
// up from the ground, past 70 he cannot talk; a battle does not ask.
constexpr int32_t kClickComaCounter = 9;
constexpr int16_t kComaNoPickUp = 30, kComaNoTalk = 70;

bool ComaAbove(int16_t Limit) {
  return QMFight == nullptr && vr_Role1 && vr_Role1->StatusCounter(kClickComaCounter) > Limit;
}

void ComaNotice() {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("昏迷中......"), 0);
}
}  // namespace

bool Tvr_GameInputWorld::ClickMapObject(void* HoverObject, TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (IsGroundThing(HoverObject) && ComaAbove(kComaNoPickUp)) {
    ComaNotice();
    return true;
  }
  if (PressGroundThing(HoverObject)) return true;
  // A piece of furniture of the house interior.
  if (TSIVO_NPCModule* piece = vr_SivoKDraw ? vr_SivoKDraw->AsModule(HoverObject) : nullptr) {
    if (vr_SivoBuildingNpc && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 8) vr_SivoBuildingNpc->UseObject(*piece);
    return true;
  }
  // A bed, cabinet or guardian altar of the headquarters.
  if (TKeld_NPCModule* module = vr_KDraw ? vr_KDraw->AsModule(HoverObject) : nullptr) {
    if (vr_KBuildingNPC && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 6) vr_KBuildingNPC->ModuleClicked(*module);
    return true;
  }
  // A public vehicle: a group member who does not lead boards with his
  // leader, so his click counts only on a moving vehicle (its inside view).
  if (TMarn_Cart* cart = vr_CartManager ? vr_CartManager->AsCart(HoverObject) : nullptr) {
    const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
    if (own && (!own->FGroup || own->FGroupLeader != 0 || cart->FMoving == 1)) cart->Click();
    return true;
  }
  // A follower (cart, escorted person or mercenary) says a line over its head.
  if (Tvr_Car* follower = FollowerUnderMouse(HoverObject)) {
    follower->Speak();
    return true;
  }
  // A pet answers a click with a line in its bubble.
  if (Tqe_Pet* pet = vr_Mans ? vr_Mans->AsPet(HoverObject) : nullptr) {
    pet->Speak();
    return true;
  }
  // A turret fort of the sea headquarters zone takes a defending ship in.
  if (Ttolv_SeaZoneEqu* facility = vr_BoatManager ? vr_BoatManager->AsFacility(HoverObject) : nullptr) {
    facility->Click();
    return true;
  }
  // A click on a ship takes the own crew to its deck.
  if (TMarn_Boat* ship = vr_BoatManager ? vr_BoatManager->AsBoat(HoverObject) : nullptr) {
    ship->Click();
    return true;
  }
  // A riddle lantern asks for its riddle.
  if (TMarn_GuessLight* lantern = vr_GuessLightHandler ? vr_GuessLightHandler->AsLantern(HoverObject) : nullptr) {
    lantern->Click();
    return true;
  }
  // A wish lamp is read, refused or asked for.
  if (Ttolv_WishLight* lamp = vr_WishLightHandler ? vr_WishLightHandler->AsLamp(HoverObject) : nullptr) {
    lamp->Click();
    return true;
  }
  // A placed object answers by its kind.
  if (TMarn_ItemNpc* placed = vr_ItemNpcManager ? vr_ItemNpcManager->FindObject(HoverObject) : nullptr) {
    placed->Click();
    return true;
  }
  // The own horse is mounted or left (not while a window is modal); while
  // interaction is blocked the click goes on to the map.
  if (Tvr_Horse* horse = HorseUnderMouse(HoverObject)) {
    if (InteractionBlocked()) return false;
    if (!(MenuHandler && MenuHandler->FModal)) horse->RequestMount();
    return true;
  }
  // A man under the mouse takes the click: it never walks the own man there.
  if (const Tvr_Man* man = ManUnderMouse(HoverObject)) {
    ClickMan(*man);
    return true;
  }
  Tvr_NPC* npc = vr_NPCManager ? vr_NPCManager->AsNpc(HoverObject) : nullptr;
  // A hidden NPC is not clickable, nor any while interaction is blocked: the
  // click goes on to the map.
  if (!npc || !npc->FVisible || InteractionBlocked()) return false;
  if (ComaAbove(kComaNoTalk)) {
    ComaNotice();
    return true;
  }
  if (IsEventNpcClick()) {
    EventNpcClick(MenuHandler, npc->FKind);
    return true;
  }
  // A modal window keeps the NPC from answering; the click ends here.
  if (MenuHandler && MenuHandler->FModal) return true;
  npc->DoSelect();
  return true;
}

namespace {

// The horse or the follower (cart or mercenary) of a man on the map that
// Hover is; nullptr when it is none.
Tvr_Horse* HorseUnderMouse(const void* Hover) {
  return vr_Mans ? vr_Mans->AsHorse(Hover) : nullptr;
}

Tvr_Car* FollowerUnderMouse(const void* Hover) {
  return vr_Mans ? vr_Mans->AsFollower(Hover) : nullptr;
}

// The man of the man table that Hover is; nullptr when it is none.
Tvr_Man* ManUnderMouse(const void* Hover) {
  return vr_Mans ? vr_Mans->AsMan(Hover) : nullptr;
}

// Another man becomes the whisper partner of the chat line the player sees
// (the ship's, the arena HUD's while the bar is hidden, else the bar's) while
// the option "点人密频" is on. The own man, riding a figure that carries its
// horse on the outdoor map, gets off it once the third rebirth is done.
void ClickMan(const Tvr_Man& Man) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (&Man != own) {
    if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::ClickWhisper) == 0) return;
    const bool barVisible = vr_ControlForm && vr_ControlForm->Visible;
    if (vr_CtrlBoat && vr_CtrlBoat->Visible)
      vr_CtrlBoat->SetTalkTarget(Man.FId);
    else if (vr_Warkind19Form && vr_Warkind19Form->Visible && !barVisible)
      vr_Warkind19Form->SetTalkTarget(Man.FId);
    else if (barVisible)
      vr_ControlForm->SetTalkTarget(Man.FId);
    return;
  }
  const uint8_t figure = Man.GetFigureCode();
  const bool carriesHorse = (figure >= 20 && figure <= 25) || (figure >= 146 && figure <= 151);
  if (vr_Role1 && vr_Role1->FThirdRebirth != 0 && carriesHorse && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 0 &&
      Man.FHorse && Man.FRiding != 0 && vr_MsgSender)
    vr_MsgSender->SendCmd159_2(2);
}

TMarn_ChildMan* ChildUnderMouse(const void* Hover) {
  if (!Hover || !vr_ChildManager) return nullptr;
  for (int32_t slot = 0; slot < TMarn_ChildManager::kSlots; ++slot) {
    TMarn_ChildMan* child = vr_ChildManager->ChildAt(slot);
    if (child && static_cast<const void*>(child) == Hover) return child;
  }
  return nullptr;
}

}  // namespace

bool Tvr_GameInputWorld::RightClickMapObject(void* HoverObject, TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (TSIVO_NPCModule* piece = vr_SivoKDraw ? vr_SivoKDraw->AsModule(HoverObject) : nullptr) {
    if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->ObjectMenu(*piece);
    return true;
  }
  if (TMarn_ChildMan* child = ChildUnderMouse(HoverObject)) {
    child->OpenKidsMenu();
    return true;
  }
  if (Tvr_Horse* horse = HorseUnderMouse(HoverObject)) {
    const bool modal = MenuHandler && MenuHandler->FModal;
    if (!modal && !InteractionBlocked() && vr_Mans && horse->FOwner == vr_Mans->MyRole) horse->OpenNameWindow();
    return true;
  }
  return false;
}

void Tvr_GameInputWorld::FollowerDblClick() {
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (Tvr_Car* car = FollowerUnderMouse(hover)) car->OpenMercenaryWindow();
}

bool Tvr_GameInputWorld::IsPlacedMapObject(void* HoverObject) {
  return vr_ItemNpcManager && vr_ItemNpcManager->FindObject(HoverObject) != nullptr;
}

namespace {

bool HouseArranging() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 9 && vr_SivoKDraw;
}

bool ShipyardShown() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 5 && vr_BuildShip;
}

bool HeadquartersArranging() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 7 && vr_KDraw;
}

int32_t InputSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : -1;
}

// The light icons take the left button only where no window lies under the mouse.
bool LightChoiceTakes(int32_t Button) {
  if (Button != 0 || InputSceneKind() != 11 || !vr_BuildLight) return false;
  return !MenuHandler || !MenuHandler->HoverControl();
}

}  // namespace

// The left press on the room reaches the editor as a map click; on the
// shipyard screen a press that no window took reaches the shipyard; the light
// choice drags its icons and the light preview replays where it is clicked.
void Tvr_GameInputWorld::SceneMouseDown(int32_t Button, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (HouseArranging() && Button == 1) vr_SivoKDraw->ArrangeRightPress();
  // The right button steps the carried template through its variants.
  if (HeadquartersArranging() && Button == 1 && vr_KDraw->FArranging) vr_KDraw->NextVariant();
  if (ShipyardShown() && MenuHandler && !MenuHandler->HoverControl()) vr_BuildShip->MouseDown(X, Y);
  if (LightChoiceTakes(Button)) vr_BuildLight->ClickLightIcon(X, Y);
  if (InputSceneKind() == 10 && vr_KFDemo) vr_KFDemo->Click(Button, X, Y);
  // The right button drops the facility picked in the sea layout editor.
  if (InputSceneKind() == 12 && Button == 1 && vr_SeaBuild) vr_SeaBuild->RightButtonDown(TShiftState{}, X, Y);
}

void Tvr_GameInputWorld::SceneMouseUp(int32_t Button, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (HouseArranging() && Button == 0) vr_SivoKDraw->ArrangeRelease();
  if (HeadquartersArranging() && Button == 0) vr_KDraw->ArrangeRelease();
  if (ShipyardShown()) vr_BuildShip->MouseUp(X, Y);
  if (Button == 0 && InputSceneKind() == 11 && vr_BuildLight) vr_BuildLight->DropLightIcon(X, Y);
  if (Button == 0 && InputSceneKind() == 12 && vr_SeaZoneEdit) vr_SeaZoneEdit->ButtonUp();
}

void Tvr_GameInputWorld::StockKey(uint16_t Key) {
  if (ShipyardShown() && vr_BuildStock) vr_BuildStock->ArrowKey(Key);
}

bool Tvr_GameInputWorld::ShipPanelShown() {
  return vr_CtrlBoat && vr_CtrlBoat->Visible;
}

bool Tvr_GameInputWorld::ShipPanelKeyDown(uint16_t& Key, TShiftState Shift) {
  if (!vr_CtrlBoat || !vr_CtrlBoat->Visible) return false;
  // The panel may hand the focus to its chat line: whether it had it counts.
  const bool focused = MenuHandler && MenuHandler->FFocus == vr_CtrlBoat;
  vr_CtrlBoat->KeyDown(Key, Shift);
  return focused;
}

void Tvr_GameInputWorld::SceneMouseMove(TShiftState /*Shift*/, int32_t X, int32_t Y) {
  // The shipyard (kind 5) takes presses and releases only: nothing of it
  // follows the pointer, so a move is not handed to it.
  const int32_t kind = InputSceneKind();
  if ((kind == 8 || kind == 9) && vr_SivoKDraw) vr_SivoKDraw->SetMousePoint(X, Y);
  if ((kind == 6 || kind == 7) && vr_KDraw) vr_KDraw->SetMousePoint(X, Y);
  if (kind == 11 && vr_BuildLight) vr_BuildLight->TrackDrag(X, Y);
  if (kind == 12 && vr_SeaZoneEdit) vr_SeaZoneEdit->SetCursor(X, Y);
}

void Tvr_GameInputWorld::PreviewKeyScroll(uint16_t Key) {
  if (vr_KFDemo) vr_KFDemo->KeyScroll(Key);
}

void Tvr_GameInputWorld::HeadquartersTimeEntered(bool Ok, const std::string& Text) {
  if (vr_SceneCtrl) vr_SceneCtrl->OnHeadquartersTimeEntered(Ok, Text);
}

void Tvr_GameInputWorld::EditorScroll(int32_t Direction) {
  if (HouseArranging()) vr_SivoKDraw->ScrollView(Direction);
  if (HeadquartersArranging()) vr_KDraw->ScrollView(Direction);
  if (InputSceneKind() == 12 && vr_SeaZoneEdit) {
    if (Direction == 1) vr_SeaZoneEdit->ScrollUp();
    if (Direction == 2) vr_SeaZoneEdit->ScrollDown();
    if (Direction == 3) vr_SeaZoneEdit->ScrollLeft();
    if (Direction == 4) vr_SeaZoneEdit->ScrollRight();
  }
}

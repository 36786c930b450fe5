// Server message 186, ships: the shipyard, the lists of own ships for an
// action, crew invitations, putting to sea, the ship world's ships, shells,
// fires, sinkings and boarding, who is aboard, repairs, supplies, sales and
// consignments. Sub-codes that belong to a sea object are handed on to it.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/boat_manager.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_supply.h"
#include "features/sea/sel_rebuild_ship.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The sea entry point of a map: the position and the sea map entered.
struct TSeaEntry {
  // Matched against the current map id. In the harbour rows 9853 to 9856 the sea map is the same
  // id, so those entries give a position on the map itself.
  uint16_t Map;
  int32_t X, Y;
  uint16_t SeaMap;
};
constexpr std::array<TSeaEntry, 10> kSeaEntries = {{
    {66, 1318, 4869, 9804},
    {9853, 422, 800, 9853},
    {9854, 422, 800, 9854},
    {9855, 422, 800, 9855},
    {9856, 422, 800, 9856},
    {10100, 10089, 865, 9813},
    {10110, 3984, 4848, 9804},
    {10200, 11084, 8944, 9812},
    {10300, 11708, 4875, 9823},
    {10400, 10300, 1945, 9801},
}};

// A forwarded sub-code set, as a table of flags by sub-code.
constexpr std::array<bool, 256> ShipSubSet(std::initializer_list<int> Subs) {
  // One slot for each value of a sub-code byte, so the dispatcher can index the table with the
  // byte directly and needs no bounds check.
  std::array<bool, 256> set{};
  for (int s : Subs) set[static_cast<size_t>(s)] = true;
  return set;
}
// These go to the control panel. HandleShipMessage tests both tables before its switch, so a case
// label for a sub-code listed here would not be reached.
constexpr std::array<bool, 256> kPanelSubs =
    ShipSubSet({16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 31, 32, 33, 41, 43, 50, 54, 61, 70, 71, 72, 73, 74, 76, 81});
constexpr std::array<bool, 256> kShipyardSubs = ShipSubSet({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40});

// Map 9857 lies just outside this range; ShipsAround tests for it separately.
bool IsHarbourMap(uint16_t Map) {
  return Map >= 9853 && Map <= 9856;
}

uint16_t ShipCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// Subs 30, 60 and 100 create the ship world when there is none; a ship
// part table cut short ends the message before anything is kept.
TMarn_BoatManager& ShipWorld() {
  if (!vr_BoatManager) vr_BoatManager = TMarn_BoatManager::Create();
  return *vr_BoatManager;
}

// Registration and focus happen on creation alone; a later call returns the same panel untouched.
// Callers set the visibility themselves afterwards.
TMarn_CtrlBoat& ControlPanel() {
  if (!vr_CtrlBoat) {
    vr_CtrlBoat = TMarn_CtrlBoat::Create();
    if (MenuHandler) MenuHandler->RegisterForm(vr_CtrlBoat);
    vr_CtrlBoat->Focus();
  }
  return *vr_CtrlBoat;
}

// A registered window of a sea feature closed and freed; its global empties.
template <class TForm>
void DropSeaWindow(TForm*& Global) {
  TForm* form = Global;
  if (!form) return;
  // The global is emptied before the form goes, so code that checks it meanwhile finds no window.
  // A registered form is hidden and freed through the handler's queue; one the handler does not
  // know is deleted at once.
  Global = nullptr;
  if (MenuHandler && MenuHandler->IsRegistered(form)) {
    MenuHandler->QueueHide(form);
    MenuHandler->UnregisterForm(form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// The own ships for an action: a fresh list window replaces an open one.
void ShowOwnShips(uint8_t Mode, const std::string& Ships) {
  DropSeaWindow(vr_SelReBuildShip);
  handler_kit::FormOnFirstUse(vr_SelReBuildShip).ShowShips(Mode, Ships);
}

void SetOwnMoneyFromShip(int32_t Money) {
  if (vr_Role1) vr_Role1->SetAttribute(60, static_cast<uint32_t>(Money));
}

// Gives 0 without a ship world, so a caller comparing ids has to rule out 0 itself, as ShipsSink
// does.
int32_t OwnShipOwner() {
  return vr_BoatManager ? vr_BoatManager->FOwnShipId : 0;
}

// The reply goes out as sub-code 14: the captain's id in four bytes, then 1 for yes or 2 for no.
// The id travels through the dialog as its tag and comes back to the callback.
void CrewInvitation(TPayloadReader& In) {
  const int32_t captain = In.Count32();
  const std::string ship = In.Rest();
  const std::string name = land_service::KnownPlayerName(captain);
  const auto answer = [](int32_t Captain, uint8_t Byte) {
    if (vr_MsgSender) vr_MsgSender->SendSeaCommand(14, Tvr_MsgSender::PackDWord(Captain) + std::string(1, char(Byte)));
  };
  // During a battle the invitation is declined at once, without a question on screen.
  if (QMFight) {
    answer(captain, 2);
    return;
  }
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(captain, name + GBK("邀请你上「") + ship + GBK("」号，你是否愿意跟他(她)一起冒险？"),
                          [answer](bool OK, int32_t Tag) { answer(Tag, OK ? 1 : 2); });
}

// Serves both the captain and a player aboard someone else's ship. It first settles the ship's
// place, then moves a passenger's scene to the sea, and last registers the ship and sets up the
// panel.
void PutToSea(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const int32_t owner = In.Count32();
  const uint8_t hull = In.Byte();
  const std::string name = In.LText();
  // Despite its name, this remainder is what LoadShipParts receives below.
  const std::string crew = In.Rest();
  const int32_t ownId = Controller.OwnManId();
  const uint16_t map = ShipCurrentMap();
  // Map and scene kind are read up front because the passenger branch below changes the scene and
  // sets the kind to 0.
  const uint8_t sceneKind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  int32_t x = 0, y = 0;
  uint16_t seaMap = 0;
  // A map without a row leaves all three values at 0, which later means no scene change and a
  // fallback position. Map 66 gives 1318, 4869 and sea map 9804.
  const auto entryPoint = [&] {
    for (const TSeaEntry& e : kSeaEntries)
      if (e.Map == map) {
        x = e.X;
        y = e.Y;
        seaMap = e.SeaMap;
      }
  };
  // Harbour maps use the table for everyone. Elsewhere the captain in scene kind 0 takes the map
  // point kept by the cursor, and all other cases try the table.
  if (IsHarbourMap(map)) {
    entryPoint();
  } else if (owner == ownId && sceneKind == 0) {
    if (vr_Cursor) {
      x = vr_Cursor->FKeptMapX;
      y = vr_Cursor->FKeptMapY;
    }
  } else {
    entryPoint();
  }
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (owner != ownId && vr_SceneCtrl) {
    // Kept before FSceneKind is overwritten below, so the earlier kind is not lost.
    vr_SceneCtrl->FSavedSceneKind = sceneKind;
    if (sceneKind == 1 || IsHarbourMap(map)) {
      vr_SceneCtrl->CancelInteraction();
      if (seaMap != 0) vr_SceneCtrl->ChangeScene(seaMap);
      if (MenuHandler) MenuHandler->FHoverObject = nullptr;
      if (vr_MapCtrl) {
        // On harbour map 9853 the entry 422, 800 puts the view at 19, 554.
        vr_MapCtrl->FViewX = x - 403;
        vr_MapCtrl->FViewY = y - 246;
      }
      if (own) own->FBoat = owner;
      vr_SceneCtrl->FSceneKind = 0;
    }
  }
  TMarn_BoatManager& world = ShipWorld();
  // For a passenger this is the captain's id, so "own ship" in the other handlers means the ship
  // the player is aboard, not one the player must own.
  world.FOwnShipId = owner;
  // Both coordinates at 0 count as no place found; the ship then starts where the own man stands.
  if (x == 0 && y == 0 && own) {
    x = own->GetX();
    y = own->GetY();
  }
  // AddShip takes y before x. Both durability values start at 0 here; sub-code 60 brings the pair
  // and 53 the current value.
  world.AddShip(owner, hull, 0, 0, y, x, name);
  if (vr_Role1) vr_Role1->FShip = owner;
  TMarn_CtrlBoat& panel = ControlPanel();
  panel.FHullKind = hull;
  panel.LoadShipParts(crew);
  // A passenger gets the ship panel in place of the control form; for the captain the panel is
  // created and filled but stays hidden.
  if (owner != ownId) {
    if (vr_ControlForm) vr_ControlForm->SetVisible(false);
    world.FCrewMember = 1;
    panel.SetVisible(true);
  } else {
    panel.SetVisible(false);
  }
  world.FCaptainName = land_service::KnownPlayerName(owner);
}

// The shell is launched for any ship, but supplies are used up only when the firing ship is the
// own one and the panel exists.
void ShipFires(TPayloadReader& In) {
  const int32_t ship = In.Int32();
  const uint8_t shot = In.Byte();
  const uint16_t shellKind = In.UInt16();
  const uint16_t x = In.UInt16();
  const uint16_t y = In.UInt16();
  const uint8_t valueA = In.Byte();
  const uint8_t ammo = In.Byte();
  const uint8_t valueB = In.Byte();
  if (!vr_BoatManager) return;
  bool awaited = false;
  if (ship == OwnShipOwner() && vr_CtrlBoat) {
    vr_CtrlBoat->UseSupply(ammo);
    // The gun deck code is the shot number plus 9, so shot 1 answers code 10. A match marks the
    // shell as the awaited one for FireShell.
    if (vr_CtrlBoat->FGunDeckCode != 0 && vr_CtrlBoat->FGunDeckCode == shot + 9) {
      vr_CtrlBoat->StampPending();
      awaited = true;
    }
  }
  vr_BoatManager->FireShell(ship, x, valueB, awaited, valueA, ammo, shellKind, y);
  if (vr_BoatManager->IsNearView(x, y)) PlaySoundEffect("Ammu09", true);
}

void ShellLands(TPayloadReader& In) {
  const uint16_t effect = In.UInt16();
  // Coordinates are sent with 30000 added so that an unsigned field can carry negative ones: 30500
  // means 500 and 29000 means -1000.
  const int32_t x = In.UInt16() - 30000;
  const int32_t y = In.UInt16() - 30000;
  const int32_t ship = In.Int32();
  const uint8_t hitKind = In.Byte();
  const uint8_t hitValue = In.Byte();
  TMarn_BoatManager* world = vr_BoatManager;
  if (!world) return;
  if (world->IsNearView(x, y)) {
    // Ship 0 means that no ship was hit. The shot then draws one of two effects, depending on
    // whether the spot is blocked sea. For a landing at 1000, 1000 the blocked effect is placed at
    // 895, 815 and the open one at 975, 920.
    if (ship != 0) {
      world->AddHitFire(effect, hitKind, hitValue, ship, y, x);
      if (hitValue == 0) PlaySoundEffect("Ammu01", true);
      if (hitValue == 1) PlaySoundEffect("Ammu08", true);
    } else if (vr_KeldDraw && vr_KeldDraw->IsSeaBlocked(x, y)) {
      world->AddShipFire(effect, 2, 0, y - 185, x - 105);
      PlaySoundEffect("Ammu01", true);
    } else {
      world->AddShipFire(effect, 4, 0, y - 80, x - 25);
      PlaySoundEffect("Ammu02", true);
    }
  }
  // Stands outside the view test, so a hit on the own ship shakes the deck view wherever the shell
  // landed. The test for 0 keeps a miss from matching an empty own ship id.
  if (ship != 0 && ship == world->FOwnShipId && world->FDeckView) {
    world->StartShake();
    PlaySoundEffect("Ammu01", true);
  }
}

void ShipsAround(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  TMarn_BoatManager& world = ShipWorld();
  const uint16_t map = ShipCurrentMap();
  const int32_t ownId = Controller.OwnManId();
  // Recorded for every entry, moored ships included, because the last owner in the list decides
  // the panel's visibility and the sea zone step after the loop.
  int32_t lastOwner = 0;
  bool any = false;
  while (!In.AtEnd()) {
    const int32_t owner = In.Int32();
    const uint8_t hull = In.Byte();
    const std::string name = In.LText();
    const uint16_t maxDurability = In.UInt16();
    const uint16_t durability = In.UInt16();
    const uint16_t x = In.UInt16();
    const uint16_t y = In.UInt16();
    lastOwner = owner;
    any = true;
    // The ships moored in the harbours are not at sea.
    if ((x == 980 && y == 1127 && (map == 9853 || map == 9854)) ||
        (x == 1056 && y == 1104 && (map == 9855 || map == 9856)))
      continue;
    // SetShipLook takes the current durability first and the maximum second, the reverse of
    // AddShip.
    if (TMarn_Boat* ship = world.BoatAt(world.IndexOfBoat(owner))) world.SetShipLook(*ship, durability, maxDurability);
    if (owner == world.FOwnShipId && owner != 0) {
      // The own ship keeps its place, kind and name.
      if (world.FOwnShip) {
        world.FOwnShip->FDurability = durability;
        world.FOwnShip->FMaxDurability = maxDurability;
      }
      continue;
    }
    world.AddShip(owner, hull, maxDurability, durability, y, x, name);
  }
  const uint8_t sceneKind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  // An existing panel keeps its visibility. A new one is shown if the scene kind is not 0 and the
  // list does not end with the own ship; an empty list in kind 1 therefore shows it.
  if (!vr_CtrlBoat) {
    world.FReady = 0;
    ControlPanel().SetVisible(!((any && lastOwner == ownId) || sceneKind == 0));
  }
  if (map == 9857 && vr_CommandForm && !vr_CommandForm->FSeaZoneList.empty() && any && lastOwner == ownId)
    HandleSeaZoneEquipList(vr_CommandForm->FSeaZoneList);
}

// The skipped byte and text must still be read past, since the text's varying length decides where
// the coordinates begin.
void ShipsSink(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  while (!In.AtEnd()) {
    const int32_t ship = In.Int32();
    In.Skip(1);
    In.LText();
    const uint16_t x = In.UInt16();
    const uint16_t y = In.UInt16();
    In.Skip(1);
    const bool own = ship == OwnShipOwner() && ship != 0;
    // A true own implies that the ship world exists, because OwnShipOwner gives 0 without one. The
    // deck is left before SinkShip runs.
    if (own && vr_BoatManager->FDeckView) Controller.LeaveVehicle();
    if (vr_BoatManager) vr_BoatManager->SinkShip(ship, x, y);
    if (own && vr_Role1) vr_Role1->FShip = 0;
  }
}

// Both fields are read before the man is looked up, so skipping an unknown id leaves the cursor at
// the next record. Any value other than 1 counts as ashore.
void WhoIsAboard(TPayloadReader& In) {
  while (!In.AtEnd()) {
    const int32_t id = In.Int32();
    const uint8_t aboard = In.Byte();
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
    if (!man) continue;
    man->FBoatGuest = aboard == 1 ? 1 : 0;
    if (vr_ChildManager) vr_ChildManager->SetChildBoat(id, man->FBoatGuest);
  }
}

}  // namespace

// Shipyard and panel sub-codes are handed on with the whole payload, sub-code included; the rest
// are handled in the switch.
void Tvr_StageCtrl::HandleShipMessage(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  // The same bytes that the reader still has ahead of it, as a string for windows that parse them
  // themselves. A payload of one byte gives an empty body, which case 14 relies on.
  const std::string body = payload.substr(1);
  if (kShipyardSubs[sub]) {
    PassShipyardMessage(payload);
    return;
  }
  if (kPanelSubs[sub]) {
    // Without an open panel the message is dropped; it does not create one.
    if (vr_CtrlBoat) vr_CtrlBoat->OnShipMessage(payload);
    return;
  }
  switch (sub) {
    case 1: {
      const uint8_t result = in.Byte();
      if (result == 1) {
        // The shipyard is brought up for result 1 alone; a full yard or the three-ship limit ends
        // with a notice.
        ShipyardOnFirstUse();
        PassShipyardMessage(payload);
      } else if (result == 2) {
        handler_kit::Notice(GBK("造船厂已客满，请稍待！"));
      } else if (result == 3) {
        handler_kit::Notice(GBK("每人最多只能拥有三艘船"));
      }
      break;
    }
    case 2:
      ShipyardOnFirstUse();
      PassShipyardMessage(payload);
      break;
    case 14:
      if (body.empty()) {
        handler_kit::Notice(GBK("你没有任何船只"));
        break;
      }
      // Unlike the other ship lists, this one does not replace an open window: the new list is
      // ignored while one is there.
      if (!vr_SelReBuildShip) handler_kit::FormOnFirstUse(vr_SelReBuildShip).ShowShips(1, body);
      break;
    case 15:
      ShowOwnShips(2, body);
      break;
    case 44:
      ShowOwnShips(3, body);
      break;
    case 47: {
      // The ship trade menu leaves 156 first among its values when it asked for selling.
      const bool selling = vr_MarnForm && !vr_MarnForm->FValues.empty() && vr_MarnForm->FValues.front() == 156;
      ShowOwnShips(selling ? 7 : 4, body);
      break;
    }
    case 49:
      ShowOwnShips(5, body);
      break;
    case 83:
      ShowOwnShips(6, body);
      break;
    case 17:
      CrewInvitation(in);
      break;
    case 27:
      // 19-byte move records; a cut last record ends the message.
      if (!vr_BoatManager) break;
      // Checked before the loop, so a bad length moves no ship at all: 38 bytes make two moves, 40
      // bytes none.
      if (body.size() % 19 != 0) throw vd::RangeError("code 186/27: move record cut short");
      for (size_t at = 0; at < body.size(); at += 19) vr_BoatManager->MoveShip(body.substr(at, 19));
      break;
    case 30:
      PutToSea(*this, in);
      break;
    case 42: {
      const int32_t money = in.Count32();
      // Must be read before the new money is stored, as the notice shows the difference: 5000
      // before and 4200 after gives 800. The wider type keeps the subtraction from overflowing.
      const int64_t before = vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
      handler_kit::Notice(GBK("整艘船已修复好") + std::to_string(before - money));
      SetOwnMoneyFromShip(money);
      break;
    }
    case 45:
      DropSeaWindow(vr_SeaSupply);
      vr_SeaSupply = new TMarn_SeaSupply(2);
      if (MenuHandler) MenuHandler->RegisterForm(vr_SeaSupply);
      vr_SeaSupply->LoadValues(body);
      break;
    case 46: {
      const int32_t money = in.Count32();
      const uint8_t result = in.Byte();
      // The money is taken over whether or not the resupply succeeded.
      SetOwnMoneyFromShip(money);
      handler_kit::Notice(result == 1 ? GBK("补给成功") : GBK("补给失败"));
      break;
    }
    case 48: {
      const int32_t money = in.Count32();
      SetOwnMoneyFromShip(money);
      handler_kit::Notice(GBK("卖船成功"));
      break;
    }
    case 51:
      ShipFires(in);
      break;
    case 52:
      ShellLands(in);
      break;
    case 53: {
      const int32_t ship = in.Int32();
      const uint16_t durability = in.UInt16();
      if (vr_BoatManager) vr_BoatManager->SetShipDurability(ship, durability);
      break;
    }
    case 60:
      ShipsAround(*this, in);
      break;
    case 62: {
      const int32_t ship = in.Int32();
      // The own ship is exempt here and in 75; its loss comes through the sinking message 77.
      if (vr_BoatManager && ship != vr_BoatManager->FOwnShipId) vr_BoatManager->RemoveShip(ship);
      break;
    }
    case 75: {
      const int32_t ship = in.Int32();
      const uint8_t state = in.Byte();
      if (vr_BoatManager && ship != vr_BoatManager->FOwnShipId) vr_BoatManager->SetShipState(ship, state);
      break;
    }
    case 77:
      ShipsSink(*this, in);
      break;
    case 80: {
      const int32_t ship = in.Int32();
      const int32_t other = in.Int32();
      if (vr_CtrlBoat && ship == OwnManId()) vr_CtrlBoat->StartBoardingBattle(ship, other);
      break;
    }
    case 82:
      WhoIsAboard(in);
      break;
    case 100: {
      // The ship world is created even if no record follows. Each record is 14 bytes.
      TMarn_BoatManager& world = ShipWorld();
      while (!in.AtEnd()) world.AddNpcShip(in.Text(14));
      break;
    }
    case 101:
      // The ids are read to the end even without a ship world, and unlike 100 this does not create
      // one.
      while (!in.AtEnd()) {
        const int32_t id = in.Int32();
        if (vr_BoatManager) vr_BoatManager->AddNpcShipAtHome(id);
      }
      break;
    case 102: {
      const int32_t ship = in.Int32();
      const int32_t value = in.Int32();
      if (vr_BoatManager) vr_BoatManager->SetNpcShipValue(ship, value);
      break;
    }
    case 103:
      handler_kit::Notice(in.Byte() == 1 ? GBK("寄卖成功") : GBK("寄卖失败"));
      break;
    case 104: {
      // An open market takes the new list in place of its rows: a window per
      // message would pile up while the market is open.
      if (vr_MainSelForm && vr_MainSelForm->FLayout == 3) {
        // Layout 3 is what the market menu below is built with, so this test recognises a market
        // that is already open.
        vr_MainSelForm->ShowMenu(body);
        break;
      }
      // A fresh menu takes the global; an open shipyard menu stays with the window manager.
      auto* menu = new TMarn_MainSelForm(3, 1);
      vr_MainSelForm = menu;
      if (MenuHandler) MenuHandler->RegisterForm(menu);
      menu->ShowMenu(body);
      break;
    }
    case 105:
      // Row changes without a menu are dropped; a later 104 brings the list anew.
      if (vr_MainSelForm) vr_MainSelForm->AddShipRow(body);
      break;
    case 106:
      if (vr_MainSelForm) vr_MainSelForm->RemoveShipRow(body);
      break;
    case 107:
      FillListWindow(181, 107, body);
      break;
    case 108:
      // The body is not read; the message's arrival alone triggers this request.
      if (vr_MsgSender) vr_MsgSender->SendCmd102(protocol::kShipProbeManId);
      break;
    default:
      break;
  }
}

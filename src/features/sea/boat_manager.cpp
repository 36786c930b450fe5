#include "features/sea/boat_manager.h"

#include <algorithm>
#include <cmath>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "platform/text_format.h"
#include "resources/mrg_file.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "features/sea/ammu_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

TMarn_BoatManager* vr_BoatManager = nullptr;

namespace {

Tvr_Man* ShipWorldOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

int32_t ShipWorldOwnManId() {
  const Tvr_Man* own = ShipWorldOwnMan();
  return own ? own->FId : 0;
}

Tvr_Man* ShipWorldMan(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// Deck spots of the deck scenes: small hulls (1, 2, 7) and medium and large hulls (3..6).
constexpr std::array<TRect, 5> kSmallDeckSpots = {{{423, 818, 572, 890},
                                                   {776, 935, 990, 1028},
                                                   {1046, 379, 1131, 451},
                                                   {1296, 392, 1456, 473},
                                                   {1458, 566, 1490, 626}}};
constexpr std::array<TRect, 4> kLargeDeckSpots = {
    {{1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475}, {1630, 485, 1770, 560}}};

bool OnDeckSpot(uint8_t HullKind, int32_t X, int32_t Y) {
  // The spots are given corner to corner, both corners inside.
  const auto in = [X, Y](const TRect& r) { return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom; };
  if (HullKind == 1 || HullKind == 2 || HullKind == 7)
    return std::any_of(kSmallDeckSpots.begin(), kSmallDeckSpots.end(), in);
  if (HullKind >= 3 && HullKind <= 6) return std::any_of(kLargeDeckSpots.begin(), kLargeDeckSpots.end(), in);
  return false;
}

// Hull kinds outside the hull table are refused; said once.
bool HullKindKnown(uint8_t HullKind) {
  if (HullKind >= 1 && HullKind <= 8) return true;
  static bool told = false;
  if (!told) {
    told = true;
    WriteErrorLog(vd::Format("ship with hull kind %d left out (kinds 1..8)", static_cast<int>(HullKind)));
  }
  return false;
}

// The ratio in single precision against the wide 0.3: exactly 30 % counts as above.
bool LookAbove(uint16_t Durability, uint16_t MaxDurability) {
  const float ratio = static_cast<float>(Durability) / MaxDurability;
  return static_cast<long double>(ratio) > 0.3L;
}

uint16_t MoveRecordWord(const std::string& R, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(R[At]) | static_cast<uint8_t>(R[At + 1]) << 8);
}

}  // namespace

TMarn_BoatManager::TMarn_BoatManager() = default;
TMarn_BoatManager::~TMarn_BoatManager() = default;

TMarn_BoatManager* TMarn_BoatManager::Create() {
  auto world = std::make_unique<TMarn_BoatManager>();
  world->LoadShipItems();
  world->LoadSerShips();
  {
    std::unique_ptr<Tvr_MrgFile> fires = Tvr_MrgFile::OpenOrEmpty("pic\\BWFire.mrg");
    static const char* const kGlowNames[6] = {"AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2"};
    for (size_t i = 0; fires && i < 6; ++i) {
      const int32_t entry = fires->IndexOf(kGlowNames[i]);
      if (entry < 0) continue;
      try {
        world->FGlowPics[i].LoadFromMrg(*fires, entry);
      } catch (const vd::RangeError& e) {
        WriteErrorLog(vd::Format("pic\\BWFire.mrg %s: %s", kGlowNames[i], e.what()));
      }
    }
  }
  world->FShipArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnShip.mrg");
  world->FShipArchive01 = Tvr_MrgFile::OpenOrEmpty("pic\\MarnShip01.mrg");
  world->FSeaZoneMark = std::make_unique<Ttolv_SeaZoneMark>();
  return world.release();
}

// -- Tables ------------------------------------------------------------------------------------

void TMarn_BoatManager::LoadShipItems() {
  FShipItems = ReadShipItemFile();
}

void TMarn_BoatManager::LoadSerShips() {
  FSerShipCount = ReadSerShipFile(FSerShips.data(), kSerShipSlots);
}

int32_t TMarn_BoatManager::ShipItemIndex(uint8_t PartId) const {
  int32_t found = -1;
  for (size_t i = 0; i < FShipItems.size(); ++i)
    if (FShipItems[i].Id == PartId) found = static_cast<int32_t>(i);
  return found;
}

int32_t TMarn_BoatManager::SerShipIndex(int32_t Id) const {
  for (int32_t i = 0; i < kSerShipSlots; ++i)
    if (FSerShips[static_cast<size_t>(i)].Id == Id) return i;
  return -1;
}

// -- Slots --------------------------------------------------------------------------------------

TMarn_Boat* TMarn_BoatManager::BoatAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kShipSlots ? FShips[static_cast<size_t>(Slot)].get() : nullptr;
}

TMarn_NpcBoat* TMarn_BoatManager::NpcShipAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kNpcSlots ? FNpcShips[static_cast<size_t>(Slot)].get() : nullptr;
}

int32_t TMarn_BoatManager::IndexOfBoat(int32_t Id) const {
  for (int32_t i = 0; i < kShipSlots; ++i)
    if (FShips[static_cast<size_t>(i)] && FShips[static_cast<size_t>(i)]->FId == Id) return i;
  return -1;
}

int32_t TMarn_BoatManager::IndexOfNpcShip(int32_t Id) const {
  for (int32_t i = 0; i < kNpcSlots; ++i)
    if (FNpcShips[static_cast<size_t>(i)] && FNpcShips[static_cast<size_t>(i)]->FId == Id) return i;
  return -1;
}

Ttolv_SeaZoneEqu* TMarn_BoatManager::AsFacility(const void* Object) const {
  if (!Object) return nullptr;
  for (int32_t i = 0; i < FFacilityCount; ++i)
    if (Ttolv_SeaZoneEqu* f = FacilityAt(i); f == Object) return f;
  return nullptr;
}

TMarn_Boat* TMarn_BoatManager::AsBoat(const void* Object) const {
  if (!Object) return nullptr;
  for (int32_t i = 0; i < FShipTop; ++i)
    if (FShips[static_cast<size_t>(i)].get() == Object) return FShips[static_cast<size_t>(i)].get();
  return nullptr;
}

void TMarn_BoatManager::LowerShipTop() {
  while (FShipTop > 0 && !FShips[static_cast<size_t>(FShipTop - 1)]) --FShipTop;
}

void TMarn_BoatManager::LowerNpcTop() {
  while (FNpcTop > 0 && !FNpcShips[static_cast<size_t>(FNpcTop - 1)]) --FNpcTop;
}

bool TMarn_BoatManager::OwnShipMoving() const {
  return FOwnShip && (FOwnShip->FCourseX != 0 || FOwnShip->FCourseY != 0);
}

// -- Ship messages ------------------------------------------------------------------------------

int32_t TMarn_BoatManager::AddShip(int32_t Id, uint8_t HullKind, uint16_t MaxDurability, uint16_t Durability, int32_t Y,
                                   int32_t X, const std::string& Name) {
  const int32_t existing = IndexOfBoat(Id);
  if (existing >= 0) {
    TMarn_Boat& ship = *FShips[static_cast<size_t>(existing)];
    if (Id == FOwnShipId) {
      FOwnShip = &ship;
      ship.FDurability = Durability;
      ship.FMaxDurability = MaxDurability;
    } else if (Tvr_Man* man = ShipWorldMan(Id)) {
      man->FBoat = Id;
    }
    return existing;
  }
  if (!HullKindKnown(HullKind)) return -1;
  int32_t slot = -1;
  for (int32_t i = 0; i < kShipSlots && slot < 0; ++i)
    if (!FShips[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  auto ship = std::make_unique<TMarn_Boat>(HullKind);
  ship->FId = Id;
  ship->FName = Name;
  ship->FX = ship->FExactX = X;
  ship->FY = ship->FExactY = Y;
  ship->FDurability = Durability;
  ship->FMaxDurability = MaxDurability;
  ship->FShown = 1;
  TMarn_Boat& ref = *ship;
  FShips[static_cast<size_t>(slot)] = std::move(ship);
  ++FShipCount;
  if (slot == FShipTop) FShipTop = slot + 1;
  SetShipLook(ref, Durability, MaxDurability);
  if (Tvr_Man* man = ShipWorldMan(Id)) man->FBoat = Id;
  if (Id == FOwnShipId) FOwnShip = &ref;
  return slot;
}

void TMarn_BoatManager::MoveShip(const std::string& Record) {
  if (Record.size() < 19) throw vd::RangeError("ship move record too short");
  const int32_t id = ReadDword(Record);
  const int32_t x = MoveRecordWord(Record, 10), y = MoveRecordWord(Record, 12);
  const int32_t tx = MoveRecordWord(Record, 14), ty = MoveRecordWord(Record, 16);
  const uint8_t dir = static_cast<uint8_t>(Record[18]);
  // Players' and NPC ships take the same course fields.
  auto setCourse = [&](auto& ship) {
    ship.FCourseX = MoveRecordWord(Record, 4) - 30000;
    ship.FCourseY = MoveRecordWord(Record, 6) - 30000;
    ship.FX = x;
    ship.FY = y;
    ship.FTargetX = tx;
    ship.FTargetY = ty;
    ship.FState = 1;
    ship.FStepTime = vr_NowTime;
    ship.FDirection = dir;
  };
  if (id <= 100000000) {
    TMarn_Boat* ship = BoatAt(IndexOfBoat(id));
    if (!ship || ship->FState == 3) return;
    setCourse(*ship);
    ship->FExactX = x;
    ship->FExactY = y;
    if (ship == FOwnShip && vr_CtrlBoat) vr_CtrlBoat->FLookFrame = TMarn_CtrlBoat::LookFrame(dir);
    if (tx != 0 && ty != 0) ship->FHeading = static_cast<uint16_t>(HeadingAngle(dir, x, y, tx, ty));
    return;
  }
  TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(id));
  if (!npc || npc->FState == 3) return;
  setCourse(*npc);
}

void TMarn_BoatManager::SetShipLook(TMarn_Boat& Ship, int32_t Durability, int32_t MaxDurability) {
  if (Ship.FPicture == 41094 || Ship.FPicture == 41095 || MaxDurability == 0) return;
  if (Durability == -1) {
    Ship.FDirection = 0;
    Ship.FFrame = 0;
    Ship.FFrameCount = 0;
    if ((Ship.FHullKind >= 1 && Ship.FHullKind <= 4) || Ship.FHullKind == 8) Ship.FPicture = 41095;
    if (Ship.FHullKind == 5 || Ship.FHullKind == 6) Ship.FPicture = 41094;
    return;
  }
  const bool above = LookAbove(static_cast<uint16_t>(Durability), static_cast<uint16_t>(MaxDurability));
  Ship.FPicture = LookPicture(Ship.FHullKind, Ship.FPicture, static_cast<uint16_t>(Durability),
                              static_cast<uint16_t>(MaxDurability));
  if (&Ship != FOwnShip) return;
  if (above) {
    if (FDamageAlarm) ClearDeckFires();
    FDamageAlarm = 0;
    FDeckFiresPlaced = 0;
  } else {
    FDamageAlarm = 1;
  }
}

int32_t TMarn_BoatManager::LookPicture(uint8_t HullKind, int32_t Current, uint16_t Durability, uint16_t MaxDurability) {
  if (LookAbove(Durability, MaxDurability)) return HullKind != 7 ? TMarn_Boat::HullPicture(HullKind) : Current;
  switch (HullKind) {
    case 1:
    case 2:
    case 8:
      return 20609;
    case 3:
    case 4:
      return 20608;
    case 5:
    case 6:
      return 20607;
    default:
      return Current;
  }
}

void TMarn_BoatManager::SetNpcShipLook(TMarn_NpcBoat& Ship, int32_t Durability, int32_t MaxDurability) const {
  if (Ship.FPicture == 41094 || Ship.FPicture == 41095 || MaxDurability == 0) return;
  Ship.FPicture = LookPicture(Ship.FHullKind, Ship.FPicture, static_cast<uint16_t>(Durability),
                              static_cast<uint16_t>(MaxDurability));
}

void TMarn_BoatManager::SetShipDurability(int32_t Id, uint16_t Durability) {
  if (Id > 100000000) {
    if (TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(Id))) {
      npc->FDurability = Durability;
      SetNpcShipLook(*npc, Durability, npc->FMaxDurability);
    }
    return;
  }
  TMarn_Boat* ship = BoatAt(IndexOfBoat(Id));
  if (!ship) return;
  ship->FDurability = Durability;
  SetShipLook(*ship, Durability, ship->FMaxDurability);
  if (ship == FOwnShip && vr_CtrlBoat) {
    vr_CtrlBoat->FDurability = Durability;
    vr_CtrlBoat->FMaxDurability = ship->FMaxDurability;
  }
}

void TMarn_BoatManager::SetShipState(int32_t Id, uint8_t Moving) {
  const uint8_t state = Moving == 1 ? 1 : 0;
  if (TMarn_Boat* ship = BoatAt(IndexOfBoat(Id))) ship->FState = state;
  if (TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(Id))) npc->FState = state;
}

void TMarn_BoatManager::SinkShip(int32_t Id, int32_t X, int32_t Y) {
  if (Id > 100000000) {
    if (TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(Id))) {
      npc->FX = X;
      npc->FY = Y + 70;
      npc->FFrame = 0;
      npc->FFrameCount = 1;
      npc->FState = 3;
      npc->FStepTime = npc->FSinkTime = vr_NowTime;
      npc->FPicture = npc->FHullKind >= 5 ? 41094 : 41095;
    }
    return;
  }
  TMarn_Boat* ship = BoatAt(IndexOfBoat(Id));
  if (!ship) return;
  ship->FX = ship->FExactX = X;
  ship->FY = ship->FExactY = Y + 70;
  ship->FFrame = 0;
  ship->FFrameCount = 1;
  ship->FState = 3;
  ship->FStepTime = vr_NowTime;
  SetShipLook(*ship, -1, ship->FMaxDurability == 0 ? 1 : ship->FMaxDurability);
  ReleaseNpcWatcher(Id);
}

void TMarn_BoatManager::ReleaseNpcWatcher(int32_t SunkShipId) {
  for (int32_t i = 0; i < FNpcTop; ++i) {
    TMarn_NpcBoat* npc = NpcShipAt(i);
    if (!npc || npc->FWatcher != SunkShipId) continue;
    if (vr_MsgSender) vr_MsgSender->SendSeaCommand(63, Tvr_MsgSender::PackDWord(npc->FId) + std::string(1, '\x02'));
    npc->FWatcher = 0;
    return;
  }
}

void TMarn_BoatManager::RemoveShip(int32_t Id) {
  const int32_t slot = IndexOfBoat(Id);
  if (slot >= 0) {
    if (FOwnShip == FShips[static_cast<size_t>(slot)].get()) FOwnShip = nullptr;
    FShips[static_cast<size_t>(slot)].reset();
    --FShipCount;
    LowerShipTop();
  }
  const int32_t npc = IndexOfNpcShip(Id);
  if (npc >= 0) {
    FNpcShips[static_cast<size_t>(npc)].reset();
    --FNpcCount;
    LowerNpcTop();
  }
}

void TMarn_BoatManager::SetShipSides(const std::string& Body) {
  for (size_t at = 0; at + 5 <= Body.size(); at += 5) {
    const int32_t id = ReadDword(Body.substr(at, 4));
    if (TMarn_Boat* ship = BoatAt(IndexOfBoat(id))) ship->FSide = static_cast<uint8_t>(Body[at + 4]);
  }
  if (Body.size() % 5 != 0) throw vd::RangeError("ship side record too short");
}

void TMarn_BoatManager::SetShipMarks(const std::string& Body) {
  for (size_t at = 0; at + 5 <= Body.size(); at += 5) {
    const int32_t id = ReadDword(Body.substr(at, 4));
    const uint8_t value = static_cast<uint8_t>(Body[at + 4]);
    TMarn_Boat* ship = BoatAt(IndexOfBoat(id));
    if (!ship) continue;
    if (value == 1) ship->FHidden = 1;
    if (value == 2) ship->FHidden = 0;
  }
  if (Body.size() % 5 != 0) throw vd::RangeError("ship mark record too short");
}

void TMarn_BoatManager::ClearShips() {
  const int32_t keep = vr_Role1 ? vr_Role1->FShip : 0;
  TMarn_Boat* kept = nullptr;
  for (int32_t i = 0; i < FShipTop; ++i) {
    std::unique_ptr<TMarn_Boat>& slot = FShips[static_cast<size_t>(i)];
    if (!slot) continue;
    if (keep != 0 && slot->FId == keep) {
      kept = slot.get();
      continue;
    }
    slot.reset();
    --FShipCount;
  }
  LowerShipTop();
  FOwnShip = kept;
  if (keep != 0) {
    FOwnShip = kept;
    FTravelled = 0;
    if (vr_StageCtrl) vr_StageCtrl->LeaveVehicle();
    FDeckView = 0;
  }
  for (std::unique_ptr<TMarn_NpcBoat>& npc : FNpcShips) npc.reset();
  FNpcCount = 0;
  FNpcTop = 0;
}

bool TMarn_BoatManager::IsNearView(int32_t X, int32_t Y) const {
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  return TRect{vx - 800, vy - 600, vx + 1200, vy + 600}.Contains(X, Y);
}

// -- The own ship -------------------------------------------------------------------------------

void TMarn_BoatManager::SteerOwnShip(int32_t X, int32_t Y) {
  if (!FOwnShip || ShipWorldOwnManId() != FOwnShip->FId) return;
  FOwnShip->SetCourse(X, Y);
  // The next port trigger of the scene may ask again.
  if (vr_CtrlBoat) vr_CtrlBoat->FRequestFlag = 0;
  if (FTravelled < 800) {
    const double dx = static_cast<double>(X) - FLastClickX, dy = static_cast<double>(Y) - FLastClickY;
    FTravelled += static_cast<float>(std::sqrt(dx * dx + dy * dy));
    FLastClickX = X;
    FLastClickY = Y;
    FTravelled = std::min(FTravelled, 800.0f);
  }
}

void TMarn_BoatManager::SendSailTo(int32_t X, int32_t Y) {
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(46, Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y));
}

void TMarn_BoatManager::PlaceOwnShipAtMan() {
  Tvr_Man* own = ShipWorldOwnMan();
  TMarn_Boat* ship = vr_Role1 ? BoatAt(IndexOfBoat(vr_Role1->FShip)) : nullptr;
  if (ship && own) {
    ship->FState = 1;
    ship->FX = ship->FExactX = own->GetX();
    ship->FY = ship->FExactY = own->GetY();
  }
  if (own) own->FBoat = FOwnShipId;
  FZoneName = SeaAreaName();
  if (vr_CtrlBoat) vr_CtrlBoat->FGunBusy = 0;
}

void TMarn_BoatManager::EnterDeckView() {
  if (!FOwnShip) return;
  const uint8_t kind = FOwnShip->FHullKind;
  GoOnDeck(kind == 1 || kind == 2 ? 9903 : kind >= 3 && kind <= 6 ? 9902 : 0);
}

void TMarn_BoatManager::GoOnDeck(uint16_t Deck) {
  if (Deck != 0) {
    if (vr_Cursor) vr_Cursor->SetKind(11);
    FDeckView = 1;
    if (vr_CtrlBoat) vr_CtrlBoat->PlaceCrewOnDeck();
    // The deck is a view of the own ship on the sea map: its scene is loaded
    // while the map stays the sea map, so the scene does not wait for a new
    // world from the server (no map changed) and goes on reading the sea map.
    if (vr_SceneCtrl) vr_SceneCtrl->EnterSceneOnTileMap(Deck);
    if (vr_StageCtrl && MenuHandler)
      for (Tvr_GrBasic* button : vr_StageCtrl->CartButtons)
        if (button) MenuHandler->QueueShow(button);
  }
  if (FDamageAlarm && !FDeckFiresPlaced) PlaceDeckFires();
}

void TMarn_BoatManager::LeaveShip() {
  if (FDeckView && vr_StageCtrl) vr_StageCtrl->LeaveVehicle();
  FDeckView = 0;
  FAtSea = 0;
  if (vr_CtrlBoat) {
    for (int32_t id : vr_CtrlBoat->FCrewIds)
      if (Tvr_Man* man = id != 0 ? ShipWorldMan(id) : nullptr) man->FBoat = 0;
    vr_CtrlBoat->Close();
  }
  RemoveShip(FOwnShipId);
  FOwnShipId = 0;
  FOwnShip = nullptr;
  if (vr_Role1) vr_Role1->FShip = 0;
  if (Tvr_Man* own = ShipWorldOwnMan()) own->FBoat = 0;
}

void TMarn_BoatManager::AnswerDeparture(bool Confirmed) {
  if (!vr_MsgSender) return;
  if (Confirmed) {
    const std::string posts = vr_CtrlBoat ? vr_CtrlBoat->BuildDefaultPosts() : std::string();
    if (!posts.empty()) vr_MsgSender->SendSeaCommand(15, posts);
    vr_MsgSender->SendSeaCommand(18, std::string(1, '\x01'));
  } else {
    vr_MsgSender->SendSeaCommand(18, std::string(1, '\x02'));
  }
}

void TMarn_BoatManager::StartShake() {
  FShaking = 1;
  FShakeCount = 0;
  FShakeTime = vr_NowTime;
}

// -- The frame ----------------------------------------------------------------------------------

void TMarn_BoatManager::Update() {
  for (int32_t i = 0; i < FShipTop; ++i) {
    TMarn_Boat* ship = BoatAt(i);
    if (!ship) continue;
    try {
      ship->Step();
    } catch (const std::exception& e) {
      WriteErrorLog(vd::Format("ship %d step: %s", ship->FId, e.what()));
    }
  }
  for (int32_t i = 0; i < FShellTop; ++i) {
    TMarn_Ammunition* shell = ShellAt(i);
    if (!shell) continue;
    try {
      if (shell->Step()) RemoveShell(shell->FId);
    } catch (const std::exception& e) {
      WriteErrorLog(vd::Format("shell %u step: %s", shell->FId, e.what()));
    }
  }
  for (int32_t i = 0; i < FNpcTop; ++i) {
    TMarn_NpcBoat* npc = NpcShipAt(i);
    if (!npc) continue;
    try {
      if (npc->FGone)
        RemoveShip(npc->FId);
      else
        npc->Step();
    } catch (const std::exception& e) {
      WriteErrorLog(vd::Format("NPC ship %d step: %s", npc->FId, e.what()));
    }
  }
  for (int32_t i = 0; i < FFacilityCount; ++i)
    if (Ttolv_SeaZoneEqu* f = FacilityAt(i)) {
      f->AdvanceFrame(vr_NowTime);
      if (f->FShells) f->FShells->UpdateShells();
      for (auto& fire : f->FFires)
        if (fire && fire->FFinished) fire.reset();
    }
  if (FFiresPresent) {
    for (int32_t i = 0; i < FFireTop; ++i) {
      std::unique_ptr<TMarn_AmmuFire>& fire = FFires[static_cast<size_t>(i)];
      if (!fire || !fire->FFinished) continue;
      fire.reset();
      --FFireCount;
    }
    while (FFireTop > 0 && !FFires[static_cast<size_t>(FFireTop - 1)]) --FFireTop;
  }
  ShakeStep();
  if (FRaining)
    for (auto& tile : FRain)
      if (tile) tile->Step();
  if (FDeckView) UpdateDeckSpots();
  const Tvr_Man* own = ShipWorldOwnMan();
  if (vr_Role1 && vr_Role1->FShip != 0 && FOwnShip && own && own->FId == FOwnShip->FId && FOwnShip->FHullKind != 7 &&
      vr_NowTime - FReportTime > 4000) {
    ReportNpcProximity();
    UpdateNpcChase();
    FReportTime = vr_NowTime;
  }
}

void TMarn_BoatManager::ShakeStep() {
  if (!FShaking || vr_NowTime - FShakeTime <= 100) return;
  if (vr_MapCtrl) {
    vr_MapCtrl->FViewX += static_cast<int32_t>(vd::Rng().Next(100)) - 50;
    vr_MapCtrl->FViewY += static_cast<int32_t>(vd::Rng().Next(100)) - 50;
  }
  FShakeTime = vr_NowTime;
  const bool last = FShakeCount > 9;
  ++FShakeCount;
  if (last) {
    FShakeCount = 0;
    FShaking = 0;
  }
}

void TMarn_BoatManager::UpdateDeckSpots() {
  if (!vr_Cursor || !MenuHandler || !FOwnShip) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const bool on = OnDeckSpot(FOwnShip->FHullKind, MenuHandler->FMouseX + vx, MenuHandler->FMouseY + vy);
  if (vr_Cursor->Kind == 20 && on) vr_Cursor->SetKind(21);
  if (vr_Cursor->Kind == 21 && !on) vr_Cursor->SetKind(20);
}

void TMarn_BoatManager::ReportNpcProximity() {
  if (!FOwnShip) return;
  const int32_t ownMan = ShipWorldOwnManId();
  for (int32_t i = 0; i < FNpcTop; ++i) {
    TMarn_NpcBoat* npc = NpcShipAt(i);
    if (!npc) continue;
    const bool inside = npc->FWatchBox.Contains(FOwnShip->FX, FOwnShip->FY);
    if (npc->FWatcher == 0 && inside) {
      if (vr_MsgSender) vr_MsgSender->SendSeaCommand(63, Tvr_MsgSender::PackDWord(npc->FId) + std::string(1, '\x01'));
      npc->FWatcher = FOwnShipId;
    } else if (npc->FWatcher == ownMan && !inside) {
      if (vr_MsgSender) vr_MsgSender->SendSeaCommand(63, Tvr_MsgSender::PackDWord(npc->FId) + std::string(1, '\x02'));
      npc->FWatcher = 0;
    }
  }
}

void TMarn_BoatManager::UpdateNpcChase() {
  for (int32_t i = 0; i < FNpcTop; ++i) {
    TMarn_NpcBoat* npc = NpcShipAt(i);
    if (!npc || npc->FWatcher == 0) continue;
    const TMarn_Boat* watcher = BoatAt(IndexOfBoat(npc->FWatcher));
    if (watcher && npc->FWatchBox.Contains(watcher->FX, watcher->FY)) npc->FChase = 1;
  }
}

void TMarn_BoatManager::QueueVisible(int32_t ViewX, int32_t ViewY) {
  if (!vr_MapCtrl || !vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  const TRect box{ViewX - 150, ViewY, ViewX + 950, ViewY + 740};
  for (int32_t i = 0; i < FShipTop; ++i) {
    TMarn_Boat* b = FShips[static_cast<size_t>(i)].get();
    if (b && b->FShown && box.Contains(b->FX, b->FY)) vr_MapCtrl->AddToDrawList(b, 0, b->FX, b->FY);
  }
  for (int32_t i = 0; i < FNpcTop; ++i) {
    TMarn_NpcBoat* b = FNpcShips[static_cast<size_t>(i)].get();
    if (b && b->FShown && box.Contains(b->FX, b->FY)) vr_MapCtrl->AddToDrawList(b, 0, b->FX, b->FY);
  }
  for (int32_t i = 0; i < FFacilityCount; ++i) {
    Ttolv_SeaZoneEqu* f = FacilityAt(i);
    if (f && box.Contains(f->FRecord.X, f->FRecord.Y)) vr_MapCtrl->AddToDrawList(f, 0, f->FRecord.X, f->FRecord.Y);
  }
}

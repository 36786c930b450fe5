#pragma once
// The ship world: exists while the own character is on a sea map (9800..9899).
// It holds the player ships, the NPC ships, the sea-zone facilities and the
// marker, the ship part and NPC ship tables, the glow pictures and the two
// ship archives; it applies the server's ship messages, moves every ship in
// 100 ms steps each frame, queues the visible ships into the map's draw list
// and sends the requests the client itself originates about ships (steering,
// sailing to a point, NPC proximity, contact reports).
//
// Sea-map pixels throughout: the map is 12,800 x 9,600, anything is drawn
// at its map point minus the view origin. Ids up to 100,000,000 are player
// ships (the captain's man id), larger ids NPC ships.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/ammu_fire.h"
#include "features/sea/ammunition.h"
#include "features/sea/boat.h"
#include "features/sea/boat_fire.h"
#include "features/sea/npc_boat.h"
#include "features/sea/sea_rain.h"
#include "features/sea/sea_zone_equ.h"
#include "features/sea/sea_zone_mark.h"
#include "features/sea/ship_tables.h"
#include "platform/geometry.h"
#include "resources/plain_pic.h"

class Tvr_MrgFile;

class TMarn_BoatManager {
 public:
  static constexpr int32_t kShipSlots = 2400;
  static constexpr int32_t kNpcSlots = 50;
  static constexpr int32_t kSerShipSlots = 500;
  static constexpr int32_t kFireSlots = 1000;
  static constexpr int32_t kShellSlots = 1000;
  static constexpr size_t kFacilitySlots = 1000;
  static constexpr int32_t kLargestX = 12750, kLargestY = 9550;

  // An empty ship world (no tables, pictures or archives); Create gives the
  // game's, loaded.
  TMarn_BoatManager();
  ~TMarn_BoatManager();
  TMarn_BoatManager(const TMarn_BoatManager&) = delete;
  TMarn_BoatManager& operator=(const TMarn_BoatManager&) = delete;
  // Loads the part and NPC ship tables, the glow pictures and the two ship
  // archives. A ship part file cut short throws (the creating message ends).
  static TMarn_BoatManager* Create();

  // -- The own ship ---------------------------------------------------------------------
  // The captain's man id of the ship the own character is aboard; 0 none.
  int32_t FOwnShipId = 0;
  // The own ship has put to sea (set by the control panel, cleared by LeaveShip).
  uint8_t FAtSea = 0;
  // The own character stands on the deck scene of the own ship.
  uint8_t FDeckView = 0;
  TMarn_Boat* FOwnShip = nullptr;
  bool HasOwnShip() const { return FOwnShip != nullptr; }
  // The own ship's hull kind, 0 without one.
  uint8_t OwnHullKind() const { return FOwnShip ? FOwnShip->FHullKind : 0; }
  int32_t OwnShipX() const { return FOwnShip ? FOwnShip->FX : 0; }
  int32_t OwnShipY() const { return FOwnShip ? FOwnShip->FY : 0; }
  // True when the own ship's course vector is not (0, 0).
  bool OwnShipMoving() const;
  std::string FCaptainName;  // GBK
  // Sum of the own captain's steering click distances, capped at 800.
  float FTravelled = 0;
  // The sea area the own ship was placed in (GBK).
  std::string FZoneName;
  uint8_t FDamageAlarm = 0;
  uint8_t FDeckFiresPlaced = 0;

  // -- Ships ---------------------------------------------------------------------------
  // Fixed tables, held on the heap (the ship world is large).
  std::vector<std::unique_ptr<TMarn_Boat>> FShips = std::vector<std::unique_ptr<TMarn_Boat>>(kShipSlots);
  int32_t FShipCount = 0, FShipTop = 0;
  std::vector<std::unique_ptr<TMarn_NpcBoat>> FNpcShips = std::vector<std::unique_ptr<TMarn_NpcBoat>>(kNpcSlots);
  int32_t FNpcCount = 0, FNpcTop = 0;
  // The ship in slot 0..2399; nullptr for an empty slot or one outside.
  TMarn_Boat* BoatAt(int32_t Slot) const;
  // The slot of the player ship with that id, -1 when none.
  int32_t IndexOfBoat(int32_t Id) const;
  int32_t IndexOfNpcShip(int32_t Id) const;
  // Object as one of the player ships (the hover object of a click), else nullptr.
  TMarn_Boat* AsBoat(const void* Object) const;
  TMarn_NpcBoat* NpcShipAt(int32_t Slot) const;
  // Adds a player ship (the own ship's second arrival keeps place, kind and
  // name and takes the durability); the slot, or -1.
  int32_t AddShip(int32_t Id, uint8_t HullKind, uint16_t MaxDurability, uint16_t Durability, int32_t Y, int32_t X,
                  const std::string& Name);
  // One 19-byte move record of message 186 sub 27.
  void MoveShip(const std::string& Record);
  void SetShipLook(TMarn_Boat& Ship, int32_t Durability, int32_t MaxDurability);
  // The picture of a hull kind at Durability of MaxDurability (unsigned),
  // Current kept where the looks leave it.
  static int32_t LookPicture(uint8_t HullKind, int32_t Current, uint16_t Durability, uint16_t MaxDurability);
  void SetShipDurability(int32_t Id, uint16_t Durability);
  void SetShipState(int32_t Id, uint8_t Moving);
  void SinkShip(int32_t Id, int32_t X, int32_t Y);
  void RemoveShip(int32_t Id);
  // Records [id][side] and [id][value] of message 188 subs 86 and 88.
  void SetShipSides(const std::string& Body);
  void SetShipMarks(const std::string& Body);
  // Frees every ship but the own character's and every NPC ship.
  void ClearShips();
  // Inside (view x - 800, view y - 600, view x + 1200, view y + 600).
  bool IsNearView(int32_t X, int32_t Y) const;

  // -- Tables --------------------------------------------------------------------------
  std::vector<TMarn_ShipItemRd> FShipItems;
  std::vector<TMarn_SerShipRd> FSerShips = std::vector<TMarn_SerShipRd>(kSerShipSlots);
  int32_t FSerShipCount = 0;
  void LoadShipItems();
  void LoadSerShips();
  // The last part record with the id, -1 when none.
  int32_t ShipItemIndex(uint8_t PartId) const;
  // The first NPC ship record (of all 500) with the id, -1 when none.
  int32_t SerShipIndex(int32_t Id) const;

  // -- The frame ----------------------------------------------------------------------
  void Update();
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  void DrawEffects(int32_t ViewX, int32_t ViewY);
  void DrawFires(int32_t ViewX, int32_t ViewY);
  void DrawShells() const;
  // The captain's click on the sea at map point (X, Y).
  void SteerOwnShip(int32_t X, int32_t Y);
  // [0x9C][46][x][y]: the man table's walk while the ship world exists.
  void SendSailTo(int32_t X, int32_t Y);
  // The own ship put where the own man stands (entering a sea scene).
  void PlaceOwnShipAtMan();
  // The own ship's deck, from the control panel.
  void EnterDeckView();
  // Takes the own man onto the deck scene Deck (9902 or 9903; 0: no deck scene).
  void GoOnDeck(uint16_t Deck);
  // The own character leaves the own ship (from the control panel).
  void LeaveShip();
  // The departure question's answer.
  void AnswerDeparture(bool Confirmed);
  // Starts the screen shake (a hit on the own ship while on deck).
  void StartShake();
  uint8_t FShaking = 0;
  uint8_t FShakeCount = 0;
  uint32_t FShakeTime = 0;
  uint32_t FReportTime = 0;
  // The last click point of the own captain's steering.
  int32_t FLastClickX = 0, FLastClickY = 0;
  // The 11 glow pictures: AFire1/2, BFire1/2, CFire1/2 (DFire1..5 are read and dropped).
  std::array<Tvr_PlainPic, 6> FGlowPics;
  std::unique_ptr<Tvr_MrgFile> FShipArchive, FShipArchive01;

  // -- NPC ship reports ------------------------------------------------------------------
  void ReportNpcProximity();
  void UpdateNpcChase();
  void ReleaseNpcWatcher(int32_t SunkShipId);

  // -- Shells, bursts, deck fires and rain ------------------------------------------------
  std::vector<std::unique_ptr<TMarn_Ammunition>> FShells = std::vector<std::unique_ptr<TMarn_Ammunition>>(kShellSlots);
  int32_t FShellCount = 0, FShellTop = 0;
  std::vector<std::unique_ptr<TMarn_AmmuFire>> FFires = std::vector<std::unique_ptr<TMarn_AmmuFire>>(kFireSlots);
  int32_t FFireCount = 0, FFireTop = 0;
  uint8_t FFiresPresent = 0;
  static constexpr size_t kDeckFireSlots = 28;
  std::array<std::unique_ptr<TMarn_BoatFire>, kDeckFireSlots> FDeckFires;
  static constexpr size_t kRainTiles = 15;
  std::array<std::unique_ptr<TMarn_SeaRain>, kRainTiles> FRain;
  uint8_t FRaining = 0;
  TRect FRainBox;
  // Sprites of the bursts and deck fires, and the five rain pictures, read once.
  TMarn_BurstSprites FBurstSprites;
  TMarn_SeaRain::TPictures FRainPictures{};
  uint8_t FRainPicturesRead = 0;
  TMarn_Ammunition* ShellAt(int32_t Slot) const;
  TMarn_AmmuFire* FireAt(int32_t Slot) const;
  // Message 186 sub 51: a shell from the shooter's guns and its muzzle flash.
  void FireShell(int32_t ShooterId, int32_t TargetX, uint8_t ShellType, bool Report, uint8_t Angle, uint8_t ShellKind,
                 uint16_t ShellId, int32_t TargetY);
  // A ballistic shell in a free slot; the slot or -1.
  int32_t AddShell(uint32_t ShellId, uint8_t Kind, uint8_t Type, uint8_t Npc, uint8_t Report, int32_t TargetY,
                   int32_t TargetX, int32_t StartY, int32_t StartX, int32_t Angle);
  // Frees every shell with the id.
  void RemoveShell(uint32_t ShellId);
  // The bursts of a hit on a ship of hull kind HullKind, attached to it.
  void AddHitFire(int32_t EffectId, uint8_t HullKind, uint8_t HitType, int32_t TargetId, int32_t Y, int32_t X);
  // A burst of Kind at (X, Y), attached to the player or NPC ship ShipId
  // when the world holds it; the slot or -1.
  int32_t AddShipFire(int32_t EffectId, int32_t Kind, int32_t ShipId, int32_t Y, int32_t X);
  // Muzzle offset by hull class (1 medium, 2 large), shooter direction D and
  // direction R to the target.
  static TPoint MuzzleOffset(int32_t HullClass, uint8_t D, uint8_t R);
  // The ids, in slot order, of the player ships in Box; of the player ships
  // but the own ship and then the NPC ships in Box.
  std::vector<int32_t> PlayerShipIdsNear(const TRect& Box) const;
  std::vector<int32_t> ShipIdsNear(const TRect& Box) const;
  // The deck fires of the damage alarm, by the own hull kind.
  void PlaceDeckFires();
  void AddDeckFire(uint32_t Id, uint8_t Kind, int32_t Y, int32_t X);
  void ClearDeckFires();
  // The rain round the own ship: its box and the 15 screen tiles.
  void StartRain();
  void CreateRain();
  void StopRain();

  // -- NPC ships ------------------------------------------------------------------------------
  // A 14-byte record of message 186 sub 100: [int32 id][uint16 durability][uint16 x][uint16 y][int32 watcher].
  void AddNpcShip(const std::string& Record);
  // An NPC ship at its home point, whole, idle (message 186 sub 101).
  void AddNpcShipAtHome(int32_t Id);
  // Message 186 sub 102: the watcher of a ship that is not sinking; it sails.
  void SetNpcShipValue(int32_t Id, int32_t Value);
  void SetNpcShipLook(TMarn_NpcBoat& Ship, int32_t Durability, int32_t MaxDurability) const;
  // The box in which an NPC ship notices player ships: round its home point,
  // or round (X, Y) without a table record.
  TRect NpcWatchBox(int32_t Id, int32_t X, int32_t Y) const;
  static TRect NpcPatrolBox(int32_t X, int32_t Y);

  // -- What the control panel and the scene keep here -----------------------------------
  uint8_t FCrewMember = 0;  // the own character sails on another man's ship
  uint8_t FReady = 0;       // the control panel's commands act

  // -- Facilities -------------------------------------------------------------------------
  std::vector<std::unique_ptr<Ttolv_SeaZoneEqu>> FFacilities =
      std::vector<std::unique_ptr<Ttolv_SeaZoneEqu>>(kFacilitySlots);
  int32_t FFacilityCount = 0;
  std::unique_ptr<Ttolv_SeaZoneMark> FSeaZoneMark;
  Ttolv_SeaZoneEqu* FacilityAt(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < kFacilitySlots ? FFacilities[static_cast<size_t>(Slot)].get()
                                                                   : nullptr;
  }
  // A facility's shot at (X, Y) (message 188 sub 82): batteries fire.
  void FacilityShoots(int32_t Slot, int32_t X, int32_t Y) { BatteryFires(Slot, X, Y); }
  // The facility an object pointer names, nullptr for any other object.
  Ttolv_SeaZoneEqu* AsFacility(const void* Object) const;
  void AddFacilityFire(int32_t Slot, int32_t Kind, int32_t FireSlot, int32_t X, int32_t Y);

 private:
  void LowerShipTop();
  void LowerNpcTop();
  void UpdateDeckSpots();
  void ShakeStep();
};

// The ship world; none outside the sea maps.
extern TMarn_BoatManager* vr_BoatManager;

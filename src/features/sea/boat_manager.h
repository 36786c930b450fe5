#pragma once
// Ships at sea.
//
// Placeholder: boat mode and the current ship's position, which leaving a
// boat reads; the ships, NPC ships and sea-zone facilities shown (not
// owned), which the map view queues without a view test, and the map view's
// effect and fire layers (drawing nothing yet).
// TODO(sea): ships, zones, steering and fights.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/sea_zone_equ.h"
#include "features/sea/sea_zone_mark.h"

class TMarn_Boat;
class TMarn_NpcBoat;
class Ttolv_SeaZoneEqu;

class TMarn_BoatManager {
 public:
  // True while the own character sails a boat on the sea map.
  bool FBoatMode = false;
  // The own ship's two sailing flags: with both set the own crew sails (the
  // map shows the ship view) and a work click at sea needs no distance test.
  uint8_t FWorkFlagA = 0, FWorkFlagB = 0;
  // Queues the ships, NPC ships and facilities in view on the map's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  std::vector<TMarn_Boat*> FShownBoats;
  std::vector<TMarn_NpcBoat*> FShownNpcBoats;
  std::vector<Ttolv_SeaZoneEqu*> FShownFacilities;
  // The wakes and hits over the ships, and the ship view's fires.
  void DrawEffects(int32_t /*ViewX*/, int32_t /*ViewY*/) {}
  void DrawFires(int32_t /*ViewX*/, int32_t /*ViewY*/) {}
  // Position of the current ship in map pixels.
  int32_t FShipX = 0;
  int32_t FShipY = 0;
  // The id of the own ship.
  int32_t FOwnShipId = 0;
  // The ship slot (0..2399) whose ship belongs to the man, -1 when none.
  // Placeholder: the owners' ids by slot in FShipOwners.
  int32_t IndexOfBoat(int32_t ManId) const {
    for (size_t i = 0; i < FShipOwners.size(); ++i)
      if (FShipOwners[i] == ManId) return static_cast<int32_t>(i);
    return -1;
  }
  std::vector<int32_t> FShipOwners;
  // The state byte of the ship in Slot (placeholder: by slot in
  // FShipStates); 0 outside the table.
  uint8_t BoatState(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < FShipStates.size() ? FShipStates[static_cast<size_t>(Slot)] : 0;
  }
  std::vector<uint8_t> FShipStates;
  // Sends the own ship's sail-to request towards map point (X, Y).
  void SendSailTo(int32_t X, int32_t Y);
  // The encounter gate at sea: an own-ship record is there, the own crew is
  // aboard, the ship's owner, its state (7 blocks encounters) and the
  // distance travelled since the last encounter.
  bool FHasOwnShip = false;
  uint8_t FAboard = 0;
  int32_t FOwnShipOwnerId = 0;
  uint8_t FOwnShipState = 0;
  float FTravelled = 0;
  // The own ship's kind (7: the ghost speedboat, which takes no orders at
  // the dock) and the flag set while a sailing request awaits its answer.
  uint8_t FShipKind = 0;
  uint8_t FSailingBusy = 0;
  // The own ship is out and moving (item use refuses the fishing tools).
  // Placeholder: a field. TODO(sea): kept by the ship's movement.
  bool FOwnShipMoves = false;
  bool OwnShipMoving() const { return FHasOwnShip && FOwnShipMoves; }
  // Marks the own ship as lying near the dock's box. Placeholder: counted.
  // TODO(sea): the dock box.
  void SetNearBox() { ++FNearBoxSets; }
  int32_t FNearBoxSets = 0;

  // The sea zone the own ship is in (empty name: none) and the ship's place
  // in it; the game-master overlay shows them.
  std::string FZoneName;  // GBK
  int32_t FZoneX = 0;
  int32_t FZoneY = 0;

  // The per-frame movement of ships, shells and NPC ships; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;

  // What a change of map runs: the own ship put where the own man stands,
  // and every ship removed. Placeholder: recorded in FCalls.
  void PlaceOwnShipAtMan() { FCalls.push_back("PlaceOwnShipAtMan"); }
  void ClearShips() { FCalls.push_back("ClearShips"); }
  // A man placed on the sea map puts his ship at the same point, as its
  // position and its drawn position. Placeholder: recorded in FCalls.
  void PlaceBoat(int32_t Slot, int32_t X, int32_t Y) {
    FCalls.push_back("PlaceBoat " + std::to_string(Slot) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  std::vector<std::string> FCalls;

  // -- What the ship and sea-zone messages keep and call ------------------------------
  // Placeholder: the flags and facility slots as fields; the ship operations
  // recorded in FCalls, one line per call with its arguments.
  // TODO(sea): the ships, their shells, fires and looks.
  std::string FCaptainName;  // GBK
  uint8_t FCrewMember = 0;   // the own character sails on another man's ship
  uint8_t FReady = 0;        // the control panel's commands act
  uint8_t FLanded = 0;       // the own man has gone ashore from the ship
  uint8_t FDamageAlarm = 0;
  uint16_t FOwnDurability = 0, FOwnMaxDurability = 0;
  // The fort entry the server granted (0: none).
  uint16_t FFortEntry = 0;
  // Whether a map point lies near the view; placeholder: FNearView answers.
  bool FNearView = true;
  bool IsNearView(int32_t /*X*/, int32_t /*Y*/) const { return FNearView; }
  void AddShip(int32_t OwnerId, uint8_t HullKind, const std::string& Name, int32_t X, int32_t Y, int32_t Durability,
               int32_t MaxDurability) {
    if (IndexOfBoat(OwnerId) < 0) FShipOwners.push_back(OwnerId);
    FCalls.push_back("AddShip " + std::to_string(OwnerId) + " " + std::to_string(HullKind) + " " + Name + " " +
                     std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Durability) + " " +
                     std::to_string(MaxDurability));
  }
  void AddNpcShip(const std::string& Record) { FCalls.push_back("AddNpcShip " + std::to_string(Record.size())); }
  void AddMovingNpcShip(int32_t Id) { FCalls.push_back("AddMovingNpcShip " + std::to_string(Id)); }
  void MoveShip(const std::string& Record) { FCalls.push_back("MoveShip " + std::to_string(Record.size())); }
  void FireShell(int32_t ShipId, int32_t X, int32_t Y, int32_t ShellKind, int32_t AmmoKind, int32_t ValueA,
                 bool OwnAwaited, int32_t ValueB) {
    FCalls.push_back("FireShell " + std::to_string(ShipId) + " " + std::to_string(X) + " " + std::to_string(Y) + " " +
                     std::to_string(ShellKind) + " " + std::to_string(AmmoKind) + " " + std::to_string(ValueA) + " " +
                     std::to_string(OwnAwaited ? 1 : 0) + " " + std::to_string(ValueB));
  }
  void AddHitFire(int32_t EffectId, int32_t HitKind, int32_t X, int32_t Y, int32_t ShipId, int32_t HitValue) {
    FCalls.push_back("AddHitFire " + std::to_string(EffectId) + " " + std::to_string(HitKind) + " " +
                     std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(ShipId) + " " +
                     std::to_string(HitValue));
  }
  void AddShipFire(int32_t Kind, int32_t X, int32_t Y) {
    FCalls.push_back("AddShipFire " + std::to_string(Kind) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  void SetShipLook(int32_t Slot, int32_t Durability, int32_t MaxDurability) {
    FCalls.push_back("SetShipLook " + std::to_string(Slot) + " " + std::to_string(Durability) + " " +
                     std::to_string(MaxDurability));
  }
  void SetShipDurability(int32_t Id, int32_t Value) {
    FCalls.push_back("SetShipDurability " + std::to_string(Id) + " " + std::to_string(Value));
  }
  void SetShipState(int32_t Id, int32_t State) {
    FCalls.push_back("SetShipState " + std::to_string(Id) + " " + std::to_string(State));
  }
  void SetNpcShipValue(int32_t Id, int32_t Value) {
    FCalls.push_back("SetNpcShipValue " + std::to_string(Id) + " " + std::to_string(Value));
  }
  void SinkShip(int32_t Id, int32_t X, int32_t Y) {
    FCalls.push_back("SinkShip " + std::to_string(Id) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  void RemoveShip(int32_t Id) { FCalls.push_back("RemoveShip " + std::to_string(Id)); }
  void SetShipSides(const std::string& Body) { FCalls.push_back("SetShipSides " + std::to_string(Body.size())); }
  void SetShipMarks(const std::string& Body) { FCalls.push_back("SetShipMarks " + std::to_string(Body.size())); }
  // The sea-zone facilities in slots 0..999 (owned; empty slots nullptr),
  // their count and the sea-zone marker.
  static constexpr size_t kFacilitySlots = 1000;
  std::array<std::unique_ptr<Ttolv_SeaZoneEqu>, kFacilitySlots> FFacilities{};
  int32_t FFacilityCount = 0;
  std::unique_ptr<Ttolv_SeaZoneMark> FSeaZoneMark;
  // The facility of a slot; nullptr for an empty slot or one outside the table.
  Ttolv_SeaZoneEqu* FacilityAt(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < kFacilitySlots ? FFacilities[static_cast<size_t>(Slot)].get()
                                                                    : nullptr;
  }
  void FacilityShoots(int32_t Slot, int32_t X, int32_t Kind, int32_t Y) {
    FCalls.push_back("FacilityShoots " + std::to_string(Slot) + " " + std::to_string(X) + " " + std::to_string(Kind) +
                     " " + std::to_string(Y));
  }
  void AddFacilityFire(int32_t Slot, int32_t Kind, int32_t FireSlot, int32_t X, int32_t Y) {
    FCalls.push_back("AddFacilityFire " + std::to_string(Slot) + " " + std::to_string(Kind) + " " +
                     std::to_string(FireSlot) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
};

// The ship table; none outside the game stage.
extern TMarn_BoatManager* vr_BoatManager;

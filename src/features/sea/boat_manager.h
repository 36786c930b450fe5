#pragma once
// Ships at sea.
//
// Placeholder: boat mode and the current ship's position, which leaving a
// boat reads.
// TODO(sea): ships, zones, steering and fights.
#include <cstdint>
#include <string>

class TMarn_BoatManager {
 public:
  // True while the own character sails a boat on the sea map.
  bool FBoatMode = false;
  // Position of the current ship in map pixels.
  int32_t FShipX = 0;
  int32_t FShipY = 0;
  // The id of the own ship.
  int32_t FOwnShipId = 0;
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

  // The sea zone the own ship is in (empty name: none) and the ship's place
  // in it; the game-master overlay shows them.
  std::string FZoneName;  // GBK
  int32_t FZoneX = 0;
  int32_t FZoneY = 0;
};

// The ship table; none outside the game stage.
extern TMarn_BoatManager* vr_BoatManager;

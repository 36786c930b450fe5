#pragma once
// The man table and its men.
//
// Placeholder of the people on the map: only what the send pump and the
// request builder read so far: the own man, its id, map, position and
// aboard-ship flag.
#include <cstdint>

class Tvr_Man {
 public:
  // The server's id of the man; 71..400 are game-master characters.
  int32_t FId = 0;
  // Number of the map the man is on.
  uint16_t NowMap = 0;
  // Position in map pixels.
  int32_t FX = 0;
  int32_t FY = 0;
  int32_t GetX() const { return FX; }
  int32_t GetY() const { return FY; }
  void SetX(int32_t Value) { FX = Value; }
  void SetY(int32_t Value) { FY = Value; }

  // True while the man is aboard a ship (set by the ship messages).
  bool AboardShip = false;

  // Whether the man is walking a path; StopMove ends the walk where he stands
  // (placeholder: the flag only).
  bool FMoving = false;
  void StopMove() { FMoving = false; }

  // The figure code of the man's player record (bit 7: female figure); 0 without a record.
  uint8_t GetFigureCode() const { return FFigureCode; }
  uint8_t FFigureCode = 0;

  // The school (player-founded sect) the man belongs to; 0 none.
  int32_t FSchoolId = 0;
  // The id of the man's player record (the own man's names the files of
  // his personal lists).
  int32_t FRecordId = 0;
};

class Tvr_ManManager {
 public:
  // The own man, slot 0 of the table.
  Tvr_Man* MyRole = nullptr;
};

// The man table; empty outside the game stage.
extern Tvr_ManManager* vr_ManManager;

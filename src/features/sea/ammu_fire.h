#pragma once
// A one-shot animated burst of the sea and the snow: an explosion, a splash,
// flying wood, a fire or a snow splash, drawn from an 8-bit sprite whose
// frames are stacked top to bottom and added onto the frame picture.
//
// Bursts of kinds 1..10 follow the ship they were attached to; kinds 7 and 8
// (flying wood) throw eight small splashes around them when they end.
// Sprites are loaded once per kind by the owner's TMarn_BurstSprites.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/mem8bit.h"

class Tvr_MrgFile;

// One 8-bit sprite of the sea's archives, colour key on, key colour 0;
// nullptr (and one log line) when the archive lacks the entry or it is
// damaged. Archive: an open archive to read from, or nullptr to open Path
// for the read.
std::shared_ptr<Tvr_Mem8bit> LoadSeaSprite(Tvr_MrgFile* Archive, const char* Path, const std::string& Entry);

// The sprites of the 16 burst kinds, each read on its first use: kinds
// 1..10 from the ship world's open archives (opened for the read when there
// is no ship world), kinds 11..16 from their archive opened for the read.
class TMarn_BurstSprites {
 public:
  std::shared_ptr<Tvr_Mem8bit> Get(uint8_t Kind);

 private:
  std::array<std::shared_ptr<Tvr_Mem8bit>, 17> FSprites{};
  std::array<uint8_t, 17> FTried{};
};

class TMarn_AmmuFire {
 public:
  struct TKindRow {
    const char* Entry;
    uint16_t Width, Height;
    uint8_t LastFrame;
    const char* Archive;
  };
  static bool KnownKind(int32_t Kind) { return Kind >= 1 && Kind <= 16; }

  // A burst of a kind 1..16 (others are refused by the adders), frame 0, not
  // finished, not attached; Sprite may be empty (nothing is drawn).
  TMarn_AmmuFire(uint8_t Kind, std::shared_ptr<Tvr_Mem8bit> Sprite);

  uint8_t FKind = 0;
  uint32_t FId = 0;
  int32_t FX = 0, FY = 0;
  uint16_t FFrameWidth = 0, FFrameHeight = 0;
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0;
  uint8_t FLastFrame = 0;
  std::shared_ptr<Tvr_Mem8bit> FSprite;
  uint8_t FFinished = 0;
  // Ship slot (player or NPC), man slot, or -1.
  int32_t FAttachedSlot = -1;
  int32_t FFacilityIndex = -1;
  int32_t FOffsetX = 0, FOffsetY = 0;
  uint8_t FNpc = 0;

  // The animation; a burst on a ship follows it.
  void Step();
  // Step, then the frame at (x - ViewX, y - ViewY) added onto the frame picture.
  void DrawOnShip(int32_t ViewX, int32_t ViewY);
  void DrawOnFacility(int32_t ViewX, int32_t ViewY) { DrawOnShip(ViewX, ViewY); }
  // Step, then the frame added onto the frame picture clipped to the map's
  // part of the screen (0, 0)-(800, 490).
  void DrawFree(int32_t ViewX, int32_t ViewY);

 private:
  void SpawnSplashes() const;
};

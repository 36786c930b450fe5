#pragma once
// The light effects: animated pictures drawn additively around a person on
// the map. The manager holds the effect definitions of dat\SingleFlashPic.dat
// (a 32-bit count, then records of 283 bytes) and loads an effect's frames on
// first use; every person's three players (TSingleFlashPicDraw) draw them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/mem8bit.h"

// One effect definition, read field by field from its 283-byte record.
struct TFlashPicRecord {
  static constexpr int32_t kBytes = 283;

  int32_t Id = 0;          // 1..N: the loaded frames of id k sit at position k - 1
  uint8_t Enabled = 0;     // 0: never drawn
  std::string Archive;     // path under the data root, at most 50 bytes
  std::string Entry;       // picture entry in that archive, at most 50 bytes
  uint8_t Kind = 0;        // 1 animated picture; 2 and 3 no picture
  uint16_t LoopStart = 0;  // the first frame, and the frame after the last
  uint16_t FrameTime = 0;  // milliseconds
  uint8_t SizeMode = 0;    // 0 the picture entry's two values, 1 the fields below
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint8_t AnchorMode = 0;  // 1 offset from the owner's point, 2 the same with the frame centred
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  uint8_t BattleAdjust = 0;  // on a battlefield: 1 add the offset, 2 centre at the origin plus it
  int32_t BattleX = 0;
  int32_t BattleY = 0;
  uint8_t OutdoorAdjust = 0;  // the same on an outdoor map
  int32_t OutdoorX = 0;
  int32_t OutdoorY = 0;
  std::string Name;  // display name (GBK), at most 128 bytes

  // The record at Data (kBytes of them).
  static TFlashPicRecord Read(const uint8_t* Data);
};

// The loaded frames of one effect: a strip of equal frames side by side
// (direction 1) or one under another (direction 2).
class TSingleFlashPicMem {
 public:
  TFlashPicRecord Record;
  Tvr_Mem8bit Frames;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  int32_t FrameCount = 0;
  uint8_t Direction = 0;
};

class TFlashPicManager {
 public:
  // Reads dat\SingleFlashPic.dat; a missing or unreadable file leaves no
  // effects, and a count larger than the file holds is cut to its records.
  void Load();
  // The first record with that id, in file order; null when none.
  const TFlashPicRecord* FindRecord(int32_t Id) const;
  // The loaded frames of the effect, loading them on first use; null when
  // the effect has no picture or its picture cannot be loaded.
  std::shared_ptr<TSingleFlashPicMem> GetPicture(int32_t Id);
  std::shared_ptr<TSingleFlashPicMem> FindLoaded(int32_t Id) const;
  std::shared_ptr<TSingleFlashPicMem> LoadFrames(int32_t Id);
  // Kinds 2 and 3 carry no picture.
  std::shared_ptr<TSingleFlashPicMem> LoadKind2() { return nullptr; }
  std::shared_ptr<TSingleFlashPicMem> LoadKind3() { return nullptr; }

  std::vector<TFlashPicRecord> Records;  // in file order
  // Entry Id - 1 holds the frames of effect Id once loaded.
  std::vector<std::shared_ptr<TSingleFlashPicMem>> Loaded;
};

// The light-effect manager; none outside the game stage.
extern TFlashPicManager* vr_FlashPicManager;

#pragma once
// The status pop-up of the battle scene: when a fighter gains a special art
// or shows an inner art, its name flashes over the fighter for 17 frames
// with picture "048" (a strip of 150 x 150 flash frames). The per-fighter
// state (fighter id, frame) lives in the martial-arts database's pop-up list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vq_time.h"
#include "data/my_image1.h"

class TVQ_KFManager;

class TSIVO_PureShow {
 public:
  static constexpr uint32_t kFrameMs = 20;
  static constexpr int32_t kLastFrame = 17;

  // Loads the flash sprite from the database's picture archives.
  explicit TSIVO_PureShow(TVQ_KFManager* KF);

  // The special-art name of a status type; empty for 0 and unlisted types.
  static std::string StatusText(uint8_t Type);
  // The inner-art name of an inner-art type; empty for other types.
  static std::string InnerArtText(uint8_t Type);
  bool IsListed(int32_t FighterId) const;
  // Takes the first free entry; nothing when the list is full.
  void AddToList(int32_t FighterId);
  // First entry holding the fighter id; -1 when none (0 never matches).
  int32_t EntryOf(int32_t FighterId) const;
  void NextFrame(int32_t Entry);
  // Mode 2 shows a special art, mode 3 an inner art, over the fighter at
  // (X, Y); FighterIndex 0..249 of the battle state's player table.
  void DrawStatus(int32_t Mode, int32_t X, int32_t FighterIndex, int32_t Y);

  TvqTime FTimer;
  TMyImage1 FImage;

 private:
  TVQ_KFManager* FKF;
};

// The pop-up object; made by the first skill effect start.
extern std::unique_ptr<TSIVO_PureShow> SIVO_PureShow;

// The names the pop-up shows (GBK): 21 special arts and 12 inner arts, each
// numbered from 1.
const std::array<std::string, 21>& KFSpecialArtNames();
const std::array<std::string, 12>& KFInnerArtNames();

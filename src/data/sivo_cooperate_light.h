#pragma once
// The cooperation light of the battle scene: a strip of flash frames drawn
// additively where the skill effect being shown is anchored. Kinds 0 and 2
// use picture "383" of pic\KongFu6.mrg (180-pixel frames), kind 1 picture
// "399" of pic\KongFu7.mrg (80-pixel frames). Kind 2 loops; kinds 0 and 1 end
// by themselves.
#include <cstdint>
#include <memory>

#include "base/vq_time.h"
#include "platform/geometry.h"
#include "resources/mem8bit.h"

class TSIVO_CooperateLight {
 public:
  static constexpr uint32_t kFrameMs = 50;

  TSIVO_CooperateLight() = default;
  TSIVO_CooperateLight(const TSIVO_CooperateLight&) = delete;
  TSIVO_CooperateLight& operator=(const TSIVO_CooperateLight&) = delete;

  // Loads the light's sprite for the kind and shows it; other kinds load nothing.
  void Start(uint8_t Kind);
  void NextFrame();
  // Once per frame while the light exists: the next frame, drawn additively
  // at the light's position onto the back buffer. A light that reaches its
  // last frame becomes inactive and frees its sprite and timer.
  void Draw();
  // Draws the global light and clears the global once it has ended.
  static void DrawGlobal();

  std::unique_ptr<TvqTime> FTimer;
  std::unique_ptr<Tvr_Mem8bit> FSprite;
  TRect FSrc;
  uint8_t FFrame = 0;
  int32_t FX = 0;
  int32_t FY = 0;
  uint8_t FKind = 0;
  bool FActive = false;
};

// The light being shown; none when no light is shown.
extern std::unique_ptr<TSIVO_CooperateLight> SIVO_CooperateLight;

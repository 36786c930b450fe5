#pragma once
// The mechanism trap a scene effect starts in place of its NPC: four frames
// about 560 ms apart, after which the NPC is shown again and the scene's
// frame frees the effect.
#include <cstdint>
#include <memory>

#include "platform/geometry.h"
#include "resources/mem8bit.h"

class Ttolv_MovinGjiguan {
 public:
  static constexpr uint32_t kFrameMs = 560;
  static constexpr uint8_t kLastFrame = 3;
  static constexpr int32_t kFrameWidth = 38;

  // Trap type Kind (1..10; any other loads no picture) at the map point (X, Y).
  Ttolv_MovinGjiguan(int32_t Kind, int32_t X, int32_t Y);
  // The entry name of a trap type in "pic\ItemNpc5.mrg" ("" for none).
  static const char* SpriteName(int32_t Kind);
  // Frame height: 46 for types 5 and 6, else 50.
  int32_t FrameHeight() const { return FKind == 5 || FKind == 6 ? 46 : 50; }
  // The first call steps at once, then one frame per more than 560 ms; the
  // step after frame 3 ends the trap and shows its NPC again.
  void Animate();
  // Animate, then the frame at its map point less the view origin (VX, VY).
  void Draw(int32_t VX, int32_t VY);

  std::unique_ptr<Tvr_Mem8bit> FSprite;
  uint8_t FRunning = 1;
  int32_t FKind = 0;
  TRect FFrameRect{};
  int32_t FX = 0, FY = 0;
  uint32_t FStepTick = 0;
  uint8_t FFrame = 0;
  // The map's object number of the NPC the trap stands in for (-1: none).
  int32_t FNpcNumber = -1;
};

// The effect while it runs; the scene's frame frees it once it has run.
inline std::unique_ptr<Ttolv_MovinGjiguan> vr_MovinGjiguan;

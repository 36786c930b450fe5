#pragma once
// One NPC figure handed to the sprite compositor, and the probe that lets
// diagnostics and tests watch it (text lines go through ManTextProbe).
#include <cstdint>
#include <functional>

class Tvr_NPC;

struct TNpcFigureDraw {
  int32_t X = 0, Y = 0;  // screen point
  int32_t Figure = 0;
  uint8_t Action = 2;  // 1 walk, 2 stand
  int32_t Direction = 0;
  int32_t Frame = 0;
  bool Small = false;  // three-quarter size
  Tvr_NPC* Npc = nullptr;
};
extern std::function<void(const TNpcFigureDraw&)> NpcFigureProbe;

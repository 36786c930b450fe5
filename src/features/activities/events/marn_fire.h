#pragma once
// One rocket of a firework show over the map: its sparks shoot up from the
// launch point, fall back in arcs and bounce. The camera's show slots own the
// rockets, tick them once per frame with the show's age and draw them with
// the map.
//
// Placeholder: the style row's start values that the show launcher adjusts
// (speed bonus, lift, mode) and the start speed; ticks and draws are only
// counted.
// TODO(activities): the rocket's pictures, arcs, bounces and drawing.
#include <cstdint>

class TMarn_Fire {
 public:
  // Kind 1..5 (picture), Style 1..5 (style row), X, Y map pixels.
  TMarn_Fire(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y);
  static TMarn_Fire* Create(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y) {
    return new TMarn_Fire(Kind, Style, X, Y);
  }
  // One step; Age is the show's frame count 1..99.
  void Tick(int16_t Age);
  void Draw(int32_t ViewX, int32_t ViewY);

  uint8_t FKind = 0;
  uint8_t FStyle = 0;
  int32_t FX0 = 0, FY0 = 0;
  uint8_t FMaxSpeed = 0;
  uint8_t FMode = 0;        // the style's row flag: motion mode 0 or 1
  int16_t FSpeedBonus = 0;  // the style's first row value
  int16_t FLift = 0;        // the style's second row value
  int32_t FSpeed = 0;       // random start speed (0 .. FMaxSpeed - 1)
  int16_t FLastAge = 0;     // the age of the last tick
  int32_t FTicks = 0;       // ticks so far
  int32_t FDraws = 0;       // draws so far
  int32_t FLastViewX = 0, FLastViewY = 0;
};

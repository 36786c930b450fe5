#pragma once
// Small rules the battle's fighter drawings share: the action-code inputs
// from a fighter's action state, the man whose figure and looks a fighter
// wears, and a figure request in one call.
#include <cstdint>

#include "battle/client/battle_figures.h"
#include "battle/engine/qm_fight.h"

class Tvr_Man;

namespace fighter_draw_rules {

inline bool InSpan(int32_t V, int32_t Lo, int32_t Hi) {
  return V >= Lo && V <= Hi;
}

// An act under way: states 2..6, 17, 19, 20 and 171..176.
inline bool Acting(int32_t State) {
  return InSpan(State, 2, 6) || State == 17 || State == 19 || State == 20 || InSpan(State, 171, 176);
}

// The input of an NPC look or a contest figure: idle 2 (the frame running
// modulo 4), moving 1, acting 3, anything else 2.
inline int32_t StandingInput(const Human& H, int32_t& Frame) {
  switch (H.PendingAction) {
    case 0:
      Frame %= 4;
      return 2;
    case 1:
      return 1;
    default:
      return InSpan(H.PendingAction, 2, 6) ? 3 : 2;
  }
}

// The input of a player figure or a companion: idle 7, moving 1, state 2 5,
// an art by its act kind (kind 2 takes its frame from the running counter),
// states 4..6 4, anything else 7.
inline int32_t FigureInput(const Human& H, int32_t& Frame) {
  const int32_t a = H.PendingAction;
  if (a == 1) return 1;
  if (a == 2) return 5;
  if (a == 3 || a == 17 || a == 19 || a == 20 || InSpan(a, 171, 176)) {
    switch (H.ActionArmed) {
      case 1:
        return 2;
      case 2:
        Frame = H.FrameCounter % 12;
        return 4;
      case 3:
        return 3;
      default:
        return 7;
    }
  }
  return InSpan(a, 4, 6) ? 4 : 7;
}

// The man of a fighter id: the own man for the own id, else the man table's;
// nullptr when the table does not hold him.
Tvr_Man* ManOfFighter(int32_t Id);

inline TFigureDraw Figure(int32_t X, int32_t Y, int32_t Code, int32_t Action, int32_t Facing, int32_t Frame,
                          int32_t Colour, TFigureStyle Style = TFigureStyle::Full) {
  TFigureDraw d;
  d.X = X;
  d.Y = Y;
  d.Code = Code;
  d.Action = Action;
  d.Facing = Facing;
  d.Frame = Frame;
  d.Colour = Colour;
  d.Style = Style;
  return d;
}

}  // namespace fighter_draw_rules

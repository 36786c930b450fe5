#pragma once
// The light of the prize rings (the running-light machine, the online slot
// machine, the key boxes): it races from cell to cell, slows down in stages
// and, once the run is old enough, stops on the cell the server drew.
#include <cstdint>

#include "resources/sound_form.h"

namespace running_light {

// A run stops only once it is older than this, and only on its target.
inline constexpr uint32_t kStopAfterMs = 3400;

// The least time between two steps of a run Elapsed ms old.
constexpr uint32_t StepInterval(uint32_t Elapsed) {
  if (Elapsed <= 1600) return 10;
  if (Elapsed <= 2400) return 50;
  if (Elapsed <= 2800) return 100;
  if (Elapsed <= 3200) return 150;
  if (Elapsed <= 3400) return 200;
  return 400;
}

// One frame of a run over a ring of Cells cells (1..Cells): at most one step
// when more than the interval has passed since LastStep, then the stop test
// in the same frame. True when the run ends here, standing on Target.
inline bool Advance(uint32_t Now, uint32_t Start, uint32_t& LastStep, uint8_t& Cell, uint8_t Cells, uint8_t Target) {
  if (Now - LastStep > StepInterval(Now - Start)) {
    Cell = Cell >= Cells ? 1 : static_cast<uint8_t>(Cell + 1);
    LastStep = Now;
  }
  return Now - Start > kStopAfterMs && Cell == Target;
}

// A run of window W toward the first cell (1..Cells) whose prize has the
// kind, item and count of Prize: one spin more, state 1, both ticks Now, the
// target and the ring's sound. False (W unchanged) when no cell holds it.
template <class TWindow, class TPrize>
bool StartRunTo(TWindow& W, int32_t Cells, const TPrize& Prize, uint32_t Now) {
  for (int32_t c = 1; c <= Cells; ++c) {
    const TPrize& p = W.CellPrize(c);
    if (p.Tag != Prize.Tag || p.ItemId != Prize.ItemId || p.Count != Prize.Count) continue;
    ++W.FSpinCount;
    W.FState = 1;
    W.FLastStep = W.FSpinStart = Now;
    W.FTargetCell = static_cast<uint8_t>(c);
    PlaySoundEffect("labarun", true);
    return true;
  }
  return false;
}

}  // namespace running_light

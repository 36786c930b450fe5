#pragma once
// The lantern-festival zodiac ball window: draws the zodiac of the server's
// draw and, at the draw's end, tells the own character of a prize.
//
// Placeholder: the zodiac numbers it was asked to draw.
// TODO(economy and NPC services): the ball animation, the prize notice and
// clearing the own man's prize mark at the draw's end.
#include <cstdint>
#include <vector>

#include "ui/form.h"

class TPell_BallForm : public Tvr_Form {
 public:
  TPell_BallForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Starts drawing zodiac N (1..12).
  void StartDraw(uint8_t N) {
    FDraws.push_back(N);
    Visible = 1;
  }
  std::vector<uint8_t> FDraws;
};

// The zodiac ball window; none before the first draw.
inline TPell_BallForm* vr_PellBallForm = nullptr;

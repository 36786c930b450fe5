#pragma once
// The drop-down of the faction battle's match choice: the numbers 1..10
// with what is known of each opened match; a pick makes that match the
// chosen one unless it has begun. The window manager closes it at the next
// click and hands that click to it.
#include <cstdint>

#include "platform/geometry.h"
#include "ui/pop_form.h"

class Tsivo_RankPop : public Tvr_PopForm {
 public:
  static constexpr int32_t kNumbers = 10;

  // At (310, 266), 40 x 220 on "new011".
  Tsivo_RankPop();
  ~Tsivo_RankPop() override;

  void Draw() override;
  // Only while shown: the picture, the numbers, the opened matches' lines.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Tested against the window manager's mouse point.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The number (1..10) under the point; 0 for none.
  int32_t NumberAt(int32_t X, int32_t Y) const;
  // The box of number N on the screen.
  TRect NumberRect(int32_t N) const;
};

// The drop-down; none until its button is first pressed.
inline Tsivo_RankPop* vr_RankPop = nullptr;

#pragma once
// The crew pop-up of the ship panels: opened by resting the mouse on a post
// icon of the ship control panel (mode 1 masts, 2 gun decks, 3 repair
// rooms, 4 standby, 5 the captain with the ship's sea area, position and
// the game time) or on the position icon of the ferry bar (mode 7: the
// ferry's sea area, position and time). A click on a listed member makes
// him the whisper partner.
#include <cstdint>
#include <string>

#include "ui/pop_form.h"

class TMarn_WorkerPop : public Tvr_PopForm {
 public:
  TMarn_WorkerPop();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // "时辰：" with the game month, day, double hour and quarter.
  static std::string TimeLine(int32_t Month, int32_t Day, int32_t Hour, int32_t Quarter);
  // The man of the row under the screen point in the current mode; 0 none.
  int32_t ManAt(int32_t X, int32_t Y) const;

  uint8_t FMode = 1;
  int32_t FMastIcon = -1, FSailPic = -1;

 private:
  // Row rectangle (screen) of place i (1-based) in modes 2..4.
  TRect ColumnRow(int32_t I) const;
  void Line(int32_t X, int32_t Y, const std::string& Text, bool Hot) const;
};

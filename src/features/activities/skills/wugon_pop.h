#pragma once
// The scrolling pop-up list of the self-made martial-art windows: the
// builder's category, weapon-kind and reference lists (mode 1) and the
// sound list of the light window (mode 2).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/pop_form.h"

class TMarn_WugonPop : public TMarn_PopForm {
 public:
  // Mode 1: 184x120 on "cwugon6"; mode 2: 184x180 on "cwugon29".
  explicit TMarn_WugonPop(uint8_t AListMode);

  void SetupScrollBar() override;
  // The entries; Levels (empty, or one per entry) are drawn at x 141, red
  // below 60 and blue otherwise.
  void SetItems(std::vector<std::string> Items, std::vector<int32_t> Levels = {});
  // Row i (0-based, on screen) of the list: x 5..132, y 22+20i..38+20i.
  TRect RowRect(int32_t i) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // A press on a row chooses its entry and closes the list.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FListMode = 1;
  std::vector<std::string> FItems;
  std::vector<int32_t> FLevels;
  std::function<void(int32_t Index)> OnChoose;
};

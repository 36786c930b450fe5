#pragma once
// The rank boards: the billboard menu of the rank lists and the ten-best board.
//
// Placeholder: the menu kind the billboard was filled with.
// TODO(skills, activities and transport): the rank lists and their requests.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_billboard : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // 1, 2 or 3: which lists the menu offers.
  void FillMenu(int32_t Kind) { FMenuKind = Kind; }
  int32_t FMenuKind = 0;
};

class TMarn_TenBoard : public Tvr_Form {
 public:
  explicit TMarn_TenBoard(uint8_t Kind = 0) : FKind(Kind) { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Placeholder: shown and counted.
  // TODO(skills, activities and transport): the board's layout by kind.
  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  struct TRow {
    std::string Name;  // GBK
    int64_t Value = 0;
  };
  uint8_t FKind = 0;
  std::array<TRow, 10> FRows{};
  int32_t FShowCount = 0;
};

// The rank boards; none while closed.
inline TMarn_billboard* vr_Billboard = nullptr;
inline TMarn_TenBoard* vr_TenBoard = nullptr;

#pragma once
// The automatic practice choice of a character after its third rebirth: the
// learned arts that qualify, in three columns (unique arts up to level 500,
// unique inner forces up to 250, parrying arts up to 400), at most one
// chosen per column; OK sends the three choices to the server. Every close
// hands over to the ordinary practice window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TSivo_ThreeTurnRoleWugon : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 3;
  static constexpr uint8_t kNoChoice = 250;

  struct TColumn {
    std::vector<std::string> Names;  // GBK
    std::vector<uint16_t> Ids;
    std::vector<uint16_t> Levels;
  };

  // At (150, 60), 600 x 400, border 8, on "ash005"; the columns filled.
  TSivo_ThreeTurnRoleWugon();
  ~TSivo_ThreeTurnRoleWugon() override;

  // The level a column's arts grow to: 500, 250, 400.
  static uint16_t LevelLimit(int32_t Column);

  // The columns from the own learned arts; the command panel's current
  // choices become the chosen rows.
  void FillColumns();
  void ShowWindow();
  // Chooses, unchooses or refuses row Row of Column (0..2).
  void ClickRow(int32_t Column, int32_t Row);
  // Request 0x31 0x5B with the three chosen arts, kept by the command
  // panel, then Close.
  void Confirm();
  // The window goes and the ordinary practice window opens.
  void Close();
  // The screen rectangle of row Row of Column.
  TRect RowRect(int32_t Column, int32_t Row) const;
  // The chosen art of a column, 0 for none.
  uint16_t ChosenArt(int32_t Column) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<TColumn, kColumns> FColumns;
  std::array<uint8_t, kColumns> FChoices{kNoChoice, kNoChoice, kNoChoice};
};

// The choice window; none while it is closed.
inline TSivo_ThreeTurnRoleWugon* vr_ThreeTurnRoleWugon = nullptr;

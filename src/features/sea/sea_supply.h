#pragma once
// The supply window of a ship: food, sailors and the shell kinds, each with a
// quantity editor, plus and minus buttons and its price, checked against the
// ship's capacities. Mode 1 supplies before sailing, 2 with limits the server
// sends, 3 aids another ship, 4 supplies from the harbour menu.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_Editor;

class TMarn_SeaSupply : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 8;
  // Unit prices of rows 1..7.
  static constexpr std::array<uint16_t, 8> kUnitPrices = {0, 10, 500, 200, 400, 600, 700, 800};
  // Fewest sailors by hull kind 1..8.
  static constexpr std::array<int32_t, 9> kMinSailors = {0, 10, 20, 50, 70, 140, 180, 20, 10};

  explicit TMarn_SeaSupply(uint8_t Mode);
  ~TMarn_SeaSupply() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Mode 1 [row][uint16 amount]..., 2 [row][uint16 limit][uint16 amount]...,
  // 3 [row][uint16 limit][uint16 amount on the other ship]..., 4 nothing (the
  // control panel's supplies); focused and modal afterwards. A row outside
  // 1..8 is a range error.
  void LoadValues(const std::string& Values);
  void CheckAmount(int32_t Row);
  void PlusClick(int32_t Row);
  void MinusClick(int32_t Row);
  void ResetClick();
  void Confirm();
  // The close button and the end of a confirmation.
  void ClosingStep();
  void Close();

  // The editor's number of a row (an empty text is 0).
  int32_t Typed(int32_t Row) const;
  void SetTyped(int32_t Row, int32_t Value);
  std::string EditorText(int32_t Row) const;

  uint8_t FMode = 0;
  uint8_t FRowCount = 7;
  std::array<TMarn_Editor*, kRows + 1> FEditors{};  // rows 1..8
  std::array<uint16_t, kRows + 1> FLoaded{};
  std::array<int32_t, kRows + 1> FBase{};
  std::array<int32_t, kRows + 1> FLimit{};
  std::array<int32_t, kRows + 1> FOwnLeft{};
  int32_t FAmmoRoom = 0;
  int32_t FFocusRow = -1;
  uint8_t FNoticeRow = 0;

 private:
  // Own supply r and the ammunition typed in the other shell rows.
  static int32_t OwnSupply(int32_t Row);
  int32_t OtherAmmo(int32_t Row, int32_t LastRow) const;
  void EditorClicked(int32_t Row);
};

// The supply window; none while it is closed.
inline TMarn_SeaSupply* vr_SeaSupply = nullptr;

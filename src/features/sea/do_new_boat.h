#pragma once
// The new-ship order window of the shipyard: the six ship classes with what
// each costs and requires; choosing one checks the own character against it,
// asks for the ship's name and orders the ship.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_DoNewBoat : public Tvr_Form {
 public:
  // One ship class: money in units of 10,000, three materials (id 0: none),
  // the fishing and craftsman levels, durability and passengers.
  struct TClassRow {
    uint16_t Money;
    std::array<uint16_t, 3> MaterialIds;
    std::array<uint8_t, 3> MaterialCounts;
    uint8_t FishingLevel, CraftsmanLevel, Durability, Passengers;
  };
  static const std::array<TClassRow, 6>& ClassRows();
  static constexpr int32_t kLineHeight = 26, kFirstLineY = 90;

  explicit TMarn_DoNewBoat(uint8_t Mode);
  ~TMarn_DoNewBoat() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Creates, registers and shows the window unless one is open.
  static void OpenOnce();
  // Fills the line texts, focused and modal.
  void ShowModal();
  // The requirements of class Row (1..6) in order; false with the first
  // failure's notice.
  bool CheckRequirements(int32_t Row) const;
  // The name prompt's answer.
  void NameAnswer(bool OK, const std::string& Name);
  void Close();

  uint8_t FMode = 0;
  int32_t FSelected = -1;  // the chosen row 1..6
  uint8_t FPreview = 255;  // the row whose details are drawn
  std::array<std::string, 6> FLines;
  std::array<int32_t, 6> FLineX{};

 private:
  int32_t LineAt(int32_t X, int32_t Y) const;
};

inline TMarn_DoNewBoat* vr_DoNewBoat = nullptr;

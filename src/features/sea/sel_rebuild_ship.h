#pragma once
// The list of the own ships from which the server asks the player to choose
// one: 1 rebuild, 2 set sail, 3 supply, 4 sell, 5 repair, 6 load thunder
// shells, 7 consign.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_SelReBuildShip : public Tvr_Form {
 public:
  struct TShipRow {
    uint8_t ShipId = 0;
    uint8_t HullKind = 0;   // 1..8
    std::string Name;       // GBK
    uint8_t State = 0;      // modes 1 and 6: 1 needs repair
    int32_t Value = 0;      // modes 4 and 7: the value; mode 5: the repair fee
    std::string ValueText;  // modes 4 and 7, GBK
  };
  static constexpr int32_t kMostConsignPrice = 12000000;

  TMarn_SelReBuildShip();
  ~TMarn_SelReBuildShip() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Reads the rows of the mode until the payload ends (a hull kind outside
  // 1..8 ends the reading), sets the title; focused and modal.
  void ShowShips(uint8_t Mode, const std::string& Ships);
  // The ship of row Row (1-based) chosen.
  void ChooseShip(int32_t Row);
  // The consign price prompt's answer for row Row.
  void ConsignPriceAnswer(int32_t Row, bool OK, int32_t Price);
  void Close();

  uint8_t FMode = 0;
  std::vector<TShipRow> FRows;
  int32_t FChosen = -1;  // 1-based
  std::string FTitle;    // GBK
  // Counts the lists shown in this run: an answer to a prompt of one list
  // finds out whether that list is still the one on show.
  uint32_t FListSerial = 0;

 private:
  // The row (1-based) under a screen point; -1 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void ModalAgain();
};

// The ship choice window; none while it is closed.
inline TMarn_SelReBuildShip* vr_SelReBuildShip = nullptr;

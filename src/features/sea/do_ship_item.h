#pragma once
// The shipyard's making window: the parts that can be made, what the chosen
// one needs and gives, and the captain's two ways to have it made: himself
// or by a player near the dock whom he hires for a wage. Both send request
// 0x9C sub 2. Modal while open; one at a time, in vr_DoShipItem.
#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/ship_tables.h"
#include "ui/form.h"

class Tvr_Button;

class TMarn_DoShipItem : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 13;

  // At (200, 25), 399 x 507: the buttons; first index 0, none chosen.
  TMarn_DoShipItem();
  ~TMarn_DoShipItem() override;

  // The makeable parts of the shipyard's table; hides the stock bar's chat
  // controls and group forward buttons; takes the focus and becomes modal.
  void Fill();
  void HireMaker();
  void MakeMyself();
  void Close();
  void PageBack();
  void PageForward();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The list row (0..12) under the screen point; -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  const TMarn_ShipItemRd* Chosen() const;

  std::vector<TMarn_ShipItemRd> FParts;
  int32_t FFirst = 0;
  int32_t FChosen = -1;
  std::string FHireName;  // GBK
  uint8_t FClosed = 0;

 private:
  // The wage prompt's answer.
  void WageGiven(bool OK, int32_t Wage);
  // Sends request sub 2 for the chosen part and closes.
  void SendMaking(int32_t MakerId, int32_t Wage);
};

// The making window; none while closed.
inline TMarn_DoShipItem* vr_DoShipItem = nullptr;

// The notice of the first shortage of materials or life skills for making a
// part ("原料不够" / "技能不足" after the name); false when one was found.
bool ShipPartNeedsMet(const TMarn_ShipItemRd& Part);

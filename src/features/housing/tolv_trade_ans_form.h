#pragma once
// "~房屋租卖确定表格~": a house rent offer (the housing state's FTradeKind 0:
// Map is the house map) or a plot sale offer (kind 1: Map is the area map,
// House the plot) shown to the player it is made to, who accepts or refuses
// it. Modal, one at a time in its global; it closes on the answer and when a
// battle starts.
#include <cstdint>
#include <string>

#include "features/housing/house_form_show.h"

class Ttolv_TradeAnsForm : public Tvr_Form {
 public:
  // At (300, 200), 194 x 133, border 8, background "add001", accept and
  // refuse buttons.
  Ttolv_TradeAnsForm();

  // Takes the offer (a second offer overwrites the first) with its address
  // and owner name, then focused and modal.
  void Open(int16_t Map, int32_t OwnerId, uint8_t House, int32_t Price);
  // The answer request with the byte 1; the money (and, for a rent, the
  // tenant of the house) changes at once.
  void Accept();
  // The answer request with the byte 2.
  void Refuse();
  // Ends the modality, leaves the window manager, is freed, empties the global.
  void Close();
  void Draw() override;
  // Closes at once while a battle runs.
  void Paint(Tvr_MenuHandler& Manager) override;

  int16_t FMap = 0;
  int32_t FOwnerId = 0;
  uint8_t FHouse = 0;
  int32_t FPrice = 0;
  std::string FOwnerName;
  std::string FAddress;

 private:
  // The request body of the answer.
  std::string Answer(uint8_t Result) const;
};

// The rent or sale offer; none while closed.
inline Ttolv_TradeAnsForm* vr_TradeAnsForm = nullptr;

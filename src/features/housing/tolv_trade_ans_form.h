#pragma once
// The confirmation of a house rental (offer kind 0: Map is a house floor
// map) or of a plot sale (kind 1: Map is the land map, House the plot).
//
// Placeholder: the offer shown and the showings.
// TODO(housing): the address, the owner's name and the answer buttons.
#include <cstdint>

#include "features/housing/house_form_show.h"

class Ttolv_TradeAnsForm : public Tvr_Form {
 public:
  Ttolv_TradeAnsForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowOffer(int16_t Map, int32_t OwnerId, uint8_t House, int32_t Price) {
    FMap = Map;
    FOwnerId = OwnerId;
    FHouse = House;
    FPrice = Price;
    ++FShowCount;
    ShowHouseFormModal(*this);
  }
  int16_t FMap = 0;
  int32_t FOwnerId = 0;
  uint8_t FHouse = 0;
  int32_t FPrice = 0;
  int32_t FShowCount = 0;
};

// The rental or sale confirmation; none while closed.
inline Ttolv_TradeAnsForm* vr_TradeAnsForm = nullptr;

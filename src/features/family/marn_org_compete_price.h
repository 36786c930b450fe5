#pragma once
// The bidding board of an organisation headquarters: the bids for one of the
// eight headquarters.
//
// Placeholder: the headquarters and the bids it was given.
// TODO(organisation, faction, marriage and family forms): the bids' layout,
// the board's rows and the bid request.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_OrgCompetePrice : public Tvr_Form {
 public:
  TMarn_OrgCompetePrice() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowBids(uint8_t Headquarters, const std::string& Bids) {
    FHeadquarters = Headquarters;
    FBids = Bids;
    Visible = 1;
    ++FShowCount;
  }
  uint8_t FHeadquarters = 0;
  std::string FBids;
  int32_t FShowCount = 0;
};

// The bidding board; none while closed.
inline TMarn_OrgCompetePrice* vr_OrgCompetePrice = nullptr;

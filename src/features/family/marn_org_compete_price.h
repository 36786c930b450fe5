#pragma once
// The bidding board of one headquarters: every organisation's bid for it,
// numbered, opened by the bid list message while no board is open.
#include <cstdint>
#include <string>

#include "features/family/marn_org_board.h"

class TMarn_OrgCompetePrice : public TMarn_OrgListBoard {
 public:
  TMarn_OrgCompetePrice() = default;
  ~TMarn_OrgCompetePrice() override;

  // The title from the headquarters number (an empty name outside 1..8) and
  // the records [n][n name bytes][64-bit bid] up to the end of Bids; then
  // focus and modality.
  void ShowBids(uint8_t Headquarters, const std::string& Bids);

  void Draw() override;
  // The bids end at x 488.
  int32_t StateX(const std::string& State) const override;

  std::string FTitle;

 protected:
  void DetachGlobal() override;
};

// The bidding board; none while closed.
inline TMarn_OrgCompetePrice* vr_OrgCompetePrice = nullptr;

#pragma once
// The window of a Q-pet trade between two players.
//
// Placeholder: the editing flag, the partner's offered items with the list's
// top row, and the withdrawal of an offered item (recorded).
// TODO(organisations, social, pets and contests windows): the whole trade:
// pages, figure, money, confirmations and the server's trade messages.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tqe_PetTradeForm : public Tvr_Form {
 public:
  static constexpr int32_t kOfferCapacity = 350;

  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The offered entry at a position, or an empty one outside the list.
  Rqe_ItemType OfferAt(int32_t Index) const {
    if (Index < 0 || Index >= FOfferCount || Index >= kOfferCapacity) return Rqe_ItemType{};
    return FOffered[static_cast<size_t>(Index)];
  }
  // Index: of the offered list.
  void WithdrawItem(int32_t Index) { FWithdrawn.push_back(Index); }

  uint8_t FEditing = 1;  // 1 while money and items may be offered and withdrawn
  std::array<Rqe_ItemType, kOfferCapacity> FOffered{};
  int32_t FOfferCount = 0;
  int32_t FTopRow = 0;
  std::vector<int32_t> FWithdrawn;
};

// The pet trade window; none before the first trade.
inline Tqe_PetTradeForm* vr_PetTradeForm = nullptr;

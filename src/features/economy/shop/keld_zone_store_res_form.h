#pragma once
// The headquarters material shop: stone, charcoal, steel and wood, each set
// in steps of 10,000, the total price against the carried money, and one
// purchase request.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;

class TKeld_ZoneStoreResForm : public Tvr_Form {
 public:
  static constexpr int32_t kStep = 10000;
  // Rows in the order stone, charcoal, steel, wood.
  static constexpr int32_t kMaterials = 4;

  // At (290, 85), 260 x 350, quantities and total 0.
  TKeld_ZoneStoreResForm();
  ~TKeld_ZoneStoreResForm() override;

  // Focused and modal.
  void ShowModal();
  // The step buttons of row Material (0..3): a plus that would take the
  // total past the 32-bit range does nothing; a minus stops at 0.
  void StepClick(int32_t Material, int32_t Sign);
  int64_t TotalPrice() const;
  // "金钱不足" when the total passes the money; else request 147/15 with the
  // non-zero materials, then the window ends.
  void BuyClick();
  void CloseClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // Quantities by row: FStone, FCharcoal, FSteel, FWood.
  std::array<int32_t, kMaterials> FQuantities{};
  int32_t& FStone = FQuantities[0];
  int32_t& FCharcoal = FQuantities[1];
  int32_t& FSteel = FQuantities[2];
  int32_t& FWood = FQuantities[3];
  int32_t FTotal = 0;

  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FBuyButton = nullptr;
  std::array<Tvr_Button*, kMaterials> FPlusButtons{};
  std::array<Tvr_Button*, kMaterials> FMinusButtons{};
};

// The headquarters material shop; none while closed.
inline TKeld_ZoneStoreResForm* vr_ZoneStoreResForm = nullptr;

#pragma once
// The exchange window of the command panel: recipes that turn ingredient
// items and money into a product, under seven tabs, optionally filtered to
// those the character can carry out now; an exchange of a count of units
// sends one request per unit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_ScrollBar;
class Tvr_Button;
class Tvr_OrderImage;

struct ExchangeRecipe {
  static constexpr size_t kSize = 47;
  struct TCondition {
    uint8_t Kind = 0;  // 0 none, 1..5
    uint32_t Value = 0;
  };
  struct TIngredient {
    uint16_t ItemId = 0;  // 0 none
    uint8_t Count = 0;
  };
  uint16_t Id = 0;
  uint8_t Tab = 0;  // 1..7
  std::array<TCondition, 5> Conditions{};
  uint16_t ProductId = 0;
  uint8_t ProductCount = 0;
  std::array<TIngredient, 4> Ingredients{};
  int32_t Money = 0;

  // One record of the recipe file (kSize bytes).
  static ExchangeRecipe Read(const std::string& Record);
};

class TItem_Exchange : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 3;
  static constexpr int32_t kTabs = 7;
  static constexpr int32_t kCountMost = 99;
  enum TCheck : int32_t { kExchangeOk = 0, kShortfall = 1, kNoRoom = 2 };

  // At (86, 60), 500 x 399 on "cser_3"; the recipes loaded and filtered.
  TItem_Exchange();
  ~TItem_Exchange() override;

  void ShowWindow();
  void CloseWindow();
  void LoadRecipes();
  void FilterRecipes();
  void PlaceCells();
  void HideCells();
  // The conditions, ingredients and money of one unit.
  static bool CanExchange(const ExchangeRecipe& R);
  static bool ConditionHolds(const ExchangeRecipe::TCondition& C);
  // Ingredients and money of Count units, then the weight and the carried
  // entries after the exchange.
  static TCheck CheckExchange(const ExchangeRecipe& R, int32_t Count);
  // The hint of a row's conditions, joined by "_".
  static std::string ConditionText(const ExchangeRecipe& R);
  void ExchangeClick(int32_t Row);
  void CountEntered(bool OK, int32_t Count, int32_t Row);
  // The recipe shown in row Row; nullptr when the row is empty.
  const ExchangeRecipe* ShownRecipe(int32_t Row) const;
  int32_t FirstShown() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<ExchangeRecipe> FRecipes;
  std::vector<const ExchangeRecipe*> FList;
  int32_t FTab = 1;
  bool FAutoFilter = false;
  int32_t FShownFirst = -1;
  std::array<std::array<Tvr_OrderImage*, 4>, kRows> FIngredientCells{};
  std::array<Tvr_OrderImage*, kRows> FProductCells{};
  std::array<Tvr_Button*, kRows> FExchangeButtons{};
  std::array<int32_t, kRows> FPlacedIngredients{};
  TMarn_ScrollBar* FScrollBar = nullptr;
};

// The exchange window; none while closed.
inline TItem_Exchange* vr_ItemExchange = nullptr;

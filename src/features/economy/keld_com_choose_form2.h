#pragma once
// The synthesis product window.
//
// Placeholder: only what its product list reads and sets: the page, the
// listed products, the selected product and the refill of the requirements
// list.
// TODO(synthesis): the window, its recipe book and the synthesis series.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TKeld_ComChooseForm2 {
 public:
  // One listed product: its item id and the byte its tooltip shows.
  struct TProduct {
    uint16_t ItemId = 0;
    uint8_t TipByte = 0;
  };
  static constexpr int32_t kMaxProducts = 256;
  static constexpr int32_t kProductsPerPage = 14;

  // The product at Index; nullptr outside the list's room.
  const TProduct* Product(int32_t Index) const {
    if (Index < 0 || Index >= kMaxProducts) return nullptr;
    return &FProducts[static_cast<size_t>(Index)];
  }
  // Refills the requirements list for the product ItemId.
  void ShowRecipe(uint16_t ItemId) {
    FRecipeItemId = ItemId;
    ++FRecipeShowCount;
  }

  int32_t FPage = 0;
  std::array<TProduct, kMaxProducts> FProducts{};
  int32_t FSelectedIndex = -1;
  uint16_t FSelectedItemId = 0;
  // The product whose recipe was shown last, and how often one was.
  uint16_t FRecipeItemId = 0;
  int32_t FRecipeShowCount = 0;

  // A series of syntheses runs; the cursor's action end makes the next
  // product (placeholder: counted).
  uint8_t FRunning = 0;
  int32_t FMade = 0;
  void MakeNext() { ++FMade; }

  // Fills the product list for a category code, and shows the window. The
  // practice categories of the craft professions set the practice flag,
  // which the next practice result clears.
  void SelectCategory(int32_t Code) {
    FCategory = Code;
    FPracticeFlag = (Code >= 61262 && Code <= 61531) || (Code >= 61544 && Code <= 61723) ? 1 : 0;
  }
  uint8_t FPracticeFlag = 0;
  void Show() { FShown = 1; }
  int32_t FCategory = 0;
  uint8_t FShown = 0;
  // The answer to the violet-oil question of the ultimate-art books
  // (placeholder: the answers recorded, 1 yes, 2 no).
  void OilAnswer(bool OK, int32_t /*Tag*/) { FOilAnswers.push_back(OK ? 1 : 2); }
  std::vector<int32_t> FOilAnswers;
  // The equipment the window offers to pick ("选择装备"), in list order:
  // item id, value, durability byte and name.
  struct TEquipEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    std::string Name;  // GBK
  };
  std::vector<TEquipEntry> FEquipEntries;
};

// The synthesis product window; none while it is closed.
extern TKeld_ComChooseForm2* vr_ComChooseForm2;

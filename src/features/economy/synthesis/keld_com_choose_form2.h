#pragma once
// The synthesis product window: the products of a category (FillProducts
// decides which), the chosen product's recipe, the checks against the own
// character and the compose request, once or repeated after every busy
// cursor until a step is refused.
//
// The pieces live in several files of this folder:
//   keld_com_choose_form2.cpp   the window, its buttons and the recipe shown
//   keld_com_compose.cpp        the single compose and the equipment choice
//   keld_com_auto_compose.cpp   the automatic repetition
//   keld_com_products.cpp       the product lists by category
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_pos.h"

class TKeld_ListBox3;
class TKeld_ListBox4;
class Tvr_Button;

class TKeld_ComChooseForm2 : public TKeld_SynthesisForm {
 public:
  static constexpr int32_t kMaxProducts = 256;
  static constexpr int32_t RowsPerPage = 14;

  // One candidate item of an equipment compose.
  struct SpecialArmorType {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Attr = 0;
    std::string Name;  // GBK
  };

  // At (290, 64); creates the recipe book when there is none.
  TKeld_ComChooseForm2();
  // Frees the recipe book.
  ~TKeld_ComChooseForm2() override;

  // -- The list (keld_com_products.cpp) -----------------------------------------
  // Stores the category, fills the list and the products' attribute bytes.
  void SelectCategory(int32_t Code);
  void FillProducts(int32_t Code);
  // The item's name as the next line and its id at Counter (below 256).
  void AddProductLine(uint16_t ProductId, int32_t& Counter);
  // The product at Index of the list, 0 outside it.
  uint16_t ProductAt(int64_t Index) const;
  uint8_t ProductAttrAt(int64_t Index) const;
  // The list took line Index (absolute): the product and its recipe.
  void SelectProduct(int64_t Index);

  // -- The recipe and the buttons (keld_com_choose_form2.cpp) ---------------------
  void ShowRecipe(uint16_t ProductId);
  void PageDownClick();
  void PageUpClick();
  void CloseClick();

  // -- Composing (keld_com_compose.cpp) -----------------------------------------
  void DoCompose();
  // The candidates of an equipment compose: the entries of bag 1 or 2 holding Key.
  void ListBagCandidates(int32_t Bag, uint16_t Key);
  void ShowEquipChoice();
  // Line Line (1-based) of the equipment choice was picked.
  void EquipChosen(int32_t Line);
  // The charm question of an advanced recipe was answered.
  void ComposeCharmAnswered(bool OK);

  // -- The repetition (keld_com_auto_compose.cpp) -----------------------------------
  void AutoClick();
  void AutoConfirmed(bool OK);
  void AutoCharmAnswered(bool OK);
  void AutoStep();

  void Paint(Tvr_MenuHandler& Manager) override;

  uint16_t FCategory = 0;
  std::array<uint16_t, kMaxProducts> FProductIds{};
  std::array<uint8_t, kMaxProducts> FProductAttrs{};
  int32_t FPage = 0;
  int32_t FLastSelected = 255;
  int32_t FProductId = 0;
  TKeld_ComPos::TComposeRecipe FRecipe{};
  uint8_t FSkipMaterialCheck = 0;
  std::string FCursorFile;
  uint8_t FAutoRepeat = 0;
  uint8_t FUseCharm = 0;
  std::vector<SpecialArmorType> FEquipChoices;
  TKeld_ListBox3* ProductList = nullptr;
  TKeld_ListBox4* RecipeList = nullptr;
  Tvr_Button* ComposeButton = nullptr;
  Tvr_Button* AutoButton = nullptr;
  Tvr_Button* CloseButton = nullptr;
  Tvr_Button* PageUpButton = nullptr;
  Tvr_Button* PageDownButton = nullptr;

  // The recipe number of the chosen product, copied into FRecipe; 0 (logged)
  // when the book or the record is missing.
  uint16_t CopyRecipe();
  // The single compose ends: the book freed, the time kept, the window gone.
  void Finish();
};

// The synthesis product window; none while it is closed.
extern TKeld_ComChooseForm2* vr_ComChooseForm2;

// Set for the practice products by the compose operations: no charm question,
// and the practice result shows the practised craft skill.
inline uint8_t PracticeFlag = 0;

// The openers' common steps: the window made when there is none and
// registered, the category selected and the window queued to be shown.
TKeld_ComChooseForm2& OpenComChooseForm2(int32_t Category);

// The answer of the violet-oil question of the ultimate-art books.
void OilAnswer(bool OK, int32_t Tag);

// The checks the compose operations share (keld_com_compose.cpp).
namespace keld_com_checks {
bool IsPracticeProduct(int32_t P);
bool IsMerchantFigure();
bool WeaponAttrEntriesFull();
// False when the spirit is too low even after the automatic restoration.
bool CheckComposeSpirit();
bool IsLoadCheckedProduct(int32_t P);
bool OverLoaded();
bool OrgRankRefused(const TKeld_ComPos::TComposeRecipe& R);
// Short materials are accepted through the material store.
int32_t StoredMaterialCount(uint16_t ItemId);
bool StoreCovers(const TKeld_ComPos::TComposeRecipe& R, uint16_t RecipeNo);
bool HasCharm();
// (group, code) of a practice product's craft skill; false for others.
bool PracticeCraftSkill(int32_t P, uint8_t& Group, uint8_t& Code);
void ComposeNotice(const std::string& Text);
void ClearGatheringWork();
// Products made from a bag item, which cannot repeat.
bool IsBagItemProduct(int32_t P);
}  // namespace keld_com_checks

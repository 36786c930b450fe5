#pragma once
// The Q-pet's errand window. A Q-pet with life skills runs errands: buy goods
// in town, sell, deposit or repair the goods it carries, take goods to a
// friend, or look for a friend. The player drags cells of the left grid (the
// shop catalogue, or the goods the pet carries) to move them onto the errand
// list on the right, and back; the window keeps the money the errand costs
// or yields, the pet's load and money, and starts the errand with one
// request (151, 30). Made by the skill list, kept in its global; closing,
// the cancel button and a started errand leave the window manager and free
// it, so the next errand makes a new one.
//
// Lists are 3 columns wide, [column][row]; rows fill first (rows in order,
// columns 0..2 within a row).
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;
class Tvr_GrBasic;
class Tvr_ScrollBar;
class Tqe_PetItemImage;
class Ttolv_SearchFriPop;

class Tsivo_PetLifeSkillForm : public Tvr_Form {
 public:
  static constexpr int32_t kModes = 6;
  static constexpr int32_t kColumns = 3;
  static constexpr int32_t kCatalogueRows = 80;
  static constexpr int32_t kListRows = 34;
  // The catalogue stops before column 1 of its last row.
  static constexpr int32_t kCatalogueMax = 238;
  static constexpr int32_t kMaxChosen = 100;
  static constexpr int32_t kMaxPetMoney = 1000000;

  using TCatalogue = std::array<std::array<Rqe_ItemType, kCatalogueRows>, kColumns>;
  using TList = std::array<std::array<Rqe_ItemType, kListRows>, kColumns>;

  // At (130, 10), 469 x 465, background "pad027", with its buttons, the name
  // field, both grids and scroll bars; then Open.
  Tsivo_PetLifeSkillForm();
  ~Tsivo_PetLifeSkillForm() override;

  // Lists and counters cleared; the learned flags from the pet's counters;
  // the mode of the first marked errand (buy, sell, deposit, repair, send,
  // find; buy when none); SetupMode; focus and modality.
  void Open();
  // Fills the left grid and the money of the current mode (see the source).
  void SetupMode();
  // Mode - 1 (0 wraps to 5) / + 1 (5 wraps to 0), everything chosen dropped.
  void PrevMode();
  void NextMode();
  // The drop of any of the 36 cells: only the source cell counts.
  void ItemDropped(Tvr_GrBasic* Source);
  // Sends the errand, or refuses with a notice and stays open.
  void StartErrand();
  // Clears lists, counters, learned flags and all six errand marks of the
  // pet; leaves the window manager and is freed.
  void Close();
  // The cancel button: frees the friend pop-up, then Close.
  void CancelClick();
  // A new friend pop-up with the friend names, at (405, 100).
  void FriendButtonClick();
  // Friend Index of the game settings' friend list into the name field.
  void PickFriend(int32_t Index);
  // Disables and hides the friend button.
  void HideFriendButton();
  // True when an item-table record with the id has item class 1 or 2.
  static bool CanSell(uint16_t ItemId);
  // The cost of a bought and the yield of a sold item: price x 1.1 and x 0.7,
  // halves to the even neighbour.
  static int64_t Cost(int32_t Price);
  static int64_t Yield(int32_t Price);
  // The ids the buy errand may buy.
  static bool IsErrandBuyItem(uint16_t ItemId);

  // Showing the window shows every control; the name field and the friend
  // button then follow the mode again.
  void SetVisible(bool Value) override;
  void Draw() override;
  // Keeps one errand mark, Draw, the hover, the children; then the left
  // bar's maximum and the grids' top rows are taken again.
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FMode = 0;  // 0..5
  TCatalogue FCatalogue{};
  TList FCarried{};
  TList FErrandList{};
  int32_t FLeftTop = 0;
  int32_t FRightTop = 0;
  int32_t FCarriedCount = 0;
  int32_t FChosenCount = 0;
  int32_t FLoad = 0;
  int32_t FPetMoney = 0;
  int32_t FErrandSum = 0;
  std::array<uint8_t, kModes> FLearned{};

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FStartButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;
  Tvr_Button* FFriendButton = nullptr;
  Tvr_Editor* FNameEdit = nullptr;
  std::array<Tqe_PetItemImage*, 18> FLeftCells{};
  std::array<Tqe_PetItemImage*, 18> FRightCells{};
  Tvr_ScrollBar* FLeftBar = nullptr;
  Tvr_ScrollBar* FRightBar = nullptr;
  // The friend pop-up of the current use; registered while it lives.
  Ttolv_SearchFriPop* FFriendPop = nullptr;
  int32_t FModeLabels = -1;
  int32_t FNameFrame = -1;

 private:
  void ClearListsAndCounters();
  void LoadCarriedGoods();
  void FillCatalogue();
  void FreeFriendPop();
  // The name field and the friend button: shown for a learned send or find
  // errand only.
  void ShowModeControls();
  // The left bar's maximum for the mode.
  int32_t LeftBarMax() const;
  void LeftDropped(int32_t Column, int32_t Row);
  void RightDropped(int32_t Column, int32_t Row);
  // The errand list's items, 5 bytes each, rows first.
  std::string ErrandBytes() const;
  // Leaves the window manager and is freed after the running handler.
  void Forget();
};

// The errand window; none while it is closed.
inline Tsivo_PetLifeSkillForm* vr_PetLifeSkillForm = nullptr;

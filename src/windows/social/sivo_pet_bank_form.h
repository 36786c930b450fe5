#pragma once
// The Q-pet bank: the own four bags on the left, the Q-pet's storage on the
// right. Pressing on an item and letting go moves it at once, locally,
// between bag and pet: the bag is changed immediately and the move is kept
// in the taken or the stored list. OK sends both lists (taken 151, 29 before
// stored 151, 28); Cancel and the close button undo the local moves. A small
// area opens the money input. Made by the Q-pet window, one at a time, held
// in its global; closing frees it. Modal while open, except while the money
// input is open.
//
// A move taken back in the same visit cancels against its partner only when
// item id, value and byte all match: the bag was changed with exactly those,
// so a looser pairing would leave bag and server apart.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_GrBasic;
class Tvr_ScrollBar;
class Tvr_TabButton;
class Tqe_PetItemImage;

class Tsivo_PetBankForm : public Tvr_Form {
 public:
  static constexpr uint16_t kBackpack = 58205;
  static constexpr int32_t kPetColumns = 4;
  static constexpr int32_t kPetRows = 25;
  static constexpr int32_t kMaxPetItems = 100;
  static constexpr int32_t kMaxOwnItems = 300;
  // The controls the window makes itself (buttons, tabs, cells, bars), its
  // first children.
  static constexpr int32_t kOwnControls = 53;
  // The money area on screen.
  static constexpr TRect kMoneyArea{417, 72, 441, 104};

  // At (100, 30), 549 x 435, background "ivt001", with its buttons, tabs,
  // cells, scroll bars and pictures; the own carried weight; then Open.
  // Tab 1 selected.
  Tsivo_PetBankForm();
  ~Tsivo_PetBankForm() override;

  // Both lists and the counts emptied, the figure reset, the storage copied
  // from the stage controller, money mode deposit, focus and modality.
  void Open();
  // Copies the stage controller's Q-pet storage; counts its items and load.
  void LoadPetStorage();
  void UpdateBagScroll();
  void BagScrolled();
  void ResetPetScroll();
  void PetScrolled();
  void TabChanged();
  // A press and release on a filled cell of either side.
  void CellDropped(Tvr_GrBasic* Source);
  // Bag 1..4, index 0..514: the checks, then the entry goes onto the pet.
  void StoreFromBag(int32_t Bag, int32_t Index);
  // Appends to the stored list and puts the entry into the first empty
  // storage place (rows first, then columns).
  void AddToPet(uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t Flag);
  // Reverses the local moves that did not cancel out.
  void RevertMoves();
  // OK: sends what is left after cancelling pairs, then closes.
  void SendMoves();
  void CloseClick();
  void CancelClick();
  // Empties both lists, ends the modality, leaves the window manager, is
  // freed after the running handler, clears its global.
  void CloseWindow();

  // A press on the money area opens the money input; elsewhere the window
  // takes the focus and the modality again.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // The pet's appearance, mood and state for the figure.
  void SnapshotPet();
  void DrawPetFigure();

  // Per tab: the first shown row and the highest first row.
  std::array<int32_t, 4> FBagTops{};
  std::array<int32_t, 4> FBagMaxTops{};
  int32_t FPetTop = 0;  // 0..19
  // [column][row].
  std::array<std::array<Rqe_ItemType, kPetRows>, kPetColumns> FPetStorage{};
  int32_t FPetItemCount = 0;
  int32_t FPetLoad = 0;
  int32_t FOwnWeight = 0;
  std::vector<Rqe_ItemType> FTakenList;
  std::vector<Rqe_ItemType> FStoredList;
  int32_t FTakenCount = 0;
  int32_t FStoredCount = 0;
  // The money mode: withdraw (1, 0) or deposit (0, 1).
  uint8_t FWithdraw = 0;
  uint8_t FDeposit = 1;
  // The pet figure.
  int32_t FAppearance = 0;
  uint8_t FFrame = 0;
  uint8_t FDirection = 5;
  uint32_t FFrameTick = 0;
  uint16_t FFrameInterval = 150;
  int32_t FPetMood = 0;
  int32_t FPetState = 0;

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<Tqe_PetItemImage*, 20> FBagCells{};
  std::array<Tqe_PetItemImage*, 24> FPetCells{};
  Tvr_ScrollBar* FBagBar = nullptr;
  Tvr_ScrollBar* FPetBar = nullptr;
  int32_t FPicSide = -1;   // "seaf05"
  int32_t FPicPad = -1;    // "pad023"
  int32_t FPicMoney = -1;  // "pad024"
  int32_t FPicCoin = -1;   // "seaf18"

 private:
  void TakeFromPet(int32_t Column, int32_t Row);
  // Clears the entries of both lists that pair up (same id, value and byte).
  void CancelPairs();
};

// The pet bank; none while it is closed.
inline Tsivo_PetBankForm* vr_PetBankForm = nullptr;

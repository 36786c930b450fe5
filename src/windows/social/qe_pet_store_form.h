#pragma once
// The Q-pet shop: the fourteen kinds on sale as item icons (twenty cells,
// 5 x 4, scrolled by rows), the player's money, and for the chosen kind its
// animated figure and price; buying sends the chosen kind and closes.
//
// Made once by its first opener (the scene's pet-shop effect or the Q-pet
// merchant's scroll), registered and kept in vr_PetStoreForm; modal while
// open. Each Open reloads the list from the item table and clears the
// choice; buying and the close button only hide the window.
#include <array>
#include <cstdint>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_FixedLabel;
class Tvr_ScrollButton;
class Tqe_PetItemImage;

class Tqe_PetStoreForm : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kKindCount = 14;
  // The kinds on sale, in list order.
  static constexpr std::array<uint16_t, kKindCount> kKindsOnSale = {52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                                                    52012, 52013, 52014, 52015, 52017, 52018, 52019};
  // The list thumb's travel, relative to the window.
  static constexpr int32_t kThumbMin = 155, kThumbMax = 255;

  // At (130, 60), 536 x 425, shown, background "pad017", with its controls,
  // the store list (made when missing) and the twenty cells; then Reset.
  Tqe_PetStoreForm();
  ~Tqe_PetStoreForm() override;

  // Reset, LoadEntries, focus and modality.
  void Open();
  // Top row, choice, figure and price cleared; the money label shows the own
  // money, the price label is emptied.
  void Reset();
  // The fourteen kinds with the price and byte of their item records.
  void LoadEntries();
  // A left click on a cell; Position is 0-based in the list. A position that
  // holds no kind chooses nothing.
  void SelectEntry(int32_t Position);
  // Sends the chosen kind (151, 7, 1, kind - 52000) when there is one; then
  // closes the window in any case.
  void Buy();
  void ClearSelection();
  // Modality off, hidden at the window manager's next pass.
  void Close();

  void ScrollUp();
  void ScrollDown();
  void PlaceListThumb();
  void ListThumbMoved();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawFigure();
  void DrawTexts();
  // The figure's place by appearance id, relative to the window.
  static TPoint FigurePosition(int32_t Appearance);

  // -- Fields ---------------------------------------------------------------------------
  int32_t FTopRow = 0;
  int32_t FRowTotal = 0;
  uint8_t FVisibleRows = kRows;
  uint8_t FSelection = 0;   // 0 none, else position + 1
  int32_t FAppearance = 0;  // 0 or below: no figure
  int32_t FPrice = 0;
  // Figure animation; the interval does not follow the mood here.
  uint16_t FFrameInterval = 150;
  uint32_t FLastFrameTick = 0;
  uint8_t FFrame = 0;
  uint8_t FDirection = 5;
  // Controls.
  Tvr_FixedLabel* FMoneyLabel = nullptr;
  Tvr_FixedLabel* FPriceLabel = nullptr;
  Tvr_Button* FListUpButton = nullptr;
  Tvr_Button* FListDownButton = nullptr;
  Tvr_ScrollButton* FListThumb = nullptr;
  Tvr_Button* FBuyButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  std::array<Tqe_PetItemImage*, kColumns * kRows> FCells{};
};

// The Q-pet shop; none while it was never opened.
inline Tqe_PetStoreForm* vr_PetStoreForm = nullptr;

// The Q-pet merchant's way into the shop: the window made, registered and
// kept on first use, then opened.
void OpenPetStore();

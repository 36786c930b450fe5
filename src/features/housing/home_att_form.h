#pragma once
// The house attributes window: the holder of a house sees its data and gives
// the house commands (rent, sell, permissions, signboard, loan, stalls), and
// places furniture carried in the bag by clicking its cell. Modal, one at a
// time in its global; closing frees it.
//
// Also the 36 x 36 item cell of this window and the two stall windows.
#include <array>
#include <cstdint>

#include "features/housing/house_form_show.h"
#include "ui/image.h"

class Tvr_Button;

// A furniture or stall cell at column Col and row Row of its window; what it
// shows follows the housing state's FCellHost (1 attributes window, 2
// purchase stall, 3 selling-stall buyer view).
class Ttolv_FurnitureItemImage : public Tvr_Image {
 public:
  Ttolv_FurnitureItemImage(Tvr_GrBasic* AParent, int32_t Col, int32_t Row);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The furniture kind (1..22) of furniture-table entry Index; 0 for none.
  static uint32_t FurnitureKindOf(int32_t Index);

  int32_t FCol = 0;
  int32_t FRow = 0;
  bool FHovering = false;
  uint32_t FHoverStart = 0;
  uint16_t FLastValue = 0;
  int32_t FLastInt = 0;

 private:
  struct TShown {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Int = 0;
  };
  // The entry the cell shows now (item id 0: empty).
  TShown Shown() const;
  // The purchase stall's cell clicked: its row is sold to or deleted.
  void PurchaseCellClicked(bool Right);
};

class Ttolv_homeAttForm : public Tvr_Form {
 public:
  static constexpr size_t kFurnitureEntries = 240;
  static constexpr uint16_t kFirstFurniture = 49501;
  static constexpr uint16_t kLastFurniture = 49522;
  static constexpr int32_t kRowThumbMin = 250, kRowThumbMax = 305;
  static constexpr int32_t kPageThumbMin = 293, kPageThumbMax = 448;

  struct TFurniture {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Int = 0;
  };

  // At (135, 58), 535 x 421 with its buttons, thumbs and 12 cells; the
  // housing state's cells are hosted and shown here.
  Ttolv_homeAttForm();

  // Focused and modal.
  void ShowModal();
  // Ends the modality, leaves the window manager, is freed and empties the
  // global.
  void Close();
  void Draw() override;
  // The furniture table from the bag, the house picture and the texts, then
  // the usual paint.
  void Paint(Tvr_MenuHandler& Manager) override;
  void AddFurniture(uint16_t ItemId, uint16_t Value, int32_t Int, uint8_t Byte);
  // Rebuilds the furniture table from the third bag and recounts the rows.
  void FillFurniture();

  void RowUp();
  void RowDown();
  void PageBack();
  void PageForward();
  // The buttons' actions.
  void RentClick();
  void SellClick();
  // Mode 0 grant, 1 revoke, 2 signboard.
  void MenuClick(uint8_t Mode);
  void LoanClick();
  // Stall 1 (purchase) or 2 (selling).
  void StallClick(uint8_t Stall);

  uint8_t FPage = 1;
  uint8_t FPageCount = 1;
  int32_t FFirstRow = 0;
  int32_t FRowCount = 0;
  int32_t FVisibleRows = 3;
  // The signboard kind 0..6 chosen in the housing menu.
  uint8_t FSignChoice = 0;
  std::array<TFurniture, kFurnitureEntries> FFurniture{};
  int32_t FFurnitureCount = 0;
  std::array<Ttolv_FurnitureItemImage*, 12> FCells{};
  Tvr_Button* FRowThumb = nullptr;
  Tvr_Button* FPageThumb = nullptr;

 private:
  void MoveRowThumb();
  void MovePageThumb();
};

// The house attributes window; none while closed.
inline Ttolv_homeAttForm* vr_HomeAttForm = nullptr;

#pragma once
// The purchase stall "收购摊" of a house: on the left every item type a
// purchase stall may ask for (built from the item table), on the right the 12
// stall cells with the stall's rows. The holder (the tenant of a let house,
// else its owner) picks a type and enters quantity and amount; a visitor
// sells to a row by clicking its cell; the holder deletes a row with a right
// click. Modal, one at a time in its global; closing frees it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/house_form_show.h"

class Ttolv_FurnitureItemImage;
class Tvr_ScrollButton;

// One item type of the list.
struct Rtolv_BeRegraterItem {
  std::string Name;  // GBK, at most 12 bytes
  uint16_t ItemId = 0;
  int16_t Spare = 0;  // always 0; the value word of the item's icon
  uint8_t Durability = 0;
  int32_t TablePrice = 0;
  int32_t Quantity = 0;  // asked for; 0 while not in the stall
  int32_t Amount = 0;    // money reserved; 0 while not in the stall
  uint8_t InStall = 0;
};

// One row of the stall.
struct Rtolv_RegraterRow {
  std::string Name;     // GBK, at most 10 bytes
  uint16_t ItemId = 0;  // 0 = empty row
  int16_t Spare = 0;
  uint8_t Durability = 0;
  int32_t TablePrice = 0;
  int32_t Quantity = 0;
  int32_t Amount = 0;
  uint8_t Slot = 0;  // 1..12: how requests and the server name the row
};

class Ttolv_RegraterForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 12;
  static constexpr size_t kItemTypes = 2500;
  static constexpr int32_t kPageLines = 10;
  static constexpr int32_t kThumbLow = 107, kThumbHigh = 306;
  static constexpr int32_t kLineTop = 87, kLineStep = 27;
  using Rtolv_BeRegraterType = std::vector<Rtolv_BeRegraterItem>;

  // At (135, 58), 571 x 418, with its buttons, thumb and 12 stall cells; the
  // housing state's cells are hosted and shown here.
  Ttolv_RegraterForm();

  // All entries zero, entry and row counts 0.
  void ClearItemList();
  void CreateCells();
  // Appends an entry while fewer than 2500 are listed.
  void AddItemEntry(const std::string& Name, uint16_t ItemId, int16_t Spare, uint8_t Durability, int32_t TablePrice);
  // Fills the list from the item table (once, on an empty list), then joins
  // the stall's rows to their entries and marks their slots used.
  void BuildItemList();
  // The list name of an item record's name: what follows the first ")", else
  // what follows the first "_" and one more byte; cut to 12 bytes.
  static std::string DisplayName(const std::string& RecordName);
  // Whether a stall may ask for the item id.
  static bool IsPurchasable(uint16_t ItemId);
  void MarkUsedSlots();
  // A row from the stall message; a thirteenth is not taken.
  void AddStallRow(uint8_t Slot, uint16_t ItemId, uint16_t Quantity, uint32_t Amount);
  // Builds the list, counts the lines shown; focused and modal.
  void ShowStall();
  // The cells go back to the attributes window, the stall is freed and left ([158][29]).
  void CloseStall();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // A click on stall cell Row (0..11): a visitor's left click sells to the
  // row, the holder's right click deletes it.
  void CellClicked(size_t Row, bool Right);
  void PageUp();
  void PageDown();
  void ThumbMoved();
  void UpdateThumb();

  // The server's answers to the rows asked for and deleted.
  void RowAccepted(uint8_t Slot, uint16_t ItemId, uint16_t Quantity, uint32_t MoneyAfter);
  void RowRefused(uint8_t Slot, uint32_t MoneyAfter);
  void RemoveStallRow(uint8_t Slot, uint32_t MoneyAfter);
  // The first free slot (1..12), taken; 0 when all are used.
  uint8_t TakeFreeSlot();
  // The number of entries in the stall.
  int32_t EntriesInStall() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Rtolv_BeRegraterType FItems;
  int32_t FEntryCount = 0;
  std::array<Rtolv_RegraterRow, kRows> FRows{};
  uint8_t FRowCount = 0;
  // Element s - 1 holds s while slot s belongs to a row or a pending request.
  std::array<int32_t, kRows> FSlotUsed{};
  int32_t FFirstShown = 0;
  int32_t FShownLines = 0;
  int32_t FSelected = -1;
  Tvr_ScrollButton* FThumb = nullptr;
  std::array<Ttolv_FurnitureItemImage*, kRows> FCells{};

 private:
  // The shown line under the screen point, -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  void TakeChosenRow(const Rtolv_RegraterRow& Row);
};

// The purchase stall; none while closed.
inline Ttolv_RegraterForm* vr_RegraterForm = nullptr;

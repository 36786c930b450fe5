#pragma once
// The item transfer window: the player picks items out of the own bags and
// hands them over. Mode 1 donates building materials to the organisation's
// headquarters, mode 2 pairs two items (opened by using item 45016), mode 3
// stores medicines in the medicine box, mode 4 stores goods in the school's
// storage. One window at a time, in vr_MarnItemForm.
//
// The lists copy the bag entries once, when the window is shown; entries then
// move between the lists and the transfer cells by their transfer state.
// marn_item_form.cpp holds the window, its cells and the moving of items;
// marn_item_rules.cpp what each mode accepts, asks and sends.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/image.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;
class TMarn_ItemForm;

// Whether a bag entry may be handed to someone: an item, a bag state below 16
// (the top bit aside) and, in the third bag, none of the items 47037..47072.
bool IsOfferableBagEntry(int32_t Tab, uint16_t ItemId, uint8_t BagState);

// A list entry: the bag entry's item, its bag state and where it stands in
// the transfer.
struct TMarn_ItemEntry {
  // 1 shown in the list, 2 sits in a transfer cell, 3 in use in the bag,
  // 4 given (sent or about to be).
  static constexpr uint8_t kAvailable = 1, kPutOn = 2, kInUse = 3, kGiven = 4;

  uint16_t ItemId = 0;  // 0 = none
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t BagState = 0;
  uint8_t State = 0;
};

// The tooltip of a hovered cell: it opens once, after the mouse rested on the
// cell for more than 400 ms.
struct TMarn_CellHover {
  static constexpr uint32_t kDelayMs = 400;

  void Enter();
  // Clears the hover and closes an open tooltip.
  void Leave();
  void Clear() { On = false; }
  // Opens the tooltip of the item at the screen point once the delay passed.
  void ShowWhenDue(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y);

  bool On = false;
  uint32_t Start = 0;
};

// An item cell of a window: the hover that opens the tooltip, and the drag
// of the icon. It starts empty.
class TMarn_HoverCell : public Tvr_Image {
 public:
  explicit TMarn_HoverCell(Tvr_GrBasic* AParent);

  void MouseEnter() override;
  void MouseLeave() override;
  // The drag starts; the hover ends.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  TMarn_CellHover FHover;
};

// What both kinds of cell share: the window they belong to (which owns them
// as children).
class TMarn_TransferCell : public TMarn_HoverCell {
 public:
  explicit TMarn_TransferCell(TMarn_ItemForm* AForm);

  TMarn_ItemForm* FForm = nullptr;
};

// A cell of the 5 x 4 list grid; it shows entry (top row + FRow) x 5 + FColumn
// of the current tab's list.
class TMarn_ItemImage : public TMarn_TransferCell {
 public:
  TMarn_ItemImage(TMarn_ItemForm* AForm, int32_t AColumn, int32_t ARow);

  // The entry's icon when it is listable and available, else nothing (and
  // the cell is empty); the tooltip when due.
  void Draw() override;
  // The drag ends (OnDrop may choose a transfer cell), then the click moves
  // the entry.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // The amount question of the entry.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Index of the shown entry in the current tab's list; -1 beyond the list.
  int32_t EntryIndex() const;

  int32_t FColumn = 0;
  int32_t FRow = 0;
};

// A transfer cell: the item put on it and the tab it came from.
class TMarn_PutOnImage : public TMarn_TransferCell {
 public:
  TMarn_PutOnImage(TMarn_ItemForm* AForm, int32_t ARow, int32_t AColumn);

  void Draw() override;
  // After the drag's end a filled cell gives its item back to the list.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  bool Filled() const { return FItemId != 0; }
  void Fill(const TMarn_ItemEntry& Entry, uint8_t Tab);
  // Id, value, byte and tab 0.
  void Clear();

  int32_t FRow = 0;
  int32_t FColumn = 0;
  uint16_t FItemId = 0;
  uint16_t FValue = 0;
  uint8_t FTab = 0;
  uint8_t FByte = 0;
};

class TMarn_ItemForm : public Tvr_Form {
 public:
  static constexpr uint8_t kHqDonationMode = 1;
  static constexpr uint8_t kPairingMode = 2;
  static constexpr uint8_t kMedicineMode = 3;
  static constexpr uint8_t kSchoolDepositMode = 4;
  static constexpr int32_t kListEntries = 310;
  static constexpr int32_t kListColumns = 5, kListRows = 4;
  static constexpr int32_t kPutOnRows = 6, kPutOnColumns = 4;
  // Item 45016 opens the pairing while the poison skill is above this level.
  static constexpr int32_t kPairingMinPoison = 19;

  struct TPickedItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };

  // The window of the mode with its cells, tabs, bar and buttons (layout by
  // mode), the first tab selected; the OK button waits a second from now.
  explicit TMarn_ItemForm(uint8_t AMode);

  // Shows the window: the bags compacted first (not for the pairing), the
  // totals read, the lists filled, the bar set and the window focused (not
  // modal).
  void ShowTotals(const std::string& Data);
  // Up to four 32-bit values into FHeldTotals (wood, stone, steel, charcoal).
  void SetTotals(const std::string& Data);
  void FillLists();
  void UpdateScroll();
  void TabClick();
  void ScrollChanged();

  uint8_t CurrentTab() const { return static_cast<uint8_t>(Id); }
  // Entry Index (0-based) of list Tab (1..4); nullptr outside the list.
  TMarn_ItemEntry* Entry(int32_t Tab, int32_t Index);
  const TMarn_ItemEntry* Entry(int32_t Tab, int32_t Index) const;
  bool IsListable(int32_t Tab, int32_t Index) const;
  bool IsAvailable(int32_t Tab, int32_t Index) const;
  // FPickedItem := the entry; true when it has an item.
  bool SelectEntry(int32_t Tab, int32_t Index);
  // The transfer cell at (Row, Column); nullptr when there is none.
  TMarn_PutOnImage* PutOnCell(int32_t Row, int32_t Column) const;

  // Moving items between the lists and the transfer cells.
  void PutOn(int32_t Row, int32_t Column, int32_t EntryIndex, uint8_t Tab);
  void TakeBack(uint16_t ItemId, uint16_t Value, uint8_t NewState, uint8_t Tab, uint8_t Byte);
  void TakeBackPair(uint16_t ItemId, uint16_t Value, uint8_t NewState, uint8_t Tab, uint8_t Byte);
  void ReturnAll();
  void ClearPutOnCells();
  // OnDrop of the list cells: a drop on a transfer cell makes it the target.
  void DropOnCell(Tvr_GrBasic* Source, void* Target);
  // A click on a filled list cell (after its drag ended).
  void ListCellClick(TMarn_ItemImage& Cell);
  // A click on a transfer cell: a filled one gives its item back.
  void PutOnCellClick(TMarn_PutOnImage& Cell);

  // -- The rules of the modes (marn_item_rules.cpp) ---------------------------------
  // Kind 1..4 of an item for the pairing: group 1 tests kinds 1 and 3, group 2
  // kinds 2 and 4; -1 for none.
  static int32_t PairingKind(int32_t Group, uint16_t ItemId);
  bool CanPair(uint8_t Tab) const;
  // Adds Sign x the item's worth to the donated total of its material.
  void AddDonation(uint16_t ItemId, int32_t Sign);
  int32_t CountSelected(uint8_t Tab) const;
  int32_t CountChestCandidates() const;
  void MarkGiven(int32_t Count);
  // The amount question of a right click on a filled list cell.
  void ListCellRightClick(TMarn_ItemImage& Cell);
  void DonateAmount(bool Ok, int32_t N);
  void StoreMedicineAmount(bool Ok, int32_t N);
  void StoreToFactionAmount(bool Ok, int32_t N);
  // OK: the transfer request of the mode.
  void SendPutOn();

  // Ends the modality, leaves the window manager and is freed after the
  // current event; the global is cleared at once.
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FMode = 0;
  std::array<std::array<TMarn_ItemEntry, kListEntries>, 4> FLists{};
  std::array<int16_t, 4> FListCounts{};
  std::array<int32_t, 4> FTopRows{};
  std::array<int32_t, 4> FMaxTopRows{};
  std::array<TMarn_ItemImage*, kListColumns * kListRows> FListCells{};
  // Modes 1 and 3: 6 rows x 4 columns, row-major; mode 2: the two pairing
  // cells; mode 4: none.
  std::vector<TMarn_PutOnImage*> FPutOnCells;
  int8_t FTargetRow = -1;
  int8_t FTargetColumn = -1;
  std::array<Tvr_TabButton*, 4> FTabButtons{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  // Wood, stone, steel, charcoal: held by the headquarters and put up for
  // donation; mode 4 keeps the largest storable count of the picked item in
  // the first donated total.
  std::array<int64_t, 4> FHeldTotals{};
  std::array<int64_t, 4> FDonatedTotals{};
  TPickedItem FPickedItem;
  std::vector<uint16_t> FDonatableIds;
  uint32_t FLastSendTick = 0;
  int32_t FPairPicture = -1;
  // The medicine box's contents were asked for once while still unknown.
  bool FChestAsked = false;

 private:
  void BuildLayout();
  void DrawTotals();
  // The first entry of list Tab in state 2 with the item gets NewState.
  bool SetPutOnEntryState(uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t Tab, uint8_t NewState);
  // Asks the server for the medicine box once while its contents are unknown.
  void AskChestContents();
};

// Medicines the medicine box takes.
bool IsMedicineItem(uint16_t ItemId);

// The item transfer window; none while closed.
extern TMarn_ItemForm* vr_MarnItemForm;

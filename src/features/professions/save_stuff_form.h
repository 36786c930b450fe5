#pragma once
// The storage window of the safe-deposit box: the player picks items of his
// bags (a left press one entry, a right press a quantity), the server quotes
// a fee per unit and, once the player agrees, the items go into the box. In
// porter mode a hired porter takes up to three kinds of items to the bank or
// to the box in batches of 50.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/image.h"

class Tvr_ScrollBar;
class Tvr_TabButton;
class Ttolv_SaveStuffForm;
struct BagEntry;

// One chosen item, or one group of bag entries of an item with the same byte.
struct Rtolv_SavingStuff {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Fee = 0;  // per unit
  uint16_t Quantity = 0;
  std::string Name;  // GBK
};

// An item cell of the storage windows: column 0..4 and row 0..3 of the
// window's bag view.
class Ttolv_ItemImageForStrongBox : public Tvr_Image {
 public:
  Ttolv_ItemImageForStrongBox(Tvr_GrBasic* AParent, Ttolv_SaveStuffForm* Owner, int32_t Column, int32_t Row);

  // The icon of a usable entry; after 400 ms of hover the item's tooltip.
  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Picks the entry up as a drag source (the base press).
  void StartDrag(TShiftState Shift, int32_t X, int32_t Y) { Tvr_Image::LeftButtonDown(Shift, X, Y); }

  Ttolv_SaveStuffForm* FOwner;
  int32_t FColumn;
  int32_t FRow;
  uint8_t FHover = 0;
  uint32_t FHoverTick = 0;
};

class Ttolv_SaveStuffForm : public Tvr_Form {
 public:
  static constexpr int32_t kTabs = 4;
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;
  static constexpr size_t kGroups = 5000;
  static constexpr int32_t kPorterItems = 3;
  static constexpr int32_t kPorterBatch = 50;

  // At (150, 30), 625 x 414: tab 1, lowest byte 200.
  Ttolv_SaveStuffForm();
  ~Ttolv_SaveStuffForm() override;

  // Focus, modal, mode 0 storage or 1 porter.
  virtual void ShowModal(int32_t Mode);
  // Selects the button of FTab and updates the scroll range.
  void SwitchTab();
  void UpdateScroll();
  void ScrollChanged();
  // Groups the used entries of bag Tab holding the item by their byte; the
  // number of entries found.
  int32_t CountGroups(uint16_t ItemId, int32_t Tab);
  // The server's fee per unit for the chosen item (message 185/37).
  void FeeQuoted(uint16_t ItemId, int32_t Fee);
  virtual void QuantityEntered(bool Ok, int32_t N);
  virtual void StoreConfirmed(bool Ok, int32_t Q);
  virtual void Close();
  // Presses on the cells.
  virtual void CellLeftPress(Ttolv_ItemImageForStrongBox& Cell, TShiftState Shift, int32_t X, int32_t Y);
  virtual void CellRightPress(Ttolv_ItemImageForStrongBox& Cell);
  // The bag entry index a cell shows, and the entry (nullptr outside the bag).
  int32_t EntryIndexOf(const Ttolv_ItemImageForStrongBox& Cell) const;
  const BagEntry* EntryOf(const Ttolv_ItemImageForStrongBox& Cell) const;
  bool PorterMode() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  int32_t FTab = 1;
  std::array<int32_t, kTabs> FScrollRow{};
  std::array<int32_t, kTabs> FHighestRow{};
  Rtolv_SavingStuff FChosen;
  std::vector<Rtolv_SavingStuff> FGroups;
  int32_t FRemembered = 0;  // entries the last quantity query found
  uint8_t FLowestByte = 200;
  uint8_t FMode = 0;  // 0 storage, 1 porter
  std::array<Tvr_TabButton*, kTabs> FTabs{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  std::array<Ttolv_ItemImageForStrongBox*, kColumns * kRows> FCells{};

 protected:
  // The refusals of items that may not be stored (each with its notice).
  static bool ItemStorable(uint16_t ItemId);
  // Takes the cell's entry as the chosen item; false for an empty entry or
  // one on the belt.
  bool ChooseEntry(const Ttolv_ItemImageForStrongBox& Cell, bool WithName);
  // Ends modality, leaves the window manager and frees the window.
  virtual void Free();
  // The entries of a quantity over the groups, in records of at most 255.
  std::string GroupEntries(int32_t Q) const;
};

// The box storage window; none while it is closed.
inline Ttolv_SaveStuffForm* vr_SaveStuffForm = nullptr;

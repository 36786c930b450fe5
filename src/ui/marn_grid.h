#pragma once
// The item grid: item entries shown as columns x rows of 36x36 icon cells,
// optionally split into tabs and scrolled by a row bar. Items move between
// grids by dragging an icon from a cell of one grid onto a cell of another;
// the owning windows decide through the callbacks whether a drop is allowed
// and what it means. The bag windows of the own character and child, stalls,
// storage and the crafting windows build on it.
//
// The current tab is the grid's Id; the tab buttons write the pressed tab into
// the parent window's Id, so a window hosting a tabbed grid must not use its
// own Id for anything else.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"
#include "ui/image.h"

class TMarn_Grid;
class TMarn_ScrollBar;
class Tvr_TabButton;

// One entry of a tab's list: item, value, durability and the state bytes.
struct TGridEntry {
  uint16_t ItemId = 0;  // 0 = free entry
  uint16_t Value = 0;
  uint8_t Durability = 0;
  // Bag state: 0 and 128 are available; (State & 0x7F) >= 16 is busy elsewhere.
  uint8_t State = 0;
  // 1 drawn, 3 held (loaded busy or just moved away), 0 cleared.
  uint8_t Show = 0;
  uint8_t Movable = 0;  // 0: may not be dragged out or swapped
  uint8_t OriginMode = 0;
  bool operator==(const TGridEntry&) const = default;
};

// A cell of the grid: an item icon that reads its entry from the grid.
class TMarn_GridImage : public Tvr_Image {
 public:
  explicit TMarn_GridImage(TMarn_Grid* AGrid);

  TMarn_Grid* Grid() const;
  // Entry index of the cell in the grid's current tab.
  int32_t EntryIndex() const;

  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t HoverArmed = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0, Row = 0;
};

class TMarn_Grid : public Tvr_GrBasic {
 public:
  using TCanDropEvent = std::function<bool(uint16_t ItemId, int32_t TargetTab)>;
  using TCellClickEvent = std::function<void(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t Movable,
                                             int32_t Index, int32_t Zero)>;
  using TDropQueryEvent = std::function<bool(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t IsSwap,
                                             int32_t TargetIndex, const std::string& SourceName)>;
  using TSlotDropEvent = std::function<bool(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t Zero,
                                            int32_t SourceIndex, const std::string& TargetName)>;

  explicit TMarn_Grid(Tvr_GrBasic* AParent);

  // Background picture by name (none when empty or unknown).
  void SetPicture(const std::string& Name);
  // Rows = Columns = TabCount = 0 builds the own character's bag layout.
  void Setup(uint8_t ARows, uint8_t AColumns, uint8_t ATabCount, uint8_t AMode);
  // The bag layout filled from the own child's bags.
  void SetupChildBag();
  // Rectangles relative to the grid's Left/Top.
  void AttachScrollBar(const TRect& BarRect, const std::string& UpPicture, const TRect& UpRect,
                       const std::string& DownPicture, const TRect& DownRect, const std::string& ThumbPicture,
                       const TRect& ThumbRect, int32_t ThumbBottom, int32_t VisibleRows);

  // Tab numbers count from 1; a tab index from 0.
  void PutItem(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State);
  void AppendItem(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t Movable);
  void AddItemByKind(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, uint8_t Movable);
  void PlaceItemAt(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, uint8_t Movable, int32_t Index,
                   bool Force);
  void RemoveItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Tab, int32_t Index);
  void RemoveItems(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Count);
  void MoveAllItems(int32_t Tab, TMarn_Grid* Target);
  void ScrollDownBy(uint8_t N);
  void SortItems();
  void TabClick();
  void CellDrop(Tvr_GrBasic* Source, void* Target);

  // The entry at Index of a tab index, nullptr outside the list or the count.
  TGridEntry* Entry(int32_t TabIndex, int32_t Index);
  int32_t CurrentTab() const { return Id; }
  TMarn_GridImage* Cell(int32_t Column, int32_t Row) const;

  // Cells count their Left/Top from the parent window's client origin.
  TPoint GetClientOrigin() const override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t Mode = 0;
  std::vector<int32_t> FirstRow;
  std::vector<Tvr_TabButton*> Tabs;
  std::vector<std::vector<TMarn_GridImage*>> Cells;  // [column][row]
  uint8_t SortByKind = 0;
  // Held entries (Show 3) with an item are drawn greyed instead of left
  // out; they stay empty cells for the mouse. Off for every grid but the
  // inlay window's bag grid.
  uint8_t DrawHeldGreyed = 0;
  uint8_t NoDragOut = 0;
  uint8_t NoSwap = 0;
  uint8_t Rows = 0, Columns = 0, TabCount = 0;
  TMarn_ScrollBar* ScrollBar = nullptr;
  std::vector<uint16_t> Counts;
  std::vector<std::vector<TGridEntry>> Lists;
  TCanDropEvent OnCanDrop;
  TCellClickEvent OnCellClick;
  TCellClickEvent OnCellRightClick;
  TDropQueryEvent OnDropQuery;
  TDropQueryEvent OnSwapOutQuery;
  TSlotDropEvent OnSlotDrop;

 private:
  void BuildBagLayout(bool ChildBags);
  void CreateTabs(int32_t N);
  void CreateCells();
  void LoadFromRoleBag();
  void LoadFromChildBag();
  // Bar rows from a tab index's count.
  void UpdateBar(int32_t TabIndex);
  // The first free entry among the count gets the item; false when none is free.
  bool FillFirstFree(int32_t TabIndex, uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State,
                     uint8_t Movable);
  bool ValidTab(int32_t TabIndex) const {
    return TabIndex >= 0 && TabIndex < static_cast<int32_t>(Lists.size()) &&
           TabIndex < static_cast<int32_t>(Counts.size());
  }
  // Tab number (1..4) of an item's kind; 0 when unknown or of no bag.
  static int32_t TabOfKind(uint16_t ItemId);
};

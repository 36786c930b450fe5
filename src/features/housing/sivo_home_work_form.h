#pragma once
// The house arrangement toolbar (the furniture categories with the pieces
// owned, the placing tools, undo, the blocked-cell overlay, save and cancel)
// and the house furniture stock window.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class TSIVO_ListBox5;
class TSIVO_ListBox6;

class TSIVO_HomeWorkForm : public Tvr_Form {
 public:
  // The toolbar at (660, 70) with its list and buttons; placing mode 0.
  TSIVO_HomeWorkForm();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  static constexpr int32_t kCategoryCount = 22;
  static constexpr size_t kMaxHolding = 120;

  // Category Number (1..22) owns Count more pieces; the list is refreshed.
  void AddOwned(int32_t Number, uint16_t Count);
  // Furniture that still holds items: it can be neither deleted nor moved.
  void AddHoldingEntry(int32_t Template, int32_t X, int32_t Y);
  void ClearHolding() { FHoldingCount = 0; }
  bool CanRemove(int32_t Template, int32_t X, int32_t Y) const;
  // Category row I (page x 10 + row) becomes the one placed.
  void SelectCategory(int32_t I);
  // The category rows: name padded to 12 characters, then the owned count.
  void RefreshList();
  void PageUp();
  void PageDown();
  // The save confirmation's OK: the toolbar goes, the room is saved.
  void SaveAndClose();
  // The close button: the arrangement is dropped and the room shown again.
  void Cancel();
  void AskSave();
  void ToggleOverlay();
  void ChooseTool(uint8_t Mode);

  int32_t FPage = 0;  // 10 rows a page
  // 0 place, 1 delete, 2 move (pick up), 3 move (drop).
  uint8_t FMode = 0;
  struct THolding {
    int32_t Template = 0, X = 0, Y = 0;
  };
  std::array<THolding, kMaxHolding> FHolding{};
  size_t FHoldingCount = 0;
  TSIVO_ListBox5* FList = nullptr;

 private:
  // Unregisters and queues the toolbar for freeing; the global is cleared.
  void Close();
};

class TSIVO_HomeStoreForm : public Tvr_Form {
 public:
  // The stock window at (67, 68) with its list and buttons.
  TSIVO_HomeStoreForm();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  struct TStock {
    int32_t FirstId = 0;  // 0: a free entry
    int32_t Count = 0;
    int32_t Placed = 0;
  };
  static constexpr size_t kEntries = 77;
  // Into the first free entry; false (logged) when all 77 are in use.
  bool AddStock(int32_t FirstId, int32_t Count);
  // The name of the category whose first id is FirstId; empty for none.
  static std::string CategoryName(int32_t FirstId);
  // The rows: name to 20 characters, count and count less placed to 14.
  void Refresh();
  void PageUp();
  void PageDown();
  void Close();

  std::array<TStock, kEntries> FStock{};
  int32_t FPage = 0;  // 10 rows a page
  TSIVO_ListBox6* FList = nullptr;
};

// The toolbar and the stock window; none while closed.
extern TSIVO_HomeWorkForm* vr_HomeWorkForm;
extern TSIVO_HomeStoreForm* vr_HomeStoreForm;

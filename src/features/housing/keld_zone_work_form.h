#pragma once
// The headquarters arrangement toolbar (the categories of the map with their
// stock, the place, delete and move tools, undo, the blocked-cell overlay,
// finish and cancel, and on the halls the saved layouts of prlfile\Altar.dat),
// and the headquarters object stock window.
#include <array>
#include <cstdint>
#include <string>

#include "features/housing/hq_presets.h"
#include "ui/form.h"

class Tvr_Button;
class TKeld_ListBox5;
class TKeld_ListBox6;

class TKeld_ZoneWorkForm : public Tvr_Form {
 public:
  // The toolbar at (660, 70) with its list and buttons (on the halls the
  // preset buttons in place of undo and move), tool 0, page 0, the list
  // filled and the presets read.
  TKeld_ZoneWorkForm();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  static constexpr int32_t kPreviewCounts = 62;  // 11 of table A, 42 of B, 9 of C

  // -- The list and the stock ------------------------------------------------------------
  // One line per category of the map's table: the name padded to 12 bytes
  // and the stock.
  void FillList();
  // The list with the preview counts in place of the stock.
  void FillNeedList();
  // Line Index (page x 10 + line) of the map's table becomes the category
  // placed; a category without stock deselects.
  void SelectCategory(int32_t Index);
  // The stock of the categories whose first id is FirstId (75 counts as 76,
  // 77 as 78) in every table.
  void SetStock(int32_t FirstId, int32_t Count);
  // One piece of the category from the stock; false when it has none.
  bool TakeStock(int32_t FirstId);
  void ReturnStock(int32_t FirstId);
  // Template's categories in the preview counts get Value added.
  void AdjustNeed(int32_t Template, int32_t Value);

  // -- Buttons -----------------------------------------------------------------------------
  void PageUp();
  void PageDown();
  // The page buttons hidden (the halls' lists fit one page).
  void HidePageButtons();
  // The delete (1) and move (2) tools; nothing while the choice dialog is open.
  void ChooseTool(uint8_t Tool);
  void ToggleOverlay();
  // The arrangement sent and the toolbar gone.
  void Finish();
  // The arrangement dropped, the stored layout shown again.
  void Cancel();

  // -- Presets (halls) -----------------------------------------------------------------------
  void SavePreset();
  void LoadPreset();
  // The choice dialog's list selection (preset Index of the hall).
  void PresetSelected(int32_t Index);
  void PresetDialogResult(uint8_t IsOk, int32_t Index);
  // Tool 4 saves the arrangement as the selected preset, tool 5 loads the
  // selected preset when the stock suffices; both finish.
  void ApplyPreset();
  // The hall block of the own man's map (0..7); -1 off the halls.
  static int32_t HallIndex();
  THqPresetFile FPresets;

  // 0 place, 1 delete, 2 move, 3 carrying a picked-up object, 4 saving a
  // preset, 5 loading a preset.
  uint8_t ArrangeTool = 0;
  int32_t FPage = 0;  // 10 lines a page
  int32_t FSelectedPreset = 0;
  int32_t FPreviewedPreset = 0;
  std::array<int16_t, kPreviewCounts> FPreviewCounts{};
  TKeld_ListBox5* FList = nullptr;
  Tvr_Button* FPageUpButton = nullptr;
  Tvr_Button* FPageDownButton = nullptr;

 private:
  // Unregisters and queues the toolbar for freeing; the global is cleared.
  void Close();
  // The stock counts of tables A, B and C in preview order.
  void CopyStockToPreview();
  void FillLines(bool Preview);
};

class TKeld_ZoneStoreForm : public Tvr_Form {
 public:
  // The stock window at (67, 68) with its list and buttons.
  TKeld_ZoneStoreForm();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  struct TStockRow {
    uint8_t Kind = 0;  // 0: a free row
    int32_t Owned = 0, Placed = 0;
  };
  static constexpr size_t kMaxRows = 71;
  // Into the first free row; dropped (logged) when all 71 are used.
  void AddStock(uint8_t Kind, int32_t Owned, int32_t Placed);
  // The lines: the kind's name to 20 bytes, the owned count and the free
  // count (owned less placed) to 14 bytes each; kinds without a name are left out.
  void ShowStock();
  // The category name of stock kind Kind (75 named as 76, 77 as 78); empty
  // for none.
  static std::string KindName(int32_t Kind);
  void PageUp();
  void PageDown();
  void Close();

  std::array<TStockRow, kMaxRows> FRows{};
  int32_t FPage = 0;  // 10 rows a page
  TKeld_ListBox6* FList = nullptr;
};

// The toolbar and the stock window; none while closed.
extern TKeld_ZoneWorkForm* vr_ZoneWorkForm;
extern TKeld_ZoneStoreForm* vr_ZoneStoreForm;

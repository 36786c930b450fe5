#pragma once
// The own child's window, in one of its layouts (the material filter of the
// special settings opens it in layout 9).
//
// Placeholder: made in a layout and shown (counted); its pages are not built.
// TODO(organisation, faction, marriage and family forms): the pages of each
// layout and their requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_ChildMenu : public Tvr_Form {
 public:
  explicit TMarn_ChildMenu(int32_t Layout) : FLayout(Layout) { Visible = 0; }
  ~TMarn_ChildMenu() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the page of the layout (placeholder: shown and counted).
  void ShowPage() {
    ++FShows;
    SetVisible(true);
  }

  int32_t FLayout = 0;
  int32_t FShows = 0;
  // The equipment grid of layout 3: an item put into cell Cell (0-based) or
  // taken out of it. Placeholder: recorded as "put|clear item value cell byte".
  void PutGridItem(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
    FGridCalls.push_back("put " + GridText(ItemId, Value, Cell, Byte));
  }
  void ClearGridSlot(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
    FGridCalls.push_back("clear " + GridText(ItemId, Value, Cell, Byte));
  }
  std::vector<std::string> FGridCalls;

 private:
  static std::string GridText(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
    return std::to_string(ItemId) + " " + std::to_string(Value) + " " + std::to_string(Cell) + " " +
           std::to_string(Byte);
  }
};

// The child window; none while it is closed.
inline TMarn_ChildMenu* vr_ChildMenu = nullptr;

inline TMarn_ChildMenu::~TMarn_ChildMenu() {
  if (vr_ChildMenu == this) vr_ChildMenu = nullptr;
}

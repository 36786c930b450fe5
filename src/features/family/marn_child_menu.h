#pragma once
// The own child's window, in one of its layouts (the material filter of the
// special settings opens it in layout 9).
//
// Placeholder: made in a layout and shown (counted); its pages are not built.
// TODO(organisation, faction, marriage and family forms): the pages of each
// layout and their requests.
#include <cstdint>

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
};

// The child window; none while it is closed.
inline TMarn_ChildMenu* vr_ChildMenu = nullptr;

inline TMarn_ChildMenu::~TMarn_ChildMenu() {
  if (vr_ChildMenu == this) vr_ChildMenu = nullptr;
}

/*
 * Draws the paged lists of the house windows and turns a press into a selected row. The page
 * number lives in the window that owns the list and is read again at each paint and press, so
 * Selected means a row of the page and the entry is the page's first index plus that row. The
 * furniture category list also drives its toolbar: the press resets the toolbar's mode, and the
 * next paint hands over the category.
 */
#include "ui/sivo_list_box3.h"

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/housing/sivo_home_work_form.h"
#include "platform/range_error.h"
#include "ui/keld_list_box3.h"
#include "ui/list_rows.h"
#include "ui/menu_handler.h"

namespace {

// Page 0 stands in while the window does not exist. The page is widened to 64 bits before the
// multiplication, so a large page cannot overflow; page 2 starts at entry 28.
int64_t SynthesisPageFirst() {
  return int64_t{vr_ComChooseForm2 ? vr_ComChooseForm2->FPage : 0} * TSIVO_ListBox3::kRowsPerPage;
}

int64_t ToolbarPageFirst() {
  return int64_t{vr_HomeWorkForm ? vr_HomeWorkForm->FPage : 0} * TSIVO_ListBox5::kRowsPerPage;
}

}  // namespace

void TSIVO_ListBox3::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  const int64_t first = SynthesisPageFirst();
  TListRowPaint rows;
  rows.First = first;
  rows.Count = kRowsPerPage;
  rows.Dx = 10;
  rows.NoHoverRow = Selected;
  PaintListRows(*this, Manager, rows);
  // Row 3 on page 1 is entry 14 + 3 = 17.
  if (const std::string* text = Selected != -1 ? ListItemAt(*this, first, Selected) : nullptr)
    PaintSelectedRow(*this, Selected, 10, *text);
  if (ListTestRect(*this, 10, 0).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TSIVO_ListBox3::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t hit = HitListRow(*this, X, Y, SynthesisPageFirst(), kRowsPerPage, 10, 3);
  // A miss is negative and keeps the former selection.
  if (hit >= 0) Selected = hit;
  FireSelect();
}

void TSIVO_ListBox5::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  TSIVO_HomeWorkForm* owner = vr_HomeWorkForm;
  const int64_t first = ToolbarPageFirst();
  TListRowPaint rows;
  rows.First = first;
  rows.Count = kRowsPerPage;
  rows.NoHoverRow = Selected;
  PaintListRows(*this, Manager, rows);
  // Only the furniture categories can be selected: a row past them stays
  // highlighted without text and nothing is picked.
  const std::string* text = Selected != -1 ? ListItemAt(*this, first, Selected) : nullptr;
  // With 22 categories, page 2 row 1 is entry 21 and passes, while row 2 is entry 22 and does not.
  if (text && first + Selected < TSIVO_HomeWorkForm::kCategoryCount) {
    PaintSelectedRow(*this, Selected, 0, *text);
    if (owner && owner->FMode < 2) owner->SelectCategory(static_cast<int32_t>(first + Selected));
  }
  if (ListTestRect(*this, 0, 10).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TSIVO_ListBox5::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t hit = HitListRow(*this, X, Y, ToolbarPageFirst(), kRowsPerPage, 0, 20);
  if (hit >= 0) {
    Selected = hit;
    // Mode 0 passes the FMode < 2 test in Paint, which then applies the new row.
    if (vr_HomeWorkForm) vr_HomeWorkForm->FMode = 0;
  }
  FireSelect();
}

void TSIVO_ListBox6::Paint(Tvr_MenuHandler& Manager) {
  PaintStockRows(*this, Manager, vr_HomeStoreForm ? vr_HomeStoreForm->FPage : 0);
}

/*
 * Paints the product, requirement, headquarters and cabinet lists and turns clicks into selections
 * or commands. Each list describes its rows in a TListRowPaint for PaintListRows, and the click
 * handlers pass HitListRow the same first item and row count, so both must change together. Page
 * numbers are read from the owning windows through global pointers at each paint or click, with
 * page 0 when the window is absent. The product and toolbar lists hand their selection to the
 * owner while painting, whereas the cabinet list runs its command directly in the click.
 */
#include "ui/keld_list_box3.h"

#include <algorithm>

#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/housing/keld_box_select_menu.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/list_rows.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace {

int32_t ProductPage() {
  return vr_ComChooseForm2 ? vr_ComChooseForm2->FPage : 0;
}

// The first item of Page with PerPage rows a page.
int64_t PageFirst(int32_t Page, int32_t PerPage) {
  // Page is widened before the multiplication so that a large page cannot overflow. Page 2 with 14
  // rows a page starts at item 28.
  return int64_t{Page} * PerPage;
}

// The product's tooltip, once per product the mouse comes onto.
void ShowProductTip(int64_t Index) {
  if (!vr_ComChooseForm2 || !vr_ItemInfoForm || Index > INT32_MAX) return;
  vr_ItemInfoForm->ShowItem(vr_ComChooseForm2->ProductAt(Index), 0, vr_ComChooseForm2->ProductAttrAt(Index), 25, 25,
                            -1);
}

// Row 0 stores: the deposit window of a bank visit opens; its store orders
// need the visit's picks and quoted item.
void OpenBankItemForm() {
  OpenBankAtCounter();
  GetBankHandle();
  ShowBankItemForm();
}

// Rows other than 0 and 1 do nothing here, so for cancel the caller only closes the menu.
void RunCabinetCommand(int32_t Row) {
  switch (Row) {
    case 0:
      OpenBankItemForm();
      break;
    case 1:
      // The storage's contents are shown by a bank visit's withdrawal list.
      OpenBankAtCounter();
      GetBankHandle();
      if (vr_MsgSender) {
        // Only a CabinetFlag of exactly 1 is sent as 1; another value, or no vr_KDraw, sends 0.
        // The string is built with an explicit length of one, so a zero byte is still sent.
        const uint8_t flag = vr_KDraw && vr_KDraw->CabinetFlag == 1 ? 1 : 0;
        vr_MsgSender->SendCommand147(10, 0, std::string(1, static_cast<char>(flag)));
      }
      break;
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TKeld_ListBox3

TKeld_ListBox3::TKeld_ListBox3(Tvr_GrBasic* AParent) : Tvr_ListBox(AParent) {}

void TKeld_ListBox3::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_ListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Forgetting the item makes the next Paint show the tooltip afresh, even when the mouse rests on
  // the same product.
  HoverIndex = -1;
}

void TKeld_ListBox3::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  const int64_t first = PageFirst(ProductPage(), kRowsPerPage);
  TListRowPaint rows;
  rows.First = first;
  rows.Count = kRowsPerPage;
  rows.Dx = 10;
  rows.NoHoverRow = Selected;
  const int32_t under = PaintListRows(*this, Manager, rows, [this](int64_t i) {
    // HoverIndex holds an item index, not a row, so turning the page under a resting mouse counts
    // as a new product.
    if (i == HoverIndex) return;
    ShowProductTip(i);
    HoverIndex = vd::Narrow<int16_t>(i);
  });
  if (under < 0) {
    // Every frame the mouse is elsewhere: the tooltip goes.
    if (vr_ItemInfoForm) vr_ItemInfoForm->SetVisible(false);
    HoverIndex = -1;
  }

  if (Selected != -1) {
    if (const std::string* text = ListItemAt(*this, first, Selected)) {
      TKeld_ComChooseForm2* owner = vr_ComChooseForm2;
      // On page 2, row 3 is item 28 + 3 = 31. It is handed to the owner every frame, so a page
      // turn picks the product now on that row; a row without an item leaves the owner's choice
      // alone.
      const int64_t d = first + Selected;
      if (owner) owner->SelectProduct(d);
      PaintSelectedRow(*this, Selected, 10, *text);
      if (owner) {
        const TPoint o = ListOrigin(*this);
        // FProductId is read after SelectProduct, so a change made by that call shows in the same
        // frame.
        WidgetCanvas().DrawLargeItemPicture(o.X + 140, o.Y, static_cast<uint16_t>(owner->FProductId));
      }
    }
  }
  if (ListTestRect(*this, 10, 0).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TKeld_ListBox3::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int64_t first = PageFirst(ProductPage(), kRowsPerPage);
  const int32_t hit = HitListRow(*this, X, Y, first, kRowsPerPage, 10, 26);
  if (hit >= 0)
    Selected = hit;
  else if (HoverIndex != -1)
    Selected = static_cast<int32_t>(HoverIndex - first);
  FireSelect();
}

// ---------------------------------------------------------------------------
// TKeld_ListBox4

void TKeld_ListBox4::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  TListRowPaint rows;
  // The row count is a 32-bit field, so the number of items is capped before the cast.
  rows.Count = static_cast<int32_t>(std::min<size_t>(Items.size(), INT32_MAX));
  rows.Dx = 10;
  rows.Fore = kRowWhite;
  rows.Hover = false;
  rows.WrapExtra = 16;
  PaintListRows(*this, Manager, rows);
  if (ListTestRect(*this, 10, 0).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

// ---------------------------------------------------------------------------
// TKeld_ListBox5

void TKeld_ListBox5::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  TKeld_ZoneWorkForm* owner = vr_ZoneWorkForm;
  // kRowsPerPage is this class's own 10, which hides the inherited 14, so page 1 starts at item
  // 10.
  const int64_t first = PageFirst(owner ? owner->FPage : 0, kRowsPerPage);
  TListRowPaint rows;
  rows.First = first;
  rows.Count = kRowsPerPage;
  rows.NoHoverRow = Selected;
  PaintListRows(*this, Manager, rows);
  if (Selected != -1) {
    // Past the last item the highlighted row stays without text and nothing is picked.
    if (const std::string* text = ListItemAt(*this, first, Selected)) {
      PaintSelectedRow(*this, Selected, 0, *text);
      // The toolbar takes up the selection while neither moving nor saving.
      if (owner && owner->ArrangeTool < 2) owner->SelectCategory(static_cast<int32_t>(first + Selected));
    }
  }
  if (ListTestRect(*this, 0, 10).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TKeld_ListBox5::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  TKeld_ZoneWorkForm* owner = vr_ZoneWorkForm;
  const int32_t hit = HitListRow(*this, X, Y, PageFirst(owner ? owner->FPage : 0, kRowsPerPage), kRowsPerPage, 0, 20);
  if (hit >= 0) {
    Selected = hit;
    // Tool 0 passes the ArrangeTool < 2 test in Paint, so the next frame hands the new row to
    // SelectCategory even if the toolbar was moving or saving. A click beside the rows changes
    // neither the row nor the tool.
    if (owner) owner->ArrangeTool = 0;
  }
  FireSelect();
}

// ---------------------------------------------------------------------------
// TKeld_ListBox6

const std::string& StockListHeader() {
  return GBK("物品名称        全部数量       剩余数量");
}

// The page comes from the caller rather than from a window, so another list can be drawn the same
// way with its own page.
void PaintStockRows(const Tvr_ListBox& List, const Tvr_MenuHandler& Manager, int32_t Page) {
  const TPoint o = ListOrigin(List);
  // The header hangs from the row height: with 20-pixel rows it starts 10 pixels above the list's
  // origin.
  WidgetCanvas().DrawText(List.FontSize, o.X, o.Y + List.CharHeight - 30, 0, kRowYellow, 0, List.Width, List.CharHeight,
                          StockListHeader(), true);
  TListRowPaint rows;
  rows.First = PageFirst(Page, TKeld_ListBox6::kRowsPerPage);
  rows.Count = TKeld_ListBox6::kRowsPerPage;
  rows.Fore = kRowWhite;
  PaintListRows(List, Manager, rows);
}

void TKeld_ListBox6::Paint(Tvr_MenuHandler& Manager) {
  PaintStockRows(*this, Manager, vr_ZoneStoreForm ? vr_ZoneStoreForm->FPage : 0);
}

// ---------------------------------------------------------------------------
// TKeld_ListBox7

void TKeld_ListBox7::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  TListRowPaint rows;
  rows.Count = static_cast<int32_t>(std::min<size_t>(Items.size(), INT32_MAX));
  rows.HoverBack = kRowWhite;
  rows.NoHoverRow = Selected;
  PaintListRows(*this, Manager, rows);
  // This list has no pages, so Selected is the item index itself and the first item is 0.
  if (const std::string* text = Selected != -1 ? ListItemAt(*this, 0, Selected) : nullptr)
    PaintSelectedRow(*this, Selected, 0, *text);
  if (ListTestRect(*this, 0, 10).Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void TKeld_ListBox7::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t hit =
      HitListRow(*this, X, Y, 0, static_cast<int32_t>(std::min<size_t>(Items.size(), INT32_MAX)), 0, 20);
  if (hit >= 0) {
    Selected = hit;
    // The command runs before the menu is queued for freeing, so this list and its parent still
    // exist while other windows open.
    RunCabinetCommand(hit);
  }
  FireSelect();
  // The menu that holds this list goes with any click; it is freed after this
  // handler returns. A menu another cabinet opened meanwhile stays open and
  // named, and goes with its own click.
  Tvr_GrBasic* menu = Parent ? Parent : vr_BoxSelectMenu;
  if (menu && MenuHandler) MenuHandler->QueueFree(menu);
  // The global is cleared only while it still names this menu; otherwise a newer menu would lose
  // its pointer.
  if (vr_BoxSelectMenu == menu) vr_BoxSelectMenu = nullptr;
}

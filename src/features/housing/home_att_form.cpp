/*
 * Draws the house attributes window and its item cells, and turns clicks into housing commands.
 * Paint rebuilds the furniture table from the bag and then runs the base paint; the cells look up
 * their entry in that table through the first visible row. The same cell class also serves the
 * stall windows and picks its source by the host byte in vr_HomeHandle. Buttons that need more
 * input write a mode byte there first and then open the matching dialog; the stall buttons send
 * their message directly.
 */
#include "features/housing/home_att_form.h"

#include <string>

#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace home_att_detail {

// Furniture kind of item ids 49501..49522, in id order.
constexpr uint8_t kFurnitureKinds[22] = {1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18, 12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};

// Without a housing state the host is 0, which matches no window, so cells read as empty and
// clicks on them do nothing.
uint8_t CellHost() {
  return vr_HomeHandle ? vr_HomeHandle->FCellHost : 0;
}

}  // namespace home_att_detail

using namespace home_att_detail;

// -- The item cell ------------------------------------------------------------------

Ttolv_FurnitureItemImage::Ttolv_FurnitureItemImage(Tvr_GrBasic* AParent, int32_t Col, int32_t Row)
    : Tvr_Image(AParent), FCol(Col), FRow(Row) {
  Visible = 0;
}

// Subtracts the first furniture id to index the kind table: item 49503 gives index 2 and so kind
// 8. A closed window, a bad index or an id outside 49501..49522 gives 0, which also covers empty
// entries, whose id is 0.
uint32_t Ttolv_FurnitureItemImage::FurnitureKindOf(int32_t Index) {
  const Ttolv_homeAttForm* form = vr_HomeAttForm;
  if (!form || Index < 0 || Index >= static_cast<int32_t>(Ttolv_homeAttForm::kFurnitureEntries)) return 0;
  const uint16_t id = form->FFurniture[static_cast<size_t>(Index)].ItemId;
  if (id < Ttolv_homeAttForm::kFirstFurniture || id > Ttolv_homeAttForm::kLastFurniture) return 0;
  return kFurnitureKinds[id - Ttolv_homeAttForm::kFirstFurniture];
}

// Brings the three sources to one shape, so that Draw needs no knowledge of the host. Each failed
// check returns a default entry with item id 0, which Draw takes as empty.
Ttolv_FurnitureItemImage::TShown Ttolv_FurnitureItemImage::Shown() const {
  const uint8_t host = CellHost();
  if (host == 1) {
    const Ttolv_homeAttForm* form = vr_HomeAttForm;
    if (!form || !vr_HomeHandle || vr_HomeHandle->FCellShown != 1) return {};
    // The attributes window has four columns and scrolls by rows: with first row 2, the cell at
    // row 1, column 3 shows entry (2 + 1) * 4 + 3 = 15.
    const int32_t k = (form->FFirstRow + FRow) * 4 + FCol;
    if (k < 0 || k >= static_cast<int32_t>(Ttolv_homeAttForm::kFurnitureEntries)) return {};
    const auto& e = form->FFurniture[static_cast<size_t>(k)];
    return {e.ItemId, e.Value, e.Byte, e.Int};
  }
  if (!vr_HomeHandle || vr_HomeHandle->FCellShown != 1) return {};
  // The stall windows have two columns and this index takes no scrolling into account: row 3,
  // column 1 is entry 7.
  const size_t k = static_cast<size_t>(FRow * 2 + FCol);
  if (host == 2 && vr_RegraterForm && k < Ttolv_RegraterForm::kRows) {
    const Rtolv_RegraterRow& r = vr_RegraterForm->FRows[k];
    return {r.ItemId, static_cast<uint16_t>(r.Spare), r.Durability, r.TablePrice};
  }
  if (host == 3 && vr_ChandleryBuyerForm && k < Ttolv_Chandlery_BuyerForm::kCart) {
    const Rtolv_ChandleryCartItem& e = vr_ChandleryBuyerForm->FCart[k];
    return {e.ItemId, e.Value, e.Byte, e.TablePrice};
  }
  return {};
}

void Ttolv_FurnitureItemImage::Draw() {
  const TShown e = Shown();
  if (e.ItemId == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  FLastValue = e.Value;
  FLastInt = e.Int;
  // The info window waits until the mouse has rested for more than 400 ticks of vr_NowTime.
  // Clearing FHovering makes it open once per hover instead of in every later frame.
  if (FHovering && vr_NowTime - FHoverStart > 400) {
    FHovering = false;
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Byte, o.X + Left, o.Y + Top, -1);
  }
}

void Ttolv_FurnitureItemImage::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void Ttolv_FurnitureItemImage::MouseEnter() {
  // A repeated enter must not restart the time, or the delay in Draw would never run out.
  if (FHovering) return;
  FHoverStart = vr_NowTime;
  FHovering = true;
}

void Ttolv_FurnitureItemImage::MouseLeave() {
  FHovering = false;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

// In the purchase stall a click goes to that window. In the attributes window it hands the
// furniture kind to the scene for placing and closes the window. An empty cell gives kind 0, and
// this too is passed on.
void Ttolv_FurnitureItemImage::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (CellHost() == 2) return PurchaseCellClicked(false);
  if (CellHost() != 1 || !vr_HomeHandle || vr_HomeHandle->FCellShown != 1 || !vr_HomeAttForm) return;
  const int32_t k = (vr_HomeAttForm->FFirstRow + FRow) * 4 + FCol;
  const uint32_t kind = FurnitureKindOf(k);
  if (vr_SivoKDraw) vr_SivoKDraw->RequestArrangement(static_cast<int32_t>(kind));
  // This comes last because closing frees the window; the kind was read from its table beforehand,
  // and no member may be used after this call.
  if (vr_HomeAttForm) vr_HomeAttForm->Close();
}

void Ttolv_FurnitureItemImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (CellHost() == 2) PurchaseCellClicked(true);
}

// Uses the same row * 2 + column index as Shown does for the stalls, so the row clicked is the row
// drawn.
void Ttolv_FurnitureItemImage::PurchaseCellClicked(bool Right) {
  if (vr_RegraterForm && vr_HomeHandle && vr_HomeHandle->FCellShown == 1)
    vr_RegraterForm->CellClicked(static_cast<size_t>(FRow * 2 + FCol), Right);
}

// -- The attributes window -------------------------------------------------------------

Ttolv_homeAttForm::Ttolv_homeAttForm() {
  SetBounds(135, 58, 535, 421);
  Picture = WidgetCanvas().PictureId("pad001");
  Visible = 0;
  const bool simplified = IsSimplifiedChinese(false);
  MakeHouseButton(this, HousePictureName("home01"), 72, 364, 48, 20, [this] { RentClick(); });
  MakeHouseButton(this, HousePictureName("home02"), 138, 364, 48, 20, [this] { SellClick(); });
  MakeHouseButton(this, HousePictureName("home03"), 205, 364, 48, 20, [this] { MenuClick(0); });
  MakeHouseButton(this, HousePictureName("home04"), 280, 364, 48, 20, [this] { MenuClick(1); });
  MakeHouseButton(this, HousePictureName("home08"), 351, 362, 48, 20, [this] { MenuClick(2); });
  MakeHouseButton(this, HousePictureName("home06"), 419, simplified ? 362 : 364, 48, 20, [this] { LoanClick(); });
  MakeHouseButton(this, simplified ? "Market15" : "Market14", 172, 390, 48, 20, [this] { StallClick(1); });
  MakeHouseButton(this, HousePictureName("home09"), 314, 390, 48, 20, [this] { StallClick(2); });
  MakeHouseButton(this, "cls002", 463, 36, 16, 16, [this] { Close(); });
  MakeHouseButton(this, "pad002", 222, 226, 16, 20, [this] { RowUp(); });
  MakeHouseButton(this, "pad003", 222, 323, 16, 20, [this] { RowDown(); });
  // The two thumbs have no click action; they only show the position and are moved by MoveRowThumb
  // and MovePageThumb.
  FRowThumb = MakeHouseButton(this, "scr003", 218, kRowThumbMin, 10, 10, nullptr);
  MakeHouseButton(this, "pad004", 269, 322, 21, 18, [this] { PageBack(); });
  MakeHouseButton(this, "pad005", 465, 322, 21, 18, [this] { PageForward(); });
  FPageThumb = MakeHouseButton(this, "scr003", kPageThumbMin, 320, 10, 10, nullptr);
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 4; ++i) {
      // Cells are 36 wide at a step of 40, which leaves gaps of 4. The cell at column 3, row 2
      // lies at (178, 305) and is FCells[11].
      auto* cell = MakeChild<Ttolv_FurnitureItemImage>(this, i, j);
      cell->SetBounds(58 + 40 * i, 225 + 40 * j, 36, 36);
      FCells[static_cast<size_t>(j * 4 + i)] = cell;
    }
  if (vr_HomeHandle) {
    // Points the shared cell class at this window's table. Both bytes must be 1, or Shown returns
    // empty entries for these cells.
    vr_HomeHandle->FCellHost = 1;
    vr_HomeHandle->FCellShown = 1;
  }
}

void Ttolv_homeAttForm::ShowModal() {
  ShowHouseFormModal(*this);
}

void Ttolv_homeAttForm::Close() {
  if (vr_HomeAttForm == this) {
    ReleaseHouseForm(vr_HomeAttForm);
  } else if (MenuHandler) {
    // Not the window of the global: only out of the manager's lists.
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_homeAttForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Ttolv_homeAttForm::AddFurniture(uint16_t ItemId, uint16_t Value, int32_t Int, uint8_t Byte) {
  // Furniture beyond 240 entries is dropped without notice, which keeps the write below inside the
  // array.
  if (FFurnitureCount >= static_cast<int32_t>(kFurnitureEntries)) return;
  // The fields are given in the struct's order, with Byte before Int, unlike the parameters;
  // swapping them would mix up the two values.
  FFurniture[static_cast<size_t>(FFurnitureCount++)] = TFurniture{ItemId, Value, Byte, Int};
}

// Starts from an empty table each time, so that repeated calls from Paint and RowDown don't pile
// up duplicates.
void Ttolv_homeAttForm::FillFurniture() {
  FFurniture.fill(TFurniture{});
  FFurnitureCount = 0;
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    for (const BagEntry& e : bag.Entries)
      if (e.ItemId >= kFirstFurniture && e.ItemId <= kLastFurniture)
        AddFurniture(e.ItemId, e.Value, e.Extra, e.Durability);
  }
  FVisibleRows = 3;
  // Counts the full rows, one more for a remainder, and two spare ones. Five items give 1 + 2 + 1
  // = 4 rows, so with three visible the list can scroll by one.
  FRowCount = FFurnitureCount / 4 + 2 + (FFurnitureCount % 4 != 0 ? 1 : 0);
}

void Ttolv_homeAttForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const Ttolv_homeHandle* home = vr_HomeHandle;
  const int32_t t = home ? home->FHouseType : 0;
  if (t >= 1) {
    // The picture is a sheet of 170 x 113 house images, seven to a row, starting with type 1. Type
    // 9 is column 1, row 1, so its rectangle is (170, 113) to (340, 226). Type 0 has no image and
    // is skipped.
    const TRect cell{170 * ((t - 1) % 7), 113 * ((t - 1) / 7), 170 * ((t - 1) % 7) + 170, 113 * ((t - 1) / 7) + 113};
    WidgetCanvas().DrawPictureRect(WidgetCanvas().PictureId("home07"), 192, 120, cell, true);
  }
  // Refilled in every frame, so that a change in the bag shows at once; it must come before the
  // base paint, in which the cells read the table.
  FillFurniture();
  const std::string own = HouseOwnName();
  const int32_t x = Left, y = Top;
  DrawHouseText(x + 124, y + 22, GBK("欲布置家请在家具图形上按下滑鼠左键"), 0x0015, 12, 408);
  const std::string title = own + GBK("的家");
  const int32_t len = static_cast<int32_t>(title.size());
  // Centres the title in a width of 168, counting 14 for each byte (a Chinese character has two in
  // GBK). Eight bytes take 112 and start 28 further right; more than 12 bytes make the offset
  // negative and the title spreads to both sides.
  DrawHouseText(x + 79 + (168 - 14 * len) / 2, y + 194, title, 0x07FF, 24, 24 * len, 1);
  const auto label = [&](int32_t X, int32_t Y, const std::string& Text, int32_t Wrap) {
    DrawHouseText(x + X, y + Y, Text, 0xFFE0, 12, Wrap);
  };
  const auto value = [&](int32_t X, int32_t Y, const std::string& Text) { DrawHouseText(x + X, y + Y, Text, 0xFFFF); };
  label(280, 75, GBK("房主"), 48);
  value(385, 75, own);
  label(280, 105, GBK("家的种类"), 96);
  if (home) value(385, 105, home->FStyleName);
  label(280, 135, GBK("家的住址"), 96);
  if (home) value(310, 155, home->FAddress);
  label(280, 185, GBK("房屋总价"), 0);
  if (home) value(385, 185, std::to_string(home->FHousePrice) + GBK(" 两"));
  label(280, 215, GBK("房屋税金"), 96);
  if (home) value(385, 215, std::to_string(home->FHouseTax) + GBK(" 两"));
  label(280, 245, GBK("房屋贷款金额"), 144);
  if (home) value(385, 245, std::to_string(home->FLoanInstalment) + GBK(" 两"));
  label(280, 275, GBK("贷款期数剩"), 120);
  if (home) value(385, 275, std::to_string(home->FLoanLeft) + GBK("期"));
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The base paint runs last, so the buttons and cells come out on top of the picture and texts.
  Tvr_Form::Paint(Manager);
}

void Ttolv_homeAttForm::MoveRowThumb() {
  // Equal counts would divide by zero below, and there is nothing to scroll then anyway.
  if (FRowCount == FVisibleRows || !FRowThumb) return;
  // Multiplies before dividing to keep the integer precision: with 5 rows, 3 visible and first row
  // 1, the top is 250 + 55 * 1 / 2 = 277.
  FRowThumb->SetTop(kRowThumbMin + (kRowThumbMax - kRowThumbMin) * FFirstRow / (FRowCount - FVisibleRows));
}

void Ttolv_homeAttForm::MovePageThumb() {
  if (!FPageThumb) return;
  // A single page would make the divisor below zero, so the thumb stays at the left end. Page 2 of
  // 3 gives 293 + 155 * 1 / 2 = 370.
  if (FPageCount <= 1)
    FPageThumb->SetLeft(kPageThumbMin);
  else
    FPageThumb->SetLeft(kPageThumbMin + (kPageThumbMax - kPageThumbMin) * (FPage - 1) / (FPageCount - 1));
}

void Ttolv_homeAttForm::RowUp() {
  if (FFirstRow >= 1) --FFirstRow;
  MoveRowThumb();
}

void Ttolv_homeAttForm::RowDown() {
  // Recounts first, so that the limit fits what the bag holds now and not what the last frame saw.
  FillFurniture();
  if (FFirstRow < FRowCount - FVisibleRows) ++FFirstRow;
  MoveRowThumb();
}

void Ttolv_homeAttForm::PageBack() {
  if (FPage > 1) --FPage;
  if (FPage == 0) FPage = 1;
  MovePageThumb();
}

void Ttolv_homeAttForm::PageForward() {
  if (FPage < FPageCount) ++FPage;
  if (FPage > FPageCount) FPage = FPageCount;
  MovePageThumb();
}

void Ttolv_homeAttForm::RentClick() {
  if (!vr_HomeHandle) return;
  // The mode tells the input window what to ask, so it is set before the window opens.
  vr_HomeHandle->FInputMode = 0;
  OpenHouseForm(vr_TolvInPutForm);
}

void Ttolv_homeAttForm::SellClick() {
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)"),
                          [](bool OK, int32_t) {
                            if (OK && vr_MsgSender) vr_MsgSender->SendCmd158_3();
                          });
}

void Ttolv_homeAttForm::MenuClick(uint8_t Mode) {
  if (!vr_HomeHandle) return;
  vr_HomeHandle->FMenuMode = Mode;
  OpenHouseForm(vr_PickUpForm);
}

void Ttolv_homeAttForm::LoanClick() {
  if (!vr_HomeHandle) return;
  vr_HomeHandle->FConfirmMode = 2;
  OpenHouseForm(vr_TolvOkCancelForm);
}

void Ttolv_homeAttForm::StallClick(uint8_t Stall) {
  // The message body is one byte holding the number itself, so stall 1 is sent as the value 1 and
  // not as the digit character.
  if (vr_MsgSender) vr_MsgSender->SendCmd158_10(std::string(1, static_cast<char>(Stall)));
}

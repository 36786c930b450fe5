/*
 * Shows a modal choice between two gift names and sends the held card with the number of the
 * chosen one. Open stores the card and the table and resets the choice to 1; Paint finds the
 * hovered row before the drawing reads it, and a click moves FChoice. SendGift, CancelClick, the
 * next Open and the destructor all wipe the card through DropCard.
 */
#include "windows/control/shoes_or_drug.h"

#include "base/settings.h"
#include "handlers/handler_kit.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/save_month_card_form.h"

Tvr_ShoesOrDrug::Tvr_ShoesOrDrug() {
  account_kit::SetUpDialog(*this, 300, 200, 194, 133, "add009");
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 30, 89, 48, 20);
  OkButton->OnClick = [this] { SendGift(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 112, 89, 48, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tvr_ShoesOrDrug::~Tvr_ShoesOrDrug() {
  if (vr_ShoesOrDrug == this) vr_ShoesOrDrug = nullptr;
  DropCard();
}

const std::string& Tvr_ShoesOrDrug::GiftText(int32_t Table, int32_t Item) {
  static const std::string none;
  if (Table == 1 && Item == 1) return GBK("无敌落跑鞋");
  if (Table == 1 && Item == 2) return GBK("避晕药");
  if (Table == 2 && Item == 1) return GBK("迷宫记录仪");
  if (Table == 2 && Item == 2) return GBK("无敌落跑鞋");
  return none;
}

// Must match the offsets in Draw. The width counts 8 pixels for each GBK byte, so a name of three
// 2-byte characters gets 8 * 6 + 2 = 50. Item 1 starts 40 below the origin and item 2 at 60, each
// 16 high, which leaves a gap of 4 that hits nothing.
TRect Tvr_ShoesOrDrug::ItemRect(int32_t Item) const {
  const TPoint o = GetClientOrigin();
  const int32_t width = 8 * static_cast<int32_t>(GiftText(FTable, Item).size()) + 2;
  return Bounds(o.X + 40, o.Y + 20 + 20 * Item, width, 16);
}

int32_t Tvr_ShoesOrDrug::ItemAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= 2; ++i) {
    const TRect r = ItemRect(i);
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return 0;
}

void Tvr_ShoesOrDrug::Draw() {
  using namespace account_kit;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  account_kit::DrawText(*this, 0, 40, 20, kDarkText, 192, GBK("请点选赠送道具"));
  for (int32_t i = 1; i <= 2; ++i) {
    if (i == FChoice) continue;
    if (i == FHoverItem)
      DrawTextOn(*this, 0, 40, 20 + 20 * i, kHoverText, kHoverBack, 192, GiftText(FTable, i));
    else
      account_kit::DrawText(*this, 0, 40, 20 + 20 * i, kDarkText, 192, GiftText(FTable, i));
  }
  // The loop skips the chosen row and it is drawn here, so red wins over the hover colours.
  account_kit::DrawText(*this, 0, 40, 20 + 20 * FChoice, kRed, 192, GiftText(FTable, FChoice));
}

void Tvr_ShoesOrDrug::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  FHoverItem = ItemAt(Manager.FMouseX, Manager.FMouseY);
  PaintWindow(Manager);
}

void Tvr_ShoesOrDrug::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t item = ItemAt(X, Y);
  // A click outside both rows keeps the earlier choice, so FChoice never becomes 0 here.
  if (item != 0) FChoice = item;
}

void Tvr_ShoesOrDrug::Open(const std::string& Number, const std::string& Password, int32_t Table) {
  // The old card is wiped first, so Number and Password must not refer to FNumber and FPassword
  // themselves.
  DropCard();
  FNumber = Number;
  FPassword = Password;
  FTable = Table;
  FChoice = 1;
  account_kit::ShowModal(*this, OkButton);
}

void Tvr_ShoesOrDrug::DropCard() {
  SecureClear(FNumber);
  SecureClear(FPassword);
}

void Tvr_ShoesOrDrug::SendGift() {
  // A card the request cannot carry is told, and the player types it again
  // in the account-expired form.
  if (!account_kit::SendLoginStageCard(FNumber, FPassword, FChoice))
    account_kit::Message(GBK("卡片资料错误，请重新输入"),
                         [] { handler_kit::FormOnFirstUse(vr_SaveMonthCardForm).Open(); });
  DropCard();
}

void Tvr_ShoesOrDrug::CancelClick() {
  DropCard();
  handler_kit::FormOnFirstUse(vr_SaveMonthCardForm).Open();
}

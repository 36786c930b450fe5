/*
 * Shows the battle shop's items in two columns of four and sends the purchase of the chosen one.
 * Names are copied once at construction, while costs and item ids are read from BattleShopItems
 * whenever they are needed. Item numbers run from 1 to 8 throughout, so each table access
 * subtracts one. RowRect defines where an item can be hit, and both the hover highlight and the
 * click go through it by way of ItemAt. A click only sets FChosen; the buy button then acts on it.
 */
#include "features/events/sivo_famous_buy_item.h"

#include "base/message_sink.h"
#include "data/item_table.h"
#include "features/events/famous_fight_tables.h"
#include "features/growth/growth_checks.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace famous_buy_item_detail {

constexpr int32_t kShopFont16 = 0, kShopFont24 = 2;
constexpr uint16_t kShopBlue = 0x001F, kShopGreen = 0x07E0, kShopRed = 0xF800, kShopDark = 0x0841;
constexpr uint16_t kShopWhite = 0xFFFF, kShopOrange = 0xFC00, kShopLabel = 0xFD55;
// Item names are kept to 30 bytes.
constexpr size_t kShopNameBytes = 30;

// Item I's (1..8) column and its row within the column (1..4).
bool ShopLeftColumn(int32_t I) {
  return I <= 4;
}
// Items 5 to 8 restart at row 1, so item 6 is row 2 of the right column, level with item 2.
int32_t ShopColumnRow(int32_t I) {
  return ShopLeftColumn(I) ? I : I - 4;
}

}  // namespace famous_buy_item_detail

using namespace famous_buy_item_detail;

Tsivo_Famous_BuyItem::Tsivo_Famous_BuyItem() {
  SetBounds(220, 80, 357, 217);
  SetBorder(8);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("amuse21");
  FBuyButton = MakeChild<Tvr_Button>(this);
  FBuyButton->Picture = canvas.PictureId("saf001");
  // Both buttons stand at row 315, beyond the form's own 217 rows, on the lower part of the panel
  // that Draw adds.
  FBuyButton->SetBounds(110, 315, 56, 30);
  FBuyButton->OnClick = [this] { Buy(); };
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = canvas.PictureId("saf002");
  FCloseButton->SetBounds(265, 315, 56, 30);
  FCloseButton->OnClick = [this] { CloseWindow(); };
  for (int32_t i = 0; i < kItems; ++i) {
    const Item3Record* record = FindItemRecord(static_cast<uint16_t>(BattleShopItems[static_cast<size_t>(i)].ItemId));
    // An item missing from the item table keeps an empty name; its icon and cost are still drawn.
    const std::string name = record ? record->Name.str() : std::string();
    FNames[static_cast<size_t>(i)] = name.substr(0, vd::GbkCutPoint(name, kShopNameBytes));
  }
}

Tsivo_Famous_BuyItem::~Tsivo_Famous_BuyItem() {
  // CloseWindow empties the global before the window is freed, so a newer window may be registered
  // by now; the comparison keeps that one in place.
  if (vr_SivoFamousBuyItem == this) vr_SivoFamousBuyItem = nullptr;
}

void Tsivo_Famous_BuyItem::Open() {
  if (!MenuHandler) return;
  if (MenuHandler->FFocus != this) MenuHandler->SetFocus(this);
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}

TRect Tsivo_Famous_BuyItem::RowRect(int32_t I) const {
  // The row is as wide as the name: 8 bytes in the left column give Left + 68 to Left + 128. The
  // right column is the same 200 pixels further on.
  const int32_t len = static_cast<int32_t>(FNames[static_cast<size_t>(I - 1)].size());
  const int32_t k = ShopColumnRow(I);
  if (ShopLeftColumn(I)) return Rect(Left + 68, Top + 53 + 35 * k, Left + 16 * len, Top + 70 + 35 * k);
  return Rect(Left + 268, Top + 53 + 35 * k, Left + 200 + 16 * len, Top + 70 + 35 * k);
}

int32_t Tsivo_Famous_BuyItem::ItemAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= kItems; ++i)
    if (RowRect(i).Contains(X, Y)) return i;
  return 0;
}

void Tsivo_Famous_BuyItem::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t w = Width, h = Height;
  // The 357 x 217 picture is stretched by overlapping pieces instead of scaling. The right pieces
  // start at 260 and are 157 wide, which gives 417 columns; the last pair starts at 220 and is 162
  // high, which gives 382 rows. Only that pair includes the picture's bottom 55 rows, so the lower
  // border appears once.
  canvas.DrawPictureRect(Picture, Left, Top, Rect(0, 0, w - 70, h - 55), true);
  canvas.DrawPictureRect(Picture, Left + 260, Top, Rect(200, 0, w, h - 55), true);
  canvas.DrawPictureRect(Picture, Left, Top + 160, Rect(0, 55, w - 70, h - 55), true);
  canvas.DrawPictureRect(Picture, Left + 260, Top + 160, Rect(200, 55, w, h - 55), true);
  canvas.DrawPictureRect(Picture, Left, Top + 220, Rect(0, 55, w - 70, h), true);
  canvas.DrawPictureRect(Picture, Left + 260, Top + 220, Rect(200, 55, w, h), true);
}

void Tsivo_Famous_BuyItem::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Repeated in each frame, so the window takes focus and modality back if another form has
  // claimed them.
  Open();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(kShopFont24, Left + 140, Top + 25, 1, kShopOrange, 0, 242, 12, GBK("名 门 之 战"), true);
  canvas.DrawText(kShopFont16, Left + 50, Top + 60, 1, kShopLabel, 0, 200, 16, GBK("物品:"), true);
  canvas.DrawText(kShopFont16, Left + 130, Top + 60, 1, kShopLabel, 0, 200, 16, GBK("所需战利金:"), true);
  const int32_t money = vr_Role1 ? vr_Role1->FSpoilsMoney : 0;
  canvas.DrawText(kShopFont16, Left + 270, Top + 300, 0, kShopBlue, kShopGreen, 200, 16,
                  GBK("剩余战利金:") + std::to_string(money), false);
  const int32_t hovered = ItemAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 1; i <= kItems; ++i) {
    const TBattleShopItem& item = BattleShopItems[static_cast<size_t>(i - 1)];
    const std::string& name = FNames[static_cast<size_t>(i - 1)];
    const int32_t k = ShopColumnRow(i);
    const int32_t base = ShopLeftColumn(i) ? 0 : 200;
    // Icons have a pitch of 36 against 35 for the text, and the right column's icons sit 3 pixels
    // lower: Top + 71 and Top + 74 in the first row.
    const int32_t iconTop = ShopLeftColumn(i) ? Top + 35 + 36 * k : Top + 38 + 36 * k;
    canvas.DrawItemIcon(Left + 20 + base, iconTop, static_cast<uint16_t>(item.ItemId), true);
    uint16_t fore = kShopDark, back = 0;
    // The choice takes precedence over hovering, so the chosen item keeps its colours under the
    // mouse.
    if (i == FChosen) {
      fore = kShopGreen;
      back = kShopRed;
    } else if (i == hovered) {
      fore = kShopBlue;
      back = kShopGreen;
    }
    canvas.DrawText(kShopFont16, Left + 68 + base, Top + 53 + 35 * k, 0, fore, back,
                    16 * static_cast<int32_t>(name.size()), 16, name, back == 0);
    canvas.DrawText(kShopFont16, Left + 158 + base, Top + 53 + 35 * k, 0, kShopWhite, 0, 100, 16,
                    std::to_string(item.Cost), true);
  }
  // Once an item is chosen its description stays, whatever the mouse points at. With neither a
  // choice nor a hovered item the value is below 1 and nothing is described.
  const int32_t described = FChosen >= 1 ? FChosen : hovered;
  if (described >= 1) {
    const Item3Record* record =
        FindItemRecord(static_cast<uint16_t>(BattleShopItems[static_cast<size_t>(described - 1)].ItemId));
    canvas.DrawText(kShopFont16, Left + 50, Top + 220, 0, kShopBlue, 0, 200, 16, GBK("物品说明:"), true);
    if (record)
      canvas.DrawText(kShopFont16, Left + 100, Top + 250, 0, kShopBlue, 0, 200, 16, record->Description.view(), true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_Famous_BuyItem::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ClickAt(X, Y);
}

void Tsivo_Famous_BuyItem::ClickAt(int32_t X, int32_t Y) {
  const int32_t item = ItemAt(X, Y);
  // A click beside the rows keeps the earlier choice.
  if (item != 0) FChosen = item;
}

void Tsivo_Famous_BuyItem::Buy() {
  if (FChosen < 1 || FChosen > kItems) return;
  const TBattleShopItem& item = BattleShopItems[static_cast<size_t>(FChosen - 1)];
  // Money equal to the cost is enough. A refusal leaves the window open and the choice as it was,
  // so a cheaper item can be picked.
  if (!vr_Role1 || vr_Role1->FSpoilsMoney < item.Cost) {
    vd::RaiseNotice(GBK("战利金金额不足"), 0);
    return;
  }
  const uint16_t id = static_cast<uint16_t>(item.ItemId);
  const Item3Record* record = FindItemRecord(id);
  AddItemShortcut(id, 0, record ? record->FullDurability : 0);
  // Five bytes in all, the item id last with its low byte first: id 300 goes out as 0x2C 0x01. The
  // spoils money is only compared in this method, not reduced.
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x1C, 0x03} + WordToLEStr(id));
  CloseWindow();
}

void Tsivo_Famous_BuyItem::CloseWindow() {
  // Emptied at once, since the window itself lives on until the queue frees it.
  if (vr_SivoFamousBuyItem == this) vr_SivoFamousBuyItem = nullptr;
  Visible = 0;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own button: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}

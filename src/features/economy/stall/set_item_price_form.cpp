/*
 * Lets the stall owner set, change or clear the unit price of goods: a number of one other item,
 * money, or both. The list window copies the role's stall entries into rows; a left click opens
 * the input window, whose checked answer returns through a callback and is sent if it differs from
 * the shown price. Clearing asks first and then sends a price of zeros. Each window is reached
 * through a global per stall variant, which it empties before it is released.
 */
#include "features/economy/stall/set_item_price_form.h"

#include <charconv>
#include <string>

#include "base/system_utils.h"
#include "data/item_table.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_window_kit.h"
#include "platform/code_page.h"
#include "ui/b_list_box.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace stall_price_detail {

constexpr uint16_t kPricedRed = 0xF800;
constexpr uint16_t kPriceWhite = 0xFFFF;
constexpr uint16_t kPriceTitleColour = 21, kPriceHelpColour = 2016, kInputColour = 2113;
constexpr int32_t kInputTitleLineHeight = 25;

bool PriceTradeClass(uint8_t TradeClass) {
  return TradeClass == 1 || TradeClass == 2 || TradeClass == 10 || TradeClass == 11;
}

// A typed number of digits only; false for anything else (an empty text,
// letters, or more than 32 bits hold).
bool TypedNumber(const std::string& Text, int32_t& Value) {
  // The digit test comes first because from_chars would accept a leading minus sign. A number that
  // is too large, such as 3000000000, passes it but sets ec and is refused below.
  if (!IsDigitString(Text)) return false;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return ec == std::errc() && end == Text.data() + Text.size();
}

}  // namespace stall_price_detail

using namespace stall_price_detail;

TSetItemPriceForm& EnsureStallPriceWindow(const StallVariant& V) {
  return EnsureStallWindow<TB_SetItemPriceForm, TK_SetItemPriceForm>(V, StallPriceWindow(V));
}

TInputPriceForm& EnsureStallPriceInput(const StallVariant& V) {
  return EnsureStallWindow<TB_InputPriceForm, TK_InputPriceForm>(V, StallPriceInput(V));
}

// -- The price window -----------------------------------------------------------------------

TSetItemPriceForm::TSetItemPriceForm(const StallVariant& Variant) : FVariant(Variant) {
  SetBounds(300, 50, 317, 449);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("lote04");
  FGoodsList = MakeChild<TB_ListBox>(this);
  FGoodsList->MoveTo(29, 80);
  FGoodsList->HoverHighlight = 1;
  FGoodsList->OnRowClick = [this](int32_t Row) { EditPrice(Row); };
  FGoodsList->OnRowRightClick = [this](int32_t Row) { AskCancel(Row); };
  FGoodsList->OnHover = [this](int32_t Row) { ShowRowInfo(Row); };
  FCloseButton = MakeStallButton(this, "cls002", Bounds(291, 10, 16, 16), [this] { Close(); });
  FCloseButton->SetCursorKind(9);
}

TSetItemPriceForm::~TSetItemPriceForm() {
  // Cleared only while the global still points here: after Close a new window may already be
  // registered in it, and that one must stay reachable.
  TSetItemPriceForm*& g = StallPriceWindow(FVariant);
  if (g == this) g = nullptr;
}

void TSetItemPriceForm::ShowFor(TStallInOutItemForm* Owner) {
  FOwner = Owner;
  FillFromStore();
  OpenStallWindow(this, this);
}

// The order counts. The global is emptied first, so a late answer finds no window; the release
// comes last, because the steps before it still read FVariant, FOwner and MenuHandler. FOwner is
// compared with the registered owner window before use, as the owner may have closed in the
// meantime.
void TSetItemPriceForm::Close() {
  TSetItemPriceForm*& g = StallPriceWindow(FVariant);
  if (g == this) g = nullptr;
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // The owner window opened it and takes the modality back, when it is still open.
  if (FOwner && FOwner == StallOwnerWindow(FVariant) && MenuHandler) MenuHandler->SetModal(true, FOwner);
  ReleaseStallWindow(this);
}

// Empty slots are skipped, so rows are packed: goods in slots 0 and 2 land in rows 0 and 1. List
// rows and FRows share this numbering. The old rows are wiped before the role is tested, so
// without a role the window is empty rather than stale.
void TSetItemPriceForm::FillFromStore() {
  FSelectedRow = -1;
  FGoodsList->Clear();
  FRows.fill(StallEntry{});
  if (!vr_Role1) return;
  for (const auto& slot : vr_Role1->FStall) {
    if (!slot || slot->ItemId == 0) continue;
    const int32_t row = FGoodsList->AddItem(StallItemNameOf(slot->ItemId) + " X " + std::to_string(slot->Count));
    if (row < 0 || row >= kRows) continue;
    FRows[static_cast<size_t>(row)] = *slot;
    if (slot->Priced()) FGoodsList->SetItemColor(row, kPricedRed);
  }
}

// Goods are told apart by ItemId and Value together; the same ItemId with another Value is a
// separate row.
int32_t TSetItemPriceForm::RowOf(uint16_t ItemId, uint16_t Value) const {
  for (int32_t r = 0; r < kRows; ++r) {
    const StallEntry& e = FRows[static_cast<size_t>(r)];
    if (e.ItemId == ItemId && e.Value == Value) return r;
  }
  return -1;
}

void TSetItemPriceForm::ApplyPrice(uint16_t ItemId, uint16_t Value) {
  const int32_t row = RowOf(ItemId, Value);
  if (row < 0) return;
  StallEntry& e = FRows[static_cast<size_t>(row)];
  // The colour is chosen after the pending price has been taken, from what the row's own record
  // then holds. When there is nothing to take, the row keeps its colour.
  if (TakePendingPrice(FVariant, e)) FGoodsList->SetItemColor(row, e.Priced() ? kPricedRed : 0);
}

void TSetItemPriceForm::EditPrice(int32_t Row) {
  if (!ValidRow(Row)) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  // The limit applies to the first stall and to rows without a price. Changing a price adds no
  // kind, so with a limit of 5 and 5 kinds priced, those five can still be edited while a sixth is
  // refused.
  if (!FVariant.Timed && !e.Priced() && vr_Role1 &&
      vr_Role1->CountPricedStallEntries() >= SellableKindLimit(vr_Role1->FStallSkillLevel))
    return StallNotice(GBK("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品"));
  // Price1 is the id of the item asked for, Price2 its number and Price3 the money. An id of 0
  // means no item, so the name field starts empty.
  const std::string priceName = e.Price1 != 0 ? StallItemNameOf(e.Price1) : std::string();
  EnsureStallPriceInput(FVariant).Ask(
      Row, GBK("《请输入") + StallItemNameOf(e.ItemId) + GBK("的单价》"), priceName, e.Price3, e.Price2,
      [this](int32_t R, uint16_t PriceItemId, int32_t Money, uint16_t Count) {
        PriceEntered(R, PriceItemId, Money, Count);
      },
      this);
}

void TSetItemPriceForm::AskCancel(int32_t Row) {
  if (!ValidRow(Row) || !FRows[static_cast<size_t>(Row)].Priced() || !vr_ConfirmForm) return;
  // The row travels as the tag and comes back with the answer. The lambda keeps the address of the
  // variant, not of this window, so it holds nothing that Close releases.
  vr_ConfirmForm->Confirm(Row,
                          GBK("确定要取消贩卖") + StallItemNameOf(FRows[static_cast<size_t>(Row)].ItemId) +
                              platform::Utf8ToGbk(FVariant.CancelSaleClosing),
                          // Answered to the open price window: the first stall's is closed
                          // from outside while the question may still be on screen.
                          [V = &FVariant](bool Ok, int32_t Tag) {
                            if (TSetItemPriceForm* f = StallPriceWindow(*V)) f->CancelConfirmed(Ok, Tag);
                          });
}

// The row is checked again because the list may have been refilled while the question was open.
// The row keeps its colour until ApplyPrice.
void TSetItemPriceForm::CancelConfirmed(bool Ok, int32_t Row) {
  if (!Ok || !ValidRow(Row)) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  SendStallPrice(FVariant, e.ItemId, e.Value, 0, 0, 0);
}

void TSetItemPriceForm::PriceEntered(int32_t Row, uint16_t PriceItemId, int32_t Money, uint16_t Count) {
  if (!ValidRow(Row)) return;
  if (PriceItemId == 0) Count = 0;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  // An unchanged price is not sent: a row at no item and 500 money, answered with 500 again, stops
  // here. All zeros on a priced row do get through and clear the price.
  if (PriceItemId == e.Price1 && Count == e.Price2 && Money == e.Price3) return;
  SendStallPrice(FVariant, e.ItemId, e.Value, PriceItemId, Count, Money);
}

void TSetItemPriceForm::ShowRowInfo(int32_t Row) {
  if (Row == FSelectedRow) return;
  FHoverCaption.clear();
  FHoverPrice.clear();
  // Stored before the later tests, so a row that they skip is not tried again until the pointer
  // has been on another one.
  FSelectedRow = Row;
  if (Row < 0 || Row >= kRows) {
    if (MenuHandler) MenuHandler->OpenPopup(nullptr);
    return;
  }
  const TInputPriceForm* input = StallPriceInput(FVariant);
  if (input && input->Visible) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  if (vr_ItemInfoForm)
    vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Durability, FGoodsList->ScreenRect().Left - 150,
                              MenuHandler ? MenuHandler->FMouseY : 0, -1);
  FHoverPrice = StallHoverPrice(e);
  FHoverCaption = FHoverPrice.empty() ? GBK("尚未设定") : GBK("单价=");
}

void TSetItemPriceForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 85, Top + 20, 0, kPriceTitleColour, 0, 200, 24, GBK("《设定价格》"), true);
  c.DrawText(0, Left + 20, Top + 60, 0, kPriceHelpColour, 0, 500, 20, GBK("滑鼠左键=设定价格，滑鼠右键=取消贩卖"),
             true);
  c.DrawText(0, Left + 30, Top + 400, 0, kPriceWhite, 0, 100, 20, FHoverCaption, true);
  c.DrawText(0, Left + 30, Top + 420, 0, kPriceWhite, 0, 200, 20, FHoverPrice, true);
}

void TSetItemPriceForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The unit-price input -------------------------------------------------------------------

TInputPriceForm::TInputPriceForm(const StallVariant& Variant) : FVariant(Variant) {
  SetBounds(350, 150, 250, 350);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("ash001");
  FTitle = GBK("《请输入单价》");
  // Text takes 8 pixels per byte, and a Chinese character is two bytes in GBK. The default title
  // has 7 characters, so 14 bytes and 112 pixels, and starts at 350 + (250 - 112) / 2 = 419.
  FTitleRect = Bounds(Left + (Width - 8 * static_cast<int32_t>(FTitle.size())) / 2, Top + 20,
                      8 * static_cast<int32_t>(FTitle.size()), kInputTitleLineHeight);
  FNameEdit = MakeStallEditor(this, "cwugon26", Bounds(40, 85, 198, 32), 20);
  // The last argument limits the digits. OkClick narrows the count to 16 bits without a test of
  // its own; a fifth digit would let 99999 arrive as 34463.
  FCountEdit = MakeStallEditor(this, "yes003", Bounds(78, 140, 158, 32), 4);
  FMoneyEdit = MakeStallEditor(this, "yes003", Bounds(78, 200, 158, 32), 7);
  FOkButton = MakeStallButton(this, "pad020", Bounds(30, 250, 74, 30), [this] { OkClick(); });
  FCancelButton = MakeStallButton(this, "pad021", Bounds(150, 250, 74, 30), [this] { Close(); });
}

TInputPriceForm::~TInputPriceForm() {
  TInputPriceForm*& g = StallPriceInput(FVariant);
  if (g == this) g = nullptr;
}

void TInputPriceForm::Ask(int32_t Row, const std::string& Title, const std::string& Name, int32_t Money, uint16_t Count,
                          TPriceEvent Callback, Tvr_Form* Owner) {
  OpenStallWindow(this, this);
  FCallback = std::move(Callback);
  FOwner = Owner;
  FRow = Row;
  if (!Title.empty()) {
    FTitle = Title;
    const int32_t w = 8 * static_cast<int32_t>(FTitle.size());
    // Centred again because the width follows the new title, which contains an item name.
    FTitleRect = Bounds(Left + (Width - w) / 2, Top + 20, w, kInputTitleLineHeight);
  }
  if (MenuHandler) MenuHandler->SetFocus(FNameEdit);
  FNameEdit->SetText(Name);
  FCountEdit->SetText(std::to_string(Count));
  FMoneyEdit->SetText(std::to_string(Money));
}

// A named item needs a count above 0, a count above 0 needs a name, and money may stand alone or
// be left out. With all fields empty the callback gets zeros, which is how a price is removed from
// here.
void TInputPriceForm::OkClick() {
  const std::string& name = FNameEdit->Text;
  const std::string& quantity = FCountEdit->Text;
  const std::string& money = FMoneyEdit->Text;
  uint16_t priceItemId = 0;
  int32_t count = 0;
  if (!name.empty()) {
    const uint16_t slot = ItemSlotOfName(name);
    // The result is a place in ItemTable, with 0 for an unknown name. The price carries the
    // record's ItemId, not this slot.
    if (slot == 0 || slot >= ItemTable.size()) return StallNotice(GBK("无此样物品,请输入正确的物品名称"));
    const Item3Record& r = ItemTable[slot];
    if (!PriceTradeClass(r.TradeClass)) return StallNotice(GBK("此样物品不能交易"));
    if (quantity.empty()) return StallNotice(GBK("请输入物品数量"));
    if (!TypedNumber(quantity, count) || count <= 0) return StallNotice(GBK("请输入大于1的整数"));
    priceItemId = r.ItemId;
  }
  // This also runs without a name: a count of 5 with no item is refused, while the prefilled 0
  // passes.
  if (!quantity.empty()) {
    if (!TypedNumber(quantity, count)) return StallNotice(GBK("请输入大于1的整数"));
    if (count > 0 && name.empty()) return StallNotice(GBK("请输入物品名称"));
  }
  int32_t amount = 0;
  if (!money.empty() && !TypedNumber(money, amount)) return StallNotice(GBK("请输入大于1的整数"));
  // The editors hold at most 4 and 7 digits, so the count fits its 16 bits.
  if (FCallback) FCallback(FRow, priceItemId, amount, static_cast<uint16_t>(count));
  // Closing waits until the callback has returned, since the callback is a member and goes with
  // the window.
  Close();
}

// Also the cancel button's path. The callback is not called here, so cancelling sends nothing.
void TInputPriceForm::Close() {
  TInputPriceForm*& g = StallPriceInput(FVariant);
  if (g == this) g = nullptr;
  ReleaseStallWindow(this);
}

void TInputPriceForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, FTitleRect.Left, FTitleRect.Top, 0, kInputColour, 0, FTitleRect.Width(), kInputTitleLineHeight, FTitle,
             true);
  c.DrawText(0, Left + 58, Top + 40, 0, kInputColour, 0, 200, 20, GBK("没有价格=取消贩卖"), true);
  c.DrawText(0, Left + 100, Top + 60, 0, kInputColour, 0, 112, 10, GBK("物品名称"), true);
  c.DrawText(0, Left + 120, Top + 120, 0, kInputColour, 0, 20, 20, "X", true);
  c.DrawText(0, Left + 33, Top + 148, 0, kInputColour, 0, 32, 20, GBK("数量"), true);
  c.DrawText(0, Left + 120, Top + 175, 0, kInputColour, 0, 20, 20, "+", true);
  c.DrawText(0, Left + 33, Top + 210, 0, kInputColour, 0, 32, 20, GBK("金钱"), true);
}

void TInputPriceForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

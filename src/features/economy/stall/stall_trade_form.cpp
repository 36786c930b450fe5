/*
 * Lets the player buy from another player's stall and edit the lines his own stall calls out.
 * ShowGoods copies the good, gets a ceiling from BuyableCount and shows or hides the count field;
 * BuyClick holds the typed number to that ceiling, sends the request and closes. ShowFor loads the
 * stored lines from the own role, and OkClick sends the changed ones and writes them back. Both
 * windows take their request codes and their global pointer from the StallVariant, and each Close
 * empties that global before the window is released.
 */
#include "features/economy/stall/stall_trade_form.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "base/system_utils.h"
#include "data/item_table.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_window_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace stall_buyer_detail {

constexpr uint16_t kBuyerWaistPack = 40943;
constexpr uint16_t kBuyerTextColour = 2016;
constexpr uint16_t kHawkColour = 21;
// Entries the bags hold, the fifth bag left out.
constexpr int32_t kCarriedEntries = 300;
constexpr const char* kHawkLabels[TSetHawkString::kLines] = {"第一句：", "第二句：", "第三句：", "第四句：",
                                                             "第五句："};

// Width at 8 pixels per byte, not per character: a two-byte GBK character takes 16, so the text
// must already be GBK when it is measured.
int32_t TextPixels(const std::string& Text) {
  return 8 * static_cast<int32_t>(Text.size());
}

}  // namespace stall_buyer_detail

using namespace stall_buyer_detail;

// Both classes are named because the variant is known only at run time, while each class fixes its
// own variant in its constructor.
TStallTradeForm& EnsureStallBuyerWindow(const StallVariant& V) {
  return EnsureStallWindow<TB_StallTradeForm, TK_StallTradeForm>(V, StallBuyerWindow(V));
}

TSetHawkString& EnsureStallHawkWindow(const StallVariant& V) {
  return EnsureStallWindow<TB_SetHawkString, TK_SetHawkString>(V, StallHawkWindow(V));
}

// -- The buyer's window -----------------------------------------------------------------------

TStallTradeForm::TStallTradeForm(const StallVariant& Variant) : FVariant(Variant) {
  SetBounds(300, 50, 317, 449);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("lote04");
  FCountEdit = MakeStallEditor(this, "yes003", Bounds(30, 260, 158, 32), 0);
  FBuyButton = MakeStallButton(this, "Buy002", Bounds(60, 380, 56, 30), [this] { BuyClick(); });
  FCancelButton = MakeStallButton(this, "Buy003", Bounds(200, 380, 56, 30), [this] { Close(); });
}

// Covers a window destroyed without Close. The comparison keeps the global when it already points
// to another window.
TStallTradeForm::~TStallTradeForm() {
  TStallTradeForm*& g = StallBuyerWindow(FVariant);
  if (g == this) g = nullptr;
}

// Takes the smaller of what can be paid and what can be carried, ignoring the stall's stock. With
// a price of 2 items and 100 money, 5 items pay for 2 and 350 money for 3, so 2 are affordable.
// With 20 load left and a weight of 8, room is also 2.
int32_t TStallTradeForm::BuyableCount(const StallEntry& Record) {
  if (!vr_Role1) return 0;
  const Tvr_Role& role = *vr_Role1;
  int64_t affordable = 0;
  const bool items = Record.Price2 != 0;
  const bool money = Record.Price3 != 0;
  const int64_t byMoney = money ? int64_t{role.FMoney} / Record.Price3 : 0;
  // The count is asked for with the price item's full durability, not by its id alone.
  const int64_t held = items ? role.CountItemExact(Record.Price1, 0, ItemRecordOfId(Record.Price1).FullDurability) : 0;
  const int64_t byItems = items ? held / Record.Price2 : 0;
  if (items && money)
    affordable = std::min(byMoney, byItems);
  else if (money)
    affordable = byMoney;
  else if (items)
    affordable = byItems;
  // A record with neither an item count nor money as its price also ends here, so an unpriced good
  // cannot be bought rather than being free.
  if (affordable == 0) return 0;
  int64_t room = kCarriedEntries - role.CountCarriedItems(true);
  const uint8_t weight = ItemRecordOfId(Record.ItemId).Weight;
  // Weightless goods skip this, which also avoids dividing by zero. An overloaded character can
  // make the room negative; the last line turns that into 0.
  if (weight > 0) room = std::min<int64_t>(room, (int64_t{role.MaxLoad()} - role.CarriedWeight()) / weight);
  const int64_t n = std::min(affordable, room);
  return n < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

void TStallTradeForm::ShowGoods(const StallEntry& Record) {
  // A copy, so the window keeps its good for BuyClick and the tooltip whatever happens to the
  // caller's record.
  FGoods = Record;
  FCountText = GBK("还剩") + std::to_string(Record.Count) + GBK("个");
  FPriceText.clear();
  if (Record.Price1 != 0) FPriceText = StallItemNameOf(Record.Price1) + " x " + std::to_string(Record.Price2);
  if (!FPriceText.empty() && Record.Price3 != 0) FPriceText += " + ";
  if (Record.Price3 != 0) FPriceText += GBK("金钱") + " " + std::to_string(Record.Price3);
  FMaxCount = BuyableCount(Record);
  OpenStallWindow(this, this);
  // Both branches set the visibility of the field and the button, so showing another good in the
  // same window does not inherit the state of the previous one.
  if (FMaxCount > 0) {
    // Stock is applied here because BuyableCount leaves it out: able to carry 12 with 5 left, the
    // prompt offers 1..5.
    FMaxCount = std::min<int32_t>(FMaxCount, Record.Count);
    FPrompt = GBK("请问要买几个？(1..") + std::to_string(FMaxCount) + ")";
    FCountEdit->Visible = 1;
    FBuyButton->Visible = 1;
    if (MenuHandler) MenuHandler->SetFocus(FCountEdit);
  } else {
    FPrompt = GBK("没有足够的金钱或物品可购买或负重不足");
    FCountEdit->Visible = 0;
    FBuyButton->Visible = 0;
  }
}

// A refused entry leaves the window open for another try. A number above the ceiling is not
// refused but lowered: 50 typed with a ceiling of 7 requests 7.
void TStallTradeForm::BuyClick() {
  const std::string& typed = FCountEdit->Text;
  int32_t n = 0;
  const bool number =
      IsDigitString(typed) && std::from_chars(typed.data(), typed.data() + typed.size(), n).ec == std::errc();
  // Digits past 32 bits are still a number above the largest quantity.
  if (IsDigitString(typed) && !number) n = INT32_MAX;
  if (!IsDigitString(typed) || n <= 0) return StallNotice(GBK("请输入大于1的整数"));
  // The test is on the item paid with, not on the good being bought.
  if (FGoods.Price1 == kBuyerWaistPack && vr_Role1 && vr_Role1->WaistPackInUse())
    return StallNotice(GBK("请先卸下霹雳腰包上的东西"));
  const int32_t quantity = std::min(n, FMaxCount);
  // The good is named by the visited owner and the good's number held in the role, not by FGoods,
  // so those two must still belong to the good shown.
  if (vr_MsgSender && vr_Role1)
    vr_MsgSender->SendStallCommand(FVariant.BuySub, Tvr_MsgSender::PackDWord(vr_Role1->FVisitedStallOwner) +
                                                        std::string(1, static_cast<char>(vr_Role1->FVisitedStallGood)) +
                                                        Tvr_MsgSender::PackWord(quantity));
  Close();
}

void TStallTradeForm::Close() {
  TStallTradeForm*& g = StallBuyerWindow(FVariant);
  if (g == this) g = nullptr;
  // Once the window is gone Draw no longer notices the mouse leaving the picture, so an open
  // tooltip has to be closed here.
  if (FTooltipShown && MenuHandler) MenuHandler->OpenPopup(nullptr);
  ReleaseStallWindow(this);
}

void TStallTradeForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.PictureId("vendor01"), Left + 23, Top + 23, true);
  const int32_t strip = c.PictureId("vendor02");
  c.DrawPictureRect(strip, Left + 10, Top + 170, Bounds(0, 0, 297, 4), true);
  c.DrawPictureRect(strip, Left + 10, Top + 220, Bounds(0, 0, 297, 4), true);
  c.DrawLargeItemPicture(Left + 30, Top + 30, FGoods.ItemId);
  c.DrawText(2, Left + 165, Top + 75, 0, kBuyerTextColour, 0, 12 * static_cast<int32_t>(FCountText.size()), 24,
             FCountText, true);
  c.DrawText(0, Left + 22, Top + 190, 0, kBuyerTextColour, 0, 100, 20, GBK("单价 ="), true);
  c.DrawText(0, Left + 80, Top + 190, 0, kBuyerTextColour, 0, TextPixels(FPriceText), 24, FPriceText, true);
  c.DrawText(0, Left + 22, Top + 240, 0, kBuyerTextColour, 0, TextPixels(FPrompt), 20, FPrompt, true);
  if (!MenuHandler) return;
  const bool over = Bounds(Left + 30, Top + 30, 120, 120).Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
  // The flag makes the tooltip act only on the frames where the mouse enters or leaves the
  // picture, so the popup is not reopened or closed on every frame.
  if (!FTooltipShown && over) {
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(FGoods.ItemId, FGoods.Value, FGoods.Durability, Left - 120, Top, -1);
    FTooltipShown = true;
  } else if (FTooltipShown && !over) {
    MenuHandler->OpenPopup(nullptr);
    FTooltipShown = false;
  }
}

void TStallTradeForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The hawking lines ----------------------------------------------------------------------

TSetHawkString::TSetHawkString(const StallVariant& Variant) : FVariant(Variant) {
  SetBounds(100, 50, 522, 397);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("market01");
  for (size_t i = 0; i < kLines; ++i) {
    // The rows are 45 pixels apart, from 80 to 260; Draw places the labels with the same step, 10
    // pixels lower, so both must change together.
    FEditors[i] = MakeStallEditor(this, "cwugon26", Bounds(200, 80 + 45 * static_cast<int32_t>(i), 198, 32),
                                  static_cast<int32_t>(kLineBytes));
  }
  FOkButton = MakeStallButton(this, "pad020", Bounds(140, 310, 74, 30), [this] { OkClick(); });
  FCancelButton = MakeStallButton(this, "pad021", Bounds(300, 310, 74, 30), [this] { Close(); });
}

TSetHawkString::~TSetHawkString() {
  TSetHawkString*& g = StallHawkWindow(FVariant);
  if (g == this) g = nullptr;
}

// Reloading on each opening drops edits that were left without OK.
void TSetHawkString::ShowFor(Tvr_Form* Owner) {
  FOwner = Owner;
  LoadLines();
  OpenStallWindow(this, FEditors[0]);
}

void TSetHawkString::LoadLines() {
  for (size_t i = 0; i < kLines; ++i) FEditors[i]->SetText(vr_Role1 ? vr_Role1->FStallChat[i] : std::string());
}

void TSetHawkString::OkClick() {
  if (vr_Role1) {
    Tvr_Role& role = *vr_Role1;
    role.FStallChatCount = static_cast<uint8_t>(
        std::count_if(FEditors.begin(), FEditors.end(), [](const Tvr_Editor* e) { return !e->Text.empty(); }));
    for (size_t i = 0; i < kLines; ++i) {
      const std::string& text = FEditors[i]->Text;
      if (text == role.FStallChat[i]) continue;
      // Cut to 20 bytes at a point chosen for GBK text, since a plain byte cut could split a
      // two-byte character.
      const std::string line = text.substr(0, vd::GbkCutPoint(text, kLineBytes));
      if (vr_MsgSender)
        vr_MsgSender->SendStallCommand(FVariant.HawkLineSub, std::string(1, static_cast<char>(i + 1)) + line);
      role.FStallChat[i] = line;
    }
  }
  Close();
}

void TSetHawkString::Close() {
  TSetHawkString*& g = StallHawkWindow(FVariant);
  if (g == this) g = nullptr;
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // Modality goes back to the owner's window only while that is still the variant's registered
  // one. FOwner is merely compared first, because the owner may have been closed in the meantime.
  if (FOwner && FOwner == StallOwnerWindow(FVariant) && MenuHandler) MenuHandler->SetModal(true, FOwner);
  ReleaseStallWindow(this);
}

void TSetHawkString::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 150, Top + 30, 0, kHawkColour, 0, 250, 24, GBK("《请输入叫卖对话》"), true);
  for (int32_t i = 0; i < static_cast<int32_t>(kLines); ++i)
    c.DrawText(0, Left + 120, Top + 90 + 45 * i, 0, kHawkColour, 0, 100, 24, platform::Utf8ToGbk(kHawkLabels[i]), true);
}

void TSetHawkString::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

/*
 * Runs the card market window and the form that offers a card in it. Listings arrive through
 * AddListing into parallel vectors, and UpdateCounts then publishes them by setting the counts
 * that painting, clicking and buying depend on. The market's commands queue a request that starts
 * with 0x9B or open another window. The sell form checks its five fields in order, packs them into
 * one request, wipes the card number and password, and closes itself and then the market. Both
 * windows are reached through globals that their destructors reset.
 */
#include "features/growth/sivo_month_card_info_type.h"

#include <algorithm>
#include <array>

#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/economy/mall/pell_store.h"
#include "features/events/event_window_kit.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace month_card_detail {

// One text command of the market: its label, its click area and the method it runs. Areas are
// fixed screen positions, so they do not follow Left and Top as the rows do. Labels are converted
// to GBK only when drawn.
struct TCommand {
  const char* Label;
  TRect Area;  // screen
  void (Tsivo_MonthCard_info_type::*Run)();
};

const std::array<TCommand, 4>& Commands() {
  static const std::array<TCommand, 4> kCommands = {{
      {"贩卖储值卡", Rect(330, 454, 420, 472), &Tsivo_MonthCard_info_type::OpenSellForm},
      {"取消贩卖", Rect(463, 454, 514, 472), &Tsivo_MonthCard_info_type::CancelOwnSale},
      {"购买储值卡", Rect(538, 454, 626, 472), &Tsivo_MonthCard_info_type::BuySelected},
      {"点数兑换宝物", Rect(643, 454, 748, 472), &Tsivo_MonthCard_info_type::OpenMall},
  }};
  return kCommands;
}

void MarketNotice(const std::string& Text, int32_t Colour = 0) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

// Zero stands for no own figure; CancelOwnSale relies on that to refuse before it sends anything.
int32_t OwnManId() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->FId : 0;
}

std::string ItemName(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Name.str() : std::string();
}

// Gives the length of the decimal text, which DrawRow uses to align numbers on the right.
int32_t Digits(int64_t N) {
  return static_cast<int32_t>(std::to_string(N).size());
}

// Overwrites a buffer that held a card number or password before it goes.
void Wipe(std::string& Secret) {
  // The fill covers the current size only, so it has to run before clear() makes that size zero.
  std::fill(Secret.begin(), Secret.end(), '\0');
  Secret.clear();
}

}  // namespace month_card_detail

using namespace month_card_detail;

// -- The market ------------------------------------------------------------------------

Tsivo_MonthCard_info_type::Tsivo_MonthCard_info_type() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  Picture = c.PictureId("cser_1");
  AddEventCloseButton(this, 470, 0, [this] { Close(); });
  AddEventButton(this, "scr007", 455, 32, 12, 12, [this] { ScrollUp(); });
  AddEventButton(this, "scr008", 455, 370, 12, 12, [this] { ScrollDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = c.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(453, kThumbMin, 15, 27);
  FThumb->SetMinPos(kThumbMin);
  FThumb->SetMaxPos(kThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
  SetVisible(true);
}

Tsivo_MonthCard_info_type::~Tsivo_MonthCard_info_type() {
  if (vr_MonthCardInfo == this) vr_MonthCardInfo = nullptr;
}

// All the vectors are emptied together because one index addresses the same listing in each of
// them. Zeroing the counts as well keeps painting and clicking from indexing the empty lists.
void Tsivo_MonthCard_info_type::ClearLists() {
  FSellerNames.clear();
  for (std::vector<int32_t>* list :
       {&FSellerIds, &FPoints, &FDays, &FPrices, &FItemCounts, &FItemIds, &FItemValues, &FItemBytes, &FMarketKinds})
    list->clear();
  FCount = 0;
  FRowCount = 0;
}

void Tsivo_MonthCard_info_type::Clear() {
  ClearLists();
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// Appends to every list, so that they stay equally long. The counts are left alone: new listings
// are neither drawn nor selectable until UpdateCounts runs.
void Tsivo_MonthCard_info_type::AddListing(int32_t SellerId, uint16_t Points, uint16_t Days, int32_t Price,
                                           uint16_t ItemCount, uint16_t ItemId, uint16_t ItemValue,
                                           uint8_t ItemByte, const std::string& SellerName, uint8_t CardKind) {
  FSellerNames.push_back(SellerName);
  FSellerIds.push_back(SellerId);
  FPoints.push_back(Points);
  FDays.push_back(Days);
  FPrices.push_back(Price);
  FItemCounts.push_back(ItemCount);
  FItemIds.push_back(ItemId);
  FItemValues.push_back(ItemValue);
  FItemBytes.push_back(ItemByte);
  FMarketKinds.push_back(CardKind);
}

// Call this after the last AddListing of a refill. With 20 listings the first shown row is limited
// to 0..6, so an old place of 9 becomes 6 and 14 rows are shown. With 5 listings the place becomes
// 0 and FRowCount 5. A selection past the new end is dropped, but one that still fits is kept by
// index, even if another listing now stands there.
void Tsivo_MonthCard_info_type::UpdateCounts() {
  FCount = static_cast<int32_t>(FSellerNames.size());
  // A refill keeps the scroll place and the selection where the new list has them.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, FCount - kVisibleRows));
  if (FSelected >= FCount) FSelected = -1;
  FRowCount = FCount < FTopRow + kVisibleRows ? FCount - FTopRow : kVisibleRows;
  PlaceThumb();
}

void Tsivo_MonthCard_info_type::ScrollUp() {
  if (FTopRow < 1) return;
  --FTopRow;
  PlaceThumb();
}

// The last first row is FCount - 14, so a full page stays filled and FRowCount needs no update
// while scrolling. With 14 listings or fewer the limit is zero or negative and nothing moves.
void Tsivo_MonthCard_info_type::ScrollDown() {
  if (FTopRow >= FCount - kVisibleRows) return;
  ++FTopRow;
  PlaceThumb();
}

// Turns the thumb's place into a first row, multiplying before dividing so that the integer
// division does not lose the fraction early. With 20 listings and the thumb at 200, 6 * 158 / 303
// gives row 3. The early return also keeps FTopRow unchanged when there is nothing to scroll.
void Tsivo_MonthCard_info_type::ThumbMoved() {
  if (FCount <= kVisibleRows || !FThumb) return;
  FTopRow = (FCount - kVisibleRows) * (FThumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
}

// The reverse of ThumbMoved, run on release and after each scroll step. For row 3 of 20 listings
// it gives 42 + 303 * 3 / 6 = 193, so a thumb let go at 200 settles there. The test for 14
// listings or fewer also avoids a division by zero.
void Tsivo_MonthCard_info_type::PlaceThumb() {
  if (!FThumb) return;
  FThumb->Top = FCount <= kVisibleRows
                    ? kThumbMin
                    : kThumbMin + (kThumbMax - kThumbMin) * FTopRow / (FCount - kVisibleRows);
}

// Checks the purse and the asked items locally before asking the server. A listing that asks for
// no item has to carry a count of 0 to pass the item test, since held is never below that.
void Tsivo_MonthCard_info_type::BuySelected() {
  if (FCount == 0) return;
  if (FSelected < 0 || FSelected >= FCount) return MarketNotice(GBK("请选择欲购买的储值卡"));
  const size_t k = static_cast<size_t>(FSelected);
  const int32_t held = vr_Role1 ? vr_Role1->CountItemExact(static_cast<uint16_t>(FItemIds[k]),
                                                           static_cast<uint16_t>(FItemValues[k]),
                                                           static_cast<uint8_t>(FItemBytes[k]))
                                : 0;
  const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  const uint32_t seller = static_cast<uint32_t>(FSellerIds[k]);
  // Prices are compared as unsigned, so a negative one turns into a huge value and is refused. A
  // seller id of zero gets the same notice as a lack of money or items.
  if (money < static_cast<uint32_t>(FPrices[k]) || held < FItemCounts[k] || seller == 0)
    return MarketNotice(GBK("金额或所需物品数量不足"));
  // The second byte depends on the card kind: 0x43 for kind 1, 0x3D for any other. The seller id
  // follows as four little-endian bytes. The request must be complete before Close, which empties
  // the lists it is built from.
  std::string request{static_cast<char>(0x9B), FMarketKinds[k] == 1 ? '\x43' : '\x3D'};
  request += DWordToLEStr(seller);
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

// Finds the player's first listing by seller id and sends only the two-byte command for its kind,
// with no id in it. The kind has to be read before Close clears the lists.
void Tsivo_MonthCard_info_type::CancelOwnSale() {
  const int32_t own = OwnManId();
  const auto it = std::find(FSellerIds.begin(), FSellerIds.end(), own);
  if (own == 0 || it == FSellerIds.end()) return MarketNotice(GBK("你并未贩卖储值卡"));
  const int32_t kind = FMarketKinds[static_cast<size_t>(it - FSellerIds.begin())];
  if (vr_Commute) vr_Commute->QueueMessage(std::string{static_cast<char>(0x9B), kind == 1 ? '\x42' : '\x3C'});
  Close();
}

// The market stays open behind the form, so that closing the form can give the focus back to it.
void Tsivo_MonthCard_info_type::OpenSellForm() {
  EventWindowOnFirstUse(vr_SivoInputPriceForm).ShowField(Tsivo_InputPriceForm::kCardNumber);
}

void Tsivo_MonthCard_info_type::OpenMall() {
  EventWindowOnFirstUse(vr_PellStore).Open();
  Close();
}

void Tsivo_MonthCard_info_type::Close() {
  ClearLists();
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_MonthCardInfo, this);
}

// Rows are 21 pixels apart but only 16 high, which leaves a gap that belongs to no row. At Top 40,
// row 0 spans 120 to 136 and row 1 starts at 141.
TRect Tsivo_MonthCard_info_type::RowRect(int32_t Row) const {
  return Rect(Left + 45, Top + 80 + 21 * Row, Left + 450, Top + 96 + 21 * Row);
}

void Tsivo_MonthCard_info_type::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.PictureId("cser_3"), Left + 24, Top + 40, true);
  c.DrawText(2, Left + 200, Top + 15, 0, 0x07FF, 0, 250, 30, GBK("储值交易"), true);
  if (FCount == 0) {
    c.DrawText(0, Left + 180, Top + 130, 1, 0xF81F, 0, 250, 20, GBK("尚未有储值卡交易"), true);
  } else {
    const std::array<std::pair<int32_t, const char*>, 5> heads = {
        {{84, "卖家名称"}, {210, "点数"}, {270, "天数"}, {330, "所需价格"}, {410, "+物品"}}};
    for (const auto& [x, text] : heads) c.DrawText(0, Left + x, Top + 55, 1, 0xFE04, 0, 250, 20, platform::Utf8ToGbk(text), true);
  }
  const int32_t line = c.PictureId("Life07");
  for (size_t i = 0; i < Commands().size(); ++i) {
    const int32_t x = 332 + 104 * static_cast<int32_t>(i);
    c.DrawText(0, x, 456, 1, 0x07E0, 0, 250, 20, platform::Utf8ToGbk(Commands()[i].Label), true);
    c.DrawPictureRect(line, x, 474, Rect(0, 0, 86, 2), true);
  }
}

// Draws one listing; Row counts from the first shown row, and so does the number printed before
// the seller's name. Hover sets a red background and wins over the selection. The caller keeps Row
// below FRowCount, as the list index is not checked here.
void Tsivo_MonthCard_info_type::DrawRow(int32_t Row, bool Hover, bool Selected) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const size_t k = static_cast<size_t>(FTopRow + Row);
  const int32_t y = Top + 80 + 21 * Row;
  const uint16_t fore = Hover || Selected ? 0xFFE0 : 0xFFFF;
  const int32_t back = Hover ? 0xF800 : 0;
  auto text = [&](int32_t X, const std::string& Text, int32_t Wrap = 192) {
    c.DrawText(0, Left + X, y, 0, fore, back, Wrap, 20, Text, back == 0);
  };
  text(40, std::to_string(Row + 1) + "." + TrimOuterSpaces(FSellerNames[k]));
  // Each digit moves the start 8 pixels to the left, so the numbers of a column end at the same
  // place: 1500 points start at 224 - 32 = 192 and 20 points at 208.
  text(224 - 8 * Digits(FPoints[k]), std::to_string(FPoints[k]) + GBK(" 点"));
  text(284 - 8 * Digits(FDays[k]), std::to_string(FDays[k]) + GBK(" 天"));
  text(374 - 8 * Digits(FPrices[k]), std::to_string(FPrices[k]) + GBK(" 两"));
  if (FItemIds[k] < 1) return text(424, GBK("无"));
  // A selected row is painted over its plain version, which already holds the item column, so the
  // second pass can stop here.
  if (Selected && !Hover) return;
  if (!Hover) return text(416, GBK("需要"));
  // Under the mouse, the row shows the asked item and its quantity in place of the short remark,
  // and the same text is repeated near the top of the window with a wider wrap.
  const std::string asked =
      ItemName(static_cast<uint16_t>(FItemIds[k])) + "x" + std::to_string(FItemCounts[k]) + GBK("个");
  text(416, asked, 80);
  c.DrawText(0, Left + 316, Top + 20, 1, 0x07E0, 0, 280, 20, asked, true);
}

void Tsivo_MonthCard_info_type::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  int32_t hover = -1;
  for (int32_t i = 0; i < FRowCount; ++i) {
    const bool over = RowRect(i).Contains(Manager.FMouseX, Manager.FMouseY);
    if (over) hover = i;
    DrawRow(i, over, false);
  }
  // FSelected indexes the whole list, so it is turned into a shown row first: selection 5 with
  // first row 3 is row 2. No selection or one scrolled above the page gives a negative number and
  // is skipped. The hovered row is left out to keep its hover colours.
  const int32_t shown = FSelected - FTopRow;
  if (shown >= 0 && shown < FRowCount && shown != hover) DrawRow(shown, false, true);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_MonthCard_info_type::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Returns as soon as a command has run, because the command may have closed the window and
  // emptied its lists. Rows are tried only when no command was hit, and a click elsewhere keeps
  // the selection.
  for (const TCommand& command : Commands())
    if (command.Area.Contains(X, Y)) return (this->*command.Run)();
  for (int32_t i = 0; i < FRowCount; ++i)
    if (RowRect(i).Contains(X, Y)) {
      FSelected = FTopRow + i;
      return;
    }
}

// -- The sell form ---------------------------------------------------------------------

Tsivo_InputPriceForm::Tsivo_InputPriceForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(350, 80, 300, 400);
  Picture = c.PictureId("ash004");
  struct TFieldPlace {
    TRect Box;
    const char* Picture;
    int32_t MaxBytes;
  };
  // The order must match TField, since the loop index picks the password editor and the place in
  // FFields. The last two limits, 5 and 7, are just long enough for 65000 and 6000000.
  const std::array<TFieldPlace, 5> places = {{{Bounds(130, 45, 140, 32), "yes003", 16},
                                              {Bounds(130, 80, 140, 32), "yes003", 16},
                                              {Bounds(60, 196, 198, 32), "cwugon26", 20},
                                              {Bounds(100, 254, 140, 32), "yes003", 5},
                                              {Bounds(100, 310, 140, 32), "yes003", 7}}};
  for (size_t n = 0; n < places.size(); ++n) {
    // The password shows masks only.
    Tvr_Editor* field = n == kPassword ? MakeChild<Tvr_PasswdEditor>(this) : MakeChild<Tvr_Editor>(this);
    const TFieldPlace& p = places[n];
    field->SetBounds(p.Box.Left, p.Box.Top, p.Box.Width(), p.Box.Height());
    field->Picture = c.PictureId(p.Picture);
    field->SetMaxLength(p.MaxBytes);
    FFields[n] = field;
  }
  const bool simplified = IsSimplifiedChinese(false);
  AddEventButton(this, simplified ? "flw002s" : "flw002", 56, 358, 48, 20, [this] { Submit(); });
  AddEventButton(this, simplified ? "flw003s" : "flw003", 178, 358, 48, 20, [this] { Close(); });
  SetVisible(true);
}

Tsivo_InputPriceForm::~Tsivo_InputPriceForm() {
  if (vr_SivoInputPriceForm == this) vr_SivoInputPriceForm = nullptr;
}

// An empty text counts as all digits, so callers test for emptiness before they convert.
bool Tsivo_InputPriceForm::IsAllDigits(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Leading zeros are dropped by the conversion and then filled up to eight again, so "ab0012" and
// "ab12" give the same result and a finished number stays unchanged. Submit passes at most ten
// characters, which keeps the remainder within the range of stoll.
std::string Tsivo_InputPriceForm::NormaliseCardNumber(const std::string& Number) {
  if (Number.size() < 2) return std::string();
  const std::string rest = TrimOuterSpaces(Number.substr(2));
  if (rest.empty() || !IsAllDigits(rest)) return std::string();
  std::string digits = std::to_string(std::stoll(rest));
  if (digits.size() > 8) return std::string();
  return Number.substr(0, 2) + std::string(8 - digits.size(), '0') + digits;
}

// Also used to return to a field after a refusal. A field number out of range moves no focus, but
// the form still becomes modal.
void Tsivo_InputPriceForm::ShowField(int32_t N) {
  SetVisible(true);
  if (!MenuHandler) return;
  if (N >= 0 && N < static_cast<int32_t>(FFields.size())) MenuHandler->SetFocus(FFields[static_cast<size_t>(N)]);
  MenuHandler->SetModal(true, this);
}

void Tsivo_InputPriceForm::Refuse(const std::string& Text, int32_t N) {
  if (!Text.empty()) MarketNotice(Text, 2);
  ShowField(N);
}

// The name lookup yields a table slot, not an item id; slot 0 means no match. Only trade classes
// 1, 2, 10 and 11 may be asked for. The two outputs are written on success only, and a failure has
// already shown its notice, so Submit just restores the focus.
bool Tsivo_InputPriceForm::CheckItemName(const std::string& Name, uint16_t& ItemId, uint8_t& ItemByte) {
  const uint16_t slot = ItemSlotOfName(Name);
  if (slot == 0) {
    MarketNotice(GBK("无此样物品,请输入正确的物品名称"));
    return false;
  }
  const Item3Record& r = ItemTable[slot];
  if (r.TradeClass != 1 && r.TradeClass != 2 && r.TradeClass != 10 && r.TradeClass != 11) {
    MarketNotice(GBK("此样物品不能交易"));
    return false;
  }
  ItemId = r.ItemId;
  ItemByte = r.FullDurability;
  return true;
}

void Tsivo_InputPriceForm::Submit() {
  Tvr_Editor& number = *FFields[kCardNumber];
  Tvr_Editor& password = *FFields[kPassword];
  const std::string name = FFields[kItemName]->Text;
  const std::string quantity = FFields[kQuantity]->Text;
  const std::string price = FFields[kPrice]->Text;
  if (number.Text.empty()) return Refuse(GBK("请输入正确数字"), kCardNumber);
  if (password.Text.size() < 9) return Refuse(GBK("请输入正确数字"), kPassword);
  uint16_t itemId = 0;
  uint8_t itemByte = 0;
  if (!name.empty() && !CheckItemName(name, itemId, itemByte)) return ShowField(kItemName);
  // Name and quantity must be both given or both empty, and without them a price is required. An
  // offer can thus ask for money, an item or both.
  if (name.empty() && !quantity.empty()) return Refuse(GBK("请输入物品名称"), kItemName);
  if (!name.empty() && quantity.empty()) return Refuse(GBK("请输入正确数字"), kQuantity);
  if (quantity.empty() && price.empty()) return Refuse(GBK("请输入正确数字"), kPrice);
  // An empty field passes, as the tests above have settled which ones may be empty. The digit test
  // comes first so that stoll never sees other characters. An amount over the limit, such as 65001
  // pieces, is cleared with a notice; a text with other characters is cleared without one.
  auto checkAmount = [this](int32_t N, const std::string& Text, int64_t Most, const char* TooMuch) {
    if (Text.empty()) return true;
    const bool digits = IsAllDigits(Text);
    if (digits && std::stoll(Text) <= Most) return true;
    FFields[static_cast<size_t>(N)]->Clear();
    Refuse(digits ? platform::Utf8ToGbk(TooMuch) : std::string(), N);
    return false;
  };
  if (!checkAmount(kQuantity, quantity, kQuantityMost, "交易数量不能超过 65000")) return;
  if (!checkAmount(kPrice, price, kPriceMost, "交易金额不能超过 6000000")) return;
  // Two card forms are accepted. A number of 2 to 10 characters is rewritten to exactly 10, with a
  // password of at least 9. Otherwise number and password must both have 16, so lengths 1 and 11
  // to 15 are refused.
  if (number.Text.size() >= 2 && number.Text.size() <= 10) {
    std::string rewritten = NormaliseCardNumber(number.Text);
    if (rewritten.empty()) return Refuse(GBK("请输入正确数字"), kCardNumber);
    number.SetText(rewritten);
    Wipe(rewritten);
  } else if (number.Text.size() != 16 || password.Text.size() != 16) {
    return Refuse(GBK("请输入正确数字"), kCardNumber);
  }
  const bool shortCard = number.Text.size() <= 10;
  const bool withItem = !name.empty() && !quantity.empty();
  // Layout: two command bytes, the own id in four, number, password, price in four, three words
  // for quantity, item id and zero, and one item byte. The texts carry no length; a 16-character
  // card gives 2 + 4 + 16 + 16 + 11 = 49 bytes. The 65000 limit keeps the quantity within its
  // word.
  std::string request{static_cast<char>(0x9B), shortCard ? '\x3B' : '\x41'};
  request += DWordToLEStr(static_cast<uint32_t>(OwnManId()));
  request += number.Text;
  request += password.Text;
  request += DWordToLEStr(price.empty() ? 0u : static_cast<uint32_t>(std::stoll(price)));
  request += WordToLEStr(withItem ? static_cast<uint16_t>(std::stoll(quantity)) : 0);
  request += WordToLEStr(withItem ? itemId : 0);
  request += WordToLEStr(0);
  request += static_cast<char>(withItem ? itemByte : 0);
  // The card number and password live no longer than the request needs them.
  Wipe(number.Text);
  Wipe(password.Text);
  number.Clear();
  password.Clear();
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Wipe(request);
  // The form closes first and passes the focus to the market, which then closes too.
  Close();
  if (vr_MonthCardInfo) vr_MonthCardInfo->Close();
}

void Tsivo_InputPriceForm::Close() {
  // Every way of closing empties the fields, so a cancelled entry leaves no text in the editors.
  for (Tvr_Editor* field : FFields)
    if (field) field->Clear();
  if (vr_MonthCardInfo && MenuHandler) {
    // The market behind takes the focus back.
    CloseEventWindow(vr_SivoInputPriceForm, this);
    MenuHandler->SetFocus(vr_MonthCardInfo);
    return;
  }
  CloseEventWindow(vr_SivoInputPriceForm, this);
}

void Tsivo_InputPriceForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  struct TLine {
    int32_t X, Y;
    uint16_t Colour;
    const char* Text;
  };
  static constexpr std::array<TLine, 9> kLines = {{{30, 20, 0x001F, "请确定身上或钱庄尚有足够空间"},
                                                   {30, 56, 0x001F, "储值卡卡号"},
                                                   {30, 90, 0x001F, "储值卡密码"},
                                                   {30, 140, 0x0841, "《请输入购买此储值卡所需价格》"},
                                                   {116, 170, 0x0841, "物品名称"},
                                                   {140, 234, 0x0841, "X"},
                                                   {52, 264, 0x0841, "数量"},
                                                   {140, 290, 0x0841, "+"},
                                                   {52, 320, 0x0841, "金额"}}};
  for (const TLine& l : kLines) c.DrawText(0, Left + l.X, Top + l.Y, 0, l.Colour, 0, 280, 12, platform::Utf8ToGbk(l.Text), true);
}

void Tsivo_InputPriceForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

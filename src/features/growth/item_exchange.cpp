/*
 * Turns ingredient items and money into products by recipes read from a record file. FRecipes owns
 * the recipes, while FList holds pointers into it for the current tab and filter, and the scroll
 * bar's top row picks which three of them are shown. PlaceCells positions the child widgets of
 * those rows and Draw paints the text around them, so both must agree on the same row pitch and
 * columns. A click on a row's button asks for a count; CountEntered then looks the recipe up
 * again, checks it for that count and queues the requests.
 */
#include "features/growth/item_exchange.h"

#include <cstdio>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/growth/record_file.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/marn_scroll_bar.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/social/prize_image.h"
#include "world/own/role.h"

namespace item_exchange_detail {

constexpr char kRecipeFile[] = "dat\\Exchange.dat";
constexpr int32_t kExchangeRowPitch = 100;
// The carried total after an exchange may reach 300 exactly; CheckExchange refuses from 301 on.
constexpr int32_t kExchangeCarriedMost = 300;
// FPlayTime is compared in these units, so a condition of 2 hours needs an FPlayTime of at least
// 96.
constexpr int32_t kOnlineUnitsPerHour = 48;
constexpr uint16_t kMoneyIcon = 33090;
const TRect kFilterLabel = Rect(20, 12, 95, 27);

void ExchangeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Tab must be 1..7, since Tab - 1 indexes the array without a check. The names are converted once,
// on the first call.
const std::string& ExchangeTabName(int32_t Tab) {
  static const std::array<std::string, TItem_Exchange::kTabs> kNames = {
      GBK("丹药"), GBK("道具"), GBK("原料"), GBK("秘笈"), GBK("活动"), GBK("其他"), GBK("装备")};
  return kNames[static_cast<size_t>(Tab - 1)];
}

// Hit area of a tab, which must match the place where Draw writes its name. Tab 1 covers x from 65
// to 117 and tab 2 starts at 130, which leaves a gap of 13 where a click changes no tab.
TRect TabLabel(int32_t Tab) {
  return Rect(65 * Tab, 45, 65 * Tab + 52, 75);
}

TRect ConditionLabel(int32_t Row) {
  return Rect(30, 85 + kExchangeRowPitch * Row, 95, 105 + kExchangeRowPitch * Row);
}

// Area of the "held/needed" text that Draw writes under ingredient K of a row; K counts placed
// ingredients, not recipe slots.
TRect HeldLabel(int32_t Row, int32_t K) {
  return Rect(30 + 60 * K, 150 + kExchangeRowPitch * Row, 66 + 60 * K, 165 + kExchangeRowPitch * Row);
}

void ExchangeText16(int32_t X, int32_t Y, uint8_t Style, int32_t Fore, int32_t Back, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, Style, Fore, Back, 250, 30, Text, true);
}

void ExchangeText24(int32_t X, int32_t Y, uint8_t Style, int32_t Fore, int32_t Back, int32_t Wrap, const std::string& Text) {
  WidgetCanvas().DrawText(2, X, Y, Style, Fore, Back, Wrap, 30, Text, true);
}

// An id without an item record weighs 0, so it does not affect the load check.
int32_t ProductWeight(uint16_t Id) {
  const Item3Record* r = FindItemRecord(Id);
  return r ? r->Weight : 0;
}

}  // namespace item_exchange_detail

using namespace item_exchange_detail;

// Reads the fields strictly in file order. Their widths add up to kSize: 2 + 1 + 5 * 5 + 2 + 1 + 4
// * 3 + 4 = 47 bytes, so a changed field here needs a changed kSize and a changed file.
ExchangeRecipe ExchangeRecipe::Read(const std::string& Record) {
  TPayloadReader in(Record);
  ExchangeRecipe r;
  r.Id = in.UInt16();
  r.Tab = in.Byte();
  for (TCondition& c : r.Conditions) {
    c.Kind = in.Byte();
    c.Value = in.UInt32();
  }
  r.ProductId = in.UInt16();
  r.ProductCount = in.Byte();
  for (TIngredient& g : r.Ingredients) {
    g.ItemId = in.UInt16();
    g.Count = in.Byte();
  }
  r.Money = in.Int32();
  return r;
}

TItem_Exchange::TItem_Exchange() {
  SetBounds(86, 60, 500, 399);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("cser_3");
  AddEventCloseButton(this, 534, 0, [this] { CloseWindow(); });
  for (int32_t k = 0; k < kRows; ++k) {
    Tvr_Button* b = AddEventButton(this, "yes001", 400, 120 + kExchangeRowPitch * k, 48, 20, nullptr);
    // The row travels as the button's Id, which lets the three buttons share one handler.
    b->Id = k;
    b->OnClickId = [this](int32_t Row) { ExchangeClick(Row); };
    FExchangeButtons[static_cast<size_t>(k)] = b;
    for (auto& cell : FIngredientCells[static_cast<size_t>(k)]) cell = MakeChild<Tvr_OrderImage>(this);
    FProductCells[static_cast<size_t>(k)] = MakeChild<Tvr_OrderImage>(this);
  }
  FScrollBar = MakeChild<TMarn_ScrollBar>(this);
  FScrollBar->SetBounds(534, 60, 25, 325);
  FScrollBar->RowHeight = kExchangeRowPitch;
  // The scroll bar has to exist by now because FilterRecipes sets its item count, and the recipes
  // have to be loaded because the list points into them.
  LoadRecipes();
  FilterRecipes();
}

TItem_Exchange::~TItem_Exchange() {
  if (vr_ItemExchange == this) vr_ItemExchange = nullptr;
}

// Leaves the cells hidden. The first Draw places them, because FShownFirst starts at -1 and so
// differs from a top row of 0.
void TItem_Exchange::ShowWindow() {
  SetVisible(true);
  OpenEventWindowModal(this);
  HideCells();
}

void TItem_Exchange::CloseWindow() {
  FList.clear();
  CloseEventWindow(vr_ItemExchange, this);
}

// Reloading invalidates the pointers in FList, so FilterRecipes has to follow before a row is
// looked up.
void TItem_Exchange::LoadRecipes() {
  FRecipes.clear();
  for (const std::string& record : ReadFixedRecords(kRecipeFile, ExchangeRecipe::kSize))
    FRecipes.push_back(ExchangeRecipe::Read(record));
}

// The automatic filter is judged only when this runs, so a change in the bags or the money shows
// up in the list after the next rebuild, not at once. The scroll bar gets one less than the list
// size: 4 for five recipes, -1 for none.
void TItem_Exchange::FilterRecipes() {
  FList.clear();
  for (const ExchangeRecipe& r : FRecipes)
    if (r.Tab == FTab && (!FAutoFilter || CanExchange(r))) FList.push_back(&r);
  FScrollBar->SetItemCount(static_cast<int32_t>(FList.size()) - 1);
  PlaceCells();
}

int32_t TItem_Exchange::FirstShown() const {
  return FScrollBar ? FScrollBar->TopRow : 0;
}

// With the top row at 4, row 2 is list entry 6. Past the end of the list the answer is nullptr,
// which callers take as the end of the shown rows.
const ExchangeRecipe* TItem_Exchange::ShownRecipe(int32_t Row) const {
  const int32_t i = FirstShown() + Row;
  return i >= 0 && i < static_cast<int32_t>(FList.size()) ? FList[static_cast<size_t>(i)] : nullptr;
}

void TItem_Exchange::HideCells() {
  for (int32_t r = 0; r < kRows; ++r) {
    for (Tvr_OrderImage* cell : FIngredientCells[static_cast<size_t>(r)]) cell->SetVisible(false);
    FProductCells[static_cast<size_t>(r)]->SetVisible(false);
    FExchangeButtons[static_cast<size_t>(r)]->SetVisible(false);
    FPlacedIngredients[static_cast<size_t>(r)] = 0;
  }
}

// Does nothing while the window is hidden. The row's placed count n decides where the product
// goes: with two ingredients at x 22 and 82 the product lands at 55 * 4 = 220, which leaves room
// for the money icon between them.
void TItem_Exchange::PlaceCells() {
  if (!Visible) return;
  HideCells();
  for (int32_t r = 0; r < kRows; ++r) {
    const ExchangeRecipe* recipe = ShownRecipe(r);
    if (!recipe) break;
    int32_t n = 0;
    for (size_t k = 0; k < recipe->Ingredients.size(); ++k) {
      const ExchangeRecipe::TIngredient& g = recipe->Ingredients[k];
      if (g.ItemId == 0) continue;
      Tvr_OrderImage* cell = FIngredientCells[static_cast<size_t>(r)][k];
      cell->Picture = g.ItemId;
      cell->SetBounds(22 + 60 * static_cast<int32_t>(k), 107 + kExchangeRowPitch * r, 36, 36);
      cell->SetVisible(true);
      ++n;
    }
    FPlacedIngredients[static_cast<size_t>(r)] = n;
    Tvr_OrderImage* product = FProductCells[static_cast<size_t>(r)];
    product->Picture = recipe->ProductId;
    product->SetBounds(55 * (n + 2), 107 + kExchangeRowPitch * r, 36, 36);
    product->SetVisible(true);
    // The button appears only when one unit can be exchanged now; larger counts are checked after
    // the player has entered one.
    FExchangeButtons[static_cast<size_t>(r)]->SetVisible(CanExchange(*recipe));
  }
}

bool TItem_Exchange::ConditionHolds(const ExchangeRecipe::TCondition& C) {
  const Tvr_Role* role = vr_Role1;
  switch (C.Kind) {
    case 1:
      // The product is taken in 64 bits, as a large 32-bit Value times 48 would wrap and make the
      // condition too easy.
      return vr_StageCtrl && static_cast<int64_t>(vr_StageCtrl->FPlayTime) >= int64_t{C.Value} * kOnlineUnitsPerHour;
    case 2:
      return role && role->FCombatExp >= C.Value;
    case 3:
      return role && role->FFame >= C.Value;
    case 4:
      return role && role->FWorldExp >= C.Value;
    case 5:
      // Item 0 asks for nothing and holds. A value above 0xFFFF is refused before the cast, which
      // would otherwise cut it down to some other item's id.
      return C.Value == 0 || (role && C.Value <= 0xFFFF && role->Bag5ItemByte(static_cast<uint16_t>(C.Value)) != 0);
    default:
      // Kind 0 marks an unused slot, so it must count as met; kinds above 5 are treated the same
      // way.
      return true;
  }
}

bool TItem_Exchange::CanExchange(const ExchangeRecipe& R) {
  if (!vr_Role1) return false;
  for (const ExchangeRecipe::TCondition& c : R.Conditions)
    if (!ConditionHolds(c)) return false;
  for (const ExchangeRecipe::TIngredient& g : R.Ingredients) {
    if (g.ItemId == 0 && g.Count == 0) continue;
    if (!vr_Role1->HasItemCount(g.ItemId, 0, g.Count)) return false;
  }
  return int64_t{vr_Role1->FMoney} >= R.Money;
}

// Judges Count units by their net effect: what the ingredients free is taken off before the
// product is added. The recipe's conditions are not part of it; those decide through CanExchange
// whether the button is shown.
TItem_Exchange::TCheck TItem_Exchange::CheckExchange(const ExchangeRecipe& R, int32_t Count) {
  if (!vr_Role1) return kShortfall;
  int64_t usedWeight = 0, usedItems = 0;
  for (const ExchangeRecipe::TIngredient& g : R.Ingredients) {
    if (g.ItemId == 0) continue;
    // At most 99 * 255 = 25245, well within 32 bits.
    const int32_t needed = Count * g.Count;
    if (!vr_Role1->HasItemCountEx(g.ItemId, 0, needed, true)) return kShortfall;
    usedWeight += int64_t{needed} * ProductWeight(g.ItemId);
    usedItems += needed;
  }
  if (int64_t{vr_Role1->FMoney} < int64_t{Count} * R.Money) return kShortfall;
  const int64_t p = int64_t{Count} * R.ProductCount;
  if (vr_Role1->CarriedWeight() + p * ProductWeight(R.ProductId) - usedWeight > vr_Role1->MaxLoad()) return kNoRoom;
  // Each unit counts as one carried item. With 298 carried, 2 used up and 4 produced the total is
  // 300 and passes; with 5 produced it is 301 and gives kNoRoom.
  if (vr_Role1->CountCarriedItems(false) - usedItems + p >= kExchangeCarriedMost + 1) return kNoRoom;
  return kExchangeOk;
}

std::string TItem_Exchange::ConditionText(const ExchangeRecipe& R) {
  std::string text;
  for (const ExchangeRecipe::TCondition& c : R.Conditions) {
    // Unused slots are skipped before the separator is added, so no stray "_" appears in the hint.
    if (c.Kind < 1 || c.Kind > 5) continue;
    if (!text.empty()) text += "_";
    char line[64];
    switch (c.Kind) {
      case 1:
        std::snprintf(line, sizeof line, GBK("上线时数%d").c_str(), static_cast<int32_t>(c.Value));
        break;
      case 2:
        std::snprintf(line, sizeof line, GBK("实战经验%d").c_str(), static_cast<int32_t>(c.Value));
        break;
      case 3:
        std::snprintf(line, sizeof line, GBK("名声%d").c_str(), static_cast<int32_t>(c.Value));
        break;
      case 4:
        std::snprintf(line, sizeof line, GBK("江湖历练%d").c_str(), static_cast<int32_t>(c.Value));
        break;
      default:
        std::snprintf(line, sizeof line, "%s", GBK("完成某特定任务").c_str());
        break;
    }
    text += line;
  }
  return text;
}

void TItem_Exchange::ExchangeClick(int32_t Row) {
  if (!vr_TextInputForm) return;
  // The row goes along as the tag and comes back as the last argument, so no recipe pointer is
  // held while the player types and the list may be rebuilt meanwhile.
  vr_TextInputForm->AskNumberTagged(Row, GBK("  请输入欲兑换数量         1..99"), 1, kCountMost,
                                    [this](bool OK, int32_t Count, int32_t Tag) { CountEntered(OK, Count, Tag); });
}

void TItem_Exchange::CountEntered(bool OK, int32_t Count, int32_t Row) {
  if (!OK || Count < 1 || Count > kCountMost) return;
  const ExchangeRecipe* recipe = ShownRecipe(Row);
  if (!recipe) return;
  const TCheck result = CheckExchange(*recipe, Count);
  if (result == kExchangeOk && vr_Commute) {
    const std::string request = std::string{static_cast<char>(0x96), 0x0F} + PackWordLE(recipe->Id);
    // The request names only the recipe, so the count is expressed by repetition: a count of 3
    // queues three identical messages.
    for (int32_t n = 0; n < Count; ++n) vr_Commute->QueueMessage(request);
  }
  static const std::array<std::string, 3> kResults = {GBK("兑换成功"), GBK("条件不符，无法兑换"),
                                                      GBK("空间或负重不足，无法兑换")};
  // The TCheck values double as indices into kResults, so their order must stay the same.
  ExchangeNotice(kResults[static_cast<size_t>(result)]);
}

void TItem_Exchange::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, 214, Top, Rect(0, 0, Width - 62, Height), true);
  c.DrawPictureRect(Picture, Left, Top + 55, Rect(0, 0, Width - 69, Height - 50), true);
  c.DrawPictureRect(Picture, 221, Top + 62, Rect(7, 7, Width - 62, Height - 50), true);
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 69, Height - 57), true);
  const int32_t x = Left, y = Top;
  if (FAutoFilter)
    ExchangeText16(x + 20, y + 12, 1, 0x0540, 0xFFE0, GBK("自动筛选"));
  else
    ExchangeText16(x + 20, y + 12, 1, 0xFFFF, 0, GBK("自动筛选"));
  ExchangeText24(x + 232, y + 12, 1, 0xFC00, 0, 250, GBK("兑换介面"));
  for (int32_t t = 1; t <= kTabs; ++t) {
    if (t == FTab)
      ExchangeText24(x + 65 * t, y + 45, 0, 0xFFE0, 0xF800, 52, ExchangeTabName(t));
    else
      ExchangeText24(x + 65 * t, y + 45, 1, 0xFFE0, 0, 52, ExchangeTabName(t));
  }
  // A moved scroll bar is noticed by comparison here, and the cells follow before the row texts
  // are drawn.
  if (FirstShown() != FShownFirst) {
    FShownFirst = FirstShown();
    PlaceCells();
  }
  const int64_t money = vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
  for (int32_t r = 0; r < kRows; ++r) {
    const ExchangeRecipe* recipe = ShownRecipe(r);
    if (!recipe) break;
    const int32_t y0 = y + kExchangeRowPitch * r;
    ExchangeText16(x + 30, y0 + 85, 0, 0xFFFF, 0, GBK("需求条件"));
    int32_t j = 0;
    for (const ExchangeRecipe::TIngredient& g : recipe->Ingredients) {
      if (g.ItemId == 0) continue;
      ExchangeText24(x + 70 + 60 * j, y0 + 120, 1, 0xFC00, 0, 250, "+");
      const int32_t held = vr_Role1 ? vr_Role1->CountFreeItemEntries(g.ItemId) : 0;
      char counts[32];
      std::snprintf(counts, sizeof counts, "%d/%d", held, static_cast<int32_t>(g.Count));
      // Red when fewer are held than one unit needs, otherwise blue.
      ExchangeText16(x + 30 + 60 * j, y0 + 150, 0, held < g.Count ? 0xF800 : 0x001F, 0xFFE0, counts);
      ++j;
    }
    // After the loop j is the number of ingredients, so the money takes the next column as a last
    // ingredient and the product count comes one column further.
    c.DrawItemIcon(x + 30 + 60 * j, y0 + 115, kMoneyIcon, true);
    ExchangeText24(x + 70 + 60 * j, y0 + 120, 0, 0xFC00, 0, 250, "=");
    ExchangeText16(x + 30 + 60 * j, y0 + 150, 0, money < recipe->Money ? 0xF800 : 0x001F, 0xFFE0,
           std::to_string(recipe->Money));
    char times[32];
    std::snprintf(times, sizeof times, "X%d", static_cast<int32_t>(recipe->ProductCount));
    ExchangeText16(x + 50 + 60 * (j + 1), y0 + 150, 0, 0x001F, 0xFFE0, times);
  }
  if (FList.empty()) ExchangeText24(x + 232, y + 100, 0, 0x001F, 0xFFE0, 250, GBK("无兑换品项"));
}

void TItem_Exchange::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  if (kFilterLabel.Contains(mx, my)) ExchangeText16(Left + 95, Top + 12, 1, 0xFFFF, 0x001F, GBK("自动筛选可兑换物品"));
  for (int32_t r = 0; r < kRows; ++r) {
    const ExchangeRecipe* recipe = ShownRecipe(r);
    if (!recipe) break;
    for (int32_t k = 0; k < FPlacedIngredients[static_cast<size_t>(r)]; ++k)
      if (HeldLabel(r, k).Contains(mx, my))
        ExchangeText16(Left + 30, Top + 170 + kExchangeRowPitch * FirstShown(), 0, 0xFFFF, 0x001F, GBK("拥有数量/需求数量"));
    if (ConditionLabel(r).Contains(mx, my))
      ExchangeText16(Left + 105, Top + 85 + kExchangeRowPitch * r, 0, 0xFFFF, 0x001F, ConditionText(*recipe));
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// Every click rebuilds the list, even one that hits no label, and that also refreshes the
// automatic filter. A new tab first scrolls to the top so that it opens at its first recipe.
void TItem_Exchange::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  FList.clear();
  for (int32_t t = 1; t <= kTabs; ++t) {
    if (!TabLabel(t).Contains(x, y)) continue;
    FTab = t;
    FScrollBar->ScrollToTop();
  }
  if (kFilterLabel.Contains(x, y)) FAutoFilter = !FAutoFilter;
  FilterRecipes();
}

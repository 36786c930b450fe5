/*
 * Runs two windows for lottery cards: one where the player sets cards aside and exchanges them for
 * a gift, and a dialog that turns a joker card into a chosen character. Cards move between a free
 * count and an allocated count per row, and gift rules look only at the allocated ones. A click on
 * a gift checks its rule, asks for confirmation, then works out the exact cards again, takes them
 * from the allocation and sends them. Rows count from 0 in the code, while messages carry card
 * numbers from 1. Texts are converted to GBK before they are shown or compared.
 */
#include "features/tablegames/b_change_gift_form.h"

#include <algorithm>

#include "base/file_log.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"

// Rows 0..13 are stand-ins: the game's fourteen characters are not known,
// and a window of blank rows would not let the player tell the card kinds
// apart, so they are numbered "字1".."字14".
const std::array<std::string, kLotteryCardKinds> LotteryCharacterNames{
    GBK("字1"), GBK("字2"),  GBK("字3"),  GBK("字4"),  GBK("字5"),  GBK("字6"),  GBK("字7"), GBK("字8"),
    GBK("字9"), GBK("字10"), GBK("字11"), GBK("字12"), GBK("字13"), GBK("字14"), GBK("刀"),  GBK("剑"),
    GBK("爪"),  GBK("枪"),   GBK("鞭"),   GBK("杖"),   GBK("隐"),   GBK("千")};

const std::string& LotteryCharacterName(int32_t Row) {
  // The result is a reference, so the empty name for a row out of range has to be an object that
  // outlives the call.
  static const std::string none;
  return Row >= 0 && Row < kLotteryCardKinds ? LotteryCharacterNames[static_cast<size_t>(Row)] : none;
}

namespace change_gift_detail {

constexpr int32_t kFixedRows = 14;  // rows 0..13, the gifts' common characters
constexpr uint16_t kGiftNameColour = 2016;
constexpr uint16_t kHoverGiftColour = 1344;
constexpr uint16_t kTipColour = 2113;
constexpr uint16_t kTipBack = 0xFFE0;
constexpr int32_t kJokerRow = 17;  // a joker choice lowers this row

// One entry per gift, and the position in the table is the gift number that the rules, the
// tooltips and the drawn list all use. Reordering the entries would pair names with the wrong
// rules.
struct TGiftRow {
  const char* Name;  // UTF-8
  // Code 0 means the gift is not sent under its own entry, as SendExchange stops on it. Codes 10
  // to 15 are missing from the table because SendExchange derives them from the tool's position.
  int32_t Code;      // request code; gift 3 has one per tool
};

// Gifts 0, 5, 6, 9 and 10 carry numbered stand-in names: the game's own are
// not known to the client.
const std::array<TGiftRow, kLotteryGiftCount> kGifts{{{"《兑换礼品1》", 1},
                                                      {"《脱胎换骨丹》", 2},
                                                      {"《负重袋》", 3},
                                                      {"《黄金工具组》", 0},
                                                      {"《头极明符x5》", 4},
                                                      {"《兑换礼品2》", 5},
                                                      {"《兑换礼品3》", 6},
                                                      {"《典藏百宝卷》", 7},
                                                      {"《大狂暴丹x3》", 24},
                                                      {"《兑换礼品4》", 8},
                                                      {"《兑换礼品5》", 9},
                                                      {"《游龙刀》", 16},
                                                      {"《游龙剑》", 17},
                                                      {"《游龙爪》", 18},
                                                      {"《游龙枪》", 19},
                                                      {"《游龙鞭》", 20},
                                                      {"《游龙杖》", 21},
                                                      {"《隐身丹》", 22},
                                                      {"《千里定位仪》", 23}}};

// The order matters: position i becomes tag 100 + i in ToolChosen and request code 10 + i in
// SendExchange. The third tool, at position 2, therefore has tag 102 and code 12.
const std::array<const char*, 6> kGoldenTools{"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};

// Without a note form the text is dropped and the caller carries on.
void GiftFormNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

const std::string& C(int32_t Row) {
  return LotteryCharacterName(Row);
}

// One card of each row; none when a row holds none.
std::optional<TCardConsumption> OneEach(const std::array<int32_t, kLotteryCardKinds>& A,
                                        std::initializer_list<int32_t> Rows) {
  TCardConsumption out;
  for (int32_t r : Rows) {
    if (A[static_cast<size_t>(r)] < 1) return std::nullopt;
    out.emplace_back(r, 1);
  }
  return out;
}

// Takes one card from each row From to To, both ends included, or gives none as soon as one row is
// empty. The indexes are not checked here, so callers must pass valid rows.
std::optional<TCardConsumption> RowRange(const std::array<int32_t, kLotteryCardKinds>& A, int32_t From, int32_t To) {
  TCardConsumption out;
  for (int32_t r = From; r <= To; ++r) {
    if (A[static_cast<size_t>(r)] < 1) return std::nullopt;
    out.emplace_back(r, 1);
  }
  return out;
}

// Takes up to Need cards in row order from the rows given, each row giving
// at most what Left holds; appends the rows taken.
int32_t TakeInRowOrder(std::array<int32_t, kLotteryCardKinds>& Left, const std::vector<int32_t>& Rows, int32_t Need,
                       TCardConsumption& Out) {
  // The return value is the part of Need that could not be met, so 0 means success. With Need 6
  // and rows holding 2, 0 and 5, it takes 2, skips the empty row, takes 4 and returns 0. On a
  // shortfall Left and Out have already been changed, which is why callers pass a copy of the
  // allocation and drop Out.
  for (int32_t r : Rows) {
    if (Need <= 0) break;
    const int32_t n = std::min(Left[static_cast<size_t>(r)], Need);
    if (n <= 0) continue;
    Left[static_cast<size_t>(r)] -= n;
    Need -= n;
    Out.emplace_back(r, n);
  }
  return Need;
}

// Passing -1 skips nothing and yields all fourteen common rows in ascending order, the order in
// which TakeInRowOrder uses them up.
std::vector<int32_t> FixedRowsExcept(int32_t Skip) {
  std::vector<int32_t> rows;
  for (int32_t r = 0; r < kFixedRows; ++r)
    if (r != Skip) rows.push_back(r);
  return rows;
}

// Five consecutive rows of 0..13 in a ring, each holding a card: the first
// run within 0..13, else one through row 13 into rows 0..3.
std::optional<TCardConsumption> FiveInARow(const std::array<int32_t, kLotteryCardKinds>& A) {
  std::vector<int32_t> run;
  for (int32_t r = 0; r < kFixedRows; ++r) {
    if (A[static_cast<size_t>(r)] < 1) {
      // A gap ends the run, so whatever is left in it after the loop is either five rows long or a
      // shorter tail that reaches row 13.
      run.clear();
      continue;
    }
    run.push_back(r);
    if (run.size() == 5) break;
  }
  // Continues a tail that ends at row 13 from row 0. With cards in rows 11, 12, 13, 0 and 1 the
  // first loop leaves 11, 12, 13 and this one adds 0 and 1. A tail shorter than five starts at row
  // 10 or later, so no row is used twice, and row 3 is the furthest needed, when the tail is row
  // 13 alone.
  for (int32_t r = 0; r <= 3 && !run.empty() && run.size() < 5; ++r) {
    if (A[static_cast<size_t>(r)] < 1) break;
    run.push_back(r);
  }
  if (run.size() < 5) return std::nullopt;
  TCardConsumption out;
  for (int32_t r : run) out.emplace_back(r, 1);
  return out;
}

}  // namespace change_gift_detail

using namespace change_gift_detail;

// --- The gift exchange window -------------------------------------------------------------

TB_ChangeGiftForm& TB_ChangeGiftForm::EnsureCreated() {
  // The window is created once and then reused, since closing it only hides it. Counts and
  // allocation thus survive between openings.
  if (!vr_ChangeGiftForm) {
    vr_ChangeGiftForm = new TB_ChangeGiftForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ChangeGiftForm);
  }
  return *vr_ChangeGiftForm;
}

// Builds the controls for all 22 rows at once. Rows of different pages share the same seven
// positions, and ShowPage decides which of them are visible.
TB_ChangeGiftForm::TB_ChangeGiftForm() {
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(200, 50, 450, 468);
  Picture = c.PictureId("lottery1");
  auto heading = [this](const char* Text, int32_t X, int32_t W) {
    auto* label = MakeChild<Tvr_Label>(this);
    label->SetAutoSize(false);
    label->SetBounds(X, 63, W, 20);
    label->SetFontColor(2016);
    label->SetBackColor(0);
    label->SetCaption(platform::Utf8ToGbk(Text));
  };
  heading("乐透字种类", 35, 100);
  heading("数目", 150, 40);
  heading("球数分配", 220, 80);
  auto button = [this](int32_t X, int32_t Y, int32_t W, int32_t H, const char* Pic, TNotifyEvent Click) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->SetBounds(X, Y, W, H);
    b->Picture = WidgetCanvas().PictureId(Pic);
    b->OnClick = std::move(Click);
    return b;
  };
  FResetButton = button(106, 392, 97, 30, "ctg005", [this] { ResetClick(); });
  FResetButton->SetHint(GBK("重设"));
  FCloseButton = button(410, 25, 16, 16, "cls002", [this] { CloseClick(); });
  FCloseButton->SetCursorKind(9);
  FPrevButton = button(210, 340, 18, 16, "lottery4", [this] { PrevPageClick(); });
  FNextButton = button(276, 340, 18, 16, "lottery5", [this] { NextPageClick(); });
  auto rowLabel = [this](int32_t X, int32_t Y, int32_t W) {
    auto* label = MakeChild<TB_Label>(this);
    label->SetAutoSize(false);
    label->SetBounds(X, Y, W, 20);
    label->SetFontColor(31);
    label->SetBackColor(0);
    return label;
  };
  for (int32_t r = 0; r < kLotteryCardKinds; ++r) {
    const size_t i = static_cast<size_t>(r);
    // The position depends on the row within its page: row 8 is the second on its page and gets 87
    // + 37 * 1 = 124.
    const int32_t y = 87 + 37 * (r % kRowsPerPage);
    FCharLabels[i] = rowLabel(65, y, 20);
    FCharLabels[i]->SetCaption(LotteryCharacterName(r));
    FFreeLabels[i] = rowLabel(155, y, 40);
    FAllocLabels[i] = rowLabel(245, y, 40);
    // The row is captured by value, so each button keeps its own row after the loop has moved on.
    FPlusButtons[i] = button(296, y - 4, 11, 11, "lottery2", [this, r] { Allocate(r); });
    FMinusButtons[i] = button(296, y + 9, 11, 11, "lottery3", [this, r] { Deallocate(r); });
    ShowRow(r);
  }
  // Must come after the loop, because it touches the five controls of every row, which are null
  // until created.
  ShowPage(0);
}

TB_ChangeGiftForm::~TB_ChangeGiftForm() {
  // The test keeps a window that is not the registered one from clearing the pointer to the one
  // that is.
  if (vr_ChangeGiftForm == this) vr_ChangeGiftForm = nullptr;
}

void TB_ChangeGiftForm::ShowModal() {
  Visible = 1;
  if (MenuHandler) {
    // Withdraws a hide that CloseClick may still have queued, so that reopening the window is not
    // undone by it.
    MenuHandler->CancelHide(this);
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  ShowPage(FPage);
}

void TB_ChangeGiftForm::CloseClick() {
  if (!MenuHandler) {
    Visible = 0;
    return;
  }
  // Modality is given up only if this window holds it, so another modal form on top keeps its own.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

void TB_ChangeGiftForm::ShowRow(int32_t Row) {
  const size_t i = static_cast<size_t>(Row);
  FFreeLabels[i]->SetCaption(std::to_string(FFree[i]));
  FAllocLabels[i]->SetCaption(std::to_string(FAllocated[i]));
}

// Replaces the whole state, including the allocation: cards set aside but not yet exchanged are
// counted again from the list. An exchange awaiting confirmation can lose its cards this way,
// which SendExchange checks for.
void TB_ChangeGiftForm::SetCounts(const std::string& List) {
  FFree.fill(0);
  FAllocated.fill(0);
  // One or two stray bytes at the end are ignored. If a card number occurs twice, the later entry
  // wins.
  for (size_t at = 0; at + 3 <= List.size(); at += 3) {
    const int32_t card = static_cast<uint8_t>(List[at]);
    // The count is sent low byte first: bytes 44 and 1 give 44 + 256 = 300. The casts to uint8_t
    // keep bytes above 127 from turning negative where char is signed.
    const int32_t count = static_cast<uint8_t>(List[at + 1]) | static_cast<uint8_t>(List[at + 2]) << 8;
    if (card < 1 || card > kLotteryCardKinds) continue;
    FFree[static_cast<size_t>(card - 1)] = count;
  }
  for (int32_t r = 0; r < kLotteryCardKinds; ++r) ShowRow(r);
}

// The new card goes to the free count, so it does not affect any gift's rule until the player
// allocates it.
void TB_ChangeGiftForm::CardCharged(int32_t Row) {
  if (Row < 0 || Row >= kLotteryCardKinds) return;
  ++FFree[static_cast<size_t>(Row)];
  ShowRow(Row);
  GiftFormNotice(GBK("储值成功，您得到一个「") + LotteryCharacterName(Row) + GBK("」"));
}

void TB_ChangeGiftForm::DecrementCount(int32_t Row) {
  if (Row < 0 || Row >= kLotteryCardKinds) return;
  --FFree[static_cast<size_t>(Row)];
  ShowRow(Row);
}

// Moves one card from free to allocated, or does nothing if none is free. The sum of both counts
// for the row stays the same, here as well as in Deallocate and ResetClick; only card lists,
// charges, joker use and exchanges change it.
void TB_ChangeGiftForm::Allocate(int32_t Row) {
  if (Row < 0 || Row >= kLotteryCardKinds || FFree[static_cast<size_t>(Row)] <= 0) return;
  --FFree[static_cast<size_t>(Row)];
  ++FAllocated[static_cast<size_t>(Row)];
  ShowRow(Row);
}

void TB_ChangeGiftForm::Deallocate(int32_t Row) {
  if (Row < 0 || Row >= kLotteryCardKinds || FAllocated[static_cast<size_t>(Row)] <= 0) return;
  --FAllocated[static_cast<size_t>(Row)];
  ++FFree[static_cast<size_t>(Row)];
  ShowRow(Row);
}

void TB_ChangeGiftForm::ResetClick() {
  for (size_t i = 0; i < FFree.size(); ++i) {
    // Adds to the free count instead of overwriting it, as the row may still hold cards that were
    // never set aside.
    FFree[i] += FAllocated[i];
    FAllocated[i] = 0;
  }
  for (int32_t r = 0; r < kLotteryCardKinds; ++r) ShowRow(r);
}

void TB_ChangeGiftForm::ShowPage(int32_t Page) {
  // Out-of-range pages are clamped to the nearest valid one, so FPage always names a real page.
  FPage = std::clamp(Page, 0, kPages - 1);
  for (int32_t r = 0; r < kLotteryCardKinds; ++r) {
    // With seven rows a page, rows 0 to 6 are page 0 and row 21 is alone on page 3.
    const bool shown = r / kRowsPerPage == FPage;
    const size_t i = static_cast<size_t>(r);
    for (Tvr_GrBasic* part : {static_cast<Tvr_GrBasic*>(FCharLabels[i]), static_cast<Tvr_GrBasic*>(FFreeLabels[i]),
                              static_cast<Tvr_GrBasic*>(FAllocLabels[i]), static_cast<Tvr_GrBasic*>(FPlusButtons[i]),
                              static_cast<Tvr_GrBasic*>(FMinusButtons[i])})
      part->SetVisible(shown);
  }
}

// Counts what is allocated without choosing cards; Consumption does the choosing. The two call
// each other, but Consumption asks back only for gifts 0 and 6, which are answered here directly,
// so there is no endless recursion. A new case has to keep that property.
bool TB_ChangeGiftForm::RuleMet(int32_t Gift) const {
  if (Gift > 18) return true;
  if (Gift < 0) return false;
  const auto& a = FAllocated;
  auto at = [&a](int32_t r) { return a[static_cast<size_t>(r)]; };
  switch (Gift) {
    case 0: {
      int32_t beyond = 0;
      for (int32_t r = 0; r < kFixedRows; ++r) {
        if (at(r) < 1) return false;
        // Only cards beyond the first of each row count towards the extra six, so the rule needs
        // 20 cards in all, with every common row present.
        beyond += at(r) - 1;
      }
      return beyond >= 6;
    }
    case 6: {
      // Either six cards of row 3, or at least three of it plus three from the other common rows.
      // Rows 14 and up do not count.
      if (at(3) >= 6) return true;
      int32_t others = 0;
      for (int32_t r : FixedRowsExcept(3)) others += at(r);
      return at(3) >= 3 && others >= 3;
    }
    case 9: {
      int32_t rows = 0;
      // Counts rows, not cards: five cards of a single row are still only one kind.
      for (int32_t r = 0; r < kFixedRows; ++r) rows += at(r) >= 1 ? 1 : 0;
      return rows >= 4;
    }
    case 10: {
      int32_t total = 0;
      for (int32_t r = 0; r < kFixedRows; ++r) total += at(r);
      return total >= 4;
    }
    default:
      // Gift 3 has no consumption under its own number because a tool must be chosen first. It
      // costs the same cards as gift 2, so that rule is asked instead.
      return Consumption(Gift == 3 ? 2 : Gift).has_value();
  }
}

// Turns a gift number or tool tag into the exact cards to send, without changing the allocation.
// SendExchange does the subtraction, so the result must be used before the allocation changes
// again.
std::optional<TCardConsumption> TB_ChangeGiftForm::Consumption(int32_t Tag) const {
  const auto& a = FAllocated;
  // The tools differ only in their request code and all cost the same four cards as gift 2.
  if (Tag >= kToolTagBase && Tag < kToolTagBase + 6) Tag = 2;
  if (Tag < 0 || Tag > 18 || Tag == 3) return std::nullopt;
  switch (Tag) {
    case 0: {
      if (!RuleMet(0)) return std::nullopt;
      // Dereferencing is valid only because RuleMet(0) has just shown that every common row holds
      // a card.
      TCardConsumption out = *RowRange(a, 0, kFixedRows - 1);
      std::array<int32_t, kLotteryCardKinds> left = a;
      // The one card of each row already listed is removed from the copy, so the extra six cannot
      // count it again. With seven cards in row 0 and one in each other row, the result is
      // fourteen entries of one card followed by (0, 6). Row 0 then appears twice, which is fine
      // as SendExchange subtracts entry by entry.
      for (int32_t r = 0; r < kFixedRows; ++r) --left[static_cast<size_t>(r)];
      if (TakeInRowOrder(left, FixedRowsExcept(-1), 6, out) > 0) return std::nullopt;
      return out;
    }
    case 1:
      return RowRange(a, 0, kFixedRows - 1);
    case 2:
      return OneEach(a, {5, 6, 12, 13});
    case 4:
      return RowRange(a, 0, 6);
    case 5:
      return RowRange(a, 7, 13);
    case 6: {
      if (!RuleMet(6)) return std::nullopt;
      // Six or more cards of row 3 settle the gift alone, and exactly six are taken even if more
      // are allocated.
      if (a[3] >= 6) return TCardConsumption{{3, 6}};
      TCardConsumption out{{3, a[3]}};
      std::array<int32_t, kLotteryCardKinds> left = a;
      // Every allocated card of row 3 is used first and the rest is filled up in row order. With
      // four cards in row 3 and three in row 0, the result is (3, 4) and (0, 2).
      if (TakeInRowOrder(left, FixedRowsExcept(3), 6 - a[3], out) > 0) return std::nullopt;
      return out;
    }
    case 7:
    case 8:
      return FiveInARow(a);
    case 9: {
      TCardConsumption out;
      // Takes the four lowest rows that hold a card, one from each, so the player does not
      // influence which kinds go when more are allocated.
      for (int32_t r = 0; r < kFixedRows && out.size() < 4; ++r)
        if (a[static_cast<size_t>(r)] >= 1) out.emplace_back(r, 1);
      if (out.size() < 4) return std::nullopt;
      return out;
    }
    case 10: {
      TCardConsumption out;
      std::array<int32_t, kLotteryCardKinds> left = a;
      // Kinds may repeat here: four cards of row 0 give the single entry (0, 4).
      if (TakeInRowOrder(left, FixedRowsExcept(-1), 4, out) > 0) return std::nullopt;
      return out;
    }
    default:
      // Each of these gifts costs one card of its own row: gift 11 takes row 14 and gift 18 takes
      // row 21.
      return OneEach(a, {Tag + 3});  // gifts 11..18: rows 14..21
  }
}

int32_t TB_ChangeGiftForm::GiftAt(int32_t X, int32_t Y) const {
  // These boxes have to match the positions at which Paint draws the names, or clicks would hit a
  // different gift than the one shown. Coordinates are on the screen, hence Left and Top.
  for (int32_t j = 0; j < kLotteryGiftCount; ++j)
    if (Bounds(Left + 305, Top + 53 + 20 * j, 150, 20).Contains(X, Y)) return j;
  return -1;
}

std::string TB_ChangeGiftForm::GiftName(int32_t Gift) {
  if (Gift < 0 || Gift >= kLotteryGiftCount) return {};
  return platform::Utf8ToGbk(kGifts[static_cast<size_t>(Gift)].Name);
}

// Builds the text from the character table, so changed names show up by themselves. The row
// numbers, however, repeat those in Consumption, and a changed rule must be changed in both
// places.
std::string TB_ChangeGiftForm::GiftTooltip(int32_t Gift) {
  const std::string open = GBK("「"), close = GBK("」"), sep = GBK("」、「");
  switch (Gift) {
    case 0:
      return GBK("收集乐透字14种各一个加不限顺序、种类(可重复)六个字");
    case 1:
      return GBK("收集乐透字14种各一个");
    case 2:
    case 3:
      return GBK("收集") + open + C(5) + sep + C(6) + sep + C(12) + sep + C(13) + close + GBK("四个字各一个");
    case 4:
    case 5: {
      const int32_t from = Gift == 4 ? 0 : 7;
      std::string text = GBK("收集") + open;
      // The separator closes one quotation and opens the next, so it is left out before the first
      // character.
      for (int32_t r = from; r < from + 7; ++r) text += (r > from ? sep : std::string()) + C(r);
      return text + close + GBK("七个字各一个");
    }
    case 6:
      return GBK("收集") + open + C(3) + close + GBK("字六个，或") + open + C(3) + close +
             GBK("字三个加任意三个字(可重复)");
    case 7:
    case 8:
      // The second example shows that a run may pass from the last common row on to the first.
      return GBK("收集任意连续顺序五个字，例：") + open + C(0) + C(1) + C(2) + C(3) + C(4) + GBK("」、「") + C(11) +
             C(12) + C(13) + C(0) + C(1) + close;
    case 9:
      return GBK("收集不同种类，不限顺序四个字，例：") + open + C(1) + C(5) + C(9) + C(13) + close;
    case 10:
      return GBK("收集不限顺序、种类(可重复)四个字");
    default:
      if (Gift >= 11 && Gift <= 18) return GBK("收集一个") + open + C(Gift + 3) + close + GBK("字");
      return {};
  }
}

void TB_ChangeGiftForm::GiftClick(int32_t X, int32_t Y) {
  const int32_t gift = GiftAt(X, Y);
  if (gift < 0) return;
  // An early check to spare the player a pointless question. It does not reserve any cards, so
  // SendExchange tests the allocation again.
  if (!RuleMet(gift)) {
    GiftFormNotice(GBK("兑换球数不足"));
    return;
  }
  if (gift == 3) {
    // Only one text prompt can exist at a time; while one is open, further clicks on this gift do
    // nothing.
    if (vr_MarnTextInputForm) return;
    vr_MarnTextInputForm = new TMarn_TextInputForm(0);
    if (MenuHandler) MenuHandler->RegisterForm(vr_MarnTextInputForm);
    TMarn_TextInputForm& prompt = *vr_MarnTextInputForm;
    prompt.AskText(GBK("黄金工具组"), [](bool Ok, const std::string& Text) {
      // The answer comes later, so the callback looks the window up through the global pointer,
      // which the destructor clears, and does not hold on to this object.
      if (vr_ChangeGiftForm) vr_ChangeGiftForm->ToolChosen(Ok, Text);
    });
    for (const char* tool : kGoldenTools) prompt.Suggestions->push_back(platform::Utf8ToGbk(tool));
    prompt.Pop->SetItemCount(static_cast<int32_t>(kGoldenTools.size()));
    return;
  }
  // The gift number travels through the confirmation as its tag and comes back to SendExchange.
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(gift, GBK("确定要兑换") + GiftName(gift), [](bool Ok, int32_t Tag) {
      if (vr_ChangeGiftForm) vr_ChangeGiftForm->SendExchange(Ok, Tag);
    });
}

void TB_ChangeGiftForm::ToolChosen(bool Ok, const std::string& Text) {
  if (!Ok) return;
  for (size_t i = 0; i < kGoldenTools.size(); ++i) {
    const std::string tool = platform::Utf8ToGbk(kGoldenTools[i]);
    // The text must equal a tool's GBK name exactly. Anything else leaves the loop without a
    // confirmation or a notice.
    if (Text != tool) continue;
    if (vr_ConfirmForm)
      vr_ConfirmForm->Confirm(kToolTagBase + static_cast<int32_t>(i), GBK("确定要兑换") + tool,
                              [](bool Ok, int32_t Tag) {
                                if (vr_ChangeGiftForm) vr_ChangeGiftForm->SendExchange(Ok, Tag);
                              });
    return;
  }
}

void TB_ChangeGiftForm::SendExchange(bool Ok, int32_t Tag) {
  if (!Ok) return;
  int32_t code = 0;
  // Tool tags start at 100, well above the gift numbers, so one callback can serve both: tag 100
  // gives code 10 and tag 105 gives code 15.
  if (Tag >= kToolTagBase && Tag < kToolTagBase + 6)
    code = 10 + Tag - kToolTagBase;
  else if (Tag >= 0 && Tag < kLotteryGiftCount)
    code = kGifts[static_cast<size_t>(Tag)].Code;
  if (code == 0) return;
  // A card list that arrived while the confirmation was open may have taken
  // the cards away: nothing is sent then.
  const std::optional<TCardConsumption> cards = Consumption(Tag);
  if (!cards) {
    WriteErrorLog("lottery gift " + std::to_string(Tag) + ": the allocation no longer holds its cards");
    return;
  }
  // The body is the code followed by three bytes per entry: card number, then the count with its
  // low byte first. Gift 11 with its one card of row 14 gives the bytes 16, 15, 1, 0.
  std::string body(1, static_cast<char>(code));
  for (const auto& [row, count] : *cards) {
    body.push_back(static_cast<char>(row + 1));
    body.push_back(static_cast<char>(count & 0xFF));
    body.push_back(static_cast<char>((count >> 8) & 0xFF));
    // The cards leave the allocation at once and do not return to the free count, so they cannot
    // be used for a second exchange.
    FAllocated[static_cast<size_t>(row)] -= count;
    ShowRow(row);
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd162_2(body);
}

void TB_ChangeGiftForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // FPage counts from 0, so the number shown between the two page buttons is one higher.
  c.DrawText(0, Left + 247, Top + 340, 0, 0xFFFF, 0, 40, 16, std::to_string(FPage + 1), true);
}

void TB_ChangeGiftForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The window and its controls are painted first, so that the gift names and tips drawn below end
  // up on top of them.
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  if (Manager.HoverControl() == FResetButton) {
    const std::string& hint = FResetButton->Hint;
    // The width is estimated at 10 pixels per byte. The hint's two GBK characters take four bytes,
    // which gives 40 pixels.
    const int32_t w = 10 * static_cast<int32_t>(hint.size());
    c.FillRect(Bounds(mx - 20, my - 20, w, 16), kTipBack);
    c.DrawText(0, mx - 20, my - 20, 0, kTipColour, kTipBack, w, 16, hint, true);
  }
  for (int32_t j = 0; j < kLotteryGiftCount; ++j)
    c.DrawText(0, Left + 305, Top + 53 + 20 * j, 0, kGiftNameColour, 0, 150, 20, GiftName(j), true);
  const int32_t hover = GiftAt(mx, my);
  if (hover < 0) return;
  c.DrawText(0, Left + 305, Top + 53 + 20 * hover, 0, kHoverGiftColour, 0xFFFF, 150, 20, GiftName(hover), false);
  const std::string tip = GiftTooltip(hover);
  // Rounds up to whole lines of 150 pixels at 8 pixels per byte. The tip of gift 1 has 20 bytes,
  // so (160 + 149) / 150 gives 2 lines and a background 32 pixels high.
  const int32_t lines = (static_cast<int32_t>(tip.size()) * 8 + 149) / 150;
  c.FillRect(Bounds(mx + 10, my - 20, 150, 16 * std::max(lines, 1)), kTipBack);
  c.DrawText(0, mx + 10, my - 20, 0, kTipColour, kTipBack, 150, 16, tip, true);
}

// --- The joker's character dialog ------------------------------------------------------------

void TB_ChooseWordForm::Open() {
  // A dialog already open is left as it is, including the player's selection.
  if (vr_ChooseWordForm) return;
  vr_ChooseWordForm = new TB_ChooseWordForm();
  if (!MenuHandler) return;
  MenuHandler->RegisterForm(vr_ChooseWordForm);
  MenuHandler->SetFocus(vr_ChooseWordForm);
  MenuHandler->SetModal(true, vr_ChooseWordForm);
}

TB_ChooseWordForm::TB_ChooseWordForm() {
  Visible = 1;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(300, 170, 254, 240);
  Picture = c.PictureId("ash002");
  FWordBox = MakeChild<TB_ComboBox>(this);
  FWordBox->MoveBy(50, 70);
  // Items are added in row order, so an item's index is its row; OkClick relies on this.
  for (int32_t r = 0; r <= 20; ++r) FWordBox->AddItem(LotteryCharacterName(r));
  FTitle = MakeChild<Tvr_Label>(this);
  FTitle->SetAutoSize(false);
  FTitle->SetBounds(50, 25, 180, 20);
  FTitle->SetFontColor(31);
  FTitle->SetBackColor(0);
  FTitle->SetCaption(GBK("《请选择所要的字》"));
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->SetBounds(50, 149, 48, 20);
  FOkButton->Picture = c.PictureId("yes001");
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->SetBounds(150, 149, 48, 20);
  FCancelButton->Picture = c.PictureId("yes002");
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TB_ChooseWordForm::~TB_ChooseWordForm() {
  if (vr_ChooseWordForm == this) vr_ChooseWordForm = nullptr;
}

void TB_ChooseWordForm::OkClick() {
  const std::string text = FWordBox->GetText();
  // The entry picked from the list names its row even where characters are
  // not known (empty); typed text names the first row with that character.
  int32_t row = -1;
  const int32_t picked = FWordBox->List->SelectedIndex;
  // The index counts only while the box still shows that item's text, since the player may have
  // typed something else after picking.
  if (picked >= 0 && picked <= 20 && FWordBox->GetItem(picked) == text) row = picked;
  for (int32_t r = 0; r < kLotteryCardKinds && row < 0 && !text.empty(); ++r)
    if (text == LotteryCharacterName(r)) row = r;
  if (row < 0) {
    GiftFormNotice(GBK("请选择所要的字"));
    return;
  }
  // The message carries the card number, one above the row.
  if (vr_MsgSender) vr_MsgSender->SendCmd162_3(row + 1);
  if (vr_ChangeGiftForm) vr_ChangeGiftForm->DecrementCount(kJokerRow);
  // Has to stay last: without a menu handler the object deletes itself in this call.
  CloseAndFree();
}

void TB_ChooseWordForm::CloseAndFree() {
  // Cleared before the free is queued, so Open can make a new dialog straight away. When the old
  // one is finally destroyed, its destructor sees a different pointer and leaves the new dialog
  // registered.
  if (vr_ChooseWordForm == this) vr_ChooseWordForm = nullptr;
  Visible = 0;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // The free is queued because this runs inside a click handler of one of the dialog's own
  // buttons, which would otherwise be destroyed while still in use.
  MenuHandler->QueueFree(this);
}

void TB_ChooseWordForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

/*
 * Shows four tiers of prizes to choose from and sends the choice as one exchange request. TierIds
 * fixes the entries and their order, which Picked, List and the numbers in the request all follow.
 * Clicks go through TogglePrizePick and rows through DrawPrizeListRow, both shared with the slot
 * machine's lists, while PlaceThumb keeps a tier's thumb in step with its Scroll object. Confirm
 * needs the number lottery's gift window still open, as it reads the period and the claim kind
 * from there. FillPrizeLists has to run before the lists show anything.
 */
#include "features/events/sivo_lotto2.h"

#include <algorithm>
#include <charconv>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/events/sivo_laba_select2.h"
#include "features/growth/growth_checks.h"
#include "features/tablegames/b_num_gift_form.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/b_combo_box.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"

namespace lotto2_detail {

constexpr int32_t kLottoRowPitch = 21;

// Per tier: the rows' corner, the page, the arrows and the thumb's travel
// (client positions; heights counted back from the window's bottom).
struct TTierPlace {
  int32_t RowX, RowY, Page;
  int32_t ArrowX, UpY, DownFromBottom;
  int32_t ThumbMin, ThumbMaxFromBottom;
  int32_t LabelX, LabelY;  // screen
};
// The third and fourth tiers share the right-hand column: six rows from 80 end at 206, above the
// fourth tier's arrow at 230.
constexpr TTierPlace kTierPlaces[TSivo_Lotto2::kTiers] = {
    {18, 80, 14, 164, 60, 32, 78, 50, 166, 114},
    {218, 80, 14, 364, 60, 32, 78, 50, 366, 114},
    {418, 80, 6, 564, 60, 202, 78, 220, 566, 114},
    {418, 250, 6, 564, 230, 32, 248, 50, 566, 284},
};

// The first item of tiers 1 to 3 comes in a fixed quantity; every other
// item in the tier's lotto count.
struct TFixedPrize {
  uint16_t Id;
  const char* Quantity;
};
constexpr TFixedPrize kFixedPrizes[3] = {{58513, "X2"}, {37151, "X10"}, {28205, "X10"}};
constexpr uint16_t kCountedPrizes[2] = {31081, 37158};

const char* const kTierNames[TSivo_Lotto2::kTiers] = {"头奖", "二奖", "三奖", "四奖"};
// The tier named in the notice of a full tier.
const char* const kTierNoticeNames[TSivo_Lotto2::kTiers] = {"头奖", "二奖", "三奖", "四奖,普奖"};

void LottoNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// A decimal period number; false for any other text.
bool ParsePeriod(const std::string& Text, uint32_t& Period) {
  if (Text.empty()) return false;
  // from_chars accepts no leading space or plus sign and reports a number too big for 32 bits, and
  // the end test rejects trailing text. For 12a it has already written 12 into Period, so the
  // value counts only when the result is true.
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Period);
  return error == std::errc() && end == Text.data() + Text.size();
}

}  // namespace lotto2_detail

using namespace lotto2_detail;

TSivo_Lotto2::TSivo_Lotto2() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(150, 60, 600, 400);
  SetBorder(8);
  Picture = canvas.PictureId("ash005");
  LoadFrame2();
  FTrackPicture = canvas.PictureId("scr004");
  FCloseButton = AddEventCloseButton(this, 565, 5, [this] { CloseWindow(); });
  FConfirmButton =
      AddEventButton(this, IsSimplifiedChinese(false) ? "log011s" : "log011", 506, 24, 48, 20, [this] { Confirm(); });
  for (int32_t t = 0; t < kTiers; ++t) {
    const TTierPlace& place = kTierPlaces[t];
    TPrizeTier& tier = FTiers[static_cast<size_t>(t)];
    tier.Picked.assign(TierIds(t).size(), 0);
    tier.Scroll.Page = place.Page;
    tier.Scroll.ThumbMin = place.ThumbMin;
    tier.Scroll.ThumbMax = Height - place.ThumbMaxFromBottom;
    tier.Up = AddEventButton(this, "scr007", place.ArrowX, place.UpY, 12, 12, [this, t] { ScrollUp(t); });
    tier.Down = AddEventButton(this, "scr008", place.ArrowX, Height - place.DownFromBottom, 12, 12,
                               [this, t] { ScrollDown(t); });
    tier.Thumb = MakeChild<Tvr_ScrollButton>(this);
    tier.Thumb->Picture = canvas.PictureId("scr005");
    tier.Thumb->Axis = 1;
    tier.Thumb->SetBounds(place.ArrowX + 1, place.ThumbMin, 10, 10);
    tier.Thumb->SetMinPos(tier.Scroll.ThumbMin);
    tier.Thumb->SetMaxPos(tier.Scroll.ThumbMax);
    tier.Thumb->OnMove = [this, t] { ThumbMoved(t); };
    tier.Thumb->OnRelease = [this, t] { PlaceThumb(t); };
  }
}

TSivo_Lotto2::~TSivo_Lotto2() {
  if (vr_Lotto2 == this) vr_Lotto2 = nullptr;
}

// The fixed prize comes first, then the two counted ones. Confirm sends positions in this list, so
// a changed order would make the same number name another prize. The fourth tier has just the two
// counted ones, and a tier out of range gives an empty list.
std::vector<uint16_t> TSivo_Lotto2::TierIds(int32_t T) {
  std::vector<uint16_t> ids;
  if (T < 0 || T >= kTiers) return ids;
  if (T < 3) ids.push_back(kFixedPrizes[T].Id);
  ids.insert(ids.end(), std::begin(kCountedPrizes), std::end(kCountedPrizes));
  return ids;
}

void TSivo_Lotto2::FillPrizeLists() {
  for (int32_t t = 0; t < kTiers; ++t) {
    TPrizeTier& tier = FTiers[static_cast<size_t>(t)];
    // The count is read when the lists are filled, so a later change of FLottoValues shows only at
    // the next fill; without the control form the text is X0.
    const std::string counted =
        "X" + std::to_string(vr_ControlForm ? vr_ControlForm->FLottoValues[static_cast<size_t>(t)] : 0);
    tier.List.clear();
    for (uint16_t id : TierIds(t)) {
      std::string quantity = counted;
      if (t < 3 && id == kFixedPrizes[t].Id) quantity = kFixedPrizes[t].Quantity;
      tier.List.push_back(ItemRecordOfId(id).Name.str() + quantity);
    }
    tier.Count = static_cast<int32_t>(tier.List.size());
    tier.ShownRows = std::min(tier.Count, tier.Scroll.Page);
  }
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_Lotto2::CloseWindow() {
  for (TPrizeTier& tier : FTiers) tier.List.clear();
  // Has to be read before CloseEventWindow takes this window out of use; only a window that was
  // modal hands the modality on.
  const bool wasModal = MenuHandler && MenuHandler->FModalForm == this;
  CloseEventWindow(vr_Lotto2, this);
  // Opened from the number lottery's gift window, the exchange hands that
  // window its focus and modality back.
  if (wasModal && vr_NumGiftForm && MenuHandler && MenuHandler->RestoreModal(vr_NumGiftForm))
    MenuHandler->SetFocus(vr_NumGiftForm);
}

int32_t TSivo_Lotto2::PickedCount(int32_t T) const {
  const TPrizeTier& tier = FTiers[static_cast<size_t>(T)];
  return static_cast<int32_t>(std::count(tier.Picked.begin(), tier.Picked.end(), uint8_t{1}));
}

void TSivo_Lotto2::Confirm() {
  int32_t picked = 0, wanted = 0;
  for (int32_t t = 0; t < kTiers; ++t) {
    picked += PickedCount(t);
    wanted += LottoGroupLimits[static_cast<size_t>(t)];
  }
  // The sums decide alone, because TogglePrizePick lets no tier go over its limit: equal sums mean
  // that the tiers are all full.
  if (picked != wanted) return LottoNotice(GBK("尚未完成,各组选项"));
  // The period and the entry come from the number lottery's prize window;
  // opened by the server alone, the exchange has neither to send.
  if (!vr_NumGiftForm || !vr_NumGiftForm->FPeriodBox) {
    // The window stays open with its picks on this and the next failure, so the player can confirm
    // again.
    WriteInfoLog("lotto exchange: no prize window to take the period from; nothing sent");
    return;
  }
  uint32_t period = 0;
  if (!ParsePeriod(vr_NumGiftForm->FPeriodBox->GetText(), period)) {
    WriteInfoLog("lotto exchange: the period is no number; nothing sent");
    return;
  }
  // The cast is needed where char is signed: 0xA2 is 162, and a brace list refuses a constant that
  // does not fit.
  std::string request{static_cast<char>(0xA2), 0x1C};
  request += PackWordLE(static_cast<uint16_t>(period));
  request.push_back(static_cast<char>(vr_NumGiftForm->FClaimKind));
  for (const TPrizeTier& tier : FTiers) {
    // One number for each tier, the first pick's place counted from 1: with the second entry
    // picked, find stops at index 1 and 2 is sent.
    const auto at = std::find(tier.Picked.begin(), tier.Picked.end(), uint8_t{1});
    request.push_back(static_cast<char>(at - tier.Picked.begin() + 1));
  }
  if (vr_Commute) vr_Commute->QueueMessage(request);
  CloseWindow();
}

void TSivo_Lotto2::ScrollUp(int32_t T) {
  FTiers[static_cast<size_t>(T)].Scroll.Up();
  PlaceThumb(T);
}

void TSivo_Lotto2::ScrollDown(int32_t T) {
  TPrizeTier& tier = FTiers[static_cast<size_t>(T)];
  tier.Scroll.Down(tier.Count);
  PlaceThumb(T);
}

// Leaves the thumb where the mouse holds it; PlaceThumb moves it to the matching place on release.
void TSivo_Lotto2::ThumbMoved(int32_t T) {
  TPrizeTier& tier = FTiers[static_cast<size_t>(T)];
  tier.Scroll.FromThumb(tier.Count, tier.Thumb->Top);
}

void TSivo_Lotto2::PlaceThumb(int32_t T) {
  TPrizeTier& tier = FTiers[static_cast<size_t>(T)];
  tier.Thumb->Top = tier.Scroll.ThumbPos(tier.Count);
}

// Used for drawing and for clicks alike. Row 1 of the fourth tier starts at x 150 + 418 = 568 and
// y 60 + 250 + 21 = 331.
TRect TSivo_Lotto2::RowRect(int32_t T, int32_t R) const {
  const TTierPlace& place = kTierPlaces[T];
  const int32_t x = Left + place.RowX, y = Top + place.RowY + kLottoRowPitch * R;
  return Rect(x, y, x + 132, y + 16);
}

void TSivo_Lotto2::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 200, Height), true);
  c.DrawPictureRect(Picture, Left + 400, Top, Rect(300, 0, 550, Height), true);
  c.DrawPicture(FTrackPicture, Left + 172, Top + 85, true);
  c.DrawPicture(FTrackPicture, Left + 372, Top + 85, true);
  c.DrawPictureRect(FTrackPicture, Left + 572, Top + 85, Rect(0, 0, Width, 120), true);
  c.DrawPictureRect(FTrackPicture, Left + 572, Top + 255, Rect(0, 0, Width, 120), true);
  c.DrawText(2, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, GBK("乐透兑换选单"), true);
  for (int32_t t = 0; t < kTiers; ++t) {
    // kTierNames holds UTF-8 text, which has to become GBK before it is joined to the other
    // pieces.
    const std::string label = platform::Utf8ToGbk(kTierNames[t]) + " (" + std::to_string(TierIds(t).size()) +
                              GBK("选") + std::to_string(LottoGroupLimits[static_cast<size_t>(t)]) + ")";
    // The label positions are screen coordinates, so they do not move with Left and Top.
    c.DrawText(0, kTierPlaces[t].LabelX, kTierPlaces[t].LabelY, 0, 0x001F, 0, 168, 12, label, true);
  }
}

void TSivo_Lotto2::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  for (int32_t t = 0; t < kTiers; ++t) {
    const TPrizeTier& tier = FTiers[static_cast<size_t>(t)];
    for (int32_t r = 0; r < tier.ShownRows; ++r) {
      const int32_t i = r + tier.Scroll.First;
      if (i < 0 || i >= tier.Count) break;
      DrawPrizeListRow(RowRect(t, r), tier.List[static_cast<size_t>(i)], tier.Picked[static_cast<size_t>(i)] == 1,
                       Manager);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TSivo_Lotto2::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t t = 0; t < kTiers; ++t) {
    TPrizeTier& tier = FTiers[static_cast<size_t>(t)];
    for (int32_t r = 0; r < tier.ShownRows; ++r) {
      if (!RowRect(t, r).Contains(X, Y)) continue;
      const int32_t i = r + tier.Scroll.First;
      // Checked against Picked, the list that TogglePrizePick indexes without a test of its own.
      if (i < 0 || i >= static_cast<int32_t>(tier.Picked.size())) return;
      // A full tier refuses another pick until one is taken back, which the limit does not
      // prevent.
      if (!TogglePrizePick(tier.Picked, static_cast<size_t>(i), LottoGroupLimits[static_cast<size_t>(t)]))
        LottoNotice(platform::Utf8ToGbk(kTierNoticeNames[t]) + GBK(":选项上限已满"));
      return;
    }
  }
}

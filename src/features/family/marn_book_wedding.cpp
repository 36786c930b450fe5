// The wedding hall's booking table: eight game days of four slots, each of
// three double-hours. A couple picks one free slot and OK books it; the
// deposit is taken only when the server confirms.
#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/family/marn_name_lists.h"
#include "features/family/marn_wedding_forms.h"
#include "features/family/marn_wedding_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

using namespace wedding_kit;

namespace {

// Each booking record in the payload is preceded by one byte naming its slot.
constexpr size_t kSlotCodeSize = 1;
// Distances from one cell to the next. SlotAt, Draw and Paint all build on them, so what is drawn
// and what can be clicked move together.
constexpr int32_t kDayPitch = 72, kSlotPitch = 42;
// A game day in calendar units, and one slot of three double-hours.
constexpr int32_t kUnitsPerDay = 96, kUnitsPerSlot = 24;
// Double-hours a booking (a cancellation) needs before its slot begins.
constexpr int32_t kBookingLead = 4, kCancelLead = 2;

const std::string& FreeSlotText() {
  return GBK("   空   ");
}

// The texts are converted once, at the first call. A slot outside 0..3 gets the nearest one's
// hours.
const std::string& SlotHours(int32_t Slot) {
  static const std::string hours[4] = {GBK("子、丑、寅"), GBK("卯、辰、巳"), GBK("午、未、申"), GBK("酉、戌、亥")};
  return hours[std::clamp(Slot, 0, 3)];
}

bool IsBlank(const std::string& Text) {
  return name_lists::TrimSpaces(Text).empty();
}

// Whether at double-hour Hour at least Lead double-hours remain before the slot begins.
bool LeadsSlot(int32_t Day, int32_t Slot, int32_t Hour, int32_t Lead) {
  // Hour counts double-hours from the start of the table's first day. For day 1, slot 2 at hour 15
  // the rest is 12 + 6 - 15 = 3: too late to book, which needs 4, but early enough to cancel,
  // which needs 2.
  return 12 * Day + 3 * Slot - Hour >= Lead;
}

}  // namespace

TMarn_WeddingRd TMarn_WeddingRd::Read(const std::string& Bytes, size_t At) {
  // At is compared with the size first, because the unsigned subtraction would wrap to a huge
  // number for an At past the end and let the record through.
  if (At > Bytes.size() || Bytes.size() - At < kSize) throw vd::RangeError("wedding record cut short");
  TPayloadReader r(std::string_view(Bytes).substr(At, kSize));
  TMarn_WeddingRd rd;
  rd.Time = r.Int32();
  // The length byte is capped at the room for the name. The whole room is read whatever the
  // length, so that the gift ids behind it are found at their fixed place.
  const size_t length = std::min<size_t>(r.Byte(), kNameRoom);
  rd.Name = r.Text(kNameRoom).substr(0, length);
  // Each gift takes five bytes, of which the two of the id are kept.
  for (uint16_t& id : rd.GiftIds) {
    id = r.UInt16();
    r.Skip(3);
  }
  return rd;
}

std::string WeddingGiftName(uint16_t ItemId) {
  // Id 0 and an id missing from the item table both give the text for "none".
  const Item3Record* record = ItemId != 0 ? FindItemRecord(ItemId) : nullptr;
  return record ? record->Name.str() : GBK("无");
}

TMarn_BookWedding::TMarn_BookWedding() {
  Visible = 0;
  SetBounds(30, 100, 739, 370);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(IsSimplifiedChinese(false) ? "mag002s" : "mag002");
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId("Buy002");
  FOkButton->SetBounds(285, 303, 56, 30);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("Buy003");
  FCancelButton->SetBounds(407, 303, 56, 30);
  FCancelButton->OnClick = [this] { Close(); };
}

TMarn_BookWedding::~TMarn_BookWedding() {
  if (vr_BookWedding == this) vr_BookWedding = nullptr;
}

// ---------------------------------------------------------------------------
// Filling

void TMarn_BookWedding::ShowBookings(int32_t Mode, const std::string& Payload) {
  // Without the four bytes of the base time no day can be named, so the window closes instead of
  // showing an empty table.
  if (Payload.size() < 4) {
    WriteErrorLog("wedding bookings: the base time is cut short");
    Close();
    return;
  }
  TPayloadReader r(Payload);
  FBaseTime = r.Int32();
  BuildDayHeaders(FBaseTime);
  // The payload lists single slots by code, so whatever it leaves out must read as free and not
  // keep an earlier filling.
  for (auto& day : FSlotNames) day.fill(std::string());
  for (auto& day : FNameLine1) day.fill(std::string());
  for (auto& day : FNameLine2) day.fill(std::string());
  for (auto& day : FGiftText) day.fill(std::string());
  size_t at = 4;
  while (at < Payload.size()) {
    // A cut record ends the reading, but the bookings before it stay. The test also keeps Read
    // from throwing.
    if (Payload.size() - at < kSlotCodeSize + TMarn_WeddingRd::kSize) {
      WriteErrorLog("wedding bookings: a booking record is cut short");
      break;
    }
    const uint8_t code = static_cast<uint8_t>(Payload[at]);
    const TMarn_WeddingRd rd = TMarn_WeddingRd::Read(Payload, at + kSlotCodeSize);
    // Moved on before the code is tested; otherwise the continue below would read the same record
    // for ever.
    at += kSlotCodeSize + TMarn_WeddingRd::kSize;
    // A slot code outside the table names no slot: the record is left out.
    if (code < 1 || code > kDays * kSlots) {
      WriteErrorLog("wedding bookings: slot code " + std::to_string(code) + " outside 1..32");
      continue;
    }
    // Codes count from 1 through the four slots of a day before the next day: code 7 is day 1,
    // slot 2.
    const int32_t day = (code - 1) / kSlots, slot = (code - 1) % kSlots;
    SetSlotName(day, slot, rd.Name);
    const auto d = static_cast<size_t>(day), s = static_cast<size_t>(slot);
    FGiftText[d][s] =
        WeddingGiftName(rd.GiftIds[0]) + "_" + WeddingGiftName(rd.GiftIds[1]) + "_" + WeddingGiftName(rd.GiftIds[2]);
  }
  // Looked up once all records are in. The result decides the selection, the command form's flag
  // and whether OK may send.
  const int32_t own = HasOwnBooking();
  if (own >= 0) {
    FSelDay = static_cast<uint8_t>(own / kSlots);
    FSelSlot = static_cast<uint8_t>(own % kSlots);
    // Marks a booking that came with the payload. AskCancel and OkClick do nothing more for it,
    // while a slot picked in this window does not set the mark.
    FHasBooking = 1;
  }
  if (vr_CommandForm) vr_CommandForm->FWeddingBooked = own >= 0 ? 1 : 0;
  // In mode 2 the table can only be looked at: LeftButtonDown ignores clicks and OkClick sends
  // nothing.
  FMode = Mode;
  if (own >= 0) {
    FNewDay = FSelDay;
    FNewSlot = FSelSlot;
  }
  SetVisible(true);
  TakeModality();
}

// Months have 30 days, and MonthOfTime's result is one below the month shown. With month0 11 and
// day0 28, column 0 reads 12 and 28, while column 3 reaches 31 and becomes month 1, day 1. Eight
// columns cross at most one month's end.
void TMarn_BookWedding::BuildDayHeaders(int32_t BaseTime) {
  const int32_t month0 = MonthOfTime(BaseTime);
  const int32_t day0 = DayOfTime(BaseTime);
  for (int32_t i = 0; i < kDays; ++i) {
    const int32_t n = day0 + i;
    int32_t month = month0 + 1, day = n;
    if (n > 30) {
      month = month0 + 2;
      if (month == 13) month = 1;
      day = n - 30;
    }
    FMonthText[static_cast<size_t>(i)] = vd::Format("%2d", month);
    FDayText[static_cast<size_t>(i)] = vd::Format("%2d", day);
  }
}

void TMarn_BookWedding::SplitName(const std::string& Name, std::string& Line1, std::string& Line2) {
  // The first character boundary at or after byte 7, never past the end.
  auto cut = [](const std::string& Text) {
    // A byte from 0x80 up begins a two-byte GBK character, so the step never splits one. Five such
    // characters give a cut at byte 8, four on the first line and one on the second. The minimum
    // covers a lone lead byte at the end, where the step would run past the text.
    size_t i = 0;
    while (i < 7 && i < Text.size()) i += static_cast<uint8_t>(Text[i]) >= 0x80 ? 2 : 1;
    return std::min(i, Text.size());
  };
  if (Name.size() <= 8) {
    Line1 = Name;
    Line2.clear();
    return;
  }
  const size_t first = cut(Name);
  Line1 = Name.substr(0, first);
  const std::string rest = Name.substr(first);
  // What does not fit on the second line is dropped; FSlotNames still holds the name for the hover
  // text.
  Line2 = rest.size() <= 8 ? rest : rest.substr(0, cut(rest));
}

// Sets the name and its two drawn lines together, so that they cannot differ. An empty name frees
// the slot.
void TMarn_BookWedding::SetSlotName(int32_t Day, int32_t Slot, const std::string& Name) {
  const auto d = static_cast<size_t>(Day), s = static_cast<size_t>(Slot);
  FSlotNames[d][s] = Name.substr(0, TMarn_WeddingRd::kNameRoom);
  SplitName(FSlotNames[d][s], FNameLine1[d][s], FNameLine2[d][s]);
}

int32_t TMarn_BookWedding::HasOwnBooking() const {
  const std::string own = OwnName();
  // Without an own name no slot is the own one (a free slot's name is empty too).
  if (own.empty()) return -1;
  // The result joins day and slot in one number, day 1, slot 2 being 6. Since 0 is a real slot,
  // "none" has to be -1.
  for (int32_t day = 0; day < kDays; ++day)
    for (int32_t slot = 0; slot < kSlots; ++slot)
      if (FSlotNames[static_cast<size_t>(day)][static_cast<size_t>(slot)] == own) return day * kSlots + slot;
  return -1;
}

bool TMarn_BookWedding::MayBook(int32_t Day, int32_t Slot, int32_t Hour) {
  return LeadsSlot(Day, Slot, Hour, kBookingLead);
}

bool TMarn_BookWedding::MayCancel(int32_t Day, int32_t Slot, int32_t Hour) {
  return LeadsSlot(Day, Slot, Hour, kCancelLead);
}

// Day 2, slot 3 lies 192 + 72 = 264 units after the base time. The sum is made unsigned because
// signed overflow is undefined.
int32_t TMarn_BookWedding::SlotTime(int32_t Day, int32_t Slot) const {
  // The calendar count wraps as the server's 32-bit field does.
  return static_cast<int32_t>(static_cast<uint32_t>(FBaseTime) +
                              static_cast<uint32_t>(kUnitsPerDay * Day + kUnitsPerSlot * Slot));
}

// ---------------------------------------------------------------------------
// Choosing

int32_t TMarn_BookWedding::SlotAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t day = 0; day < kDays; ++day)
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      // Cells are 64 x 40 and thus smaller than the pitch; a point in the gap between two cells
      // hits neither. At window position (30, 100), the point (215, 240) lies in day 1, slot 0 and
      // gives 4.
      const int32_t l = 104 + kDayPitch * day, t = 124 + kSlotPitch * slot;
      if (x >= l && x < l + 64 && y >= t && y < t + 40) return day * kSlots + slot;
    }
  return -1;
}

void TMarn_BookWedding::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FMode == 2) return;
  const int32_t at = SlotAt(X, Y);
  if (at < 0) return;
  // Kept in the window because BookConfirmed and CancelConfirmed, which run after the question,
  // work on this selection.
  FSelDay = static_cast<uint8_t>(at / kSlots);
  FSelSlot = static_cast<uint8_t>(at % kSlots);
  if (FSlotNames[FSelDay][FSelSlot].empty())
    AskBooking();
  else
    AskCancel();
}

void TMarn_BookWedding::AskCancel() {
  const int32_t hour = vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
  // Only the player's own pick made in this window can be taken back; a click on another couple's
  // slot does nothing.
  if (FHasBooking == 1 || FSlotNames[FSelDay][FSelSlot] != OwnName()) return;
  if (!MayCancel(FSelDay, FSelSlot, hour) || !vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("确定要取消预约吗？"), [](bool Ok, int32_t) {
    // The window may have closed while the question was open, so it is looked up again. It takes
    // the modality back after either answer.
    TMarn_BookWedding* window = vr_BookWedding;
    if (!window) return;
    if (Ok) window->CancelConfirmed();
    window->TakeModality();
  });
}

void TMarn_BookWedding::AskBooking() {
  const int32_t hour = vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
  if (!MayBook(FSelDay, FSelSlot, hour)) return Notice(GBK("预约时间已过"));
  // Counts a pick not yet sent as well, so another slot can be chosen only after the first pick is
  // cancelled.
  if (HasOwnBooking() >= 0) return Notice(GBK("这八天内不能重复预约"));
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("预约金2000两，确定要预约吗？"), [](bool Ok, int32_t) {
    TMarn_BookWedding* window = vr_BookWedding;
    if (!window) return;
    if (Ok) window->BookConfirmed();
    window->TakeModality();
  });
}

// Enters the booking in the table alone; nothing is sent until OkClick, and closing with the
// cancel button drops it.
void TMarn_BookWedding::BookConfirmed() {
  if (FSelDay >= kDays || FSelSlot >= kSlots) return;
  SetSlotName(FSelDay, FSelSlot, name_lists::TrimSpaces(OwnName()));
  FNewDay = FSelDay;
  FNewSlot = FSelSlot;
}

void TMarn_BookWedding::CancelConfirmed() {
  if (FSelDay >= kDays || FSelSlot >= kSlots) return;
  SetSlotName(FSelDay, FSelSlot, std::string());
  // OkClick judges by range alone, so kNone has to lie outside the table.
  FNewDay = FNewSlot = kNone;
}

void TMarn_BookWedding::TakeModality() {
  wedding_kit::TakeModality(*this);
}

void TMarn_BookWedding::OkClick() {
  // Sends the slot's start as four bytes, and only for a pick made in this window. The window
  // closes in any case.
  if (FMode != 2 && FHasBooking != 1 && FNewDay < kDays && FNewSlot < kSlots)
    SendMarriage(2, IntToBytesLE(SlotTime(FNewDay, FNewSlot)));
  Close();
}

void TMarn_BookWedding::Close() {
  if (vr_BookWedding == this) vr_BookWedding = nullptr;
  CloseForm(*this);
}

// ---------------------------------------------------------------------------
// Drawing

void TMarn_BookWedding::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  for (int32_t day = 0; day < kDays; ++day) {
    const auto d = static_cast<size_t>(day);
    const int32_t x = Left + 104 + kDayPitch * day;
    Text(0, Left + 102 + kDayPitch * day, Top + 99, 0, 0xFFE0, 64, FMonthText[d] + GBK("月") + FDayText[d] + GBK("日"));
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      const auto s = static_cast<size_t>(slot);
      const int32_t y = Top + 124 + kSlotPitch * slot;
      // An empty name is what marks a free slot, here as in LeftButtonDown.
      if (FSlotNames[d][s].empty()) {
        Text(0, x, y, 0, 0xFFFF, 64, FreeSlotText());
      } else {
        Text(0, x, y, 0, 0xFFE0, 64, FNameLine1[d][s]);
        Text(0, x, y + 20, 0, 0xFFE0, 64, FNameLine2[d][s]);
      }
    }
  }
}

void TMarn_BookWedding::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  const int32_t x = mx - Left, y = my - Top;
  if (const int32_t at = SlotAt(mx, my); at >= 0) {
    const int32_t day = at / kSlots, slot = at % kSlots;
    const auto d = static_cast<size_t>(day), s = static_cast<size_t>(slot);
    const int32_t sx = Left + 104 + kDayPitch * day, sy = Top + 124 + kSlotPitch * slot;
    // Drawn over the cell's normal text, with the full name on one line in place of the two split
    // ones.
    if (FSlotNames[d][s].empty())
      Text(0, sx, sy, 0x001F, 0xFFFF, 64, FreeSlotText());
    else
      Text(0, sx, sy, 0x001F, 0xFFE0, 64, FSlotNames[d][s]);
    const std::string& gifts = FGiftText[d][s];
    if (!IsBlank(gifts)) {
      // The width is reckoned at 8 pixels a byte: 20 bytes at mouse position 600 reach 760, past
      // 750, so the text starts 64 pixels further left.
      const int32_t shift = 8 * static_cast<int32_t>(gifts.size()) + mx > 750 ? 64 : 0;
      Text(0, mx - shift, my - 16, 0xA800, 0xFFFF, 600, GBK("抽奖礼品：") + gifts);
    }
  }
  // Over the column left of the table, the hours of the slot in that row are shown.
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (Inside(x, y, 64, 121 + kSlotPitch * slot, 98, 163 + kSlotPitch * slot))
      Text(0, mx, my - 16, 0xA800, 0xFFE0, 80, SlotHours(slot));
  if (Inside(x, y, 102, 89, 674, 118)) Text(0, mx, my - 36, 0xA800, 0xFFE0, 120, GBK("游戏时间1日等于真实时间2小时"));
}

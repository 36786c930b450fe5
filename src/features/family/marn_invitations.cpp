// The answers to sent invitations (whom they reached, whom not) and a
// received invitation card.
#include <algorithm>

#include "base/file_log.h"
#include "features/family/marn_wedding_forms.h"
#include "features/family/marn_wedding_kit.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

using namespace wedding_kit;

namespace {

// Row r starts at 80 + 21 * r below the window's top, so row 2 is at 122. RowAt and Paint share
// these values, which keeps the click areas on the painted text.
constexpr int32_t kRowTop = 80, kRowHeight = 21;

}  // namespace

// -- The delivery list ------------------------------------------------------------------

TMarn_RcvInvit::TMarn_RcvInvit() = default;

TMarn_RcvInvit::~TMarn_RcvInvit() {
  if (vr_RcvInvit == this) vr_RcvInvit = nullptr;
}

// Reads names as a length byte followed by that many bytes, and gives them all the same result. It
// appends, keeping FInviteeList and FResultList equally long, since one index is used for both.
void TMarn_RcvInvit::AddNames(const std::string& Payload, const std::string& Result) {
  size_t at = 0;
  while (at < Payload.size()) {
    const size_t n = static_cast<uint8_t>(Payload[at]);
    // The loop condition makes the subtraction safe from wrapping below zero. A length of 0 adds
    // an empty name and still moves on by one byte; a length past the end stops the reading but
    // keeps the names before it.
    if (n > Payload.size() - at - 1) {
      WriteErrorLog("invitation results: a name runs past the end of the message");
      break;
    }
    FInviteeList.push_back(Payload.substr(at + 1, n));
    FResultList.push_back(Result);
    at += 1 + n;
  }
  // Counted from the list and not from this payload, so the total is right after several calls.
  FCount = static_cast<int32_t>(FInviteeList.size());
  FShownRows = std::min(FCount, kRows);
}

// Starts a new list from the top. AddFailed appends to it, so calling that first would lose the
// failed names here.
void TMarn_RcvInvit::ShowDelivered(const std::string& Payload) {
  FInviteeList.clear();
  FResultList.clear();
  FTopRow = 0;
  AddNames(Payload, GBK("成功"));
  UpdateThumb();
  SetVisible(true);
  TakeModality(*this);
}

void TMarn_RcvInvit::AddFailed(const std::string& Payload) {
  AddNames(Payload, GBK("失败"));
  UpdateThumb();
}

void TMarn_RcvInvit::Close() {
  // The global pointer is dropped before CloseForm, so it no longer leads to a window that is
  // closing.
  if (vr_RcvInvit == this) vr_RcvInvit = nullptr;
  FInviteeList.clear();
  FResultList.clear();
  CloseForm(*this);
}

// Returns the row on the screen, or -1, also for the 5-pixel gap between rows. Callers add FTopRow
// to get the list entry.
int32_t TMarn_RcvInvit::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t top = kRowTop + kRowHeight * r;
    if (x >= 10 && x < 224 && y >= top && y < top + 16) return r;
  }
  return -1;
}

void TMarn_RcvInvit::Draw() {
  DrawFrame();
  Text(2, Left + 22, Top + 15, 0, 0x07FF, 224, GBK("成功收到喜帖名单"));
  Text(0, Left + 64, Top + 50, 0, 0xFFE0, 32, GBK("姓名"));
}

void TMarn_RcvInvit::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t hovered = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t entry = FTopRow + r;
    // Near the end of the list FTopRow + r may pass the last entry; this stops before either list
    // is read out of range.
    if (entry < 0 || entry >= FCount) break;
    const auto e = static_cast<size_t>(entry);
    const int32_t y = Top + kRowTop + kRowHeight * r;
    const uint16_t back = r == hovered ? 0xF800 : 0;
    // The hover belongs to a screen row but the selection to a list entry, so the selected colour
    // moves with its name when the list scrolls.
    const uint16_t fore = r == hovered || entry == FSelected ? 0xFFE0 : 0xFFFF;
    Text(0, Left + 18, y, back, fore, 128, FInviteeList[e]);
    Text(0, Left + 170, y, back, fore, 48, FResultList[e]);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_RcvInvit::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (const int32_t row = RowAt(X, Y); row >= 0) FSelected = FTopRow + row;
}

// -- The invitation card ------------------------------------------------------------------

TMarn_ReadInvit::TMarn_ReadInvit() {
  Visible = 0;
  SetBounds(150, 110, 504, 261);
  Picture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "mag011s" : "mag011");
}

TMarn_ReadInvit::~TMarn_ReadInvit() {
  if (vr_ReadInvit == this) vr_ReadInvit = nullptr;
}

void TMarn_ReadInvit::SetWeddingTime(int32_t Time) {
  FMonthText = std::to_string(MonthOfTime(Time) + 1);
  FDayText = std::to_string(DayOfTime(Time));
  // The remainder within the day is divided by 24, giving the slot. The names are cleared next, so
  // the early return leaves no hours from an earlier time.
  const int32_t slot = Time % static_cast<int32_t>(kCalendarUnitsPerDay) / 24;
  FFirstHourName.clear();
  FLastHourName.clear();
  // A negative count has no slot of the day: no double-hours are shown.
  if (slot < 0 || slot > 3) {
    WriteErrorLog("invitation card: wedding time " + std::to_string(Time) + " has no time slot");
    return;
  }
  // A slot spans three double-hours and the card names its first and last: slot 2 takes entries 6
  // and 8, slot 3 takes 9 and 11.
  FFirstHourName = DoubleHourNames()[static_cast<size_t>(3 * slot)];
  FLastHourName = DoubleHourNames()[static_cast<size_t>(3 * slot + 2)];
}

// Fills the card from one record. A record too short to read is logged and closes the card; a
// record with neither time nor couple name means the wedding is over, so a notice is shown
// instead.
void TMarn_ReadInvit::ShowInvitation(const std::string& Record) {
  TMarn_WeddingRd rd;
  try {
    rd = TMarn_WeddingRd::Read(Record, 0);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(std::string("invitation card: ") + e.what());
    return Close();
  }
  SetWeddingTime(rd.Time);
  FCoupleName = rd.Name;
  // Gift ids are looked up only when a couple is named; otherwise FGiftNames keeps what it held.
  if (!FCoupleName.empty())
    for (size_t m = 0; m < FGiftNames.size(); ++m) FGiftNames[m] = WeddingGiftName(rd.GiftIds[m]);
  // Centres the name in 128 pixels at 8 a byte: 10 bytes give an offset of (128 - 80) / 2 = 24,
  // which Draw adds to the left edge of the field.
  FNameX = (128 - 8 * static_cast<int32_t>(FCoupleName.size())) / 2;
  if (rd.Time != 0 || !FCoupleName.empty()) {
    SetVisible(true);
    TakeModality(*this);
    return;
  }
  Notice(GBK("婚礼已经结束"));
  Close();
}

void TMarn_ReadInvit::Close() {
  if (vr_ReadInvit == this) vr_ReadInvit = nullptr;
  CloseForm(*this);
}

void TMarn_ReadInvit::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  Text(0, Left + 43 + FNameX, Top + 93, 0, 0xFFFF, 128, FCoupleName);
  Text(0, Left + 223, Top + 93, 0, 0xFFFF, 20, FMonthText);
  Text(0, Left + 270, Top + 93, 0, 0xFFFF, 20, FDayText);
  Text(0, Left + 322, Top + 93, 0, 0xFFFF, 20, FFirstHourName);
  Text(0, Left + 389, Top + 93, 0, 0xFFFF, 20, FLastHourName);
  Text(0, Left + 43, Top + 132, 0, 0xFFFF, 100, GBK("    京  "));
  Text(0, Left + 143, Top + 200, 0, 0xFFFF, 300, FGiftNames[0] + GBK("，") + FGiftNames[1] + GBK("，") + FGiftNames[2]);
}

void TMarn_ReadInvit::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // The position isn't looked at, so a click anywhere on the card closes it.
  Close();
}

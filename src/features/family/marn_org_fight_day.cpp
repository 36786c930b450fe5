/*
 * Shows the siege opening times of the headquarters and lets the player book one through a window
 * with a time pop-up. ShowTimes and ShowSchedule decode a message into members, then make their
 * window visible and modal. In the booking window a click stores a code in the pop-up's Id, the
 * next Draw copies the matching text into FChosenTime, and Book sends the code only when both are
 * set. The pop-up reads the bookings back through vr_SetOrgFightDay, so it tests that global
 * before use.
 */
#include "features/family/marn_org_fight_day.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/file_log.h"
#include "data/headquarters_names.h"
#include "features/family/marn_org_board.h"
#include "features/family/marn_org_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/org_manager.h"

namespace {

// The pop-up's first line differs from the table's first time.
const std::string& FightPopFirstLine() {
  static const std::string text = GBK("14:00?5:30");
  return text;
}

bool FightDayInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// "%-12s": the text padded on the right with blanks to 12 bytes.
std::string FightDayPad12(const std::string& Text) {
  return Text.size() >= 12 ? Text : Text + std::string(12 - Text.size(), ' ');
}

}  // namespace

// The returned reference stays valid for the rest of the program, because both the table and the
// empty string are static. Code 1 is entry 0.
const std::string& SiegeBookingTime(int32_t Code) {
  static const std::array<std::string, 5> times = {GBK("00:00°01:30"), GBK("16:00°17:30"), GBK("18:00°19:30"),
                                                   GBK("20:00°21:30"), GBK("22:00°23:30")};
  static const std::string none;
  return Code >= 1 && Code <= 5 ? times[static_cast<size_t>(Code - 1)] : none;
}

// ---------------------------------------------------------------------------
// The time pop-up

TMarn_OrgFightTimePop::TMarn_OrgFightTimePop() {
  Visible = 0;
  SetBounds(402, 280, 105, 109);
  Picture = WidgetCanvas().PictureId("org009");
  Id = -1;
}

int32_t TMarn_OrgFightTimePop::LineAt(int32_t X, int32_t Y, int32_t Right, int32_t Height) const {
  for (int32_t j = 0; j < 5; ++j) {
    const int32_t top = Top + 10 + 18 * j;
    if (FightDayInside(X, Y, Left + 4, top, Left + Right, top + Height)) return j;
  }
  return -1;
}

void TMarn_OrgFightTimePop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t line = LineAt(MenuHandler->FMouseX, MenuHandler->FMouseY, 98, 18);
  if (line < 0) return;
  // Returning before Id changes keeps an earlier pick when a booked line is clicked.
  if (vr_SetOrgFightDay && vr_SetOrgFightDay->IsTimeBooked(line)) return;
  Id = line + 1;
}

void TMarn_OrgFightTimePop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY, 96, 16);
  int32_t hintLine = -1;
  for (int32_t j = 0; j < 5; ++j) {
    const bool booked = vr_SetOrgFightDay && vr_SetOrgFightDay->IsTimeBooked(j);
    const bool over = j == hover;
    uint16_t back = 0, fore = 0x0841;
    // Booked is tested before hover, so a booked line stays red on its plain ground under the
    // mouse and gets the hint instead of the highlight.
    if (booked) {
      fore = 0xF800;
    } else if (over) {
      back = 0xF800;
      fore = 0x07E0;
    }
    if (over && booked && hintLine < 0) hintLine = j;
    canvas.DrawText(0, Left + 4, Top + 10 + 18 * j, 0, fore, back, 96, 15, FTimeLines[static_cast<size_t>(j)],
                    back == 0);
  }
  // Drawn after the loop so that no later line paints over the hint.
  if (hintLine >= 0 && vr_SetOrgFightDay)
    canvas.DrawText(0, Manager.FMouseX + 15, Manager.FMouseY, 0, 0xFFFF, 0x001F, 96, 15,
                    vr_SetOrgFightDay->BookedHint(hintLine), false);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// ---------------------------------------------------------------------------
// The booking window

TMarn_SetOrgFightDay::TMarn_SetOrgFightDay() {
  Visible = 0;
  SetBounds(290, 110, 238, 150);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("add007");
  FBoxPicture = canvas.PictureId("yes003");
  auto button = [&](const char* Name, int32_t X, int32_t Y, int32_t W) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = canvas.PictureId(Name);
    b->SetBounds(X, Y, W, 20);
    return b;
  };
  FOkButton = button("yes001", 60, 250, 48);
  FOkButton->OnClick = [this] { Book(); };
  FCancelButton = button("yes002", 145, 250, 48);
  FCancelButton->OnClick = [this] { Close(); };
  FDropButton = button("ivt005", 216, 151, 17);
  FDropButton->OnClick = [this] { OpenTimeChoice(); };
  // The pop-up is a form of its own, not a child, so this window must release it: Close queues it,
  // otherwise the destructor deletes it.
  FTimePop = new TMarn_OrgFightTimePop();
  if (MenuHandler) MenuHandler->RegisterForm(FTimePop);
}

TMarn_SetOrgFightDay::~TMarn_SetOrgFightDay() {
  if (vr_SetOrgFightDay == this) vr_SetOrgFightDay = nullptr;
  // Freed with the window unless Close queued it already.
  delete FTimePop;
}

std::string TMarn_SetOrgFightDay::DayText(int32_t DayNumber) {
  const platform::LocalTime t = platform::DecodeDateTime(static_cast<double>(DayNumber));
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d", t.year, t.month, t.day);
  return text;
}

void TMarn_SetOrgFightDay::ShowSchedule(const std::string& Data) {
  // The day number is stored low byte first: bytes 0x34, 0x12 give 0x1234, which is 4660. Shorter
  // data counts as day 0.
  const int32_t day = Data.size() >= 2 ? static_cast<uint8_t>(Data[0]) | (static_cast<uint8_t>(Data[1]) << 8) : 0;
  if (Data.size() < 2) WriteErrorLog("siege booking: the day number is missing");
  // Must be set before the loop, because FormatBooking puts FDateText into the text of the own
  // booking.
  FDateText = DayText(day);
  FBookedText.clear();
  const int32_t here = org_kit::CurrentHq();
  size_t at = 2;
  for (int32_t i = 1; i <= kBookings; ++i) {
    // A missing pair stays 0, 0 and overwrites the slot, so nothing of an earlier schedule
    // remains. Code 0 matches no line, since lines compare as 1 to 5.
    uint8_t code = 0, hq = 0;
    if (at + 1 < Data.size()) {
      code = static_cast<uint8_t>(Data[at]);
      hq = static_cast<uint8_t>(Data[at + 1]);
      at += 2;
    }
    FBookedCodes[static_cast<size_t>(i)] = code;
    FBookedHq[static_cast<size_t>(i)] = hq;
    // Only a booking for the headquarters the player is at, held by the player's own organisation,
    // fills FBookedText. If several match, the last one stands.
    if (hq != 0 && hq == here && org_kit::OwnOrgHoldsHq(hq)) FBookedText = FormatBooking(code);
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// Codes 6 to 10 reuse the five times without a date: code 8 gives twelve blanks and the time of
// code 3. The blanks keep the time in the same place as behind a padded date.
std::string TMarn_SetOrgFightDay::FormatBooking(int32_t Code) const {
  if (Code >= 1 && Code <= 5) return FightDayPad12(FDateText) + SiegeBookingTime(Code);
  if (Code >= 6 && Code <= 10) return std::string(12, ' ') + SiegeBookingTime(Code - 5);
  return std::string();
}

// Codes 6 to 10 match none of the five lines, so such a booking does not block its time in the
// pop-up.
bool TMarn_SetOrgFightDay::IsTimeBooked(int32_t Line) const {
  for (int32_t i = 1; i <= kBookings; ++i)
    if (FBookedCodes[static_cast<size_t>(i)] == Line + 1) return true;
  return false;
}

std::string TMarn_SetOrgFightDay::BookedHint(int32_t Line) const {
  std::string hint;
  for (int32_t i = 1; i <= kBookings; ++i)
    if (FBookedCodes[static_cast<size_t>(i)] == Line + 1)
      hint = HeadquartersNames(FBookedHq[static_cast<size_t>(i)]) + GBK("已预定");
  return hint;
}

void TMarn_SetOrgFightDay::FillTimes() {
  for (int32_t i = 0; i < 5; ++i) FTimePop->FTimeLines[static_cast<size_t>(i)] = SiegeBookingTime(i + 1);
  // Must follow the loop, which has just written the table's text to this line. Only the shown
  // text differs; picking it still gives code 1.
  FTimePop->FTimeLines[0] = FightPopFirstLine();
}

void TMarn_SetOrgFightDay::OpenTimeChoice() {
  FillTimes();
  FChosenTime.clear();
  // Without this reset the next Draw would copy the previous pick back into the FChosenTime just
  // cleared.
  FTimePop->Id = -1;
  FTimePop->PopupAt(402, 280);
}

// The code has to be sent before Close, which sets FTimePop to null. The window closes even when
// nothing was picked or there is no sender.
void TMarn_SetOrgFightDay::Book() {
  if (!FChosenTime.empty() && FTimePop->Id >= 1 && FTimePop->Id <= 5 && vr_MsgSender)
    vr_MsgSender->SendCommand148(10, 0, FTimePop->Id, std::string());
  Close();
}

void TMarn_SetOrgFightDay::Close() {
  if (vr_SetOrgFightDay == this) vr_SetOrgFightDay = nullptr;
  // Without a handler FTimePop keeps its pointer, and the destructor deletes the pop-up.
  if (!MenuHandler) return;
  if (FTimePop) {
    MenuHandler->QueueFree(FTimePop);
    // The queue owns the pop-up from here on; the null pointer keeps the destructor from deleting
    // it a second time.
    FTimePop = nullptr;
  }
  // Modality is ended only when this window holds it, so another modal form keeps its own.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters it after the frame.
  MenuHandler->QueueFree(this);
}

void TMarn_SetOrgFightDay::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(FBoxPicture, Left + 105, Top + 145, Rect(0, 0, 106, 32), true);
  // The second piece starts at 211, which is 105 + 106, right where the first one ends.
  canvas.DrawPictureRect(FBoxPicture, Left + 211, Top + 145, Rect(130, 0, 158, 32), true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, int32_t Wrap, const std::string& T) {
    canvas.DrawText(0, Left + X, Top + Y, 0, Fore, 0, Wrap, 18, T, true);
  };
  text(103, 15, 0x001F, 348, HeadquartersNames(org_kit::CurrentHq()));
  text(47, 35, 0x001F, 348, GBK("预定下次开放攻坛时间"));
  text(15, 65, 0xF800, 348, GBK("预定时间："));
  text(15, 105, 0x001F, 348, GBK("修改时间："));
  text(100, 65, 0x0841, 96, FBookedText);
  text(15, 153, 0x001F, 348, FDateText);
  // Drawing is what carries the pick over from the pop-up, so Book finds FChosenTime empty until a
  // Draw has run after the click. FTimePop is null once Close has queued it.
  if (FTimePop && FTimePop->Id >= 1 && FTimePop->Id <= 5)
    FChosenTime = FTimePop->FTimeLines[static_cast<size_t>(FTimePop->Id - 1)];
  text(115, 153, 0xFFFF, 348, FChosenTime);
  if (!FChosenTime.empty()) text(100, 105, 0x0841, 96, FightDayPad12(FDateText) + FChosenTime);
}

void TMarn_SetOrgFightDay::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// ---------------------------------------------------------------------------
// The siege time table

TMarn_ViewOrgFightDay::TMarn_ViewOrgFightDay() {
  FCloseButton = MakeAlfBoard(*this, [this] { Close(); });
}

TMarn_ViewOrgFightDay::~TMarn_ViewOrgFightDay() {
  if (vr_ViewOrgFightDay == this) vr_ViewOrgFightDay = nullptr;
}

std::string TMarn_ViewOrgFightDay::TimeText(double DateTime) {
  // The range is checked before decoding. An empty result makes Draw leave that headquarters out.
  if (DateTime == 0 || !platform::DateTimeInRange(DateTime)) return std::string();
  const platform::LocalTime t = platform::DecodeDateTime(DateTime);
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// The entry's position is the headquarters number; the first of its 9 bytes is skipped. A full
// table is 72 bytes. With 70 bytes the first seven entries are read and the eighth stays empty.
void TMarn_ViewOrgFightDay::ShowTimes(const std::string& Data) {
  size_t at = 0;
  for (size_t i = 1; i <= 8; ++i) {
    FTimes[i].clear();
    if (at + 9 > Data.size()) {
      if (at < Data.size()) WriteErrorLog("siege times: the table is cut short");
      // Moving to the end makes the remaining entries empty and logs a cut table once rather than
      // for each of them.
      at = Data.size();
      continue;
    }
    uint64_t bits = 0;
    for (size_t b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(static_cast<uint8_t>(Data[at + 1 + b])) << (8 * b);
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    // The eight bytes are joined low byte first, then copied bit for bit into the double; a cast
    // would convert the number instead.
    std::memcpy(&value, &bits, sizeof value);
    FTimes[i] = TimeText(value);
    at += 9;
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_ViewOrgFightDay::Close() {
  if (vr_ViewOrgFightDay == this) vr_ViewOrgFightDay = nullptr;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters it after the frame.
  MenuHandler->QueueFree(this);
}

void TMarn_ViewOrgFightDay::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, const std::string& T) {
    canvas.DrawText(0, Left + X, Top + Y, 0, Fore, 0, 300, 20, T, true);
  };
  text(80, 90, 0xFFE0, GBK("总  坛"));
  text(145, 90, 0xFFE0, GBK("组      织"));
  text(300, 90, 0xFFE0, GBK("开放攻坛时间"));
  text(80, 102, 0xFFE0, "------");
  text(145, 102, 0xFFE0, "----------");
  text(300, 102, 0xFFE0, "------------");
  int32_t row = 0;
  for (int32_t hq = 1; hq <= 8; ++hq) {
    const std::string& time = FTimes[static_cast<size_t>(hq)];
    if (time.empty()) continue;
    // The row advances only for headquarters with a time, so the table has no gaps: if only 2 and
    // 5 have one, they stand at y 127 and 152.
    const int32_t y = 127 + 25 * row++;
    text(80, y, 0xFFFF, HeadquartersNames(hq));
    // The holder is looked up at each drawing, so the name follows the organisation table while
    // the window is open.
    text(145, y, 0xFFFF, org_kit::OrgNameOrNone(org_kit::HqOwnerId(hq)));
    text(300, y, 0xFFFF, time);
  }
}

void TMarn_ViewOrgFightDay::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

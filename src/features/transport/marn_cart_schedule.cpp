/*
 * Builds and draws a timetable from small tables of arrival offsets, with a paged pop-up list for
 * picking the line. ShowForStation stores the station and fills the list; a pick goes through
 * ChooseEntry to ShowChosenDeparture or ShowCurrentLine, which fill FStopTexts and FTimeTexts as
 * parallel rows and then call ResetScroll. Draw reads those rows from TopRow on and marks the stop
 * at FHerePosition. The order of the list entries is a contract with ChooseEntry, which decodes a
 * pick by its index alone.
 */
#include "features/transport/marn_cart_schedule.h"

#include <algorithm>
#include <array>

#include "data/transport_names.h"
#include "features/transport/cart_lines.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Per position of the cart lines: the double-hours after the departure at
// which the vehicle reaches the stop, and the quarter within that double-hour.
struct TArrivals {
  std::array<uint8_t, 12> Offset;
  std::array<uint8_t, 12> Quarter;
};
constexpr TArrivals kArrivals[4] = {
    {{0, 0, 0, 0, 0, 1, 1, 1, 2, 2}, {0, 1, 2, 5, 6, 0, 2, 5, 0, 1}},
    {{0, 0, 0, 0, 1, 1, 1, 1, 2, 2}, {0, 1, 4, 7, 1, 3, 4, 6, 0, 2}},
    {{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 7}},
    {{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 7, 0, 1, 2, 4, 5, 6, 7}},
};

// Stations whose vehicle of line 3 or 4 comes in the double-hour after its
// departure: the one due there now left a double-hour earlier.
bool ReachedNextDoubleHour(int32_t Line, int32_t Station) {
  static constexpr uint8_t kLine3[] = {1, 9, 10, 13};
  static constexpr uint8_t kLine4[] = {3, 6, 7, 8, 11};
  if (Line == 3) return std::find(std::begin(kLine3), std::end(kLine3), Station) != std::end(kLine3);
  if (Line == 4) return std::find(std::begin(kLine4), std::end(kLine4), Station) != std::end(kLine4);
  return false;
}

const std::string& HourName(int32_t Hour) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return Hour >= 0 && Hour < 12 ? DoubleHourNames()[static_cast<size_t>(Hour)] : none;
}

int32_t GameHour() {
  // Without a scene the hour is 0, which ShowCurrentLine shows as double-hour 1.
  return vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
}

std::string StopText(int32_t Line, int32_t Position) {
  return std::to_string(Position) + "." + StopName(Line, Position - 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// The line list

TMarn_CartSchedulePop::TMarn_CartSchedulePop() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(90, 50, 140, 200);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("tolv001");
  FPageUpButton = MakeChild<Tvr_Button>(this);
  FPageUpButton->Picture = c.PictureId("scr001");
  FPageUpButton->SetBounds(Width - 17, 0, 17, 20);
  FPageUpButton->OnClick = [this] { PageUp(); };
  FPageDownButton = MakeChild<Tvr_Button>(this);
  FPageDownButton->Picture = c.PictureId("scr002");
  FPageDownButton->SetBounds(Width - 17, Height - 20, 17, 20);
  FPageDownButton->OnClick = [this] { PageDown(); };
}

void TMarn_CartSchedulePop::PageUp() {
  // FPage is an unsigned byte, so stepping below 0 would give 255.
  if (FPage > 0) --FPage;
}

void TMarn_CartSchedulePop::PageDown() {
  // Subtracting 1 keeps a full last page from being followed by an empty one: 20 entries end on
  // page 19 / 10 = 1. For an empty list -1 / 10 truncates to 0, so page 0 stays.
  if (FPage != (static_cast<int32_t>(FItems.size()) - 1) / kPageRows) ++FPage;
}

// A page past the end gives 0 rows, not a negative count. RowAt and Paint loop up to this number,
// which keeps row + 10 x page inside FItems.
int32_t TMarn_CartSchedulePop::RowsOnPage() const {
  return std::clamp(static_cast<int32_t>(FItems.size()) - kPageRows * FPage, 0, kPageRows);
}

TRect TMarn_CartSchedulePop::RowRect(int32_t Row) const {
  return Rect(Left + 5, Top + 10 + 18 * Row, Left + 100, Top + 26 + 18 * Row);
}

int32_t TMarn_CartSchedulePop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t row = 0; row < RowsOnPage(); ++row)
    if (RowRect(row).Contains(X, Y)) return row;
  return -1;
}

void TMarn_CartSchedulePop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t row = 0; row < RowsOnPage(); ++row) {
    const bool lit = row == hot;
    c.DrawText(0, Left + 5, Top + 10 + 18 * row, 0, lit ? 0x07E0 : 0x001F, lit ? 0xF800 : 0, 128, 15,
               FItems[static_cast<size_t>(row + kPageRows * FPage)], !lit);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_CartSchedulePop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t row = RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (row < 0) return;
  FChosen = row + kPageRows * FPage;
  if (OnChoose) OnChoose(FChosen);
}

// ---------------------------------------------------------------------------
// The timetable

TMarn_CartSchedule::TMarn_CartSchedule() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(290, 85, 260, 350);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add010");
  FFieldPicture = c.PictureId("yes003");
  TrackPicture = c.PictureId("scr004");
  VisibleRows = kShownRows;
  FDropButton = MakeChild<Tvr_Button>(this);
  FDropButton->Picture = c.PictureId("ivt005");
  FDropButton->SetBounds(200, 46, 17, 20);
  FDropButton->OnClick = [this] { FLinePop->PopupAt(Left + 94, Top + 73); };
  CloseButton->SetBounds(223, 5, 16, 16);
  UpButton->Picture = c.PictureId("scr007");
  UpButton->SetBounds(230, 140, 12, 12);
  DownButton->Picture = c.PictureId("scr008");
  DownButton->SetBounds(230, Height - 32, 12, 12);
  Thumb->Picture = c.PictureId("scr005");
  Thumb->SetBounds(231, 158, 10, 10);
  Thumb->SetMinPos(158);
  Thumb->SetMaxPos(Height - 50);
  FLinePop = new TMarn_CartSchedulePop();
  FLinePop->OnChoose = [this](int32_t Entry) { ChooseEntry(Entry); };
  if (MenuHandler) MenuHandler->RegisterForm(FLinePop);
}

TMarn_CartSchedule::~TMarn_CartSchedule() {
  if (vr_MarnCartSchedule == this) vr_MarnCartSchedule = nullptr;
  // Null once Close has queued the list, and the delete then does nothing.
  delete FLinePop;
}

void TMarn_CartSchedule::ShowForStation(int32_t Station) {
  FStationId = static_cast<uint8_t>(Station);
  FLinePop->FItems.clear();
  if (cart_lines::IsPort(Station)) {
    // Ferry timetables do not go through FillCartRows, so the position is set here: station 14 is
    // the first stop, another port the second.
    FHerePosition = Station == 14 ? 1 : 2;
    FLinePop->FItems = {LineName(5), LineName(6)};
    ShowCurrentLine(1);
  } else {
    for (int32_t line = 1; line <= 2; ++line)
      for (int32_t hour = 1; hour <= 9; ++hour) FLinePop->FItems.push_back(LineName(line) + "(" + HourName(hour) + ")");
    FLinePop->FItems.push_back(LineName(4));
    FLinePop->FItems.push_back(LineName(3));
  }
  ResetScroll();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_CartSchedule::FillCartRows(int32_t Line, int32_t Hour) {
  const TArrivals& arrivals = kArrivals[Line - 1];
  FStopTexts.clear();
  FTimeTexts.clear();
  for (int32_t k = 1; k <= cart_lines::LastPosition(Line); ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    FStopTexts.push_back(StopText(Line, k));
    FTimeTexts.push_back(GBK("约 ") + HourName(Hour + arrivals.Offset[i]) + GBK("时") + " " +
                         std::to_string(arrivals.Quarter[i]) + " " + GBK("刻"));
  }
  FHerePosition = static_cast<uint8_t>(cart_lines::PositionOnLine(Line, FStationId));
}

void TMarn_CartSchedule::ShowChosenDeparture(int32_t Entry) {
  if (Entry < 0 || Entry > 17) return;
  const int32_t line = Entry <= 8 ? 1 : 2;
  const int32_t hour = Entry <= 8 ? Entry + 1 : Entry - 8;
  FTitle = LineShortName(line) + "(" + HourName(hour) + ")";
  FNote = GBK("(每日的丑时到酉时，每隔一个时辰发一班车)");
  FillCartRows(line, hour);
  ResetScroll();
  FShownLine = static_cast<uint8_t>(line);
}

void TMarn_CartSchedule::ShowCurrentLine(int32_t Choice) {
  const bool port = cart_lines::IsPort(FStationId);
  int32_t line = 0;
  if (port && (Choice == 1 || Choice == 2)) line = Choice + 4;
  if (!port && Choice == 3) line = 4;
  if (!port && Choice == 4) line = 3;
  // A choice that fits no line leaves the shown timetable as it was.
  if (line == 0) return;
  FShownLine = static_cast<uint8_t>(line);
  FTitle = LineName(line);
  int32_t d = GameHour();
  if (line <= 4) {
    // The step back comes before the range check below: at a listed station hour 11 becomes 10 and
    // is shown as such, elsewhere it falls back to 1. Hour 1 becomes 0 there and shows as 1 again.
    if (d > 0 && ReachedNextDoubleHour(line, FStationId)) --d;
    FNote = GBK("(每日的丑时到戌时，每隔一个时辰发一班车)");
    FillCartRows(line, d == 0 || d > 10 ? 1 : d);
  } else {
    // Hours 0 and 11 show the sailings of hour 1. Hour 10 lists a single quarter for each stop,
    // the other hours two.
    const int32_t shown = d == 0 || d == 11 ? 1 : d;
    const std::string home = shown == 10 ? "0" : "0,4";
    const std::string island = shown == 10 ? "3" : line == 5 ? "3,6" : "3,7";
    FNote = GBK("(每日的丑时到戌时，每隔半个时辰发一艘船)");
    const std::string at = GBK("约 ") + HourName(shown) + GBK("时");
    FStopTexts = {StopText(line, 1), StopText(line, 2)};
    FTimeTexts = {at + home + GBK("刻"), at + island + GBK("刻")};
  }
  ResetScroll();
}

// Has to run after the stop texts change, because ItemCount comes from them: ten stops show seven
// rows, a ferry's two show two. The thumb is updated last, once TopRow and ItemCount hold their
// new values.
void TMarn_CartSchedule::ResetScroll() {
  TopRow = 0;
  ItemCount = static_cast<int32_t>(FStopTexts.size());
  FShownRows = std::min(ItemCount, kShownRows);
  UpdateThumb();
}

void TMarn_CartSchedule::ChooseEntry(int32_t Entry) {
  if (cart_lines::IsPort(FStationId))
    ShowCurrentLine(Entry + 1);
  else if (Entry <= 17)
    ShowChosenDeparture(Entry);
  else
    ShowCurrentLine(Entry - 15);
}

void TMarn_CartSchedule::Close() {
  if (vr_MarnCartSchedule == this) vr_MarnCartSchedule = nullptr;
  if (!MenuHandler) return;
  if (FLinePop) MenuHandler->QueueFree(FLinePop);
  // The free queue has the list now; clearing the pointer keeps the destructor from deleting it a
  // second time.
  FLinePop = nullptr;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->QueueFree(this);
}

void TMarn_CartSchedule::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 165, Rect(0, 0, 10, 40), true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 205, Rect(0, 180, 10, 296), true);
  // The field is joined from two parts of one picture: 106 columns at 90, then those from 124 on
  // at 196, leaving out the columns between.
  c.DrawPictureRect(FFieldPicture, Left + 90, Top + 48, Rect(0, 0, 106, 32), true);
  c.DrawPictureRect(FFieldPicture, Left + 196, Top + 48, Rect(124, 0, 158, 32), true);
  c.DrawText(2, Left + 64, Top + 15, 0, 0xFFE0, 0, 300, 20,
             cart_lines::IsPort(FStationId) ? GBK("渡轮时刻表") : GBK("马车时刻表"), true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, int32_t Wrap, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Fore, 0, Wrap, 20, T, true);
  };
  text(20, 56, 0xFFE0, 300, GBK("查询路线"));
  text(101, 56, 0x07FF, 240, FTitle);
  text(15, 85, 0xFFFF, 240, FNote);
  if (FShownLine != 0) text(145, 130, 0xFFE0, 300, GBK("到站时间"));
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t r = i + TopRow;
    if (r < 0 || static_cast<size_t>(r) >= FStopTexts.size() || static_cast<size_t>(r) >= FTimeTexts.size()) break;
    // FHerePosition counts from 1 and r from 0. Comparing r, not i, lets the red mark scroll with
    // its stop.
    const uint16_t colour = FHerePosition != 0 && FHerePosition == r + 1 ? 0xF800 : 0x07FF;
    text(15, 160 + 25 * i, colour, 300, FStopTexts[static_cast<size_t>(r)]);
    text(135, 160 + 25 * i, colour, 300, FTimeTexts[static_cast<size_t>(r)]);
  }
}

void TMarn_CartSchedule::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

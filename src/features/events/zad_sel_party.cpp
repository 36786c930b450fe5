/*
 * Draws the seat table of one cross-server game and turns clicks on it into request messages that
 * begin with byte 0x31. ShowWindow fixes the entry number and the owner flag, on which the click
 * handlers and the drawing depend. Camps, confirmations and man ids are read live from the shared
 * game table, while names, scores and the closed flag come from the window's own seat records, so
 * both must be kept up to date. A click changes neither of them; it only queues a request. Draw
 * and the hit tests use the same fixed offsets from the window's corner and have to be moved
 * together.
 */
#include "features/events/zad_sel_party.h"

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "features/events/event_window_kit.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace zad_sel_party_detail {

constexpr int32_t kTableFont16 = 0;
constexpr uint16_t kTableBlue = 0x001F, kTableGreen = 0x07E0, kTableRed = 0xF800, kTableOrange = 0xFC00;
constexpr uint16_t kTableYellow = 0xFFE0, kTableWhite = 0xFFFF;
constexpr int32_t kRows = 8;
constexpr int32_t kRightOffset = 237;  // the right column's camp square lies this far right

void TableSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

std::string TableByte(int32_t V) {
  return std::string(1, static_cast<char>(V & 0xFF));
}

// The seat of row R (0..7) in the left or right column.
int32_t SeatOfRow(int32_t R, bool Right) {
  // Row 2 is seat 3 on the left and seat 11 on the right.
  return Right ? R + 9 : R + 1;
}

// Right and bottom edges are outside, so a box at 60 of height 23 covers 60 to 82.
bool InBox(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// The seat whose box of the given size holds the window point (row r's boxes
// at y Top + 40r, at x LeftX in the left column, RightX in the right one): the
// last such box, 0 when none does.
int32_t SeatBoxAt(int32_t X, int32_t Y, int32_t LeftX, int32_t RightX, int32_t Top, int32_t W, int32_t H) {
  int32_t seat = 0;
  // The scan runs on after a hit. With the box sizes used here, at most 35 high on a 40 pitch, no
  // two boxes overlap, so at most one seat matches.
  for (int32_t r = 0; r < kRows; ++r)
    for (bool right : {false, true}) {
      const int32_t left = right ? RightX : LeftX;
      if (InBox(X, Y, left, Top + 40 * r, left + W, Top + H + 40 * r)) seat = SeatOfRow(r, right);
    }
  return seat;
}

}  // namespace zad_sel_party_detail

using namespace zad_sel_party_detail;

TSivo_ZADSelParty::TSivo_ZADSelParty() {
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("cser_1");
  FBoxes = canvas.PictureId("cser_4");
  FCampSquare = canvas.PictureId("cser_8");
  FCamp1 = canvas.PictureId("color_b1");
  FCamp2 = canvas.PictureId("color_y2");
  FBar = canvas.PictureId("cser_6");
  FOwnSeat = canvas.PictureId("wcsel_r");
  FHoverSeat = canvas.PictureId("wcsel_b");
  FClosedSeat = canvas.PictureId("wcsel_c");
  FUnconfirmed = canvas.PictureId("ash009");
  FConfirmed = canvas.PictureId("ash010");
  const bool simplified = IsSimplifiedChinese(false);
  // The start button lies under the leave button until the owner's layout
  // moves them apart.
  FStartButton = AddEventButton(this, simplified ? "cser_20" : "cser_12", 310, 390, 95, 32, [this] { StartClick(); });
  FLeaveButton = AddEventButton(this, simplified ? "cser_17" : "cser_11", 310, 390, 95, 32, [this] { LeaveClick(); });
  FMapSizeButton = AddEventButton(this, "cser_7", 96, 398, 18, 18, [this] { MapSizeClick(); });
}

// The global is cleared only if it still points at this window, so destroying an old window cannot
// drop a newer one.
TSivo_ZADSelParty::~TSivo_ZADSelParty() {
  if (vr_ZADSelParty == this) vr_ZADSelParty = nullptr;
}

// Returns 0 when there is no own man. Empty seats also carry man id 0, so callers must rule out 0
// before comparing, or an empty seat would pass for the player's own.
int32_t TSivo_ZADSelParty::OwnId() const {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// The pointer leads into the shared table, so changes there are seen at the next call. Callers
// fetch it anew each time and must handle nullptr.
ZADGameEntry* TSivo_ZADSelParty::Entry() const {
  if (FEntryNo < 1 || FEntryNo > kZADGames) return nullptr;
  return &ZADGameTable[static_cast<size_t>(FEntryNo - 1)];
}

void TSivo_ZADSelParty::ShowWindow() {
  // The number must be set before Entry() is called, which looks the game up by it.
  FEntryNo = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FWCGTableIndex : 0;
  const ZADGameEntry* e = Entry();
  if (e && e->FGameId != 0 && e->FGameId == OwnId()) {
    FOwner = true;
    // The two buttons now cover x 240 to 334 and 365 to 459, so both can be reached.
    FStartButton->SetBounds(240, 390, 95, 32);
    FLeaveButton->SetBounds(365, 390, 95, 32);
  }
  if (MenuHandler) MenuHandler->SetFocus(this);
}

TSivo_ZADSelParty::TSeatRecord& TSivo_ZADSelParty::SeatRecord(int32_t S) {
  vd::CheckIndex(S, 1, kSeats);
  return FSeatRecords[static_cast<size_t>(S - 1)];
}

// When the man is not found the record keeps what it held. Closed is not touched here;
// RefreshSeats copies it separately.
void TSivo_ZADSelParty::FillSeatRecord(int32_t S, int32_t ManId) {
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(ManId)) : nullptr;
  if (!man) return;
  TSeatRecord& rec = SeatRecord(S);
  rec.Name = man->GetName();
  rec.Wins = man->FWCGWins;
  rec.Losses = man->FWCGLosses;
  rec.Rank = man->FWCGRank;
  Tvr_StageCtrl::CutNamePrefix(man->FNamePrefix, rec.Prefix);
}

void TSivo_ZADSelParty::RefreshSeats() {
  const ZADGameEntry* e = Entry();
  if (!e) return;
  for (int32_t s = 1; s <= kSeats; ++s) {
    const ZADSeat& seat = e->Seat(s);
    // Empty seats and men who cannot be found are skipped, so their records, including Closed,
    // stay as they were.
    if (seat.FManId == 0 || !vr_Mans || vr_Mans->IndexOfId(seat.FManId) == -1) continue;
    FillSeatRecord(s, seat.FManId);
    SeatRecord(s).Closed = seat.FClosed;
  }
  FMode = e->FMode;
}

void TSivo_ZADSelParty::CloseWindow() {
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_ZADSelParty, this);
}

void TSivo_ZADSelParty::SendSetMode(uint8_t Mode) {
  TableSend(std::string{0x31, 0x26} + TableByte(Mode));
}

// The owner's request names no seat. Any other player sends the number of the seat holding his id,
// and nothing is sent if he is found in none.
void TSivo_ZADSelParty::LeaveClick() {
  if (FOwner) {
    TableSend(std::string{0x31, 0x28});
    return;
  }
  const ZADGameEntry* e = Entry();
  const int32_t own = OwnId();
  if (!e || own == 0) return;
  for (int32_t s = 1; s <= kSeats; ++s)
    if (e->Seat(s).FManId == own) {
      TableSend(std::string{0x31, 0x22} + TableByte(s));
      return;
    }
}

// Counts the camps over the occupied seats and sends the start request only when both camps have a
// player and everyone seated has confirmed. A seated man with neither camp adds to no count but
// must still confirm.
void TSivo_ZADSelParty::StartClick() {
  const ZADGameEntry* e = Entry();
  if (!FOwner || !e) return;
  int32_t camp1 = 0, camp2 = 0;
  bool unconfirmed = false;
  for (const ZADSeat& seat : e->FSeats) {
    if (seat.FManId == 0) continue;
    if (seat.FCamp == 1) ++camp1;
    if (seat.FCamp == 2) ++camp2;
    if (seat.FConfirmed == 0) unconfirmed = true;
  }
  // Camp one is reported missing only when camp two has players; with both empty the notice below
  // about camp two appears instead.
  if (camp2 > 0 && camp1 == 0) {
    vd::RaiseNotice(GBK("《阵营一》尚未有玩家加入.."), 0);
    return;
  }
  if (camp2 == 0) {
    vd::RaiseNotice(GBK("《阵营二》尚未有玩家加入.."), 0);
    return;
  }
  if (unconfirmed) {
    vd::RaiseNotice(GBK("尚有人未确认,无法开启战役"), 0);
    return;
  }
  TableSend(std::string{0x31, 0x29});
}

// Steps the units digit through 0, 1, 2 and back to 0 while keeping the added 10: mode 1 becomes
// 2, and mode 12 has size 2, wraps to 0 and is sent as 10.
void TSivo_ZADSelParty::MapSizeClick() {
  const ZADGameEntry* e = Entry();
  if (!FOwner || !e) return;
  const bool exempt = e->FMode >= 10;
  const int32_t size = exempt ? e->FMode % 10 : e->FMode;
  const int32_t next = size + 1 > 2 ? 0 : size + 1;
  SendSetMode(static_cast<uint8_t>(next + (exempt ? 10 : 0)));
}

int32_t TSivo_ZADSelParty::CampSquareAt(int32_t X, int32_t Y) {
  // Seat 10 is row 1 on the right, so its square covers x 450 to 472 and y 100 to 122.
  return SeatBoxAt(X, Y, 213, 450, 60, 23, 23);
}

int32_t TSivo_ZADSelParty::ConfirmBoxAt(int32_t X, int32_t Y) {
  return SeatBoxAt(X, Y, 27, 264, 58, 19, 19);
}

int32_t TSivo_ZADSelParty::NameBoxAt(int32_t X, int32_t Y) {
  return SeatBoxAt(X, Y, 54, 291, 55, 150, 35);
}

// Hit tests work in window coordinates, so the corner is subtracted first. The tests are
// independent ifs, not a chain, and the requests go out in the order written.
void TSivo_ZADSelParty::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ZADGameEntry* e = Entry();
  if (!e) return;
  const int32_t x = X - Left, y = Y - Top, own = OwnId();
  if (const int32_t s = CampSquareAt(x, y); s != 0) {
    const ZADSeat& seat = e->Seat(s);
    // The player's own square asks for the other camp: from 1 to 2, and from 2 or no camp to 1.
    if (own != 0 && seat.FManId == own)
      TableSend(std::string{0x31, 0x23} + TableByte(seat.FCamp == 1 ? 2 : 1) + TableByte(s));
    // Seat 1 is left out, so the owner cannot close or empty it from here. For the others the
    // window's Closed flag is tested first, then whether a man sits there.
    if (FOwner && s >= 2) {
      if (SeatRecord(s).Closed == 0) {
        if (seat.FManId != 0) {
          std::string request{0x31, 0x25};
          const auto id = static_cast<uint32_t>(seat.FManId);
          // The man id goes out lowest byte first, so 0x01020304 is sent as 04 03 02 01, followed
          // by the seat number.
          for (int i = 0; i < 4; ++i) request.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
          TableSend(request + TableByte(s));
        } else {
          TableSend(std::string{0x31, 0x24, 0x02} + TableByte(s));
        }
      } else {
        TableSend(std::string{0x31, 0x24, 0x01} + TableByte(s));
      }
    }
  }
  // Only the player's own box reacts: 0x2C is sent while he is unconfirmed, 0x2D to take the
  // confirmation back.
  if (const int32_t s = ConfirmBoxAt(x, y); s != 0 && own != 0 && e->Seat(s).FManId == own)
    TableSend(std::string{0x31, static_cast<char>(e->Seat(s).FConfirmed == 0 ? 0x2C : 0x2D)} + TableByte(s));
  // Toggles the exemption and keeps the map size: mode 2 becomes 12, and 12 becomes 2.
  if (FOwner && InBox(x, y, 138, 408, 234, 424))
    SendSetMode(static_cast<uint8_t>(e->FMode >= 10 ? e->FMode - 10 : e->FMode + 10));
}

// S is not checked here and must be 1 to 16; DrawHover calls this only after NameBoxAt has
// returned a seat.
std::string TSivo_ZADSelParty::SeatTooltip(int32_t S) const {
  const TSeatRecord& rec = FSeatRecords[static_cast<size_t>(S - 1)];
  return GBK("『") + rec.Prefix + "  " + GBK("胜") + "_" + std::to_string(rec.Wins) + " " + GBK("败") + "_" +
         std::to_string(rec.Losses) + " " + GBK("名次：") + std::to_string(rec.Rank) + GBK("』");
}

std::string TSivo_ZADSelParty::StateText() const {
  return FMode >= 10 ? GBK("『状态免除』") : GBK("『一般状态』");
}

void TSivo_ZADSelParty::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t L = Left, T = Top;
  // A back colour of 0 also switches on DrawText's last argument, so this helper cannot pass
  // colour 0 with that argument off. DrawHover calls DrawText directly for that reason's
  // counterpart: coloured backs with the argument false.
  auto text = [&](int32_t x, int32_t y, uint8_t style, uint16_t fore, uint16_t back, int32_t wrap, int32_t line,
                  const std::string& t) {
    canvas.DrawText(kTableFont16, L + x, T + y, style, fore, back, wrap, line, t, back == 0);
  };
  canvas.DrawPicture(Picture, L, T, false);
  canvas.DrawPicture(FBar, L + 32, T + 396, true);
  for (int32_t x : {96, 337}) text(x, 30, 1, kTableGreen, 0, 192, 18, GBK("玩家名称"));
  for (int32_t x : {206, 447}) text(x, 30, 1, kTableGreen, 0, 192, 18, GBK("阵营"));
  for (int32_t x : {30, 265}) {
    text(x, 17, 1, kTableYellow, 0, 192, 18, GBK("确"));
    text(x, 38, 1, kTableYellow, 0, 192, 18, GBK("认"));
  }
  const ZADGameEntry* e = Entry();
  const int32_t own = OwnId();
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t y0 = 55 + 40 * r;
    canvas.DrawPictureRect(FBoxes, L + 54, T + y0, Rect(0, 0, 120, 35), true);
    canvas.DrawPictureRect(FBoxes, L + 291, T + y0, Rect(0, 0, 120, 35), true);
    // The second piece starts at 145, inside the first one, which spans 54 to 173, so it must be
    // drawn after it. Names follow later and lie over both.
    canvas.DrawPictureRect(FBoxes, L + 145, T + y0, Rect(120, 0, 180, 35), true);
    canvas.DrawPictureRect(FBoxes, L + 382, T + y0, Rect(120, 0, 180, 35), true);
    for (bool right : {false, true}) {
      const int32_t s = SeatOfRow(r, right);
      const int32_t dx = right ? kRightOffset : 0;
      canvas.DrawPicture(FCampSquare, L + 213 + dx, T + 60 + 40 * r, true);
      // Without an entry the seats show no camp and count as unconfirmed, but names already in the
      // records are still drawn.
      const ZADSeat* seat = e ? &e->Seat(s) : nullptr;
      if (seat && seat->FManId != 0) {
        const int32_t camp = seat->FCamp == 1 ? FCamp1 : seat->FCamp == 2 ? FCamp2 : -1;
        canvas.DrawPicture(camp, L + 215 + dx, T + 62 + 40 * r, true);
      }
      const bool confirmed = seat && seat->FConfirmed != 0;
      canvas.DrawPicture(confirmed ? FConfirmed : FUnconfirmed, L + (right ? 266 : 29), T + 60 + 40 * r, true);
      const TSeatRecord& rec = FSeatRecords[static_cast<size_t>(s - 1)];
      if (!rec.Name.empty()) {
        // The highlight comes before the name, which would otherwise be covered.
        if (seat && own != 0 && seat->FManId == own) canvas.DrawPicture(FOwnSeat, L + (right ? 291 : 54), T + y0, true);
        text(right ? 304 : 64, 66 + 40 * r, 0, kTableWhite, 0, 350, 20, rec.Name);
      }
      if (rec.Closed != 0) {
        canvas.DrawPicture(FClosedSeat, L + (right ? 296 : 59), T + 60 + 40 * r, true);
        text(right ? 448 : 210, 64 + 40 * r, 0, kTableGreen, 0, 192, 18, GBK("关闭"));
      }
    }
  }
  text(25, 375, 0, kTableWhite, 0, 400, 18, GBK("《 ◎确认选择；■选择阵营 》"));
  static const std::string kSizes[] = {GBK("地图:大"), GBK("地图:中"), GBK("地图:小")};
  const int32_t size = FMode % 10;
  // The test also guards the array index: a units digit above 2 draws no size text.
  if (size <= 2) text(40, 408, 1, kTableYellow, 0, 120, 18, kSizes[size]);
  if (FMode >= 10)
    text(138, 408, 0, kTableYellow, 0, 192, 18, StateText());
  else
    text(138, 408, 0, kTableBlue, kTableGreen, 192, 18, StateText());
  if (FOwner) text(254, 375, 0, kTableOrange, 0, 300, 18, GBK("※点选其他■即关闭该阵营栏位"));
}

void TSivo_ZADSelParty::DrawHover(int32_t MX, int32_t MY) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = MX - Left, y = MY - Top;
  const ZADGameEntry* e = Entry();
  const int32_t own = OwnId();
  if (const int32_t s = NameBoxAt(x, y); s != 0 && !FSeatRecords[static_cast<size_t>(s - 1)].Name.empty()) {
    const bool right = s >= 9;
    // Turns the seat back into its row: seat 11 gives (11 - 1) % 8 = 2, so y0 is 135, as in Draw.
    const int32_t y0 = 55 + 40 * ((s - 1) % kRows);
    const bool ownSeat = e && own != 0 && e->Seat(s).FManId == own;
    // The own seat already has its highlight from Draw.
    if (!ownSeat) canvas.DrawPicture(FHoverSeat, Left + (right ? 291 : 54), Top + y0, true);
    canvas.DrawText(kTableFont16, Left + (right ? 200 : 154), Top + y0, 0, kTableBlue,
                    right ? kTableWhite : kTableGreen, 200, 16, SeatTooltip(s), false);
  }
  if (const int32_t s = ConfirmBoxAt(x, y); s != 0 && e && e->Seat(s).FManId != 0) {
    const bool confirmed = e->Seat(s).FConfirmed != 0;
    const int32_t r = (s - 1) % kRows;
    canvas.DrawText(kTableFont16, Left + (s >= 9 ? 259 : 22), Top + 70 + 40 * r, 0, 0,
                    confirmed ? kTableYellow : kTableRed, 200, 16, confirmed ? GBK("已确认") : GBK("未确认"), false);
  }
  if (FOwner && InBox(x, y, 138, 408, 234, 424))
    canvas.DrawText(kTableFont16, Left + 138, Top + 408, 0, 0, kTableRed, 192, 18, StateText(), false);
}

void TSivo_ZADSelParty::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Hover marks come after Draw so that they lie over the table, and before the base form's
  // painting.
  DrawHover(Manager.FMouseX, Manager.FMouseY);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// The game-hall lobby on screen: the page of tables with the seated
// figures, the detail box of the hovered table, the own table's panel, the
// people list, the buttons and the mouse; and the cursor the hall command
// put aside, restored when the hall ends.
#include <algorithm>

#include "base/settings.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/control/secret_editing.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace {

constexpr uint16_t kHallDark = 0x0841;
constexpr uint16_t kHallYellow = 0xFFE0;
constexpr uint16_t kHallWhite = 0xFFFF;
constexpr uint16_t kHallBlue = 0x001F;
constexpr uint16_t kHallGreen = 0x07E0;
constexpr uint16_t kHallRed = 0xF800;
constexpr int32_t kHallFigureSize = 26;

// Gives 0 until the own man is known. Empty seats also hold 0, so a caller must rule out 0 before
// comparing the result with a seat.
int32_t HallOwnId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// A Back of 0 means no background at all: the last argument then lets the picture show through, so
// black cannot be asked for as a back colour.
void HallText(int32_t X, int32_t Y, int32_t Fore, const std::string& Text, int32_t Wrap = 200, int32_t Back = 0) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, Back, Wrap, 20, Text, Back == 0);
}

bool HallInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X <= R && Y >= T && Y <= B;
}

Tvr_Button* HallButton(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

}  // namespace

TMarn_Casino::TMarn_Casino() {
  Visible = 0;
  // The lobby's parts are placed from its own corner, not from a frame.
  SetBorder(0);
  SetBounds(263, 0, 538, 507);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  CloseButton->SetBounds(479, 20, 16, 16);
  CloseButton->KeepsWindow = 1;
  UpButton->Picture = canvas.PictureId("cwugon22");
  UpButton->SetBounds(475, 317, 15, 15);
  DownButton->Picture = canvas.PictureId("cwugon23");
  DownButton->SetBounds(475, 434, 15, 15);
  Thumb->Picture = canvas.PictureId("cwugon24");
  Thumb->SetBounds(476, 317, 13, 13);
  Thumb->SetMaxPos(418);
  Thumb->SetMinPos(335);
  VisibleRows = 0;

  FBackPicture = canvas.PictureId("amuse01");
  FTablePicture = canvas.PictureId("amuse02");
  FHoverPicture = canvas.PictureId("amuse11");
  FMarkerPicture = canvas.PictureId("amuse23");
  FDetailPicture = canvas.PictureId("add013");
  FTrackPicture = canvas.PictureId("cwugon21");
  // Portrait codes 1 to 4 use amuse17 to amuse20; codes 128 to 132 in the next loop use amuse12 to
  // amuse16. DrawFigures relies on this order.
  for (size_t i = 0; i < FFigurePictures.size(); ++i)
    FFigurePictures[i] = canvas.PictureId("amuse" + std::to_string(17 + i));
  for (size_t i = 0; i < FFigurePictures2.size(); ++i)
    FFigurePictures2[i] = canvas.PictureId("amuse" + std::to_string(12 + i));
  FJoinPicture = canvas.PictureId("amuse04");
  FJoinBlinkPicture = canvas.PictureId("amuse05");
  const bool simplified = IsSimplifiedChinese(false);
  FStartPicture = canvas.PictureId(simplified ? "amuse09" : "amuse07");
  FStartBlinkPicture = canvas.PictureId(simplified ? "amuse10" : "amuse08");

  FPrevButton = HallButton(this, "cwugon8", 495, 109, 21, 31);
  FPrevButton->OnClick = [this] { PrevPage(); };
  FNextButton = HallButton(this, "cwugon9", 495, 186, 21, 31);
  FNextButton->OnClick = [this] { NextPage(); };
  FJoinButton = HallButton(this, "amuse04", 54, 428, 48, 20);
  FJoinButton->OnClick = [this] { JoinClick(); };
  FLeaveButton = HallButton(this, "amuse06", 122, 428, 48, 20);
  FLeaveButton->OnClick = [this] { LeaveClick(); };
  FStartButton = HallButton(this, "amuse09", 190, 428, 48, 20);
  FStartButton->Picture = FStartPicture;
  FStartButton->OnClick = [this] { StartClick(); };

  // The four seats of the first table; each column adds 117 and each row 136. Position 6 is p = 5,
  // so column 1 and row 1, and its first seat lies at (50 + 117, 79 + 136) = (167, 215).
  static constexpr std::array<TPoint, 4> seatBase = {TPoint{50, 79}, TPoint{111, 98}, TPoint{92, 65}, TPoint{67, 112}};
  for (int32_t p = 0; p < kTablesPerPage; ++p) {
    const int32_t c = p % 4, r = p / 4;
    for (size_t s = 0; s < 4; ++s)
      FSeatPoints[static_cast<size_t>(p)][s] = TPoint{seatBase[s].X + 117 * c, seatBase[s].Y + 136 * r};
  }
}

// The password is overwritten here, whatever path ends the lobby, and the global is emptied only
// when it still points to this object.
TMarn_Casino::~TMarn_Casino() {
  SecureClear(FPassword);
  if (vr_Casino == this) vr_Casino = nullptr;
}

// -- Buttons -----------------------------------------------------------------------------------------

void TMarn_Casino::PrevPage() {
  if (FPage <= 1) return;
  --FPage;
  // The records of the new page are emptied before RefreshPage copies them into the slots, so old
  // tables do not show while the server's list is on its way. Page 2 covers the numbers 9 to 16.
  for (int32_t pos = 1; pos <= kTablesPerPage; ++pos) Table((FPage - 1) * kTablesPerPage + pos) = TMarn_TableRd{};
  RefreshPage();
  SendHall(22, HallFields({FGameKind, FPage}));
  FPeopleSel = -1;
}

void TMarn_Casino::NextPage() {
  if (FPage >= FTableCount / kTablesPerPage) return;
  ++FPage;
  for (int32_t pos = 1; pos <= kTablesPerPage; ++pos) Table((FPage - 1) * kTablesPerPage + pos) = TMarn_TableRd{};
  RefreshPage();
  SendHall(22, HallFields({FGameKind, FPage}));
  FPeopleSel = -1;
}

// Reads the status at the moment of the click on the button, because server messages may have
// changed the record since the table was chosen. Whether joining is offered at all is decided in
// LeftButtonDown.
void TMarn_Casino::JoinClick() {
  if (!FJoinAllowed || FOwnTable == 0) return;
  const uint8_t no = FOwnTable;
  switch (Table(no).Status) {
    case 3: {
      if (!vr_TextInputForm) return;
      // The answer can come after the lobby has closed, so the callback holds no pointer to it and
      // looks up vr_Casino again; the masked box is wiped whatever the answer was.
      vr_TextInputForm->AskText(GBK("请输入该桌通行密码"), [](bool OK, const std::string& Text) {
        if (vr_Casino) vr_Casino->JoinWithPassword(OK, Text);
        if (vr_TextInputForm && vr_TextInputForm->MaskedEdit) vd::WipeEditor(*vr_TextInputForm->MaskedEdit);
      });
      // The password is typed into the masked box, one '*' a byte.
      // Focusing shows the prompt with both boxes: the plain one is hidden after.
      if (vr_TextInputForm->Edit && vr_TextInputForm->MaskedEdit) {
        vd::ReserveSecretRoom(*vr_TextInputForm->MaskedEdit);
        if (MenuHandler) MenuHandler->SetFocus(vr_TextInputForm->MaskedEdit);
        vr_TextInputForm->Edit->SetVisible(false);
        vr_TextInputForm->MaskedEdit->SetVisible(true);
      }
      return;
    }
    case 2:
      SendHall(26, HallFields({FGameKind, no}));
      FIdle = 0;
      FJoinedTable = no;
      return;
    case 1:
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("开桌设定中..."), 0);
      return;
    default:
      return;
  }
}

// FOwnTable is tested again because it may have been emptied while the prompt was open. The
// password takes exactly six bytes after the game and table: four letters go out with two blanks
// behind them, a longer text is cut. The packed copy is wiped once it is sent.
void TMarn_Casino::JoinWithPassword(bool OK, const std::string& Text) {
  if (!OK || FOwnTable == 0) return;
  std::string fields = HallFields({FGameKind, FOwnTable});
  const size_t start = fields.size();
  fields.append(Text, 0, vd::GbkCutPoint(Text, 6));
  fields.resize(start + 6, ' ');
  SendHall(26, fields);
  SecureClear(fields);
  FIdle = 0;
  FJoinedTable = FOwnTable;
}

// A chosen table whose join is still on offer is not a seat taken, so nothing is sent for it. The
// owner gives up the whole table with 28, and the seats stay as they are here; another player
// sends 24 and is taken out of his seat at once.
void TMarn_Casino::LeaveClick() {
  if (FOwnTable == 0 || FJoinAllowed) return;
  const uint8_t no = FOwnTable;
  if (OwnsTable(no)) {
    SendHall(28, HallFields({FGameKind, no}));
    FJoinedTable = 0;
    return;
  }
  const int32_t own = HallOwnId();
  TMarn_TableRd& t = Table(no);
  for (int32_t s = 1; s < 4; ++s) {
    if (own == 0 || t.SeatIds[static_cast<size_t>(s)] != own) continue;
    SendHall(24, HallFields({FGameKind, no}));
    // The seat is free at once, before the server's answer.
    t.SeatIds[static_cast<size_t>(s)] = 0;
    // Slots exist only for the shown page, so a table on another page is changed in its record
    // alone. FOwnSeatNames begins at seat 2, hence s - 1 in the next step.
    if (OnPage(no)) ClearSlotSeat(FSlots[static_cast<size_t>(PositionOf(no) - 1)], s);
    FOwnSeatNames[static_cast<size_t>(s - 1)].clear();
    FOwnTable = 0;
    FJoinedTable = 0;
    FIdle = 1;
    return;
  }
}

// Clearing the permission stops both a second request and the blinking; the normal picture is put
// back because the blink may have stopped on the other one.
void TMarn_Casino::StartClick() {
  if (!FStartAllowed || !OwnsTable(FOwnTable)) return;
  SendHall(27, HallFields({FGameKind, FOwnTable}));
  FStartAllowed = 0;
  ShowStartNormal();
}

// Release frees the lobby, so it must stay the last step, and no member may be used after it.
void TMarn_Casino::Close() {
  if (OwnsTable(FOwnTable))
    SendHall(28, HallFields({FGameKind, FOwnTable}));
  else
    SendHall(22, HallFields({FGameKind, 0}));
  RestoreGameHallCursor();
  Release();
}

void TMarn_Casino::ReopenAnswer(bool OK) {
  if (!OK || !FSettingsStored || FOwnTable == 0) return;
  SendOpenTable();
  FIdle = 0;
}

void TMarn_Casino::ShowJoinNormal() {
  if (FJoinButton) FJoinButton->Picture = FJoinPicture;
}

void TMarn_Casino::ShowStartNormal() {
  if (FStartButton) FStartButton->Picture = FStartPicture;
}

// -- Mouse -------------------------------------------------------------------------------------------

int32_t TMarn_Casino::TableAt(int32_t X, int32_t Y) const {
  // Each table takes 103 by 107 pixels. The point (Left + 170, Top + 200) falls in column 1 (161
  // to 263) and row 1 (189 to 295), so p is 5 and the position 6. A point between two tables gives
  // 0.
  for (int32_t p = 0; p < kTablesPerPage; ++p) {
    const int32_t c = p % 4, r = p / 4;
    if (HallInside(X, Y, Left + 44 + 117 * c, Top + 53 + 136 * r, Left + 146 + 117 * c, Top + 159 + 136 * r))
      return p + 1;
  }
  return 0;
}

// The click is offered in turn to the own table's names, the people list and the tables. A name in
// the own panel sets the talk target and lets the click go on; a hit in the people list ends it.
void TMarn_Casino::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FOwnTable != 0) {
    const TMarn_TableRd& t = Table(FOwnTable);
    int32_t target = 0;
    if (HallInside(X, Y, Left + 90, Top + 349, Left + 218, Top + 365)) target = t.SeatIds[0];
    const int32_t seats = std::clamp<int32_t>(t.SeatCount, 0, 4);
    for (int32_t k = 1; k < seats; ++k)
      if (HallInside(X, Y, Left + 42, Top + 349 + 20 * k, Left + 170, Top + 365 + 20 * k))
        target = t.SeatIds[static_cast<size_t>(k)];
    if (target != 0 && vr_ControlForm) vr_ControlForm->SetTalkTarget(target);
  }
  for (int32_t i = 0; i < kPeopleRows; ++i) {
    const int32_t row = TopRow + i;
    if (row >= static_cast<int32_t>(FPeople.size())) break;
    if (!HallInside(X, Y, Left + 276, Top + 335 + 20 * i, Left + 496, Top + 351 + 20 * i)) continue;
    FPeopleSel = row;
    if (vr_PlayerManager && vr_ControlForm) {
      const int32_t slot = vr_PlayerManager->IndexOfName(FPeople[static_cast<size_t>(row)]);
      if (const Tvr_Player* p = vr_PlayerManager->PlayerAt(slot)) vr_ControlForm->SetTalkTarget(p->FId);
    }
    return;
  }
  if (!FIdle) return;
  const int32_t p = TableAt(X, Y);
  if (p == 0) return;
  // Switched off before the checks below, so that each early return leaves the join closed. The
  // table number combines page and position: page 3, position 5 is (3 - 1) * 8 + 5 = 21.
  FJoinAllowed = 0;
  ShowJoinNormal();
  const int32_t no = (FPage - 1) * kTablesPerPage + p;
  FOwnTable = static_cast<uint8_t>(no);
  const TMarn_TableRd& t = Table(no);
  // FOwnTable is set before the question or the wizard opens, because both act on it when
  // answered. With answers stored from an earlier opening, one question replaces the whole wizard.
  if (t.Status == 0) {
    if (FSettingsStored) {
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("确定要开第") + std::to_string(no) + GBK("桌？"), [](bool OK, int32_t) {
          if (vr_Casino) vr_Casino->ReopenAnswer(OK);
        });
    } else {
      TMarn_CasinoMenu::Open(2);
    }
    return;
  }
  // A record without a seat count falls back to the number for the game kind. A full table stays
  // chosen, so its panel is drawn, but it cannot be joined.
  const int32_t seats = std::clamp<int32_t>(t.SeatCount != 0 ? t.SeatCount : SeatsOf(FGameKind), 1, 4);
  int32_t filled = 0;
  for (int32_t s = 0; s < seats; ++s) filled += t.SeatIds[static_cast<size_t>(s)] != 0 ? 1 : 0;
  if (filled >= seats) return;
  const TMarn_TableSlot& slot = FSlots[static_cast<size_t>(p - 1)];
  if (slot.Status == 0) return;
  // Slot seat 0 is the owner, so entry k here is slot seat k + 1; the join test below passes over
  // the owner's seat as well.
  for (size_t k = 0; k < FOwnSeatNames.size(); ++k) FOwnSeatNames[k] = slot.Names[k + 1];
  for (int32_t s = 1; s < seats; ++s)
    if (slot.Ids[static_cast<size_t>(s)] == 0) FJoinAllowed = 1;
}

// -- Drawing -----------------------------------------------------------------------------------------

void TMarn_Casino::BlinkStep() {
  // Unsigned differences stay right when the tick counter wraps round. The start and join buttons
  // flip the one FBlink but keep their own times.
  const uint32_t now = vr_NowTime;
  if (FStartAllowed && now - FStartBlinkTick > kBlinkMs) {
    FBlink ^= 1;
    FStartBlinkTick = now;
    FStartButton->Picture = FBlink ? FStartBlinkPicture : FStartPicture;
  }
  if (FJoinAllowed && now - FJoinBlinkTick > kBlinkMs) {
    FBlink ^= 1;
    FJoinBlinkTick = now;
    FJoinButton->Picture = FBlink ? FJoinBlinkPicture : FJoinPicture;
  }
  for (TMarn_TableSlot& slot : FSlots) {
    for (size_t s = 0; s < 4; ++s) {
      if (slot.Ids[s] == 0) continue;
      TMarn_SeatBlink& b = slot.Blinks[s];
      // Frame 0 lasts for the seat's own interval and frame 1 for at least 81 ms. A new interval
      // of roughly 3 to 8 seconds is drawn at each blink, so the figures do not keep blinking in
      // step, and it fits the 16-bit field.
      if (b.Frame == 0 && now - b.Tick > b.Interval) {
        b = {now, 1, static_cast<uint16_t>(3000 + vd::Rng().Next(5000))};
      } else if (b.Frame == 1 && now - b.Tick >= 81) {
        b.Frame = 0;
        b.Tick = now;
      }
    }
  }
}

void TMarn_Casino::DrawFigures() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t p = 0; p < FSlots.size(); ++p) {
    const TMarn_TableSlot& slot = FSlots[p];
    for (size_t s = 0; s < 4; ++s) {
      if (slot.Ids[s] == 0) continue;
      const uint8_t code = slot.Portraits[s];
      int32_t picture = -1;
      if (code >= 1 && code <= 4) picture = FFigurePictures[code - 1u];
      if (code >= 128 && code <= 132) picture = FFigurePictures2[code - 128u];
      if (picture < 0) continue;
      const int32_t fx = kHallFigureSize * slot.Blinks[s].Frame;
      const TPoint at = FSeatPoints[p][s];
      canvas.DrawPictureRect(picture, Left + at.X, Top + at.Y, TRect{fx, 0, fx + kHallFigureSize, kHallFigureSize},
                             true);
    }
  }
}

void TMarn_Casino::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FBackPicture, Left, Top, true);
  canvas.DrawPictureRect(FTrackPicture, Left + 483, Top + 342, TRect{0, 0, 15, 40}, true);
  canvas.DrawPictureRect(FTrackPicture, Left + 483, Top + 382, TRect{0, 142, 15, 200}, true);
  for (int32_t p = 0; p < kTablesPerPage; ++p)
    canvas.DrawPicture(FTablePicture, Left + 44 + 117 * (p % 4), Top + 53 + 136 * (p / 4), true);
  DrawFigures();
  canvas.DrawText(2, Left + 240, Top + 20, 0, kHallDark, 0, 200, 20, FGameName, true);
  HallText(Left + 492, Top + 164, kHallDark, std::to_string(FPage) + "/" + std::to_string(FTableCount / kTablesPerPage),
           100);
}

void TMarn_Casino::DrawDetail(int32_t Position) {
  const int32_t c = (Position - 1) % 4, r = (Position - 1) / 4;
  // The box stands to the left of its table: in the first column it begins 159 pixels outside the
  // lobby, at x = 104 with the lobby at 263.
  const int32_t x = Left + 117 * c - 159, y = Top + 30 + 136 * r;
  const int32_t no = (FPage - 1) * kTablesPerPage + Position;
  const TMarn_TableSlot& slot = FSlots[static_cast<size_t>(Position - 1)];
  const TMarn_TableRd& t = Table(no);
  WidgetCanvas().DrawPicture(FDetailPicture, x, y, true);
  HallText(x + 10, y + 10, kHallYellow, GBK("桌号:") + std::to_string(no), 300);
  std::string state;
  if (slot.Status == 2) state = GBK("公开桌");
  if (slot.Status == 3) state = GBK("私人桌");
  if (slot.Status == 1) state = GBK("欠脚中");
  if (!state.empty()) HallText(x + 106, y + 10, kHallYellow, state);
  HallText(x + 10, y + 30, kHallWhite, GBK("桌长:") + slot.Names[0]);
  for (size_t k = 1; k < 4; ++k)
    HallText(x + 10, y + 30 + 20 * static_cast<int32_t>(k), kHallWhite, GBK("玩家：") + slot.Names[k]);
  const std::string n = std::to_string(t.TimeValue);
  // A time value of 0 counts as not set and shows the bare headings. Games 1 and 2 give minutes
  // for 25 and 10 moves, the others seconds, matching the wizard's time steps.
  if (t.TimeValue != 0) {
    std::string time;
    if (FGameKind == 1)
      time = GBK("出手时间：25手,") + n + GBK("分");
    else if (FGameKind == 2)
      time = GBK("出手时间：10手,") + n + GBK("分");
    else
      time = GBK("出手时间：") + n + GBK("秒");
    HallText(x + 10, y + 110, kHallWhite, time);
    HallText(x + 14, y + 130, kHallWhite, "---");
    if (t.ChipType != 0) HallText(x + 38, y + 130, kHallYellow, GBK("台桌讯息(") + ChipName(t.ChipType) + ")");
    HallText(x + 166, y + 130, kHallWhite, "---");
  } else {
    HallText(x + 10, y + 110, kHallWhite, GBK("出手时间："));
    HallText(x + 14, y + 130, kHallWhite, "-------");
    HallText(x + 70, y + 130, kHallYellow, GBK("台桌讯息"));
    HallText(x + 134, y + 130, kHallWhite, "-------");
  }
  HallText(x + 10, y + 150, kHallWhite, t.Description, 176);
}

void TMarn_Casino::DrawOwnPanel(const Tvr_MenuHandler& Manager) {
  const TMarn_TableRd& t = Table(FOwnTable);
  if (t.OwnerName.empty()) return;
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  HallText(Left + 42, Top + 327, kHallDark, GBK("桌号:") + std::to_string(FOwnTable));
  HallText(Left + 42, Top + 349, kHallDark, GBK("桌长:"));
  // These rectangles equal the ones in LeftButtonDown, so a change here needs the same change
  // there. Entry k = 0 is seat 2 and lies at 349 + 20 = 369.
  const bool onOwner = HallInside(mx, my, Left + 90, Top + 349, Left + 218, Top + 365);
  HallText(Left + 90, Top + 349, onOwner ? kHallWhite : kHallDark, t.OwnerName, 200, onOwner ? kHallDark : 0);
  for (size_t k = 0; k < FOwnSeatNames.size(); ++k) {
    if (FOwnSeatNames[k].empty()) continue;
    const int32_t y = Top + 369 + 20 * static_cast<int32_t>(k);
    const bool on = HallInside(mx, my, Left + 42, y, Left + 170, y + 16);
    HallText(Left + 42, y, on ? kHallWhite : kHallDark, FOwnSeatNames[k], 200, on ? kHallDark : 0);
    HallText(Left + 218, y, kHallRed, GBK("准备中"));
  }
}

void TMarn_Casino::DrawPeople(const Tvr_MenuHandler& Manager) {
  for (int32_t i = 0; i < kPeopleRows; ++i) {
    const int32_t row = TopRow + i;
    if (row < 0 || row >= static_cast<int32_t>(FPeople.size())) break;
    const int32_t y = Top + 335 + 20 * i;
    const std::string& name = FPeople[static_cast<size_t>(row)];
    const bool on = HallInside(Manager.FMouseX, Manager.FMouseY, Left + 276, y, Left + 472, y + 16);
    HallText(Left + 276, y, on ? kHallGreen : kHallBlue, name, 200, on ? kHallRed : 0);
    HallText(Left + 420, y, on ? kHallGreen : kHallBlue, GBK("未加入"), 200, on ? kHallRed : 0);
    if (row == FPeopleSel) {
      HallText(Left + 276, y, kHallWhite, name, 200, kHallBlue);
      HallText(Left + 420, y, kHallWhite, GBK("未加入"), 200, kHallBlue);
    }
  }
}

void TMarn_Casino::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  BlinkStep();
  Draw();
  if (FOwnTable != 0 && Table(FOwnTable).Status != 0) DrawOwnPanel(Manager);
  DrawPeople(Manager);
  if (FOwnTable != 0 && !FIdle && OnPage(FOwnTable)) {
    const int32_t p = PositionOf(FOwnTable) - 1;
    WidgetCanvas().DrawPicture(FMarkerPicture, Left + 42 + 117 * (p % 4), Top + 50 + 136 * (p / 4), true);
  }
  // The detail box is held back while a wizard window is open. It is drawn after the tables and
  // lists so that it covers them.
  if (!vr_CasinoMenu) {
    if (const int32_t p = TableAt(Manager.FMouseX, Manager.FMouseY)) {
      WidgetCanvas().DrawPicture(FHoverPicture, Left + 42 + 117 * ((p - 1) % 4), Top + 50 + 136 * ((p - 1) / 4), true);
      DrawDetail(p);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- The cursor in and after the hall ----------------------------------------------------------------

void TidyCursorForGameHall() {
  // Mode 1 stands for the practice, 2 for a drag and 3 for the other activities; with none of them
  // under way the saved mode stays as it was.
  Tvr_Cursor* c = vr_Cursor;
  if (!c) return;
  const auto apply = [c](uint8_t Mode) {
    c->SuspendMode = Mode;
    c->ApplyCursor(0);
  };
  // The first matching case only.
  if (vr_DrillWugon) {
    c->SuspendMode = 1;
    c->Reset();
  } else if (c->Kind == 22) {  // dragging
    apply(2);
  } else if (c->Kind == 47) {  // throwing
    apply(3);
  } else if (vr_GoldStoveForm) {
    vr_GoldStoveForm->Visible = 0;
    apply(3);
  } else if (c->StudyState == 1 || c->StudyState == 2) {
    // A study in progress is suspended with the timed activities.
    apply(3);
  } else if (c->Kind == 88 && vr_HighLevelSkill && vr_HighLevelSkill->FWorkState == 2) {
    apply(3);
  }
}

void RestoreGameHallCursor() {
  // Brings an activity back only if its own state says it is still there, since it may have ended
  // in the meantime. The mode is cleared at the end whatever was restored, so a second call finds
  // nothing to do.
  Tvr_Cursor* c = vr_Cursor;
  if (!c) return;
  switch (c->SuspendMode) {
    case 1:
      if (vr_DrillWugon && vr_DrillWugon->Visible && vr_DrillWugon->FIdle == 0) {
        c->LoadSlotFile(45, "cursor\\cur36_02.ani");
        c->SetKind(45);
        c->SetActionMode(true);
      }
      break;
    case 2:
      if (vr_Role1 && vr_Role1->FWorkState == 5) {
        // State 1 needs only the drag cursor; states 2 to 4 have to resume their work first.
        if (vr_Role1->FAutoWorkState == 1) {
          c->ApplyCursor(22);
        } else if (vr_Role1->FAutoWorkState >= 2 && vr_Role1->FAutoWorkState <= 4) {
          vr_Role1->ResumeAutoWork(2);
          c->ApplyCursor(22);
        }
      }
      break;
    case 3:
      // Mode 3 is shared by several activities, so the cursor kind, the furnace window and the
      // study state tell which one it was, tested in the order used by TidyCursorForGameHall.
      if (c->Kind == 47) {
        c->ApplyCursor(47);
      } else if (vr_GoldStoveForm) {
        c->ApplyCursor(89);
        vr_GoldStoveForm->Visible = 1;
      } else if (c->StudyState == 2) {
        // The suspended study of kind 65 shows its cursor again.
        c->ApplyCursor(65);
      } else if (c->Kind == 88) {
        c->ApplyCursor(88);
      }
      break;
    default:
      break;
  }
  c->SuspendMode = 0;
}

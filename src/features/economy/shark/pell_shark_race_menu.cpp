/*
 * Runs two client windows: a lobby with five room rows, and the table of the room the player sits
 * in. Server messages enter through HandleMessage, are cut into records and fill text grids that
 * Paint draws. Paint also stores the row under the mouse, and the mouse handlers act on that
 * stored row. Clicks send a code byte followed by little-endian fields. The lobby owns the table
 * window, hides while a table opens and is brought back by LeaveTable. Each window has a
 * closed-by-server flag, set before closing it so that its own leave request is not sent.
 */
#include "features/economy/shark/pell_shark_race_menu.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/numeral_names.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace race_menu_detail {

constexpr uint16_t kRaceDark = 0x0841, kRaceRed = 0xF800, kRaceGreen = 0x07E0;
constexpr uint32_t kRaceBlinkMs = 250;

std::string RaceRoomName(uint16_t Room) {
  return Room >= 1 && Room <= 5 ? NumeralNames()[Room - 1u] : std::string();
}

std::string RaceKindName(uint8_t Kind) {
  if (Kind == 1) return GBK("苍岚币");
  if (Kind == 2) return GBK("娱乐币");
  return {};
}

void RaceNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void RaceSend(const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendCommand159(Bytes);
}

// Low byte first, the order RaceWordAt reads back: 0x0102 becomes the bytes 02 01.
std::string RaceWord(uint16_t V) { return std::string{static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)}; }

// Goes through the unsigned type so that the shift of a negative value fills with zeros; the low
// word is written first.
std::string RaceDWord(int32_t V) {
  const auto u = static_cast<uint32_t>(V);
  return RaceWord(static_cast<uint16_t>(u)) + RaceWord(static_cast<uint16_t>(u >> 16));
}

// The bytes are made unsigned before they are joined, because a plain char of 0x80 or more could
// be sign-extended and spoil the high byte. There is no bounds check: the caller must know that At
// + 1 lies inside the string.
uint16_t RaceWordAt(const std::string& B, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1]) << 8);
}

int32_t RaceDWordAt(const std::string& B, size_t At) {
  return static_cast<int32_t>(uint32_t{RaceWordAt(B, At)} | uint32_t{RaceWordAt(B, At + 2)} << 16);
}

const Tvr_Player* RacePlayer(int32_t Id) { return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr; }

// Without a menu handler the form is merely made visible, and Modal has no effect.
void RaceFocus(Tvr_Form* Form, bool Modal) {
  if (MenuHandler) {
    MenuHandler->SetFocus(Form);
    if (Modal) MenuHandler->SetModal(true, Form);
  } else {
    Form->SetVisible(true);
  }
}

void RaceHide(Tvr_Form* Form) {
  Form->Visible = 0;
  if (MenuHandler) MenuHandler->SetModal(false, Form);
}

// Sets text and position and leaves the cell's width, height and colour as they were, so those can
// be set up once beforehand.
void RaceText(TPell_StrList& Cell, const std::string& Text, int32_t BaseX, int32_t Offset, int32_t Y) {
  Cell.Text = Text;
  Cell.X = BaseX + Offset;
  Cell.Y = Y;
}

// Counts 8 pixels for each byte. A Chinese character takes two bytes in GBK and so counts 16,
// which the centring in the lobby rows relies on.
int32_t RaceLen8(const std::string& Text) { return 8 * static_cast<int32_t>(Text.size()); }

// Flips at most once per call, however long the last call is past: after a gap of 1000 ms the
// phase changes once, not four times. The phase and tick belong to the calling window, so each
// window blinks by itself.
bool RaceBlink(bool& Phase, uint32_t& Tick) {
  if (vr_NowTime - Tick >= kRaceBlinkMs) {
    Tick = vr_NowTime;
    Phase = !Phase;
  }
  return Phase;
}

}  // namespace race_menu_detail

using namespace race_menu_detail;

// Reads 14 bytes from At: room 0-1, running 2, host 3-6, players 7, limit 8, stake kind 9, stake
// 10-13. The caller must have checked that the whole record is there.
RaceRoomRecord RaceRoomRecord::Read(const std::string& B, size_t At) {
  RaceRoomRecord r;
  r.Room = RaceWordAt(B, At);
  r.Running = static_cast<uint8_t>(B[At + 2]);
  r.Host = RaceDWordAt(B, At + 3);
  r.Players = static_cast<uint8_t>(B[At + 7]);
  r.Limit = static_cast<uint8_t>(B[At + 8]);
  r.StakeKind = static_cast<uint8_t>(B[At + 9]);
  r.Stake = RaceDWordAt(B, At + 10);
  return r;
}

// The string must hold all 144 bytes: a head of 14 and five seats of 26 each, 14 + 5 * 26 = 144.
// Bytes 2 to 7 of the head are passed over.
RaceTableRecord RaceTableRecord::Read(const std::string& B) {
  RaceTableRecord t;
  t.Room = RaceWordAt(B, 0);
  t.Seated = static_cast<uint8_t>(B[8]);
  t.GameByte = static_cast<uint8_t>(B[9]);
  t.GameValue = RaceDWordAt(B, 10);
  for (size_t s = 0; s < t.Seats.size(); ++s) {
    const size_t at = 14 + 26 * s;
    RaceSeat& seat = t.Seats[s];
    seat.Player = RaceDWordAt(B, at);
    // The name has a length byte and a fixed field of 16 bytes. Capping the length keeps a larger
    // value from pulling the win and loss counts, which start at offset 21, into the name.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(B[at + 4]), 16);
    seat.SharkName = B.substr(at + 5, n);
    seat.Wins = RaceWordAt(B, at + 21);
    seat.Losses = RaceWordAt(B, at + 23);
    seat.Ready = static_cast<uint8_t>(B[at + 25]);
  }
  return t;
}

// -- Table --------------------------------------------------------------------------------------

TPell_SmallMenu::TPell_SmallMenu() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(250, 35, 300, 400);
  FBackground = c.PictureId("ash004");
  const bool simplified = IsSimplifiedChinese(false);
  FStartPictures = {c.PictureId(simplified ? "amuse09" : "amuse07"), c.PictureId(simplified ? "amuse10" : "amuse08")};
  FReadyPictures = {c.PictureId(simplified ? "PellCk1s" : "PellCk1"), c.PictureId(simplified ? "PellCk2s" : "PellCk2")};
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(265, 13, 16, 16);
  close->SetCursorKind(9);
  close->KeepsWindow = 1;
  close->OnClick = [this] { LeaveTable(); };
  FActionButton = MakeChild<Tvr_Button>(this);
  FActionButton->SetBounds(92, 340, 48, 20);
  FActionButton->OnClick = [this] { ActionClick(); };
  auto* leave = MakeChild<Tvr_Button>(this);
  leave->Picture = c.PictureId("amuse06");
  leave->SetBounds(160, 340, 48, 20);
  leave->OnClick = [this] { LeaveTable(); };
}

// Rebuilds the whole window from one table record. It runs again for each table message, which is
// how a changed seat or ready mark reaches the screen. The rows are first filled with
// placeholders, then overwritten for the seats whose player is known.
void TPell_SmallMenu::OpenTable(const RaceTableRecord& Table) {
  RaceFocus(this, true);
  FAllReady = false;
  for (int32_t s = 0; s < 5; ++s) {
    auto& row = FGrid[static_cast<size_t>(s)];
    for (TPell_StrList& cell : row) {
      cell.Width = 128;
      cell.Height = 20;
      cell.Color = kRaceDark;
    }
    RaceText(row[0], RaceRoomName(static_cast<uint16_t>(s + 1)), 50, 0, 80 + 40 * s);
    RaceText(row[1], GBK("无"), 50, 0, 100 + 40 * s);
    RaceText(row[2], GBK("无"), 198, 0, 100 + 40 * s);
  }
  FHover = -1;
  // A flag left set from an earlier closing would make the next LeaveTable skip its request to the
  // server.
  FClosedByServer = false;
  FTable = Table;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FStakeKind = Table.GameByte;
    vr_SceneCtrl->FStakeAmount = static_cast<uint32_t>(Table.GameValue);
  }
  if (Table.Room == 0) return;
  for (size_t s = 0; s < FTable.Seats.size(); ++s) {
    const RaceSeat& seat = FTable.Seats[s];
    const Tvr_Player* p = RacePlayer(seat.Player);
    // A seat whose player the player manager cannot find keeps its placeholder texts, though it
    // still counts for the number of rows below.
    if (seat.Player == 0 || !p) continue;
    FGrid[s][0].Text = p->GetName();
    FGrid[s][1].Text = seat.SharkName;
    FGrid[s][2].Text = std::to_string(seat.Wins) + GBK("胜") + std::to_string(seat.Losses) + GBK("负");
  }
  // Appended after the names are filled in, since the assignment in the loop would overwrite it.
  FGrid[0][0].Text += "(" + GBK("桌长") + ")";
  // Being host means sitting in seat 0. This choice decides the button's pictures, what
  // ActionClick sends, whether kicking is possible and which leave request goes out.
  FHost = vr_Role1 && vr_Role1->FMyId == FTable.Seats[0].Player;
  if (FHost) {
    FAllReady = CheckAllReady();
  } else {
    // For a guest the state comes from the own seat, searched from seat 1 on. It stays false if
    // the player sits in none of them.
    FNotReady = false;
    for (size_t s = 1; s < FTable.Seats.size(); ++s)
      if (vr_Role1 && FTable.Seats[s].Player == vr_Role1->FMyId) FNotReady = FTable.Seats[s].Ready == 0;
  }
  // Takes the highest occupied seat, not the number of players, so that a gap does not cut off
  // later seats: with seats 0 and 2 taken, three rows are drawn.
  FRowCount = 0;
  for (size_t s = 0; s < FTable.Seats.size(); ++s)
    if (FTable.Seats[s].Player != 0) FRowCount = static_cast<int32_t>(s) + 1;
  FBlink = false;
  FActionButton->Picture = FHost ? FStartPictures[0] : FReadyPictures[0];
}

// Looks at the first Seated seats, the host's included: with Seated 3 these are seats 0, 1 and 2.
// The cap keeps a larger count from the server inside the five seats.
bool TPell_SmallMenu::CheckAllReady() const {
  const size_t n = std::min<size_t>(FTable.Seated, FTable.Seats.size());
  for (size_t s = 0; s < n; ++s)
    if (FTable.Seats[s].Ready == 0) return false;
  return true;
}

// The host's click starts the race and does nothing until all are ready. A guest's click sends 1
// to become ready or 2 to take it back. The local marks are not touched here; they change when the
// server sends the table again.
void TPell_SmallMenu::ActionClick() {
  if (FHost) {
    if (FAllReady) RaceSend(std::string(1, 0x18) + RaceWord(FTable.Room));
    return;
  }
  RaceSend(std::string(1, 0x17) + RaceWord(FTable.Room) + std::string(1, FNotReady ? 0x01 : 0x02));
}

// Works on the row stored by the last Paint, not on the click's coordinates. Seat 0 is excluded,
// so the host cannot kick himself.
void TPell_SmallMenu::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (!FHost || FHover < 1 || FHover >= 5) return;
  const RaceSeat& seat = FTable.Seats[static_cast<size_t>(FHover)];
  const Tvr_Player* p = RacePlayer(seat.Player);
  if (seat.Player == 0 || !p) return;
  FKickSeat = FHover;
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(FKickSeat, GBK("确定是踢除") + p->GetName() + "?",
                            [this](bool Ok, int32_t) { KickAnswer(Ok); });
}

// Takes the focus back from the question form first, on a refusal as well as on a consent, so that
// the table stays usable.
void TPell_SmallMenu::KickAnswer(bool Ok) {
  RaceFocus(this, true);
  if (!Ok || FKickSeat < 1 || FKickSeat >= 5) return;
  RaceSend(std::string(1, 0x1B) + RaceWord(FTable.Room) + RaceDWord(FTable.Seats[static_cast<size_t>(FKickSeat)].Player));
}

// Shared by the buttons, by CloseLobby and by the server's closing messages. The lobby is brought
// back in each case; what differs is whether the server still has to be told.
void TPell_SmallMenu::LeaveTable() {
  RaceHide(this);
  if (TPell_SharkRaceMenu* lobby = vr_SharkRaceMenu) {
    RaceFocus(lobby, true);
    lobby->FJoinButton->Picture = lobby->FJoinPictures[0];
  }
  // The server already knows, so nothing is sent. The flag is used up here, and the next leaving
  // by the player sends its request again.
  if (FClosedByServer) {
    FClosedByServer = false;
    return;
  }
  // The host's request names the room, while a guest's is the bare code byte.
  RaceSend(FHost ? std::string(1, 0x16) + RaceWord(FTable.Room) : std::string(1, 0x1A));
}

void TPell_SmallMenu::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  c.DrawText(2, Left + 114, Top + 40, 0, 31, 0, 200, 24, GBK("第") + RaceRoomName(FTable.Room) + GBK("桌"), true);
}

void TPell_SmallMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The button blinks while a click is expected: for the host once all are ready, for a guest
  // until he is ready. Otherwise the picture is left as OpenTable set it.
  if (FHost ? FAllReady : FNotReady) {
    const auto& pictures = FHost ? FStartPictures : FReadyPictures;
    FActionButton->Picture = pictures[RaceBlink(FBlink, FBlinkTick) ? 1 : 0];
  }
  FHover = -1;
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  // Each seat takes 40 pixels from y 80 on, so seat 1 covers 120 to 159. Starting at 1 keeps the
  // host's row from being highlighted or picked for a kick.
  for (int32_t s = 1; s < FRowCount; ++s)
    if (mx >= 50 && mx < 550 && my >= 80 + 40 * s && my < 120 + 40 * s) FHover = s;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t s = 0; s < FRowCount; ++s) {
    const bool hover = s == FHover;
    for (const TPell_StrList& cell : FGrid[static_cast<size_t>(s)])
      c.DrawText(0, Left + cell.X, Top + cell.Y, 0, hover ? kRaceGreen : cell.Color, hover ? kRaceRed : 0, 200, 20, cell.Text,
                 !hover);
    if (s >= 1) {
      const TPell_StrList& first = FGrid[static_cast<size_t>(s)][0];
      const bool ready = FTable.Seats[static_cast<size_t>(s)].Ready != 0;
      c.DrawText(0, Left + first.X - 25, Top + first.Y + 10, 0, 0xFFE0, kRaceRed, 16, 16, ready ? "?" : "  ", false);
    }
  }
}

// -- Lobby --------------------------------------------------------------------------------------

TPell_SharkRaceMenu::TPell_SharkRaceMenu() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(150, 35, 500, 400);
  FBackground = c.PictureId("ash005");
  FJoinPictures = {c.PictureId("amuse04"), c.PictureId("amuse05")};
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(470, 13, 16, 16);
  close->SetCursorKind(9);
  close->KeepsWindow = 1;
  close->OnClick = [this] { CloseLobby(); };
  FJoinButton = MakeChild<Tvr_Button>(this);
  FJoinButton->Picture = FJoinPictures[0];
  FJoinButton->SetBounds(192, 340, 48, 20);
  FJoinButton->OnClick = [this] { JoinOrCreate(); };
  auto* leave = MakeChild<Tvr_Button>(this);
  leave->Picture = c.PictureId("amuse06");
  leave->SetBounds(260, 340, 48, 20);
  leave->OnClick = [this] { CloseLobby(); };
  static constexpr std::array<const char*, 4> kHeaders = {"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  static constexpr std::array<int32_t, 4> kHeaderX = {20, 112, 244, 344};
  // Grid row 0 holds the column headings; rows 1 to 5 belong to the rooms of the same number.
  for (size_t k = 0; k < 4; ++k) RaceText(FGrid[0][k], platform::Utf8ToGbk(kHeaders[k]), kHeaderX[k], 0, 100);
  for (int32_t r = 1; r <= kRooms; ++r) ResetRow(r);
}

// The table window is created by HandleMessage and owned here. It is unregistered before it is
// deleted, or the menu handler would be left with a dangling pointer.
TPell_SharkRaceMenu::~TPell_SharkRaceMenu() {
  if (vr_SharkRaceMenu == this) vr_SharkRaceMenu = nullptr;
  if (FTable) {
    if (MenuHandler) MenuHandler->UnregisterForm(FTable);
    delete FTable;
  }
}

// The table has to be asked too, because the lobby itself is hidden while the table is open.
bool TPell_SharkRaceMenu::Blocks() const { return Visible != 0 || (FTable && FTable->Visible != 0); }

// Writes the texts of a room nobody has opened. Rows are 20 pixels apart, so room 3 lies at y 160.
void TPell_SharkRaceMenu::ResetRow(int32_t Row) {
  static constexpr std::array<int32_t, 4> kX = {28, 120, 268, 408};
  auto& row = FGrid[static_cast<size_t>(Row)];
  const int32_t y = 100 + 20 * Row;
  RaceText(row[0], RaceRoomName(static_cast<uint16_t>(Row)), kX[0], 0, y);
  RaceText(row[1], GBK("无"), kX[1], 0, y);
  RaceText(row[2], GBK("无"), kX[2], 0, y);
  RaceText(row[3], "/", kX[3], 0, y);
}

// Redraws one row from a record, addressed by room number and not by the record's place in FRooms.
// A closed room's record brings the placeholders back through the same branches.
void TPell_SharkRaceMenu::WriteRow(const RaceRoomRecord& Room) {
  if (Room.Room < 1 || Room.Room > kRooms) return;
  auto& row = FGrid[Room.Room];
  const int32_t y = 100 + 20 * Room.Room;
  const Tvr_Player* host = RacePlayer(Room.Host);
  const std::string hostName = host ? host->GetName() : GBK("无");
  // Centres the name on a column one Chinese character (16 pixels) wide: 6 bytes are 48 pixels,
  // the offset is (16 - 48) / 2 = -16 and the text starts at 104.
  RaceText(row[1], hostName, 120, (16 - RaceLen8(hostName)) / 2, y);
  const std::string stake = Room.StakeKind != 0 ? RaceKindName(Room.StakeKind) + std::to_string(Room.Stake) : GBK("无");
  RaceText(row[2], stake, 268, (16 - RaceLen8(stake)) / 2, y);
  const std::string count =
      Room.Players != 0 ? std::to_string(Room.Players) + "/" + std::to_string(Room.Limit) : std::string("/");
  // Centred on the 8 pixels of the lone slash: "2/5" is 24 pixels wide, which gives -8 and a start
  // at 400.
  RaceText(row[3], count, 408, (8 - RaceLen8(count)) / 2, y);
}

// Clears rows, selection and stored rooms before looking at the data, so an empty string still
// opens a usable lobby with no open rooms.
void TPell_SharkRaceMenu::ShowRooms(const std::string& Data) {
  RaceFocus(this, true);
  FHover = 0;
  FSelectedRow = 0;
  FJoinReady = false;
  for (int32_t r = 1; r <= kRooms; ++r) ResetRow(r);
  FClosedByServer = false;
  FRooms.fill(RaceRoomRecord{});
  FRoomCount = 0;
  if (Data.size() < 2) return;
  const size_t told = RaceWordAt(Data, 0);
  // Counts whole records, the count word left out: 49 bytes give (49 - 2) / 14 = 3, and the 5
  // bytes over are dropped.
  const size_t held = (Data.size() - 2) / RaceRoomRecord::kSize;
  // A shorter list keeps its whole rooms only.
  if (held < std::min<size_t>(told, kRooms)) WriteErrorLog("arena rooms: fewer rooms than the count");
  // The smallest of the announced count, the records present and the array's size, so neither the
  // string nor FRooms is overrun.
  const size_t n = std::min({told, held, static_cast<size_t>(kRooms)});
  for (size_t k = 0; k < n; ++k) FRooms[k] = RaceRoomRecord::Read(Data, 2 + k * RaceRoomRecord::kSize);
  FRoomCount = static_cast<int32_t>(n);
  for (size_t k = 0; k < n; ++k) {
    const RaceRoomRecord& room = FRooms[k];
    // A record with a room number outside the grid stays in FRooms but gets no row.
    if (room.Room < 1 || room.Room > kRooms) continue;
    auto& row = FGrid[room.Room];
    const int32_t y = 100 + 20 * room.Room;
    if (const Tvr_Player* host = RacePlayer(room.Host)) {
      const std::string name = host->GetName();
      RaceText(row[1], name, 120, (16 - RaceLen8(name)) / 2, y);
    }
    if (room.StakeKind != 0) {
      const std::string stake = RaceKindName(room.StakeKind) + std::to_string(room.Stake);
      RaceText(row[2], stake, 268, -RaceLen8(stake) / 2, y);
    }
    const std::string count = std::to_string(room.Players) + "/" + std::to_string(room.Limit);
    RaceText(row[3], count, 408, (8 - RaceLen8(count)) / 2, y);
  }
}

// Returns the place in FRooms, which follows arrival and freed slots and is not the room number.
// Slots with host 0 are passed over because they are free; -1 means that nobody holds the room.
int32_t TPell_SharkRaceMenu::FindRoom(uint16_t Room) const {
  for (int32_t p = 0; p < kRooms; ++p)
    if (FRooms[static_cast<size_t>(p)].Room == Room && FRooms[static_cast<size_t>(p)].Host != 0) return p;
  return -1;
}

// Keeps FRooms in step with one changed room: a new room takes the first free slot, a known one is
// overwritten, and a host of 0 frees its slot and lowers the count.
void TPell_SharkRaceMenu::UpdateRoom(const RaceRoomRecord& Room) {
  if (Room.Room == 0) return;
  const int32_t place = FindRoom(Room.Room);
  if (place < 0) {
    auto free = std::find_if(FRooms.begin(), FRooms.end(), [](const RaceRoomRecord& r) { return r.Host == 0; });
    // With no slot left the row is not rewritten either.
    if (free == FRooms.end()) return;
    *free = Room;
    ++FRoomCount;
  } else {
    FRooms[static_cast<size_t>(place)] = Room;
    if (Room.Host == 0) {
      FRooms[static_cast<size_t>(place)] = RaceRoomRecord{};
      --FRoomCount;
    }
  }
  WriteRow(Room);
}

// Decides what the join button will do. FJoinReady with a place of 0 or more means joining that
// room; with -1 it means opening the selected one. A running race is refused with a notice, a full
// room silently.
void TPell_SharkRaceMenu::SelectRow() {
  FJoinReady = false;
  FSelectedPlace = -1;
  if (FSelectedRow == 0) return;
  const int32_t place = FindRoom(static_cast<uint16_t>(FSelectedRow));
  if (place >= 0) {
    const RaceRoomRecord& room = FRooms[static_cast<size_t>(place)];
    if (room.Running == 1) return RaceNotice(GBK("比赛尚在进行中，无法加入..."));
    if (room.Players >= room.Limit) return;
    FSelectedPlace = place;
  }
  FJoinReady = true;
}

void TPell_SharkRaceMenu::JoinOrCreate() {
  if (!FJoinReady) return;
  // One selection allows one request: another click does nothing until a row is selected again.
  FJoinReady = false;
  if (FSelectedPlace >= 0) {
    const RaceRoomRecord& room = FRooms[static_cast<size_t>(FSelectedPlace)];
    // The amount is held in 64 bits so that comparing it with the signed stake is not done in
    // unsigned arithmetic. With a stake of 5000 and 4999 in hand the notice appears and nothing is
    // sent.
    const int64_t have = !vr_Role1 ? 0 : room.StakeKind == 1 ? vr_Role1->FMoney : room.StakeKind == 2 ? vr_Role1->FPlayCoins : 0;
    if (room.StakeKind != 0 && have < room.Stake)
      return RaceNotice(RaceKindName(room.StakeKind) + GBK("筹码不足，无法加入游戏"));
    RaceSend(std::string(1, 0x19) + RaceWord(room.Room));
    return;
  }
  // Kept apart from the selection, which is cleared here, because the questions that follow are
  // answered later through callbacks. The chain asks for limit, kind and stake, and StakeAnswer
  // sends the result.
  FNewRoom = static_cast<uint16_t>(FSelectedRow);
  FSelectedRow = 0;
  FJoinButton->Picture = FJoinPictures[0];
  AskLimit();
}

void TPell_SharkRaceMenu::AskLimit() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入人数上限(2~5人)"), 0, [this](bool Ok, int32_t V) { LimitAnswer(Ok, V); });
}

// Cancelling ends the opening of the room; a number outside 2..5 puts the same question again.
void TPell_SharkRaceMenu::LimitAnswer(bool Ok, int32_t Limit) {
  if (!Ok) return;
  if (Limit < 2 || Limit > 5) return AskLimit();
  FNewLimit = static_cast<uint8_t>(Limit);
  AskKind();
}

void TPell_SharkRaceMenu::AskKind() {
  if (!vr_PellSelectForm) return;
  static const std::array<std::string, 3> options = {GBK("选择筹码类型"), GBK("苍岚币"), GBK("娱乐币")};
  vr_PellSelectForm->Show(options, 2, [this](bool, int32_t Chosen) { KindAnswer(Chosen); });
}

// The form's OK flag is not used: an answer other than 1 or 2 asks again, so this step has no way
// to cancel by its answer.
void TPell_SharkRaceMenu::KindAnswer(int32_t Choice) {
  if (Choice != 1 && Choice != 2) return AskKind();
  FNewKind = static_cast<uint8_t>(Choice);
  AskStake();
}

void TPell_SharkRaceMenu::AskStake() {
  if (!vr_TextInputForm) return;
  const std::string prompt = FNewKind == 1 ? GBK("  请输入此局筹码      0~6000000两") : GBK("  请输入此局筹码       0~6000两");
  vr_TextInputForm->AskNumber(prompt, 0, [this](bool Ok, int32_t V) { StakeAnswer(Ok, V); });
}

// Last step of the chain. A stake of 0 is accepted, and so is the maximum itself: for coins 6000
// passes, 6001 is refused even with 10000 in hand. The conversions to unsigned depend on negative
// values having been turned away first.
void TPell_SharkRaceMenu::StakeAnswer(bool Ok, int32_t Stake) {
  if (!Ok) return;
  // An empty answer (-1) or a negative stake is no stake: ask again.
  if (Stake < 0) return AskStake();
  if (FNewKind == 1 && (!vr_Role1 || static_cast<uint32_t>(Stake) > vr_Role1->FMoney || Stake > kMoneyStakeMax)) {
    RaceNotice(GBK("金钱不足！"));
    return AskStake();
  }
  if (FNewKind == 2 && (!vr_Role1 || static_cast<uint32_t>(Stake) > vr_Role1->FPlayCoins || Stake > kCoinStakeMax)) {
    RaceNotice(GBK("你没这么多娱乐币喔!"));
    return AskStake();
  }
  FNewStake = Stake;
  // Nine bytes: code, room (2), limit, kind and stake (4).
  RaceSend(std::string(1, 0x15) + RaceWord(FNewRoom) + std::string{static_cast<char>(FNewLimit), static_cast<char>(FNewKind)} +
          RaceDWord(FNewStake));
}

// The order matters: LeaveTable gives the focus back to the lobby, so the lobby can be hidden only
// after it. The question forms are closed as well, or they would stay up for a lobby that is gone.
void TPell_SharkRaceMenu::CloseLobby() {
  if (FTable && FTable->Visible) FTable->LeaveTable();
  if (vr_PellSelectForm && vr_PellSelectForm->Shown) {
    vr_PellSelectForm->Shown = false;
    if (MenuHandler) {
      MenuHandler->SetModal(false, vr_PellSelectForm);
      MenuHandler->QueueHide(vr_PellSelectForm);
    }
  }
  if (vr_TextInputForm && vr_TextInputForm->Visible) {
    vr_TextInputForm->Cancel();
    if (MenuHandler) MenuHandler->QueueHide(vr_TextInputForm);
  }
  RaceHide(this);
  // ShowRooms clears the flag again when the lobby is next opened.
  if (!FClosedByServer) RaceSend(std::string(1, 0x14));
}

void TPell_SharkRaceMenu::HandleMessage(uint8_t SubCode, const std::string& Data) {
  switch (SubCode) {
    case 23:
      ShowRooms(Data);
      return;
    case 24:
      if (Visible) {
        FClosedByServer = true;
        CloseLobby();
      }
      return;
    case 25:
      // Read does no bounds checking, so a short message has to be stopped here. The same holds
      // for the table below.
      if (Data.size() < RaceRoomRecord::kSize) {
        WriteErrorLog("arena room update shorter than its record");
        return;
      }
      UpdateRoom(RaceRoomRecord::Read(Data, 0));
      return;
    case 26:
      if (FTable && FTable->Visible) {
        FTable->FClosedByServer = true;
        FTable->LeaveTable();
      }
      return;
    case 29:
      if (Data.size() < RaceTableRecord::kSize) {
        WriteErrorLog("arena table shorter than its record");
        return;
      }
      // Created at the first table and reused for later ones; the destructor deletes it.
      if (!FTable) {
        FTable = new TPell_SmallMenu();
        if (MenuHandler) MenuHandler->RegisterForm(FTable);
      }
      FTable->OpenTable(RaceTableRecord::Read(Data));
      // OpenTable has just taken the focus for the table, so the lobby is merely made invisible.
      // It stays alive for LeaveTable to return to.
      Visible = 0;
      return;
    case 30:
      if (FTable) {
        FTable->FClosedByServer = true;
        FTable->LeaveTable();
      }
      return;
    case 34:
      if (Data.size() >= 2 && RaceWordAt(Data, 0) != 0)
        RaceNotice(GBK("你成功开启") + GBK("第") + RaceRoomName(RaceWordAt(Data, 0)) + GBK("桌"));
      return;
    case 35:
      // Acts on a match with the room on show, so word about another room leaves the player's
      // table open.
      if (Data.size() >= 2 && FTable && FTable->Visible && FTable->FTable.Room == RaceWordAt(Data, 0)) {
        FTable->FClosedByServer = true;
        FTable->LeaveTable();
      }
      return;
    default:
      return;
  }
}

void TPell_SharkRaceMenu::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // A click beside the rows keeps the earlier selection, and SelectRow then judges that row
  // afresh.
  if (FHover >= 1 && FHover <= kRooms) FSelectedRow = FHover;
  SelectRow();
}

void TPell_SharkRaceMenu::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  c.DrawText(2, Left + 190, Top + 45, 0, 31, 0, 200, 24, GBK("斗鱼场比赛"), true);
}

void TPell_SharkRaceMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  FHover = 0;
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  // Must use the same 20-pixel grid as ResetRow and WriteRow: room 3 is hit from y 160 to 179.
  for (int32_t r = 1; r <= kRooms; ++r)
    if (mx >= 20 && mx < 520 && my >= 100 + 20 * r && my < 120 + 20 * r) FHover = r;
  if (FJoinReady) FJoinButton->Picture = FJoinPictures[RaceBlink(FBlink, FBlinkTick) ? 1 : 0];
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t r = 0; r <= kRooms; ++r) {
    const bool hover = r != 0 && r == FHover;
    // The row under the mouse takes precedence over the selected one, and the heading row is never
    // highlighted.
    const uint16_t fore = r == 0 ? kRaceDark : hover ? kRaceGreen : r == FSelectedRow ? kRaceRed : kRaceDark;
    for (const TPell_StrList& cell : FGrid[static_cast<size_t>(r)])
      c.DrawText(0, Left + cell.X, Top + cell.Y, 0, fore, hover ? kRaceRed : 0, 200, 20, cell.Text, !hover);
  }
}

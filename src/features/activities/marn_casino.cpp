// The game-hall lobby's tables: the game kinds, the table records and page
// slots, the server's table messages and the hall requests.
#include "features/activities/marn_casino.h"

#include <algorithm>

#include "base/settings.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Both limits count bytes, not characters: 16 bytes hold eight two-byte GBK characters.
constexpr size_t kCasinoNameRoom = 16;
constexpr size_t kCasinoDescriptionRoom = 100;
constexpr size_t kCasinoRuleColumn = 22;

// Returns 0 while there is no own role. Empty seats are 0 as well, so a caller has to rule out 0
// before it compares this with a seat.
int32_t CasinoOwnId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

const Tvr_Player* CasinoPlayer(int32_t Id) {
  return Id != 0 && vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

// The portrait code a seated figure is drawn by: the codes of the second
// face sets are lowered onto the first.
uint8_t CasinoPortrait(uint8_t Code) {
  if (IsMerchantCode(Code)) return static_cast<uint8_t>(Code - 10);
  return Code;
}

std::string CasinoCut(const std::string& Text, size_t Room) {
  return Text.substr(0, vd::GbkCutPoint(Text, Room));
}

// Table numbers start at 1, and 0 stands for no table. The server sends them as a byte, so a
// number above kTableCount can arrive; handlers test it here before calling Table, which throws.
bool CasinoValidTable(int32_t No) {
  return No >= 1 && No <= TMarn_Casino::kTableCount;
}

// The fields of a table in the list and in an update, after the table number.
struct TCasinoTableFields {
  uint8_t Status = 0;
  uint8_t TimeValue = 0;
  uint8_t ChipType = 0;
  int32_t Stake = 0;  // kinds 5 and 6: the bet rule
  std::string Message;
};

// The reads follow the order of the bytes, and entries have no separator, so one wrong width
// shifts everything after it. Before the message text, kinds 1, 2 and 4 take 8 bytes, kinds 5 and
// 6 take 5, and kind 3 takes 3, leaving its chip type and stake at 0.
TCasinoTableFields ReadCasinoTableFields(TPayloadReader& In, int32_t Kind) {
  TCasinoTableFields f;
  f.Status = In.Byte();
  f.TimeValue = In.Byte();
  if (Kind == 1 || Kind == 2 || Kind == 4) {
    f.ChipType = In.Byte();
    f.Stake = In.Int32();
  } else if (Kind == 5 || Kind == 6) {
    f.ChipType = In.Byte();
    f.Stake = In.Byte();
  }
  f.Message = In.Text(In.Byte());
  return f;
}

// The detail text of a table: the stake or the bet rule in a 22-byte column,
// then the owner's message; mahjong shows the message alone.
std::string CasinoDescription(int32_t Kind, const TCasinoTableFields& F) {
  std::string head;
  if (Kind == 1 || Kind == 2 || Kind == 4)
    head = std::to_string(F.Stake);
  else if (Kind == 5 || Kind == 6)
    head = TMarn_Casino::BetRuleText(Kind, F.ChipType, F.Stake);
  else
    return CasinoCut(F.Message, kCasinoDescriptionRoom);
  // A stake of 500 becomes "500" plus 19 spaces, so the message starts at byte 22 and has 78 of
  // the 100 bytes left. A bet rule outside 1..4 has no text and leaves a blank column.
  if (head.size() < kCasinoRuleColumn) head.append(kCasinoRuleColumn - head.size(), ' ');
  return CasinoCut(head + F.Message, kCasinoDescriptionRoom);
}

}  // namespace

// -- Game kinds -------------------------------------------------------------------------------------

std::string TMarn_Casino::GameName(int32_t Kind) {
  switch (Kind) {
    case 1:
      return GBK("围棋");
    case 2:
      return GBK("象棋");
    case 3:
      return GBK("麻将");
    case 4:
      return GBK("五子棋");
    case 5:
      return GBK("象棋麻将");
    case 6:
      return GBK("步步高升");
    default:
      return {};
  }
}

int32_t TMarn_Casino::TableCountOf(int32_t Kind) {
  return Kind == 3 || Kind == 5 || Kind == 6 ? 40 : 16;
}

// Also fixes how many seat ids LoadTables reads per entry, so it has to agree with what the server
// sends for the kind. Unknown kinds, 0 included, count as two seats.
int32_t TMarn_Casino::SeatsOf(int32_t Kind) {
  return Kind == 3 || Kind == 5 || Kind == 6 ? 4 : 2;
}

int32_t TMarn_Casino::StageGameOf(int32_t Kind) {
  // The numbers jump after kind 4 (39, then 55), so they are looked up instead of computed. Kinds
  // outside 1..6 give 0.
  static constexpr std::array<int32_t, 6> games = {36, 37, 38, 39, 55, 56};
  return Kind >= 1 && Kind <= 6 ? games[static_cast<size_t>(Kind - 1)] : 0;
}

std::string TMarn_Casino::ChipName(int32_t ChipType) {
  if (ChipType == 1) return GBK("苍岚币");
  if (ChipType == 2) return GBK("娱乐币");
  return {};
}

// Rule counts from 1: kind 5, chip type 1, rule 2 picks the 10000 / 2000 line. Chip types other
// than 1 take the second set, and a rule outside 1..4 gives an empty text.
std::string TMarn_Casino::BetRuleText(int32_t Kind, int32_t ChipType, int32_t Rule) {
  if (Rule < 1 || Rule > 4) return {};
  const size_t r = static_cast<size_t>(Rule - 1);
  if (Kind == 5) {
    static const std::array<std::string, 4> silver = {GBK("底   5000 - 台  1000"), GBK("底  10000 - 台  2000"),
                                                      GBK("底  50000 - 台 10000"), GBK("底 100000 - 台 20000")};
    static const std::array<std::string, 4> play = {GBK("底   5 - 台  1"), GBK("底  10 - 台  2"), GBK("底  50 - 台 10"),
                                                    GBK("底 100 - 台 20")};
    return ChipType == 1 ? silver[r] : play[r];
  }
  if (Kind == 6) {
    static const std::array<std::string, 4> silver = {GBK("一张牌 2000"), GBK("一张牌 4000"), GBK("一张牌 6000"),
                                                      GBK("一张牌 8000")};
    static const std::array<std::string, 4> play = {GBK("一张牌 2"), GBK("一张牌 4"), GBK("一张牌 6"), GBK("一张牌 8")};
    return ChipType == 1 ? silver[r] : play[r];
  }
  return {};
}

// -- Tables and slots -------------------------------------------------------------------------------

TMarn_TableRd& TMarn_Casino::Table(int32_t No) {
  if (!CasinoValidTable(No)) throw vd::RangeError("game-hall table out of range");
  return FTables[static_cast<size_t>(No - 1)];
}

const TMarn_TableRd& TMarn_Casino::Table(int32_t No) const {
  if (!CasinoValidTable(No)) throw vd::RangeError("game-hall table out of range");
  return FTables[static_cast<size_t>(No - 1)];
}

// Position within a page, from 1. The remainder is 0 for the last table of a page, which is turned
// back into kTablesPerPage; the table after it gives 1 again. The result doesn't tell the page, so
// check OnPage before using it to pick a slot.
int32_t TMarn_Casino::PositionOf(int32_t No) {
  const int32_t p = No % kTablesPerPage;
  return p == 0 ? kTablesPerPage : p;
}

bool TMarn_Casino::OnPage(int32_t No) const {
  const int32_t first = (FPage - 1) * kTablesPerPage + 1;
  return No >= first && No < first + kTablesPerPage;
}

// Seat 0 is the owner's. FOwnTable can't answer this, because SeatPlayer also sets it for a table
// the player merely joined. The number is checked before Table can throw, and an own id of 0 must
// not match an empty owner seat.
bool TMarn_Casino::OwnsTable(int32_t No) const {
  const int32_t own = CasinoOwnId();
  return CasinoValidTable(No) && own != 0 && Table(No).SeatIds[0] == own;
}

void TMarn_Casino::FillSlotSeat(TMarn_TableSlot& Slot, int32_t Seat, int32_t Id) {
  const size_t s = static_cast<size_t>(Seat);
  Slot.Ids[s] = Id;
  // Name and portrait are emptied first, so an id with no known player doesn't keep those of the
  // seat's previous occupant.
  Slot.Names[s].clear();
  Slot.Portraits[s] = 0;
  if (const Tvr_Player* p = CasinoPlayer(Id)) {
    Slot.Names[s] = p->GetName();
    Slot.Portraits[s] = CasinoPortrait(p->FFaceCode);
  }
  // The interval is drawn per seat, from 3000 upward, so figures filled in during one refresh need
  // not blink in step.
  Slot.Blinks[s] = {vr_NowTime, 0, static_cast<uint16_t>(3000 + vd::Rng().Next(3000))};
}

void TMarn_Casino::ClearSlotSeat(TMarn_TableSlot& Slot, int32_t Seat) {
  const size_t s = static_cast<size_t>(Seat);
  Slot.Ids[s] = 0;
  Slot.Names[s].clear();
  Slot.Portraits[s] = 0;
  Slot.Blinks[s] = {};
}

void TMarn_Casino::RefreshPage() {
  for (int32_t pos = 1; pos <= kTablesPerPage; ++pos) {
    TMarn_TableSlot& slot = FSlots[static_cast<size_t>(pos - 1)];
    // Emptied before the number is checked, so positions past the last table show nothing left
    // over from the previous page.
    slot = {};
    const int32_t no = (FPage - 1) * kTablesPerPage + pos;
    if (!CasinoValidTable(no)) continue;
    const TMarn_TableRd& t = Table(no);
    slot.Status = t.Status;
    for (int32_t s = 0; s < 4; ++s)
      if (t.SeatIds[static_cast<size_t>(s)] != 0) FillSlotSeat(slot, s, t.SeatIds[static_cast<size_t>(s)]);
  }
}

// -- Messages ----------------------------------------------------------------------------------------

void TMarn_Casino::SetGame() {
  int32_t kind = 0;
  if (vr_CommandForm) {
    kind = vr_CommandForm->FHallGame;
    // The chosen game is taken once: clearing it keeps a later call from reusing an old choice.
    vr_CommandForm->FHallGame = 0;
  }
  // Set first, since the name, table count and picture below are derived from it. Values outside
  // 1..6 become 0.
  FGameKind = static_cast<uint8_t>(kind >= 1 && kind <= 6 ? kind : 0);
  FGameName = GameName(FGameKind);
  FTableCount = static_cast<uint8_t>(TableCountOf(FGameKind));
  FTablePicture = WidgetCanvas().PictureId(SeatsOf(FGameKind) == 4 ? "amuse03" : "amuse02");
  ResetPeopleScroll();
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TMarn_Casino::LoadTables(const std::string& Body) {
  // The whole list is read first: a list cut short changes nothing.
  struct TEntry {
    int32_t No;
    TCasinoTableFields F;
    std::array<int32_t, 4> Ids;
  };
  std::vector<TEntry> entries;
  TPayloadReader in(Body);
  const int32_t seats = SeatsOf(FGameKind);
  while (!in.AtEnd()) {
    // Starts with all four ids at 0. A two-seat game reads only two, and the zeros then overwrite
    // seats 2 and 3 of the record.
    TEntry e{};
    e.No = in.Byte();
    e.F = ReadCasinoTableFields(in, FGameKind);
    for (int32_t s = 0; s < seats; ++s) e.Ids[static_cast<size_t>(s)] = in.Int32();
    entries.push_back(e);
  }
  for (const TEntry& e : entries) {
    // Skipped only now, after the entry was read in full, so the entries behind it were still read
    // from the right place.
    if (!CasinoValidTable(e.No)) continue;
    TMarn_TableRd& t = Table(e.No);
    t.Status = e.F.Status;
    t.TimeValue = e.F.TimeValue;
    t.SeatCount = static_cast<uint8_t>(seats);
    t.SeatIds = e.Ids;
    // Mahjong entries carry no chip type, so the window's current one is kept and copied to the
    // table.
    if (FGameKind != 3) FChipType = e.F.ChipType;
    t.ChipType = FChipType;
    t.Description = CasinoDescription(FGameKind, e.F);
    if (const Tvr_Player* p = CasinoPlayer(t.SeatIds[0])) t.OwnerName = CasinoCut(p->GetName(), kCasinoNameRoom);
  }
  RefreshPage();
}

void TMarn_Casino::UpdateTable(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t no = in.Byte();
  // Has to come before the fields are read, as their layout depends on the kind.
  if (kind != FGameKind) return;
  const TCasinoTableFields f = ReadCasinoTableFields(in, kind);
  const int32_t owner = in.Int32();
  if (!CasinoValidTable(no)) return;
  TMarn_TableRd& t = Table(no);
  t.Status = f.Status;
  t.TimeValue = f.TimeValue;
  t.SeatCount = static_cast<uint8_t>(SeatsOf(kind));
  t.Description = CasinoDescription(kind, f);
  if (kind != 3) FChipType = f.ChipType;
  t.ChipType = FChipType;
  // An update names only the owner; the guest seats stay as SeatPlayer, UnseatPlayer or the last
  // list left them.
  t.SeatIds[0] = owner;
  if (const Tvr_Player* p = CasinoPlayer(owner)) t.OwnerName = CasinoCut(p->GetName(), kCasinoNameRoom);
  // Slots exist for the shown page only. Other tables change just their record, from which
  // RefreshPage fills the slots later.
  if (OnPage(no)) {
    TMarn_TableSlot& slot = FSlots[static_cast<size_t>(PositionOf(no) - 1)];
    slot.Status = t.Status;
    FillSlotSeat(slot, 0, owner);
  }
  // The update made the player owner of this table. FJoinedTable is what StartGame compares with,
  // and the guest names start empty.
  if (owner != 0 && owner == CasinoOwnId()) {
    FOwnTable = static_cast<uint8_t>(no);
    FJoinedTable = static_cast<uint16_t>(no);
    FOwnSeatNames = {};
  }
}

void TMarn_Casino::SeatPlayer(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t no = in.Byte();
  const int32_t id = in.Int32();
  if (kind != FGameKind || !CasinoValidTable(no) || id == 0) return;
  const bool onPage = OnPage(no);
  if (!onPage && no != FOwnTable) return;
  TMarn_TableRd& t = Table(no);
  // A record that was never filled, or was reset by OnTableCleared, has a seat count of 0; the
  // game's own count stands in.
  const int32_t n = t.SeatCount != 0 ? t.SeatCount : SeatsOf(kind);
  // A repeated message must not give the same player a second seat. Seat 0 is left out here and in
  // the search below, because the owner comes with the list or an update.
  for (int32_t s = 1; s < n; ++s)
    if (t.SeatIds[static_cast<size_t>(s)] == id) return;
  int32_t seat = -1;
  for (int32_t s = 1; s < n && seat < 0; ++s)
    if (t.SeatIds[static_cast<size_t>(s)] == 0) seat = s;
  if (seat < 0) return;
  t.SeatIds[static_cast<size_t>(seat)] = id;
  if (onPage) FillSlotSeat(FSlots[static_cast<size_t>(PositionOf(no) - 1)], seat, id);
  if (no == FOwnTable) {
    const Tvr_Player* p = CasinoPlayer(id);
    // Holds guests only, so seat 1 is stored at index 0.
    FOwnSeatNames[static_cast<size_t>(seat - 1)] = p ? CasinoCut(p->GetName(), kCasinoNameRoom) : std::string();
  }
  if (onPage && id == CasinoOwnId()) {
    FOwnTable = static_cast<uint8_t>(no);
    FJoinAllowed = 0;
  }
  if (OwnsTable(no)) {
    // Only the owner may start, and only once each guest seat is taken: one guest in a two-seat
    // game, three in a four-seat game.
    bool full = true;
    for (int32_t s = 1; s < n; ++s) full = full && t.SeatIds[static_cast<size_t>(s)] != 0;
    if (full) FStartAllowed = 1;
  }
}

void TMarn_Casino::UnseatPlayer(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t no = in.Byte();
  const int32_t id = in.Int32();
  if (kind != FGameKind || !CasinoValidTable(no) || id == 0) return;
  TMarn_TableRd& t = Table(no);
  // Runs over all four seats whatever the game; unused ones hold 0 and can't match, since an id of
  // 0 was turned away above.
  for (int32_t s = 1; s < 4; ++s) {
    if (t.SeatIds[static_cast<size_t>(s)] != id) continue;
    t.SeatIds[static_cast<size_t>(s)] = 0;
    if (OnPage(no)) ClearSlotSeat(FSlots[static_cast<size_t>(PositionOf(no) - 1)], s);
    if (no == FOwnTable) FOwnSeatNames[static_cast<size_t>(s - 1)].clear();
    break;
  }
  if (OwnsTable(no)) {
    FStartAllowed = 0;
    ShowStartNormal();
  }
  // Comes last because the seat names above are still matched through FOwnTable.
  if (id == CasinoOwnId()) {
    FOwnTable = 0;
    FIdle = 1;
  }
}

void TMarn_Casino::StartGame(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t no = in.Byte();
  // The test for 0 matters because FJoinedTable may itself be 0, which would otherwise count as a
  // match.
  if (kind != FGameKind || no == 0 || no != FJoinedTable || !CasinoValidTable(no)) return;
  const TMarn_TableRd& t = Table(no);
  if (vr_SceneCtrl) {
    Tvr_SceneCtrl& scene = *vr_SceneCtrl;
    scene.FTableNo = static_cast<uint8_t>(no);
    const int32_t n = t.SeatCount != 0 ? t.SeatCount : SeatsOf(kind);
    // Copies only the seats in use, owner first: a two-seat game hands over two ids.
    scene.FTableSeats.assign(t.SeatIds.begin(), t.SeatIds.begin() + n);
    scene.FTableMinutes = t.TimeValue;
    scene.FStakeKind = t.ChipType;
    scene.StartStageGame(StageGameOf(kind));
  }
  // The table's game hides the practice window; the game's end shows it again.
  if (vr_DrillWugon && MenuHandler) MenuHandler->SetFormVisible(vr_DrillWugon, false);
  // Must stay the last step, as it queues this window to be freed.
  Release();
}

void TMarn_Casino::OnTableCleared(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t no = in.Byte();
  if (kind != FGameKind || !CasinoValidTable(no)) return;
  TMarn_TableRd& t = Table(no);
  // The owner's name and the ownership test both need the old record, so they come before it is
  // reset.
  RemovePerson(t.OwnerName);
  if (OwnsTable(no))
    ClearSettings();
  else if (no == FOwnTable)
    SendHall(22, HallFields({FGameKind, FPage}));
  t = TMarn_TableRd{};
  if (OnPage(no)) FSlots[static_cast<size_t>(PositionOf(no) - 1)] = TMarn_TableSlot{};
  if (no == FOwnTable) {
    FOwnSeatNames = {};
    FOwnTable = 0;
    FJoinAllowed = 0;
    FStartAllowed = 0;
    ShowJoinNormal();
    ShowStartNormal();
    FIdle = 1;
  }
}

void TMarn_Casino::AddPerson(int32_t Id) {
  if (Id == 0 || Id == CasinoOwnId()) return;
  const Tvr_Player* p = CasinoPlayer(Id);
  if (!p) return;
  // The list is kept by name, without duplicates. The scroll state is not touched, so callers run
  // ResetPeopleScroll once after adding.
  if (std::find(FPeople.begin(), FPeople.end(), p->GetName()) == FPeople.end()) FPeople.push_back(p->GetName());
}

void TMarn_Casino::RemovePerson(const std::string& Name) {
  if (Name.empty()) return;
  const auto it = std::find(FPeople.begin(), FPeople.end(), Name);
  if (it == FPeople.end()) return;
  FPeople.erase(it);
  ResetPeopleScroll();
}

void TMarn_Casino::ResetPeopleScroll() {
  // The selection is an index, and a shorter list can leave it past the end; it then becomes -1,
  // none.
  if (FPeopleSel >= static_cast<int32_t>(FPeople.size())) FPeopleSel = -1;
  ItemCount = static_cast<int32_t>(FPeople.size());
  VisibleRows = std::min(ItemCount, kPeopleRows);
  TopRow = 0;
  UpdateThumb();
}

void TMarn_Casino::AddIdlePlayers(const std::string& Body) {
  TPayloadReader in(Body);
  if (in.Byte() != FGameKind) return;
  while (in.Left() >= 4) AddPerson(in.Int32());
  // Done once for the whole batch. Fewer than four bytes left at the end don't make an id and are
  // ignored.
  ResetPeopleScroll();
}

void TMarn_Casino::PlayerEnteredOrLeft(const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t kind = in.Byte();
  const int32_t id = in.Int32();
  const uint8_t flag = in.Byte();
  if (kind != FGameKind) return;
  if (flag == 1) {
    AddPerson(id);
    ResetPeopleScroll();
    return;
  }
  // People are stored by name, so a leaving player can be removed only while the id still leads to
  // a player.
  if (const Tvr_Player* p = CasinoPlayer(id)) RemovePerson(p->GetName());
}

// -- Requests ----------------------------------------------------------------------------------------

std::string TMarn_Casino::HallFields(std::initializer_list<int32_t> Bytes) {
  std::string out;
  // Each value goes out as one byte, its low eight bits: 256 would be sent as 0.
  for (int32_t b : Bytes) out.push_back(static_cast<char>(static_cast<uint8_t>(b)));
  return out;
}

void TMarn_Casino::SendHall(int32_t Sub, const std::string& Fields) {
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(Sub, Fields);
}

void TMarn_Casino::SendOpenTable() {
  std::string password = FPassword;
  // The password field is always six bytes: "12" gets four spaces, and a longer one is cut. The
  // time value therefore sits at offset 8, and the memo runs from 9 to the end with no length of
  // its own.
  password.resize(6, ' ');
  std::string fields = HallFields({FGameKind, FOwnTable});
  // Sized once before the password goes in: no growing frees a copy of it.
  fields.reserve(fields.size() + password.size() + 1 + FMemo.size());
  fields += password;
  fields.push_back(static_cast<char>(FTimeValue));
  fields += FMemo;
  SendHall(25, fields);
  // Both locals held the password, so they are wiped after sending; FPassword itself stays until
  // ClearSettings.
  SecureClear(password);
  SecureClear(fields);
}

void TMarn_Casino::ClearSettings() {
  FSettingsStored = 0;
  SecureClear(FPassword);
}

void TMarn_Casino::Release() {
  // Cleared only if it still points here, so a newer window is not lost. Without a menu handler
  // the data is dropped but the window is not queued for freeing.
  if (vr_Casino == this) vr_Casino = nullptr;
  ClearSettings();
  SecureClear(FMemo);
  FPeople.clear();
  if (!MenuHandler) return;
  // Modality ends before the form is unregistered, and only if this window holds it, so another
  // form's stays in place.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

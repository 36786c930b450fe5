// The event receiver's branches of the cross-server games (sub-codes
// 47..71): the game table and its seats, the lobby list, the players'
// records, the ranking, the cross-server chat, the servers' titles and arts,
// and the move to another server.
#include <string>

#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/settings.h"
#include "features/events/event_window_kit.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "features/events/zad_tables.h"
#include "features/growth/event_message_receiver.h"
#include "features/professions/high_level_skill.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/talker_pop.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace cross_server_events_detail {

// Sender ids 1 to this value are treated by CrossChat as game masters, who need no entry in the
// player manager and pass no block list.
constexpr int32_t kChatGmLastId = 400;
// With GameMasterFlag set, an own id up to this value makes CrossChat put the sender's id before
// the name.
constexpr int32_t kGmShownIdMost = 1100;
constexpr size_t kAddressMostBytes = 15;
// The sizes are sums of the fields the handlers read: a player record is 4+4+4+4+2+16 = 34, a
// lobby record 4+16+17+1+1 = 39, a score record 4+4+4+2 = 14, and a title is a length byte with 8
// characters.
constexpr size_t kPlayerRecordSize = 34, kLobbyRecordSize = 39, kScoreRecordSize = 14, kTitleRecordSize = 9;

// The result is null while there is no man manager, so callers test it before use.
Tvr_Man* CrossMan(int32_t ManId) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(ManId)) : nullptr;
}

Tvr_Man* CrossOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// 0 stands for having no own character. PlayerGone tests for it explicitly, so a message carrying
// id 0 is not taken for the own departure.
int32_t CrossOwnId() {
  const Tvr_Man* own = CrossOwnMan();
  return own ? own->FId : 0;
}

void CrossNotice(const std::string& Text) {
  vd::RaiseNotice(Text, 0);
}

// A seat number 1..16; 0 for any other.
int32_t CrossSeat(uint8_t Seat) {
  return Seat >= 1 && Seat <= ZADGameEntry::kSeats ? Seat : 0;
}

void ShowLobbyAgain() {
  if (!vr_ZADForm) return;
  vr_ZADForm->SetVisible(true);
  vr_ZADForm->RefreshList();
}

void RefreshLobbyWhenShown() {
  if (vr_ZADForm && vr_ZADForm->Visible) vr_ZADForm->RefreshList();
}

// 47: the server seats the player at a listed game.
void EnterTable(TPayloadReader& In) {
  const ZADGameEntry record = ZADGameEntry::Read(In.Text(ZADGameEntry::kSize));
  const int32_t n = ZADEntryOfGame(record.FGameId);
  Tvr_Man* own = CrossOwnMan();
  // Only a game already in the table can be entered; entry numbers start at 1, and 0 means the
  // game has no entry.
  if (n == 0 || !own) return;
  // The own character keeps the entry number of its table, and 0 means no table. GameClosed
  // compares this number to tell the own table from the others.
  own->FWCGTableIndex = static_cast<uint16_t>(n);
  ZADEntry(n) = record;
  // The lambda reads vr_ZADSelParty when it is called, not when it is made, so it may be called
  // only once the window exists.
  auto copyClosed = [&record] {
    for (int32_t s = 1; s <= ZADGameEntry::kSeats; ++s) vr_ZADSelParty->SeatRecord(s).Closed = record.Seat(s).FClosed;
  };
  if (!vr_ZADSelParty) {
    if (vr_Cursor) vr_Cursor->Reset();
    vr_ZADSelParty = new TSivo_ZADSelParty();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ZADSelParty);
  }
  // The closed flags go into the window's seat records before the window is shown and its seats
  // are refreshed.
  copyClosed();
  // The lobby waits hidden while the player sits at the table.
  if (vr_ZADForm) vr_ZADForm->SetVisible(false);
  vr_ZADSelParty->ShowWindow();
  vr_ZADSelParty->RefreshSeats();
}

// 48: a player sat down.
void PlayerSat(TPayloadReader& In) {
  const int32_t id = In.Int32();
  const int32_t s = CrossSeat(In.Byte());
  ZADGameEntry* entry = ZADOwnEntry();
  if (!entry || s == 0) return;
  // The seat is taken in the game table even when the player is unknown here; only the notice and
  // the window's seat record need the man.
  entry->Seat(s).FManId = id;
  entry->Seat(s).FCamp = 1;
  const Tvr_Man* man = CrossMan(id);
  if (!man || !vr_ZADSelParty) return;
  CrossNotice(man->GetName() + GBK("加入了此桌"));
  vr_ZADSelParty->FillSeatRecord(s, id);
}

// 49 and 52: a player left or was removed.
void PlayerGone(TPayloadReader& In, bool Kicked) {
  const int32_t id = In.Int32();
  const int32_t s = CrossSeat(In.Byte());
  ZADGameEntry* entry = ZADOwnEntry();
  if (!entry || s == 0) return;
  ZADSeat& seat = entry->Seat(s);
  seat.FManId = 0;
  seat.FCamp = 1;
  seat.FConfirmed = 0;
  const int32_t own = CrossOwnId();
  if (vr_ZADSelParty) {
    // This is a reference into the window, so the assignment below clears the window's own record.
    // The name and the closed flag must be read before that.
    TSivo_ZADSelParty::TSeatRecord& rec = vr_ZADSelParty->SeatRecord(s);
    CrossNotice(rec.Name + (Kicked ? GBK("已被逐出此桌") : GBK("已离开此桌")));
    // The owner closes the freed seat again, so nobody else takes it.
    if (Kicked && own != 0 && entry->FGameId == own && rec.Closed == 0 && vr_Commute)
      vr_Commute->QueueMessage(std::string{0x31, 0x24, 0x02, static_cast<char>(s)});
    rec = TSivo_ZADSelParty::TSeatRecord{};
  }
  // For another player the work ends with the freed seat. When the own character is the one gone,
  // the window closes, the table number returns to 0 and the lobby comes back.
  if (own == 0 || id != own) return;
  if (vr_ZADSelParty) vr_ZADSelParty->CloseWindow();
  if (Tvr_Man* me = CrossOwnMan()) me->FWCGTableIndex = 0;
  ShowLobbyAgain();
}

// 54: a game was created.
void GameCreated(TPayloadReader& In) {
  const int32_t id = In.Int32();
  const uint8_t result = In.Byte();
  if (result == 2) {
    CrossNotice(GBK("创立游戏失败..."));
    return;
  }
  // Result 1 is success and 2 was reported above; other values change nothing. The rest of the
  // body is the game's name.
  if (result != 1) return;
  const std::string name = In.Rest();
  const Tvr_Man* owner = CrossMan(id);
  const int32_t n = ZADFreeEntry();
  // Without a known creator there is no server name to show, and without a free entry there is no
  // place for the game, so the message is dropped.
  if (!owner || n == 0) return;
  ZADGameEntry& e = ZADEntry(n);
  e = ZADGameEntry{};
  e.FGameId = id;
  // The cut point keeps the name within 16 bytes without splitting a two-byte character; the
  // server name below is held to 15 in the same way.
  e.FGameName.assign(std::string_view(name).substr(0, vd::GbkCutPoint(name, 16)));
  e.FMaxPlayers = 16;
  e.FPlayerCount = 1;
  e.FServerName.assign(std::string_view(owner->FNamePrefix).substr(0, vd::GbkCutPoint(owner->FNamePrefix, 15)));
  // The creator sits in seat 1, which agrees with the player count of 1 set above.
  e.Seat(1) = ZADSeat{id, 1, 0, 0};
  RefreshLobbyWhenShown();
}

// 55: a game was closed (or started).
void GameClosed(TPayloadReader& In) {
  const int32_t id = In.Int32();
  const int32_t n = ZADEntryOfGame(id);
  if (n == 0) return;
  ZADGameEntry& e = ZADEntry(n);
  Tvr_Man* own = CrossOwnMan();
  // A game the player does not sit at just loses its entry, without a notice.
  if (!own || own->FWCGTableIndex != n) {
    e = ZADGameEntry{};
    return;
  }
  // The notice takes the server name from the entry, so it must be built before the entry is
  // cleared below.
  if (const Tvr_Man* owner = CrossMan(id))
    CrossNotice(e.FServerName.str() + "-" + owner->GetName() + GBK("关闭了此桌或战役已开始"));
  else
    CrossNotice(GBK("此战役已关闭"));
  if (vr_ZADSelParty) vr_ZADSelParty->CloseWindow();
  e = ZADGameEntry{};
  own->FWCGTableIndex = 0;
  ShowLobbyAgain();
}

// 56: players' records with their server.
void PlayerRecords(TPayloadReader& In) {
  const uint16_t count = In.UInt16();
  if (count == 0) throw vd::RangeError("cross-server player records: none");
  // The length of all records is checked before the first one is applied.
  In.Need(kPlayerRecordSize * count);
  for (uint16_t i = 0; i < count; ++i) {
    const int32_t id = In.Int32();
    const int32_t wins = In.Int32(), losses = In.Int32(), rank = In.Int32();
    const uint16_t server = In.UInt16();
    const std::string prefix = In.Text(16);
    Tvr_Man* man = CrossMan(id);
    // All fields of the record are read before this test, so skipping an unknown player leaves the
    // reader at the start of the next record.
    if (!man) continue;
    man->FWCGWins = wins;
    man->FWCGLosses = losses;
    man->FWCGRank = rank;
    // The 16 bytes are a length byte followed by room for 15 characters.
    ShortString<15> text;
    text.load(reinterpret_cast<const uint8_t*>(prefix.data()));
    man->FNamePrefix = text.str();
    // A server number outside 1..kZADServers is ignored and the man keeps the one he had.
    if (server >= 1 && server <= kZADServers) man->FServerIndex = server;
  }
}

// 57: the lobby's games.
void LobbyList(TPayloadReader& In) {
  const uint16_t count = In.UInt16();
  In.Need(kLobbyRecordSize * count);
  for (uint16_t i = 0; i < count; ++i) {
    // The record is taken from the body before a free entry is looked for, so a dropped game still
    // moves the reader on by 39 bytes.
    const std::string rec = In.Text(kLobbyRecordSize);
    const int32_t n = ZADFreeEntry();
    if (n == 0) continue;  // the table is full: the rest are dropped
    const TPayloadReader r(rec);
    ZADGameEntry& e = ZADEntry(n);
    // The offsets in the record are 0 for the game id, 4 for the server name (16 bytes), 20 for
    // the game name (17 bytes), then 37 and 38 for the player count and the maximum.
    e.FGameId = r.Int32At(0);
    e.FServerName.load(reinterpret_cast<const uint8_t*>(rec.data() + 4));
    e.FGameName.load(reinterpret_cast<const uint8_t*>(rec.data() + 20));
    e.FPlayerCount = r.ByteAt(37);
    e.FMaxPlayers = r.ByteAt(38);
  }
}

// 58: players' scores.
void PlayerScores(TPayloadReader& In) {
  // There is no count in front: records are read while a whole one remains. A body of 30 bytes
  // gives two records, and its last 2 bytes are ignored.
  while (In.Has(kScoreRecordSize)) {
    const int32_t id = In.Int32();
    const int32_t wins = In.Int32(), losses = In.Int32();
    // The rank has two bytes here but four in the records of sub-code 56.
    const uint16_t rank = In.UInt16();
    Tvr_Man* man = CrossMan(id);
    if (!man) continue;
    man->FWCGWins = wins;
    man->FWCGLosses = losses;
    man->FWCGRank = rank;
  }
}

TSivo_ZADHistoryForm& HistoryWindow() {
  return EventWindowOnFirstUse(vr_ZADHistoryForm);
}

// 59: the ranking board.
void Ranking(TPayloadReader& In) {
  const uint16_t count = In.UInt16();
  if (count > kZADRanks) throw vd::RangeError("cross-server ranking: more than 1000 records");
  In.Need(ZADRankRecord::kSize * count);
  // The old board is wiped first, so a shorter list leaves no rows of the previous one behind it.
  ZADRankTable.fill(ZADRankRecord{});
  for (uint16_t i = 0; i < count; ++i) ZADRankTable[i] = ZADRankRecord::Read(In.Text(ZADRankRecord::kSize));
  // The table is complete before the window shows it. A list of 100 records opens with (0, 100),
  // one of 1000 with (1, kZADRanks).
  if (count >= 200)
    HistoryWindow().ShowRanking(1, kZADRanks);
  else
    HistoryWindow().ShowRanking(0, 100);
}

bool CrossSenderBlocked(int32_t Id) {
  if (!vr_GameSet) return false;
  // The block list holds ids as decimal text, so the id is turned into text once and compared as a
  // whole.
  const std::string text = std::to_string(Id);
  for (const std::string& listed : vr_GameSet->BlockList)
    if (listed == text) return true;
  return false;
}

// 62: a line of the cross-server chat.
void CrossChat(TPayloadReader& In) {
  const int32_t sender = In.Int32();
  const uint8_t channel = In.Byte();
  std::string text = In.Rest();
  // The channel must be within 1..4 because channel - 1 indexes both kTags and kKinds below.
  vd::CheckIndex(channel, 1, 4);
  const int32_t own = CrossOwnId();
  if (sender == own) return;
  const bool gm = sender >= 1 && sender <= kChatGmLastId;
  std::string name;
  if (gm) {
    name = "GM" + std::to_string(sender);
  } else {
    const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(sender) : nullptr;
    // A sender who is not a game master is shown only when the player manager knows him and he is
    // not on the block list.
    if (!player || CrossSenderBlocked(sender)) return;
    name = player->GetShownName();
  }
  name = Tvr_StageCtrl::ReplaceBadChars(name);
  // The id is added after the bad characters were replaced, and it stays in the name given to the
  // talker list too: sender 2345 named Foo becomes "2345 Foo".
  if (GameMasterFlag != 0 && own <= kGmShownIdMost) name = std::to_string(sender) + " " + name;
  text = Tvr_ControlForm::StripDirtyWords(text, vd::GbkUpper(text));
  // The tags mean all, table, team and private. kKinds runs parallel to them, so channel 3 gives
  // the team tag and line kind 5.
  static const std::string kTags[] = {GBK("<全>"), GBK("<桌>"), GBK("<队>"), GBK("<密>")};
  static const int32_t kKinds[] = {1, 7, 5, 3};
  std::string line = kTags[channel - 1];
  if (gm) {
    line += "GM:" + name + ": " + text;
  } else {
    // The prefix stays empty when the sender is not among the known men.
    std::string prefix;
    if (const Tvr_Man* man = CrossMan(sender)) Tvr_StageCtrl::CutNamePrefix(man->FNamePrefix, prefix);
    line += prefix + " " + name + ": " + text;
  }
  // Only private lines add their sender to the talker list.
  if (channel == 4 && vr_TalkerPop) vr_TalkerPop->AddTalker(sender, name);
  if (vr_NoteForm) vr_NoteForm->AddLine(line, kKinds[channel - 1], sender, true);
}

// 63: a server's title texts.
void ServerTitles(TPayloadReader& In) {
  const uint16_t server = In.UInt16();
  // The second word is read only to bring the reader to the first title.
  In.UInt16();
  vd::CheckIndex(server, 1, kZADServers);
  auto& titles = ZADServerTables.Titles[server - 1u];
  // A title's place comes from its position in the body. Records past the last place are still
  // read, and places the body does not reach keep their old text.
  for (size_t k = 1; In.Has(kTitleRecordSize); ++k) {
    const std::string rec = In.Text(kTitleRecordSize);
    if (k > titles.size()) continue;  // beyond title 139
    ShortString<8> title;
    title.load(reinterpret_cast<const uint8_t*>(rec.data()));
    titles[k - 1] = title.str();
  }
}

// 64: a server's martial arts.
void ServerArts(TPayloadReader& In) {
  const uint16_t server = In.UInt16();
  In.UInt16();
  vd::CheckIndex(server, 1, kZADServers);
  while (In.Has(kZADArtSize)) {
    const std::string rec = In.Text(kZADArtSize);
    const int32_t art = TPayloadReader(rec).UInt16At(0);
    // The whole record has been read by now, so an art outside the range is skipped without losing
    // the position of the next one.
    if (art < kZADFirstArt || art > kZADLastArt) continue;
    // The record is kept as raw bytes under server and art number; a repeated art overwrites the
    // earlier bytes.
    auto& stored = ZADServerTables.Arts[{server, art}];
    for (size_t i = 0; i < kZADArtSize; ++i) stored[i] = static_cast<uint8_t>(rec[i]);
  }
}

// Only a dotted IPv4 literal may name the next server: four numbers 0..255.
bool IsDottedIpv4(const std::string& Text) {
  int parts = 0;
  size_t at = 0;
  // The condition allows at to equal the size, so a trailing dot gives one more, empty part and
  // the text is refused: "1.2.3." fails on its fourth part.
  while (at <= Text.size()) {
    size_t end = Text.find('.', at);
    if (end == std::string::npos) end = Text.size();
    const std::string part = Text.substr(at, end - at);
    // At most three characters, all of them digits, are left for std::stoi below, so it can
    // neither throw nor overflow.
    if (part.empty() || part.size() > 3) return false;
    for (char c : part)
      if (c < '0' || c > '9') return false;
    if (std::stoi(part) > 255) return false;
    ++parts;
    at = end + 1;
    if (end == Text.size()) break;
  }
  return parts == 4;
}

// 67: the server moves the client to another server.
void MoveToServer(TPayloadReader& In) {
  const int32_t ticket = In.Int32();
  const std::string rest = In.Rest();
  // The address has no length or end mark, so whatever follows a shorter one within the 15 bytes
  // counts as part of it.
  const std::string address = rest.substr(0, kAddressMostBytes);
  if (!IsDottedIpv4(address)) {
    WriteErrorLog("cross-server move refused: the new address is not a dotted IPv4 literal");
    return;
  }
  // Both objects are required before anything is written, so a switch is never left half prepared.
  if (!vr_StageCtrl || !vr_Commute) return;
  // The key, the address and the flags must be in place before the socket closes, because the
  // reconnect works from them.
  ServerSwitchKey = ticket;
  vr_StageCtrl->GatewayAddress = address;
  vr_StageCtrl->SwitchPending = true;
  vr_Commute->FSwitchDone = false;
  // The disconnect handling sees the ticket and logs in again at the address.
  vr_Commute->ActiveSocket().Close();
}

// 68: the server's own ranking records.
void RankingRecords(TPayloadReader& In) {
  const uint16_t count = In.UInt16();
  // The records are passed on undecoded and ZADRankTable is left alone, unlike in Ranking.
  const std::string data = In.Text(ZADRankRecord::kSize * count);
  HistoryWindow().ShowRecords(count, data);
}

}  // namespace cross_server_events_detail

namespace event_receiver {

// HandleEventMessage has already removed the sub-code, so Body starts with the first field of the
// branch. Sub-codes without a branch are ignored.
void CrossServerEvent(uint8_t SubCode, const std::string& Body) {
  using namespace cross_server_events_detail;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 47:
      EnterTable(in);
      break;
    case 48:
      PlayerSat(in);
      break;
    case 49:
    case 52:
      PlayerGone(in, SubCode == 52);
      break;
    case 50: {
      // The leading id is skipped: the seat number alone tells which seat of the own table is
      // meant.
      in.Int32();
      const int32_t s = CrossSeat(in.Byte());
      const uint8_t camp = in.Byte();
      if (ZADGameEntry* e = ZADOwnEntry(); e && s != 0) e->Seat(s).FCamp = camp;
      break;
    }
    case 51: {
      const int32_t s = CrossSeat(in.Byte());
      const uint8_t state = in.Byte();
      ZADGameEntry* e = ZADOwnEntry();
      // State 1 opens the seat and 2 closes it; other values are ignored. The flag is written
      // twice because the table window keeps its own copy.
      if (!e || s == 0 || (state != 1 && state != 2)) break;
      const uint8_t closed = state == 2 ? 1 : 0;
      e->Seat(s).FClosed = closed;
      if (vr_ZADSelParty) vr_ZADSelParty->SeatRecord(s).Closed = closed;
      break;
    }
    case 53: {
      const uint8_t mode = in.Byte();
      ZADGameEntry* e = ZADOwnEntry();
      if (!e) break;
      e->FMode = mode;
      if (vr_ZADSelParty) vr_ZADSelParty->FMode = mode;
      break;
    }
    case 54:
      GameCreated(in);
      break;
    case 55:
      GameClosed(in);
      break;
    case 56:
      PlayerRecords(in);
      break;
    case 57:
      LobbyList(in);
      break;
    case 58:
      PlayerScores(in);
      break;
    case 59:
      Ranking(in);
      break;
    case 60:
    case 61: {
      in.Int32();
      const int32_t s = CrossSeat(in.Byte());
      // Sub-code 60 sets the seat's confirmation and 61 takes it back.
      if (ZADGameEntry* e = ZADOwnEntry(); e && s != 0) e->Seat(s).FConfirmed = SubCode == 60 ? 1 : 0;
      break;
    }
    case 62:
      CrossChat(in);
      break;
    case 63:
      ServerTitles(in);
      break;
    case 64:
      ServerArts(in);
      break;
    case 65: {
      const int32_t id = in.Int32();
      const uint8_t count = in.Byte();
      const uint8_t most = in.Byte();
      if (const int32_t n = ZADEntryOfGame(id); n != 0) {
        ZADEntry(n).FPlayerCount = count;
        ZADEntry(n).FMaxPlayers = most;
        RefreshLobbyWhenShown();
      }
      break;
    }
    case 66:
      if (vr_Commute) vr_Commute->FSecondServer = true;
      if (vr_HighLevelSkill) vr_HighLevelSkill->FTimedEffects.fill({});
      break;
    case 67:
      MoveToServer(in);
      break;
    case 68:
      RankingRecords(in);
      break;
    case 69:
      // This ends the pending state that MoveToServer set.
      if (vr_StageCtrl) vr_StageCtrl->SwitchPending = false;
      break;
    case 70: {
      const uint16_t limit = in.UInt16();
      if (vr_ControlForm) vr_ControlForm->FWugonLimit = limit;
      break;
    }
    case 71: {
      const uint8_t lock = in.Byte();
      if (!vr_StageCtrl) break;
      // 1 sets the lock and 2 releases it; any other value leaves it as it is.
      if (lock == 1) vr_StageCtrl->FDropLock = 1;
      if (lock == 2) vr_StageCtrl->FDropLock = 0;
      break;
    }
    default:
      break;
  }
}

}  // namespace event_receiver

/*
 * Builds the game hall's messages and hosts the lobby they act on. Tests compose a payload with
 * the Hall functions, send it under code 184, then paint, click or type through the test interface
 * and read back the notices. The table layout depends on the game kind, so the kind given to a
 * builder must match the one the lobby is showing.
 */
#include "support/gamehall_fixtures.h"

#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

// The pictures of the lobby's and the menus' buttons and thumbs.
constexpr const char* kHallPictures[] = {"amuse04",  "amuse05",  "amuse06", "amuse07", "amuse08",
                                         "amuse09",  "amuse10",  "cwugon8", "cwugon9", "cwugon22",
                                         "cwugon23", "cwugon24", "yes001",  "yes002",  "cls002"};

// Kinds 1, 2 and 4 carry a chip byte and a 32-bit stake, kinds 5 and 6 squeeze the stake into one
// byte, and other kinds carry neither. A stake of 300 would thus arrive as 44 for kind 5.
void HallFields(PayloadBuilder& b, uint8_t kind, const HallTable& t) {
  b.Byte(t.No).Byte(t.Status).Byte(t.Time);
  if (kind == 1 || kind == 2 || kind == 4) b.Byte(t.Chip).Int(t.Stake);
  if (kind == 5 || kind == 6) b.Byte(t.Chip).Byte(static_cast<uint8_t>(t.Stake));
  b.LText(t.Message);
}

std::string HallKindTable(uint8_t sub, uint8_t kind, uint8_t table) {
  return PayloadBuilder().Byte(sub).Byte(kind).Byte(table);
}

}  // namespace

int32_t HallSeatsOf(uint8_t kind) {
  return kind == 3 || kind == 5 || kind == 6 ? 4 : 2;
}

std::string HallTableList(uint8_t kind, const std::vector<HallTable>& tables) {
  PayloadBuilder b;
  b.Byte(32);
  for (const HallTable& t : tables) {
    HallFields(b, kind, t);
    // The seat count is fixed by the kind: missing seats are written as 0 and surplus ones are
    // dropped. One player 7 at a kind 3 table gives 7, 0, 0, 0.
    for (int32_t s = 0; s < HallSeatsOf(kind); ++s)
      b.Int(static_cast<size_t>(s) < t.Seats.size() ? t.Seats[static_cast<size_t>(s)] : 0);
  }
  return b;
}

std::string HallOpenAnswer(int32_t playerId, uint8_t result) {
  return PayloadBuilder().Byte(33).Byte(0).Byte(0).Int(playerId).Byte(result);
}

std::string HallTableUpdate(uint8_t result, uint8_t kind, const HallTable& table, int32_t owner) {
  PayloadBuilder b;
  b.Byte(35).Byte(result).Byte(kind);
  HallFields(b, kind, table);
  b.Int(owner);
  return b;
}

// Chip, stake and message keep the defaults of HallTable, for tests that only look at the status,
// time or owner.
std::string HallTableUpdate(uint8_t result, uint8_t kind, uint8_t table, uint8_t status, uint8_t time, int32_t owner) {
  HallTable t;
  t.No = table;
  t.Status = status;
  t.Time = time;
  return HallTableUpdate(result, kind, t, owner);
}

std::string HallJoinAnswer(uint8_t result) {
  return PayloadBuilder().Byte(36).Byte(result);
}

std::string HallSeat(uint8_t kind, uint8_t table, int32_t playerId) {
  return PayloadBuilder().Raw(HallKindTable(37, kind, table)).Int(playerId);
}

std::string HallUnseat(uint8_t kind, uint8_t table, int32_t playerId) {
  return PayloadBuilder().Raw(HallKindTable(38, kind, table)).Int(playerId);
}

std::string HallStart(uint8_t kind, uint8_t table) {
  return HallKindTable(39, kind, table);
}

std::string HallCleared(uint8_t kind, uint8_t table) {
  return HallKindTable(40, kind, table);
}

std::string HallIdlePlayers(uint8_t kind, const std::vector<int32_t>& ids) {
  PayloadBuilder b;
  b.Byte(41).Byte(kind);
  for (int32_t id : ids) b.Int(id);
  return b;
}

std::string HallEnterOrLeave(uint8_t kind, int32_t playerId, uint8_t flag) {
  return PayloadBuilder().Byte(42).Byte(kind).Int(playerId).Byte(flag);
}

GameHallWorld::GameHallWorld() {
  for (const char* name : kHallPictures) ui.canvas().AddPicture(name, 200, 200);
  vr_PlayerManager = &players;
  // The role, the man and the player record must share one id, so that they all stand for the same
  // own player.
  world.role.SetMyId(kOwnId);
  world.ownMan.FId = kOwnId;
  world.ownPlayer.FId = kOwnId;
  world.ownPlayer.SetName("Me");
  vr_CommandForm = &commandPanel;
  vr_ConfirmForm = &confirm;
  ui.menus().RegisterForm(&confirm);
  vr_TextInputForm = &prompt;
  ui.menus().RegisterForm(&prompt);
}

// The two heap windows are deleted here, the menu before the lobby. The confirm and prompt forms
// are members, so they are only unregistered, and the globals are cleared before those members are
// destroyed.
GameHallWorld::~GameHallWorld() {
  for (Tvr_GrBasic* form : {static_cast<Tvr_GrBasic*>(vr_CasinoMenu), static_cast<Tvr_GrBasic*>(vr_Casino)}) {
    if (!form) continue;
    ui.menus().UnregisterForm(form);
    delete form;
  }
  ui.menus().ProcessQueues();
  ui.menus().UnregisterForm(&confirm);
  ui.menus().UnregisterForm(&prompt);
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  vr_CommandForm = nullptr;
  vr_PlayerManager = nullptr;
}

Tvr_Player& GameHallWorld::AddPlayer(int32_t id, const std::string& name, uint8_t face) {
  // AddPlayer returns the position that PlayerAt takes, not the player's id.
  Tvr_Player& player = *players.PlayerAt(players.AddPlayer(id));
  player.SetName(name);
  player.FFaceCode = face;
  return player;
}

// An exception from the handler becomes false, so a test can check a malformed payload without a
// try block of its own.
bool GameHallWorld::Send(const std::string& payload) {
  try {
    world.stage.DispatchMessage(184, payload);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void GameHallWorld::OpenLobby(uint8_t kind, const std::vector<HallTable>& tables) {
  // Set before the list is sent, because the payload's layout varies with the kind but does not
  // name it.
  commandPanel.FHallGame = kind;
  Send(HallTableList(kind, tables));
  ui.Frame();
}

void GameHallWorld::ClickControl(const Tvr_GrBasic& control) {
  const TRect r = control.ScreenRect();
  // Integer halves are enough: edges 100 and 141 give 120, which lies inside the control.
  ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void GameHallWorld::TypeAndEnter(const std::string& text) {
  // Text goes in byte by byte, so a two-byte character arrives as two events. The cast keeps bytes
  // above 127 from turning negative.
  for (char c : text) ui.Char(static_cast<uint8_t>(c));
  ui.KeyDown(13);
  ui.Frame();
}

// Reading empties the list, so each call returns only the notices raised since the last one.
std::vector<std::string> GameHallWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  world.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest

#pragma once
// The game hall for tests: the payloads of server message 184 that feed the
// lobby (sub-codes 32, 33, 35 to 42, the sub-code first), and a world with
// the window manager in 20 ms frames over a recording canvas whose pictures
// make the lobby's and the menus' buttons hit targets, the request builder,
// the known players (with portrait codes), the command panel, the shared
// confirmation and text prompt, each in its global. The own man is kOwnId.
#include <cstdint>
#include <string>
#include <vector>

#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/people/player_manager.h"

namespace vdtest {

// One table of a table list or a table update. Chip and Stake are written
// for kinds 1, 2 and 4 (chip byte, 32-bit stake) and 5, 6 (chip byte, bet
// rule byte); kind 3 has neither.
struct HallTable {
  uint8_t No = 0;
  uint8_t Status = 2;
  uint8_t Time = 0;
  uint8_t Chip = 1;
  int32_t Stake = 0;
  std::string Message;
  std::vector<int32_t> Seats;  // list records: 2 or 4 ids by kind
};

// Seats of a kind as the server writes them (2 or 4).
int32_t HallSeatsOf(uint8_t kind);
// 184/32: the records of a table list; missing seat ids are written as 0.
std::string HallTableList(uint8_t kind, const std::vector<HallTable>& tables);
// 184/33: [2 bytes not read][player id][result].
std::string HallOpenAnswer(int32_t playerId, uint8_t result);
// 184/35: [result][kind][table][status][time][kind fields][message][owner].
std::string HallTableUpdate(uint8_t result, uint8_t kind, const HallTable& table, int32_t owner);
// The same for a table without chip, stake and message.
std::string HallTableUpdate(uint8_t result, uint8_t kind, uint8_t table, uint8_t status, uint8_t time, int32_t owner);
// 184/36: [result].
std::string HallJoinAnswer(uint8_t result);
// 184/37 and 38: [kind][table][player id].
std::string HallSeat(uint8_t kind, uint8_t table, int32_t playerId);
std::string HallUnseat(uint8_t kind, uint8_t table, int32_t playerId);
// 184/39 and 40: [kind][table].
std::string HallStart(uint8_t kind, uint8_t table);
std::string HallCleared(uint8_t kind, uint8_t table);
// 184/41: [kind][ids...]; 184/42: [kind][id][flag].
std::string HallIdlePlayers(uint8_t kind, const std::vector<int32_t>& ids);
std::string HallEnterOrLeave(uint8_t kind, int32_t playerId, uint8_t flag);

class GameHallWorld {
 public:
  static constexpr int32_t kOwnId = 500;

  GameHallWorld();
  ~GameHallWorld();
  GameHallWorld(const GameHallWorld&) = delete;
  GameHallWorld& operator=(const GameHallWorld&) = delete;

  // A known player with a portrait code.
  Tvr_Player& AddPlayer(int32_t id, const std::string& name, uint8_t face = 1);
  // Server message 184 through the dispatcher; false when it raised.
  bool Send(const std::string& payload);
  // The lobby of Kind opened by a table list, one frame drawn.
  void OpenLobby(uint8_t kind, const std::vector<HallTable>& tables);
  // A left click on the centre of a control; on a screen point.
  void ClickControl(const Tvr_GrBasic& control);
  // Each byte typed into the focused control, then Enter.
  void TypeAndEnter(const std::string& text);
  std::vector<std::string> Sent() { return world.Take(); }
  std::vector<std::string> Notices();

  UiDriver ui;
  RequestWorld world;
  Tvr_PlayerManager players;
  Tvr_CommandForm commandPanel;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm prompt;
};

}  // namespace vdtest

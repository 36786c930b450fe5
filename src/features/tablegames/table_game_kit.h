#pragma once
// What the table games of the game hall share: leaving the table when a
// player quits, and the record of the server's table messages each board
// object received.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A player left a table game (Body: game kind, int32 player id, reason). The
// notice names the player ("筹码不足，无法进行游戏..." for reason 1, "离开游戏"
// for reason 2; nothing for an unknown player or another reason); while the
// board object exists (BoardExists) the own player leaves the table as well:
// 152/190 [table][3], 152/22 [5][0], then the stage game ends.
void TableGamePlayerQuit(const std::string& Body, bool BoardExists);
// The own player leaves the running table: the two requests and the end of
// the stage game.
void LeaveTableGame();
// The two leave requests alone: 152/190 [table][3], then 152/22 [5][0].
void SendTableLeave();

// A player left a board game (Payload: game kind, int32 player id, reason).
// The notice is the name the running board shows for the player
// (NameOnBoard, "" when none) or else the player table's, followed by
// "筹码不足，无法进行游戏..." for reason 1 or "离开游戏" for reason 2; while the
// board runs (Running) the own player leaves the table.
void BoardPlayerLeft(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard,
                     bool Running);

// The board games' tip: Text (GBK) with the 16-pixel glyphs on the yellow
// box, 8 pixels a byte plus 4 wide, at (X + 2, Y + 2), kept within x 800.
void DrawTableTip(const std::string& Text, int32_t X, int32_t Y);
// The coin name of the table's stake (GBK): "娱乐币" for kind 2, else "苍岚币".
std::string StakeCoinName();
// The own player's id, 0 without an own character.
int32_t TableOwnId();
// The own table's number.
uint8_t TableNumber();

// The server's table messages a board object received, one line each
// ("PlaceStone 0 3 1 4", "LoadSeats <n> bytes"), for the boards whose rules
// come later.
class TTableGameCalls {
 public:
  std::vector<std::string> FTableCalls;

 protected:
  void Note(const std::string& Name, const std::string& Body) {
    FTableCalls.push_back(Name + " " + std::to_string(Body.size()) + " bytes");
    FLastBody = Body;
  }
  void Note(const std::string& Line) { FTableCalls.push_back(Line); }

 public:
  // The body of the last operation that took one.
  std::string FLastBody;
};

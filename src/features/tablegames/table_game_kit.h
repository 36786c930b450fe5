#pragma once
// What the table games of the game hall share: leaving the table when a
// player quits, and the record of the server's table messages each board
// object received.
#include <cstdint>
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

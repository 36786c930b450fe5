#pragma once
// What the table games of the game hall share: leaving the table when a
// player quits, the tips and the own seat.
#include <cstdint>
#include <functional>
#include <string>

// The own player leaves the running table: the two requests and the end of
// the stage game.
void LeaveTableGame();
// The two leave requests alone: 152/190 [table][3], then 152/22 [5][0].
void SendTableLeave();

// A player left a table (Payload: game kind, int32 player id, reason): the
// notice is the name the running table shows for the player (NameOnBoard,
// "" when none) or else the player table's, followed by
// "筹码不足，无法进行游戏..." for reason 1 or "离开游戏" for reason 2.
void ShowPlayerLeftNotice(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard);
// A player left a board game: the notice above (the board's name only while
// it runs, Running) and, while the board runs, the own player leaves the
// table as well.
void BoardPlayerLeft(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard,
                     bool Running);

// The board games' tip: Text (GBK) with the 16-pixel glyphs on the yellow
// box, 8 pixels a byte plus 4 wide, at (X + 2, Y + 2), kept within x 800.
void DrawTableTip(const std::string& Text, int32_t X, int32_t Y);
// The coin name of the table's stake (GBK): "娱乐币" for kind 2, else "苍岚币".
std::string StakeCoinName();
// The coin name of a card or tile table's chip kind (GBK): "苍岚币" for 1,
// "娱乐币" for 2, "" (no tip) for any other kind.
std::string TableCoinName(uint8_t Kind);
// The own player's id, 0 without an own character.
int32_t TableOwnId();
// The own table's number.
uint8_t TableNumber();
// The card and tile tables' portrait 1..18 of a face code: 1..4 the men,
// 5..9 the women (128..132), 10..13 the young men (11..14), 14..18 the young
// women (138..142); 0 (none) for any other code.
int32_t TablePortraitOfFace(uint8_t FaceCode);
// The portrait's entry of "pic\PellGame.mrg" ("man01" ...), "" outside 1..18.
std::string TablePortraitEntry(int32_t Portrait);

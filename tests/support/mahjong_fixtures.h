#pragma once
// The mahjong table (stage game 38) for tests: the bodies of server message
// 184, sub-codes 51 to 65, as the server sends them (sub-code first); the
// table's requests as they reach the server; the seats as the game-hall
// lobby writes them into the scene; and the table's sprites.
//
//   gw.SendMessage(184, vdtest::MjDiscard(2, 27));
//   EXPECT_EQ(request, vdtest::MjRequest(52, 9, {3}));
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class Tvr_SceneCtrl;

namespace vdtest {

class ArchiveWriter;

// Scores go on the wire with 60000 added; these take the table's values.
std::string MjDice(int A, int B, int C);
std::string MjDeal(int32_t DealerId, int Wind, const std::array<int32_t, 4>& Scores, const std::vector<int>& Tiles);
std::string MjFlowers(int Seat, const std::vector<int>& Drawn, const std::vector<int>& Flowers);
// Winner 0 is a drawn game (nothing follows). Hands by server seat 1..4:
// the set tiles (each stands for three) and the single tiles.
struct MjRevealedHand {
  std::vector<int> Sets, Singles;
};
std::string MjResult(int Winner, int Tai, const std::vector<int>& Codes, const std::array<MjRevealedHand, 4>& Hands);
// Replacement < 0: none on the wire (another seat's kong).
std::string MjExposedKong(int Seat, int Tile, int Replacement = -1);
std::string MjConcealedKong(int Seat, int Tile, int Replacement = -1);
std::string MjPong(int Seat, int Tile);
// Tile < 0: another seat's draw, no tile on the wire.
std::string MjDraw(int Seat, int Tile = -1);
std::string MjDiscard(int Seat, int Tile);
std::string MjChow(int Seat, int Claimed, int HandA, int HandB);
std::string MjTurn(int Seat, int WallLeft);
std::string MjTableCommand(int Command);
std::string MjAddKong(int Seat, int Tile, int Replacement);
std::string MjScores(const std::array<int32_t, 4>& Scores);
std::string MjPassRequest();

// Request 152 of the table: sub-code, game kind 3, table, the payload.
std::string MjRequest(int Sub, int Table, std::initializer_list<int> Payload = {});

// The lobby's seating: the men's ids in server seat order, the table number
// and the seconds per move, written where the lobby writes them.
void SeatMahjongTable(Tvr_SceneCtrl& Scene, const std::vector<int32_t>& Seats, uint8_t Table, uint8_t MoveSeconds);

// The table's sprites of pic\MarnGame4.mrg, added to Archive: every picture
// in its own colours (MjSpriteColour), the tile strips one colour per tile
// (MjTileColour).
void AddMahjongSprites(ArchiveWriter& Archive);
// The colour of tile Code in the strip of display position Pos.
uint16_t MjTileColour(int Pos, int Code);
// The first frame's colour of a named sprite ("mjtable", "hu", "mjkuang"...);
// frame F of a multi-frame sprite is that colour + F.
uint16_t MjSpriteColour(const std::string& Name);

}  // namespace vdtest

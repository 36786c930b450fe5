/*
 * Builds the byte strings a mahjong test sends or expects, and the pictures it draws with. Each
 * server body starts in MjBody with its sub-code, and most seat moves share the layout in MjMove.
 * The sprite half gives each picture cell a flat colour computed from its table row or tile code,
 * so the archive writer and a test's pixel checks get the same value from the same two colour
 * functions.
 */
#include "support/mahjong_fixtures.h"

#include <map>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

namespace {

// Added to each score in MjDeal and MjScores: a score of -500 goes out as 59500.
constexpr int32_t kMjWireBias = 60000;

PayloadBuilder MjBody(int Sub) {
  PayloadBuilder b;
  b.Byte(static_cast<uint8_t>(Sub));
  return b;
}

void MjTiles(PayloadBuilder& B, const std::vector<int>& Tiles) {
  for (int t : Tiles) B.Byte(static_cast<uint8_t>(t));
}

// Writes the sub-code, a fixed 1, the seat, then the tiles that are not negative. MjDraw(3, 27)
// gives 58, 1, 3, 27, while MjDraw(3) stops after the seat.
std::string MjMove(int Sub, int Seat, std::initializer_list<int> Tiles) {
  PayloadBuilder b = MjBody(Sub);
  b.Byte(1).Byte(static_cast<uint8_t>(Seat));
  for (int t : Tiles)
    if (t >= 0) b.Byte(static_cast<uint8_t>(t));
  return b;
}

// Cells side by side, each W x H, cell i in FirstColour + i.
std::string MjSheet(int32_t Cells, int32_t W, int32_t H, uint16_t FirstColour) {
  // Pixels are stored row by row across the whole sheet, so x / W picks the cell: with W 21, x =
  // 45 lies in cell 2.
  std::vector<uint16_t> pixels(static_cast<size_t>(Cells * W * H));
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < Cells * W; ++x)
      pixels[static_cast<size_t>(y * Cells * W + x)] = static_cast<uint16_t>(FirstColour + x / W);
  return Pixels8(Cells * W, H, pixels);
}

// A row's position in the table fixes its colours, eight apart, so a row put in the middle shifts
// the colours of those after it. Frames must not exceed 8, or a sprite would run into the next
// one's colours; the largest here is 6.
struct MjSpriteRow {
  const char* Name;
  int32_t Frames, W, H;
};

// Every sprite of the table but the tile strips, in the order of its colours.
const std::vector<MjSpriteRow>& MjSpriteRows() {
  static const std::vector<MjSpriteRow> rows = {
      {"mjtable", 1, 538, 480}, {"2mj", 1, 12, 24},      {"3mj", 1, 21, 32},         {"4mj", 1, 12, 24},
      {"7mj", 1, 28, 24},       {"8mj", 1, 26, 26},      {"9mj", 1, 21, 32},         {"mjkuang", 1, 50, 30},
      {"hu", 2, 50, 30},        {"gang", 2, 50, 30},     {"gangBG", 2, 50, 30},      {"pen", 2, 50, 30},
      {"eat", 2, 50, 30},       {"mjleave", 2, 50, 30},  {"mjleaveBG", 2, 50, 30},   {"mjstart", 1, 50, 30},
      {"mjstartBG", 1, 50, 30}, {"eat2", 1, 40, 40},     {"pen2", 1, 40, 40},        {"gang2", 1, 40, 40},
      {"gang2BG", 1, 40, 40},   {"QKOarr", 4, 50, 50},   {"QKBarr", 4, 50, 50},      {"LiPai01", 1, 20, 20},
      {"LiPai02", 1, 20, 20},   {"male1", 2, 26, 26},    {"male2", 2, 26, 26},       {"male3", 2, 26, 26},
      {"male4", 2, 26, 26},     {"female1", 2, 26, 26},  {"female2", 2, 26, 26},     {"female3", 2, 26, 26},
      {"female4", 2, 26, 26},   {"female5", 2, 26, 26},  {"kuangdice", 1, 140, 140}, {"dice", 6, 27, 29},
      {"mjdice", 2, 58, 28},    {"mjdiceGB", 2, 58, 28}, {"mjform2", 1, 138, 199},
  };
  return rows;
}

}  // namespace

std::string MjDice(int A, int B, int C) {
  return MjBody(51).Byte(static_cast<uint8_t>(A)).Byte(static_cast<uint8_t>(B)).Byte(static_cast<uint8_t>(C));
}

std::string MjDeal(int32_t DealerId, int Wind, const std::array<int32_t, 4>& Scores, const std::vector<int>& Tiles) {
  PayloadBuilder b = MjBody(52);
  b.Int(DealerId).Byte(static_cast<uint8_t>(Wind)).Int(0);
  for (int32_t s : Scores) b.Int(s + kMjWireBias);
  MjTiles(b, Tiles);
  return b;
}

// Only Drawn has a count in front; the flowers run to the end of the body.
std::string MjFlowers(int Seat, const std::vector<int>& Drawn, const std::vector<int>& Flowers) {
  PayloadBuilder b = MjBody(53);
  b.Byte(static_cast<uint8_t>(Seat)).Byte(static_cast<uint8_t>(Drawn.size()));
  MjTiles(b, Drawn);
  MjTiles(b, Flowers);
  return b;
}

std::string MjResult(int Winner, int Tai, const std::vector<int>& Codes, const std::array<MjRevealedHand, 4>& Hands) {
  PayloadBuilder b = MjBody(54);
  b.Byte(static_cast<uint8_t>(Winner));
  if (Winner == 0) return b;
  // Each list is preceded by its length in one byte, so it can hold at most 255 entries. An empty
  // hand still takes two zero bytes, which keeps the four hands in step.
  b.Byte(static_cast<uint8_t>(Tai)).Byte(static_cast<uint8_t>(Codes.size()));
  MjTiles(b, Codes);
  for (const MjRevealedHand& h : Hands) {
    b.Byte(static_cast<uint8_t>(h.Sets.size()));
    MjTiles(b, h.Sets);
    b.Byte(static_cast<uint8_t>(h.Singles.size()));
    MjTiles(b, h.Singles);
  }
  return b;
}

std::string MjExposedKong(int Seat, int Tile, int Replacement) {
  return MjMove(55, Seat, {Tile, Replacement});
}

std::string MjConcealedKong(int Seat, int Tile, int Replacement) {
  return MjMove(56, Seat, {Tile, Replacement});
}

std::string MjPong(int Seat, int Tile) {
  return MjMove(57, Seat, {Tile});
}

std::string MjDraw(int Seat, int Tile) {
  return MjMove(58, Seat, {Tile});
}

std::string MjDiscard(int Seat, int Tile) {
  return MjMove(59, Seat, {Tile});
}

// The claimed tile goes first, ahead of the two from the hand.
std::string MjChow(int Seat, int Claimed, int HandA, int HandB) {
  return MjMove(60, Seat, {Claimed, HandA, HandB});
}

// Has no fixed 1 before the seat, unlike the bodies made by MjMove.
std::string MjTurn(int Seat, int WallLeft) {
  return MjBody(61).Byte(static_cast<uint8_t>(Seat)).Byte(static_cast<uint8_t>(WallLeft));
}

std::string MjTableCommand(int Command) {
  return MjBody(62).Byte(static_cast<uint8_t>(Command));
}

// Bypasses MjMove, so there is no fixed 1 and Replacement is written whatever its value; -1 would
// go out as 255 instead of being left out.
std::string MjAddKong(int Seat, int Tile, int Replacement) {
  return MjBody(63)
      .Byte(static_cast<uint8_t>(Seat))
      .Byte(static_cast<uint8_t>(Tile))
      .Byte(static_cast<uint8_t>(Replacement));
}

std::string MjScores(const std::array<int32_t, 4>& Scores) {
  PayloadBuilder b = MjBody(64);
  for (int32_t s : Scores) b.Int(s + kMjWireBias);
  return b;
}

std::string MjPassRequest() {
  return MjBody(65);
}

// MjRequest(52, 9, {3}) gives the bytes 152, 52, 3, 9, 3.
std::string MjRequest(int Sub, int Table, std::initializer_list<int> Payload) {
  std::string r = Bytes({152, Sub, 3, Table});
  for (int b : Payload) r.push_back(static_cast<char>(b));
  return r;
}

// FTableMinutes takes the seconds unconverted. Nothing is put back afterwards, so the values stay
// in the scene.
void SeatMahjongTable(Tvr_SceneCtrl& Scene, const std::vector<int32_t>& Seats, uint8_t Table, uint8_t MoveSeconds) {
  Scene.FTableSeats = Seats;
  Scene.FTableNo = Table;
  Scene.FTableMinutes = MoveSeconds;
}

// Position 2, code 27 gives 0x421B. Codes below 0x100 keep the four positions apart.
uint16_t MjTileColour(int Pos, int Code) {
  return static_cast<uint16_t>(0x4000 + 0x100 * Pos + Code);
}

// "hu" is row 8, so its frames are 0x6040 and 0x6041. An unknown name gives 0, which no row uses.
uint16_t MjSpriteColour(const std::string& Name) {
  const std::vector<MjSpriteRow>& rows = MjSpriteRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (Name == rows[i].Name) return static_cast<uint16_t>(0x6000 + 8 * i);
  return 0;
}

// Each position gets five strips of nine tiles, with codes 1 to 9, 11 to 19 and so on up to 41 to
// 49. Strip "2sol" thus starts at colour 0x420B. Positions 1 and 3 use 21 x 32 cells, the other
// two 28 x 24.
void AddMahjongSprites(ArchiveWriter& Archive) {
  static const char* const kStems[] = {"won", "sol", "ton", "zei", "wha"};
  for (int pos = 1; pos <= 4; ++pos) {
    const bool wide = pos == 1 || pos == 3;
    for (int kind = 0; kind < 5; ++kind)
      Archive.Add(std::to_string(pos) + kStems[kind],
                  MjSheet(9, wide ? 21 : 28, wide ? 32 : 24, MjTileColour(pos, 10 * kind + 1)));
  }
  for (const MjSpriteRow& r : MjSpriteRows()) Archive.Add(r.Name, MjSheet(r.Frames, r.W, r.H, MjSpriteColour(r.Name)));
}

}  // namespace vdtest

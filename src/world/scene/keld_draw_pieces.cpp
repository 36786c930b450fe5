// The coast and overlay pieces of the outdoor map: pieces larger than a tile,
// cut from the coast sheet and from the mountain or maze-road sheet and drawn
// relative to the tile that holds their code, every frame, over the ground.
#include "resources/plain_pic.h"
#include "world/scene/keld_draw.h"

namespace keld_pieces_detail {

// Codes 0, 46 and 92 mean no piece in both layers.
bool IsPieceCode(uint8_t Code) {
  return Code != 0 && Code != 46 && Code != 92;
}

// One piece: its width (the variant's left edge is variant * width), source
// rows and where it lands relative to the tile.
struct TPiece {
  int32_t Width = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
  int32_t DX = 0;
  int32_t DY = 0;
};

// The first half of the coast sheet by kind; kinds 0, 6 and 9 have no piece
// (width 0). The second half repeats it 1,488 rows lower for kinds 16..29.
constexpr TPiece kCoastPieces[15] = {
    {},
    {144, 0, 144, 0, 0},
    {144, 144, 288, -48, 0},
    {144, 288, 432, 0, 0},
    {144, 432, 528, 0, 0},
    {144, 528, 672, 0, 0},
    {},
    {144, 672, 816, 0, 0},
    {144, 816, 912, -48, 0},
    {},
    {144, 912, 1056, -48, 0},
    {144, 1056, 1200, -48, 0},
    {96, 1200, 1296, 0, 0},
    {96, 1296, 1392, 0, 0},
    {96, 1392, 1488, 0, 0},
};

bool CoastPieceOf(int32_t Kind, TPiece& P) {
  if (Kind < 0 || Kind >= 15 || kCoastPieces[Kind].Width == 0) return false;
  P = kCoastPieces[Kind];
  return true;
}

constexpr int32_t kCoastHalfRows = 1488;

// The mountain sheet; several kinds end their rectangle by the overlay code B
// two rows below (G = (B - 1) div 3), cutting a cliff face where the piece
// below goes on.
// clang-format off
bool MountainPieceOf(int32_t Kind, int32_t B, TPiece& P) {
  const int32_t G = (B - 1) / 3;
  switch (Kind) {
    case 1: P = {144, 0, G == 5 || B == 0 ? 240 : 144, -48, 0}; return true;
    case 2: P = {144, 240, G == 10 || B == 0 ? 480 : 288, -96, 0}; return true;
    case 3: P = {96, 480, B == 0 ? 672 : 576, -48, 48}; return true;
    case 4: P = {144, 672, G == 5 ? 864 : 796, -48, 0}; return true;
    case 5: P = {144, 864, G == 5 || B == 0 || G == 1 ? 1056 : G == 13 ? 988 : 960, 0, 0}; return true;
    case 6: P = {96, 864, 912, -48, 48}; return true;
    case 7: P = {96, 1056, G == 5 ? 1248 : 1152, -48, 48}; return true;
    case 8: P = {144, 1248, G == 10 ? 1440 : 1382, -96, 0}; return true;
    case 9: P = {96, 1344, 1392, -48, 0}; return true;
    case 10: P = {144, 1440, G == 10 || B == 0 || G == 2 ? 1632 : G == 14 ? 1564 : 1536, -144, 0}; return true;
    case 11: P = {96, 1632, G == 10 ? 1824 : 1738, -48, 48}; return true;
    case 12: P = {96, 1824, 1920, -48, 0}; return true;
    case 13: P = {96, 1920, 2016, -48, 0}; return true;
    case 14: P = {96, 2016, 2108, -48, 0}; return true;
    default: return false;
  }
}
// clang-format on

// The maze-road sheet: pieces of 48 pixels drawn on their tile. Kinds 6 and 9
// have no rectangle of their own there and draw nothing.
bool MazePieceOf(int32_t Kind, TPiece& P) {
  P.Width = 48;
  if (Kind >= 1 && Kind <= 4) {
    P.Top = (Kind - 1) * 48;
    P.Bottom = Kind * 48;
  } else if (Kind == 5 || Kind == 7 || Kind == 10) {
    P.Top = (Kind - 1) * 48;
    P.Bottom = (Kind + 1) * 48;
  } else if (Kind == 8) {
    P.Top = 384;
    P.Bottom = 432;
  } else if (Kind == 11) {
    P.Top = 528;
    P.Bottom = 624;
  } else if (Kind >= 12 && Kind <= 15) {
    P.Top = (Kind + 1) * 48;
    P.Bottom = (Kind + 2) * 48;
  } else {
    return false;
  }
  return true;
}

void DrawPieceOf(const Tvr_Mem8bit& Sheet, int32_t TX, int32_t TY, int32_t Variant, const TPiece& P) {
  const int32_t left = Variant * P.Width;
  BackBuffer.DrawPicRect(TX + P.DX, TY + P.DY, Sheet, Rect(left, P.Top, left + P.Width, P.Bottom), 1);
}

}  // namespace keld_pieces_detail

void TKeld_Draw::DrawCoastPieces() {
  for (int32_t row = FirstRow - 2; row <= FirstRow + ViewRows + 3; ++row)
    for (int32_t col = FirstCol - 2; col <= FirstCol + ViewCols + 3; ++col) {
      if (col < 0 || col > MapWidth || row < 0 || row > MapHeight) continue;
      DrawCoastPiece(col, row, CellByte(col, row, 4));
    }
}

void TKeld_Draw::DrawOverlayPieces() {
  if (MazeRoads) {
    for (int32_t row = FirstRow - 2; row <= FirstRow + ViewRows + 3; ++row)
      for (int32_t col = FirstCol - 2; col <= FirstCol + ViewCols + 3; ++col) {
        if (col < 0 || col > MapWidth || row < 0 || row > MapHeight) continue;
        DrawMazePiece(col, row, CellByte(col, row, 3));
      }
    return;
  }
  // More rows above the view: mountain pieces hang below and beside their tile.
  for (int32_t row = FirstRow - 4; row <= FirstRow + ViewRows + 1; ++row)
    for (int32_t col = FirstCol; col <= FirstCol + ViewCols + 1; ++col) {
      if (col < 0 || col > MapWidth || row < 0 || row > MapHeight) continue;
      DrawMountainPiece(col, row, CellByte(col, row, 3));
    }
}

void TKeld_Draw::DrawCoastPiece(int32_t Col, int32_t Row, uint8_t Code) {
  using namespace keld_pieces_detail;
  if (!IsPieceCode(Code)) return;
  const int32_t kind = (Code - 1) / 3, variant = (Code - 1) % 3;
  TPiece piece;
  if (kind >= 16 && kind <= 29) {
    if (!CoastPieceOf(kind - 15, piece)) return;
    piece.Top += kCoastHalfRows;
    piece.Bottom += kCoastHalfRows;
  } else if (!CoastPieceOf(kind, piece)) {
    return;
  }
  DrawPieceOf(CoastSheet, (Col - FirstCol) * 48 - OffsetX, (Row - FirstRow) * 48 - OffsetY, variant, piece);
}

void TKeld_Draw::DrawMountainPiece(int32_t Col, int32_t Row, uint8_t Code) {
  using namespace keld_pieces_detail;
  if (!IsPieceCode(Code) || Code > 45) return;
  const int32_t kind = (Code - 1) / 3, variant = (Code - 1) % 3;
  // Below the grid's last rows there is no code: the piece ends as over an
  // empty cell.
  const int32_t below = CellByte(Col, Row + 2, 3);
  TPiece piece;
  if (!MountainPieceOf(kind, below, piece)) return;
  DrawPieceOf(OverlaySheet, (Col - FirstCol) * 48 - OffsetX, (Row - FirstRow) * 48 - OffsetY, variant, piece);
}

void TKeld_Draw::DrawMazePiece(int32_t Col, int32_t Row, uint8_t Code) {
  using namespace keld_pieces_detail;
  if (!IsPieceCode(Code)) return;
  const int32_t kind = (Code - 1) / 3, variant = (Code - 1) % 3;
  TPiece piece;
  if (!MazePieceOf(kind, piece)) return;
  DrawPieceOf(OverlaySheet, (Col - FirstCol) * 48 - OffsetX, (Row - FirstRow) * 48 - OffsetY, variant, piece);
}

// Drawing the outdoor ground: the tile cache around the view, the water
// frames, the ground textures of each tile with soft edges towards the
// higher-ranked terrains around it, and the copy of the visible tiles to the
// back buffer.
#include <utility>

#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/scene/keld_draw.h"

namespace keld_frame_detail {

// Visible tiles of the ground pass: cache cells 1..18 across and 1..13 down.
constexpr int32_t kVisibleCols = 18;
constexpr int32_t kVisibleRows = 13;
constexpr uint32_t kCoast2WaterMs = 1200;
// Flowing terrains use the top-left 9 x 7 tiles of their texture.
constexpr int32_t kFlowWidth = 432;
constexpr int32_t kFlowHeight = 336;

bool IsWaterCode(uint8_t Code) {
  return Code == 80 || Code == 90 || Code == 98;
}

bool IsFlowingCode(uint8_t Code) {
  return Code == 1 || Code == 2 || Code == 3 || Code == 10;
}

// The water families of 80 and 90 blend only into one another.
bool IsWaterFamily(uint8_t Code) {
  return Code >= 80 && Code <= 94;
}

}  // namespace keld_frame_detail

void TKeld_Draw::DrawFrame(int32_t X, int32_t Y, std::vector<int32_t>& DepthObjects) {
  using namespace keld_frame_detail;
  FirstCol = X / 48;
  FirstRow = Y / 48;
  OffsetX = X % 48;
  OffsetY = Y % 48;
  HoverWorkKind = -1;

  if (PrevFirstCol == -1)
    TileCache.ResetAndClear(X / 48 - 1, Y / 48 - 1);
  else if (FirstCol != PrevFirstCol || FirstRow != PrevFirstRow)
    TileCache.ScrollAndClear(FirstCol - 1, FirstRow - 1);

  if (CoastSet2) {
    // The second coast set's water keeps its own pace, whatever the frame rate.
    if (vr_NowTime - LastWaterTick > kCoast2WaterMs) {
      WaterFrame = (WaterFrame + 1) % 3;
      LastWaterTick = vr_NowTime;
    }
  } else {
    WaterFrame = FrameCounter % 20 / 7;
  }

  PrepareGround();

  for (int32_t r = 1; r <= kVisibleRows; ++r)
    for (int32_t c = 1; c <= kVisibleCols; ++c) {
      const TKeld_CahPic* item = TileCache.GetCell(c, r).Item;
      if (!item || item->Frame < 0 || item->Frame > 2) continue;
      BackBuffer.DrawPic((c - 1) * 48 - OffsetX, (r - 1) * 48 - OffsetY, item->Frames[static_cast<size_t>(item->Frame)],
                         0);
    }

  DrawCoastPieces();
  DrawOverlayPieces();
  DrawGroundObjects();

  DepthObjects.clear();
  CollectDepthObjects(DepthObjects);

  FrameCounter = (FrameCounter + 1) % 100;
  if (MazeRoads) {
    if (FrameCounter % 6 == 0) {
      WaterScrollX -= WaterFlowX;
      WaterScrollY -= WaterFlowY;
    }
    if (WaterScrollX < 0) WaterScrollX += kFlowWidth;
    if (WaterScrollY < 0) WaterScrollY += kFlowHeight;
  }
  PrevFirstCol = FirstCol;
  PrevFirstRow = FirstRow;
}

void TKeld_Draw::PrepareGround() {
  using namespace keld_frame_detail;
  for (int32_t row = FirstRow; row <= FirstRow + kVisibleRows - 1; ++row)
    for (int32_t col = FirstCol; col <= FirstCol + kVisibleCols - 1; ++col) {
      TKeld_CahPic* item = TileCache.GetCell(col - FirstCol + 1, row - FirstRow + 1).Item;
      if (!item) continue;
      // A cell marked not to be cached keeps what its picture held; one that
      // holds nothing of this map yet shows the default texture rather than
      // a tile that scrolled away.
      if (CellByte(col, row, 2) != 0) {
        if (!item->Ready[0] && !item->Ready[1] && !item->Ready[2] && item->Frame >= 0 && item->Frame <= 2) {
          TextureOrigin(col, row, 0);
          const auto dirt = static_cast<size_t>(GroundCount);
          if (GroundCount >= 0 && dirt < GroundTextures.size() && GroundTextures[dirt])
            item->Frames[static_cast<size_t>(item->Frame)].DrawPicRect(0, 0, *GroundTextures[dirt],
                                                                       Bounds(TexX, TexY, 48, 48), 0);
          item->Ready[static_cast<size_t>(item->Frame)] = 1;
        }
        continue;
      }
      const uint8_t code = CellByte(col, row, 0);
      item->Frame = IsWaterCode(code) ? WaterFrame : 0;
      if (item->Frame < 0 || item->Frame > 2) continue;
      const auto frame = static_cast<size_t>(item->Frame);
      // Maze maps redraw every frame: their flowing textures move.
      if (!MazeRoads && item->Ready[frame]) continue;
      TextureOrigin(col, row, code);
      const int32_t texture = GroundPicture(code);
      if (texture >= 0 && static_cast<size_t>(texture) < GroundTextures.size() && GroundTextures[texture])
        item->Frames[frame].DrawPicRect(0, 0, *GroundTextures[texture], Bounds(TexX, TexY, 48, 48), 0);
      item->Ready[frame] = 1;
      BlendTile(col, row);
    }
}

int32_t TKeld_Draw::GroundPicture(uint8_t Code) const {
  if (Code == 80 || Code == 90 || Code == 98) {
    if (WaterFrame < 0 || WaterFrame > 2) return -1;
    static constexpr uint8_t kFrames[3][3] = {{80, 84, 88}, {90, 92, 94}, {98, 99, 100}};
    const int32_t family = Code == 80 ? 0 : Code == 90 ? 1 : 2;
    return SlotPicture[static_cast<size_t>(TerrainSlot(kFrames[family][WaterFrame]))];
  }
  const int32_t slot = TerrainSlot(Code);
  // Codes outside the terrain table, like slots the map does not use, show
  // the default texture.
  if (slot < 0) return GroundCount;
  const int32_t picture = SlotPicture[static_cast<size_t>(slot)];
  return picture == -1 ? GroundCount : picture;
}

void TKeld_Draw::TextureOrigin(int32_t Col, int32_t Row, uint8_t Code) {
  using namespace keld_frame_detail;
  if (IsFlowingCode(Code)) {
    TexX = (Col % 9 * 48 + WaterScrollX) % kFlowWidth;
    TexY = (Row % 7 * 48 + WaterScrollY) % kFlowHeight;
  } else {
    TexX = TexTilesX > 0 ? Col % TexTilesX * 48 : 0;
    TexY = TexTilesY > 0 ? Row % TexTilesY * 48 : 0;
  }
}

void TKeld_Draw::BlendTile(int32_t Col, int32_t Row) {
  if (Col >= kMaxCols || Row >= kMaxRows) return;
  const int32_t own = TerrainRank(CellByte(Col, Row, 0));
  // A code outside the terrain table has no place in the rank order: it is
  // never blended, neither way.
  if (own < 0) return;
  for (TNeighbour& n : Neighbours) n.Rank = 0;
  int32_t k = 0;
  for (int32_t r = Row - 1; r <= Row + 1; ++r)
    for (int32_t c = Col - 1; c <= Col + 1; ++c) {
      if (r == Row && c == Col) continue;
      TNeighbour& n = Neighbours[static_cast<size_t>(k)];
      n.MaskRow = static_cast<uint8_t>(7 - k);
      ++k;
      if (c < 0 || c >= MapWidth || r < 0 || r >= MapHeight) continue;
      const uint8_t code = CellByte(c, r, 0);
      const int32_t rank = TerrainRank(code);
      n.Code = code;
      n.MaskCol = CellByte(c, r, 1);
      // Rank 0 is never above the tile's own: unknown codes stay out.
      n.Rank = static_cast<uint8_t>(rank < 0 ? 0 : rank);
    }
  SortNeighbours();
  for (const TNeighbour& n : Neighbours)
    if (own < n.Rank) BlendEdge(Col, Row, n.MaskCol, n.MaskRow, n.Code);
}

void TKeld_Draw::SortNeighbours() {
  for (size_t i = 0; i < Neighbours.size(); ++i)
    for (size_t j = i + 1; j < Neighbours.size(); ++j)
      if (Neighbours[j].Rank < Neighbours[i].Rank) std::swap(Neighbours[i], Neighbours[j]);
}

void TKeld_Draw::BlendEdge(int32_t Col, int32_t Row, int32_t MaskCol, int32_t MaskRow, uint8_t Code) {
  using namespace keld_frame_detail;
  if (IsWaterFamily(Code) && !IsWaterFamily(CellByte(Col, Row, 0))) return;
  const int32_t texture = GroundPicture(Code);
  if (texture < 0 || static_cast<size_t>(texture) >= GroundTextures.size() || !GroundTextures[texture]) return;
  const int32_t cacheCol = Col - FirstCol + 1, cacheRow = Row - FirstRow + 1;
  if (cacheCol < 0 || cacheCol >= TileCache.Columns || cacheRow < 0 || cacheRow >= TileCache.Rows) return;
  TKeld_CahPic* item = TileCache.GetCell(cacheCol, cacheRow).Item;
  if (!item || item->Frame < 0 || item->Frame > 2) return;
  // The neighbour's texture at this tile's place, cut by the mask.
  TextureOrigin(Col, Row, Code);
  WorkTile.DrawPicRect(0, 0, *GroundTextures[texture], Bounds(TexX, TexY, 48, 48), 0);
  WorkTile.DrawPicRect(0, 0, MaskSheet, Bounds(MaskCol * 48, MaskRow * 48, 48, 48), 1);
  item->Frames[static_cast<size_t>(item->Frame)].DrawPic(0, 0, WorkTile, 1);
}

// The placed pictures of the outdoor map: the four placement lists near the
// view, the byte budget of the picture cache and the work kind of a hovered
// picture.
#include <algorithm>

#include "world/scene/keld_draw.h"

int32_t TKeld_Draw::WorkKindOfPicture(int32_t PictureId) {
  if (PictureId == 3544) return 4;
  if (PictureId >= 3545 && PictureId <= 3549) return 1;
  if (PictureId >= 3555 && PictureId <= 3557) return 3;
  if (PictureId >= 3558 && PictureId <= 3571) return 2;
  return -1;
}

void TKeld_Draw::SetHoverWorkKind() {
  HoverWorkKind = WorkKindOfPicture(HoverPictureId);
}

bool TKeld_Draw::DrawPlacementRecord(const TKeld_Placement& P, int32_t DrawIndex, bool& Picked) {
  Picked = false;
  const int32_t index = MapIndex(static_cast<int32_t>(std::min<uint32_t>(P.Picture, INT32_MAX)));
  // A number outside every range, or an entry the catalogue never filled,
  // names no picture.
  if (index < 0 || static_cast<size_t>(index) >= Catalogue.size()) return false;
  TKeld_Com& e = Catalogue[static_cast<size_t>(index)];
  if (e.PictureId == -1) return false;
  const int32_t x = (P.Col - FirstCol) * 48 - e.AnchorX - OffsetX;
  const int32_t y = (P.Row - FirstRow) * 48 - e.AnchorY - OffsetY;
  Picked = e.Draw(*this, x, y, DrawIndex);
  return true;
}

void TKeld_Draw::DrawPlacementList(int32_t List, bool TrackObjects) {
  const std::vector<TKeld_Placement>& list = Placements[static_cast<size_t>(List)];
  const int32_t count =
      std::clamp<int32_t>(PlacementCount[static_cast<size_t>(List)], 0, static_cast<int32_t>(list.size()));
  int32_t drawIndex = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TKeld_Placement& p = list[static_cast<size_t>(i)];
    if (p.Row < FirstRow - 4 || p.Row > FirstRow + ViewRows + 4) continue;
    if (p.Col < FirstCol - 4 || p.Col > FirstCol + ViewCols + 4) continue;
    if (TrackObjects) CurrentObject = i + 1;
    bool picked = false;
    if (!DrawPlacementRecord(p, drawIndex, picked)) continue;
    ++drawIndex;
    if (TrackObjects && picked) HoverObject = i + 1;
  }
}

void TKeld_Draw::DrawGroundObjects() {
  DrawPlacementList(0, true);
}

void TKeld_Draw::DrawUpperObjects() {
  DrawPlacementList(2, false);
}

void TKeld_Draw::DrawTopObjects() {
  DrawPlacementList(3, false);
}

void TKeld_Draw::CollectDepthObjects(std::vector<int32_t>& Indices) {
  const std::vector<TKeld_Placement>& list = Placements[1];
  const int32_t count = std::clamp<int32_t>(PlacementCount[1], 0, static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TKeld_Placement& p = list[static_cast<size_t>(i)];
    // Wider than the view: tall pictures whose tile lies below it still reach in.
    if (p.Row < FirstRow - 5 || p.Row > FirstRow + ViewRows + 12) continue;
    if (p.Col < FirstCol - 10 || p.Col > FirstCol + ViewCols + 10) continue;
    Indices.push_back(i);
  }
}

bool TKeld_Draw::DrawPlacement(int32_t X, int32_t Y, int32_t Index, int32_t DrawIndex) {
  FirstCol = X / 48;
  FirstRow = Y / 48;
  OffsetX = X % 48;
  OffsetY = Y % 48;
  if (Index < 0 || Index >= std::min<int32_t>(PlacementCount[1], static_cast<int32_t>(Placements[1].size())))
    return false;
  bool picked = false;
  DrawPlacementRecord(Placements[1][static_cast<size_t>(Index)], DrawIndex, picked);
  return picked;
}

void TKeld_Draw::TrimPictureCache() {
  auto sizeOf = [](const TPictureSlot& s) -> int64_t {
    return s.Picture ? int64_t{s.Picture->Width} * s.Picture->Height * 2 : 0;
  };
  int64_t total = 0;
  for (const TPictureSlot& s : PictureCache)
    if (s.Id != -1) total += sizeOf(s);
  // The slots after the newest one in ring order were loaded longest ago;
  // the newest (the one just loaded) is never freed.
  for (int32_t i = 1; i < kPictureCacheSlots && total > PictureBudget; ++i) {
    TPictureSlot& s = PictureCache[static_cast<size_t>((NextCacheSlot + i) % kPictureCacheSlots)];
    if (s.Id == -1) continue;
    total -= sizeOf(s);
    s.Id = -1;
    s.Picture = std::make_unique<Tvr_Mem8bit>();
    s.Picture->SetKeyEnabled(1);
  }
}

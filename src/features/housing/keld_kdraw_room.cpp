// The headquarters drawing: the normal view with its floor layer and the
// standing pieces near the view, the objects of a headquarters battle with
// their damage states, and the arrangement scene with its edge scrolling,
// cursor and blocked-cell overlay.
#include <algorithm>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_cache_pic.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace keld_room_detail {

// One replacement rule. An object of ItemId in State swaps a picture from First to Last, both ends
// included, for that picture plus Step. State 4 of most items has two rows because the piece may
// still carry its intact picture or already the one of state 3: for 45023, picture 357 plus 6 and
// picture 360 plus 3 both give 363.
struct TKeldDamageRow {
  uint16_t ItemId;
  uint8_t State;
  int16_t First, Last;
  int16_t Step;
};

// The damaged pictures of towers, pillars and walls: picture p of First..Last
// becomes p + Step; the object's other pictures are not drawn.
constexpr TKeldDamageRow kKeldDamage[] = {
    {45023, 3, 356, 358, 3}, {45023, 4, 356, 358, 6},  {45023, 4, 359, 361, 3},  {45024, 3, 365, 367, 3},
    {45024, 4, 365, 367, 6}, {45024, 4, 368, 370, 3},  {45025, 3, 305, 311, 7},  {45025, 4, 305, 311, 14},
    {45025, 4, 312, 318, 7}, {45026, 3, 326, 330, 5},  {45026, 4, 326, 330, 10}, {45026, 4, 331, 335, 5},
    {45027, 3, 341, 345, 5}, {45027, 4, 341, 345, 10}, {45027, 4, 346, 350, 5},  {45028, 3, 18, 20, 3},
    {45028, 3, 33, 35, 3},   {45028, 4, 18, 20, 6},    {45028, 4, 33, 35, 6},    {45028, 4, 21, 23, 3},
    {45028, 4, 36, 38, 3},   {45029, 3, 27, 29, 3},    {45029, 3, 42, 44, 3},
};

}  // namespace keld_room_detail

using namespace keld_room_detail;

// The four special cases return the same picture the table would give, as 309 + 7 = 316 or 316 + 7
// = 323, and add only the shift. They must be tested before the table, which would return that
// picture with DX and DY still 0.
int32_t TKeld_KDraw::DamagePictureOf(uint16_t ItemId, uint8_t State, int32_t P, int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  if (ItemId == 45025) {
    // The arrow tower's replaced pieces that move.
    if (State == 3 && P == 309) {
      DX = 48;
      return 316;
    }
    if (State == 4 && P == 309) {
      DX = 48;
      DY = 16;
      return 323;
    }
    if (State == 4 && P == 310) {
      DX = 48;
      return 324;
    }
    if (State == 4 && P == 316) {
      DX = 48;
      return 323;
    }
  }
  // The ranges of one item and state don't overlap, so the order of the rows doesn't matter. A new
  // row has to keep that, since the first match wins.
  for (const TKeldDamageRow& r : kKeldDamage)
    if (r.ItemId == ItemId && r.State == State && P >= r.First && P <= r.Last) return P + r.Step;
  return 0;
}

// The corner cell is taken before the scene test, so it follows the view even when no scene is
// loaded. DrawBlockOverlay centres its search on it and therefore has to run after this in the
// frame.
void TKeld_KDraw::DrawGround(int32_t VX, int32_t VY) {
  PixelToCell(VX, VY, FCornerX, FCornerY);
  if (!vr_SceneHandle) return;
  int32_t count = 0;
  vr_SceneHandle->DrawGround(VX, VY, count, FGroundElements);
}

// First is 1 for stone and 4 for wood, so the two sorts never join each other. A cell outside the
// grid has variant 0, which is below both ranges and counts as no neighbour.
bool TKeld_KDraw::IsWallNeighbour(int32_t X, int32_t Y, int32_t L, int32_t First) const {
  const TWallCell& c = WallCell(X, Y, L);
  if (c.Variant < First || c.Variant > First + 2) return false;
  // In a battle a destroyed segment joins nothing.
  const bool battle = vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2;
  // Only state 2 breaks the joint; a segment in state 1 still joins. An object number outside the
  // slot has no record to ask and counts as standing.
  if (battle && vr_KBuildingNPC && c.Object >= 0 && c.Object < TKeld_KBuildingNPC::kSlotSize)
    return vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kWorkSlot, c.Object).State != 2;
  return true;
}

int32_t TKeld_KDraw::JoinedWallPictures(int32_t P, int32_t L, int32_t X, int32_t Y,
                                        std::array<TJoinedPicture, 2>& Out) const {
  // For P = 2, a neighbour only at X + 1 gives pictures 2 and 9, one only at Y + 1 gives 5 and 9,
  // both give 9 alone, and none gives the single picture 7. Picture 9 is the lifted one. The
  // results go straight to the picture cache, so a 5 made here isn't joined again as a wooden
  // segment.
  if (P >= 1 && P <= 3) {
    // The stone wall: its run along x or y, with its top 160 pixels higher.
    const int32_t bits = (IsWallNeighbour(X + 1, Y, L, 1) ? 2 : 0) | (IsWallNeighbour(X, Y + 1, L, 1) ? 1 : 0);
    switch (bits) {
      case 0:
        Out[0] = {7, 0};
        return 1;
      case 1:
        Out[0] = {P + 3, 0};
        Out[1] = {P + 7, 160};
        return 2;
      case 2:
        Out[0] = {P, 0};
        Out[1] = {P + 7, 160};
        return 2;
      default:
        Out[0] = {P + 7, 160};
        return 1;
    }
  }
  if (P >= 4 && P <= 6) {
    // The wooden wall: a straight run along x or y, anything else a post.
    const int32_t bits = (IsWallNeighbour(X + 1, Y, L, 4) ? 4 : 0) | (IsWallNeighbour(X, Y + 1, L, 4) ? 2 : 0) |
                         (IsWallNeighbour(X - 1, Y, L, 4) ? 1 : 0) | (IsWallNeighbour(X, Y - 1, L, 4) ? 8 : 0);
    // 5 is 4 + 1, neighbours on both sides along x, and 10 is 8 + 2, both sides along y. P = 5
    // becomes 12 in the first case and 15 in the second. The end of a run has one neighbour, so it
    // gets the post 17, as corners and crossings do.
    Out[0] = {bits == 5 ? P + 7 : bits == 10 ? P + 10 : 17, 0};
    return 1;
  }
  Out[0] = {P, 0};
  return 1;
}

// A picture of 0 is a normal input here: DrawTrapByObject passes it when the object has no trap
// picture. The upper bound keeps the later narrowing to 16 bits from turning a large number into
// another picture. ListKind also serves as the layer in which wall neighbours are looked up.
void TKeld_KDraw::DrawJoinedPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker,
                                  uint8_t Tint, int32_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX) {
  if (PictureId <= 0 || PictureId > 65535) return;
  std::array<TJoinedPicture, 2> pictures{};
  const int32_t n = JoinedWallPictures(PictureId, ListKind, CellX, CellY, pictures);
  for (int32_t i = 0; i < n; ++i) {
    const TJoinedPicture& p = pictures[static_cast<size_t>(i)];
    // Moving the view origin down by Lift moves the piece up on screen by the same number of
    // pixels.
    FPictures->DrawPiece(VX, VY + p.Lift, State, ObjectIndex, Checker, Tint, static_cast<uint16_t>(p.Picture), ListKind,
                         CellY, CellX);
  }
}

namespace keld_room_detail {

// The two kinds of a row share its caption offsets but name different guardians. A second kind of
// 0 means the row has only one.
struct TGuardianCaption {
  uint16_t Kinds[2];
  int8_t Guardian;        // the guardian record (0..7) of the first kind
  int8_t SecondGuardian;  // of the second kind; -1 none
  int16_t Offsets[6][2];  // levels 1..5, then every other level
};

// clang-format off
constexpr TGuardianCaption kGuardianCaptions[] = {
    {{93, 0}, 0, -1, {{196, -160}, {209, -180}, {209, -200}, {209, -220}, {209, -360}, {209, -121}}},
    {{94, 0}, 1, -1, {{209, -286}, {209, -341}, {186, -331}, {209, -331}, {209, -331}, {208, -241}}},
    {{95, 161}, 2, 6, {{186, -250}, {186, -250}, {196, -260}, {196, -290}, {196, -290}, {247, -177}}},
    {{96, 160}, 4, 5, {{179, -281}, {189, -301}, {189, -321}, {169, -340}, {169, -341}, {214, -244}}},
    {{97, 162}, 3, 7, {{191, -241}, {171, -261}, {191, -261}, {191, -281}, {141, -281}, {219, -192}}},
};
// clang-format on

constexpr const char* kGuardianNames[8] = {"玄武", "朱雀", "白虎", "麒麟", "青龙", "圣鼎", "战狼", "灵蛇"};

}  // namespace keld_room_detail

// The module's kind finds both the row and the guardian: kind 161 stops at the third row with
// guardian 6, which then picks the name and the holy beast slot. A kind found in no row draws
// nothing.
void TKeld_KDraw::DrawGuardianCaption(const TKeld_NPCModule& Target) {
  const TGuardianCaption* row = nullptr;
  int32_t g = -1;
  for (const TGuardianCaption& c : kGuardianCaptions) {
    if (c.Kinds[0] == Target.FKind) g = c.Guardian;
    if (c.Kinds[1] != 0 && c.Kinds[1] == Target.FKind) g = c.SecondGuardian;
    if (g >= 0) {
      row = &c;
      break;
    }
  }
  if (!row || !vr_Chinese || !vr_KBuildingNPC || !vr_StageCtrl) return;
  // Guardian g is the holy beast of headquarters g + 1: its level picks the
  // caption's font and colour, its growth stage the caption's height.
  const Tvr_StageCtrl::THolyBeastSlot& r = vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(g)];
  // The column follows the growth stage, not the level: stage 3 uses column 2. Level 0, or a stage
  // outside 1..5, falls back to the last column, so the index stays within the six offsets.
  const int32_t column = r.Level != 0 && r.Stage >= 1 && r.Stage <= 5 ? r.Stage - 1 : 5;
  const int32_t x = vr_KBuildingNPC->FGuardianX + row->Offsets[column][0];
  const int32_t y = vr_KBuildingNPC->FGuardianY + row->Offsets[column][1];
  const std::string name = platform::Utf8ToGbk(kGuardianNames[g]);
  // Level 0 has the small font and levels 1 to 3 the large one with a colour each. A higher level
  // shows no caption.
  switch (r.Level) {
    case 0:
      vr_Chinese->DrawText16(x, y, 0, 0xFFE0, 0, 200, 15, name, BackBuffer, true);
      break;
    case 1:
    case 2:
    case 3: {
      const int32_t colours[3] = {0xF800, 0xFFFF, 0x001F};
      vr_Chinese->DrawText24(x, y, 0, colours[r.Level - 1], 0, 200, 15, name, BackBuffer, true);
      break;
    }
    default:
      break;
  }
}

void TKeld_KDraw::DrawEffectFrame(int32_t Sprite, int32_t X, int32_t Y, const TRect& Frame) {
  // Sprites keep their sheet numbers 7..39 in the callers. A number below 7 wraps to a huge
  // unsigned value, so the single size test rejects both ends.
  const size_t i = static_cast<size_t>(Sprite - 7);
  if (i >= FEffectSprites.size() || !FEffectSprites[i].Pixels) return;
  BackBuffer.DrawPicRectAdd(X, Y, FEffectSprites[i], Frame, 1);
}

void TKeld_KDraw::DrawTrapEffects(int32_t Picture, int32_t Left, uint8_t State, int32_t Top) {
  if (!QMFight || QMFight->BattleKind != 5) return;
  const int32_t p = Picture, x = Left, y = Top;
  // The gas steps only when one of these pictures is drawn, the fire on any call that gets this
  // far. Both frames are shared by all pillars, and the time test lets each step once per
  // interval, so more pillars on screen don't speed the animation up.
  const bool gas = p == 356 || p == 357 || p == 360 || p == 363 || p == 365 || p == 366 || p == 369 || p == 372;
  if (gas && vr_NowTime - FGasTime > 80) {
    FGasFrame = static_cast<uint8_t>((FGasFrame + 1) % 17);
    FGasTime = vr_NowTime;
  }
  if (vr_NowTime - FFireTime > 80) {
    FFireFrame = static_cast<uint8_t>((FFireFrame + 1) % 54);
    FFireTime = vr_NowTime;
  }
  const int32_t g = FGasFrame, h = FFireFrame;
  // The fire's three sprite pairs and the frame within the pair's strip.
  const int32_t band = h < 14 ? 0 : h < 34 ? 1 : 2;
  // The 54 fire frames lie in strips of 14, 20 and 20. Frame 40 falls in band 2 and is number 6 of
  // that strip; the band is then added to the first sprite number of each side.
  const int32_t frame = h - (band == 0 ? 0 : band == 1 ? 14 : 34);
  if (p == 356) {
    const TRect r{g * 192 + 7, 0, g * 192 + 7 + 192, 130};
    const int32_t rows[4][2] = {{116, 6}, {118, 66}, {122, 132}, {127, 201}};
    // Above state 3 only the last row, the lowest on the pillar, still blows.
    for (int32_t k = State > 3 ? 3 : 0; k < 4; ++k) {
      DrawEffectFrame(39, x - rows[k][0], y + rows[k][1], r);
      DrawEffectFrame(36, x + rows[k][0], y + rows[k][1], r);
    }
  } else if (p == 357 || p == 360 || p == 363) {
    const TRect r{g * 231, 0, g * 231 + 231, 143};
    const int32_t left[4][2] = {{201, 101}, {203, 161}, {207, 227}, {212, 295}};
    const int32_t right[4][2] = {{71, 96}, {73, 156}, {77, 222}, {82, 291}};
    // 360 and 363 are what DamagePictureOf makes of 357 in states 3 and 4, so here the picture
    // itself tells the damage, and 363 keeps only the lowest pair.
    for (int32_t k = p == 363 ? 3 : 0; k < 4; ++k) {
      DrawEffectFrame(38, x - left[k][0], y + left[k][1], r);
      DrawEffectFrame(37, x + right[k][0], y + right[k][1], r);
    }
  } else if (p == 365) {
    const TRect r{frame * 147, 0, frame * 147 + 147, 92};
    // The single pair left above state 3 sits where the third pair of the intact pillar was: 147 +
    // 2 * 46 = 239 on the left and 145 + 92 = 237 on the right.
    if (State > 3) {
      DrawEffectFrame(30 + band, x - 66, y + 239, r);
      DrawEffectFrame(33 + band, x + 102, y + 237, r);
    } else {
      for (int32_t k = 0; k < 3; ++k) {
        DrawEffectFrame(30 + band, x - 66, y + 147 + 46 * k, r);
        DrawEffectFrame(33 + band, x + 102, y + 145 + 46 * k, r);
      }
    }
  } else if (((p == 366 || p == 369) && State <= 3) || p == 372) {
    // 372 is the state 4 picture of both 366 and 369 and keeps their lowest pair, at 177 + 92 =
    // 269 and 175 + 92 = 267. The two sides need separate rectangles because their strips differ
    // in height.
    const TRect left{frame * 185, 0, frame * 185 + 185, 151}, right{frame * 185, 0, frame * 185 + 185, 143};
    if (p == 372) {
      DrawEffectFrame(24 + band, x - 154, y + 269, left);
      DrawEffectFrame(27 + band, x + 62, y + 267, right);
    } else {
      for (int32_t k = 0; k < 3; ++k) {
        DrawEffectFrame(24 + band, x - 154, y + 177 + 46 * k, left);
        DrawEffectFrame(27 + band, x + 62, y + 175 + 46 * k, right);
      }
    }
  }
}

// The floor is drawn at once, while the standing pieces are only handed over, as indices into list
// 1 in list order. These are the Entry values of DrawObjectPiece and hold only until the list
// changes.
void TKeld_KDraw::DrawRoom(int32_t VX, int32_t VY, std::vector<int32_t>& Standing) {
  FPieceCounter = 0;
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  FViewX = VX;
  FViewY = VY;
  DrawGround(VX, VY);
  const std::array<RDrawPiece, kListSize>& floor = FLists[0];
  for (int32_t i = 0; i < FListCounts[0]; ++i) {
    const RDrawPiece& p = floor[static_cast<size_t>(i)];
    if (p.PictureId != 0) DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, 0, 0, p.PictureId, 0, p.CellY, p.CellX);
  }
  Standing.clear();
  const std::array<RDrawPiece, kListSize>& standing = FLists[1];
  for (int32_t i = 0; i < FListCounts[1]; ++i) {
    const RDrawPiece& p = standing[static_cast<size_t>(i)];
    if (p.PictureId == 0) continue;
    int32_t px = 0, py = 0;
    CellToPixel(p.CellX, p.CellY, px, py);
    // The margins reach well past the view because a picture can extend far from its cell. With VX
    // = 1000, pieces at x 600 to 2200 are kept. This is a coarse choice; outside the battle view
    // DrawObjectPiece tests again with the object's own height.
    if (px >= VX - 400 && px <= VX + 1200 && py >= VY - 600 && py <= VY + 1200) Standing.push_back(i);
  }
}

bool TKeld_KDraw::IsPieceOnScreen(int32_t VX, int32_t VY, int32_t X, int32_t Y, int32_t Screens, int32_t Rows) const {
  // The cell test takes the map's offset on the screen, which is the view origin negated.
  return TQM::CellVisible(X, Y, -VX, -VY, FBlocks.GridWidth(), FBlocks.GridHeight(), Rows,
                          static_cast<uint8_t>(Screens));
}

void TKeld_KDraw::DrawObjectPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry) {
  if (Entry < 0 || Entry >= FListCounts[1] || !vr_KBuildingNPC) return;
  const RDrawPiece& p = FLists[1][static_cast<size_t>(Entry)];
  if (p.PictureId == 0 || p.ObjectIndex >= TKeld_KBuildingNPC::kSlotSize) return;
  const TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  // In this view the states come from the slot of the map shown, twice the last two digits of its
  // id: a map ending in 05 reads slot 10. Pieces in states other than 0, 1 and 2 are left out, and
  // no screen test is made.
  if (TKeld_KBuildingNPC::HqBattleView() && QMFight && QMFight->MapId % 100 < 14) {
    const uint8_t state = store.Record(QMFight->MapId % 100 * 2, p.ObjectIndex).State;
    if (state == 0)
      DrawJoinedPiece(VX, VY, state, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
    else if (state == 1 || state == 2)
      DrawJoinedPiece(VX, VY, state, p.ObjectIndex, Checker, Tint, 916, 1, p.CellY, p.CellX);
    return;
  }
  const int32_t slot = TKeld_KBuildingNPC::HqLayoutSlot();
  if (slot < 0) return;
  const RPlacedObject& o = store.Record(slot, p.ObjectIndex);
  const int32_t map = TKeld_KBuildingNPC::OwnMap();
  const int32_t screens = map >= 9606 && map <= 9613 ? 2 : 1;
  if (!IsPieceOnScreen(VX, VY, p.CellX, p.CellY, screens, o.VisibleRows)) return;
  if (o.State == 0) {
    DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
  } else if (o.State == 1 || o.State == 2) {
    // Each piece of the object is replaced by 916, which lies outside the wall pictures 1..6 and
    // so passes through the joining unchanged.
    DrawJoinedPiece(VX, VY, o.State, p.ObjectIndex, Checker, Tint, 916, 1, p.CellY, p.CellX);
  } else if (o.State == 3 || o.State == 4) {
    int32_t dx = 0, dy = 0;
    // For picture 309 of item 45025 in state 3 this gives 316 with dx = 48, and the origin VX - 48
    // puts it 48 pixels further right. A result of 0 leaves the piece out.
    const int32_t damaged = DamagePictureOf(o.ItemId, o.State, p.PictureId, dx, dy);
    // The moved pieces are drawn from the neighbouring view origin.
    if (damaged != 0)
      DrawJoinedPiece(VX - dx, VY - dy, o.State, p.ObjectIndex, Checker, Tint, damaged, 1, p.CellY, p.CellX);
  }
}

void TKeld_KDraw::DrawTrapPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry) {
  if (Entry < 0 || Entry >= FListCounts[2] || !vr_KBuildingNPC) return;
  const RDrawPiece& p = FLists[2][static_cast<size_t>(Entry)];
  const int32_t slot = TKeld_KBuildingNPC::HqLayoutSlot();
  if (p.PictureId == 0 || slot < 0 || p.ObjectIndex >= TKeld_KBuildingNPC::kSlotSize) return;
  const RPlacedObject& o = vr_KBuildingNPC->Record(slot, p.ObjectIndex);
  // A trap shows only in state 0; unlike standing objects it has no picture for any other state.
  if (!IsPieceOnScreen(VX, VY, p.CellX, p.CellY, 1, o.VisibleRows) || o.State != 0) return;
  DrawJoinedPiece(VX, VY, 0, p.ObjectIndex, Checker, Tint, p.PictureId, 1, p.CellY, p.CellX);
}

void TKeld_KDraw::DrawTrapByObject(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t X, int32_t Y,
                                   int32_t Object) {
  int32_t picture = 0;
  // The search runs from the end, so the object's last non-empty piece gives the picture. It is
  // drawn at the caller's cell, not at the cell of the piece found.
  for (int32_t i = FListCounts[2] - 1; i >= 0; --i) {
    const RDrawPiece& p = FLists[2][static_cast<size_t>(i)];
    if (p.ObjectIndex == Object && p.PictureId != 0) {
      picture = p.PictureId;
      break;
    }
  }
  DrawJoinedPiece(VX, VY, 0, Object, Checker, Tint, picture, 1, Y, X);
}

void TKeld_KDraw::DrawPlacedObject(int32_t VX, int32_t VY, int32_t Index, uint8_t Checker, uint8_t Tint) {
  if (Index < 0 || Index >= TKeld_KBuildingNPC::kSlotSize) return;
  // ObjectEntries counts from the standing list, so 0 means list 1 and 1 means list 2.
  for (const int32_t e : ObjectEntries(0, Index)) DrawObjectPiece(VX, VY, Checker, Tint, e);
  for (const int32_t e : ObjectEntries(1, Index)) DrawTrapPiece(VX, VY, Checker, Tint, e);
}

void TKeld_KDraw::DrawObjectCell(int32_t VX, int32_t VY, int32_t Obj, int32_t Row, int32_t Col, uint8_t Checker,
                                 uint8_t Tint) {
  const auto link = std::find(FBattleObjectLinks.begin(), FBattleObjectLinks.end(), Obj);
  // Unbound objects hold -1 in the links, so a negative Obj has to be refused or it would match
  // the first of them.
  if (Obj < 0 || link == FBattleObjectLinks.end()) return;
  const auto index = static_cast<int32_t>(link - FBattleObjectLinks.begin());
  bool standing = false;
  for (const int32_t e : ObjectEntries(0, index)) {
    const RDrawPiece& p = FLists[1][static_cast<size_t>(e)];
    if (p.CellX != Row || p.CellY != Col) continue;
    DrawObjectPiece(VX, VY, Checker, Tint, e);
    // Set even when DrawObjectPiece decides to show nothing, so an object with a standing piece on
    // this cell never falls back to its trap picture.
    standing = true;
  }
  if (standing) return;
  for (const int32_t e : ObjectEntries(1, index)) {
    // This only establishes that the object has a trap picture. DrawTrapByObject picks the picture
    // itself, and the return keeps it from being drawn once per entry.
    if (FLists[2][static_cast<size_t>(e)].PictureId != 0) {
      DrawTrapByObject(VX, VY, Checker, Tint, Row, Col, index);
      return;
    }
  }
}

// -- Arranging ----------------------------------------------------------------------------------

void TKeld_KDraw::DrawArrangement(int32_t VX, int32_t VY) {
  FPieceCounter = 0;
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  // The drawing origin is fixed before EdgeScroll moves FViewX and FViewY, so ground, pieces and
  // markers agree within the frame. The caller has to pass the scrolled origin back in on the next
  // call, or this line undoes the scroll.
  FViewX = FDrawX = VX;
  FViewY = FDrawY = VY;
  EdgeScroll();
  DrawGround(VX, VY);
  DrawAllLists();
  if (FArranging) DrawCursor();
  if (FOverlay) DrawBlockOverlay();
}

void TKeld_KDraw::EdgeScroll() {
  FBlocks.EdgeScroll(FMouseX, FMouseY, FViewX, FViewY);
}

void TKeld_KDraw::ScrollView(int32_t Direction) {
  FBlocks.ScrollView(Direction, FViewX, FViewY);
}

// The lists are painted in the order floor, standing, trap. The list number goes along as the
// layer, so walls join only within their own list, and state 0 shows each object undamaged.
void TKeld_KDraw::DrawAllLists() {
  for (int32_t list = 0; list < kLayers; ++list)
    for (int32_t i = 0; i < FListCounts[static_cast<size_t>(list)]; ++i) {
      const RDrawPiece& p = FLists[static_cast<size_t>(list)][static_cast<size_t>(i)];
      if (p.PictureId != 0)
        DrawJoinedPiece(FDrawX, FDrawY, 0, p.ObjectIndex, 0, 0, p.PictureId, static_cast<uint8_t>(list), p.CellY,
                        p.CellX);
    }
}

void TKeld_KDraw::DrawMarker(int32_t X, int32_t Y, int32_t Row) {
  // Row is the top pixel of a 33 pixel high band, so the move marker at 99 needs a sheet at least
  // 132 high. A shorter sheet draws nothing.
  if (!FMarkerSheet.Pixels || FMarkerSheet.Height < Row + 33) return;
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, X, Y, -FDrawX, -FDrawY, FBlocks.GridWidth(), FBlocks.GridHeight());
  // The marker is 96 by 33 pixels around the cell's centre. Leaving out those wholly off screen
  // matters because DrawBlockOverlay may ask for up to 201 * 201 = 40401 of them.
  if (sx + 48 < 0 || sx - 48 >= kBackBufferWidth || sy + 17 < 0 || sy - 16 >= kBackBufferHeight) return;
  BackBuffer.DrawPicRect(sx - 48, sy - 16, FMarkerSheet, TRect{0, Row, 96, Row + 33}, 1);
}

void TKeld_KDraw::DrawCursor() {
  const TKeld_ZoneWorkForm* bar = vr_ZoneWorkForm;
  if (!bar) return;
  int32_t mx = 0, my = 0;
  TQM::ScreenToCell(mx, my, FMouseX, FMouseY, -FDrawX, -FDrawY, FBlocks.GridWidth(), FBlocks.GridHeight());
  if (bar->ArrangeTool == 1) {
    DrawMarker(mx, my, 66);
  } else if (bar->ArrangeTool == 2) {
    DrawMarker(mx, my, 99);
  } else if (FTemplateId != 0) {
    // The check is made again each frame for the cell under the mouse, and its result stays in
    // FPreviewOk. A place that is refused draws the preview with tint 1.
    FPreviewOk = CanPlaceAt(mx, my) ? 1 : 0;
    const uint8_t tint = FPreviewOk ? 0 : 1;
    // The parts go straight to the picture cache, not through DrawJoinedPiece, so a wall preview
    // keeps its own picture and doesn't join the walls beside it.
    for (int32_t i = 0; i < FTemplate.PartCount; ++i) {
      const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(i)];
      if (part.PictureId != 0)
        FPictures->DrawPiece(FDrawX, FDrawY, 0, 0, 0, tint, part.PictureId, 2, my + part.DY, mx + part.DX);
    }
  }
}

void TKeld_KDraw::DrawBlockOverlay() {
  // HallLimitOf gives -1 on other maps, hence the test for 0 or more. In a hall with limit 50,
  // cells from x = 51 on are marked even when the grid has them free. Cells outside the grid count
  // as blocked and are marked too.
  const int32_t limit = HallLimitOf(TKeld_KBuildingNPC::HqMap());
  for (int32_t x = FCornerX - 100; x <= FCornerX + 100; ++x)
    for (int32_t y = FCornerY - 100; y <= FCornerY + 100; ++y)
      if (IsCellBlocked(x, y) || (limit >= 0 && x > limit)) DrawMarker(x, y, 33);
}

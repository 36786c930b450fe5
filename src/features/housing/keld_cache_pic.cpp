/*
 * Draws one headquarters object picture at a grid cell, with its sprite taken from a ring of slots
 * filled from the picture archives. DrawPiece swaps some pictures in battle, hands figure pictures
 * to DrawGuardianFigure, picks the animation frame, works out the screen corner from cell, anchor
 * and nudge, and then chooses a plain, see-through or clickable blit. The guardian's cell and the
 * covering object are remembered between calls, so the result depends on the order in which pieces
 * are drawn.
 */
#include "features/housing/keld_cache_pic.h"

#include <cstdio>
#include <exception>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/interior_piece_blit.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "platform/files.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace keld_cache_detail {

// The position here is the search order, and MarkerArchive takes entry 2, so reordering the names
// changes both.
constexpr const char* kKeldArchives[TKKeld_CachePic::kArchives] = {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg",
                                                                   "pic\\KComMrg.Mrg", "pic\\KComMrg4.Mrg"};

struct TKeldNudge {
  uint16_t First, Last;
  int16_t DX, DY;
};

// clang-format off
constexpr TKeldNudge kKeldNudges[] = {
    {33, 33, 2, 0}, {36, 36, 2, 0}, {39, 39, 2, 0}, {301, 301, -24, 1}, {323, 324, 0, -16}, {901, 906, 24, 0},
    {916, 919, 28, 20}, {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15}, {928, 928, -20, 137},
    {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20}, {935, 935, 7, 18},
    {936, 936, 0, -30}, {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25}, {940, 940, -15, 8},
    {941, 941, -10, -5}, {942, 942, 9, 0}, {943, 943, 25, 10}, {944, 944, 18, -28}, {946, 946, -22, -10},
    {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10}, {952, 952, -15, -28},
    {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70},
};
// clang-format on

// The guardian of each figure picture 1001..1008.
constexpr int8_t kFigureGuardians[8] = {0, 4, 1, 2, 3, 5, 6, 7};

uint8_t KeldSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

}  // namespace keld_cache_detail

using namespace keld_cache_detail;

TKKeld_CachePic::TKKeld_CachePic(TKeld_KDraw& Owner) : FOwner(Owner) {
  for (Tvr_Mem8bit& s : FSprites) s.SetKeyEnabled(1);
  // A missing archive leaves a null entry, which GetSlot passes over.
  for (size_t i = 0; i < FArchives.size(); ++i)
    if (platform::FileExists(DataRoot + kKeldArchives[i])) FArchives[i] = Tvr_MrgFile::OpenOrEmpty(kKeldArchives[i]);
}

std::string TKKeld_CachePic::PictureName(int32_t Id) {
  char text[24];
  std::snprintf(text, sizeof text, "t%05d", Id);
  return text;
}

// Looks through the slot ids first and loads only on a miss. A returned index holds its picture
// until the cursor comes round to that slot again.
int32_t TKKeld_CachePic::GetSlot(uint16_t PictureId) {
  for (int32_t i = 0; i < kSlots; ++i)
    if (FIds[static_cast<size_t>(i)] == PictureId) return i;
  const int32_t slot = FCursor;
  // The id is stored before the load, so a missing picture is also found here next time and its
  // archives are not searched again until the slot is reused.
  FIds[static_cast<size_t>(slot)] = PictureId;
  Tvr_Mem8bit& sprite = FSprites[static_cast<size_t>(slot)];
  const std::string name = PictureName(PictureId);
  bool found = false;
  for (const std::unique_ptr<Tvr_MrgFile>& archive : FArchives) {
    const int32_t entry = archive ? archive->IndexOf(name) : -1;
    if (entry < 0) continue;
    try {
      archive->Seek(entry, 0);
      sprite.LoadFromMrg(*archive, entry);
      found = true;
    } catch (const std::exception& e) {
      WriteErrorLog("headquarters object picture " + name + ": " + e.what());
    }
    // The first archive that knows the name decides; if its load throws, the later ones are not
    // tried and the slot ends up empty.
    break;
  }
  // The slot's previous picture must not stand in for a missing one.
  if (!found) sprite.Attach(nullptr, 0, 0, 0);
  // Slots are replaced in loading order, not by last use; after slot 49 the cursor returns to 0.
  FCursor = static_cast<uint8_t>((FCursor + 1) % kSlots);
  return slot;
}

bool TKKeld_CachePic::IsHoverable(uint16_t PictureId) {
  const int32_t p = PictureId;
  return !((p >= 18 && p <= 32) || (p >= 305 && p <= 373) || (p >= 920 && p <= 956));
}

void TKKeld_CachePic::NudgeOf(uint16_t PictureId, int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  for (const TKeldNudge& n : kKeldNudges)
    if (PictureId >= n.First && PictureId <= n.Last) {
      DX = n.DX;
      DY = n.DY;
      return;
    }
}

int32_t TKKeld_CachePic::GuardianOfFigure(uint16_t PictureId) {
  if (PictureId < 1001 || PictureId > 1008) return -1;
  return kFigureGuardians[PictureId - 1001];
}

// Draws the figure in place of a sprite and records its cell, which later DrawPiece calls compare
// with their own. The click target stays null in scenes 7 and 2.
void TKKeld_CachePic::DrawGuardianFigure(int32_t VX, int32_t VY, int32_t ObjectIndex, uint16_t PictureId,
                                         int32_t CellY, int32_t CellX) {
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, CellX, CellY, -VX, -VY, FOwner.GridWidth(), FOwner.GridHeight());
  void* target = nullptr;
  if (TKeld_KBuildingNPC* store = vr_KBuildingNPC) {
    store->FCurrentKind = store->TemplateAt(ObjectIndex);
    store->FGuardianX = sx;
    store->FGuardianY = sy;
    const uint8_t scene = KeldSceneKind();
    if (scene != 7 && scene != 2) target = store->ClickTarget(store->FCurrentKind);
  }
  const int32_t g = GuardianOfFigure(PictureId);
  // Guardian g is the holy beast of headquarters g + 1.
  const int32_t look = vr_StageCtrl && g >= 0 ? vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(g)].Figure : 0;
  if (MainRole) MainRole->DrawSpecial(sx, sy, target, look, 2, 0, FOwner.FFrameCounter, BackBuffer, 0, 0, 1, 1, 0, 0);
  FGuardianCellX = CellX;
  FGuardianCellY = CellY;
  FGuardianCellSet = 1;
}

void TKKeld_CachePic::DrawPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker,
                                uint8_t Tint, uint16_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX) {
  // A piece of another object ends the covering state, so the pieces of one object must be drawn
  // in a row to turn see-through together.
  if (ObjectIndex != FCoveringObject) FCovering = 0;
  const uint8_t scene = KeldSceneKind();
  uint16_t e = PictureId;
  if (scene == 2) {
    // The battle shows the towers' other pictures.
    if (e == 304) e = 303;
    // 705..708 become 701..704.
    if (e >= 705 && e <= 708) e = static_cast<uint16_t>(e - 4);
  }
  if (GuardianOfFigure(e) >= 0) {
    DrawGuardianFigure(VX, VY, ObjectIndex, e, CellY, CellX);
    return;
  }
  const RObjectPicInfo& info = FOwner.PicInfo(e);
  // Only the sprite follows the animation frame; anchor, nudge and trap effects keep using the
  // base picture e.
  const uint16_t drawn = AnimatedPicture(e, info, FOwner.FPieceCounter, FOwner.FPhases, FOwner.FFrameCounter);
  const Tvr_Mem8bit& sprite = FSprites[static_cast<size_t>(GetSlot(drawn))];
  int32_t cx = 0, cy = 0;
  TQM::CellCentre(cx, cy, CellX, CellY, -VX, -VY, FOwner.GridWidth(), FOwner.GridHeight());
  // The sprite's lower edge lies 16 px below the cell centre: a centre at 300 and a height of 80
  // give top 236.
  int32_t top = cy - sprite.Height + 16;
  // Sprites narrower than 97 px are not centred. With width 120 and cx 400, anchor mode 0 gives
  // left 292 and mode 1 gives 340.
  const int32_t half = sprite.Width >= 97 ? sprite.Width / 2 : 0;
  int32_t left = cx;
  if (info.AnchorMode == 0)
    left = cx - half - 48;
  else if (info.AnchorMode == 1)
    left = cx - half;
  int32_t dx = 0, dy = 0;
  NudgeOf(e, dx, dy);
  left += dx;
  top += dy;
  // A falling rock.
  if (scene == 2 && e == 912) top += FOwner.FFrameCounter * 10 - 180;
  if (sprite.Pixels) {
    Tvr_PlainPic& back = BackBuffer;
    if (scene == 7 || scene == 2) {
      BlitArrangedPiece(back, left, top, sprite, Checker, Tint);
    } else {
      void* target = nullptr;
      if (TKeld_KBuildingNPC* store = vr_KBuildingNPC) {
        store->FCurrentKind = store->TemplateAt(ObjectIndex);
        target = store->ClickTarget(store->FCurrentKind);
      }
      const int32_t gx = CellX - FGuardianCellX, gy = CellY - FGuardianCellY;
      // The 6 x 6 cells starting at the guardian's own: for a guardian at (83, 102), x 83..88 and
      // y 102..107.
      const bool behindGuardian = FGuardianCellSet && gx >= 0 && gx <= 5 && gy >= 0 && gy <= 5;
      const auto drawSeeThrough = [&] {
        if (behindGuardian)
          back.DrawPicChecker(left, top, sprite);
        else
          back.DrawPicCheckerHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite);
      };
      const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
      const int32_t manX = own ? own->GetX() - VX : 0, manY = own ? own->GetY() - VY : 0;
      // The man's point must lie in the sprite's box without its lowest Lift + 10 rows: top 200,
      // height 100 and lift 20 accept manY 200..269.
      const bool covers = own && ListKind > 0 && IsHoverable(e) && manX >= left && manX < left + sprite.Width &&
                          manY >= top && manY < top + sprite.Height - info.Lift - 10;
      // Once one piece has covered the man, the object's following pieces skip the test and are
      // see-through too.
      if (ObjectIndex == FCoveringObject && FCovering != 0) {
        drawSeeThrough();
      } else if (covers) {
        drawSeeThrough();
        FCoveringObject = ObjectIndex;
        FCovering = 1;
      } else if (behindGuardian) {
        back.DrawPicChecker(left, top, sprite);
      } else {
        back.DrawPicHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite, 1);
      }
    }
  }
  // The effects run even when the sprite is empty, and they count as switched on while there are
  // no game settings.
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::HqLightEffects) != 0)
    FOwner.DrawTrapEffects(e, left, State, top);
}

/*
 * Finds the sprite for a house object picture and paints it at a grid cell. DrawPiece first
 * resolves the animation frame, then has GetSlot supply its sprite, loading it from the archive on
 * a miss. It works out the position from cell centre, anchor mode and nudge, and finally picks the
 * arrangement, checkerboard or plain blit. FCoveringObject and FCovering carry over from one
 * DrawPiece call to the next, so the pieces of one object have to be drawn in succession for the
 * checkerboard to spread across them.
 */
#include "features/housing/ksivo_cache_pic.h"

#include <cstdio>
#include <exception>

#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/interior_piece_blit.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr const char* kHomeObjArchive = "pic\\HomeObj.mrg";

// One row shifts the pictures First to Last, both ends included, by DX and DY pixels. NudgeOf
// takes the first row that matches, so an overlapping row further down would have no effect.
struct TNudgeRange {
  uint16_t First, Last;
  int8_t DX, DY;
};

// clang-format off
constexpr TNudgeRange kPieceNudges[] = {
    {1, 1, 10, 0}, {3, 3, 10, 0}, {5, 5, 10, 0}, {7, 7, 10, 0}, {11, 11, 10, 0}, {13, 13, 10, 0}, {15, 15, 10, 0},
    {17, 17, 10, 0}, {25, 28, 10, 0}, {201, 203, 10, 0}, {207, 209, 10, 0}, {412, 413, 10, 0},
    {21, 24, 5, 0}, {401, 401, 5, 0}, {404, 404, 5, 0}, {421, 424, 5, 0},
    {31, 32, -30, -5}, {33, 38, 20, -5},
    {102, 102, -10, 0}, {354, 354, -10, 0}, {358, 358, -10, 0},
    {103, 103, 15, -5},
    {104, 105, 5, -5}, {343, 343, 5, -5}, {347, 347, 5, -5},
    {106, 106, -5, -5}, {344, 344, -5, -5}, {348, 348, -5, -5},
    {107, 107, 8, 10}, {108, 108, -2, 10},
    {111, 111, 0, -5}, {115, 115, 0, -5}, {304, 304, 0, -5}, {308, 308, 0, -5},
    {112, 112, -10, -5}, {116, 116, -10, -5},
    {113, 113, 10, -20}, {117, 117, 10, -20},
    {114, 114, 0, -20}, {118, 118, 0, -20},
    {204, 206, 10, 15}, {210, 212, 10, 15}, {301, 301, 10, 15}, {305, 305, 10, 15}, {351, 351, 10, 15}, {355, 355, 10, 15},
    {302, 302, 0, 15}, {306, 306, 0, 15}, {352, 352, 0, 15}, {356, 356, 0, 15},
    {303, 303, 10, -5}, {307, 307, 10, -5},
    {321, 322, 25, 5}, {327, 328, 25, 5}, {335, 336, 25, 5},
    {323, 324, 25, -10}, {325, 326, 25, -5},
    {331, 332, 20, 5}, {333, 334, 20, -10}, {337, 338, 20, -15},
    {341, 341, 20, 10}, {345, 345, 20, 10},
    {342, 342, 10, 10}, {346, 346, 10, 10},
    {411, 411, 20, 0}, {414, 414, 20, 0}, {442, 442, 20, 0},
    {431, 431, 15, 0}, {432, 432, -15, 0}, {433, 433, 30, 0},
    {434, 434, -30, 0}, {441, 441, -30, 0},
    {443, 444, -25, 0},
};
// clang-format on

}  // namespace

TKSIVO_CachePic::TKSIVO_CachePic(TSIVO_KDraw& Owner) : FOwner(Owner) {
  for (Tvr_Mem8bit& s : FSprites) s.SetKeyEnabled(1);
  // The archive lies under the data root, wherever the program was started from.
  if (platform::FileExists(DataRoot + kHomeObjArchive))
    FArchive = Tvr_MrgFile::OpenOrEmpty(kHomeObjArchive);
  else
    WriteInfoLog("house object pictures: pic\\HomeObj.mrg is missing");
}

std::string TKSIVO_CachePic::PictureName(int32_t Id) {
  // Id 42 gives "t00042". The buffer has room for the letter, the sign and ten digits of the
  // longest int32_t, and the terminator.
  char text[24];
  std::snprintf(text, sizeof text, "t%05d", Id);
  return text;
}

// Searches the ids linearly and, on a miss, takes over the slot at FCursor whatever it holds. The
// ids start at 0, so a request for picture 0 matches an unused slot and loads nothing.
int32_t TKSIVO_CachePic::GetSlot(uint16_t PictureId) {
  for (int32_t i = 0; i < kSlots; ++i)
    if (FIds[static_cast<size_t>(i)] == PictureId) return i;
  const int32_t slot = FCursor;
  // The id is recorded before the load is tried. A picture that fails therefore still counts as
  // held, and is not looked up and logged again on each draw until its slot is reused.
  FIds[static_cast<size_t>(slot)] = PictureId;
  // A missing or unreadable entry keeps the slot's old pixels.
  if (FArchive) {
    const int32_t entry = FArchive->IndexOf(PictureName(PictureId));
    if (entry >= 0) {
      try {
        FArchive->Seek(entry, 0);
        FSprites[static_cast<size_t>(slot)].LoadFromMrg(*FArchive, entry);
      } catch (const std::exception& e) {
        WriteErrorLog("house object picture " + PictureName(PictureId) + ": " + e.what());
      }
    }
  }
  // The cursor moves on after a failed load too. It runs 0..149 and back to 0, which fits the
  // uint8_t; a slot count above 256 would not.
  FCursor = static_cast<uint8_t>((FCursor + 1) % kSlots);
  return slot;
}

// Picture 326 lies in the row 325..326 and gives (25, -5); a picture in no row gives (0, 0).
void TKSIVO_CachePic::NudgeOf(uint16_t PictureId, int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  for (const TNudgeRange& r : kPieceNudges)
    if (PictureId >= r.First && PictureId <= r.Last) {
      DX = r.DX;
      DY = r.DY;
      return;
    }
}

void TKSIVO_CachePic::DrawPiece(int32_t VX, int32_t VY, int32_t CellX, int32_t CellY, uint16_t PictureId,
                                uint8_t ListKind, uint8_t Checker, uint8_t Tint, int32_t ObjectIndex) {
  // A piece of another object ends the run of checkerboard pieces.
  if (ObjectIndex != FCoveringObject) FCovering = 0;
  // Animation: each animated piece keeps its own phase byte, stepped every second frame.
  const RObjectPicInfo& info = FOwner.PicInfo(PictureId);
  const uint16_t drawn = AnimatedPicture(PictureId, info, FOwner.FPieceCounter, FOwner.FPhases, FOwner.FFrameCounter);
  // The reference points into the slot array, so a later GetSlot that reuses this slot would
  // change the sprite behind it.
  const Tvr_Mem8bit& sprite = FSprites[static_cast<size_t>(GetSlot(drawn))];
  int32_t cx = 0, cy = 0;
  TQM::CellCentre(cx, cy, CellX, CellY, -VX, -VY, FOwner.FBlocks.GridWidth(), FOwner.FBlocks.GridHeight());
  // The sprite's bottom row rests on the diamond's lower corner.
  int32_t top = cy - sprite.Height + 16;
  // Sprites narrower than 97 pixels count as having no half width. With anchor mode 0, a 200 pixel
  // sprite starts at cx - 148 and a 96 pixel one at cx - 48; with mode 1 they start at cx - 100
  // and cx.
  const int32_t half = sprite.Width >= 97 ? sprite.Width / 2 : 0;
  int32_t left = cx;
  if (info.AnchorMode == 0)
    left = cx - half - 48;
  else if (info.AnchorMode == 1)
    left = cx - half;
  int32_t dx = 0, dy = 0;
  // The nudge and the anchor go by PictureId, not by the frame in drawn, so the frames of an
  // animation share one offset.
  NudgeOf(PictureId, dx, dy);
  left += dx;
  top += dy;
  // A slot that has not yet received a picture has no pixels to draw.
  if (!sprite.Pixels) return;
  Tvr_PlainPic& back = BackBuffer;
  const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  // Scene kind 9 is the arrangement scene. It returns before the click target and the covering
  // test, and is the one branch that uses Checker and Tint.
  if (scene == 9) {
    BlitArrangedPiece(back, left, top, sprite, Checker, Tint);
    return;
  }
  void* target = FOwner.ClickTargetOf(ObjectIndex);
  // Once one piece has been found to cover the own man, the object's following pieces are
  // checkered without a test of their own.
  if (ObjectIndex == FCoveringObject && FCovering != 0) {
    back.DrawPicCheckerHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite);
    return;
  }
  const int32_t right = left + sprite.Width;
  // The lowest Lift + 10 rows do not count as covering: with top 100, height 120 and Lift 20, the
  // man's y must be within 100..189.
  const int32_t bottom = top + sprite.Height - info.Lift - 10;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // Floor pieces (ListKind 0) do not start the checkerboard.
  if (own && ListKind > 0) {
    const int32_t x = own->GetX() - VX, y = own->GetY() - VY;
    if (x >= left && x < right && y >= top && y < bottom) {
      back.DrawPicCheckerHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite);
      FCoveringObject = ObjectIndex;
      FCovering = 1;
      return;
    }
  }
  back.DrawPicHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite, 1);
}

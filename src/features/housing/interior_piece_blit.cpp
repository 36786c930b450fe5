/*
 * Chooses the frame an animated piece shows and draws a piece plainly, tinted or as a
 * checkerboard, keeping no state beyond the counter and phase bytes the caller passes in.
 */
#include "features/housing/interior_piece_blit.h"

#include "data/blit_tints.h"
#include "features/housing/interior_object_tables.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"

uint16_t AnimatedPicture(uint16_t PictureId, const RObjectPicInfo& Info, uint16_t& PieceCounter,
                         std::array<uint8_t, 1024>& Phases, uint8_t FrameCounter) {
  if (Info.FrameCount < 2) return PictureId;
  const uint16_t k = PieceCounter;
  uint8_t& phase = Phases[k % Phases.size()];
  // The phase moves on even frame counters only; with 4 frames, phase 3 wraps to 0.
  if (FrameCounter % 2 == 0) phase = static_cast<uint8_t>((phase + 1) % Info.FrameCount);
  PieceCounter = static_cast<uint16_t>((k + 1) % Phases.size());
  // The second modulo covers odd frames, where the byte may still hold a longer animation's phase:
  // 5 % 3 shows frame 2.
  return static_cast<uint16_t>(PictureId + phase % Info.FrameCount);
}

void BlitArrangedPiece(Tvr_PlainPic& Back, int32_t Left, int32_t Top, const Tvr_Mem8bit& Sprite, uint8_t Checker,
                       uint8_t Tint) {
  const int32_t mode = Checker * 10 + Tint;
  if (mode > 19) return;
  const uint16_t tint = BlitTint(mode % 10);
  if (mode == 0)
    Back.DrawPic(Left, Top, Sprite, 1);
  else if (mode < 10)
    Back.DrawPicTinted(Left, Top, Sprite, tint);
  else if (mode == 10)
    Back.DrawPicChecker(Left, Top, Sprite);
  else
    Back.DrawPicCheckerTinted(Left, Top, Sprite, tint);
}

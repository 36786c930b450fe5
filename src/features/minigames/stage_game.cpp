/*
 * Gives the mini-games their shared picture and report helpers. LoadStageJpeg turns its load
 * failures into a logged warning and a null picture, which the drawing side then skips.
 * DrawPlayAreaCell relies on ClipToPlayArea to trim both the source rectangle and the position, so
 * that sprites do not spill over the frame around the play area.
 */
#include "features/minigames/stage_game.h"

#include <algorithm>
#include <array>

#include "base/file_log.h"
#include "net/field_codecs.h"
#include "platform/range_error.h"
#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/pell_functions.h"
#include "windows/control/control_form.h"

void ClipToPlayArea(int32_t& X, int32_t& Y, const TRect& Src, TRect& Out) {
  const int32_t left = std::max(X, kStagePlayArea.Left);
  const int32_t top = std::max(Y, kStagePlayArea.Top);
  const int32_t right = std::min(X + Src.Width(), kStagePlayArea.Right);
  const int32_t bottom = std::min(Y + Src.Height(), kStagePlayArea.Bottom);
  if (right <= left || bottom <= top) {
    Out = TRect{};
    return;
  }
  // The source moves by as much as was cut at the left and top, so the visible part keeps its
  // place. A 108 x 108 cell from (108, 0) drawn at (64, 100) loses 10 columns: Out becomes (118,
  // 0)-(216, 108) and X becomes 74.
  Out.Left = Src.Left + (left - X);
  Out.Top = Src.Top + (top - Y);
  Out.Right = Out.Left + (right - left);
  Out.Bottom = Out.Top + (bottom - top);
  X = left;
  Y = top;
}

namespace {
void WarnStagePicture(const std::string& Text) {
  if (WarningLog) WarningLog->WriteLine(Text, true);
}
}  // namespace

std::unique_ptr<Tvr_PlainPic> LoadStageJpeg(const std::string& Archive, const std::string& Entry, int32_t W,
                                            int32_t H) {
  std::unique_ptr<Tvr_MrgFile> file = Tvr_MrgFile::OpenOrEmpty(Archive);
  const int32_t entry = file->IndexOf(Entry);
  if (entry < 0) {
    WarnStagePicture("picture " + Entry + " missing in " + Archive);
    return nullptr;
  }
  // Only a RangeError counts as a bad picture here; other exceptions pass on to the caller.
  try {
    TIJL_JpgToBmp decoder;
    decoder.LoadFromMrg(entry, *file);
    auto pic = std::make_unique<Tvr_PlainPic>(W, H);
    if (decoder.DecodeToPic(*pic, TRect{0, 0, W, H})) return pic;
    WarnStagePicture("picture " + Entry + " of " + Archive + " does not decode");
  } catch (const vd::RangeError& e) {
    WarnStagePicture("picture " + Entry + " of " + Archive + " not loaded: " + e.what());
  }
  return nullptr;
}

void DrawPlayAreaCell(const Tvr_MemSur* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (!Pic) return;
  TRect part;
  ClipToPlayArea(X, Y, Src, part);
  if (part.Width() > 0 && part.Height() > 0) BackBuffer.DrawPicRect(X, Y, *Pic, part, 1);
}

void FillSurfaceRect(Tvr_PlainPic& Surface, const TRect& Rect, uint16_t Colour) {
  if (!Surface.Pixels) return;
  // The screen surface holds the display's own pixel form.
  if (Display555) Colour = Rgb565To555(Colour);
  const int32_t left = std::max(Rect.Left, 0), right = std::min(Rect.Right, Surface.Width);
  const int32_t top = std::max(Rect.Top, 0), bottom = std::min(Rect.Bottom, Surface.Height);
  // std::fill needs an ordered range, so an empty or inverted width must leave here. An empty
  // height needs no test, as the loop then does not run.
  if (left >= right) return;
  for (int32_t y = top; y < bottom; ++y) std::fill(Surface.Row(y) + left, Surface.Row(y) + right, Colour);
}

TStageFrameStrips::TStageFrameStrips() {
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FUD = Pell::LoadMrgPicture8(*sprites, "UDframe");
  FLR = Pell::LoadMrgPicture8(*sprites, "LRframe");
}

TStageFrameStrips::~TStageFrameStrips() = default;

void TStageFrameStrips::Draw() const {
  // Each sheet holds two strips side by side or stacked, 11 pixels thick. The right one starts at
  // 703 and ends at 714, the play area's edge; the horizontal ones fill the 618 pixels between the
  // side strips.
  if (FLR) {
    BackBuffer.DrawPicRect(74, 4, *FLR, TRect{0, 0, 11, 480}, 1);
    BackBuffer.DrawPicRect(703, 4, *FLR, TRect{11, 0, 22, 480}, 1);
  }
  if (FUD) {
    BackBuffer.DrawPicRect(85, 4, *FUD, TRect{0, 0, 618, 11}, 1);
    BackBuffer.DrawPicRect(85, 473, *FUD, TRect{0, 11, 618, 22}, 1);
  }
}

std::string EventGameReport(uint8_t Outcome) {
  std::string out{static_cast<char>(0x31), static_cast<char>(0x7C)};
  // Without a control form three zeros go out, so the report keeps its nine bytes. Values 1, 2, 3
  // with outcome 1 give 31 7C 01 00 02 00 03 00 01.
  const std::array<uint16_t, 3> values = vr_ControlForm ? vr_ControlForm->FMiniGameValues : std::array<uint16_t, 3>{};
  for (uint16_t v : values) out += PackWordLE(v);
  out += static_cast<char>(Outcome);
  return out;
}

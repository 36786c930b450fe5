/*
 * Cuts one frame at a time out of a grid and draws it at (X, Y). Play resets the clock and the
 * frame counter; each Tick then lets Advance choose FrameRect and apply the play mode, before
 * DrawFrame copies that rectangle from the source named by SourceKind. All timing comes from
 * vr_NowTime.
 */
#include "ui/pell_ani.h"

#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "ui/widget_canvas.h"

namespace {

// A sheet without frames would divide by zero and never show anything.
void CheckGrid(int32_t Columns, int32_t Rows) {
  if (Columns < 1 || Rows < 1) throw vd::RangeError("animation without columns or rows");
}

}  // namespace

TPell_Ani::TPell_Ani(int32_t AColumns, int32_t ARows) : Columns(AColumns), Rows(ARows) {
  CheckGrid(AColumns, ARows);
}

// Delegating first means the grid is checked before the divisions below; a 100-pixel sheet in 3
// columns gives 33-pixel frames, the remainder unused.
TPell_Ani::TPell_Ani(const std::string& Archive, const std::string& EntryName, int32_t AColumns, int32_t ARows)
    : TPell_Ani(AColumns, ARows) {
  Sheet = Pell::LoadMrgPicture8(Archive, EntryName);
  if (Sheet) {
    FrameWidth = Sheet->Width / Columns;
    FrameHeight = Sheet->Height / Rows;
  }
  FrameRect = Rect(0, 0, FrameWidth, FrameHeight);
  PlayMode = 1;
  SourceKind = kSourceSheet;
}

std::unique_ptr<TPell_Ani> TPell_Ani::CreateFromPicture(int32_t APictureId, int32_t AFrameWidth, int32_t AFrameHeight,
                                                        int32_t AColumns, int32_t ARows) {
  // Plain new, because make_unique cannot reach the private constructor.
  std::unique_ptr<TPell_Ani> ani(new TPell_Ani(AColumns, ARows));
  ani->PictureId = APictureId;
  ani->FrameWidth = AFrameWidth;
  ani->FrameHeight = AFrameHeight;
  ani->FrameRect = Rect(0, 0, AFrameWidth, AFrameHeight);
  ani->SourceKind = kSourceCached;
  return ani;
}

TPell_Ani::~TPell_Ani() = default;

void TPell_Ani::Play(int32_t AX, int32_t AY, int32_t AInterval, int32_t ADuration) {
  Interval = vd::Narrow<uint32_t>(AInterval);
  Duration = vd::Narrow<uint32_t>(ADuration);
  X = AX;
  Y = AY;
  Playing = true;
  StartTick = vr_NowTime;
  LastFrameTick = 0;
  FrameIndex = 0;
}

void TPell_Ani::Stop() {
  // Cleared before OnFinish, so a handler that calls Play starts a run that lasts.
  Playing = false;
  if (OnFinish) OnFinish();
}

void TPell_Ani::Advance() {
  const uint32_t now = vr_NowTime;
  if (now - LastFrameTick > Interval) {
    LastFrameTick = now;
    // FrameIndex is the next frame to show, wrapped here before use: in a 4 x 2 sheet, 8 becomes 0
    // and 5 gives column 1, row 1.
    FrameIndex %= Columns * Rows;
    const int32_t column = FrameIndex % Columns, row = FrameIndex / Columns;
    FrameRect = Bounds(column * FrameWidth, row * FrameHeight, FrameWidth, FrameHeight);
    ++FrameIndex;
  }
  switch (PlayMode) {
    case 2:
      // FrameIndex has already moved past the frame shown, so with 8 columns this stops at 7, with
      // frame 6 on display.
      if (FrameIndex == Columns - 1) Stop();
      break;
    case 3:
      if (Duration != 0 && now - StartTick > Duration) Stop();
      break;
    case 4:
      X -= 3;
      if (X < StopX)
        Stop();
      else if (OnFinish)
        OnFinish();
      break;
    default:
      break;
  }
}

void TPell_Ani::DrawFrame() {
  if (SourceKind == kSourceSheet) {
    if (Sheet && BackBuffer.Pixels) BackBuffer.DrawPicRect(X, Y, *Sheet, FrameRect, 1);
  } else if (SourceKind == kSourceCached) {
    WidgetCanvas().DrawPictureRect(PictureId, X, Y, FrameRect, true);
  }
}

void TPell_Ani::Tick() {
  if (!Playing) return;
  Advance();
  DrawFrame();
}

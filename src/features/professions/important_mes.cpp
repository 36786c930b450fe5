/*
 * Scrolls a queue of notices through a strip 29 cells wide, one byte to a cell of 8 pixels. Draw
 * paints the frame and calls Tick, which moves the text by the clock, drops a finished notice and
 * lays the rest out end to end. Each queued notice carries the blank gap in front of it, and
 * FScrollPos counts cells into the first notice's gap and text. AddMessage and Tick share that
 * position, so a new gap depends on how far the queue has scrolled.
 */
#include "features/professions/important_mes.h"

#include <algorithm>
#include <utility>

#include "base/bounded_list.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"

Ttolv_ImportantMes::Ttolv_ImportantMes() : Ttolv_FloatForm(0) {
  SetBounds(549, 570, 270, 34);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("GamePost");
}

void Ttolv_ImportantMes::AddMessage(const std::string& Text, int32_t Colour) {
  int32_t total = 0;
  for (size_t i = 0; i < FMessages.size(); ++i) total += static_cast<int32_t>(FMessages[i].first.size()) + GapOf(i);
  if (FMessages.empty()) {
    FScrollPos = 0;
    FStepTick = vr_NowTime;
  }
  // Cells still to pass before the queue's end. An empty queue leaves 0, so the gap is 29 and the
  // text enters at the right edge; 10 left gives 19, while 25 left would give 4 and is raised to
  // 6.
  const int32_t remaining = total - FScrollPos;
  int32_t gap = remaining < kCells ? kCells - remaining : kLeastGap;
  if (gap < kLeastGap) gap = kLeastGap;
  vd::AppendBounded(FMessages, std::make_pair(Text, gap * 256 + (Colour & 0xFF)), kMostQueued, "floating notices");
}

std::string Ttolv_ImportantMes::ClipText(const std::string& Text, int32_t N) {
  if (N <= 0) return std::string();
  if (static_cast<size_t>(N) >= Text.size()) return Text;
  size_t end = 0;
  // Walks from the start because the second byte of a pair may itself be below 0x80. With N = 3
  // and two double-byte characters it stops at 2.
  while (end < Text.size()) {
    const size_t width = static_cast<uint8_t>(Text[end]) >= 0x80 && end + 1 < Text.size() ? 2 : 1;
    if (end + width > static_cast<size_t>(N)) break;
    end += width;
  }
  return Text.substr(0, end);
}

uint16_t Ttolv_ImportantMes::TextColour(int32_t Index) {
  switch (Index) {
    case 0:
      return 0xFFFF;
    case 1:
      return 0xFFE0;
    case 2:
      return 0x0841;
    default:
      return 0;
  }
}

bool Ttolv_ImportantMes::TextY(int32_t& Y) {
  if (MenuHandler && MenuHandler->FWorldMapOpen) return false;
  switch (vr_ControlForm ? vr_ControlForm->FSecondLogState : 0) {
    case 0:
      if (!vr_NoteForm2) return false;
      Y = vr_NoteForm2->Top - 32 + 10;
      return true;
    case 1:
      Y = 568 + 10;
      return true;
    default:
      return false;
  }
}

void Ttolv_ImportantMes::Tick() {
  if (FMessages.empty()) {
    AddMessage(FDefaultText, 0);
    return;
  }
  // The scroll step: one ASCII character per 250 ms, one Chinese character per 500 ms.
  const std::string line = std::string(static_cast<size_t>(GapOf(0)), ' ') + FMessages[0].first;
  const uint32_t since = vr_NowTime - FStepTick;
  // A double-byte character moves two cells at once, so FScrollPos does not stop inside a pair and
  // the erase below cuts at a character boundary.
  const bool single = FScrollPos < 0 || static_cast<size_t>(FScrollPos) >= line.size() ||
                      static_cast<uint8_t>(line[static_cast<size_t>(FScrollPos)]) < 0x80;
  if (since > kStepMs && single) {
    ++FScrollPos;
    FStepTick = vr_NowTime;
  } else if (since > kWideStepMs && !single) {
    FScrollPos += 2;
    FStepTick = vr_NowTime;
  }
  if (FScrollPos >= static_cast<int32_t>(line.size())) {
    FMessages.erase(FMessages.begin());
    FScrollPos = 0;
  }

  int32_t y = 0;
  const bool shown = TextY(y);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  int32_t free = kCells, end = 0;
  for (size_t i = 0; i < FMessages.size(); ++i) {
    const std::string& text = FMessages[i].first;
    const int32_t gap = GapOf(i);
    std::string drawn;
    int32_t x = 0;
    if (i == 0) {
      // With gap 29 and scroll 4 this keeps 4 bytes and draws them at x = 200, flush with the
      // right edge.
      drawn = ClipText(text, kCells + FScrollPos - gap);
      if (FScrollPos < gap)
        x = (gap - FScrollPos) * kCellPixels;
      else
        drawn.erase(0, std::min(drawn.size(), static_cast<size_t>(FScrollPos - gap)));
    } else {
      drawn = ClipText(text, free - gap);
      x = end + gap * kCellPixels;
    }
    if (shown) c.DrawText(0, Left + 10 + x, y, 0, TextColour(ColourOf(i)), 0xA800, 270, FLineHeight, drawn, true);
    end = x + kCellPixels * static_cast<int32_t>(drawn.size());
    if (end >= kCells * kCellPixels) break;
    free = kCells - end / kCellPixels;
  }
}

void Ttolv_ImportantMes::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  Tick();
}

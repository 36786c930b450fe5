/*
 * Runs a queue of notices through one text line. ShowNotice appends an entry with its blank
 * lead-in and colour packed together; DrawTicker moves RevealPos through the front entry, drops
 * that entry once it has passed, and draws what is in view. RevealPos counts bytes of the front
 * entry, lead-in included, and one byte stands for one 8-pixel column. A call advances by one
 * character at most, however much time has passed.
 */
#include "ui/note_ticker.h"

#include <algorithm>

#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {

constexpr int32_t kMinGap = 6;
constexpr int32_t kCell = 8;
constexpr uint16_t kTextColours[5] = {0xFFFF, 0xFFE0, 0x0841, 0x0000, 0x0000};
constexpr uint16_t kBandColours[5] = {0x0000, 0xF800, 0x07FF, 0x0000, 0x0000};

// Milliseconds per column by queue length: 12 waiting notices give 20. With 0 a step still needs
// the tick to have moved on.
uint8_t StepIntervalFor(size_t Waiting) {
  if (Waiting < 5) return 100;
  if (Waiting < 10) return 50;
  if (Waiting < 15) return 20;
  if (Waiting <= 20) return 10;
  return 0;
}

}  // namespace

void Tvr_NoteTicker::SetGeometry(int32_t ALeft, int32_t ATop, int32_t AWidth) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
}

std::string Tvr_NoteTicker::CutToWidth(const std::string& Text, int32_t N) {
  if (N <= 0) return {};
  if (static_cast<int32_t>(Text.size()) <= N) return Text;
  int32_t end = 0;
  while (end < N) {
    int32_t step = static_cast<uint8_t>(Text[static_cast<size_t>(end)]) >= 0x80 ? 2 : 1;
    // A double-byte character that would cross the limit is left out whole: one single-byte and
    // two double-byte characters cut to 4 give 3 bytes.
    if (end + step > N) break;
    end += step;
  }
  return Text.substr(0, static_cast<size_t>(end));
}

void Tvr_NoteTicker::ShowNotice(const std::string& Text, int32_t ColourIndex) {
  int32_t pending = 0;
  for (const TEntry& e : Queue) pending += static_cast<int32_t>(e.Text.size()) + e.Indent();
  if (Queue.empty()) {
    // The reset must precede the calculation of free below, which subtracts RevealPos.
    RevealPos = 0;
    LastStep = vr_NowTime;
  }
  int32_t columns = Columns();
  int32_t free = pending - RevealPos;
  int32_t indent = kMinGap;
  // free is the number of columns the queue still occupies from the left edge. With 31 columns and
  // 15 occupied, an indent of 16 starts the notice just past the right edge; if less than the
  // minimum gap remains, the gap is used.
  if (free < columns && columns - free >= kMinGap) indent = columns - free;
  // The indent is a byte of the packed value.
  indent = std::min(indent, 255);
  uint8_t colour = ColourIndex >= 0 && ColourIndex <= 4 ? static_cast<uint8_t>(ColourIndex) : 0;
  Queue.push_back(TEntry{Text, static_cast<uint32_t>(indent) * 256u + colour});
}

void Tvr_NoteTicker::DrawTicker(bool Draw) {
  if (Queue.empty()) return;
  const TEntry& head = Queue.front();
  std::string line = std::string(head.Indent(), ' ') + head.Text;
  uint32_t passed = vr_NowTime - LastStep;
  if (RevealPos < static_cast<int32_t>(line.size())) {
    bool lead = static_cast<uint8_t>(line[static_cast<size_t>(RevealPos)]) >= 0x80;
    // A double-byte character moves two columns and waits twice as long, which keeps the speed
    // even and RevealPos on a character boundary.
    if (!lead && passed > StepInterval) {
      RevealPos += 1;
      LastStep = vr_NowTime;
    } else if (lead && passed > 2u * StepInterval) {
      RevealPos += 2;
      LastStep = vr_NowTime;
    }
  }
  if (RevealPos >= static_cast<int32_t>(line.size())) {
    Queue.pop_front();
    RevealPos = 0;
    // The speed changes only when a notice has left, not when one is added.
    StepInterval = StepIntervalFor(Queue.size());
  }
  // Stepping is done by now, so a hidden ticker still works off its queue.
  if (!Draw || Queue.empty()) return;

  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  int32_t columns = Columns();
  int32_t free = columns;
  int32_t x = 0;
  int32_t end = 0;
  int32_t originX = Left + 20, originY = Top + 10;
  for (size_t i = 0; i < Queue.size(); ++i) {
    const TEntry& e = Queue[i];
    int32_t indent = e.Indent();
    std::string text;
    if (i == 0) {
      // Cuts at the right edge first, then drops what has left on the left. With 31 columns,
      // RevealPos 10 and indent 6, 35 bytes are kept and 4 dropped, leaving 31.
      text = CutToWidth(e.Text, columns + RevealPos - indent);
      if (RevealPos < indent) {
        x = (indent - RevealPos) * kCell;
      } else {
        size_t drop = static_cast<size_t>(RevealPos - indent);
        text = drop < text.size() ? text.substr(drop) : std::string();
        x = 0;
      }
    } else {
      x = end + indent * kCell;
      text = CutToWidth(e.Text, free - indent);
    }
    uint8_t colour = e.ColourIndex();
    if (!text.empty())
      canvas.DrawText(0, originX + x, originY, 0, kTextColours[colour], kBandColours[colour], Width, 15, text, true);
    end = x + static_cast<int32_t>(text.size()) * kCell;
    if (end >= columns * kCell) break;
    free -= end / kCell;
  }
}

/*
 * Draws text whose colours are switched by blocks such as [[[FontColor=Red BackColor=Blue]]], and
 * removes such blocks when only the plain text is wanted. DrawMarkupText alternates between
 * drawing the run before a block and applying the block's settings to the runs after it. Both
 * functions find blocks through FindMark, so they agree on where one begins and ends.
 */
#include "ui/markup_text.h"

#include <array>

#include "platform/gbk_text.h"
#include "text/chinese.h"
#include "ui/widget_canvas.h"

namespace {

struct NamedColor {
  const char* Name;
  uint16_t Color;
};

// The order has to follow TColorType: MarkupColor uses the enum value as an index and
// ColorTypeByName turns the index back into the enum. An entry too few would leave a null Name at
// the end.
constexpr std::array<NamedColor, kColorTypeCount> kColors = {{
    {"Black", 0x0000},      {"NearBlack", 0x0841}, {"White", 0xFFFF},      {"Red", 0xF800},      {"DarkRed", 0xA800},
    {"Green", 0x07E0},      {"DarkGreen", 0x0540}, {"Blue", 0x001F},       {"DarkBlue", 0x0015}, {"Purple", 0xF81F},
    {"DarkPurple", 0xA815}, {"Pink", 0xFD55},      {"DarkPink", 0xAD55},   {"Yellow", 0xFFE0},   {"DarkYellow", 0xAD60},
    {"Gold", 0xFE04},       {"Orange", 0xFC00},    {"DarkOrange", 0xAAA0}, {"Sky", 0x07FF},      {"DarkSky", 0x0575},
    {"LightGray", 0xC618},  {"Gray", 0x8410},      {"DarkGray", 0x528A},
}};

constexpr std::string_view kOpen = "[[[";
constexpr std::string_view kClose = "]]]";

bool SameName(std::string_view a, std::string_view b) {
  return vd::GbkLower(a) == vd::GbkLower(b);
}

// The first place where Mark begins on a character of Text. The trail byte of
// a double-byte character may be 0x5B or 0x5D ('[' and ']'), so the marks are
// looked for character by character, never byte by byte.
size_t FindMark(std::string_view Text, std::string_view Mark) {
  size_t i = 0;
  while (i < Text.size()) {
    if (Text.substr(i, Mark.size()) == Mark) return i;
    // A lead byte at the very end moves i past the size, which just ends the loop. Text must start
    // on a character boundary for the steps to stay in phase.
    i += vd::IsGbkLead(static_cast<uint8_t>(Text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

}  // namespace

uint16_t MarkupColor(TColorType Color) {
  return kColors[static_cast<size_t>(Color)].Color;
}

std::optional<TColorType> ColorTypeByName(std::string_view Name) {
  for (size_t i = 0; i < kColors.size(); ++i)
    if (SameName(Name, kColors[i].Name)) return static_cast<TColorType>(i);
  return std::nullopt;
}

std::optional<TCommandType> CommandTypeByName(std::string_view Name) {
  if (SameName(Name, "FontColor")) return TCommandType::FontColor;
  if (SameName(Name, "BackColor")) return TCommandType::BackColor;
  return std::nullopt;
}

// An unknown size leaves Cell as it was, so callers can fill it with a fallback first.
void FontCellSize(int32_t FontSize, TFontCell& Cell) {
  switch (FontSize) {
    case 0:
      Cell = {8, 15};
      break;
    case 1:
      Cell = {10, 19};
      break;
    case 2:
      Cell = {12, 24};
      break;
    default:
      break;
  }
}

void DrawMarkupText(int32_t X, int32_t Y, int32_t Width, uint16_t FontColor, uint16_t BackColor, int32_t FontSize,
                    std::string_view Text) {
  if (Text.empty()) return;
  TFontCell cell;
  FontCellSize(FontSize, cell);
  int32_t penX = X;
  uint16_t fore = FontColor, back = BackColor;
  auto drawRun = [&](std::string_view run) {
    if (run.empty()) return;
    WidgetCanvas().DrawText(0, penX, Y, 0, fore, back, Width, cell.Height, run, true);
    // The advance has to match font 0, in which the run is drawn; another font here would need its
    // own width function.
    penX += Tvr_Chinese::TextWidth16(run, 0);
  };

  std::string_view rest = Text;
  while (!rest.empty()) {
    size_t open = FindMark(rest, kOpen);
    size_t close = FindMark(rest, kClose);
    // A closing mark ahead of the opening one also ends the parsing, so in
    // "]]][[[FontColor=Red]]]x" everything is drawn as it stands.
    if (open == std::string_view::npos || close == std::string_view::npos || open >= close) {
      drawRun(rest);
      return;
    }
    drawRun(rest.substr(0, open));
    std::string_view settings = rest.substr(open + kOpen.size(), close - open - kOpen.size());
    while (true) {
      // Blank and '=' can be searched byte by byte, since GBK trail bytes start at 0x40. For the
      // last entry blank is npos and substr takes all that is left.
      size_t blank = settings.find(' ');
      std::string_view entry = settings.substr(0, blank);
      size_t eq = entry.find('=');
      // Entries without '=' or with an unknown command are skipped, which also covers the empty
      // entry between two blanks.
      if (eq != std::string_view::npos) {
        std::optional<TCommandType> command = CommandTypeByName(entry.substr(0, eq));
        if (command) {
          std::optional<TColorType> color = ColorTypeByName(entry.substr(eq + 1));
          if (!color) return;  // the rest of the text is not drawn
          (*command == TCommandType::FontColor ? fore : back) = MarkupColor(*color);
        }
      }
      if (blank == std::string_view::npos) break;
      settings.remove_prefix(blank + 1);
    }
    // The colours are not reset, so they hold until a later block changes them.
    rest.remove_prefix(close + kClose.size());
  }
}

// Settings are not examined: text after a block with an unknown colour is kept, whereas
// DrawMarkupText stops there. Since the work is done on a copy, Text may be a view of Plain.
void StripMarkup(std::string_view Text, std::string& Plain) {
  std::string s(Text);
  while (true) {
    size_t open = FindMark(s, kOpen);
    size_t close = FindMark(s, kClose);
    if (open == std::string::npos || close == std::string::npos || open >= close) break;
    // Removes the block with both marks: in "a[[[x]]]b" open is 1 and close is 5, so 7 bytes go
    // and "ab" remains.
    s.erase(open, close + kClose.size() - open);
  }
  Plain = std::move(s);
}

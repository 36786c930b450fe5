#pragma once
// Text with inline colour markup, as server-supplied list lines carry it:
// "[[[" settings "]]]" blocks whose settings ("FontColor=Red BackColor=Sky",
// single blanks between them) change the colours of the text that follows.
// Also the character cells of the three font sizes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Setting names of a markup block, in this order.
enum class TCommandType : uint8_t { FontColor, BackColor };
// The named colours of the markup.
enum class TColorType : uint8_t {
  Black,
  NearBlack,
  White,
  Red,
  DarkRed,
  Green,
  DarkGreen,
  Blue,
  DarkBlue,
  Purple,
  DarkPurple,
  Pink,
  DarkPink,
  Yellow,
  DarkYellow,
  Gold,
  Orange,
  DarkOrange,
  Sky,
  DarkSky,
  LightGray,
  Gray,
  DarkGray,
};
inline constexpr int32_t kColorTypeCount = 23;

// RGB 565 value of a named colour.
uint16_t MarkupColor(TColorType Color);
// The colour of a name, matched without regard to (ASCII) case.
std::optional<TColorType> ColorTypeByName(std::string_view Name);
std::optional<TCommandType> CommandTypeByName(std::string_view Name);

// Width of a single-byte character and line height of a font size: 0 = 8 x 15,
// 1 = 10 x 19, 2 = 12 x 24. A double-byte character takes two widths.
struct TFontCell {
  int32_t Width = 0;
  int32_t Height = 0;
};
// Other font sizes leave Cell as it was.
void FontCellSize(int32_t FontSize, TFontCell& Cell);

// Draws Text at (X, Y) with the 16-pixel font, transparent, starting in the
// given colours and following the markup. Each plain run of text is drawn with the
// cell's line height and Width as wrap width, and the next run continues
// on the same line right after it. A colour name that is not in the table
// ends the drawing there; unknown setting names and entries without "=" are
// skipped.
void DrawMarkupText(int32_t X, int32_t Y, int32_t Width, uint16_t FontColor, uint16_t BackColor, int32_t FontSize,
                    std::string_view Text);
// Text without its markup blocks (to measure what a line shows). Only blocks
// whose "[[[" stands before the first remaining "]]]" are taken out.
void StripMarkup(std::string_view Text, std::string& Plain);

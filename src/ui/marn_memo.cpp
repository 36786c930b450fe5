/*
 * Edits and draws several lines of text in which a character takes one byte or, as a GBK pair,
 * two. Lines holds the text, while CurrentLine and CurrentLength are a working copy of the line at
 * LineIndex that edits have to write back. CaretColumn counts bytes and must stay on a character
 * edge, so KeyDown and CharInput call Settle before and after their work. A line that grows past
 * LineLimit is broken or re-flowed, after which the caret is found again by its offset in the
 * whole text.
 */
#include "ui/marn_memo.h"

#include <algorithm>

#include "platform/range_error.h"
#include "ui/markup_text.h"
#include "ui/memo_chars.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {
int32_t LineBytes(const std::string& s) {
  return vd::Narrow<int32_t>(s.size());
}

bool IsBlank(const std::string& s) {
  // The cast keeps bytes from 128 up, negative as a signed char, from counting as blanks. An empty
  // string is blank.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) <= 32; });
}
}  // namespace

TMarn_Memo::TMarn_Memo(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  SetFontSize(0);
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 2016;
  CaretPicture = WidgetCanvas().PictureId("crt002");
  Lines.assign(1, std::string());
}

// The cell starts with the present sizes, so an unknown font size changes neither. MaxLength and
// LastRow are not recomputed until SetBounds runs.
void TMarn_Memo::SetFontSize(uint8_t Size) {
  FontSize = Size;
  TFontCell cell{CharWidth, LineHeight};
  FontCellSize(Size, cell);
  CharWidth = cell.Width;
  LineHeight = cell.Height;
}

void TMarn_Memo::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  Relayout();
  // With the 8 x 15 font, 200 x 100 pixels give 25 bytes per line and 100 / 17 - 1 = 4 as the last
  // row, five rows in all. This replaces a value from SetMaxLength, so that has to be called
  // afterwards.
  MaxLength = Width / CharWidth;
  LastRow = Height / (LineHeight + 2) - 1;
  MaxLengthOn = 1;
}

void TMarn_Memo::Relayout() {
  TopLine = 0;
  CaptionX = Left + 2;
  CaptionY = Top + 2;
  TextLeft = Left + LineBytes(Caption) * CharWidth + 4;
  TextTop = Top + 2;
  CaretColumn = 0;
}

void TMarn_Memo::SetMaxLength(int32_t N) {
  MaxLength = N;
  if (N > 0)
    MaxLengthOn = 1;
  else if (N == 0)
    MaxLengthOn = 0;
}

void TMarn_Memo::SetText(const std::string& Text) {
  CurrentLine = Text;
  CurrentLength = LineBytes(CurrentLine);
  uint16_t end = 35;
  KeyDown(end, 0);
}

void TMarn_Memo::LoadCaretLine() {
  // The windows set LineIndex themselves; keep it on an existing entry.
  if (Lines.empty()) Lines.emplace_back();
  LineIndex = std::clamp<int32_t>(LineIndex, 0, vd::Narrow<int32_t>(Lines.size()) - 1);
  CurrentLine = Lines[LineIndex];
  CurrentLength = LineBytes(CurrentLine);
}

void TMarn_Memo::Settle() {
  if (Lines.empty() || LineIndex < 0 || LineIndex >= static_cast<int32_t>(Lines.size())) LoadCaretLine();
  CurrentLength = LineBytes(CurrentLine);
  CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
}

int32_t TMarn_Memo::OffsetOf(int32_t Index, int32_t Column) const {
  int64_t offset = Column;
  for (int32_t i = 0; i < Index && i < static_cast<int32_t>(Lines.size()); ++i)
    offset += static_cast<int64_t>(Lines[i].size());
  return vd::Narrow<int32_t>(offset);
}

void TMarn_Memo::PlaceCaretAt(int32_t Offset) {
  const int32_t last = vd::Narrow<int32_t>(Lines.size()) - 1;
  int32_t index = 0;
  // A position on the boundary of two lines is taken as the start of the
  // lower one, where typing on would have gone after a break.
  while (index < last && Offset >= LineBytes(Lines[index])) {
    Offset -= LineBytes(Lines[index]);
    ++index;
  }
  LineIndex = index;
  CurrentLine = Lines[index];
  CurrentLength = LineBytes(CurrentLine);
  CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, Offset);
}

void TMarn_Memo::KeyDown(uint16_t& Key, TShiftState Shift) {
  // Every key starts from a caret on an existing line, inside it and on a
  // character edge.
  Settle();
  // Windows virtual-key codes: 8 Backspace, 13 Enter, 35 End, 36 Home, 37 to 40 the arrows left,
  // up, right and down, 45 Insert, 46 Delete.
  switch (Key) {
    case 8:
      Backspace();
      break;
    case 13:
      Enter(Key, Shift);
      break;
    case 35:
      CaretColumn = CurrentLength;
      break;
    case 36:
      CaretColumn = 0;
      break;
    case 37:
      CaretColumn -= memo_chars::WidthBefore(CurrentLine, CaretColumn);
      break;
    case 38:
      LineIndex = std::max(LineIndex - 1, 0);
      TopLine = std::max(TopLine - 1, 0);
      LoadCaretLine();
      CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
      break;
    case 39:
      CaretColumn += memo_chars::WidthAfter(CurrentLine, CaretColumn);
      break;
    case 40:
      if (LineIndex < LastRow) {
        LineIndex = std::min<int32_t>(LineIndex + 1, vd::Narrow<int32_t>(Lines.size()) - 1);
        LoadCaretLine();
        CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
      }
      break;
    case 45:
      InsertMode = InsertMode ? 0 : 1;
      break;
    case 46:
      Delete();
      break;
    default:
      break;
  }
  Settle();
}

void TMarn_Memo::RemoveEmptyLine() {
  if (LineIndex < 0 || LineIndex >= static_cast<int32_t>(Lines.size())) return;
  // The last remaining line is emptied instead of erased, so there is still a line for the caret.
  if (LineIndex == 0 && Lines.size() == 1)
    Lines[0].clear();
  else
    Lines.erase(Lines.begin() + LineIndex);
}

void TMarn_Memo::Backspace() {
  // An empty line is removed and the caret moves to the end of the one above. Otherwise the
  // character before the caret goes, and at column 0 the line is joined to the upper one.
  if (CurrentLength < 1) {
    RemoveEmptyLine();
    LineIndex = std::max(LineIndex - 1, 0);
    TopLine = std::max(TopLine - 1, 0);
    LoadCaretLine();
    CaretColumn = CurrentLength;
    return;
  }
  const int32_t w = memo_chars::WidthBefore(CurrentLine, CaretColumn);
  if (w != 0) {
    CurrentLine.erase(CaretColumn - w, w);
    CurrentLength -= w;
    CaretColumn -= w;
    Lines.at(LineIndex) = CurrentLine;
    return;
  }
  if (LineIndex <= 0 || LineIndex >= static_cast<int32_t>(Lines.size())) return;
  if (LineBytes(Lines[LineIndex - 1]) >= LineLimit) return;
  // The caret goes to the seam, which is the upper line's length before Join changes it.
  CaretColumn = LineBytes(Lines[LineIndex - 1]);
  Join(LineIndex - 1);
  LineIndex -= 1;
  LoadCaretLine();
}

void TMarn_Memo::Enter(uint16_t& Key, TShiftState Shift) {
  if (OnEnter) OnEnter(Key, Shift);
  if (LineIndex >= LastRow - 1) return;
  if (LineIndex < 0 || LineIndex >= static_cast<int32_t>(Lines.size())) return;
  // Splits at the caret: "abcdef" at column 2 becomes "ab" and "cdef", with the caret before "c".
  if (CaretColumn > 0) {
    const size_t at = std::min<size_t>(CaretColumn, CurrentLine.size());
    Lines.insert(Lines.begin() + LineIndex + 1, CurrentLine.substr(at));
    Lines[LineIndex] = CurrentLine.substr(0, at);
    CaretColumn = 0;
    LineIndex += 1;
    LoadCaretLine();
    return;
  }
  // At column 0 the line stays whole and an empty one is put below it; the working copy is emptied
  // to match.
  CurrentLine.clear();
  CurrentLength = 0;
  LineIndex += 1;
  if (LineIndex - TopLine > LastRow) TopLine += 1;
  Lines.insert(Lines.begin() + LineIndex, std::string());
}

void TMarn_Memo::Delete() {
  LoadCaretLine();
  CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
  if (CurrentLength < 1) {
    RemoveEmptyLine();
    // The line below has moved up to LineIndex; only after removing the last line does the caret
    // go up.
    if (LineIndex == static_cast<int32_t>(Lines.size())) LineIndex = std::max(LineIndex - 1, 0);
    TopLine = std::max(TopLine - 1, 0);
    LoadCaretLine();
    if (LineIndex != 0) CaretColumn = CurrentLength;
    return;
  }
  const int32_t w = memo_chars::WidthAfter(CurrentLine, CaretColumn);
  if (w == 0) return;
  CurrentLine.erase(CaretColumn, w);
  CurrentLength -= w;
  Lines[LineIndex] = CurrentLine;
}

std::string TMarn_Memo::CutChunk(const std::string& Text) const {
  const int32_t stop = memo_chars::WalkTo(Text, LineLimit);
  return Text.substr(0, std::min<size_t>(std::max(stop - 1, 0), Text.size()));
}

void TMarn_Memo::Reflow() {
  std::string text;
  // Joins all lines into one text, so breaks made with Enter are lost, and cuts it anew.
  for (const auto& e : Lines) text += e;
  Lines.clear();
  while (LineBytes(text) > LineLimit) {
    std::string chunk = CutChunk(text);
    // An empty chunk would erase nothing and repeat for ever; the rest then stays in one entry.
    if (chunk.empty()) break;
    text.erase(0, chunk.size());
    Lines.push_back(std::move(chunk));
  }
  if (!text.empty() || Lines.empty()) Lines.push_back(text);
}

void TMarn_Memo::Join(int32_t V) {
  std::string text = Lines[V] + Lines[V + 1];
  // Each chunk gets an entry of its own, so a line made longer than two
  // rows by overwriting keeps all of its text.
  int32_t chunks = 0;
  while (LineBytes(text) > LineLimit) {
    std::string chunk = CutChunk(text);
    if (chunk.empty()) break;
    text.erase(0, chunk.size());
    if (chunks == 0)
      Lines[V] = std::move(chunk);
    else
      Lines.insert(Lines.begin() + V + chunks, std::move(chunk));
    ++chunks;
  }
  // Here the old lower entry now stands: at V + 1 with no or one chunk, at V + 2 with two, because
  // the second was inserted before it.
  const int32_t restIndex = V + std::max(chunks, 1);
  if (chunks == 0) {
    // The whole join fits one line, blank or not: it takes the upper entry.
    Lines[V] = text;
    Lines.erase(Lines.begin() + restIndex);
  } else if (!IsBlank(text)) {
    Lines[restIndex] = text;
  } else {
    Lines.erase(Lines.begin() + restIndex);
  }
}

void TMarn_Memo::CharInput(uint16_t Input) {
  const auto B = static_cast<uint8_t>(Input & 0xFF);
  // These control bytes are no text, but in the middle of a pair a byte is taken as the second
  // half.
  if (!WaitingTrail && (B == 8 || B == 9 || B == 13 || B == 27)) return;
  if (ReadOnly) return;
  if (DigitsOnly && (B < '0' || B > '9')) return;
  // Typed text reaches the game as GBK already, so a pair is taken as it is.
  if (WaitingTrail) {
    Pending += static_cast<char>(B);
    WaitingTrail = 0;
  } else {
    Pending.assign(1, static_cast<char>(B));
    // One byte comes per call: of the pair C4 E3 the first call keeps C4 and returns, the second
    // adds E3 and types both.
    if (B >= 0x80) {
      WaitingTrail = 1;
      return;
    }
  }
  if (LineIndex < 0 || LineIndex >= static_cast<int32_t>(Lines.size())) return;
  Settle();
  TypeCharacter();
  Settle();
}

void TMarn_Memo::TypeCharacter() {
  const int32_t n = LineBytes(Pending);
  if (InsertMode == 1 || CaretColumn == CurrentLength) {
    if (MaxLengthOn && CurrentLength + n > MaxLength) return;
    // Enter adds no line from this row on, so typing has to stop where a break would be due.
    if (LineIndex >= LastRow - 1 && CaretColumn + n > LineLimit - 2) return;
    CurrentLine.insert(CaretColumn, Pending);
    CaretColumn += n;
    CurrentLength += n;
    Lines[LineIndex] = CurrentLine;
    // Where the typed character ends in the whole text: a break or a re-flow
    // moves lines, not text, so the caret is found there again afterwards.
    const int32_t typedEnd = OffsetOf(LineIndex, CaretColumn);
    // The break is made through the Enter key, so OnEnter is called for it too.
    if (CaretColumn > LineLimit - 2) {
      uint16_t enter = 13;
      KeyDown(enter, 0);
    }
    // The break leaves the caret on the new line, but the line it left may
    // still be too long (a double-byte character typed near the limit).
    if (LineTooLong()) {
      Reflow();
      PlaceCaretAt(typedEnd);
    }
    return;
  }
  // A pair typed over a single-byte character lengthens the line by n - 1 = 1, hence the check.
  // Over a pair the line never grows, so the other branch needs none.
  if (memo_chars::CharEndsAt(CurrentLine, CaretColumn + 1)) {
    if (MaxLengthOn && CurrentLength + n - 1 > MaxLength) return;
    CurrentLine.erase(CaretColumn, 1);
    CurrentLine.insert(CaretColumn, Pending);
    CaretColumn += n;
    CurrentLength += n - 1;
  } else {
    CurrentLine.erase(CaretColumn, 2);
    CurrentLine.insert(CaretColumn, Pending);
    CaretColumn += n;
    CurrentLength = LineBytes(CurrentLine);
  }
  Lines[LineIndex] = CurrentLine;
  // A wider character over a narrow one lengthens the line: past the limit
  // the text is re-flowed as typing would.
  if (LineTooLong()) {
    const int32_t typedEnd = OffsetOf(LineIndex, CaretColumn);
    Reflow();
    PlaceCaretAt(typedEnd);
  }
}

bool TMarn_Memo::LineTooLong() const {
  for (const std::string& e : Lines)
    if (LineBytes(e) > LineLimit) return true;
  return false;
}

void TMarn_Memo::Draw() {
  const TPoint o = ParentOrigin();
  auto& canvas = WidgetCanvas();
  for (int32_t i = 0; i <= LastRow; ++i) {
    const int32_t index = TopLine + i;
    if (index < 0 || index >= static_cast<int32_t>(Lines.size())) break;
    canvas.DrawText(0, o.X + TextLeft, o.Y + TextTop + i * (LineHeight + 2), 0, FontColor, BackColor, Width, LineHeight,
                    Lines[index], true);
  }
  if (!Focused) return;
  // Blinks by draws: the phase flips on every third draw with the focus.
  if (++CaretCounter > 2) {
    CaretCounter = 0;
    CaretPhase = CaretPhase ? 0 : 1;
  }
  if (CaretPhase != 1) return;
  // Bytes times CharWidth gives the place, as a pair is two widths wide.
  canvas.DrawPictureRect(CaretPicture, o.X + TextLeft + CaretColumn * CharWidth,
                         o.Y + TextTop + (LineIndex - TopLine) * (LineHeight + 2), Rect(0, 0, 1, LineHeight), false);
}

void TMarn_Memo::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

std::string MarnMemoText(const std::vector<std::string>& Lines, size_t Limit) {
  std::string text;
  for (const auto& line : Lines) {
    // Blanks at both ends of each line go, and the lines are joined without a separator: "ab " and
    // " cd" give "abcd".
    size_t b = 0, e = line.size();
    while (b < e && static_cast<uint8_t>(line[b]) <= 32) ++b;
    while (e > b && static_cast<uint8_t>(line[e - 1]) <= 32) --e;
    text.append(line, b, e - b);
  }
  if (text.size() <= Limit) return text;
  size_t cut = 0;
  while (cut < text.size()) {
    // Cuts between characters: three pairs with a limit of 5 give 4 bytes.
    const size_t w = memo_chars::IsLead(text[cut]) ? 2 : 1;
    if (cut + w > Limit) break;
    cut += w;
  }
  return text.substr(0, cut);
}

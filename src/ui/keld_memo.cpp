#include "ui/keld_memo.h"

#include <algorithm>

#include "platform/range_error.h"
#include "ui/form.h"
#include "ui/memo_chars.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {
constexpr char kTerminator = '\r';
// The mail memos are 201 pixels wide at font size 0: 24 bytes a line.
constexpr int32_t kLoadChunk = 24;
constexpr uint32_t kMemoCaretBlinkMs = 250;

int32_t Len(const std::string& s) {
  return vd::Narrow<int32_t>(s.size());
}
}  // namespace

int32_t MemoDropLastChar(std::string& Entry) {
  const int32_t l = Len(Entry);
  if (l <= 1) {
    Entry.clear();
    return 0;
  }
  // The last character is found by walking the text from its start: a byte
  // of 0x80 or above just before the terminator is as likely a trail byte.
  const std::string_view text(Entry.data(), static_cast<size_t>(l - 1));
  const int32_t start = memo_chars::EdgeAtOrBefore(text, l - 2);
  Entry.erase(start, l - 1 - start);
  return start;
}

TKeld_Memo::TKeld_Memo(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  SetFontSize(0);
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 2016;
  CaretPicture = WidgetCanvas().PictureId("crt002");
  Lines.assign(1, std::string(1, kTerminator));
}

void TKeld_Memo::SetFontSize(uint8_t Size) {
  FontSize = Size;
  switch (Size) {
    case 0:
      CharWidth = 8;
      LineHeight = 18;
      break;
    case 1:
      CharWidth = 10;
      LineHeight = 22;
      break;
    case 2:
      CharWidth = 12;
      LineHeight = 27;
      break;
    default:
      break;
  }
}

void TKeld_Memo::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  Reset();
  LineWidth = (Width - 8) / CharWidth;
  VisibleRows = (Height - 8) / (LineHeight + 2);
  WrapEnabled = 1;
}

void TKeld_Memo::Reset() {
  TopLine = 0;
  TextLeft = Left + 4;
  TextTop = Top + 8;
  CaretColumn = 0;
  CaretRow = 0;
  Lines.assign(1, std::string(1, kTerminator));
  TotalLength = 1;
  LineCount = 1;
}

void TKeld_Memo::ClearLine() {
  CurrentLine.clear();
  CurrentLength = 0;
  Reset();
}

std::string TKeld_Memo::LineText(int32_t Index) const {
  if (Index < 0 || Index >= static_cast<int32_t>(Lines.size())) throw vd::RangeError("memo line index out of range");
  const std::string& e = Lines[Index];
  return e.empty() ? e : e.substr(0, e.size() - 1);
}

void TKeld_Memo::FinishLoad() {
  CurrentLine = Lines.empty() ? std::string() : LineText(0);
  CurrentLength = Len(CurrentLine);
  RecountTotal();
  LineCount = vd::Narrow<int32_t>(Lines.size());
  TopLine = 0;
  CaretRow = 0;
  CaretColumn = 0;
}

void TKeld_Memo::SetText(const std::string& Text) {
  ClearLine();
  if (Text.empty()) return;
  Lines.clear();
  std::string_view rest(Text);
  while (rest.size() >= kLoadChunk) {
    // A double-byte character starting at the last byte goes whole with the chunk.
    size_t take = kLoadChunk;
    if (memo_chars::WalkTo(rest, kLoadChunk) == kLoadChunk && memo_chars::IsLead(rest[kLoadChunk - 1]))
      take = std::min<size_t>(kLoadChunk + 1, rest.size());
    Lines.push_back(std::string(rest.substr(0, take)) + ' ');
    rest.remove_prefix(take);
  }
  if (!rest.empty()) Lines.emplace_back(rest);
  FinishLoad();
}

void TKeld_Memo::NotifyScrolled() {
  if (auto* form = dynamic_cast<Tvr_Form*>(Parent)) form->ChildScrolled();
}

void TKeld_Memo::Normalise() {
  if (CaretRow < 0) {
    TopLine += CaretRow;
    CaretRow = 0;
    NotifyScrolled();
  } else if (CaretRow >= VisibleRows) {
    TopLine += CaretRow - VisibleRows + 1;
    CaretRow = VisibleRows - 1;
    NotifyScrolled();
  }
}

bool TKeld_Memo::HasCaretEntry() const {
  return CaretIndex() >= 0 && CaretIndex() < static_cast<int32_t>(Lines.size());
}

void TKeld_Memo::StoreCurrent() {
  Lines[CaretIndex()] = CurrentLine + kTerminator;
}

void TKeld_Memo::RecountTotal() {
  int64_t total = 0;
  for (const auto& e : Lines) total += static_cast<int64_t>(e.size());
  TotalLength = vd::Narrow<int32_t>(total);
}

void TKeld_Memo::Settle() {
  CurrentLength = Len(CurrentLine);
  CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
  RecountTotal();
  LineCount = vd::Narrow<int32_t>(Lines.size());
}

void TKeld_Memo::KeyDown(uint16_t& Key, TShiftState /*Shift*/) {
  Normalise();
  // An owner may have scrolled the caret off the text; edit nothing then.
  if (!HasCaretEntry()) return;
  // Every key starts from a caret inside the line and on a character edge.
  Settle();
  switch (Key) {
    case 8:
      if (!ReadOnly) Backspace();
      break;
    case 13:
      if (!ReadOnly && TotalLength < MaxLength) Enter();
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
      MoveVertical(true);
      break;
    case 39:
      CaretColumn += memo_chars::WidthAfter(CurrentLine, CaretColumn);
      break;
    case 40:
      MoveVertical(false);
      break;
    case 45:
      InsertMode = InsertMode ? 0 : 1;
      break;
    case 46:
      if (!ReadOnly) Delete();
      break;
    default:
      break;
  }
  Settle();
}

void TKeld_Memo::Backspace() {
  if (CaretColumn == 0 && CaretIndex() == 0) return;
  if (CaretColumn > 0) {
    if (CurrentLength < 1) return;
    const int32_t w = memo_chars::WidthBefore(CurrentLine, CaretColumn);
    if (w == 0) return;
    CurrentLine.erase(CaretColumn - w, w);
    CurrentLength -= w;
    CaretColumn -= w;
    StoreCurrent();
    TotalLength -= w;
    return;
  }
  // At the start of a line the caret goes to the end of the previous line,
  // which loses its last character; the lines are never joined.
  const int32_t prev = CaretIndex() - 1;
  std::string p = Lines[prev];
  const int32_t column = MemoDropLastChar(p);
  if (p.empty()) {
    Lines.erase(Lines.begin() + prev);
    LineCount -= 1;
  } else {
    Lines[prev] = p;
    CaretColumn = column;
    CurrentLine = p.substr(0, p.size() - 1);
  }
  if (CaretRow > 0) {
    CaretRow -= 1;
  } else {
    TopLine -= 1;
    NotifyScrolled();
  }
  CurrentLength = Len(CurrentLine);
  RecountTotal();
}

void TKeld_Memo::Enter() {
  const std::string head = CurrentLine.substr(0, CaretColumn);
  const std::string tail = CurrentLine.substr(std::min<size_t>(CaretColumn, CurrentLine.size()));
  Lines[CaretIndex()] = head + kTerminator;
  Lines.insert(Lines.begin() + CaretIndex() + 1, tail + kTerminator);
  CaretColumn = 0;
  CaretRow += 1;
  if (CaretRow >= VisibleRows) {
    CaretRow -= 1;
    TopLine += 1;
    NotifyScrolled();
  }
  TotalLength += 1;
  LineCount += 1;
  CurrentLine = tail;
  CurrentLength = Len(CurrentLine);
}

void TKeld_Memo::Delete() {
  if (CurrentLength < 1 || Len(Lines[CaretIndex()]) == CaretColumn + 1) return;
  const int32_t w = memo_chars::WidthAfter(CurrentLine, CaretColumn);
  if (w == 0) return;
  CurrentLine.erase(CaretColumn, w);
  StoreCurrent();
  CurrentLength -= w;
  TotalLength -= w;
}

void TKeld_Memo::MoveVertical(bool Up) {
  if (Up) {
    if (CaretIndex() == 0) return;
    CaretRow -= 1;
    if (CaretRow < 0) {
      CaretRow = 0;
      TopLine -= 1;
      NotifyScrolled();
    }
  } else {
    if (CaretIndex() >= LineCount - 1 || CaretIndex() + 1 >= static_cast<int32_t>(Lines.size())) return;
    CaretRow += 1;
    if (CaretRow >= VisibleRows) {
      CaretRow -= 1;
      TopLine += 1;
      NotifyScrolled();
    }
  }
  CurrentLine = LineText(CaretIndex());
  CurrentLength = Len(CurrentLine);
  // Keep the column where the new line allows it: at most its length, and
  // back to the start of a character that the column would fall inside.
  CaretColumn = memo_chars::EdgeAtOrBefore(CurrentLine, CaretColumn);
}

void TKeld_Memo::CharInput(uint8_t B) {
  if (ReadOnly) return;
  if (!WaitingTrail && (B == 8 || B == 9 || B == 13 || B == 27)) return;
  Normalise();
  if (!HasCaretEntry()) return;
  if (DigitsOnly && (B < '0' || B > '9')) return;
  // Typed text reaches the game as GBK already, so a pair is taken as it is.
  if (WaitingTrail) {
    Pending += static_cast<char>(B);
    WaitingTrail = 0;
  } else {
    Pending.assign(1, static_cast<char>(B));
    if (B >= 0x80) {
      WaitingTrail = 1;
      return;
    }
  }
  Settle();
  TypeCharacter();
  Settle();
}

void TKeld_Memo::TypeCharacter() {
  const int32_t n = Len(Pending);
  const int32_t start = CaretColumn;
  if (InsertMode == 1 || CaretColumn == CurrentLength) {
    const int32_t need = TotalLength + n + (CurrentLength + n > LineWidth ? 1 : 0);
    if (need > MaxLength) return;
    CurrentLine.insert(CaretColumn, Pending);
    if (WrapEnabled && CurrentLength + n > LineWidth) {
      Wrap(start, n);
      return;
    }
    CaretColumn += n;
    StoreCurrent();
    CurrentLength = Len(CurrentLine);
    TotalLength += n;
    return;
  }
  // The caret stands before a character here, so w bytes are there to take.
  const int32_t w = std::min(memo_chars::WidthAfter(CurrentLine, CaretColumn), CurrentLength - CaretColumn);
  const int32_t need = TotalLength + n - w + (CurrentLength + n - w > LineWidth ? 1 : 0);
  if (need > MaxLength) return;
  CurrentLine.erase(CaretColumn, w);
  CurrentLine.insert(CaretColumn, Pending);
  if (WrapEnabled && CurrentLength + n - w > LineWidth) {
    Wrap(start, n);
    return;
  }
  CaretColumn += n;
  StoreCurrent();
  CurrentLength = Len(CurrentLine);
  TotalLength += n - w;
}

void TKeld_Memo::Wrap(int32_t Start, int32_t N) {
  // The split is measured on the line as it is now, typed character included.
  const int32_t cut =
      std::clamp(memo_chars::CharEndsAt(CurrentLine, LineWidth) ? LineWidth : LineWidth - 1, 0, Len(CurrentLine));
  const std::string head = CurrentLine.substr(0, cut);
  const std::string tail = CurrentLine.substr(head.size());
  Lines[CaretIndex()] = head + kTerminator;
  Lines.insert(Lines.begin() + CaretIndex() + 1, tail + kTerminator);
  // The caret follows the typed character: after it on the head when the
  // character stayed there, else on the new line just after it. The cut
  // never falls inside the character, since both lie on character edges.
  const int32_t end = Start + N;
  if (end > cut) {
    CaretColumn = end - cut;
    CaretRow += 1;
    CurrentLine = tail;
  } else {
    CaretColumn = end;
    CurrentLine = head;
  }
  CurrentLength = Len(CurrentLine);
  if (CaretRow == VisibleRows) {
    TopLine += 1;
    NotifyScrolled();
    CaretRow -= 1;
  }
}

void TKeld_Memo::Draw() {
  const TPoint o = ParentOrigin();
  auto& canvas = WidgetCanvas();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t index = TopLine + i;
    if (index < 0) continue;
    if (index >= static_cast<int32_t>(Lines.size())) break;
    // Every size draws the 16-pixel glyphs; the size sets only the spacing.
    canvas.DrawText(0, o.X + TextLeft, o.Y + TextTop + i * (LineHeight + 2), 0, FontColor, BackColor, Width, LineHeight,
                    LineText(index), true);
  }
  if (vr_NowTime - CaretTick > kMemoCaretBlinkMs) {
    CaretTick = vr_NowTime;
    CaretPhase = CaretPhase ? 0 : 1;
  }
  if (CaretRow < 0 || CaretRow >= VisibleRows) return;
  const bool blinking = Focused && !ReadOnly;
  if (blinking && CaretPhase != 1) return;
  canvas.DrawPictureRect(CaretPicture, o.X + TextLeft + CaretColumn * CharWidth,
                         o.Y + TextTop + CaretRow * (LineHeight + 2) - 1, Rect(0, 0, 1, LineHeight), false);
}

void TKeld_Memo::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

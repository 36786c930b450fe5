/*
 * Keeps a line of text in two views: the raw Text, where a link takes six bytes, and the display
 * text, where it is a bracketed name. An edit changes Text and RawCaret; TakeLengths then rebuilds
 * the links, lengths and display, and SettleCaret brings both carets into line. Typed characters
 * and editing keys run BeforeEdit, the change, UpdateColumn and ClampColumn in that order, because
 * the column rules read the caret after its move. VisibleRange turns Caret and CaretColumn into
 * the bytes that Draw shows.
 */
#include "ui/editor.h"

#include <algorithm>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {

constexpr uint16_t kKeyBack = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeyPageUp = 33, kKeyPageDown = 34,
                   kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyRight = 39, kKeyInsert = 45, kKeyDelete = 46;
constexpr uint32_t kCaretBlinkMs = 250;
constexpr uint16_t kLinkColour = 0xFFE0;
// Link positions are 16-bit: a text never grows past what they can point at.
constexpr size_t kMaxTextBytes = 65535;

uint8_t ByteAt1(const std::string& S, int32_t Pos1) {
  return static_cast<uint8_t>(S[static_cast<size_t>(Pos1 - 1)]);
}

// The item name of a link, without zero bytes (they would read as a further link).
std::string LinkItemName(uint16_t Id) {
  std::string name;
  if (!ItemTable.empty())
    if (const Item3Record* record = FindItemRecord(Id)) name = record->Name.str();
  std::erase(name, '\0');
  return name;
}

// A text as the box keeps it: a zero byte stays only where a whole link (it
// and five more bytes) follows, and a text longer than links can point into is
// cut at the end of the last character or link that fits.
std::string BoxText(const std::string& T) {
  std::string out;
  out.reserve(std::min(T.size(), kMaxTextBytes));
  size_t i = 0;
  while (i < T.size()) {
    size_t unit = 1;
    if (T[i] == '\0') {
      if (i + kItemLinkBytes > T.size()) {
        ++i;  // the cut link's zero byte goes; its bytes stay as text
        continue;
      }
      unit = kItemLinkBytes;
    } else if (static_cast<uint8_t>(T[i]) >= 0x80 && i + 1 < T.size()) {
      unit = 2;
    }
    // Stops here instead of skipping the unit: with 65,530 bytes kept, a six-byte link ends the
    // copy even if single bytes that would fit follow it.
    if (out.size() + unit > kMaxTextBytes) break;
    out.append(T, i, unit);
    i += unit;
  }
  return out;
}

}  // namespace

Tvr_Editor::Tvr_Editor(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 0x07E0;
  Picture = -1;
  CaretPicture = WidgetCanvas().PictureId("crt003");
}

// VisibleChars and TextX rest on the old cell until the next Relayout, so set the size before the
// bounds.
void Tvr_Editor::SetFontSize(uint8_t Size) {
  static constexpr int32_t kCells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  FontSize = Size;
  if (Size > 2) return;
  CharWidth = kCells[Size][0];
  CharHeight = kCells[Size][1];
}

void Tvr_Editor::SetMaxLength(int32_t N) {
  MaxLength = N;
  if (N >= 0) LimitLength = N > 0 ? 1 : 0;
}

Tvr_GrBasic* Tvr_Editor::SetLeft(int32_t Value) {
  Tvr_GrBasic::SetLeft(Value);
  Relayout();
  return this;
}

Tvr_GrBasic* Tvr_Editor::SetTop(int32_t Value) {
  Tvr_GrBasic::SetTop(Value);
  Relayout();
  return this;
}

void Tvr_Editor::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  Relayout();
}

// AfterEdit is needed besides the End key, because KeyDown returns at once when the box is not
// Editable and would leave lengths and links stale.
void Tvr_Editor::SetText(const std::string& T) {
  Text = BoxText(T);
  AfterEdit();
  uint16_t key = kKeyEnd;
  KeyDown(key, 0);
}

void Tvr_Editor::Clear() {
  Text.clear();
  DisplayText.clear();
  DisplayLength = 0;
  RawLength = 0;
  LinkCount = 0;
  Links.fill(TLink{});
  HasLinks = 0;
  MayAddLink = 1;
  CaretInLink = 0;
  // Comes last: right-aligned, Relayout takes the caret from DisplayLength, which must be 0 by
  // now.
  Relayout();
}

// --- Characters and links ----------------------------------------------------------

bool Tvr_Editor::EndsChar(int32_t N) const {
  if (N < 1 || N > DisplayLength) return true;
  const std::string& s = ShownText();
  int32_t size = static_cast<int32_t>(s.size());
  // Walks from the first byte, because a GBK trail byte can look like a lead byte or like ASCII
  // and cannot be judged alone. In "a" plus one double-byte character, bytes 1 and 3 end a
  // character, byte 2 does not.
  int32_t i = 1;
  while (i <= N && i <= size) {
    if (ByteAt1(s, i) < 0x80) {
      if (i == N) return true;
      ++i;
    } else {
      if (i == N) return false;
      if (i + 1 == N) return true;
      i += 2;
    }
  }
  return true;
}

int32_t Tvr_Editor::LinkAt(int32_t P) const {
  for (int32_t i = 0; i < LinkCount; ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    if (link.Name.empty()) continue;
    if (link.Pos <= P && P < link.Pos + static_cast<int32_t>(link.Name.size())) return i;
  }
  return -1;
}

// CaretInLink tells the caller that the width is that of a link's name, for which six raw bytes
// must be moved or erased. With a link at Pos 2 and an 8-byte name, C = 10 returns 8 here, and C =
// 2 does so in CharAfterWidth. A return of 0 leaves the flag as it was, so test the width first.
int32_t Tvr_Editor::CharBeforeWidth(int32_t C) {
  if (C == 0 || C > DisplayLength) return 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    int32_t length = static_cast<int32_t>(link.Name.size());
    if (link.Pos < C - 1 && C - 1 < link.Pos + length) {
      CaretInLink = 1;
      return length;
    }
  }
  CaretInLink = 0;
  return EndsChar(C - 1) ? 1 : 2;
}

int32_t Tvr_Editor::CharAfterWidth(int32_t C) {
  if (C < 0 || C >= DisplayLength) return 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    int32_t length = static_cast<int32_t>(link.Name.size());
    if (link.Pos <= C && C + 1 < link.Pos + length) {
      CaretInLink = 1;
      return length;
    }
  }
  CaretInLink = 0;
  return EndsChar(C + 1) ? 1 : 2;
}

// Replaces links from left to right in a growing copy, so each Pos is already a display position.
// "a", a link to an item with a 4-byte name and "b" are 8 raw bytes and 10 display bytes, with Pos
// 1.
std::string Tvr_Editor::ExpandItemLinks(const std::string& T) {
  LinkCount = 0;
  Links.fill(TLink{});
  std::string s = T;
  size_t from = 0;
  while (LinkCount < kMaxEditorLinks) {
    size_t zero = s.find('\0', from);
    if (zero == std::string::npos) break;
    // A link further out than a 16-bit position reaches stays raw.
    if (zero > UINT16_MAX) break;
    // Counted before the link is known to be whole, so an entry may have an empty Name; LinkAt,
    // the position maps and Draw skip such entries.
    TLink& link = Links[LinkCount];
    ++LinkCount;
    if (zero + kItemLinkBytes > s.size()) break;  // a cut link: left raw, its entry empty
    link.Raw = s.substr(zero + 1, 5);
    uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(link.Raw[0]) | (static_cast<uint8_t>(link.Raw[1]) << 8));
    link.Name = GBK("【") + LinkItemName(id) + GBK("】");
    link.Pos = vd::Narrow<uint16_t>(zero);
    s = s.substr(0, zero) + link.Name + s.substr(zero + kItemLinkBytes);
    from = zero + link.Name.size();
  }
  // A sixth zero byte (never made by the box itself) stays raw.
  MayAddLink = LinkCount < kMaxEditorLinks ? 1 : 0;
  HasLinks = LinkCount > 0 ? 1 : 0;
  return s;
}

// Reads the Links of the last expansion, not Text. An entry without raw bytes is filled with
// zeros, so the size depends on the count alone: three links give 16 bytes.
std::string Tvr_Editor::GetLinkBlock() const {
  vd::CheckIndex(LinkCount, 0, static_cast<int64_t>(Links.size()) + 1);
  std::string block(1, static_cast<char>(LinkCount));
  for (uint8_t i = 0; i < LinkCount; ++i) {
    std::string raw = Links[i].Raw.substr(0, 5);
    raw.resize(5, '\0');
    block += raw;
  }
  return block;
}

// Subtracting the growth of earlier links from Pos gives a link's raw start. With a link at Pos 2
// and an 8-byte name, raw 2 stays 2, raw 5 lies inside and gives 10, and raw 9 gives 11. The early
// break needs Links in text order, as ExpandItemLinks leaves them.
int32_t Tvr_Editor::RawToDisplay(int32_t R) const {
  int32_t shift = 0;  // bytes the links before R add to the display
  for (int32_t i = 0; i < LinkCount; ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    if (link.Name.empty()) continue;
    const int32_t name = static_cast<int32_t>(link.Name.size());
    const int32_t rawStart = link.Pos - shift;
    if (R <= rawStart) break;
    if (R < rawStart + kItemLinkBytes) return link.Pos + name;  // inside a link: after it
    shift += name - kItemLinkBytes;
  }
  return R + shift;
}

// With the same link, display 2 gives raw 2, display 5 lies inside the name and gives 8, and
// display 11 gives 9.
int32_t Tvr_Editor::DisplayToRaw(int32_t C) const {
  int32_t shift = 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    if (link.Name.empty()) continue;
    const int32_t name = static_cast<int32_t>(link.Name.size());
    if (C <= link.Pos) break;
    if (C < link.Pos + name) return link.Pos - shift + kItemLinkBytes;
    shift += name - kItemLinkBytes;
  }
  return C - shift;
}

void Tvr_Editor::SettleCaret() {
  RawCaret = std::clamp(RawCaret, 0, RawLength);
  Caret = std::clamp(RawToDisplay(RawCaret), 0, DisplayLength);
  // Never between the two bytes of a character (a link's name counts whole).
  if (Caret > 0 && !EndsChar(Caret) && LinkAt(Caret - 1) < 0) --Caret;
  RawCaret = std::clamp(DisplayToRaw(Caret), 0, RawLength);
}

void Tvr_Editor::TakeLengths() {
  // Lengths come from the expansion, never from counted changes: an edit
  // near a stray link may change the display by more than it typed.
  DisplayText = ExpandItemLinks(Text);
  DisplayLength = vd::Narrow<int32_t>(DisplayText.size());
  RawLength = vd::Narrow<int32_t>(Text.size());
}

void Tvr_Editor::BeforeEdit() {
  // The caret where the last key left it, taken onto the text as it is now.
  const int32_t caret = Caret;
  TakeLengths();
  RawCaret = DisplayToRaw(std::clamp(caret, 0, DisplayLength));
  SettleCaret();
}

void Tvr_Editor::AfterEdit() {
  TakeLengths();
  SettleCaret();
}

void Tvr_Editor::ClampColumn() {
  // VisibleChars is negative when the caption is wider than the box, and std::clamp needs an upper
  // bound not below the lower one.
  CaretColumn = std::clamp(CaretColumn, 0, std::max(VisibleChars, 0));
  // Left-aligned, the window cannot start before the text.
  if (Alignment != 2) CaretColumn = std::min(CaretColumn, Caret);
}

// --- Layout ---------------------------------------------------------------------------

void Tvr_Editor::Relayout() {
  // A box 200 wide with 8-wide cells and no caption has prompt 4, room 194, 24 cells and rest 4.
  // The text window starts at Left + 4 under both alignments; TextX is that edge, or the right
  // edge at Left + 196 when right-aligned.
  int32_t prompt = static_cast<int32_t>(Caption.size()) * CharWidth + 4;
  CaptionX = Left + 2;
  int32_t room = Width - prompt - 2;
  VisibleChars = room / CharWidth;
  int32_t rest = room % CharWidth + 2;
  if (Alignment == 2) {
    TextX = Left + Width - rest;
    Caret = DisplayLength;
    // The raw caret follows, so typing after a move lands at the end too.
    RawCaret = RawLength;
    CaretColumn = VisibleChars;
  } else {
    TextX = Left + prompt;
    Caret = 0;
    RawCaret = 0;
    CaretColumn = 0;
  }
  TextY = Top + (Height - CharHeight) / 2;
  CaptionY = TextY;
}

// The column for a caret that would leave the window on the left, with a few bytes kept visible
// before it. The choice between two columns puts the window's edge between characters:
// left-aligned at Caret 10, column 4 starts the window at byte 7 if byte 6 ends a character, else
// column 3 starts it at byte 8.
int32_t Tvr_Editor::ScrollLeftColumn() const {
  int32_t c = Caret, v = VisibleChars;
  if (Alignment == 2) return EndsChar(c + v - 5) ? 5 : 4;
  if (c <= 4) return c;
  return EndsChar(c - 4) ? 4 : 3;
}

// The counterpart at the right edge. Left-aligned with 24 cells and Caret 30, column 20 starts the
// window at byte 11 if byte 10 ends a character, else column 21 starts it at byte 10.
int32_t Tvr_Editor::ScrollRightColumn() const {
  int32_t c = Caret, v = VisibleChars, l = DisplayLength;
  if (Alignment == 2) {
    if (l - 4 <= c) return v - l + c;
    return EndsChar(c + 4) ? v - 4 : v - 5;
  }
  return EndsChar(c + 4 - v) ? v - 4 : v - 3;
}

int32_t Tvr_Editor::EndColumn() const {
  int32_t v = VisibleChars, l = DisplayLength;
  if (v >= l) return l;
  return EndsChar(l - v) ? v : v - 1;
}

// Serves right alignment: with the caret at 0, column 0 puts byte VisibleChars at the right edge,
// and column 1 gives up a cell when that byte is only half a character.
int32_t Tvr_Editor::HomeColumn() const {
  return EndsChar(VisibleChars) ? 0 : 1;
}

// Expects Caret and DisplayLength from after the change but CaretColumn from before it.
// Right-aligned text hangs on its right edge, so typing or erasing before the caret leaves the
// column alone, while a deletion after it moves the caret right. Left-aligned, typing and erasing
// before the caret move the column and a deletion does not.
void Tvr_Editor::UpdateColumn(TChange Change, int32_t B, int32_t N, int32_t S) {
  int32_t& k = CaretColumn;
  int32_t v = VisibleChars, l = DisplayLength;
  if (Alignment == 2) {
    switch (Change) {
      case TChange::Left:
        k = k < B ? ScrollLeftColumn() : k - B;
        break;
      case TChange::Backspace:
        k = k < B ? ScrollLeftColumn() : k;
        break;
      case TChange::Right:
      case TChange::Delete:
        k = k < v ? k + B : ScrollRightColumn();
        break;
      case TChange::Inserted:
        k = k < N ? ScrollLeftColumn() : k;
        break;
      case TChange::Overwritten:
        if (N > k + S)
          k = ScrollLeftColumn();
        else if (k + S > v)
          k = ScrollRightColumn();
        else
          k = k + S;
        break;
      case TChange::Home:
        k = v < l ? HomeColumn() : v - l;
        break;
      case TChange::End:
        k = v;
        break;
    }
    return;
  }
  switch (Change) {
    case TChange::Left:
    case TChange::Backspace:
      k = k - B < 1 ? ScrollLeftColumn() : k - B;
      break;
    case TChange::Right:
      k = k + B > v ? ScrollRightColumn() : k + B;
      break;
    case TChange::Delete:
      break;
    case TChange::Inserted:
    case TChange::Overwritten:
      k = k + N > v ? ScrollRightColumn() : k + N;
      break;
    case TChange::Home:
      k = 0;
      break;
    case TChange::End:
      k = l < v ? l : EndColumn();
      break;
  }
}

// Left-aligned, Caret 10, column 4 and 24 cells give bytes 7 to 30; right-aligned, the last byte
// is worked out first. A character cut by the left edge, or by the right edge of a left-aligned
// window, is left out.
void Tvr_Editor::VisibleRange(int32_t& First, int32_t& Last) const {
  int32_t c = Caret, k = CaretColumn, v = VisibleChars, l = DisplayLength;
  if (Alignment == 2) {
    Last = c + v - k;
    First = Last + 1 - v;
    if (!EndsChar(First - 1)) ++First;
  } else {
    First = c - k + 1;
    Last = First + v - 1;
    if (!EndsChar(Last)) --Last;
    if (First > 1 && !EndsChar(First - 1)) ++First;
  }
  First = std::max(First, 1);
  Last = std::min(Last, l);
}

// --- Input ------------------------------------------------------------------------------

void Tvr_Editor::CharInput(uint8_t Byte) {
  if (!Editable) return;
  if (!LeadPending && (Byte == kKeyBack || Byte == kKeyTab || Byte == kKeyEnter || Byte == kKeyEsc)) return;
  if (NumberMode == 1 && (Byte < '0' || Byte > '9')) return;
  if (LeadPending) {
    // Typed text reaches the game already in GBK: no code-page conversion of the pair.
    Pending.push_back(static_cast<char>(Byte));
    LeadPending = 0;
  } else {
    Pending.assign(1, static_cast<char>(Byte));
    if (Byte >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  int32_t n = static_cast<int32_t>(Pending.size());
  BeforeEdit();

  if (InsertMode || Caret == DisplayLength) {
    // The limit counts display bytes, so a link weighs as much as its name. At 9 of 10 bytes a
    // double-byte character is refused whole.
    if (LimitLength && DisplayLength + n > MaxLength) return;
    Text.insert(static_cast<size_t>(RawCaret), Pending);
    RawCaret += n;
    AfterEdit();
    UpdateColumn(TChange::Inserted, 0, n);
  } else {
    int32_t w = CharAfterWidth(Caret);
    bool link = CaretInLink != 0;
    bool single = w == 1 && !link;
    // Only overwriting a single byte can lengthen the display; a double-byte character or a
    // bracketed name is never shorter than the one or two bytes typed.
    if (single && LimitLength && DisplayLength + n - 1 > MaxLength) return;
    size_t removed = static_cast<size_t>(link ? kItemLinkBytes : w);
    Text.replace(static_cast<size_t>(RawCaret), removed, Pending);
    RawCaret += n;
    AfterEdit();
    UpdateColumn(TChange::Overwritten, 0, n, single ? 1 : 2);
  }
  ClampColumn();

  if (NumberMode == 1) {
    int64_t value = 0;
    // The cap at 2^40 keeps a long row of digits from overflowing and still lies above every
    // 32-bit MaxValue.
    for (char ch : Text) value = std::min<int64_t>(value * 10 + (ch - '0'), INT64_C(1) << 40);
    // Tested after each digit, with 0 meaning no bound: under MaxValue 100 the last digit of 250
    // turns the text into 100, and under MinValue 10 a first 5 becomes 10 at once.
    if (MinValue != 0 && value < MinValue)
      SetText(std::to_string(MinValue));
    else if (MaxValue != 0 && value > MaxValue)
      SetText(std::to_string(MaxValue));
  }
}

// Handlers get Key by reference, while the editing keys work on a copy. EditKey relies on the
// lengths and links that BeforeEdit renews, and ClampColumn follows because a scroll column can
// exceed the cells of a narrow box.
void Tvr_Editor::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (!Editable) return;
  // The owner's handlers may close the window and the box with it: nothing
  // of the box is touched after them.
  switch (Key) {
    case kKeyTab:
      FireKey(OnTab, Key, Shift);
      return;
    case kKeyEnter:
      FireKey(OnEnter, Key, Shift);
      return;
    case kKeyPageUp:
      FireKey(OnPageUp, Key, Shift);
      return;
    case kKeyPageDown:
      FireKey(OnPageDown, Key, Shift);
      return;
    default:
      break;
  }
  BeforeEdit();
  EditKey(Key);
  ClampColumn();
}

void Tvr_Editor::EditKey(uint16_t Key) {
  switch (Key) {
    case kKeyBack: {
      if (DisplayLength < 1) return;
      int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      int32_t raw = std::min(CaretInLink ? kItemLinkBytes : b, RawCaret);
      RawCaret -= raw;
      Text.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(raw));
      AfterEdit();
      UpdateColumn(TChange::Backspace, b);
      return;
    }
    case kKeyEsc:
      Clear();
      return;
    case kKeyEnd:
      RawCaret = RawLength;
      SettleCaret();
      UpdateColumn(TChange::End, 0);
      return;
    case kKeyHome:
      RawCaret = 0;
      SettleCaret();
      UpdateColumn(TChange::Home, 0);
      return;
    case kKeyLeft: {
      int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      // The text is unchanged, so settling the carets is enough. Over a link the raw caret moves
      // six bytes, but the column moves by the name's width.
      RawCaret -= CaretInLink ? kItemLinkBytes : b;
      SettleCaret();
      UpdateColumn(TChange::Left, b);
      return;
    }
    case kKeyRight: {
      int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      RawCaret += CaretInLink ? kItemLinkBytes : b;
      SettleCaret();
      UpdateColumn(TChange::Right, b);
      return;
    }
    case kKeyInsert:
      InsertMode = InsertMode ? 0 : 1;
      return;
    case kKeyDelete: {
      if (DisplayLength < 1) return;
      int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      Text.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(CaretInLink ? kItemLinkBytes : b));
      AfterEdit();
      UpdateColumn(TChange::Delete, b);
      return;
    }
    default:
      return;
  }
}

void Tvr_Editor::InsertItemLink(const std::string& Link) {
  BeforeEdit();
  // Noted before the insert, since afterwards the caret stands in front of the new link. Right
  // then steps over it as one character; End does so at the end of the text and also picks the end
  // column.
  bool atEnd = RawCaret >= static_cast<int32_t>(Text.size());
  // A sixth link could not be shown (only five expand): it is refused like one that does not fit.
  bool fits = !(LimitLength && static_cast<int32_t>(Text.size()) + kItemLinkBytes > MaxLength) && MayAddLink;
  if (fits) Text.insert(static_cast<size_t>(RawCaret), Link.substr(0, kItemLinkBytes));
  AfterEdit();
  uint16_t key = atEnd ? kKeyEnd : kKeyRight;
  KeyDown(key, 0);
}

// --- Drawing ------------------------------------------------------------------------------

void Tvr_Editor::DrawCaret(const TPoint& O, int32_t X) {
  if (vr_NowTime - BlinkTime > kCaretBlinkMs) {
    CaretPhase = CaretPhase ? 0 : 1;
    BlinkTime = vr_NowTime;
  }
  if (CaretPhase == 1)
    WidgetCanvas().DrawPictureRect(CaretPicture, O.X + X, O.Y + TextY, Rect(0, 0, 1, CharHeight), false);
}

void Tvr_Editor::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  TPoint o = ParentOrigin();
  if (Picture != -1) canvas.DrawPicture(Picture, o.X + Left - 10, o.Y + Top, true);
  if (!Caption.empty())
    canvas.DrawText(FontSize, o.X + CaptionX, o.Y + CaptionY, 0, CaptionColor, 0, Width, CharHeight, Caption, true);

  int32_t first = 0, last = 0;
  VisibleRange(first, last);
  const std::string& shown = ShownText();
  std::string part = last >= first ? shown.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1))
                                   : std::string();
  int32_t x = TextX;
  if (Alignment == 2) x = TextX - static_cast<int32_t>(part.size()) * CharWidth;
  if (!part.empty())
    canvas.DrawText(FontSize, o.X + x, o.Y + TextY, 0, FontColor, BackColor, Width, CharHeight, part, true);

  // Links again in yellow, each cut to the window.
  for (int32_t i = 0; i < LinkCount && !part.empty(); ++i) {
    const TLink& link = Links[static_cast<size_t>(i)];
    if (link.Name.empty()) continue;
    int32_t start = link.Pos + 1;  // 1-based
    int32_t end = link.Pos + static_cast<int32_t>(link.Name.size());
    if (end < first || start > last) continue;
    int32_t from = std::max(start, first);
    int32_t to = std::min(end, last);
    std::string slice = shown.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
    canvas.DrawText(0, o.X + x + (from - first) * CharWidth, o.Y + TextY, 0, kLinkColour, BackColor, Width, CharHeight,
                    slice, true);
  }

  if (Focused) {
    // CaretColumn counts from the window's left edge under both alignments. Right-aligned, TextX
    // is the right edge, so column VisibleChars lands on it.
    int32_t cx = Alignment == 2 ? TextX - (VisibleChars - CaretColumn) * CharWidth : TextX + CaretColumn * CharWidth;
    DrawCaret(o, cx);
  }
}

void Tvr_Editor::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Without a picture the rectangle decides the hover; with one, its opaque pixels do, even
  // outside the rectangle. The shift by 10 below must match the one in Draw.
  if (!MouseInRect(Manager) && Picture == -1) return;
  if (Picture == -1) {
    ClaimHover(Manager);
    return;
  }
  TPoint o = ParentOrigin();
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - (o.X + Left - 10), Manager.FMouseY - (o.Y + Top)))
    ClaimHover(Manager);
}

// Shows one star per raw byte, so a double-byte character gives two. BlinkTime counts draws here,
// which is why DrawCaret, which compares it with the clock, is not used.
void Tvr_PasswdEditor::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  TPoint o = ParentOrigin();
  Masked.assign(Text.size(), '*');
  if (Picture != -1) canvas.DrawPicture(Picture, o.X + Left - 10, o.Y + Top, true);
  if (!Masked.empty()) {
    int32_t x = Alignment == 2 ? TextX - static_cast<int32_t>(Masked.size()) * CharWidth : TextX;
    canvas.DrawText(FontSize, o.X + x, o.Y + TextY, 0, FontColor, BackColor, Width, CharHeight, Masked, true);
  }
  if (!Focused) return;
  // The phase flips every sixth draw rather than by time.
  if (++BlinkTime > 5) {
    BlinkTime = 0;
    CaretPhase = CaretPhase ? 0 : 1;
  }
  int32_t cx = Alignment == 2 ? TextX - (VisibleChars - CaretColumn) * CharWidth : TextX + CaretColumn * CharWidth;
  if (CaretPhase == 1) canvas.DrawPictureRect(CaretPicture, o.X + cx, o.Y + TextY, Rect(0, 0, 1, CharHeight), false);
}

/*
 * Handles the keys of a text editor built on Tvr_Editor. KeyDown sends text with item links to the
 * base class and other text to KeyDownPlain, which edits Text by byte offset and moves two
 * positions together: Caret, the offset in the text, and CaretColumn, the place within the visible
 * part. After a plain key the raw caret and length are copied from the shown text, so both views
 * agree.
 */
#include "ui/keld_editor.h"

#include "ui/widget_canvas.h"

namespace {

constexpr uint16_t kKeldKeyBack = 8, kKeldKeyTab = 9, kKeldKeyEnter = 13, kKeldKeyEsc = 27, kKeldKeyEnd = 35,
                   kKeldKeyHome = 36, kKeldKeyLeft = 37, kKeldKeyRight = 39, kKeldKeyInsert = 45, kKeldKeyDelete = 46,
                   kKeldKeyPageUp = 33, kKeldKeyPageDown = 34;

}  // namespace

TKeld_Editor::TKeld_Editor(Tvr_GrBasic* AParent) : Tvr_Editor(AParent) {
  Alignment = 0;
  SetFontSize(0);
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 2016;
  InsertMode = 1;
  CaretPicture = WidgetCanvas().PictureId("crt001");
}

void TKeld_Editor::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (!Editable) return;
  if (HasLinks) {
    // A text given with an item link has raw positions apart from the shown
    // ones: the chat box's own key path moves and deletes the link whole.
    if (Key == kKeldKeyTab || Key == kKeldKeyPageUp || Key == kKeldKeyPageDown) return;
    Tvr_Editor::KeyDown(Key, Shift);
    return;
  }
  KeyDownPlain(Key, Shift);
  // Without links the raw text is the shown one.
  RawCaret = Caret;
  RawLength = static_cast<int32_t>(Text.size());
}

void TKeld_Editor::KeyDownPlain(uint16_t& Key, TShiftState Shift) {
  // A reference, so each assignment to k below moves CaretColumn itself.
  int32_t& k = CaretColumn;
  const int32_t v = VisibleChars;
  const bool right = Alignment == 2;
  switch (Key) {
    case kKeldKeyBack: {
      if (DisplayLength < 1) return;
      const int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      // b is the width in bytes of the character before the caret: with Caret 5 and b 2, bytes 3
      // and 4 go and Caret becomes 3.
      Text.erase(static_cast<size_t>(Caret - b), static_cast<size_t>(b));
      DisplayLength -= b;
      Caret -= b;
      if (right)
        k = b > k ? ScrollLeftColumn() : k;
      else
        k = k > 0 ? k - b : ScrollLeftColumn();
      return;
    }
    case kKeldKeyEnter:
      FireKey(OnEnter, Key, Shift);
      return;
    case kKeldKeyEsc:
      Clear();
      return;
    case kKeldKeyEnd:
      Caret = DisplayLength;
      if (right)
        k = v;
      else
        k = DisplayLength < v ? DisplayLength : EndColumn();
      return;
    case kKeldKeyHome:
      Caret = 0;
      // Right-aligned text ends at column v: with v 20 and DisplayLength 5 it starts at column 15.
      // Text longer than v needs HomeColumn instead.
      if (right)
        k = v < DisplayLength ? HomeColumn() : v - DisplayLength;
      else
        k = 0;
      return;
    case kKeldKeyLeft: {
      const int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      Caret -= b;
      if (right)
        k = b > k ? ScrollLeftColumn() : k - b;
      else
        k = k > 0 ? k - b : ScrollLeftColumn();
      return;
    }
    case kKeldKeyRight: {
      const int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      Caret += b;
      if (right)
        k = k < v ? k + b : ScrollRightColumn();
      else
        k = k + b > v ? ScrollRightColumn() : k + b;
      return;
    }
    case kKeldKeyInsert:
      InsertMode = InsertMode ? 0 : 1;
      return;
    case kKeldKeyDelete: {
      if (DisplayLength < 1) return;
      const int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      Text.erase(static_cast<size_t>(Caret), static_cast<size_t>(b));
      DisplayLength -= b;
      // Caret keeps its offset, but the column may not. Right-aligned, the text before the caret
      // slides right to fill the gap, so k grows by b; left-aligned, k stays unless k + b passes
      // v.
      if (right)
        k = k < v ? k + b : ScrollRightColumn();
      else
        k = k + b > v ? ScrollRightColumn() : k;
      return;
    }
    default:
      // Tab, PageUp and PageDown included: the mail boxes have no such events.
      return;
  }
}

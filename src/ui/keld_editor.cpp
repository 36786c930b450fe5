#include "ui/keld_editor.h"

#include "ui/widget_canvas.h"

namespace {

constexpr uint16_t kKeyBack = 8, kKeyEnter = 13, kKeyEsc = 27, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37,
                   kKeyRight = 39, kKeyInsert = 45, kKeyDelete = 46;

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
  int32_t& k = CaretColumn;
  const int32_t v = VisibleChars;
  const bool right = Alignment == 2;
  switch (Key) {
    case kKeyBack: {
      if (DisplayLength < 1) return;
      const int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      Text.erase(static_cast<size_t>(Caret - b), static_cast<size_t>(b));
      DisplayLength -= b;
      Caret -= b;
      if (right)
        k = b > k ? ScrollLeftColumn() : k;
      else
        k = k > 0 ? k - b : ScrollLeftColumn();
      return;
    }
    case kKeyEnter:
      FireKey(OnEnter, Key, Shift);
      return;
    case kKeyEsc:
      Clear();
      return;
    case kKeyEnd:
      Caret = DisplayLength;
      if (right)
        k = v;
      else
        k = DisplayLength < v ? DisplayLength : EndColumn();
      return;
    case kKeyHome:
      Caret = 0;
      if (right)
        k = v < DisplayLength ? HomeColumn() : v - DisplayLength;
      else
        k = 0;
      return;
    case kKeyLeft: {
      const int32_t b = CharBeforeWidth(Caret);
      if (b == 0) return;
      Caret -= b;
      if (right)
        k = b > k ? ScrollLeftColumn() : k - b;
      else
        k = k > 0 ? k - b : ScrollLeftColumn();
      return;
    }
    case kKeyRight: {
      const int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      Caret += b;
      if (right)
        k = k < v ? k + b : ScrollRightColumn();
      else
        k = k + b > v ? ScrollRightColumn() : k + b;
      return;
    }
    case kKeyInsert:
      InsertMode = InsertMode ? 0 : 1;
      return;
    case kKeyDelete: {
      if (DisplayLength < 1) return;
      const int32_t b = CharAfterWidth(Caret);
      if (b == 0) return;
      Text.erase(static_cast<size_t>(Caret), static_cast<size_t>(b));
      DisplayLength -= b;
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

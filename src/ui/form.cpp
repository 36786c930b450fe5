/*
 * Gives windows their frame pictures, client area, painting and stored layout. PaintWindow claims
 * the hover for the window before its children paint, so that a child under the mouse can override
 * it. Saving and loading walk the same sequence of records and must change together.
 */
#include "ui/form.h"

#include <utility>
#include <vector>

#include "platform/range_error.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_stream.h"

namespace {

// Fills only the first N entries, with N at most 9. Style 1 has 8 names, so LoadFrame leaves the
// last entry as it was.
template <size_t N>
void LoadNames(std::array<int32_t, 9>& pictures, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i) pictures[i] = WidgetCanvas().PictureId(names[i]);
}

}  // namespace

Tvr_Form::Tvr_Form() : Tvr_GrBasic(nullptr) {
  LoadFrame();
}

void Tvr_Form::Paint(Tvr_MenuHandler& Manager) {
  // By index from the top: a child painted later is drawn over the earlier
  // ones and its hit overrides theirs.
  for (int32_t i = Children.Count() - 1; i >= 0; --i) {
    Tvr_GrBasic* child = Children.Get(i);
    if (child) child->Paint(Manager);
  }
}

void Tvr_Form::PaintWindow(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The qualified call bypasses overrides, so a window whose own Paint calls PaintWindow does not
  // recurse.
  Tvr_Form::Paint(Manager);
}

TPoint Tvr_Form::GetClientOrigin() const {
  return TPoint{Left + Border, Top + Border + CaptionHeight};
}

// A 300 by 200 window at (100, 50) with Border 5 and no caption bar gives 105, 55 to 395, 245.
TRect Tvr_Form::GetClientRect() const {
  return TRect{Left + Border, Top + Border + CaptionHeight, Left + Width - Border, Top + Height - Border};
}

void Tvr_Form::LoadFrame() {
  static const char* const kNames[] = {"brd001", "brd003", "brd005", "brd007", "brd002", "brd004", "brd006", "brd008"};
  LoadNames(FramePictures, kNames);
}

void Tvr_Form::LoadFrame2() {
  static const char* const kNames[] = {"brd201", "brd202", "brd203", "brd204", "brd205",
                                       "brd206", "brd207", "brd208", "brd211"};
  LoadNames(FramePictures, kNames);
}

void Tvr_Form::LoadFrame3() {
  // The position in this list sets the entry; the names are not in number order, so do not sort
  // them.
  static const char* const kNames[] = {"brd301", "brd302", "brd304", "brd303", "brd305",
                                       "brd308", "brd307", "brd306", "brd309"};
  LoadNames(FramePictures, kNames);
}

void Tvr_Form::SaveToStream(Tvr_WidgetStream& Stream) {
  Tvr_GrBasic::SaveToStream(Stream);
  // Only labels and editors can be read back; other children are not part of a layout.
  std::vector<std::pair<int32_t, Tvr_GrBasic*>> saved;
  // Collected first because the count goes ahead of the children. The casts also match derived
  // classes: a Tvr_PasswdEditor is saved as an editor and loads as a plain Tvr_Editor.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Tvr_GrBasic* child = Children.Get(i);
    if (dynamic_cast<Tvr_Label*>(child))
      saved.emplace_back(kStreamKindLabel, child);
    else if (dynamic_cast<Tvr_Editor*>(child))
      saved.emplace_back(kStreamKindEditor, child);
  }
  Stream.WriteI32(static_cast<int32_t>(saved.size()));
  for (auto& [kind, child] : saved) {
    Stream.WriteI32(kind);
    child->SaveToStream(Stream);
  }
}

void Tvr_Form::LoadFromStream(Tvr_WidgetStream& Stream) {
  Tvr_GrBasic::LoadFromStream(Stream);
  int32_t count = Stream.ReadI32();
  if (count < 0) throw vd::RangeError("negative child count in window layout");
  for (int32_t i = 0; i < count; ++i) {
    // The kind is read before the record because it decides which class reads that record.
    int32_t kind = Stream.ReadI32();
    Tvr_GrBasic* child = nullptr;
    if (kind == kStreamKindLabel)
      child = new Tvr_Label(this);
    else if (kind == kStreamKindEditor)
      child = new Tvr_Editor(this);
    else
      throw vd::RangeError("unknown child kind in window layout");
    child->LoadFromStream(Stream);
  }
}

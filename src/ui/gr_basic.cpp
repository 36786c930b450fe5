/*
 * Keeps the control tree and the state common to all controls: parent links, position, visibility,
 * focus and the stream record. Construction and destruction maintain both the parent's child list
 * and a process-wide set of live addresses, which FromObject consults to turn the window manager's
 * untyped hover pointer back into a control. Positions are relative to the parent, so screen
 * coordinates come from walking up the Parent chain. Hiding or destroying a control also makes
 * MenuHandler, when there is one, let go of it.
 */
#include "ui/gr_basic.h"

#include <unordered_set>

#include "ui/menu_handler.h"
#include "ui/widget_stream.h"

namespace {

// Every live control, so that an untyped object (the hover may be a map
// object) can be told apart from a control. Never freed: controls held in
// globals may outlive the static destructors.
std::unordered_set<const void*>& LiveControls() {
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}

}  // namespace

Tvr_GrBasic::Tvr_GrBasic(Tvr_GrBasic* AParent) {
  // The address is stored as that of the base part; ClaimHover converts the same way, so the two
  // compare equal even if a derived class places this base at an offset.
  LiveControls().insert(static_cast<const void*>(this));
  if (AParent) AParent->AddChild(this);
}

Tvr_GrBasic::~Tvr_GrBasic() {
  // Each child's destructor takes it out of Children.
  while (Children.Count() > 0) {
    // Fetched afresh each round, since the child's destructor shrinks this list through
    // RemoveChild; that shrinking is what ends the loop.
    Tvr_GrBasic* child = Children.Get(Children.Count() - 1);
    if (child->Parent != this) {
      // Not ours to destroy after all (added to two lists): just drop it.
      Children.Delete(Children.Count() - 1);
      ChildCount = Children.Count();
      continue;
    }
    delete child;
  }
  if (Parent) Parent->RemoveChild(this);
  if (MenuHandler) MenuHandler->ForgetControl(this);
  LiveControls().erase(static_cast<const void*>(this));
}

Tvr_GrBasic* Tvr_GrBasic::FromObject(const void* Object) {
  if (!Object) return nullptr;
  // Only the address is compared and Object is not dereferenced, so a pointer to a map object can
  // be passed in.
  if (!LiveControls().contains(Object)) return nullptr;
  return static_cast<Tvr_GrBasic*>(const_cast<void*>(Object));
}

int32_t Tvr_GrBasic::GetCursorKind() {
  return CursorKind;
}

void Tvr_GrBasic::SetVisible(bool Value) {
  Visible = Value ? 1 : 0;
  if (!Value) {
    Focused = 0;
    // A hidden window that keeps the modality would leave the client taking
    // no click: it gives it back, as the window manager's own hide does.
    if (MenuHandler) {
      MenuHandler->EndModalOf(this);
      MenuHandler->DropFocusWithin(this);
    }
  }
  // The call is virtual, so a child's own override runs; the base version repeats the modal and
  // focus release for the child's subtree.
  for (int32_t i = 0; i < Children.Count(); ++i) Children.Get(i)->SetVisible(Value);
}

void Tvr_GrBasic::SetCursorKind(int32_t Kind) {
  CursorKind = Kind;
}

void Tvr_GrBasic::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}

void Tvr_GrBasic::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}

void Tvr_GrBasic::LoadFromStream(Tvr_WidgetStream& Stream) {
  // The order must match SaveToStream, as the record carries no field tags. Nine 32-bit and three
  // 16-bit values come first, then the caption's length and bytes; the hint's length and bytes
  // follow only when ShowHint is nonzero.
  Id = Stream.ReadI32();
  Left = Stream.ReadI32();
  Top = Stream.ReadI32();
  Width = Stream.ReadI32();
  Height = Stream.ReadI32();
  CaptionX = Stream.ReadI32();
  CaptionY = Stream.ReadI32();
  CursorKind = Stream.ReadI32();
  Reserved = static_cast<uint32_t>(Stream.ReadI32());
  BackColor = Stream.ReadU16();
  FontColor = Stream.ReadU16();
  CaptionColor = Stream.ReadU16();
  Caption = Stream.ReadBytes(Stream.ReadI32());
  ShowHint = Stream.ReadU8();
  if (ShowHint != 0) Hint = Stream.ReadBytes(Stream.ReadI32());
}

void Tvr_GrBasic::SaveToStream(Tvr_WidgetStream& Stream) {
  Stream.WriteI32(Id);
  Stream.WriteI32(Left);
  Stream.WriteI32(Top);
  Stream.WriteI32(Width);
  Stream.WriteI32(Height);
  Stream.WriteI32(CaptionX);
  Stream.WriteI32(CaptionY);
  Stream.WriteI32(CursorKind);
  Stream.WriteI32(static_cast<int32_t>(Reserved));
  Stream.WriteU16(BackColor);
  Stream.WriteU16(FontColor);
  Stream.WriteU16(CaptionColor);
  Stream.WriteI32(static_cast<int32_t>(Caption.size()));
  Stream.WriteBytes(Caption);
  Stream.WriteU8(ShowHint);
  if (ShowHint != 0) {
    Stream.WriteI32(static_cast<int32_t>(Hint.size()));
    Stream.WriteBytes(Hint);
  }
}

int32_t Tvr_GrBasic::AddChild(Tvr_GrBasic* Control) {
  // When called from the constructor, Control has only its base part built, so an override must
  // not rely on the derived class's members or virtual operations.
  int32_t index = Children.Add(Control);
  ChildCount = Children.Count();
  Control->Parent = this;
  return index;
}

void Tvr_GrBasic::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
}

bool Tvr_GrBasic::Contains(const Tvr_GrBasic* Control) const {
  if (!Control || Control == this) return true;
  for (int32_t i = 0; i < Children.Count(); ++i)
    if (Children.Get(i)->Contains(Control)) return true;
  return false;
}

bool Tvr_GrBasic::ContainsObject(const void* Object) const {
  if (!Object) return true;
  Tvr_GrBasic* control = FromObject(Object);
  // The null check matters: Contains(nullptr) is true, so a map object would otherwise count as
  // inside.
  return control && Contains(control);
}

TPoint Tvr_GrBasic::GetClientOrigin() const {
  // Recurses up to the root: with a root window at (100, 50) and a control at (10, 20), neither
  // overriding this, the control's origin is (110, 70).
  TPoint o = ParentOrigin();
  return TPoint{o.X + Left, o.Y + Top};
}

TRect Tvr_GrBasic::GetClientRect() const {
  return ScreenRect();
}

Tvr_GrBasic* Tvr_GrBasic::SetLeft(int32_t Value) {
  Left = Value < 0 ? 0 : Value;
  return this;
}

Tvr_GrBasic* Tvr_GrBasic::SetTop(int32_t Value) {
  Top = Value < 0 ? 0 : Value;
  return this;
}

void Tvr_GrBasic::SetWidth(int32_t Value) {
  Width = Value < 0 ? 0 : Value;
}

void Tvr_GrBasic::SetHeight(int32_t Value) {
  Height = Value < 0 ? 0 : Value;
}

Tvr_GrBasic* Tvr_GrBasic::SetEnabled(bool Value) {
  Enabled = Value ? 1 : 0;
  return this;
}

void Tvr_GrBasic::SetFocused(bool Value) {
  Focused = Value ? 1 : 0;
  if (!Value)
    for (int32_t i = 0; i < Children.Count(); ++i) Children.Get(i)->Focused = 0;
}

void Tvr_GrBasic::RemoveChild(Tvr_GrBasic* Control) {
  int32_t before = Children.Count();
  Children.Remove(Control);
  // A changed count proves Control was in the list; otherwise its Parent stays.
  if (Children.Count() != before && Control) Control->Parent = nullptr;
  ChildCount = Children.Count();
}

TPoint Tvr_GrBasic::ParentOrigin() const {
  return Parent ? Parent->GetClientOrigin() : TPoint{0, 0};
}

TRect Tvr_GrBasic::ScreenRect() const {
  TPoint o = ParentOrigin();
  return Bounds(o.X + Left, o.Y + Top, Width, Height);
}

void Tvr_GrBasic::ClaimHover(Tvr_MenuHandler& Manager) {
  Manager.FHoverObject = static_cast<void*>(this);
}

bool Tvr_GrBasic::MouseInRect(const Tvr_MenuHandler& Manager) const {
  return ScreenRect().Contains(Manager.FMouseX, Manager.FMouseY);
}

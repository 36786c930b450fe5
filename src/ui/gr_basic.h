#pragma once
// The base of every drawn control and window. Controls form a tree: a window
// owns its child controls (created with `new` and the window as parent) and
// destroys them, last first, with itself. Everything is drawn straight onto
// the 800x600 back buffer in screen pixels, without clipping to the parent.
//
// Each frame the window manager paints the registered windows bottom to top;
// a window paints its children last to first, and every control under the
// mouse claims the manager's hover, so the one left at the end of the frame
// is the topmost. Input reaches single controls through the virtual
// operations below.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/geometry.h"
#include "ui/z_order_list.h"

class Tvr_MenuHandler;
class Tvr_WidgetStream;

// Keyboard and button state of an input event (platform::ShiftFlag bits:
// Shift 1, Alt 2, Ctrl 4).
using TShiftState = uint32_t;
// Events are fired only when set.
using TNotifyEvent = std::function<void()>;
using TIdEvent = std::function<void(int32_t Id)>;
using TDropEvent = std::function<void(class Tvr_GrBasic* Source, void* Target)>;

class Tvr_GrBasic {
 public:
  // With a parent, the control appends itself to the parent's children.
  explicit Tvr_GrBasic(Tvr_GrBasic* AParent = nullptr);
  // Destroys the children last first, leaves the parent, and makes the window
  // manager forget every reference it holds to the control.
  virtual ~Tvr_GrBasic();
  Tvr_GrBasic(const Tvr_GrBasic&) = delete;
  Tvr_GrBasic& operator=(const Tvr_GrBasic&) = delete;

  // The control behind an object the window manager holds (hover, last
  // hover): the control when Object is a live control, else nullptr (map
  // objects under the mouse are not controls).
  static Tvr_GrBasic* FromObject(const void* Object);

  // --- Virtual operations ---------------------------------------------------
  virtual int32_t GetCursorKind();
  // Cascades to every descendant; hiding also clears Focused and ends the
  // modality the control holds (Tvr_MenuHandler::EndModalOf).
  virtual void SetVisible(bool Value);
  virtual void SetCursorKind(int32_t Kind);
  virtual void Draw() = 0;
  virtual void Paint(Tvr_MenuHandler& Manager) = 0;
  virtual void DrawHint() {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void DblClick() {}
  // X and Y are always screen coordinates of the mouse.
  virtual void LeftButtonDown(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void LeftButtonUp(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void RightButtonDown(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void RightButtonUp(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  // Sent while the left button holds the control.
  virtual void CapturedMouseMove(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void KeyDown(uint16_t& /*Key*/, TShiftState /*Shift*/) {}
  virtual void KeyUp(uint16_t& /*Key*/, TShiftState /*Shift*/) {}
  virtual void LoadFromStream(Tvr_WidgetStream& Stream);
  virtual void SaveToStream(Tvr_WidgetStream& Stream);
  // Appends Control to the children and becomes its parent; returns its index.
  virtual int32_t AddChild(Tvr_GrBasic* Control);
  // Stores the four values as they are, negative ones included.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // True for nullptr, for the control itself and for any descendant.
  virtual bool Contains(const Tvr_GrBasic* Control) const;
  // Where the children's Left/Top count from, and the area they live in.
  // Windows give their client area; any other control its own screen
  // rectangle (controls are only ever placed inside windows).
  virtual TPoint GetClientOrigin() const;
  virtual TRect GetClientRect() const;
  // Whether the window manager draws the dragged item's icon at the mouse
  // while this control is the drag source (item, shortcut and equipment slots).
  virtual bool IsItemDragSource() const { return false; }

  // --- Setters ------------------------------------------------------------
  // Negative values are stored as 0. Text controls re-align their caption.
  virtual Tvr_GrBasic* SetLeft(int32_t Value);
  virtual Tvr_GrBasic* SetTop(int32_t Value);
  virtual void SetWidth(int32_t Value);
  virtual void SetHeight(int32_t Value);
  virtual void SetBackColor(uint16_t Value) { BackColor = Value; }
  virtual void SetFontColor(uint16_t Value) { FontColor = Value; }
  virtual void SetCaption(const std::string& Value) { Caption = Value; }
  Tvr_GrBasic* SetEnabled(bool Value);
  void SetShowHint(bool Value) { ShowHint = Value ? 1 : 0; }
  void SetHint(const std::string& Value) { Hint = Value; }
  // Clearing also clears the direct children's flags (one level only).
  void SetFocused(bool Value);

  TRect GetBoundsRect() const { return Bounds(Left, Top, Width, Height); }
  // Leaves Parent as it is when Control was not a child.
  void RemoveChild(Tvr_GrBasic* Control);

  // The parent's client origin, (0, 0) without parent: the origin O of every
  // Draw and hit test, computed afresh so that moving a window moves its controls.
  TPoint ParentOrigin() const;
  // (O.x + Left, O.y + Top, ... + Width, ... + Height).
  TRect ScreenRect() const;
  // Object form of Contains, for the manager's untyped hover: nullptr is
  // contained, an object that is no control never is.
  bool ContainsObject(const void* Object) const;

  // --- Fields, in the record's order ----------------------------------------
  Tvr_GrBasic* Parent = nullptr;
  Tvr_ZOrderList Children;
  int32_t ChildCount = 0;
  int32_t Picture = 0;  // picture number, -1 none
  uint8_t Transparent = 0;
  int32_t Border = 0;
  int32_t Id = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0;
  uint8_t Enabled = 0;
  uint8_t ShowHint = 0;
  uint8_t Visible = 0;
  uint8_t Focused = 0;
  int32_t CursorKind = 0;
  uint32_t Reserved = 0;
  std::string Hint;     // GBK
  std::string Caption;  // GBK
  int32_t CaptionX = 0, CaptionY = 0;
  uint16_t CaptionColor = 0;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  // Makes the control the manager's hover control.
  void ClaimHover(Tvr_MenuHandler& Manager);
  // The manager's mouse point lies in the control's screen rectangle.
  bool MouseInRect(const Tvr_MenuHandler& Manager) const;
};

// Creates a control of type T as a child of Parent (which owns it).
template <class T, class... Args>
T* MakeChild(Tvr_GrBasic* Parent, Args&&... args) {
  return new T(Parent, std::forward<Args>(args)...);
}

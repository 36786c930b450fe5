#pragma once
// The base of every window: a control without parent whose children count
// their positions from its client area (inside the border and the caption
// bar). Windows are registered with the window manager by their creators and
// destroyed through its free queue.
#include <array>
#include <cstdint>

#include "ui/gr_basic.h"

class Tvr_Form : public Tvr_GrBasic {
 public:
  // Loads the frame pictures of style 1.
  Tvr_Form();

  // A plain window draws nothing of its own.
  void Draw() override {}
  // Paints the children from the last to the first, so the first child ends
  // on top on screen and for the mouse. No visibility test of its own.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The control's record, the child count, then per child its kind (1 label,
  // 2 editor) and its record. Other kinds of children are left out when
  // saving; an unknown kind when loading is a range error.
  void LoadFromStream(Tvr_WidgetStream& Stream) override;
  void SaveToStream(Tvr_WidgetStream& Stream) override;
  // (Left + Border, Top + Border + CaptionHeight).
  TPoint GetClientOrigin() const override;
  // From the client origin to (Left + Width - Border, Top + Height - Border).
  TRect GetClientRect() const override;
  // Called by a scrolling child on its window; windows that show a thumb for
  // such a child move it here.
  virtual void ChildScrolled() {}
  // Called by the window manager when another window is made modal while
  // this one is: the shared dialogs answer their pending question here.
  virtual void ReleaseModal() {}
  // Called by the window manager when a change of map forgets the modal
  // window: a dialog that asks on behalf of another window puts its open
  // question away unanswered (hidden, its callbacks forgotten), since the
  // window that asked may go with the old map before the player answers.
  // Other windows keep what they show.
  virtual void DropQuestion() {}

  // Negative values as 0.
  void SetBorder(int32_t Value) { Border = Value < 0 ? 0 : Value; }
  // Frame parts of the three styles, by name through the picture cache.
  void LoadFrame();
  void LoadFrame2();
  void LoadFrame3();

  // The usual paint of a window: nothing when hidden; else Draw, claim the
  // hover when the mouse is on the window's rectangle, then the children.
  void PaintWindow(Tvr_MenuHandler& Manager);

  // The height of a caption bar between the top border and the client area.
  // No window of the client has one, so it stays 0.
  int32_t CaptionHeight = 0;
  std::array<int32_t, 9> FramePictures{};
};

// Stream kinds of a window's children.
inline constexpr int32_t kStreamKindLabel = 1;
inline constexpr int32_t kStreamKindEditor = 2;

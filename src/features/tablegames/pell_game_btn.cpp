// The small picture button of the hall's tables.
#include "features/tablegames/pell_game_btn.h"

#include <unordered_set>

#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

namespace pell_game_btn_detail {

// The live buttons, so that the window manager's untyped hover object can be
// told apart from a control or another light object.
std::unordered_set<const void*>& LiveButtons() {
  // Allocated once and never deleted, so a button destroyed during program exit can still take
  // itself out of the set.
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}

}  // namespace pell_game_btn_detail

TPell_GameBtn::TPell_GameBtn(Tvr_MrgFile& Archive, const std::string& EntryName, const TRect& FrameRect,
                             bool TwoFrames) {
  FPicture = Pell::LoadMrgPicture8(Archive, EntryName);
  FFrames[0] = FrameRect;
  // Frame 1 starts where frame 0 ends: a FrameRect of 0,0,20,20 gives 20,0,40,20. Without
  // TwoFrames both entries are the same rectangle, so frame changes do not show.
  FFrames[1] = TwoFrames ? Rect(FrameRect.Right, FrameRect.Top, FrameRect.Right + FrameRect.Width(), FrameRect.Bottom)
                         : FrameRect;
  pell_game_btn_detail::LiveButtons().insert(this);
}

TPell_GameBtn::~TPell_GameBtn() {
  pell_game_btn_detail::LiveButtons().erase(this);
  // Both hover pointers may still name this button; they are cleared here so that nothing follows
  // them into freed memory.
  if (MenuHandler) {
    if (MenuHandler->FHoverObject == this) MenuHandler->FHoverObject = nullptr;
    if (MenuHandler->FLastHover == this) MenuHandler->FLastHover = nullptr;
  }
}

TPell_GameBtn* TPell_GameBtn::FromObject(const void* Object) {
  // The address is only compared until it is found in the set, so a pointer to a button already
  // destroyed is not dereferenced.
  if (!Object || !pell_game_btn_detail::LiveButtons().contains(Object)) return nullptr;
  return static_cast<TPell_GameBtn*>(const_cast<void*>(Object));
}

void TPell_GameBtn::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = vd::Narrow<uint16_t>(X);
  FTop = vd::Narrow<uint16_t>(Y);
  FWidth = vd::Narrow<uint16_t>(Width);
  FHeight = vd::Narrow<uint16_t>(Height);
}

void TPell_GameBtn::MouseDown(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (!FEnabled) return;
  if (FMode == 0) {
    const TIdEvent click = OnClick;
    if (click) click(FId);
    return;
  }
  // The press is only recorded here; Update raises the click later. A second press before that
  // restarts the wait.
  FFrame = 1;
  FPressTick = vr_NowTime;
  FPressed = 1;
}

void TPell_GameBtn::Paint(Tvr_MenuHandler& Manager) {
  if (!FVisible) return;
  FHovered = 0;
  if (Manager.FMouseX >= FLeft && Manager.FMouseX < FLeft + FWidth && Manager.FMouseY >= FTop &&
      Manager.FMouseY < FTop + FHeight) {
    Manager.FHoverObject = this;
    FHovered = 1;
  }
  Update();
}

void TPell_GameBtn::Update() {
  bool clicked = false;
  if (FPressed) {
    // Unsigned subtraction keeps the wait right when the tick counter wraps. At exactly 250 ms the
    // button still counts as pressed. A hidden button does not get here through Paint, so its
    // click waits until it is visible again.
    if (vr_NowTime - FPressTick > kPressMs) {
      FPressed = 0;
      FFrame = (FMode == 2 && !FHovered) ? 1 : 0;
      clicked = true;
    }
  } else {
    FFrame = 0;
    if (FMode == 2 && FEnabled) FFrame = FHovered ? 0 : 1;
  }
  if (FPicture && BackBuffer.Pixels) BackBuffer.DrawPicRect(FLeft, FTop, *FPicture, FFrames[FFrame & 1], 1);
  if (clicked) {
    // The click may free the owner: nothing of the button is touched after it.
    const TIdEvent click = OnClick;
    if (click) click(FId);
    return;
  }
  // Reached only when no click was raised in this call, so the handler runs on a button that still
  // exists.
  if (FHovered && FHoverEnabled && OnHover && MenuHandler && MenuHandler->FHoverObject == this) OnHover(FId);
}

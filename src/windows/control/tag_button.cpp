#include "windows/control/tag_button.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_button.h"
#include "windows/control/command_form.h"

void Tvr_TagButton::LoadCommand(int32_t Id) {
  FCommand = Id;
  if (Id == -1) {
    FEmpty = true;
    Picture = -1;
    return;
  }
  const int32_t digit = Id / 1000;
  const int32_t tab = digit == 8 ? 6 : digit;
  const int32_t picture = vr_CommandForm ? vr_CommandForm->CellPicture(tab, Id - digit * 1000) : -1;
  Picture = picture;
  FEmpty = picture == -1;
}

void Tvr_TagButton::Draw() {
  EndPressedFrame();
  if (Picture == -1) return;
  if (FDragging && MenuHandler) {
    WidgetCanvas().DrawPictureRect(Picture, MenuHandler->FMouseX - 18, MenuHandler->FMouseY - 18,
                                   TRect{Frame * Width, 0, Frame * Width + Width, Height}, true);
  } else {
    DrawStrip(true);
  }
  DrawCaption();
}

void Tvr_TagButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  if (!FEmpty) Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void Tvr_TagButton::DrawHint() {
  if (FEmpty || FDragging) return;
  DrawCommandHint(*this, Tvr_CommandForm::CommandName(FCommand));
}

void Tvr_TagButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // F1..F8 press the tags of a hidden bar too (the channel switch, the game
  // hall), which draws nothing: the pressed frame is over 250 ms after the
  // press whether it was drawn or not, or it would refuse every later press.
  EndPressedFrame();
  if (FEmpty || !AcceptPress()) return;
  if (OnCommand) OnCommand(FCommand);
}

void Tvr_TagButton::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (FEmpty || !Enabled) return;
  FDragging = 1;
  BeginCommandDrag(this, Picture);
  if (OnDragStart) OnDragStart();
}

void Tvr_TagButton::RightButtonUp(TShiftState, int32_t, int32_t) {
  if (!FDragging) return;
  FDragging = 0;
  Tvr_GrBasic* target = EndCommandDrag(this);
  if (OnDrop) OnDrop(this, target);
}

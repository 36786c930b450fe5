#include "windows/control/tag_button.h"

#include "ui/menu_handler.h"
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
  if (FEmpty) return;
  Tvr_Button::Draw();
}

void Tvr_TagButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible || FEmpty) return;
  Tvr_Button::Paint(Manager);
}

void Tvr_TagButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (FEmpty || !AcceptPress()) return;
  if (OnCommand) OnCommand(FCommand);
}

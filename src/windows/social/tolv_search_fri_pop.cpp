#include "windows/social/tolv_search_fri_pop.h"

#include "app/game_set.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/sivo_pet_life_skill_form.h"

Ttolv_SearchFriPop::Ttolv_SearchFriPop() {
  Tvr_GrBasic::SetBounds(90, 50, 140, 199);
  Background = WidgetCanvas().PictureId("tolv001");
  Picture = Background;
  SetupScrollBar();
  Id = -1;
}

TRect Ttolv_SearchFriPop::RowDrawRect(int32_t I) const {
  return TRect{Left + 5, Top + 22 + 20 * I, Left + 132, Top + 38 + 20 * I};
}

TRect Ttolv_SearchFriPop::RowHitRect(int32_t I) const {
  return TRect{Left + 4, Top + 22 + 20 * I, Left + 132, Top + 38 + 20 * I};
}

void Ttolv_SearchFriPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Background, Left, Top, TRect{0, 0, 140, 199}, false);
  c.DrawPictureRect(TrackPicture, Left + Width - 15, Top + 20, TRect{0, 0, 10, Height - 49}, true);
  c.DrawPictureRect(TrackPicture, Left + Width - 15, Top + Height - 29, TRect{0, 286, 10, 296}, true);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t index = TopRow + i;
    if (!vr_GameSet || index < 0 || static_cast<size_t>(index) >= vr_GameSet->FriendNames.size()) break;
    const bool hot = RowDrawRect(i).Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(0, Left + 5, Top + 22 + 20 * i, 0, hot ? 0x07E0 : 0x001F, hot ? 0xF800 : 0, 128, 15,
               vr_GameSet->FriendNames[static_cast<size_t>(index)], !hot);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Ttolv_SearchFriPop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  for (int32_t i = 0; i < ShownRows; ++i) {
    if (!RowHitRect(i).Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) continue;
    if (vr_PetLifeSkillForm) vr_PetLifeSkillForm->PickFriend(TopRow + i);
    return;
  }
}

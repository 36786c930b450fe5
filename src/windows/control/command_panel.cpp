// The command panel's grid: tabs, scrolling, the click that runs a command
// six frames later, and the drag of a command onto a tag of the control bar.
#include "app/game_set.h"
#include "platform/range_error.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_button.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/tag_button.h"

int32_t Tvr_CommandForm::FirstRow() const {
  if (Id < 1 || Id > kTabCount) return 0;
  return FFirstRows[static_cast<size_t>(Id - 1)];
}

void Tvr_CommandForm::CellClick(int32_t Column, int32_t Row) {
  vd::CheckIndex(Id, 1, kTabCount);
  FClickCount = kClickFrames;
  if (MenuHandler) FClickPaintedAt = MenuHandler->FPaintSerial;
  FPendingId = kTabThousands[static_cast<size_t>(Id - 1)] + kColumns * (Row + FirstRow()) + Column;
}

void Tvr_CommandForm::CellDropped(Tvr_CommandButton* Source, Tvr_GrBasic* Target) {
  if (!Source) return;
  Tvr_TagButton* tag = nullptr;
  if (vr_ControlForm)
    for (Tvr_TagButton& t : vr_ControlForm->Tags)
      if (&t == Target) tag = &t;
  if (!tag) {
    if (vr_ControlForm) vr_ControlForm->AddTag(Source->FCommand);
    return;
  }
  tag->Picture = Source->Picture;
  tag->SetCommand(Source->FCommand);
  if (!vr_GameSet) return;
  // The page and slot come from the bar, which keeps them in bounds; an id
  // is stored only within them.
  const int32_t page = vr_GameSet->CommandPage;
  if (page < 1 || page > Tvr_ControlForm::kTagPages || tag->Id < 0 || tag->Id > 7) return;
  vr_GameSet->CommandTable[static_cast<size_t>(page - 1)][static_cast<size_t>(tag->Id)] =
      vd::Narrow<int16_t>(Source->FCommand);
}

void Tvr_CommandForm::TabClick() {
  vd::CheckIndex(Id, 1, kTabCount);
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab) tab->SetSelected(tab->Id == Id ? 1 : 0);
  if (FScrollBar)
    FScrollBar->SetRange(0, FMaxRows[static_cast<size_t>(Id - 1)], FFirstRows[static_cast<size_t>(Id - 1)]);
}

void Tvr_CommandForm::ScrollChanged() {
  vd::CheckIndex(Id, 1, kTabCount);
  if (FScrollBar) FFirstRows[static_cast<size_t>(Id - 1)] = FScrollBar->Position;
}

void Tvr_CommandForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_CommandForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // A click made before the panel was hidden (a frame went by without it) is
  // forgotten: it would run the moment the panel shows again.
  if (FClickCount > 0 && MenuHandler && MenuHandler->FPaintSerial - FClickPaintedAt > 1) FClickCount = 0;
  if (MenuHandler) FClickPaintedAt = MenuHandler->FPaintSerial;
  // The click's command runs once its frames are counted down, wherever the
  // mouse went meanwhile; the panel is gone by then.
  if (FClickCount > 0 && --FClickCount == 0) {
    SetVisible(false);
    if (MenuHandler) MenuHandler->SetFormVisible(this, false);
    DoCommand(FPendingId);
    return;
  }
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The selected tab last, so it wins the hover where the tabs overlap.
  Tvr_TabButton* selected = nullptr;
  for (int32_t k = kTabCount; k >= 1; --k) {
    Tvr_TabButton* tab = FTabButtons[static_cast<size_t>(k - 1)];
    if (!tab) continue;
    if (tab->Id == Id)
      selected = tab;
    else
      tab->Paint(Manager);
  }
  if (selected) selected->Paint(Manager);
  for (Tvr_CommandButton* button : FButtons)
    if (button) button->Paint(Manager);
  if (FScrollBar) FScrollBar->Paint(Manager);
  if (FCloseButton) FCloseButton->Paint(Manager);
}

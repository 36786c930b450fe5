/*
 * Runs two windows of the house interior: the toolbar used while arranging furniture, and the
 * furniture stock list. The toolbar keeps little state of its own: its buttons and list rows
 * mostly change the drawer vr_SivoKDraw, whose categories also supply the owned counts shown.
 * Saving and cancelling both close the toolbar and set scene kind 8, but one hands the arrangement
 * to the drawer to save while the other reloads the room's stored layout. The stock window
 * collects entries through AddStock and shows them once Refresh is called.
 */
#include "features/housing/sivo_home_work_form.h"

#include <cstdio>
#include <string>

#include "base/file_log.h"
#include "features/housing/house_form_show.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/sivo_list_box3.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

TSIVO_HomeWorkForm* vr_HomeWorkForm = nullptr;
TSIVO_HomeStoreForm* vr_HomeStoreForm = nullptr;

namespace sivo_work_form_detail {

// House maps are 23xxx and 24xxx: 23005 / 1000 is 23. Without an own man the group is 0 and the
// answer is false.
bool WorkFormOnHouseMap() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t group = own ? own->NowMap / 1000 : 0;
  return group == 23 || group == 24;
}

// The "s" picture of a button when simplified characters are shown.
std::string WorkFormPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

Tvr_Button* WorkFormButton(Tvr_Form& Form, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                           TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(&Form);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(OnClick);
  b->Visible = 1;
  return b;
}

}  // namespace sivo_work_form_detail

using namespace sivo_work_form_detail;

// -- The arrangement toolbar ---------------------------------------------------------------

TSIVO_HomeWorkForm::TSIVO_HomeWorkForm() {
  Visible = 1;
  SetBounds(660, 70, 140, 260);
  Picture = WidgetCanvas().PictureId("Tolv001");
  FList = MakeChild<TSIVO_ListBox5>(this);
  FList->SetBounds(10, 0, 250, 180);
  FList->SetLineHeight(18);
  FList->SetAutoSize(0);
  FList->Visible = 1;
  WorkFormButton(*this, "Scr001", 119, 200, 17, 20, [this] { PageUp(); });
  WorkFormButton(*this, "Scr002", 119, 220, 17, 20, [this] { PageDown(); });
  WorkFormButton(*this, WorkFormPicture("Tolv002"), 5, 200, 57, 20, [this] { AskSave(); });
  // This handler needs nothing from the toolbar, so it captures nothing and goes straight to the
  // drawer.
  WorkFormButton(*this, WorkFormPicture("Tolv003"), 62, 200, 57, 20, [] {
    if (vr_SivoKDraw) vr_SivoKDraw->SwapBackup();
  });
  WorkFormButton(*this, WorkFormPicture("Tolv004"), 5, 220, 57, 20, [this] { ChooseTool(1); });
  WorkFormButton(*this, WorkFormPicture("Tolv005"), 62, 220, 57, 20, [this] { ChooseTool(2); });
  WorkFormButton(*this, WorkFormPicture("Tolv006"), 5, 240, 130, 20, [this] { ToggleOverlay(); });
  WorkFormButton(*this, "cls002", 123, 0, 17, 17, [this] { Cancel(); });
}

void TSIVO_HomeWorkForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TSIVO_HomeWorkForm::AddOwned(int32_t Number, uint16_t Count) {
  // Number counts from 1, so category 1 is FCategories[0]. A number outside 1..22 changes no
  // count, yet the list is still rebuilt.
  if (vr_SivoKDraw && Number >= 1 && Number <= kCategoryCount) {
    RFurnitureCategory& c = vr_SivoKDraw->FCategories[static_cast<size_t>(Number - 1)];
    c.Owned = static_cast<uint16_t>(c.Owned + Count);
  }
  RefreshList();
}

void TSIVO_HomeWorkForm::AddHoldingEntry(int32_t Template, int32_t X, int32_t Y) {
  // When all 120 entries are in use, a further one is ignored.
  if (FHoldingCount < kMaxHolding) FHolding[FHoldingCount++] = THolding{Template, X, Y};
}

// A piece is held back when template and cell all match an entry. The loop stops at FHoldingCount
// because ClearHolding resets just the count and leaves the old entries in the array.
bool TSIVO_HomeWorkForm::CanRemove(int32_t Template, int32_t X, int32_t Y) const {
  for (size_t i = 0; i < FHoldingCount; ++i)
    if (FHolding[i].Template == Template && FHolding[i].X == X && FHolding[i].Y == Y) return false;
  return true;
}

void TSIVO_HomeWorkForm::SelectCategory(int32_t I) {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (!draw || !WorkFormOnHouseMap() || I < 0 || I >= kCategoryCount) return;
  const RFurnitureCategory& c = draw->FCategories[static_cast<size_t>(I)];
  // Choosing the current category again leaves its template and variant as they are.
  if (c.FirstId == draw->FCategoryFirst) return;
  // With no piece owned, template 0 is selected and the category is not switched.
  if (c.Owned == 0) {
    draw->SelectTemplate(0);
    return;
  }
  draw->FArranging = 1;
  draw->FCategoryFirst = c.FirstId;
  draw->SelectTemplate(c.FirstId);
  draw->FVariant = 0;
}

// The list is cleared before the map is checked, so away from a house map it ends up empty instead
// of showing old rows.
void TSIVO_HomeWorkForm::RefreshList() {
  if (!FList) return;
  FList->Clear();
  if (!WorkFormOnHouseMap() || !vr_SivoKDraw) return;
  for (int32_t i = 0; i < kCategoryCount; ++i)
    FList->AddItem(HousePadRight(TSIVO_KDraw::CategoryName(i), 12) +
                   std::to_string(vr_SivoKDraw->FCategories[static_cast<size_t>(i)].Owned));
}

void TSIVO_HomeWorkForm::PageUp() {
  TurnHouseListPage(FPage, -1, FList);
}

void TSIVO_HomeWorkForm::PageDown() {
  TurnHouseListPage(FPage, 1, FList);
}

// The toolbar's buttons pass 1 (delete) or 2 (move). The mode is stored even when there is no
// drawer to switch into arranging.
void TSIVO_HomeWorkForm::ChooseTool(uint8_t Mode) {
  FMode = Mode;
  if (vr_SivoKDraw) vr_SivoKDraw->FArranging = 1;
}

void TSIVO_HomeWorkForm::ToggleOverlay() {
  if (!vr_SivoKDraw) return;
  // The blocked cells are rebuilt before the overlay is switched, so it shows the arrangement as
  // it stands now.
  vr_SivoKDraw->RebuildEditBlockMap();
  vr_SivoKDraw->FOverlay = vr_SivoKDraw->FOverlay ? 0 : 1;
}

// The question warns that saving means setting the furniture's list of authorised users again.
// Without a confirmation form nothing is asked and nothing is saved.
void TSIVO_HomeWorkForm::AskSave() {
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, platform::Utf8ToGbk("警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？"),
                          [](bool OK, int32_t) {
                            // The answer arrives later, when the toolbar may already be closed.
                            // The handler therefore goes through the global, which is null by
                            // then, and does not capture this.
                            if (OK && vr_HomeWorkForm) vr_HomeWorkForm->SaveAndClose();
                          });
}

// The toolbar held in the global is released through it, which also clears the global. Any other
// instance is just unregistered from the menu handler.
void TSIVO_HomeWorkForm::Close() {
  if (vr_HomeWorkForm == this)
    ReleaseHouseForm(vr_HomeWorkForm);
  else if (MenuHandler)
    MenuHandler->UnregisterForm(this);
}

// Close comes first, so everything after it uses globals and the local draw and touches no member
// of the form.
void TSIVO_HomeWorkForm::SaveAndClose() {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  Close();
  if (draw) {
    draw->RebuildEditBlockMap();
    draw->FArranging = 0;
  }
  // Kind 8 takes DrawPiece out of the arrangement blit it uses for kind 9.
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = 8;
  if (draw) draw->SaveArrangement();
}

// Editing works on the arrangement buffer, not on the room's own slot, so dropping the changes
// takes no undo: LoadMapLayout rebuilds the drawer from the slot.
void TSIVO_HomeWorkForm::Cancel() {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (draw) {
    draw->FPurchaseStalls = 0;
    draw->FSellingStalls = 0;
  }
  Close();
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = 8;
  if (vr_MsgSender) vr_MsgSender->SendCmd157_v2(3);
  if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->LoadMapLayout();
}

// -- The furniture stock window ------------------------------------------------------------------

TSIVO_HomeStoreForm::TSIVO_HomeStoreForm() {
  Visible = 1;
  SetBounds(67, 68, 580, 340);
  Picture = WidgetCanvas().PictureId("alf001");
  FList = MakeChild<TSIVO_ListBox6>(this);
  FList->SetBounds(120, 100, 350, 100);
  FList->Visible = 1;
  WorkFormButton(*this, "Scr001", 516, 85, 17, 20, [this] { PageUp(); });
  WorkFormButton(*this, "Scr002", 516, 305, 17, 20, [this] { PageDown(); });
  WorkFormButton(*this, "cls002", 559, 25, 17, 17, [this] { Close(); });
}

void TSIVO_HomeStoreForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

// FirstId must not be 0, since that value marks a free entry and the next call would overwrite it.
// Placed is left as it was.
bool TSIVO_HomeStoreForm::AddStock(int32_t FirstId, int32_t Count) {
  for (TStock& s : FStock)
    if (s.FirstId == 0) {
      s.FirstId = FirstId;
      s.Count = Count;
      return true;
    }
  WriteErrorLog("house furniture stock: more than 77 entries, the rest dropped");
  return false;
}

std::string TSIVO_HomeStoreForm::CategoryName(int32_t FirstId) {
  return TSIVO_KDraw::CategoryName(TSIVO_KDraw::CategoryIndexOfFirst(FirstId));
}

// Free entries and those without a category name give no row, so a row number need not equal the
// index in FStock. An entry with Count 5 and Placed 2 shows 5 and 3.
void TSIVO_HomeStoreForm::Refresh() {
  if (!FList) return;
  FList->Clear();
  for (const TStock& s : FStock) {
    if (s.FirstId == 0) continue;
    const std::string name = CategoryName(s.FirstId);
    if (name.empty()) continue;
    FList->AddItem(HouseStockLine(name, s.Count, s.Count - s.Placed));
  }
}

void TSIVO_HomeStoreForm::PageUp() {
  TurnHouseListPage(FPage, -1, FList);
}

void TSIVO_HomeStoreForm::PageDown() {
  TurnHouseListPage(FPage, 1, FList);
}

// Unlike the toolbar's Close, this does nothing for an instance that is not the one in the global.
void TSIVO_HomeStoreForm::Close() {
  if (vr_HomeStoreForm == this) ReleaseHouseForm(vr_HomeStoreForm);
}

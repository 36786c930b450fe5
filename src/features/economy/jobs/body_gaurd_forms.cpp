/*
 * Builds the escort windows and passes what the player does in them on to vr_BodyGaurdHandle. In
 * the item window the form's Id is the current tab and FFirstRow the scroll place of each bag;
 * with a cell's row and column they give the bag entry, for drawing and for picking alike. A mouse
 * button sets EscortPickMode, then the cell's callback runs through SlotClick to SelectItem. The
 * waiting-items window sends its selected lines itself, while the job list only forwards the
 * chosen line. The close buttons end the visit, not just their own window.
 */
#include "features/economy/jobs/body_gaurd_forms.h"

#include <string>

#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/visit_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace body_gaurd_forms_detail {

constexpr uint16_t kEscortWaistPack = 40943;
constexpr uint16_t kEscortHintColour = 0xFFE0;
constexpr uint16_t kEscortArrowColour = 0xFFE0;

// Window pictures that come in a simplified-Chinese set carry an "s".
std::string EscortPicture(const std::string& Name) {
  // With the simplified set "frm004" becomes "frm004s"; an empty name yields the bare suffix,
  // which the bag tabs use.
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

Tvr_CloseButton* MakeEscortCloseButton(Tvr_GrBasic* Owner, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_CloseButton>(Owner);
  b->Picture = WidgetCanvas().PictureId("cls002");
  b->SetBounds(X, Y, W, H);
  // The visit closes the window itself.
  b->KeepsWindow = 1;
  // The handle is looked up at the click, so the button does nothing once no visit exists.
  b->OnClick = [] {
    if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->Close();
  };
  return b;
}

Tvr_Button* MakeEscortButton(Tvr_GrBasic* Owner, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                             TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(Owner);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(OnClick);
  return b;
}

void EscortJobChosen(int32_t Line) {
  if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->JobChosen(Line);
}

}  // namespace body_gaurd_forms_detail

using namespace body_gaurd_forms_detail;

// -- Item slots ---------------------------------------------------------------------------

TBagItemCell::TShown TVQ_BodyGaurdItemImage::ShownEntry() const {
  // The cell holds no entry of its own: the parent form supplies tab and index, and under any
  // other parent it shows as empty.
  const auto* form = dynamic_cast<const TVQ_BodyGaurdItemForm*>(Parent);
  if (!form || !vr_Role1) return {};
  const int32_t index = form->EntryIndex(*this);
  // An entry that is not usable shows as an empty cell, and so it cannot be picked either.
  if (index < 0 || !vr_Role1->IsBagEntryUsable(form->Tab(), index)) return {};
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(form->Tab() - 1)].Entries[static_cast<size_t>(index)];
  return TShown{e.ItemId, e.Value, e.Durability};
}

void TVQ_BodyGaurdItemImage::Pick(uint8_t Mode) {
  // Brought up to date first, so that the Empty test judges the entry as it is now and not as last
  // drawn.
  Refresh(ShownEntry());
  if (Empty) return;
  // Set before the callback, so that the code it reaches already finds the mode of this press.
  EscortPickMode = Mode;
  if (FOnPick) FOnPick(this);
  FHover = 0;
  // A pick, never a drag.
  if (vr_Cursor) vr_Cursor->SetDragging(0);
}

void TVQ_BodyGaurdItemImage::LeftButtonDown(TShiftState, int32_t, int32_t) {
  Pick(1);
}

void TVQ_BodyGaurdItemImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  Pick(2);
}

// -- The item window ----------------------------------------------------------------------

TVQ_BodyGaurdItemForm::TVQ_BodyGaurdItemForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  Picture = c.PictureId(EscortPicture("frm004"));
  Id = 1;
  // The tabs call TabClick, which takes the tab from the form's Id and does not set it; Id must
  // hold the new tab by then.
  MakeBagTabs(this, FTabs, 26, 139, EscortPicture(""), [this] { TabClick(); });
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col) {
      auto* slot = MakeChild<TVQ_BodyGaurdItemImage>(this);
      slot->SetBounds(79 + 40 * col, 162 + 40 * r, kItemIconPixels, kItemIconPixels);
      slot->FColumn = col;
      slot->FRow = r;
      slot->Visible = 1;
      slot->FOnPick = [this](TVQ_BodyGaurdItemImage* S) { SlotClick(S); };
      // Stored row by row: row 3, column 4 lands at 3 * 5 + 4 = 19, the last of the 20 cells.
      FSlots[static_cast<size_t>(r * kColumns + col)] = slot;
    }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(280, 159);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = MakeEscortCloseButton(this, 432, 70, 16, 16);
}

TVQ_BodyGaurdItemForm::~TVQ_BodyGaurdItemForm() {
  // The global is cleared only if it still names this window, so another one registered there is
  // kept.
  if (vr_BodyGaurdItemForm == this) vr_BodyGaurdItemForm = nullptr;
}

int32_t TVQ_BodyGaurdItemForm::EntryIndex(const TVQ_BodyGaurdItemImage& Slot) const {
  if (Tab() < 1 || Tab() > 4) return -1;
  // With first row 3, a cell in row 2 and column 4 shows entry (3 + 2) * 5 + 4 = 29. A bag
  // scrolled to its end leaves lower cells past the last entry, hence the -1.
  const int32_t index = (FFirstRow[static_cast<size_t>(Tab() - 1)] + Slot.FRow) * kColumns + Slot.FColumn;
  return index < Tvr_Role::kBagEntries ? index : -1;
}

void TVQ_BodyGaurdItemForm::UpdateBagRanges() {
  UpdateBagScrollRanges(FFirstRow, FMaxFirstRow, *FScrollBar, Tab());
}

void TVQ_BodyGaurdItemForm::TabClick() {
  SelectBagTab(FTabs, FFirstRow, FMaxFirstRow, *FScrollBar, Tab());
  RefreshSlots();
}

// Brings the cells in step with the new tab at once, so they do not wait for their next Draw.
void TVQ_BodyGaurdItemForm::RefreshSlots() {
  for (TVQ_BodyGaurdItemImage* slot : FSlots) {
    const TBagItemCell::TShown e = slot->ShownEntry();
    slot->Picture = e.ItemId;
    slot->SetEmpty(e.ItemId == 0);
  }
}

void TVQ_BodyGaurdItemForm::ScrollChanged() {
  if (Tab() < 1 || Tab() > 4) return;
  // The place is stored under the current tab only, so each bag returns to its own row when its
  // tab is chosen again.
  FFirstRow[static_cast<size_t>(Tab() - 1)] = FScrollBar->Position;
}

void TVQ_BodyGaurdItemForm::SlotClick(TVQ_BodyGaurdItemImage* Slot) {
  if (!Slot || !vr_Role1 || Tab() < 1 || Tab() > 4) return;
  const int32_t index = EntryIndex(*Slot);
  if (index < 0) return;
  // Read straight from the bag without a usability test; Pick has already turned away cells whose
  // entry is not usable.
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(Tab() - 1)].Entries[static_cast<size_t>(index)];
  // The waist pack cannot be sent while it is in use; the player is told to take the things off it
  // first, and nothing is selected.
  if (Tab() == 3 && e.ItemId == kEscortWaistPack && vr_Role1->WaistPackInUse()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请先卸下霹雳腰包上的东西"), 0);
    return;
  }
  // Durability goes before Value here, the reverse of their order in TShown.
  if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->SelectItem(Tab(), e.ItemId, e.Durability, e.Value);
}

void TVQ_BodyGaurdItemForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 78, Top + 335, 0, kEscortHintColour, 0, 180, 18, GBK("按右键可输入数量"), true);
}

void TVQ_BodyGaurdItemForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels. Painting right to
  // left puts each tab over its right neighbour, and the current tab comes last to lie on top of
  // both.
  for (auto it = FTabs.rbegin(); it != FTabs.rend(); ++it)
    if ((*it)->Id != Tab()) (*it)->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id == Tab()) tab->Paint(Manager);
  for (TVQ_BodyGaurdItemImage* slot : FSlots) slot->Paint(Manager);
  FScrollBar->Paint(Manager);
  FCloseButton->Paint(Manager);
}

// -- The waiting-items window ----------------------------------------------------------------

TVQ_BodyGaurdReciveObjForm::TVQ_BodyGaurdReciveObjForm() {
  SetBounds(250, 100, 411, 368);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("get001");
  // Choosing a line triggers nothing by itself; ConfirmClick reads the selection later.
  FList = MakeChild<TVQ_BodyGaurdListBox>(this, [](int32_t) {});
  FList->SetBounds(40, 70, 318, 232);
  FList->SetFontKind(0);
  FPageUp = MakeEscortButton(this, "Scr001", 357, 67, 18, 20, [this] { PageUp(); });
  FPageUp->SetFontColor(kEscortArrowColour);
  FPageDown = MakeEscortButton(this, "Scr002", 357, 284, 18, 20, [this] { PageDown(); });
  FPageDown->SetFontColor(kEscortArrowColour);
  FCloseButton = MakeEscortCloseButton(this, 378, 17, 16, 20);
  FOkButton = MakeEscortButton(this, "get002", 180, 315, 50, 20, [this] { ConfirmClick(); });
}

TVQ_BodyGaurdReciveObjForm::~TVQ_BodyGaurdReciveObjForm() {
  if (vr_BodyGaurdReciveObjForm == this) vr_BodyGaurdReciveObjForm = nullptr;
}

void TVQ_BodyGaurdReciveObjForm::PageUp() {
  // Moves by whole pages only; with less than a page above, the list stays put, so FTopLine never
  // goes negative here.
  if (FList->FTopLine >= TVQ_MultiSelectListBox::kPageLines) FList->FTopLine -= TVQ_MultiSelectListBox::kPageLines;
}

void TVQ_BodyGaurdReciveObjForm::PageDown() {
  if (FList->FCount >= FList->FTopLine + TVQ_MultiSelectListBox::kPageLines)
    FList->FTopLine += TVQ_MultiSelectListBox::kPageLines;
}

void TVQ_BodyGaurdReciveObjForm::ConfirmClick() {
  std::string lines;
  for (int32_t k = 0; k < FList->FCount && k < TVQ_MultiSelectListBox::kSelectableLines; ++k)
    if (FList->IsSelected(k)) lines.push_back(static_cast<char>(k + 1));
  if (lines.empty()) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd63(lines);
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
  // The request is already sent at this point. A running visit is closed as a whole; without one
  // only this window is closed.
  if (vr_BodyGaurdHandle)
    vr_BodyGaurdHandle->Close();
  else
    CloseVisitForm(vr_BodyGaurdReciveObjForm);
}

void TVQ_BodyGaurdReciveObjForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_BodyGaurdReciveObjForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The job list window ---------------------------------------------------------------------

TVQ_BodyGaurdListCanSendForm::TVQ_BodyGaurdListCanSendForm() {
  SetBounds(250, 100, 411, 368);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("get003");
  // Unlike the waiting-items list, a line chosen here acts at once: its number goes unchanged to
  // JobChosen, or nowhere when there is no visit.
  FList = MakeChild<TVQ_BodyGaurdListBox>(this, EscortJobChosen);
  FList->SetBounds(38, 44, 320, 280);
  FList->SetFontKind(0);
  FCloseButton = MakeEscortCloseButton(this, 378, 17, 16, 20);
}

TVQ_BodyGaurdListCanSendForm::~TVQ_BodyGaurdListCanSendForm() {
  if (vr_BodyGaurdListCanSendForm == this) vr_BodyGaurdListCanSendForm = nullptr;
}

void TVQ_BodyGaurdListCanSendForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_BodyGaurdListCanSendForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// The inventory window: its children, layouts, tabs, scrolling and painting.
#include "windows/items/item_form.h"

#include <algorithm>
#include <string>

#include "battle/engine/qm_fight.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace item_form_detail {

// Equipment slot numbers in the order the window creates them (no slot 5).
constexpr std::array<int32_t, Tvr_ItemForm::kEquipSlots> kEquipIds = {1, 2, 3, 4, 6, 7, 8, 9};
// Their places in layout 2; layout 1 puts each 35 pixels higher.
constexpr std::array<TPoint, Tvr_ItemForm::kEquipSlots> kEquipPlaces = {
    {{322, 129}, {371, 132}, {379, 220}, {325, 249}, {327, 188}, {399, 177}, {398, 260}, {392, 300}}};
constexpr int32_t kLayout1Lift = 35;
// Rows of layout 1 lie 13 pixels higher than those of layout 2.
constexpr int32_t kLayout1RowLift = 13;

// Without a scene controller the answer is false, so no tab is forced back.
bool OnTabFallbackMap() {
  return vr_SceneCtrl && (vr_SceneCtrl->FMapId == 1750 || vr_SceneCtrl->FMapId == 1751);
}

// Without an own character the answer is false, which makes UpdateLayout choose layout 2.
bool RoleHolds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

}  // namespace item_form_detail

using namespace item_form_detail;

// Children are built at their layout-2 places; ArrangeEquipSlots moves them later, so a coordinate
// changed here has to be changed there or in Draw as well.
Tvr_ItemForm::Tvr_ItemForm() {
  SetBounds(150, 30, 523, 458);
  // SelectedTab is a reference to the window's own Id, so this assignment sets the Id too.
  SelectedTab = 1;
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 0; i < kTabs; ++i) {
    Tvr_TabButton* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = i + 1;
    // Tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels.
    tab->SetBounds(78 + 50 * i, 139, 56, 20);
    tab->Picture = WidgetCanvas().PictureId("tab00" + std::to_string(i + 1) + (simplified ? "s" : ""));
    tab->OnClick = [this] { SelectTab(); };
    FTabs[static_cast<size_t>(i)] = tab;
  }
  FTabs[0]->SetSelected(1);
  for (int32_t k = 0; k < kBagSlots; ++k) {
    Tvr_ItemImage* slot = MakeChild<Tvr_ItemImage>(this);
    // The Id is the place on the visible page, not the index in the list; EntryIndexOf adds the
    // scrolled rows. Slot 7 falls in column 2, row 1, at (161, 203).
    slot->Id = k;
    slot->FOwner = this;
    slot->SetBounds(81 + 40 * (k % kColumns), 163 + 40 * (k / kColumns), kItemIconPixels, kItemIconPixels);
    slot->OnDblClick = [this](int32_t SlotId) { SlotDblClick(SlotId); };
    slot->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { BagItemDropped(Source, Target); };
    FBagSlots[static_cast<size_t>(k)] = slot;
  }
  for (size_t e = 0; e < kEquipIds.size(); ++e) {
    Tvr_EquipImage* slot = MakeChild<Tvr_EquipImage>(this);
    // The Id is the equipment slot number that the drop handlers pass to the own character, and it
    // differs from the array index: FEquipSlots[4] has Id 6.
    slot->Id = kEquipIds[e];
    slot->FOwner = this;
    slot->SetBounds(kEquipPlaces[e].X, kEquipPlaces[e].Y, kItemIconPixels, kItemIconPixels);
    slot->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { EquipItemDropped(Source, Target); };
    FEquipSlots[e] = slot;
  }
  for (int32_t j = 0; j < kPocketSlots; ++j) {
    TMarn_PocketImage* slot = MakeChild<TMarn_PocketImage>(this);
    slot->Id = j;
    slot->FOwner = this;
    slot->SetBounds(119 + 40 * j, 335, kItemIconPixels, kItemIconPixels);
    slot->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { PouchItemDropped(Source, Target); };
    FPocketSlots[static_cast<size_t>(j)] = slot;
  }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(281, 159);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->OnClick = [this] { CloseClicked(); };
  FSortButton = MakeChild<Tvr_Button>(this);
  FSortButton->Picture = WidgetCanvas().PictureId("scr009");
  FSortButton->SetBounds(288, 143, 12, 12);
  FSortButton->SetCaption("s");
  // Captures nothing and looks the character up at each press, since none may exist when the
  // button is built.
  FSortButton->OnClick = [] {
    if (vr_Role1) vr_Role1->SortItemLists();
  };
  FBagButton = MakeChild<Tvr_Button>(this);
  FBagButton->Picture = WidgetCanvas().PictureId("btn176");
  FBagButton->SetBounds(260, 345, kItemIconPixels, kItemIconPixels);
  FBagButton->OnClick = [this] { BagButtonClick(); };
  FBagButton->OnMouseEnter = [this] { BagButtonEnter(); };
  FBagButton->OnMouseLeave = [this] { BagButtonLeave(); };
  // Needs the sort button's bounds, so it follows the SetBounds call.
  PlaceSortCaption();
  // Comes last because the window's own SetVisible also deals with the bag button, which has to
  // exist by then.
  SetVisible(false);
}

// The caption's coordinates are computed from the button's current place and do not follow it, so
// every move of the button has to be followed by this call.
void Tvr_ItemForm::PlaceSortCaption() {
  // The caption sits at the button's left edge, its line ending at the
  // button's bottom edge.
  FSortButton->CaptionX = FSortButton->Left;
  FSortButton->CaptionY = FSortButton->Top + FSortButton->Height - FSortButton->CharHeight;
}

// -- Window ------------------------------------------------------------------------

void Tvr_ItemForm::Draw() {
  // The number stays -1 until ArrangeEquipSlots has looked a picture up; until then no background
  // is drawn.
  if (FBackPicture >= 0) WidgetCanvas().DrawPicture(FBackPicture, Left, Top, true);
  if (vr_HighLevelSkill) vr_HighLevelSkill->DrawStats(Left, Top, static_cast<uint8_t>(Layout), FBagButton->Visible != 0);
  if (BagHintShown) DrawBagButtonHint();
  // Pouch slots and bag button are placed on every drawing, so a change of Layout reaches them
  // with the next Draw. Layout 0, the value before the first arranging, matches neither branch and
  // leaves them where they are.
  if (Layout == 1) {
    for (int32_t j = 0; j < kPocketSlots; ++j)
      FPocketSlots[static_cast<size_t>(j)]->SetBounds(119 + 40 * j, 335, kItemIconPixels, kItemIconPixels);
    FBagButton->SetBounds(410, 337, kItemIconPixels, kItemIconPixels);
  } else if (Layout == 2) {
    // Layout 2 has no pouch: its slots shrink to nothing instead of being hidden.
    for (TMarn_PocketImage* slot : FPocketSlots) slot->SetBounds(0, 0, 0, 0);
    FBagButton->SetBounds(260, 345, kItemIconPixels, kItemIconPixels);
  }
}

void Tvr_ItemForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Runs before the painting so that the slots of this same pass already show the tab fallen back
  // to.
  TabFallback();
  PaintWindow(Manager);
}

// Gaps are closed before UpdateScroll reads the lists' counts, and the layout is settled in the
// same call, before the next Paint.
void Tvr_ItemForm::Open() {
  if (vr_Role1) vr_Role1->CloseBagGaps();
  UpdateScroll();
  if (MenuHandler) MenuHandler->SetFocus(this);
  if (!Visible) SetVisible(true);
  UpdateLayout();
  UpdateItemFlag();
}

void Tvr_ItemForm::TabFallback() {
  if (OnTabFallbackMap() && (SelectedTab == 3 || SelectedTab == 4)) SelectedTab = 1;
}

// -- Layout and scrolling ----------------------------------------------------------------

void Tvr_ItemForm::UpdateLayout() {
  const int32_t layout = RoleHolds(kPouchItem) ? 1 : 2;
  ArrangeEquipSlots(layout);
  Layout = static_cast<uint8_t>(layout);
}

void Tvr_ItemForm::ArrangeEquipSlots(int32_t ALayout) {
  // Rejecting other values up front keeps Layout, once arranged, at 1 or 2.
  if (ALayout != 1 && ALayout != 2) return;
  // In layout 1 the tabs go from 139 to 126, the grid from 163 to 150, the scroll bar from 159 to
  // 146 and the sort button from 143 to 130. Equipment uses its own lift: slot 1 goes from 129 to
  // 94.
  const int32_t lift = ALayout == 1 ? kLayout1RowLift : 0;
  TabTop = 139 - lift;
  for (int32_t i = 0; i < kTabs; ++i) FTabs[static_cast<size_t>(i)]->SetBounds(78 + 50 * i, TabTop, 56, 20);
  for (int32_t k = 0; k < kBagSlots; ++k)
    FBagSlots[static_cast<size_t>(k)]->SetBounds(81 + 40 * (k % kColumns), 163 - lift + 40 * (k / kColumns),
                                                 kItemIconPixels, kItemIconPixels);
  const int32_t equipLift = ALayout == 1 ? kLayout1Lift : 0;
  for (size_t e = 0; e < kEquipPlaces.size(); ++e)
    FEquipSlots[e]->SetBounds(kEquipPlaces[e].X, kEquipPlaces[e].Y - equipLift, kItemIconPixels, kItemIconPixels);
  // Only the place changes; the size set up in the constructor is kept.
  FScrollBar->SetBounds(281, 159 - lift, FScrollBar->Width, FScrollBar->Height);
  FSortButton->SetBounds(288, 143 - lift, 12, 12);
  PlaceSortCaption();
  // The background and the pouch follow the slots at once, also when the
  // own character's pouch paths call this without UpdateLayout.
  Layout = static_cast<uint8_t>(ALayout);
  FBackName = ALayout == 1 ? "Nfrm004" : "frm004";
  FBackPicture = WidgetCanvas().PictureId(FBackName);
}

void Tvr_ItemForm::UpdateItemFlag() {
  HoldsItem62803 = vr_Role1 && vr_Role1->CountItemEntries(kFlagItem) > 0 ? 1 : 0;
}

// Adding 4 before dividing by 5 rounds a partly filled row up. 21 entries give 25 / 5 = 5 rows, so
// the last top row is 4; an empty list gives 0 - 1, raised to 0.
int32_t Tvr_ItemForm::LastTopRowFor(int32_t Count) {
  return std::max(0, (Count + 4) / kColumns - 1);
}

int32_t Tvr_ItemForm::TopRowOf(int32_t Tab) const {
  return Tab >= 1 && Tab <= kTabs ? TopRow[static_cast<size_t>(Tab - 1)] : 0;
}

// With top row 3, slot 7 is entry 3 * 5 + 7 = 22. The result may lie past the end of the list, so
// users of the index check its range.
int32_t Tvr_ItemForm::EntryIndexOf(int32_t SlotId) const {
  return TopRowOf(SelectedTab) * kColumns + SlotId;
}

void Tvr_ItemForm::UpdateScroll() {
  TabFallback();
  for (int32_t n = 0; n < kTabs; ++n) {
    const int32_t count = vr_Role1 ? vr_Role1->FBags[static_cast<size_t>(n)].FilledCount : 0;
    LastTopRow[static_cast<size_t>(n)] = LastTopRowFor(count);
    int32_t& top = TopRow[static_cast<size_t>(n)];
    // A list that shrank pulls its top row back; a row still within the limit keeps the player's
    // place. Without a character all counts are 0 and every tab returns to row 0.
    if (top > LastTopRow[static_cast<size_t>(n)]) top = LastTopRow[static_cast<size_t>(n)];
  }
  SetSelectedScrollRange();
}

void Tvr_ItemForm::SetSelectedScrollRange() {
  // SelectedTab is the window's Id and could hold another number, which would index outside the
  // arrays.
  if (SelectedTab < 1 || SelectedTab > kTabs) return;
  const size_t t = static_cast<size_t>(SelectedTab - 1);
  FScrollBar->SetRange(0, LastTopRow[t], TopRow[t]);
}

// The pressed button has already written its Id into SelectedTab, so the marks are simply matched
// against it.
void Tvr_ItemForm::SelectTab() {
  for (Tvr_TabButton* tab : FTabs) tab->SetSelected(tab->Id == SelectedTab ? 1 : 0);
  UpdateScroll();
  SetSelectedScrollRange();
}

// Stores the position per tab, so each tab finds its own row again when it is selected later.
void Tvr_ItemForm::ScrollChanged() {
  if (SelectedTab < 1 || SelectedTab > kTabs) return;
  TopRow[static_cast<size_t>(SelectedTab - 1)] = FScrollBar->Position;
}

// Without a fight object the press does nothing here; this handler does not hide the window
// itself.
void Tvr_ItemForm::CloseClicked() {
  if (QMFight) QMFight->CancelTargeting();
}

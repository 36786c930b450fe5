// The item picker of the pet trade: its controls, choosing and releasing
// items, the offer request and the ways out, which all give the bag entries
// back.
#include "windows/social/qe_item_select_form.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/economy/items/trade_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/own/role.h"

namespace item_picker {

// Kind 3 marks a bag cell and kind 4 a chosen cell, which CellDropped goes by. The cell gets a
// position and no item; the item is looked up when the cell is dropped.
Tqe_PetItemImage* Cell(Tvr_GrBasic* Parent, uint8_t Kind, int32_t X, int32_t Y, int32_t Column, int32_t Row) {
  auto* cell = MakeChild<Tqe_PetItemImage>(Parent);
  cell->SetBounds(X, Y, 36, 36);
  cell->FCellKind = Kind;
  cell->FClickKind = Kind;
  cell->FColumn = Column;
  cell->FRow = Row;
  cell->Visible = 1;
  return cell;
}

// The reservation of a chosen item goes back through the trade window, the
// one that keeps the picker; without it the bag entry is freed directly.
void GiveBack(const Rqe_ItemType& Place) {
  // ChooseEntry records no bag position, so the entry is found by item id, value and durability.
  if (vr_PetTradeForm)
    vr_PetTradeForm->ReleaseReservedBagEntry(Place.ItemId, Place.Value, Place.Byte);
  else
    FreeReservedBagSlot(Place.ItemId, Place.Value, Place.Byte);
}

}  // namespace item_picker

Tqe_ItemSelectForm::Tqe_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  Picture = WidgetCanvas().PictureId("ivt001");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(484, 38, 16, 20);
  FCloseButton->OnClick = [this] { CloseClick(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = WidgetCanvas().PictureId("saf001");
  FOkButton->SetBounds(333, 342, 56, 30);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = WidgetCanvas().PictureId("saf002");
  FCancelButton->SetBounds(405, 342, 56, 30);
  FCancelButton->OnClick = [this] { CancelClick(); };
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 0; i < kBags; ++i) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    // Tab ids count from 1, as the form's Id does, while the arrays count from 0; hence the Id - 1
    // in the methods below.
    tab->Id = i + 1;
    // At 56 wide and a pitch of 50, neighbouring tabs overlap by 6 pixels, so the order in Paint
    // matters.
    tab->SetBounds(66 + 50 * i, 187, 56, 20);
    tab->Picture = WidgetCanvas().PictureId("tab00" + std::to_string(i + 1) + (simplified ? "s" : ""));
    tab->OnClick = [this] { TabClicked(); };
    FTabs[static_cast<size_t>(i)] = tab;
  }
  Id = 1;
  FTabs[0]->SetSelected(1);
  const auto dropped = [this](Tvr_GrBasic* Source, void*) { CellDropped(Source); };
  for (int32_t r = 0; r < kBagRows; ++r)
    for (int32_t c = 0; c < kBagColumns; ++c) {
      Tqe_PetItemImage* cell = item_picker::Cell(this, 3, 66 + 40 * c, 210 + 40 * r, c, r);
      cell->OnDrop = dropped;
      FBagCells[static_cast<size_t>(r * kBagColumns + c)] = cell;
    }
  // A chosen cell's column number is its screen row and its row number its
  // screen column: the cell in column k, row l shows group k, place l.
  for (int32_t l = 0; l < kPlacesPerGroup; ++l)
    for (int32_t k = 0; k < kGroups; ++k) {
      // For k = 1 and l = 2 the cell stands at 360, 160 with FColumn 2 and FRow 1, and CellDropped
      // turns it into ReleasePlace(1, 2).
      Tqe_PetItemImage* cell = item_picker::Cell(this, 4, 320 + 40 * k, 80 + 40 * l, l, k);
      cell->OnDrop = dropped;
      FChosenCells[static_cast<size_t>(l * kGroups + k)] = cell;
    }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(269, 205);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  // Needs the scroll bar made above, since it also sets the bar for the current tab.
  ComputeLastRows();
  FScrollBar->SetRange(0, FLastRows[0], FScrollRows[0]);
  FChosen = {};
}

void Tqe_ItemSelectForm::ShowPicker(int32_t) {
  // Clears the places without freeing bag entries, so these must have been given back before, as
  // OkClick, CancelClick and CloseClick do.
  FChosen = {};
  if (!MenuHandler) return;
  MenuHandler->CancelHide(this);
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tqe_ItemSelectForm::TabClicked() {
  // Id must already be that of the new tab when this runs; the tabs are marked from it.
  for (Tvr_TabButton* tab : FTabs) tab->SetSelected(tab->Id == Id ? 1 : 0);
  ComputeLastRows();
  if (Id < 1 || Id > kBags) return;
  const auto b = static_cast<size_t>(Id - 1);
  // One bar serves the bags in turn, so the row kept for this bag is put back.
  FScrollBar->SetRange(0, FLastRows[b], FScrollRows[b]);
}

void Tqe_ItemSelectForm::ComputeLastRows() {
  for (int32_t b = 0; b < kBags; ++b) {
    const int32_t used = vr_Role1 ? vr_Role1->FBags[static_cast<size_t>(b)].UsedLength : 0;
    // With 5 columns, 12 used entries give 16 / 5 - 1 = 2, the row of the last entry. An empty bag
    // would give -1 and is raised to 0.
    FLastRows[static_cast<size_t>(b)] = std::max((used + 4) / kBagColumns - 1, 0);
  }
  if (Id >= 1 && Id <= kBags) {
    const auto b = static_cast<size_t>(Id - 1);
    FScrollBar->SetMax(FLastRows[b]);
    FScrollBar->SetPosition(FScrollRows[b]);
  }
}

void Tqe_ItemSelectForm::ScrollChanged() {
  if (Id < 1 || Id > kBags) return;
  FScrollRows[static_cast<size_t>(Id - 1)] = FScrollBar->Position;
}

void Tqe_ItemSelectForm::CellDropped(Tvr_GrBasic* Source) {
  const auto* cell = dynamic_cast<const Tqe_PetItemImage*>(Source);
  if (!cell) return;
  if (cell->FCellKind == 3) {
    if (Id < 1 || Id > kBags) return;
    // With 5 columns, scrolled down 2 rows, the cell in row 1 and column 3 stands for entry (2 +
    // 1) * 5 + 3 = 18.
    const int32_t index = (FScrollRows[static_cast<size_t>(Id - 1)] + cell->FRow) * kBagColumns + cell->FColumn;
    if (index < 0 || index > kLastEntry) return;
    ChooseEntry(Id, index);
  } else if (cell->FCellKind == 4) {
    ReleasePlace(cell->FRow, cell->FColumn);
  }
}

void Tqe_ItemSelectForm::ChooseEntry(int32_t Bag, int32_t Index) {
  if (!vr_Role1 || Bag < 1 || Bag > kBags || Index < 0 || Index > kLastEntry) return;
  // Only what the bag cell shows can be chosen: a reserved entry is hidden there.
  if (!vr_Role1->IsBagEntryUsable(Bag, Index)) return;
  // A reference, so that the state set below reaches the bag itself.
  BagEntry& e = vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries[static_cast<size_t>(Index)];
  if (e.ItemId == 0) return;
  if (!CanTradeItem(e.ItemId, 0)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此物品不可拍卖"), 0);
    return;
  }
  if (ItemRecordOfId(e.ItemId).Price < 0) return;
  // The first free place is taken, going across the groups before moving down, so a gap left by
  // ReleasePlace is filled before later places.
  for (int32_t l = 0; l < kPlacesPerGroup; ++l)
    for (int32_t k = 0; k < kGroups; ++k) {
      Rqe_ItemType& place = FChosen[static_cast<size_t>(k)][static_cast<size_t>(l)];
      if (place.ItemId != 0) continue;
      place = Rqe_ItemType{};
      place.ItemId = e.ItemId;
      place.Value = e.Value;
      place.Byte = e.Durability;
      // The item stays in the bag, merely marked, and a marked entry cannot be chosen a second
      // time.
      e.State = kReservedState;
      return;
    }
  // All 24 places taken: the entry stays as it was.
}

void Tqe_ItemSelectForm::ReleasePlace(int32_t Group, int32_t Entry) {
  if (Group < 0 || Group >= kGroups || Entry < 0 || Entry >= kPlacesPerGroup) return;
  Rqe_ItemType& place = FChosen[static_cast<size_t>(Group)][static_cast<size_t>(Entry)];
  if (place.ItemId == 0) return;
  // The entry is looked up by these values, so it must be freed before they are cleared.
  FreeReservedBagSlot(place.ItemId, place.Value, place.Byte);
  place.ItemId = 0;
  place.Value = 0;
  place.Byte = 0;
  place.Mark = 0;
}

// Six bytes a place: two words, the durability byte and a mark of 1. The 24 places make 144 bytes,
// and zero bytes can occur among them, so the text must be handled by length and not as a C
// string.
std::string Tqe_ItemSelectForm::ChoiceText() const {
  std::string text;
  text.reserve(kGroups * kPlacesPerGroup * 6);
  for (int32_t l = 0; l < kPlacesPerGroup; ++l)
    for (int32_t k = 0; k < kGroups; ++k) {
      const Rqe_ItemType& place = FChosen[static_cast<size_t>(k)][static_cast<size_t>(l)];
      if (place.ItemId == 0) {
        // A free place is written as zeros rather than left out, so the places after it keep their
        // position.
        text.append(6, '\0');
        continue;
      }
      text += Tvr_MsgSender::PackWord(place.ItemId) + Tvr_MsgSender::PackWord(place.Value);
      text += static_cast<char>(place.Byte);
      text += '\x01';
    }
  return text;
}

void Tqe_ItemSelectForm::ReleaseAll() {
  for (auto& group : FChosen)
    for (Rqe_ItemType& place : group) {
      if (place.ItemId == 0) continue;
      item_picker::GiveBack(place);
      // Emptying the place after its release makes a second call do nothing.
      place = Rqe_ItemType{};
    }
}

void Tqe_ItemSelectForm::EndAndHide() {
  if (!MenuHandler) return;
  // Gives up the modality that ShowPicker took.
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

void Tqe_ItemSelectForm::OkClick() {
  // Without the trade window nothing is sent and the picker stays open with its items still
  // reserved.
  if (!vr_PetTradeForm) return;
  const std::string text = ChoiceText();
  // The chosen items stay listed until the picker is shown again.
  for (const auto& group : FChosen)
    for (const Rqe_ItemType& place : group)
      if (place.ItemId != 0) vr_PetTradeForm->ReleaseReservedBagEntry(place.ItemId, place.Value, place.Byte);
  // The reservations end before the offer is sent; FChosen keeps its copies, which is why
  // ReleaseAll is not used here.
  if (vr_MsgSender) vr_MsgSender->SendCmd151_23(1, text);
  EndAndHide();
}

void Tqe_ItemSelectForm::CancelClick() {
  ReleaseAll();
  EndAndHide();
}

void Tqe_ItemSelectForm::CloseClick() {
  ReleaseAll();
}

void Tqe_ItemSelectForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_ItemSelectForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The current tab last, over its neighbours.
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id != Id) tab->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id == Id) tab->Paint(Manager);
  for (Tqe_PetItemImage* cell : FBagCells) cell->Paint(Manager);
  for (Tqe_PetItemImage* cell : FChosenCells) cell->Paint(Manager);
  // Then every other child, the last made first, as a window paints them.
  for (int32_t i = Children.Count() - 1; i >= 0; --i) {
    Tvr_GrBasic* child = Children.Get(i);
    // Tabs were painted above; painting them again here could put a neighbour over the current
    // one.
    if (!child || dynamic_cast<Tvr_TabButton*>(child)) continue;
    const auto* cell = dynamic_cast<Tqe_PetItemImage*>(child);
    // Compared by address, so the cells of the two grids are not painted twice, while another item
    // image among the children would still be painted.
    if (cell && std::find(FBagCells.begin(), FBagCells.end(), cell) != FBagCells.end()) continue;
    if (cell && std::find(FChosenCells.begin(), FChosenCells.end(), cell) != FChosenCells.end()) continue;
    child->Paint(Manager);
  }
}

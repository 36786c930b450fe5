/*
 * Draws one slot of an item grid and passes its clicks to the window that owns it. Paint calls
 * Draw, which uses the cell kind to pick one of three readers; each casts Parent to the window
 * type it expects and returns an entry with id 0 when the cast or the index fails. Nothing is
 * cached between frames for the icon, so a scroll or list change shows at the next Draw. The mouse
 * events share FHovering and FHoverStart with Draw: entering starts the wait, and Draw ends it by
 * showing the tooltip.
 */
#include "windows/social/qe_pet_item_image.h"

#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/qe_pet_store_form.h"
#include "windows/social/qe_pet_trade_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/role.h"

namespace pet_item_cell {

// Entry Index of a fixed list, or an empty one outside it.
template <class TList>
Rqe_ItemType EntryOf(const TList& List, int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= List.size()) return Rqe_ItemType{};
  return List[static_cast<size_t>(Index)];
}

// Column C of a list of columns, entry Index of it.
template <class TColumns>
Rqe_ItemType EntryOfColumn(const TColumns& Columns, int32_t C, int32_t Index) {
  if (C < 0 || static_cast<size_t>(C) >= Columns.size()) return Rqe_ItemType{};
  return EntryOf(Columns[static_cast<size_t>(C)], Index);
}

}  // namespace pet_item_cell

Tqe_PetItemImage::Tqe_PetItemImage(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  SetEmpty(true);
}

// Both kinds must agree before a list is read; a mismatch falls through with id 0, which Draw
// takes as an empty cell. The index counts cells row by row: in the shop, with top row 2, row 1
// and column 3, it is (2 + 1) * 5 + 3 = 18.
Tqe_PetItemImage::TShownEntry Tqe_PetItemImage::ReadListEntry() const {
  TShownEntry e;
  if (FCellKind == 0 && FClickKind == 0) {
    const auto* store = dynamic_cast<const Tqe_PetStoreForm*>(Parent);
    if (!store || !vr_PetStore) return e;
    const PetStoreEntry s = vr_PetStore->EntryAt((store->FTopRow + FRow) * 5 + FColumn);
    e.ItemId = s.Kind;
    e.Value = s.Value;
    e.Byte = 0;
    e.Price = s.Price;
  } else if (FCellKind == 1 && FClickKind == 1) {
    const auto* form = dynamic_cast<const Tqe_PetForm*>(Parent);
    if (!form) return e;
    const PetFeedEntry f = form->FeedAt((form->FTopRow + FRow) * 4 + FColumn);
    e.ItemId = f.ItemId;
    e.Value = f.Value;
    e.Byte = f.Byte;
    e.Price = f.Price;
  } else if (FCellKind == 2 && FClickKind == 2) {
    const auto* trade = dynamic_cast<const Tqe_PetTradeForm*>(Parent);
    if (!trade) return e;
    const Rqe_ItemType r = trade->OfferAt((trade->FTopRow + FRow) * 2 + FColumn);
    e.ItemId = r.ItemId;
    e.Value = r.Value;
    e.Byte = r.Byte;
    e.Price = r.Number;
  }
  return e;
}

Tqe_PetItemImage::TShownEntry Tqe_PetItemImage::ReadBagEntry() const {
  TShownEntry e;
  if (!vr_Role1 || !Parent) return e;
  // The parent's Id names the bag, 1 to 4, while the scroll and bag arrays start at 0, hence the
  // bag - 1 below.
  const int32_t bag = Parent->Id;
  if (bag < 1 || bag > 4) return e;
  int32_t top = 0;
  if (const auto* picker = dynamic_cast<const Tqe_ItemSelectForm*>(Parent))
    top = picker->FScrollRows[static_cast<size_t>(bag - 1)];
  else if (const auto* bank = dynamic_cast<const Tsivo_PetBankForm*>(Parent))
    top = bank->FBagTops[static_cast<size_t>(bag - 1)];
  else
    return e;
  const int32_t index = (top + FRow) * 5 + FColumn;
  // The column has its own test because a negative one can still give a valid index: top 1, row 0,
  // column -1 makes 4, the last cell of the row above.
  if (index < 0 || index >= Tvr_Role::kBagEntries || FColumn < 0) return e;
  if (!vr_Role1->IsBagEntryUsable(bag, index)) return e;
  const BagEntry& b = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries[static_cast<size_t>(index)];
  e.ItemId = b.ItemId;
  e.Value = b.Value;
  e.Byte = b.Durability;
  return e;
}

Tqe_PetItemImage::TShownEntry Tqe_PetItemImage::ReadPetListEntry() const {
  Rqe_ItemType r;
  switch (FCellKind) {
    case 4:
      // Here the row picks the outer list and the column the entry, with no scroll offset. The
      // other cases do the reverse: the column picks the outer list and the scrolled row the
      // entry.
      if (const auto* picker = dynamic_cast<const Tqe_ItemSelectForm*>(Parent))
        r = pet_item_cell::EntryOfColumn(picker->FChosen, FRow, FColumn);
      break;
    case 5:
      if (const auto* bank = dynamic_cast<const Tsivo_PetBankForm*>(Parent))
        r = pet_item_cell::EntryOfColumn(bank->FPetStorage, FColumn, bank->FPetTop + FRow);
      break;
    case 6:
      if (const auto* errand = dynamic_cast<const Tsivo_PetLifeSkillForm*>(Parent)) {
        const int32_t index = errand->FLeftTop + FRow;
        // Mode 0 reads the catalogue and the other modes up to 4 the carried items. Above 4 the
        // entry stays empty, and the errand list of case 7 stops at the same mode.
        if (errand->FMode == 0)
          r = pet_item_cell::EntryOfColumn(errand->FCatalogue, FColumn, index);
        else if (errand->FMode <= 4)
          r = pet_item_cell::EntryOfColumn(errand->FCarried, FColumn, index);
      }
      break;
    case 7:
      if (const auto* errand = dynamic_cast<const Tsivo_PetLifeSkillForm*>(Parent); errand && errand->FMode < 5)
        r = pet_item_cell::EntryOfColumn(errand->FErrandList, FColumn, errand->FRightTop + FRow);
      break;
    default:
      break;
  }
  // Price is not copied and keeps its -1, so the tooltip gets -1 for these kinds, as it does for
  // bag entries.
  TShownEntry e;
  e.ItemId = r.ItemId;
  e.Value = r.Value;
  e.Byte = r.Byte;
  return e;
}

void Tqe_PetItemImage::Draw() {
  if (Dragging || FCellKind > 7) return;
  const TPoint o = ParentOrigin();
  TShownEntry e;
  bool drawn = false;
  if (FCellKind <= 2) {
    e = ReadListEntry();
    // Pets offered in a trade are shown by the trade's own figure, not as goods.
    if (FCellKind == 2 && IsQPetKindItem(e.ItemId)) return;
    // Stored before the test for an empty cell, so a failed read leaves 0 and -1 here.
    FLastValue = e.Value;
    FLastNumber = e.Price;
    drawn = e.ItemId != 0;
  } else {
    // Cleared before each read, so that an entry that has left its list does not leave its old
    // picture in the cell.
    SetEmpty(true);
    Picture = 0;
    e = FCellKind == 3 ? ReadBagEntry() : ReadPetListEntry();
    if (e.ItemId != 0) {
      SetEmpty(false);
      Picture = e.ItemId;
      drawn = true;
    }
  }
  if (!drawn) return;
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  if (FCellKind >= 3 && Empty) return;
  // The wait must be exceeded, not just reached: with a delay of 400, a hover begun at 1000 still
  // waits at 1400 and shows at 1401. Clearing FHovering next keeps later frames from showing the
  // tooltip again until MouseEnter sets it.
  if (FHovering == 0 || vr_NowTime - FHoverStart <= kHintDelayMs) return;
  FHovering = 0;
  // At the cell's place on the screen, as every item slot places it.
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Byte, o.X + Left, o.Y + Top, e.Price);
}

void Tqe_PetItemImage::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void Tqe_PetItemImage::MouseEnter() {
  // A repeated enter during a running wait must not move FHoverStart, or the tooltip would keep
  // being put off.
  if (FHovering == 0) {
    FHovering = 1;
    FHoverStart = vr_NowTime;
  }
  Tvr_Image::MouseEnter();
}

void Tqe_PetItemImage::MouseLeave() {
  FHovering = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void Tqe_PetItemImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (FClickKind == 0) {
    if (auto* store = dynamic_cast<Tqe_PetStoreForm*>(Parent))
      store->SelectEntry((store->FTopRow + FRow) * 5 + FColumn);
  } else if (FClickKind >= 3 && FClickKind <= 7) {
    Tvr_Image::LeftButtonDown(Shift, X, Y);
    // Ends the wait, so Draw does not open a tooltip for an item that has just been pressed.
    FHovering = 0;
  }
}

void Tqe_PetItemImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (FClickKind == 1) {
    if (vr_PetForm) vr_PetForm->Feed((vr_PetForm->FTopRow + FRow) * 4 + FColumn);
  } else if (FClickKind == 2 && Parent) {
    if (auto* trade = dynamic_cast<Tqe_PetTradeForm*>(Parent)) {
      // A locked trade takes no clicks on its goods at all.
      if (trade->FEditing == 0) return;
      trade->WithdrawItem((trade->FTopRow + FRow) * 2 + FColumn);
    }
  }
  // Reached for the other click kinds too, even those with no right-click action; the locked trade
  // returns earlier and keeps its modality.
  if (MenuHandler) MenuHandler->SetModal(false, Parent);
}

// The child window's equipment layout (3): the child's bags beside eight
// equipment slots, a right click equips or takes off; and its selling-trip
// layout (4): items picked from the child's bags go along a route for sale.
#include <algorithm>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_grid.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/sivo_face_off_form.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/own/child_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Shortest time in milliseconds between two equip or take-off commands.
constexpr uint32_t kChildEquipSpacingMs = 500;
constexpr uint16_t kChildFaceOffItem = 40759;
// The five ids after this one, 58012 to 58016, are handled as a group in EquipFromBag.
constexpr uint16_t kChildCostumeItem = 58011;

void ChildEquipNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void ChildEquipSend(uint8_t Sub, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(Sub, Payload);
}

// [16-bit id][16-bit value][byte], little-endian.
std::string ChildEquipEntryBytes(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // Item 40759 (0x9F37) with value 2 and byte 5 becomes 37 9F 02 00 05, five bytes in all.
  // Equipping and taking off append a slot byte; the selling trip strings several entries
  // together.
  std::string out = Tvr_MsgSender::PackWord(ItemId) + Tvr_MsgSender::PackWord(Value);
  out.push_back(static_cast<char>(Byte));
  return out;
}

uint8_t ChildEquipSlotOf(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  // An unknown item yields 0, which lies outside the 1 to 9 range the callers accept, so no
  // command is sent for it.
  return record ? record->EquipSlotKind : 0;
}

bool ChildEquipTooSoon() {
  // FActionSent keeps the first action from being measured against a tick that was not set yet.
  // After that, an action 499 ms after the last is refused and one at 500 ms passes.
  return vr_ChildMenu && vr_ChildMenu->FActionSent &&
         vr_NowTime - vr_ChildMenu->FLastActionTick < kChildEquipSpacingMs;
}

const TMarn_Grid::TCellClickEvent ChildGridClick(TMarn_ChildMenu* W,
                                                 void (TMarn_ChildMenu::*Action)(uint16_t, uint16_t, int32_t,
                                                                                 uint8_t)) {
  // Adapts the grid's callback to the window's methods: the cell index moves ahead of the byte,
  // and the two unused arguments are dropped. W is captured as a plain pointer, so the window must
  // outlive the grid that holds the handler.
  return [W, Action](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index, int32_t) {
    (W->*Action)(ItemId, Value, Index, Byte);
  };
}

}  // namespace

// -- Layout 3 -------------------------------------------------------------------------------------

void TMarn_ChildMenu::CreateEquipLayout() {
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(76, 159, 202, 185);
  FBagGrid->SetupChildBag();
  FBagGrid->NoDragOut = 1;
  FBagGrid->OnCellRightClick = ChildGridClick(this, &TMarn_ChildMenu::EquipFromBag);
  // Positions follow the order of kEquipNumbers, so entry i of both arrays describes the same slot
  // grid.
  static constexpr int32_t kSlotPositions[8][2] = {{318, 126}, {367, 129}, {375, 217}, {321, 246},
                                                   {323, 185}, {395, 174}, {394, 257}, {388, 297}};
  for (size_t i = 0; i < FEquipSlots.size(); ++i) {
    TMarn_Grid* slot = MakeChild<TMarn_Grid>(this);
    slot->SetBounds(kSlotPositions[i][0], kSlotPositions[i][1], 36, 36);
    slot->Setup(1, 1, 0, 2);
    slot->NoDragOut = 1;
    slot->Caption = std::to_string(kEquipNumbers[i]);
    slot->OnCellRightClick = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t, int32_t) {
      TakeOffSlot(ItemId, Value, Byte);
    };
    if (vr_ChildManager) {
      // Equipment numbers count from 1 and FEquip from 0, hence the minus one. An item id of 0
      // marks an empty slot, and its grid stays empty.
      const TMarn_ChildManager::TChildEquip& e =
          vr_ChildManager->FEquip[static_cast<size_t>(kEquipNumbers[i] - 1)];
      if (e.ItemId != 0) slot->PutItem(1, e.ItemId, e.Value, e.Durability, 0);
    }
    FEquipSlots[i] = slot;
  }
}

// Decides by item what a right click in the bag does: open the face window, send an equip command,
// or start one of the costume steps. Equipping leaves the grids as they are; the clicked tab and
// cell are remembered so that PutGridItem can make the exchange afterwards.
void TMarn_ChildMenu::EquipFromBag(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
  if (ChildEquipTooSoon()) return;
  if (ItemId == kChildFaceOffItem) {
    const TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->FOwnChild : nullptr;
    // The form is created and registered once, then reused through its global on later clicks.
    if (!vr_SivoFaceOffForm) {
      vr_SivoFaceOffForm = new TSivo_FaceOffForm();
      if (MenuHandler) MenuHandler->RegisterForm(vr_SivoFaceOffForm);
    }
    Close();
    vr_SivoFaceOffForm->OpenWith(child ? child->GetSex() : 0, child ? child->GetFigure() : 0, 2);
    return;
  }
  const uint8_t slot = ChildEquipSlotOf(ItemId);
  if (slot >= 1 && slot <= 9) {
    ChildEquipSend(10, ChildEquipEntryBytes(ItemId, Value, Byte) + std::string(1, static_cast<char>(slot)));
    if (vr_ChildManager) vr_ChildManager->MarkChildItem(ItemId, Value, 18, Byte);
    FLastActionTick = vr_NowTime;
    FActionSent = true;
    // Stored counting from 1, so that 0 can mean no remembered tab. PutGridItem tests for this.
    FEquipTab = FBagGrid ? FBagGrid->CurrentTab() + 1 : 0;
    FEquipCell = Cell;
  }
  if (ItemId == kChildCostumeItem) {
    Close();
    if (vr_MsgSender) vr_MsgSender->SendCmd152_176(std::string{1, 0, static_cast<char>(Byte)});
  } else if (ItemId >= kChildCostumeItem + 1 && ItemId <= kChildCostumeItem + 5) {
    // The byte is left in the command form before the next window opens, since ShowFor is not
    // given it.
    if (vr_CommandForm) vr_CommandForm->FItemByte = Byte;
    Close();
    if (!vr_CutBBInfoForm) {
      vr_CutBBInfoForm = new Ttolv_CutBBInfoForm();
      if (MenuHandler) MenuHandler->RegisterForm(vr_CutBBInfoForm);
    }
    // Ids 58012 to 58016 become the choices 1 to 5.
    vr_CutBBInfoForm->ShowFor(ItemId - kChildCostumeItem, Ttolv_CutBBInfoForm::kChildTarget);
  }
}

// Checks weight and room before asking for the item to come off. The slot grid is not changed
// here; ClearGridSlot does the move back to the bag.
void TMarn_ChildMenu::TakeOffSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (ChildEquipTooSoon() || !vr_ChildManager) return;
  const Item3Record* record = FindItemRecord(ItemId);
  const int32_t weight = record ? record->Weight : 0;
  const int32_t capacity = ChildCapacity();
  // Reaching the limit exactly is allowed: with capacity 50 and 45 carried, an item of weight 5
  // passes and one of weight 6 is refused. An item without a record counts as weight 0.
  if (capacity < vr_ChildManager->ChildCarriedWeight() + weight) return ChildEquipNotice(GBK("负重不足"));
  // The item limit is the capacity plus 8: with capacity 50, the request is refused once the count
  // is 58 or more.
  if (capacity + 8 < vr_ChildManager->ChildItemCount() + 1) return ChildEquipNotice(GBK("空间不足"));
  const uint8_t slot = ChildEquipSlotOf(ItemId);
  if (slot < 1 || slot > 9) return;
  ChildEquipSend(11, ChildEquipEntryBytes(ItemId, Value, Byte) + std::string(1, static_cast<char>(slot)));
  FLastActionTick = vr_NowTime;
  FActionSent = true;
}

int32_t TMarn_ChildMenu::SlotGridOf(int32_t SlotIndex) {
  if (SlotIndex < 0 || SlotIndex > 8) return -1;
  // Server slots 5 and 6 share the fifth grid.
  return SlotIndex > 4 ? SlotIndex - 1 : SlotIndex;
}

// Moves an item from the bag into its slot grid and puts whatever the slot held back into the bag.
// It relies on the tab and cell that EquipFromBag stored.
void TMarn_ChildMenu::PutGridItem(uint16_t ItemId, uint16_t Value, int32_t SlotIndex, uint8_t Byte) {
  const int32_t s = SlotGridOf(SlotIndex);
  if (s < 0 || !FEquipSlots[static_cast<size_t>(s)] || !FBagGrid) return;
  TMarn_Grid& slot = *FEquipSlots[static_cast<size_t>(s)];
  // Taken out first, so the bag has given up this item before the old one is put back.
  FBagGrid->RemoveItem(ItemId, Value, Byte, FEquipTab, FEquipCell);
  if (TGridEntry* old = slot.Entry(0, 0); old && old->ItemId != 0) {
    // Copied because old points into the slot grid, and the removal below may change that entry
    // while its values are still needed for the bag.
    const TGridEntry was = *old;
    slot.RemoveItem(was.ItemId, was.Value, was.Durability, 1, 0);
    if (FEquipTab >= 1)
      FBagGrid->AppendItem(FEquipTab, was.ItemId, was.Value, was.Durability, 1);
    else
      FBagGrid->AddItemByKind(was.ItemId, was.Value, was.Durability, 0, 1);
  }
  slot.PutItem(1, ItemId, Value, Byte, 0);
  // The remembered place is used up. Left standing, it would steer a later exchange to the tab of
  // an earlier click.
  FEquipTab = 0;
  FEquipCell = 0;
}

void TMarn_ChildMenu::ClearGridSlot(int32_t SlotIndex) {
  const int32_t s = SlotGridOf(SlotIndex);
  if (s < 0 || !FEquipSlots[static_cast<size_t>(s)] || !FBagGrid) return;
  TMarn_Grid& slot = *FEquipSlots[static_cast<size_t>(s)];
  TGridEntry* old = slot.Entry(0, 0);
  if (!old || old->ItemId == 0) return;
  // Copied before removal for the same reason as in PutGridItem.
  const TGridEntry was = *old;
  slot.RemoveItem(was.ItemId, was.Value, was.Durability, 1, 0);
  FBagGrid->AddItemByKind(was.ItemId, was.Value, was.Durability, 0, 1);
}

// -- Layout 4 -------------------------------------------------------------------------------------

void TMarn_ChildMenu::CreateSaleLayout() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FScrollFrame = canvas.PictureId("itmscrl");
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(30, 120, 202, 185);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupChildBag();
  FBagGrid->OnCellRightClick = ChildGridClick(this, &TMarn_ChildMenu::AddToSale);
  FOtherGrid = MakeChild<TMarn_Grid>(this);
  FOtherGrid->SetBounds(330, 120, 164, 85);
  FOtherGrid->SetPicture("advskl02");
  FOtherGrid->Setup(2, 4, 0, 2);
  FOtherGrid->NoSwap = 1;
  FOtherGrid->OnCellRightClick = ChildGridClick(this, &TMarn_ChildMenu::RemoveFromSale);
  // Dragging into the sale grid bypasses AddToSale, so the storage rule is applied here too. The
  // result is negated because RefuseUnstorable returns true for a refusal.
  FOtherGrid->OnCanDrop = [this](uint16_t ItemId, int32_t) { return !RefuseUnstorable(ItemId); };
  FOtherGrid->AttachScrollBar(Bounds(85, 0, 27, 168), "scr001", Bounds(90, 4, 18, 20), "scr002",
                              Bounds(90, 144, 18, 20), "scr003", Bounds(86, 27, 24, 20), 120, 2);
  FOKButton = MakeChild<Tvr_Button>(this);
  FOKButton->Picture = canvas.PictureId("Buy002");
  FOKButton->SetBounds(160, 310, 56, 30);
  FOKButton->OnClick = [this] { StartSellingTrip(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("Buy003");
  FCancelButton->SetBounds(290, 310, 56, 30);
  // Empties the sale list back into the bag; the window stays open.
  FCancelButton->OnClick = [this] { FOtherGrid->MoveAllItems(1, FBagGrid); };
}

bool TMarn_ChildMenu::RefuseUnstorable(uint16_t ItemId) {
  // Without loaded settings nothing is refused.
  if (!vr_GameSet || !vr_GameSet->IsUnstorableItem(true, ItemId)) return false;
  ChildEquipNotice(GBK("此物品不可存放"));
  return true;
}

void TMarn_ChildMenu::AddToSale(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
  if (RefuseUnstorable(ItemId)) return;
  // RemoveItem counts tabs from 1, CurrentTab from 0. The move happens just between the two grids;
  // marking and sending wait for StartSellingTrip.
  FBagGrid->RemoveItem(ItemId, Value, Byte, FBagGrid->CurrentTab() + 1, Cell);
  FOtherGrid->PlaceItemAt(ItemId, Value, Byte, 0, 1, -1, false);
}

void TMarn_ChildMenu::RemoveFromSale(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
  // The sale grid's items are in its first list, so the tab is fixed at 1. StartSellingTrip reads
  // the same list as Lists[0].
  FOtherGrid->RemoveItem(ItemId, Value, Byte, 1, Cell);
  FBagGrid->AddItemByKind(ItemId, Value, Byte, 0, 1);
}

// Packs the sale list, plans the route, sends both and sets the child on its way. With an empty
// list no command is sent, but the child still gets its route and the window closes.
void TMarn_ChildMenu::StartSellingTrip() {
  std::string entries;
  int32_t count = 0;
  if (FOtherGrid && !FOtherGrid->Lists.empty()) {
    for (const TGridEntry& e : FOtherGrid->Lists[0]) {
      if (e.ItemId == 0) continue;
      // Each item is marked in the child manager while the list is walked, before the command goes
      // out.
      if (vr_ChildManager) vr_ChildManager->MarkChildItem(e.ItemId, e.Value, 16, e.Durability);
      entries += ChildEquipEntryBytes(e.ItemId, e.Value, e.Durability);
      ++count;
    }
  }
  if (vr_ChildManager) {
    // Planned before sending, because the same value opens the payload and is then given to the
    // child. The payload is this word, a count byte and five bytes per item, so three items make 2
    // + 1 + 15 = 18 bytes.
    const uint16_t first = vr_ChildManager->PlanOwnJourney();
    // The count byte holds at most 255 entries; the sale list holds far fewer.
    if (count > 0)
      ChildEquipSend(
          15, Tvr_MsgSender::PackWord(first) + std::string(1, static_cast<char>(std::min(count, 255))) + entries);
    vr_ChildManager->GiveOwnChildRoute(first);
  }
  Close();
}

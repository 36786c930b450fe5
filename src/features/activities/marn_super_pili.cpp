/*
 * Lets the player pick items on a left grid, gather them on a right one and send the choice in one
 * command. Mode 1 stores items from the bag, mode 2 takes stored ones out, and the constructor
 * wires the grids' callbacks to match. LoadItems then supplies the stored entries and shows the
 * window. A right click tests and moves an entry in one method, while a drag is tested by the
 * Accept methods before the entry has moved, so their counts allow for it. Confirm sends what the
 * right grid holds; CancelChoice puts it back and leaves the window open.
 */
#include "features/activities/marn_super_pili.h"

#include <cstdio>
#include <utility>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace {

// The grids' modes: an entry never drops back onto the grid it came from.
constexpr uint8_t kStoredGridMode = 2;
constexpr uint8_t kChosenGridMode = 3;

void Refuse(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

uint8_t WeightOf(uint16_t ItemId) {
  // An id without a record weighs 0 and so adds nothing to the load tests.
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Weight : 0;
}

// The filled entries of a grid's first list, in grid order.
std::vector<TGridEntry> FilledEntries(const TMarn_Grid* Grid, int32_t Tab = 0) {
  // Returns copies, so a caller may change the grid while walking the result, as CancelChoice
  // does. A missing grid or list gives an empty result, and the count is capped at the list's size
  // to keep the reads in range.
  std::vector<TGridEntry> out;
  if (!Grid || Tab >= static_cast<int32_t>(Grid->Lists.size())) return out;
  const auto& list = Grid->Lists[static_cast<size_t>(Tab)];
  const size_t n = std::min<size_t>(Grid->Counts[static_cast<size_t>(Tab)], list.size());
  for (size_t j = 0; j < n; ++j)
    if (list[j].ItemId != 0) out.push_back(list[j]);
  return out;
}

}  // namespace

TMarn_SuperPiLi::TMarn_SuperPiLi(int32_t Mode) : FBagMode(static_cast<uint8_t>(Mode)) {
  Visible = 0;
  Tvr_GrBasic::SetBounds(170, 80, 520, 361);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPicture = c.PictureId("cwugon3");
  auto button = [&](const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Name);
    b->SetBounds(X, Y, W, H);
    return b;
  };
  FOkButton = button("yes001", 175, 300, 48, 20);
  FOkButton->OnClick = [this] { Confirm(); };
  FCancelButton = button("yes002", 300, 300, 48, 20);
  FCancelButton->OnClick = [this] { CancelChoice(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(490, 15, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseWindow(); };
  FSortButton = button("scr009", 236, 100, 12, 12);
  FSortButton->SetCaption("s");
  FSortButton->OnClick = [this] {
    if (FLeftGrid) FLeftGrid->SortItems();
  };
  // The take-out tests read FLoad, so it is brought up to date here. Choosing entries does not
  // change it, which is why those tests add ChosenWeight themselves.
  if (vr_Role1) vr_Role1->FLoad = static_cast<uint16_t>(vr_Role1->CarriedWeight());

  if (FBagMode == 1) {
    FLeftGrid = MakeChild<TMarn_Grid>(this);
    FLeftGrid->SetBounds(23, 118, 202, 185);
    FLeftGrid->SetPicture("market03");
    FLeftGrid->Setup(0, 0, 0, 0);
    // Returning an entry to the bag is accepted without a test; the query serves to refresh the
    // space figure.
    FLeftGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
      return AcceptIntoBag();
    };
    FLeftGrid->OnCellRightClick = [this](uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index, int32_t) {
      StoreByClick(Item, Value, Byte, Index);
    };
    FRightGrid = MakeListGrid(264, kChosenGridMode);
    FRightGrid->OnDropQuery = [this](uint16_t Item, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
      return AcceptToStore(Item);
    };
    // The drag counterpart of the activation test in StoreByClick. It needs the value and the byte
    // as well, whereas AcceptToStore looks at the id alone.
    FRightGrid->OnSlotDrop = [this](uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t, int32_t, const std::string&) {
      if (!RefuseActivated(Item, Value, Byte)) return true;
      // The accept test counted the entry in; it stays in the bag.
      FSpaceLeft = SpaceLeft(ChosenCount());
      return false;
    };
    FRightGrid->OnCellRightClick = [this](uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index,
                                          int32_t) { UnstoreByClick(Item, Value, Byte, Index); };
  } else if (FBagMode == 2) {
    FLeftGrid = MakeListGrid(23, kStoredGridMode);
    FLeftGrid->OnCellRightClick = [this](uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index, int32_t) {
      TakeOutByClick(Item, Value, Byte, Index);
    };
    FRightGrid = MakeListGrid(264, kChosenGridMode);
    FRightGrid->OnDropQuery = [this](uint16_t Item, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
      return AcceptTakeOut(Item);
    };
    FRightGrid->OnCellRightClick = [this](uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index,
                                          int32_t) { UntakeByClick(Item, Value, Byte, Index); };
  }
}

TMarn_SuperPiLi::~TMarn_SuperPiLi() {
  if (vr_SuperPiLi == this) vr_SuperPiLi = nullptr;
}

TMarn_Grid* TMarn_SuperPiLi::MakeListGrid(int32_t X, uint8_t Mode) {
  TMarn_Grid* grid = MakeChild<TMarn_Grid>(this);
  grid->SetBounds(X, 118, 202, 185);
  grid->SetPicture("market03");
  grid->Setup(5, 4, 0, Mode);
  grid->AttachScrollBar(Bounds(0, 0, 27, 168), "scr003", Bounds(209, 5, 18, 20), "scr002", Bounds(209, 144, 18, 20),
                        "scr001", Bounds(206, 28, 24, 20), 120, 5);
  return grid;
}

std::string TMarn_SuperPiLi::StoredText(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  char text[16];
  // Item 300, value 7 and byte 12 give "0030000007012". The largest values, 65535 and 255, still
  // fit their 5 and 3 digits, so the text is always 13 characters and fits the buffer with its
  // terminator.
  std::snprintf(text, sizeof text, "%.5d%.5d%.3d", ItemId, Value, Byte);
  return text;
}

void TMarn_SuperPiLi::LoadItems(const std::string& Payload) {
  if (Payload.size() % 5 != 0) WriteInfoLog("waist bag: a stored entry cut short is left out");
  for (size_t at = 0; at + 5 <= Payload.size(); at += 5) {
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(Payload[at + i]); };
    // Each entry is five bytes, low byte first: 2C 01 07 00 0C is item 300, value 7, byte 12.
    const uint16_t item = static_cast<uint16_t>(byteAt(0) | byteAt(1) << 8);
    const uint16_t value = static_cast<uint16_t>(byteAt(2) | byteAt(3) << 8);
    FStoredList.push_back(StoredText(item, value, byteAt(4)));
    // Both modes record the entry in FStoredList, but only mode 2 has a grid that shows it; in
    // mode 1 the left grid is the bag.
    if (FBagMode == 2 && FLeftGrid) FLeftGrid->PutItem(1, item, value, byteAt(4), 0);
  }
  FSpaceLeft = SpaceLeft(0);
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

bool TMarn_SuperPiLi::IsUnstorable(uint16_t ItemId) {
  // These three ids must be passed before the class test, since they may be stored whatever their
  // TradeClass. An id without a record gets class 0 and is storable too.
  if (ItemId == 58404 || ItemId == 58405 || ItemId == 58406) return false;
  if (ItemId == 40943) return true;
  const Item3Record* r = FindItemRecord(ItemId);
  const uint8_t kind = r ? r->TradeClass : 0;
  return kind == 4 || kind == 8 || kind == 12;
}

bool TMarn_SuperPiLi::RefuseActivated(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  return RefuseActivatedItem(ItemId, Value, Byte);
}

// Counts entries, not the quantity inside an entry.
int32_t TMarn_SuperPiLi::ChosenCount() const {
  return static_cast<int32_t>(FilledEntries(FRightGrid).size());
}

int32_t TMarn_SuperPiLi::ChosenWeight() const {
  int32_t weight = 0;
  for (const TGridEntry& e : FilledEntries(FRightGrid)) weight += WeightOf(e.ItemId);
  return weight;
}

// All tests come before the first change, so a refusal leaves both grids as they were.
bool TMarn_SuperPiLi::StoreByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index) {
  if (SpaceLeft(ChosenCount()) <= 0) {
    Refuse(GBK("数量过多"));
    return false;
  }
  if (IsUnstorable(ItemId)) {
    Refuse(GBK("此物品不可存放"));
    return false;
  }
  if (RefuseActivated(ItemId, Value, Byte)) return false;
  // RemoveItem numbers the lists from 1, hence the + 1 on the current tab.
  FLeftGrid->RemoveItem(ItemId, Value, Byte, FLeftGrid->CurrentTab() + 1, Index);
  FRightGrid->PutItem(1, ItemId, Value, Byte, 0);
  // Must follow the move, because ChosenCount reads the right grid.
  FSpaceLeft = SpaceLeft(ChosenCount());
  return true;
}

// The drag form of StoreByClick: it tests but moves nothing. With one space left the drop is
// accepted and the figure becomes 0; the next drop is then refused.
bool TMarn_SuperPiLi::AcceptToStore(uint16_t ItemId) {
  const int32_t chosen = ChosenCount();
  if (SpaceLeft(chosen) <= 0) {
    Refuse(GBK("数量过多"));
    return false;
  }
  if (IsUnstorable(ItemId)) {
    Refuse(GBK("此物品不可存放"));
    return false;
  }
  // Counted with the entry that is about to come in.
  FSpaceLeft = SpaceLeft(chosen) - 1;
  return true;
}

void TMarn_SuperPiLi::UnstoreByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index) {
  FRightGrid->RemoveItem(ItemId, Value, Byte, 1, Index);
  FLeftGrid->AddItemByKind(ItemId, Value, Byte, 0, 1);
  FSpaceLeft = SpaceLeft(ChosenCount());
}

bool TMarn_SuperPiLi::AcceptIntoBag() {
  // Counted as after the entry has left the list to store.
  FSpaceLeft = SpaceLeft(ChosenCount() - 1);
  return true;
}

bool TMarn_SuperPiLi::TakeOutByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index) {
  if (!vr_Role1) return false;
  const int32_t weight = ChosenWeight() + WeightOf(ItemId);
  // Reaching the limit exactly is allowed: with a maximum of 500, a load of 450 and 30 already
  // chosen, an item of weight 20 passes and one of 21 is refused.
  if (vr_Role1->MaxLoad() < vr_Role1->FLoad + weight) {
    Refuse(GBK("身上负重已满"));
    return false;
  }
  if (vr_Role1->CountCarriedItems(false) + ChosenCount() >= kMostCarried) {
    Refuse(GBK("空间不足"));
    return false;
  }
  FLeftGrid->RemoveItem(ItemId, Value, Byte, 1, Index);
  FRightGrid->PutItem(1, ItemId, Value, Byte, 0);
  return true;
}

// Only tests, and leaves FSpaceLeft alone, since Draw shows that figure in mode 1 only.
bool TMarn_SuperPiLi::AcceptTakeOut(uint16_t ItemId) {
  if (!vr_Role1) return false;
  const int32_t weight = ChosenWeight() + WeightOf(ItemId);
  if (vr_Role1->MaxLoad() < vr_Role1->FLoad + weight) {
    Refuse(GBK("负重不足"));
    return false;
  }
  // The + 1 stands for the entry being dropped, which ChosenCount does not see yet.
  if (vr_Role1->CountCarriedItems(true) + ChosenCount() + 1 > kMostCarried) {
    Refuse(GBK("空间不足"));
    return false;
  }
  return true;
}

void TMarn_SuperPiLi::UntakeByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index) {
  FRightGrid->RemoveItem(ItemId, Value, Byte, 1, Index);
  FLeftGrid->PutItem(1, ItemId, Value, Byte, 0);
}

void TMarn_SuperPiLi::Confirm() {
  // The window may outlive its closing until the queue frees it, so this keeps a second click from
  // sending the choice twice.
  if (FClosed) return;
  const std::vector<TGridEntry> chosen = FilledEntries(FRightGrid);
  if (!chosen.empty() && vr_MsgSender) {
    std::string bytes;
    // Packs id, value and byte in the field order LoadItems reads. An empty choice sends nothing,
    // yet the window still closes.
    for (const TGridEntry& e : chosen)
      bytes += Tvr_MsgSender::PackWord(e.ItemId) + Tvr_MsgSender::PackWord(e.Value) + static_cast<char>(e.Durability);
    vr_MsgSender->SendActivityCommand(FBagMode == 1 ? 173 : 174, bytes);
  }
  // Judged by what remains on the left grid: the flag drops to 0 once every stored entry has been
  // chosen, and is set without waiting for a reply.
  if (FBagMode == 2 && vr_Role1) vr_Role1->FWaistBagUsed = FilledEntries(FLeftGrid).empty() ? 0 : 1;
  CloseWindow();
}

void TMarn_SuperPiLi::CancelChoice() {
  if (!FLeftGrid || !FRightGrid) return;
  for (const TGridEntry& e : FilledEntries(FRightGrid)) {
    FRightGrid->RemoveItem(e.ItemId, e.Value, e.Durability, 1, -1);
    // Bag entries go back through AddItemByKind with their State; stored ones return to list 1,
    // where LoadItems put them.
    if (FBagMode == 1)
      FLeftGrid->AddItemByKind(e.ItemId, e.Value, e.Durability, e.State, 1);
    else
      FLeftGrid->PutItem(1, e.ItemId, e.Value, e.Durability, 0);
  }
  if (FBagMode == 1) FSpaceLeft = SpaceLeft(ChosenCount());
}

// Safe to repeat: FClosed lets the modal release and the queueing happen once. The window is
// queued instead of deleted because this runs inside the click callbacks of its own child buttons.
void TMarn_SuperPiLi::CloseWindow() {
  if (vr_SuperPiLi == this) vr_SuperPiLi = nullptr;
  if (FClosed) return;
  FClosed = true;
  Visible = 0;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->QueueFree(this);
}

void TMarn_SuperPiLi::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, Left, Top, true);
  // Patches of the background over its own labels, left and right.
  for (const auto& [x0, x1] : {std::pair{27, 247}, std::pair{270, 487}}) {
    // The 25-pixel strip is laid twice, at 85 and 110, so the copies meet and cover 85 to 135.
    c.DrawPictureRect(FBackPicture, Left + x0, Top + 85, TRect{x0, 125, x1, 150}, true);
    c.DrawPictureRect(FBackPicture, Left + x0, Top + 110, TRect{x0, 125, x1, 150}, true);
    c.DrawPictureRect(FBackPicture, Left + x0, Top + 157, TRect{x0, 195, x1, 230}, true);
    c.DrawPictureRect(FBackPicture, Left + x0, Top + 225, TRect{x0, 271, x1, 311}, true);
  }
  if (FBagMode == 1) {
    c.DrawText(2, Left + 330, Top + 50, 0, 0, 31, 244, 20, GBK("存放物品"), false);
    // Draws the stored figure without recomputing it, so every move in mode 1 has to refresh
    // FSpaceLeft.
    c.DrawText(0, Left + 330, Top + 101, 0, 0x0841, 0, 244, 20, GBK("剩余空间：") + std::to_string(FSpaceLeft), true);
  } else {
    c.DrawText(2, Left + 106, Top + 50, 0, 0, 31, 244, 20, GBK("百纳袋"), false);
    c.DrawText(2, Left + 330, Top + 50, 0, 0, 31, 244, 20, GBK("取出物品"), false);
  }
}

void TMarn_SuperPiLi::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

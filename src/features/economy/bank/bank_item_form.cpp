/*
 * Shows the player's four bags as a scrolling grid of cells and turns a click on a filled cell
 * into a storage order. The cells keep no item data: tab, top row and cell position give an entry
 * index, and the entry is read from vr_Role1 whenever it is needed. A pick collects the matching
 * entries in the visit's pick lists and asks for a fee quote; the order itself goes out only when
 * ConfirmStore receives the player's consent. The lists belong to the bank visit, not to the
 * window, so they must still be filled when that answer comes.
 */
#include "features/economy/bank/bank_item_form.h"

#include <algorithm>
#include <string>

#include "features/economy/bank/bank_handle.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

TVQ_BankItemForm* vr_BankItemForm = nullptr;

namespace bank_item_form_detail {
constexpr uint16_t kBankWaistPack = 40943;
constexpr uint16_t kDepositHintColour = 0xFFE0;
// Upper bound of vr_StorageLimit: 300 matching entries give 255, 12 give 12.
constexpr int32_t kMostBankStorable = 255;
}  // namespace bank_item_form_detail

using namespace bank_item_form_detail;

// -- Cells --------------------------------------------------------------------------------

TVQ_BankItemImage::TVQ_BankItemImage(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  SetEmpty(true);
  Picture = 0;
}

void TVQ_BankItemImage::Draw() {
  if (Dragging) return;
  // The cell counts as empty until its entry has passed each check below. The mouse handlers test
  // Empty, so an entry that IsBagEntryUsable refuses is neither drawn nor open to a pick.
  SetEmpty(true);
  const auto* form = dynamic_cast<const TVQ_BankItemForm*>(Parent);
  if (!form || !vr_Role1 || form->Tab() < 1 || form->Tab() > 4) return;
  const int32_t index = form->EntryIndex(*this);
  if (index < 0 || index >= Tvr_Role::kBagEntries) return;
  const BagEntry& e = vr_Role1->FBags[static_cast<size_t>(form->Tab() - 1)].Entries[static_cast<size_t>(index)];
  Picture = e.ItemId;
  if (e.ItemId == 0 || !vr_Role1->IsBagEntryUsable(form->Tab(), index)) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  SetEmpty(false);
  if (FHover == 0 || vr_NowTime - FHoverStart <= kHintDelayMs) return;
  // Cleared as the hint opens, so the following frames do not open it again; MouseEnter has to set
  // it anew.
  FHover = 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Durability, Left, Top, -1);
}

void TVQ_BankItemImage::MouseEnter() {
  if (FHover == 0) {
    FHover = 1;
    FHoverStart = vr_NowTime;
  }
  Tvr_Image::MouseEnter();
}

void TVQ_BankItemImage::MouseLeave() {
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void TVQ_BankItemImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (Empty) return;
  // Has to be set before FOnPick runs, because SlotPicked reads it during that call to choose
  // which entry gets quoted.
  StorePickByLeft = 1;
  if (FOnPick) FOnPick(this);
  FHover = 0;
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  // The pick is the click: the cursor carries no icon of the item meanwhile.
  if (vr_Cursor) vr_Cursor->DragIcon = 0;
}

void TVQ_BankItemImage::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (Empty) return;
  StorePickByLeft = 0;
  if (FOnPick) FOnPick(this);
  FHover = 0;
}

// -- The window ---------------------------------------------------------------------------

TVQ_BankItemForm::TVQ_BankItemForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  Picture = c.PictureId("frm004");
  // The form's Id doubles as the number of the selected tab, 1 to 4, which Tab() returns; the bag
  // arrays are indexed with Tab() - 1.
  Id = 1;
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = k;
    tab->Picture = c.PictureId("tab00" + std::to_string(k));
    // The tabs start 50 pixels apart but are 56 wide, so neighbours overlap by 6 pixels; Paint
    // draws the selected one last for that reason.
    tab->SetBounds(26 + 50 * k, 139, 56, 20);
    tab->OnClick = [this] { TabClick(); };
    FTabs[static_cast<size_t>(k - 1)] = tab;
  }
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col) {
      auto* slot = MakeChild<TVQ_BankItemImage>(this);
      slot->SetBounds(79 + 40 * col, 162 + 40 * r, kItemIconPixels, kItemIconPixels);
      slot->FCol = col;
      slot->FRow = r;
      slot->Visible = 1;
      slot->FOnPick = [this](TVQ_BankItemImage* S) { SlotPicked(S); };
      FSlots[static_cast<size_t>(r * kColumns + col)] = slot;
    }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(280, 159);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(440, 65, 16, 16);
  FCloseButton->OnClick = [this] { CloseClick(); };
  FTabs[0]->SetSelected(1);
}

TVQ_BankItemForm::~TVQ_BankItemForm() {
  // The global is cleared only while it still points here, so destroying an old window leaves a
  // newer one registered in it.
  if (vr_BankItemForm == this) vr_BankItemForm = nullptr;
}

// With top row 2, the cell in row 1, column 3 shows entry (2 + 1) * 5 + 3 = 18. The result can lie
// past the end of the bag, so callers check it against kBagEntries; -1 stands for an invalid tab.
int32_t TVQ_BankItemForm::EntryIndex(const TVQ_BankItemImage& Slot) const {
  if (Tab() < 1 || Tab() > 4) return -1;
  return (FTopRow[static_cast<size_t>(Tab() - 1)] + Slot.FRow) * kColumns + Slot.FCol;
}

void TVQ_BankItemForm::UpdateBagRanges() {
  for (size_t b = 0; b < 4; ++b) {
    const int32_t used = vr_Role1 ? std::clamp(vr_Role1->FBags[b].UsedLength, 0, Tvr_Role::kBagEntries) : 0;
    // The last used row is the furthest that may scroll to the top: 12 entries fill 3 rows, so the
    // maximum is 2. An empty bag would give -1, which max lifts to 0. The 4 and 5 here follow from
    // kColumns and must change with it.
    FMaxRow[b] = std::max(0, (used + 4) / 5 - 1);
  }
  if (Tab() < 1 || Tab() > 4) return;
  FScrollBar->SetMax(FMaxRow[static_cast<size_t>(Tab() - 1)]);
  FScrollBar->SetPosition(FTopRow[static_cast<size_t>(Tab() - 1)]);
}

// Expects the form's Id to hold the new tab already, and brings the buttons, cells and scroll bar
// in line with it. Each bag has its own entry in FTopRow, so coming back to a tab restores its
// scroll position.
void TVQ_BankItemForm::TabClick() {
  for (Tvr_TabButton* tab : FTabs) tab->SetSelected(tab->Id == Tab() ? 1 : 0);
  RefreshSlots();
  if (Tab() < 1 || Tab() > 4) return;
  const auto t = static_cast<size_t>(Tab() - 1);
  FScrollBar->SetRange(0, FMaxRow[t], FTopRow[t]);
}

void TVQ_BankItemForm::RefreshSlots() {
  for (TVQ_BankItemImage* slot : FSlots) {
    const int32_t index = EntryIndex(*slot);
    uint16_t id = 0;
    // EntryIndex returns -1 for an invalid tab, so this range check also protects the Tab() - 1
    // index below.
    if (vr_Role1 && index >= 0 && index < Tvr_Role::kBagEntries)
      id = vr_Role1->FBags[static_cast<size_t>(Tab() - 1)].Entries[static_cast<size_t>(index)].ItemId;
    slot->Picture = id;
    slot->SetEmpty(id == 0);
  }
}

void TVQ_BankItemForm::ScrollChanged() {
  if (Tab() < 1 || Tab() > 4) return;
  // Storing the row is enough: each cell works out its entry from FTopRow when it is next drawn.
  FTopRow[static_cast<size_t>(Tab() - 1)] = FScrollBar->Position;
}

// The three lists are parallel: id, value and byte of one entry go in at the same position,
// because ConfirmStore reads them by a common index. Bytes arriving as 5, 3, 7 give 5, then 3 5,
// then 3 7 5.
void TVQ_BankItemForm::AddPick(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TVQ_BankHandle& bank = GetBankHandle();
  // The first pick keeps the smallest byte; the others follow it in the
  // reverse order of their arrival.
  size_t at = 0;
  if (!bank.FPickBytes.empty()) at = Byte < bank.FPickBytes[0] ? 0 : 1;
  bank.FPickIds.insert(bank.FPickIds.begin() + static_cast<std::ptrdiff_t>(at), ItemId);
  bank.FPickValues.insert(bank.FPickValues.begin() + static_cast<std::ptrdiff_t>(at), Value);
  bank.FPickBytes.insert(bank.FPickBytes.begin() + static_cast<std::ptrdiff_t>(at), Byte);
}

bool TVQ_BankItemForm::FindLowestByte(int32_t Tab, uint16_t ItemId, uint16_t& Value, uint8_t& Byte) {
  if (!vr_Role1 || Tab < 1 || Tab > 4) return false;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(Tab - 1)];
  bool found = false;
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId || e.Durability == 255) continue;
    // The found flag lets the first match through whatever the caller left in Byte. When nothing
    // matches, Value and Byte stay untouched.
    if (!found || e.Durability < Byte) {
      Value = e.Value;
      Byte = e.Durability;
      found = true;
    }
  }
  return found;
}

void TVQ_BankItemForm::SlotPicked(TVQ_BankItemImage* Slot) {
  if (!Slot || !vr_Role1 || Tab() < 1 || Tab() > 4) return;
  const int32_t tab = Tab();
  const int32_t index = EntryIndex(*Slot);
  if (index < 0 || index >= Tvr_Role::kBagEntries) return;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(tab - 1)];
  const BagEntry clicked = bag.Entries[static_cast<size_t>(index)];
  // Stands before GetBankHandle, so a refusal neither creates a visit nor disturbs earlier picks.
  if (tab == 3 && clicked.ItemId == kBankWaistPack && vr_Role1->WaistPackInUse()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请先卸下霹雳腰包上的东西"), 0);
    return;
  }
  TVQ_BankHandle& bank = GetBankHandle();
  // A quote that was never answered leaves its picks: a new pick starts anew.
  bank.ClearPicks();
  int32_t count = 0;
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (e.ItemId != clicked.ItemId || e.Value != clicked.Value) continue;
    ++count;
    AddPick(e.ItemId, e.Value, e.Durability);
  }
  // A left pick quotes the very entry that was clicked, a right pick the matching entry with the
  // smallest byte.
  if (StorePickByLeft == 1) {
    bank.RequestStoreQuote(clicked.ItemId, clicked.Value, clicked.Durability);
  } else {
    uint16_t value = 0;
    uint8_t byte = 0;
    // When each entry of this id has byte 255 there is nothing to quote, and the click ends
    // without a request.
    if (!FindLowestByte(tab, clicked.ItemId, value, byte)) return;
    bank.RequestStoreQuote(clicked.ItemId, value, byte);
  }
  vr_StorageLimit = std::min(count, kMostBankStorable);
}

void TVQ_BankItemForm::ConfirmStore(bool OK, int32_t N) {
  // Comes before the exits below, so a refusal, a lack of money and a sent order alike pass
  // through it.
  if (MenuHandler) MenuHandler->RestoreModal(this);
  TVQ_BankHandle& bank = GetBankHandle();
  if (!OK) return bank.ClearPicks();
  // The fee of all units, in 64 bits: a large quantity never wraps to a
  // small price.
  const int64_t cost = int64_t{N} * vr_StorageFee;
  // Three units at a fee of 50 cost 150: carrying 150 is enough, 149 is not. A negative quantity
  // at a positive fee gives a negative cost and is refused here too.
  if (!vr_Role1 || cost < 0 || cost > int64_t{vr_Role1->FMoney}) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您的钱不够喔"), 0);
    return bank.ClearPicks();
  }
  // Negative N is raised to 0 before the cast, which would otherwise turn it into a huge unsigned
  // number. The list size is the other bound, so the loop never reads past the picks.
  const size_t n = std::min(static_cast<size_t>(std::max(N, 0)), bank.FPickBytes.size());
  size_t start = 0;
  while (start < n) {
    // Bytes 3 3 7 with n = 3 give a request for 2 units and then one for 1. Only neighbours are
    // joined, so equal bytes standing apart go out as separate requests.
    size_t end = start + 1;
    while (end < n && bank.FPickBytes[end] == bank.FPickBytes[start]) ++end;
    // The portable bag pays once per order, before its last request.
    if (end == n) UseBankBag();
    if (vr_MsgSender)
      vr_MsgSender->SendBankItem(0, TItemTriple{bank.FPickIds[start], bank.FPickValues[start], bank.FPickBytes[start]},
                                 static_cast<int32_t>(end - start));
    start = end;
  }
  bank.ClearPicks();
}

void TVQ_BankItemForm::CloseClick() {
  if (Tvr_Man* own = Tvr_Role::OwnMan()) own->FPortableBank = 0;
  // Tests the global instead of calling GetBankHandle, which would create a visit merely to end
  // it.
  if (vr_BankHandle) EndBankVisit();
}

void TVQ_BankItemForm::Draw() {
  // True means the bank has just been closed, so the background and the hint are left out.
  if (CheckPortableBank()) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 78, Top + 335, 0, kDepositHintColour, 0, 180, 18, GBK("按右键可输入数量"), true);
}

void TVQ_BankItemForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  for (auto it = FTabs.rbegin(); it != FTabs.rend(); ++it)
    if ((*it)->Id != Tab()) (*it)->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id == Tab()) tab->Paint(Manager);
  for (TVQ_BankItemImage* slot : FSlots) slot->Paint(Manager);
  FScrollBar->Paint(Manager);
  FCloseButton->Paint(Manager);
}

void ShowBankItemForm() {
  // Without a deposit window nothing happens at all, and the talk window stays as it is.
  if (!vr_BankItemForm) return;
  if (MenuHandler) {
    if (!MenuHandler->IsRegistered(vr_BankItemForm)) MenuHandler->RegisterForm(vr_BankItemForm);
    MenuHandler->SetFormVisible(vr_BankItemForm, true);
    MenuHandler->SetModal(true, vr_BankItemForm);
  }
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

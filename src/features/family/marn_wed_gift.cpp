// The lottery gifts of a wedding: the couple moves up to three items out of
// its first four bags into the gift slots. The chosen items stay in the bags;
// only OK (or the no-gift answer) tells the server.
#include <algorithm>

#include "base/file_log.h"
#include "data/contest_tables.h"
#include "data/item_table.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_wedding_forms.h"
#include "features/family/marn_wedding_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

using namespace wedding_kit;

namespace {

// Cells are 36 pixels wide on a 40 pixel pitch, which leaves a 4 pixel gap between neighbours.
constexpr int32_t kCellPixels = 36, kCellPitch = 40;
// Two bytes of item id, two of value and one more byte. GiftBytes writes the same layout that
// ShowGifts reads, so the two must change together.
constexpr size_t kGiftRecordSize = 5;
constexpr uint16_t kInvitationCard = 40386;
// Item classes (byte 176 of the item record) that are never prizes.
constexpr uint8_t kRefusedClasses[] = {4, 5, 8, 9, 12};
// Both ends belong to the range, so a single id is written with First equal to Last.
struct TIdRange {
  uint16_t First, Last;
};
constexpr TIdRange kRefusedIds[] = {{13017, 13017}, {18070, 18071}, {18112, 18115}, {24060, 24070}, {58404, 58406}};

// Pads the tab number to three digits: tab 2 gives "tab002", or "tab002s" for the simplified
// Chinese pictures.
std::string TabPicture(int32_t Tab) {
  return vd::Format(IsSimplifiedChinese(false) ? "tab%03ds" : "tab%03d", Tab);
}

// Searches each row of the contest prize table, so an item that is already a contest prize cannot
// become a wedding gift as well.
bool IsPrizeTableItem(uint16_t ItemId) {
  for (const TContestPrizeRow& row : PrizeItemTable())
    if (std::find(row.begin(), row.end(), ItemId) != row.end()) return true;
  return false;
}

// Packs one gift with the low byte first: id 13017 (hex 32D9) goes out as D9 32. The cast keeps
// the bit pattern of a negative value, so -1 becomes FF FF.
std::string GiftBytes(uint16_t ItemId, int16_t Value, uint8_t Byte) {
  return WordToBytesLE(ItemId) + WordToBytesLE(static_cast<uint16_t>(Value)) + std::string(1, static_cast<char>(Byte));
}

}  // namespace

// -- Cells ----------------------------------------------------------------------------

TMarn_WedImage::TMarn_WedImage(TMarn_WedGift* AForm, int32_t AColumn, int32_t ARow)
    : TMarn_HoverCell(AForm), FForm(AForm), FColumn(AColumn), FRow(ARow) {}

int32_t TMarn_WedImage::EntryIndex() const {
  const int32_t tab = FForm->CurrentTab();
  if (tab < 1 || tab > 4) return -1;
  // With top row 3, the cell in row 2, column 4 shows entry (3 + 2) x 5 + 4 = 29. If the tab holds
  // only 28 entries, the lookup fails and the result is -1.
  const int32_t index = (FForm->FTopRows[static_cast<size_t>(tab - 1)] + FRow) * TMarn_WedGift::kColumns + FColumn;
  // A cell past the tab's entries (a long tab scrolled to its end) stays empty.
  return FForm->Entry(tab, index) ? index : -1;
}

void TMarn_WedImage::Draw() {
  const int32_t tab = FForm->CurrentTab();
  const int32_t index = EntryIndex();
  const TMarn_GiftEntry* e = FForm->Entry(tab, index);
  // The entry is looked up again on each draw, so scrolling, changing tabs or choosing an item
  // needs no update of the cells. A chosen entry is no longer kFree and vanishes from the grid
  // until its gift is returned. The empty mark set here also makes LeftButtonUp ignore the cell.
  if (!e || e->Availability != TMarn_GiftEntry::kFree || !FForm->IsGiftable(tab, index)) {
    SetEmpty(true);
    return;
  }
  Picture = e->ItemId;
  SetEmpty(false);
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e->ItemId, true);
  FHover.ShowWhenDue(e->ItemId, static_cast<uint16_t>(e->Value), e->Byte, o.X + Left, o.Y + Top);
}

void TMarn_WedImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // Read before the base call, which ends the drag. That call must also come before CellChosen,
  // because it can run OnDrop, and CellDropped then notes the slot that CellChosen uses.
  const bool pressedHere = Dragging != 0;
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  if (pressedHere && !Empty) FForm->CellChosen(*this);
}

TMarn_WedGiftImage::TMarn_WedGiftImage(TMarn_WedGift* AForm) : TMarn_HoverCell(AForm), FForm(AForm) {}

void TMarn_WedGiftImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  if (Filled()) FForm->ReturnGift(*this);
}

void TMarn_WedGiftImage::Draw() {
  if (!Filled()) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, FItemId, true);
  FHover.ShowWhenDue(FItemId, static_cast<uint16_t>(FValue), FByte, o.X + Left, o.Y + Top);
}

// The zero item id is what makes Filled() false. The other fields are zeroed too because SlotBytes
// sends all three slots, filled or not.
void TMarn_WedGiftImage::Clear() {
  FItemId = 0;
  FValue = 0;
  FByte = 0;
  FTab = 0;
  SetEmpty(true);
}

// -- The window ------------------------------------------------------------------------

TMarn_WedGift::TMarn_WedGift() {
  Visible = 0;
  SetBounds(210, 25, 567, 448);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(IsSimplifiedChinese(false) ? "mag001s" : "mag001");
  for (int32_t tab = 1; tab <= 4; ++tab) {
    auto* button = MakeChild<Tvr_TabButton>(this);
    button->Id = tab;
    button->Picture = canvas.PictureId(TabPicture(tab));
    // Tabs are 56 pixels wide but only 50 apart, so neighbours overlap by 6 pixels; Paint draws
    // the current one last for this reason.
    button->SetBounds(18 + 50 * tab, 160, 56, 20);
    button->OnClick = [this] { SelectTab(); };
    FTabButtons[static_cast<size_t>(tab - 1)] = button;
  }
  // The form's own Id doubles as the current tab number, which CurrentTab returns. It has to stay
  // within 1..4 for the grid to show anything.
  Id = 1;
  for (Tvr_TabButton* button : FTabButtons) button->SetSelected(button->Id == Id ? 1 : 0);
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      auto* cell = new TMarn_WedImage(this, c, r);
      cell->SetBounds(70 + kCellPitch * c, 184 + kCellPitch * r, kCellPixels, kCellPixels);
      cell->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { CellDropped(Source, Target); };
      FCells[static_cast<size_t>(r * kColumns + c)] = cell;
    }
  constexpr int32_t kSlotX[3] = {94, 162, 230};
  for (size_t m = 0; m < 3; ++m) {
    auto* slot = new TMarn_WedGiftImage(this);
    // Slot ids start at 1, while PutGift and FDropSlot count from 0; CellDropped subtracts the
    // difference.
    slot->Id = static_cast<int32_t>(m) + 1;
    slot->SetBounds(kSlotX[m], 103, kCellPixels, kCellPixels);
    FGiftSlots[m] = slot;
  }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(271, 180);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(112, 363, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(208, 363, 48, 20);
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TMarn_WedGift::~TMarn_WedGift() {
  // The global is cleared only if it still points here, so destroying an old window cannot drop a
  // newer one.
  if (vr_WedGift == this) vr_WedGift = nullptr;
}

void TMarn_WedGift::ShowGifts(int32_t Mode, const std::string& Payload) {
  FMode = Mode;
  // Cleared in both modes, so gifts missing from the payload count as item id 0 when OkClick
  // compares.
  FOrigGifts.fill(TGift{});
  if (Mode == 2) {
    TPayloadReader r(Payload);
    for (TGift& gift : FOrigGifts) {
      // Stops at the first incomplete record and keeps the ones before it. A payload of 12 bytes
      // gives two gifts, and the 2 bytes left over are logged below.
      if (!r.Has(kGiftRecordSize)) break;
      gift.ItemId = r.UInt16();
      gift.Value = r.Int16();
      gift.Byte = r.Byte();
    }
    if (!r.AtEnd() && r.Left() < kGiftRecordSize) WriteErrorLog("wedding gifts: a gift record is cut short");
  }
  // BuildTabs sets the entry counts and resets the top rows; UpdateScrollRanges works from both,
  // so it must come second.
  BuildTabs();
  UpdateScrollRanges();
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// -- Tabs -----------------------------------------------------------------------------

bool TMarn_WedGift::IsGiftKindOfTab1(uint8_t Kind) {
  return Kind < 10;
}
bool TMarn_WedGift::IsGiftKindOfTab2(uint8_t Kind) {
  return Kind >= 10 && Kind <= 17;
}
bool TMarn_WedGift::IsGiftKindOfTab3(uint8_t Kind) {
  return (Kind >= 18 && Kind <= 33) || (Kind >= 35 && Kind <= 39);
}
bool TMarn_WedGift::IsGiftKindOfTab4(uint8_t Kind) {
  return Kind == 34;
}

// The four ranges do not overlap, so the order of the tests does not matter. Kind 34 is cut out of
// tab 3 and has tab 4 to itself; kinds from 40 up give 0.
int32_t TMarn_WedGift::GiftTabOfKind(uint8_t Kind) {
  if (IsGiftKindOfTab1(Kind)) return 1;
  if (IsGiftKindOfTab2(Kind)) return 2;
  if (IsGiftKindOfTab3(Kind)) return 3;
  if (IsGiftKindOfTab4(Kind)) return 4;
  return 0;
}

// Makes room in the tabs for gifts already set, on top of what the bags hold. The order matters:
// the counts limit what LoadBags copies, and LoadBags wipes the tabs, so the extra items can only
// be added after it.
void TMarn_WedGift::BuildTabs() {
  std::array<int32_t, 3> giftTabs{};
  std::array<int32_t, 4> extra{};
  for (size_t m = 0; m < FOrigGifts.size(); ++m) {
    if (FOrigGifts[m].ItemId == 0) continue;
    giftTabs[m] = GiftTabOfKind(ItemRecordOfId(FOrigGifts[m].ItemId).Kind);
    if (giftTabs[m] != 0) ++extra[static_cast<size_t>(giftTabs[m] - 1)];
  }
  for (size_t t = 0; t < 4; ++t) {
    // A bag with 42 used positions and two set gifts of its kind gives a tab of 44 entries:
    // LoadBags fills up to 42 and the gifts have room behind them. Without an own character the
    // bag counts as empty.
    const int32_t bag = vr_Role1 ? vr_Role1->FBags[t].UsedLength : 0;
    // A tab holds 310 entries: further bag entries are not offered.
    FTabCounts[t] = static_cast<uint16_t>(std::min(bag + extra[t], kTabEntries));
  }
  LoadBags();
  for (size_t m = 0; m < giftTabs.size(); ++m)
    if (giftTabs[m] != 0) AddExtraItem(static_cast<int32_t>(m), giftTabs[m]);
}

void TMarn_WedGift::LoadBags() {
  for (auto& tab : FTabEntries) tab.fill(TMarn_GiftEntry{});
  FTopRows.fill(0);
  if (!vr_Role1) return;
  for (size_t t = 0; t < 4; ++t) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[t];
    const int32_t n = std::min<int32_t>(bag.UsedLength, FTabCounts[t]);
    for (int32_t i = 0; i < n; ++i) {
      const BagEntry& b = bag.Entries[static_cast<size_t>(i)];
      // A hole in the bag stays an empty entry, so an entry's index equals its bag position.
      // AddExtraItem may later fill such a hole.
      if (b.ItemId == 0) continue;
      TMarn_GiftEntry& e = FTabEntries[t][static_cast<size_t>(i)];
      e.ItemId = b.ItemId;
      e.Value = static_cast<int16_t>(b.Value);
      e.Byte = b.Durability;
      e.State = b.State;
      // Entries in another state are still copied, to keep the positions, but the grid leaves them
      // blank.
      e.Availability = b.State == 0 || b.State == 128 ? TMarn_GiftEntry::kFree : TMarn_GiftEntry::kNotFree;
    }
  }
}

// Places a gift set earlier in the first empty entry of its tab and then in its slot through
// PutGift. The entry is needed so that ReturnGift has something to free when the gift is taken off
// again.
void TMarn_WedGift::AddExtraItem(int32_t Gift, int32_t Tab) {
  const TGift& gift = FOrigGifts[static_cast<size_t>(Gift)];
  for (int32_t i = 0; i < FTabCounts[static_cast<size_t>(Tab - 1)]; ++i) {
    TMarn_GiftEntry* e = Entry(Tab, i);
    if (e->ItemId != 0) continue;
    *e = TMarn_GiftEntry{gift.ItemId, gift.Value, gift.Byte, 0, TMarn_GiftEntry::kFree};
    PutGift(Gift, Tab, i);
    return;
  }
  // Reached when the tab is at its limit of 310 entries and none of them is empty.
  WriteErrorLog("wedding gifts: no room in tab " + std::to_string(Tab) + " for a gift already set");
}

// The bound is the tab's current count, not the array size. Callers rely on the null result:
// ReturnGift ends its loop on it and EntryIndex turns it into -1.
TMarn_GiftEntry* TMarn_WedGift::Entry(int32_t Tab, int32_t Index) {
  if (Tab < 1 || Tab > 4 || Index < 0 || Index >= FTabCounts[static_cast<size_t>(Tab - 1)]) return nullptr;
  return &FTabEntries[static_cast<size_t>(Tab - 1)][static_cast<size_t>(Index)];
}

const TMarn_GiftEntry* TMarn_WedGift::Entry(int32_t Tab, int32_t Index) const {
  return const_cast<TMarn_WedGift*>(this)->Entry(Tab, Index);
}

bool TMarn_WedGift::IsGiftable(int32_t Tab, int32_t Index) const {
  const TMarn_GiftEntry* e = Entry(Tab, Index);
  return e && IsOfferableBagEntry(Tab, e->ItemId, e->State);
}

// Expects Id to hold the new tab already. Each tab keeps its own top row, so the scroll bar
// returns to where that tab was left.
void TMarn_WedGift::SelectTab() {
  for (Tvr_TabButton* button : FTabButtons) button->SetSelected(button->Id == Id ? 1 : 0);
  UpdateScrollRanges();
}

void TMarn_WedGift::UpdateScrollRanges() {
  for (size_t t = 0; t < 4; ++t) {
    // Rounds the rows up and allows scrolling until the last one is on top: 42 entries make 46 / 5
    // = 9 rows, so the highest top row is 8. An empty tab would give -1, which the max turns into
    // 0.
    FMaxTopRows[t] = std::max(0, (FTabCounts[t] + 4) / kColumns - 1);
    FTopRows[t] = std::clamp(FTopRows[t], 0, FMaxTopRows[t]);
  }
  const int32_t tab = CurrentTab();
  if (tab < 1 || tab > 4) return;
  const size_t t = static_cast<size_t>(tab - 1);
  FScrollBar->SetRange(0, FMaxTopRows[t], FTopRows[t]);
  FScrollBar->UpdateThumb();
}

void TMarn_WedGift::ScrollChanged() {
  const int32_t tab = CurrentTab();
  if (tab < 1 || tab > 4) return;
  const size_t t = static_cast<size_t>(tab - 1);
  FTopRows[t] = std::clamp(FScrollBar->Position, 0, FMaxTopRows[t]);
}

// -- Gifts ------------------------------------------------------------------------------

bool TMarn_WedGift::IsRefusedPrize(int32_t Tab, uint16_t ItemId) {
  const uint8_t cls = ItemRecordOfId(ItemId).TradeClass;
  if (std::find(std::begin(kRefusedClasses), std::end(kRefusedClasses), cls) != std::end(kRefusedClasses)) return true;
  if (IsPrizeTableItem(ItemId)) return true;
  for (const TIdRange& r : kRefusedIds)
    if (ItemId >= r.First && ItemId <= r.Last) return true;
  // The invitation card is refused by id in tab 3 only; the tests above apply to all tabs.
  return Tab == 3 && ItemId == kInvitationCard;
}

void TMarn_WedGift::PutGift(int32_t Slot, int32_t Tab, int32_t Index) {
  if (Slot < 0 || Slot > 2) return;
  TMarn_WedGiftImage& slot = *FGiftSlots[static_cast<size_t>(Slot)];
  TMarn_GiftEntry* e = Entry(Tab, Index);
  // A filled slot is never overwritten; its gift has to be returned first.
  if (slot.Filled() || !e) return;
  // Refused before anything changes, so the slot stays empty and the entry stays free.
  if (IsRefusedPrize(Tab, e->ItemId)) return Notice(GBK("此物品不能当奖品"));
  slot.FItemId = e->ItemId;
  slot.FValue = e->Value;
  slot.FByte = e->Byte;
  // The slot stores copies and the tab, but not the entry's index, so ReturnGift has to search
  // that tab for a match.
  slot.FTab = static_cast<uint8_t>(Tab);
  slot.Picture = e->ItemId;
  slot.SetEmpty(false);
  e->Availability = TMarn_GiftEntry::kChosen;
}

void TMarn_WedGift::ReturnGift(TMarn_WedGiftImage& Slot) {
  const int32_t tab = Slot.FTab;
  for (int32_t i = 0; Entry(tab, i); ++i) {
    TMarn_GiftEntry& e = *Entry(tab, i);
    // Several chosen entries can match when the items are identical. Freeing the first is enough,
    // since they differ only in position.
    if (e.Availability == TMarn_GiftEntry::kChosen && e.ItemId == Slot.FItemId && e.Value == Slot.FValue &&
        e.Byte == Slot.FByte) {
      e.Availability = TMarn_GiftEntry::kFree;
      break;
    }
  }
  Slot.Clear();
}

void TMarn_WedGift::CellDropped(Tvr_GrBasic*, void* Target) {
  auto* slot = dynamic_cast<TMarn_WedGiftImage*>(Tvr_GrBasic::FromObject(Target));
  // Only slots of this window count. A drop elsewhere leaves FDropSlot at kNoSlot, which
  // CellChosen treats like a plain click.
  if (slot && slot->FForm == this) FDropSlot = static_cast<uint8_t>(slot->Id - 1);
}

// Uses the slot noted by the drop, otherwise the first empty one. With all three slots filled and
// no drop target, slot stays -1 and nothing happens.
void TMarn_WedGift::CellChosen(TMarn_WedImage& Cell) {
  const int32_t index = Cell.EntryIndex();
  int32_t slot = FDropSlot;
  // Reset at once, so that a later plain click does not go to the slot of an earlier drop.
  FDropSlot = kNoSlot;
  if (slot == kNoSlot) {
    slot = -1;
    for (size_t m = 0; m < FGiftSlots.size() && slot < 0; ++m)
      if (!FGiftSlots[m]->Filled()) slot = static_cast<int32_t>(m);
  }
  if (slot >= 0 && index >= 0) PutGift(slot, CurrentTab(), index);
}

bool TMarn_WedGift::AllSlotsEmpty() const {
  return std::none_of(FGiftSlots.begin(), FGiftSlots.end(), [](const TMarn_WedGiftImage* s) { return s->Filled(); });
}

// The result is 15 bytes in slot order; an empty slot contributes five zero bytes.
std::string TMarn_WedGift::SlotBytes() const {
  std::string out;
  for (const TMarn_WedGiftImage* s : FGiftSlots) out += GiftBytes(s->FItemId, s->FValue, s->FByte);
  return out;
}

void TMarn_WedGift::Send(uint8_t SubCode) {
  SendMarriage(SubCode, SlotBytes());
}

void TMarn_WedGift::AskNoGifts() {
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("确定结婚当天不送任何礼品给来宾？"), [](bool Ok, int32_t) {
    // The answer comes later, when the window may be gone, so the callback looks it up through the
    // global instead of capturing this.
    TMarn_WedGift* window = vr_WedGift;
    if (!window) return;
    if (Ok) {
      window->Send(3);
      window->Close();
    } else {
      // The question took over the modality; after a no, the gift window takes it back so that the
      // couple can go on choosing.
      TakeModality(*window);
    }
  });
}

void TMarn_WedGift::OkClick() {
  // An empty choice goes through the question in either mode, and its yes sends sub-code 3.
  if (AllSlotsEmpty()) return AskNoGifts();
  if (FMode == 1) {
    Send(3);
  } else {
    // The gifts as a multiset: a changed order is no change.
    std::vector<uint16_t> left;
    // Empty slots take part as id 0, so both sides always hold three ids. Gifts {500, 0, 0}
    // against slots {0, 500, 0} leave nothing and nothing is sent; against {500, 501, 0} one 0 is
    // left, so the change is sent.
    for (const TGift& g : FOrigGifts) left.push_back(g.ItemId);
    for (const TMarn_WedGiftImage* s : FGiftSlots) {
      const auto it = std::find(left.begin(), left.end(), s->FItemId);
      if (it != left.end()) left.erase(it);
    }
    if (!left.empty()) Send(8);
  }
  Close();
}

void TMarn_WedGift::CancelClick() {
  // In mode 2 cancelling sends nothing, even when the slots were emptied.
  if (FMode == 1 && AllSlotsEmpty()) return AskNoGifts();
  Close();
}

void TMarn_WedGift::Close() {
  if (FMode == 1)
    Notice(GBK("收到") + std::to_string(kInvitationCards) + GBK("封喜帖，可以利用「寄喜帖」指令发给亲朋好友"));
  // Cleared before CloseForm, so code that looks at the global no longer finds a window that is
  // closing.
  if (vr_WedGift == this) vr_WedGift = nullptr;
  CloseForm(*this);
}

// -- Drawing ------------------------------------------------------------------------------

void TMarn_WedGift::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TMarn_WedGift::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The background goes first, since the children are painted over it.
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The current tab lies over the others.
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab->Id != Id) tab->Paint(Manager);
  for (Tvr_TabButton* tab : FTabButtons)
    if (tab->Id == Id) tab->Paint(Manager);
  for (TMarn_WedImage* cell : FCells) cell->Paint(Manager);
  for (TMarn_WedGiftImage* slot : FGiftSlots) slot->Paint(Manager);
  FScrollBar->Paint(Manager);
  FOkButton->Paint(Manager);
  FCancelButton->Paint(Manager);
}

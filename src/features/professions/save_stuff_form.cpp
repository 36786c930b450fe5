// The box storage window and its porter mode: the bag view of 5 x 4 item
// cells over four tabs, the item checks, the fee query and quote, the
// quantity and fee confirmations and the store and porter requests.
#include "features/professions/save_stuff_form.h"

#include <algorithm>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/items/activated_items.h"
#include "features/economy/items/trade_rules.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace save_stuff_detail {

constexpr uint32_t kTooltipDelayMs = 400;
constexpr uint8_t kBeltState = 20;
constexpr uint16_t kWaistPack = 40943;
constexpr uint8_t kUnstorableKind = 10;
// Money the player must still have after paying for a porter's load.
constexpr int64_t kPorterMoneyLeft = 1000;

void StoreNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string StoreItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

std::string StoreWord(int32_t V) {
  return Tvr_MsgSender::PackWord(V);
}

// Without a role the money is 0, so a positive cost is refused. The signed 64-bit type lets
// StoreConfirmed subtract a cost without wrapping.
int64_t OwnMoney() {
  return vr_Role1 ? static_cast<int64_t>(vr_Role1->FMoney) : 0;
}

}  // namespace save_stuff_detail

using namespace save_stuff_detail;

// -- Cells ---------------------------------------------------------------------------------

Ttolv_ItemImageForStrongBox::Ttolv_ItemImageForStrongBox(Tvr_GrBasic* AParent, Ttolv_SaveStuffForm* Owner,
                                                         int32_t Column, int32_t Row)
    : Tvr_Image(AParent), FOwner(Owner), FColumn(Column), FRow(Row) {
  // Cells stand 40 pixels apart: column 4, row 3 lies at (239, 282).
  SetBounds(79 + 40 * Column, 162 + 40 * Row, kItemIconPixels, kItemIconPixels);
}

void Ttolv_ItemImageForStrongBox::Draw() {
  // The entry is looked up again through the owner on each draw, so a change of tab, scroll row or
  // bag content shows without a refresh of the cells.
  const BagEntry* e = FOwner->EntryOf(*this);
  const int32_t index = FOwner->EntryIndexOf(*this);
  if (!e || e->ItemId == 0 || !vr_Role1 || !vr_Role1->IsBagEntryUsable(FOwner->FTab, index)) {
    SetEmpty(true);
    return;
  }
  SetEmpty(false);
  Picture = e->ItemId;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e->ItemId, true);
  if (FHover && vr_NowTime - FHoverTick > kTooltipDelayMs) {
    // Cleared so that the tooltip is requested once and not again on each later draw.
    FHover = 0;
    if (vr_ItemInfoForm)
      vr_ItemInfoForm->ShowItem(e->ItemId, e->Value, e->Durability, o.X + Left + 18, o.Y + Top + 18, -1);
  }
}

void Ttolv_ItemImageForStrongBox::MouseEnter() {
  Tvr_Image::MouseEnter();
  // A repeated enter keeps the first tick, so it does not restart the tooltip delay.
  if (FHover) return;
  FHover = 1;
  FHoverTick = vr_NowTime;
}

void Ttolv_ItemImageForStrongBox::MouseLeave() {
  Tvr_Image::MouseLeave();
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

void Ttolv_ItemImageForStrongBox::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  FOwner->CellLeftPress(*this, Shift, X, Y);
}

void Ttolv_ItemImageForStrongBox::RightButtonDown(TShiftState, int32_t, int32_t) {
  FOwner->CellRightPress(*this);
}

// -- The window ----------------------------------------------------------------------------

Ttolv_SaveStuffForm::Ttolv_SaveStuffForm() {
  SetBounds(150, 30, 625, 414);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("frm004");
  const bool simplified = IsSimplifiedChinese(false);
  // Tab ids count from 1 like FTab, while the arrays count from 0. The buttons are 56 wide but 50
  // apart, so neighbours overlap by 6 pixels.
  for (int32_t t = 0; t < kTabs; ++t) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = t + 1;
    const std::string name = "tab00" + std::to_string(t + 1) + (simplified ? "s" : "");
    tab->Picture = c.PictureId(name);
    tab->SetBounds(76 + 50 * t, 139, 56, 20);
    tab->OnClick = [this] {
      FTab = std::clamp(Id, 1, kTabs);
      SwitchTab();
    };
    FTabs[static_cast<size_t>(t)] = tab;
  }
  // Cells are stored row by row: row 2, column 3 is FCells[13].
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col)
      FCells[static_cast<size_t>(r * kColumns + col)] = MakeChild<Ttolv_ItemImageForStrongBox>(this, this, col, r);
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(280, 159);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(440, 65, 16, 16);
  close->OnClick = [this] { Close(); };
  FTabs[0]->SetSelected(1);
  // Must come after the scroll bar is made, since UpdateScroll uses FScrollBar without a null
  // check.
  UpdateScroll();
}

Ttolv_SaveStuffForm::~Ttolv_SaveStuffForm() {
  if (vr_SaveStuffForm == this) vr_SaveStuffForm = nullptr;
}

void Ttolv_SaveStuffForm::ShowModal(int32_t Mode) {
  ShowProfessionModal(this);
  FMode = static_cast<uint8_t>(Mode);
}

// A true result means that vr_HighLevelSkill is set, which is why callers use it without a null
// check after this test.
bool Ttolv_SaveStuffForm::PorterMode() const {
  return FMode == 1 && vr_HighLevelSkill && vr_HighLevelSkill->FPorterViaBank != 0;
}

void Ttolv_SaveStuffForm::SwitchTab() {
  for (int32_t t = 0; t < kTabs; ++t) FTabs[static_cast<size_t>(t)]->SetSelected(t + 1 == FTab ? 1 : 0);
  UpdateScroll();
}

// Works out the last used row of each tab, rounding up: 23 entries give (23 + 4) / 5 - 1 = 4, and
// an empty bag or no role gives 0. A stored scroll row is lowered when its bag has shrunk. Only
// the current tab's values go to the scroll bar.
void Ttolv_SaveStuffForm::UpdateScroll() {
  for (int32_t t = 0; t < kTabs; ++t) {
    const int32_t entries = vr_Role1 ? vr_Role1->FBags[static_cast<size_t>(t)].UsedLength : 0;
    const auto i = static_cast<size_t>(t);
    FHighestRow[i] = std::max(0, (entries + kColumns - 1) / kColumns - 1);
    FScrollRow[i] = std::min(FScrollRow[i], FHighestRow[i]);
  }
  const auto cur = static_cast<size_t>(FTab - 1);
  FScrollBar->SetRange(0, FHighestRow[cur], FScrollRow[cur]);
  FScrollBar->UpdateThumb();
}

void Ttolv_SaveStuffForm::ScrollChanged() {
  FScrollRow[static_cast<size_t>(FTab - 1)] = FScrollBar->Position;
}

// With scroll row 3, the cell at row 1, column 2 shows entry (3 + 1) * 5 + 2 = 22.
int32_t Ttolv_SaveStuffForm::EntryIndexOf(const Ttolv_ItemImageForStrongBox& Cell) const {
  return (FScrollRow[static_cast<size_t>(FTab - 1)] + Cell.FRow) * kColumns + Cell.FColumn;
}

// Scrolling can move the lower cells past the end of the bag, hence the bounds test. The pointer
// leads into the role's own bag and is not a copy.
const BagEntry* Ttolv_SaveStuffForm::EntryOf(const Ttolv_ItemImageForStrongBox& Cell) const {
  const int32_t i = EntryIndexOf(Cell);
  if (!vr_Role1 || i < 0 || i >= Tvr_Role::kBagEntries) return nullptr;
  return &vr_Role1->FBags[static_cast<size_t>(FTab - 1)].Entries[static_cast<size_t>(i)];
}

// The checks stop at the first refusal, so the player sees one notice at most. The waist pack is
// refused here only while something is still in it.
bool Ttolv_SaveStuffForm::ItemStorable(uint16_t ItemId) {
  if (vr_GameSet && vr_GameSet->IsUnstorableItem(false, ItemId)) {
    StoreNotice(GBK("此物品不可储存"));
    return false;
  }
  if (ItemId == kWaistPack && vr_Role1 && vr_Role1->WaistPackInUse()) {
    StoreNotice(GBK("请先卸下霹雳腰包上的东西"));
    return false;
  }
  if (ItemRecordOfId(ItemId).TradeClass == kUnstorableKind || !CanTradeItem(ItemId, 1)) {
    StoreNotice(GBK("此物品不可储存"));
    return false;
  }
  return true;
}

// Copies the entry into FChosen, so the later steps do not depend on the cell or the scroll row.
// The fee stays 0 until FeeQuoted sets it. The belt test drops the top bit of State, so 20 and 148
// both count as on the belt. On false, FChosen keeps its earlier content.
bool Ttolv_SaveStuffForm::ChooseEntry(const Ttolv_ItemImageForStrongBox& Cell, bool WithName) {
  const BagEntry* e = EntryOf(Cell);
  if (!e || e->ItemId == 0 || (e->State & 0x7F) == kBeltState) return false;
  FChosen =
      Rtolv_SavingStuff{e->ItemId, e->Value, e->Durability, 0, 0, WithName ? StoreItemName(e->ItemId) : std::string()};
  return true;
}

void Ttolv_SaveStuffForm::CellLeftPress(Ttolv_ItemImageForStrongBox& Cell, TShiftState Shift, int32_t X, int32_t Y) {
  if (PorterMode()) {
    const auto& items = vr_HighLevelSkill->FPorterItems;
    // With all three porter slots taken the press ends here, before a drag or a fee query starts.
    if (std::all_of(items.begin(), items.end(), [](const auto& p) { return p.ItemId != 0; }))
      return StoreNotice(GBK("脚夫要送物品已超过上限3个物品"));
  }
  // The drag begins before the checks below, so a refusal there stops the fee query but not the
  // drag.
  Cell.StartDrag(Shift, X, Y);
  Cell.FHover = 0;
  const BagEntry* e = EntryOf(Cell);
  if (!e || e->ItemId == 0 || (e->State & 0x7F) == kBeltState) return;
  if (RefuseActivatedItem(e->ItemId, e->Value, e->Durability)) return;
  if (!ChooseEntry(Cell, false) || !ItemStorable(FChosen.ItemId)) return;
  // Porter loads go in whole batches of 50: 120 becomes 100, while 50 or less is left as it is.
  if (PorterMode() && FRemembered > kPorterBatch) FRemembered -= FRemembered % kPorterBatch;
  // FeeQuoted and StoreConfirmed read this to tell a single entry from a typed quantity, so it is
  // set before the query goes out.
  StorePickByLeft = 1;
  if (vr_MsgSender) vr_MsgSender->SendCmd153_39(FChosen.ItemId, FChosen.Value, FChosen.Byte);
}

void Ttolv_SaveStuffForm::CellRightPress(Ttolv_ItemImageForStrongBox& Cell) {
  if (PorterMode()) return;
  Cell.FHover = 0;
  if (!ChooseEntry(Cell, false) || !ItemStorable(FChosen.ItemId)) return;
  StorePickByLeft = 0;
  // A new item's query starts from 200: a lower byte of an earlier item
  // does not belong in this one's fee query.
  FLowestByte = 200;
  // CountGroups lowers FLowestByte while it counts, so it has to run between the reset above and
  // the query below.
  FRemembered = CountGroups(FChosen.ItemId, FTab);
  if (vr_MsgSender) vr_MsgSender->SendCmd153_39(FChosen.ItemId, FChosen.Value, FLowestByte);
}

// Rebuilds FGroups, which GroupEntries later turns into records. Three matching entries with bytes
// 10, 10 and 30 give two groups, with quantities 2 and 1, and a result of 3; FLowestByte drops
// from 200 to 10. An entry counts as one, whatever its Value.
int32_t Ttolv_SaveStuffForm::CountGroups(uint16_t ItemId, int32_t Tab) {
  FGroups.clear();
  if (!vr_Role1 || Tab < 1 || Tab > kTabs) return 0;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(Tab - 1)];
  const int32_t used = std::clamp(bag.UsedLength, 0, Tvr_Role::kBagEntries);
  int32_t total = 0;
  for (int32_t i = 0; i < used; ++i) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
    if (e.ItemId == 0 || e.ItemId != ItemId) continue;
    FLowestByte = std::min(FLowestByte, e.Durability);
    auto g = std::find_if(FGroups.begin(), FGroups.end(),
                          [&e](const Rtolv_SavingStuff& s) { return s.Byte == e.Durability; });
    if (g == FGroups.end()) {
      // At the group limit an entry with a new byte is left out of the total as well, so the total
      // stays the sum of the group quantities.
      if (FGroups.size() == kGroups) continue;
      FGroups.push_back(Rtolv_SavingStuff{e.ItemId, e.Value, e.Durability, 0, 0, {}});
      g = FGroups.end() - 1;
    }
    ++g->Quantity;
    ++total;
  }
  return total;
}

// The reply to the fee query continues in one of three ways. A porter's load is confirmed with
// FRemembered as its quantity, a left pick with quantity 1, and a right pick first asks for a
// number, which goes through QuantityEntered.
void Ttolv_SaveStuffForm::FeeQuoted(uint16_t ItemId, int32_t Fee) {
  FChosen.Fee = Fee;
  FChosen.Name = StoreItemName(ItemId);
  const std::string& name = FChosen.Name;
  // The answer finds the window through the global and captures nothing, because the window may
  // have been closed before the player replies.
  auto answer = [](bool Ok, int32_t Tag) {
    if (vr_SaveStuffForm) vr_SaveStuffForm->StoreConfirmed(Ok, Tag);
  };
  if (PorterMode()) {
    if (vr_ConfirmForm) vr_ConfirmForm->Confirm(FRemembered, name + GBK("请问您愿意储存吗"), answer);
  } else if (StorePickByLeft != 0) {
    if (vr_ConfirmForm)
      vr_ConfirmForm->Confirm(
          1, name + " " + GBK("此物品储存的费用共要") + std::to_string(Fee) + GBK("元") + GBK("请问您愿意储存吗"),
          answer);
  } else if (vr_TextInputForm) {
    vr_TextInputForm->AskNumber(GBK("您将存入") + name + GBK("  请输入数量 1..") + std::to_string(FRemembered), 0,
                                [](bool Ok, int32_t N) {
                                  if (vr_SaveStuffForm) vr_SaveStuffForm->QuantityEntered(Ok, N);
                                });
  }
}

void Ttolv_SaveStuffForm::QuantityEntered(bool Ok, int32_t N) {
  // Modality returns to this window before the input is judged, so a cancelled or refused number
  // still leaves it in use.
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!Ok || N <= 0) return;
  if (N > FRemembered) return StoreNotice(GBK("您没有那么多 ") + FChosen.Name + GBK(" 请重新输入"));
  // Widened before multiplying, so a large quantity times the fee does not overflow 32 bits.
  const int64_t fee = static_cast<int64_t>(N) * FChosen.Fee;
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(
        N, FChosen.Name + " " + GBK("此物品储存的费用共要") + std::to_string(fee) + GBK("元") + GBK("请问您愿意储存吗"),
        [](bool Ok, int32_t Tag) {
          if (vr_SaveStuffForm) vr_SaveStuffForm->StoreConfirmed(Ok, Tag);
        });
}

// Takes Q from the groups in order until it is used up. With groups of 300 and 40 and Q 320, the
// records carry 255, 45 and 20. If the groups hold less than Q, the records cover only what they
// hold.
std::string Ttolv_SaveStuffForm::GroupEntries(int32_t Q) const {
  std::string entries;
  int32_t rest = Q;
  for (const Rtolv_SavingStuff& g : FGroups) {
    if (rest <= 0) break;
    if (g.ItemId == 0) continue;
    int32_t k = std::min<int32_t>(g.Quantity, rest);
    rest -= k;
    // One byte carries a record's quantity: larger amounts take several records.
    while (k > 0) {
      const int32_t part = std::min(k, 255);
      entries +=
          StoreWord(g.ItemId) + StoreWord(g.Value) + std::string{static_cast<char>(g.Byte), static_cast<char>(part)};
      k -= part;
    }
  }
  return entries;
}

// Q is the number given to the confirmation: 1 for a left pick, the typed quantity for a right
// pick and FRemembered for a porter's load.
void Ttolv_SaveStuffForm::StoreConfirmed(bool Ok, int32_t Q) {
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (!Ok) {
    // Once the first porter slot is filled, a refusal concerns just the item at hand: the job and
    // the window stay.
    if (skill && skill->FPorterItems[0].ItemId != 0) return;
    if (skill) {
      skill->EndPorterJob();
      if (skill->FPorterHired && vr_MsgSender) vr_MsgSender->SendCancelPorter();
    }
    StorePickByLeft = 0;
    return Free();
  }
  // Reads FChosen while the form surely exists; after Free below no member may be touched.
  const int64_t cost = static_cast<int64_t>(FChosen.Fee) * Q;
  if (OwnMoney() < cost) {
    // The porter's goods go with his job: a later hire starts empty.
    if (skill) skill->EndPorterJob();
    StorePickByLeft = 0;
    Free();
    StoreNotice(GBK("您的钱不够喔"));
    if (vr_MsgSender) vr_MsgSender->SendCancelPorter();
    return;
  }
  if (PorterMode()) {
    // At least 1000 must remain after the fee: with 1400 and a cost of 500, the 900 left are too
    // few.
    if (OwnMoney() - cost < kPorterMoneyLeft) {
      skill->EndPorterJob();
      StoreNotice(GBK("您的钱不够喔"));
      if (vr_MsgSender) vr_MsgSender->SendCancelPorter();
      return;
    }
    // A running job keeps a tick other than 0.
    skill->FPorterTick = vr_NowTime != 0 ? vr_NowTime : 1;
    // The item takes the first free slot. CellLeftPress refuses a pick when no slot is free, and
    // slot 0 later tells Close whether the job was set up.
    for (Ttolv_HighLevelSkill::TPorterEntry& p : skill->FPorterItems)
      if (p.ItemId == 0) {
        p = {FChosen.ItemId, FChosen.Value, FChosen.Byte};
        break;
      }
    if (FRemembered >= kPorterBatch && vr_MsgSender) {
      // The value 1 sends the load to the bank, another nonzero value to the box; PorterMode has
      // already ruled out 0.
      if (skill->FPorterViaBank == 1)
        vr_MsgSender->SendBankItem(0, TItemTriple{FChosen.ItemId, FChosen.Value, FChosen.Byte}, FRemembered);
      else
        vr_MsgSender->SendCmd153_37(StoreWord(FChosen.ItemId) + StoreWord(FChosen.Value) +
                                    std::string(1, static_cast<char>(FChosen.Byte)) + StoreWord(FRemembered));
      StoreNotice(GBK("脚夫正在帮你存放东西"));
    }
    // The window stays open so that the player can pick the next item for the porter.
    return;
  }
  std::string entries;
  // A left pick is one record of the chosen entry. A right pick is spread over the groups that
  // CountGroups built at the press.
  if (StorePickByLeft != 0)
    entries = StoreWord(FChosen.ItemId) + StoreWord(FChosen.Value) +
              std::string{static_cast<char>(FChosen.Byte), static_cast<char>(Q)};
  else
    entries = GroupEntries(Q);
  // Groups that yield no record lead to no request.
  if (!entries.empty() && vr_MsgSender) vr_MsgSender->SendCmd153_37(entries);
}

void Ttolv_SaveStuffForm::Close() {
  StorePickByLeft = 0;
  Free();
  // Free may already have deleted the form, so from here on only globals are used.
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (!skill || skill->FPorterViaBank == 0) return;
  // A filled slot 0 means the hire stands and the job goes on without the window; otherwise the
  // job is ended and the server is told.
  if (skill->FPorterItems[0].ItemId != 0) return StoreNotice(GBK("脚夫运送物品设定完成 雇用成功"));
  skill->EndPorterJob();
  if (vr_MsgSender) vr_MsgSender->SendCancelPorter();
  StoreNotice(GBK("脚夫运送物品尚未设定完成 雇用失败"));
}

// The global is emptied before this returns, so a fee or number answer that arrives later finds no
// window and does nothing.
void Ttolv_SaveStuffForm::Free() {
  CloseProfessionWindow(vr_SaveStuffForm, this);
}

void Ttolv_SaveStuffForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

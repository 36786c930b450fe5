// What the item transfer window's modes accept, ask and send: the building
// materials of the headquarters donation and their totals panel, the
// pairing kinds, the medicines of the medicine box and the school storage's
// amounts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "features/family/marn_item_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace {

// Building materials: wood, stone, steel, charcoal (the totals' order).
enum : int32_t { kWood, kStone, kSteel, kCharcoal };

// Material indexes FDonatedTotals directly; Worth is what one piece adds to that total.
struct TMaterialWorth {
  uint16_t ItemId;
  int32_t Material;
  int32_t Worth;
};

// The worths follow no formula (the third wood item has 15, the third stone item 16). AddDonation
// stops at the first match, so an id listed twice would count by its first row.
constexpr TMaterialWorth kMaterialWorths[] = {
    {44151, kWood, 60},      {44152, kWood, 30},     {44153, kWood, 15},      {44154, kWood, 8},
    {44155, kWood, 4},       {44156, kWood, 1},      {44001, kStone, 60},     {44002, kStone, 30},
    {44003, kStone, 16},     {44004, kStone, 8},     {44005, kStone, 4},      {44006, kStone, 2},
    {44007, kStone, 1},      {44008, kSteel, 60},    {44009, kSteel, 30},     {44010, kSteel, 16},
    {44011, kSteel, 8},      {44012, kSteel, 4},     {44013, kSteel, 2},      {44014, kSteel, 1},
    {44015, kSteel, 200},    {44016, kSteel, 100},   {44017, kSteel, 50},     {44018, kSteel, 25},
    {44019, kSteel, 13},     {44020, kSteel, 7},     {44021, kSteel, 4},      {44157, kCharcoal, 10},
    {44158, kCharcoal, 40},  {44159, kCharcoal, 80}, {44160, kCharcoal, 150}, {44161, kCharcoal, 300},
    {44168, kCharcoal, 300},
};

const std::string& MaterialName(size_t Material) {
  switch (Material) {
    case kWood:
      return GBK("木材");
    case kStone:
      return GBK("石头");
    case kSteel:
      return GBK("钢铁");
    default:
      return GBK("炭火");
  }
}

void ItemNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// An id without a record gives class 0, which neither refusal list below holds.
uint8_t TradeClassOf(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->TradeClass : 0;
}

// Classes that never sit on a transfer cell.
bool RefusedOnCell(uint16_t ItemId) {
  const uint8_t c = TradeClassOf(ItemId);
  return c == 4 || c == 5 || c == 8 || c == 9 || c == 12;
}

// Classes the amount questions refuse.
bool RefusedInAmount(uint16_t ItemId) {
  // Unlike the cell list, this one lets class 9 pass.
  const uint8_t c = TradeClassOf(ItemId);
  return c == 4 || c == 5 || c == 8 || c == 12;
}

std::string ItemName(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Name.str() : std::string();
}

int32_t OwnPoisonLevel() {
  return vr_Role1 ? vr_Role1->FBasicSkills[8].Level : 0;
}

std::string ItemBytes(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  return Tvr_MsgSender::PackWord(ItemId) + Tvr_MsgSender::PackWord(Value) + std::string(1, static_cast<char>(Byte));
}

// The callback holds a bare window pointer, so it is compared with vr_MarnItemForm before use.
// Without an input form Answer isn't called.
void AskAmount(TMarn_ItemForm* Form, const std::string& Prompt, void (TMarn_ItemForm::*Answer)(bool, int32_t)) {
  if (!vr_TextInputForm) return;
  // The window may close while the question is open: then nobody takes the
  // answer.
  vr_TextInputForm->AskNumber(Prompt, 0, [Form, Answer](bool Ok, int32_t N) {
    if (vr_MarnItemForm && vr_MarnItemForm == Form) (Form->*Answer)(Ok, N);
  });
}

}  // namespace

// The ranges include both ends: 40813 is a medicine item, 40814 isn't.
bool IsMedicineItem(uint16_t ItemId) {
  return (ItemId >= 40805 && ItemId <= 40813) || (ItemId >= 44213 && ItemId <= 44217) ||
         (ItemId >= 55004 && ItemId <= 55027) || (ItemId >= 55601 && ItemId <= 55605) ||
         (ItemId >= 55701 && ItemId <= 55717);
}

// Sorts by id range plus a record field: group 1 gives 1 or 3, group 2 gives 2 or 4. Both tests
// must hold, so item 31500 with HqClass 1 gives -1.
int32_t TMarn_ItemForm::PairingKind(int32_t Group, uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  if (!r) return -1;
  if (Group == 1) {
    if (ItemId >= 11001 && ItemId <= 19999 && r->HqClass == 1) return 1;
    if (ItemId >= 31001 && ItemId <= 34999 && r->HqClass == 2) return 3;
  } else if (Group == 2) {
    const bool withinPoison = r->NeedValue <= OwnPoisonLevel();
    if (ItemId >= 46001 && ItemId <= 46999 && withinPoison) return 2;
    if (ItemId >= 43001 && ItemId <= 43999 && withinPoison) return 4;
  }
  return -1;
}

// Tests the partner's cell, not the target: tabs 1 and 3 go on the first cell, 2 and 4 on the
// second. With an item of tab 4 on the second cell, tab 3 is allowed and tab 1 isn't.
bool TMarn_ItemForm::CanPair(uint8_t Tab) const {
  const TMarn_PutOnImage* first = PutOnCell(0, 0);
  const TMarn_PutOnImage* second = PutOnCell(0, 1);
  if (FMode != kPairingMode || !first || !second) return false;
  switch (Tab) {
    case 1:
      return !second->Filled() || second->FTab == 2;
    case 2:
      return !first->Filled() || first->FTab == 1;
    case 3:
      return !second->Filled() || second->FTab == 4;
    case 4:
      return !first->Filled() || first->FTab == 3;
    default:
      return false;
  }
}

// Sign 1 adds a piece and -1 takes it back: two pieces of 44001 raise stone by 120. Unlisted ids
// change nothing.
void TMarn_ItemForm::AddDonation(uint16_t ItemId, int32_t Sign) {
  for (const TMaterialWorth& m : kMaterialWorths)
    if (m.ItemId == ItemId) {
      FDonatedTotals[static_cast<size_t>(m.Material)] += static_cast<int64_t>(Sign) * m.Worth;
      return;
    }
}

// Each entry is one piece and must match the picked item in id, value and byte. Pieces on a cell
// or already given don't count.
int32_t TMarn_ItemForm::CountSelected(uint8_t Tab) const {
  int32_t n = 0;
  for (int32_t i = 0;; ++i) {
    const TMarn_ItemEntry* e = Entry(Tab, i);
    if (!e) return n;
    n += e->State == TMarn_ItemEntry::kAvailable && e->ItemId == FPickedItem.ItemId && e->Value == FPickedItem.Value &&
                 e->Byte == FPickedItem.Byte
             ? 1
             : 0;
  }
}

int32_t TMarn_ItemForm::CountChestCandidates() const {
  return CountSelected(4);
}

// The first Count available entries of the picked item in Tab become given;
// the number marked.
static int32_t MarkPicked(TMarn_ItemForm& Form, uint8_t Tab, int32_t Count, bool Donate) {
  int32_t marked = 0;
  // Stops at Count or at the end of the tab: asked for 10 with 3 matching pieces, it returns 3.
  for (int32_t i = 0; marked < Count; ++i) {
    TMarn_ItemEntry* e = Form.Entry(Tab, i);
    if (!e) break;
    if (e->State != TMarn_ItemEntry::kAvailable || e->ItemId != Form.FPickedItem.ItemId ||
        e->Value != Form.FPickedItem.Value || e->Byte != Form.FPickedItem.Byte)
      continue;
    e->State = TMarn_ItemEntry::kGiven;
    if (Donate) Form.AddDonation(e->ItemId, 1);
    ++marked;
  }
  return marked;
}

// Drops the number marked, so the caller has to limit Count first, as StoreToFactionAmount does.
void TMarn_ItemForm::MarkGiven(int32_t Count) {
  MarkPicked(*this, CurrentTab(), Count, false);
}

// Asks once per window, and not if FStoreArrived is set. The flag follows the sender test, so a
// missing sender doesn't use up the request.
void TMarn_ItemForm::AskChestContents() {
  if (FChestAsked || !vr_Role1 || vr_Role1->FStoreArrived || !vr_MsgSender) return;
  FChestAsked = true;
  vr_MsgSender->SendActivityCommand(151, std::string());
}

// The mode's rules are tested first; then the cell takes the item and the entry's state becomes
// put on, which keeps the same piece from being used twice.
void TMarn_ItemForm::PutOn(int32_t Row, int32_t Column, int32_t EntryIndex, uint8_t Tab) {
  TMarn_PutOnImage* cell = PutOnCell(Row, Column);
  TMarn_ItemEntry* e = Entry(Tab, EntryIndex);
  // A filled cell is never overwritten: its item would be lost to the list.
  if (!cell || cell->Filled() || !e || e->State != TMarn_ItemEntry::kAvailable) return;
  switch (FMode) {
    case kHqDonationMode: {
      const bool donatable = std::find(FDonatableIds.begin(), FDonatableIds.end(), e->ItemId) != FDonatableIds.end();
      if (Tab != 4 || !donatable || RefusedOnCell(e->ItemId)) {
        ItemNotice(GBK("此物品不能捐"));
        return;
      }
      break;
    }
    // Tests the class alone; which tabs go together is CanPair's rule.
    case kPairingMode:
      if (RefusedOnCell(e->ItemId)) {
        ItemNotice(GBK("此物品不能捐"));
        return;
      }
      break;
    case kMedicineMode:
      if (Tab != 4) return;
      if (RefusedOnCell(e->ItemId)) {
        ItemNotice(GBK("此物品不能捐"));
        return;
      }
      break;
    default:
      return;
  }
  cell->Fill(*e, Tab);
  e->State = TMarn_ItemEntry::kPutOn;
  // Counted when put on, so the totals panel shows it before sending and SendPutOn must not add it
  // again.
  if (FMode == kHqDonationMode) AddDonation(e->ItemId, 1);
}

// The answer methods receive just the number and read the item from FPickedItem, so it must not
// change while the question is open.
void TMarn_ItemForm::ListCellRightClick(TMarn_ItemImage& Cell) {
  const uint8_t tab = CurrentTab();
  if (!SelectEntry(tab, Cell.EntryIndex())) return;
  const uint16_t id = FPickedItem.ItemId;
  const std::string name = ItemName(id);
  switch (FMode) {
    case kHqDonationMode: {
      const bool donatable = std::find(FDonatableIds.begin(), FDonatableIds.end(), id) != FDonatableIds.end();
      if (!donatable || RefusedInAmount(id)) {
        ItemNotice(GBK("此物品不能捐"));
        return;
      }
      AskAmount(this, GBK("请输入要捐「") + name + GBK("」的数量"), &TMarn_ItemForm::DonateAmount);
      return;
    }
    case kMedicineMode: {
      if (RefusedInAmount(id)) {
        ItemNotice(GBK("此物品不能捐"));
        return;
      }
      const int32_t n = CountChestCandidates();
      AskAmount(this, GBK("请输入要存放「") + name + GBK("」的数量") + "(1.." + std::to_string(n) + ")",
                &TMarn_ItemForm::StoreMedicineAmount);
      return;
    }
    case kSchoolDepositMode: {
      if (vr_GameSet && vr_GameSet->IsUnstorableItem(true, id)) {
        ItemNotice(GBK("此物品不可储存"));
        return;
      }
      if (RefuseActivatedItem(id, FPickedItem.Value, FPickedItem.Byte)) return;
      const int32_t n = CountSelected(tab);
      // No materials are totalled in this mode, so slot 0 carries the upper limit to
      // StoreToFactionAmount.
      FDonatedTotals[0] = n;
      AskAmount(this, GBK("请输入要存放「") + name + GBK("」的数量") + "(1.." + std::to_string(n) + ")",
                &TMarn_ItemForm::StoreToFactionAmount);
      return;
    }
    default:
      return;
  }
}

void TMarn_ItemForm::DonateAmount(bool Ok, int32_t N) {
  if (!Ok || N < 1) return;
  // The count is sent in one byte: 255 is the highest that fits, and 256 would arrive as 0.
  if (N >= 256) {
    ItemNotice(GBK("数量过多"));
    return;
  }
  // The number marked is sent, not the number typed, so the request can't name more pieces than
  // the list had.
  const int32_t marked = MarkPicked(*this, 4, N, true);
  if (marked == 0 || !vr_MsgSender) return;
  vr_MsgSender->SendCommand147(
      14, 0,
      ItemBytes(FPickedItem.ItemId, FPickedItem.Value, FPickedItem.Byte) + std::string(1, static_cast<char>(marked)));
}

void TMarn_ItemForm::StoreMedicineAmount(bool Ok, int32_t N) {
  if (Ok && N >= 256) {
    ItemNotice(GBK("数量过多"));
  } else if (Ok && N >= 1) {
    // Pieces are matched by id, value and byte, but the request below names them by id and count
    // alone.
    const int32_t marked = MarkPicked(*this, 4, N, false);
    if (marked > 0 && vr_MsgSender) {
      AskChestContents();
      // The amount answer counts in one byte, the OK's list in 16 bits: the
      // server reads them so.
      vr_MsgSender->SendActivityCommand(
          152, Tvr_MsgSender::PackWord(FPickedItem.ItemId) + std::string(1, static_cast<char>(marked)));
    }
  }
  // Reached after a cancel, a refused number and a send alike, so the window is modal again after
  // the question.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TMarn_ItemForm::StoreToFactionAmount(bool Ok, int32_t N) {
  if (Ok) {
    // With a limit of 5 an answer of 9 becomes 5. Zero and negative answers fail the next test.
    if (N > FDonatedTotals[0]) N = static_cast<int32_t>(FDonatedTotals[0]);
    if (N > 0 && vr_MsgSender) {
      MarkGiven(N);
      // The count is a packed word here, so the byte limit of the other two answers doesn't apply.
      vr_MsgSender->SendSectCommand(
          17, ItemBytes(FPickedItem.ItemId, FPickedItem.Value, FPickedItem.Byte) + Tvr_MsgSender::PackWord(N));
    }
  }
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TMarn_ItemForm::SendPutOn() {
  // A difference of 999 still blocks and 1000 passes. The tick is stored after a real send, so a
  // press with empty cells doesn't start the wait.
  if (vr_NowTime - FLastSendTick <= 999 || !vr_MsgSender) return;
  switch (FMode) {
    case kHqDonationMode: {
      std::string data;
      for (TMarn_PutOnImage* cell : FPutOnCells) {
        if (!cell->Filled()) continue;
        data += ItemBytes(cell->FItemId, cell->FValue, cell->FByte);
        // The cell alone still knows which entry it came from, so this has to precede
        // ClearPutOnCells.
        SetPutOnEntryState(cell->FItemId, cell->FValue, cell->FByte, cell->FTab, TMarn_ItemEntry::kGiven);
      }
      if (data.empty()) return;
      vr_MsgSender->SendCommand147(2, 0, data);
      FLastSendTick = vr_NowTime;
      ClearPutOnCells();
      return;
    }
    case kPairingMode: {
      const TMarn_PutOnImage* first = PutOnCell(0, 0);
      const TMarn_PutOnImage* second = PutOnCell(0, 1);
      // Half a pair isn't sent, and the window stays open.
      if (!first->Filled() || !second->Filled()) return;
      vr_MsgSender->SendActivityCommand(2, ItemBytes(first->FItemId, first->FValue, first->FByte) +
                                               ItemBytes(second->FItemId, second->FValue, second->FByte));
      Close();
      return;
    }
    case kMedicineMode: {
      // Counted per item id, in the order of each id's first cell.
      std::vector<std::pair<uint16_t, int32_t>> counts;
      for (TMarn_PutOnImage* cell : FPutOnCells) {
        if (!cell->Filled()) continue;
        // Cells with 40805, 40806, 40805 give (40805, 2) and (40806, 1). Pieces of one id are
        // joined even if their value or byte differs.
        auto it =
            std::find_if(counts.begin(), counts.end(), [cell](const auto& c) { return c.first == cell->FItemId; });
        if (it == counts.end())
          counts.emplace_back(cell->FItemId, 1);
        else
          ++it->second;
        SetPutOnEntryState(cell->FItemId, cell->FValue, cell->FByte, cell->FTab, TMarn_ItemEntry::kGiven);
      }
      if (counts.empty()) return;
      std::string data;
      for (const auto& [id, n] : counts) data += Tvr_MsgSender::PackWord(id) + Tvr_MsgSender::PackWord(n);
      AskChestContents();
      vr_MsgSender->SendActivityCommand(152, data);
      FLastSendTick = vr_NowTime;
      ClearPutOnCells();
      return;
    }
    default:
      return;
  }
}

// The donation column includes pieces on cells that haven't been sent yet.
void TMarn_ItemForm::DrawTotals() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(0, Left + 100, Top + 45, 0, 0x07FF, 0, 300, 20, GBK("目前组织总坛物资总量"), true);
  canvas.DrawText(2, Left + 348, Top + 45, 0, 0x07FF, 0, 300, 24, GBK("组织情报"), true);
  canvas.DrawText(0, Left + 66, Top + 70, 0, 0x07FF, 0, 300, 20, GBK(" 种类       数量       捐量"), true);
  for (size_t m = 0; m < 4; ++m) {
    const int32_t y = Top + 90 + 20 * static_cast<int32_t>(m);
    canvas.DrawText(0, Left + 66, y, 0, 0xFFE0, 0, 32, 20, MaterialName(m), true);
    // Both numbers are right-aligned: they end at x 206 and 290.
    const std::string held = std::to_string(FHeldTotals[m]);
    const std::string donated = std::to_string(FDonatedTotals[m]);
    // Each digit is taken as 8 pixels wide: 1200 has four, so it starts at 206 - 32 = 174.
    canvas.DrawText(0, Left + 206 - 8 * static_cast<int32_t>(held.size()), y, 0, 0xFFFF, 0, 100, 20, held, true);
    canvas.DrawText(0, Left + 290 - 8 * static_cast<int32_t>(donated.size()), y, 0, 0xFFFF, 0, 100, 20, donated, true);
  }
}

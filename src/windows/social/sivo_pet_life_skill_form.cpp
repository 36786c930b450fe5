/*
 * Runs the window in which the player picks an errand for the pet, fills its list and sends it
 * off. Open and the two mode buttons clear the working lists and let SetupMode refill them for
 * FMode. A drop on a cell goes through ItemDropped to LeftDropped or RightDropped, which move
 * entries and keep load, money and sum in step. StartErrand packs the errand list, sends the
 * request and marks the errand on the pet. A finished StartErrand and Close both end in Forget,
 * which queues the window to be freed.
 */
#include "windows/social/sivo_pet_life_skill_form.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/tolv_search_fri_pop.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pet_errand {

// The pet's life skill (1..6) that each errand mode needs.
constexpr int32_t kModeSkill[Tsivo_PetLifeSkillForm::kModes] = {2, 1, 3, 4, 5, 6};
// The request kind of each mode.
constexpr uint8_t kModeRequest[Tsivo_PetLifeSkillForm::kModes] = {2, 1, 3, 4, 5, 6};
// The order in which the errand marks are looked at: buy, sell, deposit,
// repair, send, find (as modes).
constexpr int32_t kMarkOrder[Tsivo_PetLifeSkillForm::kModes] = {0, 1, 2, 3, 4, 5};

// Mode indexes the table unchecked, so it must be 0..5; StartErrand leaves early for larger
// values. The texts are built once, on the first call, and returned by reference.
const std::string& ErrandStartNotice(int32_t Mode) {
  static const std::string kTexts[Tsivo_PetLifeSkillForm::kModes] = {
      GBK("Q宝帮忙购买物品中...."), GBK("Q宝帮忙贩卖物品中...."), GBK("Q宝帮忙寄放物品中....."),
      GBK("Q宝帮忙修复物品中...."), GBK("Q宝帮忙送东西中...."),   GBK("Q宝帮忙寻人中....")};
  return kTexts[Mode];
}

Tqe_Pet* ErrandPet() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FPet ? own->FPet.get() : nullptr;
}

int32_t ErrandWeight(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Weight : 0;
}

// Price x Numerator / 10, to the nearest integer with halves to the even one.
int64_t ErrandTenthsHalfEven(int32_t Price, int64_t Numerator) {
  // The 64-bit product cannot overflow for the factors 7 and 11 used here. Price 5 x 11 gives 55:
  // quotient 5, remainder 5, a tie on an odd quotient, so 6. Price 15 x 11 gives 165: the quotient
  // 16 is even and stays.
  const int64_t n = int64_t{Price} * Numerator;
  int64_t q = n / 10;
  const int64_t r = n % 10;
  const int64_t twice = 2 * (r < 0 ? -r : r);
  if (twice > 10 || (twice == 10 && q % 2 != 0)) q += n < 0 ? -1 : 1;
  return q;
}

// The first free entry, rows in order and columns 0..2 within a row; false
// when every entry is taken.
template <class TColumns>
bool ErrandFirstFree(TColumns& Columns, size_t& Column, size_t& Row) {
  // Column and Row are written only on success, so callers must check the result before using
  // them.
  const size_t rows = Columns[0].size();
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < Columns.size(); ++c)
      if (Columns[c][r].ItemId == 0) {
        Column = c;
        Row = r;
        return true;
      }
  return false;
}

void ErrandSay(const std::string& Text) {
  vd::RaiseNotice(Text, 2);
}

Tvr_Button* ErrandButton(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

Tvr_ScrollBar* ErrandBar(Tvr_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* bar = MakeChild<Tvr_ScrollBar>(Parent);
  // The standard layout comes first, so that the bounds and thumb picture set after it are the
  // ones that stay.
  bar->ApplyStandardLayout(X, Y, 200);
  bar->SetBounds(X, Y, 26, 237);
  bar->ThumbPicture = WidgetCanvas().PictureId("seaf04");
  bar->SetRange(0, 28, 0);
  return bar;
}

}  // namespace pet_errand

// Open comes last because it sets the scroll bar ranges and, through SetupMode, the name field and
// the friend button, all of which must exist by then.
Tsivo_PetLifeSkillForm::Tsivo_PetLifeSkillForm() {
  using namespace pet_errand;
  SetBounds(130, 10, 469, 465);
  Picture = WidgetCanvas().PictureId("pad027");
  FModeLabels = WidgetCanvas().PictureId("pad026");
  FNameFrame = WidgetCanvas().PictureId("yes003");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(430, 36, 16, 20);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FStartButton = ErrandButton(this, "pad020", 110, 396, 77, 34);
  FStartButton->OnClick = [this] { StartErrand(); };
  FCancelButton = ErrandButton(this, "pad021", 312, 396, 77, 34);
  FCancelButton->OnClick = [this] { CancelClick(); };
  FPrevButton = ErrandButton(this, "arr201", 226, 150, 35, 20);
  FPrevButton->OnClick = [this] { PrevMode(); };
  FNextButton = ErrandButton(this, "arr202", 226, 176, 35, 20);
  FNextButton->OnClick = [this] { NextMode(); };
  FFriendButton = ErrandButton(this, "ivt005", 411, 67, 17, 20);
  FFriendButton->OnClick = [this] { FriendButtonClick(); };
  FNameEdit = MakeChild<Tvr_Editor>(this);
  FNameEdit->SetBounds(280, 61, 140, 32);
  FNameEdit->SetMaxLength(16);
  FNameEdit->SetFontColor(0xFFE0);
  FNameEdit->SetBackColor(0);
  FNameEdit->OnEnter = [this](uint16_t&, TShiftState) { StartErrand(); };
  FNameEdit->SetVisible(false);
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      // Each side gets 18 cells, stored at row x 3 + column. The left cell of row 2, column 1 lies
      // at (108, 186) and has index 7. Kinds 6 and 7 are how ItemDropped later tells left from
      // right.
      for (int32_t side = 0; side < 2; ++side) {
        auto* cell = MakeChild<Tqe_PetItemImage>(this);
        cell->SetBounds((side == 0 ? 68 : 276) + 40 * c, 106 + 40 * r, 36, 36);
        cell->FCellKind = static_cast<uint8_t>(side == 0 ? 6 : 7);
        cell->FClickKind = cell->FCellKind;
        cell->FColumn = c;
        cell->FRow = r;
        cell->Visible = 1;
        cell->OnDrop = [this](Tvr_GrBasic* Source, void*) { ItemDropped(Source); };
        (side == 0 ? FLeftCells : FRightCells)[static_cast<size_t>(r * kColumns + c)] = cell;
      }
    }
  FLeftBar = ErrandBar(this, 195, 101);
  FRightBar = ErrandBar(this, 400, 101);
  Visible = 1;
  Open();
}

Tsivo_PetLifeSkillForm::~Tsivo_PetLifeSkillForm() {
  // A pop-up may still be there when the window ends without the cancel button, so it is
  // unregistered and then deleted here.
  if (FFriendPop) {
    if (MenuHandler) MenuHandler->UnregisterForm(FFriendPop);
    delete FFriendPop;
    FFriendPop = nullptr;
  }
  // The global is cleared only if it still names this window; by the time a queued free runs, it
  // may hold a newer one.
  if (vr_PetLifeSkillForm == this) vr_PetLifeSkillForm = nullptr;
}

bool Tsivo_PetLifeSkillForm::IsErrandBuyItem(uint16_t ItemId) {
  // The buy errand buys what the shop list offers.
  const std::vector<uint16_t>& goods = ShopListItemIds();
  // binary_search needs the shop ids in ascending order; in an unsorted list it could miss an item
  // that is there.
  return std::binary_search(goods.begin(), goods.end(), ItemId);
}

bool Tsivo_PetLifeSkillForm::CanSell(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r && (r->TradeClass == 1 || r->TradeClass == 2);
}

int64_t Tsivo_PetLifeSkillForm::Cost(int32_t Price) {
  return pet_errand::ErrandTenthsHalfEven(Price, 11);
}

int64_t Tsivo_PetLifeSkillForm::Yield(int32_t Price) {
  return pet_errand::ErrandTenthsHalfEven(Price, 7);
}

void Tsivo_PetLifeSkillForm::ClearListsAndCounters() {
  FCatalogue = {};
  FCarried = {};
  FErrandList = {};
  FCarriedCount = 0;
  FChosenCount = 0;
  FLoad = 0;
  FPetMoney = 0;
  FErrandSum = 0;
}

// The maximum is the number of rows less the 6 shown: 80 - 6 = 74 for the catalogue, 34 - 6 = 28
// for the carried goods.
int32_t Tsivo_PetLifeSkillForm::LeftBarMax() const {
  return FMode == 0 ? 74 : FMode == 5 ? 1 : 28;
}

void Tsivo_PetLifeSkillForm::Open() {
  using namespace pet_errand;
  ClearListsAndCounters();
  const Tqe_Pet* pet = ErrandPet();
  FMode = 0;
  bool found = false;
  for (int32_t m = 0; m < kModes; ++m) {
    const int32_t skill = kModeSkill[m];
    // FSkills is indexed by the skill number itself, FActivity by the skill less 1: the buy mode,
    // skill 2, reads FSkills[2] and FActivity[1]. Without a pet every mode counts as unlearned.
    FLearned[static_cast<size_t>(m)] = pet && pet->FSkills[static_cast<size_t>(skill)] > 0 ? 1 : 0;
  }
  for (int32_t m : kMarkOrder) {
    if (found || !pet || pet->FActivity[static_cast<size_t>(kModeSkill[m] - 1)] == 0) continue;
    FMode = static_cast<uint8_t>(m);
    found = true;
  }
  FLeftBar->SetRange(0, LeftBarMax(), 0);
  FRightBar->SetRange(0, 28, 0);
  FLeftTop = 0;
  FRightTop = 0;
  SetupMode();
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tsivo_PetLifeSkillForm::HideFriendButton() {
  FFriendButton->SetEnabled(false);
  FFriendButton->SetVisible(false);
}

// Works on copies, so dragging goods between the grids does not alter FQPetCarried. That array is
// read with the same [column][row] indices and must cover 3 by 34 entries.
void Tsivo_PetLifeSkillForm::LoadCarriedGoods() {
  FCarriedCount = 0;
  FLoad = 0;
  if (!vr_StageCtrl) return;
  for (size_t c = 0; c < FCarried.size(); ++c)
    for (size_t r = 0; r < FCarried[c].size(); ++r) {
      const Rqe_ItemType& from = vr_StageCtrl->FQPetCarried[c][r];
      Rqe_ItemType& to = FCarried[c][r];
      to = Rqe_ItemType{};
      to.ItemId = from.ItemId;
      to.Value = from.Value;
      to.Byte = from.Byte;
      if (to.ItemId == 0) continue;
      // Price and name come from the item table; Number is what Cost and Yield later read. An item
      // without a record still counts as carried, with weight 0.
      if (const Item3Record* rec = FindItemRecord(to.ItemId)) {
        to.Number = rec->Price;
        to.Text = rec->Name.str();
      }
      ++FCarriedCount;
      FLoad += pet_errand::ErrandWeight(to.ItemId);
    }
}

void Tsivo_PetLifeSkillForm::FillCatalogue() {
  int32_t next = 0;
  const uint16_t top = ItemTopSlot;
  for (size_t slot = 1; slot <= top && slot < ItemTable.size(); ++slot) {
    const Item3Record& rec = ItemTable[slot];
    if (!IsErrandBuyItem(rec.ItemId) || (rec.TradeClass != 1 && rec.TradeClass != 2)) continue;
    // Only column 0 of the last row is used.
    if (next >= kCatalogueMax) break;
    // Entry 7 lands in column 1, row 2; the last possible one, entry 237, in column 0, row 79.
    Rqe_ItemType& e = FCatalogue[static_cast<size_t>(next % kColumns)][static_cast<size_t>(next / kColumns)];
    e = Rqe_ItemType{};
    e.ItemId = rec.ItemId;
    e.Byte = rec.FullDurability;
    e.Number = rec.Price;
    e.Text = rec.Name.str();
    ++next;
  }
}

void Tsivo_PetLifeSkillForm::ShowModeControls() {
  // FMode must be known to be below kModes before it indexes FLearned.
  const bool named = FMode >= 4 && FMode < kModes && FLearned[FMode] != 0;
  FNameEdit->SetVisible(named);
  FFriendButton->SetEnabled(named);
  FFriendButton->SetVisible(named);
}

void Tsivo_PetLifeSkillForm::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  if (Value) ShowModeControls();
}

void Tsivo_PetLifeSkillForm::SetupMode() {
  HideFriendButton();
  // Only the send and find errands show the name field.
  FNameEdit->SetVisible(false);
  // An unlearned errand stops here with the name field and the friend button hidden and the lists
  // still as the caller cleared them.
  if (FMode >= kModes || FLearned[FMode] == 0) return;
  switch (FMode) {
    case 0:
      FillCatalogue();
      // Buying needs the carried goods too: their weight starts FLoad, to which LeftDropped adds
      // each purchase when it checks the capacity.
      LoadCarriedGoods();
      FPetMoney = GetCurQPetMoney();
      FErrandSum = 0;
      break;
    case 1:
      LoadCarriedGoods();
      FPetMoney = GetCurQPetMoney();
      break;
    case 2:
    case 3:
      LoadCarriedGoods();
      FPetMoney = GetCurQPetMoney();
      pet_errand::ErrandSay(GBK("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复"));
      break;
    default:
      if (FMode == 4) {
        LoadCarriedGoods();
        FPetMoney = GetCurQPetMoney();
      }
      FNameEdit->SetVisible(true);
      FNameEdit->Editable = 1;
      if (MenuHandler) MenuHandler->SetFocus(FNameEdit);
      FFriendButton->SetEnabled(true);
      FFriendButton->SetVisible(true);
      break;
  }
}

void Tsivo_PetLifeSkillForm::PrevMode() {
  FMode = static_cast<uint8_t>(FMode == 0 ? kModes - 1 : FMode - 1);
  // The lists are cleared before SetupMode because it fills only what the new mode uses; chosen
  // goods would otherwise carry over into the next errand.
  ClearListsAndCounters();
  FNameEdit->Clear();
  FLeftBar->SetMax(LeftBarMax());
  SetupMode();
}

void Tsivo_PetLifeSkillForm::NextMode() {
  FMode = static_cast<uint8_t>(FMode >= kModes - 1 ? 0 : FMode + 1);
  ClearListsAndCounters();
  FNameEdit->Clear();
  FLeftBar->SetMax(LeftBarMax());
  SetupMode();
}

void Tsivo_PetLifeSkillForm::ItemDropped(Tvr_GrBasic* Source) {
  const auto* cell = dynamic_cast<const Tqe_PetItemImage*>(Source);
  // A null or foreign source fails the cast, and the parent test turns away cells of other
  // windows. The column is checked here because the drop methods index with it unchecked.
  if (!cell || cell->Parent != this || cell->FColumn < 0 || cell->FColumn >= kColumns) return;
  if (cell->FCellKind == 6)
    LeftDropped(cell->FColumn, cell->FRow + FLeftTop);
  else if (cell->FCellKind == 7)
    RightDropped(cell->FColumn, cell->FRow + FRightTop);
}

// In the buy mode the catalogue entry is copied and can be chosen again; in the others the carried
// entry moves. The checks come before the first change, so a refusal leaves lists and totals
// intact.
void Tsivo_PetLifeSkillForm::LeftDropped(int32_t Column, int32_t Row) {
  using namespace pet_errand;
  const size_t c = static_cast<size_t>(Column);
  if (FMode == 0) {
    if (Row < 0 || Row >= kCatalogueRows) return;
    const Rqe_ItemType& e = FCatalogue[c][static_cast<size_t>(Row)];
    if (e.ItemId == 0) return;
    const int64_t cost = Cost(e.Number);
    const int32_t weight = ErrandWeight(e.ItemId);
    if (FChosenCount >= kMaxChosen) return ErrandSay(GBK("已超过物品上限"));
    // A cost equal to the money left is accepted: with 110 left, a price of 100 costs 110 and just
    // fits. At 0 every purchase is refused.
    if (FPetMoney == 0 || int64_t{FPetMoney} - cost < 0) return ErrandSay(GBK("宠物身上无足够的金额"));
    if (vr_Role1 && int64_t{weight} + FLoad > vr_Role1->GetCurQPetBagCapacity())
      return ErrandSay(GBK("欲购买物已超过宠物负重"));
    size_t fc = 0, fr = 0;
    if (!ErrandFirstFree(FErrandList, fc, fr)) return;
    FLoad += weight;
    FPetMoney = static_cast<int32_t>(FPetMoney - cost);
    FErrandSum = static_cast<int32_t>(FErrandSum + cost);
    ++FChosenCount;
    FErrandList[fc][fr] = e;
    return;
  }
  if (FMode > 4 || Row < 0 || Row >= kListRows) return;
  Rqe_ItemType& e = FCarried[c][static_cast<size_t>(Row)];
  if (e.ItemId == 0) return;
  const int32_t weight = ErrandWeight(e.ItemId);
  int64_t yield = 0;
  if (FMode == 1) {
    yield = Yield(e.Number);
    if (!CanSell(e.ItemId)) return ErrandSay(GBK("此物品不能贩卖"));
    // The pet's money stays as it is while the yields gather in FErrandSum, so both count towards
    // the limit: 999900 + 50 + 50 reaches 1000000 and passes, one more is refused.
    if (int64_t{FPetMoney} + FErrandSum + yield > kMaxPetMoney)
      return ErrandSay(GBK("宠物金额上限已满,请先提领出宠物身上金额"));
  }
  size_t fc = 0, fr = 0;
  if (!ErrandFirstFree(FErrandList, fc, fr)) return;
  FLoad -= weight;
  FErrandSum = static_cast<int32_t>(FErrandSum + yield);
  ++FChosenCount;
  FErrandList[fc][fr] = e;
  FCarriedCount = FCarriedCount > 0 ? FCarriedCount - 1 : 0;
  e = Rqe_ItemType{};
}

// Undoes LeftDropped with the same weight and the same rounded price, so the totals return to what
// they were.
void Tsivo_PetLifeSkillForm::RightDropped(int32_t Column, int32_t Row) {
  using namespace pet_errand;
  if (FMode > 4 || Row < 0 || Row >= kListRows) return;
  Rqe_ItemType& e = FErrandList[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  if (e.ItemId == 0) return;
  const int32_t weight = ErrandWeight(e.ItemId);
  if (FMode == 0) {
    if (FChosenCount <= 0 || FErrandSum == 0) return ErrandSay(GBK("您未点选欲购买物"));
    const int64_t cost = Cost(e.Number);
    FLoad -= weight;
    FPetMoney = static_cast<int32_t>(FPetMoney + cost);
    FErrandSum = static_cast<int32_t>(FErrandSum - cost);
    FChosenCount = FChosenCount > 0 ? FChosenCount - 1 : 0;
    // The catalogue still holds the entry, so a purchase taken back is simply erased.
    e = Rqe_ItemType{};
    return;
  }
  if (FCarriedCount >= 100) return;
  size_t fc = 0, fr = 0;
  if (!ErrandFirstFree(FCarried, fc, fr)) return;
  FLoad += weight;
  if (FMode == 1) FErrandSum = static_cast<int32_t>(FErrandSum - Yield(e.Number));
  FChosenCount = FChosenCount > 0 ? FChosenCount - 1 : 0;
  FCarried[fc][fr] = e;
  ++FCarriedCount;
  e = Rqe_ItemType{};
}

std::string Tsivo_PetLifeSkillForm::ErrandBytes() const {
  std::string bytes;
  for (size_t r = 0; r < static_cast<size_t>(kListRows); ++r)
    for (size_t c = 0; c < static_cast<size_t>(kColumns); ++c) {
      const Rqe_ItemType& e = FErrandList[c][r];
      if (e.ItemId == 0) continue;
      bytes += Tvr_MsgSender::PackWord(e.ItemId);
      bytes += Tvr_MsgSender::PackWord(e.Value);
      bytes.push_back(static_cast<char>(e.Byte));
    }
  return bytes;
}

void Tsivo_PetLifeSkillForm::StartErrand() {
  using namespace pet_errand;
  if (FMode >= kModes) return;
  std::string bytes;
  int32_t friendId = 0;
  // The first four modes name no friend and send id 0; the other two need a player found by name.
  if (FMode <= 3) {
    bytes = ErrandBytes();
  } else {
    const std::string& name = FNameEdit->Text;
    const int32_t slot = name.empty() || !vr_PlayerManager ? -1 : vr_PlayerManager->IndexOfName(name);
    const Tvr_Player* player = slot >= 0 && vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
    if (!player) {
      ErrandSay(GBK("名称输入错误，或此人不在线上，请重新输入！"));
      FNameEdit->Clear();
      return;
    }
    friendId = player->FId;
    if (FMode == 4) {
      bytes = ErrandBytes();
      if (bytes.empty()) return ErrandSay(GBK("你没点选物品"));
    }
  }
  // For modes 0 to 3 an empty list sends nothing and sets no mark, but the window still closes.
  if (FMode >= 4 || !bytes.empty()) {
    if (vr_MsgSender) vr_MsgSender->SendCmd151_30(kModeRequest[FMode], friendId, bytes);
    if (vr_SceneCtrl) vr_SceneCtrl->FPetTime = vr_NowTime;
    if (Tqe_Pet* pet = ErrandPet()) {
      pet->FActivity[static_cast<size_t>(kModeSkill[FMode] - 1)] = 1;
      pet->FErrandElapsed = 0;
    }
    ErrandSay(ErrandStartNotice(FMode));
  }
  ClearListsAndCounters();
  // Forget is called rather than Close, because Close wipes FActivity and would erase the mark
  // just set.
  Forget();
}

void Tsivo_PetLifeSkillForm::Close() {
  ClearListsAndCounters();
  FLearned.fill(0);
  if (Tqe_Pet* pet = pet_errand::ErrandPet()) pet->FActivity.fill(0);
  Forget();
}

void Tsivo_PetLifeSkillForm::CancelClick() {
  FreeFriendPop();
  Close();
}

// This runs inside handlers of the window's own children, so the object is queued for freeing and
// not deleted on the spot. The global is cleared at once, so it no longer points at a window on
// its way out.
void Tsivo_PetLifeSkillForm::Forget() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueHide(this);
    // Freed once the handler that closed it has returned.
    MenuHandler->QueueFree(this);
  }
  if (vr_PetLifeSkillForm == this) vr_PetLifeSkillForm = nullptr;
}

void Tsivo_PetLifeSkillForm::FreeFriendPop() {
  if (!FFriendPop) return;
  Ttolv_SearchFriPop* pop = FFriendPop;
  // The member is cleared first, so the destructor cannot delete a pop-up that is already queued.
  FFriendPop = nullptr;
  if (MenuHandler) {
    MenuHandler->UnregisterForm(pop);
    MenuHandler->QueueHide(pop);
    MenuHandler->QueueFree(pop);
  } else {
    delete pop;
  }
}

void Tsivo_PetLifeSkillForm::FriendButtonClick() {
  FreeFriendPop();
  FFriendPop = new Ttolv_SearchFriPop();
  if (MenuHandler) MenuHandler->RegisterForm(FFriendPop);
  const size_t names = vr_GameSet ? vr_GameSet->FriendNames.size() : 0;
  FFriendPop->SetItemCount(static_cast<int32_t>(names));
  FFriendPop->UpdateThumb();
  FFriendPop->PopupAt(405, 100);
}

// Index refers to the same FriendNames list whose size FriendButtonClick gave the pop-up. An index
// outside it leaves the name field unchanged.
void Tsivo_PetLifeSkillForm::PickFriend(int32_t Index) {
  // The names are kept in GBK already: no code conversion.
  if (!vr_GameSet || Index < 0 || static_cast<size_t>(Index) >= vr_GameSet->FriendNames.size()) return;
  FNameEdit->SetText(vr_GameSet->FriendNames[static_cast<size_t>(Index)]);
}

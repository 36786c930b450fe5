/*
 * Moves goods between the role's bag and the stall, and starts the stall's other actions from text
 * labels. Clicks on the bag grid or the goods list pass shared checks and end in a command to the
 * server. Putting in removes goods from the bag grid at once; taking out changes nothing until
 * UpdateRow gets the new entry, which can also return pieces to the bag. List rows and FRows share
 * one numbering, so they must be changed together. The variant supplies the commands, some texts
 * and the extra rules of the timed stall.
 */
#include "features/economy/stall/stall_in_out_item_form.h"

#include <string>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "features/economy/stall/stall_window_kit.h"
#include "features/growth/sivo_input_edit_form_money.h"
#include "features/professions/item_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/b_list_box.h"
#include "ui/button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/items/item_info_form.h"
#include "windows/social/sivo_face_off_form2.h"
#include "world/people/man.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace stall_owner_detail {

constexpr uint16_t kOwnerWaistPack = 40943;
constexpr uint16_t kWaistBagItem = 58276;
constexpr uint16_t kFirstStallItem = 58257;
constexpr uint16_t kStallMapObjectKind = 22;
constexpr uint16_t kNoStallMap = 2465;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kHoverBack = 2016, kHoverFore = 2113, kLabelFore = 31;
constexpr uint16_t kCaptionColour = 21, kKindsColour = 2016;
constexpr int32_t kTileCell = 16, kSceneCell = 20, kTileHalfWidth = 140, kTileDepth = 140;
// The timed stall's withdrawal label and money line (screen positions).
constexpr int32_t kWithdrawY = 420, kMoneyLineX = 330;
// This area is fixed on the screen, unlike the other labels, whose places are derived from Left
// and Top; if the window moves, it has to be changed by hand.
const TRect kWithdrawArea = Rect(230, 420, 292, 440);
// The position in this list is the action number that LeftButtonDown hands to RunAction, so the
// order must match the action constants.
constexpr const char* kOwnerLabels[TStallInOutItemForm::kLabels] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};

bool TradeClassStalls(uint8_t TradeClass) {
  return TradeClass == 1 || TradeClass == 2 || TradeClass == 10 || TradeClass == 11;
}

int32_t TextWidth(const std::string& Text) {
  return 8 * static_cast<int32_t>(Text.size());
}

}  // namespace stall_owner_detail

using namespace stall_owner_detail;

TStallInOutItemForm& TB_StallInOutItemForm::EnsureCreated() {
  return EnsureStallWindow<TB_StallInOutItemForm, TK_StallInOutItemForm>(kFirstStall, StallOwnerWindow(kFirstStall));
}

TStallInOutItemForm& TK_StallInOutItemForm::EnsureCreated() {
  return EnsureStallWindow<TB_StallInOutItemForm, TK_StallInOutItemForm>(kTimedStall, StallOwnerWindow(kTimedStall));
}

TStallInOutItemForm::TStallInOutItemForm(const StallVariant& Variant) : FVariant(Variant) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(200, 70, 500, 379);
  Visible = 0;
  Picture = c.PictureId("sghost01");
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(25, 100, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(0, 0, 0, 0);
  // With dragging, swapping and dropping turned off, goods leave this grid for the stall through
  // the two click handlers, which run the checks.
  FBagGrid->NoDragOut = 1;
  FBagGrid->NoSwap = 1;
  FBagGrid->OnCanDrop = [](uint16_t, int32_t) { return false; };
  FBagGrid->OnCellClick = [this](uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t, int32_t Index, int32_t) {
    PutOneIn(ItemId, Value, Index, Durability);
  };
  FBagGrid->OnCellRightClick = [this](uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t, int32_t Index,
                                      int32_t) { AskPutIn(ItemId, Value, Index, Durability); };
  FGoodsList = MakeChild<TB_ListBox>(this);
  FGoodsList->SetBackground("clrball4", Bounds(0, 0, 181, 201));
  FGoodsList->SetTrack("cwugon21", Bounds(180, 0, 15, 200));
  FGoodsList->SetUpButton("cwugon22", Bounds(180, 0, 15, 15));
  FGoodsList->SetDownButton("cwugon23", Bounds(180, 185, 15, 15));
  FGoodsList->SetThumb("cwugon24", Bounds(180, 15, 13, 13));
  FGoodsList->MoveTo(270, 80);
  FGoodsList->HoverHighlight = 1;
  FGoodsList->OnRowClick = [this](int32_t Row) { TakeOneOut(Row); };
  FGoodsList->OnRowRightClick = [this](int32_t Row) { AskTakeOut(Row); };
  FGoodsList->OnHover = [this](int32_t Row) { ShowRowInfo(Row); };
  FCloseButton = MakeStallButton(this, "cls002", Bounds(475, 10, 16, 16), [this] { Close(); });
  FCloseButton->SetCursorKind(9);
  for (int32_t i = 0; i < kLabels; ++i) {
    FLabelTexts[static_cast<size_t>(i)] = platform::Utf8ToGbk(kOwnerLabels[i]);
    // The labels fill two columns from top to bottom: index 0 at (230, 370), 1 below it, 2 at
    // (380, 370), 3 below that. These are screen positions, fixed at construction.
    FLabelRects[static_cast<size_t>(i)] = Bounds(Left + 30 + (i / 2) * 150, Top + 300 + (i % 2) * FVariant.LabelSpacing,
                                                 TextWidth(FLabelTexts[static_cast<size_t>(i)]), 20);
  }
}

TStallInOutItemForm::~TStallInOutItemForm() {
  TStallInOutItemForm*& g = StallOwnerWindow(FVariant);
  if (g == this) g = nullptr;
}

void TStallInOutItemForm::ShowStall() {
  FillFromStore();
  OpenStallWindow(this, this);
}

// The global is emptied before the release, so that prompt answers arriving later find no window
// and are dropped. Callers must not touch the window afterwards.
void TStallInOutItemForm::Close() {
  TStallInOutItemForm*& g = StallOwnerWindow(FVariant);
  if (g == this) g = nullptr;
  ReleaseStallWindow(this);
}

std::string TStallInOutItemForm::RowText(const StallEntry& Record) const {
  const std::string name = StallItemNameOf(Record.ItemId);
  const std::string count = std::to_string(Record.Count);
  // Names of up to 10 bytes, five Chinese characters, are shown whole. Longer ones are cut where
  // no two-byte character is split, and the variant's mark stands before the count.
  if (name.size() <= 10) return name + " X " + count;
  return name.substr(0, vd::GbkCutPoint(name, FVariant.LongNameBytes)) + FVariant.LongNameMark + count;
}

int32_t TStallInOutItemForm::RowOf(uint16_t ItemId, uint16_t Value) const {
  const int32_t n = static_cast<int32_t>(FGoodsList->Entries.size());
  for (int32_t r = 0; r < n && r < kRows; ++r) {
    const StallEntry& e = FRows[static_cast<size_t>(r)];
    if (e.ItemId == ItemId && e.Value == Value) return r;
  }
  return -1;
}

int32_t TStallInOutItemForm::RowCountOf(uint16_t ItemId, uint16_t Value) const {
  const int32_t r = RowOf(ItemId, Value);
  return r < 0 ? 0 : FRows[static_cast<size_t>(r)].Count;
}

// FRows is emptied before the loop, so goods come in as new rows and nothing goes back to the bag
// although BagReturn is true. This holds as long as a pair of ItemId and Value occurs once in the
// store.
void TStallInOutItemForm::FillFromStore() {
  FSelectedRow = -1;
  FGoodsList->Clear();
  FRows.fill(StallEntry{});
  if (!vr_Role1) return;
  for (const auto& slot : vr_Role1->FStall)
    if (slot && slot->ItemId != 0) UpdateRow(*slot, true);
}

// Record is the new state of one kind of goods, with Count 0 for gone. BagReturn says whether
// pieces that left the stall are added to the bag grid.
void TStallInOutItemForm::UpdateRow(const StallEntry& Record, bool BagReturn) {
  const std::string text = RowText(Record);
  int32_t row = RowOf(Record.ItemId, Record.Value);
  if (row < 0) {
    if (Record.Count == 0) return;
    row = FGoodsList->AddItem(text);
    if (row < 0 || row >= kRows) return;
    FRows[static_cast<size_t>(row)] = Record;
  } else {
    StallEntry& shown = FRows[static_cast<size_t>(row)];
    // The difference has to be taken before the row is overwritten. Going from 5 shown to 3 left,
    // k runs over 3 and 4, and two pieces return.
    if (BagReturn && Record.Count < shown.Count)
      for (int32_t k = Record.Count; k < shown.Count; ++k)
        FBagGrid->AddItemByKind(Record.ItemId, Record.Value, Record.Durability, 0, 1);
    if (Record.Count > 0) {
      FGoodsList->SetItemText(row, text);
      shown = Record;
    } else {
      FGoodsList->DeleteItem(row);
      // The records have to follow the list, whose later rows move up: with row 2 removed, record
      // 3 moves to 2, 4 to 3 and so on, and the last place is cleared. The return is needed
      // because row now names the next kind of goods.
      for (int32_t r = row; r + 1 < kRows; ++r) FRows[static_cast<size_t>(r)] = FRows[static_cast<size_t>(r + 1)];
      FRows[kRows - 1] = StallEntry{};
      return;
    }
  }
  // This sets red but does not take it away; a cleared price is recoloured in ApplyPrice.
  if (FRows[static_cast<size_t>(row)].Priced()) FGoodsList->SetItemColor(row, kRed);
}

void TStallInOutItemForm::ApplyPrice(uint16_t ItemId, uint16_t Value) {
  const int32_t row = RowOf(ItemId, Value);
  if (row < 0) return;
  StallEntry& e = FRows[static_cast<size_t>(row)];
  if (TakePendingPrice(FVariant, e)) FGoodsList->SetItemColor(row, e.Priced() ? kRed : 0);
}

// Shared gate for putting in and taking out. The timed stall's open flag refuses without a
// message; the own stall mark and an expired term tell the player why.
bool TStallInOutItemForm::ChangesAllowed() {
  if (FVariant.Timed && TimedStallOpenFlag()) return false;
  if (OwnStallMarkSet()) {
    StallNotice(GBK("摆摊时不能做这件事"));
    return false;
  }
  if (FVariant.Timed && TimedStallTerm() <= 0) {
    StallNotice(GBK("摊位期限已到期！"));
    return false;
  }
  return true;
}

bool TStallInOutItemForm::MayPutIn(uint16_t ItemId, uint16_t Value) {
  if (!ChangesAllowed()) return false;
  // The limit is on kinds, so goods that already have a row may still grow when all rows are
  // taken.
  if (RowOf(ItemId, Value) < 0 && vr_Role1 && vr_Role1->CountStallEntries() >= kRows) {
    StallNotice(GBK("随身摊内的物品种类已达上限"));
    return false;
  }
  if (ItemId == kOwnerWaistPack && vr_Role1 && vr_Role1->WaistPackInUse()) {
    StallNotice(GBK("请先卸下霹雳腰包上的东西"));
    return false;
  }
  // The order makes the rule: kWaistBagItem passes whatever its class, kFirstStallItem fails even
  // with a fitting class, other goods depend on their class, and special group 1 overrules all of
  // it.
  bool allowed = ItemId == kWaistBagItem;
  if (!allowed && ItemId != kFirstStallItem) allowed = TradeClassStalls(ItemRecordOfId(ItemId).TradeClass);
  if (allowed && SpecialItemGroup(ItemId) == 1) allowed = false;
  if (!allowed) StallNotice(GBK("随身摊不能摆这种东西"));
  return allowed;
}

void TStallInOutItemForm::PutOneIn(uint16_t ItemId, uint16_t Value, int32_t Index, uint8_t Durability) {
  if (!MayPutIn(ItemId, Value)) return;
  if (Durability != ItemRecordOfId(ItemId).FullDurability)
    return StallNotice(GBK("已使用过或已受损的物品不能放入随身摊"));
  if (RowCountOf(ItemId, Value) >= Tvr_Role::kStallMaxCount) return StallNotice(GBK("再也放不下这样物品"));
  // The command holds ItemId and Value as words, the durability as one byte, then the number as a
  // word.
  if (vr_MsgSender)
    vr_MsgSender->SendStallCommand(FVariant.PutInSub, Tvr_MsgSender::PackWord(ItemId) + Tvr_MsgSender::PackWord(Value) +
                                                          std::string(1, static_cast<char>(Durability)) +
                                                          Tvr_MsgSender::PackWord(1));
  // The piece leaves the bag grid right after sending, while the goods list is left alone; its row
  // changes through UpdateRow.
  FBagGrid->RemoveItem(ItemId, Value, Durability, FBagGrid->CurrentTab() + 1, Index);
}

// The quantity prompts answer the variant's open owner window, not the one
// that asked: the first stall's window is closed from outside (map 66, the
// reset of the stage windows) while its prompt may still be on screen, and
// the answer then has no window to go to.
void TStallInOutItemForm::AskPutIn(uint16_t ItemId, uint16_t Value, int32_t Index, uint8_t) {
  if (!MayPutIn(ItemId, Value)) return;
  const uint8_t full = ItemRecordOfId(ItemId).FullDurability;
  int32_t n = vr_Role1 ? vr_Role1->CountItemExact(ItemId, Value, full) : 0;
  if (n <= 0) return StallNotice(GBK("无完整的物品可放入随身摊"));
  const int32_t c = RowCountOf(ItemId, Value);
  if (c >= Tvr_Role::kStallMaxCount) return StallNotice(GBK("再也放不下这样物品"));
  // The offer is cut to the free room: with a limit of 100, 95 on the stall and 20 in the bag, n
  // becomes 5. The return above keeps it at 1 or more.
  if (n + c > Tvr_Role::kStallMaxCount) n = Tvr_Role::kStallMaxCount - c;
  // The prompt gives back just a number, so the goods and the highest number allowed wait here for
  // PutInAnswered. AskTakeOut uses the same field, so a later question replaces an earlier one.
  FPendingItem = TPendingItem{ItemId, Value, full, Index, n};
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(
      GBK("请输入要放入「") + StallItemNameOf(ItemId) + GBK("」") + GBK("的数量") + "(1.." + std::to_string(n) + ")", 0,
      [V = &FVariant](bool Ok, int32_t K) {
        if (TStallInOutItemForm* f = StallOwnerWindow(*V)) f->PutInAnswered(Ok, K);
      });
}

void TStallInOutItemForm::PutInAnswered(bool Ok, int32_t K) {
  // The prompt's text names the range, but it is enforced here, against the highest number worked
  // out when the question was asked.
  if (!Ok || K < 1 || K > FPendingItem.MaxCount) return;
  const TPendingItem& p = FPendingItem;
  if (vr_MsgSender)
    vr_MsgSender->SendStallCommand(FVariant.PutInSub,
                                   Tvr_MsgSender::PackWord(p.ItemId) + Tvr_MsgSender::PackWord(p.Value) +
                                       std::string(1, static_cast<char>(p.Durability)) + Tvr_MsgSender::PackWord(K));
  FBagGrid->RemoveItems(p.ItemId, p.Value, p.Durability, K);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TStallInOutItemForm::TakeOneOut(int32_t Row) {
  // The row is tested before ChangesAllowed, so a click outside the row range gives no message.
  if (Row < 0 || Row >= kRows || !ChangesAllowed() || !vr_Role1) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  // The entry is looked up again in the role's stall, because the row is a copy; goods already
  // gone there send nothing. Neither the list nor the bag is changed here.
  const int32_t slot = vr_Role1->FindStallEntry(e.ItemId, e.Value);
  if (slot < 0) return;
  const StallEntry& s = *vr_Role1->FStall[static_cast<size_t>(slot)];
  if (vr_MsgSender)
    vr_MsgSender->SendStallCommand(
        FVariant.TakeOutSub,
        Tvr_MsgSender::PackWord(s.ItemId) + Tvr_MsgSender::PackWord(s.Value) + Tvr_MsgSender::PackWord(1));
}

void TStallInOutItemForm::AskTakeOut(int32_t Row) {
  if (Row < 0 || Row >= kRows || !ChangesAllowed()) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  FPendingItem = TPendingItem{e.ItemId, e.Value, e.Durability, Row, e.Count};
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(platform::Utf8ToGbk(FVariant.TakeOutOpening) + StallItemNameOf(e.ItemId) +
                                  platform::Utf8ToGbk(FVariant.TakeOutClosing) + GBK("的数量") + "(1.." +
                                  std::to_string(e.Count) + ")",
                              0, [V = &FVariant](bool Ok, int32_t K) {
                                if (TStallInOutItemForm* f = StallOwnerWindow(*V)) f->TakeOutAnswered(Ok, K);
                              });
}

void TStallInOutItemForm::TakeOutAnswered(bool Ok, int32_t K) {
  if (!Ok || K < 1 || K > FPendingItem.MaxCount) return;
  // Taking out sends no durability, unlike putting in. The pieces come back to the bag when
  // UpdateRow sees the lower count with BagReturn set.
  if (vr_MsgSender)
    vr_MsgSender->SendStallCommand(FVariant.TakeOutSub, Tvr_MsgSender::PackWord(FPendingItem.ItemId) +
                                                            Tvr_MsgSender::PackWord(FPendingItem.Value) +
                                                            Tvr_MsgSender::PackWord(K));
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TStallInOutItemForm::ShowRowInfo(int32_t Row) {
  if (Row == FSelectedRow) return;
  FHoverCaption.clear();
  FHoverPrice.clear();
  FSelectedRow = Row;
  if (Row < 0 || Row >= kRows) {
    if (MenuHandler) MenuHandler->OpenPopup(nullptr);
    return;
  }
  const TSetItemPriceForm* prices = StallPriceWindow(FVariant);
  const TSetHawkString* hawk = StallHawkWindow(FVariant);
  // No item details open while the price or the hawk window is shown. The texts were cleared
  // above, so nothing of the previous row remains.
  if ((prices && prices->Visible) || (hawk && hawk->Visible)) return;
  const StallEntry& e = FRows[static_cast<size_t>(Row)];
  if (vr_ItemInfoForm)
    vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Durability, FGoodsList->ScreenRect().Left - 150,
                              MenuHandler ? MenuHandler->FMouseY : 0, -1);
  FHoverPrice = StallHoverPrice(e);
  if (!FHoverPrice.empty()) FHoverCaption = GBK("单价=");
}

// Tests the ground that a stall would cover, to both sides of X and from Y towards higher values.
// One blocked cell is enough to refuse.
bool TStallInOutItemForm::FootprintFree(int32_t X, int32_t Y) {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 0) {
    // At X = 800 and Y = 480, with cells of 16 and a reach of 140, this covers rows 30 to 38 and
    // columns 41 to 58, both ends included.
    for (int32_t r = Y / kTileCell; r <= (Y + kTileDepth) / kTileCell; ++r)
      for (int32_t c = (X - kTileHalfWidth) / kTileCell; c <= (X + kTileHalfWidth) / kTileCell; ++c) {
        // Without a map the cell counts as blocked, so a stall is refused when nothing is known
        // about the ground.
        const bool blocked = !vr_KeldDraw || vr_KeldDraw->IsBlocked(c, r);
        const bool workArea =
            vr_ItemNpcManager && vr_ItemNpcManager->WorkAreaBlocksActive() && vr_ItemNpcManager->IsWorkAreaBlock(c, r);
        if (blocked || workArea) return false;
      }
    return true;
  }
  // Other scene kinds use cells of 20, and the variant gives the depth and half width.
  for (int32_t r = Y / kSceneCell; r <= (Y + FVariant.SceneDepth) / kSceneCell; ++r)
    for (int32_t c = (X - FVariant.SceneHalfWidth) / kSceneCell; c <= (X + FVariant.SceneHalfWidth) / kSceneCell; ++c)
      if (!vr_SceneHandle || vr_SceneHandle->IsBlocked(r, c)) return false;
  return true;
}

void TStallInOutItemForm::OpenStall() {
  if (vr_Role1 && (vr_Role1->FGetOnCartID != 0 || vr_Role1->FShip != 0)) return StallNotice(GBK("此地不宜摆摊"));
  if (OwnStallMarkSet()) return StallNotice(GBK("摊位已经摆好了"));
  if (!vr_Role1 || vr_Role1->CountPricedStallEntries() == 0)
    return StallNotice(GBK("目前随身摊内无任何可供贩卖的物品"));
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return;
  const int32_t x = own->GetX(), y = own->GetY();
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  // Kind 0 passes for both stalls. Kind 1 passes too, save for one map when the variant refuses
  // it; higher kinds are refused.
  if (kind > 1 || (kind == 1 && FVariant.RefusesMap2465 && map == kNoStallMap)) return StallNotice(GBK("此地不宜摆摊"));
  if (!FootprintFree(x, y)) return StallNotice(GBK("这个地方太小了"));
  if (vr_ItemNpcManager && vr_ItemNpcManager->IsSpotTaken(x, y, kStallMapObjectKind))
    return StallNotice(GBK("这个地方太小了"));
  // The timed stall goes on through OpenStallLook and sends no command here. For the first stall
  // the man is stopped before the command goes out, so that he stays on the ground just tested.
  if (FVariant.Timed) {
    OpenStallLook();
  } else {
    own->StopMove();
    if (vr_MsgSender) vr_MsgSender->SendStallCommand(FVariant.OpenSub, std::string());
  }
  Close();
}

void TStallInOutItemForm::RunAction(int32_t Kind) {
  // This range test relies on the action numbers from kSetPrices to kOpenStall being in sequence.
  // Closing the stall and withdrawing money stay possible after the term has ended.
  if (FVariant.Timed && Kind >= kSetPrices && Kind <= kOpenStall && TimedStallTerm() <= 0)
    return StallNotice(GBK("摊位期限已到期！"));
  switch (Kind) {
    case kSetPrices:
      if (OwnStallMarkSet()) return StallNotice(GBK("摆摊时不能做这件事"));
      if (!vr_Role1 || vr_Role1->CountStallEntries() == 0) return StallNotice(GBK("目前随身摊内无任何物品"));
      EnsureStallPriceWindow(FVariant).ShowFor(this);
      return;
    case kHawkLines:
      if (OwnStallMarkSet()) return StallNotice(GBK("摆摊时不能做这件事"));
      EnsureStallHawkWindow(FVariant).ShowFor(this);
      return;
    case kOpenStall:
      return OpenStall();
    case kCloseStall:
      // Either sign of an open stall is enough: the own stall mark or, for the timed stall, its
      // open flag.
      if (!OwnStallMarkSet() && !(FVariant.Timed && TimedStallOpenFlag())) return StallNotice(GBK("还没摆摊子"));
      if (FVariant.Timed && vr_ControlForm) vr_ControlForm->FStallOpen = 0;
      if (vr_MsgSender) vr_MsgSender->SendStallCommand(FVariant.CloseSub, std::string());
      Close();
      return;
    case kWithdrawMoney:
      // One money prompt at a time: while the global is set, a further click makes no second one.
      if (!FVariant.Timed || vr_InputEditFormMoney) return;
      vr_InputEditFormMoney = new Tsivo_InputEditForm_Money();
      if (MenuHandler) MenuHandler->RegisterForm(vr_InputEditFormMoney);
      vr_InputEditFormMoney->ShowModal();
      return;
    default:
      return;
  }
}

// An open stall offers just the closing label, a closed one the other three. Drawing and clicking
// both ask here, so a hidden label cannot be clicked.
bool TStallInOutItemForm::LabelLive(int32_t Index) const {
  return OwnStallCountsOpen(FVariant) ? Index == kCloseStall : Index != kCloseStall;
}

void TStallInOutItemForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // The label areas are screen positions, so the handler's mouse position is used and not the
  // arguments.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : 0;
  // The method returns right after RunAction, which may have closed and released this window, so
  // no member may be read after it.
  for (int32_t i = 0; i < kLabels; ++i)
    if (LabelLive(i) && FLabelRects[static_cast<size_t>(i)].Contains(mx, my)) return RunAction(i);
  if (FVariant.Timed && !OwnStallCountsOpen(FVariant) && kWithdrawArea.Contains(mx, my)) RunAction(kWithdrawMoney);
}

void TStallInOutItemForm::DrawLabel(int32_t, const std::string& Text, const TRect& Area) {
  const bool hovered = MenuHandler && Area.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
  WidgetCanvas().DrawText(0, Area.Left, Area.Top, 0, hovered ? kHoverFore : kLabelFore, hovered ? kHoverBack : 0,
                          Area.Width(), 20, Text, !hovered);
}

void TStallInOutItemForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 325, Top + 340, 0, kKindsColour, 0, 200, 20,
             GBK("目前已存放") + std::to_string(FGoodsList->Entries.size()) + GBK("种物品"), true);
  c.DrawText(2, Left + 105, Top + 30, 0, kCaptionColour, 0, 100, 24, GBK("身上"), true);
  c.DrawText(2, Left + 325, Top + 30, 0, kCaptionColour, 0, 100, 24, GBK("随身摊"), true);
  c.DrawText(0, Left + 270, Top + 60, 0, kRed, 0, 250, 20, GBK("红字-已设定价格可以贩卖"), true);
  c.DrawText(0, Left + 280, Top + 290, 0, kWhite, 0, 100, 20, FHoverCaption, true);
  c.DrawText(0, Left + 280, Top + 310, 0, kWhite, 0, 200, 20, FHoverPrice, true);
  for (int32_t i = 0; i < kLabels; ++i)
    if (LabelLive(i)) DrawLabel(i, FLabelTexts[static_cast<size_t>(i)], FLabelRects[static_cast<size_t>(i)]);
  // The rest belongs to the timed stall. The withdrawal label goes away while the stall counts as
  // open, matching the test in LeftButtonDown; the money line stays.
  if (!FVariant.Timed) return;
  if (!OwnStallCountsOpen(FVariant)) DrawLabel(kWithdrawMoney, GBK("提领金钱"), kWithdrawArea);
  c.DrawText(0, kMoneyLineX, kWithdrawY, 0, kRed, 0, 200, 20,
             GBK("摊位内金额:") + std::to_string(vr_ControlForm ? vr_ControlForm->FStallMoney : 0), true);
}

void TStallInOutItemForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

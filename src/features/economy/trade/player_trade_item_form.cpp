/*
 * Turns drags, clicks and typed amounts into trade requests for the server, and paints both offers
 * from the trade handle. An offer cell looks its slot up in the handle; a bag cell asks the
 * window, which turns tab, scroll, column and row into a bag index. Drops go through ItemDropped,
 * which checks the item and sends a request without touching the slots. Amounts take two steps: a
 * Clicked method opens the prompt, and an Entered method handles the answer and makes the window
 * modal again. Own money alone changes here, in FMoney and FOwnMoney, before the server answers.
 */
#include "features/economy/trade/player_trade_item_form.h"

#include <algorithm>
#include <string>

#include "data/item_lists.h"
#include "features/economy/items/activated_items.h"
#include "features/economy/items/bag_tab_scroll.h"
#include "features/economy/items/trade_rules.h"
#include "features/economy/trade/player_trade_handle.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/items/item_info_form.h"
#include "windows/social/b_devil_form.h"
#include "world/own/role.h"

namespace trade_form {

constexpr uint16_t kNameFore = 0xFFFF;
constexpr uint16_t kNameBack = 0xF800;
constexpr uint16_t kAmountFore = 0xF800;
constexpr uint16_t kStatusFore = 0xFFE0;

std::string PairPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// A number or name at a screen position: line height 20, wrap width 100.
void TradeText(int32_t X, int32_t Y, const std::string& Text, uint16_t Fore, uint16_t Back = 0) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, Back, 100, 20, Text, Back == 0);
}

void TradeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The answer of a number prompt: an empty or negative answer counts 0.
uint32_t Amount(int32_t Value) {
  // Clamped before the cast: -1 cast directly would become 4294967295 and be refused as too much
  // instead of counting as 0.
  return static_cast<uint32_t>(std::max(Value, 0));
}

// 28, 1, Sub and the amount, built on the shared writer.
void SendTradeAmount(uint8_t Sub, int32_t Value) {
  // The writer is shared, so what an earlier message left in it has to go before the head byte is
  // written.
  NetWriter.Clear();
  NetWriter.WriteHeadByte(28);
  NetWriter.WriteByte(1);
  NetWriter.WriteByte(Sub);
  NetWriter.WriteInt(Value);
  if (vr_Commute) vr_Commute->QueueMessage(NetWriter.GetMessage());
}

}  // namespace trade_form

// -- Cells --------------------------------------------------------------------------

TBagItemCell::TShown TVQ_PlayerTradeItemImage::ShownEntry() const {
  TShown e;
  if (FKind == 0) {
    // A bag cell whose parent is not a trade window stays empty.
    if (const auto* form = dynamic_cast<const TVQ_PlayerTradeItemForm*>(Parent)) return form->BagEntryAt(FColumn, FRow);
    return e;
  }
  if (!vr_PlayerTradeHandle) return e;
  // Column 1, row 2 gives slot 1 x 6 + 2 = 8.
  const int32_t slot = FColumn * TVQ_PlayerTradeItemForm::kOfferRows + FRow;
  if (slot < 0 || slot >= TVQ_PlayerTradeHandle::kSlots) return e;
  const TradeSlot& s =
      (FKind == 1 ? vr_PlayerTradeHandle->FOwnSlots : vr_PlayerTradeHandle->FOtherSlots)[static_cast<size_t>(slot)];
  e.ItemId = s.ItemId;
  e.Value = s.Value;
  e.Byte = s.Byte;
  return e;
}

void TVQ_TradeMoneyButton::DrawHint() {
  DrawButtonHintBox(*this);
}

// -- The window -----------------------------------------------------------------------

TVQ_PlayerTradeItemForm::TVQ_PlayerTradeItemForm() {
  using trade_form::PairPicture;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(150, 30, 549, 433);
  Picture = c.PictureId(PairPicture("frm005"));
  FNumberBox = c.PictureId("NumBx");
  Visible = 0;
  // Id doubles as the current tab, so this must agree with the tab selected at the end of the
  // constructor.
  Id = 1;
  // The order of creation matters: these 4 tabs and the 20 bag cells have to be the first 24
  // children. Paint draws them by name and then the children from index kOrderedChildren up, so
  // another child made before them would push a bag cell into that loop, drawing it twice, and
  // would itself not be drawn.
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = k;
    tab->Picture = c.PictureId(PairPicture("tab00" + std::to_string(k)));
    // The tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Paint therefore
    // draws the current one last.
    tab->SetBounds(54 + 50 * (k - 1), 111, 56, 20);
    tab->OnClick = [this] { TabClicked(); };
    FTabs[static_cast<size_t>(k - 1)] = tab;
  }
  auto makeCell = [this](uint8_t Kind, int32_t X, int32_t Y, int32_t Column, int32_t Row) {
    auto* cell = MakeChild<TVQ_PlayerTradeItemImage>(this);
    cell->SetBounds(X, Y, kItemIconPixels, kItemIconPixels);
    cell->FKind = Kind;
    cell->FColumn = Column;
    cell->FRow = Row;
    cell->Visible = 1;
    // The other trader's cells get this handler too; ItemDropped ignores their kind.
    cell->OnDrop = [this](Tvr_GrBasic* Source, void*) { ItemDropped(Source); };
    return cell;
  };
  for (int32_t r = 0; r < kBagRows; ++r)
    for (int32_t col = 0; col < kBagColumns; ++col)
      FBagCells[static_cast<size_t>(r * kBagColumns + col)] = makeCell(0, 56 + 40 * col, 134 + 40 * r, col, r);
  // Offers are numbered down the columns, unlike the bag cells, which run along the rows. Slot 8
  // is column 1, row 2: the own cell at (335, 159), the other trader's at (444, 159).
  for (int32_t col = 0; col < kOfferColumns; ++col)
    for (int32_t r = 0; r < kOfferRows; ++r) {
      const auto slot = static_cast<size_t>(col * kOfferRows + r);
      FOwnCells[slot] = makeCell(1, 295 + 40 * col, 79 + 40 * r, col, r);
      FOtherCells[slot] = makeCell(2, 404 + 40 * col, 79 + 40 * r, col, r);
    }
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(257, 130);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(510, 17, 16, 16);
  FCloseButton->OnClick = [] { TVQ_PlayerTradeHandle::CloseClicked(); };
  auto makeButton = [&](Tvr_Button* B, const std::string& Pic, int32_t X, int32_t Y, int32_t W, int32_t H,
                        TNotifyEvent OnClick) {
    B->Picture = c.PictureId(Pic);
    B->SetBounds(X, Y, W, H);
    B->OnClick = std::move(OnClick);
  };
  FConfirmButton = MakeChild<Tvr_Button>(this);
  makeButton(FConfirmButton, "saf001", 325, 361, 56, 30, [this] { ConfirmClicked(); });
  FUnconfirmButton = MakeChild<Tvr_Button>(this);
  makeButton(FUnconfirmButton, "saf002", 398, 361, 56, 30, [this] { UnconfirmClicked(); });
  auto makeAmountButton = [&](const std::string& Pic, int32_t X, int32_t Y, int32_t W, const std::string& Hint,
                              TNotifyEvent OnClick) {
    auto* b = MakeChild<TVQ_TradeMoneyButton>(this);
    makeButton(b, Pic, X, Y, W, 23, std::move(OnClick));
    b->SetHint(Hint);
    b->SetShowHint(true);
    return b;
  };
  FMoneyButton =
      makeAmountButton(PairPicture("sil001"), 370, 330, 38, GBK("请按钮输入交易金额"), [this] { MoneyClicked(); });
  // The second picture name ends in "_s", which PairPicture would not produce.
  FPointsButton = makeAmountButton(IsSimplifiedChinese(false) ? "TrainP_s" : "TrainP", 120, 370, 76,
                                   GBK("请按钮输入交易点数"), [this] { PointsClicked(); });
  FCoinsButton = makeAmountButton(IsSimplifiedChinese(false) ? "Pell_Coins" : "Pell_Coin", 120, 305, 76,
                                  GBK("请按钮输入交易金额"), [this] { CoinsClicked(); });
  FTabs[0]->SetSelected(1);
}

TVQ_PlayerTradeItemForm::~TVQ_PlayerTradeItemForm() {
  // Clears the global only while it still points here, so a window registered later keeps its
  // pointer.
  if (vr_PlayerTradeItemForm == this) vr_PlayerTradeItemForm = nullptr;
}

bool TVQ_PlayerTradeItemForm::OwnIsGameMaster() {
  // Without a role the id counts as 0, which is outside the range.
  const int32_t own = vr_Role1 ? vr_Role1->FMyId : 0;
  return own >= 351 && own <= 360;
}

void TVQ_PlayerTradeItemForm::TakeModalBack() {
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TVQ_PlayerTradeItemForm::UpdateScrollRanges() {
  UpdateBagScrollRanges(FTabScroll, FTabScrollMax, *FScrollBar, BagTab());
}

void TVQ_PlayerTradeItemForm::TabClicked() {
  // Needs the pressed tab's number in the window's Id already, since BagTab() reads it there.
  SelectBagTab(FTabs, FTabScroll, FTabScrollMax, *FScrollBar, BagTab());
}

void TVQ_PlayerTradeItemForm::ScrollChanged() {
  // Any other tab number would index outside the four stored positions. Each bag keeps its own
  // position, which BagEntryAt reads.
  if (BagTab() < 1 || BagTab() > 4) return;
  FTabScroll[static_cast<size_t>(BagTab() - 1)] = FScrollBar->Position;
}

TBagItemCell::TShown TVQ_PlayerTradeItemForm::BagEntryAt(int32_t Column, int32_t Row) const {
  TBagItemCell::TShown e;
  const int32_t tab = BagTab();
  if (!vr_Role1 || tab < 1 || tab > 4 || Column < 0 || Column >= kBagColumns) return e;
  // The scroll counts rows, not entries: with scroll 3, row 1 and column 2 the index is (3 + 1) x
  // 5 + 2 = 22.
  const int32_t index = (FTabScroll[static_cast<size_t>(tab - 1)] + Row) * kBagColumns + Column;
  // The range test comes first, so that IsBagEntryUsable is not asked about an index past the
  // bag's end.
  if (index < 0 || index >= Tvr_Role::kBagEntries || !vr_Role1->IsBagEntryUsable(tab, index)) return e;
  const BagEntry& b = vr_Role1->FBags[static_cast<size_t>(tab - 1)].Entries[static_cast<size_t>(index)];
  e.ItemId = b.ItemId;
  e.Value = b.Value;
  e.Byte = b.Durability;
  return e;
}

void TVQ_PlayerTradeItemForm::ItemDropped(Tvr_GrBasic* Source) {
  const auto* cell = dynamic_cast<const TVQ_PlayerTradeItemImage*>(Source);
  // Only cells of this window count, and a game master is stopped here without a notice, for
  // taking back as well as for offering.
  if (!cell || cell->Parent != this || OwnIsGameMaster()) return;
  if (cell->FKind == 1) {
    WithdrawOfferSlot(cell->FColumn, cell->FRow);
    return;
  }
  if (cell->FKind != 0) return;
  const TBagItemCell::TShown e = BagEntryAt(cell->FColumn, cell->FRow);
  // A filled entry also proves that vr_Role1 is set, because BagEntryAt returns an empty one
  // without it; bag 3 below uses the pointer unchecked on that ground.
  if (e.ItemId == 0) return;
  const uint16_t id = e.ItemId;
  switch (BagTab()) {
    case 1:
      // One passing test is enough: id 15903 may be offered even if CanTradeItem would refuse its
      // trade class.
      if (!((id >= 15901 && id <= 15906) || SpecialItemGroup(id) == 2 || SpecialItemGroup(id) == 3 ||
            CanTradeItem(id, 0)))
        return trade_form::TradeNotice(GBK("此物品不可交易"));
      break;
    case 2:
    case 4:
      if (!CanTradeItem(id, 0)) return trade_form::TradeNotice(GBK("此物品不可交易"));
      break;
    case 3: {
      // Passing this test does not free 40943 from the trade class check below, whereas 58276 is
      // exempt from it once its own test is passed.
      if (id == 40943 && vr_Role1->WaistPackInUse()) return trade_form::TradeNotice(GBK("请先卸下霹雳腰包上的东西"));
      if (id == 58276 && vr_Role1->FWaistBagUsed != 0) return trade_form::TradeNotice(GBK("请先取出百纳袋所有物品"));
      const bool noClassCheck = id == 40840 || id == 58276 || id == 37122 || id == 37123 || id == 37124 || id == 37148;
      if (!noClassCheck && !CanTradeItem(id, 0)) return trade_form::TradeNotice(GBK("此物品不可交易"));
      // 37148 skips the trade class check, but a frozen stall time still holds it back.
      if (id == 37148 && vr_ControlForm && vr_ControlForm->StallFrozen())
        return trade_form::TradeNotice(GBK("摆摊时间冻结中，无法交易"));
      break;
    }
    default:
      return;
  }
  // With all 12 own slots filled the drop ends here, with no request and no notice.
  if (vr_PlayerTradeHandle && vr_PlayerTradeHandle->FOwnCount < TVQ_PlayerTradeHandle::kSlots)
    OfferBagEntry(e.ItemId, e.Value, e.Byte);
}

void TVQ_PlayerTradeItemForm::OfferBagEntry(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (RefuseActivatedItem(ItemId, Value, Byte)) return;
  if (vr_MsgSender) vr_MsgSender->SendTradeItem(1, TItemTriple{ItemId, Value, Byte});
}

void TVQ_PlayerTradeItemForm::WithdrawOfferSlot(int32_t Column, int32_t Row) {
  const int32_t slot = Column * kOfferRows + Row;
  if (!vr_PlayerTradeHandle || slot < 0 || slot >= TVQ_PlayerTradeHandle::kSlots) return;
  const TradeSlot& s = vr_PlayerTradeHandle->FOwnSlots[static_cast<size_t>(slot)];
  if (s.ItemId == 0) return;
  // The request names the item and not the slot, so with two equal offers it does not tell which
  // cell was dragged.
  if (vr_MsgSender) vr_MsgSender->SendTradeItem(2, TItemTriple{s.ItemId, s.Value, s.Byte});
}

void TVQ_PlayerTradeItemForm::ConfirmClicked() {
  if (vr_MsgSender) vr_MsgSender->SendTradeAction(1);
  // The little devil does not follow its owner into someone else's hands.
  if (vr_Role1 && vr_Role1->HasItemCount(TB_DevilForm::kDevilItem, 1, 1) && vr_DevilForm && !vr_DevilForm->FUnnamed) {
    trade_form::TradeNotice(GBK("小鬼离开了"));
    if (vr_MsgSender) vr_MsgSender->SendCommand151(41);
  }
}

void TVQ_PlayerTradeItemForm::UnconfirmClicked() {
  if (vr_MsgSender) vr_MsgSender->SendTradeAction(2);
}

std::string TVQ_PlayerTradeItemForm::RangeText(uint32_t Amount, const std::string& Unit) {
  std::string text = "0~" + std::to_string(Amount) + Unit;
  // The amount 500 with a two-byte unit makes 7 bytes and gets 10 - 3 = 7 spaces. The size test
  // also protects the unsigned subtraction, which would wrap round from 22 bytes on.
  if (text.size() < 20) text.insert(0, 10 - text.size() / 2, ' ');
  return text;
}

void TVQ_PlayerTradeItemForm::MoneyClicked() {
  if (OwnIsGameMaster() || !vr_Role1 || !vr_PlayerTradeHandle) return;
  // The offer standing goes back to the carried money first: the new amount
  // replaces it, and the server takes it again with its answer.
  vr_Role1->FMoney += vr_PlayerTradeHandle->FOwnMoney;
  // Zeroed together with the refund, so a second click cannot add the same offer again. With 800
  // carried and 200 offered, the prompt now names 0~1000.
  vr_PlayerTradeHandle->FOwnMoney = 0;
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("     请输入金额     ") + RangeText(vr_Role1->FMoney, GBK("两")), 0,
                                [](bool OK, int32_t V) {
                                  // The trade may end while the prompt is open. The window is
                                  // therefore found through its global, which the destructor
                                  // clears, and not captured; the points and coins prompts do the
                                  // same.
                                  if (vr_PlayerTradeItemForm) vr_PlayerTradeItemForm->MoneyEntered(OK, V);
                                });
}

void TVQ_PlayerTradeItemForm::MoneyEntered(bool OK, int32_t Value) {
  const uint32_t v = trade_form::Amount(Value);
  if (vr_PlayerTradeHandle && vr_Role1) {
    TVQ_PlayerTradeHandle& trade = *vr_PlayerTradeHandle;
    // FMoney already includes the earlier offer. Of 1000 available, an answer of 300 is sent as
    // 300; 1500 brings the notice and sends 0; a cancelled prompt sends 0 without a notice.
    if (OK && v <= vr_Role1->FMoney) {
      // MoneyClicked left the offer at 0, so the sum is the new amount. FMoney is not reduced
      // here, since the money leaves when the server takes it.
      trade.FOwnMoney += v;
      if (vr_MsgSender) vr_MsgSender->SendTradeMoney(static_cast<int32_t>(trade.FOwnMoney));
    } else {
      // The earlier offer is already back in the carried money: the server
      // is told it is gone, or it would still count it.
      if (OK) trade_form::TradeNotice(GBK("金钱不足"));
      trade.FOwnMoney = 0;
      if (vr_MsgSender) vr_MsgSender->SendTradeMoney(0);
    }
  }
  // Runs even if the trade or the role is gone, so every answer restores the modality.
  TakeModalBack();
}

// Unlike MoneyClicked, opening this prompt changes no amount, so a cancelled answer needs no
// message.
void TVQ_PlayerTradeItemForm::PointsClicked() {
  if (!vr_Role1 || !vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("     请输入点数     ") + RangeText(vr_Role1->FExchangePoints, GBK("点")), 0,
                              [](bool OK, int32_t V) {
                                if (vr_PlayerTradeItemForm) vr_PlayerTradeItemForm->PointsEntered(OK, V);
                              });
}

void TVQ_PlayerTradeItemForm::PointsEntered(bool OK, int32_t Value) {
  if (OK && vr_Role1) {
    const uint32_t v = trade_form::Amount(Value);
    // The range in the prompt is only text; the limit is enforced here, against the points held
    // when the answer arrives.
    if (v > vr_Role1->FExchangePoints)
      trade_form::TradeNotice(GBK("你没这么多点数喔!"));
    else
      trade_form::SendTradeAmount(6, static_cast<int32_t>(v));
  }
  TakeModalBack();
}

void TVQ_PlayerTradeItemForm::CoinsClicked() {
  if (OwnIsGameMaster() || !vr_Role1 || !vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("     请输入金额     ") + RangeText(vr_Role1->FPlayCoins, GBK("两")), 0,
                              [](bool OK, int32_t V) {
                                if (vr_PlayerTradeItemForm) vr_PlayerTradeItemForm->CoinsEntered(OK, V);
                              });
}

void TVQ_PlayerTradeItemForm::CoinsEntered(bool OK, int32_t Value) {
  if (OK && vr_Role1) {
    // Amount comes from a non-negative int32_t, so the cast back when sending loses nothing. Coins
    // go out under sub 5, points under sub 6.
    const uint32_t v = trade_form::Amount(Value);
    if (v <= vr_Role1->FPlayCoins)
      trade_form::SendTradeAmount(5, static_cast<int32_t>(v));
    else
      trade_form::TradeNotice(GBK("你没这么多娱乐币喔!"));
  }
  TakeModalBack();
}

std::string TVQ_PlayerTradeItemForm::CleanName(const std::string& Text) {
  std::string out = Text;
  // Walks whole characters, because a plain byte search could match across two of them: in B0 A1
  // 40 the A1 ends the first character and 40 is a separate "@", which must stay.
  size_t i = 0;
  while (i < out.size()) {
    const auto lead = static_cast<uint8_t>(out[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= out.size()) break;  // a cut pair is drawn as it stands
    // The replacement keeps the length, so the walk goes on undisturbed.
    if (lead == 0xA1 && static_cast<uint8_t>(out[i + 1]) == 0x40) out[i + 1] = static_cast<char>(0xB7);
    i += 2;
  }
  return out;
}

void TVQ_PlayerTradeItemForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (const TPoint p : {TPoint{49, 371}, TPoint{199, 371}, TPoint{49, 306}, TPoint{199, 306}})
    c.DrawPicture(FNumberBox, Left + p.X, Top + p.Y, true);
  if (vr_PlayerTradeHandle)
    c.DrawText(0, Left + 58, Top + 366, 0, trade_form::kStatusFore, 0, 300, 20, vr_PlayerTradeHandle->FStatusText,
               true);
}

void TVQ_PlayerTradeItemForm::Paint(Tvr_MenuHandler& Manager) {
  using trade_form::TradeText;
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The current tab last, so that it lies on top of its neighbours.
  for (auto it = FTabs.rbegin(); it != FTabs.rend(); ++it)
    if ((*it)->Id != BagTab()) (*it)->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Id == BagTab()) tab->Paint(Manager);
  for (TVQ_PlayerTradeItemImage* cell : FBagCells) cell->Paint(Manager);
  using trade_form::kAmountFore;
  if (vr_PlayerTradeHandle) {
    const TVQ_PlayerTradeHandle& t = *vr_PlayerTradeHandle;
    // These are screen coordinates without Left and Top, unlike those in Draw. They fit the window
    // at (150, 30), so moving it in the constructor means moving them too.
    TradeText(434, 80, CleanName(t.FOwnName), trade_form::kNameFore, trade_form::kNameBack);
    // While the money prompt is open the refund shows here: 800 carried and 200 offered read 1000
    // and 0.
    TradeText(312, 371, std::to_string(vr_Role1 ? vr_Role1->FMoney : 0u), kAmountFore);
    TradeText(455, 365, std::to_string(t.FOwnMoney), kAmountFore);
    TradeText(550, 80, CleanName(t.FOtherName), trade_form::kNameFore, trade_form::kNameBack);
    TradeText(565, 365, std::to_string(t.FOtherMoney), kAmountFore);
  }
  // Points and coins are fields of the window, not of the handle, so they are drawn without a
  // trade too. Sending an amount does not change them.
  TradeText(200, 405, std::to_string(FOwnPoints), kAmountFore);
  TradeText(350, 405, std::to_string(FOtherPoints), kAmountFore);
  TradeText(200, 340, std::to_string(FOwnCoins), kAmountFore);
  TradeText(350, 340, std::to_string(FOtherCoins), kAmountFore);
  // Stops at index 24, because the tabs and bag cells below it are already drawn. Counting down
  // paints the offer cells after the scroll bar and the buttons, which were created later.
  for (int32_t i = Children.Count() - 1; i >= kOrderedChildren; --i)
    if (Tvr_GrBasic* child = Children.Get(i)) child->Paint(Manager);
}

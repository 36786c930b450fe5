/*
 * Builds and runs the window in which two players trade character cards and money. Clicks on the
 * own list or money field open number prompts; the answers are checked against the own stock or
 * money, shown, and sent to the server, while the partner's side is filled by calls from outside.
 * Widgets sit in two-element arrays, index 0 for the own side and 1 for the partner. The order is
 * edit, confirm, trade: confirming freezes the own offer and enables the trade picture. Prompt
 * callbacks find the window again through vr_ChangeWordForm, which is cleared as soon as the
 * window closes.
 */
#include "features/tablegames/b_change_word_form.h"

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/b_image.h"
#include "ui/b_list_box.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace change_word_detail {

constexpr uint16_t kTradeTextColour = 2113;

void TradeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Row is the 0-based list row; a Count of 3 gives the character's name followed by "x 3".
std::string TradeEntry(int32_t Row, int64_t Count) {
  return LotteryCharacterName(Row) + "x " + std::to_string(Count);
}

}  // namespace change_word_detail

using namespace change_word_detail;

// A second call during a trade returns the same window, with its stock and offer intact.
TB_ChangeWordForm& TB_ChangeWordForm::EnsureCreated() {
  if (!vr_ChangeWordForm) {
    vr_ChangeWordForm = new TB_ChangeWordForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ChangeWordForm);
  }
  return *vr_ChangeWordForm;
}

TB_ChangeWordForm::TB_ChangeWordForm() {
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(150, 50, 500, 399);
  Picture = c.PictureId("clrball3");
  FMoneyPicture = c.PictureId("clrball5");
  const bool simplified = IsSimplifiedChinese(false);
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(480, 5, 16, 16);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { CloseClick(); };
  auto label = [this](int32_t X, int32_t Y, int32_t W) {
    auto* l = MakeChild<Tvr_Label>(this);
    l->SetAutoSize(false);
    l->SetBounds(X, Y, W, 20);
    l->SetFontColor(kTradeTextColour);
    l->SetBackColor(0);
    return l;
  };
  for (int32_t s = 0; s < 2; ++s) {
    const size_t i = static_cast<size_t>(s);
    // The partner's widgets repeat the own ones 226 pixels further right, so the confirm pictures
    // start at x 50 and 276.
    const int32_t b = 226 * s;
    TB_Image* confirm = MakeChild<TB_Image>(this);
    confirm->Picture = c.PictureId(simplified ? "clrball7" : "clrball6");
    confirm->SetBounds(50 + b, 332, 70, 30);
    confirm->SetHint(GBK("确定"));
    confirm->OnMouseDown = [this, s](int32_t, int32_t) { ConfirmClick(s); };
    FConfirmImages[i] = confirm;
    TB_Image* trade = MakeChild<TB_Image>(this);
    trade->Picture = c.PictureId(simplified ? "clrball2" : "clrball1");
    trade->SetBounds(140 + b, 332, 70, 30);
    trade->SetHint(GBK("交易"));
    // Stays disabled until ConfirmClick, so a trade cannot be pressed before the offer is
    // confirmed.
    trade->SetEnabled(false);
    trade->OnMouseDown = [this, s](int32_t, int32_t) { TradeClick(s); };
    FTradeImages[i] = trade;
    TB_ListBox* list = MakeChild<TB_ListBox>(this);
    list->SetBackground("clrball4", Bounds(0, 0, 181, 201));
    list->SetTrack("cwugon21", Bounds(180, 0, 15, 200));
    list->SetUpButton("cwugon22", Bounds(180, 0, 15, 15));
    list->SetDownButton("cwugon23", Bounds(180, 185, 15, 15));
    list->SetThumb("cwugon24", Bounds(180, 15, 13, 13));
    list->MoveTo(39 + b, 37);
    // The rows are added once; later updates replace them by index, so row r stands for card
    // number r + 1 throughout.
    for (int32_t r = 0; r < kLotteryCardKinds; ++r) list->AddItem(TradeEntry(r, 0));
    list->HoverHighlight = 1;
    list->SetHint(GBK("请点选项目输入数量"));
    list->SetShowHint(true);
    FCardLists[i] = list;
    FNameLabels[i] = label(20 + 250 * s, 20, 160);
    FMoneyLabels[i] = label(100 + b, 285, 160);
    FMoneyLabels[i]->SetCaption("0");
    TB_Label* money = MakeChild<TB_Label>(this);
    money->SetAutoSize(false);
    money->SetBounds(48 + b, 284, 177, 24);
    money->SetFontColor(kTradeTextColour);
    money->SetBackColor(0);
    money->SetCaption(GBK("金钱"));
    money->Id = s;
    money->OnClick = [this](int32_t, int32_t) { AskMoney(); };
    FMoneyButtons[i] = money;
  }
  if (vr_Role1) FNameLabels[0]->SetCaption(vr_Role1->MyName());
  FCardLists[0]->OnRowClick = [this](int32_t Row) { AskCardCount(Row); };
  // The partner's confirm picture, money field and list are for display. His trade picture is
  // disabled in the loop above and never enabled, because ConfirmClick(1) returns at its Enabled
  // test.
  FConfirmImages[1]->SetEnabled(false);
  FMoneyButtons[1]->SetEnabled(false);
  FCardLists[1]->SetEnabled(false);
}

TB_ChangeWordForm::~TB_ChangeWordForm() {
  // CloseAndFree clears the pointer before the queued free, so by now it may already belong to a
  // newer window, which must keep it.
  if (vr_ChangeWordForm == this) vr_ChangeWordForm = nullptr;
}

void TB_ChangeWordForm::ShowModal() {
  Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->CancelHide(this);
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TB_ChangeWordForm::CloseAndFree() {
  // Cleared at once, although the object may still wait in the free queue: late prompt answers
  // then find no window, and EnsureCreated makes a new one.
  if (vr_ChangeWordForm == this) vr_ChangeWordForm = nullptr;
  // The trade is over: the next card list goes to the gift window again.
  if (vr_StageCtrl) vr_StageCtrl->FCardExchange = 0;
  Visible = 0;
  // Without a manager there is no queue; the object is gone after the delete, so no member may be
  // used below it.
  if (!MenuHandler) {
    delete this;
    return;
  }
  // Another form that has become modal meanwhile keeps its modality.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->QueueFree(this);
}

void TB_ChangeWordForm::SetOwnStock(const std::string& List) {
  // Cards missing from the list end up with a stock of 0.
  FOwnStock.fill(0);
  // One or two bytes left over at the end are ignored.
  for (size_t at = 0; at + 3 <= List.size(); at += 3) {
    const int32_t card = static_cast<uint8_t>(List[at]);
    if (card < 1 || card > kLotteryCardKinds) continue;
    // The count has its low byte first: the bytes 5, 44, 1 set card 5 (index 4) to 44 + 256 = 300.
    // The uint8_t casts keep bytes from 128 up from turning negative. If a card comes twice, the
    // last entry counts.
    FOwnStock[static_cast<size_t>(card - 1)] =
        static_cast<uint16_t>(static_cast<uint8_t>(List[at + 1]) | static_cast<uint8_t>(List[at + 2]) << 8);
  }
}

void TB_ChangeWordForm::SetPartnerName(int32_t ManId) {
  if (!vr_Mans) return;
  if (const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(ManId))) FNameLabels[1]->SetCaption(man->GetName());
}

void TB_ChangeWordForm::ClearList(int32_t Side) {
  if (Side < 0 || Side > 1) return;
  for (int32_t r = 0; r < kLotteryCardKinds; ++r)
    FCardLists[static_cast<size_t>(Side)]->SetEntry(r, TListEntry{TradeEntry(r, 0), 0, 0});
}

// Row is 0-based, one less than the card number; a row outside the list is ignored.
void TB_ChangeWordForm::SetPartnerEntry(int32_t Row, int32_t Count) {
  if (Row < 0 || Row >= kLotteryCardKinds) return;
  FCardLists[1]->SetEntry(Row, TListEntry{TradeEntry(Row, Count), 0, 0});
}

// Changes the label and sends nothing, so it serves both the own answer and the partner's amount.
void TB_ChangeWordForm::SetMoney(int32_t Side, uint32_t Amount) {
  if (Side < 0 || Side > 1) return;
  FMoneyLabels[static_cast<size_t>(Side)]->SetCaption(std::to_string(Amount));
}

// The picture is a horizontal strip of frames as wide as the widget: at width 70, frame 1 is cut
// from x 70 to 140.
void TB_ChangeWordForm::ShowFrame(TB_Image& Image, int32_t Frame) {
  Image.SourceRect = TRect{Image.Width * Frame, 0, Image.Width * (Frame + 1), Image.Height};
}

void TB_ChangeWordForm::ShowConfirmed(int32_t Side) {
  if (Side >= 0 && Side <= 1) ShowFrame(*FConfirmImages[static_cast<size_t>(Side)], 1);
}

void TB_ChangeWordForm::ShowTradeConfirmed(int32_t Side) {
  if (Side >= 0 && Side <= 1) ShowFrame(*FTradeImages[static_cast<size_t>(Side)], 1);
}

void TB_ChangeWordForm::AskCardCount(int32_t Row) {
  // A frozen offer (after the own confirm) takes no change.
  if (Row < 0 || Row >= kLotteryCardKinds || !FCardLists[0]->Enabled || !vr_TextInputForm) return;
  // The prompt answers later and passes just a number, so the row is kept here for
  // CardCountAnswer.
  FAskedRow = Row;
  const std::string prompt = GBK("请输入《") + LotteryCharacterName(Row) + GBK("》") + GBK("字的数量") + "(0~" +
                             std::to_string(FOwnStock[static_cast<size_t>(Row)]) + ")";
  // The callback goes through the global pointer instead of capturing this, because the window may
  // be closed before the answer arrives.
  vr_TextInputForm->AskNumber(prompt, 0, [](bool Ok, int32_t Number) {
    if (vr_ChangeWordForm) vr_ChangeWordForm->CardCountAnswer(Ok, Number);
  });
}

void TB_ChangeWordForm::CardCountAnswer(bool Ok, int32_t Number) {
  const int32_t row = FAskedRow;
  if (!Ok || Number < 0 || row < 0 || row >= kLotteryCardKinds) return;
  // The prompt text names the limit, but it is enforced here. With a stock of 5, 5 is accepted and
  // 6 gives the notice and leaves the previous offer in place.
  if (Number > FOwnStock[static_cast<size_t>(row)]) {
    TradeNotice(GBK("数字已超过上限"));
    return;
  }
  FOwnOffer[static_cast<size_t>(row)] = Number;
  FCardLists[0]->SetItemText(row, TradeEntry(row, Number));
  SendOffer();
}

// Sends the complete offer each time, not the change. Cards with count 0 are left out, so an
// answer of 0 withdraws a card, and an offer without cards sends an empty body. 300 cards in row 2
// become the bytes 3, 44, 1.
void TB_ChangeWordForm::SendOffer() {
  std::string body;
  for (int32_t r = 0; r < kLotteryCardKinds; ++r) {
    const int32_t n = FOwnOffer[static_cast<size_t>(r)];
    if (n == 0) continue;
    body.push_back(static_cast<char>(r + 1));
    body.push_back(static_cast<char>(n & 0xFF));
    body.push_back(static_cast<char>((n >> 8) & 0xFF));
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd162_6(body);
}

void TB_ChangeWordForm::AskMoney() {
  if (!FMoneyButtons[0]->Enabled || !vr_TextInputForm) return;
  const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  vr_TextInputForm->AskNumber(GBK("请输入金钱(0~") + std::to_string(money) + ")", 0, [](bool Ok, int32_t Number) {
    if (vr_ChangeWordForm) vr_ChangeWordForm->MoneyAnswer(Ok, Number);
  });
}

void TB_ChangeWordForm::MoneyAnswer(bool Ok, int32_t Number) {
  if (!Ok || Number < 0) return;
  // Read anew, since the money may have changed while the prompt was open.
  const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  if (static_cast<uint32_t>(Number) > money) {
    TradeNotice(GBK("数字已超过上限"));
    return;
  }
  SetMoney(0, static_cast<uint32_t>(Number));
  if (vr_MsgSender) vr_MsgSender->SendCmd162_11(Number);
}

void TB_ChangeWordForm::ConfirmClick(int32_t Side) {
  if (Side < 0 || Side > 1) return;
  const size_t s = static_cast<size_t>(Side);
  // Enabled doubles as the "not yet confirmed" state, so a second click sends nothing.
  if (!FConfirmImages[s]->Enabled) return;
  ShowFrame(*FConfirmImages[s], 1);
  if (vr_MsgSender) vr_MsgSender->SendCmd162(7);
  FConfirmImages[s]->SetEnabled(false);
  FTradeImages[s]->SetEnabled(true);
  // AskCardCount and AskMoney test these two Enabled flags; clearing them is what freezes the
  // offer.
  FCardLists[s]->SetEnabled(false);
  FMoneyButtons[s]->SetEnabled(false);
}

void TB_ChangeWordForm::TradeClick(int32_t Side) {
  if (Side < 0 || Side > 1) return;
  const size_t s = static_cast<size_t>(Side);
  if (!FTradeImages[s]->Enabled) return;
  ShowFrame(*FTradeImages[s], 1);
  if (vr_MsgSender) vr_MsgSender->SendCmd162(8);
  FTradeImages[s]->SetEnabled(false);
}

void TB_ChangeWordForm::CloseClick() {
  // Tells the server before the window goes. A direct call of CloseAndFree sends nothing.
  if (vr_MsgSender) vr_MsgSender->SendCmd162(9);
  CloseAndFree();
}

void TB_ChangeWordForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FMoneyPicture, Left + 42, Top + 284, true);
  c.DrawPicture(FMoneyPicture, Left + 268, Top + 284, true);
}

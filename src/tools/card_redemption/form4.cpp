/*
 * Runs a batch of card redemptions as a small state machine driven by PollTick. Button1Click reads
 * the pasted lines into FCards and enters kSending; each due tick then sends one card and enters
 * kAwaiting. The batch goes on only when SetState puts it back to kSending, and AddResultLine
 * writes the card's outcome or steps back for a repeat. When the cards run out or the player
 * stops, the state becomes kIdle, the card texts are wiped and the next tick frees the start
 * button.
 */
#include "tools/form4.h"

#include <string>

#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"

using platform::DeskControl;
using platform::DeskKind;

namespace {

constexpr uint32_t kCardPaceMs = 300;
constexpr size_t kCardTextMin = 10, kCardTextMax = 20;

// Both limits are inclusive and count bytes: 10 and 20 pass, 9 and 21 do not.
bool CardFieldFits(const std::string& text) {
  return text.size() >= kCardTextMin && text.size() <= kCardTextMax;
}

// The line text of a result code; code 8 ("操作太快") writes none.
std::string CardResultText(uint8_t Code) {
  switch (Code) {
    case 0:
      return GBK("成功");
    case 1:
    case 4:
      return GBK("卡片资料错误");
    case 2:
      return GBK("卡号或密码错误");
    case 3:
      return GBK("卡已使用过");
    case 5:
      return GBK("充值失败");
    case 6:
      return GBK("非指定卡号");
    case 7:
      return GBK("卡号类别错误");
    // Code 8 and unknown codes end here; AddResultLine handles 8 earlier, so an unknown code
    // yields a line with the number alone.
    default:
      return {};
  }
}

}  // namespace

TForm4::TForm4() {
  FormCreate();
}

TForm4::~TForm4() {
  WipeCards();
}

void TForm4::FormCreate() {
  Left = 965;
  Top = 268;
  Width = 467;
  Height = 352;
  FontName = "MS Sans Serif";
  FontPixels = 11;
  FState = kIdle;
  Caption = ToDisplayText(GBK("批量冲"));
  // AddControl gives the index by which the control is reached later, so the controls must exist
  // before their fonts and handlers are set below.
  Button1 = AddControl(DeskKind::Button, "Button1", -1, 301, 24, 100, 25, ToDisplayText(GBK("冲卡")));
  Button2 = AddControl(DeskKind::Button, "Button2", -1, 301, 64, 100, 25, ToDisplayText(GBK("中断")));
  Memo1 = AddControl(DeskKind::Memo, "Memo1", -1, 7, 23, 249, 281, {});
  Memo2 = AddControl(DeskKind::Memo, "Memo2", -1, 262, 118, 179, 186, {});
  Label1 = AddControl(DeskKind::Label, "Label1", -1, 264, 96, 48, 13, ToDisplayText(GBK("成功")));
  Label2 = AddControl(DeskKind::Label, "Label2", -1, 8, 7, 204, 13,
                      ToDisplayText(GBK("每行一个，卡号与密码之间请保留空格")));
  (*this)[Memo1].FontName = "宋体";
  (*this)[Memo1].FontPixels = 13;
  (*this)[Memo1].Bold = true;
  (*this)[Memo2].FontName = "宋体";
  (*this)[Memo2].FontPixels = 11;
  (*this)[Memo2].ReadOnly = true;
  (*this)[Button1].OnClick = [this] { Button1Click(); };
  (*this)[Button2].OnClick = [this] { Button2Click(); };
  // Above every other window, at its own place and size.
  OnShow = [this] { KeepAbove = true; };
}

void TForm4::AddMemo2Line(const std::string& Gbk) {
  (*this)[Memo2].Items.push_back(ToDisplayText(Gbk));
}

// Looks only at the first FCardCount entries, so ReadCards can call it while the table is still
// filling.
bool TForm4::IsKnownNumber(const std::string& Number) const {
  for (int32_t i = 0; i < FCardCount; ++i)
    if (FCards[static_cast<size_t>(i)].Number == Number) return true;
  return false;
}

// Takes at most kMaxCards cards. Lines with a field of the wrong length or a number already taken
// are skipped without a message and do not count towards the limit.
void TForm4::ReadCards() {
  WipeCards();
  FCurrentCard = 0;
  FCardCount = 0;
  // Each line is a copy, so trimming and clearing it leaves the memo's text unchanged.
  for (std::string line : (*this)[Memo1].Items) {
    if (FCardCount >= kMaxCards) break;
    // A carriage return left on the line could end up in the password and count towards its
    // length.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string number = ExtractField(line, 1, ' ');
    std::string password = ExtractField(line, 2, ' ');
    if (CardFieldFits(number) && CardFieldFits(password) && !IsKnownNumber(number)) {
      TRecharge_CardInfo& card = FCards[static_cast<size_t>(FCardCount++)];
      card.Number = std::move(number);
      card.Password = std::move(password);
    } else {
      SecureClear(number);
      SecureClear(password);
    }
    SecureClear(line);
  }
}

void TForm4::WipeCards() {
  // The count stays: the idle step still gives the start button back.
  for (TRecharge_CardInfo& card : FCards) {
    SecureClear(card.Number);
    SecureClear(card.Password);
  }
}

void TForm4::Button1Click() {
  DeskControl& memo2 = (*this)[Memo2];
  if (!(*this)[Memo1].Items.empty()) ReadCards();
  // Without a valid card nothing starts and the button stays usable.
  if ((*this)[Memo1].Items.empty() || FCardCount == 0) {
    FCardCount = 0;
    memo2.Items.clear();
    AddMemo2Line(GBK("无卡号信息"));
    return;
  }
  // The first card therefore waits one pacing slot instead of going out on the click itself.
  FPaceTimer.Start();
  (*this)[Button1].Text = ToDisplayText(GBK("正在冲卡"));
  (*this)[Button1].Enabled = false;
  memo2.Items.clear();
  AddMemo2Line(GBK("冲卡开始"));
  // ReadCards left FCurrentCard at 0, so the first due tick sends card 1.
  FState = kSending;
}

// FCardCount is kept, because PollTick returns at once on a count of 0 and would never enable
// Button1 again.
void TForm4::Button2Click() {
  AddMemo2Line(GBK("冲卡中断！"));
  FState = kIdle;
  WipeCards();
}

void TForm4::PollTick() {
  if (FCardCount == 0) return;
  switch (FState) {
    case kSending:
      if (!FPaceTimer.IntervalPassed(kCardPaceMs)) return;
      FPaceTimer.Start();
      // The number is 1-based, the table 0-based: card 1 lies in FCards[0]. With 3 cards, the
      // fourth slot gets 4, which is above the count, and ends the batch.
      ++FCurrentCard;
      if (FCurrentCard > FCardCount) {
        AddMemo2Line(GBK("冲卡完毕！"));
        FState = kIdle;
        WipeCards();
        return;
      }
      {
        // The braces end this reference's scope, since a jump to a later case label may not pass
        // its initialisation.
        const TRecharge_CardInfo& card = FCards[static_cast<size_t>(FCurrentCard - 1)];
        SendPointCardRecharge(card.Number, card.Password, 1);
      }
      FState = kAwaiting;
      return;
    case kIdle:
      if (!(*this)[Button1].Enabled) {
        (*this)[Button1].Enabled = true;
        (*this)[Button1].Text = ToDisplayText(GBK("冲卡"));
      }
      return;
    // While a reply is awaited nothing is sent, however long it takes.
    default:
      return;
  }
}

void TForm4::AddResultLine(const std::string& CardNumber, uint8_t Code) {
  // "操作太快": the same card goes again at the next slot, without a line.
  if (Code == 8) {
    // PollTick adds 1 before sending: after a refused card 2 the value drops to 1 and the next
    // slot sends card 2 again. The state is not changed here, so the caller must set kSending.
    if (FCurrentCard > 0) --FCurrentCard;
    return;
  }
  if (!CardNumber.empty()) AddMemo2Line(CardNumber + " " + CardResultText(Code));
}

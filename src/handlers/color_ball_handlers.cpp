// Code 151, sub-codes 11 to 50: colour-ball cards (charging, the gift
// exchange and the character trade with another player) and the number
// lottery (tickets, draws, prizes). Both take the sub-code off first; the
// offsets below count from the byte behind it.
#include <array>
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/events/sivo_lotto2.h"
#include "features/tablegames/b_change_gift_form.h"
#include "features/tablegames/b_change_word_form.h"
#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/control_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace color_ball_detail {

// Turns the card and lottery payloads into window updates, notices and own-money changes. In a
// card trade, sub-code 15 asks this player and 16 brings the other's answer; an agreement sets
// FCardExchange, which makes sub-code 11 fill the trade window rather than the gift window.
// Sub-codes 17, 22, 20 and 18 then update that window and 19 closes it. On the lottery side the
// ticket window's FPeriod and FSaleClosed are shared state: sub-code 37 sets them and compares a
// drawn result with them. Fields are read strictly in payload order, so moving a read changes the
// meaning of those behind it.
void BallNotice(const std::string& Text) { handler_kit::Notice(Text, 0); }

// The man with the id when he is on the map.
const Tvr_Man* BallManOnMap(int32_t Id) { return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr; }

// Money travels as role attribute 60; with no role the amount is dropped.
void BallSetOwnMoney(uint32_t Money) {
  if (vr_Role1) vr_Role1->SetAttribute(60, Money);
}

// The trade window, made and shown when it was not there.
TB_ChangeWordForm& BallTradeWindowShown() {
  // An existing window is returned as it is, without a second ShowModal, so sub-codes 17 and 22
  // can arrive in either order and fill the same window.
  if (vr_ChangeWordForm) return *vr_ChangeWordForm;
  TB_ChangeWordForm& form = TB_ChangeWordForm::EnsureCreated();
  form.ShowModal();
  return form;
}

// Sub-code 37 kind 4: the draw's numbers.
void BallDrawResult(TPayloadReader& r) {
  const uint16_t draw = r.UInt16();
  std::array<uint8_t, 7> numbers{};
  for (uint8_t& n : numbers) {
    // All seven numbers are read and checked before any window is touched, so a bad one leaves the
    // ticket window as it was. 49 passes, 50 throws.
    n = r.Byte();
    // A number beyond the draw's 49 has no glyph to show.
    if (n > 49) throw vd::RangeError("code 151/37: drawn number " + std::to_string(n));
  }
  // Dereferenced without a check because BallDrawNews calls EnsureCreated before it comes here;
  // another caller would have to do the same.
  TB_SelectNumForm& ticket = *vr_SelectNumForm;
  // Only the result of the draw the ticket window stands at ends the sale and closes the windows.
  // A result for another draw is still displayed below.
  if (draw == ticket.FPeriod) {
    ticket.FSaleClosed = 1;
    TB_Num_Gift_Form::CloseAndFree();
    ticket.Close();
  }
  const bool animated = vr_GameSet && vr_GameSet->Special(TSpecialOption::AnimatedBallDraws) != 0;
  // During a QMFight, or without the animation option, the result is written as text lines and no
  // animation window is made. A missing vr_GameSet counts as the option being off.
  if (!animated || QMFight) {
    WriteLotteryResultLines(draw, numbers);
    return;
  }
  TB_LotteryAnim& anim = TB_LotteryAnim::Recreate();
  anim.Show();
  if (vr_MsgSender) vr_MsgSender->SendLotteryDrawQuery(draw);
  anim.SetResult(draw, numbers);
}

void BallDrawNews(TPayloadReader& r) {
  // Runs for every kind, since kinds 1, 4 and 5 use vr_SelectNumForm without testing it.
  TB_SelectNumForm::EnsureCreated();
  switch (r.Byte()) {
    case 1:
      // This is the period BallDrawResult later compares with the draw number.
      vr_SelectNumForm->FPeriod = r.UInt16();
      break;
    case 2:
      if (vr_NoteForm)
        vr_NoteForm->AddLine(GBK("乐透讯息:第") + std::to_string(r.UInt16()) + GBK("期乐透彩即将开奖"), 12, -1, true);
      break;
    case 3: {
      // A drawn ball's place and number go to the history with the other
      // lottery lines.
      const uint8_t place = r.Byte();
      // Both bytes go into locals before the text is built: C++ does not fix the order in which
      // the operands of a + chain are evaluated, so two reads inside it could swap place and
      // number.
      const uint8_t number = r.Byte();
      if (vr_NoteForm)
        vr_NoteForm->AddLine(GBK("第") + std::to_string(place) + GBK("个号码为：") + std::to_string(number), 12, -1,
                             true);
      break;
    }
    case 4:
      BallDrawResult(r);
      break;
    case 5: {
      const uint8_t drawn = r.Byte();
      // Only 0 and 1 are accepted as a flag; a larger byte leaves the sale state unchanged.
      if (drawn <= 1) vr_SelectNumForm->FSaleClosed = drawn;
      break;
    }
    default:
      break;
  }
}

}  // namespace color_ball_detail

using namespace color_ball_detail;

void HandleColorBallCard(Tvr_StageCtrl& controller, const std::string& payload) {
  // An empty payload is ignored here, whereas HandleColorBallNumbers throws on one.
  if (payload.empty()) return;
  TPayloadReader r(payload, 1);
  switch (static_cast<uint8_t>(payload[0])) {
    case 11:
      if (controller.FCardExchange == 0) {
        TB_ChangeGiftForm& gift = TB_ChangeGiftForm::EnsureCreated();
        gift.SetCounts(r.Rest());
        gift.ShowModal();
      } else {
        TB_ChangeWordForm& trade = TB_ChangeWordForm::EnsureCreated();
        trade.SetOwnStock(r.Rest());
        trade.ShowModal();
      }
      break;
    case 12: {
      const uint8_t result = r.Byte();
      if (result == 1) {
        const uint8_t card = r.Byte();
        TB_ChangeGiftForm& gift = TB_ChangeGiftForm::EnsureCreated();
        // Cards 1 to 17 are passed on as indexes 0 to 16. Card 18 has no index and opens the word
        // choice instead; 0 and anything above 18 do nothing further.
        if (card >= 1 && card <= 17) gift.CardCharged(card - 1);
        else if (card == 18) TB_ChooseWordForm::Open();
      } else if (result == 2) {
        BallNotice(GBK("彩球卡储值失败"));
      }
      break;
    }
    case 14: {
      const uint8_t result = r.Byte();
      if (result == 1) BallNotice(GBK("兑奖成功"));
      else if (result == 2) BallNotice(GBK("兑奖失败"));
      break;
    }
    case 15: {
      const int32_t id = r.Int32();
      const Tvr_Man* man = BallManOnMap(id);
      if (!man || !vr_ConfirmForm) break;
      // The callback captures nothing and gets the id back as Tag, so it does not hold on to the
      // man pointer, which is used only for the name in the question.
      vr_ConfirmForm->Confirm(id, man->GetName() + GBK("想与你换彩球卡，是否同意？"), [](bool Ok, int32_t Tag) {
        OnCardExchangeAnswer(Ok, Tag);
        // The trade window that the card list will show names the player who
        // asked, as the asking side's window names the one who agreed.
        if (Ok) TB_ChangeWordForm::EnsureCreated().SetPartnerName(Tag);
      });
      break;
    }
    case 16: {
      const int32_t id = r.Int32();
      const uint8_t answer = r.Byte();
      if (!BallManOnMap(id)) break;
      if (answer == 1) {
        // Has to be set for the card list of sub-code 11 to go to the trade window.
        controller.FCardExchange = 1;
        TB_ChangeWordForm::EnsureCreated().SetPartnerName(id);
        if (vr_MsgSender) vr_MsgSender->SendCmd162_1();
      } else if (answer == 2) {
        BallNotice(GBK("拒绝与你换彩球卡"));
      }
      break;
    }
    case 17: {
      // The partner's offer is taken whole or not at all.
      const std::string entries = r.Rest();
      // An entry is a kind byte and a two-byte value, so 6 bytes are two entries and 7 throw.
      if (entries.size() % 3 != 0) throw vd::RangeError("code 151/17: a cut entry");
      // A first pass checks every kind before the window is opened or its list cleared, so a bad
      // entry cannot leave half an offer on show.
      for (size_t at = 0; at < entries.size(); at += 3)
        vd::CheckIndex(static_cast<uint8_t>(entries[at]), 1, kLotteryCardKinds);
      TB_ChangeWordForm& trade = BallTradeWindowShown();
      trade.ClearList(1);
      // The value is low byte first and the kind becomes zero-based: bytes 3, 44, 1 set index 2 to
      // 44 + 256 = 300.
      for (size_t at = 0; at < entries.size(); at += 3)
        trade.SetPartnerEntry(static_cast<uint8_t>(entries[at]) - 1,
                              static_cast<uint8_t>(entries[at + 1]) | static_cast<uint8_t>(entries[at + 2]) << 8);
      break;
    }
    case 18:
      if (!vr_ChangeWordForm) break;
      BallNotice(GBK("对方已经再度确认了"));
      vr_ChangeWordForm->ShowTradeConfirmed(1);
      break;
    case 19: {
      const uint8_t result = r.Byte();
      // The window goes whatever the result is; the result only selects the notice, and a byte
      // above 2 gives none.
      if (vr_ChangeWordForm) vr_ChangeWordForm->CloseAndFree();
      if (result == 1) BallNotice(GBK("交易成功"));
      else if (result == 0 || result == 2) BallNotice(GBK("交易取消"));
      break;
    }
    case 20: {
      const int32_t id = r.Int32();
      if (!vr_ChangeWordForm || !BallManOnMap(id)) break;
      // "The other side has confirmed" is told only for the other side.
      const bool own = vr_Role1 && id == vr_Role1->FMyId;
      // Side 0 is the own side and 1 the partner's, the same 1 that ClearList and SetMoney are
      // given for the partner.
      vr_ChangeWordForm->ShowConfirmed(own ? 0 : 1);
      if (!own) BallNotice(GBK("对方已经确认了"));
      break;
    }
    case 22: {
      const uint32_t money = r.UInt32();
      BallTradeWindowShown().SetMoney(1, money);
      break;
    }
    default:
      break;
  }
}

void HandleColorBallNumbers(Tvr_StageCtrl&, const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 151: empty payload");
  TPayloadReader r(payload, 1);
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  switch (sub) {
    case 31: {
      TB_SelectNumForm& ticket = TB_SelectNumForm::EnsureCreated();
      const uint16_t n = r.UInt16();
      const uint32_t money = r.UInt32();
      LotteryGroup group{};
      for (uint8_t& v : group) v = r.Byte();
      ticket.FPlayerPickCount = n;
      BallSetOwnMoney(money);
      BallNotice(GBK("购买玩家选号成功"));
      BallNotice(GBK("您的玩家选号已有") + std::to_string(n) + GBK("组"));
      ticket.AddGroup(group);
      break;
    }
    case 32: {
      TB_SelectNumForm& ticket = TB_SelectNumForm::EnsureCreated();
      const uint16_t n = r.UInt16();
      const uint32_t money = r.UInt32();
      r.Skip(2);
      ticket.FComputerPickCount = n;
      BallSetOwnMoney(money);
      BallNotice(GBK("购买电脑选号成功"));
      BallNotice(GBK("您的电脑选号已有") + std::to_string(n) + GBK("组"));
      // Groups are taken while at least six bytes are left; a shorter tail stays unread.
      while (r.Left() >= 6) {
        LotteryGroup group{};
        for (uint8_t& v : group) v = r.Byte();
        ticket.AddGroup(group);
      }
      break;
    }
    case 33:
    case 34:
    case 35: {
      // Indexed by sub-code less 33 and result less 1: sub-code 34 with result 2 takes row 1,
      // column 1. The literals are UTF-8 and are converted when shown.
      static const char* const kTexts[3][2] = {{"购买连碰包牌成功", "购买连碰包牌失败"},
                                               {"购买聪明包牌成功", "购买聪明包牌失败"},
                                               {"购买组合包牌成功", "购买组合包牌失败"}};
      TB_SelectNumForm::EnsureCreated();
      const uint8_t result = r.Byte();
      const uint32_t money = r.UInt32();
      if (result == 1 || result == 2)
        BallNotice(platform::Utf8ToGbk(kTexts[sub - 33][result - 1]));
      // The money is set for a failed purchase too, and for a result byte that has no text.
      BallSetOwnMoney(money);
      break;
    }
    case 36: {
      r.Skip(2);
      const uint16_t count = r.UInt16();
      TB_Num_Gift_Form::EnsureCreated().SetDrawRecords(count, r.Rest());
      break;
    }
    case 37:
      BallDrawNews(r);
      break;
    case 38: {
      const uint16_t period = r.UInt16();
      const uint8_t kind = r.Byte();
      const uint16_t count = r.UInt16();
      const std::string records = r.Rest();
      // While the draw animation is visible the tickets go to vr_DataForm, which is not given the
      // period; otherwise they go to the gift window if there is one.
      if (vr_LotteryAnim && vr_LotteryAnim->Visible) {
        if (vr_DataForm) vr_DataForm->ShowTickets(kind, count, records);
      } else if (vr_NumGiftForm) {
        vr_NumGiftForm->ShowTickets(period, kind, count, records);
      }
      break;
    }
    case 39: {
      static const char* const kClaimed[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                              "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      r.Skip(6);
      std::string text;
      // After six skipped bytes each entry takes 33: the kind and 32 that are passed over. With 72
      // bytes behind the sub-code, that is 6 + 2 * 33, so two notices.
      while (r.Left() >= 33) {
        const uint8_t kind = r.Byte();
        r.Skip(32);
        if (kind >= 1 && kind <= 5) text = platform::Utf8ToGbk(kClaimed[kind - 1]);
        BallNotice(text);
      }
      break;
    }
    case 40:
      BallNotice(GBK("第") + std::to_string(r.UInt16()) + GBK("期的奖已经兑过了"));
      break;
    case 41: {
      const uint16_t period = r.UInt16();
      if (vr_NumGiftForm) vr_NumGiftForm->ShowPrizes(period, r.Rest());
      break;
    }
    case 42: {
      std::array<int32_t, 4> values{};
      // The four values are read in full first; the prize lists below are filled even when there
      // is no control window to keep the values.
      for (int32_t& v : values) v = r.Count32();
      if (vr_ControlForm) vr_ControlForm->FLottoValues = values;
      handler_kit::FormOnFirstUse(vr_Lotto2).FillPrizeLists();
      break;
    }
    default:
      break;
  }
}

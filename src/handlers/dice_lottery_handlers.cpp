// The dice tables (codes 154, 155 and 171), the word lottery (codes 164 to
// 166) and the lock list that code 154 can also carry.
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace dice_handlers_detail {

constexpr uint16_t kWordLotteryTicket = 40322;
constexpr int32_t kLockReasonsMax = 41;
// Four bytes of id, one of reason, two of the remaining value and two skipped make 9.
constexpr size_t kLockEntry = 9;

// Makes a dice table once and switches the scene over to it. A table that already exists is left
// alone, so a repeated message cannot overwrite the kept scene kind with the dice scene's own 4.
// Selector is stored as the dice kind: 0 for the single table, 1 for the multi-player one.
template <class T>
void DiceOpenTable(T*& Table, int32_t Selector) {
  if (Table) return;
  Table = new T();
  // Must come before FSceneKind is set to 4 below, or the former scene kind would be lost.
  Table->FKeptSceneKind = vr_SceneCtrl ? static_cast<uint8_t>(vr_SceneCtrl->FSceneKind) : 0;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FSceneKind = 4;
    vr_SceneCtrl->FDiceKind = Selector;
  }
  DiceTableShowChrome(false);
}

uint32_t DiceOwnMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}
void DiceSetOwnMoney(int32_t Money) {
  if (vr_Role1) vr_Role1->SetAttribute(60, Money);
}
int32_t DiceOwnId() {
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

void DiceNotice(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

// Code 154 sub-code 4: the reason texts, then 9-byte entries.
void DiceFillLockList(TPayloadReader& r) {
  TVQ_LockForm& list = handler_kit::FormOnFirstUse(vr_LockForm);
  list.FLines.clear();
  list.FCount = 0;
  const int32_t n = r.Byte();
  if (n > kLockReasonsMax) throw vd::RangeError("code 154/4: more than 41 reason texts");
  std::vector<std::string> reasons;
  for (int32_t i = 0; i < n; ++i) reasons.push_back(r.LText());
  // Runs only while a whole entry remains, so a shorter tail is ignored: 20 bytes left give two
  // entries and 2 unread bytes.
  while (r.Left() >= kLockEntry) {
    const int32_t id = r.Count32();
    const int32_t reason = r.Byte();
    const uint16_t left = r.UInt16();
    r.Skip(2);
    // A reason without a text among the ones sent is out of range too.
    if (reason < 1 || reason > kLockReasonsMax || reason > n)
      throw vd::RangeError("code 154/4: reason " + std::to_string(reason) + " outside the texts");
    // Reasons count from 1 and the texts from 0. Id 5 with reason 2 and 30 left becomes "5 ", the
    // second text and " 30".
    list.FLines.push_back(std::to_string(id) + " " + reasons[static_cast<size_t>(reason - 1)] + " " +
                          std::to_string(left));
  }
  // Fill receives a copy, so its argument is not the same vector as the form's own FLines.
  list.Fill(std::vector<std::string>(list.FLines));
}

}  // namespace dice_handlers_detail

using namespace dice_handlers_detail;

// The first byte picks the action; for 4 the same reader is passed on, already standing behind
// that byte. Other values do nothing.
void Tvr_StageCtrl::HandleDiceGame(const std::string& payload) {
  TPayloadReader r(payload);
  switch (r.Byte()) {
    case 1:
      DiceOpenTable(vr_DiceHandle, 0);
      break;
    case 3:
      DiceOpenTable(vr_MultiDiceHandle, 1);
      break;
    case 4:
      DiceFillLockList(r);
      break;
    default:
      break;
  }
}

void Tvr_StageCtrl::HandleDiceRoll(const std::string& payload) {
  if (!vr_DiceHandle) return;
  TPayloadReader r(payload);
  std::array<int32_t, 3> dice{};
  for (int32_t& d : dice) d = r.Byte();
  // The money after the throw is never negative: such a throw is refused.
  const int32_t money = r.Count32();
  vr_DiceHandle->ApplyThrow(dice[0], dice[1], dice[2], money);
}

// All five fields are read before the money or the bag changes, so a short payload leaves both as
// they were.
void Tvr_StageCtrl::HandleWordLotteryBought(const std::string& payload) {
  TPayloadReader r(payload);
  const uint16_t item = r.UInt16();
  const uint16_t value = r.UInt16();
  const uint8_t byte = r.Byte();
  const int32_t money = r.Count32();
  const int32_t draw = r.Count32();
  DiceSetOwnMoney(money);
  DiceNotice(GBK("您已经成功购得字花"));
  if (vr_Role1) {
    vr_Role1->AddBagItem(item, value, byte, 0);
    vr_Role1->FWordLotteryDraw = draw;
  }
}

void Tvr_StageCtrl::HandleWordLotteryDraw(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t money = r.Count32();
  // The old money has to be fetched before the new total replaces it, because the win is their
  // difference: 1000 before and 1500 now announces 500, while 1000 or less announces no win.
  const uint32_t before = DiceOwnMoney();
  DiceSetOwnMoney(money);
  if (static_cast<uint32_t>(money) <= before)
    DiceNotice(GBK("您未中奖"));
  else
    handler_kit::Notice(GBK("本期字花开奖您共赢得") + std::to_string(static_cast<uint32_t>(money) - before) + GBK("元"),
                        0);
  if (!vr_Role1) return;
  const auto& tickets = vr_Role1->FBags[2].Entries;
  for (size_t i = 0; i < tickets.size(); ++i)
    if (tickets[i].ItemId == kWordLotteryTicket) vr_Role1->RemoveBagEntry(3, static_cast<int32_t>(i));
}

// The payload has no sub-code here; all of it is the text of the chat line.
void Tvr_StageCtrl::HandleWordLotteryChat(const std::string& payload) {
  // The word-lottery channel is the tenth chat switch.
  if (!vr_GameSet || vr_GameSet->ChannelSwitches[10] == 0 || !vr_NoteForm) return;
  vr_NoteForm->AddLine(GBK("<字花>: ") + payload, 8, -1, true);
}

// Drives the open multi-player table through its rounds; without a table the message is dropped
// unread. FPlayers, FConfirmed and FPoints are parallel arrays indexed by seat, and seat 0 is the
// leader's.
void Tvr_StageCtrl::HandleGambleRound(const std::string& payload) {
  if (!vr_MultiDiceHandle) return;
  TVQ_MultiDiceHandle& g = *vr_MultiDiceHandle;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  constexpr size_t kSeats = TVQ_MultiDiceHandle::kMembers;
  // The first seat holding the id, -1 when none.
  auto seatOf = [&g](int32_t Id, size_t From) {
    for (size_t i = From; i < kSeats; ++i)
      if (g.FPlayers[i] == Id) return static_cast<int32_t>(i);
    return -1;
  };
  switch (sub) {
    case 1: {
      const int32_t id = r.Count32();
      // Only the own confirmation moves the state, and only from 2 to 3.
      if (id == DiceOwnId() && g.FState == 2) g.FState = 3;
      if (const int32_t m = seatOf(id, 0); m >= 0) g.FConfirmed[static_cast<size_t>(m)] = 1;
      // One stake is added per confirmation: a stake of 100 set by sub-code 4 starts the pot at
      // 100, and two confirmations bring it to 300.
      g.FPot += g.FStake;
      break;
    }
    case 2: {
      const int32_t id = r.Count32();
      // The leader leaving ends the whole game, so this is decided before any seat is moved.
      if (id == g.FPlayers[0]) {
        TVQ_MultiDiceHandle::CloseByMessage(GBK("队长结束赌局"));
        break;
      }
      const int32_t m = seatOf(id, 1);
      if (m < 0) break;
      // Later seats move down by one, with all three arrays kept in step. If seat 2 leaves, seat 3
      // becomes 2 and so on, and the last seat is then emptied.
      for (size_t i = static_cast<size_t>(m); i + 1 < kSeats; ++i) {
        g.FPlayers[i] = g.FPlayers[i + 1];
        g.FConfirmed[i] = g.FConfirmed[i + 1];
        g.FPoints[i] = g.FPoints[i + 1];
      }
      g.FPlayers[kSeats - 1] = 0;
      g.FConfirmed[kSeats - 1] = 0;
      g.FPoints[kSeats - 1] = 0;
      break;
    }
    case 3: {
      const int32_t id = r.Count32();
      const int32_t a = r.Byte();
      const int32_t b = r.Byte();
      // The own throw gives state 7 and another player's gives 6, whether or not the id holds a
      // seat.
      g.FState = id == DiceOwnId() ? 7 : 6;
      if (const int32_t m = seatOf(id, 0); m >= 0) {
        g.FLastDice = {a, b};
        // Dice 3 and 5 score 8 points.
        g.FPoints[static_cast<size_t>(m)] = a + b;
      }
      break;
    }
    case 4: {
      const int32_t stake = r.Count32();
      g.FStake = stake;
      // State 1 goes to 2 and state 0 to 3; in other states only the stake, the pot and the
      // leader's mark change.
      if (g.FState == 1)
        g.FState = 2;
      else if (g.FState == 0)
        g.FState = 3;
      // The pot restarts at the stake instead of growing, since the leader's share is the first
      // one in.
      g.FPot = stake;
      g.FConfirmed[0] = 1;
      break;
    }
    case 5: {
      const int32_t money = r.Count32();
      g.FFinalMoney = money;
      DiceSetOwnMoney(money);
      break;
    }
    case 6:
      g.FState = 5;
      g.FCountdownTimer.Start();
      break;
    case 7:
      TVQ_MultiDiceHandle::CloseByMessage(GBK("赌局取消"));
      break;
    case 8:
      g.FState = 4;
      break;
    case 9:
      g.FState = 8;
      break;
    case 10: {
      const uint8_t result = r.Byte();
      // The new stake is read only for result 1; other results give the notice and leave stake and
      // pot alone.
      if (result == 1) {
        const int32_t stake = r.Count32();
        g.FStake = g.FPot = stake;
        g.FConfirmed[0] = 1;
      } else {
        DiceNotice(GBK("已有人确认赌注不可变更赌注"));
      }
      break;
    }
    default:
      break;
  }
}

// The dice tables (codes 154, 155 and 171), the word lottery (codes 164 to
// 166) and the lock list that code 154 can also carry.
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/economy/vq_gm_forms.h"
#include "features/professions/important_mes.h"
#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace dice_handlers_detail {

constexpr uint16_t kWordLotteryTicket = 40322;
constexpr int32_t kLockReasonsMax = 41;
constexpr size_t kLockEntry = 9;

// While a dice table covers the screen the six bar buttons and the notice
// strip are out of the way.
void DiceShowTableChrome(bool Show) {
  if (!MenuHandler) return;
  for (Tvr_SysButton* b : vr_SysButtons)
    if (b) Show ? MenuHandler->QueueShow(b) : MenuHandler->QueueHide(b);
  if (vr_ImportantMes) Show ? MenuHandler->QueueShow(vr_ImportantMes) : MenuHandler->QueueHide(vr_ImportantMes);
}

template <class T>
void DiceOpenTable(T*& Table, int32_t Selector) {
  if (Table) return;
  Table = new T();
  Table->FSceneKind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FSceneKind = 4;
    vr_SceneCtrl->FDiceKind = Selector;
  }
  DiceShowTableChrome(false);
}

// The group game ends: the scene kind back, the bar back, the record gone.
void DiceEndGroupGame() {
  TVQ_MultiDiceHandle* game = vr_MultiDiceHandle;
  if (!game) return;
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = game->FSceneKind;
  DiceShowTableChrome(true);
  vr_MultiDiceHandle = nullptr;
  delete game;
}

uint32_t DiceOwnMoney() { return vr_Role1 ? vr_Role1->FMoney : 0; }
void DiceSetOwnMoney(int32_t Money) {
  if (vr_Role1) vr_Role1->SetAttribute(60, Money);
}
int32_t DiceOwnId() { return vr_Role1 ? vr_Role1->FMyId : 0; }

void DiceNotice(const std::string& Text) { handler_kit::Notice(Text, 0); }

// Code 154 sub-code 4: the reason texts, then 9-byte entries.
void DiceFillLockList(TPayloadReader& r) {
  TVQ_LockForm& list = handler_kit::FormOnFirstUse(vr_LockForm);
  list.FLines.clear();
  list.FLineCount = 0;
  const int32_t n = r.Byte();
  if (n > kLockReasonsMax) throw vd::RangeError("code 154/4: more than 41 reason texts");
  std::vector<std::string> reasons;
  for (int32_t i = 0; i < n; ++i) reasons.push_back(r.LText());
  while (r.Left() >= kLockEntry) {
    const int32_t id = r.Count32();
    const int32_t reason = r.Byte();
    const uint16_t left = r.UInt16();
    r.Skip(2);
    // A reason without a text among the ones sent is out of range too.
    if (reason < 1 || reason > kLockReasonsMax || reason > n)
      throw vd::RangeError("code 154/4: reason " + std::to_string(reason) + " outside the texts");
    list.FLines.push_back(std::to_string(id) + " " + reasons[static_cast<size_t>(reason - 1)] + " " +
                          std::to_string(left));
  }
  list.FLineCount = static_cast<int32_t>(list.FLines.size());
  list.ShowLines();
}

}  // namespace dice_handlers_detail

using namespace dice_handlers_detail;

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
  const int32_t money = r.Count32();
  TVQ_DiceHandle& t = *vr_DiceHandle;
  t.FState = 2;
  t.FDice = dice;
  t.FWin = static_cast<int32_t>(int64_t{money} - int64_t{DiceOwnMoney()} - t.FStake);
  t.FShownMoney = money;
  DiceSetOwnMoney(money);
}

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
  const uint32_t before = DiceOwnMoney();
  DiceSetOwnMoney(money);
  if (static_cast<uint32_t>(money) <= before)
    DiceNotice(GBK("您未中奖"));
  else
    handler_kit::Notice(GBK("本期字花开奖您共赢得") + std::to_string(static_cast<uint32_t>(money) - before) + GBK("元"), 0);
  if (!vr_Role1) return;
  const auto& tickets = vr_Role1->FBags[2].Entries;
  for (size_t i = 0; i < tickets.size(); ++i)
    if (tickets[i].ItemId == kWordLotteryTicket) vr_Role1->RemoveBagEntry(3, static_cast<int32_t>(i));
}

void Tvr_StageCtrl::HandleWordLotteryChat(const std::string& payload) {
  // The word-lottery channel is the tenth chat switch.
  if (!vr_GameSet || vr_GameSet->ChannelSwitches[10] == 0 || !vr_NoteForm) return;
  vr_NoteForm->AddLine(GBK("<字花>: ") + payload, 8, -1, true);
}

void Tvr_StageCtrl::HandleGambleRound(const std::string& payload) {
  if (!vr_MultiDiceHandle) return;
  TVQ_MultiDiceHandle& g = *vr_MultiDiceHandle;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  // The first member slot holding the id, -1 when none.
  auto memberOf = [&g](int32_t Id, size_t From) {
    for (size_t i = From; i < TVQ_MultiDiceHandle::kMembers; ++i)
      if (g.FMembers[i] == Id) return static_cast<int32_t>(i);
    return -1;
  };
  switch (sub) {
    case 1: {
      const int32_t id = r.Count32();
      if (id == DiceOwnId() && g.FState == 2) g.FState = 3;
      if (const int32_t m = memberOf(id, 0); m >= 0) g.FConfirmed[static_cast<size_t>(m)] = 1;
      g.FPot += g.FStake;
      break;
    }
    case 2: {
      const int32_t id = r.Count32();
      if (id == g.FMembers[0]) {
        DiceNotice(GBK("队长结束赌局"));
        DiceEndGroupGame();
        break;
      }
      const int32_t m = memberOf(id, 1);
      if (m < 0) break;
      for (size_t i = static_cast<size_t>(m); i + 1 < TVQ_MultiDiceHandle::kMembers; ++i) {
        g.FMembers[i] = g.FMembers[i + 1];
        g.FMemberBytes[i] = g.FMemberBytes[i + 1];
        g.FConfirmed[i] = g.FConfirmed[i + 1];
        g.FTotals[i] = g.FTotals[i + 1];
      }
      const size_t last = TVQ_MultiDiceHandle::kMembers - 1;
      g.FMembers[last] = 0;
      g.FMemberBytes[last] = 0;
      g.FConfirmed[last] = 0;
      g.FTotals[last] = 0;
      break;
    }
    case 3: {
      const int32_t id = r.Count32();
      const int32_t a = r.Byte();
      const int32_t b = r.Byte();
      g.FState = id == DiceOwnId() ? 7 : 6;
      if (const int32_t m = memberOf(id, 0); m >= 0) {
        g.FLastDice = {a, b};
        g.FTotals[static_cast<size_t>(m)] = a + b;
      }
      break;
    }
    case 4: {
      const int32_t stake = r.Count32();
      g.FStake = stake;
      if (g.FState == 1) g.FState = 2;
      else if (g.FState == 0) g.FState = 3;
      g.FPot = stake;
      g.FConfirmed[0] = 1;
      break;
    }
    case 5: {
      const int32_t money = r.Count32();
      g.FMoneyAfter = money;
      DiceSetOwnMoney(money);
      break;
    }
    case 6:
      g.FState = 5;
      g.FThrowTimer.Start();
      break;
    case 7:
      DiceNotice(GBK("赌局取消"));
      DiceEndGroupGame();
      break;
    case 8:
      g.FState = 4;
      break;
    case 9:
      g.FState = 8;
      break;
    case 10: {
      const uint8_t result = r.Byte();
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

#include "app/receive_server_code93.h"

#include <array>

#include "app/server_notices.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "data/const_tables.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/mall/pell_store.h"
#include "features/growth/day_login.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/command_panel_lists.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/role_sync_info.h"

namespace code93 {

TCode93StageHooks StageHooks;

namespace {

// Every notice of this message goes to the message log's ticker in colour 0.
void Notice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}

void Message(const std::string& text) {
  if (vr_MessageForm) vr_MessageForm->ShowMessage(text);
}

// An item id from a 32-bit field: above 65535 (or negative) ends the message.
uint16_t ItemIdOf(int32_t value) {
  return vd::Narrow<uint16_t>(value);
}

// The name of an item; empty for an id the table does not know.
std::string ItemName(int32_t value) {
  const Item3Record* item = FindItemRecord(ItemIdOf(value));
  return item ? item->Name.str() : std::string();
}

const EffectRecord* FindEffect(int32_t id) {
  return vr_EffectTBManager ? vr_EffectTBManager->FindEffect(id) : nullptr;
}

// The parameters of a numbered notice: K pairs of a value and a text, kept in
// NoticeParams. There is room for five; a sixth ends the message.
void ReadNoticeParams(TNetCommon_Read& r) {
  ClearNoticeParams();
  uint8_t k = r.ReadByte();
  for (uint8_t i = 0; i < k; ++i) {
    if (i >= kNoticeParamCount) throw vd::RangeError("too many notice parameters");
    NoticeParams[i].Value = r.ReadInt();
    NoticeParams[i].Text = r.ReadString();
  }
}

void ReceiveEffectsAdded(TNetCommon_Read& r) {
  uint8_t kind = r.ReadByte();
  uint8_t n = r.ReadByte();
  // A count larger than the message stops where the message ends, so a short
  // message starts no effects from zero fields.
  for (uint8_t i = 0; i < n && !r.AtEnd(); ++i) {
    if (kind == 1 || kind == 2 || kind == 4) {
      int32_t effectId = r.ReadInt();
      uint8_t mode = r.ReadByte();
      int64_t remainingMs = r.ReadInt64();
      int32_t p1 = r.ReadInt();
      int32_t p2 = r.ReadInt();
      int32_t p3 = r.ReadInt();
      const EffectRecord* record = FindEffect(effectId);
      // The message carries no flag byte of its own: the effect keeps the
      // message's kind there. The slot's values A and B stay 0 for an effect
      // the server starts; the three parameters go to C, D and E.
      if (vr_EffectManager) vr_EffectManager->AddEffect(effectId, kind, remainingMs, 0, 0, p3, p2, p1, record);
      if (!record)
        Notice(GBK("效果添加成功"));
      else if (remainingMs == 0)
        Notice(record->StartText.str());
      else if (mode == 0 || mode == 1)
        Notice(vd::Format(GBK("%s,剩余时间为%s"), record->StartText.str(), FormatDuration(remainingMs)));
    } else if (kind == 3) {
      int32_t effectId = r.ReadInt();
      if (effectId == 0) continue;
      if (vr_EffectManager) vr_EffectManager->RemoveEffect(effectId);
      const EffectRecord* record = FindEffect(effectId);
      Notice(record ? record->Name.str() + GBK("效果到达使用时间") : GBK("效果到达使用时间"));
    } else {
      return;  // no entries of other kinds are known
    }
  }
}

void ReceiveNoticeByIndex(TNetCommon_Read& r) {
  uint16_t index = r.ReadWord();
  ReadNoticeParams(r);
  if (index == 20) {
    const Item3Record* item = FindItemRecord(ItemIdOf(NoticeParams[0].Value));
    Notice(item ? item->Name.str() + NoticeText(20) : std::string());
  } else if (index == 21) {
    Notice(std::string());
  } else if (!NoticeText(index).empty()) {
    Notice(NoticeText(index));
  }
}

void ReceiveSystemNoticeByIndex(TNetCommon_Read& r) {
  uint8_t kind = r.ReadByte();
  uint16_t index = r.ReadWord();
  if (kind == 4) return;
  ReadNoticeParams(r);
  std::string text = NoticeText(index);
  if (index == 22) text = vd::Format("<%s>%s", SectNameOfCode(NoticeParams[0].Value), NoticeText(22));
  if (text.empty()) return;
  if (StageHooks.ShowSystemNotice) StageHooks.ShowSystemNotice(kind, text);
}

void ReceiveArtProficiency(TNetCommon_Read& r) {
  int32_t artId = r.ReadInt();
  int32_t amount = r.ReadInt();
  if (artId <= 0 || amount <= 0 || !vr_KFManager) return;
  std::string name = vr_KFManager->GetSkillName(artId);
  if (!name.empty()) Notice(vd::Format(GBK("武功<%s>获得熟练度%d"), name, amount));
}

// Row numbers 1..5 of the slaying event's rankings; values fit 16 bits.
size_t RankRow(uint8_t slot) {
  vd::CheckIndex(slot, 1, 5);
  return static_cast<size_t>(slot - 1);
}

void ReceiveSlayerValues(uint8_t op, TNetCommon_Read& r) {
  if (op == 1) {
    uint16_t value = r.ReadWord();
    if (vr_Role1) vr_Role1->FSlayerValue = value;
  } else if (op == 2 || op == 3) {
    uint8_t n = r.ReadByte();
    for (uint8_t i = 0; i < n && !r.AtEnd(); ++i) {
      size_t row = RankRow(r.ReadByte());
      uint16_t value = vd::Narrow<uint16_t>(r.ReadInt());
      if (op == 2) {
        std::string name = r.ReadString();
        if (vr_Role1) vr_Role1->FSlayerRanks[row] = {name, value};
      } else {
        uint8_t kind = r.ReadByte();
        if (vr_Role1) vr_Role1->FSecondRanks[row] = {kind, value};
      }
    }
  }
}

void ReceiveExchangeLists(uint8_t op, const std::string& rest) {
  // The arrival flags live with the own character; without one the lists
  // are still taken.
  TRole_SyncInfo scratch;
  TRole_SyncInfo& sync = vr_Role1 ? vr_Role1->FSyncInfo : scratch;
  if (op == 1) {
    sync.ReadSyncTable(rest);
    ShowCoinExchangeList(vr_CommandForm);
  } else if (op == 2) {
    sync.ReadBracketTree(rest);
    if (!vr_PellStore) {
      vr_PellStore = new TPell_store();
      if (MenuHandler) MenuHandler->RegisterForm(vr_PellStore);
    }
    // The page index follows the catalogue it indexes: a mall window that
    // the money button, an NPC or the value-card window opened before any
    // catalogue came has none, and one from an earlier catalogue indexes
    // that one. Either would keep the player on the bulletin page or on
    // stale pages for the rest of the run.
    vr_PellStore->BuildPages();
    vr_PellStore->Open();
  }
}

// The card number is a secret: only its last four characters are shown.
std::string MaskedCardNumber(const std::string& number) {
  constexpr size_t kShown = 4;
  if (number.size() <= kShown) return std::string(number.size(), '*');
  return std::string(number.size() - kShown, '*') + number.substr(number.size() - kShown);
}

}  // namespace

void ReceiveEffectAddResult(uint8_t Result, int32_t Value) {
  switch (Result) {
    case 1:
    case 3:
      Notice(GBK("效果添加失败"));
      break;
    case 2:
      Notice(GBK("条件不足,无法添加效果"));
      break;
    case 4: {
      const EffectRecord* record = FindEffect(Value);
      Notice(record ? record->Name.str() + GBK("效果内无法使用") : GBK("效果内无法使用"));
      break;
    }
    case 5:
      if (Value != 0) Notice(vd::Format("<%s>%s", ItemName(Value), GBK("物品已使用")));
      break;
    default:
      break;
  }
}

void ReceiveEffectUseRefused(uint16_t Result, int32_t EffectId, int32_t Value) {
  const int8_t r = static_cast<int8_t>(Result & 0xFF);
  if (r >= 0) {
    TEffectManager::ShowConditionMessage(r, Value);
    return;
  }
  // The item named by Value comes first; without one, the effect.
  if (r == -2 || r == -1) {
    const std::string& fmt = r == -2 ? GBK("[%s]使用期间，无法自修") : GBK("[%s]已使用");
    if (Value > 0) {
      Notice(vd::Format(fmt, ItemName(Value)));
    } else if (EffectId > 0) {
      const EffectRecord* record = FindEffect(EffectId);
      Notice(record ? vd::Format(fmt, record->Name.str()) : GBK("无法使用"));
    }
    return;
  }
  if (Value > 0) {
    Notice(ItemName(Value) + GBK("无法使用"));
  } else if (EffectId > 0) {
    const EffectRecord* record = FindEffect(EffectId);
    Notice(record ? record->Name.str() + GBK("效果添加失败") : GBK("效果添加失败"));
  }
}

void ReceiveMoveRefused(uint8_t Reason) {
  switch (Reason) {
    case 2:
      Notice(GBK("移动失败"));
      break;
    case 3:
      Notice(GBK("战斗中，不能移动"));
      break;
    case 4:
      Notice(GBK("运镖中，不能移动"));
      break;
    case 5:
      Notice(GBK("坐船中，不能移动"));
      break;
    case 6:
      Notice(GBK("搭车中，不能移动"));
      break;
    case 10:
      Notice(GBK("不是队长，不能移动"));
      break;
    case 11:
      Notice(GBK("队友在战斗中，不能移动"));
      break;
    case 12:
      Notice(GBK("队友在运镖中，不能移动"));
      break;
    case 13:
      Notice(GBK("队友在坐船中，不能移动"));
      break;
    case 14:
      Notice(GBK("队友在搭车中，不能移动"));
      break;
    case 15:
      Notice(GBK("监狱中，不能移动"));
      break;
    default:
      break;
  }
}

void ReceiveLoginDayInfo(uint16_t Day, uint16_t Value) {
  if (vr_Role1) {
    vr_Role1->FDayLoginDay = Day;
    vr_Role1->FDayLoginValue = Value;
    if (vr_Role1->FDayLoginFlag == 0 && (Day >> 8) == 0) {
      // One daily reward window at most: an earlier one is shown again.
      if (!vr_DayLogin) {
        vr_DayLogin = new TDay_Login();
        if (MenuHandler) MenuHandler->RegisterForm(vr_DayLogin);
      }
      vr_DayLogin->ShowWindow();
    }
    vr_Role1->FDayLoginFlag = 1;
  }
  if (StageHooks.AskFreePkConsent) StageHooks.AskFreePkConsent();
}

void ReceiveDuelInvitation(int32_t PlayerId) {
  if (!vr_PlayerManager) return;
  Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(PlayerId));
  if (!player) return;
  std::string text = player->GetName() + GBK("邀请你单人切磋") + GBK("，需扣除一张比武帖");
  if (vr_CommandForm) vr_CommandForm->FWaitKind = 0;
  uint8_t figure = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->GetFigureCode() : 0;
  if (IsMerchantCode(figure)) return;
  if (StageHooks.NoteDuelQuestion) StageHooks.NoteDuelQuestion();
  if (vr_OKCancelForm) {
    vr_OKCancelForm->ConfirmTimed(PlayerId, text, 60, [](bool OK, int32_t Tag) {
      if (StageHooks.AnswerDuelCard) StageHooks.AnswerDuelCard(OK, Tag);
    });
    // Moved after asking: every question puts Cancel back at its own place.
    vr_OKCancelForm->FButton2.SetLeft(100);
  }
  if (vr_MarnForm) vr_MarnForm->CloseChoice();
}

void ReceiveCardRechargeResult(uint8_t Result, int32_t Points, std::string& CardNumber) {
  switch (Result) {
    case 0:
      Message(vd::Format(GBK("卡片<%s>充值完成！共充值了%d点"), MaskedCardNumber(CardNumber), Points));
      break;
    case 1:
    case 4:
      Message(GBK("卡片资料错误，请重新输入"));
      break;
    case 2:
      Message(GBK("卡号或密码错误"));
      break;
    case 3:
      Message(GBK("卡已使用过"));
      break;
    case 5:
      Message(GBK("充值失败"));
      break;
    case 6:
      Message(GBK("非指定卡号"));
      break;
    case 7:
      Message(GBK("卡号类别错误"));
      break;
    case 8:
      Message(GBK("操作太快"));
      break;
    default:
      break;
  }
  SecureClear(CardNumber);
}

void ReceiveServerCode93(const std::string& Payload) {
  TNetCommon_Read& r = NetReader;
  r.SetMessage(Payload, 1);
  const uint8_t sub = r.ReadByte();
  if (sub == 1) {
    // The reward list reads on through the same cursor.
    const uint8_t op = r.ReadByte();
    if (op == 1) {
      if (vr_BackHandle) vr_BackHandle->ReceiveList(r);
    } else if (op == 2) {
      Notice(GBK("还未到刷新时间"));
    } else if (op == 3) {
      if (vr_BackHandle) vr_BackHandle->ReceiveClaim(r);
    }
    return;
  }

  // The other sub-codes read what follows the sub-code (and operation) as a
  // payload of its own.
  const bool hasOp = sub != 5 && sub != 6 && sub != 7 && sub != 12;
  const uint8_t op = hasOp ? r.ReadByte() : 0;
  const std::string rest = r.ReadRest();
  r.SetMessage(rest, 1);

  switch (sub) {
    case 2:
      if (op == 1) {
        uint8_t result = r.ReadByte();
        int32_t value = r.ReadInt();
        ReceiveEffectAddResult(result, value);
      } else if (op == 2) {
        ReceiveEffectsAdded(r);
      } else if (op == 3) {
        uint16_t result = r.ReadWord();
        int32_t effectId = r.ReadInt();
        int32_t value = r.ReadInt();
        ReceiveEffectUseRefused(result, effectId, value);
      } else if (op == 4) {
        TEffectManager::SetRoleEffectBits(1, r.ReadDWord());
      }
      break;
    case 3:
      if (op == 2) ReceiveMoveRefused(r.ReadByte());
      break;
    case 4:
      if (op == 1) {
        uint16_t day = r.ReadWord();
        uint16_t value = r.ReadWord();
        ReceiveLoginDayInfo(day, value);
      } else if (op == 2 && !r.AtEnd()) {
        // A result that is not there is no success.
        uint8_t result = r.ReadByte();
        if (result == 0)
          Notice(GBK("领取每日奖励成功"));
        else if (result == 1)
          Notice(GBK("领取每日奖励失败"));
      }
      break;
    case 5:
      ReceiveNoticeByIndex(r);
      break;
    case 6:
      ReceiveArtProficiency(r);
      break;
    case 7:
      ReceiveSystemNoticeByIndex(r);
      break;
    case 8:
      ReceiveSlayerValues(op, r);
      break;
    case 9:
      ReceiveExchangeLists(op, rest);
      break;
    case 10:
      if (op == 1) {
        int32_t playerId = r.ReadInt();
        r.ReadByte();
        ReceiveDuelInvitation(playerId);
      }
      break;
    case 11:
      if (op == 1) {
        uint8_t kind = r.ReadByte();
        int32_t number = r.ReadInt();
        if (QMFight) QMFight->JumpText.Start(kind, number);
      }
      break;
    case 12:
      if (!r.AtEnd()) {
        // A result that is not there is no success either.
        uint8_t result = r.ReadByte();
        int32_t points = r.ReadInt();
        std::string card = r.ReadString();
        ReceiveCardRechargeResult(result, points, card);
      }
      break;
    default:
      break;
  }
}

}  // namespace code93

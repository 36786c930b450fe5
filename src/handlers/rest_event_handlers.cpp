// Rest and event messages (code 181): the paired-practice invitation, rest
// at an inn or outdoors and its end, the siege talks and siege times, the
// timed quiz and the stage mini-game's result (sub-codes 1 to 16); the
// lantern riddle, auction look-ups, forced renaming, the headquarters
// ranking board and the leading organisation (sub-codes 17 to 35).
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "data/numeral_names.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/events/guess_light_handler.h"
#include "features/family/marn_integration_rank_org.h"
#include "features/family/marn_npc_talk.h"
#include "features/family/marn_org_fight_day.h"
#include "features/minigames/marn_stitch_qa.h"
#include "handlers/org_family_kit.h"
#include "handlers/rank_union.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

using org_family::KnownName;
using org_family::KnownPlayer;
using org_family::ManOfId;
using org_family::Num;
using org_family::Say;

// The paired practice the invitation names, written once for the question
// and the refusal.
const std::string& PairPracticeQuestion() {
  static const std::string text = GBK("邀请你现在一起练习合体武功，是否接受？");
  return text;
}
const std::string& PairPracticeRefusal() {
  static const std::string text = GBK("拒绝和你一起练习合体武功");
  return text;
}

// The auction channel names, indices 1..10.
const std::string& AuctionChannelName(int32_t Index) {
  return NumeralNames()[static_cast<size_t>(Index - 1)];
}

// The timed cursor actions of rest and of the target pick: the cursor file
// into the screen cursor, the cursor in action mode and the scene's timed
// action started.
void StartTimedCursor(int32_t Cursor, const char* File) {
  if (vr_Cursor) {
    vr_Cursor->LoadCursorFile(2, Cursor, File);
    return;
  }
  if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
}

// The forced rename prompt: no Cancel, the player must pick another name.
void AskForcedRename(Tvr_StageCtrl& Ctrl) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(GBK("您的姓名跟其他的玩家重复，必须更名"),
                            [&Ctrl](bool OK, const std::string& Text) { Ctrl.OnRenameAnswer(OK, Text); });
  if (vr_TextInputForm->CancelButton) vr_TextInputForm->CancelButton->SetVisible(false);
}

// A window held in Global, made and registered unless it is open.
template <class T, class... Args>
T* OpenEventWindowOnce(T*& Global, Args... A) {
  if (Global) return nullptr;
  Global = new T(A...);
  if (MenuHandler) MenuHandler->RegisterForm(Global);
  return Global;
}

void EndOfRest(TPayloadReader& r) {
  const uint16_t jing = r.UInt16();
  const int32_t qi = r.Int32();
  const uint16_t shen = r.UInt16();
  Tvr_Role* role = vr_Role1;
  // The rested values count even when the message ends before the states.
  if (role) {
    role->FEssence = jing;
    role->FQi = qi;
    role->FSpirit = shen;
  }
  const uint16_t p = r.UInt16();
  // The counters are 16-bit: a value that does not fit ends the message.
  if (p != 20000) {
    if (p > 52767) throw vd::RangeError("code 181/6: poison value out of range");
    if (role) role->FStatusCounters[5] = static_cast<int16_t>(p - 20000);
  }
  const uint16_t u = r.UInt16();
  if (u != 0) {
    if (u >= 32768) throw vd::RangeError("code 181/6: unconscious value out of range");
    if (role) role->FStatusCounters[9] = static_cast<int16_t>(u);
  }
  if (role) role->SyncStatusToMan();
  Say(GBK("休息结束，目前的精：") + Num(jing) + GBK("  气：") + Num(qi) + GBK("  神：") + Num(shen));
  if (p != 20000 && u == 0) Say(GBK("因为被小毒虫咬到以致中毒"));
  if (p == 20000 && u != 0) Say(GBK("刚刚睡觉时受到风寒现在昏迷中"));
}

void RestAndEventLow(uint8_t Sub, TPayloadReader& r) {
  switch (Sub) {
    case 1: {
      const int32_t player = r.Int32();
      std::string name;
      if (!KnownName(player, name)) return;
      // The inviter travels as the question's tag: the command panel's
      // remembered player and pending command stay with the prompt the
      // player may have open (a disciple's title, a successor).
      if (!vr_ConfirmForm) return;
      vr_ConfirmForm->Confirm(player, name + PairPracticeQuestion(), [](bool OK, int32_t Tag) {
        if (vr_CommandForm) vr_CommandForm->AnswerPairPracticeInvite(OK, Tag);
      });
      return;
    }
    case 2:
      StartTimedCursor(78, "cursor\\cur31_02.ani");
      return;
    case 3: {
      std::string name;
      if (KnownName(r.Int32(), name)) Say(name + PairPracticeRefusal());
      return;
    }
    case 4:
      CloseDrillWugon();
      return;
    case 5: {
      const uint8_t result = r.Byte();
      if (result == 1) {
        StartTimedCursor(66, "cursor\\cur40_02.ani");
        Say(GBK("休息中..."));
      }
      if (result == 2) Say(GBK("要隔30分钟"));
      return;
    }
    case 6:
      EndOfRest(r);
      return;
    case 7: {
      const uint8_t result = r.Byte();
      if (result == 1) {
        StartTimedCursor(60, "cursor\\cur40_02.ani");
        Say(GBK("过夜休息..."));
      }
      if (result == 2) Say(GBK("休息失败"));
      return;
    }
    case 8: {
      const uint8_t result = r.Byte();
      if (result == 1) {
        if (Tvr_Role* role = vr_Role1) {
          role->FEssence = role->FMaxEssence;
          role->FQi = role->FMaxQi;
          role->FSpirit = role->FMaxSpirit;
          role->FInnerForce = role->FMaxInnerForce;
          role->FSatiety = 100;
          role->FThirst = 100;
        }
        Say(GBK("结束休息,你感到精神饱满."));
      }
      if (result == 2) Say(GBK("休息失败"));
      return;
    }
    case 9: {
      const std::string rest = r.Rest();
      if (vr_OrgManager && vr_OrgManager->GetMyPost() == 1) {
        // Talk kind 1: the leader asks for the siege times.
        if (TMarn_NpcTalk* talk = OpenEventWindowOnce(vr_MarnNpcTalk, 1)) talk->ShowTalk(rest, 0);
        return;
      }
      if (TMarn_ViewOrgFightDay* times = OpenEventWindowOnce(vr_ViewOrgFightDay)) times->ShowTimes(rest);
      return;
    }
    case 10:
      // Talk kind 2: joining a side of the siege.
      if (TMarn_NpcTalk* talk = OpenEventWindowOnce(vr_MarnNpcTalk, 2)) talk->ShowTalk(r.Rest(), 0);
      return;
    case 11:
      if (TMarn_SetOrgFightDay* booking = OpenEventWindowOnce(vr_SetOrgFightDay)) booking->ShowSchedule(r.Rest());
      return;
    case 12: {
      const uint8_t slot = r.Byte();
      const uint8_t result = r.Byte();
      if (slot < 1 || slot > 10) return;
      const std::string& time = SiegeBookingTime(slot <= 5 ? slot : slot - 5);
      Say(time + "  " + (result == 1 ? GBK("预定成功") : GBK("不能预定")));
      return;
    }
    case 15:
      if (TMarn_StitchQA* quiz = OpenEventWindowOnce(vr_StitchQA)) quiz->LoadQuiz(1, r.Rest());
      return;
    case 16: {
      const uint8_t result = r.Byte();
      vr_GameResult = result == 1 ? 1 : 0;
      if (result == 1) Say(GBK("成功"));
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
    default:
      return;
  }
}

// Sub-code 32: where the own auction items stand, channel by channel.
void AuctionLookupLists(TPayloadReader& r) {
  TVQ_SellsMainForm* auction = vr_SellsMainForm;
  if (!auction) return;
  for (auto& list : auction->FRankLists) list.clear();
  auction->FRankAll.clear();
  while (!r.AtEnd()) {
    const uint8_t list = r.Byte();
    const uint16_t item = r.UInt16();
    const uint8_t rank = r.Byte();
    if (list < 1 || list > 4) continue;
    std::string name;
    const uint16_t slot = ItemSlotOfId(item);
    if (slot >= 1 && slot <= 30000) name = ItemRecordOfId(item).Name.str();
    auction->FRankLists[static_cast<size_t>(list - 1)].push_back(TVQ_SellsMainForm::RankLine(name, rank));
  }
  auction->ShowRankList();
}

void RestAndEventHigh(Tvr_StageCtrl& Ctrl, uint8_t Sub, TPayloadReader& r) {
  TMarn_GuessLightHandler* riddle = vr_GuessLightHandler;
  switch (Sub) {
    case 17:
      if (!vr_GuessLightHandler) vr_GuessLightHandler = new TMarn_GuessLightHandler();
      return;
    case 18:
      if (vr_StitchQA) vr_StitchQA->Close();
      if (riddle) riddle->Release();
      return;
    case 19:
    case 25:
      if (riddle) riddle->LoadAnswered(r.Rest());
      return;
    case 20:
      while (riddle && !r.AtEnd()) riddle->DisableLantern(r.Byte());
      return;
    case 21: {
      const uint8_t lantern = r.Byte();
      const uint16_t number = r.UInt16();
      if (riddle) riddle->SetRiddle(lantern, number);
      return;
    }
    case 22: {
      const uint8_t lantern = r.Byte();
      if (vr_StitchQA || !riddle || lantern != riddle->FCurrentLantern) return;
      if (TMarn_StitchQA* quiz = OpenEventWindowOnce(vr_StitchQA)) quiz->LoadQuiz(2, r.Rest());
      return;
    }
    case 23:
      if (riddle) riddle->ShowWinner(r.Rest());
      return;
    case 24:
      if (r.Byte() == 1) {
        if (vr_MapCtrl) {
          vr_MapCtrl->FShowCounter = 70;
          vr_MapCtrl->FShowActive = true;
        }
        return;
      }
      Say(GBK("你猜错了！"));
      return;
    case 26: {
      const uint8_t channel = r.Byte();
      const std::string item = r.Rest();
      if (channel < 1 || channel > 10 || !vr_NoteForm) return;
      vr_NoteForm->AddLine(GBK("拍卖讯息：你所查询的「") + item + GBK("」物品，目前在第") +
                               AuctionChannelName(channel) + GBK("频道拍卖"),
                           14, -1, true);
      return;
    }
    case 27: {
      if (r.Byte() != 1) {
        Say(GBK("设定查询拍卖物品失败"));
        return;
      }
      const int32_t money = r.Count32();
      if (vr_Role1) vr_Role1->SetAttribute(60, money);
      Say(GBK("设定查询拍卖物品成功，等候系统佳音"));
      return;
    }
    case 28:
      Say(GBK("更名成功"));
      return;
    case 29:
      Say(GBK("此名字已有人使用"));
      AskForcedRename(Ctrl);
      return;
    case 30: {
      const int32_t player = r.Int32();
      // At most 16 bytes, never half a character.
      const std::string rest = r.Rest();
      const std::string name = rest.substr(0, vd::GbkCutPoint(rest, Tvr_Player::kNameRoom));
      if (Tvr_Player* known = KnownPlayer(player)) known->SetName(name);
      if (Tvr_Man* man = ManOfId(player))
        if (man->FPlayer) man->FPlayer->SetName(name);
      return;
    }
    case 31:
      AskForcedRename(Ctrl);
      return;
    case 32:
      AuctionLookupLists(r);
      return;
    case 33: {
      std::string answer(1, static_cast<char>(protocol::kEventProbeCode));
      answer += protocol::kEventProbeText;
      Ctrl.Commute().QueueMessage(answer);
      return;
    }
    case 34: {
      // One board: a new ranking replaces the open one.
      if (!MenuHandler) return;
      if (vr_IntegrationRankOrg) vr_IntegrationRankOrg->Close();
      auto* board = new TMarn_IntegrationRankOrg();
      MenuHandler->RegisterForm(board);
      vr_IntegrationRankOrg = board;
      board->LoadPoints(r.Rest());
      return;
    }
    case 35:
      if (vr_RankUnion) vr_RankUnion->LoadFromMessage(r.Rest());
      return;
    default:
      return;
  }
}

}  // namespace

void Tvr_StageCtrl::HandleRestAndEventMessage(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  if (sub >= 1 && sub <= 16)
    RestAndEventLow(sub, r);
  else if (sub >= 17 && sub <= 35)
    RestAndEventHigh(*this, sub, r);
}

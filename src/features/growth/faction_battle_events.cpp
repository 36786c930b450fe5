// The event receiver's branches of the faction battle and the own values
// (sub-codes 31..46): the match list, the battle window's opening, members,
// battlefield and closing, the kill board, the spoils money, the special-skill
// points, the quiz flag and the capacity notices.
#include <exception>
#include <string>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "features/events/famous_fight.h"
#include "features/events/sel_famous_fight_num.h"
#include "features/growth/event_message_receiver.h"
#include "features/growth/growth_checks.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace faction_battle_events_detail {

constexpr size_t kBoardNameBytes = 30;

void FactionNotice(const std::string& Text) {
  vd::RaiseNotice(Text, 0);
}

// The man's name when the man table holds him; empty otherwise.
bool FactionManName(int32_t ManId, std::string& Name) {
  Name.clear();
  if (!vr_Mans) return false;
  const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(ManId));
  if (!man) return false;
  const std::string name = man->GetName();
  Name = name.substr(0, vd::GbkCutPoint(name, kBoardNameBytes));
  return true;
}

std::string FactionManName(int32_t ManId) {
  std::string name;
  FactionManName(ManId, name);
  return name;
}

// A new battle window, registered and held in its global.
Tsivo_FamousFight& NewFamousFight(uint8_t Match, uint16_t Seconds) {
  vr_FamousFight = new Tsivo_FamousFight();
  if (MenuHandler) MenuHandler->RegisterForm(vr_FamousFight);
  vr_FamousFight->FMatch = Match;
  vr_FamousFight->FLastTick = vr_NowTime;
  vr_FamousFight->FSecondsLeft = Seconds;
  return *vr_FamousFight;
}

// The player enters a new faction battle: as the opener whose match opened
// (32) or as a member whose own join the server confirms (34). The kill
// board is that battle's alone; a board kept from an earlier battle would
// fill its eight lines with the old players and drop the new ones.
void EnterNewBattle() {
  if (vr_Role1) vr_Role1->KillBoard = {};
  RemoveItemShortcuts();
}

// 31: the match list, only while none is open.
void MatchList(const std::string& Body) {
  if (vr_SelFamousFightNum) return;
  vr_SelFamousFightNum = new Tsivo_SelFamousFight_Num();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SelFamousFightNum);
  vr_SelFamousFightNum->FillSessions(Body);
}

// 32: the own opening's result.
void OpeningResult(TPayloadReader& In) {
  switch (In.Byte()) {
    case 1: {
      if (vr_FamousFight) return;
      const uint8_t match = In.Byte();
      const uint16_t seconds = In.UInt16();
      FactionNotice(GBK("名门之战成功开启"));
      Tsivo_FamousFight& fight = NewFamousFight(match, seconds);
      fight.FOpenerId = Tsivo_FamousFight::OwnManId();
      fight.Open();
      EnterNewBattle();
      break;
    }
    case 2:
      FactionNotice(GBK("名门之战场次已满"));
      break;
    case 3:
      FactionNotice(GBK("不合法"));
      break;
    default:
      break;
  }
}

// 33: the join window with the members so far.
void JoinWindow(TPayloadReader& In) {
  if (vr_FamousFight) return;
  const uint8_t match = In.Byte();
  const uint16_t seconds = In.UInt16();
  FactionNotice(GBK("请选择欲加入的阵营"));
  Tsivo_FamousFight& fight = NewFamousFight(match, seconds);
  while (!In.AtEnd()) {
    In.Need(5);
    const int32_t id = In.Int32();
    const uint8_t camp = In.Byte();
    fight.AddMember(camp, id, FactionManName(id));
  }
  fight.Open();
}

// 34: a member joined.
void MemberJoined(TPayloadReader& In) {
  Tsivo_FamousFight* fight = vr_FamousFight;
  if (!fight) return;
  switch (In.Byte()) {
    case 1: {
      const int32_t id = In.Int32();
      const uint8_t camp = In.Byte();
      // A camp outside 1..3 names no camp of the window: the record is dropped.
      if (camp < 1 || camp > Tsivo_FamousFight::kCamps) return;
      // A camp the window holds full stores nothing and shows nothing. The
      // own man's join is still the server's acceptance: he is in that camp
      // and enters the new battle whatever places this window shows.
      std::string placeName;
      if (fight->AddMember(camp, id, FactionManName(id), &placeName)) FactionNotice(placeName + GBK("已加入"));
      if (id == Tsivo_FamousFight::OwnManId()) {
        fight->HideOtherCamps(camp);
        EnterNewBattle();
      }
      break;
    }
    case 2:
      FactionNotice(GBK("此阵营人数已满"));
      break;
    case 3:
      FactionNotice(GBK("此场次已开战"));
      break;
    default:
      break;
  }
}

// 35: a member left: his first place in each camp.
void MemberLeft(TPayloadReader& In) {
  Tsivo_FamousFight* fight = vr_FamousFight;
  if (!fight) return;
  const int32_t id = In.Int32();
  for (auto& camp : fight->FCamps)
    for (Tsivo_FamousFight::TPlace& place : camp) {
      if (place.ManId != id) continue;
      FactionNotice(place.Name + GBK("已离开"));
      place = {};
      break;
    }
}

// 36: the opener changed the battlefield.
void BattlefieldChanged(TPayloadReader& In) {
  Tsivo_FamousFight* fight = vr_FamousFight;
  if (!fight) return;
  const uint16_t scene = In.UInt16();
  if (scene == 1750) {
    FactionNotice(GBK("开启人将战场变更为三叉林"));
    fight->FBattlefield = 1;
  } else if (scene == 1751) {
    FactionNotice(GBK("开启人将战场变更为冰 原"));
    fight->FBattlefield = 2;
  }
}

// 38: the kill board; a ninth distinct man is dropped.
void KillBoard(TPayloadReader& In) {
  while (!In.AtEnd()) {
    In.Need(6);
    const int32_t id = In.Int32();
    const uint16_t kills = In.UInt16();
    if (!vr_Role1) continue;
    auto& board = vr_Role1->KillBoard;
    Tvr_Role::TKillBoardEntry* entry = nullptr;
    for (auto& e : board)
      if (e.ManId == id && id != 0) entry = &e;
    if (!entry) {
      for (auto& e : board)
        if (e.ManId == 0) {
          entry = &e;
          entry->ManId = id;
          break;
        }
    }
    if (!entry) continue;
    entry->Kills = kills;
    std::string name;
    if (FactionManName(id, name)) entry->Name = name;
  }
}

// 45: the quiz flag, on the four quiz towns only.
void QuizFlag(TPayloadReader& In) {
  const uint8_t state = In.Byte();
  if (!vr_Role1) return;
  if (state == 2) {
    vr_Role1->FQuizEvent = 0;
    return;
  }
  if (state != 1) return;
  const uint16_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  if (map != 1300 && map != 2800 && map != 3300 && map != 8100) return;
  vr_Role1->FQuizEvent = 1;
  try {
    CancelPendingActions();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("quiz flag: cancelling the pending actions failed: ") + e.what());
  }
}

}  // namespace faction_battle_events_detail

namespace event_receiver {

void FactionBattleEvent(uint8_t SubCode, const std::string& Body) {
  using namespace faction_battle_events_detail;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 31:
      MatchList(Body);
      break;
    case 32:
      OpeningResult(in);
      break;
    case 33:
      JoinWindow(in);
      break;
    case 34:
      MemberJoined(in);
      break;
    case 35:
      MemberLeft(in);
      break;
    case 36:
      BattlefieldChanged(in);
      break;
    case 37:
      FactionNotice(GBK("场次关闭"));
      if (vr_FamousFight) vr_FamousFight->CloseWindow();
      break;
    case 38:
      KillBoard(in);
      break;
    case 39: {
      const uint16_t money = in.UInt16();
      if (vr_Role1) vr_Role1->FSpoilsMoney = money;
      break;
    }
    case 40: {
      std::string name;
      if (FactionManName(in.Int32(), name)) FactionNotice(name + GBK("离开战斗"));
      break;
    }
    case 41:
      FactionNotice(GBK("人数不足，或不合理"));
      break;
    case 42:
      if (vr_Role1) vr_Role1->FEventBattleMark = 1;
      break;
    case 43:
      in.Need(5);
      for (int32_t k = 0; k < 5; ++k) {
        const uint8_t v = in.Byte();
        if (vr_Role1) vr_Role1->FSpecialSkillPoints[static_cast<size_t>(k)] = v;
      }
      break;
    case 44: {
      const uint16_t remaining = in.UInt16();
      if (vr_Role1) vr_Role1->FSpecialSkillRemaining = remaining;
      break;
    }
    case 45:
      QuizFlag(in);
      break;
    case 46: {
      const uint8_t kind = in.Byte();
      if (kind == 1) FactionNotice(GBK("此战役上限人数已满"));
      if (kind == 2) FactionNotice(GBK("此场次已开战"));
      break;
    }
    default:
      break;
  }
}

}  // namespace event_receiver

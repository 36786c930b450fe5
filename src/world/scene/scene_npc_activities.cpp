// NPC commands 70 to 159: Q-pet training, contests and sign-ups, lotteries
// and slot machines, the mall, sharks and the inlay window (the timed
// battles and weapon growth are in scene_npc_activities_battles.cpp); and the
// cooldown, online-time and timed-battle rules the event commands share.
#include <array>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/mall/pell_store.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/famous_fight_tables.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_npc_activities_detail.h"
#include "world/scene/scene_npc_commands.h"

namespace npc_commands {

bool CooldownRefused(uint16_t MarkerItemId) {
  // The marker's byte counts the 5-minute steps still to wait; 0 when the
  // marker is not held.
  const uint8_t steps = vr_Role1 ? vr_Role1->Bag5ItemByte(MarkerItemId) : 0;
  if (steps == 0) return false;
  if (vr_NoteForm)
    vr_NoteForm->ShowNotice(GBK("已开启过此战役,尚需等待 ") + std::to_string(steps * 5) + GBK("分,方可在启动"), 2);
  return true;
}

bool OnlineTimeRefused() {
  if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) >= npc_activities::kOnlineUnits25Hours) return false;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("上线时数,需大于25小时才能开启此战役"), 0);
  return true;
}

void SendTimedBattle(uint32_t B, uint8_t M, uint32_t RandomLimit) {
  if (!vr_MsgSender) return;
  const uint32_t r = vd::Rng().Next(RandomLimit);
  SendBattleStart(0, std::array<int32_t, 6>{1, 1, 0, M, 0, 0}, static_cast<int32_t>(B), static_cast<int32_t>(r), 0, 0);
}

}  // namespace npc_commands

namespace npc_activities {

using npc_commands::SendRaw;
using npc_commands::TNpcCmd;
using scene_triggers::Notice;

TKeld_EventSource HeadSource(const Tvr_SceneCtrl& Scene) {
  return Scene.FEffectSources.empty() ? TKeld_EventSource() : Scene.FEffectSources.front();
}

namespace {

constexpr TNpcCmd kDone = TNpcCmd::Done;

Tvr_Role& Role() {
  return *vr_Role1;
}

bool InGroup() {
  return vr_GroupManager && vr_GroupManager->FOwnGroup;
}

// The contest sign-ups need the own group, led by the own man.
bool ActivityGroupRefused(const std::string& NoGroupText) {
  if (!InGroup()) {
    Notice(NoGroupText);
    return true;
  }
  if (vr_GroupManager->FOwnGroup->FLeaderId != scene_triggers::OwnId()) {
    Notice(GBK("你不是队长"));
    return true;
  }
  return false;
}

// The sect the contests are held for: the own sect above 100, else the
// school open to all (101).
int32_t ContestSect() {
  const int32_t sect = Role().MyFactionId();
  return sect > 100 ? sect : 101;
}

bool LacksItem(int32_t ItemId) {
  return Role().HasItemCount(ItemId, 1, 1);
}

// The first three checks of the Q-pet training: the own man's companion, its
// being at home, and the current Q-pet.
bool QPetAbsentOrAway() {
  const Tvr_Man* own = scene_triggers::OwnMan();
  if (!own || !own->FPet) {
    Notice(GBK("目前无Q宝跟随,无法使用此指令"));
    return true;
  }
  // Out on an errand (away) or training (hidden).
  if (own->FPet->FAway != 0 || own->FPet->FHidden != 0) {
    Notice(GBK("Q宝外出或修行去,无法使用此指令"));
    return true;
  }
  if (!Role().CurQPet()) {
    Notice(GBK("目前无Q宝跟随,无法使用此指令"));
    return true;
  }
  return false;
}

const std::string& QPetUnfitText() {
  return GBK("Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行");
}

TNpcCmd QPetLifeSkill() {
  if (QPetAbsentOrAway()) return kDone;
  if (GetCurQPetKind() == 52009) {
    Notice(GBK("猫头鹰和蝙蝠不能开发职业技能"));
    return kDone;
  }
  if (GetCurQPetSkill1() > 0) {
    Notice(GBK("你的Q宝已开发过职业技能"));
    return kDone;
  }
  if (GetCurQPetGrowth() < 30000 || Role().FMoney < 30000 || GetCurQPetHealth() < 50 || GetCurQPetFatigue() > 199) {
    Notice(QPetUnfitText());
    return kDone;
  }
  if (vr_MsgSender) vr_MsgSender->SendQPetLifeSkill(std::string(1, '\0'));
  return kDone;
}

TNpcCmd QPetTraining() {
  if (QPetAbsentOrAway()) return kDone;
  if (!(GetCurQPetGrowth() >= 5000 && Role().FMoney >= 3000 && GetCurQPetHealth() >= 50 && GetCurQPetFatigue() < 200)) {
    Notice(QPetUnfitText());
    return kDone;
  }
  OpenActivityWindow(vr_SelSkillForm).Open();
  return kDone;
}

// The ship prompt answers the scene controller (OnShipNameEntered).
TNpcCmd AskShipName() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入船名"), [](bool Ok, const std::string& Text) {
      if (vr_SceneCtrl) vr_SceneCtrl->OnShipNameEntered(Ok, Text);
    });
  return kDone;
}

TNpcCmd Confirm(const std::string& Prompt, void (Tvr_CommandForm::*Answer)(bool, int32_t)) {
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, Prompt, [Answer](bool OK, int32_t Tag) {
      if (vr_CommandForm) (vr_CommandForm->*Answer)(OK, Tag);
    });
  return kDone;
}

TNpcCmd ContestSignUp(uint16_t N) {
  if (IsSimplifiedChinese(false)) return kDone;
  if (ActivityGroupRefused(N == 86 ? GBK("你尚未组队无法报名") : GBK("你尚未组队无法取消报名"))) return kDone;
  // 11 signs the team up, 12 takes the sign-up back.
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(N - 75, {});
  return kDone;
}

// The slot machine of an event kind, for the holder of its ticket; an open
// machine stays as it is.
TNpcCmd SlotMachine(int32_t TicketItem, const std::string& NoTicketText, int32_t EventKind) {
  if (LacksItem(TicketItem)) {
    Notice(NoTicketText);
    return kDone;
  }
  if (!vr_MarnLaba) OpenActivityWindow(vr_MarnLaba).OpenEvent(EventKind);
  return kDone;
}

TNpcCmd BuyOwl() {
  if (!scene_triggers::HasMerchantFigure()) {
    Notice(GBK("不是商人 无法购买枭"));
    return kDone;
  }
  if (Role().HasItemCount(58384, 0, 1)) {
    Notice(GBK("已经有一支枭了"));
    return kDone;
  }
  if (Role().FAdvancedLevel <= 75) {
    Notice(GBK("等级过低 无法购买枭"));
    return kDone;
  }
  if (Role().ItemCountNoBag5() >= 300) {
    Notice(GBK("空间或负重不足"));
    return kDone;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_50();
  return kDone;
}

TNpcCmd ExchangeSpecialPoints() {
  // The third rebirth raises the total from 210 to 250.
  const int32_t limit = Role().FThirdRebirth != 0 ? 249 : 209;
  if (Role().SpecialArtPointTotal() > limit) {
    Notice(GBK("无剩余绝技点数"));
    return kDone;
  }
  if (!vr_ExchangePoint) vr_ExchangePoint = new Tsivo_ExchangePoint();
  // A window the manager holds already is not listed twice.
  if (MenuHandler && !MenuHandler->IsRegistered(vr_ExchangePoint)) MenuHandler->RegisterForm(vr_ExchangePoint);
  return kDone;
}

// The counter NPCs 56660..56665 of map 2885 name the spot (1..24) they stand
// on; elsewhere they have none and send nothing.
TNpcCmd ExchangeNpcPoints(const Tvr_SceneCtrl& Scene) {
  const Tvr_NPC* npc = HeadSource(Scene).Npc();
  if (npc && npc->FKind >= 56660 && npc->FKind <= 56665 && npc->FCounterSlot > 0)
    SendRaw({0x31, 0x0D, npc->FCounterSlot});
  return kDone;
}

bool OwnsShark() {
  return vr_StageCtrl && vr_StageCtrl->PetSharkId() != 0;
}

// True, after its notice, when the own character has no shark.
bool NoSharkRefused() {
  if (OwnsShark()) return false;
  Notice(GBK("你没有鲨鱼了！"));
  return true;
}

TNpcCmd BuyShark() {
  if (Role().FMoney <= 9999) {
    Notice(GBK("金钱不足！"));
    return kDone;
  }
  if (OwnsShark()) {
    Notice(GBK("你已经有鲨鱼了！"));
    return kDone;
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand159(std::string(1, 8));
  return kDone;
}

TNpcCmd SharkRace() {
  if (NoSharkRefused()) return kDone;
  if (vr_StageCtrl->PetSharkSatiety() <= 10) {
    Notice(GBK("饱食度不足，无法参与比赛..."));
    return kDone;
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand159(std::string(1, 19));
  OpenActivityWindow(vr_SharkRaceMenu).ShowRooms({});
  return kDone;
}

TNpcCmd OpenMall() {
  if (!vr_PellStore) {
    vr_PellStore = new TPell_store();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PellStore);
  }
  vr_PellStore->Open();
  return kDone;
}

// The inlay window is made anew each time; an open one is closed first.
TNpcCmd OpenInlay() {
  if (vr_PellInlay) vr_PellInlay->CloseWindow();
  vr_PellInlay = new TPell_Inlay(1);
  if (MenuHandler) MenuHandler->RegisterForm(vr_PellInlay);
  vr_PellInlay->ShowWindow();
  return kDone;
}

// The arena store serves only on the arena map.
constexpr uint16_t kArenaMap = 17011;

TNpcCmd OpenArenaStore() {
  const Tvr_Man* own = scene_triggers::OwnMan();
  // Elsewhere the command ends here: kept at the head, it would hold the
  // runner until the next change of map.
  if (!own || own->NowMap != kArenaMap) return kDone;
  OpenActivityWindow(vr_ArenaStore, static_cast<uint8_t>(0)).Open();
  return kDone;
}

TNpcCmd RunCommand(Tvr_SceneCtrl& Scene, uint16_t N) {
  switch (N) {
    case 78:
      return AskShipName();
    case 79:
      return QPetLifeSkill();
    case 80:
      return QPetTraining();
    case 81:
      if (vr_MsgSender) vr_MsgSender->SendCmd151_33();
      return kDone;
    case 83:
      if (Role().FMoney <= 2999999) {
        Notice(GBK("身上钱不够"));
        return kDone;
      }
      return Confirm(GBK("你确定要离婚吗？"), &Tvr_CommandForm::PaidDivorceAnswer);
    case 84:
      if (Role().MyOrgId() == 0) {
        Notice(GBK("你不是组织成员"));
        return kDone;
      }
      if (vr_MsgSender) vr_MsgSender->SendActivityCommand(94, {});
      return kDone;
    case 85:
      if (vr_MsgSender) vr_MsgSender->SendActivityCommand(92, {});
      return kDone;
    case 86:
    case 87:
      return ContestSignUp(N);
    case 88:
      if (!IsSimplifiedChinese(false)) OpenActivityWindow(vr_NpcRaceForm).Open();
      return kDone;
    case 90:
      if (IsSimplifiedChinese(false) || ActivityGroupRefused(GBK("你尚未组队无法报名"))) return kDone;
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(16, {});
      return kDone;
    case 99:
      TB_SelectNumForm::EnsureCreated().Open();
      return TNpcCmd::Handled;  // the number window drops the effect
    case 100: {
      TB_Num_Gift_Form::EnsureCreated().ShowModal();
      return TNpcCmd::Handled;  // the gift window drops the effect
    }
    case 101:
      return SlotMachine(58216, GBK("身上无拉霸卷"), 1);
    case 102:
      OpenActivityWindow(vr_DeleteRoleForm).OpenForAction(6);
      return kDone;
    case 104:
      return SlotMachine(58240, GBK("身上无拉霸卷"), 2);
    case 110:
      if (vr_MsgSender) vr_MsgSender->SendActivityCommand(177, {});
      return kDone;
    case 112:
      if (InGroup()) {
        Notice(GBK("组队状况下,不能使用此指令"));
        return kDone;
      }
      if (Role().FMoney <= 999) {
        Notice(GBK("金钱不足"));
        return kDone;
      }
      SendRaw({0x31, 0x08});
      return kDone;
    case 114:
      return BuyOwl();
    case 115:
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(16, std::string(1, 1));
      return kDone;
    case 117:
      SendRaw({0x31, 0x15});
      return kDone;
    case 121: {
      // The sect's low byte, padded to four bytes.
      std::string payload(4, '\0');
      payload[0] = static_cast<char>(ContestSect() & 0xFF);
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(8, payload);
      return kDone;
    }
    case 122:
      OpenActivityWindow(vr_FactionRaceForm).Open(static_cast<uint16_t>(ContestSect()));
      return kDone;
    case 123:
      if (InGroup()) {
        Notice(GBK("请解散队伍"));
        return kDone;
      }
      if (!vr_EminentFightSelectNpc) {
        TEminentFight_SelectNpc& form = OpenActivityWindow(vr_EminentFightSelectNpc);
        // The hero contest: the first hero chosen.
        form.FChosen = kFirstDuelHero;
        form.Open(2, TEminentFight_SelectNpc::kHeroMode);
      }
      return kDone;
    case 129:
      if (vr_MsgSender) vr_MsgSender->SendActivityCommand(179, {});
      return kDone;
    case 130:
      return ExchangeSpecialPoints();
    case 131:
      return ExchangeNpcPoints(Scene);
    case 133:
      return Confirm(GBK("要买爆炸船吗?(一艘2万)"), &Tvr_CommandForm::BuyBlastBoatAnswer);
    case 136:
      if (vr_GameSet && (vr_GameSet->FFeatureOff[0] != 0 || vr_GameSet->FFeatureOff[1] != 0)) {
        Notice(GBK("此功能暂不开放"));
        return kDone;
      }
      SendRaw({0x31, 0x58});
      return kDone;
    case 140:
      if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < kOnlineUnits25Hours) {
        Notice(GBK("『参赛资格不符』"));
        return kDone;
      }
      if (Role().FMoney <= 99999) {
        Notice(GBK("玩家身上无足够金额！"));
        return kDone;
      }
      SendRaw({0x31, 0x30});
      return kDone;
    case 141:
      SendRaw({0x31, 0x31});
      return kDone;
    case 145:
      if (vr_MsgSender) vr_MsgSender->SendCommand158(86, {});
      return kDone;
    case 146:
      return BuyShark();
    case 147:
      if (!NoSharkRefused()) OpenActivityWindow(vr_SharkMenu).Open();
      return kDone;
    case 148:
      return SharkRace();
    case 149:
      return OpenMall();
    case 150:
      return OpenInlay();
    case 152:
      OpenActivityWindow(vr_ApplyStrongBox).AskCode(3);
      return kDone;
    case 155:
      return SlotMachine(63055, GBK("身上无游乐卷"), 3);
    case 156:
      return OpenArenaStore();
    case 157:
      SendRaw({0xD1, 0x0F});
      return kDone;
    case 158:
      SendRaw({0xD1, 0x01, 0x02});
      return kDone;
    case 89:
    case 137:
    case 138:
    case 139:
    case 159:
      return kDone;
    default:
      return RunBattleOrGrowthCommand(Scene, N);
  }
}

}  // namespace

}  // namespace npc_activities

namespace npc_commands {

TNpcCmd RunActivityCommand(Tvr_SceneCtrl& Scene, uint16_t N) {
  if (N < 70 || N > 159) return TNpcCmd::NoRow;
  // Every row reads or may read the own character; without it (outside the
  // game stage) the command ends unrun.
  if (!vr_Role1) return TNpcCmd::NoRow;
  return npc_activities::RunCommand(Scene, N);
}

}  // namespace npc_commands

void Tvr_SceneCtrl::OnShipNameEntered(bool Ok, const std::string& Text) {
  if (!Ok || !vr_MsgSender) return;
  // Blank names (spaces and control bytes only) are not sent.
  bool blank = true;
  for (char c : Text)
    if (static_cast<unsigned char>(c) > 0x20) blank = false;
  if (!blank) vr_MsgSender->SendActivityCommand(12, Text);
}

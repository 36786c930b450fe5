// NPC commands 160 to 236: event sign-ups, prize games, ancient weapons,
// guardians, the five-element pills, timed event battles and many plain
// requests. A refusal is a notice and sends nothing; the gate drops the
// effect once the row returns Done.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/events/sivo_laba_select2.h"
#include "features/growth/list_menus.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_game_board_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_services.h"
#include "world/scene/keld_event_source.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_npc_commands.h"
#include "world/scene/scene_npc_event_menus.h"

namespace npc_commands {

namespace {

using scene_triggers::HasMerchantFigure;
using scene_triggers::InTeam;
using scene_triggers::Notice;
using scene_triggers::OwnMan;

constexpr int32_t kEventTwentyFiveHours = 1200;  // online units of 75 s
constexpr int32_t kEventTwelveHours = 576;

// The requirement texts of the sign-ups, by index.
const std::string& EventRequirementText(int32_t Index) {
  static const std::array<std::string, 6> texts = {
      GBK("不可组队"),        GBK("实战不足500万"),  GBK("名声不足5万"),
      GBK("江湖历练不足5万"), GBK("苍岚币不足25万"), GBK("上线时间不足25小时"),
  };
  return texts[static_cast<size_t>(Index)];
}

void EventRaw(std::initializer_list<uint8_t> Bytes) {
  SendRaw(std::vector<uint8_t>(Bytes));
}

uint32_t EventMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

bool EventHolds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->CountItemEntries(ItemId) > 0;
}

// A marker item is a bag-5 entry whose byte is not 0 while it holds.
bool EventMarked(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->Bag5ItemByte(ItemId) != 0;
}

int32_t EventItemCount(uint16_t ItemId) {
  return vr_Role1 ? vr_Role1->CountItemEntries(ItemId) : 0;
}

bool EventOnlineBelow(int32_t Units) {
  return (vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < Units;
}

bool EventInGroup() {
  return vr_GroupManager && vr_GroupManager->FOwnGroup;
}

uint16_t EventOwnMap() {
  const Tvr_Man* m = OwnMan();
  return m ? m->NowMap : 0;
}

// The four edition switches of the main form gate commands 160 and 173. The
// start-up sets the first two and clears the other two, and nothing changes
// them afterwards: command 160 always ends here without opening the
// slot-machine prize lists, and command 173 never sends its request.
bool EventActivityByteIsOne(size_t Index) {
  if (!Form1) return false;
  const uint8_t switches[4] = {Form1->EditionSwitchA, Form1->EditionSwitchB, Form1->EditionSwitchC,
                               Form1->EditionSwitchD};
  return switches[Index] == 1;
}

// The slot-machine window of an event kind, made when it is not open.
void OpenEventLaba(int32_t Kind) {
  if (vr_MarnLaba) return;
  vr_MarnLaba = new TMarn_Laba();
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnLaba);
  vr_MarnLaba->OpenEvent(Kind);
}

// A battle whose markers are held is refused, as is a player online for less
// than 25 hours.
bool TimedBattleRefused(std::initializer_list<uint16_t> Markers) {
  for (uint16_t m : Markers)
    if (CooldownRefused(m)) return true;
  return OnlineTimeRefused();
}

// The own name, a blank and the rest text of an arena battle's marker.
void EventRestNotice(const std::string& Text) {
  Notice((vr_Role1 ? vr_Role1->MyName() : std::string()) + " " + Text);
}

// Command 176: the first requirement the player falls short of, by its text.
TNpcCmd RunEventSignUp176() {
  const Tvr_Role* r = vr_Role1;
  int32_t failed = -1;
  if (InTeam())
    failed = 0;
  else if (!r || r->FCombatExp <= 4999998)
    failed = 1;
  else if (r->FFame <= 49998)
    failed = 2;
  else if (r->FWorldExp <= 49998)
    failed = 3;
  else if (r->FMoney <= 249998)
    failed = 4;
  else if (EventOnlineBelow(kEventTwentyFiveHours))
    failed = 5;
  if (failed >= 0) {
    Notice(EventRequirementText(failed));
    return TNpcCmd::Done;
  }
  EventRaw({0x31, 0x5F});
  return TNpcCmd::Done;
}

// Command 183: the weapon value of the ancient weapon the player wields.
// Entries 1..20 of the ancient-weapon table are searched; an entry holds the
// weapon value at byte 0 and the item id at byte 6, low byte first.
TNpcCmd RunAncientWeapon183() {
  const EquipSlot weapon = vr_Role1 ? vr_Role1->FEquip[5] : EquipSlot{};
  // Without a weapon in hand an empty entry (id 0, value 0) would match.
  if (weapon.ItemId != 0 && vr_StageCtrl) {
    for (size_t i = 0; i < 20; ++i) {
      const auto& e = vr_StageCtrl->AncientWeaponTable[i];
      const auto value = static_cast<uint16_t>(e[0] | e[1] << 8);
      const auto item = static_cast<uint16_t>(e[6] | e[7] << 8);
      if (item != weapon.ItemId || value != weapon.Value) continue;
      EventRaw({0x31, 0x75, e[0], e[1]});
      return TNpcCmd::Done;
    }
  }
  Notice(GBK("请先装备上古武器"));
  return TNpcCmd::Done;
}

// Command 192: the rest notices of its two markers, then the 25-hour rule.
TNpcCmd RunArenaBattle192() {
  if (EventMarked(64572)) {
    EventRestNotice(ThreeHourRestText());
    return TNpcCmd::Done;
  }
  if (EventMarked(64573)) {
    EventRestNotice(GBK("休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下"));
    return TNpcCmd::Done;
  }
  if (OnlineTimeRefused()) return TNpcCmd::Done;
  EventRaw({0xD1, 0x01, 0x04});
  return TNpcCmd::Done;
}

// Command 198: the NPC's value names the place.
TNpcCmd RunEventPlace198(Tvr_SceneCtrl& Scene) {
  const Tvr_NPC* npc = Scene.FEffectSources.empty() ? nullptr : Scene.FEffectSources.front().Npc();
  if (!npc || npc->FKind != 60918) return TNpcCmd::Done;
  const auto v = static_cast<uint16_t>(npc->FRecord23);
  if (v >= 3) return TNpcCmd::Done;
  const uint16_t map = EventOwnMap();
  if (map >= 15935 && map <= 15949)
    EventRaw({0x31, 0xB4, 0x03, static_cast<uint8_t>(v)});
  else
    EventRaw({0x31, 0x8A, static_cast<uint8_t>(v)});
  return TNpcCmd::Done;
}

TNpcCmd RunGuardianRecall202() {
  // A guardian is entrusted while its entry has a kind and an end time.
  bool entrusted = false;
  if (vr_StageCtrl)
    for (const Tvr_StageCtrl::TGuardianDeityRecord& g : vr_StageCtrl->GuardianDeityRecords)
      entrusted |= g.OfferedAt > 0 && g.Kind != 0;
  if (!entrusted) {
    Notice(GBK("没有寄祀的守护神"));
    return TNpcCmd::Done;
  }
  FillListMenu(0, 35, std::string());
  return TNpcCmd::Done;
}

// Command 217: the team sign-up of seven with an event item.
TNpcCmd RunTeamSignUp217() {
  if (EventOnlineBelow(kEventTwelveHours)) {
    Notice(GBK("上线时数不足"));
    return TNpcCmd::Done;
  }
  if (!InTeam()) {
    Notice(GBK("你尚未组队无法报名"));
    return TNpcCmd::Done;
  }
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  const Tvr_Man* own = OwnMan();
  if (!group || !own || group->FLeaderId != own->FId) {
    Notice(GBK("你不是队长"));
    return TNpcCmd::Done;
  }
  if (group->FCount <= 5) {
    Notice(GBK("组队人数未满七人"));
    return TNpcCmd::Done;
  }
  static constexpr std::array<int16_t, 7> kEventItems = {static_cast<int16_t>(58940), static_cast<int16_t>(58941),
                                                         static_cast<int16_t>(58942), static_cast<int16_t>(58943),
                                                         static_cast<int16_t>(58944), static_cast<int16_t>(58945),
                                                         static_cast<int16_t>(58946)};
  if (!CheckItemList(kEventItems, 2)) {
    Notice(GBK("你身上没有此活动物品"));
    return TNpcCmd::Done;
  }
  EventRaw({0x31, 0xB0});
  return TNpcCmd::Done;
}

TNpcCmd RunManPick219() {
  if (EventOnlineBelow(kEventTwentyFiveHours)) {
    Notice(GBK("上线时数不足"));
    return TNpcCmd::Done;
  }
  if (EventMoney() <= 9998) {
    Notice(GBK("钱不够"));
    return TNpcCmd::Done;
  }
  if (vr_Cursor) {
    vr_Cursor->SetKind(6);
    // The scene controller of the moment of the click takes it.
    vr_Cursor->StartTargetPick([](int32_t Button, uint32_t Shift) {
      if (vr_SceneCtrl) vr_SceneCtrl->OnManPicked(Button, Shift);
    });
  }
  return TNpcCmd::Done;
}

TNpcCmd RunTeamEntry222() {
  const bool marked = EventMarked(64637);
  if (!marked) {
    int32_t failed = -1;
    if (InTeam())
      failed = 0;
    else if (!vr_Role1 || vr_Role1->RoleTotalCombatExp() < 5000000)
      failed = 1;
    if (failed >= 0) {
      Notice(EventRequirementText(failed));
      return TNpcCmd::Done;
    }
    if (EventMoney() <= 49999) {
      Notice(GBK("钱不够"));
      return TNpcCmd::Done;
    }
    if (EventOnlineBelow(kEventTwentyFiveHours)) {
      Notice(EventRequirementText(5));
      return TNpcCmd::Done;
    }
  }
  EventRaw({0x31, 0xB6, 0x01});
  return TNpcCmd::Done;
}

// Commands 210 and 226: event battles that the markers of an earlier one bar.
bool MarkedBattleRefused(uint16_t MarkerA, uint16_t MarkerB) {
  if (!EventMarked(MarkerA) && !EventMarked(MarkerB)) return false;
  Notice(GBK("玩家条件不符。"));
  return true;
}

}  // namespace

const std::string& ThreeHourRestText() {
  return GBK("休息是为了走更长远的路，请等现实时间3小时再来打吧！");
}

TNpcCmd RunEventCommand(Tvr_SceneCtrl& Scene, uint16_t N) {
  if (N < 160 || N > 236 || (N >= 184 && N <= 191)) return TNpcCmd::NoRow;
  switch (N) {
    case 160:
      for (size_t i = 0; i < 4; ++i)
        if (EventActivityByteIsOne(i)) return TNpcCmd::Done;
      if (OnlineTimeRefused()) return TNpcCmd::Done;
      OpenLabaPrizeLists();
      return TNpcCmd::Done;
    case 173:
      if (EventActivityByteIsOne(2)) EventRaw({0x31, 0x44});
      return TNpcCmd::Done;
    case 174:
      if (!TimedBattleRefused({64109})) SendTimedBattle(211200);
      return TNpcCmd::Done;
    case 175:
      if (!TimedBattleRefused({64110, 64111})) SendTimedBattle(1713100);
      return TNpcCmd::Done;
    case 176:
      return RunEventSignUp176();
    case 177:
      if (!TimedBattleRefused({64480, 64481})) EventRaw({0xD1, 0x01, 0x03});
      return TNpcCmd::Done;
    case 178:
      EventRaw({0x31, 0x60});
      return TNpcCmd::Done;
    case 179:
      EventRaw({0x31, 0x61});
      return TNpcCmd::Done;
    case 180:
      if (!TimedBattleRefused({64494, 64495})) SendTimedBattle(251200);
      return TNpcCmd::Done;
    case 181:
      EventRaw({0x31, 0x65});
      return TNpcCmd::Done;
    case 182:
      EventRaw({0x31, 0x6B});
      return TNpcCmd::Done;
    case 183:
      return RunAncientWeapon183();
    case 192:
      return RunArenaBattle192();
    case 193:
      EventRaw({0x31, 0x62});
      return TNpcCmd::Done;
    case 194:
      EventRaw({0x31, 0x86});
      return TNpcCmd::Done;
    case 195:
      EventRaw({0x31, 0x87});
      return TNpcCmd::Done;
    case 196:
      if (EventMoney() < 60000)
        Notice(GBK("钱不够"));
      else
        OpenEventLaba(4);
      return TNpcCmd::Done;
    case 197:
      if (EventInGroup())
        Notice(GBK("请解散队伍"));
      else if (EventMoney() <= 6665)
        Notice(GBK("钱不够"));
      else
        EventRaw({0x31, 0x89});
      return TNpcCmd::Done;
    case 198:
      return RunEventPlace198(Scene);
    case 199: {
      const uint16_t map = EventOwnMap();
      if (map == 15933)
        EventRaw({0x31, 0x8B});
      else if (map == 15949)
        EventRaw({0x31, 0xB4, 0x04});
      return TNpcCmd::Done;
    }
    case 200:
      EventRaw({0x31, 0x63});
      return TNpcCmd::Done;
    case 201:
      if (EventItemCount(44091) < 10 || EventItemCount(37185) < 3 || EventMoney() < 3600000)
        Notice(GBK("条件不足"));
      else
        FillListMenu(0, 34, std::string());
      return TNpcCmd::Done;
    case 202:
      return RunGuardianRecall202();
    case 203:
      if (!vr_Role1 || vr_Role1->FReputation < 2)
        Notice(GBK("声望值太低.."));
      else
        EventRaw({0x31, 0x96});
      return TNpcCmd::Done;
    case 204:
      EventRaw({0x31, 0xA5});
      return TNpcCmd::Done;
    case 205:
      EventRaw({0x31, 0xA6});
      return TNpcCmd::Done;
    case 206:
      if (!vr_PellLogoutStudy) {
        vr_PellLogoutStudy = new TPell_LogoutStudy();
        if (MenuHandler) MenuHandler->RegisterForm(vr_PellLogoutStudy);
      }
      vr_PellLogoutStudy->Open();
      return TNpcCmd::Done;
    case 207:
      if (vr_Role1) vr_Role1->FSlotBonus = 0;
      EventRaw({0x31, 0xA9});
      OpenEventLaba(5);
      return TNpcCmd::Done;
    case 208:
      ShowNoticeBoardMenu();
      return TNpcCmd::Done;
    case 209:
      OpenGameBoard();
      return TNpcCmd::Done;
    case 210:
      if (HasMerchantFigure() || MarkedBattleRefused(64597, 64598) || OnlineTimeRefused()) return TNpcCmd::Done;
      SendTimedBattle(1736404);
      return TNpcCmd::Done;
    case 211:
      if (!EventHolds(37287))
        Notice(GBK("身上无拉霸卷"));
      else
        OpenEventLaba(6);
      return TNpcCmd::Done;
    case 212:
      if (EventInGroup())
        Notice(GBK("组队不能报名。"));
      else if (EventMoney() <= 4999)
        Notice(GBK("报名费不足。"));
      else if (EventMarked(64609))
        Notice(GBK("您已经报名过了。"));
      else
        EventRaw({0x31, 0xAD});
      return TNpcCmd::Done;
    case 213:
      if (!EventHolds(37293))
        Notice(GBK("身上无天神币"));
      else
        OpenEventLaba(7);
      return TNpcCmd::Done;
    case 214:
      ShowSynthesisMenu();
      return TNpcCmd::Done;
    case 215:
      ShowElementPillMenu();
      return TNpcCmd::Done;
    case 216: {
      const Tvr_Man* own = OwnMan();
      bool charged = false;
      // Effect slots 2..6 (index 0 is slot 1).
      if (own)
        for (size_t i = 1; i <= 5; ++i) charged |= own->FStatusIcons[i].On != 0;
      if (charged)
        Notice(GBK("请先卸劲"));
      else
        ShowPillConvertMenu();
      return TNpcCmd::Done;
    }
    case 217:
      return RunTeamSignUp217();
    case 218:
      if (InTeam())
        Notice(GBK("组队不能进入"));
      else
        EventRaw({0x31, 0xB2});
      return TNpcCmd::Done;
    case 219:
      return RunManPick219();
    case 220:
      EventRaw({0x31, 0xB4, 0x01});
      return TNpcCmd::Done;
    case 221:
      if (EventInGroup())
        Notice(GBK("请解散队伍"));
      else
        EventRaw({0x31, 0xB4, 0x02});
      return TNpcCmd::Done;
    case 222:
      return RunTeamEntry222();
    case 223:
      // An empty kept text would be a request without a code.
      if (vr_ControlForm && !vr_ControlForm->FPendingRequest.empty())
        SendRaw(std::vector<uint8_t>(vr_ControlForm->FPendingRequest.begin(), vr_ControlForm->FPendingRequest.end()));
      return TNpcCmd::Done;
    case 224:
      if (EventMoney() <= 499999)
        Notice(GBK("钱不够"));
      else if (EventItemCount(44015) < 3)
        Notice(GBK("条件不足"));
      else if (vr_MarnForm)
        vr_MarnForm->ShowEquipChoice(1);
      return TNpcCmd::Done;
    case 225:
      EventRaw({0x31, 0xBC});
      return TNpcCmd::Done;
    case 226:
      if (HasMerchantFigure() || MarkedBattleRefused(64644, 64645) || OnlineTimeRefused()) return TNpcCmd::Done;
      if (EventMoney() <= 9999) {
        Notice(GBK("钱不够"));
        return TNpcCmd::Done;
      }
      SendTimedBattle(1739700);
      return TNpcCmd::Done;
    case 227:
      ShowItemUseQueryMenu();
      return TNpcCmd::Done;
    case 228:
      if (HasMerchantFigure() || OnlineTimeRefused()) return TNpcCmd::Done;
      if (EventMoney() <= 99999)
        Notice(GBK("钱不够"));
      else
        EventRaw({0x31, 0xBE});
      return TNpcCmd::Done;
    case 229:
      EventRaw({0x31, 0xC2, 0x01});
      return TNpcCmd::Done;
    case 230:
      EventRaw({0x31, 0xC2, 0x02});
      return TNpcCmd::Done;
    case 231:
      // No action; dropped rather than left at the head until the next map
      // change.
      return TNpcCmd::Done;
    case 232:
      if (!vr_Role1 || vr_Role1->FCombatExp <= 49999999)
        Notice(GBK("实战经验不足"));
      else if (vr_Role1->MyOrgId() == 0)
        Notice(GBK("没有组织不能使用"));
      else
        EventRaw({0x31, 0xC8});
      return TNpcCmd::Done;
    case 233:
      EventRaw({0x31, 0xC9});
      return TNpcCmd::Done;
    case 234:
      if (vr_MsgSender) vr_MsgSender->SendCommand148(21, 0, 0, std::string());
      return TNpcCmd::Done;
    case 235:
      EventRaw({0x31, 0xCA});
      return TNpcCmd::Done;
    case 236:
      EventRaw({0x31, 0xCC});
      return TNpcCmd::Done;
    default:
      // 161 to 172: nothing.
      return TNpcCmd::Done;
  }
}

}  // namespace npc_commands

void Tvr_SceneCtrl::OnManPicked(int32_t, uint32_t) {
  if (!vr_Cursor || !vr_Cursor->World.HoverManId || !vr_Mans) return;
  const int32_t id = vr_Cursor->World.HoverManId();
  const Tvr_Man* own = scene_triggers::OwnMan();
  if (id == 0 || (own && id == own->FId) || vr_Mans->IndexOfId(id) < 0) return;
  const auto u = static_cast<uint32_t>(id);
  npc_commands::SendRaw({0x31, 0xB3, 0x01, static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                         static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)});
}

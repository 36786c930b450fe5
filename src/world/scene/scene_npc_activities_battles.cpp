// NPC commands 70 to 159, second part: the timed NPC battles, the battle by
// NPC number, relaxation, weapon growth and the sea-headquarters menu.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/const_tables.h"
#include "features/growth/list_menus.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/org_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_npc_activities_detail.h"
#include "world/scene/scene_npc_commands.h"

namespace npc_activities {

using npc_commands::CooldownRefused;
using npc_commands::OnlineTimeRefused;
using npc_commands::SendRaw;
using npc_commands::SendTimedBattle;
using npc_commands::TNpcCmd;
using scene_triggers::Notice;

namespace {

// Refused or sent, each row in this file ends with Done, so RunNpcCommand pops the head effect
// once and the player must trigger the NPC again to retry.
constexpr TNpcCmd kBattleDone = TNpcCmd::Done;

// The marker items are bag-5 entries whose byte is not 0 while they hold.
bool HoldsMarker(uint16_t ItemId) {
  // A missing own role counts as holding no marker, so a true answer also proves that vr_Role1 is
  // set.
  return vr_Role1 && vr_Role1->Bag5ItemByte(ItemId) != 0;
}

// A timed battle behind its cooldown markers (tested in order) and the
// online-time rule.
TNpcCmd TimedBattle(std::initializer_list<uint16_t> Markers, uint32_t B) {
  // CooldownRefused gives its own notice, so stopping at the first held marker shows the player
  // one notice. An empty list, as for command 125, goes straight to the online-time rule.
  for (uint16_t m : Markers)
    if (CooldownRefused(m)) return kBattleDone;
  if (OnlineTimeRefused()) return kBattleDone;
  SendTimedBattle(B);
  return kBattleDone;
}

// The arena NPCs of command 128 and the battle each starts.
struct TNpcBattle {
  uint16_t Npc;
  uint32_t Battle;
};
// Battle numbers run on without gaps while the NPC numbers skip some (59004 gives 57005, 59006
// gives 57006), so the battle can't be computed from the NPC by a fixed offset. Keep the array
// size equal to the rows: a larger size would add zero rows that match NPC number 0.
constexpr std::array<TNpcBattle, 21> kNpcBattles = {{
    {59000, 57001}, {59001, 57002}, {59002, 57003}, {59003, 57004}, {59004, 57005}, {59006, 57006}, {59007, 57007},
    {59008, 57008}, {59011, 57009}, {59012, 57010}, {59014, 57011}, {59015, 57012}, {59016, 57013}, {59017, 57014},
    {59018, 57015}, {59019, 57016}, {59020, 57017}, {59021, 57018}, {59022, 57019}, {59023, 57020}, {59024, 57021},
}};

TNpcCmd BattleByNpc(const Tvr_SceneCtrl& Scene) {
  const uint16_t npc = HeadSource(Scene).NpcKind();
  for (const TNpcBattle& b : kNpcBattles)
    if (b.Npc == npc) {
      // These arguments replace the defaults of 14 and 113465536 that TimedBattle uses. An NPC
      // outside the table sends nothing.
      SendTimedBattle(b.Battle, 3, 99999);
      break;
    }
  return kBattleDone;
}

TNpcCmd ArenaTicketByNpc(const Tvr_SceneCtrl& Scene) {
  // These four NPC numbers are the ones skipped inside kNpcBattles; the last byte counts them 1 to
  // 4 in ascending order.
  switch (HeadSource(Scene).NpcKind()) {
    case 59005:
      SendRaw({0x31, 0x0C, 0x01});
      break;
    case 59009:
      SendRaw({0x31, 0x0C, 0x02});
      break;
    case 59010:
      SendRaw({0x31, 0x0C, 0x03});
      break;
    case 59013:
      SendRaw({0x31, 0x0C, 0x04});
      break;
    default:
      break;
  }
  return kBattleDone;
}

// The rest notices of command 154 name the own character first.
void RestNotice(const std::string& Text) {
  // Reads vr_Role1 without a test, which holds because both calls follow a true HoldsMarker.
  Notice(vr_Role1->MyName() + " " + Text);
}

TNpcCmd RestedBattle() {
  // With both markers held, the three-hour notice wins because 64019 is tested first.
  if (HoldsMarker(64019)) {
    RestNotice(GBK("休息是为了走更长远的路，请等现实时间3小时再来打吧！"));
    return kBattleDone;
  }
  if (HoldsMarker(64020)) {
    RestNotice(GBK("休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下"));
    return kBattleDone;
  }
  if (OnlineTimeRefused()) return kBattleDone;
  SendRaw({0xD1, 0x01, 0x01});
  return kBattleDone;
}

// The inner arts that change 精, 气 and 神 rule relaxation out.
bool IsVitalInnerArt(uint16_t Art) {
  return Art == 2202 || Art == 2203 || Art == 3004 || Art == 3843 || (Art >= 4023 && Art <= 4032);
}

// The tests run from state to experience, fame, skills and inner art, and the first failure gives
// the only notice. The own role must exist before this is called.
TNpcCmd Relax() {
  const Tvr_Role& role = *vr_Role1;
  if (role.FMeridiansOpened != 0) {
    Notice(GBK("你已经是舒精活脉状态 还来找我做什么"));
    return kBattleDone;
  }
  // The bounds are inclusive refusals: 19999999 fails and 20000000 passes; likewise 500 is the
  // least fame and world experience.
  if (role.FCombatExp <= 19999999) {
    Notice(GBK("实战经验不足 无法舒精活脉"));
    return kBattleDone;
  }
  if (role.FFame <= 499) {
    Notice(GBK("名声不足 无法舒精活脉"));
    return kBattleDone;
  }
  if (role.FWorldExp <= 499) {
    Notice(GBK("江湖历练不足 无法舒精活脉"));
    return kBattleDone;
  }
  // Basic skills 内功 (5), 轻功 (7), 闪躲踪跃 (12) and 拆招卸力 (13).
  for (size_t entry : {size_t{5}, size_t{7}, size_t{12}, size_t{13}})
    if (role.FBasicSkills[entry].Level <= 119) {
      Notice(entry == 7 ? GBK("基本身法等级不足 无法舒精活脉") : GBK("基本内功等级不足 无法舒精活脉"));
      return kBattleDone;
    }
  if (IsVitalInnerArt(role.InnerForceArt())) {
    Notice(GBK("勾选影响精气神的内功,无法舒精活脉"));
    return kBattleDone;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_56();
  return kBattleDone;
}

// Equipment slot 6 holds the weapon; the attribute weapons are 15901..15906.
constexpr size_t kWeaponEquipIndex = 5;

const EquipSlot& EquippedWeapon() {
  return vr_Role1->FEquip[kWeaponEquipIndex];
}

bool HasAttributeWeapon() {
  // An empty slot with id 0 falls outside the range and counts as no attribute weapon.
  const uint16_t id = EquippedWeapon().ItemId;
  return id >= 15901 && id <= 15906;
}

// The growth weapons are the attribute-weapon entries; an entry's serial
// (0: free) is its id.
uint16_t GrowthWeaponId(size_t Entry) {
  if (!vr_StageCtrl) return 0;
  const auto& e = vr_StageCtrl->AttributeWeaponTable[Entry];
  // The id is stored low byte first: bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(e[0] | e[1] << 8);
}

TNpcCmd MakeGrowthWeapon() {
  const Tvr_Role& role = *vr_Role1;
  // Without a stage controller the play time counts as 0 and the request is refused, so the entry
  // reads below always have their table.
  if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < kOnlineUnits25Hours) {
    Notice(GBK("上线时数不足"));
    return kBattleDone;
  }
  if (scene_triggers::HasMerchantFigure()) {
    Notice(GBK("商人不能拥有此武器"));
    return kBattleDone;
  }
  // One free entry among the first two is enough to go on.
  if (GrowthWeaponId(0) != 0 && GrowthWeaponId(1) != 0) {
    Notice(GBK("养成武器数量上限已满"));
    return kBattleDone;
  }
  // A true answer leads to the shortage notice, so any one of the three refuses.
  if (role.HasItemCount(44025, 1, 2) || role.HasItemCount(44015, 1, 3) || role.HasItemCount(44170, 1, 5)) {
    Notice(GBK("所需原料不足"));
    return kBattleDone;
  }
  FillListMenu(0, 5, {});
  return kBattleDone;
}

// The request names the growth-weapon entry (1..4) whose id is the equipped
// weapon's value; none matching sends nothing.
void SendGrowthWeaponStep(uint8_t Sub) {
  if (!vr_StageCtrl) return;
  const uint16_t value = EquippedWeapon().Value;
  for (size_t e = 0; e < 4; ++e) {
    const uint16_t id = GrowthWeaponId(e);
    if (id == value) {
      // The request carries the matched id itself, low byte first, and not the position of the
      // entry.
      SendRaw({0x31, Sub, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)});
      return;
    }
  }
}

TNpcCmd GrowWeapon(uint8_t Sub, uint32_t MoneyNeeded) {
  const Tvr_Role& role = *vr_Role1;
  if (!HasAttributeWeapon()) {
    Notice(GBK("请先装备属性武器"));
    return kBattleDone;
  }
  // Money is only compared here; nothing is deducted on this side.
  if (role.FMoney < MoneyNeeded) {
    Notice(GBK("金钱不足"));
    return kBattleDone;
  }
  if (Sub == 0x39 && role.HasItemCount(44015, 1, 1)) {
    Notice(GBK("所需原料不足"));
    return kBattleDone;
  }
  // With a maximum of 300, a value of 100 passes and 99 is refused. When FMaxQi is 0 its third is
  // 0 too, so the last test still demands at least 1.
  if (Sub == 0x3A && (role.FEssence < role.FMaxEssence / 3 || role.FQi < role.FMaxQi / 3 ||
                      role.FSpirit < role.FMaxSpirit / 3 || role.FQi < 1)) {
    Notice(GBK("精气神不足"));
    return kBattleDone;
  }
  SendGrowthWeaponStep(Sub);
  return kBattleDone;
}

TNpcCmd SeaHeadquartersMenu() {
  if (vr_CommandForm && vr_CommandForm->FSeaWarFlag != 0) {
    Notice(GBK("你码帮帮忙!外面打得火热,您跑来里面乘凉..."));
    return kBattleDone;
  }
  // Without an organisation the own character owns nothing, also while the
  // sea headquarters has no owner (both ids 0).
  const uint16_t org = vr_Role1->MyOrgId();
  const int16_t owner = vr_OrgManager ? vr_OrgManager->SiteOwner(9) : 0;
  // Both sides must be signed 16-bit: an id of 40000 comes back from SiteOwner as -25536 and would
  // never equal the unsigned 40000 without the cast.
  if (org == 0 || owner != static_cast<int16_t>(org)) {
    Notice(GBK("你不是海上总坛组织人员"));
    return kBattleDone;
  }
  if (!vr_MarnForm) return kBattleDone;
  TMarn_Form& w = *vr_MarnForm;
  // SetBounds brings back the window's defaults, so it must precede the title, colours and lines.
  w.SetBounds(280, 140, 295, 326);
  w.FPicName = "cwugon2";
  w.FTitle = GBK("海上总坛");
  w.FTitleColor = 1344;
  w.FLineColor = 31;
  w.FIndent = 40;
  // The window keeps this callback and the callback refers to that same window, not to vr_MarnForm
  // at the time of the pick.
  w.OnChoose = [&w](int32_t Index) { w.OnSeaHqMenu(Index); };
  w.AddLine(GBK("1.布置海上总坛"));
  w.AddLine(GBK("2.蛟龙特殊合成"));
  w.AddLine(GBK("3.圣兽喂养"));
  w.AddLine(GBK("4.") + NpcMenuText(28));
  w.ShowChoice(kMarnListMode);
  return kBattleDone;
}

}  // namespace

TNpcCmd RunBattleOrGrowthCommand(Tvr_SceneCtrl& Scene, uint16_t N) {
  switch (N) {
    case 118:
      return Relax();
    case 124:
      return TimedBattle({51869, 51870}, 819100);
    case 125:
      return TimedBattle({}, 999911);
    case 126:
      return ArenaTicketByNpc(Scene);
    case 127:
      if (OnlineTimeRefused()) return kBattleDone;
      // At least 300 money is needed, tested after the online time, so a player failing both sees
      // only the online-time notice.
      if (vr_Role1->FMoney <= 299) {
        Notice(GBK("玩家身上无足够金额！"));
        return kBattleDone;
      }
      SendRaw({0x9B, 0x29});
      return kBattleDone;
    case 128:
      return BattleByNpc(Scene);
    case 132:
      return SeaHeadquartersMenu();
    case 134:
      return TimedBattle({51934}, 380200);
    case 135:
      return TimedBattle({51953}, 127505);
    case 142:
      return MakeGrowthWeapon();
    case 143:
      return GrowWeapon(0x39, 300000);
    case 144:
      return GrowWeapon(0x3A, 500000);
    case 153:
      // Marker 64012 refuses silently, whereas 64011 goes through CooldownRefused and shows its
      // notice.
      if (HoldsMarker(64012)) return kBattleDone;
      return TimedBattle({64011}, 491300);
    case 154:
      return RestedBattle();
    default:
      return TNpcCmd::NoRow;
  }
}

}  // namespace npc_activities

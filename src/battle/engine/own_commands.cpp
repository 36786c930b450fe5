// The own fighter's commands: the command gate, arming an action (the reach
// marks, then a click issues it), the immediate commands, the hidden weapon
// an art throws, the leap range and the release of an armed item.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_checks.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/element_items.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/growth/growth_checks.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr size_t kCmdWeaponSlot = 5;
constexpr size_t kCmdLightBodySlot = 7;     // the art slot of the light-body art
constexpr size_t kCmdHiddenSkillSlot = 14;  // the basic skill of hidden weapons

void CmdNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool CmdAmong(int32_t Value, std::initializer_list<int32_t> Values) {
  return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

bool CmdInRange(int32_t Value, int32_t Lo, int32_t Hi) {
  return Value >= Lo && Value <= Hi;
}

int32_t CmdSceneMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

bool CmdOnMap1750() {
  const int32_t m = CmdSceneMap();
  return m == 1750 || m == 1751;
}

bool CmdIsFirearm(uint16_t Weapon) {
  return Weapon >= 14901 && Weapon <= 14911;
}

uint16_t CmdWeaponItem() {
  return vr_Role1 ? vr_Role1->FEquip[kCmdWeaponSlot].ItemId : 0;
}

// Builds a message byte by byte, so values above 127 and zeros pass unchanged. Without a
// connection object the request is dropped silently.
void CmdSendRaw(std::initializer_list<uint8_t> Bytes) {
  if (!vr_Commute) return;
  std::string request;
  for (uint8_t b : Bytes) request.push_back(static_cast<char>(b));
  vr_Commute->QueueMessage(request);
}

// The hero type (1 attack, 2 defence, 3..5 hidden weapons, 6 medical) of
// hero Index in battle kinds 11 and 13; 0 for no hero.
int32_t CmdHeroType(uint8_t Kind, int32_t Index) {
  // Hero numbers start at 1 while the tables start at 0: hero 25 of kind 11 reads entry 24 and
  // gets type 3. Numbers off the table give 0, which passes the type refusals in
  // CheckCommandAllowed.
  static constexpr uint8_t kTypes11[36] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,
                                           2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 4, 4, 5, 6, 6, 6};
  static constexpr uint8_t kTypes13[23] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 5, 6, 6, 1, 1, 1, 1, 1, 2, 1, 4, 4, 1, 1};
  if (Kind == 11 && Index >= 1 && Index <= 36) return kTypes11[Index - 1];
  if (Kind == 13 && Index >= 1 && Index <= 23) return kTypes13[Index - 1];
  return 0;
}

// The hidden weapon an art needs; 0 when any hidden weapon will do.
uint16_t CmdHiddenWeaponItem(int32_t Art) {
  // A nonzero result makes FindHiddenWeapon look for that one item; 0 makes it accept whatever
  // CmdAnyHiddenWeapon lists.
  switch (Art) {
    case 1331:
    case 1337:
      return 33814;
    case 2509:
      return 16016;
    case 3309:
      return 16013;
    case 3607:
    case 3613:
    case 3616:
      return 16020;
    case 3833:
      return 16017;
    case 3941:
      return 16050;
    case 3942:
      return 16051;
    default:
      return 0;
  }
}

bool CmdAnyHiddenWeapon(uint16_t Item) {
  // The ids that CmdHiddenWeaponItem returns are left out, among them 16013, 16016, 16017 and
  // 16020, so an art without a fixed weapon does not pick them. A new fixed weapon has to be kept
  // out of these ranges too.
  return CmdInRange(Item, 16001, 16012) || Item == 16014 || Item == 16015 || Item == 16018 || Item == 16019 ||
         CmdInRange(Item, 16021, 16032);
}

int32_t CmdHiddenSkill() {
  return vr_Role1 ? vr_Role1->FBasicSkills[kCmdHiddenSkillSlot].Level : 0;
}

// The own level word of a learned art; 0 when not learned.
int32_t CmdLearnedLevel(int32_t Art) {
  // The range is checked before the cast, since 65537 would otherwise be looked up as art 1.
  if (!vr_Role1 || Art <= 0 || Art > 65535) return 0;
  return vr_Role1->SkillLevel(static_cast<uint16_t>(Art));
}

// The own character knows the art a hidden weapon asks for at its level
// (the arts 1331 and 3607 count their sister arts too).
bool CmdKnowsRequiredArt(uint16_t Art, uint16_t Level) {
  if (Art == 0) return true;
  // The sister arts count one way: a weapon asking for 1331 accepts 1337, but one asking for 1337
  // does not accept 1331. The test for more than 0 matters when Level is 0, where an art never
  // learned would otherwise pass.
  int32_t known = CmdLearnedLevel(Art);
  if (Art == 1331) known = std::max(known, CmdLearnedLevel(1337));
  if (Art == 3607) known = std::max(known, CmdLearnedLevel(3616));
  return known > 0 && known >= Level;
}

// The stage (move number) of an art at the own level.
int32_t CmdOwnStage(int32_t Art) {
  return vr_KFManager ? vr_KFManager->OwnEffectGrade(Art) : 1;
}

bool CmdWearsItem(uint16_t Item) {
  if (!vr_Role1) return false;
  for (const EquipSlot& e : vr_Role1->FEquip)
    if (e.ItemId == Item) return true;
  return false;
}

// The own character's sect-skill state (switched on and off by the server's
// sect-skill messages), which makes the paralysis-like refusals silent.
bool CmdSectSkillStateOn() {
  return vr_Role1 && vr_Role1->FSchoolSkillEffect.Active != 0;
}

void CmdPressSysButton(size_t Button, int32_t X, int32_t Y) {
  if (Button < vr_SysButtons.size() && vr_SysButtons[Button]) vr_SysButtons[Button]->LeftButtonDown(0, X, Y);
}

bool CmdArmedItemRunsAsArt(uint16_t Item) {
  return CmdAmong(Item, {28267, 28268, 28271, 28272, 28331, 30004});
}

}  // namespace

// Takes the pointed entry of the command bar through the gates, then either opens its sub-list or
// carries it out. CommandMode has to be set before CheckCommandAllowed, which reads the command
// from there and not from a parameter.
void TQM_Fight::RunSelectedCommand(bool FromPlayer) {
  Human& own = PlayerTable[0];
  const uint8_t pointed = Command.PointedCommand;
  if (pointed >= kCommandEntries) return;
  // Commands 12 to 15 only press window buttons, so they stay usable while the turn is not
  // granted.
  if (IsTurnGrantBattle() && !CmdInRange(pointed, 12, 15) && own.TurnGranted == 0) return;
  // A full charge of 50 ends the charging state. This must precede the SectCharging test below,
  // which would otherwise refuse the command.
  if (own.SectCharge == 50) own.SectCharging = 0;
  if (CmdIsFirearm(own.WeaponId) && own.ManId == BattleOwnManId()) {
    if (pointed == 3) {
      // With a firearm, command 3 breaks off the charging and so passes the test below instead of
      // being refused by it.
      own.SectCharging = 0;
    } else if (pointed == 2) {
      CmdNotice(GBK("火枪,无法用于(一般攻击)"));
      return;
    }
  }
  if (own.SectCharging == 1) {
    CmdNotice(GBK("门技集气状态中.."));
    return;
  }
  if (BattleKind == 19 && CmdInRange(pointed, 12, 33)) return;
  Command.CommandMode = pointed;
  if (!CheckCommandAllowed()) {
    // A refused command must leave nothing half armed: the continuous action stops, and mode and
    // repeat return to 0.
    CancelContinuousAction();
    Command.CommandMode = 0;
    Command.RepeatPending = 0;
    return;
  }
  // With several arts to choose from, the bar goes one level deeper and nothing is carried out
  // yet. CommandMode stays set for the choice that follows.
  if (CommandBar[pointed].SkillCount > 1) {
    ++Command.CommandBarLevel;
    return;
  }
  Command.CommandBarShown = 0;
  Command.BagOpenedFromBar = 0;
  // False means that there is nothing to target, so the marks and the view stay as they are.
  if (!CarryOutOwnCommand(pointed, FromPlayer)) return;
  if (CmdAmong(pointed, {2, 3, 4, 5, 6, 17, 19, 20, 27})) UpdateMarkFlags();
  if (Command.RepeatPending == 0) CenterView(own.DrawX, own.DrawY);
}

void TQM_Fight::ArmOwnArt(int32_t Art, bool StepReach) {
  Human& own = PlayerTable[0];
  // An action id is the art times 100 plus its stage: art 3941 at stage 2 gives 394102. The level
  // is capped at 32767 to fit the 16-bit field.
  own.ActionId = CmdOwnStage(Art) + Art * 100;
  own.ActionLevel = static_cast<int16_t>(std::min(CmdLearnedLevel(Art), 32767));
  PrepareActionReach(0, 0, 0);
  FillOwnReach(StepReach);
}

void TQM_Fight::FillOwnReach(bool StepReach) {
  Human& own = PlayerTable[0];
  // The field is drawn from whatever EffectKind and RangeSize hold at this moment, so special
  // cases must write them before the call, as ArmSpecialAttack does. The clamp turns 300 into 255,
  // where a bare cast would give 44.
  const auto shape = static_cast<uint8_t>(std::clamp(own.EffectKind, 0, 255));
  if (StepReach)
    BuildStepReachField(own.Row, own.Col, own.Camp, own.RangeSize, shape);
  else
    BuildReachField(own.Row, own.Col, own.Camp, own.RangeSize, shape);
  MarkReach(2, 0);
  MarkReach(5, 0);
}

bool TQM_Fight::CarryOutOwnCommand(uint8_t Cmd, bool FromPlayer) {
  Human& own = PlayerTable[0];
  const TableStructure& entry = CommandBar[Cmd];
  // A single art is read from entry 1 and an empty list from entry 0. The cap keeps a completely
  // filled list from reading past the array.
  const WugonRd& sub = entry.Skills[std::min<size_t>(entry.SkillCount, entry.Skills.size() - 1)];
  const int32_t art = sub.ArtId;
  switch (Cmd) {
    case 1:
      BuildMoveCostField(own.Row, own.Col, own.Camp, own.MoveRange, 0);
      MarkReach(1, 0);
      return true;
    case 2: {
      // The plain attack of the own weapon's kind; items 101..105 are bare
      // hands.
      const uint16_t weapon = own.WeaponId;
      own.ActionId = CmdInRange(weapon, 101, 105) ? 801201 : PlainAttackId(false, weapon);
      BuildReachField(own.Row, own.Col, own.Camp, 2, 7);
      own.RangeSize = 2;
      own.AreaReach = 0;
      MarkReach(2, 0);
      MarkReach(5, 0);
      return true;
    }
    case 3:
    case 27:
      return ArmSpecialAttack(Cmd, art);
    case 4: {
      // In kind 15 the server is told at once, and no target cell is picked here.
      if (BattleKind == 15) {
        CmdSendRaw({155, 37});
        ReleaseArmedItem();
        return false;
      }
      // This default serves kinds 11 and 13, where the short circuit below skips ArmHiddenWeapon.
      // Elsewhere a successful ArmHiddenWeapon replaces it with its own count.
      own.ArmedCount = 1;
      if (!BattleKindAmong(BattleKind, {11, 13, 15}) && !ArmHiddenWeapon(art)) {
        CancelContinuousAction();
        Command.CommandMode = 0;
        Command.RepeatPending = 0;
        return false;
      }
      const bool stepReach = BattleKindAmong(BattleKind, {5, 11, 13, 15}) && (art == 3941 || art == 3942);
      ArmOwnArt(art, stepReach);
      return true;
    }
    case 19:
      // These firearms build no reach here, yet the result is true so that the caller still
      // refreshes the mark flags.
      if (CmdInRange(own.WeaponId, 14901, 14908) && own.ManId < 100000000) return true;
      ArmOwnArt(art, false);
      return true;
    case 5:
    case 6:
      ArmOwnArt(art, false);
      return true;
    case 7:
    case 8:
      // The code is in place before the request goes out, and the turn ends last. The request
      // carries no cell, hence the two zeros.
      own.CommandCode = Cmd;
      SendBattleRequest(222, 0, 0);
      EndOwnTurn(true);
      return true;
    case 9:
      if (BattleKind == 12 && MapId == 100 && ViewMode == 3) {
        if (CmdSceneMap() == 2807 && FromPlayer) CmdNotice(GBK("生死擂台无法休息"));
        return true;
      }
      if (!BattleKindAmong(BattleKind, {11, 13, 15}) && vr_Role1) {
        // Resting takes at least a fifth of both values: 19 of 100 is refused, 20 of 100 is
        // accepted. A maximum of 0 is skipped, which also avoids dividing by it. The refusal
        // returns before EndOwnTurn, so the turn is not spent.
        const Tvr_Role& r = *vr_Role1;
        const bool low = (r.FMaxEssence > 0 && static_cast<double>(r.FEssence) / r.FMaxEssence < 0.2) ||
                         (r.FMaxSpirit > 0 && static_cast<double>(r.FSpirit) / r.FMaxSpirit < 0.2);
        if (low) {
          CmdNotice(GBK("精或神不足无法休息"));
          return true;
        }
      }
      own.CommandCode = 9;
      SendBattleRequest(222, 0, 0);
      EndOwnTurn(true);
      return true;
    case 10:
      return RunOwnEscape();
    case 11:
      own.CommandCode = 11;
      CompanionAuto = 1;
      SendBattleRequest(222, 0, 0);
      EndOwnTurn(true);
      CmdNotice(GBK("自动功能开启"));
      return true;
    case 12:
      if (vr_Role1) vr_Role1->CloseBagGaps();
      CmdPressSysButton(2, MouseX, MouseY);
      Command.BagOpenedFromBar = 1;
      return true;
    case 13:
      CmdPressSysButton(0, MouseX, MouseY);
      return true;
    case 14:
      CmdPressSysButton(4, MouseX, MouseY);
      return true;
    case 15:
      CmdPressSysButton(1, MouseX, MouseY);
      return true;
    case 16:
      RunFormationCommand();
      return true;
    case 18:
      CalcLeapRange();
      BuildMoveCostField(own.Row, own.Col, own.Camp, own.MoveRange, 1);
      MarkReach(8, 0);
      return true;
    case 20:
      // Same id scheme as ArmOwnArt, so stage 1 gives 389901. The level is fixed at 5 instead of
      // the learned one, which is why ArmOwnArt is not used.
      own.ActionId = 3899 * 100 + CmdOwnStage(3899);
      own.ActionLevel = 5;
      PrepareActionReach(0, 0, 0);
      FillOwnReach(false);
      return true;
    case 22:
    case 23:
    case 24:
    case 25:
      return false;
    case 30:
    case 31:
    case 32:
    case 33: {
      // Commands 30 to 33 are sent as 1 to 4. CheckCommandAllowed counts the same four from 0 when
      // it indexes SpecialMoveActive.
      const auto n = static_cast<uint8_t>(Cmd - 29);
      own.CommandCode = Cmd;
      const uint16_t w = CmdWeaponItem();
      if (IsElementFamilyWeapon(w))
        CmdSendRaw({49, 115, n});
      else if (IsElementWeapon(w))  // the fist weapons of the families
        CmdSendRaw({49, 55, n});
      EndOwnTurn(true);
      return true;
    }
    default:
      // 0, 17, 21, 26, 28, 29 and 34: the sub-list or the gate settled them.
      return true;
  }
}

// Settles the action id, level and shape of commands 3 and 27, then draws the reach. The steps
// overwrite one another's fields, so their order decides which special case wins. False means that
// no target is to be picked.
bool TQM_Fight::ArmSpecialAttack(uint8_t Cmd, int32_t Art) {
  Human& own = PlayerTable[0];
  if (BattleKind == 15) {
    if (InSafeZone(own.Row)) {
      CmdNotice(GBK("安全区域范围攻击无效"));
    } else {
      // The request carries the own cell, not a chosen one, so no reach is drawn for kind 15.
      CmdSendRaw({155, 35, own.Row, own.Col});
      ReleaseArmedItem();
    }
    return false;
  }
  if (CmdIsFirearm(own.WeaponId) && own.ManId == BattleOwnManId() && own.ManId < 100000000 && own.FirearmState) {
    KTime& gun = *own.FirearmState;
    // The gun is still being readied until FLength seconds have passed on its timer.
    if (gun.ElapsedSeconds() < gun.FLength) {
      CmdNotice(GBK("火枪准备中"));
      return false;
    }
    // IssueActionAtCell fires only while this is set; at 0 it wipes the reach marks instead.
    gun.FRunning = 1;
    if (own.WeaponId <= 14908) {
      const uint16_t value = vr_Role1 ? vr_Role1->FEquip[kCmdWeaponSlot].Value : 0;
      // The low byte of the slot's value is the ammunition, and a shot needs at least 4: 0x0103 is
      // refused, 0x0104 passes. Weapons 14909 to 14911 skip this check.
      if ((value & 0xFF) < 4) {
        CmdNotice(GBK("已无弹药,请装填.."));
        return false;
      }
      own.FirearmAiming = 0;
    }
  }
  if (BattleKind == 19) {
    // Kind 19 builds no id from the art: ActionId keeps what was set before, and only the plain
    // attack 801201 is given its shape here.
    if (own.ActionId == 801201) {
      own.EffectKind = 8;
      own.AreaReach = 1;
      own.ActionLevel = 200;
    }
  } else {
    own.ActionId = CmdOwnStage(Art) + Art * 100;
    own.ActionLevel = static_cast<int16_t>(std::min(CmdLearnedLevel(Art), 32767));
  }
  const bool ultimate = CmdInRange(Art, 5500, 5505) || Art == 5507 || Art == 5509 || Art == 5510 ||
                        CmdInRange(Art, 5521, 5529);
  if (Cmd == 27 && (ultimate || Art == 5508)) {
    // The level picks a block of ids and the draw picks one within it. Art 5500 at level 190 with
    // a draw of 3 gives 550000 + 3 + 11 = 550014. Levels from 200 use 6 to 10, below the 11 to 15
    // of levels 180 to 199. Art 5508 has blocks of three. Level 0 keeps the id built from the
    // stage.
    const int32_t level = own.ActionLevel;
    const bool art5508 = Art == 5508;
    const auto r = static_cast<int32_t>(vd::Rng().Next(art5508 ? 3u : 5u));
    int32_t offset = 0;
    if (level >= 1 && level <= 179)
      offset = 1;
    else if (level >= 180 && level <= 199)
      offset = art5508 ? 7 : 11;
    else if (level >= 200)
      offset = art5508 ? 4 : 6;
    if (offset != 0) own.ActionId = Art * 100 + r + offset;
  }
  if (BattleKind == 5 && (own.Kind5Stage == 1 || own.Kind5Stage == 2)) {
    // In these two stages a fixed action replaces whatever the chosen art gave, including its
    // level.
    own.ActionId = 100601;
    own.EffectKind = 1;
    const bool first = own.Kind5Stage == 1;
    own.RangeSize = first ? 2 : 8;
    own.AreaReach = first ? 2 : 8;
    own.ActionLevel = first ? 10 : 300;
  }
  ApplyFormationArt(Art);
  PrepareActionReach(0, 0, 0);
  // These items bring their own action and shape, so they are applied after PrepareActionReach and
  // override it. CmdArmedItemRunsAsArt lists the same ids plus 30004, so a new item belongs in
  // both places.
  if (CmdAmong(own.ArmedItem, {28267, 28268, 28271, 28272, 28331})) {
    own.ActionId = 801001;
    own.EffectKind = 8;
    own.RangeSize = 2;
    own.AreaReach = 1;
  } else if (own.ArmedItem == 30004) {
    own.ActionId = 801001;
    own.EffectKind = 5;
    own.RangeSize = 8;
    own.AreaReach = 4;
  }
  // Repeated because PrepareActionReach and the item cases have run since the first time, and
  // FillOwnReach reads EffectKind next.
  if (BattleKind == 19 && own.ActionId == 801201) {
    own.EffectKind = 8;
    own.AreaReach = 1;
    own.ActionLevel = 200;
  }
  FillOwnReach(false);
  return true;
}

bool TQM_Fight::RunOwnEscape() {
  Human& own = PlayerTable[0];
  // Tested first, so this refusal returns without ending the turn.
  if (CarriesRobbedGoods()) {
    CmdNotice(GBK("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!"));
    return false;
  }
  const bool ownMan = own.TypeId == BattleOwnManId();
  bool escapes = false;
  if (ownMan && BattleKind == 13 && MapId != 9601) {
    if ((own.Row == 27 && own.Col == 32) || (own.Row == 26 && own.Col == 20))
      CmdSendRaw({155, 27});
    else
      CmdNotice(GBK("此处非逃离点"));
  } else {
    // The scenario maps let the own man escape only from their escape cells.
    if (ownMan && BattleKindAmong(BattleKind, {23, 24, 31}))
      escapes = IsEscapeCell(own.Row, own.Col);
    else if (ownMan && BattleKindAmong(BattleKind, {25, 28, 29}))
      escapes = IsScenarioExitCell(own.Row, own.Col, BattleKind, 2);
    else
      escapes = Grid(own.Row, own.Col).ExitMark == 1 || CmdWearsItem(26029) ||
                (vr_Role1 && CmdLearnedLevel(vr_Role1->FArtSlots[kCmdLightBodySlot]) >= 20);
    // Outside the scenario kinds one of three things is enough: an exit cell, item 26029 worn, or
    // a light-body art of level 20. At level 19 without the item the fighter must stand on an
    // exit.
    if (escapes)
      SendBattleRequest(249, 0, 0);
    else
      CmdNotice(GBK("此处非逃离点"));
  }
  // The turn is spent even when the cell was no escape point.
  EndOwnTurn(true);
  own.CommandCode = 0;
  return true;
}

// Judges Command.CommandMode through a fixed sequence of checks, where the first answer wins. An
// early true skips the later checks, the statuses included, so moving a block changes which
// commands get through. A false may also mean that the command was handled on the spot.
bool TQM_Fight::CheckCommandAllowed() {
  const uint8_t cmd = Command.CommandMode;
  const Human& own = PlayerTable[0];
  // Returns false in each case, so callers can refuse in one statement. An empty text refuses
  // without a notice.
  const auto refuse = [](const std::string& Text) {
    if (!Text.empty()) CmdNotice(Text);
    return false;
  };
  const std::string silent;
  // 1..4: watching, the clay figure, a decided knockout, the kill count.
  if (ViewMode == 6) return refuse(GBK("观战中无法使用"));
  if (ClayFigureActive != 0 && CmdAmong(cmd, {4, 5, 6, 16, 17, 19, 20}))
    return refuse(GBK("绝学泥偶效用仍在,不得使用此指令"));
  if (KnockoutRule() == 1 && EndCode != 0 && own.Life <= 1 && (CmdInRange(cmd, 2, 9) || cmd == 27))
    return refuse(GBK("胜败已定,无法使用此功能"));
  if (CmdOnMap1750() && (cmd == 28 || cmd == 29)) {
    // The toggle is the whole effect of command 28 here. The silent refusal then makes
    // RunSelectedCommand reset the mode to 0.
    if (cmd == 28) SceneToggle = SceneToggle != 0 ? 0 : 1;
    return refuse(silent);
  }
  // 5, 6: the armed items and the battle kinds.
  if (CmdArmedItemRunsAsArt(own.ArmedItem)) return true;
  const int32_t sceneMap = CmdSceneMap();
  const bool contestMap = CmdInRange(sceneMap, 1706, 1715) || sceneMap == 1717 || sceneMap == 1718;
  switch (BattleKind) {
    case 5:
      if (own.Kind5Stage == 1 || own.Kind5Stage == 2) return true;
      break;
    case 10:
      if (cmd == 4 && contestMap) return refuse(silent);
      break;
    case 11:
    case 13: {
      // Each command suits some hero types: type 4 may use command 4 but not 3 or 6.
      const int32_t type = CmdHeroType(BattleKind, own.HeroIndex);
      if (cmd == 3 && CmdInRange(type, 3, 6)) return refuse(GBK("只有攻击型,防御型角色可以使用"));
      if (cmd == 4 && CmdAmong(type, {1, 2, 6})) return refuse(GBK("只有暗器型角色可以使用"));
      if (cmd == 6 && CmdInRange(type, 1, 5)) return refuse(GBK("只有医疗型角色可以使用"));
      // Kind 11 asks for any force above 0, kind 13 for at least 10.
      const bool lowForce = BattleKind == 11 ? own.InnerForce <= 0 : own.InnerForce < 10;
      if (lowForce && CmdInRange(cmd, 3, 6)) return refuse(GBK("内力不足,无法使用"));
      if (cmd == 27) return refuse(GBK("无法使用绝学"));
      break;
    }
    case 14:
      if (MapId == 211400) {
        if (CmdInRange(cmd, 2, 13) || CmdInRange(cmd, 15, 21) || cmd == 27) return refuse(silent);
        if (vr_ControlForm && vr_ControlForm->FContestFlag != 0) return refuse(silent);
      }
      break;
    case 19:
      return true;
    case 23:
    case 31:
      if (cmd == 4 || cmd == 16) return refuse(silent);
      break;
    case 26:
      if (cmd == 34) {
        // The choice runs in a circle of three: 0 to 1, 1 to 2, and 2 back to 0. The server is
        // only asked for the change; the form's own value is not written here.
        const int32_t next = (vr_CommandForm ? vr_CommandForm->FBattleModeChoice : 0) + 1;
        CmdSendRaw({49, 151, static_cast<uint8_t>(next >= 3 ? 0 : next)});
        return refuse(silent);
      }
      // On a barrier line the fighter may only walk, so that it can get off the line.
      if (cmd != 1 && IsLineBarrierCell(own.Row, own.Col)) return refuse(silent);
      break;
    default:
      break;
  }
  // 7: the headquarters battles.
  if (IsTrainingBattle()) {
    if (SiegeOver != 0 && (CmdInRange(cmd, 2, 5) || cmd == 10 || cmd == 12 || CmdInRange(cmd, 16, 20) || cmd == 27))
      return refuse(GBK("总坛攻防结束,胜败已定,无法使用此功能"));
    if (InSafeZone(own.Row)) {
      if (CmdInRange(cmd, 2, 5) || cmd == 19 || cmd == 20 || cmd == 27) return refuse(GBK("安全区域中无法攻击"));
      if (cmd == 16) return refuse(GBK("安全区域内无法布阵"));
      // Sub-entries 4 to 6 of command 17 count as attacks. The selection is cleared so that the
      // refused entry does not stay chosen.
      if (cmd == 17 && CmdInRange(Command.SelectedSubEntry, 4, 6)) {
        Command.SelectedSubEntry = 0;
        return refuse(GBK("安全区域中无法攻击"));
      }
    }
  }
  // 8: by command.
  const TableStructure& entry = CommandBar[cmd];
  const WugonRd& sub = entry.Skills[std::min<size_t>(entry.SkillCount, entry.Skills.size() - 1)];
  const Tvr_Role* role = vr_Role1;
  switch (cmd) {
    case 4:
      if (BattleKind == 10 && contestMap) return refuse(silent);
      break;
    case 5:
      // Integer division rounds the share down: with a maximum of 1000 the limit is 76. The fixed
      // 20 takes over for small maxima, where a thirteenth would be less.
      if (role && (role->FEssence < role->FMaxEssence / 13 || role->FSpirit < role->FMaxSpirit / 13 ||
                   role->FEssence < 20 || role->FSpirit < 20))
        return refuse(GBK("精或神不足,无法使用"));
      break;
    case 6:
      if (role && (role->FEssence < role->FMaxEssence / 6 || role->FSpirit < role->FMaxSpirit / 6))
        return refuse(GBK("精或神不足,无法使用"));
      break;
    case 8:
      if (IsTrainingBattle() && own.HoldsTally != 0)
        return refuse(GBK("持有虎符无法闪躲"));
      break;
    case 9:
      if (own.StatusCounters[8] != 0) return refuse(GBK("流血状态无法使用"));
      break;
    case 11:
      if (BattleKind == 5) return refuse(GBK("无法于总坛内使用自动功能"));
      if (BattleKind == 11) return refuse(GBK("无法于NPC比武大会中使用自动功能"));
      if (BattleKind == 13) return refuse(GBK("无法于此战役中使用自动功能"));
      break;
    case 16: {
      // LaidFormation uses the art-times-100 scheme with stage 1. Laying the same formation again
      // is refused, while a fighter who already has one may change to another because the camp
      // check below is skipped.
      const int32_t code = sub.ArtId * 100 + 1;
      if (code == own.LaidFormation) return refuse(GBK("布阵己经完成"));
      if (FormationLaid != 0 && own.LaidFormation == 0) {
        // Starts at 1 because entry 0 is the own fighter, whose formation was just checked.
        for (int32_t i = 1; i < kTableSize; ++i) {
          const Human& h = PlayerTable[static_cast<size_t>(i)];
          if (h.Present != 0 && h.Camp == own.Camp && h.LaidFormation != 0) return refuse(GBK("此阵营己经有人布阵"));
        }
      }
      break;
    }
    case 21:
      if (!role || role->FCurMercenary == 0) return refuse(GBK("你没有携带佣兵"));
      break;
    case 27: {
      const std::string text = UniqueArtCostRefusal(sub.ArtId, sub.Level);
      if (!text.empty()) return refuse(text);
      break;
    }
    case 30:
    case 31:
    case 32:
    case 33:
      if (SpecialMoveActive[static_cast<size_t>(cmd - 30)] != 0) return refuse(GBK("功效尚未结束无法使用"));
      break;
    case 26:
      return refuse(silent);
    default:
      break;
  }
  // 9: the inner force and the ticked arts.
  if (CmdInRange(cmd, 3, 6) || CmdInRange(cmd, 16, 19) || cmd == 27) {
    // The reason is only collected here, since the exemptions further down may clear it again. A
    // missing art replaces the inner force message. Without a role the force counts as 0, and
    // command 18 needs 5 where the others need 1.
    std::string text;
    const int32_t force = role ? role->FInnerForce : 0;
    if (CmdAmong(cmd, {3, 4, 17, 18, 19}) && (force <= 0 || (cmd == 18 && force < 5))) text = GBK("内力不足,无法使用");
    if (entry.SkillCount == 0) {
      switch (cmd) {
        case 4:
          text = GBK("尚未勾选暗器武功");
          break;
        case 5:
          text = GBK("尚未学会或未勾选毒术");
          break;
        case 6:
          text = GBK("尚未学会或未勾选医术");
          break;
        case 16:
          text = GBK("尚未学会或未勾选阵法");
          break;
        case 17:
          text = GBK("尚未学会或未勾选内功");
          break;
        case 18:
          text = GBK("尚未学会或未勾选轻功");
          break;
        default:
          text = GBK("尚未勾选武功或手上武器不符");
          break;
      }
      if (BattleKind == 10 && cmd != 16) text += GBK(",门派比武须用限用武功");
    }
    // Clears both kinds of reason. It has to stay between collecting the text and the return
    // below.
    if (CmdAmong(cmd, {3, 4, 5, 19, 27}) && BattleKindAmong(BattleKind, {11, 13, 15})) text.clear();
    if ((cmd == 3 || cmd == 19) && CmdIsFirearm(own.WeaponId)) text.clear();
    if (cmd == 27 && (!OwnHasUniqueArt() || own.Kind5Stage == 1 || own.Kind5Stage == 2)) text.clear();
    if (!text.empty()) return refuse(text);
  }
  // 10: the statuses.
  const auto status = [&own](size_t Index) { return own.StatusCounters[Index]; };
  std::string text;
  if (CmdInRange(cmd, 2, 9) || CmdInRange(cmd, 16, 20) || cmd == 27) {
    // Later lines overwrite earlier ones, so with several statuses the confusion of counter 10 is
    // the one reported.
    if (status(3) != 0) text = GBK("麻痹状态下无法使用");
    if (status(9) != 0) text = GBK("昏迷状态下无法使用");
    if (status(10) != 0) text = GBK("混乱状态下无法使用");
    if (!text.empty()) return refuse(CmdSectSkillStateOn() ? silent : text);
  }
  // Unlike the group above, these refusals show their text even in the sect-skill state. Again the
  // last match is the one shown.
  if (status(2) != 0 && CmdAmong(cmd, {3, 9, 27})) text = GBK("内伤状态无法使用");
  if (status(4) != 0 && CmdAmong(cmd, {3, 9, 17, 27})) text = GBK("走火入魔状态无法使用");
  if (status(6) != 0 && (CmdInRange(cmd, 2, 9) || CmdAmong(cmd, {16, 18, 19, 20, 27})))
    text = GBK("封穴状态下无法使用");
  // The only status here with a threshold: 150 still lets the command through, 151 does not.
  if (status(23) > 150 && (CmdInRange(cmd, 2, 5) || CmdInRange(cmd, 16, 19) || cmd == 27))
    text = GBK("骨折状态无法使用");
  if (!text.empty()) return refuse(text);
  return true;
}

// Returns 0 with the item filled in, 1 when arts 3941 or 3942 lack their item, and 2 when nothing
// fits. The first match in bag order wins.
int32_t TQM_Fight::FindHiddenWeapon(int32_t ArtId, uint16_t& Item, uint8_t& Count, uint8_t& Byte, uint16_t& Value) {
  Item = 0;
  Byte = 0;
  Value = 0;
  const int32_t skill = CmdHiddenSkill();
  // One piece, plus one for each full 10 of art level and basic skill together: 35 and 28 make 63,
  // which gives 7. The clamp keeps the result within the byte. It is set even when no weapon is
  // found.
  Count = static_cast<uint8_t>(std::clamp((CmdLearnedLevel(ArtId) + skill) / 10 + 1, 0, 255));
  if (!vr_Role1) return 2;
  Tvr_Role& role = *vr_Role1;
  const uint16_t needed = CmdHiddenWeaponItem(ArtId);
  // These two arts take their item one at a time and ask for no skill level or learned art.
  if (ArtId == 3941 || ArtId == 3942) {
    Count = 1;
    for (const Tvr_Role::TBag& bag : role.FBags)
      for (const BagEntry& e : bag.Entries)
        if (e.ItemId == needed) {
          Item = e.ItemId;
          Value = e.Value;
          Byte = e.Durability;
          return 0;
        }
    return 1;
  }
  // Done before the scan, so that entries do not shift while the loops hold references into the
  // bags.
  if (needed != 0) role.CloseBagGaps();
  for (const Tvr_Role::TBag& bag : role.FBags)
    for (const BagEntry& e : bag.Entries) {
      if (e.ItemId == 0) continue;
      if (needed != 0 ? e.ItemId != needed : !CmdAnyHiddenWeapon(e.ItemId)) continue;
      const Item3Record& rec = ItemRecordOfId(e.ItemId);
      // A weapon beyond the own skill is passed over, not refused, so a simpler one later in the
      // bags can still be taken.
      if (rec.NeedValue > skill) continue;
      if (needed != 0 && !CmdKnowsRequiredArt(rec.NeedArt, rec.NeedArtLevel)) continue;
      Item = e.ItemId;
      Value = e.Value;
      // A fixed weapon is armed with the full durability from its item record, the others with
      // that of the bag entry.
      Byte = needed != 0 ? rec.FullDurability : e.Durability;
      return 0;
    }
  return 2;
}

bool TQM_Fight::ArmHiddenWeapon(int32_t ArtId) {
  Human& own = PlayerTable[0];
  uint16_t item = 0, value = 0;
  uint8_t count = 0, byte = 0;
  if (FindHiddenWeapon(ArtId, item, count, byte, value) != 0) {
    // The own fighter's armed fields are untouched on failure. The caller cancels the command in
    // any case; the notice is left out for arts from 8000 up and for 3941 and 3942.
    if (ArtId < 8000 && ArtId != 3941 && ArtId != 3942) CmdNotice(GBK("暗器数量不足"));
    return false;
  }
  own.ArmedItem = item;
  own.ArmedItemValue = value;
  own.ArmedItemByte = byte;
  own.ArmedCount = count;
  own.ArmedItemIndex = ItemSlotOfId(item);
  own.ArmedItemKind = ItemRecordOfId(item).Kind;
  return true;
}

void TQM_Fight::CalcLeapRange() {
  Human& own = PlayerTable[0];
  const int32_t art = vr_Role1 ? vr_Role1->FArtSlots[kCmdLightBodySlot] : 0;
  // An art without a record leaps as class 0.
  int32_t cls = art > 9998 ? 1 : 0;
  // With the manager present its class replaces the guess above, and a negative answer becomes 0.
  if (vr_KFManager) cls = std::max(vr_KFManager->LightBodyClass(art), 0);
  const int32_t level = CmdLearnedLevel(art);
  static constexpr uint8_t kLeaps[6][10] = {{1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, {1, 1, 2, 2, 2, 3, 3, 4, 4, 4},
                                            {2, 3, 3, 3, 3, 4, 4, 4, 4, 4}, {2, 3, 3, 3, 3, 4, 4, 5, 5, 5},
                                            {2, 3, 3, 3, 4, 4, 5, 5, 5, 5}, {1, 2, 2, 2, 3, 3, 4, 4, 6, 8}};
  // Each value is the highest level of its band. Level 45 lies above 40 and not above 50, so it
  // falls in band 4, where class 1 leaps 2 cells.
  static constexpr int32_t kBandTops[10] = {20, 25, 30, 40, 50, 60, 75, 80, 99, 600};
  int32_t leap = 0;
  // The upper limit of 600 equals the last band top, which is what ends the search inside the
  // table. A level of 0, an art not learned, leaves the leap at 0.
  if (cls >= 0 && cls <= 5 && level >= 1 && level <= 600) {
    size_t band = 0;
    while (level > kBandTops[band]) ++band;
    leap = kLeaps[cls][band];
  }
  // Rounds down, so 5 becomes 2; a leap of 1 is kept rather than cut to 0.
  if (vr_StageCtrl && vr_StageCtrl->HalvingItemWorn != 0 && leap > 1) leap /= 2;
  own.LeapRange = static_cast<uint8_t>(leap);
}

void TQM_Fight::ReleaseArmedItem() {
  Human& own = PlayerTable[0];
  // Nothing is released while an action is pending, the fighter is not ready or a talk is showing;
  // the item then stays armed.
  if (own.PendingAction != 0 || !OwnFighterReady() || (QM && QM->TalkShowing != 0)) return;
  const uint8_t kind = own.ArmedItemKind;
  // These kinds go back to where they came from, except 16050 and 16051, the weapons of arts 3941
  // and 3942.
  const bool returned = CmdAmong(kind, {18, 19, 20, 32}) && own.ArmedItem != 16050 && own.ArmedItem != 16051;
  if (returned) {
    if (CmdOnMap1750()) {
      AddItemShortcut(own.ArmedItem, own.ArmedItemValue, own.ArmedItemByte);
    } else if (vr_Role1) {
      // One call for each armed piece, so ArmedCount must still be intact; that is why the fields
      // are cleared afterwards.
      for (int32_t k = 0; k < own.ArmedCount; ++k)
        vr_Role1->AddBagItem(own.ArmedItem, own.ArmedItemValue, own.ArmedItemByte, 0);
    }
  }
  // Kind 6 is disarmed without being put back. Items of other kinds keep their armed fields, and
  // only the targeting is cancelled.
  if (returned || kind == 6) {
    own.ArmedItem = 0;
    own.ArmedItemKind = 0;
    own.ArmedItemIndex = 0;
    own.ArmedItemValue = 0;
    own.ArmedItemByte = 0;
    own.ArmedCount = 0;
  }
  if (Command.CommandMode != 0) CancelTargeting();
}

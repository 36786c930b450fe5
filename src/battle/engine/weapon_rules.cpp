// The shape of a prepared action (effect kind, reach, area) and the rules
// that match plain attacks, arts and items to the own weapon.
#include <algorithm>

#include "app/stage_ctrl.h"
#include "battle/engine/command_codes.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "data/kf_action_effects.h"
#include "data/kf_manager.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Zero-based index of equipment slot 6, the same one worn_items.cpp uses for the firearm.
constexpr size_t kOwnWeaponSlot = 5;

uint16_t OwnWeaponItem() {
  return vr_Role1 ? vr_Role1->FEquip[kOwnWeaponSlot].ItemId : 0;
}

// The weapon kind the own weapon counts as; the six training weapons
// 15901..15906 have kinds of their own.
int32_t OwnWeaponKind() {
  // Training weapons are looked up before the item table: 15901 counts as no weapon, 15902 as kind
  // 11, 15903 as kind 14.
  const uint16_t id = OwnWeaponItem();
  static constexpr int32_t kTrainingKinds[6] = {0, 11, 14, 12, 15, 13};
  if (id >= 15901 && id <= 15906) return kTrainingKinds[id - 15901];
  return WeaponKindOfItem(id);
}

bool NoWeaponKind(int32_t Kind) {
  // Kinds 11..15 are the weapon kinds; the 0 from WeaponKindOfItem therefore counts as bare hands.
  return Kind <= 10 || Kind > 15;
}

int32_t FirearmShot(uint16_t Weapon) {
  static constexpr int32_t kShots[11] = {397401, 397501, 397601, 397701, 397801, 397901,
                                         398001, 398101, 401301, 401401, 401501};
  // The index is not checked here, so callers must test IsFirearm first; an id outside
  // 14901..14911 would read past the table.
  return kShots[Weapon - 14901];
}

bool IsFirearm(uint16_t Weapon) {
  return Weapon >= 14901 && Weapon <= 14911;
}

int32_t HiddenWeaponArt(uint16_t Item) {
  struct Group {
    uint16_t first, last;
    int32_t art;
  };
  static constexpr Group kGroups[] = {{58606, 58608, 550801}, {58609, 58611, 550401}, {58612, 58614, 550101},
                                      {58615, 58617, 550301}, {58618, 58620, 550501}, {58621, 58623, 550701},
                                      {58624, 58626, 551001}, {58627, 58629, 552101}, {58630, 58632, 550201},
                                      {58633, 58635, 550901}};
  for (const Group& g : kGroups)
    if (Item >= g.first && Item <= g.last) return g.art;
  // Within the armed range 58603..58635 this is reached by 58603..58605, which precede the first
  // group.
  return 550001;
}

bool DoubledAreaArt(int32_t ActionId) {
  switch (ActionId) {
    case 101901:
    case 111301:
    case 121201:
    case 190701:
    case 212301:
    case 223301:
    case 230601:
    case 261501:
    case 361101:
      return true;
    default:
      return false;
  }
}

int32_t AreaByLevel(int32_t Level) {
  if (Level < 10) return 0;
  if (Level < 40) return 1;
  if (Level < 80) return 2;
  if (Level < 120) return 3;
  return 4;
}

// The special weapon moves the stage controller lists for move n, by weapon
// and its upgrade. No message known to the client carries that table, so no
// move is listed and commands 30..33 stay unavailable.
bool SpecialMoveListed(int32_t /*Move*/, uint16_t /*Weapon*/, uint16_t /*Upgrade*/) {
  return false;
}

void WarSkillNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

int32_t WeaponKindOfItem(uint16_t ItemId) {
  // Ids 101..105 take record 0 instead of their own. Record kinds 1..5 become 11..15 and
  // everything else 0, so this function never returns 16.
  const Item3Record& rec = ItemId >= 101 && ItemId <= 105 ? ItemTable[0] : ItemRecordOfId(ItemId);
  return rec.Kind >= 1 && rec.Kind <= 5 ? rec.Kind + 10 : 0;
}

int32_t LevelBand(int32_t Level, int32_t Scheme) {
  if (Scheme == 1) {
    if (Level <= 0) return 1;
    if (Level < 70) return 2;
    if (Level < 100) return 3;
    if (Level < 130) return 4;
    if (Level < 160) return 5;
    if (Level < 170) return 6;
    if (Level < 180) return 7;
    return 8;
  }
  // Outside scheme 1 the bands end at powers of two: level 16 gives 4, level 17 gives 5, and zero
  // or negative levels give 1.
  if (Level <= 2) return 1;
  if (Level <= 4) return 2;
  if (Level <= 8) return 3;
  if (Level <= 16) return 4;
  if (Level <= 32) return 5;
  if (Level <= 64) return 6;
  if (Level <= 128) return 7;
  return 8;
}

int32_t TQM_Fight::PlainAttackId(bool ByIndex, int32_t Value) const {
  // An index maps straight to a kind, 2 to 12 and so to 800301; kind 16 can only come this way,
  // from index 6. Otherwise Value is an item id.
  const int32_t kind = ByIndex ? (Value == 0 ? 0 : Value + 10) : WeaponKindOfItem(static_cast<uint16_t>(Value));
  switch (kind) {
    case 11:
      return 800101;
    case 12:
      return 800301;
    case 13:
      return 800501;
    case 14:
      return 800201;
    case 15:
      return 800401;
    case 16:
      return 800701;
    default:
      return 801201;
  }
}

int32_t TQM_Fight::WeaponIconIndex(uint16_t ItemId) const {
  // Must stay in step with kTrainingKinds in OwnWeaponKind: 15903 is kind 14 there and icon 1
  // here, the same icon the switch gives kind 14.
  static constexpr int32_t kTrainingIcons[6] = {11, 0, 1, 2, 3, 4};
  if (ItemId >= 15901 && ItemId <= 15906) return kTrainingIcons[ItemId - 15901];
  switch (WeaponKindOfItem(ItemId)) {
    case 11:
      return 0;
    case 12:
      return 2;
    case 13:
      return 4;
    case 14:
      return 1;
    case 15:
      return 3;
    case 16:
      return 6;
    default:
      return 11;
  }
}

bool TQM_Fight::ArtFitsOwnWeapon(int32_t ArtId) const {
  // Only unique arts are tied to a weapon. Those not named in the switch need bare hands, and 5506
  // never fits.
  if (ArtId < 5500 || ArtId > 5529) return true;
  const int32_t kind = OwnWeaponKind();
  switch (ArtId) {
    case 5501:
    case 5503:
    case 5505:
    case 5512:
    case 5514:
    case 5516:
    case 5526:
      return kind == 12;
    case 5506:
      return false;
    case 5507:
    case 5517:
      return kind == 11;
    case 5509:
    case 5519:
    case 5528:
      return kind == 15;
    case 5510:
    case 5520:
    case 5521:
      return kind == 13;
    case 5522:
      return kind == 14;
    default:
      return NoWeaponKind(kind);
  }
}

int32_t TQM_Fight::HotkeySkillFits(int32_t Slot) const {
  if (!vr_Role1 || Slot < 0 || Slot >= Tvr_Role::kLearnedSkillCount) return 0;
  const int32_t art = vr_Role1->FSkills[static_cast<size_t>(Slot)].SkillId;
  // 0 covers a missing role, a slot out of range and an art that does not fit, so callers need one
  // test only.
  return ArtFitsOwnWeapon(art) ? art : 0;
}

int32_t TQM_Fight::OwnWeaponClass() const {
  return WeaponIconIndex(OwnWeaponItem());
}

int32_t TQM_Fight::OwnWeaponKindNow() const {
  return OwnWeaponKind();
}

bool TQM_Fight::ItemFitsOwnWeapon(uint16_t ItemId) const {
  const int32_t kind = OwnWeaponKind();
  // These ranges agree with HiddenWeaponArt followed by ArtFitsOwnWeapon: 58612 stands for art
  // 5501, which needs kind 12, as the next test does. A change to either mapping has to be carried
  // over here.
  if ((ItemId >= 58603 && ItemId <= 58611) || (ItemId >= 58630 && ItemId <= 58632)) return NoWeaponKind(kind);
  if (ItemId >= 58612 && ItemId <= 58620) return kind == 12;
  if (ItemId >= 58621 && ItemId <= 58623) return kind == 11;
  if (ItemId >= 58624 && ItemId <= 58629) return kind == 13;
  if (ItemId >= 58633 && ItemId <= 58635) return kind == 15;
  return false;
}

bool TQM_Fight::IsNextToOwn(int32_t Row, int32_t Col) const {
  const Human& own = PlayerTable[0];
  // Covers the 3 by 3 square around the own fighter, including the own cell.
  return std::abs(Row - own.Row) <= 1 && std::abs(Col - own.Col) <= 1;
}

bool TQM_Fight::OwnHasUniqueArt() const {
  const Human& own = PlayerTable[0];
  if (own.Kind5Stage == 1 || own.Kind5Stage == 2 || !vr_Role1) return false;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId >= 5500 && e.SkillId <= 5529) return true;
  return false;
}

bool TQM_Fight::OnSceneMap1750() const {
  return vr_SceneCtrl && (vr_SceneCtrl->FMapId == 1750 || vr_SceneCtrl->FMapId == 1751);
}

bool TQM_Fight::SpecialMoveUsable(int32_t Move) const {
  const Human& own = PlayerTable[0];
  if (BattleKind == 5 && (own.Kind5Stage == 1 || own.Kind5Stage == 2)) return false;
  // The range test has to come before the array access, since Move - 1 is the index.
  if (Move < 1 || Move > 4 || SpecialMoveActive[static_cast<size_t>(Move - 1)] != 0) return false;
  const uint16_t weapon = OwnWeaponItem();
  const uint16_t upgrade = vr_Role1 ? vr_Role1->FEquip[kOwnWeaponSlot].Value : 0;
  return SpecialMoveListed(Move, weapon, upgrade);
}

bool TQM_Fight::CheckWarSkillTarget(int32_t Row, int32_t Col) const {
  if (BattleKind != 19 || !vr_Warkind19Form) return true;
  const Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  if (hud.FArtActionId == 0) return true;
  const Human& own = PlayerTable[0];
  if (hud.FArtNotOnSelf != 0 && Row == own.Row && Col == own.Col) {
    WarSkillNotice(GBK("不能对自己施展"));
    return false;
  }
  // These two arts are refused on every battle cell; the notice sends the player to the small map
  // instead.
  if (hud.FArtActionId == 408901 || hud.FArtActionId == 409101) {
    WarSkillNotice(GBK("请点选「小地图」"));
    return false;
  }
  // A cooldown of 8 seconds refuses until 8000 ticks have passed, without a notice. The max keeps
  // a negative cooldown from turning into a huge unsigned wait.
  if (hud.FArtUsed != 0 &&
      vr_NowTime - hud.FArtStartTick < static_cast<uint32_t>(std::max(0, hud.FArtCooldownSeconds)) * 1000u)
    return false;
  return true;
}

bool TQM_Fight::SectSkillUsable() const {
  return false;
}

// Works out effect kind, level, reach and area in passes where later ones override earlier ones,
// then writes them to the fighter. The order of the steps is part of the rules. An index outside
// the table changes nothing.
void TQM_Fight::PrepareActionReach(int32_t Fighter, uint8_t ByMessage, int32_t NpcIndex) {
  const bool npc = ByMessage != 0;
  const int32_t index = npc ? NpcIndex : Fighter;
  if (index < 0 || index >= kTableSize) return;
  Human& h = (npc ? NpcTable : PlayerTable)[static_cast<size_t>(index)];
  const bool own = !npc && index == 0;
  // The own fighter's command is taken from Command; other players and NPCs carry theirs in
  // PendingAction.
  const uint8_t command = own ? Command.CommandMode : h.PendingAction;
  int32_t level = h.ActionLevel;
  if (npc && h.TypeId == 44008) {
    h.ActionId = 380601;
    level = 1;
  }
  const bool firearmShot = own && IsFirearm(h.WeaponId) && command == 3;
  if (firearmShot) {
    h.ActionId = FirearmShot(h.WeaponId);
    level = 1;
  }
  // The clay figure used from the bag in this battle (58603..58635) is the
  // item armed for the own action: the action becomes the unique art of the
  // figure's group until the art's hit report ends the figure.
  const int32_t figure = own ? ClayFigureActive : 0;
  const bool armed = figure >= 58603 && figure <= 58635;
  if (armed) {
    h.ActionId = HiddenWeaponArt(static_cast<uint16_t>(figure));
    level = KFHiddenWeaponLevel(static_cast<uint16_t>(figure));
  }
  // Looked up only now, because the steps above may have replaced ActionId.
  h.EffectKind = vr_KFManager ? vr_KFManager->ActionEffectKind(h.ActionId) : 0;
  int32_t reach = LevelBand(level, 0);
  if (armed) {
    h.EffectKind = 0;
    reach = 8;
  }
  // This is the shot of weapon 14907. Its level rises to 10 after reach was taken from level 1, so
  // the higher level affects the area and the stored level but not that reach.
  if (h.ActionId == 398001) {
    h.EffectKind = 8;
    level = 10;
  }
  // The hero's own level is dropped for 100, which is also what gets stored in ActionLevel.
  if (BattleKind == 11 || BattleKind == 13) {
    // No hero is known to strike with shape 10: every hero takes shape 4.
    h.EffectKind = 4;
    level = 100;
    reach = (BattleKind == 11 && (h.HeroIndex == 30 || (h.HeroIndex >= 33 && h.HeroIndex <= 36))) ? 5 : 7;
  } else if (BattleKind == 19) {
    h.EffectKind = 8;
  }
  int32_t area = 0;
  const int32_t art = h.ActionId / 100;
  if (DoubledAreaArt(h.ActionId)) {
    // Level 100 is band 7, doubled to 14 and cut to 10.
    reach = std::min(2 * reach, 10);
    area = 4;
  } else if (art == 1322 || art == 1905 || art == 1906) {
    area = AreaByLevel(level);
  } else if (command == 19 || command == 17) {
    // Starts again from the level band and drops any reach set above: level 20 is band 5, giving 5
    // / 2 + 1 = 3.
    reach = LevelBand(level, 0) / 2 + 1;
    area = 0;
  } else if ((command == 3 || command == 27) &&
             ((h.EffectKind >= 0 && h.EffectKind <= 3) || h.EffectKind == 6 || h.EffectKind == 7 ||
              h.EffectKind == 9)) {
    // For these effect kinds the area grows with the reach.
    area = reach;
  } else if (command == 20) {
    area = 0;
  } else {
    area = level >= 9 && command != 4 ? 0 : 1;
  }
  // Runs after the chain and overrides its area. At level 9 band 4 doubles to 8, which is also the
  // cap.
  if ((art == 2613 || art == 3306) && level >= 9 && BattleKind != 11 && BattleKind != 13) {
    area = 1;
    reach = std::min(2 * reach, 8);
  }
  // Replaces the reach of 1 that the forced level 1 produced.
  if (firearmShot) reach = FirearmReach(h.WeaponId);
  // In battle kind 19 the art chosen in the arena window has the last word over everything
  // computed above.
  if (BattleKind == 19 && own && vr_Warkind19Form && vr_Warkind19Form->FArtActionId != 0) {
    h.EffectKind = vr_Warkind19Form->FArtEffectKind;
    reach = vr_Warkind19Form->FArtReach;
    area = vr_Warkind19Form->FArtArea;
  } else if (BattleKind == 19 && own && h.ActionId == 801201) {
    // The arena window's plain attack keeps the reach its order set.
    reach = h.RangeSize;
  }
  // Clamped before narrowing, so that a value out of range sticks at the limit instead of
  // wrapping.
  h.ActionLevel = static_cast<int16_t>(std::clamp(level, -32768, 32767));
  h.RangeSize = static_cast<uint8_t>(std::clamp(reach, 0, 255));
  h.AreaReach = static_cast<uint8_t>(std::clamp(area, 0, 255));
}

// The practice window's rules by teaching class: the sect transcripts, the
// needs of the classes 1 and 2, the level caps, weapon practice and the pair
// practice of the garden scenes.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "data/practice_tables.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"

namespace drill_checks_detail {

using cmd_targets::Notice;

// Holding this item lets WeaponPractice skip both the basic-skill test and the experience test.
constexpr uint16_t kExemptionItem = 40787;
constexpr int32_t kPairPickCursor = 6;

// Index counts from 0 and is not checked here, so callers must keep it in range; WeaponPractice
// passes its kind, 1 to 15, less one.
const Tvr_Role::TBasicSkill& Basic(const Tvr_Role& Role, int32_t Index) {
  return Role.FBasicSkills[static_cast<size_t>(Index)];
}

// The basic skill's name as the skill table lists it.
std::string BasicName(int32_t Index) {
  const int32_t id = TMarn_StudyWugon::ExchangeBasicId(8001 + Index);
  return vr_KFManager ? vr_KFManager->GetSkillName(id) : std::string();
}

// 5 x level^2, in 64 bits.
bool LacksSquareExperience(const Tvr_Role& Role, int32_t Level) {
  // Level 100 needs 50000 experience. The 64-bit product is needed for high levels: 30000 already
  // gives 4500000000, more than 32 bits hold.
  return int64_t{Role.FCombatExp} < 5 * int64_t{Level} * Level;
}

bool Holds(const Tvr_Role& Role, uint16_t Item) {
  return Role.CountItemEntries(Item) > 0;
}

std::string ItemName(uint16_t Item) {
  const Item3Record* r = FindItemRecord(Item);
  return r ? r->Name.str() : std::to_string(Item);
}

// Weapon kind of the weapon in hand.
int32_t WeaponKind(uint16_t Weapon) {
  // These six items have fixed kinds that do not come from the item table: 15901 is kind 8, and
  // 15902 to 15906 are kinds 1 to 5.
  if (Weapon >= 15901 && Weapon <= 15906) {
    static constexpr int32_t kFixed[] = {8, 1, 2, 3, 4, 5};
    return kFixed[Weapon - 15901];
  }
  const Item3Record* r = FindItemRecord(Weapon);
  // The weapon's class is its item kind (1 blade .. 5 whip).
  const int32_t c = r ? r->Kind : 0;
  // The table numbers the classes differently from the kinds used for arts, so 2, 3, 4 and 5
  // become 3, 5, 2 and 4. An item without a record gives 0, which matches no weapon kind.
  switch (c) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 5;
    case 4:
      return 2;
    case 5:
      return 4;
    default:
      return c;
  }
}

}  // namespace drill_checks_detail

using namespace drill_checks_detail;

// Passes only when the art is in the sect's row and the row's item is carried; either failure
// gives the same notice, naming the item. A sect without a row is refused silently.
bool TMarn_DrillWugon::HasTranscript(int32_t Art) {
  const Tvr_Man* own = cmd_targets::OwnMan();
  const int32_t sect = own && own->FPlayer ? own->FPlayer->FSchoolId : 0;
  const TSectTranscript* row = SectTranscriptOf(sect);
  if (!row || !vr_Role1) return false;
  const bool listed = std::find(row->Arts.begin(), row->Arts.end(), Art) != row->Arts.end();
  if (listed && Holds(*vr_Role1, row->Item)) return true;
  Notice(GBK("需要持有") + ItemName(row->Item) + GBK("才能自修"));
  return false;
}

// Besides testing, success marks the practice as started by setting FLastStart and FIdle, so this
// must not be called merely to ask. The needs are first collected in order, and the first one that
// fails gives the only notice. Arts 3862 and 3801 collect none in class 2 and pass.
bool TMarn_DrillWugon::CheckNeeds(int32_t Class, int32_t Art) {
  if (!vr_Role1) return false;
  const Tvr_Role& r = *vr_Role1;
  // The tests of the rules, in order: a failing one gives its notice.
  struct TNeed {
    bool Ok;
    std::string Text;
  };
  std::vector<TNeed> needs;
  if (Class == 1) {
    needs = {{r.FMaxEssence > 887, GBK("精最大值不够喔")},
             {r.FMaxQi > 8887, GBK("气最大值不够喔")},
             {r.FMaxSpirit > 887, GBK("神最大值不够喔")},
             {r.FCombatExp > 9999999, GBK("实战经验不足")},
             {r.FSectSkillLevel >= 100, GBK("门派技能等级不足")},
             {Basic(r, 5).Level > 99, GBK("基本内功等级不足")},
             {Basic(r, 7).Level > 99, BasicName(7) + GBK("等级不足")},
             {Basic(r, 13).Level > 99, BasicName(13) + GBK("等级不足")},
             {Basic(r, 12).Level > 99, BasicName(12) + GBK("等级不足")}};
  } else if (Art == 2203) {
    needs = {{Basic(r, 5).Level >= 100, GBK("基本内功等级不足")},
             {Basic(r, 13).Level >= 100, GBK("拆招卸力等级不足")},
             {r.FCombatExp > 1499999, GBK("实战经验不足")},
             {Basic(r, 12).Level >= 100, GBK("闪躲踪跃等级不足")}};
  } else if (Art != 3862 && Art != 3801) {
    if (Art == 3972) {
      const int64_t online = vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0;
      // Passes from a play time of 72000: 72000 * 75 / 3600 is 1500, while 71999 gives 1499. It is
      // added first, so its notice comes before those of the common needs.
      needs.push_back({online * 75 / 3600 >= 1500, GBK("你在线时间还不够喔！")});
    }
    needs.insert(needs.end(), {{r.FComposure >= 20, GBK("定力不足")},
                               {r.FAgility > 24, GBK("机敏不足")},
                               {Basic(r, 5).Level >= 100, GBK("基本内功等级不足")},
                               {r.FCombatExp > 3999999, GBK("实战经验不足")},
                               {r.FWorldExp > 26999, GBK("江湖历练不足")}});
  }
  for (const TNeed& n : needs) {
    if (n.Ok) continue;
    Notice(n.Text);
    return false;
  }
  FLastStart = vr_NowTime;
  FIdle = 0;
  return true;
}

bool TMarn_DrillWugon::CheckLevelCap(int32_t Art, int32_t Level) {
  const int32_t cap = PracticeLevelCap(Art);
  // A cap of 0 means that the art has no cap, and a level equal to the cap still passes.
  const bool over = cap != 0 && Level > cap;
  if (over) Notice(GBK("武功等级过高，无法再练"));
  return !over;
}

// Finds which of the art's kinds the player can practise with what is in hand, then tests the
// slot, the basic skill and the experience for that kind. The chosen kind also decides which basic
// skill goes into the request.
void TMarn_DrillWugon::WeaponPractice(int32_t Art, int32_t Level) {
  if (!vr_KFManager || !vr_Role1) return;
  const Tvr_Role& role = *vr_Role1;
  const int32_t index = vr_KFManager->IndexOfSkill(Art);
  if (index < 0) return;
  std::vector<int32_t> kinds;
  if (Art < 10000) {
    if (static_cast<size_t>(index) >= KFAttrTable.size()) return;
    for (const uint8_t k : KFAttrTable[static_cast<size_t>(index)].Categories)
      if (k != 0) kinds.push_back(k);
  } else {
    // Arts from 10000 on have no category list here; their own place in the skill table gives the
    // single kind.
    kinds.push_back(index + 1);
  }
  if (kinds.empty()) return;
  auto trained = [&role](int32_t K) {
    if (K < 1 || K > 15) return false;
    const Tvr_Role::TBasicSkill& b = Basic(role, K - 1);
    return b.Level != 0 || b.Proficiency != 0;
  };
  const std::string noWeapon = GBK("练习武功必须搭配相对应的武器");
  const uint16_t weapon = role.FEquip[5].ItemId;
  int32_t kind = 0;
  if (weapon != 0) {
    const int32_t held = WeaponKind(weapon);
    // An art with kind 7 or 12 refuses a weapon in hand, except item 15901 and the items 18000 to
    // 18999.
    const bool freeHands = std::any_of(kinds.begin(), kinds.end(), [](int32_t K) { return K == 7 || K == 12; });
    if (weapon / 1000 != 18 && weapon != 15901 && freeHands) {
      Notice(noWeapon);
      return;
    }
    bool mismatch = false;
    // The first trained kind that fits wins. With kind 3 in hand and kinds {1, 3}, 1 sets
    // mismatch, but a trained 3 is then chosen and mismatch no longer counts; it only selects the
    // notice when nothing fits.
    for (const int32_t k : kinds) {
      if (k >= 1 && k <= 5 && k != held) mismatch = true;
      if (trained(k) && (k > 5 || k == held)) {
        kind = k;
        break;
      }
    }
    if (kind == 0) {
      Notice(mismatch ? noWeapon : GBK("无符合的基本武功"));
      return;
    }
  } else {
    // With empty hands the last kind decides: {6, 2} is refused for want of a weapon, while {2, 6}
    // goes on and can use 6.
    if (kinds.back() >= 1 && kinds.back() <= 5) {
      Notice(noWeapon);
      return;
    }
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](int32_t K) { return K > 5 && trained(K); });
    if (found == kinds.end()) {
      Notice(GBK("无符合的基本武功"));
      return;
    }
    kind = *found;
  }
  if (kind > 15 || role.FArtSlots[static_cast<size_t>(kind - 1)] == 0) {
    Notice(GBK("必须先装备该武功才可以练习"));
    return;
  }
  const bool exempt = Holds(role, kExemptionItem);
  // The basic skill must reach two thirds of the art's level: level 100 needs 67, since 33.3 is
  // more than 66 / 2 but not more than 67 / 2. From level 195 on this test no longer applies.
  if (!exempt && Level < 195 && Level / 3.0 > Basic(role, kind - 1).Level / 2.0) {
    Notice(GBK("基本武功等级不足"));
    return;
  }
  if (!exempt && LacksSquareExperience(role, Level)) {
    Notice(GBK("实战经验不足"));
    return;
  }
  FLastStart = vr_NowTime;
  FIdle = 0;
  SendPractice(Art, kind - 1);
}

// Sends nothing yet: when all tests pass it arms a pick cursor, and the request leaves from
// PairPracticePicked once a partner is clicked. The callback captures nothing, so it does not
// depend on this window still existing.
void TMarn_DrillWugon::PairPractice(int32_t Art, int32_t Level) {
  if (!vr_Role1) return;
  const Tvr_Role& role = *vr_Role1;
  const Tvr_Man* own = cmd_targets::OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  if (map < 9501 || map > 9522) {
    Notice(GBK("在菜园场景内才可以练习"));
  } else if (role.FStudyPoints == 0) {
    Notice(GBK("没有学习点数不能学"));
  } else if (role.FEssence <= 9) {
    Notice(GBK("精不足无法学习"));
  } else if (LacksSquareExperience(role, Level)) {
    Notice(GBK("实战经验不足"));
  } else {
    cmd_targets::ArmPick(kPairPickCursor, [](int32_t, uint32_t) { PairPracticePicked(); });
    const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(Art) : std::string();
    Notice(GBK("请选择一起练习") + name + GBK("的对象"));
  }
}

void TMarn_DrillWugon::PairPracticePicked() {
  Tvr_Man* man = cmd_targets::ClickedOtherMan();
  // A pick that hits no other man or no known player ends silently, without a request.
  if (!man || !cmd_targets::KnownPlayer(man->FId)) return;
  if (vr_MsgSender) vr_MsgSender->SendCommand148(1, man->FId, 0, std::string());
  Notice(GBK("讯息已送出等待回应"));
  if (vr_CommandForm) vr_CommandForm->FQueriedPlayerId = man->FId;
}

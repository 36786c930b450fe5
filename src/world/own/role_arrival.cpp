// Rules of the own character that run on arrival on a map, when the server
// changes the horse, when work is sent, while a kept item looks for its NPC
// and when the marriage question is answered.
#include <algorithm>
#include <array>

#include "base/message_sink.h"
#include "data/school_items.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace role_arrival_detail {

// The schools whose gear is handed out on their home maps.
struct THomeMap {
  uint16_t School;
  uint16_t Map;
};
// Each school stands here once, so a lookup by school gives a single home map: school 15, for
// example, belongs to map 1713 and no other.
constexpr std::array<THomeMap, 6> kHomeMaps = {
    {{10, 1710}, {15, 1713}, {19, 1714}, {23, 1715}, {32, 1718}, {36, 1720}}};
// Maps on which the school gear is given back.
constexpr std::array<uint16_t, 7> kReturnMaps = {2100, 2201, 2401, 3100, 4000, 5100, 5101};
// Bags fuller than this may have no room for the school gear.
constexpr int32_t kGearRoomLimit = 385;

bool HasHomeMap(uint16_t School) {
  return std::any_of(kHomeMaps.begin(), kHomeMaps.end(), [&](const THomeMap& h) { return h.School == School; });
}

bool IsReturnMap(int32_t Map) {
  return std::find(kReturnMaps.begin(), kReturnMaps.end(), Map) != kReturnMaps.end();
}

bool HoldsOldSchoolItem(const Tvr_Role& Role) {
  for (const BagEntry& e : Role.FBags[0].Entries)
    if (e.ItemId != 0 && IsOldSchoolItem(e.ItemId)) return true;
  return false;
}

// The notice only warns and does not hold the request back. With FTotalFilled at 385 nothing is
// shown, at 386 the notice appears, and command 9 goes out in both cases as long as no old school
// item is in the first bag.
void AskForSchoolGear(const Tvr_Role& Role, uint16_t School) {
  if (Role.FTotalFilled > kGearRoomLimit) vd::RaiseNotice(GBK("身上物品太多，门派装备可能放不下"), 0);
  if (!HoldsOldSchoolItem(Role) && vr_MsgSender) vr_MsgSender->SendContestCommand(9, WordToStrLE(School));
}

void ReturnSchoolGear(const Tvr_Role& Role, uint16_t School) {
  if (HoldsOldSchoolItem(Role) && vr_MsgSender) vr_MsgSender->SendContestCommand(10, WordToStrLE(School));
}

// NPC kinds and the kept target items that suit them.
struct TTargetNpcRule {
  std::array<int32_t, 6> Kinds;
  std::array<int32_t, 3> Items;
};
// The zeros fill unused places. KeptItemFitsTargetNpc turns away kind 0 and item 0 before it
// searches, so a filler can't count as a match.
constexpr std::array<TTargetNpcRule, 4> kTargetNpcRules = {{
    {{41001, 41002, 41007, 41008, 41025, 41026}, {45013, 45025, 0}},
    {{41010, 41055, 0, 0, 0, 0}, {45003, 45004, 45019}},
    {{41011, 41029, 0, 0, 0, 0}, {45009, 45022, 0}},
    {{41037, 0, 0, 0, 0, 0}, {45012, 0, 0}},
}};

}  // namespace role_arrival_detail

// Three checks share this method: forbidden gear is taken off on maps 64 and 1744, schools with a
// home map ask for or return their gear, and factions above 100 do the same on maps 1744 and 2000.
// The first check doesn't end the method, so on map 1744 a faction above 100 may both unequip and
// ask for gear.
void Tvr_Role::CheckSchoolEquipment() {
  using namespace role_arrival_detail;
  const int32_t m = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  const uint16_t f = MyFactionId();
  if (m == 64 || m == 1744) {
    bool any = false;
    for (int32_t slot = 1; slot <= 9; ++slot) {
      // Slots are numbered 1 to 9 for RequestUnequip while FEquip starts at 0, hence the minus
      // one.
      const uint16_t item = FEquip[static_cast<size_t>(slot - 1)].ItemId;
      if (item != 0 && IsContestForbiddenItem(item)) {
        RequestUnequip(slot);
        any = true;
      }
    }
    if (any) vd::RaiseNotice(GBK("进入武林大会会场，卸下总坛装备"), 0);
  }
  // This branch ends the method, so the code after it sees only factions above 100 on map 1744 or
  // 2000. School 10 on map 1744 enters here, matches neither map test and leaves without a
  // command.
  if (f <= 100 || (m != 1744 && m != 2000)) {
    if (m >= 1706 && m <= 1721 && HasHomeMap(f)) {
      const auto home =
          std::find_if(kHomeMaps.begin(), kHomeMaps.end(), [&](const THomeMap& h) { return h.School == f; });
      // HasHomeMap has already confirmed the school, so home points at a real entry and can be
      // read without an end check.
      if (home->Map != m) return;
      if (vr_FactionManager) {
        // The last gear entry is left out because it is read separately for map 1744. One entry of
        // this school that isn't open stops the request; a school without an entry, or a missing
        // manager, doesn't.
        for (int32_t i = 0; i < Tvr_FactionManager::kGearEntries - 1; ++i) {
          const auto& gear = vr_FactionManager->FGear[static_cast<size_t>(i)];
          if (gear.SchoolId == f && !gear.Open) return;
        }
      }
      AskForSchoolGear(*this, f);
    }
    if (IsReturnMap(m) && HasHomeMap(f)) ReturnSchoolGear(*this, f);
    return;
  }
  if (m == 1744) {
    if (!vr_FactionManager) return;
    const auto& founded = vr_FactionManager->FGear[Tvr_FactionManager::kGearEntries - 1];
    if (founded.SchoolId > 100 && founded.Open) AskForSchoolGear(*this, f);
  } else {
    ReturnSchoolGear(*this, f);
  }
}

void Tvr_Role::SyncMountToMan() {
  Tvr_Man* own = OwnMan();
  // The level is one above the mount kind: level 1 mounts kind 0, and level 0 means no horse.
  // FHorse is read straight after Mount, so the name, food and experience can only be copied once
  // the mount exists.
  if (!own) return;
  if (FHorseLevel == 0) {
    own->Dismount();
    return;
  }
  // Levels above the table's six kinds are refused by Mount (range error).
  own->Mount(FHorseLevel - 1);
  Tvr_Horse& horse = *own->FHorse;
  horse.SetName(FHorseName);
  horse.FFood = FHorseFood;
  horse.FFoodMax = FHorseFoodMax;
  horse.FExperience = FHorseExp;
}

// False also comes back when there is no horse, so it doesn't by itself mean that the map forbids
// riding. MustStableHorse therefore tests for the horse first.
bool Tvr_Role::MountAllowedHere(int32_t M) const {
  const Tvr_Man* own = OwnMan();
  if (!own || !own->FHorse) return false;
  // Whole thousands up to 9000 are refused, and so is map 0: 2000 fails, while 2001 and 10000 pass
  // this line.
  if (M % 1000 == 0 && M <= 9000) return false;
  if (M == 9151 || (M >= 9350 && M <= 9352) || (M >= 9801 && M <= 9825) || (M >= 9851 && M <= 9854)) return false;
  return true;
}

bool Tvr_Role::MustStableHorse(int32_t Map) const {
  const Tvr_Man* own = OwnMan();
  return own && own->FHorse && !MountAllowedHere(Map);
}

void Tvr_Role::SendToolWork(int32_t Phase) {
  const uint8_t mode = vr_Cursor ? vr_Cursor->WorkAreaKind : 0;
  const uint8_t value = vr_Cursor ? vr_Cursor->WorkAreaNo : 0;
  // Work of mode 4 needs no tool: the tool's fields go as zeros.
  const bool noTool = mode == 4;
  if (vr_MsgSender)
    vr_MsgSender->SendProfessionWork(32, Phase, mode, noTool ? 0 : FToolByte, noTool ? 0 : FToolValue,
                                     noTool ? 0 : FToolId, value);
  // Phase 3 clears the work area only after the message has gone out, because the message still
  // carries the old mode and number. The reset happens even when there is no sender.
  if (Phase == 3 && vr_Cursor) {
    vr_Cursor->WorkAreaKind = 0;
    vr_Cursor->WorkAreaNo = 0;
  }
}

bool Tvr_Role::KeptItemFitsTargetNpc() const {
  using namespace role_arrival_detail;
  const int32_t kind = vr_Cursor && vr_Cursor->World.HoverNpcKind ? vr_Cursor->World.HoverNpcKind() : 0;
  if (kind == 0) return false;
  for (const TTargetNpcRule& rule : kTargetNpcRules) {
    if (std::find(rule.Kinds.begin(), rule.Kinds.end(), kind) == rule.Kinds.end()) continue;
    // The first rule that lists the kind decides, and later rules are not tried. Kind 41010
    // accepts items 45003, 45004 and 45019, so a kept 45012 gives false there although another
    // rule lists it.
    return FTargetItemId != 0 && std::find(rule.Items.begin(), rule.Items.end(), FTargetItemId) != rule.Items.end();
  }
  return false;
}

// Tag 0 sends the marriage command at once, while tag 1 first switches the cursor to picking a
// partner and leaves the rest to MarriagePartnerPick. A refusal does nothing for either tag.
void MarriageChoiceAnswered(bool Ok, int32_t Tag) {
  if (!Ok) return;
  if (Tag == 0) {
    if (vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string(1, '\x01'));
  } else if (Tag == 1) {
    if (vr_Cursor) {
      vr_Cursor->SetKind(6);
      vr_Cursor->StartTargetPick(MarriagePartnerPick);
    }
    vd::RaiseNotice(GBK("请慎重点选你的结婚对象"), 0);
  }
}

// This handler starts out empty, and calling an empty std::function throws, so it has to be
// assigned before a pick can call it.
std::function<void(int32_t Button, uint32_t Shift)> MarriagePartnerPick;

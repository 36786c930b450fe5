// Message 169, headquarters: the holy beasts' growth and feeding and the
// battle objects of a headquarters battle (sub-codes 51, 53, 54, 72 and 73),
// and the holy-beast figure rule of the stage controller.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "data/npc_table.h"
#include "features/growth/sivo_new_holy.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "handlers/battle_event_kit.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

namespace hq_object_msgs {

namespace kit = battle_event_kit;

// A battle object's key packs index and template into one number: index 12 with template 345 gives
// 201200345. A template has 16 bits, at most 65535, so it never carries into the index part.
constexpr int64_t kObjectKeyBase = 200000000, kObjectKeyStep = 100000;
constexpr int32_t kMostObjectIndex = 1500;

// Messages number the slots from 1, the array from 0. Any other number throws before the array is
// touched.
Tvr_StageCtrl::THolyBeastSlot& BeastSlot(Tvr_StageCtrl& Stage, int32_t Slot) {
  if (Slot < 1 || Slot > 8) throw vd::RangeError("holy-beast slot outside 1..8");
  return Stage.HolyBeastSlots[static_cast<size_t>(Slot - 1)];
}

// Each three-byte entry is applied as it is read, so entries ahead of a bad slot number stay in
// force when BeastSlot throws. The figure derives from level and stage and is therefore recomputed
// after both are stored.
void BeastGrowth(Tvr_StageCtrl& Stage, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    r.Need(3);
    const uint8_t n = r.Byte();
    const uint8_t level = r.Byte();
    const uint8_t stage = r.Byte();
    Tvr_StageCtrl::THolyBeastSlot& s = BeastSlot(Stage, n);
    s.Level = level;
    s.Stage = stage;
    Stage.UpdateHolyBeastFigure(n);
  }
}

// Codes 53 and 54 update the same state, but only 54 also tells the player. The contribution is
// kept whatever the map, while the total needs a headquarters map to name its slot.
void BeastFeeding(Tvr_StageCtrl& Stage, uint8_t Sub, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t contribution = r.Count32();
  const int32_t total = r.Count32();
  Stage.LastFeedingContribution = contribution;
  const uint16_t map = kit::OwnMapId();
  if (map >= 9601 && map <= 9613) {
    // Maps 9601 to 9605 give slots 1 to 5, and the later ones are moved down by five: 9606 gives
    // 6, then 1, and 9613 gives 13, then 8.
    int32_t slot = map % 9600;
    if (slot > 5) slot -= 5;
    BeastSlot(Stage, slot).TotalFeeding = total;
    Stage.UpdateHolyBeastFigure(slot);
    if (vr_NewHoly) vr_NewHoly->FTotalFeeding = total;
  }
  if (Sub == 54) {
    handler_kit::Notice(GBK("此次贡献喂养值:") + std::to_string(contribution), 2);
    handler_kit::Notice(GBK("圣兽累计喂养值:") + std::to_string(total), 2);
  }
}

// Undoes ObjectKey: 201200345 leaves 1200345 after the remainder, and the division drops the
// template and gives 12.
int32_t ObjectIndexOfKey(int32_t Key) {
  const int64_t index = (Key % kObjectKeyBase) / kObjectKeyStep;
  if (index > kMostObjectIndex) throw vd::RangeError("code 169: battle object index above 1500");
  return static_cast<int32_t>(index);
}

// The sum is made in 64 bits so that the range test can catch a key too large for 32 bits.
int32_t ObjectKey(int64_t Index, uint16_t Template) {
  const int64_t key = kObjectKeyBase + Index * kObjectKeyStep + Template;
  if (key > INT32_MAX || key < 0) throw vd::RangeError("code 169: battle object key overflows");
  return static_cast<int32_t>(key);
}

// The object's cells on the battle grid are freed and the layout's object
// marked destroyed.
void DestroyObject(TQM_Fight& F, int32_t Index) {
  // The footprint runs down from Row and Col: Row 10 with 2 Rows covers rows 10 and 9.
  SiegeObject& o = F.SiegeObjects[static_cast<size_t>(Index)];
  o.State = 2;
  for (int32_t d = 0; d < o.Rows; ++d)
    for (int32_t q = 0; q < o.Cols; ++q) {
      const int32_t row = o.Row - d, col = o.Col - q;
      if (row < 0 || row >= TQM_Fight::kGridSide || col < 0 || col >= TQM_Fight::kGridSide)
        throw vd::RangeError("code 169: destroyed object outside the battle grid");
      // A destroyed object's cells can be entered again.
      F.Grid(row, col).TerrainCost = 1;
    }
  if (vr_KBuildingNPC) vr_KBuildingNPC->SetObjectState(Index, 2);
}

struct TObjectLife {
  int32_t Key, Life;
};

// First is 2 when a side byte follows the sub-code, otherwise 1. One count serves both, since the
// division drops the extra byte: three entries after a side byte make 26 bytes, and 25 / 8 is 3.
std::vector<TObjectLife> ObjectEntries(const std::string& Payload, size_t First) {
  TPayloadReader r(Payload, First);
  const size_t count = (Payload.size() - 1) / 8;
  std::vector<TObjectLife> out;
  for (size_t n = 0; n < count; ++n) {
    const int32_t key = r.Count32();
    out.push_back({key, r.Int32()});
  }
  return out;
}

bool LinkedCode(uint16_t Code) {
  return (Code >= 44003 && Code <= 44999 && Code != 44008) || (Code >= 41391 && Code <= 41399);
}

bool WarHasLayout(int32_t War) {
  return (War >= 9601 && War <= 9613) || (War >= 9701 && War <= 9705) || (War >= 9711 && War <= 9713);
}

// Rebuilds the fight's objects from the layout with a default life, then lays the message's lives
// over them. The order matters, because an entry is accepted by comparing its key with the one
// just built.
void ObjectsSetUp(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t side = r.Byte();
  const std::vector<TObjectLife> entries = ObjectEntries(Payload, 2);
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t war = f.MapId;
  // Only the last two digits count: 9601 and 9701 both load layout 2, and 9613 loads layout 26.
  if (WarHasLayout(war) && vr_KBuildingNPC) vr_KBuildingNPC->LoadMapLayout((war % 100) * 2);
  const int32_t count = vr_KBuildingNPC ? vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kWorkSlot) : 0;
  f.SiegeObjectCount = count;
  for (int32_t i = 0; i < count; ++i) {
    if (i > TKeld_KBuildingNPC::kSlotSize - 1) throw vd::RangeError("code 169/72: layout index above 1499");
    const RPlacedObject placed = vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kWorkSlot, i);
    SiegeObject& o = f.SiegeObjects[static_cast<size_t>(i)];
    o.Present = 1;
    o.Kind = placed.ItemId;
    o.Template = placed.TemplateId;
    o.ObjectId = ObjectKey(i, placed.TemplateId);
    o.NpcDef = NpcIndexOfId(placed.ItemId);
    o.State = placed.State;
    o.Life = 35;
    o.Camp = side;
    if (!LinkedCode(o.Kind)) continue;
    // Among linked kinds, one up to 41399 takes the first NPC in the table whatever its type. The
    // others need an NPC whose type lies in the 44003 to 44999 range, without 44008.
    const bool anyType = o.Kind <= 41399;
    const int32_t npcs = std::min<int32_t>(f.NpcCount, TQM_Fight::kTableSize);
    for (int32_t j = 0; j < npcs; ++j) {
      Human& npc = f.NpcTable[static_cast<size_t>(j)];
      if (!anyType && !(npc.TypeId >= 44003 && npc.TypeId <= 44999 && npc.TypeId != 44008)) continue;
      f.BuildingNpcType = static_cast<uint16_t>(npc.TypeId);
      // The key is rebuilt with BuildingObjectIndex in place of the loop index, and the NPC stores
      // the same key as its owner, which ties the two together.
      o.ObjectId = ObjectKey(f.BuildingObjectIndex, o.Template);
      npc.OwnerId = o.ObjectId;
      npc.OwnerIndex = f.BuildingObjectIndex;
      break;
    }
  }
  for (const TObjectLife& e : entries) {
    const int32_t index = ObjectIndexOfKey(e.Key);
    SiegeObject& o = f.SiegeObjects[static_cast<size_t>(index)];
    // The whole key is compared, so an entry with the right index but another template is ignored.
    if (o.ObjectId != e.Key) continue;
    o.Life = e.Life;
    if (o.Life < 1) DestroyObject(f, index);
  }
  f.FightersChanged = 1;
}

void ObjectDamage(const std::string& Payload) {
  const std::vector<TObjectLife> entries = ObjectEntries(Payload, 1);
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  for (const TObjectLife& e : entries) {
    const int32_t index = ObjectIndexOfKey(e.Key);
    SiegeObject& o = f.SiegeObjects[static_cast<size_t>(index)];
    if (!o.Present || o.ObjectId != e.Key) continue;
    // The message carries the life that is left, not the loss.
    o.Life = e.Life;
    if (o.Kind >= 46001 && o.Kind <= 46999) {
      // Traps are set off here, never destroyed: the shot starts again, and
      // the drawer's frame counter with it.
      o.ShotFrame = 0;
      if (vr_KDraw) vr_KDraw->FFrameCounter = 0;
      o.ShotState = 2;
      continue;
    }
    if (o.Life >= 1) continue;
    // Every tower kind the set-up counted stops counting once it falls.
    if (siege_rules::IsTowerKind(o.Kind) && f.TowerCount > 0) --f.TowerCount;
    DestroyObject(f, index);
    f.FightersChanged = 1;
  }
}

}  // namespace hq_object_msgs

// Slots 1 to 5 lie 15 figures apart with five stages to a level: slot 2 at level 2, stage 3 gives
// 44000 + 15 + 8 = 44023. For slots 6 to 8 the level only has to be non-zero, and every two stages
// add three: slot 7 at stage 3 gives 41391 + 3 + 1 = 41395.
void Tvr_StageCtrl::UpdateHolyBeastFigure(int32_t Slot) {
  THolyBeastSlot& s = hq_object_msgs::BeastSlot(*this, Slot);
  static constexpr std::array<int32_t, 8> kUnraised = {41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
  if (s.Level == 0) {
    s.Figure = kUnraised[static_cast<size_t>(Slot - 1)];
    return;
  }
  if (Slot <= 5) {
    const int32_t growth = s.Stage + 5 * (s.Level - 1);
    if (growth > 255) throw vd::RangeError("holy-beast stage and level beyond 255");
    s.Figure = 44000 + 15 * (Slot - 1) + growth;
    return;
  }
  // A higher stage keeps the figure the slot had before.
  if (s.Stage > 5) return;
  s.Figure = 41391 + 3 * (s.Stage / 2) + (Slot - 6);
}

namespace contest_families {

// The payload must hold at least the sub-code. The handlers receive it whole and start reading at
// offset 1.
void HqObjects(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace hq_object_msgs;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  switch (sub) {
    case 51: return BeastGrowth(Controller, Payload);
    case 53:
    case 54: return BeastFeeding(Controller, sub, Payload);
    case 72: return ObjectsSetUp(Payload);
    case 73: return ObjectDamage(Payload);
    default: return;
  }
}

}  // namespace contest_families

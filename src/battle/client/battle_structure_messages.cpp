// The structure messages of the siege and headquarters battles: the siege
// objects of a headquarters battle map from its stored layout (240), the
// side number that binds them to the siege NPC (241), their durability and
// marks (242, 243), and the durability of the placed multi-cell objects
// (250, 251). A fallen object takes the ruined picture state in the
// headquarters store and its cells cost 1 to enter again.
//
// An object's id is 200,000,000 or more; its index in its table is
// (id mod 200,000,000) div 100,000. An index outside the table ends the
// message (a range error).
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "data/npc_table.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "platform/range_error.h"

namespace battle_structure_msgs {

using fighter_draw_rules::InSpan;

// The table index an object id names, checked against the table's last index.
int32_t ObjectIndexOf(int32_t Id, int32_t Last) {
  const int32_t index = (Id % static_cast<int32_t>(siege_rules::kObjectIdBase)) /
                        static_cast<int32_t>(siege_rules::kObjectIdStep);
  vd::CheckIndex(index, 0, Last);
  return index;
}

bool HqBattleMap(int32_t Map) {
  return InSpan(Map, 9601, 9613) || InSpan(Map, 9701, 9705);
}

void SetStoreState(int32_t Index, uint8_t State) {
  if (vr_KBuildingNPC) vr_KBuildingNPC->SetObjectState(Index, State);
}

// The damaged picture of a siege object at its new durability.
void ShowDamage(const SiegeObject& O, int32_t Index) {
  const int32_t d = O.Life;
  if (InSpan(O.Kind, 45023, 45028)) {
    if (InSpan(d, 1, 12))
      SetStoreState(Index, 4);
    else if (InSpan(d, 13, 25))
      SetStoreState(Index, 3);
  } else if (O.Kind == 45029 && InSpan(d, 1, 15)) {
    SetStoreState(Index, 3);
  }
}

}  // namespace battle_structure_msgs

void HandleBattleZoneObjectsBuilt(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_structure_msgs;
  if (!HqBattleMap(Fight.MapId)) return;
  const uint8_t side = PayloadByteAt(Payload, 0);
  int32_t count = 0;
  if (vr_KBuildingNPC) {
    vr_KBuildingNPC->LoadMapLayout((Fight.MapId % 100) * 2);
    count = vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kWorkSlot);
  }
  count = std::clamp(count, 0, TKeld_KBuildingNPC::kSlotSize);
  Fight.SiegeObjectCount = count;
  for (int32_t i = 0; i < count; ++i) {
    const RPlacedObject& rec = vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kWorkSlot, i);
    SiegeObject& o = Fight.SiegeObjects[static_cast<size_t>(i)];
    siege_rules::TakeLayoutIdentity(o, rec, i, side);
    if (siege_rules::IsBuildingKind(o.Kind)) Fight.BindSiegeObject(i);
  }
  for (size_t i = 0, n = Payload.size() / 5; i < n; ++i) {
    const size_t at = 1 + 5 * i;
    const int32_t id = PayloadInt32At(Payload, at);
    const int32_t index = ObjectIndexOf(id, TQM_Fight::kSiegeObjects - 1);
    SiegeObject& o = Fight.SiegeObjects[static_cast<size_t>(index)];
    if (o.ObjectId != id) continue;
    o.Life = PayloadByteAt(Payload, at + 4);
    ShowDamage(o, index);
    if (o.Life != 0) continue;
    o.State = 2;
    Fight.OpenSiegeFootprint(index);
    SetStoreState(index, 2);
  }
  Fight.FightersChanged = 1;
}

void HandleBattleSideNumber(TQM_Fight& Fight, const std::string& Payload) {
  Fight.BuildingObjectIndex = PayloadWordAt(Payload, 0);
  Fight.RebuildWanted = 0;
}

void HandleBattleZoneDurability(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_structure_msgs;
  for (size_t at = 0; at + 5 <= Payload.size(); at += 5) {
    const int32_t id = PayloadInt32At(Payload, at);
    const int32_t index = ObjectIndexOf(id, TQM_Fight::kSiegeObjects - 1);
    SiegeObject& o = Fight.SiegeObjects[static_cast<size_t>(index)];
    if (o.Present == 0 || o.ObjectId != id) continue;
    o.Life = PayloadByteAt(Payload, at + 4);
    const bool trap = siege_rules::IsTrapKind(o.Kind);
    if (trap) {
      // The trap's answer: its animation starts again.
      o.ShotFrame = 0;
      if (vr_KDraw) vr_KDraw->FFrameCounter = 0;
      o.ShotState = 2;
    }
    ShowDamage(o, index);
    if (o.Life != 0 || trap) continue;
    o.State = 2;
    if (siege_rules::IsTowerKind(o.Kind) && Fight.TowerCount > 0) --Fight.TowerCount;
    Fight.OpenSiegeFootprint(index);
    SetStoreState(index, o.State);
    Fight.FightersChanged = 1;
  }
}

void HandleBattleZoneMarks(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_structure_msgs;
  const int32_t index = ObjectIndexOf(PayloadInt32At(Payload, 0), TQM_Fight::kSiegeObjects - 1);
  SiegeObject& o = Fight.SiegeObjects[static_cast<size_t>(index)];
  if (o.Present == 0) return;
  // The shot is drawn toward its target cell: one beyond the laid grid ends
  // the message before the object takes anything.
  if (Payload.size() > 5) vd::CheckIndex(PayloadByteAt(Payload, 5), 0, LastBattleCell(Fight));
  if (Payload.size() > 6) vd::CheckIndex(PayloadByteAt(Payload, 6), 0, LastBattleCell(Fight));
  o.ShotState = PayloadByteAt(Payload, 4);
  o.TargetRow = PayloadByteAt(Payload, 5);
  o.TargetCol = PayloadByteAt(Payload, 6);
}

void HandleBattleBigObjectsPresent(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_structure_msgs;
  for (size_t at = 0; at + 6 <= Payload.size(); at += 6) {
    const int32_t index = ObjectIndexOf(PayloadInt32At(Payload, at), TQM_Fight::kPlacedObjects - 1);
    PlacedObject& v = Fight.PlacedObjects[static_cast<size_t>(index)];
    v.Present = 1;
    v.Camp = PayloadByteAt(Payload, at + 4);
    v.Life = PayloadByteAt(Payload, at + 5);
    v.State = v.Life >= 1 ? 0 : 2;
  }
  Fight.FightersChanged = 1;
}

void HandleBattleBigObjectDamage(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_structure_msgs;
  for (size_t at = 0; at + 5 <= Payload.size(); at += 5) {
    const int32_t id = PayloadInt32At(Payload, at);
    const int32_t index = ObjectIndexOf(id, TQM_Fight::kPlacedObjects - 1);
    PlacedObject& v = Fight.PlacedObjects[static_cast<size_t>(index)];
    if (v.Present == 0 || v.ObjectId != id) continue;
    const int32_t d = PayloadByteAt(Payload, at + 4);
    const NpcRecord* rec = SetupNpcRecord(v.NpcDef);
    if (rec && rec->Dword37 / 2 >= d) v.State = 1;
    v.Life = d;
    if (d != 0) continue;
    v.State = 2;
    if (v.Kind == 107) {
      Fight.Kind107Destroyed = 1;
      continue;
    }
    if (InSpan(v.Kind, 100, 199)) continue;
    // The ruin's cells on the grid cost 1 to enter.
    for (int32_t b = 0; b < v.Rows; ++b)
      for (int32_t a = 0; a < v.Cols; ++a) {
        const int32_t r = v.Row - b, c = v.Col - a;
        if (r < 0 || c < 0 || r > Fight.GridMax || c > Fight.GridMax) continue;
        Fight.Grid(r, c).TerrainCost = 1;
      }
  }
}

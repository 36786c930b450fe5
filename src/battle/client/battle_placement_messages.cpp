// Fighters put on cells (227), turned (231) and taken out of the battle
// (230).
#include <memory>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"

namespace battle_placement_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr size_t kFacingRecordBytes = 5;

// The fighter an id names: a present player entry within the capacity, or
// the NPC slot holding the id. Nothing is searched while the capacity is 0.
struct TFoundFighter {
  Human* H = nullptr;
  int32_t Index = -1;
  bool Npc = false;
};

TFoundFighter FindFighter(TQM_Fight& F, int32_t Id) {
  if (F.MergedCount == 0) return {};
  if (Id < kNpcIdBase) {
    const int32_t k = FindPlayerFighter(F, Id);
    return k < 0 ? TFoundFighter{} : TFoundFighter{&F.PlayerTable[static_cast<size_t>(k)], k, false};
  }
  const int32_t k = FindNpcFighter(F, Id);
  return k < 0 ? TFoundFighter{} : TFoundFighter{&F.NpcTable[static_cast<size_t>(k)], k, true};
}

// The own fighter's record as it leaves, kept for the next battle without
// the timers and pictures that belong to this one.
void KeepOwnFighterCopy(const Human& Own) {
  if (!QM) return;
  QM->FOwnFighterCopy = std::make_unique<Human>(Own);
  Human& copy = *QM->FOwnFighterCopy;
  copy.FirearmState = nullptr;
  copy.ClientTimer = nullptr;
  copy.FighterImage = nullptr;
  copy.ActionTimer = nullptr;
}

void PlayerLeaves(TQM_Fight& F, Human& H, int32_t K, bool Stays) {
  if (H.ManId == BattleOwnManId()) KeepOwnFighterCopy(H);
  if (H.LaidFormation != 0) DissolveFormation(K);
  if (H.Camp == F.PlayerTable[0].Camp && H.Dead == 0) F.ClearSpecialFormation(K);
  F.RecordRecentCell(1, K);
  H.Present = 0;
  if (K == 0) F.OwnLeft = 1;
  if (Stays && K == 0) {
    H.Present = 1;
    F.OwnLeft = 0;
    H.Untargetable = 1;
    H.Camp = 0;
    F.ViewMode = 6;
    F.EndCode = 0;
    F.EndTimer.Restart();
  }
  F.UnmarkFootprint(1, H.Row, H.Col, H.Camp, 0);
  H.HoldsTally = 0;
  H.TeamMate = 0;
  H.DestDrawX = H.DestDrawY = 0;
  H.Row = H.Col = 0;
  H.DrawX = H.DrawY = 0;
  H.Kind5Stage = 0;
  F.EndCheckWanted = 1;
  // The onlooker of a duel or a contest goes back to its map. The scene is
  // rebuilt by the battle tick that ends the battle view (the battle state
  // must outlive this message).
  const bool rebuilds = F.BattleKind == 6 || F.BattleKind == 10 || F.BattleKind == 18 || F.BattleKind == 32;
  if (H.ManId == BattleOwnManId() && F.ViewMode == 6 && rebuilds) F.OwnLeft = 1;
}

void NpcLeaves(TQM_Fight& F, Human& N, int32_t K) {
  F.RecordRecentCell(2, K);
  N.Present = 0;
  F.UnmarkFootprint(1, N.Row, N.Col, N.Camp, N.ShapeCode);
  if (N.TypeId == kCompanionFighterType) UnbindCompanion(K);
  N.DestDrawX = N.DestDrawY = 0;
  N.Row = N.Col = 0;
  N.DrawX = N.DrawY = 0;
}

}  // namespace battle_placement_detail

void HandleBattleFighterPlaced(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_placement_detail;
  const int32_t id = PayloadInt32At(Payload, 0);
  const TFoundFighter found = FindFighter(Fight, id);
  if (found.H) {
    Human& h = *found.H;
    const uint8_t row = PayloadByteAt(Payload, 4);
    const uint8_t col = PayloadByteAt(Payload, 5);
    const uint8_t facing = PayloadByteAt(Payload, 6);
    CheckBattleCell(Fight, row, col);
    const uint8_t shape = found.Npc ? h.ShapeCode : 0;
    // A placed player stands on the field, except the own fighter while its
    // bound companion stands for it.
    if (!found.Npc && !(found.Index == 0 && CompanionBound(Fight, h))) h.Untargetable = 0;
    Fight.UnmarkFootprint(1, h.Row, h.Col, h.Camp, shape);
    h.Row = row;
    h.Col = col;
    h.Facing = facing;
    PlaceFighterOnCell(Fight, h);
    if (h.Dead == 0) Fight.MarkFootprint(1, h.Row, h.Col, h.Camp, shape);
    if (!found.Npc && Fight.BattleKind == 20 && found.Index == 0) {
      Fight.ScrollX1 = 3508;
      Fight.ScrollY1 = 92;
      Fight.ViewX = -1400;
    }
  }
  Fight.FightersMoved = 1;
  Fight.EndCheckOnArrival = 1;
  Fight.FightersChanged = 1;
}

void HandleBattleFacings(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_placement_detail;
  for (size_t at = 0; at + kFacingRecordBytes <= Payload.size(); at += kFacingRecordBytes) {
    const TFoundFighter found = FindFighter(Fight, PayloadInt32At(Payload, at));
    if (found.H) found.H->Facing = PayloadByteAt(Payload, at + 4);
  }
}

void HandleBattleFighterLeaves(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_placement_detail;
  const TFoundFighter found = FindFighter(Fight, PayloadInt32At(Payload, 0));
  if (found.H && found.Npc)
    NpcLeaves(Fight, *found.H, found.Index);
  else if (found.H)
    PlayerLeaves(Fight, *found.H, found.Index, Payload.size() > 4);
  Fight.RecountFighters();
  Fight.CountPlayersByCamp();
  Fight.FightersMoved = 1;
  Fight.EndCheckOnArrival = 1;
  Fight.FightersChanged = 1;
}

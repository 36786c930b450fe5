/*
 * Builds the payloads of the fighter messages and a live battle to feed them into. Each payload
 * function writes its record fields in order through PayloadBuilder. The world puts its own
 * manager into the global QM, and Enter has to run before a test uses QMFight, because the battle
 * comes out of dispatching message 209. Men and NPC records can be added around that battle, and
 * the destructor undoes the links to what the world owns.
 */
#include "support/battle_roster_world.h"

#include "battle/client/battle_receiver.h"
#include "data/npc_table.h"
#include "support/battle_start_writers.h"
#include "support/payload_builder.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace vdtest {

namespace {

// The short form keeps only the low byte of the states: 0x0102 goes out as 0x02.
PayloadBuilder& RosterStates(PayloadBuilder& B, uint16_t States, bool Short) {
  return Short ? B.Byte(static_cast<uint8_t>(States)) : B.Word(States);
}

}  // namespace

std::string FighterNpcRecordBytes(const FighterNpcSpec& Spec) {
  std::string r(NpcRecord::kSize, '\0');
  // Writes the low N bytes of V, lowest first: type 41000 (0xA028) becomes 0x28, 0xA0.
  const auto put = [&r](size_t At, uint32_t V, size_t N) {
    for (size_t k = 0; k < N; ++k) r[At + k] = static_cast<char>((V >> (8 * k)) & 0xFF);
  };
  put(0, Spec.type, 2);
  r[2] = static_cast<char>(Spec.name.size());
  // Replacing as many bytes as the name has keeps the record's size. The name has bytes 3 to 22; a
  // longer one would be overwritten by the face at 23.
  r.replace(3, Spec.name.size(), Spec.name);
  put(23, Spec.face, 2);
  put(25, Spec.figure, 2);
  put(29, static_cast<uint32_t>(Spec.life), 4);
  put(37, static_cast<uint32_t>(Spec.maxLife), 4);
  put(54, Spec.shape, 1);
  return r;
}

std::string RosterPayload(const std::vector<RosterRecord>& Records, bool Short) {
  PayloadBuilder b;
  b.Word(static_cast<uint16_t>(Records.size()));
  for (const RosterRecord& r : Records) {
    // These fields take 14 bytes. States, offField and owner add 7 (6 when short), and the life
    // ceiling pair adds 5 more: 26 or 20 in all.
    b.Int(r.id).Byte(r.camp).Byte(r.row).Byte(r.col).Byte(r.facing).Int(r.life).Word(r.mapNpc);
    RosterStates(b, r.states, Short).Byte(r.offField).Int(r.ownerId);
    if (!Short) b.Byte(r.maxLifeFlag).Int(r.maxLife);
  }
  return b;
}

std::string OwnRosterPayload(int32_t OwnId, uint8_t Camp) {
  return RosterPayload({{.id = OwnId, .camp = Camp, .life = 100}});
}

void PlaceOwnOnOpenGround(TQM_Fight& F, uint8_t Row, uint8_t Col, int32_t Reach) {
  Human& own = F.PlayerTable[0];
  F.AreaExtentX = 9600;
  F.AreaExtentY = 1600;
  F.LayoutCells();
  // The footprint comes off while Row and Col still hold the old cell; after the move the call
  // would unmark the wrong one.
  F.UnmarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  own.Row = Row;
  own.Col = Col;
  F.MarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  const BattleCellRecord& at = F.CellRecord(own.Row, own.Col);
  own.DrawX = own.StandDrawX = own.DestDrawX = at.ScreenX - 81;
  own.DrawY = own.StandDrawY = own.DestDrawY = at.ScreenY - 91;
  // Opens a square of side 2 x Reach + 1, so 7 x 7 cells for a Reach of 3. Nothing clips it here,
  // so Row and Col should lie at least Reach cells from the grid's edges.
  for (int32_t i = Row - Reach; i <= Row + Reach; ++i)
    for (int32_t j = Col - Reach; j <= Col + Reach; ++j) {
      F.Grid(i, j).Usable = 1;
      F.Grid(i, j).TerrainCost = 1;
    }
}

// Only adds a footprint. A fighter already marked on another cell has to be unmarked there first,
// or both cells count it.
void StandOnCell(TQM_Fight& F, Human& H, uint8_t Row, uint8_t Col, uint8_t Camp) {
  H.Present = 1;
  H.Camp = Camp;
  H.Life = H.MaxLife = 100;
  H.Row = Row;
  H.Col = Col;
  H.AtRest = 1;
  H.DrawX = H.StandDrawX = H.DestDrawX = F.CellDrawX(Row, Col);
  H.DrawY = H.StandDrawY = H.DestDrawY = F.CellDrawY(Row, Col);
  F.MarkFootprint(1, Row, Col, Camp, 0);
}

std::string WaitingPayload(const std::vector<RosterRecord>& Records, bool Short) {
  PayloadBuilder b;
  // The leading byte is a record's size, not a count: 4 + 1 + 4 + 2 = 11 bytes, plus one or two of
  // states.
  b.Byte(Short ? 12 : 13);
  for (const RosterRecord& r : Records)
    RosterStates(b.Int(r.id).Byte(r.camp).Int(r.life).Word(r.mapNpc), r.states, Short);
  return b;
}

std::string CommonCampPayload(uint8_t Camp, const std::vector<RosterRecord>& Records, bool Short) {
  PayloadBuilder b;
  // The camp is sent once for all records, so the camp field of each RosterRecord is ignored here.
  b.Byte(Short ? 11 : 12).Byte(Camp);
  for (const RosterRecord& r : Records) RosterStates(b.Int(r.id).Int(r.life).Word(r.mapNpc), r.states, Short);
  return b;
}

std::string NpcArrivalPayload(int32_t Id, uint8_t Camp, uint8_t Row, uint8_t Col, uint8_t Facing, int32_t Owner) {
  return PayloadBuilder().Int(Id).Byte(Camp).Byte(Row).Byte(Col).Byte(Facing).Byte(6).Byte(4).Int(Owner);
}

std::string RoleKindPayload(int32_t Id, uint8_t Kind, uint8_t Byte1, uint8_t Byte2) {
  return PayloadBuilder().Byte(37).Int(Id).Byte(Kind).Byte(Byte1).Byte(Byte2);
}

// The id map is copied before a test can add types to it; the copy takes 128 KB and so lives on
// the heap.
BattleRosterWorld::BattleRosterWorld() : savedIdMap_(std::make_unique<std::array<uint16_t, 65536>>(NpcIdMap)) {
  SetOwn(kOwnId);
  QM = &qm;
}

BattleRosterWorld::~BattleRosterWorld() {
  qm.LeaveBattle();
  QM = nullptr;
  NpcIdMap = *savedIdMap_;
  // The men belong to the base class and outlive players_, so their raw pointers are cleared
  // before the records are freed. A man no longer found is skipped.
  for (const auto& p : players_)
    if (Tvr_Man* man = men.ManAt(men.IndexOfId(p->FId))) man->FPlayer = nullptr;
}

TQM_Fight& BattleRosterWorld::Enter(uint8_t Kind, int32_t Map, uint16_t War) {
  stage.DispatchMessage(209, BattleStartPayload(Kind, Map, 0x1234, 0, War));
  Take();
  TQM_Fight& f = *QMFight;
  f.AreaExtentX = 1000;
  // The height is 16 per grid step, 640 for a GridMax of 40. Both extents are set before the cells
  // are laid out.
  f.AreaExtentY = 16 * 40;
  f.LayoutCells();
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) f.Grid(r, c) = BattleGridCell{1, 0, 0, 1};
  Human& own = f.PlayerTable[0];
  own.Present = 1;
  own.ManId = kOwnId;
  own.TypeId = kOwnId;
  own.Camp = 1;
  // The own fighter was written straight into the table, so the counts are brought up to date
  // afterwards.
  f.RecountFighters();
  return f;
}

Tvr_Man& BattleRosterWorld::AddPlayerMan(const PlayerManSpec& Spec) {
  Tvr_Man& man = *men.ManAt(men.AddMan(Spec.id));
  auto player = std::make_unique<Tvr_Player>();
  player->FId = Spec.id;
  player->SetName(Spec.name);
  player->FFigureCode = Spec.figure;
  player->FFaceCode = Spec.face;
  player->FQiMax = Spec.maxLife;
  player->FOrgId = Spec.org;
  // The man holds a plain pointer while players_ owns the record. Growing the vector moves only
  // the owning pointers, so the address stays good.
  man.FPlayer = player.get();
  man.FNamePrefix = Spec.prefix;
  players_.push_back(std::move(player));
  return man;
}

void BattleRosterWorld::AddFighterNpc(const FighterNpcSpec& Spec) {
  const std::string bytes = FighterNpcRecordBytes(Spec);
  // Takes the slot after the current top one: with a top of 10 the record goes to 11. Adding a
  // type twice leaves the id map on the newer slot.
  const uint16_t slot = ++NpcTopSlot;
  NpcTable[slot] = NpcRecord::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()));
  NpcIdMap[Spec.type] = slot;
}

}  // namespace vdtest

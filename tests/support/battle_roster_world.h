#pragma once
// The battle around the fighter tables for tests: the trigger world (own
// man, own character, scene controller, control bar, message log, request
// builder) with the battlefield manager, a battle entered by message 209 and
// laid out on a small grid, the men of the other players (with their
// records: name, name prefix, looks, life ceiling, organisation) and NPC
// records of fighter types, built as the 237-byte records of the NPC file.
//
//   vdtest::BattleRosterWorld w;
//   TQM_Fight& f = w.Enter(4);
//   w.AddPlayerMan({.id = 6001, .name = GBK("乙"), .figure = 3});
//   w.AddFighterNpc({.type = 41000, .name = GBK("狼"), .maxLife = 900, .shape = 31});
//   HandleBattleMessage(220, vdtest::RosterPayload({...}));
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "support/trigger_world.h"

namespace vdtest {

struct PlayerManSpec {
  int32_t id = 0;
  std::string name{};
  std::string prefix{};
  uint8_t figure = 0, face = 0;
  int32_t maxLife = 0;
  uint16_t org = 0;
};

struct FighterNpcSpec {
  uint16_t type = 0;
  std::string name{};
  uint16_t figure = 0, face = 0;
  int32_t maxLife = 0;
  uint8_t shape = 0;  // tens digit: the footprint shape
  int32_t life = 0;
};

// The 237 plain bytes of an NPC record holding the fighter fields: id (0),
// name (2), face (23), figure (25), life (29), life ceiling (37) and shape
// byte (54).
std::string FighterNpcRecordBytes(const FighterNpcSpec& Spec);

// A fighter record of the roster messages; the short records (20 bytes in
// 220, 12 in 219, 11 in 221) carry the state bits in one byte.
struct RosterRecord {
  int32_t id = 0;
  uint8_t camp = 0, row = 0, col = 0, facing = 0;
  int32_t life = 0;
  uint16_t mapNpc = 0;
  uint16_t states = 0;
  uint8_t offField = 0;
  int32_t ownerId = 0;
  uint8_t maxLifeFlag = 0;
  int32_t maxLife = 0;
};
// Message 220: the record count, then 26-byte records (20-byte ones, which
// end with the owner id, when Short).
std::string RosterPayload(const std::vector<RosterRecord>& Records, bool Short = false);
// Message 220 holding the own fighter alone (the first roster of a battle
// in tests that need no other fighters).
std::string OwnRosterPayload(int32_t OwnId, uint8_t Camp);
// What the battle-map loader gives a running battle in the gateway tests:
// an area of 101 x 101 cells whose cells within Reach of (Row, Col) are open
// ground, and the own fighter standing on (Row, Col).
void PlaceOwnOnOpenGround(TQM_Fight& F, uint8_t Row, uint8_t Col, int32_t Reach = 3);
// Fighter H present and alive (life 100) in Camp, standing on (Row, Col)
// with its footprint marked.
void StandOnCell(TQM_Fight& F, Human& H, uint8_t Row, uint8_t Col, uint8_t Camp);
// Message 219: the record length (13, or 12 when Short), then id, camp,
// life, map NPC index and states of each record.
std::string WaitingPayload(const std::vector<RosterRecord>& Records, bool Short = false);
// Message 221: the record length (12, or 11 when Short), the camp, then id,
// life, map NPC index and states of each record.
std::string CommonCampPayload(uint8_t Camp, const std::vector<RosterRecord>& Records, bool Short = false);
// Message 233: an NPC fighter joins in Camp on (Row, Col) facing Facing,
// speed 6, move range 4, belonging to Owner (a man id, 0 none).
std::string NpcArrivalPayload(int32_t Id, uint8_t Camp, uint8_t Row, uint8_t Col, uint8_t Facing = 2,
                              int32_t Owner = 0);
// Message 169 sub-code 37: the role kind of fighter Id (41 and 42 stand for
// roles 22 and 23) and its two bytes, as the contest sends it.
std::string RoleKindPayload(int32_t Id, uint8_t Kind, uint8_t Byte1, uint8_t Byte2);

class BattleRosterWorld : public TriggerWorld {
 public:
  BattleRosterWorld();
  ~BattleRosterWorld();

  // Message 209 of the battle kind, then a grid of GridMax 40 laid out as
  // the battle view lays it (cells on screen, view at the origin); the own
  // fighter is the own man (5000) in camp 1. A war effect (War, of the
  // pack's effect table) makes it an event battle set up from that war.
  TQM_Fight& Enter(uint8_t Kind, int32_t Map = 0, uint16_t War = 0);
  // A man of another player on the map, with his player record.
  Tvr_Man& AddPlayerMan(const PlayerManSpec& Spec);
  // The NPC record of a fighter type, findable by its type.
  void AddFighterNpc(const FighterNpcSpec& Spec);

  static constexpr int32_t kOwnId = 5000;
  TQM qm;

 private:
  std::vector<std::unique_ptr<Tvr_Player>> players_;
  std::unique_ptr<std::array<uint16_t, 65536>> savedIdMap_;
};

}  // namespace vdtest

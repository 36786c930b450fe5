#pragma once
// The world of the battle, headquarters and map-event messages of code 169
// for tests and benchmarks: the NPC world (own man and character, scene
// controller, control bar, message log, NPC table, command panel, known
// players, battlefield manager) plus the roaming creatures, the
// headquarters object store and drawer, and a battle state made on demand.
// Each is installed in its global and removed at the end.
//
//   vdtest::BattleEventWorld w;
//   TQM_Fight& f = w.Battle(13, 9601);
//   w.PlayerFighter(0, 500, 100);
//   w.Send(vdtest::PayloadBuilder().Byte(30).Int(500).Word(80).Bytes());
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "support/npc_world.h"
#include "world/people/hunter_manager.h"

namespace vdtest {

class BattleEventWorld : public NpcWorld {
 public:
  // The own man has id kOwnId and stands on map 1000.
  static constexpr int32_t kOwnId = 500;

  BattleEventWorld();
  ~BattleEventWorld();

  // Message 169 through the dispatcher (a range error is thrown out).
  void Send(const std::string& payload);
  // A running battle (QMFight) set up as message 209 of the kind and map
  // number war sets it up; a second call sets the same battle up again with
  // the new kind and number.
  TQM_Fight& Battle(uint8_t kind = 0, int32_t war = 0);
  // The battle ends (QMFight empty).
  void EndBattle();
  // A present player fighter at Slot with the id and life (the maximum the
  // same); the counted players reach past Slot.
  Human& PlayerFighter(int32_t slot, int32_t id, int32_t life);
  // A present NPC fighter at Index of the type (id 100,000,000 + index x
  // 100,000 + type); the counted NPCs reach past it.
  Human& NpcFighter(int32_t index, int32_t type, int32_t life, int32_t maxLife);
  // Merged entry Slot with the id.
  Human& MergedFighter(int32_t slot, int32_t id, int32_t life);
  // A known player with a man on the map.
  Tvr_Man& AddKnownMan(int32_t id, const std::string& name);
  // A known player not on the map.
  void AddKnownPlayer(int32_t id, const std::string& name);
  // A map NPC of the kind at home (x, y), shown or hidden.
  Tvr_NPC& MapNpc(uint16_t kind, int32_t x, int32_t y, uint8_t shown, int16_t number = 1);
  // The notices shown with their colours, in order.
  std::vector<std::pair<std::string, int32_t>> ColouredNotices() const;

  Tvr_HunterManager hunters;
  TKeld_KBuildingNPC buildings;
  TKeld_KDraw hqDraw;
  std::unique_ptr<TQM_Fight> fight;

 private:
  // The battle (QMFight again); one of kind 0 when none runs yet.
  TQM_Fight& Running();
};

}  // namespace vdtest

/*
 * Installs the managers that the code 169 messages reach and fills the tables those messages act
 * on. The fighter helpers go through Running, which starts a battle of kind 0 if there is none, so
 * a test may add fighters without calling Battle first. Send then passes a payload through the
 * real dispatcher, and the tables or notices show its effect.
 */
#include "support/battle_event_world.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "features/growth/sivo_new_holy.h"
#include "handlers/fighter_life.h"
#include "support/battle_state_builder.h"

namespace vdtest {

BattleEventWorld::BattleEventWorld() {
  vr_HunterManager = &hunters;
  vr_KBuildingNPC = &buildings;
  vr_KDraw = &hqDraw;
  SetOwn(kOwnId);
  ownPlayer.SetName("Me");
  PlaceOwnMan(100, 100, 1000);
}

BattleEventWorld::~BattleEventWorld() {
  // The battle goes first, while the managers are still installed.
  EndBattle();
  vr_NewHoly = nullptr;
  vr_KDraw = nullptr;
  vr_KBuildingNPC = nullptr;
  vr_HunterManager = nullptr;
}

void BattleEventWorld::Send(const std::string& payload) {
  stage.DispatchMessage(169, payload);
}

TQM_Fight& BattleEventWorld::Battle(uint8_t kind, int32_t war) {
  // The state object is reused, so references to it from an earlier call stay valid until
  // EndBattle.
  if (!fight) fight = std::make_unique<TQM_Fight>();
  QMFight = fight.get();
  SetUpBattleFromEntry(*fight, kind, war);
  return *fight;
}

TQM_Fight& BattleEventWorld::Running() {
  if (!fight) return Battle();
  QMFight = fight.get();
  return *fight;
}

void BattleEventWorld::EndBattle() {
  // The global is cleared before the object is freed, so it does not point to a destroyed battle.
  QMFight = nullptr;
  fight.reset();
}

Human& BattleEventWorld::PlayerFighter(int32_t slot, int32_t id, int32_t life) {
  TQM_Fight& f = Running();
  Human& h = f.PlayerTable[static_cast<size_t>(slot)];
  h.Present = 1;
  h.Dead = 0;
  h.ManId = id;
  h.Life = life;
  h.MaxLife = life;
  // The count grows to reach the slot but does not shrink: slot 3 with a count of 1 gives 4, and
  // adding slot 0 afterwards leaves it at 4.
  f.PlayerCount = static_cast<uint8_t>(std::max<int32_t>(f.PlayerCount, slot + 1));
  return h;
}

Human& BattleEventWorld::NpcFighter(int32_t index, int32_t type, int32_t life, int32_t maxLife) {
  TQM_Fight& f = Running();
  Human& h = f.NpcTable[static_cast<size_t>(index)];
  h.Present = 1;
  h.Dead = 0;
  // Index and type are packed into the id: index 2 with type 37 adds 200,037 to the base. A type
  // has to stay below 100,000 or it would run into the index digits.
  h.ManId = fighter_life::kNpcIdBase + index * 100000 + type;
  h.TypeId = type;
  h.Life = life;
  h.MaxLife = maxLife;
  f.NpcCount = static_cast<uint8_t>(std::max<int32_t>(f.NpcCount, index + 1));
  return h;
}

Human& BattleEventWorld::MergedFighter(int32_t slot, int32_t id, int32_t life) {
  Human& h = Running().MergedTable[static_cast<size_t>(slot)];
  h.Present = 1;
  h.ManId = id;
  h.Life = life;
  // The merged table is in use up to its count.
  if (fight->MergedCount <= slot) fight->MergedCount = static_cast<uint8_t>(slot + 1);
  return h;
}

Tvr_Man& BattleEventWorld::AddKnownMan(int32_t id, const std::string& name) {
  // The player must be known before the man is linked, because PlayerOfId looks him up by id.
  AddKnownPlayer(id, name);
  Tvr_Man& man = *men.ManAt(men.AddMan(id));
  man.FPlayer = players.PlayerOfId(id);
  return man;
}

void BattleEventWorld::AddKnownPlayer(int32_t id, const std::string& name) {
  const int32_t slot = players.AddPlayer(id);
  players.PlayerAt(slot)->SetName(name);
}

Tvr_NPC& BattleEventWorld::MapNpc(uint16_t kind, int32_t x, int32_t y, uint8_t shown, int16_t number) {
  Tvr_NPC& n = *npcs.NpcAt(npcs.AddNpc(number, kind, "npc"));
  // Position and home are set alike, so the NPC starts out standing at its home.
  n.FX = n.FHomeX = x;
  n.FY = n.FHomeY = y;
  n.FVisible = shown;
  return n;
}

std::vector<std::pair<std::string, int32_t>> BattleEventWorld::ColouredNotices() const {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& n : noteForm.FNotices) out.emplace_back(n.Text, n.ColourIndex);
  return out;
}

}  // namespace vdtest

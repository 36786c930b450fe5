// The control bar's operations on the NPCs of map events: the event battle of
// a selected NPC, the event's map group and the shuffle of marker NPCs.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/file_log.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/scene_ctrl.h"

namespace control_event_npcs_detail {

struct TEventMapRange {
  uint16_t First, Last;
  uint8_t Group;
};

constexpr std::array<TEventMapRange, 11> kEventMapRanges = {{
    {3300, 3305, 1},
    {3307, 3307, 1},
    {3309, 3317, 1},
    {3320, 3321, 1},
    {1300, 1306, 2},
    {1309, 1317, 2},
    {2800, 2805, 3},
    {2822, 2829, 3},
    {8100, 8107, 4},
    {8115, 8117, 4},
    {8120, 8124, 4},
}};

uint8_t EventGroupOfMap(uint16_t Map) {
  for (const TEventMapRange& r : kEventMapRanges)
    if (Map >= r.First && Map <= r.Last) return r.Group;
  return 0;
}

// One row of the event battles: the NPC codes of a side and the battle they
// start; a row with Pair set starts Battle or Battle + 1 at random.
struct TEventBattleRow {
  uint8_t Side;
  uint16_t First, Last;
  int32_t Battle;
  bool Pair;
};

constexpr std::array<TEventBattleRow, 10> kEventBattles = {{
    {2, 60028, 60028, 18003, false},
    {2, 60029, 60029, 18004, false},
    {2, 60032, 60034, 18011, true},
    {2, 60035, 60037, 18014, true},
    {2, 60044, 60053, 18018, false},
    {1, 60030, 60030, 18001, false},
    {1, 60031, 60031, 18002, false},
    {1, 60038, 60040, 18005, true},
    {1, 60041, 60043, 18008, true},
    {1, 60054, 60063, 18017, false},
}};

// The event battle for a code on a side; 0 when the side has none.
int32_t EventBattleOf(uint8_t Side, uint16_t Code, int32_t R) {
  for (const TEventBattleRow& row : kEventBattles)
    if (row.Side == Side && Code >= row.First && Code <= row.Last) return row.Battle + (row.Pair ? R : 0);
  return 0;
}

bool IsShuffledCode(int32_t Kind, uint16_t Code) {
  return Kind == 1 ? Code == 41231 : Code == 41073 || Code == 41074;
}

}  // namespace control_event_npcs_detail

using namespace control_event_npcs_detail;

void Tvr_ControlForm::StartEventNpcBattle(uint16_t Code, uint16_t X, uint8_t Kind, uint16_t Y) {
  const int32_t r = static_cast<int32_t>(vd::Rng().Next(2));
  const int32_t battle = EventBattleOf(FEventKind, Code, r);
  if (battle == 0 || !vr_MsgSender) return;
  const std::array<int32_t, 6> kinds = {1, 1, Code & 0xFF, 3, Code >> 8, Kind};
  SendBattleStart(0, kinds, battle, static_cast<int32_t>(vd::Rng().Next(99999)), X, Y);
}

bool Tvr_ControlForm::InEventMapGroup() const {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return false;
  const uint8_t group = EventGroupOfMap(own->NowMap);
  return group != 0 && group == FEventGroup;
}

void Tvr_ControlForm::ShuffleEventNpcs(int32_t Kind) {
  if ((Kind != 1 && Kind != 2) || !vr_NPCManager) return;
  const size_t places = Kind == 1 ? 4 : 5;
  std::vector<Tvr_NPC*> npcs;
  for (int32_t slot = 0; slot < vr_NPCManager->Top() && npcs.size() < places; ++slot) {
    Tvr_NPC* npc = vr_NPCManager->NpcAt(slot);
    if (npc && IsShuffledCode(Kind, npc->FKind)) npcs.push_back(npc);
  }
  // Only the places the NPCs found hold take part: with fewer NPCs than
  // places none of them is sent to an empty place.
  const size_t n = npcs.size();
  std::vector<size_t> pool, order;
  for (size_t k = 0; k < n; ++k) pool.push_back(k);
  while (!pool.empty()) {
    const size_t at = vd::Rng().Next(static_cast<uint32_t>(pool.size()));
    order.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::vector<std::pair<uint16_t, uint16_t>> place(n);
  try {
    for (size_t k = 0; k < n; ++k)
      place[order[k]] = {vd::Narrow<uint16_t>(npcs[k]->FX), vd::Narrow<uint16_t>(npcs[k]->FY)};
  } catch (const vd::RangeError& e) {
    WriteErrorLog(std::string("event NPC shuffle: ") + e.what() + "; places kept");
    return;
  }
  for (size_t k = 0; k < n; ++k) {
    npcs[k]->FX = npcs[k]->FHomeX = place[k].first;
    npcs[k]->FY = npcs[k]->FHomeY = place[k].second;
  }
}

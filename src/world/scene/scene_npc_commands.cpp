// The gate of the NPC commands (scene effect kind 19): the restricted ids and
// the merchants are allowed only some numbers; the number then picks the
// family whose row runs.
#include "world/scene/scene_npc_commands.h"

#include <string>
#include <vector>

#include "net/commute.h"
#include "world/scene/keld_effect.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"

namespace npc_commands {

void SendRaw(const std::vector<uint8_t>& Bytes) {
  if (vr_Commute) vr_Commute->QueueMessage(std::string(Bytes.begin(), Bytes.end()));
}

namespace {

// The commands the restricted ids may use.
bool NpcGateAllowsRestricted(int32_t N) {
  static constexpr int32_t kAllowed[] = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};
  for (int32_t n : kAllowed)
    if (n == N) return true;
  return false;
}

// The commands never run for a merchant.
bool NpcGateBarsMerchant(int32_t N) {
  return N == 20 || N == 28 || N == 128 || N == 130 || N == 131;
}

TNpcCmd NpcGateRunFamily(Tvr_SceneCtrl& Scene, int32_t N) {
  if (N < 0 || N > 236) return TNpcCmd::NoRow;
  const uint16_t n = static_cast<uint16_t>(N);
  if (n < 70) return RunServiceCommand(Scene, n);
  if (n < 160) return RunActivityCommand(Scene, n);
  return RunEventCommand(Scene, n);
}

}  // namespace

}  // namespace npc_commands

void Tvr_SceneCtrl::RunNpcCommand() {
  if (FEffects.empty()) return PopPendingEffect();
  const int32_t n = FEffects.front()->Number;
  if (scene_triggers::InRestrictedIdRange() && !npc_commands::NpcGateAllowsRestricted(n)) return PopPendingEffect();
  if (scene_triggers::HasMerchantFigure() && npc_commands::NpcGateBarsMerchant(n)) return PopPendingEffect();
  switch (npc_commands::NpcGateRunFamily(*this, n)) {
    case npc_commands::TNpcCmd::NoRow:
    case npc_commands::TNpcCmd::Done:
      return PopPendingEffect();
    case npc_commands::TNpcCmd::Handled:
      return;
  }
}

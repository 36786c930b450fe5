#include "world/people/npc_services.h"

#include "windows/control/control_form.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

TNpcServices NpcServices;

bool IsOnCurrentEventMapGroup() {
  if (!vr_ControlForm || !vr_Mans || !vr_Mans->MyRole) return false;
  static constexpr int32_t kGroupMaps[4] = {3300, 1300, 2800, 8100};
  const uint8_t group = vr_ControlForm->FEventGroup;
  if (group < 1 || group > 4) return false;
  return MapGroupOf(vr_Mans->MyRole->NowMap) == MapGroupOf(kGroupMaps[group - 1]);
}

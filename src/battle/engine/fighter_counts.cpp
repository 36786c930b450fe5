// The ring of recent deaths, and the fixed place name of three scenario
// maps.
#include "battle/engine/qm_fight.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

void TQM_Fight::RecordRecentCell(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  const Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.Dead == 0) return;
  RecentDeathCells[RecentDeathNext] = CellPair{h.Row, h.Col};
  RecentDeathNext = RecentDeathNext >= 30 ? 0 : static_cast<uint8_t>(RecentDeathNext + 1);
}

void TQM_Fight::ShowFixedPlaceName() {
  if (BattleKind != 14 || (MapId != 645500 && MapId != 645600 && MapId != 819100) || !vr_ControlForm) return;
  // A second roster keeps the text saved by the first.
  if (SavedControlText.empty()) SavedControlText = vr_ControlForm->FMapName;
  // The scenario's place: the name of the scene its battle map lies in.
  std::string name;
  Tvr_SceneCtrl::GetMapName(static_cast<uint32_t>(MapId / 100), name);
  vr_ControlForm->SetMapName(name);
}

// The world map's marks (code 149): entries of six bytes (map id, x, y, each
// 16-bit), at most ten kept; a cut entry at the end is ignored.
#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/pages/pell_map_form.h"
#include "net/net_common_read.h"
#include "windows/items/keld_map_form.h"

void Tvr_StageCtrl::HandleMapMarks(const std::string& payload) {
  TPayloadReader reader(payload);
  constexpr size_t kEntryBytes = 6;
  const size_t count = std::min<size_t>(reader.EntriesLeft(kEntryBytes), TKeld_MapForm::kMaxMarks);
  if (!vr_KeldMapForm) return;
  TKeld_MapForm& map = *vr_KeldMapForm;
  for (size_t i = 0; i < count; ++i) {
    MapMark& mark = map.FMarks[i];
    mark.MapId = reader.UInt16();
    mark.X = reader.UInt16();
    mark.Y = reader.UInt16();
  }
  map.FMarkCount = static_cast<uint8_t>(count);
  if (vr_PellMapForm) vr_PellMapForm->UpdateMarks();
}

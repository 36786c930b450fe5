// The assistant's place tree: the stored places under their headings, and
// the move request of a double-clicked place, at most one per 3000 ms.
#include "base/data_root.h"
#include "base/file_log.h"
#include "data/plug_in_common.h"
#include "platform/text_format.h"
#include "tools/assistant/plug_in_data.h"
#include "tools/form3.h"

namespace {

constexpr uint32_t kPlaceMoveGapMs = 3000;

}  // namespace

// Does nothing without the shared place data. A file that fails to load or holds no records leaves
// the tree as it was, because only FillMoveTree clears it.
void TForm3::LoadMoveMap() {
  if (!vr_PlugInCommon) return;
  if (vr_PlugInCommon->LoadFromFile(DataRoot + "dat\\PlugIn_MoveMap.dat") && !vr_PlugInCommon->Records.empty())
    FillMoveTree();
}

// Tree row i is record i, headings included, so a row's ItemIndex can be used directly on Records.
// With headings at 0 and 3 and places at 1, 2 and 4, the parents are -1, 0, 0, -1, 3.
void TForm3::FillMoveTree() {
  platform::DeskControl& tree = (*this)[TreeView1];
  tree.Items.clear();
  tree.ItemParents.clear();
  int group = -1;
  std::vector<MoveMapRecord>& records = vr_PlugInCommon->Records;
  for (size_t i = 0; i < records.size(); ++i) {
    MoveMapRecord& r = records[i];
    r.Index = static_cast<int32_t>(i);
    // A place before the first heading stands at the top level.
    if (r.GroupFlag != 0) group = static_cast<int>(i);
    tree.Items.push_back(r.Name.str());
    tree.ItemParents.push_back(r.GroupFlag != 0 ? -1 : group);
  }
  tree.ItemIndex = -1;
}

void TForm3::TreeView1DblClick() {
  platform::DeskControl& tree = (*this)[TreeView1];
  if (!tree.Enabled || !vr_PlugInCommon) return;
  const int i = tree.ItemIndex;
  const std::vector<MoveMapRecord>& records = vr_PlugInCommon->Records;
  if (i < 0 || static_cast<size_t>(i) >= records.size() || static_cast<size_t>(i) >= tree.Items.size()) return;
  const MoveMapRecord& r = records[static_cast<size_t>(i)];
  if (r.GroupFlag != 0 || !FMoveTimer.IntervalPassed(kPlaceMoveGapMs)) return;
  // Started before the remaining checks, so a refused place uses up the 3000 ms slot too.
  FMoveTimer.Start();
  if (r.Index != i) return;
  // Stays off until TreeReenableTick sees the gap pass, also when the map is refused below.
  tree.Enabled = false;
  // The message holds 16 bits: 65535 fits, while 65536 would be cut to map 0 by the cast.
  if (r.MapId < 0 || r.MapId > 0xFFFF) {
    WriteErrorLog(vd::Format("place %d: map %d does not fit a move request", i, r.MapId));
    return;
  }
  SendPlugInMoveMap(i, static_cast<uint16_t>(r.MapId), r.X, r.Y);
}

void TForm3::TreeReenableTick() {
  platform::DeskControl& tree = (*this)[TreeView1];
  if (!tree.Enabled && FMoveTimer.IntervalPassed(kPlaceMoveGapMs)) tree.Enabled = true;
}

/*
 * Surrounds the NPC table with the globals it works against, all pointing at members of one
 * object. The constructor installs them and the destructor takes them away, so two such objects
 * must not overlap. Records and list entries are laid down first; the table is then loaded from
 * them and ticked.
 */
#include "support/npc_world.h"

#include "data/npc_table.h"
#include "world/own/role.h"

namespace vdtest {

NpcWorld::NpcWorld(const std::vector<std::pair<uint32_t, std::string>>& texts) : TriggerWorld(texts) {
  vr_NPCManager = &npcs;
  vr_CommandForm = &commandForm;
  vr_PlayerManager = &players;
  vr_RankUnion = &rankUnion;
  QM = &qm;
  vr_MapCtrl = &camera;
  // The id map outlives this object and Record rebuilds it, so a copy is kept for the destructor
  // to put back.
  savedIdMap_ = std::make_unique<std::array<uint16_t, 65536>>(NpcIdMap);
  pack->NpcCount = 0;
  scene.FSceneKind = 0;
}

NpcWorld::~NpcWorld() {
  // Emptied first, while the other globals still point at live members.
  npcs.Clear();
  vr_SceneHandle = nullptr;
  vr_MapCtrl = nullptr;
  QM = nullptr;
  vr_RankUnion = nullptr;
  vr_PlayerManager = nullptr;
  vr_CommandForm = nullptr;
  vr_NPCManager = nullptr;
  NpcIdMap = *savedIdMap_;
}

void NpcWorld::Record(uint16_t kind, uint16_t figure, uint8_t npcClass, int16_t goodEvil) {
  AddNpcRecord(kind, "rec");
  for (size_t s = 1; s <= NpcTopSlot; ++s) {
    // The slot is found again by kind, so recording a kind twice rewrites the values of both
    // records.
    if (NpcTable[s].NpcId != kind) continue;
    NpcTable[s].TalkValue = figure;
    NpcTable[s].Bytes79[3] = npcClass;
    NpcTable[s].Word83 = static_cast<uint16_t>(goodEvil);
  }
  BuildNpcIdMap();
}

void NpcWorld::Entry(const NpcEntrySpec& s) {
  // The count doubles as the index of the next free entry.
  NpcListEntry& e = pack->NpcList.at(static_cast<size_t>(pack->NpcCount));
  e = NpcListEntry{};
  e.Slot = s.number;
  e.RecordId = s.kind;
  e.Name = s.name;
  e.X = s.x;
  e.Y = s.y;
  e.Attr1 = s.dir;
  e.Attr2 = s.move;
  e.X2 = s.x2;
  e.Y2 = s.y2;
  e.Bytes1 = s.from;
  e.Bytes2 = s.to;
  e.Values[0] = s.textId;
  ++pack->NpcCount;
}

TVQ_SceneHandle& NpcWorld::UseScene(uint16_t rows, uint16_t cols) {
  sceneGrid_ = std::make_unique<TVQ_SceneHandle>();
  sceneGrid_->GridRows = rows;
  sceneGrid_->GridCols = cols;
  vr_SceneHandle = sceneGrid_.get();
  scene.FSceneKind = 1;
  return *sceneGrid_;
}

void NpcWorld::Block(int32_t x, int32_t y) {
  // Needs UseScene first. Rows are kGridSide cells apart whatever the scene's width: point (45,
  // 30) marks cell kGridSide + 2.
  sceneGrid_->WalkGrid[static_cast<size_t>(y / 20) * TVQ_SceneHandle::kGridSide + static_cast<size_t>(x / 20)] = 1;
}

void NpcWorld::OnMap(uint16_t map) {
  ownMan.NowMap = map;
  scene.FMapId = map;
}

void NpcWorld::GiveItem(uint16_t itemId) {
  Tvr_Role::TBag& bag = role.FBags[0];
  bag.Entries.at(static_cast<size_t>(bag.UsedLength++)).ItemId = itemId;
  // The bag's used length, its filled count and the role's total have to rise together.
  ++bag.FilledCount;
  ++role.FTotalFilled;
}

void NpcWorld::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    ui.Frame();
    npcs.TickAll();
  }
}

}  // namespace vdtest

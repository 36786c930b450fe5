/*
 * Builds the surroundings the scene trigger runner reads, lets tests fill them, and reads back
 * what ran. The constructor writes the text archive, makes the event pack over it, then the map
 * objects over the pack; teardown releases them in the opposite direction. NPCs and objects added
 * by a test are owned here, and scene effects may refer to them, so the effect queue is emptied
 * before they go. The NPC table is a shared global, which is saved at the start and restored at
 * the end.
 */
#include "support/trigger_world.h"

#include <algorithm>
#include <tuple>

#include "features/activities/skills/study_wugon.h"
#include "features/economy/shop/keld_store.h"
#include "support/archive_writer.h"
#include "support/text_table_writer.h"

namespace vdtest {

TriggerWorld::TriggerWorld(const std::vector<std::pair<uint32_t, std::string>>& texts) {
  TextTableWriter table;
  for (const auto& [id, text] : texts) table.Add(id, text);
  // The archive has to be on disk before the pack is made on the next line, because the pack takes
  // its texts from it.
  data.WriteFile("pic\\TextMrg.mrg", ArchiveWriter().Add("Text", table.Build()).Build());
  pack = std::make_unique<TKeld_EventPack>();
  Keld_Event = pack.get();
  LoadTestEvents();
  objects = std::make_unique<TKeld_objArray>(false);
  vr_TalkForm = &talk;
  ui.menus().RegisterForm(&talk);
  vr_KFManager = &kf;
  savedNpcs_ = NpcTable;
  savedTop_ = NpcTopSlot;
  // Top slot 0 makes the table count as empty although the old records are still in it;
  // AddNpcRecord pushes them further back.
  NpcTopSlot = 0;
  PlaceOwnMan(320, 240, 1000);
  scene.FMapId = 1000;
}

TriggerWorld::~TriggerWorld() {
  // What the runner made into globals goes with the world.
  delete vr_KeldStore;
  vr_KeldStore = nullptr;
  if (vr_StudyWugon) {
    ui.menus().UnregisterForm(vr_StudyWugon);
    delete vr_StudyWugon;
    vr_StudyWugon = nullptr;
  }
  // The queue's sources live here: the queue is emptied first.
  scene.ClearPendingEffects();
  NpcTable = savedNpcs_;
  NpcTopSlot = savedTop_;
  vr_KFManager = nullptr;
  // The talk window is a member, so it is only unregistered here and not deleted.
  ui.menus().UnregisterForm(&talk);
  vr_TalkForm = nullptr;
  objects.reset();
  Keld_Event = nullptr;
}

void TriggerWorld::LoadTestEvents() {
  pack->EventTable.Count = kTestEvents;
  pack->EffectTable.Count = kTestEvents;
  for (int32_t i = 0; i < kTestEvents; ++i) {
    TKeld_Event& e = pack->EventTable.Items[static_cast<size_t>(i)];
    e.Clear();
    // Event 5, for instance, holds just effect 5, whose Index is 5 too, so a queued effect tells
    // which event ran.
    e.Effects = {i};
    TKeld_Effect& f = pack->EffectTable.Items[static_cast<size_t>(i)];
    f.Clear();
    f.Kind = kTestEventKind;
    f.Index = i;
    f.Number = i;
  }
}

void TriggerWorld::ReopenArchives() {
  // The objects work over the pack, so they go before it and are made again only once Keld_Event
  // points at the new one. References obtained from War belong to the old pack and must not be
  // used afterwards.
  objects.reset();
  pack = std::make_unique<TKeld_EventPack>();
  Keld_Event = pack.get();
  objects = std::make_unique<TKeld_objArray>(false);
}

std::vector<std::pair<int32_t, TKeld_EventSource>> TriggerWorld::RanEvents() const {
  std::vector<std::pair<int32_t, TKeld_EventSource>> out;
  // FEffects and FEffectSources run in parallel: the same index gives an effect and its source.
  for (size_t i = 0; i < scene.FEffects.size(); ++i)
    if (scene.FEffects[i]->Kind == kTestEventKind)
      out.emplace_back(scene.FEffects[i]->EventIndex, scene.FEffectSources[i]);
  return out;
}

Tvr_NPC& TriggerWorld::AddNpc(uint16_t kind, int16_t number, const std::string& name) {
  auto npc = std::make_unique<Tvr_NPC>();
  npc->FKind = kind;
  npc->FNumber = number;
  npc->FName = name;
  // The vector holds pointers, so the returned reference stays valid when later additions make it
  // grow.
  npcs_.push_back(std::move(npc));
  return *npcs_.back();
}

TKeld_Object& TriggerWorld::AddObject(int32_t slot, uint8_t objType, const std::string& name) {
  auto object = std::make_unique<TKeld_Object>();
  object->Slot = slot;
  object->objType = objType;
  object->Name = name;
  objects_.push_back(std::move(object));
  return *objects_.back();
}

void TriggerWorld::AddNpcRecord(uint16_t id, const std::string& name,
                                const std::vector<std::tuple<int, uint16_t, uint16_t>>& teaching) {
  // Records stay sorted by id for the table's search.
  NpcRecord r;
  r.NpcId = id;
  r.Name.assign(name);
  // The skill id fills the low 16 bits and the level the high 16: skill 5 at level 2 gives
  // 0x00020005.
  for (const auto& [slot, skill, level] : teaching)
    r.Dwords123.at(static_cast<size_t>(slot)) = static_cast<int32_t>(uint32_t{skill} | uint32_t{level} << 16);
  // Records start at slot 1. With ids 10 and 30 present, id 20 stops at slot 2 and 30 moves to
  // slot 3; an equal id goes in front of the existing one.
  size_t at = 1;
  while (at <= NpcTopSlot && NpcTable[at].NpcId < id) ++at;
  NpcTable.insert(NpcTable.begin() + static_cast<std::ptrdiff_t>(at), r);
  // Dropping the last entry keeps the table at its fixed length after the insertion.
  NpcTable.pop_back();
  ++NpcTopSlot;
}

void TriggerWorld::AddArt(int32_t id, const std::string& name) {
  TKFNameRecord art;
  art.SkillId = id;
  art.Name.assign(name);
  kf.FSkillNames.push_back(art);
}

TKeld_War& TriggerWorld::War(int32_t Number) {
  // The count only grows: War(20) raises 16 to 21, while War(3) leaves it alone and shares its
  // entry with test effect 3.
  if (pack->EffectTable.Count <= Number) pack->EffectTable.Count = Number + 1;
  TKeld_Effect& e = pack->EffectTable.Items[static_cast<size_t>(Number)];
  e.Index = Number;
  return e.War;
}

void TriggerWorld::SetOwn(int32_t id, uint8_t figure, OwnTeam team, int32_t followers) {
  // The old team is disbanded while the own man still has the id it was made with.
  DisbandOwnTeam();
  team_.reset();
  ownMan.FId = id;
  ownPlayer.FFigureCode = figure;
  if (team == OwnTeam::None) return;
  // Counted after the disbanding, so only notices from making the new team are cut off below.
  const size_t shown = noteForm.FNotices.size();
  if (team == OwnTeam::Leads) {
    SeatOwnMan(id).NowMap = ownMan.NowMap;
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= followers; ++i) {
      ids.push_back(kTeamLeaderId + i);
      // Men added by an earlier call are still on the map, so only missing ones are added. Two
      // followers get ids 6402 and 6403.
      if (men.IndexOfId(ids.back()) < 0) men.AddMan(ids.back());
    }
    team_ = std::make_unique<ScopedTravellingGroup>(id, ids);
  } else {
    team_ = std::make_unique<ScopedTravellingGroup>(kTeamLeaderId, std::vector<int32_t>{id});
  }
  // "你已经加入队伍" and the like belong to the making, not to the test.
  noteForm.FNotices.resize(std::min(noteForm.FNotices.size(), shown));
}

void TriggerWorld::DisbandOwnTeam() {
  if (team_) team_->Disband();
}

std::vector<std::string> TriggerWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

}  // namespace vdtest

/*
 * Builds a small map world in which creatures roam and chase the own man. The constructor points
 * the globals at this object's members and starts with an empty creature list; Creature fills that
 * list as map data would, while AddAt skips it and puts a creature straight into the table. Tick
 * then advances the clock and the creatures together, and CreatureRequests collects what they
 * sent.
 */
#include "support/creature_world.h"

#include "support/outdoor_map_writer.h"
#include "support/payload_builder.h"

namespace vdtest {

std::string Request130(int16_t number) {
  // The number travels as its 16-bit pattern, so -1 becomes the word 0xFFFF.
  return std::string(1, char(130)) + PayloadBuilder().Word(static_cast<uint16_t>(number)).Bytes();
}

std::string Request131(int16_t number) {
  return std::string(1, char(131)) + PayloadBuilder().Word(static_cast<uint16_t>(number)).Bytes();
}

CreatureWorld::CreatureWorld() {
  vr_HunterManager = &hunters;
  tilePath.SetGridSize(51, 39);
  tilePath.SetPathCapacity(360);
  scenePath.SetGridSize(41, 31);
  scenePath.SetPathCapacity(288);
  vr_HunterPathTile = &tilePath;
  vr_HunterPathScene = &scenePath;
  vr_BoatManager = &boats;
  vr_HighLevelSkill = &skill;
  pack->HunterCount = 0;
  own_ = men.ManAt(men.AddMan(500));
  own_->FPlayer = &ownPlayer;
  own_->NowMap = 1000;
  men.MyRole = own_;
  role.SetMyId(500);
  PlaceOwn(320, 240);
}

void CreatureWorld::PlaceOwn(int32_t x, int32_t y) {
  own_->SetX(x);
  own_->SetY(y);
}

CreatureWorld::~CreatureWorld() {
  // The creatures go first, while the path finders, ships and own man are still installed in their
  // globals.
  hunters.Clear();
  men.MyRole = &ownMan;
  vr_KeldDraw = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_BoatManager = nullptr;
  vr_HunterPathScene = nullptr;
  vr_HunterPathTile = nullptr;
  vr_HunterManager = nullptr;
}

void CreatureWorld::Creature(const CreatureEntrySpec& s) {
  // The count doubles as the index of the next free entry, so it grows after the entry is filled.
  HunterListEntry& e = pack->HunterList.at(static_cast<size_t>(pack->HunterCount));
  e = HunterListEntry{};
  e.Slot = s.object;
  e.RecordId = s.kind;
  e.Name = s.name;
  e.X = s.x;
  e.Y = s.y;
  e.Attr1 = s.dir;
  e.Bytes1 = s.from;
  e.Bytes2 = s.to;
  ++pack->HunterCount;
}

Tvr_Hunter& CreatureWorld::AddAt(int32_t x, int32_t y, uint16_t kind, int16_t number, int16_t object, int32_t rest) {
  Tvr_Hunter& h = *hunters.HunterAt(hunters.AddHunter(number, object, kind));
  // With current, leg, target and home positions equal, the creature has no distance left to walk.
  h.FX = h.FLegX = h.FTargetX = h.FHomeX = x;
  h.FY = h.FLegY = h.FTargetY = h.FHomeY = y;
  h.FShowFrom[3] = 255;
  h.FRestTime = rest;
  h.Halt();
  return h;
}

TKeld_Draw& CreatureWorld::UseTileMap(uint16_t width, uint16_t height, const std::vector<std::pair<int, int>>& blocks) {
  OutdoorMapBuilder map(width, height);
  for (const auto& [cx, cy] : blocks) map.Block(cx, cy);
  // The files have to be written before LoadMap reads them; the name 1000 matches the own man's
  // NowMap.
  OutdoorFiles().Map("1000", map).WriteTo(data);
  // A second call destroys the previous drawer, so references returned earlier end here.
  tileMap_ = std::make_unique<TKeld_Draw>();
  tileMap_->LoadMap("1000");
  vr_KeldDraw = tileMap_.get();
  scene.FSceneKind = 0;
  return *tileMap_;
}

void CreatureWorld::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The frame runs first, so the creatures tick on the new time; with 20 ms frames Tick(60)
    // covers 1200 ms.
    ui.Frame();
    hunters.TickAll();
  }
}

std::vector<std::string> CreatureWorld::CreatureRequests() {
  std::vector<std::string> out;
  for (std::string& r : Take())
    if (!r.empty() && (static_cast<uint8_t>(r[0]) == 130 || static_cast<uint8_t>(r[0]) == 131)) out.push_back(r);
  return out;
}

}  // namespace vdtest

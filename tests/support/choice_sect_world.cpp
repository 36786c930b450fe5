/*
 * Extends the list-window world with the martial-arts database, child routes and, when a test asks
 * for them, a group, a map drawer and its data folder. The helpers write straight into the tables
 * and records of the world instead of sending messages. The parts made on demand are held by
 * owning pointers, and the destructor detaches the globals and raw pointers that refer to them.
 */
#include "support/choice_sect_world.h"

#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "features/professions/gun_bullet_loaded.h"
#include "features/professions/learn_restriction.h"
#include "features/professions/save_stuff_form.h"
#include "features/professions/wu_gon_train.h"
#include "support/outdoor_map_writer.h"
#include "support/own_player.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace vdtest {

namespace {
// Does nothing for a window that was never opened. Otherwise the window leaves the manager before
// it is deleted, and the global is cleared.
template <class T>
void FreeWindow(UiDriver& ui, T*& global) {
  if (!global) return;
  T* w = global;
  ui.menus().UnregisterForm(w);
  delete w;
  global = nullptr;
}
}  // namespace

ChoiceSectWorld::ChoiceSectWorld() {
  vr_KFManager = &kf;
  routes = std::make_unique<TChild_Route>(std::string(), std::string());
  vr_ChildRoute = routes.get();
  world.role.FMyId = world.ownMan.FId;
  world.ownMan.FPlayer = &world.ownPlayer;
}

ChoiceSectWorld::~ChoiceSectWorld() {
  if (group) {
    // The own man only points at the group, so the pointer is cleared before the group is freed.
    world.ownMan.FGroup = nullptr;
    group.reset();
  }
  FreeWindow(ui, vr_WuGonTrain);
  FreeWindow(ui, vr_LearnRestriction);
  FreeWindow(ui, vr_SaveStuffForm);
  FreeWindow(ui, vr_GunBulletLoaded);
  FreeWindow(ui, vr_ChildMenu);
  FreeWindow(ui, vr_DeleteRoleForm);
  vr_ChildRoute = nullptr;
  // The global is cleared only when MapDrawer() installed it here. The drawer goes before the
  // folder that holds its files.
  if (mapDraw) vr_KeldDraw = nullptr;
  mapDraw.reset();
  dataDir.reset();
  vr_KFManager = nullptr;
  // The hover pointer may still refer to a man of this world.
  if (MenuHandler) MenuHandler->FHoverObject = nullptr;
}

Tvr_Man& ChoiceSectWorld::AddOtherMan(int32_t id, uint16_t sect, uint8_t face, int32_t x, int32_t y) {
  // A man or player with this id is reused, so a second call updates sect, face and position
  // instead of adding a duplicate.
  int32_t slot = world.men.IndexOfId(id);
  if (slot < 0) slot = world.men.AddMan(id);
  Tvr_Man& man = *world.men.ManAt(slot);
  Tvr_Player* known = players.PlayerOfId(id);
  Tvr_Player& player = known ? *known : AddKnownPlayer(players, id, "p" + std::to_string(id));
  player.SetName("p" + std::to_string(id));
  player.FSchoolId = sect;
  player.FFaceCode = face;
  man.FPlayer = &player;
  man.NowMap = world.ownMan.NowMap;
  man.SetX(x);
  man.SetY(y);
  return man;
}

void ChoiceSectWorld::HoverOn(const Tvr_Man* man) {
  ui.menus().FHoverObject = const_cast<Tvr_Man*>(man);
}

void ChoiceSectWorld::SetOwnSect(uint16_t sect) {
  world.ownPlayer.FSchoolId = sect;
}

void ChoiceSectWorld::FillApprentices(int count, int32_t base) {
  for (int n = 1; n <= count && n <= Tvr_Role::kApprentices; ++n) {
    // FillApprentices(2) stores 9001 and 9002 in places 0 and 1; a count above kApprentices is cut
    // off.
    world.role.FApprentices[static_cast<size_t>(n - 1)] = base + n;
    world.role.FApprenticeNames[static_cast<size_t>(n - 1)] = "appr" + std::to_string(n);
  }
}

void ChoiceSectWorld::FillTeachTable(int count, const std::vector<uint16_t>& ids) {
  Rtolv_TeachTable& t = kf.FTeachTable;
  t.Loaded = 1;
  for (int n = 0; n < count && n < Rtolv_TeachTable::kEntries; ++n) {
    Rtolv_TeachEntry& e = t.Entries[static_cast<size_t>(n)];
    // Ids repeat in turn: five entries from {10, 20} get 10, 20, 10, 20, 10. An empty list gives
    // id 0 and avoids a division by zero.
    e.Id = ids.empty() ? 0 : ids[static_cast<size_t>(n) % ids.size()];
    e.Level = 100;
    e.Name = "art" + std::to_string(n + 1);
  }
  t.Count = static_cast<uint8_t>(count);
}

TMarn_ChildMan& ChoiceSectWorld::OwnChildAlong(uint8_t state) {
  // The child's id is derived from the own man's id by a fixed offset.
  const int32_t slot = children.AddChild(world.ownMan.FId + TMarn_ChildManager::kChildIdOffset);
  TMarn_ChildMan& child = *children.ChildAt(slot);
  child.FState = state;
  children.FOwnChild = &child;
  return child;
}

void ChoiceSectWorld::OwnGroup(const std::vector<Tvr_Man*>& members) {
  // A second call frees the former group; the own man is pointed at the new one below. The members
  // are not owned by the group.
  group = std::make_unique<Tvr_Group>();
  for (Tvr_Man* m : members) {
    group->FMembers[static_cast<size_t>(group->FCount)] = m;
    ++group->FCount;
  }
  world.ownMan.FGroup = group.get();
}

void ChoiceSectWorld::CarryInBag3(uint16_t itemId, int count) {
  auto& entries = world.role.FBags[2].Entries;
  for (BagEntry& e : entries) {
    if (count == 0) break;
    // Only free entries are taken, and what does not fit is dropped. Just the item id is written;
    // the bag's counters stay unchanged.
    if (e.ItemId != 0) continue;
    e.ItemId = itemId;
    --count;
  }
}

TempDir& ChoiceSectWorld::DataDir() {
  if (!dataDir) dataDir = std::make_unique<TempDir>();
  return *dataDir;
}

TKeld_Draw& ChoiceSectWorld::MapDrawer() {
  if (!mapDraw) {
    // The map files must exist before LoadMap reads them, so they are written first. Later calls
    // return the same drawer.
    OutdoorFiles().Map("1000", OutdoorMapBuilder(8, 8)).WriteTo(DataDir());
    mapDraw = std::make_unique<TKeld_Draw>();
    mapDraw->LoadMap("1000");
    vr_KeldDraw = mapDraw.get();
  }
  return *mapDraw;
}

void ChoiceSectWorld::AddItem(uint16_t itemId, uint8_t kind, uint8_t weight, uint8_t equipSlot) {
  // The new item goes one past the top slot: with the top at 40 it takes 41, which becomes the
  // top.
  const uint16_t slot = ++ItemTopSlot;
  ItemTable[slot].ItemId = itemId;
  ItemTable[slot].Kind = kind;
  ItemTable[slot].Weight = weight;
  ItemTable[slot].EquipSlotKind = equipSlot;
  ItemTable[slot].Name.assign("item" + std::to_string(itemId));
  // The id map is rebuilt last so that it covers the new item.
  BuildItemIdMap();
}

}  // namespace vdtest

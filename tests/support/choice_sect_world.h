#pragma once
// The list windows' world with what the sect, children, master and
// advanced-profession choices read beside it: the martial-arts database (its
// teaching table), the outdoor map drawer, the children's routes, the own
// child and the other people under the mouse. Windows the choices create
// (teaching, conditions, porter, bullets, child window, the protected
// confirmation) are freed at the end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/kf_manager.h"
#include "support/list_window_world.h"
#include "support/temp_dir.h"
#include "world/own/child_route.h"
#include "world/people/group.h"
#include "world/scene/keld_draw.h"

namespace vdtest {

class ChoiceSectWorld : public ListWindowWorld {
 public:
  ChoiceSectWorld();
  ~ChoiceSectWorld();

  // A man of the man table (with a known player record of that sect and
  // face code) at a map point.
  Tvr_Man& AddOtherMan(int32_t id, uint16_t sect = 0, uint8_t face = 0, int32_t x = 0, int32_t y = 0);
  // The mouse rests on the man (nullptr: on empty ground).
  void HoverOn(const Tvr_Man* man);
  // The own man's sect.
  void SetOwnSect(uint16_t sect);
  // Apprentices 1..count: ids base + n, names "appr<n>".
  void FillApprentices(int count, int32_t base = 9000);
  // Teaching entries 0..count-1: art ids from ids (cycled), names "art<n>"; the table is loaded.
  void FillTeachTable(int count, const std::vector<uint16_t>& ids);
  // The own child follows the own man (a child in the table, state given).
  TMarn_ChildMan& OwnChildAlong(uint8_t state = 0);
  // The own man travels in a group whose members are these men.
  void OwnGroup(const std::vector<Tvr_Man*>& members);
  // Third-bag entries of an item.
  void CarryInBag3(uint16_t itemId, int count);
  // One more item of the table, named "item<id>", with its weight and
  // equipment slot.
  void AddItem(uint16_t itemId, uint8_t kind = 1, uint8_t weight = 0, uint8_t equipSlot = 0);

  // The outdoor map drawer on a small map 1000 written into the data folder
  // (made on first use; vr_KeldDraw).
  TKeld_Draw& MapDrawer();
  // The data folder of the drawer's files; other files may be added to it.
  TempDir& DataDir();

  TVQ_KFManager kf;
  std::unique_ptr<TempDir> dataDir;
  std::unique_ptr<TKeld_Draw> mapDraw;
  std::unique_ptr<TChild_Route> routes;
  std::unique_ptr<Tvr_Group> group;
  std::vector<std::unique_ptr<Tvr_Player>> playerRecords;
};

}  // namespace vdtest

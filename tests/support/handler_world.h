#pragma once
// The world the men, item, chat, session-end and world-ready handlers reach,
// for table tests over the real handlers: the walk world (people, own
// character, scene, stage controller with its transport, request builder)
// plus the ground items, remains, per-character settings, both message logs,
// the advanced professions and the kid table, each installed in its global
// and removed at the end; and a small item table of given kinds.
//
//   vdtest::HandlerWorld w;
//   w.PlaceOwn(500, 100, 100);
//   w.Send(6, vdtest::MenWalkPayload({{77, 300, 200, 340, 220}}));
//   auto sent = w.Requests();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "features/professions/high_level_skill.h"
#include "support/walk_world.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "world/own/kid_manager.h"
#include "world/people/body_manager.h"
#include "world/people/gd_item_manager.h"

namespace vdtest {

class HandlerWorld : public WalkWorld {
 public:
  HandlerWorld();
  ~HandlerWorld();

  // Runs one server message through the dispatcher as the frame does; false
  // when it ended in an exception (the guard's range error).
  bool Send(uint8_t code, const std::string& payload);
  // Items of the item table with their kind bytes; every other id unknown.
  void UseItems(const std::vector<std::pair<uint16_t, uint8_t>>& kinds);
  // A known player (not on the map).
  Tvr_Player& AddPlayer(int32_t id, const std::string& name);
  // The message log's whole messages and the second log's lines, oldest first.
  std::vector<std::string> LogLines() const;
  std::vector<std::string> Log2Lines() const;

  Tvr_GdItemManager ground;
  Tvr_BodyManager bodies;
  Tvr_GameSet gameSet;
  Tvr_NoteForm noteForm;
  Tvr_NoteForm2 noteForm2;
  Ttolv_HighLevelSkill professions;
  TMarn_KidManager kids;
};

}  // namespace vdtest

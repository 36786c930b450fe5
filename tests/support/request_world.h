#pragma once
// The in-game surroundings of the request builder for tests: a stage
// controller with its transport, the request builder, the own man (slot 0)
// and own character, the scene controller, the control bar and the message
// log, each installed in its global and removed again at the end; the
// game's answers to the builder (BindRequestWorld) and the message log's
// receivers (InstallGameMessageSink) are installed as the shell does. Queued
// requests are read straight from the transport's queues.
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

class RequestWorld {
 public:
  // seed: the random source's seed for the serial steps.
  explicit RequestWorld(uint32_t seed = 1);
  ~RequestWorld();
  RequestWorld(const RequestWorld&) = delete;
  RequestWorld& operator=(const RequestWorld&) = delete;

  // Every queued request, the priority queue's before the normal queue's, in
  // queue order; both queues are emptied.
  std::vector<std::string> Take();
  // Puts the own man at a position (and map): ownMan, and the seated own man
  // where SeatOwnMan seated him.
  void PlaceOwnMan(int32_t x, int32_t y, uint16_t map = 1000);
  // Adds an item link (item id, value, byte) to the chat line.
  void AddChatLink(uint16_t itemId, uint16_t value, uint8_t byte);
  // Seats the own man in the man table as a change of map does (his
  // character's id Id, at ownMan's position and map), so that messages naming his id
  // find him; from then on the own man is men.MyRole (returned), not ownMan.
  Tvr_Man& SeatOwnMan(int32_t Id);

  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
  // The own man's player record (his names, school and figure live there).
  Tvr_Player ownPlayer;
  Tvr_Man ownMan;
  Tvr_ManManager men;
  Tvr_Role role;
  Tvr_SceneCtrl scene;
  Tvr_ControlForm controlBar;
  Tvr_NoteForm noteForm;
};

}  // namespace vdtest

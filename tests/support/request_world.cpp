/*
 * Holds the objects the request builder works with as members and points the game's globals at
 * them for as long as the world lives. A test calls the sender, whose requests collect in the two
 * transport queues until Take drains them. The own man starts as ownMan; SeatOwnMan replaces him
 * with a man of the table.
 */
#include "support/request_world.h"

#include "app/game_message_sink.h"
#include "app/request_world_binding.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/random.h"
#include "support/payload_builder.h"

namespace vdtest {

RequestWorld::RequestWorld(uint32_t seed) {
  vd::Rng().Seed(seed);
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  ownMan.FPlayer = &ownPlayer;
  men.MyRole = &ownMan;
  vr_Mans = &men;
  vr_Role1 = &role;
  vr_SceneCtrl = &scene;
  vr_ControlForm = &controlBar;
  vr_NoteForm = &noteForm;
  // The game's answers to the builder and the message log's receivers, as the
  // shell installs them.
  BindRequestWorld();
  InstallGameMessageSink();
}

RequestWorld::~RequestWorld() {
  // The members are destroyed after this body, so the globals are cleared while their objects
  // still exist.
  vr_MsgSender = nullptr;
  vr_Mans = nullptr;
  vr_Role1 = nullptr;
  vr_SceneCtrl = nullptr;
  vr_ControlForm = nullptr;
  vr_NoteForm = nullptr;
  QMFight = nullptr;
  // The stage controller clears vr_StageCtrl and vr_Commute itself.
}

std::vector<std::string> RequestWorld::Take() {
  Tvr_Commute& c = stage.Commute();
  std::vector<std::string> out(c.FPriorityQueue.begin(), c.FPriorityQueue.end());
  out.insert(out.end(), c.FNormalQueue.begin(), c.FNormalQueue.end());
  c.FPriorityQueue.clear();
  c.FNormalQueue.clear();
  return out;
}

void RequestWorld::PlaceOwnMan(int32_t x, int32_t y, uint16_t map) {
  // A seated own man is placed with ownMan.
  for (Tvr_Man* own : {&ownMan, men.MyRole}) {
    // Before SeatOwnMan both pointers are ownMan, which is then merely set twice to the same
    // values.
    if (!own) continue;
    own->SetX(x);
    own->SetY(y);
    own->NowMap = map;
  }
}

Tvr_Man& RequestWorld::SeatOwnMan(int32_t Id) {
  role.FMyId = Id;
  men.RestoreMyRole(static_cast<uint16_t>(ownMan.FX), static_cast<uint16_t>(ownMan.FY));
  men.MyRole->SetMapId(ownMan.NowMap);
  // The seated man shares the ownPlayer record with ownMan, so what a test sets there holds for
  // both.
  men.MyRole->FPlayer = &ownPlayer;
  return *men.MyRole;
}

void RequestWorld::AddChatLink(uint16_t itemId, uint16_t value, uint8_t byte) {
  Tvr_Editor& e = controlBar.ChatEdit;
  // LinkCount is the index of the next free link, so it is raised only after the entry is filled.
  e.Links[e.LinkCount].Raw = PayloadBuilder().Word(itemId).Word(value).Byte(byte);
  ++e.LinkCount;
}

}  // namespace vdtest

#pragma once
// The game around the scene trigger runner for tests: the request world (own
// man, own character, scene controller, message log, request builder), the
// window manager and cursor with a 20 ms clock, a fresh data folder with the
// text tables, the event pack (Keld_Event), the talk window (registered with
// the window manager), the martial-art names and NPC-table records, each
// installed in its global and removed (or freed, for what the runner makes)
// at the end.
//
//   vdtest::TriggerWorld w({{12, GBK("你好")}});
//   w.scene.AddPendingEffect(&w.AddNpc(39010, 3, GBK("老师"))).Kind = 15;
//   w.scene.RunEffect();
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "support/party_messages.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "windows/items/talk_form.h"
#include "world/people/npc.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"

namespace vdtest {

class TriggerWorld : public RequestWorld {
 public:
  // The texts go into "Text" of pic\TextMrg.mrg (scrambled, gzip-packed), the
  // event pack is made over them.
  explicit TriggerWorld(const std::vector<std::pair<uint32_t, std::string>>& texts = {});
  ~TriggerWorld();

  // An NPC of the map (it lives as long as the world).
  Tvr_NPC& AddNpc(uint16_t kind, int16_t number, const std::string& name);
  // A map object (it lives as long as the world).
  TKeld_Object& AddObject(int32_t slot, uint8_t objType, const std::string& name);
  // An NPC-table record: id, name and teaching slots (slot, skill id, level).
  void AddNpcRecord(uint16_t id, const std::string& name,
                    const std::vector<std::tuple<int, uint16_t, uint16_t>>& teaching = {});
  // A martial art the names table knows.
  void AddArt(int32_t id, const std::string& name);
  // War effect Number of the pack's effect table (the table grows to hold it).
  TKeld_War& War(int32_t Number);
  // How the own man stands to a travelling group.
  enum class OwnTeam {
    None,    // in none
    Leads,   // at the head of one of his own, without members
    Member,  // a member of the group of kTeamLeaderId, a man on the map
  };
  static constexpr int32_t kTeamLeaderId = 6401;
  // The own man's id, figure code and team; a leader's group gets `followers`
  // men of the map (ids kTeamLeaderId + 1 ...). The team is made by the
  // party messages (42, 47/1) as the server makes it, their notices dropped;
  // a leader is seated in the man table first (from then on the own man is
  // men.MyRole, not ownMan), as the group finds its leader there. A team made
  // before is disbanded first.
  void SetOwn(int32_t id, uint8_t figure = 0, OwnTeam team = OwnTeam::None, int32_t followers = 0);
  // Code 43 for the own man's team: the group goes, a member keeps its id.
  void DisbandOwnTeam();

  // The notices shown (texts), in order.
  std::vector<std::string> Notices() const;

  // The pack starts with events 0..kTestEvents-1 loaded, each enabled, without
  // conditions and with one effect of its own number: kind kTestEventKind
  // (one that does nothing), Number the event. A follow-up event that runs
  // thus leaves its mark in the queue.
  static constexpr int32_t kTestEvents = 16;
  static constexpr uint8_t kTestEventKind = 37;
  void LoadTestEvents();
  // A fresh pack and object array over the archives written since (an open
  // archive is never read again); the test events are not loaded.
  void ReopenArchives();
  // The test events queued so far: (event number, source), in queue order.
  std::vector<std::pair<int32_t, TKeld_EventSource>> RanEvents() const;

  UiDriver ui;
  TempDir data;
  std::unique_ptr<TKeld_EventPack> pack;
  // The map objects, over the pack in Keld_Event (Keld_ObjArray).
  std::unique_ptr<TKeld_objArray> objects;
  Tvr_TalkForm talk;
  TVQ_KFManager kf;

 private:
  std::unique_ptr<ScopedTravellingGroup> team_;
  std::vector<std::unique_ptr<Tvr_NPC>> npcs_;
  std::vector<std::unique_ptr<TKeld_Object>> objects_;
  std::vector<NpcRecord> savedNpcs_;
  uint16_t savedTop_ = 0;
};

}  // namespace vdtest

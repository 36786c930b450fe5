// The map-change trigger (scene effect kind 3): one row per move and per
// refusal, each in a fresh world with the effect at the head of the queue.
// A row gives the notices and the requests (byte-exact) it expects; every
// row is done at once (the effect dropped, the runner free).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/log_capture.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/scene_change_requests.h"
#include "support/trigger_family_world.h"
#include "support/walk_world.h"
#include "ui/now_time.h"
#include "world/people/group.h"
#include "world/people/horse.h"
#include "world/scene/weather_manager.h"

using vdtest::TriggerFamilyWorld;
using OwnTeam = vdtest::TriggerWorld::OwnTeam;

namespace map_change_trigger_test {

// Own id that the fixtures here hand to SetOwn; the rows that need a team call SetOwn again with
// the same id, so that just the team differs.
constexpr int32_t kOwnId = 5000;

using Requests = std::function<std::vector<std::string>(TriggerFamilyWorld&)>;

// Takes ints because request codes such as 159 do not fit a signed char, and a braced std::string
// would refuse them as narrowing. Zeros are kept too, since the bytes are pushed one by one and
// the length is not found by a terminator.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string r;
  for (int b : bytes) r.push_back(static_cast<char>(b));
  return r;
}

// Stands directly before kStop in the rows that ask the server for a change. The rows that place
// the man on his current map expect 18, 3 instead.
const std::string kBusy = Bytes({36, 5, 2});

// An empty expectation is still compared with what the world sent, so a row with None() fails as
// soon as a single request goes out.
Requests None() {
  return [](TriggerFamilyWorld&) { return std::vector<std::string>{}; };
}
// Stands for the report of the own man stopping where he stood (320, 240).
const std::string kStop = "<stop>";
// Plain requests, then the one serial-bearing request (when given).
Requests Sent(std::vector<std::string> before, std::function<vdtest::RequestPattern()> serialRequest = {},
              std::vector<std::string> after = {}) {
  // Captures by copy, because the row keeps this function long after the arguments of Sent are
  // gone. The work waits until the world has run: the serial and the facing direction are not
  // known while the table is being built.
  return [=](TriggerFamilyWorld& w) {
    std::vector<std::string> v = before;
    // Called after RunEffect, so GetSerial gives the serial the sender has reached by then.
    // Building the pattern before the effect ran would use the base serial instead.
    if (serialRequest) v.push_back(serialRequest().Build(w.sender.GetSerial()));
    v.insert(v.end(), after.begin(), after.end());
    // The placeholder is swapped last, wherever it stands in the list. It needs the own man's
    // direction in this row's world, which a constant could not hold.
    for (std::string& r : v)
      if (r == kStop) r = vdtest::StandAtRequest(320, 240, w.ownMan.FDir);
    return v;
  };
}

// One case of the table. An empty setUp or check is skipped, while requests has to be callable
// because RunRows calls it without a test.
struct Row {
  std::string name;
  uint16_t ownMap;  // the own man's map, also the scene's
  // The target is given in cells, while the requests carry pixels at the middle of the cell. With
  // tiles of 48, cell (10, 5) becomes 10 * 48 + 24 = 504 and 5 * 48 + 24 = 264; with scene cells
  // of 20 it becomes 210 and 110. The map is 32 bits wide so that a row can pass 3000 + 65536.
  int32_t map, x, y;
  uint8_t dir;
  std::function<void(TriggerFamilyWorld&)> setUp;
  std::vector<std::string> notices;
  // Run against the world after the effect, which is how it can read the sender's serial and the
  // own man's direction.
  Requests requests;
  std::function<void(TriggerFamilyWorld&)> check = nullptr;
};

// Runs every row in the same order: a common starting state, the effect, the row's own setUp, one
// RunEffect, then the comparisons. The starting values are chosen so that a change to them can be
// seen afterwards.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new world per row, so that a change asked, a notice shown or a war announced in one row
    // cannot decide the next one.
    TriggerFamilyWorld w;
    w.SetOwn(kOwnId);
    w.PlaceOwnMan(320, 240, r.ownMap);
    w.scene.FMapId = r.ownMap;
    // Not zero on purpose: Asked expects the accepted change to set it to 0, and the team member
    // row expects the 3 to survive a refusal.
    w.stage.ResumeRecord.FResumeKind = 3;
    // Stands for a route still being walked. PlacedAt expects -1 afterwards, which would prove
    // nothing if the index started there.
    w.men.FLegIndex = 5;
    w.sender.SetSerial(vdtest::kRowBaseSerial);
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 3;
    e.MapId = r.map;
    e.X = r.x;
    e.Y = r.y;
    e.Direction = r.dir;
    // Runs after the common state and the effect are in place, so a row can override either, for
    // example by calling SetOwn again with a team or by setting FChangeAsked.
    if (r.setUp) r.setUp(w);
    w.scene.RunEffect();
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(w.Take(), r.requests(w));
    // Checked for refused moves as well as accepted ones: an effect left in the queue, or a runner
    // still marked as running, would hold up the effects behind it.
    EXPECT_EQ(w.scene.FEffectCount, 0);
    EXPECT_EQ(w.scene.FEffectRunning, 0);
    if (r.check) r.check(w);
  }
}

// The own man placed at (x, y) facing dir, the camera on him, no route left to walk on.
std::function<void(TriggerFamilyWorld&)> PlacedAt(int32_t x, int32_t y, uint8_t dir) {
  return [=](TriggerFamilyWorld& w) {
    EXPECT_EQ(w.ownMan.GetX(), x);
    EXPECT_EQ(w.ownMan.GetY(), y);
    EXPECT_EQ(w.ownMan.FDir, dir);
    // The expected centre comes from CenterOn on a fresh control, so the check follows whatever
    // that method does with the position and needs no formula of its own.
    Tvr_MapCtrl probe;
    probe.CenterOn(x, y);
    EXPECT_EQ(w.camera.FCenterX, probe.FCenterX);
    EXPECT_EQ(w.camera.FCenterY, probe.FCenterY);
    EXPECT_EQ(w.men.FLegIndex, -1);
    // Moving within the current map is settled in the client, so no answer from the server is
    // awaited.
    EXPECT_EQ(w.scene.FChangeAsked, 0);
  };
}

// The change asked of the server and kept for its repetition.
std::function<void(TriggerFamilyWorld&)> Asked(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  // The arguments are the converted pixels, not the cells of the row: the row for map 9004 gives
  // cell (10, 5) and expects 504 and 264 here.
  return [=](TriggerFamilyWorld& w) {
    EXPECT_EQ(w.scene.FChangeAsked, 1);
    EXPECT_EQ(w.scene.FAskMap, map);
    EXPECT_EQ(w.scene.FAskX, x);
    EXPECT_EQ(w.scene.FAskY, y);
    EXPECT_EQ(w.scene.FAskDir, dir);
    // Compared with the current tick directly, which works because no frame is run between
    // RunEffect and this check.
    EXPECT_EQ(w.scene.FAskTime, vr_NowTime);
    EXPECT_EQ(w.stage.ResumeRecord.FResumeKind, 0) << "the saved activity is forgotten";
  };
}

// For refusals that start with no change pending. The man must still stand at 320, 240, where
// RunRows put him. The row that begins with FChangeAsked at 1 cannot use it and looks at FAskMap
// instead.
void NothingAsked(TriggerFamilyWorld& w) {
  EXPECT_EQ(w.scene.FChangeAsked, 0);
  EXPECT_EQ(w.ownMan.GetX(), 320);
  EXPECT_EQ(w.ownMan.GetY(), 240);
}

// Gives the horse a distinct value in each field that the remembering row reads back: kind 2,
// experience 77, attack 9 and the riding state.
void GiveOwnHorse(TriggerFamilyWorld& w, uint8_t riding) {
  w.ownMan.FHorse = std::make_unique<Tvr_Horse>(&w.ownMan);
  w.ownMan.FHorse->SetKind(2);
  // Six characters of two bytes each in GBK make 12 bytes. The remembered name is expected to hold
  // 10, so the last character is cut off whole.
  w.ownMan.FHorse->SetName(GBK("赤兔马赤兔马"));
  w.ownMan.FHorse->FExperience = 77;
  w.ownMan.FRiding = riding;
  vdtest::ReceiveHorseAttack(9);
}

// The order of checks shows in rows that break several rules at once, and the neighbouring rows
// often differ in a single value. When a rule changes, look at both the row that is refused and
// its twin that goes through.
TEST(MapChangeTrigger, MovesAndRefusals) {
  const std::vector<Row> rows = {
      // -- The current map: placed at once --
      {"tile map 3000, cell (10, 5)", 3000, 3000, 10, 5, 4, nullptr, {},
       Sent({Bytes({18, 3}), vdtest::StandAtRequest(504, 264, 4)}), PlacedAt(504, 264, 4)},
      {"scene 9360, cell (10, 5)", 9360, 9360, 10, 5, 2, nullptr, {},
       Sent({Bytes({18, 3}), vdtest::StandAtRequest(210, 110, 2)}), PlacedAt(210, 110, 2)},
      {"tile map 9999", 9999, 9999, 0, 0, 0, nullptr, {},
       Sent({Bytes({18, 3}), vdtest::StandAtRequest(24, 24, 0)}), PlacedAt(24, 24, 0)},
      {"scene 1001", 1001, 1001, 1, 2, 0, nullptr, {}, Sent({Bytes({18, 3}), vdtest::StandAtRequest(30, 50, 0)}),
       PlacedAt(30, 50, 0)},
      {"map id taken as 16 bits", 3000, 3000 + 65536, 10, 5, 4, nullptr, {},
       Sent({Bytes({18, 3}), vdtest::StandAtRequest(504, 264, 4)}), PlacedAt(504, 264, 4)},

      // -- The same map group: busy flag, then 93 --
      {"same map group", 9001, 9004, 10, 5, 3, nullptr, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request93(9004, 504, 264, 3); }), Asked(9004, 504, 264, 3)},

      // -- Another map group: busy flag, then the change request --
      {"another map group", 1000, 2000, 2, 3, 6, nullptr, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(2000, 120, 168, 6); }),
       [](TriggerFamilyWorld& w) {
         // The shared check is called by hand here, because a row has room for one check function
         // and this one also looks at the horse.
         Asked(2000, 120, 168, 6)(w);
         EXPECT_EQ(w.men.FSavedHorse.Flag, 0) << "no horse to remember";
       }},
      {"another map group remembers the horse", 1000, 2001, 2, 3, 6, [](TriggerFamilyWorld& w) { GiveOwnHorse(w, 1); },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(2001, 50, 70, 6); }),
       [](TriggerFamilyWorld& w) {
         // Map 2001 keeps the horse for the far side, whereas map 2000 in the rows below sends it
         // to the stable and leaves the flag at 0.
         const Tvr_ManManager::TSavedHorse& kept = w.men.FSavedHorse;
         EXPECT_EQ(kept.Flag, 1);
         EXPECT_EQ(kept.Kind, 2);
         EXPECT_EQ(kept.Name, GBK("赤兔马赤兔")) << "10 bytes";
         EXPECT_EQ(kept.Experience, 77u);
         EXPECT_EQ(kept.Attack, 9);
         EXPECT_EQ(kept.Riding, 1);
       }},
      {"a map that takes no horses, riding", 1000, 2000, 2, 3, 6, [](TriggerFamilyWorld& w) { GiveOwnHorse(w, 1); },
       {GBK("马匹寄放至马厩")},
       Sent({Bytes({159, 2, 2}), Bytes({159, 4}), kBusy, kStop}, [] { return vdtest::Request8(2000, 120, 168, 6); }),
       [](TriggerFamilyWorld& w) { EXPECT_EQ(w.men.FSavedHorse.Flag, 0); }},
      {"a map that takes no horses, on foot", 1000, 2000, 2, 3, 6, [](TriggerFamilyWorld& w) { GiveOwnHorse(w, 0); },
       {GBK("马匹寄放至马厩")},
       Sent({Bytes({159, 4}), kBusy, kStop}, [] { return vdtest::Request8(2000, 120, 168, 6); }), nullptr},
      {"boarding the ship of the sea headquarters' organisation", 66, 2885, 1, 1, 0,
       [](TriggerFamilyWorld& w) {
         // Entry 9 is owned by the own organisation, 7, and that equality brings the extra 166, 4
         // after the change request. The next row gives the entry to 8 and expects the change
         // alone.
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 7);
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(2885, 30, 30, 0); }, {Bytes({166, 4})}), nullptr},
      {"boarding the ship of another organisation", 66, 2885, 1, 1, 0,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 8);
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(2885, 30, 30, 0); }), nullptr},
      // No organisation and no owner compare equal: the command goes out.
      {"boarding without an organisation while the sea headquarters has none", 66, 2885, 1, 1, 0, nullptr, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(2885, 30, 30, 0); }, {Bytes({166, 4})}), nullptr},

      // -- Silent drops --
      {"team member", 1000, 2000, 2, 3, 6,
       [](TriggerFamilyWorld& w) { w.SetOwn(kOwnId, 0, OwnTeam::Member); }, {}, None(),
       [](TriggerFamilyWorld& w) {
         // The member row also looks at the resume record: this refusal comes before anything is
         // forgotten, so the 3 from RunRows is still there.
         NothingAsked(w);
         EXPECT_EQ(w.stage.ResumeRecord.FResumeKind, 3) << "nothing is forgotten";
       }},
      {"battle asked", 1000, 2000, 2, 3, 6, [](TriggerFamilyWorld& w) { w.scene.FBattleAsked = 1; }, {}, None(),
       NothingAsked},
      {"on the battlefield", 1000, 2000, 2, 3, 6, [](TriggerFamilyWorld& w) { w.scene.FSceneKind = 2; }, {}, None(),
       NothingAsked},
      {"closed maps 10600..10609", 1000, 10605, 2, 3, 6, nullptr, {}, None(), NothingAsked},
      {"closed maps 16001..16100", 1000, 16100, 2, 3, 6, nullptr, {}, None(), NothingAsked},
      {"a change already asked", 1000, 2000, 2, 3, 6, [](TriggerFamilyWorld& w) { w.scene.FChangeAsked = 1; }, {},
       None(), [](TriggerFamilyWorld& w) { EXPECT_EQ(w.scene.FAskMap, 0); }},
      {"a closed house floor", 1000, 23003, 2, 3, 6, nullptr, {}, None(), NothingAsked},
      {"a target past the 16-bit request fields", 1000, 2000, 1400, 3, 6, nullptr, {}, None(), NothingAsked},

      // -- The porter: dismissed even when the move is refused --
      {"porter map, move refused", 1000, 9116, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Two states at once: a porter to dismiss, and a pending change that makes the move
         // itself fail. Request 158, 38 and both notices must come all the same, without a busy
         // flag behind them.
         w.skills.FPorterViaBank = 1;
         w.scene.FChangeAsked = 1;
       },
       {GBK("脚夫功能已取消"), GBK("此地不能雇用脚夫 脚夫功能已被取消")}, Sent({Bytes({158, 38})}),
       [](TriggerFamilyWorld& w) {
         EXPECT_EQ(w.skills.FPorterViaBank, 0);
       }},
      {"porter map without a porter", 1000, 10400, 2, 3, 6, nullptr, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(10400, 50, 70, 6); }), nullptr},

      // -- Houses --
      {"stairs down a house floor", 23010, 23001, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Inside a house the target in the effect tells the direction and not the floor. From
         // 23010 the target 23001 leads one down to 23009, and in the next row 24026 leads one up
         // from 23011 to 23012.
         w.scene.FInHouse = 1;
         Rtolv_EmptySpace built;
         built.HouseMaps = {23009, 23010};
         built.HouseType = 2;
         // The plot list is what opens floor 23009. The row for a closed odd floor starts from the
         // same map and target without it, and nothing is sent.
         w.homes.FAreaPlots = {built};
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request93(23009, 50, 70, 6); }), Asked(23009, 50, 70, 6)},
      {"stairs up a house floor", 23011, 24026, 2, 3, 6, [](TriggerFamilyWorld& w) { w.scene.FInHouse = 1; }, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request93(23012, 50, 70, 6); }), Asked(23012, 50, 70, 6)},
      {"stairs outside a house lead where they say", 1000, 23002, 2, 3, 6, nullptr, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(23002, 50, 70, 6); }), nullptr},
      {"a closed odd floor", 23010, 23001, 2, 3, 6, [](TriggerFamilyWorld& w) { w.scene.FInHouse = 1; }, {}, None(),
       NothingAsked},
      {"a player's house while in a group", 1000, 21003, 2, 3, 6, [](TriggerFamilyWorld& w) { w.JoinOwnGroup(); },
       {GBK("组队中,无法进入玩家的家")}, None(), NothingAsked},
      {"a house floor while in a group", 1000, 24500, 2, 3, 6, [](TriggerFamilyWorld& w) { w.JoinOwnGroup(); },
       {GBK("组队中,无法进入玩家的家")}, None(), NothingAsked},
      {"another map while in a group", 1000, 25002, 2, 3, 6, [](TriggerFamilyWorld& w) { w.JoinOwnGroup(); }, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(25002, 50, 70, 6); }), nullptr},

      // -- Boarding refusals, in order --
      {"boarding with a Q-pet and a mercenary", 66, 2885, 1, 1, 0,
       [](TriggerFamilyWorld& w) {
         // Pet, mercenary and horse are all present, and just the pet's notice is expected: the
         // first refusal ends the trigger. The next two rows take one away at a time to show the
         // rest of the order.
         w.role.FCurQPet = 1;
         w.role.FCurMercenary = 1;
         GiveOwnHorse(w, 0);
       },
       {GBK("宠物不能带上船")}, None(), NothingAsked},
      {"boarding with a mercenary and a horse", 66, 2885, 1, 1, 0,
       [](TriggerFamilyWorld& w) {
         w.role.FCurMercenary = 2;
         GiveOwnHorse(w, 0);
       },
       {GBK("佣兵不能带上船")}, None(), NothingAsked},
      {"boarding with a horse", 66, 2885, 1, 1, 0, [](TriggerFamilyWorld& w) { GiveOwnHorse(w, 0); },
       {GBK("带马不能上船")}, None(), NothingAsked},
      {"a horse elsewhere than the ship", 66, 2886, 1, 1, 0, [](TriggerFamilyWorld& w) { GiveOwnHorse(w, 0); }, {},
       Sent({kBusy, kStop}, [] { return vdtest::Request8(2886, 30, 30, 0); }), nullptr},

      // -- Headquarters --
      {"headquarters 9611 is entry 6", 1000, 9611, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Map 9611 has to look up entry 6. Entry 8 is given to another organisation as a decoy,
         // and the row after this one owns entry 1 to rule out a number taken from the last digit.
         w.SetOwnOrg(7);
         w.SetHqOwner(6, 7);
         w.SetHqOwner(8, 8);
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(9611, 120, 168, 6); }), Asked(9611, 120, 168, 6)},
      {"headquarters 9611 is not entry 1", 1000, 9611, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(1, 7);
       },
       {}, None(), NothingAsked},
      {"headquarters 9705 of another organisation", 1000, 9705, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Entry 5 is the right one for 9705 but belongs to organisation 8, so the own
         // organisation 7 is turned away without a notice.
         w.SetOwnOrg(7);
         w.SetHqOwner(5, 8);
       },
       {}, None(), NothingAsked},
      {"headquarters without an owner", 1000, 9602, 2, 3, 6, nullptr, {}, None(), NothingAsked},
      {"headquarters war of entry 3", 1000, 9603, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Ownership is in order here, so the war is the one thing that can refuse the entry. The
         // following rows keep this state and change just the war message.
         w.SetOwnOrg(7);
         w.SetHqOwner(3, 7);
         w.stage.DispatchMessage(182, Bytes({1, 3}));  // the war of headquarters 3 runs
       },
       {GBK("开战期间,请找总坛看守员")}, None(), NothingAsked},
      {"headquarters war of another entry", 1000, 9603, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(3, 7);
         w.stage.DispatchMessage(182, Bytes({1, 4}));
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(9603, 120, 168, 6); }), nullptr},
      {"headquarters war of entry 3 over", 1000, 9603, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         w.SetOwnOrg(7);
         w.SetHqOwner(3, 7);
         // The war is started first and then ended by the shorter message; without the first
         // dispatch the row would pass even if ending a war did nothing.
         w.stage.DispatchMessage(182, Bytes({1, 3}));
         w.stage.DispatchMessage(182, Bytes({1}));  // no war runs any more
       },
       {}, Sent({kBusy, kStop}, [] { return vdtest::Request8(9603, 120, 168, 6); }), nullptr},
      {"headquarters in a team", 1000, 9603, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Leading a team does not stop other changes, but the headquarters refuse it. Owner and
         // organisation match, so the notice can come from the team alone.
         w.SetOwn(kOwnId, 0, OwnTeam::Leads);
         w.SetOwnOrg(7);
         w.SetHqOwner(3, 7);
       },
       {GBK("组队不能进入")}, None(), NothingAsked},
      // Numbers past the eight headquarters end the trigger; it is dropped.
      {"headquarters 9600", 1000, 9600, 2, 3, 6, nullptr, {}, None(), NothingAsked},
      {"headquarters 9614", 1000, 9614, 2, 3, 6,
       [](TriggerFamilyWorld& w) {
         // Even with entry 9 owned by the own organisation the map is refused, so the number range
         // decides before ownership can help.
         w.SetOwnOrg(7);
         w.SetHqOwner(9, 7);
       },
       {}, None(), NothingAsked},
      {"headquarters 9799", 1000, 9799, 2, 3, 6, nullptr, {}, None(), NothingAsked},
  };
  RunRows(rows);
}

// Three effects lead to the same refusal, yet one notice is expected. No organisation is set, so
// the war notice does not depend on owning the headquarters.
TEST(MapChangeTrigger, HeadquartersWarNoticeIsShownOnce) {
  TriggerFamilyWorld w;
  w.SetOwn(kOwnId);
  w.stage.DispatchMessage(182, Bytes({1, 3}));
  for (int i = 0; i < 3; ++i) {
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 3;
    e.MapId = 9603;
    w.scene.RunEffect();
    EXPECT_EQ(w.scene.FEffectCount, 0);
    EXPECT_EQ(w.scene.FEffectRunning, 0);
  }
  // Notices is read once after the loop, so a repeat in the second or third round would show up as
  // an extra entry.
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("开战期间,请找总坛看守员")});
  EXPECT_TRUE(w.Take().empty());
}

// Covers what the table does not look at: the log line with map and account, the stopped walk, and
// a second change arriving while the first is pending.
TEST(MapChangeTrigger, ChangeInTheGroupIsLogged) {
  TriggerFamilyWorld w;
  vdtest::LogCapture log;
  w.SetOwn(kOwnId);
  w.stage.Account = "hero01";
  w.PlaceOwnMan(320, 240, 9001);
  // A walk under way to x = 900. After the change is asked the target has to equal the man's own x
  // of 320, or he would walk on while the server decides.
  w.ownMan.FTargetX = 900;
  TKeld_Effect& e = w.scene.AddPendingEffect({});
  e.Kind = 3;
  e.MapId = 9004;
  e.X = 10;
  e.Y = 5;
  e.Direction = 3;
  w.scene.RunEffect();
  EXPECT_EQ(log.TakeMainLines(),
            (std::vector<std::string>{"Tvr_SceneCtrl.RunEffect(ChangeScene)! map=9004, account=hero01"}));
  EXPECT_EQ(w.ownMan.FTargetX, 320) << "the own man stops";
  // The next change is dropped while this one is awaited.
  w.Take();
  // Map 9005 would be accepted on its own. FAskMap staying at 9004 shows that the pending request
  // is not overwritten by the dropped one.
  TKeld_Effect& again = w.scene.AddPendingEffect({});
  again.Kind = 3;
  again.MapId = 9005;
  w.scene.RunEffect();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.scene.FAskMap, 9004);
  EXPECT_EQ(w.scene.FEffectCount, 0);
}

// Both cases move to map 1000 and differ in the announced weather alone: one the map shows, one it
// does not and which therefore ends as kind 0.
TEST(MapChangeTrigger, WeatherAsTheServerLastAnnouncedIt) {
  struct Case {
    const char* name;
    uint8_t announced;
    uint8_t kind;        // the weather's kind afterwards
    uint32_t flashTime;  // 1: the tick of the move
  };
  // Map 1000 shows rain (3) but not snow (2).
  for (const Case& c : {Case{"rain", 3, 3, 1}, Case{"snow", 2, 0, 0}}) {
    SCOPED_TRACE(c.name);
    TriggerFamilyWorld w;
    w.SetOwn(kOwnId);
    TB_WeatherManager weather;
    MapWeather = &weather;
    // 5 is neither of the expected results, 3 and 0, so a move that left the weather untouched
    // fails in both cases. The flash time of 77 below serves the same purpose.
    weather.Kind = 5;
    WeatherSetting = TWeatherSetting{};
    WeatherSetting.Kind = c.announced;
    w.ui.Frames(3);
    w.scene.FThunder = 1;
    w.scene.FFlashTime = 77;
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 3;
    e.MapId = 1000;
    w.scene.RunEffect();
    EXPECT_EQ(weather.Kind, c.kind);
    EXPECT_EQ(w.scene.FFlashTime, c.flashTime == 1 ? vr_NowTime : 0u);
    // WeatherSetting is a global that outlives this world, so it is put back to its defaults
    // before the next case or test reads it.
    WeatherSetting = TWeatherSetting{};
  }
}

// The followers' report has to be the last request, after the move's own ones. A move on the
// current map uses a different report from a change asked of the server.
TEST(MapChangeTrigger, ATeamLeaderReportsHisFollowers) {
  struct Case {
    const char* name;
    uint16_t ownMap, target;
    std::string lastHead;  // code (and sub-code) of the followers' report
  };
  const std::vector<Case> cases = {{"same map", 3000, 3000, Bytes({7, 2})},
                                   {"same map group", 9001, 9004, Bytes({47})},
                                   {"another map group", 1000, 2000, Bytes({47})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerFamilyWorld w;
    w.SetOwn(kOwnId, 0, OwnTeam::Leads, 1);
    w.PlaceOwnMan(320, 240, c.ownMap);
    w.scene.FMapId = c.ownMap;
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 3;
    e.MapId = c.target;
    e.X = 10;
    e.Y = 5;
    w.scene.RunEffect();
    const std::vector<std::string> sent = w.Take();
    // Stops the test before back() is used on an empty list. Three is the least expected: two
    // requests for a move on the same map, followed by the report.
    ASSERT_GE(sent.size(), 3u);
    // Compares the head alone, since the rest of the report is not laid down here. A request
    // shorter than the head simply compares unequal.
    EXPECT_EQ(sent.back().substr(0, c.lastHead.size()), c.lastHead);
  }
}

// A man whose team was disbanded keeps its id but travels in no group: the
// door that a member leaves to his leader takes him where it leads.
TEST(MapChangeTrigger, AFormerMemberOfADisbandedTeamGoesThrough) {
  TriggerFamilyWorld w;
  w.SetOwn(kOwnId, 0, OwnTeam::Member);
  w.PlaceOwnMan(320, 240, 1000);
  w.scene.FMapId = 1000;
  // Queues and runs the same door twice in one world, before and after the team is gone. The count
  // is checked inside, so the second call is known to start from an empty queue.
  auto door = [&w] {
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 3;
    e.MapId = 2000;
    e.X = 2;
    e.Y = 3;
    e.Direction = 6;
    w.scene.RunEffect();
    EXPECT_EQ(w.scene.FEffectCount, 0);
  };
  door();
  EXPECT_TRUE(w.Take().empty()) << "a member leaves the doors to his leader";
  EXPECT_EQ(w.scene.FChangeAsked, 0);

  w.DisbandOwnTeam();
  ASSERT_EQ(w.ownMan.FGroup, nullptr);
  // This pair of conditions is the point of the test: the group is gone but the id remains. A
  // check on the id alone would still treat the man as a member and drop the door.
  ASSERT_EQ(w.ownMan.FGroupId, vdtest::TriggerWorld::kTeamLeaderId) << "the id stays with the former member";
  w.sender.SetSerial(vdtest::kRowBaseSerial);
  door();
  // The change request may carry the sender's half-hourly trailing byte.
  std::vector<std::string> sent = w.Take();
  // Built after door() has run, because Sent reads the serial at the moment it is called. The
  // sizes are compared before back() is touched.
  const std::vector<std::string> expected = Sent({kBusy, kStop}, [] { return vdtest::Request8(2000, 120, 168, 6); })(w);
  ASSERT_EQ(sent.size(), expected.size());
  // Cuts an extra trailing byte off the request that was sent. The smaller size is taken so that a
  // request which is too short stays short and fails, where a plain resize would pad it with
  // zeros.
  sent.back().resize(std::min(sent.back().size(), expected.back().size()));
  EXPECT_EQ(sent, expected);
  Asked(2000, 120, 168, 6)(w);
  EXPECT_TRUE(w.Notices().empty());
}

}  // namespace map_change_trigger_test

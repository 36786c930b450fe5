// The scene trigger runner: one row per branch and refusal, each in a fresh
// world with one effect at the head of the queue. A row gives the notices,
// the requests and the windows it expects, and whether
// the effect waits (kept at the head, the runner busy) or is done (dropped).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/const_tables.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/shop/keld_store.h"
#include "features/sea/boat_manager.h"
#include "platform/code_page.h"
#include "support/map_event_request.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/scene_change_requests.h"
#include "support/trigger_world.h"
#include "support/walk_world.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/people/faction_manager.h"
#include "world/scene/scene_ctrl.h"

using vdtest::RequestPattern;
using vdtest::TriggerWorld;
using OwnTeam = vdtest::TriggerWorld::OwnTeam;

namespace {

// Text ids the rows below refer to: 12 and 13 are talk pages, 77 a notice, 100 a question, 101,
// 102 and 300 replies. The function-local static is built on the first call, so returning a
// reference is sound and the rows share one copy.
const std::vector<std::pair<uint32_t, std::string>>& Texts() {
  static const std::vector<std::pair<uint32_t, std::string>> texts = {
      {12, GBK("第一页")}, {13, GBK("第二页")}, {77, GBK("公告")},  {100, GBK("问题")},
      {101, GBK("是")},    {102, GBK("否")},    {300, GBK("看看")},
  };
  return texts;
}

// An id that passes the id checks. Rows that test a refusal by id replace it through SetOwn, for
// example with 71, 200 or 1066.
constexpr int32_t kOwnId = 5000;

using Requests = std::function<std::vector<std::string>(TriggerWorld&)>;

// Expected requests are functions of the world, not ready strings, because RunRows evaluates them
// after RunEffect. The serial and the own man's position are therefore read from the world as the
// run left it.
Requests None() {
  return [](TriggerWorld&) { return std::vector<std::string>{}; };
}
// One request made of exactly these bytes. The list takes ints so that a row can write 146
// directly, which a braced list of signed char would reject as narrowing; the cast keeps the bit
// pattern.
Requests Plain(std::vector<int> bytes) {
  return [bytes](TriggerWorld&) {
    std::string r;
    for (int b : bytes) r.push_back(static_cast<char>(b));
    return std::vector<std::string>{r};
  };
}
// Request 111 with the event index first and the effect index second. The serial is read when the
// row is checked; the two numbers are captured by value because the lambda outlives this call.
Requests R111(uint16_t event, uint16_t effect) {
  return [=](TriggerWorld& w) {
    return std::vector<std::string>{vdtest::Request111(1000, w.sender.GetSerial(), event, effect)};
  };
}

// The own man stops where he stands, and the stop is reported to the server.
std::string StandAtOwnPlace(TriggerWorld& w) {
  // Position and direction are read after the run, so a row that sets FDir, such as the first
  // battle row with 6, also expects that direction in the report.
  return vdtest::StandAtRequest(w.ownMan.GetX(), w.ownMan.GetY(), w.ownMan.FDir);
}
// For effects that send their own request first and stop afterwards, as the battles do. The order
// matters because RunRows compares the whole list of requests, not a set.
Requests ThenStandAt(Requests r) {
  return [r](TriggerWorld& w) {
    std::vector<std::string> v = r(w);
    v.push_back(StandAtOwnPlace(w));
    return v;
  };
}
// The opposite order, for the teacher: the stop comes first. StandAtThen(None()) expects the stop
// alone, which is how rows describe a refusal that happens after the man has already halted.
Requests StandAtThen(Requests r) {
  return [r](TriggerWorld& w) {
    std::vector<std::string> v = r(w);
    v.insert(v.begin(), StandAtOwnPlace(w));
    return v;
  };
}

// Rows are filled by position, and trailing fields may be left out: waits is then false, check
// empty and followUps 0. A new field belongs at the end, or the existing rows shift.
struct Row {
  std::string name;
  std::function<void(TriggerWorld&)> setUp;  // queues the head and shapes the world
  // The complete list in order, including any notice that setUp itself raised.
  std::vector<std::string> notices;
  Requests requests;
  // True expects the runner still on and the head still counted. False expects the head gone, the
  // runner off and the pack no longer busy.
  bool waits = false;
  // May be nullptr, which makes an empty function that RunRows skips. It runs last, so it may
  // drive the world further or put globals back.
  std::function<void(TriggerWorld&)> check;  // windows and state
  // Follow-up events the effect ran: each queued its own effect behind the
  // head.
  int32_t followUps = 0;
};

// Queues an effect and hands back a reference so that the row can fill in the fields its kind
// reads. In a fresh world the first effect added is the head. Leaving out the source gives the
// empty one that the "without a source" rows need.
TKeld_Effect& Head(TriggerWorld& w, uint8_t kind, TKeld_EventSource source = {}) {
  TKeld_Effect& e = w.scene.AddPendingEffect(source);
  e.Kind = kind;
  return e;
}

// The default kind and name suit rows where the speaker does not matter. Rows about particular
// NPCs override them, for example kind 39025 for the boatman.
Tvr_NPC& Npc(TriggerWorld& w, uint16_t kind = 39010, const std::string& name = GBK("王老五")) {
  return w.AddNpc(kind, 3, name);
}

// Runs each row once through RunEffect and compares notices, requests and queue state. It uses
// only EXPECT, so a mismatch does not stop the later rows and the row's check is still reached,
// which matters because some checks reset globals.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TriggerWorld w(Texts());
    // Defaults come before setUp, so a row can call SetOwn again with another id, figure or team.
    w.SetOwn(kOwnId);
    // A known starting serial, since it goes into requests such as 111 and the shop request.
    w.sender.SetSerial(vdtest::kRowBaseSerial);
    // Set beforehand so that the busy check below means something: a dropped effect has to clear
    // it.
    w.pack->Busy = true;
    r.setUp(w);
    w.scene.RunEffect();
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(w.Take(), r.requests(w));
    if (r.waits) {
      EXPECT_EQ(w.scene.FEffectRunning, 1);
      // The waiting head counts as one and the events it ran add theirs. The composed choices row
      // with two events therefore expects 3.
      EXPECT_EQ(w.scene.FEffectCount, 1 + r.followUps);
    } else {
      EXPECT_EQ(w.scene.FEffectRunning, 0);
      // The head is gone, so only effects queued by follow-up events remain: 1 after "run an
      // event", 0 for most other rows.
      EXPECT_EQ(w.scene.FEffectCount, r.followUps);
      EXPECT_FALSE(w.pack->Busy) << "dropping clears the pack's busy flag";
    }
    if (r.check) r.check(w);
  }
}

// The talk window is shown, or queued to show at the next queue pass.
bool TalkOpen(TriggerWorld& w) {
  // A single RunEffect does not include the queue pass that shows a queued window, so Visible
  // alone would miss a talk that was opened correctly.
  const auto& q = w.ui.menus().FShowQueue;
  return w.talk.Visible || std::find(q.begin(), q.end(), &w.talk) != q.end();
}

// A refused talk must leave both traces untouched: no window, and the pack's CloseFight still
// false, which the talk rows expect to be true.
void NoTalk(TriggerWorld& w) {
  EXPECT_FALSE(TalkOpen(w));
  EXPECT_FALSE(w.pack->CloseFight);
}

}  // namespace

// The table is built in parts, because the refusals by id and by figure are generated in loops:
// first the literal rows, then the generated ones, then the list in more, then the kinds that do
// nothing here.
TEST(RunEffect, EveryBranchAndRefusal) {
  std::vector<Row> rows = {
      {"empty queue: only the flags", [](TriggerWorld&) {}, {}, None(), false, nullptr},

      // -- 1: talk pages --
      {"talk pages",
       [](TriggerWorld& w) {
         // The -1 in the middle is not skipped: it becomes an empty page, so the three entries
         // give three pages and the order is kept.
         Head(w, 1, &Npc(w)).Texts = {12, -1, 13};
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.talk.Pages(), (std::vector<std::string>{GBK("第一页"), "", GBK("第二页")}));
         EXPECT_EQ(w.talk.FSpeakerName, GBK("王老五"));
         EXPECT_NE(w.talk.FSpeaker.Npc(), nullptr);
         EXPECT_TRUE(TalkOpen(w));
         EXPECT_EQ(w.ui.menus().FModalForm, &w.talk);
         EXPECT_EQ(w.talk.FHasReplies, 0);
         EXPECT_TRUE(w.pack->CloseFight);
       }},
      {"talk pages without a source", [](TriggerWorld& w) { Head(w, 1).Texts = {12}; }, {}, None(), false, NoTalk},
      {"talk pages without texts", [](TriggerWorld& w) { Head(w, 1, &Npc(w)); }, {}, None(), false, NoTalk},

      // -- 2: battle --
      {"battle",
       [](TriggerWorld& w) {
         // The fields below start with values that differ from the expected result, so the check
         // shows that the effect changed them: the target 999 becomes 320, and the battle flag 1
         // and value 5 both become 0.
         TKeld_Effect& e = Head(w, 2, &Npc(w));
         e.Index = 44;
         e.EventIndex = 7;
         e.War.BattleId = 100;
         w.ownMan.FDir = 6;
         w.ownMan.FTargetX = 999;
         w.role.FEventBattleFlag = 1;
         w.role.FEventBattleValue = 5;
         w.pack->CurrentObject = &w.AddObject(17, 3, "wolf");  // not from a creature: no slot
       },
       {},
       ThenStandAt(R111(7, 44)),  // no battlefield manager here: the battle start itself is tested with it
       true,
       [](TriggerWorld& w) {
         // Asking for the battle is recorded with the current time, and the effect stays at the
         // head.
         EXPECT_EQ(w.scene.FBattleAsked, 1);
         EXPECT_EQ(w.scene.FBattleAskTime, vr_NowTime);
         EXPECT_EQ(w.ownMan.FTargetX, 320) << "the own man stops";
         EXPECT_EQ(w.role.FEventBattleFlag, 0);
         EXPECT_EQ(w.role.FEventBattleValue, 0);
       }},
      {"battle of a roaming creature names its slot",
       [](TriggerWorld& w) {
         // Here the same creature is both the effect's source and the pack's current object, and
         // FromHunter is set. In the row before, the current object was a different creature from
         // the source.
         TKeld_Object& wolf = w.AddObject(17, 3, "wolf");
         TKeld_Effect& e = Head(w, 2, &wolf);
         e.Index = 45;
         e.EventIndex = 8;
         w.pack->FromHunter = true;
         w.pack->SetCurrentObject(&wolf);
       },
       {},
       ThenStandAt(R111(8, 45)),  // no battlefield manager here: the battle start itself is tested with it
       true,
       nullptr},
      {"battle of a team leader",
       [](TriggerWorld& w) {
         // A team leader may start battle 46098. The later row with 46099 is refused for the same
         // leader and asks him to disband the team.
         w.SetOwn(kOwnId, 0, OwnTeam::Leads);
         TKeld_Effect& e = Head(w, 2, &Npc(w));
         e.Index = 1;
         e.War.BattleId = 46098;
       },
       {},
       ThenStandAt(R111(0, 1)),  // no battlefield manager here: the battle start itself is tested with it
       true,
       nullptr},
      {"battle of id 70 and figure 146",
       [](TriggerWorld& w) {
         // Both values sit just outside the refused ones tested below: id 71 is refused and 70 is
         // not, figure 145 is refused and 146 is not.
         w.SetOwn(70, 146);
         Head(w, 2, &Npc(w)).Index = 2;
       },
       {},
       ThenStandAt(R111(0, 2)),  // no battlefield manager here: the battle start itself is tested with it
       true,
       nullptr},
      {"battle during the contest sign-up",
       [](TriggerWorld& w) {
         // Static because setUp returns before RunEffect uses the manager through the global
         // pointer; a local would be gone by then.
         static Tvr_FactionManager factions;
         factions.FSchoolSwitch = true;
         vr_FactionManager = &factions;
         w.role.SetMyFactionId(19);
         Head(w, 2, &Npc(w)).War.BattleId = 21101;
       },
       {},
       ThenStandAt(R111(0, 0)),  // no battlefield manager here: the battle start itself is tested with it
       true,
       [](TriggerWorld&) { vr_FactionManager = nullptr; }},
  };
  // These ids are refused silently: no notice, no request and not even the stop report.
  for (int32_t id : {71, 400, 1066}) {
    rows.push_back({"battle of id " + std::to_string(id),
                    [id](TriggerWorld& w) {
                      w.SetOwn(id);
                      Head(w, 2, &Npc(w));
                    },
                    {},
                    None(),
                    false,
                    nullptr});
  }
  // Merchant figures in two groups, also refused without a notice. The other merchant rows use 12
  // and 140, which lie between these values.
  for (int figure : {11, 18, 138, 145}) {
    rows.push_back({"battle of merchant figure " + std::to_string(figure),
                    [figure](TriggerWorld& w) {
                      w.SetOwn(kOwnId, static_cast<uint8_t>(figure));
                      Head(w, 2, &Npc(w));
                    },
                    {},
                    None(),
                    false,
                    nullptr});
  }
  // A second list only because the generated rows come in between; it is appended to rows further
  // down.
  const std::vector<Row> more = {
      {"battle outside the sign-up time (school battle)",
       [](TriggerWorld& w) {
         // Same faction 19 and battle 21101 as the sign-up row above, but without a manager whose
         // switch is on, so the outcome turns into a notice.
         w.role.SetMyFactionId(19);
         Head(w, 2, &Npc(w)).War.BattleId = 21101;
       },
       {GBK("目前非报名时间")},
       None(),
       false,
       nullptr},
      {"battle outside the sign-up time (contest NPC)",
       [](TriggerWorld& w) {
         // Reaches the same refusal without a battle id: this row sets only attribute 65 to 21 and
         // the NPC's name.
         vdtest::ReceiveAttribute(65, 21);
         Head(w, 2, &Npc(w, 39010, GBK("门派比武")));
       },
       {GBK("目前非报名时间")},
       None(),
       false,
       nullptr},
      {"battle 46099 of a team leader",
       [](TriggerWorld& w) {
         w.SetOwn(kOwnId, 0, OwnTeam::Leads);
         Head(w, 2, &Npc(w)).War.BattleId = 46099;
       },
       {GBK("请解散队伍")},
       None(),
       false,
       nullptr},
      {"battle of a team member",
       [](TriggerWorld& w) {
         // Same battle 46099 as for the leader, but a member gets no notice. The member's refusal
         // therefore has to come before the one that asks to disband.
         w.SetOwn(kOwnId, 0, OwnTeam::Member);
         Head(w, 2, &Npc(w)).War.BattleId = 46099;
       },
       {},
       None(),
       false,
       [](TriggerWorld& w) { EXPECT_EQ(w.scene.FBattleAsked, 0); }},
      {"battle without a source", [](TriggerWorld& w) { Head(w, 2); }, {}, None(), false, nullptr},

      // -- 3, 19, 27: the families of their own --
      {"map change",
       [](TriggerWorld& w) {
         // The request carries other numbers than the effect's X and Y. Both fit a factor of 20
         // plus 10: 96 * 20 + 10 = 1930 and 128 * 20 + 10 = 2570, the middle of a cell 20 wide.
         TKeld_Effect& e = Head(w, 3);
         e.MapId = 1300;
         e.X = 96;
         e.Y = 128;
         e.Direction = 4;
       },
       {},
       // Another map group: the busy flag, the own man stopped, the change request.
       [](TriggerWorld& w) {
         return std::vector<std::string>{std::string{36, 5, 2}, StandAtOwnPlace(w),
                                         vdtest::Request8(1300, 1930, 2570, 4).Build(w.sender.GetSerial())};
       },
       false,
       [](TriggerWorld& w) { EXPECT_EQ(w.scene.FChangeAsked, 1); }},
      {"NPC command: the command's row runs",
       [](TriggerWorld& w) { Head(w, 19).Number = 1; },
       {},
       Plain({86, 1}),
       false,
       nullptr},
      {"NPC command without a row: dropped",
       [](TriggerWorld& w) { Head(w, 19).Number = 237; },
       {},
       None(),
       false,
       nullptr},
      {"feature window: the number's row runs",
       [](TriggerWorld& w) {
         // Number selects the row and Value ends up in the request: 2 and 4 give the bytes 146, 1,
         // 4.
         TKeld_Effect& e = Head(w, 27);
         e.Number = 2;
         e.Value = 4;
       },
       {},
       Plain({146, 1, 4}),
       false,
       nullptr},
      {"feature window without a row: dropped",
       [](TriggerWorld& w) {
         TKeld_Effect& e = Head(w, 27);
         e.Number = 35;
         e.Value = 2;
       },
       {},
       None(),
       false,
       nullptr},

      // -- 9: choice talk --
      {"choice talk",
       [](TriggerWorld& w) {
         TKeld_Effect& e = Head(w, 9, &Npc(w));
         e.Number = 100;
         // Each choice pairs the text id of the reply with the event it runs: "是" runs 5 and "否"
         // runs 6.
         e.Choices = {{101, 5}, {102, 6}};
         // An old page is left in place so that the check proves the question replaced it. The
         // 54186 row below does the same and expects the page to stay.
         w.talk.FPages[0] = "old";
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.talk.FPages[0], GBK("问题"));
         EXPECT_EQ(w.talk.Replies(), (std::vector<std::string>{GBK("是"), GBK("否")}));
         EXPECT_EQ(w.talk.FSpeakerName, GBK("王老五"));
         // Visible is tested directly, without the show queue: a choice talk is expected on screen
         // at once.
         EXPECT_TRUE(w.talk.Visible);
         EXPECT_EQ(w.talk.FPageCount, 1);
         EXPECT_TRUE(w.pack->CloseFight);
         // The reply runs its event for the same source, then the talk ends.
         const TRect reply = w.talk.FReplyRects[1];
         // Rectangle 1 is the second reply, so the click must run event 6 and not 5. The left top
         // corner is a point of the rectangle.
         w.talk.LeftButtonDown(0, reply.Left, reply.Top);
         // ASSERT because the next lines index the list; on failure it leaves only this lambda.
         ASSERT_EQ(w.RanEvents().size(), 1u);
         EXPECT_EQ(w.RanEvents()[0].first, 6);
         EXPECT_NE(w.RanEvents()[0].second.Npc(), nullptr);
         EXPECT_FALSE(w.pack->CloseFight);
         // The count starts at 1 for the waiting head; the reply queues one and the end of the
         // talk drops the head, so it is 1 again.
         EXPECT_EQ(w.scene.FEffectCount, 1) << "only the reply's event is left";
         EXPECT_EQ(w.scene.FEffectRunning, 0);
       }},
      {"choice talk 54186 keeps the previous page",
       [](TriggerWorld& w) {
         TKeld_Effect& e = Head(w, 9, &Npc(w));
         e.Number = 54186;
         e.Choices = {{300, 1}};
         w.talk.FPages[0] = GBK("上一页");
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.talk.FPages[0], GBK("上一页"));
         EXPECT_EQ(w.talk.Replies(), (std::vector<std::string>{GBK("看看")}));
       }},
      {"choice talk a merchant is not offered",
       [](TriggerWorld& w) {
         // Figure 12 is refused only for this question: the next row has the same figure with
         // question 100 and opens the talk.
         w.SetOwn(kOwnId, 12);
         TKeld_Effect& e = Head(w, 9, &Npc(w));
         e.Number = 54274;
         e.Choices = {{101, 5}};
       },
       {},
       None(),
       false,
       NoTalk},
      {"choice talk of a merchant",
       [](TriggerWorld& w) {
         w.SetOwn(kOwnId, 12);
         TKeld_Effect& e = Head(w, 9, &Npc(w));
         e.Number = 100;
         e.Choices = {{101, 5}};
       },
       {},
       None(),
       true,
       nullptr},
      {"boatman without a boat",
       [](TriggerWorld& w) {
         // Map 9804 with NPC kind 39025 and no boat manager gives the notice. The next row differs
         // only in having a manager.
         w.scene.FMapId = 9804;
         TKeld_Effect& e = Head(w, 9, &Npc(w, 39025));
         e.Number = 100;
         e.Choices = {{101, 5}};
       },
       {GBK("要先领船出海喔!")},
       None(),
       false,
       NoTalk},
      {"boatman with a boat out",
       [](TriggerWorld& w) {
         // Static for the same reason as the faction manager: the global pointer is used after
         // setUp has returned. The row's check clears it.
         static TMarn_BoatManager boats;
         vr_BoatManager = &boats;
         w.scene.FMapId = 9804;
         TKeld_Effect& e = Head(w, 9, &Npc(w, 39025));
         e.Number = 100;
         e.Choices = {{101, 5}};
       },
       {},
       None(),
       true,
       [](TriggerWorld&) { vr_BoatManager = nullptr; }},
      {"choice talk without replies",
       [](TriggerWorld& w) { Head(w, 9, &Npc(w)).Number = 100; },
       {},
       None(),
       false,
       NoTalk},
      {"choice talk without a source",
       [](TriggerWorld& w) {
         Head(w, 9).Choices = {{101, 5}};
       },
       {},
       None(),
       false,
       NoTalk},

      // -- 10: shop --
      {"shop",
       [](TriggerWorld& w) { Head(w, 10, &Npc(w)).Number = 36; },
       {},
       [](TriggerWorld& w) {
         // The shop request is built from the world's serial, with the shop number 36 as a word.
         return std::vector<std::string>{
             RequestPattern().Byte(9).Word(36).Serial().Check().Build(w.sender.GetSerial())};
       },
       true,
       [](TriggerWorld&) {
         ASSERT_NE(vr_KeldStore, nullptr);
         EXPECT_EQ(vr_KeldStore->FShopNumber, 36);
       }},
      {"shop of a restricted id",
       [](TriggerWorld& w) {
         w.SetOwn(200);
         Head(w, 10, &Npc(w)).Number = 36;
       },
       {},
       None(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_KeldStore, nullptr); }},

      // -- 11, 16: follow-up events --
      {"run an event",
       [](TriggerWorld& w) { Head(w, 11, &Npc(w)).Value = 9; },
       {},
       None(),
       false,
       [](TriggerWorld& w) {
         ASSERT_EQ(w.RanEvents().size(), 1u);
         EXPECT_EQ(w.RanEvents()[0].first, 9);
       },
       1},
      {"run an event without a source",
       [](TriggerWorld& w) { Head(w, 11).Value = 9; },
       {},
       None(),
       false,
       [](TriggerWorld& w) { EXPECT_TRUE(w.RanEvents().empty()); }},
      {"random event",
       [](TriggerWorld& w) {
         // The pick is random, so the check accepts any number from 5 to 7 but insists that
         // exactly one event ran.
         Head(w, 16, &Npc(w)).Events = {5, 6, 7};
       },
       {},
       None(),
       false,
       [](TriggerWorld& w) {
         ASSERT_EQ(w.RanEvents().size(), 1u);
         EXPECT_GE(w.RanEvents()[0].first, 5);
         EXPECT_LE(w.RanEvents()[0].first, 7);
       },
       1},
      {"random event of an empty list",
       [](TriggerWorld& w) { Head(w, 16, &Npc(w)); },
       {},
       None(),
       false,
       [](TriggerWorld& w) { EXPECT_TRUE(w.RanEvents().empty()); }},

      // -- 14: notice --
      {"notice", [](TriggerWorld& w) { Head(w, 14).Number = 77; }, {GBK("公告")}, None(), false, nullptr},
      {"notice already shown",
       [](TriggerWorld& w) {
         // The notice is already up before the effect runs. The expected list still holds it once,
         // so the effect must not add it again.
         w.noteForm.ShowNotice(GBK("公告"), 0);
         Head(w, 14).Number = 77;
       },
       {GBK("公告")},
       None(),
       false,
       nullptr},

      // -- 20: practice --
      {"practice",
       [](TriggerWorld& w) { Head(w, 20).Number = 3; },
       {GBK("修练中........")},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.ui.cursor().Kind, 15);
         EXPECT_EQ(w.ui.cursor().ActionMode, 1);
         EXPECT_EQ(w.scene.FActionOn, 1);
         EXPECT_EQ(w.scene.FActionTime, vr_NowTime);
       }},

      // -- 22, 25: requests --
      {"request 111 for the effect",
       [](TriggerWorld& w) {
         // The same request 111 that a battle sends, but here the effect is done as soon as it is
         // sent and the man is not stopped.
         TKeld_Effect& e = Head(w, 22);
         e.EventIndex = 7;
         e.Index = 45;
       },
       {},
       R111(7, 45),
       false,
       nullptr},
      {"an effect whose numbers do not fit its request",
       [](TriggerWorld& w) {
         TKeld_Effect& e = Head(w, 22);
         // The request has 16 bits for the event, and 70000 does not fit; cut down it would name
         // event 70000 - 65536 = 4464. The effect must be dropped without sending anything.
         e.EventIndex = 70000;
         e.Index = 45;
       },
       {},
       None(),
       false,
       nullptr},
      {"dice table", [](TriggerWorld& w) { Head(w, 25); }, {}, Plain({125, 1}), true, nullptr},
      {"dice table of a restricted id",
       [](TriggerWorld& w) {
         w.SetOwn(71);
         Head(w, 25);
       },
       {},
       None(),
       false,
       nullptr},

      // -- 28: paged talk --
      {"paged talk",
       [](TriggerWorld& w) {
         // Each pair is a sequence id and a text id. The pair {5, -1} yields an empty page and
         // sequence id 0, so the 5 is not kept when there is no text.
         Head(w, 28).AttrList = {{39010, 12}, {5, -1}};
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.talk.Pages(), (std::vector<std::string>{GBK("第一页"), ""}));
         EXPECT_EQ(w.talk.FSequenceIds, (std::vector<int32_t>{39010, 0}));
         EXPECT_EQ(w.talk.FSequence, 1);
         EXPECT_TRUE(TalkOpen(w));
         EXPECT_TRUE(w.pack->CloseFight);
       }},
      {"paged talk without pages", [](TriggerWorld& w) { Head(w, 28); }, {}, None(), false, NoTalk},

      // -- 32, 34: composed choices --
      {"composed choices",
       [](TriggerWorld& w) {
         // A leftover choice in the spare effect. Starting a new composition has to empty the
         // list, otherwise the old reply would show up among the new ones.
         w.pack->SpareEffect.AddChoice(1, 1);
         TKeld_Effect& e = Head(w, 32, &Npc(w));
         e.Number = 54186;
         e.Events = {7, 8};
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.pack->SpareEffect.Number, 54186);
         EXPECT_TRUE(w.pack->SpareEffect.Choices.empty());
         // The events run in list order, and their two effects wait behind the head, which stays
         // because the composition is not finished.
         ASSERT_EQ(w.RanEvents().size(), 2u);
         EXPECT_EQ(w.RanEvents()[0].first, 7);
         EXPECT_EQ(w.RanEvents()[1].first, 8);
       },
       2},
      {"composed choices of no events are done at once",
       [](TriggerWorld& w) { Head(w, 32, &Npc(w)).Number = 100; },
       {},
       None(),
       false,
       [](TriggerWorld& w) { EXPECT_TRUE(w.RanEvents().empty()); }},
      {"a composed reply",
       [](TriggerWorld& w) {
         // A reply is appended to those already collected: {101, 5} stays first and the effect's
         // Number and Value become {300, 9}.
         w.pack->SpareEffect.AddChoice(101, 5);
         TKeld_Effect& e = Head(w, 34);
         e.Number = 300;
         e.Value = 9;
       },
       {},
       None(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.pack->SpareEffect.Choices, (std::vector<Choice>{{101, 5}, {300, 9}}));
       }},

      // -- 35: aura --
      {"aura 680",
       [](TriggerWorld& w) { Head(w, 35).Value = 680; },
       {},
       None(),
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.ownMan.FTripleFx, 1);
         EXPECT_EQ(w.ownMan.FTripleFxTime, vr_NowTime);
       }},
      {"aura of another value",
       [](TriggerWorld& w) { Head(w, 35).Value = 681; },
       {},
       None(),
       false,
       [](TriggerWorld& w) { EXPECT_EQ(w.ownMan.FTripleFx, 0); }},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  // Kinds that must finish without a visible result. 255 is the largest value Kind can be given
  // here.
  for (int kind : {4, 5, 13, 17, 21, 23, 0, 6, 7, 8, 12, 24, 29, 30, 31, 33, 36, 37, 255}) {
    rows.push_back({"kind " + std::to_string(kind) + " is done at once",
                    [kind](TriggerWorld& w) {
                      // The source, number, value and text are all filled in, so a kind that
                      // wrongly reached a talk or event branch would have something to show and be
                      // caught.
                      TKeld_Effect& e = Head(w, static_cast<uint8_t>(kind), &Npc(w));
                      e.Number = 100;
                      e.Value = 9;
                      e.Texts = {12};
                    },
                    {},
                    None(),
                    false,
                    [](TriggerWorld& w) {
                      NoTalk(w);
                      EXPECT_TRUE(w.RanEvents().empty());
                    }});
  }
  RunRows(rows);
}

TEST(RunEffect, MartialArtsTeacher) {
  // Shared setup for the teacher rows. The rows capture it by reference, which holds because
  // RunRows is called before this test returns.
  auto teacherWorld = [](TriggerWorld& w, uint16_t npcKind) {
    w.AddArt(1103, GBK("太极剑"));
    w.AddArt(1904, GBK("降龙掌"));
    // In each entry the second number is the art and the third its maximum. Of the four, the
    // window is expected to list only 1103 and 1904; 1208 has no art record in this world and the
    // entry with 0 names no art.
    w.AddNpcRecord(39010, GBK("铁老"), {{2, 1208, 9}, {3, 1103, 50}, {7, 0, 70}, {15, 1904, 100}});
    w.AddNpcRecord(39011, GBK("师父"));
    // The teacher's name shown comes from this master, 39011, while FTeacher stays the NPC
    // addressed, 39010.
    vdtest::ReceiveAttribute(66, 39011);  // the master
    w.ownMan.FTargetX = 999;
    Head(w, 15, &w.AddNpc(npcKind, 2, "npc"));
  };
  std::vector<Row> rows = {
      {"teacher",
       [&](TriggerWorld& w) { teacherWorld(w, 39010); },
       {},
       StandAtThen(Plain({36, 5, 2})),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_StudyWugon, nullptr);
         EXPECT_EQ(vr_StudyWugon->FTeachNames, (std::vector<std::string>{GBK("太极剑"), GBK("降龙掌")}));
         EXPECT_EQ(vr_StudyWugon->FTeachIds, (std::vector<int32_t>{1103, 1904}));
         EXPECT_EQ(vr_StudyWugon->FTeachMax, (std::vector<int32_t>{50, 100}));
         EXPECT_EQ(vr_StudyWugon->FTeacher, 39010);
         EXPECT_EQ(vr_StudyWugon->FTeacherName, GBK("师父"));
         EXPECT_TRUE(vr_StudyWugon->Visible);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_StudyWugon));
         EXPECT_EQ(w.ownMan.FTargetX, 320) << "the own man stops";
       }},
      {"reading teacher",
       [&](TriggerWorld& w) {
         teacherWorld(w, 39032);
         // Must follow teacherWorld, which sets the master to 39011. With no master the expected
         // teacher name is empty.
         vdtest::ReceiveAttribute(66, 0);
       },
       {},
       StandAtThen(Plain({36, 5, 2})),
       false,
       [](TriggerWorld&) {
         ASSERT_NE(vr_StudyWugon, nullptr);
         EXPECT_EQ(vr_StudyWugon->FTeachNames, (std::vector<std::string>{GBK("读书识字")}));
         EXPECT_EQ(vr_StudyWugon->FTeachIds, (std::vector<int32_t>{55555}));
         EXPECT_EQ(vr_StudyWugon->FTeachMax, (std::vector<int32_t>{100}));
         EXPECT_EQ(vr_StudyWugon->FTeacherName, "");
       }},
      {"teacher unknown to the NPC table",
       [&](TriggerWorld& w) { teacherWorld(w, 39099); },
       {},
       StandAtThen(Plain({36, 5, 2})),
       false,
       [](TriggerWorld&) { EXPECT_TRUE(vr_StudyWugon->FTeachIds.empty()); }},
      {"teacher of a restricted id",
       [&](TriggerWorld& w) {
         // Refused before the man is stopped, so not even the stop report is expected. The
         // merchant row behaves alike, whereas the unconscious, open window and team rows stop him
         // first.
         w.SetOwn(300);
         teacherWorld(w, 39010);
       },
       {},
       None(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_StudyWugon, nullptr); }},
      {"teacher of a merchant",
       [&](TriggerWorld& w) {
         w.SetOwn(kOwnId, 140);
         teacherWorld(w, 39010);
       },
       {},
       None(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_StudyWugon, nullptr); }},
      {"teacher while unconscious",
       [&](TriggerWorld& w) {
         w.role.FStatusCounters[9] = 3;
         teacherWorld(w, 39010);
       },
       {GBK("昏迷中......")},
       StandAtThen(None()),
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(vr_StudyWugon, nullptr);
         EXPECT_EQ(w.ownMan.FTargetX, 320);
       }},
      {"teacher while the window is open",
       [&](TriggerWorld& w) {
         // A window that exists but has not been shown. Visible staying false proves the effect
         // left it alone instead of opening it again.
         vr_StudyWugon = new TMarn_StudyWugon();
         teacherWorld(w, 39010);
       },
       {},
       StandAtThen(None()),
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_StudyWugon->Visible); }},
      {"teacher in a team",
       [&](TriggerWorld& w) {
         w.SetOwn(kOwnId, 0, OwnTeam::Leads);
         teacherWorld(w, 39010);
       },
       {},
       StandAtThen(None()),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_StudyWugon, nullptr); }},
      {"teacher without a source",
       [](TriggerWorld& w) { Head(w, 15); },
       {},
       None(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_StudyWugon, nullptr); }},
  };
  RunRows(rows);
}

namespace {

// One requirement case: number and kind go into the effect, the rest shapes the player. game is
// the expected FStageGame, which often differs from number, for example number 2 starts game 3.
struct GameRow {
  std::string name;
  int32_t number;
  uint8_t kind;
  int32_t sect;
  std::vector<std::pair<uint16_t, uint16_t>> arts;  // learned: id, level
  int items50660;
  int32_t game;  // -1: none
  std::string notice;
};

// Builds the refusal text for a list of sects, joined by "或". The text is compared exactly, so the
// order of the ids counts: {19, 36, 25} must stand in the order the notice names them.
std::string NotA(std::initializer_list<int32_t> sects) {
  std::string t = GBK("你不是");
  bool first = true;
  for (int32_t s : sects) {
    if (!first) t += GBK("或");
    t += SectName(s);
    first = false;
  }
  return t + GBK("弟子");
}

}  // namespace

TEST(RunEffect, StageGamesAndTheirRequirements) {
  const std::string noArt1904 = GBK("你没有") + GBK("降龙掌") + GBK("武功");
  const std::string art3202 = GBK("剑阵");
  const std::string noArt3202 = GBK("你没有") + art3202 + GBK("武功");
  // For number 7 the level decides: 0, 40 to 50 and 81 to 90 start the game, 20 and 39 are too
  // low, and 51, 60 and 95 do not match. Number 65540 acts as 4 because only the low 16 bits
  // count. Number 18 is refused silently with exactly one item 50660, but not with none or two.
  const std::vector<GameRow> rows = {
      {"0", 0, 18, 0, {}, 0, 1, ""},
      {"1 has no game", 1, 18, 0, {}, 0, -1, ""},
      {"2", 2, 26, 0, {}, 0, 3, ""},
      {"3 has no game", 3, 18, 0, {}, 0, -1, ""},
      {"4, sect 19 without art 1904", 4, 18, 19, {}, 0, -1, noArt1904},
      {"4, sect 19 with art 1904 at level 0", 4, 18, 19, {{1904, 0}}, 0, 2, ""},
      {"4, sect 25", 4, 18, 25, {}, 0, 2, ""},
      {"4, sect 36", 4, 26, 36, {}, 0, 2, ""},
      {"4, another sect", 4, 18, 11, {}, 0, -1, NotA({19, 36, 25})},
      {"4 through the low 16 bits", 65536 + 4, 18, 25, {}, 0, 2, ""},
      {"5, sect 11 without art 1103", 5, 18, 11, {}, 0, -1, GBK("你没有") + GBK("太极剑") + GBK("武功")},
      {"5, sect 11 with art 1103", 5, 18, 11, {{1103, 1}}, 0, 4, ""},
      {"5, sect 36 with art 3604", 5, 18, 36, {{3604, 9}}, 0, 4, ""},
      {"5, sect 26", 5, 18, 26, {}, 0, 4, ""},
      {"5, another sect", 5, 18, 10, {}, 0, -1, NotA({19, 15, 32, 12, 11, 33, 36})},
      {"5 of kind 26, any sect", 5, 26, 10, {}, 0, 4, ""},
      {"6, sect 25 with art 2503", 6, 18, 25, {{2503, 3}}, 0, 5, ""},
      {"6, sect 25 without it", 6, 18, 25, {}, 0, -1, GBK("你没有") + GBK("武功")},
      {"6, another sect", 6, 18, 19, {}, 0, -1, NotA({25})},
      {"7, sect 32 without art 3202", 7, 18, 32, {}, 0, -1, noArt3202},
      {"7, sect 32 at level 0", 7, 18, 32, {{3202, 0}}, 0, 6, ""},
      {"7, sect 32 at level 20", 7, 18, 32, {{3202, 20}}, 0, -1, art3202 + GBK("等级不足")},
      {"7, sect 32 at level 39", 7, 18, 32, {{3202, 39}}, 0, -1, art3202 + GBK("等级不足")},
      {"7, sect 32 at level 40", 7, 18, 32, {{3202, 40}}, 0, 6, ""},
      {"7, sect 32 at level 45", 7, 18, 32, {{3202, 45}}, 0, 6, ""},
      {"7, sect 32 at level 50", 7, 18, 32, {{3202, 50}}, 0, 6, ""},
      {"7, sect 32 at level 51", 7, 18, 32, {{3202, 51}}, 0, -1, art3202 + GBK("等级不符")},
      {"7, sect 32 at level 60", 7, 18, 32, {{3202, 60}}, 0, -1, art3202 + GBK("等级不符")},
      {"7, sect 32 at level 81", 7, 18, 32, {{3202, 81}}, 0, 6, ""},
      {"7, sect 32 at level 85", 7, 18, 32, {{3202, 85}}, 0, 6, ""},
      {"7, sect 32 at level 90", 7, 18, 32, {{3202, 90}}, 0, 6, ""},
      {"7, sect 32 at level 95", 7, 18, 32, {{3202, 95}}, 0, -1, art3202 + GBK("等级不符")},
      {"7, another sect", 7, 18, 33, {}, 0, -1, NotA({32})},
      {"8, sect 33", 8, 18, 33, {}, 0, 7, ""},
      {"8, another sect", 8, 18, 32, {}, 0, -1, NotA({33})},
      {"9", 9, 18, 0, {}, 0, 8, ""},
      {"10", 10, 18, 0, {}, 0, 9, ""},
      {"11", 11, 18, 0, {}, 0, 11, ""},
      {"17", 17, 18, 0, {}, 0, 17, ""},
      {"18 with one item 50660", 18, 18, 0, {}, 1, -1, ""},
      {"18 with two", 18, 18, 0, {}, 2, 18, ""},
      {"18 without", 18, 18, 0, {}, 0, 18, ""},
      {"19", 19, 18, 0, {}, 0, 19, ""},
      {"35", 35, 26, 0, {}, 0, 35, ""},
      {"36", 36, 18, 0, {}, 0, -1, ""},
      {"45", 45, 18, 0, {}, 0, -1, ""},
      {"46", 46, 18, 0, {}, 0, 46, ""},
      {"49", 49, 18, 0, {}, 0, 49, ""},
      {"50", 50, 18, 0, {}, 0, -1, ""},
      {"51", 51, 18, 0, {}, 0, -1, ""},
      {"52", 52, 18, 0, {}, 0, 52, ""},
      {"54", 54, 18, 0, {}, 0, 54, ""},
      {"55", 55, 18, 0, {}, 0, -1, ""},
      {"59", 59, 18, 0, {}, 0, -1, ""},
      {"60", 60, 18, 0, {}, 0, 60, ""},
      {"61", 61, 18, 0, {}, 0, -1, ""},
      {"65535", 65535, 18, 0, {}, 0, -1, ""},
  };
  for (const GameRow& r : rows) {
    SCOPED_TRACE(r.name);
    TriggerWorld w;
    w.SetOwn(kOwnId);
    w.AddArt(1904, GBK("降龙掌"));
    w.AddArt(1103, GBK("太极剑"));
    w.AddArt(3202, art3202);
    w.role.SetMyFactionId(static_cast<uint16_t>(r.sect));
    for (const auto& [id, level] : r.arts) {
      // Takes the next free slot and raises the count in one step, so the entry is part of the
      // learned list.
      LearnedSkillEntry& e = w.role.FSkills[w.role.FSkillCount++];
      e.SkillId = id;
      e.Level = level;
    }
    // The used length and the filled entries must agree, so both come from the same count.
    w.role.FBags[0].UsedLength = r.items50660;
    for (int i = 0; i < r.items50660; ++i) w.role.FBags[0].Entries[static_cast<size_t>(i)].ItemId = 50660;
    // A marker: a refused game has to leave the 7 in place, while a started one sets its own
    // result.
    vr_GameResult = 7;
    w.noteForm.FDisplayMode = 1;
    TKeld_Effect& e = Head(w, r.kind);
    e.Number = r.number;
    w.scene.RunEffect();
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
    if (r.game == -1) {
      EXPECT_TRUE(w.Take().empty());
      EXPECT_EQ(w.scene.FEffectCount, 0);
      EXPECT_EQ(w.scene.FEffectRunning, 0);
      EXPECT_EQ(vr_GameResult, 7);
    } else {
      // The game's own start request follows the busy report (the board and
      // hall games send none); game 17 then asks for the quiz.
      std::vector<std::string> sent{std::string{36, 5, 2}};
      const int32_t g = r.game;
      // Games in these ranges send only the busy report. Game 49, for example, expects one
      // request, while 46 and 52 expect two.
      if (!((g >= 36 && g <= 45) || (g >= 49 && g <= 51) || g == 55 || g == 56 || g >= 61))
        sent.push_back(std::string{static_cast<char>(138), 15});
      // Game 17 therefore expects three requests in this order: busy report, start, quiz.
      if (g == 17) sent.push_back(std::string{static_cast<char>(148), 13});
      EXPECT_EQ(w.Take(), sent);
      EXPECT_EQ(w.scene.FStageGame, r.game);
      EXPECT_EQ(w.scene.FEffectCount, 1) << "the game drops the effect when it ends";
      EXPECT_EQ(w.scene.FEffectRunning, 1);
      if (r.game == 5)
        EXPECT_GT(vr_GameResult, 0) << "the bird game starts with its bird count as the result";
      else
        EXPECT_EQ(vr_GameResult, 0);
      EXPECT_EQ(w.noteForm.FDisplayMode, 1) << "the game's own log mode";
      // The game is still running after RunEffect, so the test releases its objects itself before
      // the next row begins.
      Tvr_SceneCtrl::FreeStageGameObjects(r.game);
    }
  }
  // A restricted id starts no game.
  TriggerWorld w;
  // Number 0 starts game 1 for an ordinary id, as the first row shows, so the drop here can only
  // come from the id.
  w.SetOwn(99);
  Head(w, 18).Number = 0;
  w.scene.RunEffect();
  EXPECT_EQ(w.scene.FEffectCount, 0);
}

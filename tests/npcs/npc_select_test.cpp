// Clicking an NPC: the refusals with their log lines, the rate limit (also
// across the clock's wrap), the special NPCs of map 8000, the event and stage
// requests, the map event by cursor kind and the battle with an NPC.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/economy/pages/pell_normal_form.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/sivo_pop_5.h"
#include "platform/code_page.h"
#include "support/cart_riding.h"
#include "support/log_capture.h"
#include "support/npc_world.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/group_manager.h"
#include "world/people/npc_services.h"
#include "world/people/party_manager.h"

namespace {

using vdtest::NpcWorld;

// Test fixture that joins a fresh world, a log capture and the list of talk kinds. A member
// declared earlier outlives the later ones, so the world is still there while the capture and the
// list are destroyed.
class NpcSelect : public ::testing::Test {
 public:
  NpcSelect() {
    w.stage.Account = "acc";
    // 5000 is the own man's id; the party tests below join and lead groups under the same number.
    w.SetOwn(5000);
    // The battle pop-up's talk window, as the main form installs it: the
    // kinds it was offered.
    NpcServices.FOpenTalk = [this](int32_t Kind) { talks.push_back(Kind); };
    // Lines logged while the world was being built are drained here, so a later TakeMainLines
    // holds just what the test itself caused.
    log.TakeMainLines();
  }
  // The hook captures this fixture, while NpcServices outlives it. Left installed, the next battle
  // pop-up would write to a destroyed list.
  ~NpcSelect() override { NpcServices.FOpenTalk = nullptr; }

  // Adds an NPC and returns it by reference from the table. The home has four different bytes, so
  // a request that swaps x with y or the byte order cannot pass: 0x0102 and 0x0304 go out as 02 01
  // 04 03.
  Tvr_NPC& Npc(uint16_t kind, int16_t number = 5) {
    Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(number, kind, "npc"));
    n.FHomeX = 0x0102;
    n.FHomeY = 0x0304;
    return n;
  }
  // Map object 5 runs test event 3 when its map event happens.
  void TalkingObject() {
    // The index and Slot equal the default number of Npc(), which is how a click on NPC 5 finds
    // this object. An NPC with another number, such as 6, has none and runs no event.
    TKeld_Object& o = w.objects->Objects[5];
    o.RecordId = 1;
    o.Slot = 5;
    o.objType = 2;
    o.Events = {3};
  }
  // The number of map events run so far is the measure of an accepted click. It keeps growing
  // during a test, so the expectations are running totals.
  size_t RanCount() const { return w.RanEvents().size(); }

  NpcWorld w;
  vdtest::LogCapture log;
  std::vector<int32_t> talks;
};

TEST_F(NpcSelect, TheRateLimitIsPerNpcAt800Ms) {
  TalkingObject();
  Tvr_NPC& a = Npc(39010);
  Tvr_NPC& b = Npc(39011, 6);
  a.DoSelect();
  EXPECT_EQ(RanCount(), 1u);
  b.DoSelect();  // another NPC is not limited by a
  // The click on b was accepted although it ran nothing: the time is stamped on acceptance, not on
  // the success of an event.
  EXPECT_EQ(b.FSelectTime, a.FSelectTime);
  EXPECT_EQ(RanCount(), 1u) << "b has no map object";
  // The accepted time is kept because both edges of the limit are measured from it: 799 ms later
  // is refused, 800 ms later passes.
  const uint32_t accepted = a.FSelectTime;
  vr_NowTime = accepted + 799;
  a.DoSelect();
  EXPECT_EQ(RanCount(), 1u);
  EXPECT_NE(log.ErrorText().find("Tvr_NPC.DoSelect(vr_NowTime="), std::string::npos);
  EXPECT_NE(log.ErrorText().find("vr_NPCGap=800)! account=acc"), std::string::npos);
  // This is only 1 ms after the refused click. It passes because a refusal does not stamp the
  // time; otherwise quick clicking would keep the NPC locked.
  vr_NowTime = accepted + 800;
  a.DoSelect();
  EXPECT_EQ(RanCount(), 2u);
}

TEST_F(NpcSelect, TheRateLimitSurvivesTheClockWrap) {
  TalkingObject();
  Tvr_NPC& a = Npc(39010);
  // 0x400 - 0xFFFFFF00 in unsigned 32-bit arithmetic is 0x500, or 1280 ms, which is past the 800
  // ms. Comparing the two times directly would put the click far in the past and refuse it.
  a.FSelectTime = 0xFFFFFF00u;  // clicked just before the wrap
  vr_NowTime = 0x00000400u;     // 1280 ms later
  a.DoSelect();
  EXPECT_EQ(RanCount(), 1u) << "taken modulo 2^32: no lock-out";
  EXPECT_EQ(a.FSelectTime, 0x400u);
}

TEST_F(NpcSelect, ACartRefusesFirstAndLeavesTheLimitAlone) {
  TalkingObject();
  Tvr_NPC& a = Npc(39010);
  vdtest::BoardPublicVehicle(107);
  a.DoSelect();
  EXPECT_EQ(RanCount(), 0u);
  EXPECT_NE(log.ErrorText().find("Tvr_NPC.DoSelect(vr_Role1.FGetOnCartID=107)! account=acc"), std::string::npos);
  // The cart check comes before the stamp, so the refused click leaves the time at its initial 0.
  EXPECT_EQ(a.FSelectTime, 0u);
  vdtest::LeavePublicVehicle(107);
  // The clock has not moved since the refusal, so this click can pass only because the cart did
  // not start the limit.
  a.DoSelect();
  EXPECT_EQ(RanCount(), 1u);
}

TEST_F(NpcSelect, Map8000WantsTheToken) {
  TalkingObject();
  w.OnMap(8000);
  Tvr_NPC& token = Npc(39003, 200);
  token.DoSelect();
  EXPECT_EQ(RanCount(), 0u) << "no map event";
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("需有苍岚对对碰代币才能玩!")}));
  Tvr_NPC& pop = Npc(39007, 199);
  pop.DoSelect();
  // Both kinds were offered to the talk hook, the token NPC too, although its click ended in a
  // notice.
  EXPECT_EQ(talks, (std::vector<int32_t>{39003, 39007}));
  ASSERT_NE(vr_SivoPop5, nullptr);
  EXPECT_EQ(vr_SivoPop5->FKind, 251);
  EXPECT_EQ(vr_SivoPop5->FCount, 2);
  Tsivo_Pop_5* open = vr_SivoPop5;
  pop.DoSelect();
  EXPECT_EQ(vr_SivoPop5, open) << "an open pop-up is left as it is";
  // The test frees the pop-up itself. It is taken off the menu handler first, so that the handler
  // is not left with a form that no longer exists.
  if (MenuHandler) MenuHandler->UnregisterForm(vr_SivoPop5);
  delete vr_SivoPop5;
}

// The party and group tables, filled by the party messages.
struct NpcSelectParties {
  // The tables are installed in the globals before any man is seated or any party message arrives.
  // The own man and the other one are both entered as player and as man, since a group links the
  // men on the map.
  explicit NpcSelectParties(NpcWorld& W) {
    vr_PartyManager = &parties;
    vr_GroupManager = &groups;
    W.SeatOwnMan(5000);
    W.players.AddPlayer(5000);
    W.players.AddPlayer(kOther);
    W.men.AddMan(kOther);
  }
  // The groups are cleared while both managers are still reachable, then the globals are reset.
  // The body runs before the members are destroyed, so the globals do not outlive the tables they
  // point to.
  ~NpcSelectParties() {
    groups.Clear();
    vr_GroupManager = nullptr;
    vr_PartyManager = nullptr;
  }
  static constexpr int32_t kOther = 6001;
  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
};

// With the standard cursor only a man walking in a group that another man
// leads is kept from talking; a group that was disbanded holds nobody back.
TEST_F(NpcSelect, OnlyAMemberOfALivingGroupLedByAnotherCannotTalk) {
  TalkingObject();
  Tvr_NPC& a = Npc(39010);
  NpcSelectParties p(w);
  vdtest::LeadParty(w.stage, NpcSelectParties::kOther);
  vdtest::JoinParty(w.stage, 5000, NpcSelectParties::kOther);
  // A precondition: without a group on the own man the refusal below would have to come from
  // something else.
  ASSERT_NE(w.men.MyRole->FGroup, nullptr);
  a.DoSelect();
  EXPECT_EQ(RanCount(), 0u) << "a member of another's group";
  // The whole list is compared, so the refusal has to log this one line and nothing besides.
  EXPECT_EQ(log.TakeMainLines(), (std::vector<std::string>{"Tvr_NPC.DoSelect(vr_Cursor.Kind = 0)! account=acc"}));

  vdtest::DisbandParty(w.stage, NpcSelectParties::kOther);
  // Each further click moves the clock by the full 800 ms, so the rate limit cannot decide the
  // outcome.
  vr_NowTime += 800;
  a.DoSelect();
  EXPECT_EQ(RanCount(), 1u) << "the group is gone";

  vdtest::LeadParty(w.stage, 5000);
  vr_NowTime += 800;
  a.DoSelect();
  EXPECT_EQ(RanCount(), 2u) << "a leader talks";
}

TEST_F(NpcSelect, TheAttackCursorFightsNpcKindsOf10000AndMore) {
  w.ui.cursor().Kind = 1;
  Tvr_NPC& low = Npc(9999, 3);
  // Class 20 lies inside the fought range 10..40, which leaves the kind 9999, one below the limit,
  // as the only ground for refusing.
  low.FNpcClass = 20;
  low.DoSelect();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_NE(log.ErrorText().find("Tvr_NPC.DoSelect(aid = 9999)! account=acc"), std::string::npos);
  EXPECT_EQ(w.ui.cursor().Kind, 0) << "the cursor was reset";

  // The refused click reset the cursor, so it has to be set again. Kind 2 attacks just as kind 1
  // does.
  w.ui.cursor().Kind = 2;
  Tvr_NPC& high = Npc(30001, 4);
  high.FNpcClass = 20;
  // A fixed serial makes the battle number predictable: 100 * 1000000 + 30001, the NPC's kind,
  // gives 100030001.
  w.sender.SetSerial(100);
  high.DoSelect();
  const std::vector<std::string> sent = w.Take();
  ASSERT_FALSE(sent.empty());
  // Other messages may precede the battle request, so the last one is taken. Its bytes 0 to 10 and
  // 19 to 22 are compared; those between are left open.
  const std::string& battle = sent.back();
  EXPECT_EQ(battle.substr(0, 5), vdtest::P().Byte(48).DWord(100030001).Build());
  EXPECT_EQ(battle.substr(5, 6), vdtest::Bytes({1, 1, 0, static_cast<uint8_t>(w.qm.FReqKind), 0, 1}));
  EXPECT_EQ(battle.substr(19, 4), vdtest::P().Word(0).Word(4).Build()) << "the NPC's number last";

  w.ui.cursor().Kind = 1;
  Tvr_NPC& peaceful = Npc(30002, 6);
  // One above the range, with a kind that would be fought: here the class alone decides.
  peaceful.FNpcClass = 41;
  peaceful.DoSelect();
  EXPECT_TRUE(w.Take().empty()) << "a class outside 10..40 is not fought";
}

TEST(NpcSelectRequests, EventAndStageRequestsAreByteExact) {
  // One case: set prepares the world once the map is in place, and an empty sent means that the
  // click must send nothing at all.
  struct Row {
    std::string name;
    uint16_t map;
    uint16_t kind;
    std::function<void(NpcWorld&)> set;
    std::vector<std::string> sent;
  };
  // Both home coordinates as words, low byte first; the event requests below carry them unchanged.
  const std::string h = vdtest::Bytes({0x02, 0x01, 0x04, 0x03});  // home x, y
  const std::vector<Row> rows = {
      {"event kind 3",
       2801,
       60030,
       [](NpcWorld& t) {
         // For event kind 3 the kind follows the two leading bytes: 60030 is 0xEA7E and goes out
         // as 7E EA, then the home. The next row drops the item 64548 and with it the request.
         t.controlBar.FEventActive = 1;
         t.controlBar.FEventKind = 3;
         t.GiveItem(64548);
       },
       {vdtest::Bytes({0x31, 0x7B, 0x7E, 0xEA}) + h}},
      {"event kind 3 without the item",
       2801,
       60030,
       [](NpcWorld& t) {
         t.controlBar.FEventActive = 1;
         t.controlBar.FEventKind = 3;
       },
       {}},
      {"other event kinds",
       3307,
       60040,
       [](NpcWorld& t) {
         // The other layout has the map before the home and the kind after it: 3307 is 0x0CEB,
         // sent as EB 0C, and 60040 is 0xEA88, sent as 88 EA.
         t.controlBar.FEventActive = 1;
         t.controlBar.FEventKind = 2;
         t.GiveItem(51955);
       },
       {vdtest::Bytes({0x31, 0x33, 0xEB, 0x0C}) + h + vdtest::Bytes({0x88, 0xEA})}},
      {"arena copy", 17320, 60265, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x03, 0x00})}},
      {"arena copy, marked", 17320, 60265, [](NpcWorld& t) { t.role.FHeroChosen = 1; }, {}},
      {"first arena", 17004, 60253, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x01, 0x06})}},
      {"first arena 60265", 17004, 60265, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x01, 0x00})}},
      {"final 60265", 17347, 60265, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x04, 0x00})}},
      {"second arena", 17316, 60802, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x03, 21})}},
      {"second arena final", 17347, 60820, [](NpcWorld&) {}, {vdtest::Bytes({0xD1, 0x02, 0x04, 0x32})}},
  };
  // In the arena rows the third byte goes with the map (17004 gives 1, 17316 and 17320 give 3,
  // 17347 gives 4) and the last with the NPC's kind: 60265 gives 0 on all three of its maps.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new world for each row keeps items, event state and select times from reaching the next
    // case.
    NpcWorld t;
    t.OnMap(r.map);
    r.set(t);
    Tvr_NPC& n = *t.npcs.NpcAt(t.npcs.AddNpc(5, r.kind, "npc"));
    n.FHomeX = 0x0102;
    n.FHomeY = 0x0304;
    n.DoSelect();
    EXPECT_EQ(t.Take(), r.sent);
  }
}

TEST_F(NpcSelect, EventKind4LeavesItsRequestForTheBar) {
  w.OnMap(3303);
  w.controlBar.FEventKind = 4;
  Npc(55002).DoSelect();
  // 0x31 0xBA is followed by the kind 55002, which is 0xD6DA low byte first, and the home. The
  // request is only stored in the bar; the empty send list below confirms it.
  EXPECT_EQ(w.controlBar.FPendingRequest, vdtest::Bytes({0x31, 0xBA, 0xDA, 0xD6, 0x02, 0x01, 0x04, 0x03}));
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(NpcSelect, WorkNpcsWantTheOwnManNear) {
  w.PlaceOwnMan(500, 500, 1000);
  Tvr_NPC& work = Npc(41263);
  // 160 pixels from the own man is the last distance accepted; 161 is refused.
  MenuHandler->FMouseX = 500 + 160;
  MenuHandler->FMouseY = 500;
  work.DoSelect();
  MenuHandler->FMouseX = 500 + 161;
  // The NPC's stamp is moved back instead of the clock forward, so the second click meets an
  // expired limit and nothing else in the world ages.
  work.FSelectTime = vr_NowTime - 800;
  work.DoSelect();
  // The talk hook is called on both clicks, so the distance is judged after it.
  EXPECT_EQ(talks, (std::vector<int32_t>{41263, 41263}));
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 41263);
  delete vr_ComChooseForm2;
  // A single notice: the near click opened the form silently and only the far one was refused.
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("距离太远，无法合成物品")}));
}

TEST_F(NpcSelect, StatuePages) {
  w.OnMap(2800);
  Tvr_NPC& s = Npc(41288, 38);
  s.FFigure = 41388;
  s.DoSelect();
  ASSERT_NE(vr_PellNormalForm, nullptr);
  // Remembered to show later that the click on statue 37 neither replaced nor closed the page.
  TPell_NormalForm* page = vr_PellNormalForm;
  EXPECT_EQ(page->FMode, 2);
  Tvr_NPC& union37 = Npc(41288, 37);
  union37.FFigure = 41390;
  union37.DoSelect();
  ASSERT_FALSE(talks.empty());
  EXPECT_EQ(talks.back(), 41288);
  EXPECT_EQ(vr_PellNormalForm, page) << "statue 37 has no page";
  TPell_NormalForm::CloseWindow();
}

TEST_F(NpcSelect, AClickOnAVisibleNpcOfTheTableSelectsIt) {
  TalkingObject();
  Tvr_NPC& a = Npc(39010);
  Tvr_GameInputWorld input;
  // The world's address stands for some other map object. The input has to recognise it as foreign
  // by comparing it with the table, since reading it as an NPC would be invalid.
  EXPECT_FALSE(input.ClickMapObject(&w, 0, 0, 0)) << "not an NPC";
  a.FVisible = 0;
  // A hidden NPC does not take the click: the answer is false and no event runs.
  EXPECT_FALSE(input.ClickMapObject(&a, 0, 0, 0));
  EXPECT_EQ(RanCount(), 0u);
  a.FVisible = 1;
  EXPECT_TRUE(input.ClickMapObject(&a, 0, 0, 0));
  EXPECT_EQ(RanCount(), 1u);
}

}  // namespace

// NPC commands 160 to 236 (events and sign-ups), run through the head effect
// of the trigger runner so that the command gate takes part: one row per
// command number and per refusal, requests compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/events/sivo_laba_select2.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_game_board_form.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/random.h"
#include "support/data_writers.h"
#include "support/list_menu_probe.h"
#include "support/npc_command_rows.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/items/confession_board.h"
#include "windows/items/marn_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/npc_services.h"
#include "world/scene/scene_npc_commands.h"

namespace events_cmd_test {

using vdtest::Bytes;
using vdtest::NpcCommandRow;
using vdtest::NpcNotice;
using vdtest::NpcRequests;
using vdtest::P;
using vdtest::TriggerWorld;
using OwnTeam = vdtest::TriggerWorld::OwnTeam;

// Rows that place the own man in a team or give him another second value keep this id, so the
// command gate lets them through. The row that swaps it for 200 sees command 178 send nothing.
constexpr int32_t kOwn = vdtest::kNpcRowOwnId;

// Bag-5 markers (kind 40), bag-3 event items (kind 18) and the five pills
// (named, kind 0: bag 1).
std::vector<Item3Record> EventItems() {
  // Each id that a row passes to Give is listed here, whether it serves as a marker, a ticket or
  // an event item. A row that needs another item should add its id here first, since Give insists
  // that the bag accepts the entry.
  std::vector<Item3Record> items;
  for (uint16_t id :
       {64109, 64110, 64111, 64480, 64481, 64494, 64495, 64572, 64573, 64597, 64598, 64609, 64637, 64644, 64645})
    items.push_back(vdtest::MakeKindItem(id, 40));
  for (uint16_t id : {37279, 37287, 37293, 44091, 37185, 44015, 58940, 58941, 58942, 58943, 58944, 58945, 58946})
    items.push_back(vdtest::MakeKindItem(id, 18));
  items.push_back(vdtest::MakeItem(37309, GBK("金丹")));
  items.push_back(vdtest::MakeItem(37310, GBK("木丹")));
  items.push_back(vdtest::MakeItem(37311, GBK("水丹")));
  items.push_back(vdtest::MakeItem(37312, GBK("火丹")));
  items.push_back(vdtest::MakeItem(37313, GBK("土丹")));
  return items;
}

// Entries of an item, each with that byte.
void Give(TriggerWorld& w, uint16_t id, int n = 1, uint8_t byte = 1) {
  // Adds n separate entries, not one entry with a count of n, so "nine of 44091" means nine calls.
  // The byte matters to markers: the cooldown rows read their minutes from it. A failed assertion
  // leaves only this helper, and the row that called it carries on.
  for (int i = 0; i < n; ++i) ASSERT_EQ(w.role.AddBagItem(id, 0, byte, 0), 1) << id;
}

// The default is the lowest time that passes the 25-hour rule: 1200 units are accepted and 1199
// refused, which makes 48 units to the hour. A later call replaces the earlier value instead of
// adding to it.
void Online(int32_t units = 1200) {
  vdtest::ReceivePlayTime(units);
}

// Colour 0 is what nearly every row expects; only the cooldown notice passes another.
NpcNotice N(const std::string& text, int32_t colour = 0) {
  return {text, colour};
}

// The minutes are five times the byte of the marker in the bag: byte 3 gives 15, byte 4 gives 20.
// The rows write the product out, so a changed factor fails them.
NpcNotice Cooldown(int minutes) {
  return N(GBK("已开启过此战役,尚需等待 ") + std::to_string(minutes) + GBK("分,方可在启动"), 2);
}

// Shared by commands 160, 174, 177, 192, 210, 226 and 228. Commands 176, 217, 219 and 222 refuse
// for the same reason with texts of their own, which their rows spell out.
NpcNotice NoOnlineTime() {
  return N(GBK("上线时数,需大于25小时才能开启此战役"));
}

// The timed battle request of battle B: target 0, kinds 1, 1, 0, 14, 0, 0,
// the first random value of the seeded source below 113,465,536, two zeros.
NpcRequests Timed(uint32_t battle) {
  // A fresh generator with seed 1 repeats the draw that the command makes. The row fails if the
  // command draws anything earlier from its source or uses another bound, because either would
  // change the value.
  const uint32_t r = vd::Random(1).Next(113465536);
  return vdtest::Patterns({P().Byte(48)
                               .DWord(0)
                               .Byte(1)
                               .Byte(1)
                               .Byte(0)
                               .Byte(14)
                               .Byte(0)
                               .Byte(0)
                               .DWord(battle)
                               .DWord(r)
                               .Word(0)
                               .Word(0)
                               .Serial()
                               .Check()});
}

// The own group (not owned by its table) and the table.
std::unique_ptr<Tvr_GroupManager> g_groups;
std::unique_ptr<Tvr_Group> g_group;

// Sets the group through the group manager, as the rows of 197, 212 and 221 need it. The rows of
// 176, 217, 218 and 222 set a team through SetOwn instead. The manager gets a bare pointer to the
// group, so g_group must live as long as the manager is in use.
void OwnGroup(int32_t leader, int32_t followers) {
  g_groups = std::make_unique<Tvr_GroupManager>();
  g_group = std::make_unique<Tvr_Group>();
  g_group->FLeaderId = leader;
  g_group->FCount = followers;
  g_groups->FOwnGroup = g_group.get();
  vr_GroupManager = g_groups.get();
}

// Takes the global by reference so that it can be cleared along with the window. A null global is
// normal, since a row opens one of these windows at most and the teardown tries them all.
template <class T>
void FreeWindow(TriggerWorld& w, T*& global) {
  if (!global) return;
  // The menus must drop the window before it is deleted, or they would keep a pointer to freed
  // memory.
  w.ui.menus().UnregisterForm(global);
  delete global;
  global = nullptr;
}

// What the rows made or set outside the world goes with the row.
void EventTearDown(TriggerWorld& w) {
  // The global is cleared before the two owners are reset, so nothing can reach the group or its
  // manager through it while they go.
  vr_GroupManager = nullptr;
  g_group.reset();
  g_groups.reset();
  // This covers both the windows a command opened and those a row made itself with new, such as
  // the slot machine of 196 or the form of 201, 202 and 224. Rows therefore never delete them.
  FreeWindow(w, vr_MarnLaba);
  FreeWindow(w, vr_SivoLabaSelect2);
  FreeWindow(w, vr_PellLogoutStudy);
  FreeWindow(w, vr_GameBoardForm);
  FreeWindow(w, vr_MarnForm);
  // Only cleared, not deleted: the handler is a local of the test that set it.
  vr_HomeHandle = nullptr;
  // The pick rows of 219 install a function with a fixed man id here; left in place it would
  // answer for the next row too.
  w.ui.cursor().World.HoverManId = nullptr;
}

// The form and the item records are made once for the whole list and last until its final row.
// What a row changes in the form's start-up state is therefore still there for the rows after it,
// while EventTearDown cleans up what belongs to a single row.
void RunEventRows(const std::vector<NpcCommandRow>& rows) {
  TForm1 form{""};
  vdtest::ScopedItemRecords items(EventItems());
  vdtest::RunNpcCommandRows(rows, {}, EventTearDown);
}

// The null check asserts, so the two lines after it never read through a missing window.
void ExpectLaba(int32_t kind) {
  ASSERT_NE(vr_MarnLaba, nullptr);
  EXPECT_EQ(vr_MarnLaba->FEventKind, kind);
  EXPECT_TRUE(vr_MarnLaba->Visible);
}

// Takes the world without using it so that it can stand directly in a row as its closing check.
void NoLaba(TriggerWorld&) {
  EXPECT_EQ(vr_MarnLaba, nullptr);
}

// The ticket of the slot machine of event kind 5.
constexpr uint16_t kKindFiveTicket = 37279;

// A click on the slot machine's lever (right of the window).
void PullLever(TriggerWorld& w) {
  // The lever lies outside the window's own rectangle, so the click lands 10 to the right of its
  // right edge and 40 below its top. The frame afterwards lets the window act on the click before
  // the caller looks at the result.
  ASSERT_NE(vr_MarnLaba, nullptr);
  const TMarn_Laba& m = *vr_MarnLaba;
  w.ui.Click(m.Left + m.Width + 10, m.Top + 40);
  w.ui.Frame();
}

// One use request of the kind-5 ticket went out.
void ExpectTicketUsed(TriggerWorld& w) {
  // Expects exactly one request, so the command's own request must already have been taken when
  // this runs; the row runner compares that one first.
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // The id follows the leading 11 with its low byte first: 37279 is 0x919F, so the head is 11,
  // 0x9F, 0x91. Only this head is compared and the rest of the request is left open.
  const std::string head{11, static_cast<char>(kKindFiveTicket & 0xFF), static_cast<char>(kKindFiveTicket >> 8)};
  EXPECT_EQ(sent[0].substr(0, head.size()), head);
}

// Entry n (1-based) of the ancient-weapon table: the weapon value at byte 0,
// the item id at byte 6.
void AncientEntry(TriggerWorld& w, size_t n, uint16_t item, uint16_t value) {
  // Both values are stored low byte first: a value of 700 is 0x02BC and becomes 0xBC at byte 0 and
  // 0x02 at byte 1. The caller counts from 1, so entry 21 is index 20.
  auto& e = w.stage.AncientWeaponTable.at(n - 1);
  e[0] = static_cast<uint8_t>(value);
  e[1] = static_cast<uint8_t>(value >> 8);
  e[6] = static_cast<uint8_t>(item);
  e[7] = static_cast<uint8_t>(item >> 8);
}

// Appends one row per command that needs no preparation and answers with a fixed request. The rows
// share one name, so the command number is what tells a failing one apart.
void RowsOfPlainRequests(std::vector<NpcCommandRow>& rows) {
  const std::vector<std::pair<int32_t, std::vector<int>>> plain = {
      {178, {0x31, 0x60}},       {179, {0x31, 0x61}},       {181, {0x31, 0x65}},       {182, {0x31, 0x6B}},
      {193, {0x31, 0x62}},       {194, {0x31, 0x86}},       {195, {0x31, 0x87}},       {200, {0x31, 0x63}},
      {204, {0x31, 0xA5}},       {205, {0x31, 0xA6}},       {220, {0x31, 0xB4, 0x01}}, {225, {0x31, 0xBC}},
      {229, {0x31, 0xC2, 0x01}}, {230, {0x31, 0xC2, 0x02}}, {233, {0x31, 0xC9}},       {235, {0x31, 0xCA}},
      {236, {0x31, 0xCC}},
  };
  for (const auto& [n, bytes] : plain) {
    std::string r;
    for (int b : bytes) r.push_back(static_cast<char>(b));
    // The request is captured by value, because the rows run after this loop and its string are
    // gone.
    rows.push_back({"plain request", n, nullptr, {}, [r](TriggerWorld&) { return std::vector<std::string>{r}; }});
  }
}

// Rows with both lists empty demand silence: neither a notice nor a request. Command 178 appears
// twice, refused here for id 200 and sending 0x31, 0x60 among the plain requests for the usual id,
// so the difference comes from the gate alone.
TEST(EventCommands, NumbersWithoutRowsAndPlainRequests) {
  std::vector<NpcCommandRow> rows = {
      {"161 does nothing", 161, nullptr, {}, {}},
      {"172 does nothing", 172, nullptr, {}, {}},
      {"184 has no row", 184, nullptr, {}, {}},
      {"191 has no row", 191, nullptr, {}, {}},
      {"237 has no row", 237, nullptr, {}, {}},
      {"231 is dropped at once", 231, nullptr, {}, {}},
      {"234: request 148 sub-code 21", 234, nullptr, {}, Bytes({148, 21})},
      {"a restricted id may use none of them", 178, [](TriggerWorld& w) { w.SetOwn(200); }, {}, {}},
  };
  RowsOfPlainRequests(rows);
  RunEventRows(rows);
}

TEST(EventCommands, SlotMachinePrizesAndTheActivityBytes) {
  // The order of these rows matters. The start-up row turns switches on that stay on for the rest
  // of the list, so the rows that need them off come first and the second 173 row must follow it.
  RunEventRows({
      {"160 online less than 25 hours",
       160,
       [](TriggerWorld&) { Online(1199); },
       {NoOnlineTime()},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_SivoLabaSelect2, nullptr); }},
      {"160 opens the prize lists with the activity bytes clear",
       160,
       [](TriggerWorld&) { Online(); },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         // Asserted first, since the checks below mean nothing for a null window: a modal form
         // that is also null would compare equal.
         ASSERT_NE(vr_SivoLabaSelect2, nullptr);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_SivoLabaSelect2));
         EXPECT_EQ(w.ui.menus().FModalForm, vr_SivoLabaSelect2);
       }},
      {"173 with the activity bytes clear sends nothing", 173, nullptr, {}, {}},
      // The main form's start-up turns the first two edition switches on
      // (it stops at the missing launcher arguments here, after setting them).
      {"160 after the start-up's edition switches drops silently",
       160,
       [](TriggerWorld&) {
         // The online time is met here, so the silent drop can only come from the switches; too
         // little time would have shown its notice.
         Online();
         {
           platform::ScopedHeadlessHost host;  // takes the halt's message box
           EXPECT_FALSE(Form1->FormCreate({}));
         }
         // The halted start-up leaves a request to quit behind, which must not reach the rows that
         // follow.
         platform::ClearQuitRequest();
       },
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_SivoLabaSelect2, nullptr); }},
      {"173 after the start-up: the third switch is off", 173, nullptr, {}, {}},
  });
}

TEST(EventCommands, TimedBattlesCooldownsAndTheOnlineRule) {
  // The first rows of 174, 177 and 180 hold a marker without enough online time and still expect
  // the cooldown notice, which fixes the order: marker first, online time second. Command 177 ends
  // in a fixed request, the other three in the timed one.
  RunEventRows({
      {"174 cooling down", 174, [](TriggerWorld& w) { Give(w, 64109, 1, 3); }, {Cooldown(15)}, {}},
      {"174 online less than 25 hours", 174, [](TriggerWorld&) { Online(1199); }, {NoOnlineTime()}, {}},
      {"174", 174, [](TriggerWorld&) { Online(); }, {}, Timed(211200)},
      {"175 second marker",
       175,
       [](TriggerWorld& w) {
         // With the time met, only the marker can refuse. Its byte 2 gives the 10 minutes.
         Online();
         Give(w, 64111, 1, 2);
       },
       {Cooldown(10)},
       {}},
      {"175 first marker before the second",
       175,
       [](TriggerWorld& w) {
         // Both markers are in the bag with different bytes, so the notice tells which one was
         // read: 5 minutes come from the first, 10 would come from the second.
         Give(w, 64110, 1, 1);
         Give(w, 64111, 1, 2);
       },
       {Cooldown(5)},
       {}},
      {"175", 175, [](TriggerWorld&) { Online(); }, {}, Timed(1713100)},
      {"177 cooling down", 177, [](TriggerWorld& w) { Give(w, 64481, 1, 4); }, {Cooldown(20)}, {}},
      {"177 online less than 25 hours", 177, nullptr, {NoOnlineTime()}, {}},
      {"177", 177, [](TriggerWorld&) { Online(); }, {}, Bytes({0xD1, 0x01, 0x03})},
      {"180 cooling down", 180, [](TriggerWorld& w) { Give(w, 64494, 1, 1); }, {Cooldown(5)}, {}},
      {"180", 180, [](TriggerWorld&) { Online(); }, {}, Timed(251200)},
  });
}

TEST(EventCommands, SignUp176StopsAtTheFirstShortfall) {
  // Every requirement met; each row then spoils one.
  auto met = [](TriggerWorld& w) {
    // Each value is the lowest that passes, one below the round number in its notice: 4,999,999 is
    // accepted and 4,999,998 refused. Command 222 shows the same text but starts at 5,000,000.
    Online();
    w.role.FCombatExp = 4999999;
    w.role.FFame = 49999;
    w.role.FWorldExp = 49999;
    w.role.FMoney = 249999;
  };
  // The rows follow the order of the checks. The team row meets none of the other requirements and
  // still expects a single notice, so the command must stop at the first refusal.
  RunEventRows({
      {"in a team: only the first text",
       176,
       [](TriggerWorld& w) { w.SetOwn(kOwn, 0, OwnTeam::Leads); },
       {N(GBK("不可组队"))},
       {}},
      {"combat experience 4,999,998",
       176,
       [met](TriggerWorld& w) {
         // The shared setup has to run first; called after the spoiling line it would put the good
         // value back.
         met(w);
         w.role.FCombatExp = 4999998;
       },
       {N(GBK("实战不足500万"))},
       {}},
      {"fame 49,998",
       176,
       [met](TriggerWorld& w) {
         met(w);
         w.role.FFame = 49998;
       },
       {N(GBK("名声不足5万"))},
       {}},
      {"experience 49,998",
       176,
       [met](TriggerWorld& w) {
         met(w);
         w.role.FWorldExp = 49998;
       },
       {N(GBK("江湖历练不足5万"))},
       {}},
      {"money 249,998",
       176,
       [met](TriggerWorld& w) {
         met(w);
         w.role.FMoney = 249998;
       },
       {N(GBK("苍岚币不足25万"))},
       {}},
      {"online 1,199 units",
       176,
       [met](TriggerWorld& w) {
         met(w);
         // Overrides the 1200 units just received, leaving the time as the only shortfall.
         Online(1199);
       },
       {N(GBK("上线时间不足25小时"))},
       {}},
      {"every requirement met", 176, met, {}, Bytes({0x31, 0x5F})},
  });
}

TEST(EventCommands, AncientWeaponSendsTheEntrysWeaponValue) {
  // Entries 1 and 2 share the item id with entry 3 but differ in value, so a search by id alone
  // would stop too early and send 10. Entry 4 repeats entry 3, which must not lead to a second
  // request.
  auto table = [](TriggerWorld& w) {
    AncientEntry(w, 1, 15001, 10);
    AncientEntry(w, 2, 15001, 20);
    AncientEntry(w, 3, 15001, 700);
    AncientEntry(w, 4, 15001, 700);
  };
  // What goes out is the value, not the entry number: 700 appears as 0xBC, 0x02. The last row has
  // no weapon in hand while unused entries are empty too, and zero against zero must not count as
  // a match.
  RunEventRows({
      {"entry 3 matches id and value: its value",
       183,
       [table](TriggerWorld& w) {
         table(w);
         w.role.FEquip[5] = {15001, 700, 50, 0};
       },
       {},
       Bytes({0x31, 0x75, 0xBC, 0x02})},
      {"the last entry counts",
       183,
       [](TriggerWorld& w) {
         // Entry 20 is the last one searched. The same data in entry 21 is refused below, so the
         // two rows pin the limit from both sides.
         AncientEntry(w, 20, 15002, 3);
         w.role.FEquip[5] = {15002, 3, 50, 0};
       },
       {},
       Bytes({0x31, 0x75, 0x03, 0x00})},
      {"same id, other value",
       183,
       [table](TriggerWorld& w) {
         // Neither 10, 20 nor 700 equals the 11 on the weapon, so a matching id alone is not
         // enough.
         table(w);
         w.role.FEquip[5] = {15001, 11, 50, 0};
       },
       {N(GBK("请先装备上古武器"))},
       {}},
      {"entry 21 is not searched",
       183,
       [](TriggerWorld& w) {
         AncientEntry(w, 21, 15002, 3);
         w.role.FEquip[5] = {15002, 3, 50, 0};
       },
       {N(GBK("请先装备上古武器"))},
       {}},
      {"no weapon in hand matches no empty entry", 183, nullptr, {N(GBK("请先装备上古武器"))}, {}},
  });
}

TEST(EventCommands, ArenaRestNotices) {
  // The rest notices begin with the own man's name, so it is set to a known one.
  auto named = [](TriggerWorld& w) { w.ownMan.SetName(GBK("小明")); };
  RunEventRows({
      {"192 three-hour rest",
       192,
       [named](TriggerWorld& w) {
         named(w);
         Online();
         // With both markers in the bag the three-hour notice wins; the ten-minute one needs 64573
         // alone.
         Give(w, 64572);
         Give(w, 64573);
       },
       {N(GBK("小明") + " " + npc_commands::ThreeHourRestText())},
       {}},
      {"192 ten-minute rest",
       192,
       [named](TriggerWorld& w) {
         named(w);
         // No online time is set, so the rest is checked before the 25-hour rule.
         Give(w, 64573);
       },
       {N(GBK("小明") + " " + GBK("休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下"))},
       {}},
      {"192 online less than 25 hours", 192, named, {NoOnlineTime()}, {}},
      {"192", 192, [](TriggerWorld&) { Online(); }, {}, Bytes({0xD1, 0x01, 0x04})},
  });
  // The row above takes its expected text from this same function and would also pass if both
  // sides were empty. This line rules that out.
  EXPECT_FALSE(npc_commands::ThreeHourRestText().empty());
}

TEST(EventCommands, SlotMachineEvents) {
  RunEventRows({
      {"196 money 59,999", 196, [](TriggerWorld& w) { w.role.FMoney = 59999; }, {N(GBK("钱不够"))}, {}, false, NoLaba},
      {"196 opens event 4",
       196,
       [](TriggerWorld& w) { w.role.FMoney = 60000; },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectLaba(4);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_MarnLaba));
       }},
      {"196 with the machine open: nothing",
       196,
       [](TriggerWorld& w) {
         // The money is enough, so the open machine is the only reason for 196 to do nothing. It
         // is opened with event 2 so that a reopening as event 4 would show.
         w.role.FMoney = 60000;
         vr_MarnLaba = new TMarn_Laba();
         w.ui.menus().RegisterForm(vr_MarnLaba);
         vr_MarnLaba->OpenEvent(2);
       },
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MarnLaba->FEventKind, 2); }},
      // The slot-machine bonus (189/62) against command 207 and the lever.
      {"a bonus before 207: 207 clears it, the lever spends a ticket",
       207,
       [](TriggerWorld& w) {
         Give(w, kKindFiveTicket);
         // Arrives before the command runs, so opening event 5 has to discard it; otherwise the
         // lever would close the window instead of using the ticket.
         vdtest::ReceiveSlotBonus(1);
       },
       {},
       Bytes({0x31, 0xA9}),
       false,
       [](TriggerWorld& w) {
         ExpectLaba(5);
         PullLever(w);
         ExpectTicketUsed(w);
         // The machine stays open after spending a ticket, unlike after a pending bonus.
         ExpectLaba(5);
       }},
      {"a bonus after 207: the lever closes and claims",
       207,
       [](TriggerWorld& w) { Give(w, kKindFiveTicket); },
       {},
       Bytes({0x31, 0xA9}),
       false,
       [](TriggerWorld& w) {
         // Here the bonus comes when the machine is already open. The lever then closes the window
         // and sends nothing, although a ticket is in the bag.
         vdtest::ReceiveSlotBonus(1);
         PullLever(w);
         EXPECT_TRUE(w.Take().empty());
         NoLaba(w);
       }},
      {"a bonus of 0 after 207: the lever spends a ticket",
       207,
       [](TriggerWorld& w) { Give(w, kKindFiveTicket); },
       {},
       Bytes({0x31, 0xA9}),
       false,
       [](TriggerWorld& w) {
         // A bonus of 0 counts as none, so the lever behaves as in an ordinary game.
         vdtest::ReceiveSlotBonus(0);
         PullLever(w);
         ExpectTicketUsed(w);
         ExpectLaba(5);
       }},
      {"211 without the ticket", 211, nullptr, {N(GBK("身上无拉霸卷"))}, {}, false, NoLaba},
      {"211 opens event 6",
       211,
       [](TriggerWorld& w) { Give(w, 37287); },
       {},
       {},
       false,
       [](TriggerWorld&) { ExpectLaba(6); }},
      {"213 without the coin", 213, nullptr, {N(GBK("身上无天神币"))}, {}, false, NoLaba},
      {"213 opens event 7",
       213,
       [](TriggerWorld& w) { Give(w, 37293); },
       {},
       {},
       false,
       [](TriggerWorld&) { ExpectLaba(7); }},
  });
}

TEST(EventCommands, GroupsMoneyAndPlaces) {
  // The group of 197 is led by the own man and that of 221 by man 77, and both are refused: being
  // in a group is what counts, not leading it.
  RunEventRows({
      {"197 in a group", 197, [](TriggerWorld&) { OwnGroup(kOwn, 1); }, {N(GBK("请解散队伍"))}, {}},
      {"197 money 6,665", 197, [](TriggerWorld& w) { w.role.FMoney = 6665; }, {N(GBK("钱不够"))}, {}},
      {"197", 197, [](TriggerWorld& w) { w.role.FMoney = 6666; }, {}, Bytes({0x31, 0x89})},
      {"198 value 2 elsewhere",
       198,
       [](TriggerWorld& w) {
         Tvr_NPC& npc = w.AddNpc(60918, 3, GBK("守卫"));
         // Away from the special maps the value goes out behind 0x31, 0x8A. On maps 15935 and
         // 15949 it follows 0x31, 0xB4, 0x03 instead.
         npc.FRecord23 = 2;
         vdtest::SetHeadSource(w, npc);
       },
       {},
       Bytes({0x31, 0x8A, 0x02})},
      {"198 value 0 on map 15935",
       198,
       [](TriggerWorld& w) {
         // The NPC's value is left untouched and arrives as 0 in the last byte, so 0 is a valid
         // place and not a missing one.
         w.ownMan.NowMap = 15935;
         vdtest::SetHeadSource(w, w.AddNpc(60918, 3, GBK("守卫")));
       },
       {},
       Bytes({0x31, 0xB4, 0x03, 0x00})},
      {"198 value 1 on map 15949",
       198,
       [](TriggerWorld& w) {
         w.ownMan.NowMap = 15949;
         Tvr_NPC& npc = w.AddNpc(60918, 3, GBK("守卫"));
         npc.FRecord23 = 1;
         vdtest::SetHeadSource(w, npc);
       },
       {},
       Bytes({0x31, 0xB4, 0x03, 0x01})},
      {"198 value 3",
       198,
       [](TriggerWorld& w) {
         Tvr_NPC& npc = w.AddNpc(60918, 3, GBK("守卫"));
         // Just above the range: 0, 1 and 2 are sent, 3 is dropped without a notice.
         npc.FRecord23 = 3;
         vdtest::SetHeadSource(w, npc);
       },
       {},
       {}},
      {"198 a negative value is no place",
       198,
       [](TriggerWorld& w) {
         Tvr_NPC& npc = w.AddNpc(60918, 3, GBK("守卫"));
         // A check against the upper bound alone would let this through and send it as a byte.
         npc.FRecord23 = -1;
         vdtest::SetHeadSource(w, npc);
       },
       {},
       {}},
      {"198 another NPC",
       198,
       [](TriggerWorld& w) { vdtest::SetHeadSource(w, w.AddNpc(60917, 3, GBK("守卫"))); },
       {},
       {}},
      {"198 without a source", 198, nullptr, {}, {}},
      {"199 on map 15933", 199, [](TriggerWorld& w) { w.ownMan.NowMap = 15933; }, {}, Bytes({0x31, 0x8B})},
      {"199 on map 15949", 199, [](TriggerWorld& w) { w.ownMan.NowMap = 15949; }, {}, Bytes({0x31, 0xB4, 0x04})},
      {"199 on map 15940: nothing, dropped", 199, [](TriggerWorld& w) { w.ownMan.NowMap = 15940; }, {}, {}},
      {"218 in a team", 218, [](TriggerWorld& w) { w.SetOwn(kOwn, 0, OwnTeam::Member); }, {N(GBK("组队不能进入"))}, {}},
      {"218", 218, nullptr, {}, Bytes({0x31, 0xB2})},
      {"221 in a group", 221, [](TriggerWorld&) { OwnGroup(77, 2); }, {N(GBK("请解散队伍"))}, {}},
      {"221", 221, nullptr, {}, Bytes({0x31, 0xB4, 0x02})},
  });
}

TEST(EventCommands, GuardiansAndListMenus) {
  RunEventRows({
      {"201 nine of 44091",
       201,
       [](TriggerWorld& w) {
         // Command 201 needs ten of 44091, three of 37185 and 3,600,000 in money. Each refusal row
         // sets two of them exactly at the limit and the third one below. The notice is the same
         // for all three, so only the setup tells which check is tested.
         Give(w, 44091, 9);
         Give(w, 37185, 3);
         w.role.FMoney = 3600000;
       },
       {N(GBK("条件不足"))},
       {}},
      {"201 two of 37185",
       201,
       [](TriggerWorld& w) {
         Give(w, 44091, 10);
         Give(w, 37185, 2);
         w.role.FMoney = 3600000;
       },
       {N(GBK("条件不足"))},
       {}},
      {"201 money 3,599,999",
       201,
       [](TriggerWorld& w) {
         Give(w, 44091, 10);
         Give(w, 37185, 3);
         w.role.FMoney = 3599999;
       },
       {N(GBK("条件不足"))},
       {}},
      {"201 entrust menu",
       201,
       [](TriggerWorld& w) {
         // The menu needs this form, so it must exist before the command runs.
         vr_MarnForm = new TMarn_Form();
         Give(w, 44091, 10);
         Give(w, 37185, 3);
         w.role.FMoney = 3600000;
       },
       {},
       {},
       false,
       [](TriggerWorld&) {
         EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("确定要寄祀守护神？")});
       }},
      {"202 none entrusted",
       202,
       [](TriggerWorld&) {
         // Neither pair has both parts: the first has an amount of 5.0 but a flag of 0, the second
         // a flag of 1 but an amount of 0. A guardian counts only with both.
         vdtest::ReceiveGuardians({{{0, 5.0}, {1, 0.0}}});
       },
       {N(GBK("没有寄祀的守护神"))},
       {}},
      {"202 recall menu",
       202,
       [](TriggerWorld&) {
         vr_MarnForm = new TMarn_Form();
         // The second pair has its flag set and 0.5 left, so any amount above zero will do, even
         // one that would round down to nothing.
         vdtest::ReceiveGuardians({{{0, 0}, {1, 0.5}}});
       },
       {},
       {},
       false,
       [](TriggerWorld&) {
         EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("确定要请回守护神？")});
       }},
      {"203 reputation 1", 203, [](TriggerWorld& w) { w.role.FReputation = 1; }, {N(GBK("声望值太低.."))}, {}},
      {"203", 203, [](TriggerWorld& w) { w.role.FReputation = 2; }, {}, Bytes({0x31, 0x96})},
  });
}

TEST(EventCommands, WindowsOfTheStudyAndTheBoard) {
  // Lives in the test, not in a row, because the setup stores its address and the closing check
  // reads it after the command has run.
  Ttolv_homeHandle home;
  RunEventRows({
      {"206 opens the offline study",
       206,
       nullptr,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_PellLogoutStudy, nullptr);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_PellLogoutStudy);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_PellLogoutStudy));
       }},
      {"209 fills the game board and marks the house handler",
       209,
       [&home](TriggerWorld&) {
         // Cleared first, so that the 1 found afterwards must have been written by the command.
         home.FGameBoardOpen = 0;
         vr_HomeHandle = &home;
       },
       {},
       {},
       false,
       [&home](TriggerWorld& w) {
         ASSERT_NE(vr_GameBoardForm, nullptr);
         EXPECT_EQ(vr_GameBoardForm->FLabels.size(), 30u);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_GameBoardForm));
         EXPECT_EQ(home.FGameBoardOpen, 1);
       }},
  });
}

TEST(EventCommands, MarkedBattles210And226) {
  // The merchants of 210, 226 and 228 are turned away silently, each row using a different second
  // value for SetOwn. The other refusals show a notice.
  RunEventRows({
      {"210 merchant", 210, [](TriggerWorld& w) { w.SetOwn(kOwn, 140); }, {}, {}},
      {"210 marker 64598",
       210,
       [](TriggerWorld& w) {
         // With the time met the refusal must come from the marker. The 226 marker row goes
         // further: it sets neither time nor money and still gets the marker's notice, so that
         // check comes first.
         Online();
         Give(w, 64598);
       },
       {N(GBK("玩家条件不符。"))},
       {}},
      {"210 online less than 25 hours", 210, nullptr, {NoOnlineTime()}, {}},
      {"210", 210, [](TriggerWorld&) { Online(); }, {}, Timed(1736404)},
      {"226 merchant", 226, [](TriggerWorld& w) { w.SetOwn(kOwn, 11); }, {}, {}},
      {"226 marker 64644", 226, [](TriggerWorld& w) { Give(w, 64644); }, {N(GBK("玩家条件不符。"))}, {}},
      {"226 online less than 25 hours", 226, [](TriggerWorld& w) { w.role.FMoney = 10000; }, {NoOnlineTime()}, {}},
      {"226 money 9,999",
       226,
       [](TriggerWorld& w) {
         // The fee is 10,000, tested one below here and exactly in the next row. The row on online
         // time sets the full fee, so each notice has one possible cause.
         Online();
         w.role.FMoney = 9999;
       },
       {N(GBK("钱不够"))},
       {}},
      {"226",
       226,
       [](TriggerWorld& w) {
         Online();
         w.role.FMoney = 10000;
       },
       {},
       Timed(1739700)},
      {"228 merchant", 228, [](TriggerWorld& w) { w.SetOwn(kOwn, 18); }, {}, {}},
      {"228 online less than 25 hours", 228, [](TriggerWorld& w) { w.role.FMoney = 100000; }, {NoOnlineTime()}, {}},
      {"228 money 99,999",
       228,
       [](TriggerWorld& w) {
         Online();
         w.role.FMoney = 99999;
       },
       {N(GBK("钱不够"))},
       {}},
      {"228",
       228,
       [](TriggerWorld& w) {
         Online();
         w.role.FMoney = 100000;
       },
       {},
       Bytes({0x31, 0xBE})},
  });
}

TEST(EventCommands, SignUp212) {
  // Exactly the fee, so the rows that use it also show that 5,000 is enough.
  auto paid = [](TriggerWorld& w) { w.role.FMoney = 5000; };
  RunEventRows({
      {"in a group", 212, [](TriggerWorld&) { OwnGroup(kOwn, 0); }, {N(GBK("组队不能报名。"))}, {}},
      {"money 4,999", 212, [](TriggerWorld& w) { w.role.FMoney = 4999; }, {N(GBK("报名费不足。"))}, {}},
      {"signed up already",
       212,
       [paid](TriggerWorld& w) {
         paid(w);
         Give(w, 64609);
       },
       {N(GBK("您已经报名过了。"))},
       {}},
      {"a marker whose byte is 0 holds no more",
       212,
       [paid](TriggerWorld& w) {
         paid(w);
         // The entry is in the bag, but its byte is 0, so it must count as absent. Looking for the
         // item id alone would refuse this man as signed up already.
         Give(w, 64609, 1, 0);
       },
       {},
       Bytes({0x31, 0xAD})},
      {"signs up", 212, paid, {}, Bytes({0x31, 0xAD})},
  });
}

TEST(EventCommands, TeamSignUp217) {
  // In a team, leading a group of Followers, holding one event item.
  auto team = [](int32_t followers) {
    // Builds a setup for the given number of followers. The number is captured by value, since the
    // row runs after this call has returned.
    return [followers](TriggerWorld& w) {
      Online(576);
      w.SetOwn(kOwn, 0, OwnTeam::Leads, followers);
      Give(w, 58943);
    };
  };
  // The notice asks for seven men and the leader is not among the followers: six followers pass
  // and five are refused. The time limit here is 576 units, or 12 hours at 48 units to the hour.
  RunEventRows({
      {"online 575 units", 217, [](TriggerWorld&) { Online(575); }, {N(GBK("上线时数不足"))}, {}},
      {"not in a team", 217, [](TriggerWorld&) { Online(576); }, {N(GBK("你尚未组队无法报名"))}, {}},
      {"another leads the group",
       217,
       [](TriggerWorld& w) {
         Online(576);
         w.SetOwn(kOwn, 0, OwnTeam::Member);
         // The item is given even though the row ends in a refusal, so that its absence cannot be
         // the cause.
         Give(w, 58943);
       },
       {N(GBK("你不是队长"))},
       {}},
      {"the group was disbanded",
       217,
       [](TriggerWorld& w) {
         Online(576);
         w.SetOwn(kOwn, 0, OwnTeam::Member);
         // The same setup as the row before, then the team is dissolved. The notice must change
         // from not being the leader to not being in a team, so a stale membership may not count.
         w.DisbandOwnTeam();
         Give(w, 58943);
       },
       {N(GBK("你尚未组队无法报名"))},
       {}},
      {"five followers", 217, team(5), {N(GBK("组队人数未满七人"))}, {}},
      {"six followers without an event item",
       217,
       [](TriggerWorld& w) {
         Online(576);
         w.SetOwn(kOwn, 0, OwnTeam::Leads, 6);
       },
       {N(GBK("你身上没有此活动物品"))},
       {}},
      {"six followers and item 58943", 217, team(6), {}, Bytes({0x31, 0xB0})},
  });
}

TEST(EventCommands, ManPick219) {
  // The lowest money that passes; 9,998 is refused.
  auto ready = [](TriggerWorld& w) {
    Online();
    w.role.FMoney = 9999;
  };
  // The click on a man after the pick began.
  auto clickOn = [](int32_t id) {
    // Builds the closing check for a click on the man with this id. The command itself only arms
    // the cursor and sends nothing, so the row's own request list stays empty and the result shows
    // up only after the pick.
    return [id](TriggerWorld& w) {
      EXPECT_EQ(w.ui.cursor().Kind, 6);
      ASSERT_TRUE(w.ui.cursor().OnPick);
      // Stands in for the mouse hovering over a man: the pick handler asks this function whom it
      // hit, so it must be set before OnPick is called.
      w.ui.cursor().World.HoverManId = [id] { return id; };
      w.ui.cursor().OnPick(1, 0);
    };
  };
  RunEventRows({
      {"online 1,199 units",
       219,
       [](TriggerWorld&) { Online(1199); },
       {N(GBK("上线时数不足"))},
       {},
       false,
       [](TriggerWorld& w) { EXPECT_FALSE(w.ui.cursor().OnPick); }},
      {"money 9,998",
       219,
       [](TriggerWorld& w) {
         Online();
         w.role.FMoney = 9998;
       },
       {N(GBK("钱不够"))},
       {}},
      {"a man of the table",
       219,
       [ready](TriggerWorld& w) {
         ready(w);
         w.men.AddMan(0x01020304);
       },
       {},
       {},
       false,
       [clickOn](TriggerWorld& w) {
         clickOn(0x01020304)(w);
         // The man's id goes out low byte first, so 0x01020304 ends the request as 04 03 02 01.
         // Its four different bytes would expose a wrong order.
         EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\x31\xB3\x01\x04\x03\x02\x01", 7)}));
       }},
      {"the own man",
       219,
       ready,
       {},
       {},
       false,
       [clickOn](TriggerWorld& w) {
         // The own man is a valid hit but no valid target, so the pick ends without a request.
         clickOn(kOwn)(w);
         EXPECT_TRUE(w.Take().empty());
       }},
      {"a man not in the table",
       219,
       ready,
       {},
       {},
       false,
       [clickOn](TriggerWorld& w) {
         // No man 6000 was added to the world, so an id that is not in the table must not be sent
         // on.
         clickOn(6000)(w);
         EXPECT_TRUE(w.Take().empty());
       }},
  });
}

TEST(EventCommands, TeamEntry222) {
  // All at their lowest accepted values; the refusal rows each call this first and then lower one
  // of them or join a team.
  auto met = [](TriggerWorld& w) {
    Online();
    w.role.FCombatExp = 5000000;
    w.role.FMoney = 50000;
  };
  RunEventRows({
      {"marked: at once, in a team and poor",
       222,
       [](TriggerWorld& w) {
         // In a team, without money, experience or online time, and still let in: the marker 64637
         // is looked up before any other requirement.
         w.SetOwn(kOwn, 0, OwnTeam::Member);
         Give(w, 64637);
       },
       {},
       Bytes({0x31, 0xB6, 0x01})},
      {"in a team",
       222,
       [met](TriggerWorld& w) {
         met(w);
         w.SetOwn(kOwn, 0, OwnTeam::Leads);
       },
       {N(GBK("不可组队"))},
       {}},
      {"total combat experience 4,999,999",
       222,
       [met](TriggerWorld& w) {
         met(w);
         w.role.FCombatExp = 4999999;
       },
       {N(GBK("实战不足500万"))},
       {}},
      {"money 49,999",
       222,
       [met](TriggerWorld& w) {
         met(w);
         w.role.FMoney = 49999;
       },
       {N(GBK("钱不够"))},
       {}},
      {"online 1,199 units",
       222,
       [met](TriggerWorld& w) {
         met(w);
         Online(1199);
       },
       {N(GBK("上线时间不足25小时"))},
       {}},
      {"every requirement met", 222, met, {}, Bytes({0x31, 0xB6, 0x01})},
  });
}

TEST(EventCommands, KeptRequest223AndEquipChoice224) {
  // The kept text contains a zero byte, so its length is given explicitly; without it the string
  // would end after 0x31, 0x99 and the row could not tell a truncated request from a whole one.
  RunEventRows({
      {"223 sends the kept text unchanged",
       223,
       [](TriggerWorld& w) { w.controlBar.FPendingRequest = std::string("\x31\x99\x00\x05", 4); },
       {},
       Bytes({0x31, 0x99, 0x00, 0x05})},
      {"223 with nothing kept sends nothing", 223, nullptr, {}, {}},
      {"224 money 499,999",
       224,
       [](TriggerWorld& w) {
         // Made in advance even for the refusal, because the closing check reads FShown through
         // this pointer.
         vr_MarnForm = new TMarn_Form();
         w.role.FMoney = 499999;
         // Enough of the item, so only the money can be short. The next row turns it round with
         // the full 500,000 and two items.
         Give(w, 44015, 3);
       },
       {N(GBK("钱不够"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_MarnForm->FShown) << "no equipment list opens"; }},
      {"224 two of 44015",
       224,
       [](TriggerWorld& w) {
         vr_MarnForm = new TMarn_Form();
         w.role.FMoney = 500000;
         Give(w, 44015, 2);
       },
       {N(GBK("条件不足"))},
       {}},
      {"224 equipment choice 1",
       224,
       [](TriggerWorld& w) {
         vr_MarnForm = new TMarn_Form();
         w.role.FMoney = 500000;
         Give(w, 44015, 3);
       },
       {},
       {},
       false,
       [](TriggerWorld&) {
         // The repair list opens (empty: no piece is excepted from the trade refusal).
         EXPECT_TRUE(vr_MarnForm->FShown);
         // The title and the empty list alone would not show which choice opened the form; this
         // value does.
         EXPECT_EQ(vr_MarnForm->FContext2, 1);
         EXPECT_EQ(vr_MarnForm->FTitle, GBK("请选择武器装备"));
         EXPECT_TRUE(vr_MarnForm->FLines.empty());
       }},
  });
}

TEST(EventCommands, Organisation232) {
  RunEventRows({
      {"combat experience 49,999,999",
       232,
       [](TriggerWorld& w) {
         // One below the 50,000,000 needed, with an organisation set, so the experience is the
         // only thing missing. The row without an organisation has the full amount for the same
         // reason.
         w.role.FCombatExp = 49999999;
         w.ownPlayer.FOrgId = 7;
       },
       {N(GBK("实战经验不足"))},
       {}},
      {"no organisation", 232, [](TriggerWorld& w) { w.role.FCombatExp = 50000000; }, {N(GBK("没有组织不能使用"))}, {}},
      {"232",
       232,
       [](TriggerWorld& w) {
         w.role.FCombatExp = 50000000;
         w.ownPlayer.FOrgId = 7;
       },
       {},
       Bytes({0x31, 0xC8})},
  });
}

}  // namespace events_cmd_test

// NPC commands 70 to 159, second part: the timed NPC battles behind their
// cooldown markers and the 25-hour rule, the battle by NPC number, the rest
// notices, relaxation, weapon growth and the sea-headquarters menu; run
// through the head effect of the trigger runner, requests compared byte for
// byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/activity_fixtures.h"
#include "support/data_writers.h"
#include "support/list_menu_probe.h"
#include "support/npc_command_rows.h"
#include "support/own_player.h"
#include "support/own_value_messages.h"
#include "support/ship_writers.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/npc_services.h"
#include "world/people/org_manager.h"
#include "world/scene/scene_npc_commands.h"

// A namespace of its own: the test files of a folder are compiled together.
namespace activity_battles_test {

using vdtest::Bytes;
using vdtest::GiveItem;
using vdtest::NpcCommandRow;
using vdtest::NpcNotice;
using vdtest::NpcRequests;
using vdtest::TimedBattleRequest;
using vdtest::TriggerWorld;

namespace {

// Rows that need a merchant pass this id to SetOwn again with a second argument, so the id itself
// stays unrestricted and the refusal comes from the merchant rule. The row for a restricted id
// uses 100 instead.
constexpr int32_t kOwn = vdtest::kNpcRowOwnId;

// Colour takes part in the comparison, so the default 0 is itself an expectation: a refusal shown
// in another colour fails its row. The cooldown notice is the one expected in colour 2.
NpcNotice N(const std::string& text, int32_t colour = 0) {
  return {text, colour};
}

// The marker's byte counts steps of five minutes, and callers pass the finished product: byte 3
// gives 15, byte 12 gives 60, byte 255 gives 1275. The text is compared as GBK bytes, so its
// punctuation must stay exactly as typed.
NpcNotice Cooldown(int minutes) {
  return N(GBK("已开启过此战役,尚需等待 ") + std::to_string(minutes) + GBK("分,方可在启动"), 2);
}

NpcNotice NoOnlineTime() {
  return N(GBK("上线时数,需大于25小时才能开启此战役"));
}

// Gives the smallest play time the rule accepts, so a row that uses it also checks the upper side
// of the limit. The world parameter is unused; it is there to fit the setup signature of a row.
void Online(TriggerWorld&) {
  vdtest::ReceivePlayTime(1200);
}

// Builds a setup that gives the player one marker item with this byte and, by default, enough
// online time. Passing false for online leaves that second rule unmet, which lets a row prove that
// the cooldown is judged first. The captures are copies because the setup runs after this function
// has returned.
std::function<void(TriggerWorld&)> Marker(uint16_t id, uint8_t byte, bool online = true) {
  return [=](TriggerWorld& w) {
    GiveItem(w, id, 1, byte);
    if (online) vdtest::ReceivePlayTime(1200);
  };
}

// A row holds a label, the command number, the setup, the expected notices and the expected
// requests, then optionally whether the command stays waiting and a check to run afterwards. Empty
// lists are expectations too: the command must stay silent or send nothing.
void RunRows(const std::vector<NpcCommandRow>& rows) {
  vdtest::RunActivityRows(rows);
}

// The head effect's source NPC; the random source starts again at the
// world's seed (a new NPC draws its own values from it).
std::function<void(TriggerWorld&)> FromNpc(uint16_t kind) {
  return [kind](TriggerWorld& w) {
    vdtest::SetHeadSource(w, w.AddNpc(kind, 3, "npc"));
    // Has to follow AddNpc. Seeded earlier, the generator would already have moved on when the
    // command draws, and the random value in the 128 requests would differ from the expected one.
    vd::Rng().Seed(1);
  };
}

}  // namespace

// Calls the two rules directly instead of through a command. Both return true for a refusal and
// show the notice themselves, so a caller has nothing left to do but stop.
TEST(ActivityBattles, TheSharedRules) {
  // Declared before the world so that it is destroyed after it; the item records stay in place for
  // as long as the world exists.
  vdtest::ScopedItemRecords items(vdtest::ActivityItems());
  TriggerWorld w;
  // No marker, a marker of byte 0: no cooldown.
  EXPECT_FALSE(npc_commands::CooldownRefused(51869));
  GiveItem(w, 51934, 1, 0);
  EXPECT_FALSE(npc_commands::CooldownRefused(51934));
  // The largest value the byte can hold. 255 times 5 is 1275, which no longer fits in a byte, so
  // the minutes have to be worked out in a wider type.
  GiveItem(w, 51953, 1, 255);
  EXPECT_TRUE(npc_commands::CooldownRefused(51953));
  EXPECT_EQ(vdtest::NoticesWithColours(w), (std::vector<NpcNotice>{Cooldown(1275)}));
  vdtest::ReceivePlayTime(1199);
  EXPECT_TRUE(npc_commands::OnlineTimeRefused());
  vdtest::ReceivePlayTime(1200);
  EXPECT_FALSE(npc_commands::OnlineTimeRefused());
  // Reading the notices does not clear them: the cooldown text checked above is still first in the
  // list. The calls that returned false added nothing between the two.
  EXPECT_EQ(vdtest::NoticesWithColours(w), (std::vector<NpcNotice>{Cooldown(1275), NoOnlineTime()}));
  EXPECT_TRUE(w.Take().empty());
}

// The expected value comes from a second generator with the same seed, so the test fails if the
// battle request draws from another source, draws with another bound, or if something else draws
// before it.
TEST(ActivityBattles, TheTimedBattleRequestDrawsItsRandomValueFromTheGameSource) {
  // Seeded anew, the source gives the value the request carries.
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    TriggerWorld w;
    w.SetOwn(kOwn);
    // Seeding comes after the world and the own player are set up, so nothing drawn during setup
    // can shift the sequence the request reads from.
    vd::Rng().Seed(seed);
    const uint32_t r = vd::Random(seed).Next(113465536);
    npc_commands::SendTimedBattle(819100);
    const std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), 1u);
    // The loop below reads offsets 15 to 18 of the request; the length is asserted first so that
    // it cannot run past the end.
    ASSERT_GE(sent[0].size(), 20u);
    uint32_t carried = 0;
    // Rebuilds a little-endian 32-bit value from its highest byte down: bytes 78 56 34 12 give
    // 0x12, 0x1234, 0x123456 and then 0x12345678. The cast to uint8_t is needed because a signed
    // char of 0x80 or more would otherwise extend its sign over the upper bits.
    for (int i = 3; i >= 0; --i) carried = carried << 8 | static_cast<uint8_t>(sent[0][15 + i]);
    EXPECT_EQ(carried, r);
    EXPECT_LT(carried, 113465536u);
  }
}

// The rows fix the order of the rules: the cooldown marker first, then online time, then the
// request. Where markers exist they differ by command, and 153 has two that behave differently:
// 64012 refuses without a word, while 64011 shows the usual cooldown notice.
TEST(ActivityBattles, TimedBattles) {
  RunRows({
      {"124 with cooldown marker 51869 byte 3: 15 minutes", 124, Marker(51869, 3), {Cooldown(15)}, {}},
      {"124 with marker 51870 byte 1", 124, Marker(51870, 1), {Cooldown(5)}, {}},
      {"124 with both markers: the first only",
       124,
       [](TriggerWorld& w) {
         // Marker returns a setup, which is called at once here and also grants the online time.
         // The second marker, with byte 4, would announce 20 minutes; the row expects the 10
         // minutes of the first and nothing more.
         Marker(51869, 2)(w);
         GiveItem(w, 51870, 1, 4);
       },
       {Cooldown(10)},
       {}},
      {"124 online 1,199 units", 124, [](TriggerWorld&) { vdtest::ReceivePlayTime(1199); }, {NoOnlineTime()}, {}},
      {"124 cooldown before the online rule", 124, Marker(51869, 1, false), {Cooldown(5)}, {}},
      {"124 starts battle 819100", 124, Online, {}, TimedBattleRequest(819100)},
      {"124 with a marker of byte 0", 124, Marker(51869, 0), {}, TimedBattleRequest(819100)},
      {"125 online 1,199 units", 125, [](TriggerWorld&) { vdtest::ReceivePlayTime(1199); }, {NoOnlineTime()}, {}},
      {"125 starts battle 999911", 125, Online, {}, TimedBattleRequest(999911)},
      {"134 with marker 51934", 134, Marker(51934, 6), {Cooldown(30)}, {}},
      {"134 online 0", 134, nullptr, {NoOnlineTime()}, {}},
      {"134 starts battle 380200", 134, Online, {}, TimedBattleRequest(380200)},
      {"135 with marker 51953", 135, Marker(51953, 12), {Cooldown(60)}, {}},
      {"135 online 0", 135, nullptr, {NoOnlineTime()}, {}},
      {"135 starts battle 127505", 135, Online, {}, TimedBattleRequest(127505)},
      {"153 with marker 64012: silent", 153, Marker(64012, 1), {}, {}},
      {"153 with marker 64011", 153, Marker(64011, 2), {Cooldown(10)}, {}},
      {"153 online 0", 153, nullptr, {NoOnlineTime()}, {}},
      {"153 starts battle 491300", 153, Online, {}, TimedBattleRequest(491300)},
      {"a restricted id may not start 124",
       124,
       [](TriggerWorld& w) {
         w.SetOwn(100);
         // Online time is granted so that the id is the sole reason for the refusal. The row
         // expects no notice, which separates this case from the online-time rule.
         vdtest::ReceivePlayTime(1200);
       },
       {},
       {}},
  });
}

// 126 turns four particular NPCs into ticket numbers 1 to 4, 127 checks online time and then a fee
// of 300, and 128 picks its battle from the NPC that started the effect. An NPC outside the table,
// or no source at all, gives neither a notice nor a request.
TEST(ActivityBattles, ArenaTicketsAndBattlesByNpc) {
  std::vector<NpcCommandRow> rows = {
      {"126 from NPC 59005", 126, FromNpc(59005), {}, Bytes({0x31, 0x0C, 0x01})},
      {"126 from NPC 59009", 126, FromNpc(59009), {}, Bytes({0x31, 0x0C, 0x02})},
      {"126 from NPC 59010", 126, FromNpc(59010), {}, Bytes({0x31, 0x0C, 0x03})},
      {"126 from NPC 59013", 126, FromNpc(59013), {}, Bytes({0x31, 0x0C, 0x04})},
      {"126 from NPC 59000", 126, FromNpc(59000), {}, {}},
      {"126 without a source", 126, nullptr, {}, {}},
      {"127 online 1,199",
       127,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1199);
         // The money is already sufficient, so the notice can come from the online-time rule
         // alone.
         w.role.FMoney = 300;
       },
       {NoOnlineTime()},
       {}},
      {"127 money 299",
       127,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 299;
       },
       {N(GBK("玩家身上无足够金额！"))},
       {}},
      {"127",
       127,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 300;
       },
       {},
       Bytes({0x9B, 0x29})},
      {"128 from NPC 59005 (not in the table)", 128, FromNpc(59005), {}, {}},
      {"128 without a source", 128, nullptr, {}, {}},
      {"128 for a merchant",
       128,
       [](TriggerWorld& w) {
         w.SetOwn(kOwn, 11);
         // NPC 59000 is in the battle table, so the empty result shows that the merchant is
         // stopped before the table matters.
         FromNpc(59000)(w);
       },
       {},
       {}},
  };
  // Battle numbers run on without a gap while the NPC numbers skip 59005, 59009, 59010 and 59013,
  // the four that 126 uses for tickets. A fixed offset therefore cannot replace the table: 59004
  // leads to 57005, but 59006 leads to 57006.
  const std::vector<std::pair<uint16_t, uint32_t>> table = {
      {59000, 57001}, {59001, 57002}, {59002, 57003}, {59003, 57004}, {59004, 57005}, {59006, 57006}, {59007, 57007},
      {59008, 57008}, {59011, 57009}, {59012, 57010}, {59014, 57011}, {59015, 57012}, {59016, 57013}, {59017, 57014},
      {59018, 57015}, {59019, 57016}, {59020, 57017}, {59021, 57018}, {59022, 57019}, {59023, 57020}, {59024, 57021},
  };
  // No cooldown or online-time rule: the battle goes with M = 3 and a value
  // below 99,999.
  for (const auto& [npc, battle] : table)
    rows.push_back(
        {"128 from NPC " + std::to_string(npc), 128, FromNpc(npc), {}, TimedBattleRequest(battle, 3, 99999)});
  RunRows(rows);
}

TEST(ActivityBattles, RestNotices) {
  // Both markers get byte 1 and enough online time. Unlike the cooldown markers they lead to a
  // fixed text that starts with the player's name, which is why the name is set before the command
  // runs.
  auto rested = [](uint16_t marker) {
    return [marker](TriggerWorld& w) {
      w.ownPlayer.SetName(GBK("小李"));
      Marker(marker, 1)(w);
    };
  };
  RunRows({
      {"154 with marker 64019: the 3-hour rest",
       154,
       rested(64019),
       {N(GBK("小李 休息是为了走更长远的路，请等现实时间3小时再来打吧！"))},
       {}},
      {"154 with marker 64020: the 10-minute rest",
       154,
       rested(64020),
       {N(GBK("小李 休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下"))},
       {}},
      {"154 online 1,199", 154, [](TriggerWorld&) { vdtest::ReceivePlayTime(1199); }, {NoOnlineTime()}, {}},
      {"154", 154, Online, {}, Bytes({0xD1, 0x01, 0x01})},
  });
}

namespace {

// Everything relaxation asks for, just met.
void Relaxable(TriggerWorld& w) {
  w.role.FCombatExp = 20000000;
  w.role.FFame = 500;
  w.role.FWorldExp = 500;
  // Indices 5, 7, 12 and 13 are the inner, movement, dodging and parrying skills of the rows
  // below. 120 is the lowest level that passes; the rows try 119 on each of them in turn.
  for (size_t e : {5u, 7u, 12u, 13u}) w.role.FBasicSkills[e].Level = 120;
}

// The change is applied after the full set of requirements, so it overrides one of them and leaves
// the rest met. A refusal can then be traced to that single value.
std::function<void(TriggerWorld&)> RelaxableBut(std::function<void(Tvr_Role&)> change) {
  return [change](TriggerWorld& w) {
    Relaxable(w);
    change(w.role);
  };
}

}  // namespace

// Arts 4023 and 4032 are refused while 4022 and 4033 beside them pass, so the rows also guard
// against a check that reaches too far. Index 6 at level 0 shows that skills outside the four are
// not looked at.
TEST(ActivityBattles, Relaxation) {
  // Serves the inner, dodging and parrying skills alike; movement has a text of its own. With both
  // inner skill and movement too low, the inner text alone is expected.
  const NpcNotice innerArt = N(GBK("基本内功等级不足 无法舒精活脉"));
  const NpcNotice movement = N(GBK("基本身法等级不足 无法舒精活脉"));
  const NpcNotice vitalArt = N(GBK("勾选影响精气神的内功,无法舒精活脉"));
  auto skill = [](size_t e) { return [e](Tvr_Role& r) { r.FBasicSkills[e].Level = 119; }; };
  auto art = [](uint16_t a) { return [a](Tvr_Role&) { vdtest::ReceiveArtSlot(5, a); }; };
  // The server lists the own player among those whose meridians are open
  // (188/63); the own player must be known for the mark to land.
  Tvr_PlayerManager players;
  Tvr_PlayerManager* const savedPlayers = vr_PlayerManager;
  // The global player manager points at the local one just while the message is received, and is
  // then put back. Left in place, it would point at a destroyed object once the test ends. The
  // lookup keeps the player from being added twice.
  auto opened = [&players, savedPlayers](Tvr_Role&) {
    if (!players.PlayerOfId(vdtest::kNpcRowOwnId)) vdtest::AddKnownPlayer(players, vdtest::kNpcRowOwnId, "own");
    vr_PlayerManager = &players;
    vdtest::ReceiveMeridiansOpened(vdtest::kNpcRowOwnId);
    vr_PlayerManager = savedPlayers;
  };
  RunRows({
      {"already relaxed", 118, RelaxableBut(opened), {N(GBK("你已经是舒精活脉状态 还来找我做什么"))}, {}},
      {"combat experience 19,999,999",
       118,
       RelaxableBut([](Tvr_Role& r) { r.FCombatExp = 19999999; }),
       {N(GBK("实战经验不足 无法舒精活脉"))},
       {}},
      {"fame 499", 118, RelaxableBut([](Tvr_Role& r) { r.FFame = 499; }), {N(GBK("名声不足 无法舒精活脉"))}, {}},
      {"experience 499",
       118,
       RelaxableBut([](Tvr_Role& r) { r.FWorldExp = 499; }),
       {N(GBK("江湖历练不足 无法舒精活脉"))},
       {}},
      {"inner skill 119", 118, RelaxableBut(skill(5)), {innerArt}, {}},
      {"movement 119", 118, RelaxableBut(skill(7)), {movement}, {}},
      {"dodging 119", 118, RelaxableBut(skill(12)), {innerArt}, {}},
      {"parrying 119", 118, RelaxableBut(skill(13)), {innerArt}, {}},
      {"inner skill tested before movement",
       118,
       RelaxableBut([](Tvr_Role& r) {
         r.FBasicSkills[5].Level = 0;
         r.FBasicSkills[7].Level = 0;
       }),
       {innerArt},
       {}},
      {"other skills do not count",
       118,
       RelaxableBut([](Tvr_Role& r) { r.FBasicSkills[6].Level = 0; }),
       {},
       Bytes({158, 56})},
      {"art 2202 ticked", 118, RelaxableBut(art(2202)), {vitalArt}, {}},
      {"art 2203 ticked", 118, RelaxableBut(art(2203)), {vitalArt}, {}},
      {"art 3004 ticked", 118, RelaxableBut(art(3004)), {vitalArt}, {}},
      {"art 3843 ticked", 118, RelaxableBut(art(3843)), {vitalArt}, {}},
      {"art 4023 ticked", 118, RelaxableBut(art(4023)), {vitalArt}, {}},
      {"art 4032 ticked", 118, RelaxableBut(art(4032)), {vitalArt}, {}},
      {"art 4033 ticked", 118, RelaxableBut(art(4033)), {}, Bytes({158, 56})},
      {"art 4022 ticked", 118, RelaxableBut(art(4022)), {}, Bytes({158, 56})},
      {"relaxes", 118, Relaxable, {}, Bytes({158, 56})},
  });
}

namespace {

// Equipped weapon (slot 6) and its weapon value; growth-weapon entry ids.
void Weapon(TriggerWorld& w, uint16_t id, uint16_t value) {
  // Slots are numbered from 1 but stored from 0, so slot 6 is index 5. Value is what 143 and 144
  // look up among the growth ids, so it must equal one of them for a request to go out.
  w.role.FEquip[5].ItemId = id;
  w.role.FEquip[5].Value = value;
}

void GrowthIds(TriggerWorld& w, std::vector<uint16_t> ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    // Ids are stored low byte first: 0x1234 becomes 34 12. Entries beyond the given list keep what
    // they held, and the list must not be longer than the table.
    w.stage.AttributeWeaponTable[i][0] = static_cast<uint8_t>(ids[i] & 0xFF);
    w.stage.AttributeWeaponTable[i][1] = static_cast<uint8_t>(ids[i] >> 8);
  }
}

// The materials of a new growth weapon.
void Materials(TriggerWorld& w, int a = 2, int b = 3, int c = 5) {
  // The defaults are the exact amounts a new weapon needs. Three rows below lower one amount by
  // one and expect the same material notice.
  GiveItem(w, 44025, a);
  GiveItem(w, 44015, b);
  GiveItem(w, 44170, c);
}

std::function<void(TriggerWorld&)> Growable(uint32_t money, std::vector<uint16_t> ids, uint16_t value) {
  // Meets everything 143 asks for when the money and value fit: attribute weapon 15903, the growth
  // ids and an item 44015. Rows that need a different weapon call Weapon again afterwards, which
  // overwrites this one.
  return [=](TriggerWorld& w) {
    Weapon(w, 15903, value);
    w.role.FMoney = money;
    GrowthIds(w, ids);
    GiveItem(w, 44015);
  };
}

// 精, 气 and 神 at 30 of 90 (a third) and 内力 empty.
void Vital(TriggerWorld& w) {
  // 30 of 90 is exactly a third and passes; 29 of 90 falls short. Rows lower one of the three at a
  // time, since they share a single notice.
  w.role.FEssence = 30;
  w.role.FMaxEssence = 90;
  w.role.FQi = 30;
  w.role.FMaxQi = 90;
  w.role.FSpirit = 30;
  w.role.FMaxSpirit = 90;
}

// The list menu the command showed (its title), with the shared choice
// window the row made.
std::vector<std::string> ShownMenu() {
  return vdtest::TakeShownListMenu();
}

void MakeChoiceWindow() {
  if (!vr_MarnForm) vr_MarnForm = new TMarn_Form();
}

NpcRequests GrowthStep(int sub, uint16_t id) {
  // The id goes out low byte first: 300 is 0x012C and is sent as 2C 01. The second byte tells the
  // two steps apart, 0x39 for command 143 and 0x3A for 144.
  return Bytes({0x31, sub, id & 0xFF, id >> 8});
}

}  // namespace

TEST(ActivityBattles, WeaponGrowth) {
  // The extra step runs last, so it can change the player or the growth table after the window,
  // online time and materials are in place.
  auto newWeapon = [](std::function<void(TriggerWorld&)> more) {
    return [more](TriggerWorld& w) {
      MakeChoiceWindow();
      vdtest::ReceivePlayTime(1200);
      Materials(w);
      more(w);
    };
  };
  auto noMenu = [](TriggerWorld&) { EXPECT_TRUE(ShownMenu().empty()); };
  const NpcNotice noMaterial = N(GBK("所需原料不足"));
  const NpcNotice noWeapon = N(GBK("请先装备属性武器"));
  RunRows({
      {"142 online 1,199",
       142,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1199);
         Materials(w);
       },
       {N(GBK("上线时数不足"))},
       {},
       false,
       noMenu},
      {"142 for a merchant",
       142,
       newWeapon([](TriggerWorld& w) { w.SetOwn(kOwn, 13); }),
       {N(GBK("商人不能拥有此武器"))},
       {}},
      {"142 entries 1 and 2 in use",
       142,
       newWeapon([](TriggerWorld& w) {
         // Two used entries are enough to reach the limit, even though 143 also finds matches in
         // entries 3 and 4.
         GrowthIds(w, {4, 5});
       }),
       {N(GBK("养成武器数量上限已满"))},
       {},
       false,
       noMenu},
      {"142 one of 44025",
       142,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         Materials(w, 1, 3, 5);
       },
       {noMaterial},
       {},
       false,
       noMenu},
      {"142 two of 44015",
       142,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         Materials(w, 2, 2, 5);
       },
       {noMaterial},
       {},
       false,
       noMenu},
      {"142 four of 44170",
       142,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         Materials(w, 2, 3, 4);
       },
       {noMaterial},
       {},
       false,
       noMenu},
      {"142 with entry 2 free opens the list menu",
       142,
       newWeapon([](TriggerWorld& w) {
         // Entry 2 is free, so the menu opens although entry 3 is in use: what counts is a free
         // place among the first two.
         GrowthIds(w, {4, 0, 6});
       }),
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(ShownMenu(), (std::vector<std::string>{GBK("请选择武器类别")})); }},
      {"143 without an attribute weapon",
       143,
       [](TriggerWorld& w) {
         Growable(300000, {7}, 7)(w);
         // Just above 15906, the highest attribute weapon tested. Money, item and matching id are
         // in place, so the weapon number alone causes the refusal.
         Weapon(w, 15907, 7);
       },
       {noWeapon},
       {}},
      {"143 money 299,999", 143, Growable(299999, {7}, 7), {N(GBK("金钱不足"))}, {}},
      {"143 without item 44015",
       143,
       [](TriggerWorld& w) {
         // Built by hand because Growable would hand over the very item that has to be absent.
         Weapon(w, 15901, 7);
         w.role.FMoney = 300000;
         GrowthIds(w, {7});
       },
       {noMaterial},
       {}},
      {"143 matches entry 1", 143, Growable(300000, {0x1234}, 0x1234), {}, GrowthStep(0x39, 0x1234)},
      {"143 matches entry 3 with entries 1 and 2 in use",
       143,
       Growable(300000, {11, 12, 0x0D0E, 14}, 0x0D0E),
       {},
       GrowthStep(0x39, 0x0D0E)},
      {"143 matches entry 4 with weapon 15906",
       143,
       [](TriggerWorld& w) {
         Growable(300000, {11, 12, 13, 300}, 300)(w);
         Weapon(w, 15906, 300);
       },
       {},
       GrowthStep(0x39, 300)},
      {"143 matches no entry", 143, Growable(300000, {11, 12, 13, 14}, 15), {}, {}},
      {"144 without an attribute weapon",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {7}, 7)(w);
         Weapon(w, 15900, 7);
         Vital(w);
       },
       {noWeapon},
       {}},
      {"144 money 499,999",
       144,
       [](TriggerWorld& w) {
         Growable(499999, {7}, 7)(w);
         Vital(w);
       },
       {N(GBK("金钱不足"))},
       {}},
      {"144 精 below a third",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {7}, 7)(w);
         Vital(w);
         w.role.FEssence = 29;
       },
       {N(GBK("精气神不足"))},
       {}},
      {"144 气 below a third",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {7}, 7)(w);
         Vital(w);
         w.role.FQi = 29;
       },
       {N(GBK("精气神不足"))},
       {}},
      {"144 神 below a third",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {7}, 7)(w);
         Vital(w);
         w.role.FSpirit = 29;
       },
       {N(GBK("精气神不足"))},
       {}},
      {"144 气 0 of 0",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {7}, 7)(w);
         Vital(w);
         // Zero of zero would pass a plain test of three times the value against the maximum, yet
         // the row expects the refusal.
         w.role.FQi = 0;
         w.role.FMaxQi = 0;
       },
       {N(GBK("精气神不足"))},
       {}},
      {"144 needs no item 44015",
       144,
       [](TriggerWorld& w) {
         Weapon(w, 15901, 9);
         w.role.FMoney = 500000;
         GrowthIds(w, {9});
         Vital(w);
       },
       {},
       GrowthStep(0x3A, 9)},
      {"144 matches entry 3",
       144,
       [](TriggerWorld& w) {
         Growable(500000, {1, 2, 3}, 3)(w);
         Vital(w);
       },
       {},
       GrowthStep(0x3A, 3)},
  });
}

namespace {

constexpr int16_t kSeaOrg = 44;

// Makes the own player a member of the organisation that owns headquarters 9, with the menu window
// created and registered. The refusal rows start from here and break one condition, so the order
// of calls matters: their change has to come after this.
void SeaHqMember(TriggerWorld& w) {
  vr_OrgManager = new Tvr_OrgManager();
  vdtest::ReceiveSiteOwner(9, kSeaOrg);
  w.role.SetMyOrgId(kSeaOrg);
  vr_MarnForm = new TMarn_Form();
  w.ui.menus().RegisterForm(vr_MarnForm);
}

}  // namespace

TEST(ActivityBattles, SeaHeadquartersMenu) {
  RunRows({
      {"132 during the sea war",
       132,
       [](TriggerWorld& w) {
         SeaHqMember(w);
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
       },
       {N(GBK("你码帮帮忙!外面打得火热,您跑来里面乘凉..."))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_MarnForm->FShown); }},
      {"132 of another organisation",
       132,
       [](TriggerWorld& w) {
         SeaHqMember(w);
         w.role.SetMyOrgId(kSeaOrg + 1);
       },
       {N(GBK("你不是海上总坛组织人员"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_MarnForm->FShown); }},
      {"132 without an organisation while headquarters 9 has no owner",
       132,
       [](TriggerWorld& w) {
         SeaHqMember(w);
         // Player and headquarters now both hold organisation 0. Comparing the two numbers alone
         // would make them equal, but no organisation must not count as membership.
         w.role.SetMyOrgId(0);
         vdtest::ReceiveSiteOwner(9, 0);
       },
       {N(GBK("你不是海上总坛组织人员"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_MarnForm->FShown); }},
      {"132 without the organisation table",
       132,
       [](TriggerWorld& w) {
         SeaHqMember(w);
         delete vr_OrgManager;
         // Cleared after the delete so that the command meets a null table, not a dangling
         // pointer. It must then answer as it does for a stranger.
         vr_OrgManager = nullptr;
       },
       {N(GBK("你不是海上总坛组织人员"))},
       {}},
      {"132 shows the sea-headquarters menu",
       132,
       SeaHqMember,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         EXPECT_TRUE(f.FShown);
         EXPECT_EQ(f.FMode, kMarnListMode);
         EXPECT_EQ(f.FPicName, "cwugon2");
         EXPECT_EQ(f.Left, 280);
         EXPECT_EQ(f.Top, 140);
         EXPECT_EQ(f.Width, 295);
         EXPECT_EQ(f.Height, 326);
         EXPECT_EQ(f.FTitle, GBK("海上总坛"));
         EXPECT_EQ(f.FTitleColor, 1344);
         EXPECT_EQ(f.FLineColor, 31);
         EXPECT_EQ(f.FIndent, 40);
         EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("1.布置海上总坛"), GBK("2.蛟龙特殊合成"), GBK("3.圣兽喂养"),
                                                       GBK("4.")}));
         ASSERT_TRUE(f.OnChoose);
         // Line 3 makes the feeding window and asks for the holy beast's values.
         w.Take();
         f.OnChoose(3);
         EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string{char(0xA6), 4}}));
         ASSERT_NE(vr_FeedStBeast, nullptr);
         // Taken off the menu handler before the delete, so the handler keeps no pointer to a
         // freed window.
         if (MenuHandler) MenuHandler->UnregisterForm(vr_FeedStBeast);
         delete vr_FeedStBeast;
       }},
  });
}

}  // namespace activity_battles_test

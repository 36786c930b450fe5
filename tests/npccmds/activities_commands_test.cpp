// NPC commands 70 to 159 (activities) other than the timed battles and the
// weapon growth, run through the head effect of the trigger runner so that
// the command gate takes part: one row per command number and per refusal,
// requests compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/mall/pell_store.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "platform/code_page.h"
#include "support/activity_fixtures.h"
#include "support/npc_command_rows.h"
#include "support/own_player.h"
#include "support/own_value_messages.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

// A namespace of its own: the test files of a folder are compiled together.
namespace activity_commands_test {

using vdtest::Bytes;
using vdtest::GiveItem;
using vdtest::NpcCommandRow;
using vdtest::NpcNotice;
using vdtest::TriggerWorld;

namespace {

// Also serves as the leader id in the group rows: a group led by this id makes the own player its
// leader, and one led by the next number makes him a follower.
constexpr int32_t kOwn = vdtest::kNpcRowOwnId;

NpcNotice N(const std::string& text) {
  return {text, 0};
}

// The sixth value of a row says whether the command is still waiting when the check runs. Most
// windows here open and let the command complete; the number lottery and its prize window hold it
// until they are closed.
void RunRows(const std::vector<NpcCommandRow>& rows) {
  vdtest::RunActivityRows(rows);
}

// -- Q-pets ------------------------------------------------------------------

struct QPetShape {
  // The defaults sit exactly on the limits of command 79, so an untouched shape passes and a row
  // names just the field it breaks. Designated initialisers must follow the order of declaration,
  // so moving a field here breaks rows that set several.
  int32_t kind = 52001;
  int32_t growth = 30000;
  uint8_t health = 50;
  // An upper limit, unlike growth, health and money: 199 still passes and 200 is refused.
  uint8_t fatigue = 199;
  int32_t skill1 = 0;
  uint32_t money = 30000;
};

// The own man's companion and the current Q-pet of that shape.
void OwnQPet(TriggerWorld& w, const QPetShape& s) {
  // The companion beside the man and the pet record of the role are two separate states, and both
  // are needed. A row can clear one afterwards to test it alone.
  SetManQPet(w.ownMan, s.kind, "");
  // Counts from 1, so 1 selects FQPets[0]; 0 means that no pet is current.
  w.role.FCurQPet = 1;
  QPetEntry& p = w.role.FQPets[0];
  p.Taken = 1;
  p.Kind = s.kind;
  p.Growth = s.growth;
  p.Health = s.health;
  p.Fatigue = s.fatigue;
  p.Skills[0] = s.skill1;
  w.role.FMoney = s.money;
}

std::function<void(TriggerWorld&)> WithQPet(QPetShape s) {
  // The shape is captured by value, because rows pass a temporary that is gone by the time the
  // setup runs.
  return [s](TriggerWorld& w) { OwnQPet(w, s); };
}

NpcNotice NoQPet() {
  return N(GBK("目前无Q宝跟随,无法使用此指令"));
}
NpcNotice QPetAway() {
  return N(GBK("Q宝外出或修行去,无法使用此指令"));
}
// One text covers growth, fee, fatigue and mood, so the notice cannot tell which limit failed.
// Each row that expects it therefore puts a single value past its limit.
NpcNotice QPetUnfit() {
  return N(GBK("Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行"));
}

void NoSelSkill(TriggerWorld&) {
  // A null global shows that the refusal came before the window was made, not that it was made and
  // left hidden.
  EXPECT_EQ(vr_SelSkillForm, nullptr);
}

// -- Windows -------------------------------------------------------------------

// The inlay window a row opened before the command ran (freed by the window
// manager's queue).
TPell_Inlay* g_oldInlay = nullptr;

// A template because every window global has its own class. Being listed with the menu handler is
// checked apart from the pointer, since a window can exist without being registered.
template <class T>
void ExpectRegistered(TriggerWorld& w, T* form) {
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(form));
}

}  // namespace

// Both groups expect the same silence, but the labels keep them apart: numbers the command table
// does not hold, and numbers it holds without any effect. A number that gains a function has to
// leave its list here.
TEST(ActivityCommands, NumbersWithoutRowsAndRowsThatDoNothing) {
  std::vector<NpcCommandRow> rows;
  for (int32_t n : {70, 71, 72,  73,  74,  75,  76,  77,  82,  91,  92,  93,  94,  95, 96,
                    97, 98, 103, 105, 106, 107, 108, 109, 111, 113, 116, 119, 120, 151})
    rows.push_back({"no row", n, nullptr, {}, {}});
  for (int32_t n : {89, 137, 138, 139, 159}) rows.push_back({"does nothing", n, nullptr, {}, {}});
  RunRows(rows);
}

// These commands send their request without any condition, so the setups are null. Several share a
// first byte and differ in the number after it: 85, 110 and 129 all begin with 152 and go on with
// 92, 177 and 179.
TEST(ActivityCommands, PlainRequests) {
  RunRows({
      {"81: request 151/33", 81, nullptr, {}, Bytes({151, 33})},
      {"85: activity 92", 85, nullptr, {}, Bytes({152, 92})},
      {"110: activity 177", 110, nullptr, {}, Bytes({152, 177})},
      {"115: contest 16 with the byte 1", 115, nullptr, {}, Bytes({155, 16, 1})},
      {"117: raw", 117, nullptr, {}, Bytes({0x31, 0x15})},
      {"129: activity 179", 129, nullptr, {}, Bytes({152, 179})},
      {"141: raw", 141, nullptr, {}, Bytes({0x31, 0x31})},
      {"145: request 158/86", 145, nullptr, {}, Bytes({158, 86})},
      {"157: raw", 157, nullptr, {}, Bytes({0xD1, 0x0F})},
      {"158: raw", 158, nullptr, {}, Bytes({0xD1, 0x01, 0x02})},
  });
}

// Ids 71, 200 and 400 are restricted here. A refusal by the gate shows no notice, so for 130 the
// row also checks that no window was made.
TEST(ActivityCommands, TheGateLetsRestrictedIdsAndMerchantsUseOnlySome) {
  RunRows({
      {"a restricted id may not use 81", 81, [](TriggerWorld& w) { w.SetOwn(200); }, {}, {}},
      {"a restricted id may not use 117", 117, [](TriggerWorld& w) { w.SetOwn(71); }, {}, {}},
      {"a restricted id may use 84",
       84,
       [](TriggerWorld& w) {
         w.SetOwn(400);
         // Command 84 has a rule of its own and refuses players without an organisation. Setting
         // one makes the row depend on the gate alone.
         w.role.SetMyOrgId(12);
       },
       {},
       Bytes({152, 94})},
      {"a restricted id may use 89", 89, [](TriggerWorld& w) { w.SetOwn(71); }, {}, {}},
      {"a merchant may not use 130",
       130,
       [](TriggerWorld& w) { w.SetOwn(kOwn, 12); },
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_ExchangePoint, nullptr); }},
  });
}

TEST(ActivityCommands, ShipNamePrompt) {
  // The command only asks its question through this window, so the window must exist and be
  // registered before the command runs.
  auto prompt = [](TriggerWorld& w) {
    vr_TextInputForm = new Tvr_TextInputForm();
    w.ui.menus().RegisterForm(vr_TextInputForm);
  };
  // The command asks and completes; the answer sends the name, or nothing.
  auto answered = [](bool ok, std::string text, std::vector<std::string> expected) {
    // Runs after the command has completed. The row itself expects no request, so whatever Take
    // returns here was sent by the answer. The ask count of 1 makes sure the question was not put
    // twice.
    return [=](TriggerWorld& w) {
      EXPECT_EQ(vr_TextInputForm->FPrompt, GBK("请输入船名"));
      EXPECT_EQ(vr_TextInputForm->FAskCount, 1);
      if (ok)
        vr_TextInputForm->Confirm(text);
      else
        vr_TextInputForm->Cancel();
      EXPECT_EQ(w.Take(), expected);
    };
  };
  // The leading space is deliberate: the name must go out as typed, not trimmed. The blank test is
  // separate, so a name of spaces and a tab sends nothing.
  const std::string name = " " + GBK("飞龙号");
  RunRows({
      {"78 sends the name as typed",
       78,
       prompt,
       {},
       {},
       false,
       answered(true, name, {std::string{char(152), char(12)} + name})},
      {"78 sends no blank name", 78, prompt, {}, {}, false, answered(true, " \t ", {})},
      {"78 sends nothing on Cancel", 78, prompt, {}, {}, false, answered(false, "x", {})},
  });
}

// 79 also refuses an owl and a pet that already has a life skill; 80 accepts both and has lower
// limits, growth 5,000 and money 3,000 against 30,000 for each. Condition 50 and fatigue 199 pass
// in both.
TEST(ActivityCommands, QPetLifeSkillAndTraining) {
  RunRows({
      {"79 without a companion", 79, nullptr, {NoQPet()}, {}},
      {"79 with the companion training",
       79,
       [](TriggerWorld& w) {
         OwnQPet(w, {});
         // The errand makes the pet unavailable while the companion and its record stay in place.
         // Two notices are expected, in this order.
         vdtest::ReceiveOwnPetErrand(100);
       },
       {N(GBK("你的宠物正在修行")), QPetAway()},
       {}},
      {"79 without a current Q-pet",
       79,
       [](TriggerWorld& w) {
         OwnQPet(w, {});
         // The companion still walks beside the man, but no record is current. The command must
         // treat this as having no pet at all.
         w.role.FCurQPet = 0;
       },
       {NoQPet()},
       {}},
      {"79 for an owl", 79, WithQPet({.kind = 52009}), {N(GBK("猫头鹰和蝙蝠不能开发职业技能"))}, {}},
      {"79 with a life skill", 79, WithQPet({.skill1 = 1}), {N(GBK("你的Q宝已开发过职业技能"))}, {}},
      {"79 growth 29,999", 79, WithQPet({.growth = 29999}), {QPetUnfit()}, {}},
      {"79 money 29,999", 79, WithQPet({.money = 29999}), {QPetUnfit()}, {}},
      {"79 condition 49", 79, WithQPet({.health = 49}), {QPetUnfit()}, {}},
      {"79 fatigue 200", 79, WithQPet({.fatigue = 200}), {QPetUnfit()}, {}},
      {"79 at the limits", 79, WithQPet({}), {}, Bytes({151, 27, 0})},
      {"80 without a companion", 80, nullptr, {NoQPet()}, {}, false, NoSelSkill},
      {"80 growth 4,999", 80, WithQPet({.growth = 4999, .money = 3000}), {QPetUnfit()}, {}, false, NoSelSkill},
      {"80 money 2,999", 80, WithQPet({.growth = 5000, .money = 2999}), {QPetUnfit()}, {}, false, NoSelSkill},
      {"80 fatigue 200",
       80,
       WithQPet({.growth = 5000, .fatigue = 200, .money = 3000}),
       {QPetUnfit()},
       {},
       false,
       NoSelSkill},
      {"80 an owl with a skill at the limits opens the training window",
       80,
       WithQPet({.kind = 52009, .growth = 5000, .health = 50, .fatigue = 199, .skill1 = 3, .money = 3000}),
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_SelSkillForm);
         EXPECT_TRUE(vr_SelSkillForm->Visible);
         // The window must also be the modal one, which registration and visibility alone do not
         // show.
         EXPECT_EQ(w.ui.menus().FModalForm, vr_SelSkillForm);
       }},
  });
}

namespace {

// The question is asked with tag 0 and the command completes; the answer
// (OK or Cancel) decides whether the request goes.
std::function<void(TriggerWorld&)> Asked(std::string prompt, bool ok, std::vector<std::string> onOk) {
  // Answers the question after the command has completed, since the request depends on the
  // callback stored in the confirm window. The callback is asserted first because the click relies
  // on it.
  return [=](TriggerWorld& w) {
    EXPECT_EQ(vr_ConfirmForm->Prompt, prompt);
    EXPECT_EQ(vr_ConfirmForm->IntTag, 0);
    ASSERT_TRUE(vr_ConfirmForm->FOnResult);
    if (ok)
      vr_ConfirmForm->OkClick();
    else
      vr_ConfirmForm->CancelClick();
    // After Cancel an empty list is expected whatever onOk holds, so the OK and Cancel rows can
    // pass the same request.
    EXPECT_EQ(w.Take(), ok ? onOk : std::vector<std::string>{});
  };
}

}  // namespace

// For 83 the fee is checked before the question: with 2,999,999 the notice appears and the confirm
// window has no callback, which proves that nothing was asked. 133 asks without looking at the
// money first.
TEST(ActivityCommands, DivorceOrganisationAndBlastShip) {
  const std::string divorce = GBK("你确定要离婚吗？");
  const std::string blastShip = GBK("要买爆炸船吗?(一艘2万)");
  // Braces make a string of these two characters. With parentheses the first number would be taken
  // as a repeat count.
  const std::string r138{char(138), char(18)};
  const std::string r158{char(158), char(72)};
  auto rich = [](TriggerWorld& w) { w.role.FMoney = 3000000; };
  RunRows({
      {"83 money 2,999,999",
       83,
       [](TriggerWorld& w) { w.role.FMoney = 2999999; },
       {N(GBK("身上钱不够"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_ConfirmForm->FOnResult); }},
      {"83 asked, OK sends request 138/18", 83, rich, {}, {}, false, Asked(divorce, true, {r138})},
      {"83 asked, Cancel sends nothing", 83, rich, {}, {}, false, Asked(divorce, false, {r138})},
      {"84 without an organisation", 84, nullptr, {N(GBK("你不是组织成员"))}, {}},
      {"84 in an organisation", 84, [](TriggerWorld& w) { w.role.SetMyOrgId(7); }, {}, Bytes({152, 94})},
      {"133 asked, OK sends request 158/72", 133, nullptr, {}, {}, false, Asked(blastShip, true, {r158})},
      {"133 asked, Cancel sends nothing", 133, nullptr, {}, {}, false, Asked(blastShip, false, {r158})},
  });
}

// The sign-ups test the display language first, then the group, then who leads it. In simplified
// display they do nothing and say nothing, even for a leader.
TEST(ActivityCommands, ContestSignUps) {
  // A group is known by its leader's id, so the own id makes the player leader and the next id
  // makes him a member of someone else's team.
  auto leader = [](TriggerWorld&) { vdtest::SetOwnGroup(kOwn); };
  auto follower = [](TriggerWorld&) { vdtest::SetOwnGroup(kOwn + 1); };
  // The player is made a leader as well, so the display setting is the one thing that can stop the
  // command.
  auto simplified = [](TriggerWorld&) {
    ChineseType = 0;
    vdtest::SetOwnGroup(kOwn);
  };
  const NpcNotice notLeader = N(GBK("你不是队长"));
  RunRows({
      {"86 in simplified display, also for a team leader", 86, simplified, {}, {}},
      {"86 without a group", 86, nullptr, {N(GBK("你尚未组队无法报名"))}, {}},
      {"86 not the leader", 86, follower, {notLeader}, {}},
      {"86 signs the team up", 86, leader, {}, Bytes({155, 11})},
      {"86 for a restricted id",
       86,
       [](TriggerWorld& w) {
         w.SetOwn(300);
         // The group must carry the same id as SetOwn; with kOwn the restricted player would count
         // as a follower and be refused for that reason.
         vdtest::SetOwnGroup(300);
       },
       {},
       Bytes({155, 11})},
      {"87 in simplified display", 87, simplified, {}, {}},
      {"87 without a group", 87, nullptr, {N(GBK("你尚未组队无法取消报名"))}, {}},
      {"87 not the leader", 87, follower, {notLeader}, {}},
      {"87 takes the sign-up back", 87, leader, {}, Bytes({155, 12})},
      {"88 in simplified display",
       88,
       simplified,
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_NpcRaceForm, nullptr); }},
      {"88 opens the NPC race window",
       88,
       // The window stops the own man; standing where he was last reported,
       // he reports nothing anew.
       [](TriggerWorld& w) {
         const Tvr_Man* own = Tvr_Role::OwnMan();
         ASSERT_NE(own, nullptr);
         // The last reported position is set equal to the present one; any difference would add a
         // position report to a row that expects no request.
         w.sender.FLastX = own->GetX();
         w.sender.FLastY = own->GetY();
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_NpcRaceForm);
         EXPECT_TRUE(vr_NpcRaceForm->Visible);
       }},
      {"90 in simplified display", 90, simplified, {}, {}},
      {"90 without a group", 90, nullptr, {N(GBK("你尚未组队无法报名"))}, {}},
      {"90 not the leader", 90, follower, {notLeader}, {}},
      {"90 signs the team up", 90, leader, {}, Bytes({155, 16})},
  });
}

// Sects below 101 are replaced by 101, both in the request of 121 and in the window of 122. The
// replacement looks at the whole number before it is cut to a byte: 300 is sent as 44 and is not
// turned into 101.
TEST(ActivityCommands, SectContests) {
  auto sect = [](uint16_t id) { return [id](TriggerWorld& w) { w.role.SetMyFactionId(id); }; };
  auto raceFor = [](int32_t s) {
    return [s](TriggerWorld& w) {
      ExpectRegistered(w, vr_FactionRaceForm);
      EXPECT_EQ(vr_FactionRaceForm->FSchoolId, s);
    };
  };
  RunRows({
      {"121 for sect 102", 121, sect(102), {}, Bytes({155, 8, 102, 0, 0, 0})},
      {"121 for sect 100 names 101", 121, sect(100), {}, Bytes({155, 8, 101, 0, 0, 0})},
      {"121 sends the low byte of sect 300", 121, sect(300), {}, Bytes({155, 8, 300 & 0xFF, 0, 0, 0})},
      {"122 for sect 105", 122, sect(105), {}, {}, false, raceFor(105)},
      {"122 for sect 12 shows 101", 122, sect(12), {}, {}, false, raceFor(101)},
      {"123 in a group",
       123,
       [](TriggerWorld&) { vdtest::SetOwnGroup(kOwn); },
       {N(GBK("请解散队伍"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_EminentFightSelectNpc, nullptr); }},
      {"123 opens the duel choice in hero mode with the first hero",
       123,
       nullptr,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_EminentFightSelectNpc);
         // 22 is the choice a freshly opened hero mode starts with. The next row uses 3 so that an
         // unwanted reset would be seen.
         EXPECT_EQ(vr_EminentFightSelectNpc->FChosen, 22);
         EXPECT_EQ(vr_EminentFightSelectNpc->FSide, 2);
         EXPECT_EQ(vr_EminentFightSelectNpc->FMode, TEminentFight_SelectNpc::kHeroMode);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_EminentFightSelectNpc);
       }},
      {"123 leaves an open eminent fight as it is",
       123,
       [](TriggerWorld& w) {
         // The window exists before the command runs, still in its side mode. The command must
         // keep the choice and the mode and must not make the window modal.
         vr_EminentFightSelectNpc = new TEminentFight_SelectNpc();
         w.ui.menus().RegisterForm(vr_EminentFightSelectNpc);
         vr_EminentFightSelectNpc->FChosen = 3;
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(vr_EminentFightSelectNpc->FChosen, 3);
         EXPECT_EQ(vr_EminentFightSelectNpc->FMode, TEminentFight_SelectNpc::kSideMode);
         EXPECT_NE(w.ui.menus().FModalForm, vr_EminentFightSelectNpc);
       }},
  });
}

// The three slot-machine commands differ in ticket and event kind: 101 takes 58216 and opens kind
// 1, 104 takes 58240 and opens kind 2, 155 takes 63055 and opens kind 3. Tickets are not
// interchangeable, as 104 with 58216 shows.
TEST(ActivityCommands, LotteriesAndSlotMachines) {
  auto laba = [](int32_t kind) {
    return [kind](TriggerWorld& w) {
      ExpectRegistered(w, vr_MarnLaba);
      EXPECT_EQ(vr_MarnLaba->FEventKind, kind);
      EXPECT_TRUE(vr_MarnLaba->Visible);
    };
  };
  auto noLaba = [](TriggerWorld&) { EXPECT_EQ(vr_MarnLaba, nullptr); };
  // Opens the machine with kind 5, which none of the three commands uses, so a second opening
  // would change the kind and be noticed. The ticket is given so that its absence cannot be what
  // stops the command.
  auto openLaba = [](uint16_t ticket) {
    return [ticket](TriggerWorld& w) {
      GiveItem(w, ticket);
      vr_MarnLaba = new TMarn_Laba();
      w.ui.menus().RegisterForm(vr_MarnLaba);
      vr_MarnLaba->OpenEvent(5);
    };
  };
  auto sameLaba = [](TriggerWorld&) {
    EXPECT_EQ(vr_MarnLaba->FEventKind, 5);
    EXPECT_TRUE(vr_MarnLaba->Visible);
  };
  RunRows({
      {"99 opens the number lottery and waits",
       99,
       nullptr,
       {},
       {},
       true,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_SelectNumForm);
         EXPECT_TRUE(vr_SelectNumForm->Visible);
         EXPECT_EQ(MenuHandler->FModalForm, vr_SelectNumForm);
         // The command is still waiting at this point. Closing the window has to end the wait, or
         // the effect would stay in the queue and block the scene.
         vr_SelectNumForm->CloseClick();
         EXPECT_EQ(w.scene.FEffectCount, 0) << "closing the window drops the effect";
         EXPECT_EQ(w.scene.FEffectRunning, 0);
       }},
      {"100 opens the prize window and waits",
       100,
       nullptr,
       {},
       {},
       true,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_NumGiftForm);
         EXPECT_TRUE(vr_NumGiftForm->Visible);
         // Closes and frees through the static call, so the window pointer must not be used after
         // it. The effect count is read from the scene instead.
         TB_Num_Gift_Form::CloseAndFree();
         EXPECT_EQ(w.scene.FEffectCount, 0) << "closing the window drops the effect";
       }},
      {"101 without ticket 58216", 101, nullptr, {N(GBK("身上无拉霸卷"))}, {}, false, noLaba},
      {"101 with a ticket", 101, [](TriggerWorld& w) { GiveItem(w, 58216); }, {}, {}, false, laba(1)},
      {"101 with the machine open", 101, openLaba(58216), {}, {}, false, sameLaba},
      {"104 with ticket 58216 only",
       104,
       [](TriggerWorld& w) { GiveItem(w, 58216); },
       {N(GBK("身上无拉霸卷"))},
       {},
       false,
       noLaba},
      {"104 with ticket 58240", 104, [](TriggerWorld& w) { GiveItem(w, 58240); }, {}, {}, false, laba(2)},
      {"155 without ticket 63055", 155, nullptr, {N(GBK("身上无游乐卷"))}, {}, false, noLaba},
      {"155 with a ticket", 155, [](TriggerWorld& w) { GiveItem(w, 63055); }, {}, {}, false, laba(3)},
      {"155 with the machine open", 155, openLaba(63055), {}, {}, false, sameLaba},
      {"102 opens the deletion window for action 6",
       102,
       nullptr,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_DeleteRoleForm);
         EXPECT_EQ(vr_DeleteRoleForm->FAction, 6);
       }},
  });
}

TEST(ActivityCommands, OwlGroupFeeAndPoints) {
  auto merchant = [](TriggerWorld& w) { w.SetOwn(kOwn, 15); };
  auto exchangeNpc = [](uint16_t kind) {
    return [=](TriggerWorld& w) {
      Tvr_NPC& npc = w.AddNpc(kind, 3, "npc");
      vdtest::SetHeadSource(w, npc);
    };
  };
  // Tests for a double entry by removing one at a time. Listed once, the first pass counts 1 and
  // removes it, and the second finds nothing. Listed twice, the second pass would still find it
  // and the sum would be 2.
  auto exchangeOpen = [](TriggerWorld& w) {
    ExpectRegistered(w, vr_ExchangePoint);
    int registered = 0;
    for (int i = 0; i < 2; ++i) {
      registered += w.ui.menus().IsRegistered(vr_ExchangePoint) ? 1 : 0;
      w.ui.menus().UnregisterForm(vr_ExchangePoint);
    }
    EXPECT_EQ(registered, 1) << "listed once";
  };
  // The server lists the own player among those of the third rebirth (188/96).
  Tvr_PlayerManager players;
  Tvr_PlayerManager* const savedPlayers = vr_PlayerManager;
  // Swaps the local player manager in just for the message and then restores the global. Rows call
  // it before setting the points, and it raises the limit they test from 210 to 250.
  auto thirdRebirth = [&players, savedPlayers] {
    if (!players.PlayerOfId(vdtest::kNpcRowOwnId)) vdtest::AddKnownPlayer(players, vdtest::kNpcRowOwnId, "own");
    vr_PlayerManager = &players;
    vdtest::ReceiveThirdRebirth(vdtest::kNpcRowOwnId);
    vr_PlayerManager = savedPlayers;
  };
  RunRows({
      {"112 in a group",
       112,
       [](TriggerWorld& w) {
         // More than the fee of 1,000, so the group is the sole reason for the refusal.
         w.role.FMoney = 5000;
         vdtest::SetOwnGroup(kOwn);
       },
       {N(GBK("组队状况下,不能使用此指令"))},
       {}},
      {"112 money 999", 112, [](TriggerWorld& w) { w.role.FMoney = 999; }, {N(GBK("金钱不足"))}, {}},
      {"112 money 1,000", 112, [](TriggerWorld& w) { w.role.FMoney = 1000; }, {}, Bytes({0x31, 0x08})},
      {"114 not a merchant", 114, nullptr, {N(GBK("不是商人 无法购买枭"))}, {}},
      {"114 with an owl",
       114,
       [merchant](TriggerWorld& w) {
         merchant(w);
         GiveItem(w, 58384);
       },
       {N(GBK("已经有一支枭了"))},
       {}},
      // Nothing raises the advanced level from 0: a merchant without an owl
      // is always told his level is too low.
      {"114 a merchant without an owl", 114, merchant, {N(GBK("等级过低 无法购买枭"))}, {}},
      {"130 used 210 points",
       130,
       [](TriggerWorld&) {
         // The rule looks at the sum: 80 + 80 + 50 is 210, which uses up the allowance, while 49
         // in the third place gives 209 and leaves one point.
         vdtest::ReceiveSpecialSkillPoints({80, 80, 50, 0, 0});
       },
       {N(GBK("无剩余绝技点数"))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_ExchangePoint, nullptr); }},
      {"130 used 209 points",
       130,
       [](TriggerWorld&) {
         vdtest::ReceiveSpecialSkillPoints({80, 80, 49, 0, 0});
       },
       {},
       {},
       false,
       exchangeOpen},
      {"130 after the third rebirth, used 250",
       130,
       [&](TriggerWorld&) {
         thirdRebirth();
         // With the rebirth the sum may reach 249: 80 + 80 + 80 + 10 is 250 and refused, and 9 in
         // the fourth place passes.
         vdtest::ReceiveSpecialSkillPoints({80, 80, 80, 10, 0});
       },
       {N(GBK("无剩余绝技点数"))},
       {}},
      {"130 after the third rebirth, used 249",
       130,
       [&](TriggerWorld&) {
         thirdRebirth();
         vdtest::ReceiveSpecialSkillPoints({80, 80, 80, 9, 0});
       },
       {},
       {},
       false,
       exchangeOpen},
      {"130 with the window made and listed already",
       130,
       [](TriggerWorld& w) {
         // The window is already registered when the command runs; the command must reuse that
         // entry, which the count in exchangeOpen verifies.
         vr_ExchangePoint = new Tsivo_ExchangePoint();
         w.ui.menus().RegisterForm(vr_ExchangePoint);
       },
       {},
       {},
       false,
       exchangeOpen},
      {"131 from NPC 56660 without points", 131, exchangeNpc(56660), {}, {}},
      // A counter NPC of map 2885 takes its spot when the map's NPCs load;
      // the command names that spot.
      {"131 from the counter NPC of spot 14",
       131,
       [](TriggerWorld& w) {
         // The man and the scene each keep a map number, and the setup sets both to the same map
         // before the NPC is added.
         w.ownMan.NowMap = 2885;
         w.scene.FMapId = 2885;
         Tvr_NPC& npc = w.AddNpc(56662, 3, "npc");
         // The 4 returned here is not the number that is sent: the request of this row ends with
         // 14, the spot itself.
         ASSERT_EQ(npc.FindCounterSlot(700, 860, 56662), 4);
         vdtest::SetHeadSource(w, npc);
       },
       {},
       Bytes({0x31, 0x0D, 14})},
      {"131 without a source", 131, nullptr, {}, {}},
  });
}

// 140 checks online time before money, and each refusal row keeps the other value at its exact
// limit, 1,200 units or 100,000, so that one rule alone can fail. 136 has its settings object
// created first.
TEST(ActivityCommands, RecordsFeesAndTheFeatureSwitch) {
  RunRows({
      {"136", 136, [](TriggerWorld&) { vr_GameSet = new Tvr_GameSet(); }, {}, Bytes({0x31, 0x58})},
      {"140 online 1,199",
       140,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1199);
         w.role.FMoney = 100000;
       },
       {N(GBK("『参赛资格不符』"))},
       {}},
      {"140 money 99,999",
       140,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 99999;
       },
       {N(GBK("玩家身上无足够金额！"))},
       {}},
      {"140",
       140,
       [](TriggerWorld& w) {
         vdtest::ReceivePlayTime(1200);
         w.role.FMoney = 100000;
       },
       {},
       Bytes({0x31, 0x30})},
  });
}

TEST(ActivityCommands, Sharks) {
  // Gives the player a shark by writing its id and satiety into the stage's record. The money is
  // enough to buy one, so that 146 refuses because of the shark and not the price.
  auto shark = [](uint8_t satiety) {
    return [satiety](TriggerWorld& w) {
      w.stage.PetSharkRecord[Tvr_StageCtrl::kPetSharkIdAt] = 77;
      w.stage.PetSharkRecord[Tvr_StageCtrl::kPetSharkSatietyAt] = satiety;
      w.role.FMoney = 10000;
    };
  };
  const NpcNotice noShark = N(GBK("你没有鲨鱼了！"));
  // Satiety matters to the race alone: the menu opens at 0, while the race refuses 10 and accepts
  // 11. Both commands refuse a player without a shark and make no window for him.
  RunRows({
      {"146 money 9,999", 146, [](TriggerWorld& w) { w.role.FMoney = 9999; }, {N(GBK("金钱不足！"))}, {}},
      {"146 with a shark", 146, shark(50), {N(GBK("你已经有鲨鱼了！"))}, {}},
      {"146 buys a shark", 146, [](TriggerWorld& w) { w.role.FMoney = 10000; }, {}, Bytes({159, 8})},
      {"147 without a shark",
       147,
       nullptr,
       {noShark},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_SharkMenu, nullptr); }},
      {"147 opens the shark menu",
       147,
       shark(0),
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_SharkMenu);
         EXPECT_TRUE(vr_SharkMenu->Visible);
       }},
      {"148 without a shark", 148, nullptr, {noShark}, {}},
      {"148 satiety 10",
       148,
       shark(10),
       {N(GBK("饱食度不足，无法参与比赛..."))},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_SharkRaceMenu, nullptr); }},
      {"148 satiety 11 enters the race",
       148,
       shark(11),
       {},
       Bytes({159, 19}),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_SharkRaceMenu);
         EXPECT_TRUE(vr_SharkRaceMenu->Visible);
         EXPECT_EQ(vr_SharkRaceMenu->FRoomCount, 0);
       }},
  });
}

TEST(ActivityCommands, MallInlayStrongBoxAndArenaStore) {
  // Sets the map on the own man, which is what 156 depends on here. Map 17011 opens the store; its
  // neighbour 17010 is dropped without a notice.
  auto onMap = [](uint16_t map) { return [map](TriggerWorld& w) { w.ownMan.NowMap = map; }; };
  RunRows({
      {"149 opens the mall",
       149,
       nullptr,
       {},
       std::string("\x31\x77"),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PellStore);
         EXPECT_NE(vr_PellStore->Visible, 0);
         // The window is shown at once while its pages are still unbuilt, so opening the mall must
         // not depend on them.
         EXPECT_FALSE(vr_PellStore->FPagesBuilt);
       }},
      {"149 with the mall made",
       149,
       [](TriggerWorld& w) {
         // With the window already made, the command must show it again and still send the
         // request.
         vr_PellStore = new TPell_store();
         w.ui.menus().RegisterForm(vr_PellStore);
       },
       {},
       std::string("\x31\x77"),
       false,
       [](TriggerWorld&) { EXPECT_NE(vr_PellStore->Visible, 0); }},
      {"150 makes the inlay window",
       150,
       nullptr,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PellInlay);
         EXPECT_EQ(vr_PellInlay->FMode, 1);
         EXPECT_NE(vr_PellInlay->Visible, 0);
       }},
      {"150 shows a busy first-bag weapon greyed in the first tab",
       150,
       [](TriggerWorld& w) {
         // Two weapons of the inlay's first group: one in state 2 (busy), one free.
         ASSERT_EQ(w.role.AddBagItem(11178, 0, 1, 2), 1);
         // The last argument is the item state: 0 is free, and 2, given to the other weapon, is
         // busy. Both stay listed in the window; the state changes how the icon is drawn.
         ASSERT_EQ(w.role.AddBagItem(12179, 0, 1, 0), 1);
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_PellInlay, nullptr);
         // Cleared first so that the recording holds the drawing of this one frame and nothing
         // from the opening of the window.
         w.ui.canvas().Clear();
         w.ui.Frame();
         const auto icons = [&w](vdtest::RecordingCanvas::OpKind Kind) {
           std::vector<int32_t> ids;
           for (const auto& op : w.ui.canvas().OfKind(Kind)) ids.push_back(op.id);
           return ids;
         };
         // The whole list is compared, so the row also fails if another greyed icon is drawn or
         // the busy weapon appears twice.
         EXPECT_EQ(icons(vdtest::RecordingCanvas::OpKind::GreyedIcon), std::vector<int32_t>{11178});
         EXPECT_EQ(icons(vdtest::RecordingCanvas::OpKind::Icon), std::vector<int32_t>{12179});
       }},
      {"150 closes the open inlay window first",
       150,
       [](TriggerWorld& w) {
         vr_PellInlay = new TPell_Inlay(1);
         w.ui.menus().RegisterForm(vr_PellInlay);
         vr_PellInlay->ShowWindow();
         // The global will point to the new window by the time the check runs, so the old address
         // is kept here. It is used just for comparison and lookup, not to reach into the window.
         g_oldInlay = vr_PellInlay;
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PellInlay);
         EXPECT_NE(vr_PellInlay, g_oldInlay) << "a new window";
         EXPECT_FALSE(w.ui.menus().IsRegistered(g_oldInlay)) << "the old one is closed, not left registered";
         EXPECT_NE(vr_PellInlay->Visible, 0);
       }},
      {"152 asks for the strong-box code in mode 3",
       152,
       nullptr,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_ApplyStrongBox);
         EXPECT_EQ(vr_ApplyStrongBox->FMode, 3);
       }},
      {"156 on map 17011 opens the arena store",
       156,
       onMap(17011),
       {},
       {},
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_ArenaStore);
         EXPECT_TRUE(vr_ArenaStore->Visible);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_ArenaStore);
       }},
      {"156 elsewhere is dropped",
       156,
       onMap(17010),
       {},
       {},
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_ArenaStore, nullptr); }},
  });
}

}  // namespace activity_commands_test

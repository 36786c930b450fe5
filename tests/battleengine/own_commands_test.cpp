// The own fighter's commands: the command gate's ordered rules, what each
// command arms or sends, the hidden weapons, the leap range, issuing the
// armed action or move at a cell, and the mouse on the battle view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/bag_item_use.h"
#include "support/battle_command_world.h"
#include "support/battle_state_builder.h"
#include "support/payload_builder.h"
#include "support/request_rows.h"
#include "support/request_world.h"
#include "ui/cursor.h"
#include "windows/control/command_form.h"

namespace own_commands_test {

using vdtest::BattleStateBuilder;

// In hexadecimal this is 0x1267, so the fighter's id shows up in the expected requests as the
// bytes 0x67, 0x12, 0, 0, lowest byte first.
constexpr int32_t kOwnId = 4711;
constexpr uint16_t kSwordItem = 12001;  // weapon kind 1
constexpr uint16_t kHiddenItem = 16005;
constexpr uint16_t kHerbItem = 16050;
constexpr uint16_t kMedicineItem = 28001;

using vdtest::Bytes;

using CmdWorld = vdtest::BattleCommandWorld;

// -- The command gate ----------------------------------------------------------

TEST(BattleCommandGate, TheFirstRefusalEndsTheChain) {
  // One case of the gate: a world of the given battle kind, changed by setUp, then asked about one
  // command. A null setUp means the plain world is enough. An empty notice demands silence, so a
  // refusal without a text must be told apart from permission by the allowed column.
  struct Row {
    const char* name;
    uint8_t kind;
    uint8_t command;
    std::function<void(CmdWorld&)> setUp;
    bool allowed;
    std::string notice;  // empty: silent (or allowed)
  };
  // Fills the role's own pools so that the cost checks pass and a later rule decides the case.
  // These are fields of the role; the fighter's InnerForce, which the rows for kinds 11 and 13
  // set, is a separate value.
  const auto enough = [](CmdWorld& s) {
    s.w.role.FInnerForce = 100;
    s.w.role.FEssence = s.w.role.FMaxEssence = 100;
    s.w.role.FSpirit = s.w.role.FMaxSpirit = 100;
  };
  // The rows follow the order of the chain. Where two rules could refuse, the row sets both
  // conditions and expects only the text of the one that comes first, so moving a rule in the gate
  // shows up here as a wrong notice.
  const std::vector<Row> rows = {
      {"watching beats every later rule", 1, 4,
       [](CmdWorld& s) {
         vdtest::SetUpBattleFromEntry(*s.f, 1, 100, 0, 0, 0, 6);  // the battle start of an onlooker
         // The clay figure alone would refuse a throw with its own text. It is set here as well,
         // so the watching notice can only appear if that rule is asked first.
         s.f->ClayFigureActive = 1;
       },
       false, GBK("观战中无法使用")},
      {"the clay figure", 1, 5, [](CmdWorld& s) { s.f->ClayFigureActive = 1; }, false,
       GBK("绝学泥偶效用仍在,不得使用此指令")},
      {"a decided knockout", 1, 7,
       [](CmdWorld& s) {
         vdtest::SetUpBattleFromEntry(*s.f, s.f->BattleKind, s.f->MapId, 0, 0, 1);  // a knock-out battle
         s.f->EndCode = 3;
         // One point of life keeps the fighter alive, so the refusal has to come from the end code
         // that is already set.
         s.Own().Life = 1;
       },
       false, GBK("胜败已定,无法使用此功能")},
      {"the kill count on map 1750 is silent", 1, 29, [](CmdWorld& s) { s.w.scene.FMapId = 1750; }, false, ""},
      {"armed item 30004 skips the statuses", 1, 4,
       [](CmdWorld& s) {
         s.Own().ArmedItem = 30004;
         // Counter 3 is the paralysis that refuses other commands further down. With item 30004
         // armed the throw must still pass, which shows that the item is looked at before the
         // status counters.
         s.Own().StatusCounters[3] = 5;
       },
       true, ""},
      {"kind 11: a medical hero's special attack", 11, 3, [](CmdWorld& s) { s.Own().HeroIndex = 34; }, false,
       GBK("只有攻击型,防御型角色可以使用")},
      {"kind 11: a hidden-weapon hero's throw passes", 11, 4,
       [](CmdWorld& s) {
         s.Own().HeroIndex = 25;
         // In kind 11 an inner force of 5 is enough for a throw, while the kind 13 row below
         // refuses the special attack at 9. The limits belong to the kind and the command, so
         // neither row can stand in for the other.
         s.Own().InnerForce = 5;
       },
       true, ""},
      {"kind 11: a defence hero's throw", 11, 4, [](CmdWorld& s) { s.Own().HeroIndex = 13; }, false,
       GBK("只有暗器型角色可以使用")},
      {"kind 13: low inner force", 13, 3,
       [](CmdWorld& s) {
         s.Own().HeroIndex = 1;
         s.Own().InnerForce = 9;
       },
       false, GBK("内力不足,无法使用")},
      {"kind 13: no ultimate art", 13, 27, [](CmdWorld& s) { s.Own().InnerForce = 50; }, false,
       GBK("无法使用绝学")},
      {"kind 14 on map 211400 is silent", 14, 2, [](CmdWorld& s) { s.f->MapId = 211400; }, false, ""},
      {"kind 19 allows at once", 19, 9, [](CmdWorld& s) { s.Own().StatusCounters[8] = 1; }, true, ""},
      {"kind 23: no formation", 23, 16, nullptr, false, ""},
      {"the siege is over", 5, 2, [](CmdWorld& s) { s.f->SiegeOver = 1; }, false,
       GBK("总坛攻防结束,胜败已定,无法使用此功能")},
      {"poison without 精", 1, 5,
       [enough](CmdWorld& s) {
         // The helper has to run first. It sets the essence to 100 and would otherwise overwrite
         // the 19 that makes this row fail.
         enough(s);
         s.w.role.FEssence = 19;
       },
       false, GBK("精或神不足,无法使用")},
      {"dodging with the tiger tally", 5, 8, [](CmdWorld& s) { s.Own().HoldsTally = 1; }, false,
       GBK("持有虎符无法闪躲")},
      {"resting while bleeding", 1, 9, [](CmdWorld& s) { s.Own().StatusCounters[8] = 2; }, false,
       GBK("流血状态无法使用")},
      {"auto in a headquarters battle", 5, 11, nullptr, false, GBK("无法于总坛内使用自动功能")},
      {"no mercenary", 1, 21, nullptr, false, GBK("你没有携带佣兵")},
      {"a special move still running", 1, 31, [](CmdWorld& s) { s.Mark(79, 2); }, false, GBK("功效尚未结束无法使用")},
      {"another special move running", 1, 30, [](CmdWorld& s) { s.Mark(79, 2); }, true, ""},
      {"a special move the server ended", 1, 31,
       [](CmdWorld& s) {
         // The marked value is the number of the running move, which is the command less 29:
         // command 31 is move 2 and is held by this mark, while command 30 is move 1 and passes in
         // the row before.
         s.Mark(79, 2);
         // The same move number at index 85 cancels the hold from index 79, so command 31 is
         // allowed again although the first mark is still set.
         s.Mark(85, 2);
       },
       true, ""},
      {"command 26", 1, 26, nullptr, false, ""},
      {"no inner force for a throw", 1, 4, [](CmdWorld& s) { s.Tick(4, 1201); }, false, GBK("内力不足,无法使用")},
      {"no ticked art replaces the inner-force text", 10, 3, nullptr, false,
       GBK("尚未勾选武功或手上武器不符") + GBK(",门派比武须用限用武功")},
      {"no ticked art in kind 11 passes", 11, 19, [enough](CmdWorld& s) { enough(s); }, true, ""},
      {"confusion replaces paralysis", 1, 7,
       [](CmdWorld& s) {
         // Both counters are set on purpose: paralysis is refused too, but the text shown has to
         // be the one for confusion, and only that one.
         s.Own().StatusCounters[3] = 1;
         s.Own().StatusCounters[10] = 1;
       },
       false, GBK("混乱状态下无法使用")},
      {"paralysis leaves escape alone", 1, 10, [](CmdWorld& s) { s.Own().StatusCounters[3] = 1; }, true, ""},
      {"paralysis under the sect skill is silent", 1, 2,
       [](CmdWorld& s) {
         s.Own().StatusCounters[3] = 1;
         // The server switches the own sect skill on (message 50, sub-code 7).
         s.w.stage.HandleChallengeMessage(std::string(1, '\x07'));
         // Whatever the message itself showed or sent is dropped here and on the next line.
         // Otherwise it would be counted against the gate, which has to refuse this command
         // without a notice or a request.
         s.w.noteForm.FNotices.clear();
         s.w.Take();
       },
       false, ""},
      {"a fracture above 150", 1, 2, [](CmdWorld& s) { s.Own().StatusCounters[23] = 151; }, false,
       GBK("骨折状态无法使用")},
      {"a fracture of 150 passes", 1, 2, [](CmdWorld& s) { s.Own().StatusCounters[23] = 150; }, true, ""},
      {"peace outside kind 26 passes", 1, 34, nullptr, true, ""},
  };
  for (const Row& r : rows) {
    // A new world for each row keeps status counters, marks and end codes of one case from
    // deciding the next.
    CmdWorld s(r.kind);
    if (r.setUp) r.setUp(s);
    // The gate takes no argument: it reads the command from CommandMode, so the mode must be set
    // before the call, and after setUp, which may rebuild the battle.
    s.f->Command.CommandMode = r.command;
    EXPECT_EQ(s.f->CheckCommandAllowed(), r.allowed) << r.name;
    const auto notices = s.Notices();
    if (r.notice.empty())
      EXPECT_TRUE(notices.empty()) << r.name;
    else
      EXPECT_EQ(notices, std::vector<std::string>{r.notice}) << r.name;
    // None of these rows may send anything, refused or allowed. The gate does send a request for
    // command 34 in kind 26, which the next test covers.
    EXPECT_TRUE(s.w.Take().empty()) << r.name;
  }
}

// For some commands a refusal is not a failure. The gate does the whole job itself and returns
// false so that the runner does not go on: it flips the kill count, sends the peace choice, or
// clears the selected sub-entry.
TEST(BattleCommandGate, SideEffectsOfTheGate) {
  {
    CmdWorld s;
    s.w.scene.FMapId = 1751;
    s.f->Command.CommandMode = 28;
    EXPECT_FALSE(s.f->CheckCommandAllowed());
    EXPECT_EQ(s.f->SceneToggle, 1) << "the kill count flips the toggle";
  }
  {
    CmdWorld s(26);
    TQM_Fight& f = *s.f;
    Tvr_CommandForm panel;
    // The gate reads the choice through the global pointer, which here points at a local object.
    // It must be set back to null before this block ends, or later tests would follow a pointer to
    // a destroyed form.
    vr_CommandForm = &panel;
    for (uint8_t mode : {0, 2}) {
      panel.FBattleModeChoice = mode;
      f.Command.CommandMode = 34;
      EXPECT_FALSE(f.CheckCommandAllowed());
      // The third byte is the choice moved on by one, wrapping after 2: choice 0 sends 1 and
      // choice 2 sends 0.
      EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({49, 151, mode == 2 ? 0 : mode + 1})});
    }
    vr_CommandForm = nullptr;
  }
  {
    CmdWorld s(11);
    s.Own().Row = 95;  // the safe zone of the headquarters battles
    s.f->Command.CommandMode = 17;
    s.f->Command.SelectedSubEntry = 5;
    EXPECT_FALSE(s.f->CheckCommandAllowed());
    EXPECT_EQ(s.f->Command.SelectedSubEntry, 0);
    EXPECT_EQ(s.LastNotice(), GBK("安全区域中无法攻击"));
  }
}

// -- Running the commands -------------------------------------------------------

TEST(BattleOwnCommands, TurnGrantSectChargeFirearmAndSubList) {
  {
    CmdWorld s(4);
    // With this flag a kind 4 battle waits for the server's grant. Readiness 43 is the ready value
    // the world starts with, and a command that uses up the turn sets it to 0. Finding 43 after
    // the first run therefore shows that the command never got through.
    s.w.role.FTurnGrantBattle = 1;
    s.Run(7);
    EXPECT_EQ(s.Own().Readiness, 43) << "not granted: nothing runs";
    s.Run(13);
    EXPECT_EQ(s.f->Command.CommandMode, 13) << "the windows' commands run all the same";
    s.Own().TurnGranted = 1;
    s.Run(7);
    EXPECT_EQ(s.Own().Readiness, 0);
    EXPECT_EQ(s.Own().CommandCode, 7);
    EXPECT_EQ(s.Own().TurnGranted, 0) << "request 222 used the grant";
  }
  {
    CmdWorld s(11);
    s.w.role.FTurnGrantBattle = 1;
    s.Run(7);
    EXPECT_EQ(s.Own().Readiness, 0) << "kind 11 never waits for a grant";
  }
  {
    CmdWorld s;
    // Charging blocks commands until the charge reaches 50. The run that finds it full both ends
    // the charging and carries out the command, so the player does not have to press twice.
    s.Own().SectCharging = 1;
    s.Run(7);
    EXPECT_EQ(s.LastNotice(), GBK("门技集气状态中.."));
    s.Own().SectCharge = 50;
    s.Run(7);
    EXPECT_EQ(s.Own().SectCharging, 0) << "a full charge ends the charging";
    EXPECT_EQ(s.Own().CommandCode, 7);
  }
  {
    CmdWorld s;
    s.Own().WeaponId = 14905;
    s.Run(2);
    EXPECT_EQ(s.LastNotice(), GBK("火枪,无法用于(一般攻击)"));
    EXPECT_EQ(s.f->Command.CommandMode, 0);
    // The charge has not been filled here, so the rule of the block above would stop the command
    // with its notice. A firearm in hand clears the state instead and lets the special attack go
    // on.
    s.Own().SectCharging = 1;
    s.w.role.FInnerForce = 10;
    // Without a ticked art the gate would refuse command 3, so the art and the inner force on the
    // line before are needed to reach the step under test.
    s.Tick(3, 1201);
    s.Run(3);
    EXPECT_EQ(s.Own().SectCharging, 0) << "the firearm clears the charging state";
    EXPECT_EQ(s.f->Command.CommandMode, 3);
  }
  {
    CmdWorld s;
    s.w.role.FInnerForce = 10;
    s.Tick(3, 1201);
    // With more than one art to choose from, running the command only opens the list. Nothing may
    // be armed before the player picks an entry, hence the action id of 0 and the bar that stays
    // open.
    s.f->CommandBar[3].SkillCount = 2;
    s.Run(3);
    EXPECT_EQ(s.f->Command.CommandBarLevel, 2) << "the sub-list opens";
    EXPECT_EQ(s.Own().ActionId, 0) << "nothing is armed";
    EXPECT_EQ(s.f->Command.CommandBarShown, 1);
  }
  {
    CmdWorld s;
    s.f->ClayFigureActive = 1;
    // Continuous action and the pending repeat would issue the command again on their own. A
    // refusal must switch both off, or the same refused command would come back.
    s.f->ContinuousOn = 1;
    s.f->Command.RepeatPending = 1;
    s.Run(5);
    EXPECT_EQ(s.f->Command.CommandMode, 0);
    EXPECT_EQ(s.f->Command.RepeatPending, 0);
    EXPECT_EQ(s.f->ContinuousOn, 0) << "a refused command ends continuous action";
  }
}

// Running a command with a target only prepares it: the action id and range go into the fighter,
// the bar closes, and the cells in reach are marked for the later click. Moves use ReachMark1 and
// attacks ReachMark2. From the own cell (4, 4) a range of 2 covers (4, 5) at distance 1 but not
// (4, 8) at distance 4.
TEST(BattleOwnCommands, ArmingMarksTheReach) {
  {
    CmdWorld s;
    s.Own().WeaponId = kSwordItem;
    s.Run(2);
    EXPECT_EQ(s.Own().ActionId, 800101);
    EXPECT_EQ(s.Own().RangeSize, 2);
    EXPECT_EQ(s.Own().AreaReach, 0);
    EXPECT_EQ(s.f->Command.CommandBarShown, 0);
    EXPECT_EQ(s.f->CellRecord(4, 5).ReachMark2, 1);
    EXPECT_EQ(s.f->CellRecord(4, 8).ReachMark2, 0);
    s.Own().WeaponId = 103;
    s.Run(2);
    EXPECT_EQ(s.Own().ActionId, 801201) << "items 101..105 are bare hands";
  }
  {
    CmdWorld s;
    s.Run(1);
    EXPECT_EQ(s.f->CellRecord(4, 6).ReachMark1, 1);
    EXPECT_EQ(s.f->CellRecord(4, 8).ReachMark1, 0) << "beyond the move range";
  }
  {
    // The ultimate art 5508 at level 190: a move drawn from 7, 8 or 9.
    std::vector<int32_t> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      CmdWorld s;
      // The seed is set after the world is built, so the move drawn by the command depends on the
      // seed and not on anything the set-up may have drawn.
      vd::Rng().Seed(seed);
      s.w.role.FInnerForce = 10;
      // What the art costs at level 190: 215 inner force and 6,200 煞气.
      s.Own().InnerForce = 215;
      s.w.role.FKillingAura = 6200;
      s.Learn(5508, 190);
      s.Tick(27, 5508, 190);
      s.Run(27);
      seen.push_back(s.Own().ActionId);
      // An armed art is its id times 100 plus the number of the move: 5508 with move 7 gives
      // 550807, and with move 9 gives 550809.
      EXPECT_GE(s.Own().ActionId, 550807);
      EXPECT_LE(s.Own().ActionId, 550809);
    }
    // If the twelve seeds had all drawn the same move, the count of the first value would equal
    // the size. The check proves that the move is really drawn, without fixing which seed gives
    // which move.
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), static_cast<long>(seen.size()));
  }
  {
    CmdWorld s(5);
    // In kind 5 this stage overrides the player's choice: art 1201 is ticked, yet the fighter is
    // armed with 100601 at level 300.
    s.Own().Kind5Stage = 2;
    s.Tick(3, 1201);
    s.Run(3);
    EXPECT_EQ(s.Own().ActionId, 100601);
    EXPECT_EQ(s.Own().ActionLevel, 300);
  }
}

// These commands need no target cell and take effect as soon as they run. The table separates
// three results that do not follow from one another: what is sent, what is shown and whether the
// turn is spent.
TEST(BattleOwnCommands, ImmediateCommandsAndTheirRequests) {
  struct Row {
    const char* name;
    uint8_t kind;
    uint8_t command;
    std::function<void(CmdWorld&)> setUp;
    std::vector<std::string> sent;
    std::string notice;
    // Compared with Readiness being 0. A command can cost the turn without achieving anything: a
    // special move with an unlisted weapon sends nothing, and an escape away from the exit only
    // shows a notice, yet both end the turn. Refusals by the gate leave the turn untouched.
    bool turnEnded;
  };
  // Request 222 is the code, the fighter's id in four bytes, the command, a serial in four bytes
  // and a check byte. For the automatic command that reads 222, 4711, 11, 1, 0x3D. The serial is 1
  // because each row has a new world, and a changed field also changes the last byte.
  const std::vector<Row> rows = {
      {"kind 15 plants a bomb", 15, 3, nullptr, {Bytes({155, 35, 4, 4})}, "", false},
      {"kind 15: the gate keeps the safe zone free of bombs", 15, 3, [](CmdWorld& s) { s.Own().Row = 90; }, {},
       GBK("安全区域中无法攻击"), false},
      {"kind 15 fires the bombs", 15, 4, nullptr, {Bytes({155, 37})}, "", false},
      {"special move 2 of a listed weapon", 1, 31,
       [](CmdWorld& s) { s.w.role.FEquip[5].ItemId = 12183; }, {Bytes({49, 115, 2})}, "", true},
      {"special move 4 of a training weapon", 1, 33,
       [](CmdWorld& s) { s.w.role.FEquip[5].ItemId = 15902; }, {Bytes({49, 55, 4})}, "", true},
      {"special move of another weapon", 1, 30, nullptr, {}, "", true},
      {"auto", 1, 11, nullptr, {Bytes({222, 0x67, 0x12, 0, 0, 11, 1, 0, 0, 0, 0x3D})}, GBK("自动功能开启"), true},
      {"rest without 神", 1, 9,
       [](CmdWorld& s) {
         // The essence is full, so the spirit of 19 out of 100 is the only thing that can refuse
         // the rest.
         s.w.role.FEssence = s.w.role.FMaxEssence = 100;
         s.w.role.FMaxSpirit = 100;
         s.w.role.FSpirit = 19;
       },
       {}, GBK("精或神不足无法休息"), false},
      {"rest in kind 13", 13, 9, nullptr, {Bytes({222, 0x67, 0x12, 0, 0, 9, 1, 0, 0, 0, 0x24})}, "", true},
      {"escape from kind 13 at (26, 20)", 13, 10,
       [](CmdWorld& s) {
         s.Own().Row = 26;
         s.Own().Col = 20;
         // Row 26 has to lie on the grid for the escape point to be usable, so the size is set to
         // go with the position.
         s.f->GridMax = 30;
       },
       {Bytes({155, 27})}, "", true},
      {"escape from kind 13 elsewhere", 13, 10, nullptr, {}, GBK("此处非逃离点"), true},
      {"escape with the robbed goods", 1, 10,
       [](CmdWorld& s) {
         s.f->RobberMark = 1;
         s.w.role.AddBagItem(51323, 0, 0, 0);
       },
       {}, GBK("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!"), false},
      {"escape from an exit cell", 1, 10, [](CmdWorld& s) { s.f->Grid(4, 4).ExitMark = 1; }, {Bytes({249})}, "",
       true},
  };
  for (const Row& r : rows) {
    CmdWorld s(r.kind);
    if (r.setUp) r.setUp(s);
    s.Run(r.command);
    EXPECT_EQ(s.w.Take(), r.sent) << r.name;
    const auto notices = s.Notices();
    if (r.notice.empty())
      EXPECT_TRUE(notices.empty()) << r.name;
    else
      EXPECT_EQ(notices, std::vector<std::string>{r.notice}) << r.name;
    EXPECT_EQ(s.Own().Readiness == 0, r.turnEnded) << r.name;
  }
}

TEST(BattleOwnCommands, HiddenWeaponsAndTheLeapRange) {
  {
    CmdWorld s;
    EXPECT_FALSE(s.f->ArmHiddenWeapon(1201));
    EXPECT_EQ(s.LastNotice(), GBK("暗器数量不足"));
    s.w.noteForm.FNotices.clear();
    EXPECT_FALSE(s.f->ArmHiddenWeapon(3941));
    EXPECT_TRUE(s.Notices().empty()) << "the herb arts say nothing";
    // The skill of 30 and the art level of 20 set here feed two separate rules: the skill alone
    // decides whether the weapon may be used, and both together give the number of throws.
    s.w.role.FBasicSkills[14].Level = 30;
    s.Learn(1201, 20);
    s.w.role.AddBagItem(kHiddenItem, 7, 3, 0);
    // The hidden weapon's record is at index 12 of the item table. A need of 31 against a skill of
    // 30 refuses and a need of 30 passes, so reaching the required value exactly is enough.
    ItemTable[12].NeedValue = 31;
    EXPECT_FALSE(s.f->ArmHiddenWeapon(1201)) << "the weapon needs more skill";
    ItemTable[12].NeedValue = 30;
    ASSERT_TRUE(s.f->ArmHiddenWeapon(1201));
    // Arming copies the bag entry's value and byte, 7 and 3, along with the item id. The fighter
    // then carries what identifies that very entry when the item is used or given back.
    EXPECT_EQ(s.Own().ArmedItem, kHiddenItem);
    EXPECT_EQ(s.Own().ArmedItemValue, 7);
    EXPECT_EQ(s.Own().ArmedItemByte, 3);
    EXPECT_EQ(s.Own().ArmedCount, 6) << "(20 + 30) div 10 + 1";
    EXPECT_EQ(s.Own().ArmedItemIndex, 12);
    EXPECT_EQ(s.Own().ArmedItemKind, 6);
  }
  {
    // Command 4 without a hidden weapon ends continuous action.
    CmdWorld s;
    // Inner force and a ticked art get the throw past the gate, so the missing weapon is what
    // stops it. Continuous action has to end here too, or it would keep trying to throw nothing.
    s.w.role.FInnerForce = 10;
    s.Tick(4, 1201);
    s.f->ContinuousOn = 1;
    s.Run(4);
    EXPECT_EQ(s.f->ContinuousOn, 0);
    EXPECT_EQ(s.f->Command.CommandMode, 0);
  }
  // Level 0 stands for an art that was not learned. The range grows with the level up to 4 and
  // falls to 0 beyond 600. The halving item is applied to the result: level 26 gives 2, and 1 when
  // halved.
  struct Row {
    uint16_t level;
    bool halving;
    uint8_t leap;
  };
  // Art ids above 9998 count as class 1.
  const Row rows[] = {{0, false, 0},  {1, false, 1},  {26, false, 2}, {76, false, 4},
                      {600, false, 4}, {601, false, 0}, {60, true, 1},  {26, true, 1}};
  for (const Row& r : rows) {
    CmdWorld s;
    // The leap range is taken from the art in slot 7. Here 12001 is an art id; that the sword item
    // above has the same number has no meaning.
    s.w.role.FArtSlots[7] = 12001;
    if (r.level != 0) s.Learn(12001, r.level);
    s.w.stage.HalvingItemWorn = r.halving ? 1 : 0;
    s.f->CalcLeapRange();
    EXPECT_EQ(s.Own().LeapRange, r.leap) << r.level << (r.halving ? " halved" : "");
  }
}

TEST(BattleOwnCommands, ReleasingTheArmedItems) {
  CmdWorld s;
  Human& own = s.Own();
  own.ArmedItem = kMedicineItem;
  s.Item(kMedicineItem, 14, 19);
  own.ArmedItemKind = 19;
  own.ArmedItemValue = 2;
  own.ArmedItemByte = 1;
  own.ArmedCount = 2;
  // While an action is pending the armed items still belong to it. Returning them now would put
  // them back in the bag although the action is about to use them.
  own.PendingAction = 1;
  s.f->ReleaseArmedItem();
  EXPECT_EQ(own.ArmedItem, kMedicineItem) << "an action under way keeps them";
  own.PendingAction = 0;
  s.f->ReleaseArmedItem();
  EXPECT_EQ(own.ArmedItem, 0);
  EXPECT_TRUE(s.w.role.HasItemCount(kMedicineItem, 0, 2)) << "both went back to the bag";
}

// -- Issuing at a cell ----------------------------------------------------------

// The own fighter armed with Cmd, the mouse clicked on (Row, Col).
void ClickCell(CmdWorld& S, uint8_t Cmd, uint8_t Row, uint8_t Col) {
  // This stands in for both the command bar and the mouse, so nothing marks the reach on the way.
  // Callers set the mark of the target cell themselves or run the command first. The issuing step
  // takes no arguments and reads the command, the cell and the waiting click from these fields.
  S.f->Command.CommandMode = Cmd;
  S.f->Command.CommandBarShown = 0;
  S.f->HoverRow = Row;
  S.f->HoverCol = Col;
  S.f->ClickPending = 1;
  S.f->ClickButton = 0;
  S.f->IssueActionAtCell();
}

TEST(BattleIssueAtCell, TheArmedActionByCommandAndItem) {
  struct Row {
    const char* name;
    uint8_t command;
    uint8_t subEntry;
    uint16_t item;
    // The pending code is not always the command: the ultimate art 27 is issued as 3 like the
    // special attack, and inner force becomes 170 plus its row, so row 3 gives 173.
    uint8_t pending, armed, actionRow;
    std::vector<std::string> sent;
    bool attack;  // the action goes out as the attack request 215 first
  };
  // The request for item 58028 holds the id as 0xAC, 0xE2, which is 0xE2AC with the low byte
  // first, then the value 9 in two bytes, the item byte 2 and the target cell (4, 6).
  const std::vector<Row> rows = {
      {"plain attack", 2, 0, 0, 2, 2, 4, {}, true},
      {"martial art: the action starts on the own cell", 3, 0, 0, 3, 1, 5, {}, true},
      {"ultimate art", 27, 0, 0, 3, 1, 5, {}, true},
      {"inner force row 3", 17, 3, 0, 173, 1, 4, {}, true},
      {"special item 58028", 5, 0, 58028, 5, 1, 4, {Bytes({151, 45, 0xAC, 0xE2, 9, 0, 2, 4, 6})}, false},
      {"special item 58031", 5, 0, 58031, 5, 1, 4, {}, true},
  };
  for (const Row& r : rows) {
    CmdWorld s;
    Human& own = s.Own();
    // The fighter is moved off row 4 so that ActionRow tells the two cases apart: 4 means the
    // action starts at the target, 5 that it starts on the fighter's own cell.
    own.Row = own.Col = 5;
    own.ArmedItem = r.item;
    own.ArmedItemValue = 9;
    own.ArmedItemByte = 2;
    own.ArmedCount = 1;
    if (r.item == 58031) s.w.role.AddBagItem(58031, 9, 2, 200);
    s.f->Command.SelectedSubEntry = r.subEntry;
    s.f->CellRecord(4, 6).ReachMark2 = 1;
    ClickCell(s, r.command, 4, 6);
    EXPECT_EQ(own.PendingAction, r.pending) << r.name;
    EXPECT_EQ(own.ActionArmed, r.armed) << r.name;
    EXPECT_EQ(own.TargetRow, 4) << r.name;
    EXPECT_EQ(own.TargetCol, 6) << r.name;
    EXPECT_EQ(own.ActionRow, r.actionRow) << r.name;
    EXPECT_EQ(own.LastItemUsed, r.item) << r.name;
    EXPECT_EQ(own.ArmedItem, 0) << r.name;
    EXPECT_EQ(own.Readiness, 0) << r.name << ": the own turn ended";
    EXPECT_EQ(s.f->Command.CommandMode, 0) << r.name;
    std::vector<std::string> sent = s.w.Take();
    if (r.attack) {
      ASSERT_FALSE(sent.empty()) << r.name;
      // The cast is needed because a plain char may be signed, and code 215 would then read as
      // -41. Only the code of the attack is checked here; it is then removed so that the remaining
      // requests can be compared in full.
      EXPECT_EQ(static_cast<uint8_t>(sent.front()[0]), 215) << r.name;
      sent.erase(sent.begin());
    }
    EXPECT_EQ(sent, r.sent) << r.name;
    if (r.item == 58031) {
      EXPECT_FALSE(s.w.role.HasItemCount(58031, 0, 1)) << "the used item left the bag";
    }
  }
}

TEST(BattleIssueAtCell, ContinuousActionVetoesAndTheMove) {
  {
    CmdWorld s;
    // This is the state a click with Ctrl held leaves. Issuing the attack then also stores the
    // command and its cell, so that the action can be repeated later.
    s.f->ContinuousArmed = 1;
    s.f->CellRecord(4, 5).ReachMark2 = 1;
    s.f->Command.CommandBarLevel = 1;
    ClickCell(s, 2, 4, 5);
    EXPECT_EQ(s.f->ContinuousOn, 1);
    EXPECT_EQ(s.f->ContinuousPath[1], 2);
    EXPECT_EQ(s.f->ContinuousRow, 4);
    EXPECT_EQ(s.f->ContinuousCol, 5);
    EXPECT_EQ(s.LastNotice(), GBK("连续动作开启"));
    // A second Ctrl-click while it runs saves nothing new.
    s.Own().PendingAction = 0;
    // Continuous action is still on at this point. The second click names command 3 at (3, 4), but
    // the stored command and row must stay 2 and 4.
    s.f->ContinuousArmed = 1;
    s.f->CellRecord(3, 4).ReachMark2 = 1;
    ClickCell(s, 3, 3, 4);
    EXPECT_EQ(s.f->ContinuousPath[1], 2);
    EXPECT_EQ(s.f->ContinuousRow, 4);
  }
  {
    CmdWorld s;
    s.Own().StatusCounters[10] = 1;
    s.f->CellRecord(4, 5).ReachMark2 = 1;
    ClickCell(s, 2, 4, 5);
    EXPECT_EQ(s.Own().PendingAction, 0) << "a confused fighter issues nothing";
    // The confusion is lifted and the waiting click removed instead. The cell is still marked as
    // in reach, so the missing click is the only reason left for nothing to happen.
    s.Own().StatusCounters[10] = 0;
    s.f->ClickPending = 0;
    s.f->IssueActionAtCell();
    EXPECT_EQ(s.Own().PendingAction, 0) << "no click waits";
  }
  {
    CmdWorld s(26);
    s.w.ownMan.NowMap = 17334;
    s.f->GridMax = 90;
    // The cell is marked for both a move and an attack, so a missing mark cannot explain why
    // neither is issued. On this map the click on that cell sends its own request, and the fighter
    // stays where it is.
    s.f->CellRecord(81, 50).ReachMark1 = s.f->CellRecord(81, 50).ReachMark2 = 1;
    ClickCell(s, 2, 81, 50);
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({49, 152})});
    EXPECT_EQ(s.Own().PendingAction, 0);
    EXPECT_EQ(s.Own().Row, 4);
  }
  {
    CmdWorld s;
    s.Run(1);
    ClickCell(s, 1, 4, 6);
    Human& own = s.Own();
    // The fighter belongs to the new cell at once, while the walk is only shown afterwards:
    // PrevCol keeps the starting column, AtRest is 0, and the Dest fields give the point on the
    // view where the drawing will arrive. Code that reads Row and Col during a walk therefore sees
    // the destination.
    EXPECT_EQ(own.Row, 4);
    EXPECT_EQ(own.Col, 6) << "the own move started";
    EXPECT_EQ(own.PrevCol, 4);
    EXPECT_EQ(own.PendingAction, 1);
    EXPECT_EQ(own.FlightMode, 0);
    EXPECT_EQ(own.AtRest, 0);
    EXPECT_EQ(own.Readiness, 0);
    EXPECT_EQ(s.f->BlinkPhase, 1);
    const BattleCellRecord& to = s.f->CellRecord(4, 6);
    EXPECT_EQ(own.DestDrawX, to.ScreenX - s.f->ViewX - 81);
    EXPECT_EQ(own.DestDrawY, to.ScreenY - s.f->ViewY - 91);
  }
  {
    CmdWorld s(15);
    s.Run(1);
    // The mark is set after the move was run, so it cannot have influenced the reach marks. The
    // refusal has to come from the check made when the click is issued.
    s.w.role.CellMarkAt(4, 6).A = 1;
    ClickCell(s, 1, 4, 6);
    EXPECT_EQ(s.Own().Col, 4) << "a marked siege-map cell refuses the move";
  }
}

// -- The mouse on the battle view ------------------------------------------------

TEST(BattleMouse, HoverHysteresisClicksAndTheTopStrip) {
  CmdWorld s;
  TQM_Fight& f = *s.f;
  const BattleCellRecord& c45 = f.CellRecord(4, 5);
  // The cell's base point is moved by the view's scroll offset and then by 48 and 16 pixels to
  // land inside the cell. Without the view offset the point would hit another cell as soon as the
  // map is scrolled.
  const int32_t x = c45.BaseX + f.ViewX + 48, y = c45.BaseY + f.ViewY + 16;
  f.MouseMoveOnView(x, y);
  EXPECT_EQ(f.HoverRow, 4);
  EXPECT_EQ(f.HoverCol, 5);
  EXPECT_EQ(f.HoverLabelX, x);
  // Within 15 pixels of the label point the selection stays.
  f.HoverCol = 7;
  // Column 7 is a false value left as a witness. At exactly 15 pixels in both directions it
  // survives, so the cell was not looked up again; one pixel further the lookup runs and column 5
  // returns.
  f.MouseMoveOnView(x + 15, y - 15);
  EXPECT_EQ(f.HoverCol, 7);
  f.MouseMoveOnView(x + 16, y);
  EXPECT_EQ(f.HoverCol, 5);

  // A left click while not ready only selects the cell.
  s.Own().Readiness = 10;
  f.Command.CommandBarShown = 0;
  f.Command.CommandMode = 2;
  f.CellRecord(4, 5).ReachMark2 = 1;
  f.MouseMoveOnView(x, y);
  f.ClickBattleView(x, y, 0);
  EXPECT_EQ(f.ClickPending, 1);
  EXPECT_EQ(s.Own().PendingAction, 0);
  // Letting the button go drops the waiting click. The click made before the fighter was ready is
  // thus not carried out later, and a new one is needed once Readiness is back at 43.
  f.MouseUpOnView();
  EXPECT_EQ(f.ClickPending, 0);
  EXPECT_EQ(f.EndCheckOnArrival, 1);
  s.Own().Readiness = 43;
  f.ClickBattleView(x, y, 0);
  EXPECT_EQ(s.Own().PendingAction, 2) << "ready: the click issues the attack";

  // The points lie on the edges of the two buttons. The watcher's spans x from 316 to 452 and the
  // result button x from 301 to 499, both with y from 6 to 21 and the edges included. Without an
  // end code there is no result to confirm, and a click while a bar command is pointed at belongs
  // to that command.
  struct Row {
    uint8_t viewMode;
    uint16_t endCode;
    uint8_t pointed;
    int32_t x, y;
    uint16_t endAfter;
    uint8_t confirmed;
  };
  // Leaving the watch is reported at once while both camps still fight.
  const Row rows[] = {{6, 0, 0, 316, 6, 1033, 1},  {6, 0, 0, 452, 21, 1033, 1}, {6, 0, 0, 315, 6, 0, 0},
                      {6, 0, 0, 453, 21, 0, 0},  {0, 0, 0, 400, 10, 0, 0},  {0, 3, 0, 301, 21, 3, 1},
                      {0, 3, 0, 499, 6, 3, 1},   {0, 3, 0, 500, 6, 3, 0},   {0, 3, 0, 301, 22, 3, 0},
                      {0, 3, 5, 400, 10, 3, 0}};
  for (const Row& r : rows) {
    CmdWorld t;
    t.f->ViewMode = r.viewMode;
    if (r.viewMode == 6) {
      // The watcher stands in no camp; a fighter of each camp fights on.
      t.Own().Camp = 0;
      for (Human* h : {&t.f->PlayerTable[1], &t.f->NpcTable[0]}) {
        h->Present = 1;
        h->Camp = h == &t.f->NpcTable[0] ? 2 : 1;
      }
      // The fighters were written straight into the tables, so the counts and the fighter list
      // have to be brought in line. The two players are the watcher and the fighter of camp 1.
      t.f->PlayerCount = 2;
      t.f->NpcCount = 1;
      t.f->RebuildFighterList();
    }
    t.f->EndCode = r.endCode;
    t.f->Command.PointedCommand = r.pointed;
    t.f->ClickEndButton(r.x, r.y);
    EXPECT_EQ(t.f->EndCode, r.endAfter) << r.x << "," << r.y;
    EXPECT_EQ(t.f->ResultConfirmed, r.confirmed) << r.x << "," << r.y;
  }
}

TEST(BattleMouse, RightClickCancelsAndDraggedButtonsStayAbove500) {
  CmdWorld s;
  TQM_Fight& f = *s.f;
  // Everything a right click has to undo is switched on together, so one click must end the
  // continuous action, the item targeting, the repeat and the firearm's aiming.
  f.ContinuousOn = 1;
  f.ItemTargeting = 1;
  f.Command.RepeatPending = 1;
  s.Own().WeaponId = 14902;
  s.Own().FirearmState = new KTime();
  s.Own().FirearmAiming = 1;
  f.Command.CommandMode = 3;
  // The cell lies three rows and columns from the fighter and is marked by hand, so these are
  // stale marks that only disappear if the old reach is wiped.
  f.CellRecord(1, 1).ReachMark2 = f.CellRecord(1, 1).ReachMark3 = 1;
  f.ClickBattleView(10, 10, 1);
  EXPECT_EQ(f.ContinuousOn, 0);
  EXPECT_EQ(s.LastNotice(), GBK("取消连续动作"));
  EXPECT_EQ(f.ItemTargeting, 0);
  EXPECT_EQ(f.Command.RepeatPending, 0);
  EXPECT_EQ(s.Own().FirearmAiming, 0);
  EXPECT_EQ(f.CellRecord(1, 1).ReachMark2, 0) << "the unready firearm's marks were cleared and rebuilt";
  EXPECT_EQ(f.CellRecord(1, 1).ReachMark3, 0);

  f.DraggingButton = 1;
  f.DraggedButton = 4;
  f.CommandBar[4].ButtonX = f.CommandBar[4].ButtonY = 7;
  // A dragged button follows the mouse only while y is below 500. It is placed 24 pixels left of
  // and above the pointer, so the mouse at (300, 499) puts it at (276, 475).
  f.MouseMoveOnView(300, 500);
  EXPECT_EQ(f.CommandBar[4].ButtonY, 7) << "at y 500 the button stays";
  f.MouseMoveOnView(300, 499);
  EXPECT_EQ(f.CommandBar[4].ButtonX, 276);
  EXPECT_EQ(f.CommandBar[4].ButtonY, 475);
  f.MouseUpOnView();
  EXPECT_EQ(f.DraggingButton, 0);
}

// A clay figure used from the bag holds the throws and the other held
// commands, a second item and every change of equipment.
TEST(BattleCommandGate, AClayFigureFromTheBagHoldsCommandsItemsAndEquipment) {
  CmdWorld s;
  s.Item(58605, 14, 20);
  s.Item(58606, 16, 20);
  s.Item(kMedicineItem, 15, 19);
  s.Own().InnerForce = 400;
  s.w.role.FKillingAura = 20000;
  const std::string held = GBK("绝学泥偶效用仍在,不得使用此指令");
  // The notices shown since the last call.
  const auto fresh = [&s] {
    // Reading does not empty the list, so it is cleared here. Otherwise a later check would find
    // the notices of an earlier one.
    std::vector<std::string> n = s.Notices();
    s.w.noteForm.FNotices.clear();
    return n;
  };
  const auto gateNotices = [&s, &fresh](uint8_t Cmd) {
    fresh();
    s.f->Command.CommandMode = Cmd;
    // The result is kept in a local because the notices may only be collected after the gate has
    // run, and the order in which the arguments of one call are evaluated is not fixed.
    const bool allowed = s.f->CheckCommandAllowed();
    s.f->Command.CommandMode = 0;
    return std::make_pair(allowed, fresh());
  };
  const std::vector<uint8_t> heldCommands = {4, 5, 6, 16, 17, 19, 20};
  for (const uint8_t cmd : heldCommands) {
    const auto [allowed, notices] = gateNotices(cmd);
    // Before the figure is used some of these commands may well be refused for other reasons, such
    // as a missing art. Only the figure's own text must not appear.
    EXPECT_TRUE(std::find(notices.begin(), notices.end(), held) == notices.end()) << "before, command " << int(cmd);
  }
  s.w.Take();

  vdtest::UseItemFromBag(58605);
  EXPECT_EQ(fresh(), std::vector<std::string>{});
  // Taking the requests also empties the list, so the last check of this test covers everything
  // from here on: the gate calls, both item uses and the unequip.
  EXPECT_EQ(s.w.Take().size(), 1u) << "the figure's use goes out";

  for (const uint8_t cmd : heldCommands) {
    const auto [allowed, notices] = gateNotices(cmd);
    EXPECT_FALSE(allowed) << "command " << int(cmd);
    EXPECT_EQ(notices, std::vector<std::string>{held}) << "command " << int(cmd);
  }
  EXPECT_TRUE(gateNotices(2).second.empty()) << "a plain attack stays open";
  vdtest::UseItemFromBag(58606);
  EXPECT_EQ(fresh(), std::vector<std::string>{held}) << "a second figure";
  vdtest::UseItemFromBag(kMedicineItem);
  EXPECT_EQ(fresh(), std::vector<std::string>{held}) << "a medicine";
  s.w.role.RequestUnequip(1);
  EXPECT_EQ(fresh(), std::vector<std::string>{held}) << "taking off equipment";
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{}) << "nothing more goes out";
}

// The figure used from the bag turns the special attack the player then
// presses into the figure's unique art (the art of its group, shape 0,
// reach 8), which goes out in the attack request; the own hit report of that
// art ends the figure's hold: the held commands and the items are free again.
TEST(BattleCommandGate, TheOwnHitReportOfTheFiguresArtEndsItsHold) {
  // The figure decides the art: its id follows the same pattern as other armed arts, so 550801 is
  // move 1 of art 5508.
  struct Row {
    uint16_t figure;
    int32_t art;
  };
  const std::vector<Row> rows = {{58605, 550001}, {58606, 550801}, {58630, 550201}};
  constexpr uint16_t kCtrlKey = 17;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.figure);
    CmdWorld s;
    s.Item(r.figure, 14, 20);
    s.Item(kMedicineItem, 15, 19);
    s.Own().InnerForce = 400;
    s.w.role.FKillingAura = 20000;
    s.w.role.FInnerForce = 400;
    // An ordinary art is learned and ticked so that the special attack could be armed without the
    // figure. Finding another id armed afterwards shows that the figure replaced it.
    s.Learn(1201, 50);
    s.Tick(3, 1201);
    const std::string held = GBK("绝学泥偶效用仍在,不得使用此指令");
    // Only the figure's text is counted and the rest is thrown away, because the held commands can
    // also be refused here for reasons that have nothing to do with the figure.
    const auto heldNotices = [&s, &held] {
      std::vector<std::string> n = s.Notices();
      s.w.noteForm.FNotices.clear();
      return std::count(n.begin(), n.end(), held);
    };
    const auto commandHeld = [&s, &heldNotices](uint8_t Cmd) {
      heldNotices();
      s.f->Command.CommandMode = Cmd;
      // The answer is ignored on purpose: a throw without a hidden weapon may be refused even when
      // the figure no longer holds it. The notice is what tells the two apart.
      s.f->CheckCommandAllowed();
      s.f->Command.CommandMode = 0;
      return heldNotices() != 0;
    };

    vdtest::UseItemFromBag(r.figure);
    ASSERT_TRUE(commandHeld(4));
    s.w.Take();
    // Ctrl+S: the special attack of the ticked art is the figure's art.
    s.qm.BattleKeyDown(kCtrlKey, false);
    s.qm.BattleKeyDown('S', false);
    EXPECT_EQ(s.Own().ActionId, r.art) << "the figure's art";
    EXPECT_EQ(s.Own().EffectKind, 0);
    EXPECT_EQ(s.Own().RangeSize, 8);
    TQM_Fight& f = *s.f;
    ASSERT_EQ(f.CellRecord(4, 5).ReachMark2, 1);
    const BattleCellRecord& c45 = f.CellRecord(4, 5);
    const int32_t x = c45.BaseX + f.ViewX + 48, y = c45.BaseY + f.ViewY + 16;
    f.MouseMoveOnView(x, y);
    f.ClickBattleView(x, y, 0);
    f.MouseUpOnView();
    const std::vector<std::string> sent = s.w.Take();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].size(), 11u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 215);
    // The art id starts at byte 7, after the code, the four bytes of the fighter's id and two
    // more. It is stored low byte first: 550001 is 0x86471 and arrives as 0x71, 0x64, 0x08, 0. The
    // casts keep bytes above 127 from turning negative and spoiling the sum.
    const int32_t sentArt = static_cast<uint8_t>(sent[0][7]) | static_cast<uint8_t>(sent[0][8]) << 8 |
                            static_cast<uint8_t>(sent[0][9]) << 16 | static_cast<uint8_t>(sent[0][10]) << 24;
    EXPECT_EQ(sentArt, r.art) << "the attack request carries the figure's art";
    // Sending the attack is not enough to free the commands. If the hold ended here, the player
    // could use a second figure before the first one's art had struck.
    EXPECT_TRUE(commandHeld(4)) << "until the art strikes";

    // This is the own hit report, sent directly in place of the strike that would lead to it.
    // Sending it is what ends the hold, so no answer from the server is needed.
    SendBattleRequest(216, 0, 0);
    EXPECT_EQ(s.w.Take().size(), 1u) << "the hit report goes out";
    EXPECT_EQ(s.Own().ActionId, r.art) << "nothing was saved to put back";
    for (const uint8_t cmd : {4, 5, 6, 16, 17, 19, 20}) EXPECT_FALSE(commandHeld(cmd)) << "command " << int(cmd);
    vdtest::UseItemFromBag(kMedicineItem);
    EXPECT_EQ(heldNotices(), 0) << "a medicine";
  }
}

}  // namespace own_commands_test

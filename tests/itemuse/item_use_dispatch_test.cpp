// Item use from a bag slot: one table of cases over the dispatcher (the
// item, its entry and the situation against the notice, the request bytes,
// the question asked and whether the item window hides), and the cases that
// look at what a row leaves behind (entry states, windows, lists, records).
#include "windows/items/item_use_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/headless_host.h"
#include "support/battle_state_builder.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/group.h"

namespace {

using vdtest::ItemUseWorld;
using vdtest::MakeUseItem;

std::vector<Item3Record> UseRecords() {
  std::vector<Item3Record> r = {
      MakeUseItem(3001, 18),               // a healing pill
      MakeUseItem(1500, 1, 0, 0, 0, 6),    // a blade (weapon position 6)
      MakeUseItem(10500, 10, 0, 0, 0, 1),  // a helmet
      MakeUseItem(11177, 10, 0, 0, 0, 1),  // the second server's uniform helmet
      MakeUseItem(11128, 10, 0, 0, 0, 1),  // the assembly's uniform helmet
      MakeUseItem(44001, 18),              // a merchant-refused item
      MakeUseItem(28252, 18),              // the battle pill
      MakeUseItem(16001, 6),               // a hidden weapon
      MakeUseItem(28329, 18),              // 臂力 pill
      MakeUseItem(28250, 18),              // pill effect 9
      MakeUseItem(28219, 18),              // sea pill
      MakeUseItem(28216, 18),              // the element pills (sun, moon, star, ice)
      MakeUseItem(28217, 18),
      MakeUseItem(28218, 18),
      MakeUseItem(28282, 18),
      MakeUseItem(58264, 18),  // study-point stores
      MakeUseItem(58265, 18),
      MakeUseItem(63523, 18),
      MakeUseItem(28389, 18),              // the attribute reset
      MakeUseItem(37174, 18),              // a box that needs room
      MakeUseItem(56001, 25, 0, 0, 1001),  // a practice book
      MakeUseItem(57001, 25, 0, 0, 1001),  // a practice book of the event hours
      MakeUseItem(33612, 25),              // a secret book
      MakeUseItem(58520, 18),              // the book binding
      MakeUseItem(58522, 18),              // the book restoring
      MakeUseItem(57100, 25),
      MakeUseItem(57750, 25),
      MakeUseItem(45010, 18),  // tools
      MakeUseItem(45002, 18),
      MakeUseItem(45006, 18),
      MakeUseItem(45020, 18),
      MakeUseItem(45031, 18),
      MakeUseItem(45017, 18),
      MakeUseItem(40145, 18),
      MakeUseItem(58098, 18),
      MakeUseItem(59605, 34),         // a seed (bag 4)
      MakeUseItem(5001, 18, 6, 999),  // an effect item without its effect
      MakeUseItem(5002, 26, 1, 3),    // a slot-machine ticket
      MakeUseItem(33719, 18),         // the graduation token
      MakeUseItem(28409, 18),         // used and hidden at the id gate
      MakeUseItem(31142, 18),         // the food that keeps hunger and thirst away
      MakeUseItem(29017, 18),         // needs a holy-beast value of 1 or more
      MakeUseItem(40788, 18),         // holy-beast food
      MakeUseItem(48033, 18),         // the profession list
  };
  for (uint16_t id = 57002; id <= 57020; ++id) r.push_back(MakeUseItem(id, 25));
  return r;
}

// The bytes of request 11 up to the count (the serial and check byte follow).
std::string UseHead(uint16_t Id, uint16_t Value, uint8_t Byte) {
  return std::string{11, char(Id & 0xFF), char(Id >> 8), char(Value & 0xFF), char(Value >> 8), char(Byte), 1};
}

std::string PillHead(uint8_t N, uint16_t Id) {
  return std::string{char(0x9E), 80, char(N), 1, char(Id & 0xFF), char(Id >> 8), 0, 0, 1};
}

class ItemUseDispatchTest : public ::testing::Test {
 public:
  ItemUseDispatchTest() : w(UseRecords()) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Take();
  }
  ~ItemUseDispatchTest() override { vr_NowTime = 0; }

  // Gives the item and uses it; the tab is its bag.
  std::pair<int32_t, int32_t> GiveAndUse(uint16_t Id, uint16_t Value = 0, uint8_t Byte = 1, uint8_t State = 0) {
    const auto [bag, index] = w.Give(Id, Value, Byte, State);
    w.RightClick(bag, index);
    return {bag, index};
  }
  void Learn(uint16_t SkillId, uint16_t Level) {
    w.role.FSkills[0] = LearnedSkillEntry{0, Level, 0, SkillId};
    w.role.FSkillCount = 1;
  }
  void InBattle(uint8_t Kind) {
    w.SetBattle(true);
    vdtest::SetUpBattleFromEntry(w.fight, Kind);
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

struct UseCase {
  const char* name;
  uint16_t item;
  uint8_t byte;
  uint8_t state;
  std::function<void(ItemUseDispatchTest&)> situation;
  std::vector<std::string> notices;
  std::string request;  // the head of the one request sent; "" none
  std::string question;
  bool hide;
};

class ItemUseTable : public ItemUseDispatchTest {
 public:
  void Run(const UseCase& c) {
    SCOPED_TRACE(c.name);
    if (c.situation) c.situation(*this);
    GiveAndUse(c.item, 0, c.byte, c.state);
    EXPECT_EQ(w.Notices(), c.notices);
    const std::vector<std::string> sent = w.Take();
    if (c.request.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, c.request.size()), c.request);
    }
    EXPECT_EQ(w.Question(), c.question);
    EXPECT_EQ(w.HideQueued(), c.hide);
  }
};

// Item 31142 fills food and drink and keeps both full from then on.
TEST_F(ItemUseDispatchTest, TheLastingFoodKeepsFoodAndDrinkFull) {
  w.role.FSatiety = 20;
  w.role.FThirst = 10;
  GiveAndUse(31142);
  EXPECT_EQ(w.role.FSatiety, 100);
  EXPECT_EQ(w.role.FThirst, 100);
  w.role.FSatiety = w.role.FThirst = 50;  // the server's attributes 52 and 54
  w.role.RecoveryStep();
  EXPECT_EQ(w.role.FSatiety, 100);
  EXPECT_EQ(w.role.FThirst, 100);
}

#define ITEM_USE_CASE(Name, ...)      \
  TEST_F(ItemUseTable, Name) {        \
    Run(UseCase{#Name, __VA_ARGS__}); \
  }

using T = ItemUseDispatchTest;

// The server's word on the element pills, in order: pill 1..4 and whether
// its effect runs; the notices these messages show are dropped.
std::function<void(T&)> ElementPills(std::vector<std::pair<uint8_t, bool>> Words) {
  return [Words](T& t) {
    for (const auto& [pill, running] : Words) vdtest::ReceiveElementPill(pill, running);
    t.w.Notices();
  };
}

// Entry states: 4 (a held tool) is used again, 0x11 (in use) is not.
ITEM_USE_CASE(StateFourIsUsed, 3001, 1, 4, nullptr, {}, UseHead(3001, 0, 1), "", false)
ITEM_USE_CASE(StateInUseIsSilent, 3001, 1, 0x11, nullptr, {}, "", "", false)
// Merchants keep the items outside the lists.
ITEM_USE_CASE(
    MerchantOutsideTheLists, 3001, 1, 0, [](T& t) { t.w.ownPlayer.FFaceCode = 11; }, {}, UseHead(3001, 0, 1), "", false)
ITEM_USE_CASE(
    MerchantInsideTheLists, 44001, 1, 0, [](T& t) { t.w.ownPlayer.FFaceCode = 11; }, {GBK("商人,不能使用此指令")}, "",
    "", false)
// The battle pill out of battle, and in battle at 气 9,999.
ITEM_USE_CASE(BattlePillOutOfBattle, 28252, 1, 0, nullptr, {GBK("此物品只能在战斗中使用...")}, "", "", false)
ITEM_USE_CASE(
    BattlePillLowQi, 28252, 1, 0,
    [](T& t) {
      t.InBattle(1);
      t.w.role.FQi = 9999;
    },
    {GBK("你的血量太低了, 先治疗一下吧!")}, "", "", false)
// The 臂力 pill at 100.
ITEM_USE_CASE(
    AttributePillAtLimit, 28329, 1, 0, [](T& t) { t.w.role.FStrength = 100; }, {GBK("臂力已达上限")}, "", "", false)
ITEM_USE_CASE(
    AttributePillBelowLimit, 28329, 1, 0, [](T& t) { t.w.role.FStrength = 99; }, {}, UseHead(28329, 0, 1), "", false)
// Pill 28250 (effect 9) against effects 8 and 9 running.
ITEM_USE_CASE(
    PillWhileAnotherRuns, 28250, 1, 0, [](T& t) { t.w.high.PillEffect(8)->Start = 5; }, {GBK("丹药药效中...")}, "", "",
    false)
ITEM_USE_CASE(
    PillWhileItselfRuns, 28250, 1, 0, [](T& t) { t.w.high.PillEffect(9)->Start = 5; }, {GBK("烈阳乾坤丹药效中...")}, "",
    "", false)
ITEM_USE_CASE(PillSendsItsEffect, 28250, 1, 0, nullptr, {}, PillHead(9, 28250), "", true)
// The element pills while the server says their effect runs, and once it
// has said the effect ended.
ITEM_USE_CASE(SunPillWhileItRuns, 28216, 1, 0, ElementPills({{1, true}}), {GBK("烈日丹药效中...")}, "", "", false)
ITEM_USE_CASE(MoonPillWhileItRuns, 28217, 1, 0, ElementPills({{2, true}}), {GBK("月痕丹药效中...")}, "", "", false)
ITEM_USE_CASE(StarPillWhileItRuns, 28218, 1, 0, ElementPills({{3, true}}), {GBK("星梦丹药效中...")}, "", "", false)
ITEM_USE_CASE(IcePillWhileItRuns, 28282, 1, 0, ElementPills({{4, true}}), {GBK("寒冰丹药效中...")}, "", "", false)
ITEM_USE_CASE(IcePillWhileAnotherRuns, 28282, 1, 0, ElementPills({{1, true}}), {}, std::string{char(0x9E), 74, 4, 1},
              "", true)
ITEM_USE_CASE(MoonPillAfterItsEnd, 28217, 1, 0, ElementPills({{2, true}, {2, false}}), {},
              std::string{char(0x9E), 74, 2, 1}, "", true)
// The third sea pill.
ITEM_USE_CASE(
    ThirdSeaPill, 28219, 1, 0, [](T& t) { t.w.high.FSeaPillCounts[0] = 2; }, {GBK("只能吃两颗唷")}, "", "", false)
ITEM_USE_CASE(
    SecondSeaPill, 28219, 1, 0, [](T& t) { t.w.high.FSeaPillCounts[0] = 1; }, {}, std::string{char(166), 9, 1}, "",
    false)
// The study-point stores at their limits.
ITEM_USE_CASE(
    StoreAtTenThousand, 58264, 1, 0, [](T& t) { t.w.role.FStudyPoints = 10000; }, {}, "", GBK("确定现在要记忆学点吗？"),
    true)
ITEM_USE_CASE(
    StoreBelowTenThousand, 58264, 1, 0, [](T& t) { t.w.role.FStudyPoints = 9999; }, {GBK("学点为10000以上才能记忆")},
    "", "", false)
ITEM_USE_CASE(
    TakeAt55200, 58265, 1, 0, [](T& t) { t.w.role.FStudyPoints = 55200; }, {}, "", GBK("确定现在要把学点取出？"), true)
ITEM_USE_CASE(
    TakeAbove55200, 58265, 1, 0, [](T& t) { t.w.role.FStudyPoints = 55201; }, {GBK("学点为55200以下才能记忆")}, "", "",
    false)
ITEM_USE_CASE(
    Store25000Short, 63523, 1, 0, [](T& t) { t.w.role.FStudyPoints = 24999; }, {GBK("学点为25000以上才能记忆")}, "", "",
    false)
// The attribute reset with the base attributes summing to 145 and 146.
ITEM_USE_CASE(
    AttributeResetAt145, 28389, 1, 0,
    [](T& t) {
      Tvr_Role& r = t.w.role;
      r.FStrength = r.FCourage = r.FWit = r.FFortune = r.FComposure = 20;
      r.FAgility = 20;
      r.FConstitution = 25;
    },
    {}, UseHead(28389, 0, 1), "", true)
ITEM_USE_CASE(
    AttributeResetAt146, 28389, 1, 0,
    [](T& t) {
      Tvr_Role& r = t.w.role;
      r.FStrength = r.FCourage = r.FWit = r.FFortune = r.FComposure = 20;
      r.FAgility = 20;
      r.FConstitution = 26;
    },
    {GBK("初始属性错误，不能使用")}, "", "", false)
ITEM_USE_CASE(
    AttributeResetWithBasicSkill, 28389, 1, 0, [](T& t) { t.w.role.FBasicSkills[3].Level = 1; },
    {GBK("已拥有基本武功，无法使用此物品")}, "", "", false)
// The box with too little room says so and still goes on to the fallback.
ITEM_USE_CASE(
    BoxWithoutRoomGoesOn, 37174, 1, 0, [](T& t) { t.w.role.SetMaxLoadBase(0); }, {GBK("空间或负重不足")},
    UseHead(37174, 0, 1), "", false)
// The practice books at level 199 and 200, and not learned.
ITEM_USE_CASE(
    BookAtLevel200, 56001, 1, 0, [](T& t) { t.Learn(1001, 200); }, {GBK("等级超过200级")}, "", "", true)
ITEM_USE_CASE(BookNotLearned, 56001, 1, 0, nullptr, {GBK("等级不足")}, "", "", true)
// Secret books with every skill slot taken.
ITEM_USE_CASE(
    SecretBookSlotsFull, 33612, 1, 0,
    [](T& t) {
      for (auto& s : t.w.role.FSkills) s.SkillId = 1;
    },
    {GBK("身上武功已满,不能习得")}, "", "", false)
// A book that needs only online time: 4500 hours.
ITEM_USE_CASE(
    SecretBookAsksTheGrade, 33612, 1, 0, [](T&) { vdtest::ReceivePlayTime(216000); }, {}, "",
    GBK("「使用秘笈,将可获得") + platform::Utf8ToGbk("秘笈13") + GBK("武功") + "200" + GBK("级，确定要使用吗？」"),
    false)
// Tools on the sea maps and at their skill limits.
ITEM_USE_CASE(
    ToolOnMap9122, 45010, 1, 0, [](T& t) { t.w.scene.FMapId = 9122; }, {}, "", "", false)
ITEM_USE_CASE(
    FishingAt30, 45002, 1, 0, [](T& t) { t.w.role.FWorkSkillsA[9].Level = 30; }, {GBK("捕鱼技能等级不足")}, "", "",
    false)
ITEM_USE_CASE(
    SeedBelowItsGrade, 59605, 1, 0,
    [](T& t) {
      t.w.role.FWorkSkillsB[0] = {1, 9, 15, 0};
    },
    {GBK("此进阶技能等级不足 无法种植")}, "", "", false)
ITEM_USE_CASE(
    PoisonBowlWithoutRequest95, 45031, 1, 0, [](T& t) { t.w.role.FBasicSkills[8].Level = 60; }, {}, "", "", true)
ITEM_USE_CASE(
    PoisonBowlAt59, 45031, 1, 0, [](T& t) { t.w.role.FBasicSkills[8].Level = 59; },
    {GBK("基毒等级未达六十级，不能使用蛊毒钵")}, "", "", false)
ITEM_USE_CASE(CraftingToolSendsRequest95, 45020, 7, 0, nullptr, {}, std::string{95, char(0xDC), char(0xAF), 0, 0, 7},
              "", true)

// The effect items, the id gates and the graduation token.
ITEM_USE_CASE(EffectItemWithoutItsEffect, 5001, 1, 0, nullptr, {GBK("效果添加失败")}, "", "", false)
ITEM_USE_CASE(IdGateUsesAndHides, 28409, 1, 0, nullptr, {}, UseHead(28409, 0, 1), "", true)
ITEM_USE_CASE(GraduationWithoutFaction, 33719, 1, 0, nullptr, {GBK("你没有门派 无法使用此指令")}, "", "", false)
ITEM_USE_CASE(
    GraduationOfAPlayerFaction, 33719, 1, 0, [](T& t) { t.w.ownPlayer.FSchoolId = 101; },
    {GBK("您是玩家门派,不可使用此物品")}, "", "", false)
ITEM_USE_CASE(
    GraduationIsAsked, 33719, 1, 0, [](T& t) { t.w.ownPlayer.FSchoolId = 7; }, {}, "", GBK("确定使用毕业令吗？"), true)
// Prison and the unconscious.
ITEM_USE_CASE(
    InPrison, 3001, 1, 0, [](T& t) { t.w.PlaceOwnMan(400, 300, 1802); }, {GBK("狱中不能使用任何物品")}, "", "", false)
ITEM_USE_CASE(
    Unconscious, 3001, 1, 0, [](T& t) { t.w.role.FStatusCounters[9] = 31; }, {GBK("昏迷状态下无法使用")}, "", "", false)

TEST_F(ItemUseDispatchTest, ASlotMachineTicketOpensTheMachine) {
  GiveAndUse(5002);
  ASSERT_NE(vr_MarnLaba, nullptr);
  EXPECT_EQ(vr_MarnLaba->FEventKind, 10);
  EXPECT_EQ(vr_MarnLaba->FEventId, 5002);
  EXPECT_TRUE(w.Take().empty());
}

// ---- What the rows leave behind --------------------------------------------------------------

TEST_F(ItemUseDispatchTest, AWeaponIsEquippedUnlessAnAttributeWeaponEffectRuns) {
  auto [bag, index] = w.Give(1500);
  InBattle(1);
  w.fight.SpecialMoveActive[2] = 1;
  w.RightClick(bag, index);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("属性武器效果尚未结束,无法卸下此装备")});
  EXPECT_TRUE(w.Take().empty());
  w.fight.SpecialMoveActive[2] = 0;
  w.SetBattle(false);
  w.RightClick(bag, index);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 1500);
  ASSERT_EQ(w.Take().size(), 1u);
}

TEST_F(ItemUseDispatchTest, TheUniformMapsTakeOnlyTheUniform) {
  w.scene.FMapId = 1744;
  auto [bag, index] = w.Give(10500);
  w.RightClick(bag, index);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景,请装备统一装备")});
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0);
  // The second server's uniform is no assembly uniform.
  auto [bag2, index2] = w.Give(11177);
  w.RightClick(bag2, index2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景,请装备统一装备")});
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0);
  auto [bag3, index3] = w.Give(11128);
  w.RightClick(bag3, index3);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FEquip[0].ItemId, 11128);
}

// On the second server (event message 50/66) the uniform comes on over the
// other equipment, and while it is worn other equipment is refused.
TEST_F(ItemUseDispatchTest, TheSecondServersUniformKeepsOtherEquipmentOff) {
  w.stage.DispatchMessage(50, std::string(1, char(66)));
  ASSERT_TRUE(vr_Commute && vr_Commute->FSecondServer);
  auto [bag, index] = w.Give(11177);
  w.RightClick(bag, index);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FEquip[0].ItemId, 11177);
  w.Take();
  vr_NowTime += 1000;
  auto [bag2, index2] = w.Give(10500);
  w.RightClick(bag2, index2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("请先卸下统一装备")});
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FEquip[0].ItemId, 11177);
  vr_Commute->FSecondServer = false;
}

TEST_F(ItemUseDispatchTest, AHiddenWeaponOutOfBattleDoesNothing) {
  auto [bag, index] = w.Give(16001);
  TItemUseCtx ctx;
  ASSERT_TRUE(ctx.ReadEntry(bag, index));
  ItemKindFallback(ctx);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.fight.ItemTargeting, 0);
  EXPECT_EQ(w.fight.PlayerTable[0].ArmedItem, 0);
  EXPECT_FALSE(w.HideQueued());
}

TEST_F(ItemUseDispatchTest, ThePillRowStoresItsOwnEffect) {
  GiveAndUse(28250, 0x0102, 3);
  const Ttolv_HighLevelSkill::TTimedEffect& e = *w.high.PillEffect(9);
  EXPECT_EQ(e.ItemId, 28250);
  EXPECT_EQ(e.Value, 0x0102);
  EXPECT_EQ(e.Byte, 3);
  EXPECT_EQ(e.Start, 0u);  // the server's reply starts it
  EXPECT_EQ(w.high.PillEffect(8)->ItemId, 0);
}

// The move to the cross-server battle server ends the pill effects: a pill
// whose effect the server started is refused, and taken again after the move.
TEST_F(ItemUseDispatchTest, TheMoveToTheSecondServerEndsAPillsEffect) {
  GiveAndUse(28250);
  const std::vector<std::string> first = w.Take();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].substr(0, 9), PillHead(9, 28250));
  w.stage.DispatchMessage(188, vdtest::PayloadBuilder().Byte(95).Byte(9).Byte(1));
  w.Notices();
  GiveAndUse(28250);
  EXPECT_TRUE(w.Take().empty()) << "refused while the effect runs";
  EXPECT_EQ(w.Notices().size(), 1u);
  w.stage.DispatchMessage(50, std::string(1, char(66)));
  EXPECT_FALSE(w.high.PillEffectActive(9));
  GiveAndUse(28250);
  const std::vector<std::string> again = w.Take();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].substr(0, 9), PillHead(9, 28250));
  if (vr_Commute) vr_Commute->FSecondServer = false;
}

TEST_F(ItemUseDispatchTest, Book57001KeepsOutOfTheServersEventHours) {
  Learn(1001, 100);
  // The computer's clock stands at 10:00 throughout: only the server's counts.
  host->SetLocalTime({2026, 12, 14, 10, 0, 0, 0});
  struct Row {
    int h, m, s;
    bool refused;
  };
  for (const Row r : {Row{19, 59, 59, false}, Row{20, 0, 0, true}, Row{20, 30, 0, true}, Row{22, 0, 0, true},
                      Row{22, 0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << r.h << ":" << r.m << ":" << r.s);
    vdtest::ReceiveServerDateTime(platform::EncodeDateTime({2026, 12, 14, r.h, r.m, r.s, 0}));
    auto [bag, index] = w.Give(57001);
    w.RightClick(bag, index);
    const std::vector<std::string> n = w.Notices();
    const bool refused = !n.empty() && n[0] == GBK("活动期间无法使用");
    EXPECT_EQ(refused, r.refused);
    EXPECT_TRUE(w.HideQueued());
    w.role.ClearBags();
  }
  // The computer's clock at 20:30 while the server's says 10:00: used.
  vdtest::ReceiveServerDateTime(platform::EncodeDateTime({2026, 12, 14, 10, 0, 0, 0}));
  host->SetLocalTime({2026, 12, 14, 20, 30, 0, 0});
  auto [bag, index] = w.Give(57001);
  w.RightClick(bag, index);
  for (const std::string& n : w.Notices()) EXPECT_NE(n, GBK("活动期间无法使用"));
  ServerDateTime = 0;
}

TEST_F(ItemUseDispatchTest, ABookAtLevel199ReachesThePracticeCheck) {
  Learn(1001, 199);
  GiveAndUse(56001);
  for (const std::string& n : w.Notices()) {
    EXPECT_NE(n, GBK("等级超过200级"));
    EXPECT_NE(n, GBK("等级不足"));
  }
  EXPECT_TRUE(w.HideQueued());
}

TEST_F(ItemUseDispatchTest, TheBindingListsThe243BooksWithTwentyBooks) {
  for (uint16_t id = 57001; id <= 57019; ++id) w.Give(id);
  GiveAndUse(58520);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你身上要有20本以上的秘本才能换宝典")});
  w.Give(57020);
  GiveAndUse(58520);
  EXPECT_TRUE(w.Notices().empty());
  ASSERT_EQ(w.choice.FLines.size(), 243u);
  EXPECT_EQ(w.high.FBookIds[0], 57701);
  EXPECT_EQ(w.high.FBookIds[159], 57860);
  EXPECT_EQ(w.high.FBookIds[160], 57862);
  EXPECT_EQ(w.high.FBookIds[242], 33813);
}

TEST_F(ItemUseDispatchTest, TheRestoreListKeepsBooksByTheirByte) {
  w.Give(57100, 0, 2);
  w.Give(57100, 0, 3);
  w.Give(57750, 0, 4);
  w.Give(57750, 0, 5);
  GiveAndUse(58522);
  ASSERT_EQ(w.choice.FLines.size(), 2u);
  EXPECT_EQ(w.choice.FLineWords[0], 57100);
  EXPECT_EQ(w.choice.FLineWords[1], 57750);
  EXPECT_EQ(w.choice.FLines[0], "item57100");
  EXPECT_TRUE(w.HideQueued());
}

TEST_F(ItemUseDispatchTest, Tool45010IsArmedOnlyOnMap9123) {
  w.scene.FMapId = 9123;
  auto [bag, index] = GiveAndUse(45010);
  EXPECT_EQ(w.role.FToolId, 45010);
  EXPECT_EQ(w.role.FBags[2].Entries[static_cast<size_t>(index)].State, entry_state::kBag3Free);
  EXPECT_TRUE(w.HideQueued());
}

TEST_F(ItemUseDispatchTest, FishingAt31ArmsTheRod) {
  w.role.FWorkSkillsA[9].Level = 31;
  GiveAndUse(45002);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FToolId, 45002);
}

TEST_F(ItemUseDispatchTest, ASeedAtItsGradeIsPlanted) {
  w.role.FWorkSkillsB[0] = {1, 9, 20, 0};  // farming sun tier, grade 5
  auto [bag, index] = GiveAndUse(59605);
  EXPECT_EQ(bag, 4);
  EXPECT_EQ(w.role.FBags[3].Entries[static_cast<size_t>(index)].State, entry_state::kUseSent);
  EXPECT_EQ(w.high.FWorkState, 2);
}

TEST_F(ItemUseDispatchTest, ASeedBelowItsGradeStaysAsItWas) {
  w.role.FWorkSkillsB[0] = {1, 9, 15, 0};  // grade 4
  auto [bag, index] = GiveAndUse(59605);
  EXPECT_EQ(w.role.FBags[3].Entries[static_cast<size_t>(index)].State, 0);
  EXPECT_EQ(w.role.FToolId, 0);
}

TEST_F(ItemUseDispatchTest, Tool45020OpensTheCategoriesOf45006) {
  GiveAndUse(45020);
  ASSERT_NE(vr_ComChooseForm1, nullptr);
  EXPECT_EQ(vr_ComChooseForm1->Category, 25) << "the garment kinds";
  ASSERT_EQ(vr_ComChooseForm1->KindList->Items.size(), 5u);
  vr_ComChooseForm1->Category = 0;
  GiveAndUse(45006);
  EXPECT_EQ(vr_ComChooseForm1->Category, 25);
  EXPECT_EQ(w.role.FToolId, 45006) << "the used tool is held";
  delete vr_ComChooseForm1;
  vr_ComChooseForm1 = nullptr;
}

TEST_F(ItemUseDispatchTest, ThePoisonBowlOpensTheProductWindowWithItsCategory) {
  w.role.FBasicSkills[8].Level = 60;
  auto [bag, index] = GiveAndUse(45031);
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 45031);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.role.FBags[2].Entries[static_cast<size_t>(index)].State, 0);
  delete vr_ComChooseForm2;
  vr_ComChooseForm2 = nullptr;
}

// The crafting tools that open the product window without the hold request
// still leave the used tool in hand for the product lists.
TEST_F(ItemUseDispatchTest, CraftingToolsWithoutTheHoldRequestAreHeld) {
  w.role.FBasicSkills[8].Level = 60;
  for (const uint16_t id : {45017, 40145, 45031, 58098}) {
    SCOPED_TRACE(id);
    GiveAndUse(id, 9, 7);
    ASSERT_NE(vr_ComChooseForm2, nullptr);
    EXPECT_EQ(vr_ComChooseForm2->FCategory, id);
    EXPECT_TRUE(w.Take().empty()) << "no hold request";
    EXPECT_EQ(w.role.FToolId, id);
    EXPECT_EQ(w.role.FToolValue, 9);
    EXPECT_EQ(w.role.FToolByte, 7);
    delete vr_ComChooseForm2;
    vr_ComChooseForm2 = nullptr;
  }
}

// The holy-beast value comes with the event values of message 169 sub-code
// 110: item 29017 needs 1 or more, the holy-beast food asks for a feeding
// count whenever it is not 0.
TEST_F(ItemUseDispatchTest, TheHolyBeastItemsWaitForTheEventValues) {
  struct Row {
    int32_t value;  // the first event value; -1: no message
    bool used;      // item 29017 sends its use
    bool asked;     // the food asks for the count
  };
  const auto [beastBag, beastIndex] = w.Give(29017);
  const auto [foodBag, foodIndex] = w.Give(40788);
  for (const Row r : {Row{-1, false, false}, Row{0, false, false}, Row{1, true, true}, Row{500, true, true}}) {
    SCOPED_TRACE(r.value);
    if (r.value >= 0)
      w.stage.DispatchMessage(169,
                              vdtest::PayloadBuilder().Byte(110).Int(r.value).Int(7).Int(9).Byte(2).Byte(0).Byte(0));
    w.textInput.FPrompt.clear();
    w.RightClick(beastBag, beastIndex);
    const std::vector<std::string> sent = w.Take();
    EXPECT_EQ(!sent.empty() && sent[0].substr(0, 7) == UseHead(29017, 0, 1), r.used);
    w.RightClick(foodBag, foodIndex);
    EXPECT_EQ(w.textInput.FPrompt, r.asked ? GBK("请输入『item40788』的喂养数量") + " 1..1" : "");
    if (r.asked) {
      w.textInput.Confirm("1");
      EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::P().Byte(0x9B).Byte(0x40).Word(40788).Word(1).Build()});
    }
    EXPECT_TRUE(w.Take().empty());
  }
}

// The profession list remembers the bag entry of its item for the tool it
// arms; the next use from the bag forgets it, also one the map gate refuses.
TEST_F(ItemUseDispatchTest, AnyUseFromTheBagForgetsTheEntryTheChoiceWindowRemembered) {
  w.Give(3001);
  const auto [bag, index] = GiveAndUse(48033);
  ASSERT_EQ(bag, 3);
  ASSERT_NE(index, 0);
  EXPECT_EQ(w.choice.FActionValue, index);
  w.choice.CloseChoice();
  w.scene.FMapId = 1742;
  GiveAndUse(3001);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景不能使用此指令")});
  EXPECT_EQ(w.choice.FActionValue, 0);
}

TEST_F(ItemUseDispatchTest, TheMapGateStopsOnTheSpecialMaps) {
  w.scene.FMapId = 1742;
  GiveAndUse(3001);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("特殊场景不能使用此指令")});
  EXPECT_TRUE(w.Take().empty());
}

}  // namespace

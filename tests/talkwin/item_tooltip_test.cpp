// The item tooltip: what ShowItem puts into the text lines (text, colour and
// top) for the item rows of the game, its placement, the weapon branches, the
// use conditions and its drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/events/pw_online_laba.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/trigger_world.h"
#include "ui/label.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "windows/items/item_info_form.h"
#include "world/people/player_manager.h"

namespace {

using vdtest::RecordingCanvas;

// What a test compares of one label. Top is the label's own position as stored, without the place
// of the window.
struct Line {
  std::string text;
  uint16_t colour = 0;
  int32_t top = 0;
  bool operator==(const Line&) const = default;
};

// GoogleTest uses this to print a line when a check fails. std::hex stays in force on a stream, so
// std::dec has to come before the top.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << l.text << ", " << std::hex << l.colour << std::dec << ", " << l.top << "}";
}

// A tooltip in a game world: the own character, the control bar, the stage
// controller, a player registry and the martial-art names.
struct TipWorld {
  // SuitStoneTable is a global that some rows replace, so its contents are saved here and put back
  // at the end.
  TipWorld() {
    vr_PlayerManager = &players;
    w.ui.menus().RegisterForm(&tip);
    savedStones = SuitStoneTable;
  }
  // Undoes what a row may have changed outside this object: the slot machine pointer, the stone
  // table and the game master flag. Without it one row's settings would change the texts of the
  // next.
  ~TipWorld() {
    w.ui.menus().UnregisterForm(&tip);
    vr_PlayerManager = nullptr;
    vr_OnlineLaba = nullptr;
    SuitStoneTable = savedStones;
    vdtest::ReceiveGameMasterFlag(0);
  }
  // The lines with text, in child order.
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (int32_t i = 0; i < tip.Children.Count(); ++i) {
      const auto* l = dynamic_cast<const Tvr_FixedLabel*>(tip.Children.Get(i));
      if (l && !l->Caption.empty()) out.push_back({l->Caption, l->FontColor, l->Top});
    }
    return out;
  }
  // Compares the whole caption and returns the first match, or null. A text that differs by one
  // blank is not found, which is why the expected texts keep their double blanks.
  const Tvr_FixedLabel* LineOf(const std::string& text) const {
    for (int32_t i = 0; i < tip.Children.Count(); ++i) {
      const auto* l = dynamic_cast<const Tvr_FixedLabel*>(tip.Children.Get(i));
      if (l && l->Caption == text) return l;
    }
    return nullptr;
  }

  vdtest::TriggerWorld w;
  Tvr_PlayerManager players;
  Tvr_ItemInfoForm tip;
  std::vector<SuitStoneRecord> savedStones;
};

// One item as it is shown. The lines in expect have to be there, but others may be too; absent
// names texts that must not appear, and check is for anything else. A price of 0 or more shows as
// the shop price; the rows without one pass -1.
struct Row {
  const char* name;
  uint16_t id;
  uint16_t value;
  uint8_t byte;
  int32_t price;
  std::function<void(Item3Record&, TipWorld&)> setup;
  std::vector<Line> expect;
  std::vector<std::string> absent = {};
  std::function<void(TipWorld&)> check = nullptr;
};

constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kGreen = 0x07E0, kCyan = 0x07FF, kRed = 0xF800, kPink = 0xFD55;

void NoSetup(Item3Record&, TipWorld&) {}

// Writes the low byte first, one byte at a time, so a word may begin at an odd place in an entry.
void SetWeaponWord(uint8_t* e, size_t at, uint16_t v) {
  e[at] = static_cast<uint8_t>(v & 0xFF);
  e[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Many rows pack several numbers into the item's value. A socketed item has its codes from bits
// 12, 8 and 4 and the number of sockets from bit 2. A poisoned one has the doses from bit 8 and
// the level from bit 2. A ticket has the last stop from bit 11, the passengers from bit 8 and the
// first stop from bit 3, so (3 << 11) | (4 << 8) | (2 << 3) is stop 2 to stop 3 for 4.
std::vector<Row> Rows() {
  return {
      {"shop price 0", 5000, 0, 0, 0, NoSetup, {{GBK("价格 0 两"), kCyan, 166}, {GBK("重量 0"), kWhite, 140}}},
      {"kind 51, byte 199: 70 % whatever the uses",
       5000,
       0,
       199,
       -1,
       [](Item3Record& r, TipWorld&) {
         // With byte 199 the uses do not enter the price: 70 % of 1000 is 700, although 199 of 250
         // would give less. The line with the remaining uses is left out as well.
         r.Kind = 51;
         r.Price = 1000;
         r.FullDurability = 250;
       },
       {{GBK("卖价 700 两"), kCyan, 166}},
       {GBK("可使用次数 199")}},
      {"kind 51, uses left",
       5000,
       0,
       10,
       -1,
       [](Item3Record& r, TipWorld&) {
         // Here the uses count: 1000 * 70 % * 10 / 50 is 140.
         r.Kind = 51;
         r.Price = 1000;
         r.FullDurability = 50;
       },
       {{GBK("卖价 140 两"), kCyan, 166}, {GBK("可使用次数 10"), kGreen, 158}}},
      {"bonus of -5 and of +5",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld&) {
         // Three attributes take three rows of 18 each and push the weight from 140 down to 194. A
         // negative bonus is green; a positive one and a 0 are yellow.
         r.Attrs[0] = {30, -5};
         r.Attrs[1] = {22, 5};
         r.Attrs[2] = {6205, 0};
       },
       {{GBK("臂力  -5"), kGreen, 140},
        {GBK("精 +5"), kYellow, 158},
        {GBK("中毒 0"), kYellow, 176},
        {GBK("重量 0"), kWhite, 194}}},
      {"condition at full",
       5000,
       0,
       100,
       -1,
       [](Item3Record& r, TipWorld&) { r.FullDurability = 100; },
       {{GBK("状况：极佳"), kCyan, 158}}},
      {"condition at one fifth",
       5000,
       0,
       20,
       -1,
       [](Item3Record& r, TipWorld&) { r.FullDurability = 100; },
       {{GBK("状况：不佳"), kYellow, 158}}},
      {"condition one below one fifth",
       5000,
       0,
       19,
       -1,
       [](Item3Record& r, TipWorld&) { r.FullDurability = 100; },
       {{GBK("状况：快坏了"), kRed, 158}}},
      {"game master: raw values",
       5000,
       3,
       100,
       -1,
       [](Item3Record& r, TipWorld&) {
         // The flag adds id, value and byte to the name and numbers to the condition. It is set
         // outside the row's world, so ~TipWorld switches it off again.
         r.FullDurability = 100;
         vdtest::ReceiveGameMasterFlag(1);
       },
       {{"item(5000-3-100)", kWhite, 148}, {GBK("状况：极佳") + "(100/200)", kCyan, 158}}},
      {"summoning without a target",
       23045,
       0,
       200,
       -1,
       NoSetup,
       {{GBK("尚未指定召唤对象"), kRed, 140}, {GBK("状况：极佳"), kCyan, 176}},
       {GBK("召唤:"), GBK("被召唤人不在线上")}},
      {"summoning a player on line",
       23046,
       7,
       0,
       -1,
       [](Item3Record&, TipWorld& t) { t.players.PlayerAt(t.players.AddPlayer(7))->SetName("friend"); },
       {{GBK("召唤:"), kYellow, 140}, {"  friend", kYellow, 158}}},
      {"summoning a player not on line",
       23046,
       9,
       2,
       -1,
       NoSetup,
       {{GBK("召唤:"), kYellow, 140}, {GBK("被召唤人不在线上"), kRed, 158}}},
      {"self-study item with byte 200",
       11186,
       0,
       200,
       -1,
       NoSetup,
       {{GBK("自修熟练度 +4%"), kRed, 140}, {GBK("重量 0"), kWhite, 158}, {"1000/1000", kCyan, 176}}},
      {"attribute weapon missing from its table",
       15901,
       77,
       0,
       500,
       [](Item3Record& r, TipWorld&) {
         // No table entry carries the value 77, so name, price and attribute come from the item
         // record. The weight line is missing, which leaves exactly the three lines counted in
         // check.
         r.Name.assign("weapon");
         r.Attrs[0] = {22, 3};
       },
       {{"weapon", kWhite, 148}, {GBK("价格 500 两"), kCyan, 166}, {GBK("精 +3"), kYellow, 140}},
       {GBK("重量 0")},
       [](TipWorld& t) { EXPECT_EQ(t.Lines().size(), 3u); }},
      {"gem bits",
       11178,
       (1 << 12) | (3 << 9) | (2 << 5) | 3,
       232,
       -1,
       [](Item3Record& r, TipWorld&) { r.FullDurability = 50; },
       {{GBK("臂力:+3"), kWhite, 172},
        {GBK("胆识:-0"), kWhite, 192},
        {GBK("效果未启用"), kWhite, 212},
        {GBK("状况：极佳"), kCyan, 158}}},
      {"gem code above 7 has no name",
       11178,
       (9 << 12) | (1 << 9),
       0,
       -1,
       NoSetup,
       {{"+1", kWhite, 172}, {GBK("效果已启用"), kWhite, 212}}},
      {"three sockets",
       5000,
       (4 << 12) | (5 << 8) | (6 << 4) | (3 << 2),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.TradeClass = 11; },
       {{GBK("人: 日加15"), kWhite, 172},
        {GBK("地: 流血加10%"), kWhite, 192},
        {GBK("天: 日攻加20、日防加100"), kWhite, 212}}},
      {"a socket code without text",
       5000,
       (14 << 12) | (1 << 2),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.TradeClass = 11; },
       {{GBK("人: "), kWhite, 172}},
       {GBK("地: ")}},
      {"poisoned weapon",
       5000,
       (1 << 12) | (5 << 8) | (7 << 2),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.Kind = 1; },
       {{GBK("抹了"), kYellow, 166}, {GBK("剩余毒 5 次"), kYellow, 184}, {GBK("毒等级 7"), kGreen, 202}}},
      {"poisoned hidden weapon",
       5000,
       (1 << 12) | (5 << 8) | (7 << 2),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.Kind = 22; },
       {{GBK("施了"), kYellow, 166}, {GBK("毒等级 7"), kGreen, 184}}},
      {"poison beyond the own arts",
       5000,
       (1 << 12) | (5 << 8),
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // Poison of level 5 is hidden from this character: neither skill 8 at 49 nor skill 9 at
         // 10 is high enough. The next row shows that 50 will do.
         r.Kind = 1;
         r.PoisonLevel = 5;
         t.w.role.FBasicSkills[8].Level = 49;
         t.w.role.FBasicSkills[9].Level = 10;
       },
       {},
       {GBK("剩余毒 5 次")}},
      {"poison within the medicine art",
       5000,
       (5 << 8),
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // Skill 9 alone at 50 is enough to see poison of level 5; skill 8 is not set here.
         r.Kind = 1;
         r.PoisonLevel = 5;
         t.w.role.FBasicSkills[9].Level = 50;
       },
       {{GBK("剩余毒 5 次"), kYellow, 184}}},
      // The stations are the line's numbered stops; a line-1 stop's blanks
      // make the text 14 bytes, which takes two rows.
      {"ticket of line 1",
       38001,
       (3 << 11) | (4 << 8) | (2 << 3),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.Kind = 28; },
       {{GBK("起站： 站 点 2"), kYellow, 140},
        {GBK("讫站： 站 点 3"), kYellow, 176},
        {GBK("搭乘人数： 4"), kGreen, 212},
        {GBK("重量 0"), kWhite, 230}}},
      {"ticket of line 3; a station beyond the line has no name",
       38003,
       (13 << 11) | (1 << 8) | (11 << 3),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.Kind = 28; },
       {{GBK("起站： 站点11"), kYellow, 140},
        {GBK("讫站： "), kYellow, 158},
        {GBK("搭乘人数： 1"), kGreen, 176},
        {GBK("重量 0"), kWhite, 194}}},
      {"frozen timer",
       37148,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld& t) {
         // 90300 seconds are 86400 + 3600 + 300. In state 1 the time since the tick is not taken
         // off, so a tick of 0 does no harm.
         t.w.controlBar.FItemTimers[0] = {90300, 0, 1};
       },
       {{GBK("剩余时间:(冻结)"), kYellow, 140}, {GBK("1天1小时5分"), kYellow, 158}}},
      {"running timer",
       37148,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld& t) {
         // Ticks are milliseconds: 61 seconds have passed, 3539 remain, and the 59 seconds beyond
         // 58 minutes are not written. The clock is advanced first so that 61000 can be taken from
         // it without going below zero.
         t.w.ui.Advance(100000);
         t.w.controlBar.FItemTimers[0] = {3600, vr_NowTime - 61000, 0};
       },
       {{GBK("剩余时间:"), kYellow, 140}, {GBK("58分"), kYellow, 158}}},
      {"second timer under the stall column",
       37148,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld& t) {
         // The same item shows the second timer when the mouse is here. The first holds 60
         // seconds, so a wrong choice would not give 2 hours, and both are frozen to keep the
         // clock out of it.
         t.w.ui.menus().SetMousePos(600, 200);
         t.w.controlBar.FItemTimers[0] = {60, vr_NowTime, 1};
         t.w.controlBar.FItemTimers[1] = {7200, vr_NowTime, 1};
       },
       {{GBK("2小时"), kYellow, 158}}},
      {"requirement 3607 answered by 3616",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // The character knows 3616 but not 3607, so the line names 3616 and asks for level 60
         // instead of the record's 10. Level 5 falls short, hence the refusal.
         r.NeedArt = 3607;
         r.NeedArtLevel = 10;
         t.w.AddArt(3616, GBK("后功"));
         t.w.role.FSkills[0].SkillId = 3616;
         t.w.role.FSkills[0].Level = 5;
         t.w.role.FSkillCount = 1;
       },
       // Height 176 + 26: the conditions start at 182.
       {{GBK("使用条件 后功 60级"), kGreen, 182}, {GBK("无法使用此道具"), kRed, 200}}},
      {"requirement 3607 learned",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // With both arts learned, 3607 itself is used, even though 3616 has the higher level.
         // Having exactly the level asked for is enough.
         r.NeedArt = 3607;
         r.NeedArtLevel = 10;
         t.w.AddArt(3607, GBK("前功"));
         t.w.role.FSkills[0] = {0, 10, 0, 3607};
         t.w.role.FSkills[1] = {0, 90, 0, 3616};
         t.w.role.FSkillCount = 2;
       },
       {{GBK("使用条件 前功 10级"), kGreen, 182}},
       {GBK("无法使用此道具")}},
      {"reading and sex",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // The reading level is met exactly, so the refusal comes from the sex alone: the item
         // asks for 2 and the character is 1. That condition has no line of its own here.
         r.NeedKind = 170;
         r.NeedValue = 5;
         t.w.role.FLiteracyLevel = 5;
         r.NeedRoleType = 2;
         t.w.role.FGender = 1;
       },
       {{GBK("使用条件 读书识字 5 级"), kGreen, 182}, {GBK("无法使用此道具"), kRed, 200}}},
      {"basic skill points; a basic skill above 14 has no name",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld& t) {
         // This kind is measured in points, not levels, and 299 is one short of 300.
         r.NeedKind = 82;
         r.NeedValue = 300;
         t.w.role.FBasicSkills[8].Proficiency = 299;
       },
       {{GBK("使用条件 基本毒术 300 点"), kGreen, 182}, {GBK("无法使用此道具"), kRed, 200}}},
      {"basic skill above 14",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld&) {
         // The missing name leaves two blanks in a row before the 7, and a condition of this kind
         // does not refuse the item.
         r.NeedKind = 1501;
         r.NeedValue = 7;
       },
       {{GBK("使用条件  7 级"), kGreen, 182}},
       {GBK("无法使用此道具")}},
      {"holy-beast food",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld&) {
         r.Attrs[0] = {8002, 3};
       },
       // Three right lines: the conditions start at 220 - 20.
       {{GBK("喂养单位值:  +3"), kYellow, 140}, {GBK("『月系』圣兽专用"), kRed, 200}}},
      {"weapon damage, status above 6",
       63026,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld& t) {
         // The fields are damage, maximum, attribute value and status. Status 9 has no text, but
         // its label stays.
         t.w.controlBar.FWeaponDamage = {5, 9, 3, 9};
       },
       {{GBK("受创值:    5/9"), kYellow, 180},
        {GBK("属性值:    3"), kYellow, 200},
        {GBK("附加状态:  "), kYellow, 220}}},
      {"weapon damage status",
       63027,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld& t) {
         t.w.controlBar.FWeaponDamage = {5, 9, 3, 2};
       },
       {{GBK("附加状态:  流血"), kYellow, 220}}},
      {"suit stone",
       61811,
       2,
       0,
       -1,
       [](Item3Record&, TipWorld&) {
         // The value 2 picks the second of the three numbers, 15, and kind 3 supplies the words
         // around it. The kind 6 row below shows the bare number instead.
         SuitStoneTable = {vdtest::MakeSuitStone(61811, 3, {10, 15, 20})};
       },
       {{GBK("等级:」」「"), kWhite, 172}, {GBK("效果:闪避加15%"), kWhite, 192}}},
      {"suit stone kind above 5",
       61811,
       1,
       0,
       -1,
       [](Item3Record&, TipWorld&) { SuitStoneTable = {vdtest::MakeSuitStone(61811, 6, {10})}; },
       {{GBK("效果:10"), kWhite, 192}}},
      {"ammunition",
       14901,
       (2 << 10) | (5 << 2),
       0,
       -1,
       [](Item3Record& r, TipWorld&) { r.FullDurability = 30; },
       {{GBK("已装填:5发"), kYellow, 140}, {GBK("还能发射33次"), kYellow, 158}}},
      {"antidote",
       5000,
       0,
       0,
       -1,
       [](Item3Record& r, TipWorld&) {
         // PoisonLevel gives the level in the first line, and ItemValue 2 selects the sentence
         // that only poison of the same level is cured.
         r.Kind = 18;
         r.PoisonLevel = 3;
         r.ItemValue = 2;
       },
       {{GBK("解药等级：3"), kGreen, 140}, {GBK("解毒：只能解同级的毒"), kYellow, 158}, {GBK("重量 0"), kWhite, 212}}},
      {"stat line", 20029, 21003, 0, -1, NoSetup, {{GBK("悟性 +6"), kPink, 140}}},
      {"house deed", 40840, 23105, 3, -1, NoSetup, {{GBK("村庄大房子"), kCyan, 158}}},
      {"custody end",
       37187,
       0,
       0,
       -1,
       [](Item3Record&, TipWorld&) {
         // The end time comes from the second of the two guardians; the first has none. The
         // expected text is made by the same date function, so this checks which time is taken,
         // not how it is written.
         vdtest::ReceiveGuardians({{{0, 0}, {2, 46000.5}}});
       },
       {{GBK("托管结束时间") + DateTimeToGBText(46000.5), kRed, 182}}},
  };
}

TEST(ItemTooltip, LinesOfEveryKindOfItem) {
  // One table for all rows: each row puts its record into slot 1.
  vdtest::ScopedItemRecords records({vdtest::MakeItem(1, "slot")});
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // A new world for each row, so that skills, timers and labels do not carry over.
    TipWorld t;
    Item3Record r = vdtest::MakeItem(row.id, "item");
    r.Description.assign("desc");
    // The setup works on a local record and has to run before that is copied into the table. It
    // may also change the world, which ShowItem reads afterwards.
    row.setup(r, t);
    ItemTable[1] = r;
    // Slot 1 has just received another id, so the index from id to slot is rebuilt; otherwise
    // ShowItem would look the item up by the id of the row before.
    BuildItemIdMap();
    t.tip.ShowItem(row.id, row.value, row.byte, 400, 300, row.price);
    const std::vector<Line> lines = t.Lines();
    for (const Line& e : row.expect) {
      const Tvr_FixedLabel* l = t.LineOf(e.text);
      // A missing line ends the whole test, including the rows still to come, because the next
      // check reads through the pointer.
      ASSERT_NE(l, nullptr) << e;
      EXPECT_EQ((Line{l->Caption, l->FontColor, l->Top}), e);
    }
    for (const std::string& a : row.absent) EXPECT_EQ(t.LineOf(a), nullptr) << a;
    if (row.check) row.check(t);
    // The window keeps its height however many lines the item needs.
    EXPECT_EQ(t.tip.Height, Tvr_ItemInfoForm::kHeight);
    EXPECT_TRUE(t.tip.IsOpen());
  }
}

// The window is centred on the point and kept 20 from the edges of an 800 by 600 screen. With 316
// by 288 the point (400, 300) gives (242, 156); 630 would give 472 and is held at 800 - 316 - 20 =
// 464, and 450 would give 306 and is held at 292.
TEST(ItemTooltip, PlacementInsideTheScreen) {
  struct Case {
    int32_t x, y, left, top;
  } cases[] = {{0, 0, 20, 20}, {799, 599, 464, 292}, {400, 300, 242, 156}, {170, 160, 20, 20}, {630, 450, 464, 292}};
  TipWorld t;
  vdtest::ScopedItemRecords records({vdtest::MakeItem(5000, "item")});
  for (const Case& c : cases) {
    t.tip.ShowItem(5000, 0, 0, c.x, c.y, -1);
    EXPECT_EQ(t.tip.Left, c.left) << c.x;
    EXPECT_EQ(t.tip.Top, c.top) << c.y;
  }
}

TEST(ItemTooltip, WeaponBranches) {
  TipWorld t;
  Item3Record attr = vdtest::MakeItem(15902, "sword");
  Item3Record ancient = vdtest::MakeItem(11180, "blade");
  ancient.Weight = 9;
  vdtest::ScopedItemRecords records({attr, ancient});
  uint8_t* e = t.w.stage.AttributeWeaponTable[2].data();
  // The first word is the number by which the weapon is known: ShowItem below passes the same 77
  // as the item's value. Without a match the tooltip would fall back to the item record.
  SetWeaponWord(e, 0, 77);
  e[6] = 1;
  e[7] = 2;
  // Two pairs of attribute code and bonus: 15 with 3 becomes the attack line and 16 with 2 the
  // defence line checked further down.
  e[8] = 15;
  e[9] = 3;
  e[10] = 16;
  e[11] = 2;
  // The words at 14 and 16 are the present and the full durability, and the one at 20 is the
  // armour strength of 100.
  SetWeaponWord(e, 14, 1200);
  SetWeaponWord(e, 16, 1500);
  SetWeaponWord(e, 20, 100);
  t.tip.ShowItem(15902, 77, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FName->Caption, "") << "the weapon names are not in the game's tables";
  struct Placed {
    std::string text;
    int32_t left, top;
    uint16_t colour;
  };
  // Looks each label up by text and compares its place and colour. ASSERT leaves just the lambda,
  // so after a missing label the rest of the test still runs.
  auto expectPlaced = [&t](const std::vector<Placed>& placed) {
    for (const Placed& p : placed) {
      const Tvr_FixedLabel* l = t.LineOf(p.text);
      ASSERT_NE(l, nullptr) << p.text;
      EXPECT_EQ(l->Left, p.left) << p.text;
      EXPECT_EQ(l->Top, p.top) << p.text;
      EXPECT_EQ(l->FontColor, p.colour) << p.text;
    }
  };
  expectPlaced({{GBK("武器强度   +250"), 154, 130, kYellow},
                {GBK("防具强度   +100"), 154, 149, kYellow},
                {GBK("耐久度：    /"), 154, 187, kCyan},
                {"1200", 215, 187, kRed},
                {"1500", 258, 187, kYellow},
                {GBK("重量 0"), 154, 168, kWhite},
                {GBK("已使用过还原粉"), 90, 250, kYellow}});
  EXPECT_EQ(t.tip.FWarning1->Caption, GBK("属性:攻 +3"));
  EXPECT_EQ(t.tip.FWarning2->Caption, GBK("属性:防 +2"));

  // An entry of this table also carries the item id, at byte 6, next to the weapon's number 55.
  // Durability, full durability and strength lie at 15, 17 and 21, one byte further on than in the
  // other table.
  uint8_t* a = t.w.stage.AncientWeaponTable[39].data();
  SetWeaponWord(a, 0, 55);
  SetWeaponWord(a, 6, 11180);
  a[8] = 1;
  SetWeaponWord(a, 15, 80);
  SetWeaponWord(a, 17, 90);
  SetWeaponWord(a, 21, 300);
  t.tip.ShowItem(11180, 55, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FName->Caption, "blade");
  // No attribute has been written into this entry, which brings the red notice. The weight of 9 is
  // taken from the item record, and without an armour line it moves up to 149.
  expectPlaced({{GBK("武器强度   +300"), 154, 130, kYellow},
                {GBK("耐久度：    /"), 154, 168, kCyan},
                {"80", 219, 168, kRed},
                {"90", 262, 168, kYellow},
                {GBK("重量 9"), 154, 149, kWhite},
                {GBK("尚未设定武器属性"), 12, 208, kRed},
                {GBK("无毁水晶效果存在"), 90, 250, kYellow}});
  EXPECT_EQ(t.tip.FWarning2->Top, 228);
  EXPECT_EQ(t.tip.FWeapon[6]->Caption, "");

  // The slot machine lends full strength, also to a weapon without entry.
  TPW_Online_Laba laba;
  vr_OnlineLaba = &laba;
  // No entry has the number 56, so strength 610 and durability 1000 of 1000 can only come from the
  // slot machine. It is enough that it exists; nothing is set on it.
  t.tip.ShowItem(11180, 56, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FWeapon[4]->Caption, GBK("武器强度   +610"));
  EXPECT_EQ(t.tip.FWeapon[2]->Caption, "1000");
  EXPECT_EQ(t.tip.FWeapon[3]->Caption, "1000");
  EXPECT_EQ(t.tip.FWarning1->Caption, "") << "nothing of the weapon before stays";
}

// The tooltip is reused for one item after another, so ShowItem has to empty every label it does
// not fill. The first item brings poison and a reading condition, the second has neither.
TEST(ItemTooltip, NothingOfTheItemBeforeStays) {
  TipWorld t;
  Item3Record poisoned = vdtest::MakeItem(5000, "a");
  poisoned.Kind = 1;
  poisoned.NeedKind = 170;
  poisoned.NeedValue = 9;
  vdtest::ScopedItemRecords records({poisoned, vdtest::MakeItem(5001, "b")});
  t.tip.ShowItem(5000, (5 << 8) | (1 << 12), 0, 400, 300, -1);
  ASSERT_NE(t.LineOf(GBK("剩余毒 5 次")), nullptr);
  t.tip.ShowItem(5001, 0, 0, 400, 300, -1);
  // Compares the complete list, so one line left over would be noticed. The name comes before the
  // weight because it is the earlier child, although it stands lower.
  EXPECT_EQ(t.Lines(), (std::vector<Line>{{"b", kWhite, 148}, {GBK("重量 0"), kWhite, 140}}));
}

TEST(ItemTooltip, DescriptionsOfTicketsAndTreasures) {
  TipWorld t;
  Item3Record r = vdtest::MakeItem(40322, "x");
  r.Description.assign("desc");
  Item3Record fight = vdtest::MakeItem(40916, "y");
  fight.Description.assign("d");
  Item3Record map = vdtest::MakeItem(41014, "z");
  map.Description.assign("m");
  vdtest::ScopedItemRecords records({r, fight, map});
  t.w.role.FWordLotteryDraw = 12;
  // The ticket's three numbers take 5 bits each from bit 0, 5 and 10, and the draw number in front
  // comes from the character, not from the item.
  t.tip.ShowItem(40322, (5 << 10) | (6 << 5) | 7, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FDescription, GBK("第12戳desc       号码:5 6 7"));
  // The value is day * 100 + double hour, counted from 1: 1503 is day 15 and the third one. With
  // 1513 the count passes the twelve names, so the name stays empty and the rest of the text
  // remains.
  t.tip.ShowItem(40916, 1503, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FDescription, GBK("d          场次：15日 寅时"));
  t.tip.ShowItem(40916, 1513, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FDescription, GBK("d          场次：15日 时")) << "no double hour 12";
  // The low byte, 3, is the level; the 2 in the high byte does not appear in the text.
  t.tip.ShowItem(41014, 0x0203, 0, 400, 300, -1);
  EXPECT_EQ(t.tip.FDescription, GBK("m (3 级宝藏)"));
  // The highest number keeps the 6 bits that are left of the 16, so it can reach 63 while the
  // other two end at 31.
  EXPECT_EQ(Tvr_ItemInfoForm::SplitTicketNumbers(0xFFFF), (std::array<int32_t, 3>{63, 31, 31}));
}

TEST(ItemTooltip, AttributeNamesAndHouseAddresses) {
  EXPECT_EQ(Tvr_ItemInfoForm::AttributeName(41), GBK("武器强度 "));
  EXPECT_EQ(Tvr_ItemInfoForm::AttributeName(10007), GBK("照明 "));
  EXPECT_EQ(Tvr_ItemInfoForm::AttributeName(6211), "") << "poison names are not in the game's tables";
  // A code without a name gives an empty text rather than an error. The names that exist end with
  // a blank, which separates them from the bonus.
  EXPECT_EQ(Tvr_ItemInfoForm::AttributeName(23), "");
  EXPECT_EQ(HouseAddressText(23105), "");
  EXPECT_EQ(HouseAddressText(1), "");
}

TEST(ItemTooltip, DrawsPictureAndDescriptionAndNeverTakesTheMouse) {
  TipWorld t;
  const int32_t background = t.w.ui.canvas().AddPicture("add014", 316, 288);
  t.tip.Picture = background;
  Item3Record r = vdtest::MakeItem(5000, "item");
  r.Description.assign("about");
  vdtest::ScopedItemRecords records({r});
  t.tip.ShowItem(5000, 0, 0, 400, 300, -1);
  // ShowItem only queues the window; it is visible after this hover. The point lies inside the
  // window, which covers 242 to 557 across, so the later check that the tooltip is not the hover
  // control means something.
  t.w.ui.Hover(300, 200);
  ASSERT_TRUE(t.tip.Visible);
  const auto pics = t.w.ui.canvas().PicturesDrawn(background);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].x, 242);
  EXPECT_EQ(pics[0].y, 156);
  EXPECT_TRUE(pics[0].transparent);
  const auto large = t.w.ui.canvas().OfKind(RecordingCanvas::OpKind::LargeItem);
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(large[0].id, 5000);
  // The large item picture stands 28 to the right of the window's corner and 28 below it.
  EXPECT_EQ(large[0].x, 270);
  EXPECT_EQ(large[0].y, 184);
  const int i = t.w.ui.canvas().FirstIndexOfText("about");
  ASSERT_GE(i, 0);
  const auto& text = t.w.ui.canvas().ops[static_cast<size_t>(i)];
  EXPECT_EQ(text.x, 242 + 159);
  EXPECT_EQ(text.y, 156 + 34);
  EXPECT_EQ(text.wrap, 128);
  EXPECT_EQ(text.lineHeight, 16);
  EXPECT_EQ(text.fore, kWhite);
  // The weight line lies at (8 + 170, 8 + 140) of the window.
  EXPECT_GE(t.w.ui.canvas().FirstIndexOfText(GBK("重量 0")), 0);
  EXPECT_NE(t.w.ui.menus().HoverControl(), &t.tip);
  // Hidden from outside, a show still queued is dropped.
  t.tip.ShowItem(5000, 0, 0, 400, 300, -1);
  t.tip.SetVisible(false);
  EXPECT_FALSE(t.tip.IsOpen());
  // Gives the queued show its chance to run; the window has to stay hidden afterwards.
  t.w.ui.Frame();
  EXPECT_FALSE(t.tip.Visible);
}

}  // namespace

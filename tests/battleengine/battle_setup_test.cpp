// Battle set-up: the command bar and its button layout files, the own and
// NPC fighters, the fighter counts, the cell layout and start placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_map.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/battle_state_builder.h"
#include "support/child_records.h"
#include "support/own_value_messages.h"
#include "support/request_world.h"
#include "support/temp_dir.h"

namespace {

using vdtest::BattleStateBuilder;

// Checks battle set-up on hand-built battle states. A test builds a TQM_Fight with
// BattleStateBuilder, writes the table entries the step needs, calls one set-up method and
// compares the fields it left behind, plus any files, message boxes or queued requests. Player
// slot 0 holds the own fighter, and SetupWorld supplies the host, a temporary folder and the own
// character. The globals QMFight and QM point at objects local to a test, so they are set before
// the call that needs them and cleared before those objects go away.
constexpr int32_t kSetupOwnId = 4321;

// The own character, man and fighter share one id, as in the game.
struct SetupWorld {
  // Members are built in this order and destroyed in reverse, so the headless host exists for the
  // whole life of the folder and the request world.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::RequestWorld w;
  SetupWorld() {
    w.role.FMyId = kSetupOwnId;
    w.ownMan.FId = kSetupOwnId;
  }
};

// Builds a field without start cells: '.' is plain ground, while the tests write 'a' for camp 1's
// start cells, 'b' for camp 2's and '#' for blocked ones. Both sizes must be non-negative, since
// they are cast to size_t.
std::vector<std::string> SetupRows(int Rows, int Cols, char Fill = '.') {
  return std::vector<std::string>(static_cast<size_t>(Rows), std::string(static_cast<size_t>(Cols), Fill));
}

// Builds the nine bytes expected for a position request: 227, the id with its low byte first, row,
// column, facing and a check byte. Id 4321 is 0x10E1 and so gives 225, 16, 0, 0. Call it after
// placement, because it reads the fighter's final cell and facing.
std::string PositionReport(const Human& H) {
  std::string r(1, static_cast<char>(227));
  for (int k = 0; k < 4; ++k) r.push_back(static_cast<char>((static_cast<uint32_t>(H.ManId) >> (8 * k)) & 0xFF));
  r += {static_cast<char>(H.Row), static_cast<char>(H.Col), static_cast<char>(H.Facing)};
  // The check byte covers the eight bytes before it; the argument is worked out before push_back
  // adds to the string.
  r.push_back(static_cast<char>(protocol::RequestCheckByte(r)));
  return r;
}

// The battle state the request sender reads, for one scope.
struct SetupCurrentFight {
  // Declare this after the fight it points at, so that the pointer is cleared before the fight is
  // destroyed. Scopes do not nest: the end of an inner one leaves null, not the outer fight.
  explicit SetupCurrentFight(TQM_Fight& F) { QMFight = &F; }
  ~SetupCurrentFight() { QMFight = nullptr; }
  // A copy's destructor would clear QMFight while the first scope is still in use, hence no
  // copying.
  SetupCurrentFight(const SetupCurrentFight&) = delete;
  SetupCurrentFight& operator=(const SetupCurrentFight&) = delete;
};

// Sets just what makes a slot count as a living fighter. Cell, facing and Placed keep their
// earlier values, so a test may set them before or after this call.
void PresentFighter(Human& H, uint8_t Camp, uint8_t ListOrder = 0, int32_t ManId = 0) {
  H.Present = 1;
  H.Camp = Camp;
  H.ListOrder = ListOrder;
  H.ManId = ManId;
  H.Life = 100;
}

// -- Command bar and button layouts --------------------------------------------

TEST(BattleSetupBar, NamesAndEnablingByKind) {
  SetupWorld s;
  struct Row {
    uint8_t kind;
    int32_t map;
    // Indexes into CommandBar. A command in neither list is not checked for that row.
    std::vector<int> on, off;
  };
  // The map matters as well as the kind: under kind 13, map 100 enables command 10 but not 4 and
  // 6, while map 9601 does the reverse.
  const Row rows[] = {
      {1, 100, {1, 2, 3, 4, 9, 10, 16}, {8, 11, 21, 22, 26, 27, 28, 34}},
      {13, 100, {1, 2, 3, 10}, {4, 5, 6, 7, 28}},
      {13, 9601, {1, 2, 3, 4, 6}, {5, 7, 10}},
      {14, 211400, {1, 14}, {2, 13, 15, 21}},
      {15, 100, {1, 2, 3, 4, 10}, {5, 9, 11, 21}},
      {26, 100, {1, 34}, {}},
  };
  for (const Row& r : rows) {
    auto f = BattleStateBuilder().Kind(r.kind).Map(r.map).Grid(SetupRows(3, 3)).Build();
    f->SetupCommandBar();
    for (int i : r.on) EXPECT_EQ(f->CommandBar[static_cast<size_t>(i)].Enabled, 1) << int(r.kind) << " cmd " << i;
    for (int i : r.off) EXPECT_EQ(f->CommandBar[static_cast<size_t>(i)].Enabled, 0) << int(r.kind) << " cmd " << i;
    EXPECT_TRUE(f->CommandBar[26].Name.empty());
    // Command 3 keeps its place in the bar but changes its name under kind 15.
    EXPECT_EQ(f->CommandBar[3].Name, r.kind == 15 ? GBK("放置炸弹(S)") : GBK("特殊攻击(S)"));
  }
}

TEST(BattleSetupBar, FirstBattleTakesTheDefaultsAndWritesTheOwnLayout) {
  SetupWorld s;
  // A layout has 35 records of two 32-bit numbers, 280 bytes in total. Record 0 names the owner,
  // and records 1 to 34 are the positions of the buttons with the same index.
  std::vector<std::pair<int32_t, int32_t>> defaults(35, {0, 0});
  defaults[1] = {11, 12};
  defaults[31] = {500, 20};
  s.dir.WriteFile("FightDat/BtDefine.dat", vdtest::ButtonLayoutFile(defaults));
  // Writing any file here makes the folder exist, so that the own layout can be created in it.
  s.dir.WriteFile("prlfile/readme.txt", "");
  // A default layout that names another man is passed over after record 0.
  s.dir.WriteFile("FightDat/Button.dat", vdtest::ButtonLayoutFile({{999, 0}, {77, 77}}));
  auto f = BattleStateBuilder().Grid(SetupRows(3, 3)).Build();
  f->PlayerTable[0].ManId = kSetupOwnId;
  f->SetupCommandBar();
  const auto at = [&](int i) {
    return std::make_pair(f->CommandBar[static_cast<size_t>(i)].ButtonX, f->CommandBar[static_cast<size_t>(i)].ButtonY);
  };
  // Buttons 1 and 31 keep the positions from BtDefine.dat. Buttons 22 to 26, 30 and 32 to 34 are
  // {0, 0} in that file and come out at built-in positions instead.
  EXPECT_EQ(at(1), std::make_pair(11, 12));
  EXPECT_EQ(at(22), std::make_pair(30, 400));
  EXPECT_EQ(at(25), std::make_pair(150, 400));
  EXPECT_EQ(at(26), std::make_pair(15, 440));
  EXPECT_EQ(at(30), std::make_pair(50, 15));
  EXPECT_EQ(at(31), std::make_pair(500, 20));
  EXPECT_EQ(at(33), std::make_pair(182, 15));
  EXPECT_EQ(at(34), std::make_pair(700, 370));
  const std::string own = s.dir.ReadFile("prlfile/Btn4321.prl");
  ASSERT_EQ(own.size(), 280u);
  // The expected own file is the default layout with the own id in record 0 and the built-in
  // positions filled in.
  defaults[0] = {kSetupOwnId, 0};
  // Four buttons in a row, 40 apart: 22 at x 30, 23 at 70, 24 at 110 and 25 at 150.
  for (int i = 22; i <= 25; ++i) defaults[static_cast<size_t>(i)] = {30 + 40 * (i - 22), 400};
  defaults[26] = {15, 440};
  defaults[30] = {50, 15};
  defaults[32] = {138, 15};
  defaults[33] = {182, 15};
  defaults[34] = {700, 370};
  EXPECT_EQ(own, vdtest::ButtonLayoutFile(defaults));
  EXPECT_TRUE(s.host->Messages().empty());

  // A dragged button is saved where it was dropped and read back so.
  f->CommandBar[5].ButtonX = 321;
  f->CommandBar[5].ButtonY = 456;
  f->SaveButtonLayout();
  // A second fight starts with its own bar, so the dragged position can reach it just through the
  // saved file. Button 1 shows that the save kept the rest of the layout too.
  auto g = BattleStateBuilder().Grid(SetupRows(3, 3)).Build();
  g->PlayerTable[0].ManId = kSetupOwnId;
  g->LoadButtonLayout();
  EXPECT_EQ(g->CommandBar[5].ButtonX, 321);
  EXPECT_EQ(g->CommandBar[5].ButtonY, 456);
  EXPECT_EQ(g->CommandBar[1].ButtonX, 11);
}

TEST(BattleSetupBar, DamagedForeignAndUnwritableLayouts) {
  struct Row {
    const char* what;
    std::string own;          // the own file; empty: none
    std::string btDefine;     // empty: none
    bool ownIsFolderBlocker;  // "prlfile" is a plain file: nothing can be written
    // Expected ButtonX of command 1, which tells the source of the layout: 9 is the own or foreign
    // file, 40 or 5 the defaults, 0 neither.
    int32_t entry1X;
    // Number of message boxes expected.
    size_t boxes;
    bool ownWritten;
  };
  std::vector<std::pair<int32_t, int32_t>> forty(40, {5, 6});
  // Just two of the 35 records. Ending early on a record boundary raises no message box, unlike
  // the three stray bytes added in a later row.
  const std::string defaults = vdtest::ButtonLayoutFile({{0, 0}, {40, 41}});
  // The five-byte file holds the whole own id, 4321, and one byte of the next number. Its owner
  // matches, so the defaults are not used and button 1 stays at 0. The length is passed explicitly
  // because the text contains zero bytes. A foreign owner, by contrast, sends the loader to the
  // defaults but leaves that file untouched.
  const Row rows[] = {
      {"own layout", vdtest::ButtonLayoutFile({{kSetupOwnId, 0}, {9, 9}, {8, 8}}), defaults, false, 9, 0, false},
      {"another man's", vdtest::ButtonLayoutFile({{1111, 0}, {9, 9}}), defaults, false, 40, 0, false},
      {"5 bytes", std::string("\xE1\x10\x00\x00\x01", 5), defaults, false, 0, 0, false},
      {"40 default records", "", vdtest::ButtonLayoutFile(forty), false, 5, 1, true},
      {"short default record", "", defaults + "\x01\x02\x03", false, 40, 1, true},
      {"nothing at all", "", "", false, 0, 0, true},
      {"unwritable", "", defaults, true, 40, 0, false},
  };
  for (const Row& r : rows) {
    // A fresh world per row keeps files and message boxes from one row out of the next.
    SetupWorld s;
    if (!r.own.empty()) s.dir.WriteFile("prlfile/Btn4321.prl", r.own);
    if (!r.btDefine.empty()) s.dir.WriteFile("FightDat/BtDefine.dat", r.btDefine);
    // With a plain file named "prlfile", no path below it can be created. Loading must still
    // deliver the defaults, without a message box.
    if (r.ownIsFolderBlocker)
      s.dir.WriteFile("prlfile", "x");
    else
      s.dir.WriteFile("prlfile/readme.txt", "");
    auto f = BattleStateBuilder().Grid(SetupRows(3, 3)).Build();
    f->PlayerTable[0].ManId = kSetupOwnId;
    f->LoadButtonLayout();
    EXPECT_EQ(f->CommandBar[1].ButtonX, r.entry1X) << r.what;
    EXPECT_EQ(s.host->Messages().size(), r.boxes) << r.what;
    if (r.boxes != 0) {
      EXPECT_EQ(s.host->Messages()[0].text, "BtDefine.dat Error");
    }
    if (r.ownWritten) {
      // The written file has the full 35 records whatever the defaults held: 40 records are cut
      // and two are filled up.
      EXPECT_EQ(s.dir.ReadFile("prlfile/Btn4321.prl").size(), 280u) << r.what;
    } else if (!r.own.empty()) {
      EXPECT_EQ(s.dir.ReadFile("prlfile/Btn4321.prl"), r.own) << r.what << ": not rewritten";
    }
  }
}

TEST(BattleSetupBar, ArtListsFromTheSlots) {
  SetupWorld s;
  auto f = BattleStateBuilder().Kind(1).Grid(SetupRows(3, 3)).Build();
  // No weapon: the unique arts without weapon go to command 27, once.
  s.w.role.FArtSlots[0] = 5500;
  s.w.role.FArtSlots[1] = 5500;
  s.w.role.FArtSlots[2] = 5502;
  // 5522 needs weapon kind 14, slot 3 kind 15: offered nowhere.
  s.w.role.FArtSlots[3] = 5522;
  s.w.role.FArtSlots[7] = 1905;  // light-body
  s.w.role.FArtSlots[8] = 2001;  // poison
  s.w.role.FArtSlots[5] = 1301;  // inner force
  f->FillCommandSkills();
  // List entries start at Skills[1], so a count of 2 means Skills[1] and Skills[2]. The slots
  // 5500, 5500, 5502 give two entries because the repeated id is dropped.
  EXPECT_EQ(f->CommandBar[27].SkillCount, 2);
  EXPECT_EQ(f->CommandBar[27].Skills[1].ArtId, 5500);
  EXPECT_EQ(f->CommandBar[27].Skills[2].ArtId, 5502);
  EXPECT_EQ(f->CommandBar[3].SkillCount, 0);
  EXPECT_EQ(f->CommandBar[18].SkillCount, 1);
  EXPECT_EQ(f->CommandBar[5].SkillCount, 1);
  EXPECT_EQ(f->CommandBar[17].SkillCount, 7) << "the inner force's rows";
  EXPECT_EQ(f->CommandBar[21].SkillCount, 10);
  EXPECT_EQ(f->OwnActed, 1);

  // Battle kind 10 bars arts by the own man's weapon class; with no class
  // given (0) every art stays offered.
  f->BattleKind = 10;
  // Filling again on the same fight must rebuild the lists: the counts stay at 1, 1 and 2 instead
  // of growing.
  f->FillCommandSkills();
  EXPECT_EQ(f->CommandBar[18].SkillCount, 1);
  EXPECT_EQ(f->CommandBar[5].SkillCount, 1);
  EXPECT_EQ(f->CommandBar[27].SkillCount, 2);
  // The weapon class decides per art: class 12 bars 1001 but not 1201, class 13 allows 1001, and
  // class 0 bars neither of the two.
  EXPECT_FALSE(f->SkillBarredByWeapon(1001, 0));
  EXPECT_TRUE(f->SkillBarredByWeapon(1001, 12));
  EXPECT_FALSE(f->SkillBarredByWeapon(1201, 12));
  EXPECT_FALSE(f->SkillBarredByWeapon(1001, 13));

  // Battle kind 11: the last art of every list is the hero's, at level 100.
  f->BattleKind = 11;
  f->PlayerTable[0].HeroIndex = 3;
  f->FillCommandSkills();
  // The hero's art replaces the entry at index SkillCount and does not lengthen the list: 5502 at
  // index 2 gives way to 3867, and the count stays 2.
  EXPECT_EQ(f->CommandBar[27].SkillCount, 2);
  EXPECT_EQ(f->CommandBar[27].Skills[2].ArtId, 3867);
  EXPECT_EQ(f->CommandBar[27].Skills[2].Level, 100);
  EXPECT_EQ(f->CommandBar[27].Skills[1].ArtId, 5500);
  EXPECT_EQ(f->CommandBar[1].SkillCount, 0);
  // For an empty list the last index is 0, so the hero's art lands in Skills[0] while the count
  // still says 0.
  EXPECT_EQ(f->CommandBar[1].Skills[0].ArtId, 3867);
  // A hero number outside the table is no hero.
  f->CommandBar[1].Skills[0] = WugonRd{};
  f->PlayerTable[0].HeroIndex = 37;
  f->FillCommandSkills();
  EXPECT_EQ(f->CommandBar[1].Skills[0].ArtId, 0);
  EXPECT_EQ(f->CommandBar[27].Skills[2].ArtId, 5502);
}

// -- Fighters, counts and cells -------------------------------------------------

TEST(BattleSetupFighters, OwnFighterFromTheOwnCharacter) {
  SetupWorld s;
  // The battle's life is 气; 精 stands apart from it.
  vdtest::ReceiveAttribute(22, 20);
  // In the kind 1 row, attribute 23 comes out as MaxLife 400 and 24 as Life 300. The 20 sent as
  // attribute 22 must show up in neither.
  vdtest::ReceiveAttribute(23, 400);
  vdtest::ReceiveAttribute(24, 300);
  s.w.role.FInnerForce = 500;
  s.w.role.FStatusCounters[10] = 3;
  struct Row {
    uint8_t kind, hero, view;
    int32_t life, maxLife, force;
    uint8_t untargetable;
  };
  // Kind 1 copies the character's own values, and kind 15 uses a flat 1000. Under kinds 13 and 11
  // the hero number sets life and force, but kind 11 with hero 0 keeps life 300 of 400 and still
  // gets force 1000. View mode 6 makes the fighter untargetable.
  for (const Row& r : {Row{1, 0, 0, 300, 400, 500, 0}, Row{15, 0, 0, 1000, 1000, 1000, 0},
                       Row{13, 22, 0, 90000, 90000, 1500, 0}, Row{13, 10, 0, 15000, 15000, 2000, 0},
                       Row{11, 34, 6, 50000, 50000, 1000, 1}, Row{11, 0, 0, 300, 400, 1000, 0}}) {
    auto f = BattleStateBuilder().Kind(r.kind).Grid(SetupRows(3, 3)).Build();
    f->PlayerTable[0].HeroIndex = r.hero;
    f->ViewMode = r.view;
    f->SetupOwnFighter();
    const Human& own = f->PlayerTable[0];
    EXPECT_EQ(own.Present, 1);
    EXPECT_EQ(own.ManId, kSetupOwnId);
    EXPECT_EQ(own.Life, r.life) << int(r.kind) << "/" << int(r.hero);
    EXPECT_EQ(own.MaxLife, r.maxLife) << int(r.kind) << "/" << int(r.hero);
    EXPECT_EQ(own.InnerForce, r.force) << int(r.kind) << "/" << int(r.hero);
    EXPECT_EQ(own.Untargetable, r.untargetable);
    EXPECT_EQ(own.StatusCounters[10], 3);
  }
}

TEST(BattleSetupFighters, RosterRoomExtentsAndCounts) {
  SetupWorld s;
  NpcRecord rec;
  rec.NpcId = 700;
  rec.Name.assign(GBK("山贼"));
  rec.Dword29 = 80;
  rec.Dword37 = 90;
  rec.Bytes47[7] = 31;  // shape code 3, units 1
  vdtest::ScopedNpcRecords records({rec});
  struct Row {
    const char* what;
    std::vector<std::string> grid;
    int rosterCount;
    int want;
  };
  // The count ends as the smaller of roster and room. Room is the start cell plus its open
  // neighbours: 3 x 3 gives 9, and a start cell walled in by '#' gives 1. So a roster of 12
  // becomes 9 or 1, while a roster of 2 stays 2.
  const Row rows[] = {
      {"room 9", {".....", ".....", "..b..", ".....", "....."}, 12, 9},
      {"room 1", {".....", ".###.", ".#b#.", ".###.", "....."}, 12, 1},
      {"roster below the room", {".....", ".....", "..b..", ".....", "....."}, 2, 2},
  };
  for (const Row& r : rows) {
    auto f = BattleStateBuilder().Kind(1).Grid(r.grid).Build();
    f->FEntrants = {{0, 700, 0, "", 0, static_cast<uint8_t>(r.rosterCount)}};
    f->RosterEntryCount = 1;
    f->RosterNpcCount = static_cast<uint8_t>(r.rosterCount);
    f->SetupNpcFighters();
    EXPECT_EQ(f->RosterNpcCount, r.want) << r.what;
    // An NPC's id is its type plus 100000 per slot plus 100000000, so slot 1 gets 100100700 and
    // slot 0 gets 100000700.
    EXPECT_EQ(f->NpcTable[1].ManId, 700 + 100000 + 100000000) << "filled, present or not";
    const Human& n0 = f->NpcTable[0];
    EXPECT_EQ(n0.ManId, 700 + 100000000);
    EXPECT_EQ(n0.Name, GBK("山贼"));
    EXPECT_EQ(n0.Present, 1);
    EXPECT_EQ(n0.Camp, 2);
    EXPECT_EQ(n0.Life, 80);
    EXPECT_EQ(n0.MaxLife, 90);
    EXPECT_EQ(n0.ShapeCode, 3);
    EXPECT_EQ(n0.ExtentRows, 2);
    // Slots count from 0, so index r.want is the first one past the count.
    EXPECT_EQ(f->NpcTable[static_cast<size_t>(r.want)].Present, 0) << r.what << ": beyond the count";
  }
  // Only the roster's counted entries fill the table: a second entry past
  // RosterEntryCount (the beginner's single foe) leaves its slot empty.
  {
    auto two = BattleStateBuilder().Kind(1).Grid({".....", ".....", "..b..", ".....", "....."}).Build();
    two->FEntrants = {{0, 700, 0, "", 0, 1}, {0, 701, 0, "", 0, 1}};
    two->RosterEntryCount = 1;
    two->RosterNpcCount = 1;
    two->SetupNpcFighters();
    EXPECT_EQ(two->NpcTable[0].TypeId, 700);
    EXPECT_EQ(two->NpcTable[1].TypeId, 0);
  }
  auto f = BattleStateBuilder().Kind(8).Grid(SetupRows(3, 3)).Build();
  // Type 50003 takes a 21 x 21 extent and shape code 4, replacing the 7 set below. The same 7 on
  // slot 5, which has no such type, falls back to 0.
  f->NpcTable[4].TypeId = 50003;
  f->NpcTable[4].ShapeCode = 7;
  f->SetNpcExtent(4);
  EXPECT_EQ(f->NpcTable[4].ExtentRows, 21);
  EXPECT_EQ(f->NpcTable[4].ExtentCols, 21);
  EXPECT_EQ(f->NpcTable[4].ShapeCode, 4);
  f->NpcTable[5].ShapeCode = 7;
  f->SetNpcExtent(5);
  EXPECT_EQ(f->NpcTable[5].ShapeCode, 0);

  // The empty battle counts 250 or 50 of each.
  for (const auto& [kind, count] : {std::pair<uint8_t, int>{5, 250}, {1, 50}}) {
    auto e = BattleStateBuilder().Kind(kind).Grid(SetupRows(3, 3)).Build();
    EXPECT_EQ(e->RecountFighters(), 0);
    EXPECT_EQ(e->MergedCount, count);
    EXPECT_EQ(e->PlayerCount, count);
    EXPECT_EQ(e->NpcCount, count);
  }
  f->NpcTable[7].Present = 1;
  f->PlayerTable[2].Present = 1;
  // A count reaches up to the highest present slot, gaps included: NPC slot 7 gives 8, player slot
  // 2 gives 3, and the result is their sum, 11.
  EXPECT_EQ(f->RecountFighters(), 11);
  EXPECT_EQ(f->PlayerCount, 3);
  EXPECT_EQ(f->NpcCount, 8);
}

TEST(BattleSetupFighters, CellLayoutAndCampCounts) {
  platform::ScopedHeadlessHost host;
  auto f = BattleStateBuilder().Grid(SetupRows(3, 3)).Build();
  f->AreaExtentX = 1000;
  f->AreaExtentY = 800;
  f->ViewX = 30;
  f->LayoutCells();
  // The expected numbers fit a diamond layout: x is the origin plus 48 per (column - row), y the
  // origin plus 16 per (row + column). Cell (2, 3) is then at 404 + 48 = 452 and -400 + 80 = -320,
  // and (50, 50) at -400 + 1600 = 1200. The layout reaches far beyond the 3 x 3 grid.
  EXPECT_EQ(f->GridOriginX, 404);
  EXPECT_EQ(f->GridOriginY, -400);
  EXPECT_EQ(f->GridMax, 50);
  EXPECT_EQ(f->ViewX, 0);
  EXPECT_EQ(f->CellRecord(2, 3).ScreenX, 452);
  EXPECT_EQ(f->CellRecord(2, 3).ScreenY, -320);
  EXPECT_EQ(f->CellRecord(50, 50).BaseY, 1200);
  size_t slot = 0;
  // Camp 7 goes to the others and camp 0 is not counted at all, so five present players give 1 + 2
  // + 1 = 4.
  for (uint8_t camp : {1, 2, 2, 7, 0}) PresentFighter(f->PlayerTable[slot++], camp);
  f->PlayerCount = 5;
  f->CountPlayersByCamp();
  EXPECT_EQ(f->PlayersCamp1, 1);
  EXPECT_EQ(f->PlayersCamp2, 2);
  EXPECT_EQ(f->PlayersOther, 1);
}

// -- Start placement ------------------------------------------------------------

TEST(BattleStartPlacement, Facings) {
  struct Row {
    // Target point, then origin point, in screen coordinates with y growing downward.
    int32_t tx, ty, ox, oy;
    uint8_t want;
  };
  // Facings run counter-clockwise from 0 for up: 1 up-left, 2 left, 3 down-left, 4 down, 6 right,
  // 7 up-right. A slight slant such as (1, -10) still counts as up. When both points coincide
  // there is no direction, and the last argument, here 3, is returned.
  for (const Row& r : {Row{10, 0, 0, 0, 6}, Row{10, -10, 0, 0, 7}, Row{1, -10, 0, 0, 0}, Row{-10, 10, 0, 0, 3},
                       Row{-10, 0, 0, 0, 2}, Row{0, 10, 0, 0, 4}, Row{5, 5, 5, 5, 3}, Row{-3, -5, 0, 0, 1}})
    EXPECT_EQ(FacingBetween(r.tx, r.ty, r.ox, r.oy, 3), r.want) << r.tx << "," << r.ty;
}

TEST(BattleStartPlacement, PlayersSpreadByListOrder) {
  struct Row {
    uint8_t listOrder;
    int wantCol;
  };
  // Camp 1: five start cells on row 1 (columns 1..5); camp 2: eight on row 6.
  for (const Row& r : {Row{7, 3}, Row{4, 5}, Row{0, 1}}) {
    // The list order wraps around the five start cells: 7 mod 5 = 2 picks the third cell, column
    // 3; 4 picks the last, column 5; 0 the first, column 1.
    SetupWorld s;
    auto f = BattleStateBuilder()
                 .Kind(1)
                 .Grid({"........", ".aaaaa..", "........", "........", "........", "........", "bbbbbbbb", "........"})
                 .Build();
    Human& own = f->PlayerTable[0];
    PresentFighter(own, 1, r.listOrder, kSetupOwnId);
    PresentFighter(f->PlayerTable[1], 1, 3, 77);
    f->PlayerTable[1].Row = 4;
    f->PlayerTable[1].Col = 4;
    f->PlayerCount = 2;
    // Placement sends the own position, and the request sender reads the fight through QMFight, so
    // this must come first.
    SetupCurrentFight current(*f);
    f->PlaceFightersAtStart();
    EXPECT_EQ(own.Row, 1);
    EXPECT_EQ(own.Col, r.wantCol) << int(r.listOrder);
    EXPECT_EQ(own.Placed, 1);
    EXPECT_EQ(own.DrawX, f->CellRecord(1, r.wantCol).ScreenX - 81);
    // Toward camp 2's start point (its last cell, (6, 7)) from camp 1's
    // (1, 5): down-left on the screen.
    EXPECT_EQ(own.Facing, 3);
    // Mode 0 marks no start cell: only the neighbour below.
    EXPECT_EQ(f->CellRecord(1, r.wantCol).CampPresence[1], 0);
    EXPECT_EQ(f->CellRecord(2, r.wantCol).CampPresence[1], 1);
    // Other players keep the cell the server gave them.
    EXPECT_EQ(f->PlayerTable[1].Placed, 1);
    EXPECT_EQ(f->PlayerTable[1].Row, 4);
    // Exactly one request is expected: the own fighter's. The second player, though marked as
    // placed, is not reported.
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{PositionReport(own)});
  }
}

TEST(BattleStartPlacement, NpcsTakeFreeStartCells) {
  SetupWorld s;
  struct Row {
    const char* what;
    uint8_t kind;
    int npcs;
    // The cell expected for NPC 0, or -1 when it must stay unplaced.
    int placedRow, placedCol;
    int rosterAfter;
  };
  const std::vector<std::string> grid = {"......", "......", "..bb..", "......", "......"};
  // Under kind 6, with (2, 2) taken, the first NPC gets (2, 3) and no start cell is left, so the
  // other three are dropped and the roster falls from 4 to 1. Under kind 1 the NPC lands on (1,
  // 1), diagonally next to the start area.
  const Row rows[] = {
      {"kind 6: the first free start cell, the rest removed", 6, 4, 2, 3, 1},
      {"kind 1: a cell beside the start area", 1, 1, 1, 1, 1},
      {"kind 5 keeps its unplaced NPCs", 5, 4, -1, -1, 4},
  };
  for (const Row& r : rows) {
    auto f = BattleStateBuilder().Kind(r.kind).Grid(grid).Build();
    // Camp 2 already stands on (2, 2).
    f->CellRecord(2, 2).CampPresence[2] = 99;
    for (int k = 0; k < r.npcs; ++k) PresentFighter(f->NpcTable[static_cast<size_t>(k)], 2);
    f->NpcCount = static_cast<uint8_t>(r.npcs);
    f->RosterNpcCount = static_cast<uint8_t>(r.npcs);
    PresentFighter(f->PlayerTable[0], 1, 0, kSetupOwnId);
    f->PlayerCount = 1;
    f->PlaceFightersAtStart();
    const Human& n = f->NpcTable[0];
    if (r.placedRow >= 0) {
      EXPECT_EQ(n.Placed, 1) << r.what;
      EXPECT_EQ(n.Row, r.placedRow) << r.what;
      EXPECT_EQ(n.Col, r.placedCol) << r.what;
    } else {
      EXPECT_EQ(n.Placed, 0) << r.what;
    }
    EXPECT_EQ(f->RosterNpcCount, r.rosterAfter) << r.what;
    if (r.npcs > 1) {
      EXPECT_EQ(f->NpcTable[1].Present, r.kind == 6 ? 0 : 1) << r.what;
    }
  }
}

TEST(BattleStartPlacement, SiegeOffsetsStayOnTheGrid) {
  SetupWorld s;
  TQM manager;
  // Each table value equals its row number, so a pick depends on the row it is read from and the
  // expected spread is repeatable.
  vdtest::InstallRandomTable(manager, vdtest::MakeRandomTable([](int r, int) { return static_cast<uint8_t>(r); }));
  QM = &manager;
  std::vector<std::string> grid = SetupRows(40, 40);
  // 10 + 4 + 26 characters fill the 40 columns and put the start cells in columns 10 to 13.
  grid[17] = std::string(10, '.') + "bbbb" + std::string(26, '.');
  grid[31] = std::string(10, '.') + "aaaa" + std::string(26, '.');
  // Kind 4, camp 2 on row 17, seven NPCs in the roster: each of the four
  // enemies goes 3 to 6 rows deeper, in its own column.
  const auto siege = [&]() {
    // Map 1104: side 1, layout 1.
    auto f = BattleStateBuilder().Kind(4).Map(1104).Grid(grid).Build();
    // Takes the side and layout from the digits of the map number, so it has to run before
    // placement.
    ReadSiegeMapNumber(*f);
    f->RosterNpcCount = 7;
    for (size_t k = 0; k < 4; ++k) {
      PresentFighter(f->NpcTable[k], 2);
      f->NpcTable[k].TypeId = static_cast<int32_t>(700 + k);
    }
    f->NpcCount = 4;
    PresentFighter(f->PlayerTable[0], 1, 0, kSetupOwnId);
    f->PlayerCount = 1;
    f->PlaceFightersAtStart();
    return f;
  };
  auto f = siege();
  std::vector<int> rows;
  for (int k = 0; k < 4; ++k) {
    const Human& n = f->NpcTable[static_cast<size_t>(k)];
    // Start row 17 plus 3 to 6 gives rows 20 to 23.
    EXPECT_GE(n.Row, 20) << k;
    EXPECT_LE(n.Row, 23) << k;
    EXPECT_EQ(n.Col, 10 + k) << k;
    rows.push_back(n.Row);
  }
  EXPECT_NE(*std::min_element(rows.begin(), rows.end()), *std::max_element(rows.begin(), rows.end()))
      << "the shared table spreads them";
  // Every client places alike: the same state places the same way again.
  auto g = siege();
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(g->NpcTable[k].Row, f->NpcTable[k].Row);

  // An offset that leaves the grid keeps the NPC on its start cell.
  std::vector<std::string> small = SetupRows(19, 19);
  // The last row is 18, so even the smallest offset, 17 + 3 = 20, leaves this grid.
  small[17] = "..b................";
  auto e = BattleStateBuilder().Kind(4).Map(1104).Grid(small).Build();
  ReadSiegeMapNumber(*e);
  e->RosterNpcCount = 7;
  PresentFighter(e->NpcTable[0], 2);
  e->NpcCount = 1;
  e->PlaceFightersAtStart();
  EXPECT_EQ(e->NpcTable[0].Row, 17);
  EXPECT_EQ(e->NpcTable[0].Col, 2);
  // The manager is local to this test, so the global must not outlive it.
  QM = nullptr;
}

TEST(BattleStartPlacement, FixedCellsSpectatorsAndCampsWithoutStart) {
  SetupWorld s;
  // No start cells at all, but large enough to contain the fixed cell (20, 60).
  std::vector<std::string> grid = SetupRows(100, 70);
  auto f = BattleStateBuilder().Kind(5).Grid(grid).Build();
  PresentFighter(f->PlayerTable[0], 1, 0, kSetupOwnId);
  f->PlayerCount = 1;
  {
    SetupCurrentFight current(*f);
    f->PlaceFightersAtStart();
  }
  EXPECT_EQ(f->PlayerTable[0].Row, 20);
  EXPECT_EQ(f->PlayerTable[0].Col, 60);
  EXPECT_EQ(f->PlayerTable[0].Placed, 1);
  EXPECT_EQ(f->PlayerTable[0].Facing, 0) << "no start cells: both points at (-100, -100), the facing stays";
  // Taking the requests also empties the queue, so the spectator check further down sees just what
  // its own placement sent.
  ASSERT_EQ(s.w.Take(), std::vector<std::string>{PositionReport(f->PlayerTable[0])});

  auto g = BattleStateBuilder().Kind(5).Grid(grid).Build();
  PresentFighter(g->PlayerTable[0], 2, 0, kSetupOwnId);
  // Starting from (9, 9) shows that placement really resets a spectator's cell to (0, 0).
  g->PlayerTable[0].Row = 9;
  g->PlayerTable[0].Col = 9;
  g->PlayerTable[0].Untargetable = 1;
  g->ViewMode = 6;
  g->PlayerCount = 1;
  {
    SetupCurrentFight current(*g);
    g->PlaceFightersAtStart();
  }
  EXPECT_EQ(g->PlayerTable[0].Row, 0);
  EXPECT_EQ(g->PlayerTable[0].Col, 0);
  EXPECT_EQ(g->PlayerTable[0].Placed, 0);
  EXPECT_TRUE(s.w.Take().empty()) << "a spectator reports no position";

  // Only camp 1 has start cells: camp 2's point stays at (-100, -100), up-left
  // of the field, and the players of camp 1 still turn toward it.
  auto h = BattleStateBuilder().Kind(1).Grid({"....", ".a..", "...."}).Build();
  PresentFighter(h->PlayerTable[0], 1, 0, kSetupOwnId);
  h->PlayerCount = 1;
  h->PlaceFightersAtStart();
  const Human& own = h->PlayerTable[0];
  EXPECT_EQ(own.Row, 1);
  EXPECT_EQ(own.Facing, FacingBetween(-100, -100, h->CellRecord(1, 1).ScreenX, h->CellRecord(1, 1).ScreenY, 0));
  // Facing 0 is also the fallback passed above, so this rules out that no direction was found.
  EXPECT_NE(own.Facing, 0);
}

}  // namespace

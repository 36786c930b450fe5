// Lookups in the fighter tables, the server-driven facings and horse
// captures, the ring of recent deaths and the scenario place name; the
// cell-mark lists, the attack-mode label, the roster report, the minimap
// strike and the small battle rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/battle_state_builder.h"
#include "support/payload_builder.h"
#include "support/request_rows.h"
#include "support/request_world.h"
#include "windows/control/command_form.h"

namespace fighter_lookups_test {

// Sets up fighters by hand, calls one battle method at a time and compares its result, the fields
// it changed or the bytes it queued for the server. A LookupWorld holds the surroundings and the
// battle, and publishes the battle through the global QMFight while it lives. Tests that look up
// merged indices or count camps rebuild the fighter list after editing the player and NPC tables.
// Where rows of a table could disturb one another, each row gets a world of its own. Requests are
// read with w.Take() and notices with Notices().
constexpr int32_t kOwnId = 4711;

// The own character and the message log, and a battle of Kind.
struct LookupWorld {
  // Declared before f so that it is destroyed after it: the end of a battle writes the saved place
  // name back to the control bar in here.
  vdtest::RequestWorld w;
  std::unique_ptr<TQM_Fight> f = std::make_unique<TQM_Fight>();
  explicit LookupWorld(uint8_t Kind = 1) {
    w.ownMan.FId = kOwnId;
    f->BattleKind = Kind;
    QMFight = f.get();
    Player(0, kOwnId, 1);
  }
  // The global is cleared first, since f is freed only after this body has run.
  ~LookupWorld() { QMFight = nullptr; }
  Human& Player(int32_t I, int32_t Id, uint8_t Camp) { return Put(f->PlayerTable, I, Id, Camp, f->PlayerCount); }
  Human& Npc(int32_t I, int32_t Id, uint8_t Camp) { return Put(f->NpcTable, I, Id, Camp, f->NpcCount); }
  static Human& Put(std::vector<Human>& T, int32_t I, int32_t Id, uint8_t Camp, uint8_t& Count) {
    Human& h = T[static_cast<size_t>(I)];
    h.Present = 1;
    h.ManId = Id;
    // Ids from 100000000 up carry the type in their last five digits: 100260445 gives 60445.
    // Smaller ids are their own type.
    h.TypeId = Id < 100000000 ? Id : Id % 100000;
    h.Camp = Camp;
    h.Life = 100;
    if (Count <= I) Count = static_cast<uint8_t>(I + 1);
    return h;
  }
  std::vector<std::string> Notices() { return vdtest::NoticeTexts(w); }
};

std::string Le32(int32_t V) {
  return vdtest::PayloadBuilder().Int(V).Bytes();
}

TEST(FighterLookups, ByManIdAndByStandingType) {
  LookupWorld s;
  s.Player(1, 0, 1);  // a man id of 0
  s.Npc(0, 100000000 + 60445, 2).Dead = 1;
  s.Npc(1, 100100000 + 60445, 2).Untargetable = 1;
  s.Npc(2, 100200000 + 60445, 2);
  s.f->RecountFighters();
  s.f->RebuildFighterList();
  struct Row {
    int32_t id;
    int32_t merged;
  };
  // Merged indices put the players first: players 0 and 1, then NPCs 0 to 2 at 2 to 4. Id 0 finds
  // nothing although player 1 is present with that id.
  for (const Row& r : std::vector<Row>{{0, -1}, {kOwnId, 0}, {100000000 + 60445, 2}, {5, -1}})
    EXPECT_EQ(s.f->FindFighterByManId(r.id), r.merged) << r.id;
  EXPECT_EQ(s.f->FindStandingFighterByType(60445), 4) << "the dead and the untargetable are skipped";
  EXPECT_EQ(s.f->FindPlayerByManId(kOwnId), 0);
  // No rebuild follows, so the player lookup has to read PlayerTable itself and honour Present.
  s.f->PlayerTable[0].Present = 0;
  EXPECT_EQ(s.f->FindPlayerByManId(kOwnId), -1);
}

TEST(FighterLookups, LivingCountsPerCamp) {
  LookupWorld s;
  s.Player(1, 5001, 2);
  s.Player(2, 5002, 3).Untargetable = 2;  // still counted
  s.Npc(0, 100000001, 2).Life = 1;
  s.Npc(1, 100100001, 4).Untargetable = 1;  // not counted
  s.Npc(2, 100200001, 4);
  s.f->PlayerTable[0].Camp = 3;
  s.f->RebuildFighterList();
  struct Row {
    uint8_t knockout;
    int32_t c1, c2, own, others;
  };
  // Camp 2 holds a player with life 100 and an NPC with life 1; the knock-out rule takes the count
  // from 2 to 1 by treating life 1 as down. Camp 3 has the own fighter and player 5002, camp 4
  // only the last NPC.
  for (const Row& r : std::vector<Row>{{0, 0, 2, 2, 1}, {1, 0, 1, 2, 1}}) {
    vdtest::SetUpBattleFromEntry(*s.f, s.f->BattleKind, s.f->MapId, 0, 0, r.knockout);
    int32_t c1 = -1, c2 = -1, own = -1, others = -1;
    s.f->CountLivingByCamp(c1, c2, own, others);
    EXPECT_EQ((std::vector<int32_t>{c1, c2, own, others}), (std::vector<int32_t>{r.c1, r.c2, r.own, r.others}))
        << "knock-out rule " << int{r.knockout};
  }
}

TEST(FighterLookups, StatusElevenTurnsTowardTheNamedFighter) {
  struct Row {
    const char* what;
    uint8_t table;
    int32_t index;
    std::string payload;
    uint8_t facing;
    bool report;
  };
  // Player 1 stands left of the own fighter; NPC 1 below NPC 0.
  const std::string toPlayer1 = std::string(5, '\0') + Le32(5001);
  // The man id sits at offset 5, so 8 bytes cut it one byte short. Own rows start at facing 4 and
  // a turn to the left gives 2; with no target found the facing stays 4, yet it is still reported.
  const std::vector<Row> rows = {
      {"named player", 0, 0, toPlayer1, 2, true},
      {"absent man id", 0, 0, std::string(5, '\0') + Le32(777), 4, true},
      {"payload cut short", 0, 0, toPlayer1.substr(0, 8), 4, true},
      {"another player", 0, 2, toPlayer1, 2, false},
      {"NPC toward NPC", 1, 0, std::string(5, '\0') + Le32(100100009), 4, false},
  };
  for (const Row& r : rows) {
    LookupWorld s;
    Human& own = s.f->PlayerTable[0];
    own.DrawX = 300;
    own.Facing = 4;
    s.Player(1, 5001, 1).DrawX = 100;
    s.Player(2, 5002, 1).DrawX = 500;
    s.Npc(0, 100000009, 2).DrawY = 100;
    s.Npc(1, 100100009, 2).DrawY = 300;
    s.f->FaceFighterFromMessage(r.table, 11, r.index, r.payload);
    // A turn made here would show in the absent-id and cut-short rows, where the facing must still
    // be 4 and one report sent.
    s.f->FaceFighterFromMessage(r.table, 12, r.index, toPlayer1);  // other codes: nothing
    const Human& h = (r.table == 0 ? s.f->PlayerTable : s.f->NpcTable)[static_cast<size_t>(r.index)];
    EXPECT_EQ(h.Facing, r.facing) << r.what;
    const std::vector<std::string> sent = s.w.Take();
    if (r.report)
      EXPECT_EQ(sent, std::vector<std::string>{"\xE7" + Le32(kOwnId) + std::string(1, static_cast<char>(h.Facing))})
          << r.what;
    else
      EXPECT_TRUE(sent.empty()) << r.what;
  }
}

TEST(FighterLookups, ACaughtHorseRunsForTheFirstNearestExit) {
  LookupWorld s;
  TQM_Fight& f = *s.f;
  f.GridMax = 20;
  for (int32_t r = 0; r <= 20; ++r)
    for (int32_t c = 0; c <= 20; ++c) f.Grid(r, c).Usable = 1;
  f.Grid(7, 10).ExitMark = 1;   // 3 away, met first
  f.Grid(10, 13).ExitMark = 1;  // 3 away too
  // Only 2 columns from the horse at (10, 10), so it would win over both exits at distance 3 if
  // Usable were ignored.
  f.Grid(10, 12).ExitMark = 1;
  f.Grid(10, 12).Usable = 0;  // closer but not usable
  Human& horse = s.Npc(0, 100040117, 2);
  horse.Row = horse.Col = 10;
  f.HandleHorseCapture(13, 0);
  EXPECT_EQ(horse.Fleeing, 1);
  EXPECT_EQ(horse.FleeRow, 7);
  EXPECT_EQ(horse.FleeCol, 10);
  // Code 14 only adds the notice. The list compared next covers both calls, so it also shows that
  // code 13 wrote none.
  f.HandleHorseCapture(14, 0);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{GBK("拥有马的数量己达上限,无法再捕捉")});
  // Its type is 20001, against 40117 for the horse above.
  Human& other = s.Npc(1, 100120001, 2);
  f.HandleHorseCapture(13, 1);
  EXPECT_EQ(other.Fleeing, 0) << "only horses";
}

TEST(FighterLookups, TheRingKeepsTheLast31Falls) {
  LookupWorld s;
  Human& npc = s.Npc(0, 100000001, 2);
  npc.Dead = 1;
  // With 31 slots, fall k goes to slot k % 31. The last one, k = 31, has row 32 and column 33 and
  // lands in slot 0, leaving the next slot at 1.
  for (int32_t k = 0; k < 32; ++k) {
    npc.Row = static_cast<uint8_t>(k + 1);
    npc.Col = static_cast<uint8_t>(k + 2);
    s.f->RecordRecentCell(2, 0);
  }
  EXPECT_EQ(s.f->RecentDeathCells[0].Row, 32) << "the 32nd fall overwrites slot 0";
  EXPECT_EQ(s.f->RecentDeathCells[0].Col, 33);
  EXPECT_EQ(s.f->RecentDeathCells[30].Row, 31);
  EXPECT_EQ(s.f->RecentDeathNext, 1);
  s.f->PlayerTable[0].Row = 9;
  s.f->RecordRecentCell(1, 0);  // not dead
  s.f->RecordRecentCell(3, 0);  // no such table
  EXPECT_EQ(s.f->RecentDeathNext, 1);
}

TEST(FighterLookups, TheScenarioPlaceNameLastsAsLongAsTheBattle) {
  struct Row {
    uint8_t kind;
    int32_t map;
    bool replaced;
  };
  for (const Row& r :
       std::vector<Row>{{14, 645500, true}, {14, 819100, true}, {14, 645501, false}, {13, 645500, false}}) {
    LookupWorld s(r.kind);
    s.f->MapId = r.map;
    s.w.controlBar.SetMapName(GBK("洛阳"));
    s.f->ShowFixedPlaceName();
    // The old name must be saved on the first call only; saving again here would store the emptied
    // name and lose the real one.
    s.f->ShowFixedPlaceName();  // a second roster
    EXPECT_EQ(s.w.controlBar.FMapName, r.replaced ? std::string() : GBK("洛阳")) << r.map;
    // Ends the battle by hand while the world still stands, so the restored name can be read. The
    // destructor then has nothing left to free in f.
    QMFight = nullptr;
    s.f.reset();
    EXPECT_EQ(s.w.controlBar.FMapName, GBK("洛阳")) << "restored after the battle, map " << r.map;
  }
}

TEST(BattleReports, CellMarkListsStayCompact) {
  LookupWorld s;
  TQM_Fight& f = *s.f;
  f.SetCellMark(3, 4, 2, 7, 0);
  f.SetCellMark(5, 6, 2, 0x1FFFF, 0);  // the value is a 16-bit word
  // Removing (3, 4) from entry 0 moves (5, 6) down from entry 1, which is why it is found at 0
  // below.
  f.SetCellMark(3, 4, 2, 0, 1);
  f.SetCellMark(9, 9, 2, 0, 1);  // not in the list
  EXPECT_EQ(f.CellMarkCounts[1], 1);
  // FindCellMark takes the kind first, whereas SetCellMark takes it third. Kinds 1 to 3 use lists
  // 0 to 2, so 0 and 4 are ignored.
  EXPECT_EQ(f.FindCellMark(2, 5, 6), 0);
  EXPECT_EQ(f.CellMarkList2[0].Value, 0xFFFF);
  EXPECT_EQ(f.CellMarkList2[1].Present, 0) << "the freed entry is cleared";
  EXPECT_EQ(f.FindCellMark(4, 5, 6), -1);
  f.SetCellMark(1, 1, 4, 1, 0);
  f.SetCellMark(1, 1, 0, 1, 0);
  EXPECT_EQ(f.CellMarkCounts, (std::array<int32_t, 3>{0, 1, 0}));
  // Marks 0 to 99 fill the list; the one on row 100 is refused.
  for (int32_t k = 0; k < 101; ++k) f.SetCellMark(k, 1, 3, k, 0);
  EXPECT_EQ(f.CellMarkCounts[2], 100) << "a full list takes no more";
  EXPECT_EQ(f.FindCellMark(3, 100, 1), -1);
  EXPECT_EQ(f.FindCellMark(3, 99, 1), 99);
}

TEST(BattleReports, SmallRules) {
  LookupWorld s;
  TQM_Fight& f = *s.f;
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  struct Mode {
    uint8_t mode;
    const char* label;
  };
  for (const Mode& m : std::vector<Mode>{{1, "服务(L)"}, {2, "全体(L)"}, {0, "和平(L)"}, {3, "和平(L)"}}) {
    panel.FBattleModeChoice = m.mode;
    f.SetModeLabel();
    EXPECT_EQ(f.CommandBar[34].Name, platform::Utf8ToGbk(m.label)) << int{m.mode};
  }
  // The panel is a local, so the global must let go of it before the test ends.
  vr_CommandForm = nullptr;

  // The item alone is not enough; RobberMark has to be set as well.
  s.w.role.AddBagItem(51323, 0, 0, 0);
  EXPECT_FALSE(f.CarriesRobbedGoods()) << "not the robber";
  f.RobberMark = 1;
  EXPECT_TRUE(f.CarriesRobbedGoods());

  struct Visible {
    uint8_t dead, untargetable, mark;
    int32_t type;
    bool shown;
  };
  // Mark 1 shows the own character but hides type 5001, unless that fighter is untargetable. Mark
  // 2 shows 5001 too, and the dead are hidden.
  for (const Visible& v : std::vector<Visible>{{1, 0, 0, kOwnId, false},
                                               {0, 0, 1, kOwnId, true},
                                               {0, 0, 1, 5001, false},
                                               {0, 1, 1, 5001, true},
                                               {0, 0, 2, 5001, true}}) {
    // Written straight into the merged table; a rebuild here would overwrite these values.
    Human& h = f.MergedTable[3];
    h.Dead = v.dead;
    h.Untargetable = v.untargetable;
    h.ServerMark = v.mark;
    h.TypeId = v.type;
    EXPECT_EQ(f.IsOwnSideVisible(3), v.shown) << int{v.dead} << int{v.untargetable} << int{v.mark} << v.type;
  }

  struct Training {
    uint8_t kind;
    int32_t map;
    bool training;
  };
  // Either the kind (5 or 15) or the map (9602 or 9603) is enough: kind 12 counts on 9602 but not
  // on 9604.
  for (const Training& t : std::vector<Training>{
           {5, 1, true}, {15, 1, true}, {12, 9602, true}, {1, 9603, true}, {12, 9604, false}, {7, 1, false}}) {
    f.BattleKind = t.kind;
    f.MapId = t.map;
    EXPECT_EQ(f.IsTrainingBattle(), t.training) << int{t.kind} << " " << t.map;
  }
}

TEST(BattleReports, TheNpcRosterReport) {
  LookupWorld s;
  Human& a = s.Npc(0, 100001234, 2);
  a.MoveDestRow = 7;
  a.MoveDestCol = 8;
  a.NameSource = 0x0102;
  s.Npc(2, 100200009, 3).NameSource = 5;
  s.f->ReportNpcRoster(218, 0);
  const std::vector<std::string> sent = s.w.Take();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& r = sent[0];
  // Code, four-byte sum, count and its check byte, then 10 bytes per NPC: id, camp, target row and
  // column, check byte, and NameSource low byte first. Slot 1 is empty and takes no record.
  ASSERT_EQ(r.size(), 1u + 4 + 2 + 2 * 10);
  EXPECT_EQ(static_cast<uint8_t>(r[0]), 218);
  const std::string body = r.substr(5);
  // The sum covers everything after itself, check bytes included.
  uint32_t sum = 0;
  for (char b : body) sum += static_cast<uint8_t>(b);
  EXPECT_EQ(r.substr(1, 4), Le32(static_cast<int32_t>(sum)));
  EXPECT_EQ(body[0], 2) << "two present NPCs";
  EXPECT_EQ(static_cast<uint8_t>(body[1]), protocol::RequestCheckByte(vdtest::Bytes({218, 2})));
  const std::string rec1 = Le32(100001234) + vdtest::Bytes({2, 7, 8});
  EXPECT_EQ(body.substr(2, 10),
            rec1 + std::string(1, static_cast<char>(protocol::RequestCheckByte(rec1))) + vdtest::Bytes({2, 1}));
  EXPECT_EQ(body.substr(12, 4), Le32(100200009));
  EXPECT_EQ(body.substr(20, 2), vdtest::Bytes({5, 0}));
  s.f->ReportNpcRoster(218, 7);
  const std::string reduced = s.w.Take().at(0);
  // Byte 6 is the count's check byte, after the code, the sum and the count. A divisor of 0 left
  // it unreduced above.
  EXPECT_LT(static_cast<uint8_t>(reduced[6]), 7) << "the divisor reduces the check bytes";
}

TEST(BattleReports, MinimapStrikeRegions) {
  struct Row {
    int32_t x, y, region;
  };
  // The last two points share x and differ by one in y, which pins the edge between regions 1 and
  // 0.
  for (const Row& r : std::vector<Row>{{40, 0, 1}, {10, 5, 23}, {30, 13, 23}, {31, 14, 22}, {0, 190, 1}, {0, 191, 0}}) {
    LookupWorld s(19);
    Human& own = s.f->PlayerTable[0];
    own.ActionId = 408901;
    own.Row = 70;
    own.Col = 300 - 256;
    vd::Rng().Seed(99);
    // A second generator with the same seed predicts the draw, provided the strike makes it first.
    // In region 23 the byte is 92 minus the draw; in region 0 it can go negative and is masked to
    // a byte.
    vd::Random same(99);
    const int32_t expectedByte = 4 * r.region - static_cast<int32_t>(same.Next(4));
    s.f->SendMinimapStrike(r.x, r.y);
    // F9 0F is 4089, the action id 408901 without its last two digits. The own cell (70, 44)
    // follows twice as 16-bit words.
    const std::string strike =
        vdtest::Bytes({209, 7}) + Le32(kOwnId) + vdtest::Bytes({0xF9, 0x0F, 70, 0, 44, 0, 70, 0, 44, 0});
    EXPECT_EQ(s.w.Take(), (std::vector<std::string>{strike, vdtest::Bytes({209, 14, expectedByte & 0xFF})}))
        << r.x << ", " << r.y;
  }
  LookupWorld other(1);
  other.f->SendMinimapStrike(40, 0);
  EXPECT_TRUE(other.w.Take().empty()) << "only battle kind 19";
}

}  // namespace fighter_lookups_test

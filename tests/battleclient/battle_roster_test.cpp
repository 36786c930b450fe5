// The fighter tables kept by the server's battle messages: the roster and
// the joining fighters, placement, facings and leaving, the turn grant and
// the cell marks, the moves; and the movement and position requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "world/people/man.h"

namespace battle_roster_test {

using vdtest::BattleRosterWorld;
using vdtest::Bytes;
using vdtest::RosterRecord;

constexpr int32_t kOwn = BattleRosterWorld::kOwnId;

// Packs slot and type into one id: slot 3 of type 41000 gives 100,341,000. The type must stay
// below 100,000, or it would carry over into the slot.
int32_t NpcId(int32_t Slot, int32_t Type) {
  return 100'000'000 + Slot * 100'000 + Type;
}

class BattleRoster : public ::testing::Test {
 protected:
  // The order of the men matters: 6001 is added first and lands in man slot 0, and the roster test
  // expects that slot's name for a player the man table does not know.
  BattleRoster() {
    w.AddPlayerMan({.id = 6001, .name = GBK("张三"), .prefix = "AB", .figure = 7, .face = 9, .maxLife = 800});
    w.AddPlayerMan({.id = 6002, .name = GBK("李四"), .figure = 4, .face = 2, .maxLife = 300, .org = 77});
    w.AddFighterNpc({.type = 41000, .name = GBK("野狼"), .figure = 12, .face = 13, .maxLife = 900, .shape = 31});
    w.AddFighterNpc({.type = 38179, .name = GBK("伙伴"), .maxLife = 50});
  }
  void Send(uint8_t Code, const std::string& Payload) { HandleBattleMessage(Code, Payload); }
  // Reads the footprint count of one camp at a cell. The tests expect 99 where a body stands and 0
  // where none does.
  int32_t Presence(int32_t Row, int32_t Col, uint8_t Camp) const {
    return QMFight->CellRecord(Row, Col).CampPresence[Camp];
  }
  // The drawn point of a fighter standing on (Row, Col).
  static std::pair<int32_t, int32_t> CellPoint(const TQM_Fight& F, int32_t Row, int32_t Col) {
    // The result depends on the view offset at the moment of the call, so it can be compared with
    // a fighter's draw point as long as the view has not moved since he was placed.
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    return {c.ScreenX - 81 - F.ViewX, c.ScreenY - 91 - F.ViewY};
  }

  BattleRosterWorld w;
};

TEST_F(BattleRoster, TheRosterFillsThePlayerAndNpcTables) {
  TQM_Fight& f = w.Enter(4);
  // The custom name belongs to slot 3, the slot packed into the NPC's id in the records below.
  f.NpcCustomName[3] = GBK("头狼");
  f.PlayerTable[1].Present = 1;  // taken: the next player goes to entry 2
  f.PlayerTable[1].ManId = 7777;
  // The own record comes second on purpose: entry 0 belongs to the own fighter wherever his record
  // stands. With entry 1 taken, the players 6001, 6002 and 9999 go to entries 2, 3 and 4 in the
  // order of their records.
  const std::vector<RosterRecord> records = {
      {.id = 6001, .camp = 2, .row = 5, .col = 6, .facing = 3, .life = 900, .mapNpc = 4, .states = 0x0010},
      {.id = kOwn, .camp = 1, .row = 8, .col = 9, .facing = 5, .life = 1200, .ownerId = 33},
      {.id = NpcId(3, 41000), .camp = 2, .row = 10, .col = 11, .facing = 1, .life = 500},
      {.id = 6002, .camp = 2, .row = 12, .col = 13, .life = 100, .maxLifeFlag = 1, .maxLife = 2500},
      {.id = 9999, .camp = 2, .row = 14, .col = 15, .life = 70},
  };
  Send(220, vdtest::RosterPayload(records));

  const Human& own = f.PlayerTable[0];
  EXPECT_EQ(own.ManId, kOwn);
  EXPECT_EQ(own.Life, 1200);
  EXPECT_EQ(own.OwnerId, 33);
  EXPECT_EQ(std::make_pair(own.Row, own.Col), std::make_pair(uint8_t{8}, uint8_t{9}));
  EXPECT_LT(own.ListOrder, 250);
  EXPECT_EQ(Presence(8, 9, 1), 0) << "the own fighter brings no footprint";

  const Human& p = f.PlayerTable[2];
  EXPECT_EQ(p.ManId, 6001);
  EXPECT_EQ(p.TypeId, 6001);
  EXPECT_EQ(p.ListOrder, 0);
  EXPECT_EQ(p.Name, GBK("张三"));
  EXPECT_EQ(p.Figure, 7);
  EXPECT_EQ(p.Face, 9);
  // The man table gives 6001 a maximum of 800, below the 900 life of the record. The maximum is
  // raised so that life never exceeds it.
  EXPECT_EQ(p.MaxLife, 900) << "the man's ceiling raised to the life";
  EXPECT_EQ(p.NameSource, 4);
  // State bit 0x0010 sets state 1 and leaves state 2, whose bit is 0x0080, at zero.
  EXPECT_EQ(p.StatusCounters[1], 1);
  EXPECT_EQ(p.StatusCounters[2], 0);
  EXPECT_EQ(std::make_pair(p.DrawX, p.DrawY), CellPoint(f, 5, 6));
  EXPECT_EQ(Presence(5, 6, 2), 99);

  EXPECT_EQ(f.PlayerTable[3].ManId, 6002);
  // With the flag set, the record's 2500 takes precedence over the 300 from the man table.
  EXPECT_EQ(f.PlayerTable[3].MaxLife, 2500) << "the record's max-life pair";
  EXPECT_EQ(f.PlayerTable[4].ManId, 9999);
  // The record carries a life of 70, which is dropped because no man with id 9999 is known.
  EXPECT_EQ(f.PlayerTable[4].Life, 0) << "a man the table does not hold enters lifeless";
  EXPECT_EQ(f.PlayerTable[4].Name, w.men.ManAt(0)->GetName()) << "man slot 0's name";
  EXPECT_EQ(f.PlayerTable[4].Name, GBK("张三"));

  const Human& n = f.NpcTable[3];
  EXPECT_EQ(n.Present, 1);
  EXPECT_EQ(n.TypeId, 41000);
  EXPECT_EQ(n.Figure, 12);
  EXPECT_EQ(n.Face, 13);
  EXPECT_EQ(n.MaxLife, 900);
  EXPECT_EQ(n.ShapeByte, 31);
  // The shape byte 31 splits into its decimal digits, code 3 and units 1.
  EXPECT_EQ(n.ShapeCode, 3);
  EXPECT_EQ(n.ShapeUnits, 1);
  EXPECT_EQ(n.Name, GBK("头狼")) << "the custom name replaces the record's";
  EXPECT_EQ(Presence(10, 11, 2), 99);
  // The anchor (10, 11) is the body's far corner, so it covers rows 8 to 10 and columns 9 to 11.
  // The own fighter's cell (8, 9) lies inside it, which is why the two checks of that cell name
  // different camps.
  EXPECT_EQ(Presence(8, 9, 2), 99) << "shape 3: a body of three rows and columns up to its anchor";

  EXPECT_EQ(w.qm.FRefreshPending, 1);
  EXPECT_EQ(f.FightersMoved, 1);
  EXPECT_EQ(f.FightersChanged, 1);
  EXPECT_EQ(f.EndCheckOnArrival, 1);
  EXPECT_EQ(f.PlayerCount, 5);
  // The count runs up to the highest slot in use, not over the fighters present: a single NPC in
  // slot 3 gives 4. Together with the five player entries that makes 9 merged entries.
  EXPECT_EQ(f.NpcCount, 4);
  EXPECT_EQ(f.MergedCount, 9);
  EXPECT_EQ(f.TopCamp, 2);
}

TEST_F(BattleRoster, RosterRecordForms) {
  struct Row {
    const char* what;
    std::string payload;
    int32_t entry1Id;
    uint8_t offField;
    int32_t maxLife;
    bool refresh;
  };
  // A record that every form accepts; the variants below change one field each, so a different
  // result can be put down to that field.
  const RosterRecord plain{.id = 6002,
                           .camp = 2,
                           .row = 3,
                           .col = 4,
                           .life = 100,
                           .states = 0x0100,
                           .offField = 0,
                           .ownerId = 0,
                           .maxLifeFlag = 1,
                           .maxLife = 4000};
  RosterRecord waiting = plain;
  waiting.offField = 2;
  // The grid has rows 0 to 40, so 41 is the first row outside it.
  RosterRecord pastTheGrid = plain;
  pastTheGrid.row = 41;
  const Row rows[] = {
      {"26-byte records", vdtest::RosterPayload({plain}), 6002, 0, 4000, true},
      {"20-byte records: one state byte, no max-life pair", vdtest::RosterPayload({plain}, true), 6002, 0, 300, true},
      {"off the field: no cell", vdtest::RosterPayload({waiting}), 6002, 2, 4000, true},
      {"a count of 0 ends the message", Bytes({0, 0, 1, 2, 3}), 0, 0, 0, false},
      {"a cell past the grid ends the message", vdtest::RosterPayload({pastTheGrid}), 0, 0, 0, false},
      {"a cut record changes nothing", vdtest::RosterPayload({plain}).substr(0, 8), 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Every row gets a battle of its own, and the refresh flag is cleared after the start, so what
    // is checked comes from the one message sent.
    TQM_Fight& f = w.Enter(4);
    w.qm.FRefreshPending = 0;
    Send(220, r.payload);
    const Human& h = f.PlayerTable[1];
    EXPECT_EQ(h.ManId, r.entry1Id);
    if (r.entry1Id != 0) {
      EXPECT_EQ(h.Untargetable, r.offField);
      // A fighter off the field keeps row 0 although his record names row 3.
      EXPECT_EQ(h.Row, r.offField == 0 ? 3 : 0);
      EXPECT_EQ(h.MaxLife, r.maxLife);
      // The payload size tells the two record forms apart. The short form has one byte for the
      // states, and 0x0100 does not fit into it, so state 6 stays clear.
      EXPECT_EQ(h.StatusCounters[6], r.payload.size() > 24 ? 1 : 0) << "state bit 0x0100 needs the wide field";
    }
    EXPECT_EQ(w.qm.FRefreshPending, r.refresh ? 1 : 0);
    w.qm.LeaveBattle();
  }
}

TEST_F(BattleRoster, ContestKindsAndCompanions) {
  struct Row {
    uint8_t kind;
    int32_t life, maxLife, innerForce;
    uint8_t role;
    uint16_t rank;
  };
  // Kind 11 replaces both life and maximum by those of the role. Kind 13 raises the maximum to the
  // sect's and keeps the record's 500 life. Kind 12 uses neither list and falls back to the man's
  // own maximum of 800.
  const Row rows[] = {
      {11, 20000, 20000, 1000, 30, 0},  // role 30's life
      {13, 500, 90000, 0, 22, 7},       // sect 22's life, the rank byte
      {12, 500, 800, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.kind));
    TQM_Fight& f = w.Enter(r.kind);
    // The contest lists as the contest messages leave them.
    w.scene.ContestPickSlots[2] = {6001, 30};
    w.stage.DispatchMessage(169, vdtest::RoleKindPayload(6001, 22, 0, 7));
    Send(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 2, .col = 2, .life = 500}}));
    const Human& h = f.PlayerTable[1];
    EXPECT_EQ(h.Life, r.life);
    EXPECT_EQ(h.MaxLife, r.maxLife);
    EXPECT_EQ(h.InnerForce, r.innerForce);
    EXPECT_EQ(h.HeroIndex, r.role);
    EXPECT_EQ(h.SectRank, r.rank);
    w.qm.LeaveBattle();
  }

  // The own companion stands for the own fighter; another player's
  // companion is hidden behind its player.
  TQM_Fight& f = w.Enter(4);
  // The own companion is known by its type: entry 0 points at slot 2, which holds type 38179. The
  // roster then brings the same type in slot 5 with the own id as owner.
  f.NpcTable[2].TypeId = 38179;
  f.PlayerTable[0].CompanionIndex = 2;
  Send(220, vdtest::RosterPayload({
                {.id = kOwn, .camp = 1, .row = 3, .col = 3, .life = 10},
                {.id = NpcId(5, 38179), .camp = 1, .row = 4, .col = 4, .life = 10, .ownerId = kOwn},
                {.id = NpcId(6, 38179), .camp = 2, .row = 5, .col = 5, .life = 10, .ownerId = 6001},
            }));
  EXPECT_EQ(f.PlayerTable[0].Untargetable, 1);
  EXPECT_EQ(f.NpcTable[5].Untargetable, 0);
  // OwnerIndex is the owner's player entry, not his id, so 0 means the own fighter.
  EXPECT_EQ(f.NpcTable[5].OwnerIndex, 0);
  EXPECT_EQ(f.NpcTable[6].Untargetable, 1);
}

// A player of the other camp whom the roster puts off the field is no target
// of the NPCs and keeps his camp standing no more: with him alone in it the
// other camp is wiped out and the battle won. A player who joins and waits
// to be placed is no target either, but his camp stands again.
TEST_F(BattleRoster, AFighterOffTheFieldIsNoTargetAndKeepsNoCampStanding) {
  platform::ScopedHeadlessHost host;
  w.AddFighterNpc({.type = 20001, .name = GBK("家丁"), .maxLife = 100});
  TQM_Fight& f = w.Enter(1);
  ASSERT_EQ(f.EndRule.CampWipe, 1) << "an ordinary battle is won by wiping the other camp out";
  Send(220, vdtest::RosterPayload({
                {.id = kOwn, .camp = 1, .row = 10, .col = 10, .life = 100},
                {.id = 6001, .camp = 2, .row = 12, .col = 12, .life = 100, .offField = 1},
                {.id = NpcId(0, 20001), .camp = 1, .row = 11, .col = 11, .life = 100},
            }));
  // Hands the NPCs to this client. The target choice below is tested under that condition.
  Send(235, std::string(1, '\x01'));
  ASSERT_EQ(f.DrivesNpcs, 1);
  // The choice works on the merged list and returns an index into it, so the list is rebuilt
  // before every call. A result of -1 means no target was found.
  const auto npcTarget = [&]() {
    f.RebuildFighterList();
    int32_t distance = 0;
    return f.ChooseNpcTarget(0, distance);
  };
  EXPECT_EQ(npcTarget(), -1) << "the player off the field is no target";
  int32_t c1 = 0, c2 = 0, cOwn = 0, cOther = 0;
  f.CountLivingByCamp(c1, c2, cOwn, cOther);
  // Camp 1 counts the own fighter and the NPC. Camp 2 counts nobody although 6001 is present with
  // 100 life, because he is off the field.
  EXPECT_EQ(std::make_pair(c1, c2), std::make_pair(2, 0));
  // Time is moved past 5000 ms before the step that is expected to end the battle.
  host->Advance(5001);
  f.RunStep();
  EXPECT_EQ(f.EndCode, 22) << "his camp is wiped out";

  Send(219, vdtest::WaitingPayload({{.id = 6002, .camp = 2, .life = 50}}));
  ASSERT_EQ(f.PlayerTable[2].Untargetable, 2);
  // The end code falls back to 0 with the message itself, before another step runs. The step below
  // then shows that it is not set again while the new player waits.
  EXPECT_EQ(f.EndCode, 0) << "a fighter of the other camp joined";
  EXPECT_EQ(npcTarget(), -1) << "nor is a player who waits to be placed";
  f.RunStep();
  EXPECT_EQ(f.EndCode, 0) << "the waiting player keeps his camp standing";
  // Placing the player at (13, 13) takes him out of the waiting state, and with that he becomes a
  // target.
  Send(227, vdtest::PayloadBuilder().Int(6002).Byte(13).Byte(13).Byte(0));
  const int32_t placed = npcTarget();
  ASSERT_GE(placed, 0) << "placed, he is a target";
  // The index belongs to the merged list built by the call just made; another rebuild could shift
  // it.
  EXPECT_EQ(f.MergedTable[static_cast<size_t>(placed)].ManId, 6002);
}

TEST_F(BattleRoster, JoiningPlayersAndCamps) {
  TQM_Fight& f = w.Enter(4);
  Send(219, vdtest::WaitingPayload(
                {{.id = 6002, .camp = 2, .life = 50, .states = 0x0080}, {.id = NpcId(1, 41000), .camp = 2, .life = 50}},
                true));
  const Human& waiting = f.PlayerTable[1];
  EXPECT_EQ(waiting.ManId, 6002);
  EXPECT_EQ(waiting.Untargetable, 2);
  EXPECT_EQ(waiting.OrgId, 77);
  EXPECT_EQ(waiting.MaxLife, 300);
  // State bit 0x0080 is state 2.
  EXPECT_EQ(waiting.StatusCounters[2], 1);
  EXPECT_EQ(f.NpcTable[1].Present, 0) << "219 brings players only";
  EXPECT_EQ(w.qm.FRefreshPending, 0);
  EXPECT_EQ(f.FightersMoved, 1);

  // 221: a player already present after a free entry gets a second entry;
  // an NPC joins off the grid with its record's values and map name.
  f.PlayerTable[2].Present = 1;
  f.PlayerTable[2].ManId = 6001;
  // Entry 1 is freed while 6001 still stands in entry 2. The message settles on the first entry
  // that will do, here the free one, before it gets to the entry that already holds the id.
  f.PlayerTable[1].Present = 0;
  Send(221, vdtest::CommonCampPayload(3, {{.id = 6001, .life = 40}, {.id = NpcId(4, 41000), .life = 60}}));
  EXPECT_EQ(f.PlayerTable[1].ManId, 6001);
  // The camp comes from the head of the message and applies to both records, which carry no camp
  // of their own.
  EXPECT_EQ(f.PlayerTable[1].Camp, 3);
  EXPECT_EQ(f.PlayerTable[1].Life, 40);
  EXPECT_EQ(f.NpcTable[4].Present, 1);
  EXPECT_EQ(f.NpcTable[4].Camp, 3);
  EXPECT_EQ(f.NpcTable[4].MaxLife, 900);
  EXPECT_EQ(f.NpcTable[4].Row, 0);
  EXPECT_EQ(f.TopCamp, 3);
  EXPECT_EQ(w.qm.FRefreshPending, 1);

  // A record length of 0 ends the message.
  w.qm.FRefreshPending = 0;
  // With a record length of 0 the reader would not move forward through the payload, so both
  // messages must stop before they handle any fighter. The refresh flag cleared above shows that
  // nothing was done.
  Send(221, Bytes({0, 2, 1, 2, 3}));
  Send(219, Bytes({0, 1, 2}));
  EXPECT_EQ(w.qm.FRefreshPending, 0);
}

// Once the own fighter has left, a player joining takes entry 0, the own
// fighter's, which takes no states from a record.
TEST_F(BattleRoster, AJoiningPlayerInTheOwnEntryTakesNoRecordStates) {
  TQM_Fight& f = w.Enter(4);
  // Without a byte after the id the own fighter leaves for good and entry 0 becomes free. With a 1
  // after the id he would stay as an onlooker, as the leaving test shows.
  Send(230, vdtest::PayloadBuilder().Int(kOwn));
  ASSERT_EQ(f.PlayerTable[0].Present, 0);
  // The bits 0x0090 are 0x0080 and 0x0010, the states 2 and 1, so both counters would be 1 if
  // entry 0 took them.
  Send(219, vdtest::WaitingPayload({{.id = 6001, .camp = 2, .life = 50, .states = 0x0090}}, true));
  const Human& joined = f.PlayerTable[0];
  EXPECT_EQ(joined.ManId, 6001);
  EXPECT_EQ(joined.Untargetable, 2);
  EXPECT_EQ(joined.StatusCounters[1], 0);
  EXPECT_EQ(joined.StatusCounters[2], 0);
  Send(219, vdtest::WaitingPayload({{.id = 6002, .camp = 2, .life = 50, .states = 0x0090}}, true));
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[1], 1) << "any other entry takes them";
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[2], 1);
}

TEST_F(BattleRoster, PlacementFacingsAndLeaving) {
  TQM_Fight& f = w.Enter(20);
  Send(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 2, .col = 2, .life = 10},
                                   {.id = NpcId(7, 41000), .camp = 2, .row = 20, .col = 20, .life = 10}}));
  // The player is made waiting and dead at once: the placement must end the waiting, yet leave out
  // the footprint because he is dead.
  f.PlayerTable[1].Untargetable = 2;
  f.PlayerTable[1].Dead = 1;
  Send(227, vdtest::PayloadBuilder().Int(6001).Byte(6).Byte(7).Byte(4));
  EXPECT_EQ(f.PlayerTable[1].Untargetable, 0);
  EXPECT_EQ(f.PlayerTable[1].Facing, 4);
  EXPECT_EQ(std::make_pair(f.PlayerTable[1].DrawX, f.PlayerTable[1].DrawY), CellPoint(f, 6, 7));
  EXPECT_EQ(Presence(2, 2, 2), 0);
  EXPECT_EQ(Presence(6, 7, 2), 0) << "a dead fighter is placed without a footprint";
  // Checked before the own fighter is placed, since his placement is what moves the view.
  EXPECT_EQ(f.ViewX, 0) << "another player's placement leaves the view";

  Send(227, vdtest::PayloadBuilder().Int(NpcId(7, 41000)).Byte(30).Byte(31).Byte(2));
  EXPECT_EQ(Presence(20, 20, 2), 0);
  // The NPC covers three rows and columns up to its anchor, so at (30, 31) its body begins at (28,
  // 29).
  EXPECT_EQ(Presence(28, 29, 2), 99);
  Send(227, vdtest::PayloadBuilder().Int(kOwn).Byte(1).Byte(1).Byte(0));
  EXPECT_EQ(f.ViewX, -1400);
  EXPECT_EQ(f.ScrollX1, 3508);
  EXPECT_THROW(CheckBattleCell(f, 41, 0), vd::RangeError);
  // The message must neither raise nor move anyone, although the cell check called directly just
  // above raises for the same row.
  Send(227, vdtest::PayloadBuilder().Int(6001).Byte(41).Byte(7).Byte(4));
  EXPECT_EQ(f.PlayerTable[1].Row, 6) << "a row past the grid ends the message";

  // 231: whole 5-byte records only.
  Send(231, vdtest::PayloadBuilder().Int(6001).Byte(6).Int(NpcId(7, 41000)).Byte(5).Byte(1).Byte(1));
  // The payload holds two whole records of id and facing; the two bytes left over are ignored.
  EXPECT_EQ(f.PlayerTable[1].Facing, 6);
  EXPECT_EQ(f.NpcTable[7].Facing, 5);

  // 230: an NPC leaves; the own fighter stays as onlooker, its record kept.
  Send(230, vdtest::PayloadBuilder().Int(NpcId(7, 41000)));
  EXPECT_EQ(f.NpcTable[7].Present, 0);
  EXPECT_EQ(Presence(28, 29, 2), 0);
  // A value to recognise in the copy kept of the own fighter, both here and after the next battle
  // has begun.
  f.PlayerTable[0].ServerMark = 2;
  // The 1 after the id keeps the own fighter in entry 0 as an onlooker without a camp. His record
  // is copied into FOwnFighterCopy before the same message without that byte removes him.
  Send(230, vdtest::PayloadBuilder().Int(kOwn).Byte(1));
  const Human& own = f.PlayerTable[0];
  EXPECT_EQ(own.Present, 1);
  EXPECT_EQ(own.Untargetable, 1);
  EXPECT_EQ(own.Camp, 0);
  EXPECT_EQ(f.ViewMode, 6);
  EXPECT_EQ(f.OwnLeft, 0);
  ASSERT_NE(w.qm.FOwnFighterCopy, nullptr);
  EXPECT_EQ(w.qm.FOwnFighterCopy->ServerMark, 2);
  Send(230, vdtest::PayloadBuilder().Int(kOwn));
  EXPECT_EQ(own.Present, 0);
  EXPECT_EQ(f.OwnLeft, 1) << "the battle view ends";

  // The next battle's roster takes the stealth over.
  w.qm.LeaveBattle();
  // From here on use next: f and own refer to the battle just left. The copy is held by qm and not
  // by the fight, which is how the mark of 2 gets into the new battle.
  TQM_Fight& next = w.Enter(4);
  Send(220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 1, .col = 1, .life = 10}}));
  EXPECT_EQ(next.PlayerTable[0].ServerMark, 2);
}

TEST_F(BattleRoster, TurnGrantAndCellMarks) {
  TQM_Fight& f = w.Enter(15);
  Human& own = f.PlayerTable[0];
  w.role.FTurnGrantBattle = 1;
  // The grant lowers the divisor from 9 to 1. RestoreTurnGrantSpeed is the call that puts a saved
  // divisor back later.
  own.SpeedDivisor = 9;
  own.PendingAction = 4;
  Send(198, "");
  EXPECT_EQ(own.TurnGranted, 1);
  EXPECT_EQ(own.SpeedDivisor, 1);
  EXPECT_EQ(own.PendingAction, 0) << "battle kind 15 lifts the hold";
  // With a foreign id in entry 0 the message must change nothing. The divisor is set to 0 first,
  // so a second grant would show as 1.
  own.ManId = 1;
  own.SpeedDivisor = 0;
  Send(198, "");
  EXPECT_EQ(own.SpeedDivisor, 0) << "not the own man: nothing";

  struct Row {
    std::string payload;
    int32_t list, count;
    std::vector<std::array<int32_t, 3>> entries;  // value, col, row from entry 0
  };
  // The payloads build on each other. Kind 1 adds one mark, with a value one higher for the
  // second. Kind 3 takes out the mark at row 32, column 35, closes the gap and appends row 7,
  // column 8, so the count stays 2. Kind 2 fills list 2 with a 4 x 4 block, column by column
  // within a row.
  const Row rows[] = {
      {Bytes({1, 32, 35}), 1, 1, {{0xA0AB, 35, 32}}},
      {Bytes({1, 35, 32}), 1, 2, {{0xA0AB, 35, 32}, {0xA0AC, 32, 35}}},
      {Bytes({3, 32, 35, 2, 7, 8, 1}), 1, 2, {{0xA0AC, 32, 35}, {0, 8, 7}}},
      {Bytes({2, 10, 20}), 2, 16, {{5, 20, 10}, {5, 21, 10}, {5, 22, 10}, {5, 23, 10}, {5, 20, 11}}},
  };
  for (const Row& r : rows) {
    Send(210, r.payload);
    // Lists are numbered from 1, their counts from 0.
    EXPECT_EQ(f.CellMarkCounts[static_cast<size_t>(r.list - 1)], r.count) << int(r.payload[0]);
    for (size_t i = 0; i < r.entries.size(); ++i) {
      const CellMark& m = f.CellMarkList(r.list)[i];
      EXPECT_EQ((std::array<int32_t, 3>{m.Value, m.Col, m.Row}), r.entries[i]) << int(r.payload[0]) << " entry " << i;
    }
  }
  // Seven more blocks of 16 would make 128 marks. Six blocks in all reach 96, the next one fills
  // the last 4 places, and the rest is dropped.
  for (int i = 0; i < 7; ++i) Send(210, Bytes({2, 40, 40}));
  EXPECT_EQ(f.CellMarkCounts[1], 100) << "adds past the last entry are dropped";

  // An old value in entry 2 shows that the list is emptied before it is filled. The payload holds
  // one whole integer, -7; the two bytes after it are too few for another entry.
  f.CellMarkList3[2].Value = 9;
  Send(210, vdtest::PayloadBuilder().Byte(4).Int(-7).Byte(1).Byte(2));
  EXPECT_EQ(f.CellMarkList3[0].Value, -7);
  EXPECT_EQ(f.CellMarkList3[1].Value, 0);
  EXPECT_EQ(f.CellMarkList3[2].Value, 0);

  f.PlayerTable[2].Present = 1;
  f.PlayerTable[2].ManId = 6001;
  f.PlayerTable[3].Present = 1;
  f.PlayerTable[3].ManId = 6001;
  // The merged count limits how far player entries are searched: 4 brings entries 2 and 3, which
  // hold the same id, into reach.
  f.MergedCount = 4;
  Send(210, vdtest::PayloadBuilder().Byte(5).Int(6001).Int(1234));
  EXPECT_EQ(f.PlayerTable[2].MaxLife, 1234);
  EXPECT_EQ(f.PlayerTable[3].MaxLife, 1234) << "every entry with the id";
}

TEST_F(BattleRoster, MovesOfPlayersAndNpcs) {
  TQM_Fight& f = w.Enter(4);
  Send(220, vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 5, .col = 5, .life = 10},
                                   {.id = NpcId(2, 41000), .camp = 2, .row = 20, .col = 20, .life = 10}}));
  Human& p = f.PlayerTable[1];
  // Readiness is set to 40 so that the same-cell move can be told from a real one, which resets it
  // to 0.
  p.Readiness = 40;
  p.StandDrawX = p.DrawX;
  p.StandDrawY = p.DrawY;
  struct Row {
    std::string payload;
    uint8_t row, col, readiness, style;
    int32_t span;
  };
  // The rows run in order from where the previous one left the fighter. The leap covers three
  // columns, 144 by 48 pixels, a distance of 151.8 that is rounded to 152. The later moves bring
  // no usable style, so style and span of the leap stay.
  const Row rows[] = {
      {vdtest::PayloadBuilder().Int(6001).Byte(5).Byte(5), 5, 5, 40, 0, 0},                   // same cell: ready kept
      {vdtest::PayloadBuilder().Int(6001).Byte(5).Byte(8).Byte(2), 5, 8, 0, 2, 152},          // hypot(144, 48)
      {vdtest::PayloadBuilder().Int(6001).Byte(6).Byte(8).Byte(1).Byte(1), 6, 8, 0, 2, 152},  // 8 bytes: no style
      {vdtest::PayloadBuilder().Int(kOwn).Byte(9).Byte(9), 6, 8, 0, 2, 152},                  // the own id moves nobody
  };
  for (const Row& r : rows) {
    Send(211, r.payload);
    EXPECT_EQ(std::make_pair(p.Row, p.Col), std::make_pair(r.row, r.col)) << r.payload.size();
    EXPECT_EQ(p.Readiness, r.readiness) << r.payload.size();
    EXPECT_EQ(p.FlightMode, r.style) << r.payload.size();
    EXPECT_EQ(p.FlightSpan, r.span) << r.payload.size();
    // Even the move onto the same cell counts as a pending action.
    EXPECT_EQ(p.PendingAction, 1);
    EXPECT_EQ(p.AtRest, 0);
  }
  EXPECT_EQ(std::make_pair(p.DestDrawX, p.DestDrawY), CellPoint(f, 6, 8));
  EXPECT_EQ(Presence(6, 8, 2), 99);
  EXPECT_EQ(Presence(5, 5, 2), 0);
  EXPECT_EQ(f.FightersMoved, 1);
  // The own id was sent with cell (9, 9), yet entry 0 stays where it was: the own fighter does not
  // follow message 211.
  EXPECT_EQ(f.PlayerTable[0].Row, 0);

  Send(212, vdtest::PayloadBuilder().Int(NpcId(2, 41000)).Byte(22).Byte(21).Byte(1));
  const Human& n = f.NpcTable[2];
  EXPECT_EQ(std::make_pair(n.Row, n.Col), std::make_pair(uint8_t{22}, uint8_t{21}));
  EXPECT_EQ(n.FlightMode, 1);
  // The old body around anchor (20, 20) began at (18, 18). At (22, 21) it begins at (20, 19),
  // which is the next cell checked.
  EXPECT_EQ(Presence(18, 18, 2), 0);
  EXPECT_EQ(Presence(20, 19, 2), 99) << "the NPC's body around its new anchor";
  EXPECT_EQ(f.NpcsMoved, 1);
  Send(212, vdtest::PayloadBuilder().Int(NpcId(3, 41000)).Byte(1).Byte(1));
  EXPECT_EQ(f.NpcTable[3].Row, 0) << "an empty slot";

  // A fighter standing in a formation takes its cells along.
  p.SpecialFormation = 412701;
  // Formation counts are kept per camp from index 0, so camp 1 is counted in place 0.
  p.Camp = 1;
  Send(211, vdtest::PayloadBuilder().Int(6001).Byte(10).Byte(10));
  EXPECT_EQ(f.CellRecord(10, 10).SpecialFormationCount[0], 1);
  EXPECT_EQ(f.CellRecord(12, 12).SpecialFormationCount[0], 1);
  Send(211, vdtest::PayloadBuilder().Int(6001).Byte(10).Byte(11));
  // The cells of the old position are taken back before the new ones are counted. Otherwise (10,
  // 10) would still hold 1 after the fighter has moved one column on.
  EXPECT_EQ(f.CellRecord(10, 10).SpecialFormationCount[0], 0);
  EXPECT_EQ(f.CellRecord(10, 11).SpecialFormationCount[0], 1);
}

TEST_F(BattleRoster, OwnFighterOnSupplyEscapeAndGoalCells) {
  struct Row {
    uint8_t kind;
    int32_t map;
    uint16_t sceneMap;
    uint8_t camp, row, col;
    bool ownCharacter;
    std::string request;
    std::string notice;
    uint16_t endCode;
  };
  // The cell alone is not enough. The third row repeats the first on another scene map and sends
  // nothing, and column 60 instead of 61 does nothing on map 9601. On the supply and escape cells
  // the own character sends a request, while a substitute raises a notice naming him.
  const Row rows[] = {
      {4, 0, 1750, 4, 70, 54, true, Bytes({0x31, 0x1C, 0x05}), "", 0},
      {4, 0, 1751, 1, 117, 113, false, "", GBK("甲传送至补给场"), 0},
      {4, 0, 1000, 4, 70, 54, true, "", "", 0},
      {13, 9601, 1000, 2, 27, 61, true, Bytes({0x9B, 0x1B}), "", 0},
      {13, 9601, 1000, 2, 27, 60, true, "", "", 0},
      {13, 9601, 1000, 1, 85, 70, false, "", GBK("甲逃离战场"), 0},
      {11, 0, 1000, 2, 9, 9, true, "", "", 11},
  };
  // The contest's war sets camp 2's goal cell (9, 9) in the other camp's record.
  constexpr uint16_t kGoalWar = 12;
  w.War(kGoalWar).Status.Params = {{4, 0, 0, 9, 9}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.kind) * 1000 + r.row);
    TQM_Fight& f = w.Enter(r.kind, r.map, r.kind == 11 ? kGoalWar : 0);
    // An extent of 16 * 120 gives a grid of 0 to 120 in both directions. The cells used here go up
    // to row 117 and would lie outside the usual grid of 40.
    f.AreaExtentY = 16 * 120;
    f.LayoutCells();
    w.scene.FMapId = r.sceneMap;
    Human& own = f.PlayerTable[0];
    own.Camp = r.camp;
    own.Row = r.row;
    own.Col = r.col;
    own.Name = GBK("甲");
    // A type that differs from the own id marks the fighter as someone else's character under the
    // own man's control.
    own.TypeId = r.ownCharacter ? kOwn : 1;
    // The contest message names the own man camp 2's guardian.
    w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(27).Int(kOwn).Byte(2).Bytes());
    // Notices are cleared after the battle start and the contest message, so the ones read below
    // come from the move.
    w.noteForm.FNotices.clear();
    // The id 777 belongs to no fighter in this battle. Any move message makes the client look at
    // the own fighter's cell, so this one is enough to trigger the check.
    Send(211, vdtest::PayloadBuilder().Int(777).Byte(1).Byte(1));
    const std::vector<std::string> sent = w.Take();
    if (r.request.empty()) {
      for (const std::string& s : sent) EXPECT_NE(s.substr(0, 1), "\x31");
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{r.request});
    }
    const std::vector<std::string> notices = w.Notices();
    EXPECT_EQ(notices, r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
    EXPECT_EQ(f.EndCode, r.endCode);
    w.qm.LeaveBattle();
  }
}

TEST_F(BattleRoster, MoveAndPositionRequestBytes) {
  TQM_Fight& f = w.Enter(4);
  Human& own = f.PlayerTable[0];
  own.Row = 3;
  own.Col = 4;
  own.Facing = 6;
  Human& n = f.NpcTable[5];
  n.ManId = NpcId(5, 41000);
  n.TypeId = 41000;
  n.Row = 7;
  n.Col = 8;
  n.Facing = 2;
  f.PlayerTable[0].TypeId = kOwn;
  // One tick value serves all rows. That holds because nothing in this test advances the clock.
  const uint32_t tick = platform::TickMs();
  using vdtest::P;
  struct Row {
    const char* what;
    std::function<void()> setup;
    uint8_t code, a;
    int32_t b;
    std::string sent;
  };
  // The setups pile up: a change made for one row stays in force for those after it until it is
  // undone, so rows cannot be reordered or dropped on their own.
  const Row rows[] = {
      {"walk", [] {}, 211, 9, 10, P().Byte(211).DWord(tick).Byte(9).Byte(10).Check().Build()},
      {"leap with art 1005",
       [&] {
         // Leaping needs both the command mode and the art in a slot; the request then ends with
         // the style byte 2.
         f.Command.CommandMode = 18;
         w.role.FArtSlots[7] = 1005;
       },
       211, 9, 10, P().Byte(211).DWord(tick).Byte(9).Byte(10).Check().Byte(2).Build()},
      {"confused: the own cell",
       [&] {
         // The target (9, 10) is passed in all the same, but a confused fighter sends his present
         // cell (3, 4).
         f.Command.CommandMode = 0;
         own.StatusCounters[10] = 1;
       },
       211, 9, 10, P().Byte(211).DWord(tick).Byte(3).Byte(4).Check().Build()},
      {"duel: nothing",
       [&] {
         own.StatusCounters[10] = 0;
         f.BattleKind = 6;
       },
       211, 9, 10, ""},
      {"NPC walk", [&] { f.BattleKind = 4; }, 212, 1, 5,
       P().Byte(212).DWord(static_cast<uint32_t>(n.ManId)).Byte(7).Byte(8).Check().DWord(tick).Build()},
      {"NPC leap", [&] { n.FlightMode = 2; }, 212, 1, 5,
       P().Byte(212).DWord(static_cast<uint32_t>(n.ManId)).Byte(7).Byte(8).Check().DWord(tick).Byte(2).Build()},
      {"own facing", [] {}, 231, 0, 0, P().Byte(231).DWord(kOwn).Byte(6).Build()},
      {"NPC facing", [] {}, 231, 1, 5, P().Byte(231).DWord(static_cast<uint32_t>(n.ManId)).Byte(2).Build()},
      {"facing of a = 2", [] {}, 231, 2, 5, ""},
      {"own position", [] {}, 227, 0, 0, P().Byte(227).DWord(kOwn).Byte(3).Byte(4).Byte(6).Check().Build()},
      {"position of a = 2", [] {}, 227, 2, 0, ""},
      {"own cell", [] {}, 228, 0, 0, Bytes({228, 3, 4})},
      {"own cell on the siege map",
       [&] {
         f.BattleKind = 12;
         f.MapId = 9602;
       },
       228, 0, 0, ""},
      {"arena NPC move", [&] { f.BattleKind = 19; }, 212, 1, 5,
       P().Byte(0xD1).Byte(9).DWord(static_cast<uint32_t>(n.ManId)).Word(7).Word(8).Byte(2).Build()},
      {"arena own move, turn granted",
       [&] {
         // The arena form sends the own fighter's stored cell (3, 4) and facing 6, not the target
         // passed in. Sending uses up the grant, and that is why the two rows after it send
         // nothing.
         w.role.FTurnGrantBattle = 1;
         own.TurnGranted = 1;
         own.FlightMode = 0;
         f.Command.CommandMode = 0;
       },
       211, 9, 10, P().Byte(0xD1).Byte(9).DWord(kOwn).Word(3).Word(4).Byte(6).Build()},
      {"arena own move, no grant", [] {}, 211, 9, 10, ""},
      {"turn-grant battle without the grant", [&] { f.BattleKind = 4; }, 211, 9, 10, ""},
  };
  for (const Row& r : rows) {
    r.setup();
    SendBattleRequest(r.code, r.a, r.b);
    // An empty string means that no request may go out, which is an empty list and not a list with
    // one empty entry.
    EXPECT_EQ(w.Take(), r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent}) << r.what;
  }
  EXPECT_EQ(own.TurnGranted, 0);
  EXPECT_THROW(SendBattleRequest(212, 1, 250), vd::RangeError);
}

TEST_F(BattleRoster, ARosterAndAMoveOverTheGateway) {
  vdtest::TestGateway gw;
  Tvr_Commute& c = w.stage.Commute();
  UpdateFrameTick();
  c.Connect(gw.Address(), gw.Port());
  ASSERT_TRUE(gw.Accept());
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(run([&] { return c.FGameConnected; }));
  gw.SendHandshake(Bytes({0x21, 0x43, 0x65, 0x07}));
  ASSERT_TRUE(run([&] { return !c.FHandshakePending; }));

  gw.SendMessage(209, vdtest::BattleStartPayload(4, 400, 0x0102));
  ASSERT_TRUE(run([&] { return QMFight != nullptr; }));
  TQM_Fight& f = *QMFight;
  // Message 209 leaves the grid at size 0. It is laid here, before the roster arrives, so that the
  // cells of the records and of the later moves lie on it.
  f.AreaExtentX = 1000;
  f.AreaExtentY = 16 * 40;
  f.LayoutCells();
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 3, .col = 4, .facing = 2, .life = 90},
                                             {.id = 6001, .camp = 2, .row = 6, .col = 6, .life = 80}}));
  // The wait is for entry 1, the second record. The own fighter's record stands before it in the
  // same message, so entry 0 can be checked right after.
  ASSERT_TRUE(run([&] { return f.PlayerTable[1].Present == 1; }));
  EXPECT_EQ(f.PlayerTable[0].Row, 3);
  EXPECT_EQ(f.PlayerTable[1].Name, GBK("张三"));
  gw.SendMessage(211, vdtest::PayloadBuilder().Int(6001).Byte(7).Byte(6));
  ASSERT_TRUE(run([&] { return f.PlayerTable[1].Row == 7; }));

  SendBattleRequest(211, 5, 4);
  // The tick is read directly after the request and before the client runs on, so it equals the
  // one the request carries.
  const uint32_t tick = platform::TickMs();
  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived())
      if (!r.Bytes().empty() && static_cast<uint8_t>(r.Bytes()[0]) == 211) got.push_back(r.Bytes());
    return !got.empty();
  }));
  EXPECT_EQ(got[0], vdtest::P().Byte(211).DWord(tick).Byte(5).Byte(4).Check().Build());
}

// The roster comes before the battle map: its cells are taken anywhere in the
// grid's room, but nothing builds a field or walks from a cell past the grid
// as it stands, and once the grid is laid every fighter stands on it.
TEST_F(BattleRoster, CellsPastTheGridAreNeverWalkedFrom) {
  const int32_t npc = NpcId(1, 41000);
  // Both fighters stand at column 100, which fits the byte of a record but lies beyond the grid
  // that is laid later.
  const std::string roster = vdtest::RosterPayload({{.id = 6001, .camp = 2, .row = 1, .col = 100, .life = 10},
                                                    {.id = npc, .camp = 2, .row = 1, .col = 100, .life = 10}});
  struct Row {
    const char* what;
    uint8_t code;
    std::string payload;
  };
  const Row rows[] = {
      {"an NPC move", 212, vdtest::PayloadBuilder().Int(npc).Byte(1).Byte(100)},
      {"a player move", 211, vdtest::PayloadBuilder().Int(6001).Byte(1).Byte(99)},
      {"a formation laid around the player", 236, vdtest::PayloadBuilder().Int(6001).Int(412701)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Message 209 alone: the map is not entered yet (GridMax 0).
    w.stage.DispatchMessage(209, vdtest::BattleStartPayload(4, 0, 0x1234));
    w.Take();
    TQM_Fight& f = *QMFight;
    // This is what the test rests on: with a grid size of 0 even column 99, the player's new cell,
    // lies outside.
    ASSERT_EQ(f.GridMax, 0);
    Send(220, roster);
    ASSERT_EQ(f.NpcTable[1].Col, 100) << "the roster's cell is kept until the grid is known";
    ASSERT_EQ(f.PlayerTable[1].Col, 100);
    Send(r.code, r.payload);
    // Nothing may have been started by any of the three messages: no move is pending and no
    // formation was laid, whichever of them was sent.
    EXPECT_EQ(f.NpcTable[1].PendingAction, 0);
    EXPECT_EQ(f.PlayerTable[1].PendingAction, 0);
    EXPECT_EQ(f.PlayerTable[1].LaidFormation, 0);
    // The grid of 41 x 41 cells is laid: both are held to its edge.
    f.AreaExtentX = 1000;
    f.AreaExtentY = 16 * 40;
    // The extent of 16 * 40 gives GridMax 40. Column 100 is cut back to 40, while row 1 already
    // lies inside and stays.
    f.SetupBattle();
    EXPECT_EQ(f.GridMax, 40);
    EXPECT_EQ(std::make_pair(f.NpcTable[1].Row, f.NpcTable[1].Col), std::make_pair(uint8_t{1}, uint8_t{40}));
    EXPECT_EQ(std::make_pair(f.PlayerTable[1].Row, f.PlayerTable[1].Col), std::make_pair(uint8_t{1}, uint8_t{40}));
    w.qm.LeaveBattle();
  }
}

}  // namespace battle_roster_test

// Formations: the patterns turned by the layer's facing, the laying with its
// room check, the members who complete a formation (request 232), the
// formation command (requests 231 and 236), the art of a fighter in
// formation and the special formations' cell counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/my_image.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_state_builder.h"
#include "support/checked_request.h"
#include "support/payload_builder.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace formations {

using Cells = std::set<std::pair<int32_t, int32_t>>;

std::string Le32(int32_t V) {
  return vdtest::PayloadBuilder().Int(V).Bytes();
}

std::string Facing231(int32_t Id, uint8_t Facing) {
  return "\xE7" + Le32(Id) + std::string(1, static_cast<char>(Facing));
}
// 0xEC is code 236. Code 0 stands for no formation: Laid236(0) is what the tests expect when a
// laid one is withdrawn.
std::string Laid236(int32_t Code) {
  return vdtest::CheckedRequest("\xEC" + Le32(Code));
}
// The trailing byte 1 tells a special formation from a laid one. It is added after CheckedRequest
// has done its work, so it must not move inside the call.
std::string Special236(int32_t Code) {
  return vdtest::CheckedRequest("\xEC" + Le32(Code)) + "\x01";
}

// A 9 x 9 battle (vdtest::BattleCommandWorld) whose own fighter knows
// formation 361101 (art 3611) and its position art 3601 for the bare hand.
struct FormationWorld : vdtest::BattleCommandWorld {
  // Facing 6 decides which cells 361101 covers: (4, 4), (5, 3) and (5, 5). The tests that place
  // team-mates count on it. Take drops what the set-up may have sent, so a test starts with an
  // empty queue.
  FormationWorld() {
    w.role.FArtSlots[10] = 3611;
    w.role.FArtSlots[11] = 3601;
    Own().Facing = 6;
    w.Take();
  }
  // A team-mate of the own camp in player slot Slot on (Row, Col), with a
  // man in the man table holding Weapon, put on as the man messages do
  // (equipment slot kind 6).
  Human& Mate(int32_t Slot, int32_t Row, int32_t Col, uint16_t Weapon = 0, int32_t SlotKind = 6) {
    // Slot 0 is the own fighter, so mates begin at slot 1 and their ids follow the slot: 5001,
    // 5002. The mate already carries the code and position arts of 361101, which a test of another
    // formation has to overwrite.
    Human& h = f->PlayerTable[static_cast<size_t>(Slot)];
    h.Present = 1;
    h.Camp = 1;
    h.ManId = 5000 + Slot;
    h.Row = static_cast<uint8_t>(Row);
    h.Col = static_cast<uint8_t>(Col);
    h.MemberFormation = 361101;
    h.FormationSlotArts[11] = 3601;
    h.FormationSlotArts[2] = 3602;
    f->PlayerCount = static_cast<uint8_t>(std::max<int32_t>(f->PlayerCount, Slot + 1));
    // The member check takes a team-mate's weapon from his man, not from the Human, so each mate
    // gets a man. Weapon 0 leaves the man's equipment untouched.
    Tvr_Man* man = w.men.ManAt(w.men.AddMan(h.ManId));
    if (Weapon != 0) man->SetEquipLook(SlotKind, Weapon, 0, 0);
    return h;
  }
  // The own fighter lays formation 361101 and two team-mates stand in it;
  // the requests this sends are taken off the queue.
  void LayWithTwoMates() {
    // The cells are marked first, then the mates are put on the two free ones. The check finds
    // three members of three and sends the 232 report, which Take removes.
    Own().LaidFormation = 361101;
    f->LayFormation(0);
    Mate(1, 5, 3);
    Mate(2, 5, 5);
    f->CheckFormationMembers();
    w.Take();
  }
  Cells Marked() const {
    Cells out;
    for (int32_t r = 0; r < 9; ++r)
      for (int32_t c = 0; c < 9; ++c)
        if (f->CellRecord(r, c).FormationMark != 0) out.insert({r, c});
    return out;
  }
};

TEST(FormationPattern, TurnedByTheFacing) {
  struct Row {
    uint8_t facing;
    Cells cells;
  };
  // Formation 101901 (pattern 1) laid on (4, 4).
  const std::vector<Row> rows = {
      {0, {{3, 3}, {5, 3}, {4, 4}}}, {1, {{3, 3}, {5, 3}, {4, 4}}}, {2, {{5, 3}, {5, 5}, {4, 4}}},
      {3, {{5, 3}, {5, 5}, {4, 4}}}, {4, {{3, 5}, {5, 5}, {4, 4}}}, {5, {{3, 5}, {5, 5}, {4, 4}}},
      {6, {{3, 3}, {3, 5}, {4, 4}}}, {7, {{3, 3}, {3, 5}, {4, 4}}}, {8, {}},
  };
  // Facings go in pairs, 0 with 1 up to 6 with 7, so eight facings share four patterns. Facing 8
  // is out of range and has to give an empty pattern.
  for (const Row& r : rows) {
    FormationWorld s;
    s.Own().LaidFormation = 101901;
    s.Own().Facing = r.facing;
    Cells pattern;
    for (int32_t i = 0; i < 9; ++i)
      for (int32_t j = 0; j < 9; ++j)
        if (s.f->FormationPatternAt(i, j, 0) != 0) pattern.insert({i, j});
    EXPECT_EQ(pattern, r.cells) << int(r.facing);
    if (r.facing > 7) continue;
    s.f->LayFormation(0);
    EXPECT_EQ(s.Marked(), r.cells) << int(r.facing);
    EXPECT_EQ(s.f->FormationLaid, 1);
    EXPECT_EQ(s.LastNotice(), GBK("布阵成功"));
    // A successful LayFormation sends nothing itself; requests 231 and 236 come with
    // RunFormationCommand.
    EXPECT_TRUE(s.w.Take().empty());
  }
  EXPECT_EQ(TQM_Fight::FormationSizeOf(111301), 7);
  EXPECT_EQ(TQM_Fight::FormationNumberOf(223301), 22);
  EXPECT_EQ(TQM_Fight::FormationSlotKindA(5), 10) << "no formation";
}

TEST(FormationPattern, NoRoomWithdrawsTheOwnFormation) {
  struct Row {
    const char* name;
    bool marked, rock;
  };
  // Either obstacle lies on (5, 5), one of the three cells of 361101 at facing 6. One blocked cell
  // is enough to refuse the whole formation.
  for (const Row& r : std::vector<Row>{{"a cell of another formation", true, false}, {"a rock", false, true}}) {
    FormationWorld s;
    Human& own = s.Own();
    own.LaidFormation = 361101;
    BattleCellRecord& cell = s.f->CellRecord(5, 5);
    if (r.marked) {
      cell.FormationMark = 1;
      cell.FormationCamp = 2;
    }
    if (r.rock) {
      s.f->Grid(5, 5).TerrainCost = 99;
      cell.TerrainType = 3;
    }
    s.f->LayFormation(0);
    // Failing to lay also takes back the fighter's own code, and the server hears of it as 236
    // with code 0.
    EXPECT_EQ(s.f->FormationBroken, 1) << r.name;
    EXPECT_EQ(own.LaidFormation, 0) << r.name;
    EXPECT_EQ(s.LastNotice(), GBK("空间不足,布阵失败")) << r.name;
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{Laid236(0)}) << r.name;
  }
}

TEST(FormationMembers, CompleteFormationsAndTheirReports) {
  struct Row {
    const char* name;
    uint16_t mateWeapon;
    int32_t slotKind;
    int32_t mateRow, mateCol;
    int32_t members;
  };
  // The own fighter lays 361101 facing 6: cells (4, 4), (5, 3) and (5, 5).
  const std::vector<Row> rows = {
      {"all bare-handed on the cells", 0, 6, 5, 5, 3},
      {"a sword does not fit the cell", vdtest::BattleCommandWorld::kSwordItem, 6, 5, 5, 2},
      {"an item of slot kind 1 is no weapon", vdtest::BattleCommandWorld::kSwordItem, 1, 5, 5, 3},
      {"two on one cell count for none", 0, 6, 5, 3, 1},
  };
  // The layer counts as a member, so 3 is complete. The sword that does not fit takes away one
  // mate and leaves 2. Two mates on (5, 3) cancel each other and leave the layer alone, 1, while
  // (5, 5) stays empty. A sword in slot kind 1 is not seen as a weapon, so that mate passes as
  // bare-handed.
  for (const Row& r : rows) {
    FormationWorld s;
    s.Own().LaidFormation = 361101;
    s.f->LayFormation(0);
    s.Mate(1, 5, 3);
    s.Mate(2, r.mateRow, r.mateCol, r.mateWeapon, r.slotKind);
    s.w.Take();
    s.f->CheckFormationMembers();
    EXPECT_EQ(s.Own().MemberFormation, 361101) << r.name;
    EXPECT_EQ(s.Own().FormationMembers, r.members) << r.name;
    const bool complete = r.members == 3;
    EXPECT_EQ(s.Own().InFormation, complete ? 1 : 0) << r.name;
    EXPECT_EQ(s.f->PlayerTable[1].InFormation, complete ? 1 : 0) << r.name;
    const std::vector<std::string> sent = s.w.Take();
    if (!complete) {
      EXPECT_TRUE(sent.empty()) << r.name;
      continue;
    }
    // The byte 1 after the code reports a complete formation. The ids of the two mates follow
    // behind the checked part, and the own fighter's id is not among them.
    EXPECT_EQ(sent, std::vector<std::string>{vdtest::CheckedRequest("\xE8\x01") + Le32(5001) + Le32(5002)}) << r.name;
    // The report goes out when the own InFormation changes, not on each check, so a second check
    // must be silent.
    s.f->CheckFormationMembers();
    EXPECT_TRUE(s.w.Take().empty()) << "no change, no report";
    s.f->PlayerTable[2].Row = 6;
    s.f->CheckFormationMembers();
    EXPECT_EQ(s.Own().InFormation, 0);
    // The length 2 is needed: built from the bare literal, the string would end at the zero byte.
    // A leave report carries no ids.
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{vdtest::CheckedRequest(std::string("\xE8\x00", 2))})
        << "the own fighter left it";
  }
}

// Formation 212301 wants a weapon of item kind 2 on each of its cells: a
// team-mate counts with the weapon his man holds (equipment slot kind 6, as
// the man messages put it on), not with an item of slot kind 1.
TEST(FormationMembers, TeamMatesCountWithTheWeaponTheirManHolds) {
  constexpr uint16_t kBladeItem = 13001;  // item kind 2
  for (const int32_t mateSlotKind : {6, 1}) {
    SCOPED_TRACE(mateSlotKind);
    FormationWorld s;
    s.Item(kBladeItem, 14, 2);
    s.w.role.FArtSlots[10] = 2123;
    s.w.role.FArtSlots[2] = 2102;
    s.w.role.FEquip[5].ItemId = kBladeItem;
    s.Own().LaidFormation = 212301;
    s.f->LayFormation(0);
    for (const auto& [slot, col] : {std::pair{1, 3}, std::pair{2, 5}}) {
      Human& mate = s.Mate(slot, 5, col, kBladeItem, mateSlotKind);
      // Mate sets up 361101, so the code and the position art are replaced to suit 212301.
      mate.MemberFormation = 212301;
      mate.FormationSlotArts[2] = 2102;
    }
    s.w.Take();
    s.f->CheckFormationMembers();
    const bool counted = mateSlotKind == 6;
    // With slot kind 1 the blade is not seen: the mates stand there bare-handed and do not fit,
    // and the layer alone is left, 1.
    EXPECT_EQ(s.Own().FormationMembers, counted ? 3 : 1);
    EXPECT_EQ(s.Own().InFormation, counted ? 1 : 0);
    EXPECT_EQ(s.w.Take(), counted
                              ? std::vector<std::string>{vdtest::CheckedRequest("\xE8\x01") + Le32(5001) + Le32(5002)}
                              : std::vector<std::string>{});
  }
}

// The formation picture (217) shows over the fighters of a complete
// formation while they stand on their cells: not over one who walks, and
// over nobody once a member has walked off and the formation is broken.
TEST(FormationMembers, TheFormationPictureShowsOverItsStandingMembers) {
  FormationWorld s;
  TQM_Fight& f = *s.f;
  s.qm.FPic217 = std::make_unique<TMyImage>(s.qm, "217", 1);
  vdtest::BattleDrawRecorder drawn;
  s.LayWithTwoMates();
  // The fighter pass of the fighter with the man id, as the frame draws it.
  const auto pictured = [&](int32_t ManId) {
    drawn.Notes.clear();
    s.qm.BuildDrawList();
    // The draw list holds objects as well as fighters. A ListId from 0 up to MergedCount - 1 is
    // taken as a merged fighter, and the man id then picks the wanted one.
    for (int32_t e = 0; e < f.ObjectCount + f.MergedCount; ++e) {
      const int32_t c = f.DrawList[static_cast<size_t>(e)].ListId;
      if (c >= 0 && c < f.MergedCount && f.MergedTable[static_cast<size_t>(c)].ManId == ManId) s.qm.DrawFighterEntry(e);
    }
    return !drawn.CellsOf("217").empty();
  };
  const auto move = [&](int32_t Id, uint8_t Row, uint8_t Col) {
    HandleBattleMessage(211, vdtest::PayloadBuilder().Int(Id).Byte(Row).Byte(Col));
  };
  f.RecountFighters();
  f.RunStep();  // the team-mates come to stand on their cells
  ASSERT_EQ(s.Own().InFormation, 1);
  for (const int32_t id : {4711, 5001, 5002}) EXPECT_TRUE(pictured(id)) << id;

  move(5001, 5, 3);        // a walk on the spot: still in formation, but walking
  f.RebuildFighterList();  // the step's first phase, before it walks him
  EXPECT_FALSE(pictured(5001)) << "a walking member";
  EXPECT_TRUE(pictured(4711));
  f.RunStep();
  EXPECT_TRUE(pictured(5001)) << "he stands on his cell again";

  move(5002, 6, 5);
  // The limit of 40 steps keeps the loop finite, and the assertion after it reports a fighter who
  // never arrived.
  for (int k = 0; k < 40 && f.PlayerTable[2].AtRest == 0; ++k) f.RunStep();
  ASSERT_EQ(f.PlayerTable[2].AtRest, 1);
  EXPECT_EQ(s.Own().InFormation, 0);
  // One lost member is enough: the picture also goes from the two who still stand on their cells.
  for (const int32_t id : {4711, 5001, 5002}) EXPECT_FALSE(pictured(id)) << "the formation is broken: " << id;
}

TEST(FormationMembers, TheLayersDeathLiftsTheFormationOfItsCamp) {
  FormationWorld s;
  s.LayWithTwoMates();
  ASSERT_EQ(s.Own().InFormation, 1);

  s.Own().Life = 0;
  s.f->CheckFighterDeath(0, 1);
  EXPECT_EQ(s.Own().LaidFormation, 0);
  for (int32_t i = 0; i <= 2; ++i) {
    EXPECT_EQ(s.f->PlayerTable[static_cast<size_t>(i)].MemberFormation, 0) << i;
    EXPECT_EQ(s.f->PlayerTable[static_cast<size_t>(i)].InFormation, 0) << i;
  }
  const std::vector<std::string> sent = s.w.Take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), vdtest::CheckedRequest(std::string("\xE8\x00", 2))), sent.end())
      << "the own camp hears that its formation is gone";
}

TEST(FormationCommand, LaysLiftsAndReplaces) {
  struct Row {
    const char* name;
    int32_t art;
    int32_t laid, special;
    std::vector<std::string> sent;
    int32_t laidAfter;
    bool endsTurn;
  };
  const int32_t own = vdtest::BattleCommandWorld::kOwnId;
  // The order of the requests is compared as well. The code is the art times 100 plus 1: 3611
  // gives 361101. Request 231 goes out before an old laid formation is lifted, but a special
  // formation is lifted before 231. Choosing the running special formation again is the one row
  // that lifts without laying anything, and it does not end the turn.
  const std::vector<Row> rows = {
      {"a formation", 3611, 0, 0, {Facing231(own, 6), Laid236(361101)}, 361101, true},
      {"another formation replaces the laid one",
       3611,
       101901,
       0,
       {Facing231(own, 6), Laid236(0), Laid236(361101)},
       361101,
       true},
      {"a special formation ends the laid one", 4127, 361101, 0, {Laid236(0), Special236(412701)}, 0, true},
      {"the same special formation is lifted", 4127, 0, 412701, {Special236(0)}, 0, false},
      {"another special formation replaces it", 4128, 0, 412701, {Special236(0), Special236(412801)}, 0, true},
      {"a formation ends the special one",
       3611,
       0,
       412701,
       {Special236(0), Facing231(own, 6), Laid236(361101)},
       361101,
       true},
  };
  for (const Row& r : rows) {
    FormationWorld s;
    s.Tick(16, r.art);
    s.Own().LaidFormation = r.laid;
    s.Own().SpecialFormation = r.special;
    s.f->RunFormationCommand();
    EXPECT_EQ(s.w.Take(), r.sent) << r.name;
    EXPECT_EQ(s.Own().LaidFormation, r.laidAfter) << r.name;
    EXPECT_EQ(s.Own().Readiness == 0, r.endsTurn) << r.name;
  }
}

TEST(FormationCommand, TheOwnMoveAndTheServerLiftIt) {
  FormationWorld s;
  s.LayWithTwoMates();
  // Dissolving reports the lost membership with 232 and sends no 236. ReleaseOwnFormation further
  // down is the call that sends 236 with code 0.
  DissolveFormation(0);
  EXPECT_EQ(s.Marked(), Cells{}) << "the formation's cells are cleared";
  EXPECT_EQ(s.Own().InFormation, 0);
  EXPECT_EQ(s.f->PlayerTable[2].MemberFormation, 0);
  EXPECT_EQ(s.f->PlayerTable[2].InFormation, 0);
  EXPECT_EQ(s.Own().FormationSlotArts[11], 0) << "the layer's position art of the formation goes";
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{vdtest::CheckedRequest(std::string("\xE8\x00", 2))});

  // Laid again without a member check, so the own fighter is not in formation and the release has
  // no 232 to send beside its 236.
  s.Own().LaidFormation = 361101;
  s.f->LayFormation(0);
  s.w.Take();
  s.f->ReleaseOwnFormation();
  EXPECT_EQ(s.Own().LaidFormation, 0);
  EXPECT_EQ(s.Marked(), Cells{});
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Laid236(0)});
  s.f->ReleaseOwnFormation();
  EXPECT_TRUE(s.w.Take().empty());
}

TEST(FormationArt, MoveOneOfTheFormationsArt) {
  struct Row {
    const char* name;
    uint8_t inFormation;
    int32_t code, art;
    int32_t actionId, level;
  };
  const std::vector<Row> rows = {
      {"3800 in formation 230601", 1, 230601, 3800, 230601, 120},
      {"an art of the formation's number", 1, 230601, 2311, 230601, 120},
      {"another art still uses move 1", 1, 230601, 1201, 120101, 30},
      {"not in formation", 0, 230601, 3800, 7, 0},
  };
  // An art belongs to the formation when its first two digits match the code's: 2311 and 230601
  // both give 23. Art 3800 is accepted for 230601 too. The action is then the formation's own code
  // at the level of art 2306, here 120. Art 1201 keeps its own move 1, 120101, at its level 30.
  for (const Row& r : rows) {
    FormationWorld s;
    s.Learn(2306, 120);
    s.Learn(1201, 30);
    s.Own().InFormation = r.inFormation;
    s.Own().ActionId = 7;
    // The code is read from the cell the fighter stands on, not from LaidFormation, which this
    // test does not set.
    s.f->CellRecord(4, 4).FormationCode = r.code;
    s.f->ApplyFormationArt(r.art);
    EXPECT_EQ(s.Own().ActionId, r.actionId) << r.name;
    EXPECT_EQ(s.Own().ActionLevel, r.level) << r.name;
  }
}

TEST(SpecialFormation, CountersComeBackAndTheEdgeIsSkipped) {
  FormationWorld s;
  Human& own = s.Own();
  own.Col = 0;
  own.Row = 4;
  own.SpecialFormation = 413001;
  // Counter 3 is the one that 413001 raises. The whole field is summed, so a count that slipped
  // from column 0 into a neighbouring row would be noticed.
  s.f->AddSpecialFormation(0, 4);
  int32_t counted = 0;
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t c = 0; c < 9; ++c) counted += s.f->CellRecord(r, c).SpecialFormationCount[3];
  EXPECT_EQ(counted, 3) << "the two cells left of column 0 are no cells";
  EXPECT_EQ(s.f->CellRecord(5, 1).SpecialFormationCount[3], 0);
  EXPECT_EQ(s.f->CellRecord(3, 1).SpecialFormationCount[3], 1);
  // Clearing has to skip the same edge cells as adding did, or the sum would not return to 0.
  s.f->ClearSpecialFormation(0);
  EXPECT_EQ(own.SpecialFormation, 0);
  counted = 0;
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t c = 0; c < 9; ++c) counted += s.f->CellRecord(r, c).SpecialFormationCount[3];
  EXPECT_EQ(counted, 0);
}

}  // namespace formations

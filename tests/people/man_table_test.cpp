// The man table: slots and Top, lookups, the full table, the change of map
// and the re-created own man, the game-master speed and the war-god icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/own_player.h"
#include "support/own_value_messages.h"
#include "support/people_world.h"
#include "world/own/qe_pet.h"
#include "world/people/car.h"
#include "world/people/horse.h"

namespace {

// The tests cover how Tvr_ManManager assigns ids to slots and how it carries the own man over a
// change of map. A removed man leaves a hole that the next new id fills, and Top stays one above
// the highest slot in use, which bounds the lookups. Adding a man also links his player record and
// may set his speed and marks. For a map change, ClearForMapChange must run before RestoreMyRole:
// the first keeps what is needed of the own man and empties the table, the second rebuilds him in
// slot 0 from those values and from the own character's data.
struct SlotStep {
  char op;  // '+' AddMan, '-' RemoveMan
  int32_t id;
};

// Runs a script of adds and removals in order, so that a table with chosen holes can be written as
// one line. Any op other than '+' removes.
void RunSteps(Tvr_ManManager& men, const std::vector<SlotStep>& steps) {
  for (const SlotStep& s : steps) {
    if (s.op == '+')
      men.AddMan(s.id);
    else
      men.RemoveMan(s.id);
  }
}

TEST(ManTable, AddingAndRemovingKeepsSlotsAndTop) {
  struct Case {
    const char* what;
    std::vector<SlotStep> steps;
    int32_t lastAdd;  // the id added last, whose slot is checked
    int32_t slot;
    int32_t top;
    int32_t count;
  };
  // In the first case 5, 6 and 7 take slots 0, 1 and 2; removing 6 frees slot 1 and 8 moves in,
  // while Top stays 3. In the second, slot 0 is free, but 7 is already known and answers with its
  // own slot 2, so the count stays 2.
  const Case cases[] = {
      {"a new man fills the freed slot", {{'+', 5}, {'+', 6}, {'+', 7}, {'-', 6}}, 8, 1, 3, 3},
      {"a known id keeps its slot, not the free one", {{'+', 5}, {'+', 6}, {'+', 7}, {'-', 5}}, 7, 2, 3, 2},
      {"the first hole of two is filled", {{'+', 5}, {'+', 6}, {'+', 7}, {'+', 8}, {'-', 7}, {'-', 6}}, 9, 1, 4, 3},
      {"a full run of slots grows at Top", {{'+', 5}, {'+', 6}}, 7, 2, 3, 3},
  };
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    RunSteps(w.men, c.steps);
    EXPECT_EQ(w.men.AddMan(c.lastAdd), c.slot) << c.what;
    EXPECT_EQ(w.men.Top(), c.top) << c.what;
    EXPECT_EQ(w.men.ManCount(), c.count) << c.what;
    EXPECT_EQ(w.men.ManAt(c.slot)->FId, c.lastAdd) << c.what;
  }
}

TEST(ManTable, RemovingTheHighestManTrimsTopPastEveryHole) {
  vdtest::PeopleWorld w;
  // Men 5 to 8 hold slots 0 to 3, and the two removals leave holes at 1 and 2. When 8 leaves slot
  // 3, Top must drop past both holes to 1, just above man 5; stopping at 3 would leave empty slots
  // inside the range in use.
  RunSteps(w.men, {{'+', 5}, {'+', 6}, {'+', 7}, {'+', 8}, {'-', 6}, {'-', 7}});
  EXPECT_EQ(w.men.Top(), 4) << "a lower slot leaves Top";
  w.men.RemoveMan(8);
  EXPECT_EQ(w.men.Top(), 1);
  EXPECT_EQ(w.men.ManCount(), 1);
  w.men.RemoveMan(5);
  EXPECT_EQ(w.men.Top(), 0);
  EXPECT_EQ(w.men.ManCount(), 0);
  w.men.RemoveMan(42);  // not in the table
  EXPECT_EQ(w.men.ManCount(), 0);
}

TEST(ManTable, LookupsAnswerOnlyBelowTop) {
  vdtest::PeopleWorld w;
  RunSteps(w.men, {{'+', 5}, {'+', 6}, {'+', 5}});
  EXPECT_EQ(w.men.ManCount(), 2) << "an id is added once";
  EXPECT_EQ(w.men.IndexOfId(6), 1);
  EXPECT_EQ(w.men.IndexOfId(99), -1);
  EXPECT_EQ(w.men.ManAt(w.men.Top()), nullptr) << "slot Top exists but is not in use";
  EXPECT_EQ(w.men.ManAt(-1), nullptr);
  // A failed lookup answers -1, and ManAt accepts that with a null result, so the two calls can be
  // chained with a single null check at the end.
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(99)), nullptr);
  int32_t slot = -1;
  // FindSlot returns false when the id is already in the table and true when the slot is a place
  // for a new man. The slot is written in both cases; with no holes, the new place is Top, here 2.
  EXPECT_FALSE(w.men.FindSlot(6, slot));
  EXPECT_EQ(slot, 1);
  EXPECT_TRUE(w.men.FindSlot(7, slot));
  EXPECT_EQ(slot, 2);
}

TEST(ManTable, A2801stIdIsRefusedAndTheTableIsUnchanged) {
  vdtest::PeopleWorld w;
  for (int32_t id = 1; id <= Tvr_ManManager::kCapacity; ++id) w.men.AddMan(id);
  // Counted before the refused add, because AddMan must find the table full before it creates a
  // player record, or each refusal would leave a stray record behind.
  const int32_t players = w.players.Count();
  int32_t slot = -1;
  EXPECT_THROW(w.men.FindSlot(5000, slot), vd::RangeError);
  EXPECT_THROW(w.men.AddMan(5000), vd::RangeError);
  EXPECT_EQ(w.men.ManCount(), Tvr_ManManager::kCapacity);
  EXPECT_EQ(w.men.Top(), Tvr_ManManager::kCapacity);
  EXPECT_EQ(w.men.IndexOfId(5000), -1);
  EXPECT_EQ(w.players.Count(), players) << "no player record for the refused id";
  // The search for a known id comes before the check for room, so a full table still answers for
  // the men in it. Id 2800 was added last and holds the last slot, 2799.
  EXPECT_EQ(w.men.AddMan(2800), 2799) << "a man already in a full table is still found";
  w.men.RemoveMan(1);
  EXPECT_EQ(w.men.AddMan(1), 0) << "the freed slot (his player record is kept)";
}

TEST(ManTable, AnAddedManIsLinkedToHisPlayerRecord) {
  vdtest::PeopleWorld w;
  // The record exists before the man is added, so AddMan has to link it and not make a second one.
  // Id 78 has none and gets a new one, which makes two records in all.
  vdtest::AddKnownPlayer(w.players, 77, "Lin").FExpecting = 1;
  Tvr_Man* known = w.men.ManAt(w.men.AddMan(77));
  Tvr_Man* unknown = w.men.ManAt(w.men.AddMan(78));
  ASSERT_NE(known->FPlayer, nullptr);
  EXPECT_EQ(known->GetName(), "Lin");
  ASSERT_NE(unknown->FPlayer, nullptr);
  EXPECT_EQ(unknown->FPlayer->FId, 78);
  EXPECT_EQ(w.players.Count(), 2);
  EXPECT_EQ(known->FMarks & 4, 4) << "the expecting mark of a known player who expects";
  EXPECT_EQ(unknown->FMarks & 4, 0);
}

TEST(ManTable, GameMasterFiguresWalkFastOnlyWithTheFlag) {
  struct Case {
    int32_t id;
    uint8_t flag;
    int32_t speed;
  };
  const Case cases[] = {{1020, 1, 1000}, {1020, 0, 260}, {341, 1, 1000}, {1069, 1, 1000}, {1021, 1, 260}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    // The flag must arrive before the man is added, since the speed is chosen when he enters the
    // table. With the flag on, 1020, 341 and 1069 get 1000, while the neighbouring id 1021 keeps
    // the usual 260.
    vdtest::ReceiveGameMasterFlag(c.flag);
    EXPECT_EQ(w.men.ManAt(w.men.AddMan(c.id))->FSpeed, c.speed) << c.id << " flag " << int(c.flag);
  }
  // The flag is kept outside the PeopleWorld and would carry over into later tests.
  vdtest::ReceiveGameMasterFlag(0);
}

// Nothing names a war god: no man gets his status icon 7, not even id 0.
TEST(ManTable, WithoutAWarGodNoManGetsStatusIconSeven) {
  vdtest::PeopleWorld w;
  EXPECT_EQ(w.AddManAt(31, 0, 0).FStatusIcons[6].On, 0);
  EXPECT_EQ(w.AddManAt(0, 0, 0).FStatusIcons[6].On, 0);
}

TEST(ManTable, TheOwnManIsNeverRemovedByHisId) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(500);
  w.AddManAt(600, 0, 0);
  w.men.RemoveMan(500);
  // MyRole and slot 0 point to the same man, so removing him by id would leave MyRole pointing at
  // nothing valid.
  EXPECT_EQ(w.men.MyRole, &own);
  EXPECT_EQ(w.men.ManAt(0), &own);
  EXPECT_EQ(w.men.ManCount(), 2);
}

TEST(ManTable, RemovingAManReleasesHisChildButNotTheOwnMans) {
  vdtest::PeopleWorld w;
  w.AddOwnMan(500).FHasChild = 1;
  w.AddManAt(600, 0, 0).FHasChild = 1;
  w.AddManAt(700, 0, 0);
  w.children.AddChild(30000500);
  w.children.AddChild(30000600);
  w.children.AddChild(30000700);
  w.men.RemoveMan(600);
  w.men.RemoveMan(700);
  EXPECT_EQ(w.children.IndexOfChild(30000600), -1);
  EXPECT_NE(w.children.IndexOfChild(30000700), -1) << "a man without the has-child flag";
  EXPECT_NE(w.children.IndexOfChild(30000500), -1);
  // 30000000 + 2147483000 is 2177483000, above the 32-bit limit of 2147483647. A wrapped sum could
  // hit a wrong child, so such an id has to match none. The children left are in places 0 and 2,
  // which keeps their FTop at 3.
  w.AddManAt(2147483000, 0, 0).FHasChild = 1;
  w.men.RemoveMan(2147483000);
  EXPECT_EQ(w.children.FTop, 3) << "a child id beyond 32 bits names no child";
}

// The map change: the table empties, the own man comes back in slot 0 with
// what was kept of him and what the own character holds.
class ManTableMapChange : public ::testing::Test {
 protected:
  ManTableMapChange() {
    Tvr_Man& own = w.AddOwnMan(500);
    own.FSpeed = 300;
    own.FAura = 2;
    own.FAuraTime = 1234;
    own.FAuraLength = 900000;
    own.FSkillFx = 1;
    own.FSkillFxX = -5;
    own.FSkillFxY = 7;
    own.FSkillFxAlt = 1;
    own.FSkillFxId = 88;
    own.FSkillFxStart = 4321;
    own.FSkillFxLength = 5000;
    own.AttachCart(47037);
    own.AttachMercenary(43001, "old");
    SetManQPet(own, 52001, "pet");
    own.FHasChild = 1;
    w.AddManAt(600, 10, 10).FHasChild = 1;
    w.men.FLegIndex = 3;

    // From here on the values belong to the own character, not to the man. They differ from what
    // the man holds, so the tests can tell which source a restored value came from.
    w.role.FFaceCode = 0x85;
    w.role.FFigureCode = 7;
    w.role.FGoodEvil = -120;
    w.role.FPkValue = 3;
    w.role.FStatusCounters[5] = 1;              // status bit 0 of the own man
    w.role.FBags[4].Entries[0].ItemId = 50521;  // school side 2
    w.role.FBags[4].UsedLength = 1;
    w.role.FWorkSkillsA[1].Level = 40;  // life-skill title 14
    // The current mercenary is counted from 1, so 2 means FMercenaries[1]. Its kind 43002 differs
    // on purpose from the 43001 the man has attached.
    w.role.FCurMercenary = 2;
    w.role.FMercenaries[1].Id = 43002;
    w.role.FMercenaries[1].Name = GBK("阿三");
    w.role.FMercenaries[1].Taken = 1;
    w.role.FEquip[0] = {1001, 7, 3, 0};   // slot 1: look 1
    w.role.FEquip[1] = {1002, 8, 4, 0};   // slot 2: no look
    w.role.FEquip[5] = {27173, 9, 5, 0};  // slot 6: look 3, the move-halving item
    w.children.AddChild(30000500);        // the own child
    w.children.AddChild(30000600);
  }

  vdtest::PeopleWorld w;
  // Members are built in this order before the constructor body runs and are destroyed in reverse,
  // so the stage is there while the looks are applied and goes before the world does.
  vdtest::ScopedMessageStage stage_;
};

TEST_F(ManTableMapChange, ClearingEmptiesTheTable) {
  w.men.ClearForMapChange();
  EXPECT_EQ(w.men.Top(), 0);
  EXPECT_EQ(w.men.ManCount(), 0);
  EXPECT_EQ(w.men.MyRole, nullptr);
  EXPECT_EQ(w.men.IndexOfId(500), -1);
  EXPECT_EQ(w.children.IndexOfChild(30000600), -1);
  ASSERT_NE(w.children.FOwnChild, nullptr) << "the own child stays with the own character";
  EXPECT_EQ(w.children.IndexOfChild(30000500), 0);
  // The man is gone by now, so the kinds of his followers have to be held in FSaved for
  // RestoreMyRole.
  EXPECT_EQ(w.men.FSaved.CartKind, 47037);
  EXPECT_EQ(w.men.FSaved.MercenaryKind, 43001);
  EXPECT_EQ(w.men.FSaved.PetKind, 52001);
}

TEST_F(ManTableMapChange, TheOwnManComesBackInSlotZeroWithHisValues) {
  w.men.ClearForMapChange();
  w.men.RestoreMyRole(320, 240);
  Tvr_Man* own = w.men.MyRole;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(w.men.ManAt(0), own);
  EXPECT_EQ(own->FId, 500);
  EXPECT_EQ(own->GetX(), 320);
  EXPECT_EQ(own->GetY(), 240);
  EXPECT_EQ(own->FSpeed, 300);
  EXPECT_EQ(own->FAura, 2);
  EXPECT_EQ(own->FAuraTime, 1234u);
  EXPECT_EQ(own->FAuraLength, 900000u);
  EXPECT_EQ(own->FSkillFx, 1);
  EXPECT_EQ(own->FSkillFxX, -5);
  EXPECT_EQ(own->FSkillFxY, 7);
  EXPECT_EQ(own->FSkillFxAlt, 1);
  EXPECT_EQ(own->FSkillFxId, 88);
  EXPECT_EQ(own->FSkillFxStart, 4321u);
  EXPECT_EQ(own->FSkillFxLength, 5000u);
  EXPECT_EQ(w.men.FLegIndex, -1) << "a pending route is cancelled";

  // Face, figure, good-evil and kill value come from the own character, which outlives the table.
  EXPECT_EQ(own->GetFaceCode(), 0x85);
  EXPECT_EQ(own->GetFigureCode(), 7);
  EXPECT_EQ(own->FGoodEvil, -120);
  EXPECT_EQ(own->FKillValue, 3);
  EXPECT_EQ(own->FSchoolSide, 2);
  EXPECT_EQ(own->FLifeTitle, 14);
  EXPECT_EQ(own->FStates & 0x01, 0x01) << "the status counters reach the own man";

  ASSERT_NE(own->FCart, nullptr);
  EXPECT_EQ(own->FCart->FKind, 47037);
  ASSERT_NE(own->FMercenary, nullptr);
  EXPECT_EQ(own->FMercenary->FKind, 43002) << "the current mercenary, not the one kept";
  EXPECT_EQ(own->FMercenary->GetName(), GBK("阿三"));
  ASSERT_NE(own->FPet, nullptr);
  EXPECT_EQ(own->FPet->FKind, 52001);
  EXPECT_EQ(own->FPet->FX, 320);

  // Equipment slots 1 and 6 feed the first and third look. Slot 2 has none and slot 3 is empty, so
  // the middle look stays 0.
  EXPECT_EQ(own->FLooks[0].ItemId, 1001);
  EXPECT_EQ(own->FLooks[0].Value, 7);
  EXPECT_EQ(own->FLooks[0].Extra, 3);
  EXPECT_EQ(own->FLooks[1].ItemId, 0);
  EXPECT_EQ(own->FLooks[2].ItemId, 27173);
  EXPECT_EQ(vr_StageCtrl->HalvingItemWorn, 1) << "the restored looks apply their battle side effects";
  EXPECT_EQ(w.children.FOwnChild->FSpeed, 300) << "the following own child keeps pace";
}

TEST_F(ManTableMapChange, NothingKeptGivesTheDefaults) {
  Tvr_Man& own = *w.men.MyRole;
  own.FSpeed = 0;  // nothing to give back
  own.FAura = 0;
  own.DetachCart();
  // The own character still names a current mercenary, yet none comes back below. Whether one is
  // restored depends on the man having had one; which one it is comes from the character.
  own.DetachMercenary();
  FreeManQPet(own);
  w.children.FOwnChild->FState = 2;  // working: not told
  w.men.ClearForMapChange();
  w.men.RestoreMyRole(1, 2);
  EXPECT_EQ(w.men.MyRole->FSpeed, 260);
  EXPECT_EQ(w.men.MyRole->FAura, 0);
  EXPECT_EQ(w.men.MyRole->FCart, nullptr);
  EXPECT_EQ(w.men.MyRole->FMercenary, nullptr);
  EXPECT_EQ(w.men.MyRole->FPet, nullptr);
  EXPECT_EQ(w.children.FOwnChild->FSpeed, 260);
}

TEST_F(ManTableMapChange, TheKeptHorseIsMountedAgain) {
  // The kept horse has kind 2, food 321, experience 98765 and attack 9. Its figure follows the
  // mounting rule: 20581 + 2, and 6 more for the second set, is 20589.
  w.men.FSavedHorse = {1, 2, GBK("小黑"), 321, 98765, 9, 1};
  w.men.ClearForMapChange();
  w.men.RestoreMyRole(100, 100);
  Tvr_Man& own = *w.men.MyRole;
  ASSERT_NE(own.FHorse, nullptr);
  EXPECT_EQ(own.FHorse->FKind, 2);
  EXPECT_EQ(own.FHorse->GetName(), GBK("小黑"));
  EXPECT_EQ(own.FHorse->FFood, 321);
  EXPECT_EQ(own.FHorse->FExperience, 98765u);
  EXPECT_EQ(own.FHorse->FFigure, 20583 + 6) << "figure 7 rides the second set";
  EXPECT_EQ(own.FHorse->FState, 3);
  EXPECT_EQ(own.FRiding, 1);
  EXPECT_EQ(w.role.FHorseAttack, 9);
  // The flag is used up by the restore, so the next map change would not mount the same horse
  // again unless it is set anew, as is done below.
  EXPECT_EQ(w.men.FSavedHorse.Flag, 0);

  // The man is riding at this moment, but clearing the table does not overwrite the kept horse, so
  // this 0 decides: he gets the horse in state 0 and is not riding it.
  w.men.FSavedHorse.Riding = 0;
  w.men.FSavedHorse.Flag = 1;
  w.men.ClearForMapChange();
  w.men.RestoreMyRole(100, 100);
  EXPECT_EQ(w.men.MyRole->FRiding, 0);
  EXPECT_EQ(w.men.MyRole->FHorse->FState, 0);
}

}  // namespace

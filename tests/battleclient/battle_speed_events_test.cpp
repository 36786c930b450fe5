// The speed and movement setup (213), the fighter events (239), the
// countdown (244), the tiger tally (245), the refusals (246) and the escape
// answer (249) on the battle state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/battle_roster_world.h"
#include "support/payload_builder.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_speed_events_test {

using vdtest::BattleCommandWorld;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = BattleCommandWorld::kOwnId;
constexpr int32_t kOther = 6001;

// Another player at entry 1 and NPC Slot of Type, present beside the own
// fighter; the merged table holds them all.
Human& AddOther(BattleCommandWorld& S) {
  TQM_Fight& f = *S.f;
  Human& h = f.PlayerTable[1];
  h.Present = 1;
  h.ManId = h.TypeId = kOther;
  h.Camp = 2;
  h.DrawX = 200;
  h.DrawY = 300;
  f.RecountFighters();
  f.RebuildFighterList();
  return h;
}

Human& AddNpc(BattleCommandWorld& S, int32_t Slot, int32_t Type) {
  TQM_Fight& f = *S.f;
  Human& n = f.NpcTable[static_cast<size_t>(Slot)];
  n.Present = 1;
  n.ManId = 100'000'000 + Slot * 100'000 + Type;
  n.TypeId = Type;
  n.DrawX = 400;
  n.DrawY = 100;
  f.RecountFighters();
  f.RebuildFighterList();
  return n;
}

std::string SpeedPayload(const std::vector<std::pair<int32_t, std::pair<uint8_t, uint8_t>>>& Records) {
  PayloadBuilder p;
  p.Word(static_cast<uint16_t>(Records.size()));
  for (const auto& [id, ab] : Records) p.Int(id).Byte(ab.first).Byte(ab.second);
  return p.Bytes();
}

std::string Speed(int32_t Id, uint8_t A, uint8_t B) {
  return SpeedPayload({{Id, {A, B}}});
}

TEST(BattleSpeedSetup, PlayerRowsByBattleKind) {
  struct Row {
    uint8_t kind;
    const char* what;
    uint8_t a, b;
    int32_t speed;
    uint8_t moves;
    int32_t maxLife;
  };
  const Row rows[] = {
      {1, "the values as sent", 7, 5, 7, 5, 600},
      {5, "kind 5 before stage 2", 7, 5, 45, 6, 600},
      {11, "the contest role's range (role 13)", 7, 5, 20, 6, 600},
      {15, "fixed", 7, 5, 20, 4, 1000},
      {13, "the sect's range and life (sect 22)", 7, 5, 20, 6, 90000},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    s.f->RecountFighters();
    Human& own = s.Own();
    own.MaxLife = 600;
    own.ReadinessRemainder = 30;
    s.w.scene.ContestPickSlots[3] = {kOwn, 13};
    s.w.stage.DispatchMessage(169, vdtest::RoleKindPayload(kOwn, 22, 0, 9));
    HandleBattleMessage(213, Speed(kOwn, r.a, r.b));
    EXPECT_EQ(own.SpeedDivisor, r.speed) << r.what;
    EXPECT_EQ(own.SavedSpeed, r.a) << r.what << ": the speed as sent is kept";
    EXPECT_EQ(own.ReadinessRemainder, 0) << r.what;
    EXPECT_EQ(own.MoveRange, r.moves) << r.what;
    EXPECT_EQ(own.MaxLife, r.maxLife) << r.what;
    EXPECT_EQ(own.HeroIndex, r.kind == 13 ? 22 : 13) << r.what;
    if (r.kind == 13) {
      EXPECT_EQ(own.SectRank, 9);
    }
    EXPECT_NE(own.FighterImage, nullptr) << r.what;
    EXPECT_NE(own.ClientTimer, nullptr) << r.what;
  }

  // Kind 13 without a sect entry: the speed as sent, the range kept.
  BattleCommandWorld s(13);
  s.f->RecountFighters();
  s.Own().MoveRange = 3;
  HandleBattleMessage(213, Speed(kOwn, 9, 5));
  EXPECT_EQ(s.Own().SpeedDivisor, 9);
  EXPECT_EQ(s.Own().MoveRange, 3);
  // A role outside the contest table ends the message at that record.
  BattleCommandWorld c(11);
  AddOther(c);
  HandleBattleMessage(213, SpeedPayload({{kOwn, {7, 5}}, {kOther, {8, 4}}}));
  EXPECT_EQ(c.Own().SpeedDivisor, 20);
  EXPECT_EQ(c.f->PlayerTable[1].SpeedDivisor, 0) << "the message ended at the own record";
}

TEST(BattleSpeedSetup, HalvingItemHasteAndTimers) {
  BattleCommandWorld s;
  s.f->RecountFighters();
  Human& own = s.Own();
  // Item 27173 in equipment slot 3 while the stage controller holds it worn.
  s.w.role.FEquip[2].ItemId = 27173;
  s.w.stage.HalvingItemWorn = 1;
  for (const auto& [b, moves] : std::vector<std::pair<uint8_t, uint8_t>>{{5, 2}, {1, 1}}) {
    HandleBattleMessage(213, Speed(kOwn, 10, b));
    EXPECT_EQ(own.MoveRange, moves);
    EXPECT_EQ(s.w.stage.SavedMovePoints, b);
  }
  s.w.stage.HalvingItemWorn = 0;
  HandleBattleMessage(213, Speed(kOwn, 10, 5));
  EXPECT_EQ(own.MoveRange, 5);

  // Without the school-skill effect the own speed is the one sent; while it
  // runs (code 50 sub-code 7) the setup holds it at 1, and the effect's end
  // (sub-code 8) gives the sent speed back.
  HandleBattleMessage(213, Speed(kOwn, 12, 5));
  EXPECT_EQ(own.SpeedDivisor, 12);
  EXPECT_EQ(own.SavedSpeed, 12);
  s.w.stage.DispatchMessage(50, PayloadBuilder().Byte(7).Bytes());
  HandleBattleMessage(213, Speed(kOwn, 14, 5));
  EXPECT_EQ(own.SpeedDivisor, 1) << "the haste holds the own speed";
  s.w.stage.DispatchMessage(50, PayloadBuilder().Byte(8).Bytes());
  EXPECT_EQ(own.SpeedDivisor, 14) << "the haste's end gives the speed back";
  HandleBattleMessage(213, Speed(kOwn, 12, 5));
  EXPECT_EQ(own.SpeedDivisor, 12);

  // A second message keeps the picture, clears its state and replaces the
  // two timers; the merged copy follows the new ones.
  TKImage* picture = own.FighterImage;
  picture->FState[3] = 7;
  s.f->RebuildFighterList();
  HandleBattleMessage(213, Speed(kOwn, 10, 5));
  EXPECT_EQ(own.FighterImage, picture);
  EXPECT_EQ(picture->FState[3], 0);
  EXPECT_EQ(s.f->MergedTable[0].ClientTimer, own.ClientTimer);
  EXPECT_EQ(s.f->MergedTable[0].FirearmState, own.FirearmState);
  ASSERT_NE(own.FirearmState, nullptr);
  EXPECT_EQ(own.FirearmState->FLength, 5);
  EXPECT_EQ(own.FirearmState->FArmed, 0) << "marked";
  EXPECT_EQ(own.FirearmState->FRunning, 0);

  // No record, or a record naming nobody: nothing changes.
  own.SpeedDivisor = 33;
  HandleBattleMessage(213, SpeedPayload({}));
  HandleBattleMessage(213, Speed(7777, 1, 1));
  EXPECT_EQ(own.SpeedDivisor, 33);
}

// The speed kept by a 213 during the haste comes back at its end even when it
// is 0; a haste with no 213 in it leaves the speed as it is.
TEST(BattleSpeedSetup, TheHastesEndGivesBackWhatWasKeptAndOnlyThat) {
  struct Row {
    const char* what;
    std::vector<int> speedsDuringHaste;  // one 213 for each
    int32_t after;                       // the own speed after 50/8
  };
  const Row rows[] = {
      {"a kept speed of 14", {14}, 14},
      {"a kept speed of 0", {0}, 0},
      {"the last of two", {9, 0}, 0},
      {"nothing kept", {}, 12},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s;
    s.f->RecountFighters();
    Human& own = s.Own();
    Tvr_StageCtrl& stage = s.w.stage;
    stage.DispatchMessage(213, Speed(kOwn, 12, 5));
    stage.DispatchMessage(50, PayloadBuilder().Byte(7).Bytes());
    for (int speed : r.speedsDuringHaste) {
      stage.DispatchMessage(213, Speed(kOwn, static_cast<uint8_t>(speed), 5));
      EXPECT_EQ(own.SpeedDivisor, 1) << r.what << ": the haste holds the own speed";
    }
    stage.DispatchMessage(50, PayloadBuilder().Byte(8).Bytes());
    EXPECT_EQ(own.SpeedDivisor, r.after) << r.what;
    // The kept speed is given back once.
    stage.DispatchMessage(213, Speed(kOwn, 33, 5));
    stage.DispatchMessage(50, PayloadBuilder().Byte(8).Bytes());
    EXPECT_EQ(own.SpeedDivisor, 33) << r.what;
  }
}

TEST(BattleSpeedSetup, NpcRowsByKindAndType) {
  struct Row {
    uint8_t kind;
    int32_t type;
    int32_t owner;
    int32_t speed;
    uint8_t moves, reach;
    int32_t maxLife;
  };
  const Row rows[] = {
      {1, 20001, 0, 7, 5, 0, 900},     {14, 60720, 0, 1, 5, 0, 900},  {24, 60690, 0, 1, 5, 0, 900},
      {15, 44005, 0, 7, 5, 0, 100000}, {29, 60991, 0, 24, 5, 0, 900}, {1, 60236, 4711, 7, 5, 0, 900},
      {1, 60237, 0, 7, 5, 0, 900},     {13, 58059, 0, 7, 6, 6, 900},  {13, 58070, 0, 7, 5, 6, 900},
      {13, 58090, 0, 7, 5, 5, 900},    {14, 58090, 0, 7, 5, 0, 900},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    Human& n = AddNpc(s, 3, r.type);
    n.OwnerId = r.owner;
    n.MaxLife = 900;
    HandleBattleMessage(213, Speed(n.ManId, 7, 5));
    EXPECT_EQ(n.SpeedDivisor, r.speed) << r.type << " in kind " << int(r.kind);
    EXPECT_EQ(n.MoveRange, r.moves) << r.type << " in kind " << int(r.kind);
    EXPECT_EQ(n.RangeSize, r.reach) << r.type << " in kind " << int(r.kind);
    EXPECT_EQ(n.MaxLife, r.maxLife) << r.type << " in kind " << int(r.kind);
  }
}

TEST(BattleSpeedSetup, KindThreeNpcsOnMaps19002And19003FollowTheEventFlag) {
  // The event family's sub-code 91 sets the flag (0 or 1; other values leave
  // it); while it is 0 the NPCs there take their behaviour profile.
  struct Row {
    int32_t map;
    std::vector<uint8_t> flags;  // the values of 50/91, in order
    bool profiled;
  } rows[] = {
      {19002, {}, true},      {19002, {1}, false},   {19003, {1, 0}, true},
      {19002, {1, 2}, false}, {19003, {0, 5}, true}, {19004, {0}, false},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(3, r.map);
    for (uint8_t v : r.flags) s.w.stage.DispatchMessage(50, PayloadBuilder().Byte(91).Byte(v).Bytes());
    Human& n = AddNpc(s, 3, 20001);
    HandleBattleMessage(213, Speed(n.ManId, 7, 5));
    EXPECT_EQ(n.Profile.SightRange(), r.profiled ? 20 : 0) << r.map << " after " << r.flags.size() << " flags";
  }
}

TEST(BattleFighterEvents, PlayerAndNpcEventKinds) {
  struct Row {
    uint8_t kind;
    bool miss;
    int32_t floatText;  // 0..3, -1 none
    int32_t floatX, floatY;
    uint8_t skillShow, skillShow2, statAge, mark20;
    bool notice;
  };
  // The other player draws at (200, 300).
  const Row rows[] = {
      {19, true, -1, 0, 0, 19, 0, 0, 0, false},    {18, true, -1, 0, 0, 0, 0, 18, 0, false},
      {20, false, -1, 0, 0, 0, 0, 0, 20, false},   {25, false, -1, 0, 0, 25, 0, 0, 0, false},
      {47, false, 1, 300, 330, 0, 0, 0, 0, false}, {52, false, 2, 320, 330, 0, 0, 0, 0, false},
      {70, false, 0, 310, 288, 0, 0, 0, 0, false}, {72, false, 3, 320, 300, 0, 0, 0, 0, false},
      {73, false, -1, 0, 0, 0, 73, 0, 0, false},   {45, false, -1, 0, 0, 0, 45, 0, 0, true},
      {90, false, -1, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s;
    Human& h = AddOther(s);
    Human& n = AddNpc(s, 2, 20001);
    HandleBattleMessage(239, PayloadBuilder().Int(kOther).Byte(r.kind).Int(n.ManId).Byte(r.kind).Bytes());
    EXPECT_EQ(h.BounceTicks, r.miss ? 1 : 0) << int(r.kind);
    if (r.miss) {
      EXPECT_EQ(h.MissText, GBK("未命中"));
      EXPECT_EQ(h.MissX, 310);
      EXPECT_EQ(h.BounceOffset, 288);
    }
    const std::array<uint8_t, 4> ages{h.FloatTicksA, h.FloatTicksB, h.FloatTicksC, h.FloatTicksD};
    const std::array<int32_t, 4> ys{h.FloatOffsetA, h.FloatOffsetB, h.FloatY3, h.FloatOffsetD};
    for (int32_t t = 0; t < 4; ++t) {
      const size_t u = static_cast<size_t>(t);
      EXPECT_EQ(ages[u], t == r.floatText ? 1 : 0) << int(r.kind) << " text " << t;
      EXPECT_EQ(!h.FloatTexts[u].empty(), t == r.floatText) << int(r.kind) << " text " << t;
      if (t != r.floatText) continue;
      EXPECT_LE(h.FloatTexts[u].size(), 30u);
      EXPECT_EQ(h.FloatXs[u], r.floatX) << int(r.kind);
      EXPECT_EQ(ys[u], r.floatY) << int(r.kind);
    }
    EXPECT_EQ(h.StatusType1, r.skillShow) << int(r.kind);
    EXPECT_EQ(h.InnerArtType, r.skillShow2) << int(r.kind);
    EXPECT_EQ(h.EffectTicksC, r.statAge) << int(r.kind);
    EXPECT_EQ(h.TrailFlag, r.mark20) << int(r.kind);
    ASSERT_EQ(s.w.noteForm.FNotices.size(), r.notice ? 1u : 0u) << int(r.kind);
    if (r.notice) {
      EXPECT_EQ(s.w.noteForm.FNotices[0].ColourIndex, 2);
    }
    // The NPC takes the miss caption, the rising number and the two-hit mark
    // alone.
    EXPECT_EQ(n.BounceTicks, r.miss ? 1 : 0) << int(r.kind);
    EXPECT_EQ(n.MissX, r.miss ? 510 : 0) << int(r.kind);
    EXPECT_EQ(n.EffectTicksC, r.statAge) << int(r.kind);
    EXPECT_EQ(n.TrailFlag, r.mark20) << int(r.kind);
    EXPECT_EQ(n.StatusType1, 0) << int(r.kind);
    EXPECT_EQ(n.InnerArtType, 0) << int(r.kind);
  }

  // Without fighters in the battle nothing is read, not even NPC ids.
  BattleCommandWorld s;
  Human& n = AddNpc(s, 2, 20001);
  s.f->MergedCount = 0;
  HandleBattleMessage(239, PayloadBuilder().Int(n.ManId).Byte(19).Bytes());
  EXPECT_EQ(n.BounceTicks, 0);
}

TEST(BattleFighterEvents, KindElevenTurnsTheOwnFighterAndReportsIt) {
  BattleCommandWorld s;
  Human& other = AddOther(s);
  Human& own = s.Own();
  own.DrawX = 200;
  own.DrawY = 100;
  own.Facing = 2;
  other.DrawX = 200;
  other.DrawY = 300;
  s.w.Take();
  HandleBattleMessage(239, PayloadBuilder().Int(kOwn).Byte(11).Int(kOther).Byte(0).Bytes());
  EXPECT_EQ(own.Facing, FacingBetween(200, 300, 200, 100, 2));
  EXPECT_NE(own.Facing, 2);
  const std::vector<std::string> sent = s.w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 231);
}

TEST(BattleCountdownEscape, TheCountdownStartsOnce) {
  BattleCommandWorld s;
  TQM_Fight& f = *s.f;
  HandleBattleMessage(244, "");
  EXPECT_EQ(f.CountdownOn, 0) << "an empty payload changes nothing";
  f.EndTimer.Restart();
  s.host->Advance(4000);
  f.RebuildWanted = 1;
  HandleBattleMessage(244, std::string(1, '\x02'));
  EXPECT_EQ(f.CountdownOn, 1);
  EXPECT_EQ(f.CountdownKind, 2);
  EXPECT_LT(f.EndTimer.ElapsedMs(), 10u) << "the first starts the countdown";
  EXPECT_EQ(f.RebuildWanted, 0);
  s.host->Advance(3000);
  HandleBattleMessage(244, std::string(1, '\x04'));
  EXPECT_EQ(f.CountdownKind, 4);
  EXPECT_GE(f.EndTimer.ElapsedMs(), 3000u) << "a second one does not restart it";

  // Once the outcome is decided, the first countdown keeps the decision's
  // timer.
  BattleCommandWorld d;
  d.f->EndCode = 22;
  d.f->EndTimer.Restart();
  d.host->Advance(5000);
  HandleBattleMessage(244, std::string(1, '\x01'));
  EXPECT_EQ(d.f->CountdownOn, 1);
  EXPECT_GE(d.f->EndTimer.ElapsedMs(), 5000u);
}

TEST(BattleCountdownEscape, TallyAndRefusals) {
  BattleCommandWorld s;
  Human& other = AddOther(s);
  HandleBattleMessage(245, PayloadBuilder().Int(7777).Bytes());
  EXPECT_EQ(other.HoldsTally, 0);
  HandleBattleMessage(245, PayloadBuilder().Int(kOther).Bytes());
  EXPECT_EQ(other.HoldsTally, 1);

  for (uint8_t r : {uint8_t{1}, uint8_t{4}, uint8_t{5}, uint8_t{0}, uint8_t{6}})
    HandleBattleMessage(246, std::string(1, static_cast<char>(r)));
  EXPECT_EQ(s.Notices(),
            (std::vector<std::string>{GBK("精不足,无法使用"), GBK("内力不足,无法使用"), GBK("使用药品失败")}));
}

TEST(BattleCountdownEscape, TheEscapeAnswer) {
  // A failed escape: the notice by the own cell and light-foot level; a
  // defending fighter takes its stance again.
  struct Row {
    bool exitCell;
    uint16_t lightFoot;
    uint8_t command;
    const char* notice;
    bool stance;
  };
  const Row rows[] = {{true, 30, 0, "逃离失败", false},
                      {false, 20, 7, "使用轻功逃离失败", true},
                      {false, 19, 8, "此处非逃离点", true},
                      {false, 0, 9, "此处非逃离点", false}};
  for (const Row& r : rows) {
    BattleCommandWorld s;
    s.f->Grid(4, 4).ExitMark = r.exitCell ? 1 : 0;
    s.w.role.FArtSlots[7] = 1001;
    s.Learn(1001, r.lightFoot);
    s.Own().CommandCode = r.command;
    s.w.Take();
    HandleBattleMessage(249, std::string(1, '\x00'));
    EXPECT_EQ(s.Notices(), std::vector<std::string>{platform::Utf8ToGbk(r.notice)}) << r.notice;
    std::vector<int> codes;
    for (const std::string& q : s.w.Take()) codes.push_back(static_cast<uint8_t>(q[0]));
    EXPECT_EQ(codes, r.stance ? std::vector<int>{222} : std::vector<int>{}) << r.notice;
    EXPECT_EQ(s.f->EscapeDone, 0);
  }

  // The escape succeeded: escaped at once, reported once; a later answer of
  // another value keeps it.
  BattleCommandWorld s;
  s.f->RecountFighters();
  s.f->CountPlayersByCamp();
  s.f->RebuildFighterList();
  s.w.Take();
  HandleBattleMessage(249, std::string(1, '\x01'));
  EXPECT_EQ(s.f->EscapeDone, 1);
  EXPECT_EQ(s.f->EndCode, 1006) << "reported";
  std::vector<std::string> sent = s.w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 229);
  EXPECT_EQ(sent[0][1], 0) << "escaped";
  s.f->EndCode = 0;
  HandleBattleMessage(249, std::string(1, '\x02'));
  EXPECT_EQ(s.f->EndCode, 1006) << "escaped again";
  EXPECT_EQ(s.w.Take().size(), 1u);
  EXPECT_TRUE(s.Notices().empty());
  HandleBattleMessage(249, "");
  EXPECT_EQ(s.f->EscapeDone, 1);
}

}  // namespace battle_speed_events_test

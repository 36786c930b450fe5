// What the battle messages start on and beside the fighters, as the battle
// drawing shows it: the hurt and heal pictures of the life messages, the own
// effect of battle kind 15, the counter pop-up and the siege looks of the
// event marks, the clone and the carried shape and the hidden fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/arena_payloads.h"
#include "support/battle_draw_recorder.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/payload_builder.h"

namespace battle_event_pictures_test {

using vdtest::BattleRosterWorld;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = BattleRosterWorld::kOwnId;
constexpr int32_t kOther = 6001;

class BattleEventPictures : public ::testing::Test {
 protected:
  BattleEventPictures() {
    BattleBackPicture().SetSize(800, 600);
    w.AddPlayerMan({.id = kOther, .figure = 3});
  }

  // A battle of Kind in which the roster message places the own fighter on
  // (19, 19) and the other player (figure 3) on (20, 20), both on screen.
  TQM_Fight& Battle(uint8_t Kind) {
    TQM_Fight& f = w.Enter(Kind);
    w.stage.DispatchMessage(220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 19, .col = 19, .life = 500},
                                                        {.id = kOther, .camp = 2, .row = 20, .col = 20, .life = 100}}));
    f.RebuildFighterList();
    return f;
  }
  // The merged entry of the fighter with the man id, as the battle step
  // copies it for the drawing.
  int32_t Merged(TQM_Fight& F, int32_t Id) {
    F.RebuildFighterList();
    for (int32_t i = 0; i < F.MergedCount; ++i)
      if (F.MergedTable[static_cast<size_t>(i)].ManId == Id) return i;
    ADD_FAILURE() << "no fighter " << Id;
    return 0;
  }
  // The figures of fighter Id drawn at (X, Y) in this frame.
  std::vector<vdtest::RecordedFigure> FiguresOf(TQM_Fight& F, int32_t Id, int32_t X, int32_t Y) {
    figures.Drawn.clear();
    w.qm.DrawFighter(0, Merged(F, Id), X, Y, 0, 2);
    return figures.Drawn;
  }
  static bool HasCode(const std::vector<vdtest::RecordedFigure>& Drawn, int32_t Code) {
    return std::any_of(Drawn.begin(), Drawn.end(), [&](const vdtest::RecordedFigure& d) { return d.Code == Code; });
  }
  // The fighter pass over fighter Id's draw-list entry, as the depth-sorted
  // pass calls it; the notes of this pass alone are kept.
  void DrawFighterOf(TQM_Fight& F, int32_t Id) {
    drawn.Notes.clear();
    const int32_t c = Merged(F, Id);
    w.qm.BuildDrawList();
    for (size_t e = 0; e < F.DrawList.size() && F.DrawList[e].ListId != -1; ++e)
      if (F.DrawList[e].ListId == c) w.qm.DrawFighterEntry(static_cast<int32_t>(e));
  }

  BattleRosterWorld w;
  vdtest::BattleFigureRecorder figures;
  vdtest::BattleDrawRecorder drawn;
};

// Message 252's life update lowers another player's life, message 169's
// raises it: the fighter pass draws the hurt picture, then also the heal
// picture, over the fighter.
TEST_F(BattleEventPictures, TheArenasLifeFallAndTheContestsLifeRiseShowTheHurtAndTheHealPicture) {
  TQM_Fight& f = Battle(4);
  w.qm.FPic092 = std::make_unique<TMyImage>(w.qm, "092", 1);
  w.qm.FPic110 = std::make_unique<TMyImage>(w.qm, "110", 1);
  const auto draw = [&]() { DrawFighterOf(f, kOther); };
  const Human& other = f.MergedTable[static_cast<size_t>(Merged(f, kOther))];
  const int32_t x = other.DrawX + f.ViewX + 130, y = other.DrawY + f.ViewY + 100;
  draw();
  EXPECT_TRUE(drawn.CellsOf("092").empty());
  EXPECT_TRUE(drawn.CellsOf("110").empty());

  w.stage.DispatchMessage(252, vdtest::ArenaLife({{kOther, 60}}));
  draw();
  std::vector<TBattleDrawNote> hurt = drawn.CellsOf("092");
  ASSERT_EQ(hurt.size(), 1u);
  EXPECT_EQ(hurt[0].Row, 1);
  EXPECT_EQ(hurt[0].W, 150);
  EXPECT_EQ(hurt[0].X, x - 75);
  EXPECT_EQ(hurt[0].Y, y - 110);
  EXPECT_TRUE(drawn.CellsOf("110").empty());

  w.stage.DispatchMessage(169, PayloadBuilder().Byte(42).Int(kOther).Int(90));
  draw();
  const std::vector<TBattleDrawNote> healed = drawn.CellsOf("110");
  ASSERT_EQ(healed.size(), 1u);
  EXPECT_EQ(healed[0].Row, 1);
  EXPECT_EQ(healed[0].W, 160);
  EXPECT_EQ(healed[0].X, x - 80);
  EXPECT_EQ(healed[0].Y, y - 120);
  EXPECT_EQ(f.PlayerTable[1].Life, 90);
}

// Message 216 lowers an NPC's life: the hurt picture stands over it at row 1
// and moves on one row with each action frame (75 ms) of the battle's
// frames, 2..12; the 13th ends the reaction and the picture.
TEST_F(BattleEventPictures, AnNpcsHurtPictureRunsItsTwelveRowsAndEnds) {
  constexpr int32_t kWolf = 100'000'000 + 3 * 100'000 + 41000;
  w.AddFighterNpc({.type = 41000, .name = GBK("狼"), .maxLife = 900, .life = 700});
  TQM_Fight& f = Battle(4);
  w.stage.DispatchMessage(233, PayloadBuilder().Int(kWolf).Byte(2).Byte(21).Byte(21).Byte(2).Byte(6).Byte(4).Int(0));
  ASSERT_EQ(f.NpcTable[3].ManId, kWolf) << "the wolf arrived";
  ASSERT_GT(f.NpcTable[3].Life, 40);
  w.qm.FPic092 = std::make_unique<TMyImage>(w.qm, "092", 1);
  const auto row = [&]() -> int32_t {
    DrawFighterOf(f, kWolf);
    const std::vector<TBattleDrawNote> hurt = drawn.CellsOf("092");
    return hurt.empty() ? 0 : hurt[0].Row;
  };
  EXPECT_EQ(row(), 0);
  w.stage.DispatchMessage(216, PayloadBuilder().Byte(0).Int(kWolf).Int(f.NpcTable[3].Life - 40));
  // 20 ms frames; the rows each frame shows, each new one noted once.
  std::vector<int32_t> rows{row()};
  for (int32_t frame = 0; frame < 60 && rows.back() != 0; ++frame) {
    w.ui.host().Advance(20);
    f.FrameStep();
    if (const int32_t r = row(); r != rows.back()) rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
}

// Message 169's own effect of kinds 10..12 in battle kind 15: the own
// fighter carries its effect picture, moving with the count, until the
// count passes 120; another fighter carries none.
TEST_F(BattleEventPictures, TheOwnEffectOfBattleKind15IsDrawnUntilItsCountEnds) {
  struct Row {
    uint8_t kind;
    int32_t code;
    std::vector<std::pair<int32_t, int32_t>> first;  // the first frame's points
    int32_t step;
    int32_t frames;  // frames drawn, the last after the end
  };
  const Row rows[] = {
      {10, 42007, {{300 - 22, 460}, {300 - 4, 460}, {300 + 14, 460}}, 12, 12},
      {11, 41163, {{300, 308}}, 8, 17},
      {12, 42008, {{300 - 10, 450}, {300 + 10, 450}}, 12, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int{r.kind});
    TQM_Fight& f = Battle(15);
    w.stage.DispatchMessage(169, PayloadBuilder().Byte(70).Byte(r.kind));
    std::vector<vdtest::RecordedFigure> drawnNow = FiguresOf(f, kOwn, 300, 400);
    std::vector<std::pair<int32_t, int32_t>> at;
    for (const vdtest::RecordedFigure& d : drawnNow)
      if (d.Code == r.code) at.emplace_back(d.X, d.Y);
    EXPECT_EQ(at, r.first);
    EXPECT_FALSE(HasCode(FiguresOf(f, kOther, 300, 400), r.code)) << "only the own fighter";
    for (int32_t n = 2; n <= r.frames; ++n) {
      drawnNow = FiguresOf(f, kOwn, 300, 400);
      ASSERT_TRUE(HasCode(drawnNow, r.code)) << "frame " << n;
      if (r.kind == 11) {
        // The picture sinks with the count; past 120 it starts again for its last frame.
        const auto d = std::find_if(drawnNow.begin(), drawnNow.end(),
                                    [&](const vdtest::RecordedFigure& e) { return e.Code == r.code; });
        EXPECT_EQ(d->Y, n <= 16 ? 300 + 8 * n : 308) << "frame " << n;
      }
    }
    EXPECT_FALSE(HasCode(FiguresOf(f, kOwn, 300, 400), r.code)) << "the effect has ended";
    w.qm.LeaveBattle();
  }
}

// Message 50's link of two fighters starts the counter pop-up of both: the
// first shows "反击", the second the damage; the battle step lets it rise
// and ends it.
TEST_F(BattleEventPictures, TheEventLinkShowsTheCounterAttackOverBothFighters) {
  TQM_Fight& f = Battle(4);
  const auto labels = [&]() {
    drawn.Notes.clear();
    f.RebuildFighterList();
    w.qm.DrawLabels();
  };
  w.stage.DispatchMessage(50, PayloadBuilder().Byte(84).Int(kOwn).Int(kOther).Int(77));
  labels();
  const Human& own = f.MergedTable[static_cast<size_t>(Merged(f, kOwn))];
  const Human& other = f.MergedTable[static_cast<size_t>(Merged(f, kOther))];
  const TBattleDrawNote* counter = drawn.FindText(platform::Utf8ToGbk("反击"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->Style, 5);
  EXPECT_EQ(counter->Colour, 0xFFFF);
  EXPECT_EQ(counter->X, own.DrawX + f.ViewX + 120);
  EXPECT_EQ(counter->Y, own.DrawY + f.ViewY - 1 + 60);
  const TBattleDrawNote* damage = drawn.FindText("-77");
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->Style, 5);
  EXPECT_EQ(damage->Colour, 0x07E0);
  EXPECT_EQ(damage->X, other.DrawX + f.ViewX + 120);
  EXPECT_EQ(damage->Y, other.DrawY + f.ViewY - 1 + 60);

  f.RunStep();
  labels();
  ASSERT_NE(drawn.FindText("-77"), nullptr);
  EXPECT_EQ(drawn.FindText("-77")->Y, other.DrawY + f.ViewY - 2 + 60) << "it rises a row a step";
  for (int k = 0; k < 28; ++k) f.RunStep();
  labels();
  EXPECT_EQ(drawn.FindText("-77"), nullptr);
  EXPECT_EQ(drawn.FindText(platform::Utf8ToGbk("反击")), nullptr);
}

// Message 50's fighter event bytes are the siege roles of battle kind 5: a
// fighter of role 1 or 2 is drawn as appearance 42014 + role.
TEST_F(BattleEventPictures, TheEventBytesGiveTheSiegeLooks) {
  TQM_Fight& f = Battle(5);
  EXPECT_TRUE(HasCode(FiguresOf(f, kOther, 300, 400), 3)) << "the player's own figure first";
  for (const uint8_t role : {1, 2}) {
    w.stage.DispatchMessage(50, PayloadBuilder().Byte(87).Int(kOther).Byte(role));
    const std::vector<vdtest::RecordedFigure> drawnNow = FiguresOf(f, kOther, 300, 400);
    EXPECT_TRUE(HasCode(drawnNow, 42014 + role)) << int{role};
    EXPECT_FALSE(HasCode(drawnNow, 3)) << int{role};
  }
  w.stage.DispatchMessage(50, PayloadBuilder().Byte(87).Int(kOther).Byte(3));
  EXPECT_TRUE(HasCode(FiguresOf(f, kOther, 300, 400), 3)) << "role 3 has no looks of its own";
}

// Message 50's marks of kinds 1..4: the own fighter sees hidden fighters,
// a fighter is hidden, its clone or its carried shape stands beside it.
TEST_F(BattleEventPictures, TheEventMarksHideFightersAndShowTheirCloneAndShape) {
  TQM_Fight& f = Battle(4);
  w.AddFighterNpc({.type = 41000, .figure = 20100, .maxLife = 900});
  const auto mark = [&](int32_t Id, uint8_t Kind, uint16_t A, int32_t B) {
    w.stage.DispatchMessage(50, PayloadBuilder().Byte(79).Int(Id).Byte(Kind).Word(A).Int(B).Word(0));
  };
  const auto at = [](const std::vector<vdtest::RecordedFigure>& Drawn, int32_t Code, int32_t X, int32_t Y, bool Role) {
    return std::any_of(Drawn.begin(), Drawn.end(), [&](const vdtest::RecordedFigure& d) {
      return d.Code == Code && d.X == X && d.Y == Y && d.Role == Role;
    });
  };
  std::vector<vdtest::RecordedFigure> drawnNow = FiguresOf(f, kOther, 300, 400);
  EXPECT_TRUE(at(drawnNow, 3, 300, 400, true));
  EXPECT_EQ(drawnNow.size(), 1u) << "nothing beside him";
  // Kind 4: he carries a shape of type 41000.
  mark(kOther, 4, 41000, 50);
  drawnNow = FiguresOf(f, kOther, 300, 400);
  EXPECT_TRUE(at(drawnNow, 3, 300, 400, true));
  EXPECT_TRUE(at(drawnNow, 20100, 310, 425, false)) << "the shape beside its carrier";
  // Kind 3: his clone, his own figure, in place of the shape.
  mark(kOther, 3, 65535, 10);
  drawnNow = FiguresOf(f, kOther, 300, 400);
  EXPECT_TRUE(at(drawnNow, 3, 310, 425, true));
  EXPECT_FALSE(at(drawnNow, 20100, 310, 425, false));
  // Kind 2 hides him, but not his clone; kind 1 lets the own fighter see him.
  mark(kOther, 2, 0, 0);
  drawnNow = FiguresOf(f, kOther, 300, 400);
  EXPECT_FALSE(at(drawnNow, 3, 300, 400, true)) << "hidden";
  EXPECT_TRUE(at(drawnNow, 3, 310, 425, true)) << "a hidden fighter's clone is still drawn";
  mark(kOwn, 1, 0, 0);
  EXPECT_TRUE(at(FiguresOf(f, kOther, 300, 400), 3, 300, 400, true)) << "the own fighter sees hidden fighters";
  // 85 clears the mark of kind 3: the clone goes though its type stays.
  w.stage.DispatchMessage(50, PayloadBuilder().Byte(85).Int(kOther).Byte(3).Byte(0));
  EXPECT_FALSE(at(FiguresOf(f, kOther, 300, 400), 3, 310, 425, true));
  EXPECT_EQ(f.PlayerTable[1].ShieldNpc, 65535);
}

// The server's hiding marks of a fighter (185/29 kind 3, then 190/18) are
// what the drawing reads: 1 hides him, 2 at kind 3 shows him again, 190/18
// turns a hidden fighter into its outline; a value the marks do not name is
// kept: he is hidden without an outline but his marks still show.
TEST_F(BattleEventPictures, TheServersHidingMarksHideAFighterOrLeaveHisOutline) {
  struct Row {
    const char* name;
    std::vector<uint8_t> values;  // kind-3 values, in order
    bool advance;                 // then 190/18
    uint8_t mark;
    bool body, outline, marks;
  };
  const Row rows[] = {
      {"value 1 hides him", {1}, false, 1, false, false, false},
      {"value 2 counts as 0", {1, 2}, false, 0, true, false, true},
      {"190/18 turns a hidden fighter into his outline", {1}, true, 2, false, true, true},
      {"190/18 leaves a shown fighter shown", {0}, true, 0, true, false, true},
      {"another value is kept as it comes", {5}, false, 5, false, false, true},
  };
  TQM_Fight& f = Battle(4);
  const auto kind3 = [&](uint8_t Value) {
    w.stage.DispatchMessage(185, PayloadBuilder().Byte(29).Int(kOther).Byte(3).Byte(Value));
  };
  for (const Row& r : rows) {
    kind3(0);
    for (const uint8_t v : r.values) kind3(v);
    if (r.advance) w.stage.DispatchMessage(190, PayloadBuilder().Byte(18));
    EXPECT_EQ(f.PlayerTable[1].ServerMark, r.mark) << r.name;
    const std::vector<vdtest::RecordedFigure> d = FiguresOf(f, kOther, 300, 400);
    const auto drawnIn = [&](TFigureStyle Style) {
      return std::any_of(d.begin(), d.end(), [&](const vdtest::RecordedFigure& g) {
        return g.Role && g.Style == Style && g.X == 300 && g.Y == 400;
      });
    };
    EXPECT_EQ(drawnIn(TFigureStyle::Full), r.body) << r.name;
    EXPECT_EQ(drawnIn(TFigureStyle::Ghost), r.outline) << r.name;
    EXPECT_EQ(f.IsOwnSideVisible(Merged(f, kOther)), r.marks) << r.name;
  }
}

// A companion that message 233 binds to the own fighter stands for him: the
// own fighter is no longer drawn, nor taken as a target, and a placement of
// the own fighter (227) does not bring him back while it is bound; once the
// companion leaves (230) he is on the field again.
TEST_F(BattleEventPictures, TheOwnCompanionStandsForTheOwnFighterUntilItLeaves) {
  w.AddPlayerMan({.id = kOwn, .figure = 5});
  TQM_Fight& f = Battle(4);
  w.AddFighterNpc({.type = 38179, .figure = 20100, .maxLife = 50});
  const int32_t companion = 100'000'000 + 100'000 + 38179;
  ASSERT_FALSE(FiguresOf(f, kOwn, 300, 400).empty()) << "the own fighter on his cell";
  w.stage.DispatchMessage(233, vdtest::NpcArrivalPayload(companion, 1, 19, 19, 2, kOwn));
  ASSERT_EQ(f.PlayerTable[0].CompanionIndex, 1);
  EXPECT_TRUE(FiguresOf(f, kOwn, 300, 400).empty()) << "the companion stands for him";
  EXPECT_EQ(f.PlayerTable[0].Untargetable, 1);
  w.stage.DispatchMessage(227, PayloadBuilder().Int(kOwn).Byte(18).Byte(18).Byte(3));
  EXPECT_EQ(f.PlayerTable[0].Row, 18);
  EXPECT_TRUE(FiguresOf(f, kOwn, 300, 400).empty()) << "placed, still behind his companion";
  w.stage.DispatchMessage(227, PayloadBuilder().Int(kOther).Byte(21).Byte(21).Byte(3));
  EXPECT_EQ(f.PlayerTable[1].Untargetable, 0) << "another player placed stands on the field";
  EXPECT_FALSE(FiguresOf(f, kOther, 300, 400).empty()) << "another player placed stands on the field";
  w.stage.DispatchMessage(230, PayloadBuilder().Int(companion));
  EXPECT_EQ(f.PlayerTable[0].Untargetable, 0);
  EXPECT_FALSE(FiguresOf(f, kOwn, 300, 400).empty()) << "the companion left: he is on the field again";
}

}  // namespace battle_event_pictures_test

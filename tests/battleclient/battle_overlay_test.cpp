// The battle overlay: the own formation pictures, the status line by the
// battle's state (the onlooker's hint, the outcome countdown and the leave
// prompt, the server's countdown, the sparring countdown), the results of a
// won battle and the developer figures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/receive_server_code93.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/code93_payloads.h"
#include "ui/staff_sets.h"
#include "world/own/role.h"

namespace battle_overlay_test {

using vdtest::BattleCommandWorld;

// The command world with the overlay's sprites (the formation sheets named
// "T1".."T16") and the draws of one overlay pass.
class BattleOverlay : public ::testing::Test {
 protected:
  // The probe receives the address of `notes`, a member declared after `chip`. That works because
  // the constructor body runs only once all members exist.
  BattleOverlay() : chip(s.qm, "Chip2", 1) {
    // Index n holds sheet "T(n+1)", so FPicTwelve[2] is "T3" and FPicTwelve[3] is "T4". Expected
    // names in the tests are one above the index.
    for (size_t n = 0; n < s.qm.FPicTwelve.size(); ++n)
      s.qm.FPicTwelve[n] = std::make_unique<TMyImage>(s.qm, "T" + std::to_string(n + 1), 1);
    s.qm.FPicTable5a = std::make_unique<TMyImage>(s.qm, "Table5a", 1);
    s.qm.FPicTable6a = std::make_unique<TMyImage>(s.qm, "Table6a", 1);
    s.f->RecountFighters();
    s.f->CountPlayersByCamp();
    s.f->RebuildFighterList();
    BattleDrawProbeContext = &notes;
    // The lambda captures nothing and finds the vector through the context pointer, which is
    // therefore set first.
    BattleDrawProbe = [](const TBattleDrawNote& Note, void* Into) {
      static_cast<std::vector<TBattleDrawNote>*>(Into)->push_back(Note);
    };
  }
  // Both globals outlive the fixture, so they are cleared here, before `notes` is destroyed.
  // Otherwise a later draw would write into a dead vector.
  ~BattleOverlay() override {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
  }

  // Returns a copy, while `notes` keeps the last pass, so a test can look at other draws of the
  // same pass after calling StatusLine().
  std::vector<TBattleDrawNote> Draw() {
    notes.clear();
    chip.DrawBattleOverlay();
    return notes;
  }
  // The texts drawn on the status line.
  std::vector<std::string> StatusLine() {
    std::vector<std::string> out;
    // The status line is recognised by its position alone: styled text at exactly (300, 5). Moving
    // it in the overlay would make these tests see an empty line.
    for (const TBattleDrawNote& n : Draw())
      if (n.Kind == TBattleDrawNote::Styled && n.X == 300 && n.Y == 5) out.push_back(n.Text);
    return out;
  }
  // The outcome decided Ms ago.
  void Decided(uint16_t Outcome, uint32_t Ms) {
    // The timer restarts before the clock advances, so it reads Ms whatever earlier rows added. An
    // Outcome of 0 leaves the battle undecided but still moves the clock.
    s.f->EndCode = Outcome;
    s.f->EndTimer.Restart();
    s.host->Advance(Ms);
  }

  // `s` must stay declared before `chip`, which is built from `s.qm` and destroyed before it.
  BattleCommandWorld s;
  TMyImage chip;
  std::vector<TBattleDrawNote> notes;
};

TEST_F(BattleOverlay, FormationPictures) {
  struct Row {
    int32_t formation;
    uint8_t ready, slot, cancelled;
    std::vector<std::string> drawn;  // "sheet column x y"
  };
  // With formation 412701 the slot picks a second picture at x 770: slot 3 gives T13 and slot 0
  // gives T16, while 16 and 40 give none. A cancelled formation of 20 likewise draws nothing.
  const std::vector<Row> rows = {
      {412701, 0, 3, 0, {"T11 0 670 140", "T13 0 770 140"}},
      {412701, 0, 0, 0, {"T11 0 670 140", "T16 0 770 140"}},
      {412701, 0, 16, 0, {"T11 0 670 140"}},
      {412701, 0, 40, 0, {"T11 0 670 140"}},
      {412801, 1, 9, 0, {"T4 4 560 100"}},
      {0, 0, 0, 3, {"T9 2 610 100"}},
      {0, 0, 0, 20, {}},
  };
  // The two frames differ to show where a column comes from. The T4 row expects column 4, the
  // frame set on T3, not the 2 set on T4 itself; the T9 row expects column 2.
  s.qm.FPicTwelve[2]->FFrame = 4;
  s.qm.FPicTwelve[3]->FFrame = 2;
  for (const Row& r : rows) {
    Human& own = s.Own();
    own.SpecialFormation = r.formation;
    own.FormationReady = r.ready;
    own.FormationSlot = r.slot;
    own.CancelledFormation = r.cancelled;
    std::vector<std::string> drawn;
    // Only sprites count here, and the vectors compare in draw order, so T11 has to come before
    // the slot's picture.
    for (const TBattleDrawNote& n : Draw())
      if (n.Kind == TBattleDrawNote::Sprite)
        drawn.push_back(n.Sheet + " " + std::to_string(n.Col) + " " + std::to_string(n.X) + " " + std::to_string(n.Y));
    EXPECT_EQ(drawn, r.drawn) << r.formation << " slot " << int(r.slot) << " left " << int(r.cancelled);
  }
}

TEST_F(BattleOverlay, TheStatusLineByTheBattlesState) {
  struct Row {
    const char* what;
    uint8_t kind, viewMode;
    uint16_t outcome;
    uint32_t ms;
    uint8_t countdownOn, countdownKind;
    int32_t mouseX;
    std::string line;  // "" nothing
  };
  // The end line of a headquarters siege comes with its destroyed building
  // (SiegeBuildingLife.TheDestroyedBuildingEndsTheSiegeOnTheStatusLine).
  const std::vector<Row> rows = {
      {"onlooker", 1, 6, 0, 0, 0, 0, 0, GBK("  按<F11> 键结束观战 ")},
      {"onlooker on the line", 1, 6, 0, 0, 0, 0, 400, GBK(" 点选滑鼠左键离开战场")},
      {"won, the first second", 1, 0, 22, 500, 0, 0, 0, ""},
      {"won", 1, 0, 22, 3000, 0, 0, 0, GBK("按键盘任何键离开战场 12 秒")},
      {"lost by the own death", 1, 0, 1, 3000, 0, 0, 0, GBK("   按键盘任何键离开战场 ")},
      {"lost, on the line", 1, 0, 111, 3000, 0, 0, 400, GBK("点选滑鼠左键离开战场 12 秒")},
      {"escaped", 1, 0, 6, 3000, 1, 2, 0, GBK("武林大会擂台战再过 9 秒即将结束")},
      {"onlooker left", 1, 0, 33, 3000, 0, 0, 0, ""},
      {"reported", 1, 0, 1022, 3000, 0, 0, 0, ""},
      {"undecided", 1, 0, 0, 3000, 0, 0, 0, ""},
      {"countdown", 1, 0, 0, 5000, 1, 0, 0, GBK("苍岚总坛战再过 7 秒即将结束")},
      {"contest countdown", 13, 0, 0, 5000, 1, 3, 0, GBK(" 门派竞技再过 10 秒即将结束")},
      {"lapsed countdown", 1, 0, 0, 30000, 1, 5, 0, GBK("跨伺服器擂台战再过 0 秒即将结束")},
      {"unknown caption", 1, 0, 0, 5000, 1, 6, 0, ""},
  };
  for (const Row& r : rows) {
    TQM_Fight& f = *s.f;
    // All rows share one fight, so every field the line depends on is set anew; a value left out
    // would carry over from the row before.
    f.BattleKind = r.kind;
    f.ViewMode = r.viewMode;
    f.CountdownOn = r.countdownOn;
    f.CountdownKind = r.countdownKind;
    f.MouseX = r.mouseX;
    // Height 10 together with x 400 puts the mouse on the status line; (0, 0) is off it.
    f.MouseY = r.mouseX != 0 ? 10 : 0;
    Decided(r.outcome, r.ms);
    const std::vector<std::string> line = StatusLine();
    EXPECT_EQ(line, r.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.line}) << r.what;
    bool banner = false;
    // `notes` still holds the pass StatusLine() just drew, so the banner and the text are judged
    // on the same frame.
    for (const TBattleDrawNote& n : notes) banner = banner || n.Sheet == "Table5a";
    EXPECT_EQ(banner, r.mouseX != 0) << r.what << ": the hint banner under the mouse";
  }

  // The onlooker of the arena maps sees the bare mark.
  s.f->ViewMode = 6;
  // The countdown is still on from the last row, yet only the onlooker's mark is expected.
  s.f->EndCode = 0;
  s.w.ownMan.NowMap = 17050;
  EXPECT_EQ(StatusLine(), std::vector<std::string>{GBK("观战")});
}

TEST_F(BattleOverlay, TheLeavePromptBlinks) {
  Decided(1, 3000);
  std::string shown;
  // Only the frame changes, not the clock. Two rounds of nine frames show the rhythm: six lit,
  // three dark.
  for (uint16_t frame = 0; frame < 18; ++frame) {
    chip.FFrame = frame;
    shown += StatusLine().empty() ? '.' : '#';
  }
  EXPECT_EQ(shown, "######...######...");
}

TEST_F(BattleOverlay, TheWonBattlesResults) {
  // The gains are differences from the values at the battle's start: 120 - 100 = 20 study points
  // and 5000 - 4200 = 800 experience. The total line shows the full 120.
  s.w.role.FStudyPoints = 120;
  s.f->StartLearnPoints = 100;
  s.w.role.FCombatExp = 5000;
  s.f->StartCombatExp = 4200;
  const auto results = [&] {
    std::vector<std::string> out;
    for (const TBattleDrawNote& n : Draw())
      if (n.Kind == TBattleDrawNote::Styled && n.X == 335)
        out.push_back(n.Text);
      else if (n.Sheet == "Table6a")
        out.push_back("Table6a " + std::to_string(n.Y));
    return out;
  };
  struct Row {
    uint8_t kind;
    uint16_t outcome;
    uint32_t ms;
    bool shown;
  };
  // Exactly 1000 ms is still too early. Outcomes 22 and 222 show results and 11 does not; kinds
  // 11, 13, 15 and 17 show none even for 22.
  const Row rows[] = {{1, 22, 1500, true},   {1, 22, 1000, false},  {1, 222, 1500, true},  {1, 11, 1500, false},
                      {11, 22, 1500, false}, {13, 22, 1500, false}, {15, 22, 1500, false}, {17, 22, 1500, false}};
  for (const Row& r : rows) {
    s.f->BattleKind = r.kind;
    Decided(r.outcome, r.ms);
    const std::vector<std::string> want = {"Table6a 206", "Table6a 280", GBK("得到学点: 20"), GBK("累积学点: 120"),
                                           GBK("得到实战经验: 800")};
    EXPECT_EQ(results(), r.shown ? want : std::vector<std::string>{})
        << "kind " << int(r.kind) << " outcome " << r.outcome << " after " << r.ms;
  }
}

TEST_F(BattleOverlay, ALapsedOutcomeCountdownIsEvaluatedAtOnce) {
  // 15.5 s after the decision the countdown shows 0 seconds and is not yet
  // below it; a second later the outcome is reported.
  Decided(22, 15500);
  // Empties the queue, so that request 229 below can only come from drawing the overlay.
  s.w.Take();
  EXPECT_EQ(StatusLine(), std::vector<std::string>{GBK("按键盘任何键离开战场 0 秒")});
  EXPECT_TRUE(s.w.Take().empty());
  s.host->Advance(1000);
  // The pass that sends the report still draws the prompt. It also raises the outcome by 1000,
  // from 22 to 1022, which silences the next pass.
  EXPECT_EQ(StatusLine(), std::vector<std::string>{GBK("按键盘任何键离开战场 0 秒")});
  const std::vector<std::string> sent = s.w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 229);
  EXPECT_EQ(s.f->EndCode, 1022);
  EXPECT_TRUE(StatusLine().empty()) << "reported: no prompt";
}

// The server's announcement (code 93, sub-code 11) puts the sparring
// countdown on the status line in the shared short duration: only the parts
// that are not zero.
TEST_F(BattleOverlay, AnnouncedSparringCountdownLeavesOutZeroParts) {
  struct Row {
    int32_t seconds;
    const char* shown;
  };
  // 95 splits into 60 + 35, and 90000 into 86400 + 3600, so minutes and seconds drop out of the
  // last row.
  for (const Row& r : {Row{30, "模拟比武再过 30秒 即将结束"}, Row{60, "模拟比武再过 1分 即将结束"},
                       Row{95, "模拟比武再过 1分35秒 即将结束"}, Row{86400, "模拟比武再过 1天 即将结束"},
                       Row{90000, "模拟比武再过 1天1时 即将结束"}}) {
    code93::ReceiveServerCode93(vdtest::Code93(11, 1).Byte(1).Int(r.seconds));
    EXPECT_EQ(StatusLine(), std::vector<std::string>{platform::Utf8ToGbk(r.shown)}) << r.seconds;
    // Just over a second also clears the line before the next row announces its own.
    s.host->Advance(1001);
    EXPECT_TRUE(StatusLine().empty()) << "shown for a second";
  }
}

TEST_F(BattleOverlay, SparringCountdownAndDeveloperFigures) {
  s.f->JumpText.Start(1, 90);
  const std::vector<std::string> line = StatusLine();
  ASSERT_EQ(line.size(), 1u);
  // rfind from position 0 tests for a prefix; the duration after it is left unchecked here.
  EXPECT_EQ(line[0].rfind(GBK("模拟比武再过 "), 0), 0u);
  s.host->Advance(1001);
  EXPECT_TRUE(StatusLine().empty()) << "shown for a second";
  s.f->JumpText.Start(2, 90);
  EXPECT_TRUE(StatusLine().empty()) << "another kind";

  const auto figures = [&] {
    int32_t lines = 0;
    for (const TBattleDrawNote& n : Draw()) lines += n.Kind == TBattleDrawNote::Styled && n.X == 20 ? 1 : 0;
    return lines;
  };
  s.f->BattleKind = 13;
  // The figures need a listed id, the display switch and a fitting battle kind. The id and kind 13
  // are in place first, so the switch alone turns 0 lines into 8.
  s.qm.FDeveloperIds = TStaffSet::Parse(std::to_string(BattleCommandWorld::kOwnId));
  EXPECT_EQ(figures(), 0) << "the display switch is off";
  s.qm.FDeveloperDisplay = 1;
  EXPECT_EQ(figures(), 8);
  s.f->BattleKind = 1;
  EXPECT_EQ(figures(), 0) << "other battle kinds";
  s.f->BattleKind = 15;
  s.qm.FDeveloperIds = TStaffSet{};
  EXPECT_EQ(figures(), 0) << "other characters";
}

}  // namespace battle_overlay_test

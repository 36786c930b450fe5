// The war god named by message 169 sub-code 207 kind 7: his man carries the
// status icon 7, the figure 5 (131 for a female figure) and the caption
// "战神", on the map and in and out of battle; a new name takes all three
// from the previous holder, and a man who enters the map later gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/battle_event_world.h"
#include "support/handler_messages.h"
#include "support/man_draw_recorder.h"
#include "support/payload_builder.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace battlemsgs_war_god {

using vdtest::PayloadBuilder;

class WarGod : public ::testing::Test {
 protected:
  // Men enter the map as the server places them (message 2), each with his
  // figure code in the player record.
  void Enter(int32_t id, uint8_t figure) {
    vdtest::ManRecord r;
    r.x = 300;
    r.y = 200;
    r.name = "M" + std::to_string(id);
    r.figure = figure;
    w.stage.DispatchMessage(2, vdtest::MenInfoPayload({{id, 1000, r}}));
  }
  void Name(int32_t id) { w.Send(PayloadBuilder().Byte(207).Byte(7).Int(id)); }
  Tvr_Man& Man(int32_t id) {
    Tvr_Man* man = w.men.ManAt(w.men.IndexOfId(id));
    EXPECT_NE(man, nullptr) << id;
    return *man;
  }

  struct Shown {
    uint8_t icon = 0;
    uint32_t figure = 0;
    bool caption = false;
  };
  // What the map shows of the man: the icon byte that the status icon
  // drawing reads, the figure code handed to the compositor and whether his
  // caption column holds "战神".
  Shown Of(int32_t id) {
    Tvr_Man& man = Man(id);
    rec.Clear();
    man.Draw(0, 0);
    Shown s;
    s.icon = man.FStatusIcons[Tvr_Man::kWarGodIcon].On;
    EXPECT_EQ(rec.Figures().size(), 1u) << id;
    if (!rec.Figures().empty()) s.figure = rec.Figures()[0].Code;
    rec.Clear();
    man.DrawCaptions(0, 0);
    const std::vector<std::string> texts = rec.TextStrings();
    s.caption = std::find(texts.begin(), texts.end(), GBK("战神")) != texts.end();
    return s;
  }

  vdtest::BattleEventWorld w;
  vdtest::ManDrawRecorder rec;
};

TEST_F(WarGod, ANewNameTakesIconFigureAndCaptionFromThePreviousHolder) {
  Enter(901, 3);
  Enter(902, 130);  // a female figure
  struct Step {
    int32_t named;
    Shown a, b;
  };
  const Step steps[] = {
      {901, {1, 5, true}, {0, 130, false}},
      {902, {0, 3, false}, {1, 131, true}},
      {902, {0, 3, false}, {1, 131, true}},  // the same name again changes nothing
      {0, {0, 3, false}, {0, 130, false}},   // 0 names nobody
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.named);
    Name(s.named);
    EXPECT_EQ(w.players.FWarGodId, s.named);
    const Shown a = Of(901), b = Of(902);
    EXPECT_EQ(a.icon, s.a.icon);
    EXPECT_EQ(a.figure, s.a.figure);
    EXPECT_EQ(a.caption, s.a.caption);
    EXPECT_EQ(b.icon, s.b.icon);
    EXPECT_EQ(b.figure, s.b.figure);
    EXPECT_EQ(b.caption, s.b.caption);
  }
  EXPECT_EQ(w.players.PlayerOfId(901)->FFigureCode, 3) << "the war god's figure is drawn, not stored";
}

TEST_F(WarGod, AManWhoEntersLaterGetsThemAndABattleDoesNotMatter) {
  Enter(901, 3);
  w.Battle(27);  // kind 7 is read in any battle, not only in kind 28
  Name(905);
  EXPECT_EQ(w.players.FWarGodId, 905) << "an id without a man on the map is kept";
  EXPECT_EQ(Of(901).icon, 0);
  Enter(905, 2);
  const Shown later = Of(905);
  EXPECT_EQ(later.icon, 1);
  EXPECT_EQ(later.figure, 5u);
  EXPECT_TRUE(later.caption);
  // The next name takes the icon from the man who entered later too.
  w.EndBattle();
  Name(901);
  EXPECT_EQ(Of(905).icon, 0);
  EXPECT_FALSE(Of(905).caption);
  EXPECT_EQ(Of(901).icon, 1);
}

}  // namespace battlemsgs_war_god

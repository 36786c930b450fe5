// The group portraits: one row of portraits of the own travelling group,
// health bars and commander marks on battlefields, hover squares and hints.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_state_builder.h"
#include "support/trigger_world.h"
#include "windows/items/keld_group_pic_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace {

using vdtest::RecordingCanvas;

// A leader (id 100, face 3) and five members (ids 101..105, faces 1, 0, 130,
// 2, 4), each with a player record for face and name.
struct GroupWorld {
  // Wires raw pointers between the members: the manager points to the group, the group to the men,
  // each man to his player. FCount counts the five members without the leader, so FMembers[i] is
  // men[i + 1]. The panel starts hidden and no test opens it; the frames do.
  GroupWorld() {
    vr_GroupManager = &groups;
    group.FLeaderId = 100;
    for (size_t i = 0; i < men.size(); ++i) {
      players[i].FFaceCode = kFaces[i];
      players[i].SetName("m" + std::to_string(i));
      men[i].FId = 100 + static_cast<int32_t>(i);
      men[i].FPlayer = &players[i];
    }
    group.FLeader = &men[0];
    group.FCount = 5;
    for (size_t i = 0; i < 5; ++i) group.FMembers[i] = &men[i + 1];
    groups.FOwnGroup = &group;
    panel.Visible = 0;
    w.ui.menus().RegisterForm(&panel);
  }
  // Members are destroyed in reverse order, so the panel, the battle and the men go before the
  // group and the world. The globals and the links to the men are therefore cleared first.
  ~GroupWorld() {
    w.ui.menus().UnregisterForm(&panel);
    groups.FOwnGroup = nullptr;
    group.FLeader = nullptr;
    group.FCount = 0;
    vr_GroupManager = nullptr;
    QMFight = nullptr;
  }
  // Registers a 36 by 36 portrait under the name the canvas uses for it; the result identifies it
  // when drawn pictures are looked up.
  int32_t Portrait(int32_t sex, int32_t index) {
    return w.ui.canvas().AddPicture(RecordingCanvas::PortraitName(sex, 2, index), 36, 36);
  }
  std::vector<RecordingCanvas::Op> Fills() { return w.ui.canvas().OfKind(RecordingCanvas::OpKind::Fill); }
  // Fills one slot of the battle's table and raises PlayerCount to cover it; the count is never
  // lowered. The returned reference lets a caller set further fields, such as Dead.
  Human& Fighter(size_t i, int32_t id, int32_t life, int32_t max) {
    Human& h = fight.PlayerTable[i];
    h.ManId = id;
    h.Present = 1;
    h.Life = life;
    h.MaxLife = max;
    fight.PlayerCount = std::max<int32_t>(fight.PlayerCount, static_cast<int32_t>(i) + 1);
    return h;
  }

  static constexpr std::array<uint8_t, 6> kFaces = {3, 1, 0, 130, 2, 4};
  vdtest::TriggerWorld w;
  Tvr_GroupManager groups;
  Tvr_Group group;
  std::array<Tvr_Player, 6> players;
  std::array<Tvr_Man, 6> men;
  TQM_Fight fight;
  TKeld_GroupPicForm panel;
};

// The widths follow 36 * life / (max + 1): 9 of 35 gives 9, 70 of 139 gives 2520 / 140 = 18, and 5
// of 0 gives 180. A life of max + 1 therefore fills the 36 units of a square.
TEST(GroupPics, HealthBarWidths) {
  GroupWorld g;
  QMFight = &g.fight;
  struct Case {
    int32_t life, max, width;
  } cases[] = {{0, 35, 0}, {9, 35, 9}, {10, 35, 10}, {27, 35, 27}, {36, 35, 36}, {5, 0, 180}, {70, 139, 18}};
  for (const Case& c : cases) {
    g.Fighter(0, 101, c.life, c.max);
    EXPECT_EQ(TKeld_GroupPicForm::HealthBarWidth(101), c.width) << c.life << "/" << c.max;
  }
  // The last living fighter of the id counts; dead ones and wild maxima do not.
  g.Fighter(0, 102, 36, 35);
  g.Fighter(1, 102, 18, 35);
  g.Fighter(2, 102, 30, 35).Dead = 1;
  // With a maximum of -1 the divisor max + 1 would be 0, so this slot has to be passed over. Slot
  // 1 remains the last that counts, and its 18 of 35 gives the 18 expected below.
  g.Fighter(3, 102, 9, -1);
  EXPECT_EQ(TKeld_GroupPicForm::HealthBarWidth(102), 18);
  EXPECT_EQ(TKeld_GroupPicForm::HealthBarWidth(999), 0);
  // A life far above a maximum of 0 does not overflow.
  g.Fighter(4, 103, 2000000000, 0);
  // 2000000000 * 36 / 1 is 72000000000, which is held at the largest 32-bit value.
  EXPECT_EQ(TKeld_GroupPicForm::HealthBarWidth(103), INT32_MAX);
  QMFight = nullptr;
  EXPECT_EQ(TKeld_GroupPicForm::HealthBarWidth(101), 0);
}

// The limits lie at 10 and 27 of 36: up to 9 the bar is red, from 10 to 26 yellow, from 27 on
// green (2016 is 0x07E0 in 5-6-5 colour).
TEST(GroupPics, BarColours) {
  struct Case {
    int32_t width;
    uint16_t colour;
  } cases[] = {{0, 0xF800}, {9, 0xF800}, {10, 0xFFE0}, {26, 0xFFE0}, {27, 2016}, {36, 2016}};
  for (const Case& c : cases) EXPECT_EQ(TKeld_GroupPicForm::HealthBarColour(c.width), c.colour) << c.width;
}

TEST(GroupPics, RowOfPortraitsBarsAndCommanders) {
  GroupWorld g;
  // The portraits are registered before the first frame so that the panel can find them. Face 130
  // is portrait 3 of sex 1, while face 3 is portrait 3 of sex 0.
  const int32_t leaderPic = g.Portrait(0, 3);
  const int32_t member0 = g.Portrait(0, 1);
  const int32_t female = g.Portrait(1, 3);  // face 130
  const int32_t faceless = g.Portrait(0, 0);
  g.w.ui.Frame();
  // Outside battlefields: portraits only.
  EXPECT_EQ(g.w.ui.canvas().PicturesDrawn(leaderPic).at(0).x, 2);
  EXPECT_EQ(g.w.ui.canvas().PicturesDrawn(member0).at(0).x, 40);
  EXPECT_EQ(g.w.ui.canvas().PicturesDrawn(female).at(0).x, 116);
  EXPECT_TRUE(g.w.ui.canvas().PicturesDrawn(faceless).empty()) << "face code 0 leaves an empty square";
  EXPECT_TRUE(g.Fills().empty());
  QMFight = &g.fight;
  vdtest::SetUpBattleFromEntry(g.fight, 14, 1739700);
  // Ids 102 and 100 sit in slots 1 and 3; the slot number is checked at the end.
  g.fight.FCommanderIds = {0, 102, 0, 100};
  g.Fighter(0, 100, 36, 35);
  g.Fighter(1, 102, 9, 35);
  g.w.ui.Frame();
  EXPECT_TRUE(g.Fills().empty()) << "no bars outside battlefields";
  EXPECT_LT(g.w.ui.canvas().FirstIndexOfText(GBK("令")), 0);

  // The battle and its commanders were already set up for the frame before; the scene kind is what
  // brings out bars and marks.
  g.w.scene.FSceneKind = 2;
  g.w.ui.Frame();
  const auto fills = g.Fills();
  // One fill for each of the six people, even where the bar has no width.
  ASSERT_EQ(fills.size(), 6u);
  EXPECT_EQ(fills[0].rect, (TRect{2, 40, 38, 44}));
  EXPECT_EQ(fills[0].colour, 2016);
  // Member 1 (id 102, face 0): its bar exists although its square is empty.
  EXPECT_EQ(fills[2].rect, (TRect{78, 40, 87, 44}));
  EXPECT_EQ(fills[2].colour, 0xF800);
  EXPECT_EQ(fills[1].rect.Right, fills[1].rect.Left) << "no fighter: no bar";
  std::vector<std::pair<int32_t, int32_t>> marks;
  for (const auto& op : g.w.ui.canvas().OfKind(RecordingCanvas::OpKind::Text))
    if (op.text == GBK("令")) {
      marks.push_back({op.x, op.y});
      EXPECT_EQ(op.style, 1);
      EXPECT_EQ(op.fore, 0xF800);
    }
  // Each mark stands 18 to the right of its square's left edge: 2 + 18 and 78 + 18.
  EXPECT_EQ(marks, (std::vector<std::pair<int32_t, int32_t>>{{20, 21}, {96, 21}}));
  int32_t slot = -1;
  EXPECT_TRUE(TKeld_GroupPicForm::IsBattleCommander(100, slot));
  EXPECT_EQ(slot, 3);
  // The commander ids are still in the battle; the map alone decides here.
  g.fight.MapId = 1;
  EXPECT_FALSE(TKeld_GroupPicForm::IsBattleCommander(100));
}

// A square covers 36 pixels and the next begins 38 further on, so 2 to 37 belongs to the leader,
// 38 and 39 to nobody and 40 to the first member. The last square begins at 192 and ends with 227.
TEST(GroupPics, HoverSquaresNameThePeople) {
  GroupWorld g;
  struct Case {
    int32_t x;
    const char* name;
  } cases[] = {{2, "m0"}, {37, "m0"}, {38, ""}, {40, "m1"}, {116, "m3"}, {227, "m5"}};
  for (const Case& c : cases) {
    g.w.ui.Hover(c.x, 20);
    if (*c.name == 0) {
      EXPECT_NE(g.w.ui.menus().HoverControl(), &g.panel) << c.x << " lies between two squares";
      continue;
    }
    EXPECT_EQ(g.w.ui.menus().HoverControl(), &g.panel) << c.x;
    EXPECT_EQ(g.panel.Hint, c.name) << c.x;
  }
  g.w.ui.Hover(228, 20);
  EXPECT_NE(g.w.ui.menus().HoverControl(), &g.panel) << "five members: the squares end at 228";
  // The hint after the hover delay, below right of the mouse.
  g.w.ui.Hover(50, 30);
  // Enough frames with the mouse at rest for the hint to appear; it stands 10 to the right of the
  // mouse and 20 below it.
  g.w.ui.Frames(25);
  const int i = g.w.ui.canvas().FirstIndexOfText("m1");
  ASSERT_GE(i, 0);
  const auto& op = g.w.ui.canvas().ops[static_cast<size_t>(i)];
  EXPECT_EQ(op.x, 60);
  EXPECT_EQ(op.y, 50);
  EXPECT_EQ(op.fore, 0xFFE0);
  EXPECT_EQ(op.wrap, 160);
}

TEST(GroupPics, NothingWithoutAGroup) {
  GroupWorld g;
  g.groups.FOwnGroup = nullptr;
  // The leader's portrait is available, so a missing picture cannot be the reason that nothing is
  // drawn.
  g.Portrait(0, 3);
  g.w.ui.Hover(10, 10);
  EXPECT_TRUE(g.w.ui.canvas().OfKind(RecordingCanvas::OpKind::Picture).empty());
  EXPECT_NE(g.w.ui.menus().HoverControl(), &g.panel);
}

}  // namespace

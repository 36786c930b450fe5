// Campfires, the wish tree and sand castles: the server's messages, their
// animation over the clock, captions, clicks and requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/activities/events/marn_let_char_fire.h"
#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/leisure_object_world.h"
#include "support/request_pattern.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace leisure_objects_test {

using Npc = TMarn_ItemNpc;
using vdtest::P;
using vdtest::PayloadBuilder;

// Each test gets a fresh world, and the helpers look an object up by its id together with its
// kind. Fire and Castle give null when no such object is placed, which the tests use to check
// removal, so a result must be tested before it is read.
class LeisureObjects : public ::testing::Test {
 protected:
  TMarn_ItemNpcManager& t() { return w.placedObjects; }
  Npc* Fire(int32_t Id) { return t().ObjectOfId(Id, Npc::kCampfire); }
  Npc* Castle(int32_t Id) { return t().ObjectOfId(Id, Npc::kSandCastle); }
  // One animation frame after Ms milliseconds.
  void Step(uint32_t Ms) {
    // The clock moves before the update because the animations compare the time passed since their
    // last step. In the other order Update would still see the old time.
    w.ui.Advance(Ms);
    t().Update();
  }

  vdtest::LeisureObjectWorld w;
};

// The rows run in order against one manager, so each builds on the last: the second repeats id 7
// and must find the first row's values unchanged. No grill is stored as 255, and a 0 from the
// server becomes 255 too. The light depends on the message as well as on the fire: fire 0 has
// light 2 when set by message 21 but light 1 after a change by message 23.
TEST_F(LeisureObjects, CampfireMessagesSetGrillFireAndLight) {
  struct Row {
    const char* what;
    uint8_t sub;
    std::string payload;
    int32_t id;
    bool present;
    uint8_t grill, fire, light;
  } rows[] = {
      {"a large fire without grill", 21, PayloadBuilder().Int(7).Word(500).Word(400), 7, true, 255, 0, 2},
      {"a record of a fire already there changes nothing", 20, vdtest::CampfireRecord(7, 1, 1, 3, 1), 7, true, 255, 0,
       2},
      {"an empty grill goes on", 22, PayloadBuilder().Int(7), 7, true, 1, 0, 2},
      {"fire 0 by a change: the small light", 23, PayloadBuilder().Int(7).Byte(0), 7, true, 1, 0, 1},
      {"fire 1: the large light", 23, PayloadBuilder().Int(7).Byte(1), 7, true, 1, 1, 3},
      {"fish on the grill", 24, PayloadBuilder().Int(7).Byte(3), 7, true, 3, 1, 3},
      {"grill 0 is no grill", 24, PayloadBuilder().Int(7).Byte(0), 7, true, 255, 1, 3},
      {"new fire 2, grill 0", 20, vdtest::CampfireRecord(8, 600, 400, 0, 2), 8, true, 255, 2, 1},
      {"new fire 1", 20, vdtest::CampfireRecord(9, 600, 400, 5, 1), 9, true, 5, 1, 3},
      {"new without fire", 20, vdtest::CampfireRecord(10, 600, 400, 4, 255), 10, true, 4, 255, 2},
      {"removed", 25, PayloadBuilder().Int(7), 7, false, 0, 0, 0},
      {"a change of an absent fire", 23, PayloadBuilder().Int(7).Byte(1), 7, false, 0, 0, 0},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send184(r.sub, r.payload)) << r.what;
    const Npc* fire = Fire(r.id);
    ASSERT_EQ(fire != nullptr, r.present) << r.what;
    // An absent fire has no fields to compare, so the zeros in those rows are only fillers.
    if (!fire) continue;
    EXPECT_EQ((std::vector<int>{fire->FVariant, fire->FState, fire->FPhase}),
              (std::vector<int>{r.grill, r.fire, r.light}))
        << r.what;
  }
  // Four campfires were placed and one removed by now, yet the value is 1, so it does not count
  // objects.
  EXPECT_EQ(t().FLoaded[Npc::kCampfire], 1);
  const Npc& eight = *Fire(8);
  // The drawing corner lies 52 left of and 76 above the fire's point: 600 - 52 = 548 and 400 - 76
  // = 324.
  EXPECT_EQ((std::vector<int32_t>{eight.FLeft, eight.FTop}), (std::vector<int32_t>{548, 324}));
}

// A step needs more than 120 ms since the last one. The opening 1000 ms gives a single step to
// frame 1, not eight; 120 ms more change nothing, and the next 1 ms makes 121 and moves on to
// frame 2. The first strip wraps after frame 3 and the second after frame 5, so the two drift
// apart.
TEST_F(LeisureObjects, CampfireFramesStepEvery120MsOverTheClock) {
  Npc& fire = *t().ObjectAt(t().AddObject(1, Npc::kCampfire, 500, 500, 1, 1));
  Step(1000);
  struct Row {
    uint32_t ms;
    uint16_t a, b;
  } rows[] = {{120, 1, 1}, {1, 2, 2}, {121, 3, 3}, {121, 0, 4}, {121, 1, 5}, {121, 2, 0}};
  for (const Row& r : rows) {
    Step(r.ms);
    EXPECT_EQ(fire.FFrame, r.a) << r.ms;
    EXPECT_EQ(fire.FFrame2, r.b) << r.ms;
    EXPECT_EQ(fire.FFrameRect, (TRect{96 * r.a, 0, 96 * r.a + 96, 48})) << "fire 1 is half a strip high";
    EXPECT_EQ(fire.FFrameRect2, (TRect{144 * r.b, 0, 144 * r.b + 144, 144}));
  }
  // Fire 0 uses the full height of 96, and frame 3 starts at 3 * 96 = 288.
  EXPECT_EQ(Npc::FireFrame(0, 3), (TRect{288, 0, 384, 96}));
}

// The distance is measured from the own man to the fire's point and cut to a whole number before
// it is compared with 100. Offsets of 20 and 98 give the root of 10004, about 100.02, which still
// reaches. The mouse at (143, 119) is the last pixel inside the 96 pixel square that starts at
// (48, 24), while y = 120 is already outside.
TEST_F(LeisureObjects, ACampfireWithGrillOpensWithinReach) {
  // The fire's point is (1000, 1000), drawn from (948, 924); the view at
  // (900, 900) puts it at (48, 24) on the screen.
  Npc& fire = *t().ObjectAt(t().AddObject(40, Npc::kCampfire, 1000, 1000, 1, 0));
  w.camera.FViewX = w.camera.FViewY = 900;
  const std::vector<std::string> open{P().Byte(0x98).Byte(18).DWord(40).Build()};
  struct Row {
    const char* what;
    int32_t ownX, ownY, mouseX, mouseY;
    uint8_t grill;
    std::vector<std::string> sent, notices;
  } rows[] = {
      {"100 pixels away", 1060, 1080, 60, 50, 1, open, {}},
      {"100.02 is cut to 100", 1020, 1098, 143, 119, 2, open, {}},
      {"101 pixels away", 1000, 1101, 60, 50, 1, {}, {GBK("距离太远")}},
      {"no grill", 1000, 1000, 60, 50, 255, {}, {}},
      {"grill 0", 1000, 1000, 60, 50, 0, {}, {}},
      {"the mouse below the fire's square", 1000, 1000, 60, 120, 1, {}, {}},
  };
  for (const Row& r : rows) {
    w.PlaceOwnMan(r.ownX, r.ownY);
    w.ui.menus().FMouseX = r.mouseX;
    w.ui.menus().FMouseY = r.mouseY;
    fire.FVariant = r.grill;
    // A row that opens the grill leaves 40 here, so it is cleared for the next row to show its own
    // result.
    w.commandPanel.FChosenObject = 0;
    fire.Click();
    EXPECT_EQ(w.Take(), r.sent) << r.what;
    EXPECT_EQ(w.Notices(), r.notices) << r.what;
    // The fire becomes the chosen object only together with a sent request. A refused click leaves
    // the 0.
    EXPECT_EQ(w.commandPanel.FChosenObject, r.sent.empty() ? 0 : 40) << r.what;
  }
}

// Phases change just above 20, 40, 60 and 80, and phase 6 starts at exactly 100. Progress above
// 120 is ignored and the old phase stays, which is why 121 is tried twice: it keeps 6 after 120
// but keeps 1 after 15. The order of the rows therefore matters.
TEST_F(LeisureObjects, CastlePhasesFollowTheProgress) {
  const int32_t slot = t().AddObject(3, Npc::kSandCastle, 500, 500, 1, 0);
  struct Row {
    uint8_t progress, phase;
  } rows[] = {{0, 1},  {20, 1}, {21, 2}, {40, 2},  {41, 3},  {60, 3},  {61, 4},
              {80, 4}, {81, 5}, {99, 5}, {100, 6}, {120, 6}, {121, 6}, {15, 1}, {121, 1}};
  for (const Row& r : rows) {
    t().SetCastlePhase(slot, r.progress);
    EXPECT_EQ(t().ObjectAt(slot)->FPhase, r.phase) << int{r.progress};
  }
  // Progress 100 and above shows the fifth frame; phases 1 and 2 the first.
  Npc& castle = *t().ObjectAt(slot);
  castle.FPhase = 6;
  EXPECT_EQ(castle.StripName(), "ksand15");
  castle.FPhase = 2;
  EXPECT_EQ(castle.StripName(), "ksand11");
}

// The number shown is the new progress minus the old, so it can be negative: 30 to 25 gives -5,
// and 10 to 120 gives 110. Reaching 100 starts the effect on castle 6, whose owner is in another
// organisation, and on castle 7, whose owner is unknown, but not on the player's own.
TEST_F(LeisureObjects, CastleProgressShowsTheChangeAndStartsOtherOrganisationsEffects) {
  w.AddOrg(1, "Red");
  w.AddOrg(2, "Blue");
  w.AddPlayer(w.kOwnId, "Me", 1);
  w.AddPlayer(6, "Ann", 2);
  ASSERT_TRUE(w.Send184(90, vdtest::CastleRecord(6, 500, 500, 1, 30) + vdtest::CastleRecord(w.kOwnId, 700, 500, 2, 90) +
                                vdtest::CastleRecord(7, 900, 500, 3, 10) + "xyz"));
  ASSERT_NE(Castle(7), nullptr) << "the trailing bytes are left";
  EXPECT_EQ(Castle(6)->FCaption, "Blue");
  EXPECT_EQ(Castle(w.kOwnId)->FCaption, "Red");
  EXPECT_EQ(Castle(7)->FCaption, "") << "not a known player";
  EXPECT_EQ(Castle(6)->FFrameCount2, 13);
  struct Row {
    int32_t id;
    uint8_t progress;
    int16_t number;
    uint8_t phase, effect;
  } rows[] = {
      {6, 25, -5, 2, 0}, {6, 30, 5, 2, 0}, {6, 50, 20, 3, 0}, {w.kOwnId, 100, 10, 6, 0}, {6, 100, 50, 6, 1},
      {7, 120, 110, 6, 1},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send184(91, PayloadBuilder().Int(r.id).Byte(r.progress)));
    const Npc& c = *Castle(r.id);
    EXPECT_EQ((std::vector<int>{c.FNumber, c.FState, c.FPhase, c.FEffect}),
              (std::vector<int>{r.number, r.progress, r.phase, r.effect}))
        << r.id << " at " << int{r.progress};
  }
  // Without an organisation of his own the player starts no effect.
  w.players.PlayerOfId(w.kOwnId)->FOrgId = 0;
  ASSERT_TRUE(w.Send184(90, vdtest::CastleRecord(8, 500, 900, 1, 50)));
  ASSERT_TRUE(w.Send184(91, PayloadBuilder().Int(8).Byte(100)));
  EXPECT_EQ(Castle(8)->FEffect, 0);
  // A change for an id without a castle still counts as handled, so the call returns true.
  ASSERT_TRUE(w.Send184(91, PayloadBuilder().Int(99).Byte(100))) << "an absent castle";
}

TEST_F(LeisureObjects, ABuiltCastlePlaysItsEffectAndGoesByItself) {
  w.AddPlayer(w.kOwnId, "Me");
  ASSERT_TRUE(w.Send184(92, PayloadBuilder().Int(w.kOwnId).Word(500).Word(500).Byte(2)));
  Npc* castle = Castle(w.kOwnId);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->FState, 15);
  ASSERT_TRUE(w.Send184(95, PayloadBuilder().Int(w.kOwnId).Int(1234)));
  EXPECT_EQ(castle->FEffect, 1);
  // The line shows 12 for the 1234 sent, which fits a whole-number division by 100.
  EXPECT_EQ(w.LogLines(), std::vector<std::string>{GBK("<沙堡讯息>Me堆好沙堡，目前组织累计沙堡数为12个")});
  // The server's removal waits for the effect.
  ASSERT_TRUE(w.Send184(93, PayloadBuilder().Int(w.kOwnId)));
  ASSERT_EQ(Castle(w.kOwnId), castle);
  // This first step already moves the effect to frame 1. Each pass then waits 80 ms without a
  // change and 1 ms more for the step, so seven passes end at frame 8.
  Step(1000);
  for (int k = 1; k < 8; ++k) {
    Step(80);
    EXPECT_EQ(castle->FFrame, k) << "80 ms is not a step";
    Step(1);
  }
  EXPECT_EQ(castle->FFrame, 8);
  // The effect's frames are stacked downwards, 150 pixels each, so frame 8 starts at 8 * 150 =
  // 1200.
  EXPECT_EQ(castle->FFrameRect, (TRect{0, 1200, 150, 1350}));
  EXPECT_NE(Castle(w.kOwnId), nullptr);
  // After this step the castle is no longer listed, so the checks go through the lookup and the
  // count and leave the earlier pointer alone.
  Step(81);
  EXPECT_EQ(Castle(w.kOwnId), nullptr) << "the ninth step ends the effect";
  EXPECT_EQ(t().FCount, 0);
}

// The change from 30 to 35 shows as 5. The first step lifts it by 1, 39 more bring it to 40, and
// the next clears both the rise and the number. Each step needs more than 80 ms.
TEST_F(LeisureObjects, TheNumberOverACastleRisesFortyPixelsThenGoes) {
  const int32_t slot = t().AddObject(3, Npc::kSandCastle, 500, 500, 1, 30);
  t().SetProgress(Npc::kSandCastle, 3, 35, 100);
  Npc& castle = *t().ObjectAt(slot);
  Step(1000);
  EXPECT_EQ(castle.FRise, 1);
  for (int k = 0; k < 39; ++k) Step(81);
  EXPECT_EQ(castle.FRise, 40);
  EXPECT_EQ(castle.FNumber, 5);
  Step(81);
  EXPECT_EQ(castle.FRise, 0);
  EXPECT_EQ(castle.FNumber, 0);
}

TEST_F(LeisureObjects, SandResultsAndClicks) {
  // The item is in the bag before both results so that they can be told apart: result 2 gives a
  // notice and keeps it, result 1 uses it up.
  w.role.AddBagItem(63012, 0, 200, 0);
  ASSERT_TRUE(w.Send184(94, PayloadBuilder().Byte(2)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("堆沙堡失败")});
  EXPECT_EQ(w.role.CountItemEntries(63012), 1);
  ASSERT_TRUE(w.Send184(94, PayloadBuilder().Byte(1)));
  EXPECT_EQ(w.role.CountItemEntries(63012), 0);

  Npc& castle = *t().ObjectAt(t().AddObject(33, Npc::kSandCastle, 500, 500, 1, 0));
  Npc& tree = *t().ObjectAt(t().AddObject(1000, Npc::kWishTree, 500, 500, 1, 0));
  w.commandPanel.FFireworkText = "peace";
  struct Row {
    Npc* object;
    int32_t cursor;
    std::vector<std::string> sent;
  } rows[] = {
      {&castle, 102, {P().Byte(0x98).Byte(91).DWord(33).Build()}},
      {&castle, 0, {}},
      {&tree, 58, {P().Byte(0x98).Byte(162).Raw("peace").Build()}},
      {&tree, 102, {}},
  };
  // A click sends something only under the cursor kind that belongs to the object, 102 for the
  // castle and 58 for the tree; the tree does not answer to the castle's cursor. The castle's
  // request carries its id, the tree's carries the text instead.
  for (const Row& r : rows) {
    w.ui.cursor().Kind = r.cursor;
    r.object->Click();
    EXPECT_EQ(w.Take(), r.sent) << r.cursor;
  }
}

// The first byte holds the age up to 255 and the second the rest, so 256 becomes 255 and 1. Age 0
// is a special case stored as 255 and 46, a sum of 301, which makes the tree dark instead of newly
// lit.
TEST_F(LeisureObjects, TreeAgesSplitIntoTwoBytesAndOnlyYoungTreesAreLit) {
  struct Row {
    uint16_t age;
    uint8_t first, second;
  } rows[] = {{0, 255, 46}, {1, 1, 0}, {255, 255, 0}, {256, 255, 1}, {510, 255, 255}};
  uint16_t id = 1;
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send184(162, PayloadBuilder().Word(id).Word(400).Word(600).Word(r.age)));
    // The id is raised only after the lookup, so the message above and this search use the same
    // one. The trees get ids 1 to 5 in row order.
    const int32_t slot = t().IndexOfObject(id++, Npc::kWishTree);
    const Npc& tree = *t().ObjectAt(slot);
    const auto& sort = t().FSortPoints[static_cast<size_t>(slot)];
    EXPECT_EQ((std::vector<int>{tree.FVariant, tree.FState, tree.FNumber}),
              (std::vector<int>{r.first, r.second, r.first + r.second}))
        << r.age;
    EXPECT_EQ((std::vector<int32_t>{tree.FLeft, tree.FTop, sort.X, sort.Y}),
              (std::vector<int32_t>{290, 310, 400, 630}));
  }
  EXPECT_EQ(t().FLightDX[0], 89);
  EXPECT_EQ(t().FLightDY[38], 274);
  // A dark tree stands still; a lit one blinks.
  Npc& dark = *t().ObjectOfId(1, Npc::kWishTree);
  // Id 1 came with age 0 and so stands at 301, while id 2 came with age 1.
  Npc& lit = *t().ObjectOfId(2, Npc::kWishTree);
  Step(1000);
  EXPECT_EQ(dark.FFrame, 0);
  EXPECT_EQ(lit.FFrame, 1);
  EXPECT_EQ(lit.FNumber, 2) << "one second older";
}

TEST_F(LeisureObjects, LightChasesRunUpAndDownAndPicksStayInRange) {
  std::vector<int> firsts;
  t().FLights = {"1"};
  t().FChase = 1;
  t().FChaseDir = 1;
  // The loop ends only when ChaseLights clears FChase itself. From light 1 the first 39 calls move
  // the front to 2 up to 40, and the fortieth ends the chase without touching the list.
  while (t().FChase) {
    t().ChaseLights();
    firsts.push_back(std::stoi(t().FLights.front()));
  }
  ASSERT_EQ(firsts.size(), 40u);
  EXPECT_EQ(firsts.front(), 2);
  EXPECT_EQ(firsts[firsts.size() - 2], 40) << "40..42 are listed, not drawn";
  EXPECT_EQ(t().FLights, (std::vector<std::string>{"40", "41", "42"})) << "the end keeps the lights";
  t().FLights = {"39"};
  t().FChase = 1;
  t().FChaseDir = 2;
  t().ChaseLights();
  EXPECT_EQ(t().FLights, (std::vector<std::string>{"38", "39", "40"}));
  // FChase and the downward direction are still set from the call before, so this tests the lower
  // end: from light 1 there is no step left and both are cleared.
  t().FLights = {"1"};
  t().ChaseLights();
  EXPECT_EQ(t().FChase, 0);
  EXPECT_EQ(t().FChaseDir, 0);

  // A fixed seed makes the 400 picks the same on each run.
  vd::Rng().Seed(11);
  int chases = 0;
  for (int k = 0; k < 400; ++k) {
    // Without this reset a chase started by an earlier pick would be taken for the result of this
    // one.
    t().FChase = 0;
    t().PickLights();
    if (t().FChase) {
      ++chases;
      EXPECT_TRUE(t().FLights == std::vector<std::string>{t().FChaseDir == 1 ? "1" : "39"});
      continue;
    }
    ASSERT_GE(t().FLights.size(), 1u);
    ASSERT_LE(t().FLights.size(), 39u);
    for (const std::string& n : t().FLights) EXPECT_TRUE(std::stoi(n) >= 1 && std::stoi(n) <= 39) << n;
  }
  // Makes sure the chase branch above was really reached, since its check would otherwise pass by
  // never running.
  EXPECT_GT(chases, 0);
}

// The tree that answers a wish is the one whose id equals the map's id, here 1000. Before it is
// placed the message is accepted but logs nothing. An unknown player's wish is still shown, with
// an empty name, and so is the own player's here because he was not added to the player list.
TEST_F(LeisureObjects, AWishRisesFromTheMapsTreeAndOnlyTheOwnUsesTheWishItem) {
  w.AddPlayer(6, "Ann");
  w.scene.FMapId = 1000;
  ASSERT_TRUE(w.Send184(163, PayloadBuilder().Int(6).Raw("hi")));
  EXPECT_TRUE(w.LogLines().empty()) << "no tree on this map";
  ASSERT_TRUE(w.Send184(162, PayloadBuilder().Word(1000).Word(400).Word(600).Word(0)));
  Npc& tree = *t().ObjectOfId(1000, Npc::kWishTree);
  ASSERT_EQ(tree.FNumber, 301);
  w.role.AddBagItem(58108, 0, 200, 0);
  struct Row {
    int32_t player;
    std::string line;
    int32_t wishItemsLeft;
  } rows[] = {
      {6, GBK("<圣诞心愿>Ann:hello"), 1},
      {77, GBK("<圣诞心愿>:hello"), 1},
      {w.kOwnId, GBK("<圣诞心愿>:hello"), 0},
  };
  for (const Row& r : rows) {
    // Set away from 1 before each wish, so that the 1 found afterwards must come from this row's
    // message.
    tree.FNumber = 400;
    ASSERT_TRUE(w.Send184(163, PayloadBuilder().Int(r.player).Raw("hello")));
    EXPECT_EQ(w.LogLines(), std::vector<std::string>{r.line}) << r.player;
    EXPECT_EQ(w.role.CountItemEntries(58108), r.wishItemsLeft) << r.player;
    EXPECT_EQ(tree.FNumber, 1) << "lit again";
  }
  int fireworks = 0;
  for (const auto& slot : TextFireworks.Slots) fireworks += slot.Fire && slot.TextLength == 5 ? 1 : 0;  // "hello"
  EXPECT_EQ(fireworks, 3);
  // The fireworks are kept outside the fixture, so those of this test would otherwise remain for
  // later ones.
  TextFireworks.Clear();
}

}  // namespace leisure_objects_test

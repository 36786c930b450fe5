// Drawing NPCs: the view box of the draw list, the timed NPC of map 2496, the
// figures by scene kind and event, the caption column, its hover rectangle
// and the counters of map 2885.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/npc_world.h"
#include "support/own_value_messages.h"
#include "support/ui_recording_canvas.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/npc_draw_probe.h"

namespace {

using vdtest::NpcWorld;

struct DrawnNpcText {
  int32_t x, y;
  std::string text;
  uint16_t fore;
};

// Fixture for the drawing tests. The constructor hooks two global probes, so drawing code reports
// its caption texts and figures into the lists here instead of being checked by pixels. The hooks
// capture this fixture, so the destructor must unset them before the lists go. Both lists keep
// growing over several draws, which is why tests either index by draw order or clear them in
// between.
class NpcDrawing : public ::testing::Test {
 public:
  NpcDrawing() {
    ManTextProbe = [this](const TManTextLine& l) { texts.push_back({l.X, l.Y, std::string(l.Text), l.Fore}); };
    NpcFigureProbe = [this](const TNpcFigureDraw& f) { figures.push_back(f); };
  }
  ~NpcDrawing() override {
    ManTextProbe = nullptr;
    NpcFigureProbe = nullptr;
  }
  // Adds an NPC to the world's own list and places it in scene coordinates. The world keeps
  // ownership; the caller changes the returned NPC in place.
  Tvr_NPC& At(uint16_t kind, int32_t x, int32_t y, int16_t number = 1) {
    Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(number, kind, "npc"));
    n.FX = x;
    n.FY = y;
    return n;
  }
  // Collects the object pointers of the first FDrawCount entries in list order, so tests can check
  // by identity which NPC was queued.
  std::vector<const void*> Queued() const {
    std::vector<const void*> out;
    for (int32_t i = 0; i < w.camera.FDrawCount; ++i) out.push_back(w.camera.DrawEntry(i).Obj);
    return out;
  }

  NpcWorld w;
  std::vector<DrawnNpcText> texts;
  std::vector<TNpcFigureDraw> figures;
};

TEST_F(NpcDrawing, TheViewBoxOfEachSceneKind) {
  struct Row {
    uint8_t kind;
    int32_t x, y;
    bool queued;
  };
  // The view origin is 1000,500. For kind 0 the rows put x 955 inside and 954 outside, x 1844
  // inside and 1845 outside, y 500 to 1129 inside. Kind 1 reaches further, to x 1859 and y 1159.
  // Kinds 6 and 8 queue nothing, even at a spot well inside the box.
  for (const Row& r : std::vector<Row>{{0, 1000 - 45, 500, true},
                                       {0, 1000 - 46, 500, false},
                                       {0, 1000 + 844, 500, true},
                                       {0, 1000 + 845, 500, false},
                                       {0, 1200, 500 + 629, true},
                                       {0, 1200, 500 + 630, false},
                                       {0, 1200, 499, false},
                                       {1, 1000 - 60, 500, true},
                                       {1, 1000 + 859, 500 + 659, true},
                                       {1, 1000 + 860, 500, false},
                                       {6, 1200, 600, false},
                                       {8, 1200, 600, false}}) {
    // Both lists are emptied for each row, because NPCs or entries left from earlier rows would
    // spoil the count of one or none.
    w.npcs.Clear();
    w.camera.ClearDrawList();
    w.scene.FSceneKind = r.kind;
    Tvr_NPC& n = At(39010, r.x, r.y);
    w.npcs.AddVisibleToDrawList(1000, 500);
    EXPECT_EQ(Queued().size(), r.queued ? 1u : 0u) << int{r.kind} << " " << r.x << "," << r.y;
    if (r.queued) {
      EXPECT_EQ(Queued()[0], &n);
      EXPECT_EQ(w.npcs.AsNpc(Queued()[0]), &n);
    }
  }
  // AsNpc turns an untyped draw list entry back into an NPC; a pointer that is not one of the
  // listed NPCs gives null.
  EXPECT_EQ(w.npcs.AsNpc(&w), nullptr);
}

TEST_F(NpcDrawing, TheLanternNpcOfMap2801ComesOnlyInDoubleHour6) {
  w.OnMap(2801);
  At(17019, 1200, 600);
  w.scene.FHour = 5;
  w.npcs.AddVisibleToDrawList(1000, 500);
  EXPECT_TRUE(Queued().empty());
  // Place, map and kind stay the same, so only the hour can make the difference. The list needs no
  // clearing, as the first pass left it empty.
  w.scene.FHour = 6;
  w.npcs.AddVisibleToDrawList(1000, 500);
  EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(NpcDrawing, TheNpcOfMap2496ShowsThreeSecondsInSixtyThree) {
  w.OnMap(2496);
  // Sets the arrival to the current time, so frame f below stands for f * 20 ms after it.
  w.controlBar.FArrivalTick = vr_NowTime;
  Tvr_NPC& n = At(60457, 1200, 600);
  std::vector<int> shown;  // per 20 ms frame, for 130 s
  for (int f = 0; f < 6500; ++f) {
    w.camera.ClearDrawList();
    w.npcs.AddVisibleToDrawList(1000, 500);
    // The state is noted before the clock moves on, so entry 3000 is the state at exactly 60000
    // ms.
    shown.push_back(n.FVisible);
    w.ui.Frame();
  }
  EXPECT_EQ(shown[2999], 0);
  EXPECT_EQ(shown[3000], 1) << "60 s after the arrival";
  EXPECT_EQ(shown[3151], 1);
  EXPECT_EQ(shown[3152], 0) << "a little over 3 s later";
  int visible = 0;
  for (int v : shown) visible += v;
  // One showing covers frames 3000 to 3151, which is 152 frames or about 3.04 s. The 6500 frames
  // are long enough for two whole showings.
  EXPECT_EQ(visible, 2 * 152);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>(3, GBK("留拔..."))))
      << "once at the arrival and once each time it disappears";
}

TEST_F(NpcDrawing, FiguresBySceneKindAndEvent) {
  Tvr_NPC& n = At(60030, 1200, 600);
  n.FFigure = 700;
  n.FShownFigure = 701;
  n.FWalking = 1;
  n.FDir = 3;
  n.FFrame = 5;
  w.scene.FSceneKind = 0;
  n.Draw(1000, 500);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0].Small);
  // Figures are placed relative to the view: 1200 - 1000 = 200 across and 600 - 500 = 100 down.
  EXPECT_EQ(figures[0].X, 200);
  EXPECT_EQ(figures[0].Y, 100);
  EXPECT_EQ(figures[0].Action, 1);
  EXPECT_EQ(figures[0].Figure, 700);
  w.scene.FSceneKind = 1;
  n.FWalking = 0;
  n.Draw(1000, 500);
  EXPECT_FALSE(figures[1].Small);
  EXPECT_EQ(figures[1].Action, 2);
  // Event kind 3 replaces the NPC's own figure 700 with a fixed one, while kind 4 on map 3302
  // takes FShownFigure, 701.
  w.controlBar.FEventKind = 3;
  n.Draw(1000, 500);
  EXPECT_EQ(figures[2].Figure, 20435);
  w.controlBar.FEventKind = 4;
  w.OnMap(3302);
  n.Draw(1000, 500);
  EXPECT_EQ(figures[3].Figure, 701);
  // The event's own drawing on its map group leaves the NPCs out.
  // Message 169/100: group 1, mode 2, kind 4.
  w.stage.DispatchMessage(169, std::string{100, 1, 2, 4});
  n.Draw(1000, 500);
  // The count stays at the four earlier draws, which shows that this draw reported no figure.
  EXPECT_EQ(figures.size(), 4u);
  w.scene.FSceneKind = 2;
  n.Draw(1000, 500);
  EXPECT_EQ(figures.size(), 4u);
  w.scene.FSceneKind = 1;
  w.scene.FMapId = 3302;
  // The same message with mode 1 in place of 2 lets the NPC be drawn again, as the fifth figure.
  w.stage.DispatchMessage(169, std::string{100, 1, 1, 4});
  n.Draw(1000, 500);
  ASSERT_EQ(figures.size(), 5u);
  for (const DrawnNpcText& t : texts) EXPECT_NE(t.text, GBK("战役进行中")) << "no battle is ever marked on an NPC";
}

// The change of map to house land (maps 21xxx, 22xxx) marks the scene, and
// its NPCs are drawn small; a change to another scene draws them full size.
TEST_F(NpcDrawing, TheScenesOfHouseLandDrawTheirNpcsSmall) {
  struct Row {
    uint16_t map;
    bool small;
  };
  for (const Row& r : {Row{21005, true}, Row{16050, false}, Row{22003, true}, Row{1802, false}}) {
    figures.clear();
    w.scene.ChangeScene(r.map);
    // House land and ordinary maps both end up with scene kind 1, so the small size in these rows
    // cannot come from the scene kind.
    ASSERT_EQ(w.scene.FSceneKind, 1) << r.map;
    At(39010, 1200, 600).Draw(1000, 500);
    ASSERT_EQ(figures.size(), 1u) << r.map;
    EXPECT_EQ(figures[0].Small, r.small) << r.map;
  }
  // The map changes made the scene's pictures; the world leaves with them.
  w.scene.FreeChangeSceneObjects();
}

TEST_F(NpcDrawing, TheNameLineIsHoveredUpTo47PixelsRight) {
  Tvr_NPC& n = At(39010, 1200, 600);
  n.FName = "abcdef";  // 6 bytes: 48 pixels
  // The name line starts at 160,18. Six bytes at 8 pixels make it 48 wide, so x 160 to 207 is
  // hovered and 208 is not; downwards, 18 to 32 is hovered and 33 is not.
  const int32_t x0 = 1200 - 1000 - 40, y = 600 - 500 - 82;
  struct Row {
    int32_t dx, dy;
    bool hovered;
  };
  for (const Row& r :
       std::vector<Row>{{0, 0, true}, {47, 0, true}, {48, 0, false}, {-1, 0, false}, {0, 14, true}, {0, 15, false}}) {
    // Cleared for each row, so a hit from an earlier row cannot pass for a hit in this one.
    MenuHandler->FHoverObject = nullptr;
    MenuHandler->FMouseX = x0 + r.dx;
    MenuHandler->FMouseY = y + r.dy;
    n.DrawCaption(1000, 500);
    EXPECT_EQ(MenuHandler->FHoverObject == &n, r.hovered) << r.dx << "," << r.dy;
  }
  MenuHandler->FHoverObject = nullptr;
}

TEST_F(NpcDrawing, CaptionLinesAndColours) {
  // The record is made before the NPC is added. The name colour checked below needs a good/evil
  // value above 350, which the test does not set on the NPC itself.
  w.Record(39020, 1, 12, 400);
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(38, 39020, "npc"));
  n.FX = 1200;
  n.FY = 600;
  n.FName = GBK("王");
  n.DrawCaption(1000, 500);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, GBK("王"));
  EXPECT_EQ(texts.back().fore, 0xFFFF) << "good/evil above 350";
  EXPECT_EQ(texts.back().y, 18);
  // Statue 38: its title and champion.
  texts.clear();
  n.FKind = 41288;
  n.FGoodEvil = -351;
  // Statue number 38 takes its champion from record 0. The title is drawn just before the
  // champion, whose line is at 36, 18 pixels below the name line at 18.
  w.stage.FStatueRecords[0].Name = GBK("张三");
  n.DrawCaption(1000, 500);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[texts.size() - 2].text, GBK("冠军"));
  EXPECT_EQ(texts[texts.size() - 2].fore, 0x07FF);
  EXPECT_EQ(texts.back().text, GBK("张三"));
  EXPECT_EQ(texts.back().y, 36);
  // The leading organisation's statue.
  texts.clear();
  n.FNumber = 37;
  n.FGoodEvil = 0;
  w.rankUnion.FOrgName = "org";
  w.rankUnion.FLeaderName = "lead";
  w.rankUnion.FOrgId = 5;
  n.DrawCaption(1000, 500);
  EXPECT_EQ(texts.back().text, "org-lead");
  EXPECT_EQ(texts.back().fore, 0xFFE0);
  // The information switch is never turned on: even on a game master's
  // figure the NPC's kind number is not shown.
  texts.clear();
  const int32_t ownId = w.ownMan.FId;
  w.ownMan.FId = 1050;
  n.FKind = 39020;
  n.FName = "ab";
  n.DrawCaption(1000, 500);
  bool sawKind = false;
  for (const DrawnNpcText& t : texts) sawKind |= t.text == "39020";
  EXPECT_FALSE(sawKind);
  w.ownMan.FId = ownId;
}

// The game-master information follows the own man's id, on the control
// bar as over the NPCs: a master's figure sees it on any map, another man
// not even on the masters' maps.
TEST_F(NpcDrawing, TheGameMasterInformationFollowsTheOwnMansIdOnTheBarAndOverNpcs) {
  vdtest::RecordingCanvas canvas;
  w.Record(39020, 1, 12, 400);
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(38, 39020, "npc"));
  n.FX = 1200;
  n.FY = 600;
  n.FName = "ab";
  // The flag alone is not enough: it is on for all three rows, yet the man with id 77 sees
  // nothing.
  vdtest::ReceiveGameMasterFlag(1);
  struct Row {
    int32_t id;
    uint16_t map;
    bool shown;
  };
  const int32_t ownId = w.ownMan.FId;
  // The rows keep id and map apart. Id 77 stands on map 1050, whose number is a master's id, and
  // sees nothing; id 1050 on the ordinary map 1000 sees both texts.
  for (const Row& r : {Row{77, 1050, false}, Row{1050, 1000, true}, Row{1069, 1069, true}}) {
    w.ownMan.FId = r.id;
    w.OnMap(r.map);
    texts.clear();
    n.DrawCaption(1000, 500);
    bool kind = false;
    for (const DrawnNpcText& t : texts) kind |= t.text == "39020";
    canvas.Clear();
    w.controlBar.Draw();
    const std::vector<std::string> barTexts = canvas.Texts();
    // On the bar the information is recognised by the map number written as a text of its own,
    // such as "1000".
    const bool bar = std::find(barTexts.begin(), barTexts.end(), std::to_string(r.map)) != barTexts.end();
    EXPECT_EQ(kind, r.shown) << r.id << " on " << r.map;
    EXPECT_EQ(bar, r.shown) << r.id << " on " << r.map;
  }
  w.ownMan.FId = ownId;
  // Switched off again so that the flag does not carry over into later tests.
  vdtest::ReceiveGameMasterFlag(0);
}

TEST_F(NpcDrawing, ACounterAtZeroDisappearsAtItsNextAmbientLine) {
  w.OnMap(2885);
  Tvr_NPC& n = At(56661, 1200, 600);
  n.FCounterSlot = 3;
  // Counter slots count from 1, so slot 3 reads SpotValues[2].
  w.controlBar.SpotValues[2] = 12;
  n.DrawChatter(1000, 500);
  EXPECT_EQ(n.FVisible, 1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "12");
  EXPECT_EQ(texts[0].x, 185);
  EXPECT_EQ(texts[0].y, 80);
  w.controlBar.SpotValues[2] = 0;
  n.DrawChatter(1000, 500);
  EXPECT_EQ(n.FVisible, 0);
  // Still one text: the draw that finds the counter at zero hides the NPC and writes no "0".
  EXPECT_EQ(texts.size(), 1u);
}

TEST_F(NpcDrawing, BubbleAndAmbientLinePlaces) {
  Tvr_NPC& n = At(39010, 1200, 600);
  n.FBubbleText = "hi";
  n.FBubbleDX = 40;
  n.FBubbleDY = -200;
  n.FChatter = "yo";
  n.DrawBubble(1000, 500);
  n.DrawChatter(1000, 500);
  ASSERT_EQ(texts.size(), 2u);
  // The bubble text sits at the NPC's view position 200,100 plus the bubble offset plus a margin
  // of 20,10, giving 260,-90. A place above the screen edge is still reported.
  EXPECT_EQ(texts[0].x, 200 + 40 + 20);
  EXPECT_EQ(texts[0].y, 100 - 200 + 10);
  // The ambient line lands 80 left of and 170 above the NPC's view position of 200,100.
  EXPECT_EQ(texts[1].x, 120);
  EXPECT_EQ(texts[1].y, -70);
}

}  // namespace

namespace {

TEST_F(NpcDrawing, TheMapPassQueuesAndDrawsTheNpcsInView) {
  Tvr_NPC& seen = At(60030, 1200, 600);
  seen.FFigure = 700;
  At(60030, 1000 - 46, 500, 2);  // left of the view box
  w.scene.FSceneKind = 0;
  w.camera.FViewX = 1000;
  w.camera.FViewY = 500;
  // One call does both steps tested apart above, queueing and drawing. It takes no position, so
  // the view must be set in the camera first.
  w.camera.Draw();
  EXPECT_EQ(Queued(), (std::vector<const void*>{&seen}));
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Figure, 700);
  EXPECT_EQ(figures[0].X, 200);
  EXPECT_EQ(figures[0].Y, 100);
}

}  // namespace

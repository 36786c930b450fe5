// Drawing the roaming creatures: the view box of the draw list, the figure's
// action, size and figure by scene kind, the taken effect's six frames and
// the caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/school_names.h"
#include "support/creature_world.h"
#include "ui/now_time.h"
#include "world/people/hunter.h"
#include "world/people/man_draw_hooks.h"

namespace {

using vdtest::CreatureWorld;

struct DrawnCreatureText {
  int32_t x, y;
  std::string text;
  uint16_t fore;
};

// Records what the creatures draw through three global probes instead of looking at pixels. The
// probes capture this fixture, so the destructor must clear them, or a later drawing would write
// into vectors that are gone.
class CreatureDrawing : public ::testing::Test {
 protected:
  CreatureDrawing() {
    HunterFigureProbe = [this](const THunterFigureDraw& f) { figures.push_back(f); };
    ManPictureProbe = [this](const TManPictureDraw& p) { pictures.push_back(p); };
    ManTextProbe = [this](const TManTextLine& l) { texts.push_back({l.X, l.Y, std::string(l.Text), l.Fore}); };
    w.men.FActivityPics[0] = 77;  // "fgt001"
  }
  ~CreatureDrawing() override {
    HunterFigureProbe = nullptr;
    ManPictureProbe = nullptr;
    ManTextProbe = nullptr;
  }
  std::vector<const void*> Queued() const {
    std::vector<const void*> out;
    for (int32_t i = 0; i < w.camera.FDrawCount; ++i) out.push_back(w.camera.DrawEntry(i).Obj);
    return out;
  }

  CreatureWorld w;
  std::vector<THunterFigureDraw> figures;
  std::vector<TManPictureDraw> pictures;
  std::vector<DrawnCreatureText> texts;
};

TEST_F(CreatureDrawing, TheViewBoxOfEachSceneKind) {
  struct Row {
    uint8_t kind;
    int32_t x, y;
    bool queued;
  };
  // The view's corner is (1000, 500). In scene kind 0 the box spans x -45 to 844 and y 0 to 629
  // from it, in kind 1 x -60 to 859 and y up to 659; the rows sit on the last coordinate inside
  // and the first outside. Kinds 6 and 8 queue nothing, even for a creature well within the view.
  for (const Row& r : std::vector<Row>{{0, 1000 - 45, 500, true},
                                       {0, 1000 - 46, 500, false},
                                       {0, 1000 + 844, 500, true},
                                       {0, 1000 + 845, 500, false},
                                       {0, 1200, 500 - 1, false},
                                       {0, 1200, 500 + 629, true},
                                       {0, 1200, 500 + 630, false},
                                       {1, 1000 - 60, 500, true},
                                       {1, 1000 - 61, 500, false},
                                       {1, 1000 + 859, 500, true},
                                       {1, 1000 + 860, 500, false},
                                       {1, 1200, 500 + 659, true},
                                       {1, 1200, 500 + 660, false},
                                       {6, 1200, 600, false},
                                       {8, 1200, 600, false}}) {
    // Both lists are emptied for each row: the draw list holds pointers to the creatures and must
    // not keep those of cleared ones.
    w.hunters.Clear();
    w.camera.ClearDrawList();
    w.scene.FSceneKind = r.kind;
    Tvr_Hunter& h = w.AddAt(r.x, r.y);
    w.hunters.AddVisibleToDrawList(1000, 500);
    EXPECT_EQ(Queued(), r.queued ? std::vector<const void*>{&h} : std::vector<const void*>{})
        << int(r.kind) << " " << r.x << "," << r.y;
  }
  // Hidden creatures are not queued.
  w.hunters.Clear();
  w.camera.ClearDrawList();
  w.scene.FSceneKind = 0;
  w.AddAt(1200, 600).FVisible = 0;
  w.hunters.AddVisibleToDrawList(1000, 500);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(CreatureDrawing, RoamingAndChasingCreaturesWalkTheOthersStand) {
  Tvr_Hunter& h = w.AddAt(1100, 700);
  h.FFigure = 20100;
  h.FDir = 3;
  h.FFrame = 5;
  for (uint8_t state = 0; state <= 7; ++state) {
    figures.clear();
    h.FState = state;
    h.DrawAt(1000, 500);
    if (state == 7) {
      EXPECT_TRUE(figures.empty()) << "the gone are not drawn";
      continue;
    }
    ASSERT_EQ(figures.size(), 1u) << int(state);
    // The || binds before the ?:, so states 2 and 4 expect action 1, and 0, 1, 3, 5 and 6 expect
    // action 2.
    EXPECT_EQ(figures[0].Action, state == 2 || state == 4 ? 1 : 2) << int(state);
    EXPECT_EQ(figures[0].X, 100);
    EXPECT_EQ(figures[0].Y, 200);
    EXPECT_EQ(figures[0].Direction, 3);
    EXPECT_EQ(figures[0].Frame, 5);
    EXPECT_EQ(figures[0].Figure, 20100);
    EXPECT_EQ(figures[0].Hunter, &h);
  }
  figures.clear();
  h.FState = 0;
  h.FVisible = 0;
  // State 0 gave a figure in the loop above, so it is the cleared FVisible that holds the figure
  // back here.
  h.Draw(1000, 500);
  EXPECT_TRUE(figures.empty());
}

TEST_F(CreatureDrawing, FigureSizeAndFigureBySceneKind) {
  struct Row {
    uint8_t sceneKind;
    uint16_t kind;
    bool eventMap;
    bool drawn, small;
    int32_t figure;
  };
  // Kind 39100 is small in scene kind 0 and full size in kind 1, while 50012 is full size in both.
  // The shown figure 10666 replaces 20100 in a single row: kind 39100 on the event map in scene
  // kind 1.
  for (const Row& r : std::vector<Row>{{0, 39100, false, true, true, 20100},
                                       {0, 50012, false, true, false, 20100},
                                       {0, 39100, true, true, true, 20100},
                                       {1, 39100, false, true, false, 20100},
                                       {1, 50012, false, true, false, 20100},
                                       {1, 39100, true, true, false, 10666},
                                       {1, 55002, true, true, false, 20100},
                                       {2, 39100, false, false, false, 0},
                                       {6, 39100, false, false, false, 0}}) {
    figures.clear();
    w.hunters.Clear();
    w.scene.FSceneKind = r.sceneKind;
    // The event map is set up by the event kind and the map number together. The other rows set
    // both back, as the world is kept from row to row.
    w.controlBar.FEventKind = r.eventMap ? 4 : 0;
    w.Own().NowMap = r.eventMap ? 3302 : 1000;
    Tvr_Hunter& h = w.AddAt(1100, 700, r.kind);
    h.FFigure = 20100;
    h.FShownFigure = 10666;
    h.Draw(1000, 500);
    ASSERT_EQ(figures.size(), r.drawn ? 1u : 0u) << int(r.sceneKind) << " " << r.kind;
    if (!r.drawn) continue;
    EXPECT_EQ(figures[0].Small, r.small) << int(r.sceneKind) << " " << r.kind;
    EXPECT_EQ(figures[0].Figure, r.figure) << int(r.sceneKind) << " " << r.kind;
  }
}

TEST_F(CreatureDrawing, TheTakenEffectCyclesThroughSixFramesOneEachQuarterSecond) {
  Tvr_Hunter& h = w.AddAt(1100, 700);
  h.DrawTakenEffect(1000, 500);
  EXPECT_TRUE(pictures.empty()) << "only taken creatures";
  h.SetState(2, 0);
  h.FEffectTime = vr_NowTime;
  std::vector<int32_t> frames;
  for (int i = 0; i < 100; ++i) {
    w.ui.Frame();
    pictures.clear();
    h.DrawTakenEffect(1000, 500);
    ASSERT_EQ(pictures.size(), 1u);
    // The source picture is a strip of frames 80 wide, so the left edge gives the frame number.
    frames.push_back(pictures[0].SrcRect.Left / 80);
  }
  // A step once more than 240 ms have passed: every 13th frame of 20 ms.
  std::vector<int32_t> expected;
  // Twelve frames are 240 ms, which is not yet more than 240; the 13th makes 260. So call 26 shows
  // frame 2, and call 78 gives 78 / 13 = 6, which is frame 0 again.
  for (int i = 1; i <= 100; ++i) expected.push_back((i / 13) % 6);
  // The first step comes at 260 ms (frame 13): frame 1.
  EXPECT_EQ(frames[11], 0);
  EXPECT_EQ(frames[12], 1);
  EXPECT_EQ(frames[25], 2);
  EXPECT_EQ(frames[77], 0) << "after frame 5 the cycle starts again";
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(pictures[0].Id, 77);
  const int32_t f = frames.back();
  EXPECT_EQ(pictures[0].SrcRect, (TRect{f * 80, 0, f * 80 + 80, 60}));
  // The creature stands at (100, 200) on the screen. The 80 by 60 frame is drawn at half size
  // here, 40 by 30, and at three quarters, 60 by 45, after the switch to scene kind 1.
  EXPECT_EQ(pictures[0].DstRect, (TRect{100 - 16, 200 - 120, 100 + 24, 200 - 90}));
  w.scene.FSceneKind = 1;
  pictures.clear();
  h.DrawTakenEffect(1000, 500);
  EXPECT_EQ(pictures[0].DstRect, (TRect{100 - 24, 200 - 150, 100 + 36, 200 - 105}));
  w.scene.FSceneKind = 8;
  pictures.clear();
  h.DrawTakenEffect(1000, 500);
  EXPECT_TRUE(pictures.empty());
}

TEST_F(CreatureDrawing, TheCaptionTitleAndNameColours) {
  // DrawCaption is given no corner, so the camera's view has to be set for the text to land at a
  // known place.
  w.camera.FViewX = 1000;
  w.camera.FViewY = 500;
  struct Row {
    uint8_t npcClass;
    int16_t goodEvil;
    int32_t school;  // -1 none
    uint16_t nameColour;
  };
  // The name colour changes just past 350 on either side: 351 and -351 get colours of their own,
  // while 350 and -350 share the one of 0. Classes 37 and 55 still have a school, 38 and 56, one
  // higher, have none.
  for (const Row& r : std::vector<Row>{{12, 351, 2, 0xFFFF},
                                       {37, 350, 27, 0xFFE0},
                                       {52, -350, 28, 0xFFE0},
                                       {55, -351, 31, 0x07FF},
                                       {9, 0, -1, 0xFFE0},
                                       {38, 0, -1, 0xFFE0},
                                       {56, 0, -1, 0xFFE0}}) {
    texts.clear();
    w.hunters.Clear();
    Tvr_Hunter& h = w.AddAt(1100, 700);
    h.FName = "wolf";
    h.FNpcClass = r.npcClass;
    h.FGoodEvil = r.goodEvil;
    h.DrawCaption();
    std::vector<DrawnCreatureText> want;
    // A school whose name is empty gets no title line, so the expected list is shorter then; the
    // name line keeps its place.
    if (r.school >= 0 && !BuiltInSchoolNames()[static_cast<size_t>(r.school)].empty())
      want.push_back({60, 100, BuiltInSchoolNames()[static_cast<size_t>(r.school)], 0x07E0});
    // Counted from the creature at (100, 200), the name sits 40 to the left and 82 up, with the
    // title 18 above it.
    want.push_back({60, 118, "wolf", r.nameColour});
    ASSERT_EQ(texts.size(), want.size()) << int(r.npcClass);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(texts[i].x, want[i].x);
      EXPECT_EQ(texts[i].y, want[i].y);
      EXPECT_EQ(texts[i].text, want[i].text);
      EXPECT_EQ(texts[i].fore, want[i].fore) << int(r.npcClass);
    }
  }
  // The sea creature of kind 50012 has no caption.
  texts.clear();
  w.AddAt(1100, 700, 50012).DrawCaption();
  EXPECT_TRUE(texts.empty());
}

}  // namespace

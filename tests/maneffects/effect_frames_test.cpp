// The short-lived pictures on and around a man: the three-part effect, the glow counters, the status icons, the stall
// sign, the effect players and the throw pose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "data/contest_tables.h"
#include "platform/files.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/flash_pic_writer.h"
#include "support/man_effects_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"
#include "world/own/item_use_gates.h"
#include "world/own/man_effect_frames.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/single_flash_pic_draw.h"

namespace effect_frames_test {

using vdtest::BlueFrame;
using vdtest::GreenFrame;
using vdtest::RedFrame;

// The man's map point. A test that draws with view origin 0, 0 finds him at the same screen point,
// so pixels are read at offsets from these two numbers.
constexpr int32_t kX = 400, kY = 300;

class EffectFramesTest : public ::testing::Test {
 protected:
  EffectFramesTest() : man(w.people.AddManAt(70001, kX, kY)) {}

  // Must stay above man: members are initialised in declaration order, and man is a reference to a
  // man that w creates and owns.
  vdtest::ManEffectsWorld w;
  Tvr_Man& man;
};

// Counts the steps by comparing the three counters before and after each drawing call, and reads
// each part's frame back from its own colour channel. A channel holds the frame number plus one,
// so 0 means that the part is not drawn.
TEST_F(EffectFramesTest, TheThreePartEffectStepsEvery200MsAndEndsAtItsLastPart) {
  man.FTripleFx = 1;
  LoadManAuraFrames(man);
  for (const auto& slot : man.FTripleFxPics) ASSERT_NE(slot.Pic->Pixels, nullptr);
  struct Seen {
    int c1, c2, c3;
  };
  std::vector<Seen> steps;
  int frames = 0;
  // The limit of 2000 frames ends the loop should the effect never finish; the normal run takes
  // 550.
  while (man.FTripleFx && frames < 2000) {
    w.people.Frame();
    ++frames;
    w.ClearBack();
    // The drawing call itself moves the counters, so they are copied first and a difference
    // afterwards marks a step.
    const auto before = man.FTripleFxFrames;
    DrawManTripleEffect(man, 0, 0);
    // The call that ends the effect also clears its counters, so it is left before the pixel
    // checks and never reaches steps. That is why 50 intervals give 49 recorded steps.
    if (!man.FTripleFx) break;
    const int c1 = man.FTripleFxFrames[0], c2 = man.FTripleFxFrames[1], c3 = man.FTripleFxFrames[2];
    if (man.FTripleFxFrames != before) steps.push_back({c1, c2, c3});
    // Parts 1 and 2 share their square above the man, part 3 is wider.
    const uint16_t px = w.Back(kX, kY - 100);
    // Part 1 shows up to counter 28. Parts 2 and 3 stay hidden at 0, before their turn, and again
    // once they have passed 21 and 24.
    EXPECT_EQ(BlueFrame(px), c1 < 29 ? c1 + 1 : 0) << frames;
    EXPECT_EQ(GreenFrame(px), c2 >= 1 && c2 <= 21 ? c2 + 1 : 0) << frames;
    EXPECT_EQ(RedFrame(px), c3 >= 1 && c3 <= 24 ? c3 + 1 : 0) << frames;
    // This far to the left part 3 is the only one to reach, and 101 pixels left of the man is
    // already outside part 1.
    EXPECT_EQ(RedFrame(w.Back(kX - 125, kY - 150)), c3 >= 1 && c3 <= 24 ? c3 + 1 : 0);
    EXPECT_EQ(BlueFrame(w.Back(kX - 101, kY - 150)), 0);
  }
  // A step needs more than 200 ms: every eleventh 20 ms frame.
  ASSERT_EQ(steps.size(), 49u);
  // 50 steps of 11 frames each, 550 frames or 11 seconds, counting the last step that clears the
  // effect.
  EXPECT_EQ(frames, 50 * 11);
  EXPECT_EQ(steps[3].c2, 0);
  EXPECT_EQ(steps[4].c2, 1) << "part 2 starts at the fifth step";
  EXPECT_EQ(steps[24].c2, 21);
  EXPECT_EQ(steps[24].c3, 0);
  EXPECT_EQ(steps[25].c2, 22);
  EXPECT_EQ(steps[25].c3, 1) << "part 3 once part 2 has passed 21";
  // Part 3 stands at 1 in entry 25 and gains one per step, so entry 48 holds 1 + 23 = 24, its last
  // visible frame.
  EXPECT_EQ(steps[48].c3, 24);
  EXPECT_EQ(man.FTripleFx, 0);
  EXPECT_EQ(man.FTripleFxFrames, (std::array<uint8_t, 3>{0, 0, 0}));
  for (const auto& slot : man.FTripleFxPics) EXPECT_EQ(slot.Pic, nullptr) << "freed at 25";
}

// The counters do not depend on the pictures: with no archive to load from, the effect still keeps
// time and simply has nothing to show.
TEST_F(EffectFramesTest, MissingAuraArchivesLeaveEmptySlotsAndNothingIsDrawn) {
  vdtest::ManEffectArchives none;
  none.kongFu3 = none.kongFu4 = none.kongFu = false;
  vdtest::ManEffectsWorld bare(none);
  Tvr_Man& m = bare.people.AddManAt(70002, kX, kY);
  m.FTripleFx = 1;
  LoadManAuraFrames(m);
  EXPECT_EQ(m.FTripleFxTime, vr_NowTime);
  // 30 frames are 600 ms. Steps fall at 220 and 440 ms and the next would come at 660, so the
  // first counter ends at 2.
  for (int i = 0; i < 30; ++i) {
    bare.people.Frame();
    DrawManTripleEffect(m, 0, 0);
  }
  EXPECT_EQ(bare.Back(kX, kY - 100), 0);
  EXPECT_EQ(m.FTripleFxFrames[0], 2);
}

TEST_F(EffectFramesTest, GlowCountersStepEvery80MsAndWrap) {
  // An item id from the prize table in one look slot is what makes WearsSpecialEquip true; the
  // rank for the other glow arrives through the event message below.
  man.FLooks[1].ItemId = PrizeItemTable()[0][0];
  ASSERT_TRUE(WearsSpecialEquip(man));
  vdtest::ReceiveEventRank(70001, 7);
  ASSERT_TRUE(HasRankGlow(man));
  // Both clocks start from the same moment, so the two groups of counters step in the same frames
  // and can be sampled together.
  man.FEquipGlowTime = man.FRankGlowTime = vr_NowTime;
  std::vector<int> a, b, r10;
  for (int i = 0; i < 5 * 40; ++i) {
    w.people.Frame();
    UpdateManTitleFx(man);
    // A step sets the clock to the current time, and the time has moved on since the last pass, so
    // equality means that this very call made a step.
    if (man.FEquipGlowTime == vr_NowTime) {
      a.push_back(man.FEquipGlowA);
      b.push_back(man.FEquipGlowB);
      r10.push_back(man.FRankGlowFrames[9]);
      EXPECT_EQ(man.FRankGlowTime, vr_NowTime);
    }
  }
  // More than 80 ms: every fifth frame (100 ms).
  ASSERT_EQ(a.size(), 40u);
  // The first sample is taken after the first step and is therefore 1. Counter A runs 0 to 10, B 0
  // to 28 and the tenth rank counter 0 to 15; at k = 10, A is back at 0 while B shows 11.
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k], static_cast<int>((k + 1) % 11)) << k;
    EXPECT_EQ(b[k], static_cast<int>((k + 1) % 29)) << k;
    EXPECT_EQ(r10[k], static_cast<int>((k + 1) % 16)) << k;
  }
  // State after 40 steps, for example 40 % 15 = 10 for rank 4 and 40 % 14 = 12 for rank 7. The man
  // holds rank 7, yet the counters of ranks 4 to 10 have all moved: they run together, whichever
  // rank is his.
  const std::array<int16_t, 10> expected{0, 0, 0, 40 % 15, 40 % 17, 40 % 18, 40 % 14, 40 % 28, 40 % 17, 40 % 16};
  EXPECT_EQ(man.FRankGlowFrames, expected) << "ranks 1..3 stay, 4..10 wrap above 14, 16, 17, 13, 27, 16, 15";
}

TEST_F(EffectFramesTest, NoGlowWithoutSpecialEquipmentOrRank) {
  struct Row {
    uint16_t item;
    uint8_t rank;
    bool equip, glow;
  };
  // Ranks 3 and 11 lie just outside the glowing range and 4 and 10 are its ends. The third and
  // fourth rows also show that the two glows are decided separately.
  for (const Row& r : {Row{0, 3, false, false}, Row{1, 11, false, false}, Row{PrizeItemTable()[2][0], 4, true, true},
                       Row{0, 10, false, true}}) {
    // One man serves all rows, so the item of the row before has to go first.
    man.FLooks = {};
    man.FLooks[2].ItemId = r.item;
    vdtest::ReceiveEventRank(70001, r.rank);
    EXPECT_EQ(WearsSpecialEquip(man), r.equip) << r.item;
    EXPECT_EQ(HasRankGlow(man), r.glow) << int(r.rank);
    man.FEquipGlowA = 0;
    man.FRankGlowFrames = {};
    // Five frames are 100 ms, enough for one step of the 80 ms clocks. With the counters zeroed
    // above, 1 means stepped and 0 means left alone.
    w.people.Frames(5);
    UpdateManTitleFx(man);
    EXPECT_EQ(man.FEquipGlowA, r.equip ? 1 : 0);
    EXPECT_EQ(man.FRankGlowFrames[3], r.glow ? 1 : 0);
  }
}

// Status icons: record n a 32 x 32 sprite of one colour bit per record.
class StatusIconsTest : public EffectFramesTest {
 protected:
  // Gives the seven icon records sprites that can be told apart in a single pixel. The archive
  // file is rewritten on each pass, which works because the sprite is loaded from it before the
  // next pass begins.
  StatusIconsTest() {
    for (size_t n = 0; n < 7; ++n) {
      vdtest::ArchiveWriter arc;
      // Records 0 to 4 take bits 0 to 4, records 5 and 6 take bits 6 and 7; bit 5 stays free.
      // Slots below undoes the same gap, so the two must change together.
      const uint16_t colour = static_cast<uint16_t>(n < 5 ? 1u << n : 1u << (n + 1));
      // All three frames have one colour, so a pixel tells which record was drawn but not which
      // frame. No colour is 0, the key colour set below, so every pixel of the sprite shows.
      arc.Add("x", vdtest::StripEntry(32, 32, {colour, colour, colour}, true));
      w.dir.WriteFile("pic\\Icons.mrg", arc.Build());
      Tvr_MrgFile archive("pic\\Icons.mrg");
      Tvr_ManManager::TFlashRecord& rec = w.people.men.FFlashRecords[n];
      rec.Sprite = std::make_unique<Tvr_Mem8bit>();
      archive.Seek(0, 0);
      rec.Sprite->LoadFromMrg(archive, 0);
      rec.Sprite->SetKeyEnabled(1);
      rec.Sprite->SetKeyColor(0);
      rec.FrameCount = 3;
      rec.Mode = 1;
      rec.Width = 32;
      rec.Height = 32;
      // The step interval in milliseconds; the frame timing test below relies on it.
      rec.Value = 100;
    }
  }
  // The records whose colour bits show at a pixel.
  static std::vector<int> Slots(uint16_t px) {
    // Turns colour bits back into slot numbers counted from 1: slot 5 is bit 4, slot 6 is bit 6.
    // Icons drawn at one place leave both their bits, so several numbers can come back.
    std::vector<int> out;
    for (int n = 1; n <= 7; ++n)
      if (px & (n <= 5 ? 1u << (n - 1) : 1u << n)) out.push_back(n);
    return out;
  }
};

TEST_F(StatusIconsTest, SlotOneEndsThePassAtTheFirstOfTwoToSixThatIsOn) {
  struct Row {
    std::vector<int> on;
    std::vector<int> lower, upper;  // drawn at the place of slots 1 and 7, and of 2..6
  };
  // With 1, 2 and 7 on, slot 1 is drawn, the pass stops at slot 2 and 7 is never reached. With 1
  // and 7 nothing lies between to stop it, so both appear. Without slot 1, slots 2, 3 and 7 are
  // all drawn.
  const std::vector<Row> rows{
      {{1, 2, 7}, {1}, {}},     {{1, 6, 7}, {1}, {}}, {{1, 7}, {1, 7}, {}}, {{1}, {1}, {}},
      {{2, 3, 7}, {7}, {2, 3}}, {{7}, {7}, {}},       {{5, 6}, {}, {5, 6}}, {{}, {}, {}},
  };
  w.people.scene.FSceneKind = 0;
  for (const Row& r : rows) {
    for (auto& s : man.FStatusIcons) s.On = 0;
    for (int n : r.on) man.FStatusIcons[static_cast<size_t>(n - 1)].On = 1;
    w.ClearBack();
    DrawManStatusIcons(man, 100, 50);
    // Slots 1 and 7 at y = Y - B - 16 - 54 + 13; slots 2..6 18 higher.
    const int32_t x = kX - 100 - 16, lowerTop = kY - 50 - 16 - 54 + 13;
    EXPECT_EQ(Slots(w.Back(x + 5, lowerTop + 31)), r.lower);
    EXPECT_EQ(Slots(w.Back(x + 5, lowerTop - 18)), r.upper);
    EXPECT_EQ(Slots(w.Back(x - 1, lowerTop + 31)), std::vector<int>{});
  }
}

TEST_F(StatusIconsTest, PlacesInTheBattlefieldAndInScenes) {
  man.FStatusIcons[1].On = 1;
  struct Row {
    uint8_t scene;
    int32_t a, b;
    int32_t x, y;  // top-left of slot 2
  };
  // In scene kind 2 the two arguments are the screen point itself and the man's position plays no
  // part. In the others they are the view origin, taken off his map point. Kind 0 sets the icons
  // 13 pixels lower than kind 1, 175 instead of 162.
  for (const Row& r :
       {Row{2, 300, 200, 300 - 16, 200 - 16 - 54 - 18}, Row{1, 100, 50, kX - 100 - 16, kY - 50 - 16 - 54 - 18},
        Row{0, 100, 50, kX - 100 - 16, kY - 50 - 16 - 54 - 18 + 13}}) {
    w.people.scene.FSceneKind = r.scene;
    w.ClearBack();
    DrawManStatusIcons(man, r.a, r.b);
    EXPECT_EQ(Slots(w.Back(r.x, r.y)), std::vector<int>{2}) << int(r.scene);
    EXPECT_EQ(Slots(w.Back(r.x - 1, r.y)), std::vector<int>{}) << int(r.scene);
    EXPECT_EQ(Slots(w.Back(r.x, r.y - 1)), std::vector<int>{}) << int(r.scene);
  }
}

TEST_F(StatusIconsTest, FramesStepByTheRecordsIntervalAndAOneShotSlotGoesOff) {
  // The third value decides what happens after the last frame: with 1 the slot switches itself
  // off, with 0 it starts again.
  man.FStatusIcons[0] = {1, 0, 1, vr_NowTime};
  man.FStatusIcons[3] = {1, 0, 0, vr_NowTime};
  std::vector<int> first, fourth;
  for (int i = 0; i < 40; ++i) {
    w.people.Frame();
    AdvanceManStatusIcons(man);
    first.push_back(man.FStatusIcons[0].On ? man.FStatusIcons[0].Frame : -1);
    fourth.push_back(man.FStatusIcons[3].Frame);
  }
  // More than 100 ms: a step every sixth frame; three frames to a pass.
  for (int i = 0; i < 40; ++i) {
    // At i = 17, 360 ms have passed and three steps are done: the looping slot is back at frame 0
    // and the one-shot slot is off, noted as -1.
    const int steps = (i + 1) / 6;
    EXPECT_EQ(fourth[static_cast<size_t>(i)], steps % 3) << i;
    EXPECT_EQ(first[static_cast<size_t>(i)], steps < 3 ? steps : -1) << i;
  }
}

class StallLineTest : public EffectFramesTest {
 protected:
  StallLineTest() {
    w.people.Camera();
    // With the view at 1000, 500 a stall at map point 1400, 800 stands at screen point 400, 300,
    // so map and screen coordinates cannot be confused.
    vr_MapCtrl->FViewX = 1000;
    vr_MapCtrl->FViewY = 500;
    // The picture ids are globals. Two different numbers let the recorder tell which sign was
    // drawn, and the destructor sets both back to -1 for the tests that follow.
    VendorPic03 = 903;
    VendorPic04 = 904;
    man.FMarks = 8;
    man.FStallLines = {"aa", "bb", "", "", ""};
    man.FStallLineCount = 2;
    man.FStallColour = 0x07E0;
    man.FStallLineTime = vr_NowTime;
  }
  ~StallLineTest() override {
    VendorPic03 = -1;
    VendorPic04 = -1;
  }
  void Draw() {
    w.drawn.Clear();
    DrawManStallLine(man);
  }
};

TEST_F(StallLineTest, TheSignSideFollowsScreenX) {
  struct Row {
    int32_t sx;
    uint8_t scene;
    int32_t pic, picX, textX, y;
  };
  // Below screen x 400 the sign hangs to the right, picture at x + 15 and text 22 further in; from
  // 400 on it hangs to the left, at x - 135 with the text 10 in. The height depends on the scene
  // kind: 140 up in 0, 155 up in 1, level with the point in 6.
  for (const Row& r : {Row{399, 0, 904, 414, 436, 300 - 140}, Row{400, 0, 903, 265, 275, 300 - 140},
                       Row{-200, 1, 904, -185, -163, 300 - 155}, Row{1000, 6, 903, 865, 875, 300}}) {
    w.people.scene.FSceneKind = r.scene;
    man.FStallX = 1000 + r.sx;
    man.FStallY = 500 + 300;
    Draw();
    ASSERT_EQ(w.drawn.Pictures().size(), 1u) << r.sx;
    EXPECT_EQ(w.drawn.Pictures()[0].Id, r.pic) << r.sx;
    EXPECT_EQ(w.drawn.Pictures()[0].DstRect.Left, r.picX) << r.sx;
    EXPECT_EQ(w.drawn.Pictures()[0].DstRect.Top, r.y) << r.sx;
    ASSERT_EQ(w.drawn.Texts().size(), 1u);
    const vdtest::RecordedText& t = w.drawn.Texts()[0];
    EXPECT_EQ(t.X, r.textX) << r.sx;
    EXPECT_EQ(t.Y, r.y + 15);
    EXPECT_EQ(t.Fore, 0x07E0);
    EXPECT_EQ(t.LineHeight, 25);
    EXPECT_EQ(t.Wrap, 100);
    EXPECT_EQ(t.Text, "aa");
  }
}

TEST_F(StallLineTest, NothingOffScreenWithoutTheStallBitOrWithoutLines) {
  struct Row {
    int32_t sx, sy;
    uint8_t marks, count;
  };
  // -201 and 1001 are one pixel beyond the x values -200 and 1000 that still draw in the test
  // above. Marks of 7 set every bit below the stall bit, so it is that bit alone that counts.
  for (const Row& r : {Row{-201, 0, 8, 2}, Row{1001, 0, 8, 2}, Row{0, -121, 8, 2}, Row{0, 721, 8, 2}, Row{0, 0, 7, 2},
                       Row{0, 0, 8, 0}}) {
    man.FStallX = 1000 + r.sx;
    man.FStallY = 500 + r.sy;
    man.FMarks = r.marks;
    man.FStallLineCount = r.count;
    Draw();
    EXPECT_TRUE(w.drawn.Pictures().empty()) << r.sx << "," << r.sy;
    EXPECT_TRUE(w.drawn.Texts().empty());
  }
}

TEST_F(StallLineTest, TheLineTurnsEvery3000MsSkippingEmptyLines) {
  man.FStallX = 1100;
  man.FStallY = 800;
  struct Case {
    std::array<std::string, 5> lines;
    std::vector<std::string> shown;  // after each further 3020 ms
  };
  // In the second case the shown index goes 0, 2, 4, 0, 2. It reaches 4 although the line count is
  // still 2, so the count does not limit the turn. With all lines empty one empty text is still
  // drawn.
  const std::vector<Case> cases{
      {{"aa", "bb", "", "", ""}, {"bb", "aa", "bb", "aa"}},
      {{"aa", "", "cc", "", "ee"}, {"cc", "ee", "aa", "cc"}},
      {{"", "", "", "dd", ""}, {"dd", "dd", "dd"}},
      {{"", "", "", "", ""}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    man.FStallLines = c.lines;
    man.FStallLine = 0;
    man.FStallLineTime = vr_NowTime;
    Draw();
    EXPECT_EQ(w.drawn.TextStrings(), std::vector<std::string>{c.lines[0]}) << "not before 3000 ms";
    for (const std::string& expected : c.shown) {
      w.people.Frames(151);  // 3020 ms
      Draw();
      EXPECT_EQ(w.drawn.TextStrings(), std::vector<std::string>{expected}) << c.lines[0] << c.lines[4];
      // Another 200 ms must change nothing. They also count towards the next turn, which then
      // comes after 3220 ms and still moves on by a single line.
      w.people.Frames(10);
      Draw();
      EXPECT_EQ(w.drawn.TextStrings(), std::vector<std::string>{expected}) << "held";
    }
  }
}

class FlashPlayersTest : public EffectFramesTest {
 protected:
  // Five effects share one two-frame picture, so the players differ by effect id alone. Both files
  // have to be written before Load reads them.
  FlashPlayersTest() {
    std::vector<vdtest::FlashPicSpec> specs;
    for (int32_t id = 1; id <= 5; ++id) {
      vdtest::FlashPicSpec s;
      s.id = id;
      s.archive = "pic\\Flash.mrg";
      s.entry = "glow";
      specs.push_back(s);
    }
    vdtest::ArchiveWriter archive;
    archive.Add("glow", vdtest::StripEntry(96, 96, {0x0800, 0x1000}, true));
    w.dir.WriteFile("pic\\Flash.mrg", archive.Build());
    w.dir.WriteFile("dat\\SingleFlashPic.dat", vdtest::FlashPicFile(specs));
    manager.Load();
    before = vr_FlashPicManager;
    vr_FlashPicManager = &manager;
  }
  // The global has to let go of manager before this fixture's members are destroyed.
  ~FlashPlayersTest() override { vr_FlashPicManager = before; }
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (auto& p : man.FEffectPlayers) ids.push_back(p->EffectId());
    return ids;
  }

  TFlashPicManager manager;
  TFlashPicManager* before = nullptr;
};

TEST_F(FlashPlayersTest, StartFillsThePlayersInOrderAndRestartsTheSameEffect) {
  EXPECT_TRUE(StartManFlash(man, 1, 10));
  EXPECT_TRUE(StartManFlash(man, 2, 10));
  // Effect 1 is already in the first player, so that one is restarted with 30 seconds and the
  // third stays free for effect 3.
  EXPECT_TRUE(StartManFlash(man, 1, 30)) << "the same effect again";
  EXPECT_EQ(man.FEffectPlayers[0]->FSecondsLeft, 30);
  EXPECT_TRUE(StartManFlash(man, 3, 0));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3}));
  // All three busy with other ids: refused, nothing changes.
  EXPECT_FALSE(StartManFlash(man, 4, 10));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(StartManFlash(man, 99, 10)) << "still all busy";
}

TEST_F(FlashPlayersTest, StopAndFind) {
  ASSERT_TRUE(StartManFlash(man, 1, 10));
  ASSERT_TRUE(StartManFlash(man, 2, 10));
  EXPECT_EQ(FindManFlash(man, 2), man.FEffectPlayers[1].get());
  EXPECT_EQ(FindManFlash(man, 1), man.FEffectPlayers[0].get());
  // A result is therefore no proof that the effect runs; a caller has to look at the player's own
  // effect id.
  EXPECT_EQ(FindManFlash(man, 5), man.FEffectPlayers[2].get()) << "player 3 when no player holds it";
  EXPECT_TRUE(StopManFlash(man, 1));
  EXPECT_TRUE(man.FEffectPlayers[0]->IsEmpty());
  EXPECT_FALSE(StopManFlash(man, 1)) << "already stopped";
  EXPECT_FALSE(StopManFlash(man, 4));
  EXPECT_TRUE(StartManFlash(man, 4, 10)) << "the freed player takes a new effect";
  // The new effect takes the first free player, not the next unused one, and an empty player
  // reports id 0.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{4, 2, 0}));
}

TEST_F(FlashPlayersTest, TheManDrawingPlaysHisEffectPlayers) {
  ASSERT_TRUE(StartManFlash(man, 2, 10));
  w.ClearBack();
  // No time passes after the start, so the picture's first frame, colour 0x0800, is the one on
  // screen.
  man.Draw(0, 0);
  // Anchored by its top-left at the man's point.
  EXPECT_EQ(w.Back(kX + 1, kY + 1), 0x0800);
  EXPECT_EQ(w.Back(kX - 1, kY - 1), 0);
}

TEST_F(EffectFramesTest, TheThrowPoseFacesTheTarget) {
  struct Row {
    int32_t x, y;
    uint8_t dir;
  };
  // Screen y grows downwards: straight up is direction 0, right is 6, down and to the left is 3. A
  // target on the man's own point gives no direction to take, and he then faces 4.
  for (const Row& r : {Row{kX, kY - 100, 0}, Row{kX + 100, kY, 6}, Row{kX - 100, kY + 100, 3}, Row{kX, kY, 4}}) {
    // Puts him into a walk with a frame other than 0, so that the checks show the pose breaking it
    // off. No frame is run, so he still stands at the starting point when he turns.
    man.WalkTo(kX + 50, kY);
    man.FFrame = 5;
    FaceThrowTarget(man, r.x, r.y);
    EXPECT_EQ(man.FAction, 0);
    EXPECT_EQ(man.FDir, r.dir) << r.x << "," << r.y;
    EXPECT_EQ(man.FFrame, 0);
    EXPECT_EQ(man.FOneShot, 1);
    EXPECT_EQ(man.FFrameTime, vr_NowTime);
    EXPECT_EQ(man.AnimationKind(), 4) << "played once";
    man.FOneShot = 0;
  }
}

}  // namespace effect_frames_test

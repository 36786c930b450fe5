// Playing skill effects: frame timing and the speed step, flight paths by
// kind, where and how frames are drawn, the end of a play, and the sounds.
#include <gtest/gtest.h>

#include "base/frame_tick.h"
#include "platform/random.h"
#include "skillfx_fixture.h"

namespace {

constexpr uint16_t kRed = 0xF800;

class PlaybackTest : public SkillFxTest {
 protected:
  void SetUp() override {
    SkillFxTest::SetUp();
    set_.Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(4, 4, kRed));
  }
  // An effect of frames frames of picture "501" (4 x 4), the whole of it flight.
  void AddFlight(int32_t id, uint8_t kind, int frames = 6, int16_t delay = 20) {
    vdtest::EffectEntry e = vdtest::OnePictureEffect(kind, 0, frames, "501", 4, 4, true);
    // Outside the lead-in and at the normal speed step, a delay of 20 means no wait: the frame
    // moves on at each call. Tests that need a frame to stay put pass 15.
    e.delay = delay;
    set_.Add("dat\\KKF.dat", std::to_string(id), vdtest::EffectEntryBytes(e));
  }
  void AddEntry(int32_t id, const vdtest::EffectEntry& e) {
    set_.Add("dat\\KKF.dat", std::to_string(id), vdtest::EffectEntryBytes(e));
  }
  int32_t Start(int32_t id, int32_t owner = 1) {
    int32_t pose = 0;
    return kf_->StartSkillEffect(id, pose, owner);
  }
  TVQ_KFHandle& H(int32_t h) { return kf_->EffectHandle(h); }
  void Wide(int32_t w, int32_t h) {
    BackBuffer.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) BackBuffer.Row(y)[x] = kPaper;
  }
  // The picture "501" was drawn with its centre at (x, y).
  bool DrawnAt(int32_t x, int32_t y) const { return Back(x - 2, y - 2) != kPaper && Back(x + 1, y + 1) != kPaper; }
  // Milliseconds until the current frame moves on, in 1 ms steps.
  int32_t FrameMs(int32_t h) {
    // The result is 0 when the first call already moves the frame on, and -1 when a whole second
    // passes without a change.
    const int32_t from = H(h).FCurrentFrame;
    kf_->PlaySkillEffect(h, 20, 20, 20, 20);
    for (int32_t ms = 0; ms < 1000; ++ms) {
      if (H(h).FCurrentFrame != from) return ms;
      host_->Advance(1);
      kf_->PlaySkillEffect(h, 20, 20, 20, 20);
    }
    return -1;
  }
};

TEST_F(PlaybackTest, FrameIntervalsFollowDelaySpeedStepAndOverride) {
  // Without an override the wait is the distance of the delay from 20, times the step, divided by
  // 10. Delays 15 and 25 therefore both wait 5 ms, 40 waits 20 ms, and 10 at step 4 waits 10 x 4 /
  // 10 = 4 ms. A step of 0 removes the wait. The row with override 20 waits 10 ms where its delay
  // of 15 alone gives 5.
  struct Case {
    int16_t delay;
    uint8_t step;
    int32_t override_;
    int32_t ms;
  } cases[] = {
      {15, 10, 0, 5}, {20, 10, 0, 0}, {25, 10, 0, 5}, {40, 10, 0, 20}, {10, 4, 0, 4}, {15, 10, 20, 10}, {40, 0, 0, 0},
  };
  // Both loops count ids up from 100101 in the order of cases, which ties each entry to its row.
  int32_t id = 100100;
  for (const Case& c : cases) AddFlight(++id, 0, 40, c.delay);
  Load();
  id = 100100;
  for (const Case& c : cases) {
    kf_->FEffectSpeedStep = c.step;
    Test_KongFuFSPLV = c.override_;
    const int32_t h = Start(++id);
    kf_->PlaySkillEffect(h, 20, 20, 20, 20);  // the lead-in ends at the first "160" frame
    ASSERT_EQ(H(h).FLeadIn, 0);
    EXPECT_EQ(FrameMs(h), c.ms) << "delay " << c.delay << " step " << int{c.step} << " override " << c.override_;
    EXPECT_EQ(FrameMs(h), c.ms);
  }
}

TEST_F(PlaybackTest, LeadInFramesTakeThreeSpeedSteps) {
  AddEntry(100101, vdtest::OnePictureEffect(0, 5, 10, "501", 4, 4));
  Load();
  const int32_t h = Start(100101);
  // Three steps of 10 make 30 ms, and three steps of 2 make 6. FLeadIn is checked in between
  // because the effect's delay sets the wait once the lead-in is over.
  EXPECT_EQ(FrameMs(h), 30);
  EXPECT_EQ(H(h).FLeadIn, 1);
  kf_->FEffectSpeedStep = 2;
  EXPECT_EQ(FrameMs(h), 6);
}

// A man without a reported level of skill 3004, the effect owner or anyone
// else, plays at the normal step (the levels that quicken it are tested with
// message 182 in the battle's fighter effects).
TEST_F(PlaybackTest, SpeedStepWithoutAReportedLevelIsTheNormalOne) {
  Load();
  kf_->FEffectOwnerId = 77;
  for (const int32_t man : {77, 78, 0}) {
    // Starting from 7 proves that the call writes the step itself; had it begun at 10, a call that
    // did nothing would pass.
    kf_->FEffectSpeedStep = 7;
    kf_->SetEffectSpeedByLevel(man);
    EXPECT_EQ(kf_->FEffectSpeedStep, 10) << man;
  }
}

TEST_F(PlaybackTest, FlightPointsByKind) {
  using Points = std::vector<std::pair<int32_t, int32_t>>;
  // Kinds 1 and 2 advance in steps of 70 and round the number of steps up. For a target at 300,
  // kind 1 goes out to 350 and turns back to 280; for one at 50 it goes to 70 and back to 0. Kind
  // 2 needs exactly three steps for 210 and still takes one for 20.
  struct Case {
    uint8_t kind;
    int32_t qx, qy;  // target offset from the caster
    // Kind 3 starts with the four mirror images of one step towards the target. At (280, 210) the
    // distance is 350, so a step of 70 is (56, 42), and the 24 points make six groups of four.
    Points prefix;   // the first path points
    // Kind 9 rounds down, so 100 gives one point and 30 gives none. At 700 it has ten points on
    // the line plus a pair at 170 to either side after the fourth and a pair at 340 after the
    // eighth, 14 in all.
    size_t count;
  } cases[] = {
      {1, 300, 0, {{70, 0}, {140, 0}, {210, 0}, {280, 0}, {350, 0}, {280, 0}}, 6},
      {1, 50, 0, {{70, 0}, {0, 0}}, 2},
      {2, 0, 210, {{0, 70}, {0, 140}, {0, 210}}, 3},
      {2, 0, 20, {{0, 70}}, 1},
      {4, 0, 420, {{0, -70}, {0, 70}, {0, 70}, {0, -70}, {0, -120}}, 28},
      {3, 280, 210, {{56, -42}, {56, 42}, {-56, 42}, {-56, -42}, {93, -70}}, 24},
      {9,
       700,
       0,
       {{70, 0},
        {140, 0},
        {210, 0},
        {280, 0},
        {0, -170},
        {0, 170},
        {350, 0},
        {420, 0},
        {490, 0},
        {560, 0},
        {0, -340},
        {0, 340},
        {630, 0},
        {700, 0}},
       14},
      {9, 100, 0, {{70, 0}}, 1},  // one path point: no room for side points
      {9, 30, 0, {}, 0},
      {0, 300, 0, {}, 0},
      {6, 300, 0, {}, 0},
      {7, 300, 0, {}, 0},
  };
  int32_t id = 100100;
  for (const Case& c : cases) AddFlight(++id, c.kind, 6, 15);
  Load();
  id = 100100;
  for (const Case& c : cases) {
    const int32_t h = Start(++id);
    // One call is enough, since the first call of a play works out the path. The stored points are
    // offsets from the caster, not screen positions, so 1000 does not appear in the expected
    // values.
    kf_->PlaySkillEffect(h, 1000, 1000, 1000 + c.qx, 1000 + c.qy);
    const TVQ_KFHandle& x = H(h);
    ASSERT_EQ(x.FPathX.size(), c.count) << "kind " << int{c.kind} << " to " << c.qx << "," << c.qy;
    for (size_t k = 0; k < c.prefix.size(); ++k)
      EXPECT_EQ((std::pair{x.FPathX[k], x.FPathY[k]}), c.prefix[k]) << "kind " << int{c.kind} << " point " << k;
  }
}

TEST_F(PlaybackTest, FanKindsHaveNoPathForTheUniqueArts5523To5526) {
  AddFlight(100101, 5);
  AddFlight(100102, 10);
  Load();
  TQM_Fight fight;
  QMFight = &fight;
  // The art is the action id without its last two digits: 552401 belongs to 5524, inside the
  // range, while 552701 further down belongs to 5527, just past it.
  fight.PlayerTable[0].ActionId = 552401;
  for (int32_t id : {100101, 100102}) {
    const int32_t h = Start(id);
    kf_->PlaySkillEffect(h, 10, 10, 400, 300);
    EXPECT_TRUE(H(h).FPathX.empty()) << id;
  }
  fight.PlayerTable[0].ActionId = 552701;
  const int32_t h = Start(100101, 2);
  kf_->PlaySkillEffect(h, 10, 10, 400, 300);
  EXPECT_EQ(H(h).FPathX.size(), 24u + 2 * 6);
}

TEST_F(PlaybackTest, EachKindDrawsWhereItsPathSays) {
  // The rows show how much of a path one frame uses. Kind 1 draws a single point, kind 2 its whole
  // line, kind 3 its first group of four, and kind 9 four points on the line with the first side
  // pair. Kinds 0 and 8 stay at the caster, 6 and 11 sit on the target, and 7 and 99 draw nothing.
  struct Case {
    uint8_t kind;
    bool keyed;
    int32_t qx, qy;
    std::vector<std::pair<int32_t, int32_t>> drawn, notDrawn;  // offsets from the caster after one tick
  } cases[] = {
      {0, false, 200, 0, {{0, 0}}, {{200, 0}}},
      {8, false, 200, 0, {{0, 0}}, {{200, 0}}},
      {6, false, 200, 0, {{200, 0}}, {{0, 0}}},
      {11, true, 200, 0, {{200, 0}}, {{0, 0}}},
      {1, false, 300, 0, {{70, 0}}, {{140, 0}, {0, 0}}},
      {2, false, 210, 0, {{70, 0}, {140, 0}, {210, 0}}, {{0, 0}}},
      {3, false, 280, 210, {{56, -42}, {56, 42}, {-56, 42}, {-56, -42}}, {{93, -70}}},
      {9, false, 700, 0, {{70, 0}, {140, 0}, {210, 0}, {280, 0}, {0, -170}, {0, 170}}, {{350, 0}}},
      {9, false, 30, 0, {{0, 0}}, {}},  // closer than a step: shown at the caster
      {7, false, 200, 0, {}, {{0, 0}, {200, 0}}},
      {99, true, 200, 0, {}, {{0, 0}, {200, 0}}},
  };
  int32_t id = 100100;
  for (const Case& c : cases) AddFlight(++id, c.kind, 6, 15);
  Load();
  id = 100100;
  // The buffer must hold the farthest points that kind 9 draws: 240 + 280 = 520 across, and 190 -
  // 170 = 20 and 190 + 170 = 360 down.
  const int32_t cx = 240, cy = 190;
  for (const Case& c : cases) {
    Wide(560, 380);
    const int32_t h = Start(++id);
    if (c.keyed)
      kf_->PlaySkillEffectEx(h, cx, cy, cx + c.qx, cy + c.qy);
    else
      kf_->PlaySkillEffect(h, cx, cy, cx + c.qx, cy + c.qy);
    for (const auto& [dx, dy] : c.drawn)
      EXPECT_TRUE(DrawnAt(cx + dx, cy + dy)) << int{c.kind} << " at " << dx << "," << dy;
    for (const auto& [dx, dy] : c.notDrawn)
      EXPECT_FALSE(DrawnAt(cx + dx, cy + dy)) << int{c.kind} << " at " << dx << "," << dy;
  }
}

TEST_F(PlaybackTest, AdditiveAndKeyedDrawingOfTheSourceRectangle) {
  // 4 x 4: a key-colour pixel at (1, 1), the rest magenta; the element shows
  // rows 1..2 of it, 5 pixels right of the anchor.
  std::vector<uint16_t> px(16, 0xF81F);
  // Index 5 is row 1, column 1 of the 4 x 4 picture. Row 1 is the first row shown, so the hole
  // lands on the top line at x = 24.
  px[5] = 0;
  set_.Add("pic\\KongFu.mrg", "502", vdtest::Pixels8(4, 4, px));
  vdtest::EffectEntry e;
  e.kind = 0;
  e.frames = {{{{0, 0, 0, "160"}, {5, 0, 0, "502", 0, 0, 0, 1, 4, 3}}, {}}, {{{0, 0, 0, "160"}}, {}}};
  AddEntry(100101, e);
  Load();
  const int32_t h = Start(100101);
  // The element lands at (20 + 5 - 4 / 2, 20 + 0 - (3 - 1) / 2) = (23, 19) and shows source rows 1 and 2.
  kf_->PlaySkillEffect(h, 20, 20, 20, 20);
  // Magenta 0xF81F fills red and blue and brings no green, so the 0x0040 left in the result is the
  // paper's own green.
  EXPECT_EQ(Back(23, 19), 0xF85F) << "red and blue saturate, green adds";
  EXPECT_EQ(Back(24, 19), kPaper) << "the key-colour pixel adds nothing";
  EXPECT_EQ(Back(26, 20), 0xF85F);
  EXPECT_EQ(Back(23, 21), kPaper) << "below the source rectangle";
  EXPECT_EQ(Back(27, 19), kPaper);
  EXPECT_EQ(Back(22, 19), kPaper);

  ClearBack();
  // Puts the handle back to the start of a play, so the second call draws the same frame and the
  // two ways of drawing can be compared.
  kf_->RearmEffect(h);
  kf_->PlaySkillEffectEx(h, 20, 20, 20, 20);
  EXPECT_EQ(Back(23, 19), 0xF81F) << "copied";
  EXPECT_EQ(Back(24, 19), kPaper) << "keyed out";
  EXPECT_EQ(Back(26, 20), 0xF81F);
}

TEST_F(PlaybackTest, ACheckedElementBeyondThePictureListEndsTheFrame) {
  vdtest::EffectEntry e;
  e.kind = 0;
  e.frames = {
      {{{0, 0, 0, "160"}, {-8, 0, 0, "501", 0, 0, 0, 0, 4, 4}, {0, 0, 1, "", 0}, {8, 0, 0, "501", 0, 0, 0, 0, 4, 4}},
       {}},
      {}};
  AddEntry(100101, e);
  Load();
  const int32_t h = Start(100101);
  // The empty checked name is a picture of its own (number 0, not drawn):
  // give it a number past the list as a damaged entry would.
  H(h).FEffect.Frames[0].Elements[2].PicNo = 9;
  // Elements are drawn in order. The one at -8 comes before the bad number and appears at 22; the
  // valid one at +8 comes after it and is skipped with the rest of the frame.
  kf_->PlaySkillEffect(h, 30, 20, 30, 20);
  EXPECT_TRUE(DrawnAt(22, 20));
  EXPECT_FALSE(DrawnAt(38, 20));
}

TEST_F(PlaybackTest, APlayEndsWhenItsLastFrameIsReachedAndIsReArmed) {
  AddFlight(100101, 0, 4, 20);
  AddFlight(100102, 7, 4, 20);
  Load();
  const int32_t h = Start(100101);
  std::vector<int32_t> shown;
  bool ended = false;
  // The frame is noted before each call, so shown holds what that call draws. The third call moves
  // on from frame 2 to 3, the last index of four, and that ends the play and resets the handle.
  for (int k = 0; k < 3 && !ended; ++k) {
    shown.push_back(H(h).FCurrentFrame);
    host_->Advance(20);
    ended = kf_->PlaySkillEffect(h, 20, 20, 20, 20);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2})) << "frame F itself is never shown";
  EXPECT_EQ(H(h).FCurrentFrame, 0);
  EXPECT_EQ(H(h).FLeadIn, 1);
  EXPECT_EQ(H(h).FSetupPending, 1);
  EXPECT_FALSE(kf_->PlaySkillEffect(h, 20, 20, 20, 20)) << "the next call starts a new play";

  const int32_t never = Start(100102);
  // Kind 7 reports no end even after 500 calls, far more than its four frames, so its frame number
  // has to stop at kLastFrameIndex instead of running on.
  for (int k = 0; k < 500; ++k) {
    host_->Advance(20);
    ASSERT_FALSE(kf_->PlaySkillEffect(never, 20, 20, 200, 20));
  }
  EXPECT_LE(H(never).FCurrentFrame, TVQ_KFHandle::kLastFrameIndex);
}

TEST_F(PlaybackTest, OffScreenElementsAreNeitherDecodedNorDrawn) {
  AddFlight(100101, 6, 4, 15);
  Load();
  const int32_t h = Start(100101);
  // Kind 6 draws at the target, and the test applies to the corner of the 4 x 4 picture, 2 less
  // than the target. So -199 gives -201 and 803 gives 801, both just outside the limits of -200
  // and 800. The later -197 gives -199, which is inside, and causes the first decode.
  const std::pair<int32_t, int32_t> off[] = {{-199, 300}, {803, 300}, {300, -199}, {300, 603}};
  for (const auto& [x, y] : off) kf_->PlaySkillEffect(h, 0, 0, x, y);
  EXPECT_EQ(cache_.Decodes(), 0);
  kf_->PlaySkillEffect(h, 0, 0, -197, 300);
  EXPECT_EQ(cache_.Decodes(), 1);
  EXPECT_TRUE(TVQ_KFManager::EffectOnScreen(-200, -200));
  EXPECT_TRUE(TVQ_KFManager::EffectOnScreen(800, 600));
  EXPECT_FALSE(TVQ_KFManager::EffectOnScreen(801, 0));
  EXPECT_FALSE(TVQ_KFManager::EffectOnScreen(0, -201));
}

TEST_F(PlaybackTest, WithTheOptionOffAnEffectWithoutTheFlightMarkStillSoundsAndAdvances) {
  vdtest::EffectEntry e = vdtest::OnePictureEffect(0, 0, 5, "501", 4, 4);
  e.sound1 = "S1";
  e.sound1Frame = 1;
  e.delay = 20;
  AddEntry(100101, e);
  Load();
  vdtest::SoundRecorder rec(dir_, {"S1"});
  // The option has to be off before Start, because that is where the picture list is built or left
  // empty.
  gameSet_.SetSpecial(TSpecialOption::ArtLightEffects, 0);
  const int32_t h = Start(100101);
  EXPECT_TRUE(H(h).FPictures.empty());
  std::vector<int32_t> frames;
  int sounds = 0;
  for (int k = 0; k < 4; ++k) {
    host_->Advance(20);
    kf_->PlaySkillEffect(h, 20, 20, 20, 20);
    frames.push_back(H(h).FCurrentFrame);
    sounds += static_cast<int>(rec.Take().size());
  }
  EXPECT_EQ(cache_.Decodes(), 0);
  for (int32_t y = 0; y < kBackH; ++y)
    for (int32_t x = 0; x < kBackW; ++x) ASSERT_EQ(Back(x, y), kPaper);
  EXPECT_NE(frames.front(), frames.back());
  EXPECT_GE(sounds, 1);
}

TEST_F(PlaybackTest, CustomEffectsDrawEveryFrameAtTheTarget) {
  std::vector<uint16_t> colours{0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006};
  const std::string strip = vdtest::StripSprite8(350, 350, colours);
  std::vector<uint16_t> twelve(12, 0x0010);
  set_.Add("pic\\KongFu.mrg", "1001", strip)
      .Add("pic\\KongFu.mrg", "1002", strip)
      .Add("pic\\KongFu.mrg", "1003", strip)
      .Add("pic\\KongFu.mrg", "1100", vdtest::StripSprite8(350, 350, twelve));
  Load();
  TKFCustomSkill a = vdtest::MakeCustomSkill(20001, 0, "a"), b = vdtest::MakeCustomSkill(20002, 1, "b");
  // Part n stands for picture 1000 + n. The strips 1001 to 1003 hold six frames each and 1100
  // holds twelve, so the parts add up to 6 x 4 = 24 frames for a and 6 x 3 + 12 = 30 for b.
  a.EffectParts = {1, 2, 3, 3};    // 24 frames: lead-in frames wait three speed steps
  b.EffectParts = {1, 2, 3, 100};  // 30 frames: no wait
  kf_->SetCustomSkills({a, b}, 2);

  // The strip's frame j lands at (target x - 1 - 175, target y + 9 - 174).
  const int32_t tx = 200, ty = 200;
  // The effect id is the custom skill's number followed by 01, here skill 20001.
  const int32_t h = Start(2000101);
  for (int k = 0; H(h).FCurrentFrame < 3 && k < 100; ++k) {
    ClearBack();
    const int32_t j = H(h).FCurrentFrame;
    kf_->PlaySkillEffect(h, 5, 5, tx, ty);
    EXPECT_EQ(Back(24, 35), kPaper + colours[static_cast<size_t>(j)]) << j;
    EXPECT_EQ(Back(23, 35), kPaper);
    host_->Advance(10);
  }

  const int32_t fast = Start(2000201);
  int calls = 0;
  // The clock stands still during this loop, so any wait between frames would run it to the limit
  // of 100. The call that ends the play is not counted in calls.
  while (!kf_->PlaySkillEffect(fast, 5, 5, tx, ty) && ++calls < 100) {
  }
  EXPECT_EQ(calls + 1, 29) << "frames 0..28 of 30, one a call";
}

TEST_F(PlaybackTest, TheCooperationLightFollowsTheEffect) {
  vdtest::EffectEntry e = vdtest::OnePictureEffect(6, 1, 4, "501", 4, 4);
  e.delay = 40;
  // The "160" mark in frame 2 ends the lead-in. Until then the light stays with the caster at (30,
  // 40); afterwards it moves to the target at (300, 400).
  e.frames[2].elements.insert(e.frames[2].elements.begin(), vdtest::EffectElement{0, 0, 0, "160"});
  e.frames[3].elements.insert(e.frames[3].elements.begin(), vdtest::EffectElement{0, 0, 0, "160"});
  AddEntry(100101, e);
  Load();
  SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
  SIVO_CooperateLight->Start(2);
  const int32_t h = Start(100101);
  kf_->PlaySkillEffect(h, 30, 40, 300, 400);
  EXPECT_EQ(SIVO_CooperateLight->FX, 30);
  EXPECT_EQ(SIVO_CooperateLight->FY, 40);
  for (int k = 0; k < 20 && H(h).FLeadIn; ++k) {
    host_->Advance(20);
    kf_->PlaySkillEffect(h, 30, 40, 300, 400);
  }
  ASSERT_EQ(H(h).FLeadIn, 0);
  EXPECT_EQ(SIVO_CooperateLight->FX, 300);
  EXPECT_EQ(SIVO_CooperateLight->FY, 400);
}

// A test adds its entries first, then calls Record, which loads them and sets up the recorder, and
// only then starts effects. Entries added after Record would not be loaded.
class EffectSoundTest : public PlaybackTest {
 protected:
  // Time passes as frames do: the sounds' repeat filter counts the frame tick.
  void Pass(uint64_t ms) {
    host_->Advance(ms);
    UpdateFrameTick();
  }
  // Plays one 20 ms tick and returns the sounds it started.
  std::vector<std::string> Tick(int32_t h, bool keyed = false, int32_t x = 20) {
    Pass(20);
    if (keyed)
      kf_->PlaySkillEffectEx(h, x, 20, x, 20);
    else
      kf_->PlaySkillEffect(h, x, 20, x, 20);
    // Taking the sounds after each call empties the recorder, so each list holds the sounds of one
    // tick alone.
    return rec_->Take();
  }
  std::vector<std::vector<std::string>> Ticks(int32_t h, int n, bool keyed = false, int32_t x = 20) {
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k < n; ++k) out.push_back(Tick(h, keyed, x));
    return out;
  }
  vdtest::EffectEntry Sounding(const std::string& first, const std::string& s1, int16_t f1, const std::string& s2,
                               int16_t f2, int frames = 6) {
    // "160" asks for a flight-marked effect of picture "501".
    vdtest::EffectEntry e = first == "160" ? vdtest::OnePictureEffect(0, 0, frames, "501", 4, 4, true)
                                           : vdtest::OnePictureEffect(0, 0, frames, first, 4, 4);
    e.delay = 20;  // one frame a call
    e.sound1 = s1;
    e.sound1Frame = f1;
    e.sound2 = s2;
    e.sound2Frame = f2;
    return e;
  }
  void Record() {
    Load();
    rec_ = std::make_unique<vdtest::SoundRecorder>(dir_, std::vector<std::string>{"S1", "S2", "801201"});
  }

  std::unique_ptr<vdtest::SoundRecorder> rec_;
};

using Sounds = std::vector<std::vector<std::string>>;

TEST_F(EffectSoundTest, SoundFramesWithTheirEarlyCue) {
  AddEntry(100101, Sounding("160", "S1", 2, "S2", 4));
  Record();
  const int32_t h = Start(100101);
  // Frames 0..4: sound 1 one frame early (its own frame repeats it within
  // the repeat window), sound 2 at its frame once sound 1 played.
  EXPECT_EQ(Ticks(h, 5), (Sounds{{}, {"S1"}, {}, {}, {"S2"}}));
}

TEST_F(EffectSoundTest, AnEffectWithoutSoundsPlaysTheDefaultOncePerPlay) {
  AddEntry(100101, Sounding("160", "", -1, "", -1, 4));
  Record();
  const int32_t h = Start(100101);
  // Four frames end on the third tick, so the tick after the pause belongs to a new play. The
  // pause also clears the repeat window, which could otherwise swallow the second default sound.
  EXPECT_EQ(Ticks(h, 3), (Sounds{{"801201"}, {}, {}}));
  Pass(1000);
  EXPECT_EQ(Ticks(h, 1), (Sounds{{"801201"}})) << "the next play starts at frame 0 again";
}

TEST_F(EffectSoundTest, LargePictureNumbersPlaySoundOneOncePerPlay) {
  set_.Add("pic\\KongFu.mrg", "1005", vdtest::Sprite8(4, 4, kRed));
  // Each play passes frame 1, the frame set for sound 2, yet only S1 is heard: with such a picture
  // number the sound frames do not decide.
  AddEntry(100101, Sounding("1005", "S1", 3, "S2", 1, 4));
  Record();
  const int32_t h = Start(100101);
  for (int play = 0; play < 2; ++play) {
    Pass(1000);  // past the repeat window
    std::vector<std::string> heard;
    bool ended = false;
    for (int k = 0; k < 50 && !ended; ++k) {
      Pass(20);
      ended = kf_->PlaySkillEffect(h, 20, 20, 20, 20);
      for (const auto& n : rec_->Take()) heard.push_back(n);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(heard, (std::vector<std::string>{"S1"})) << "play " << play;
  }
}

TEST_F(EffectSoundTest, FramesWithoutNamesPlayOnlyAtTheSoundFrames) {
  vdtest::EffectEntry e = Sounding("160", "S1", 1, "S2", 3, 6);
  for (auto& f : e.frames) f.elements.clear();
  e.frames[2].elements.push_back({0, 0, 0, ""});
  AddEntry(100101, e);
  Record();
  const int32_t h = Start(100101);
  kf_->FEffectSpeedStep = 10;
  // Without "160" the frames are lead-in (30 ms each): one frame every other tick.
  Sounds all = Ticks(h, 10);
  // Any name other than S1 is counted in s2, so a default sound slipping in would raise that count
  // above 1 as well.
  int s1 = 0, s2 = 0;
  for (const auto& t : all)
    for (const auto& n : t) (n == "S1" ? s1 : s2)++;
  EXPECT_EQ(s1, 1);
  EXPECT_EQ(s2, 1);
}

TEST_F(EffectSoundTest, KeyedDrawingPlaysOnlyTheSoundFrames) {
  AddEntry(100101, Sounding("160", "S1", 2, "", -1));
  AddEntry(100102, Sounding("160", "", -1, "", -1));
  Record();
  // S1 sounds at its own frame 2 here, on the third tick. The additive drawing in the early cue
  // test starts the same sound one frame sooner.
  EXPECT_EQ(Ticks(Start(100101), 4, true), (Sounds{{}, {}, {"S1"}, {}}));
  EXPECT_EQ(Ticks(Start(100102), 4, true), (Sounds{{}, {}, {}, {}})) << "no default sound";
}

TEST_F(EffectSoundTest, AnEffectOffScreenStaysSilentExceptOnceAPlaySounds) {
  AddEntry(100101, Sounding("160", "S1", 1, "S2", 2));
  set_.Add("pic\\KongFu.mrg", "1005", vdtest::Sprite8(4, 4, kRed));
  AddEntry(100102, Sounding("1005", "S1", 1, "S2", 2));
  Record();
  // At x = -500 the picture lies far beyond the limit of -200, which silences sounds tied to
  // frames. The effect with picture 1005 still plays S1 on its first tick.
  EXPECT_EQ(Ticks(Start(100101), 4, false, -500), (Sounds{{}, {}, {}, {}}));
  EXPECT_EQ(Ticks(Start(100102), 2, false, -500), (Sounds{{"S1"}, {}}));
}

TEST_F(EffectSoundTest, RandomSoundFramesPlaySometimes) {
  set_.Add("pic\\KongFu.mrg", "990", vdtest::Sprite8(4, 4, kRed));
  AddEntry(100101, Sounding("990", "S1", 0, "S2", 0, 40));
  Record();
  // The fixed seed makes the run repeatable. Of the 600 calls about 300 get a chance of one in
  // eight, so some 37 sounds are expected, well between the bounds of 10 and 80.
  vd::Rng().Seed(12345);
  const int32_t h = Start(100101);
  int played = 0;
  for (int k = 0; k < 600; ++k) {
    Pass(700);  // past the repeat window every time
    kf_->PlaySkillEffect(h, 20, 20, 20, 20);
    for (const auto& n : rec_->Take()) {
      EXPECT_EQ(n, "S1");
      ++played;
    }
  }
  // One chance in eight whenever the random interval has passed (every other call here).
  EXPECT_GT(played, 10);
  EXPECT_LT(played, 80);
}

}  // namespace

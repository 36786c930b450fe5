// The travel-art show of men: the rise, the frames of both effects, the
// sounds within hearing, the own man's travel request and the ends of the
// show (its time, a battle, a missing archive).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/man_effects_world.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace travel_art_test {

using vdtest::BlueFrame;
using vdtest::GreenFrame;

constexpr int32_t kX = 400, kY = 300;
// The own man's id. Several rules of the show apply to him alone: the request to the server, the
// end after ten seconds and the point from which sounds are heard.
constexpr int32_t kOwnId = 4711;

// Builds the request byte by byte, since the zero bytes in it would end a string made from a plain
// literal.
std::string Req(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class TravelArtTest : public ::testing::Test {
 protected:
  // Takes the archive choice so that a derived fixture can run the same steps in a world with
  // empty archives.
  explicit TravelArtTest(const vdtest::ManEffectArchives& which = {}) : w(which) {
    own = &w.people.AddOwnMan(kOwnId);
    own->SetX(kX);
    own->SetY(kY);
    // The chosen place comes back as the third byte of the longer travel request.
    w.people.role.FChosenPlace = 7;
  }

  // Frames of the man table until Ms have passed since the show started (the
  // last frame shorter when Ms is not a multiple of 20).
  void RunTo(uint32_t Ms) {
    // Runs forward only: a time already passed returns at once. The last frame is cut to fit, so
    // going from 1000 to 1001 takes one frame of 1 ms and the state is the one at exactly Ms.
    while (vr_NowTime - start < Ms) {
      const uint32_t left = Ms - (vr_NowTime - start);
      w.people.Frame(left < 20 ? left : 20);
      w.people.men.Update();
    }
  }
  void Start(Tvr_Man& man, uint8_t kind) {
    // No time passes between the two lines, so start equals the moment the show began, and RunTo
    // counts from the latest Start even when other men's shows are still running.
    SetManKungFuState(man, 1, kind);
    start = vr_NowTime;
  }
  // The man's show drawn once at full size onto a cleared buffer.
  void DrawOnce(Tvr_Man& man) {
    w.ClearBack();
    w.drawn.Clear();
    TManFigureDraw figure;
    figure.Action = 7;
    DrawManKungFu(man, 0, 0, figure);
  }

  vdtest::ManEffectsWorld w;
  Tvr_Man* own = nullptr;
  uint32_t start = 0;
};

TEST_F(TravelArtTest, TheManRisesOnTheSineCurveAndStaysUp) {
  Start(*own, 0);
  EXPECT_EQ(own->FAction, 5);
  EXPECT_EQ(own->FArtKind, 1);
  struct Row {
    uint32_t ms;
    int32_t rise;
  };
  // 1001 ms: sin(pi/6) is a half, 50 at once; 2000 ms: 86.6 rounds to 87.
  for (const Row& r :
       {Row{500, 0}, Row{1000, 0}, Row{1001, 50}, Row{1500, 71}, Row{2000, 87}, Row{2400, 87}, Row{2800, 87}}) {
    RunTo(r.ms);
    EXPECT_EQ(own->FAnchorX, kY) << r.ms << ": the ground y stays";
    EXPECT_EQ(own->FAnchorY, kY - r.rise) << r.ms;
    DrawOnce(*own);
    ASSERT_EQ(w.drawn.Figures().size(), 1u) << r.ms;
    EXPECT_EQ(w.drawn.Figures()[0].Y, kY - r.rise) << r.ms;
    EXPECT_EQ(w.drawn.Figures()[0].X, kX) << r.ms;
  }
  EXPECT_EQ(own->FY, kY) << "the man himself stays on the ground";
}

TEST_F(TravelArtTest, TheGlowLoopsOverFramesThreeToFourteen) {
  // Another man is used because the own man's show ends after ten seconds, and this test needs
  // more than sixteen.
  Tvr_Man& other = w.people.AddManAt(50001, kX, kY);
  Start(other, 0);
  struct Row {
    uint32_t ms;
    int frame;
  };
  // A frame lasts 65 ms. Step 14 at 910 ms shows frame 14, step 15 returns to 3, and the loop of
  // 12 frames comes round again at step 27, 1755 ms. Step 255 shows frame 3 and step 256, at 16640
  // ms, is 0 again: the step number wraps at 256.
  for (const Row& r : {Row{0, 0}, Row{64, 0}, Row{65, 1}, Row{910, 14}, Row{975, 3}, Row{1690, 14}, Row{1755, 3},
                       Row{16639, 3}, Row{16640, 0}}) {
    RunTo(r.ms);
    EXPECT_EQ(other.FArtFrame, r.frame) << r.ms;
    DrawOnce(other);
    // The glow is centred on the ground point.
    EXPECT_EQ(BlueFrame(w.Back(kX, kY)), r.frame + 1) << r.ms;
    EXPECT_EQ(BlueFrame(w.Back(kX - 75, kY - 75)), r.frame + 1) << r.ms;
    EXPECT_EQ(BlueFrame(w.Back(kX - 76, kY)), 0) << r.ms;
  }
}

TEST_F(TravelArtTest, TheSecondEffectRunsItsFramesAndTheFigureVanishes) {
  struct Case {
    uint8_t kind;
    int frames;
    int lastFigureFrame;
    int32_t dy;  // top of the burst above the drawn y
  };
  // Kinds 0 and 2 share the longer effect of 16 frames, 1 and 3 the shorter one of 12. The figure
  // is last seen in frame 8 or 7, about halfway through the burst.
  for (const Case& c : {Case{0, 16, 8, 160}, Case{1, 12, 7, 130}, Case{2, 16, 8, 160}, Case{3, 12, 7, 130}}) {
    Tvr_Man& other = w.people.AddManAt(50010 + c.kind, kX, kY);
    Start(other, c.kind);
    RunTo(2000);
    DrawOnce(other);
    // The sampled pixel lies five rows below the top of the burst, which starts dy above the man's
    // raised position: for kind 0 at 300 - 87 - 160 + 5 = 58.
    EXPECT_EQ(GreenFrame(w.Back(kX, kY - 87 - c.dy + 5)), 0) << "not before 2001 ms, kind " << int(c.kind);
    for (int k = 0; k < c.frames; ++k) {
      // Stops in the middle of each 100 ms frame, clear of the changes: 2050 ms is frame 0, 2150
      // ms frame 1.
      RunTo(2000 + 100 * static_cast<uint32_t>(k) + 50);
      EXPECT_EQ(other.FArtFrame2, k) << int(c.kind);
      DrawOnce(other);
      EXPECT_EQ(GreenFrame(w.Back(kX, kY - 87 - c.dy + 5)), k + 1) << int(c.kind) << " frame " << k;
      EXPECT_EQ(w.drawn.Figures().size(), k <= c.lastFigureFrame ? 1u : 0u) << int(c.kind) << " frame " << k;
      // The caption goes with the figure.
      EXPECT_EQ(w.drawn.Texts().size(), k <= c.lastFigureFrame ? 1u : 0u) << int(c.kind) << " frame " << k;
    }
    RunTo(2000 + 100 * static_cast<uint32_t>(c.frames) + 50);
    EXPECT_EQ(other.FArtPic2, nullptr) << "freed at its end";
    DrawOnce(other);
    EXPECT_EQ(GreenFrame(w.Back(kX, kY - 87 - c.dy + 5)), 0);
    EXPECT_EQ(w.drawn.Figures().size(), 0u);
    EXPECT_NE(BlueFrame(w.Back(kX, kY)), 0) << "the glow at the feet goes on";
    EXPECT_EQ(other.FAction, 5) << "another man's show waits for the server";
  }
}

TEST_F(TravelArtTest, TheCaptionOfEachKind) {
  struct Case {
    uint8_t kind;
    int32_t dx, wrap;
  };
  for (const Case& c : {Case{0, -20, 50}, Case{1, -20, 50}, Case{2, -35, 100}, Case{3, -20, 80}}) {
    Tvr_Man& other = w.people.AddManAt(50020 + c.kind, kX, kY);
    Start(other, c.kind);
    // Drawn before any time has passed, so the rise is still 0 and the caption's height is
    // measured from the ground point.
    DrawOnce(other);
    ASSERT_EQ(w.drawn.Texts().size(), 1u);
    const vdtest::RecordedText& t = w.drawn.Texts()[0];
    EXPECT_EQ(t.X, kX + c.dx);
    EXPECT_EQ(t.Y, kY - 50);
    EXPECT_EQ(t.Fore, 0xFFE0);
    EXPECT_EQ(t.LineHeight, 16);
    EXPECT_EQ(t.Wrap, c.wrap);
    EXPECT_EQ(t.Text, ManKungFuCaption(c.kind));
    // The comparison above would also hold if both texts were empty.
    EXPECT_FALSE(t.Text.empty());
  }
  EXPECT_EQ(ManKungFuCaption(2), GBK("挪动时空仪"));
}

TEST_F(TravelArtTest, TheFigureIsTheSpecialLookWhileOneIsWorn) {
  Tvr_Man& other = w.people.AddManAt(50030, kX, kY);
  Start(other, 0);
  struct Case {
    uint8_t on;
    uint16_t look;
    uint8_t kind;
    uint32_t code;
  };
  other.SetFigureCode(3);
  // A look number counts only while the look is on. The show treats 10000 as an appearance,
  // whereas DrawManSpecialLook still takes that number as a figure code and starts with
  // appearances at 10001.
  for (const Case& c : {Case{0, 12345, 0, 3}, Case{1, 9999, 0, 9999}, Case{1, 10000, 2, 10000}}) {
    other.FSpecialLook = c.on;
    other.FSpecialLookId = c.look;
    DrawOnce(other);
    ASSERT_EQ(w.drawn.Figures().size(), 1u);
    EXPECT_EQ(w.drawn.Figures()[0].Kind, c.kind) << c.look;
    EXPECT_EQ(w.drawn.Figures()[0].Code, c.code) << c.look;
    w.drawn.Clear();
    TManFigureDraw figure;
    DrawManKungFuSmall(other, 0, 0, figure);
    ASSERT_EQ(w.drawn.Figures().size(), 1u);
    EXPECT_EQ(w.drawn.Figures()[0].Kind, c.kind + 1) << "three-quarter size, " << c.look;
  }
}

TEST_F(TravelArtTest, SoundsOnlyWithinHearingOfTheOwnMan) {
  struct Case {
    int32_t dx, dy;
    uint8_t kind;
    std::vector<std::string> start, burst;
  };
  // 800 x 800 + 400 x 400 is the hearing distance itself: silent.
  const std::vector<Case> cases{
      {0, 0, 0, {"120402b"}, {"391308b"}},
      {894, 0, 2, {"120402b"}, {"391308b"}},
      {0, 894, 1, {"120402b"}, {"391801a"}},
      {800, 400, 0, {}, {}},
      {-800, -400, 3, {}, {}},
      {2000, 0, 1, {}, {}},
  };
  int32_t id = 50100;
  for (const Case& c : cases) {
    Tvr_Man& other = w.people.AddManAt(id++, kX + c.dx, kY + c.dy);
    // Empties the recorder, so that what is taken after the start belongs to this man.
    w.sounds.Take();
    Start(other, c.kind);
    EXPECT_EQ(w.sounds.Take(), c.start) << c.dx << "," << c.dy;
    RunTo(2001);
    RunTo(3000);
    EXPECT_EQ(w.sounds.Take(), c.burst) << c.dx << "," << c.dy << ": once";
    // The mark is set for men out of hearing too, so a silent burst also counts as done.
    EXPECT_EQ(other.FArtMarked, 1);
  }
}

TEST_F(TravelArtTest, TheOwnShowSendsItsTravelRequestOnceAndEndsAfterTenSeconds) {
  struct Case {
    uint8_t kind;
    uint32_t sentAt;  // end of the second effect
    std::string request;
  };
  // The request goes out as the second effect ends: 2000 + 16 x 100 = 3600 ms, or 2000 + 12 x 100
  // = 3200 ms. Kinds 0 and 2 carry the chosen place, 7; kinds 1 and 3 send a shorter request
  // without it.
  const std::vector<Case> cases{{0, 3600, Req({153, 30, 7, 0})},
                                {1, 3200, Req({153, 33, 0})},
                                {2, 3600, Req({153, 30, 7, 0})},
                                {3, 3200, Req({153, 33, 0})}};
  for (const Case& c : cases) {
    own->SetY(kY);
    Start(*own, c.kind);
    w.TakeRequests();
    RunTo(c.sentAt - 20);
    EXPECT_TRUE(w.TakeRequests().empty()) << int(c.kind);
    EXPECT_EQ(w.people.role.FTravelFlag, 0);
    RunTo(c.sentAt);
    EXPECT_EQ(w.TakeRequests(), std::vector<std::string>{c.request}) << int(c.kind);
    // The flag stays up from the request until the show ends, and is down again at ten seconds.
    EXPECT_EQ(w.people.role.FTravelFlag, 1);
    RunTo(9980);
    EXPECT_TRUE(w.TakeRequests().empty()) << "once per show";
    EXPECT_EQ(own->FAction, 5);
    RunTo(10000);
    EXPECT_EQ(own->FAction, 0) << int(c.kind);
    EXPECT_EQ(own->FArtKind, 0);
    EXPECT_EQ(own->FY, kY) << "back on the ground";
    EXPECT_EQ(w.people.role.FTravelFlag, 0);
    RunTo(12000);
    EXPECT_TRUE(w.TakeRequests().empty());
  }
}

TEST_F(TravelArtTest, TheRequestEmptiesTheBeltSlotTheCursorHolds) {
  Tvr_Cursor cursor;
  // The global points to a local cursor and is cleared before that goes out of scope. Its belt
  // slot 2 is the index into the role's belt.
  vr_Cursor = &cursor;
  cursor.BeltSlot = 2;
  w.people.role.FBelt[2].ItemId = 28001;
  Start(*own, 1);
  RunTo(3200);
  EXPECT_EQ(w.TakeRequests().size(), 1u);
  EXPECT_EQ(w.people.role.FBelt[2].ItemId, 0);
  vr_Cursor = nullptr;
}

TEST_F(TravelArtTest, AnotherMansShowSendsNothing) {
  Tvr_Man& other = w.people.AddManAt(50200, kX, kY);
  Start(other, 0);
  RunTo(12000);
  EXPECT_TRUE(w.TakeRequests().empty());
  EXPECT_EQ(other.FAction, 5);
}

TEST_F(TravelArtTest, ABattleEndsTheShowAtOnceWithoutTheRequest) {
  Tvr_Man& other = w.people.AddManAt(50300, kX, kY);
  Start(*own, 0);
  SetManKungFuState(other, 1, 1);
  // The second effect is running but has not finished, so the own man's request, due at 3600 ms,
  // is still outstanding when the battle starts.
  RunTo(2500);
  TQM_Fight fight;
  QMFight = &fight;
  // A single frame with a fight present is enough to end the shows of both men.
  RunTo(2520);
  for (Tvr_Man* m : {own, &other}) {
    EXPECT_EQ(m->FArtKind, 0) << m->FId;
    EXPECT_EQ(m->FAction, 0) << m->FId;
  }
  RunTo(5000);
  // Cleared before the local fight is destroyed. Running on past all due times without a battle
  // shows that the broken-off show does not resume.
  QMFight = nullptr;
  RunTo(12000);
  EXPECT_TRUE(w.TakeRequests().empty());
}

TEST_F(TravelArtTest, ValueZeroEndsTheShow) {
  Start(*own, 0);
  // Stopped during the rise; the later run covers the time at which the request would have been
  // sent.
  RunTo(1200);
  SetManKungFuState(*own, 0, 0);
  EXPECT_EQ(own->FArtKind, 0);
  EXPECT_EQ(own->FAction, 0);
  RunTo(12000);
  EXPECT_TRUE(w.TakeRequests().empty());
}

TEST_F(TravelArtTest, AKindAboveThreeIsARangeErrorAndChangesNothing) {
  // The kind is checked before anything is touched: the man keeps his state and no message box
  // appears.
  EXPECT_THROW(SetManKungFuState(*own, 1, 4), vd::RangeError);
  EXPECT_EQ(own->FArtKind, 0);
  EXPECT_EQ(own->FAction, 0);
  EXPECT_TRUE(w.boxes.texts.empty());
}

struct MissingCase {
  vdtest::ManEffectArchives archives;
  uint8_t kind;
  std::string box;
  std::string request;
};

// Not derived from TravelArtTest, because the world has to be built inside the test from the
// archives of each parameter.
class TravelArtMissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(TravelArtMissingTest, AMissingArchiveEndsTheStateAndTheOwnManStillTravels) {
  const MissingCase& c = GetParam();
  vdtest::ManEffectsWorld w(c.archives);
  Tvr_Man& own = w.people.AddOwnMan(kOwnId);
  Tvr_Man& other = w.people.AddManAt(50400, 0, 0);
  w.people.role.FChosenPlace = 9;
  SetManKungFuState(own, 1, c.kind);
  EXPECT_EQ(w.boxes.texts, std::vector<std::string>{c.box});
  EXPECT_EQ(own.FArtKind, 0);
  EXPECT_EQ(own.FAction, 0);
  // With no effect to wait for, the request goes out within the call itself. It carries place 9
  // for kinds 0 and 2.
  EXPECT_EQ(w.TakeRequests(), std::vector<std::string>{c.request});
  SetManKungFuState(other, 1, c.kind);
  EXPECT_EQ(other.FArtKind, 0);
  EXPECT_EQ(other.FAction, 0);
  EXPECT_TRUE(w.TakeRequests().empty()) << "only the own man travels";
  EXPECT_TRUE(w.sounds.Take().empty()) << "no show, no sound";
}

vdtest::ManEffectArchives Without(bool k3, bool k4, bool k) {
  vdtest::ManEffectArchives a;
  a.kongFu3 = k3;
  a.kongFu4 = k4;
  a.kongFu = k;
  return a;
}

// Each row leaves out exactly one archive, and the expected request depends on the kind just as it
// does in a complete show.
INSTANTIATE_TEST_SUITE_P(
    Archives, TravelArtMissingTest,
    ::testing::Values(MissingCase{Without(false, true, true), 0, "No Kongfu3.mrg", Req({153, 30, 9, 0})},
                      MissingCase{Without(false, true, true), 1, "No Kongfu3.mrg", Req({153, 33, 0})},
                      MissingCase{Without(true, false, true), 2, "No Kongfu4.mrg", Req({153, 30, 9, 0})},
                      MissingCase{Without(true, true, false), 3, "No Kongfu4.mrg", Req({153, 33, 0})}));

class TravelArtEmptyArchivesTest : public TravelArtTest {
 protected:
  // Static because the constructor calls it for the base class argument, before this object's own
  // part exists.
  static vdtest::ManEffectArchives Empty() {
    vdtest::ManEffectArchives a;
    a.withEntries = false;
    return a;
  }
  TravelArtEmptyArchivesTest() : TravelArtTest(Empty()) {}
};

// Archives that open but hold no entries do not count as missing: no message appears, and the
// request and the end come at the same times as with pictures.
TEST_F(TravelArtEmptyArchivesTest, MissingEntriesLeaveTheEffectsEmptyAndTheShowRuns) {
  Start(*own, 0);
  EXPECT_TRUE(w.boxes.texts.empty());
  EXPECT_EQ(own->FAction, 5);
  // Half a second into the second effect, where the figure is still shown; what is absent is the
  // colour of glow and burst.
  RunTo(2500);
  DrawOnce(*own);
  EXPECT_EQ(w.Back(kX, kY), 0) << "nothing to add";
  EXPECT_EQ(w.drawn.Figures().size(), 1u);
  RunTo(3600);
  EXPECT_EQ(w.TakeRequests(), std::vector<std::string>{Req({153, 30, 7, 0})});
  RunTo(10000);
  EXPECT_EQ(own->FAction, 0);
}

}  // namespace travel_art_test

// Drawing the figure of a man: the shown state, animation kinds, looks, the
// sizes by scene kind, the horse race, the activity icon, the common end and
// one figure through the real compositor.
#include <gtest/gtest.h>

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "features/transport/cart_manager.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "support/man_draw_recorder.h"
#include "support/people_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"

namespace {

// Sets up a man and a scene, calls Draw or one of the steps behind it and checks the figures,
// pictures and hook calls that the recorder collected. The figure records carry the code, looks,
// kind, place, action and lift chosen for the man, so the choices can be tested without any
// pixels. Time passes through the world's frames of 20 ms each, which matters for the turns of the
// states and for the activity icon. The last test is apart from this: it puts a real compositor
// into MainRole and searches the back buffer for the figure's colour.
class ManDraw : public ::testing::Test {
 protected:
  vdtest::PeopleWorld w;
  vdtest::ManDrawRecorder rec;
};

TEST_F(ManDraw, SeveralStatesTakeTurnsEveryTwoSeconds) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.FStates = 0x03;  // states 2 and 7
  EXPECT_EQ(man.PickShownState(true), 2);
  w.Frames(100);  // 2000 ms: not yet more than 2000
  EXPECT_EQ(man.PickShownState(true), 2);
  // This makes 2020 ms, past the limit, and the next state has its turn. The time counts anew from
  // the change, which is why the following turn again needs 101 frames.
  w.Frame();
  EXPECT_EQ(man.PickShownState(true), 7);
  w.Frames(101);
  EXPECT_EQ(man.PickShownState(true), 2);
  // A state that went away gives way to the first at once.
  man.FStates = 0x02;
  man.FMode = 0x40;  // state 6
  EXPECT_EQ(man.PickShownState(true), 7);
  // A remembered state that the man does not have is replaced at once, without waiting for the two
  // seconds.
  man.FShownState = 3;  // no longer listed
  EXPECT_EQ(man.PickShownState(true), 7);
  // One state shows without touching the remembered one.
  man.FMode = 0;
  man.FShownState = 0;
  man.FExtraStates[0] = 1;
  man.FStates = 0;
  EXPECT_EQ(man.PickShownState(true), 28);
  // The same man gives 0 when asked with false, though his extra state gave 28 with true. Neither
  // call writes FShownState.
  EXPECT_EQ(man.PickShownState(false), 0);
  EXPECT_EQ(man.FShownState, 0);
}

TEST_F(ManDraw, AnimationKinds) {
  struct Case {
    uint8_t action, riding, oneShot, frame;
    int32_t leapTime;
    uint8_t kind;
    uint8_t oneShotAfter;
  };
  // On foot the kinds are 1 moving and 7 standing, on a mount 8 and 9. A one-shot on foot gives 4,
  // and at frame 7 the call still answers 4 but clears the flag; a rider keeps 8 and his flag
  // stays set. Action 4 counts as moving while the leap has a time, so 500 gives 1 and 0 gives 7.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 7, 0},   {1, 0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 7, 0},   {6, 0, 0, 0, 0, 7, 0},
      {1, 1, 0, 0, 0, 8, 0},   {0, 1, 0, 0, 0, 9, 0}, {0, 0, 1, 3, 0, 4, 1},   {0, 0, 1, 7, 0, 4, 0},
      {4, 0, 0, 0, 500, 1, 0}, {4, 0, 0, 0, 0, 7, 0}, {4, 1, 0, 0, 500, 8, 0}, {1, 1, 1, 0, 0, 8, 1},
  };
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  for (const Case& c : cases) {
    man.FAction = c.action;
    man.FRiding = c.riding;
    man.FOneShot = c.oneShot;
    man.FFrame = c.frame;
    man.FLeap.Time = c.leapTime;
    // Starts the step at the present time, so that a row does not depend on how long the man has
    // been at it.
    man.FStepTime = vr_NowTime;
    EXPECT_EQ(man.AnimationKind(), c.kind) << int(c.action) << " " << int(c.riding) << " " << int(c.oneShot);
    EXPECT_EQ(man.FOneShot, c.oneShotAfter);
  }
}

TEST_F(ManDraw, FigureCodesLooksAndSizes) {
  struct Case {
    int32_t id;
    uint8_t kind;
    uint16_t map;
    uint16_t school;
    uint8_t side;
    uint32_t code;
    uint16_t look1;
    uint8_t figureKind;
  };
  // Ids 100 and 400 are drawn with code 250, their neighbours 99 and 401 with their own code 3.
  // The first look gives way to 65534, no look, for school 10 on side 2 in scene kind 0 and for
  // school 19 on side 1 in kind 8. Figure kind 1 belongs to scene kind 0 and to house land: map
  // 22999 still has it in scene kind 1, map 23000 does not.
  const Case cases[] = {
      {99, 0, 1000, 0, 0, 3, 501, 1},  {100, 0, 1000, 0, 0, 250, 501, 1}, {400, 1, 1000, 0, 0, 250, 501, 0},
      {401, 1, 1000, 0, 0, 3, 501, 0}, {5, 0, 1000, 10, 2, 3, 65534, 1},  {5, 0, 1000, 10, 1, 3, 501, 1},
      {5, 6, 1000, 19, 2, 3, 501, 0},  {5, 8, 1000, 19, 1, 3, 65534, 0},  {5, 1, 21005, 0, 0, 3, 501, 1},
      {5, 1, 22999, 0, 0, 3, 501, 1},  {5, 1, 23000, 0, 0, 3, 501, 0},
  };
  for (const Case& c : cases) {
    rec.Clear();
    const vdtest::ManDrawRecorder& r = rec;
    // The rows of the scenes from 21000 on come through a change of map,
    // which marks house land (maps 21xxx and 22xxx).
    if (c.map >= 21000)
      w.scene.ChangeScene(c.map);
    else
      w.scene.FMapId = c.map;
    // Set after the change of map, so that the row's kind holds whatever the change left there.
    w.scene.FSceneKind = c.kind;
    Tvr_Man& man = w.AddManAt(c.id, 400, 300);
    man.SetFigureCode(3);
    man.FPlayer->FSchoolId = c.school;
    man.FSchoolSide = c.side;
    man.FLooks[0].ItemId = 501;
    man.FLooks[1].ItemId = 502;
    man.FDir = 5;
    man.FFrame = 2;
    man.Draw(100, 50);
    ASSERT_EQ(r.Figures().size(), 1u) << c.id;
    const TManFigureDraw& f = r.Figures()[0];
    EXPECT_EQ(f.Code, c.code) << c.id;
    EXPECT_EQ(f.Looks[0], c.look1) << c.id << " " << c.school << " " << int(c.side);
    EXPECT_EQ(f.Looks[1], 502);
    EXPECT_EQ(f.Kind, c.figureKind) << int(c.kind) << " " << c.map;
    // The view origin 100, 50 taken off the man's place 400, 300. The action 7 below is the
    // standing kind, as his action is 0.
    EXPECT_EQ(f.X, 300);
    EXPECT_EQ(f.Y, 250);
    EXPECT_EQ(f.Direction, 5);
    EXPECT_EQ(f.Frame, 2);
    EXPECT_EQ(f.Action, 7);
  }
  // The map changes made the map's pictures; the world leaves with them.
  w.scene.FreeChangeSceneObjects();
}

TEST_F(ManDraw, SmallHoursItemShowsStateTen) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  // In the second look's place this item outranks the man's own state at hour 2: 10 is drawn
  // although FStates gives 2. At hour 3 his own state is back.
  man.FLooks[1].ItemId = 27068;
  man.FStates = 0x01;
  for (uint8_t hour : {uint8_t{2}, uint8_t{3}}) {
    w.scene.FHour = hour;
    rec.Clear();
    man.Draw(0, 0);
    ASSERT_EQ(rec.Figures().size(), 1u);
    EXPECT_EQ(rec.Figures()[0].State, hour < 3 ? 10 : 2);
  }
}

TEST_F(ManDraw, ModeTenDrawsNothingAtAll) {
  // The own man is used because the pill timers are drawn for him and not for others; with another
  // man a count of 0 would prove nothing about mode 10.
  Tvr_Man& own = w.AddOwnMan(1);
  own.FMode = 10;
  own.FMarks = 4;
  own.FAura = 1;
  own.SetX(400);
  own.SetY(300);
  own.Draw(0, 0);
  EXPECT_TRUE(rec.Figures().empty());
  EXPECT_EQ(ManDrawHooks.Count(TManHook::PillTimers), 0u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::StatusIcons), 0u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::EffectPlayers), 0u);
}

TEST_F(ManDraw, CommonEndAndItsHooks) {
  Tvr_Man& own = w.AddOwnMan(1);
  own.SetX(400);
  own.SetY(300);
  own.FOverlayA = 2;
  own.FConcealed = 1;
  w.scene.FSceneKind = 2;  // no figure in this kind, but the common end
  own.Draw(0, 0);
  // Only the appearance of overlay kind A (2: 10696, beside the man).
  ASSERT_EQ(rec.Figures().size(), 1u);
  EXPECT_EQ(rec.Figures()[0].Code, 10696u);
  EXPECT_EQ(rec.Figures()[0].Kind, 2);
  // The overlay stands 50 to the left of the man and 25 above him, and is drawn although he is
  // concealed.
  EXPECT_EQ(rec.Figures()[0].X, 350);
  EXPECT_EQ(rec.Figures()[0].Y, 275);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::PillTimers), 1u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::OverlayA), 1u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::OverlayB), 0u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::Icon), 0u) << "no icon kind is ever given";
  EXPECT_EQ(ManDrawHooks.Count(TManHook::StatusIcons), 1u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::EffectPlayers), 1u);
  Tvr_Man& other = w.AddManAt(2, 400, 300);
  other.Draw(0, 0);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::PillTimers), 1u) << "only the own man's pill timers";
}

TEST_F(ManDraw, PrecedenceOfTheLandDrawing) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  // The reasons for a special drawing are taken away one after another, the strongest first: the
  // special look, then the place on the honour list, then the art. FArtKind stays 1 through all
  // three draws, so the art's hook must keep silent until the other two are gone.
  man.FSpecialLook = 1;
  man.FArtKind = 1;
  man.Draw(0, 0);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::SpecialLookSmall), 1u);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::KungFuSmall), 0u);
  man.FSpecialLook = 0;
  ManDrawHooks.FHonourListPlace = [](int32_t id) { return id == 5 ? 2 : 0; };
  man.Draw(0, 0);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::ListedChampion), 1u);
  ManDrawHooks.FHonourListPlace = nullptr;
  man.Draw(0, 0);
  EXPECT_EQ(ManDrawHooks.Count(TManHook::KungFuSmall), 1u);
  // Three draws so far and no ordinary figure: a special drawing replaces it and does not come on
  // top of it.
  EXPECT_TRUE(rec.Figures().empty());
  man.FArtKind = 0;
  man.FMarks = 2;
  man.FHeartLift = 12;
  man.Draw(0, 0);
  ASSERT_EQ(rec.Figures().size(), 1u);
  EXPECT_EQ(rec.Figures()[0].Lift, 12);
  EXPECT_EQ(rec.Figures()[0].LiftMode, 4);
}

TEST_F(ManDraw, RaceHorsesUnderTheRacers) {
  struct Case {
    uint8_t figure;
    int32_t horseKind;
    uint8_t action;
    uint32_t horse, rider;
    uint8_t horseAction, riderAction;
  };
  // Figures 12 and 139 ride with a code 11 lower, 1 and 128, while 3 keeps its own. The horse
  // depends on the figure as well as on its kind: kind 2 is 20581 under 139 but 20583 under 3.
  // Moving gives action 1 for the horse and 8 for the rider, standing 2 and 9.
  const Case cases[] = {
      {12, 3, 1, 20581, 1, 1, 8}, {12, 3, 0, 20581, 1, 2, 9}, {139, 2, 0, 20581, 128, 2, 9},
      {3, 2, 1, 20583, 3, 1, 8},  {3, -1, 1, 0, 0, 0, 0},
  };
  w.role.FRaceRunning = true;
  w.role.FRaceStart = 1;
  for (const Case& c : cases) {
    // Drawing a racer adds 20 to this. Without the reset the second row would end at 40.
    w.role.FRaceSpread = 0;
    Tvr_Man& man = w.AddManAt(5, 400, 300);
    man.SetFigureCode(c.figure);
    man.FAction = c.action;
    ManDrawHooks.FRacerHorseKind = [&c](int32_t) { return c.horseKind; };
    rec.Clear();
    man.Draw(0, 0);
    if (c.horseKind < 0) {
      EXPECT_TRUE(rec.Figures().empty()) << "not in the race table: not drawn";
      continue;
    }
    // The horse is recorded before the rider, and this order puts it underneath.
    ASSERT_EQ(rec.Figures().size(), 2u);
    EXPECT_EQ(rec.Figures()[0].Kind, 2);
    EXPECT_EQ(rec.Figures()[0].Code, c.horse) << int(c.figure);
    EXPECT_EQ(rec.Figures()[0].Action, c.horseAction);
    EXPECT_EQ(rec.Figures()[1].Kind, 1);
    EXPECT_EQ(rec.Figures()[1].Code, c.rider);
    EXPECT_EQ(rec.Figures()[1].Action, c.riderAction);
    EXPECT_EQ(rec.Figures()[1].Lift, 20);
    EXPECT_EQ(w.role.FRaceSpread, 20) << "the start line moves with each man drawn";
  }
}

TEST_F(ManDraw, ActivityIconBoxes) {
  struct Case {
    uint8_t kind, mode;
    TRect dst;
    int32_t srcWidth;
  };
  // The boxes are the source picture scaled. In scene kind 0 it is halved, 80 wide to 40 and 64 to
  // 32; in kinds 1 and 6 it is three quarters, 80 to 60 and 64 to 48. Kind 8 halves too, but its
  // box starts at 150 like those of the larger size.
  const Case cases[] = {
      {0, 2, {384, 180, 424, 210}, 80},  {0, 3, {384, 180, 416, 212}, 64},  {1, 2, {376, 150, 436, 195}, 80},
      {6, 13, {376, 150, 424, 198}, 64}, {8, 11, {384, 150, 416, 182}, 64},
  };
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  for (const Case& c : cases) {
    w.scene.FSceneKind = c.kind;
    man.FMode = c.mode;
    rec.Clear();
    man.DrawActivityIcon(0, 0);
    ASSERT_EQ(rec.Pictures().size(), 1u);
    EXPECT_EQ(rec.Pictures()[0].DstRect, c.dst) << int(c.kind) << " " << int(c.mode);
    EXPECT_EQ(rec.Pictures()[0].SrcRect.Right - rec.Pictures()[0].SrcRect.Left, c.srcWidth);
  }
  for (uint8_t mode : {uint8_t{1}, uint8_t{7}, uint8_t{10}, uint8_t{12}, uint8_t{14}, uint8_t{16}}) {
    man.FMode = mode;
    rec.Clear();
    man.DrawActivityIcon(0, 0);
    EXPECT_TRUE(rec.Pictures().empty()) << int(mode);
  }
  // The frame steps every 240 ms and wraps at the mode's count.
  w.scene.FSceneKind = 0;
  man.FMode = 13;
  man.FActivityFrame = 0;
  man.FActivityFrameTime = vr_NowTime;
  int32_t seen = 0;
  for (int i = 0; i < 3; ++i) {
    // 13 frames are 260 ms, just over one step of 240, so each pass moves the icon on by one. The
    // digits gather as 1, 10, 101: mode 13 goes to frame 1, wraps to 0 and comes to 1 again.
    w.Frames(13);
    man.DrawActivityIcon(0, 0);
    seen = seen * 10 + man.FActivityFrame;
  }
  EXPECT_EQ(seen, 101);
}

// One figure through the real compositor, on the back buffer.
TEST(ManDrawCompositor, TheFigureLandsOnTheBackBuffer) {
  vdtest::TempDir dir;
  vdtest::SpriteArchives role;
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::CodedSet(2, 2, 2, 0x1000, -5, -10));
  role.WriteTo(dir);
  dir.WriteFile("dat\\item3.dat", "");
  BindItemPictures();
  Tmainrole compositor;
  // Far more than one figure needs, so that the limits of the caches play no part in the result.
  compositor.BodyCache().Budget = compositor.LookCache().Budget = compositor.SpecialCache().Budget = 1 << 30;
  MainRole = &compositor;
  vdtest::PeopleWorld w;
  vdtest::ManDrawRecorder rec;
  w.scene.FSceneKind = 1;  // full size
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetFigureCode(1);
  man.FLooks[0].ItemId = 65534;  // no looks
  man.FAction = 1;
  man.FDir = 3;
  man.FFrame = 1;
  man.Draw(100, 50);
  // The colour is coded from direction 3 and frame 1, the values given to the man, so a picture of
  // another direction or frame would not be taken for the right one.
  const uint16_t colour = vdtest::CodedColour(0x1000, 3, 1);
  int32_t found = 0, fx = -1, fy = -1;
  for (int32_t y = 0; y < BackBuffer.Height; ++y)
    for (int32_t x = 0; x < BackBuffer.Width; ++x)
      if (BackBuffer.Row(y)[x] == colour) {
        // The search goes row by row from the top, so the first hit is the upper left corner of
        // the picture.
        if (!found) fx = x, fy = y;
        ++found;
      }
  // The picture is 2 by 2. Its corner lies at 295, 184: the man's place in the view, 300, 250,
  // moved by the picture's own offset of -5, -10 and by 56 more upwards.
  EXPECT_EQ(found, 4);
  EXPECT_EQ(fx, 300 - 5);
  EXPECT_EQ(fy, 250 - 56 - 10);
  // The compositor is a local object, and the global pointer must not outlive it.
  MainRole = nullptr;
}

}  // namespace

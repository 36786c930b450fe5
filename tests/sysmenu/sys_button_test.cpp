// The six system buttons: frames, slide, refusals and actions.
#include <gtest/gtest.h>

#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "support/sys_menu_world.h"
#include "ui/now_time.h"
#include "windows/items/item_form.h"
#include "world/people/man.h"

namespace {

using vdtest::SysMenuWorld;

// Drives the six system buttons against a SysMenuWorld whose windows are made afresh for each
// test, starting on map 1000. A test changes the world (map, quiz, battle, face), then either
// calls a button's handler directly or clicks at a screen point, and reads back frames, offsets,
// notices and window visibility. Drawing is judged from the pictures the test canvas recorded.
// Several tests point vr_ globals at local objects; those globals must be set back to nullptr
// before the locals die, or later tests would follow dangling pointers.
class SysButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeWindows();
    w.OnMap(1000);
  }
  Tvr_SysButton& B(int32_t i) { return *vr_SysButtons[static_cast<size_t>(i)]; }
  // Calls the handler directly, so the button's place on the screen and the hit test play no part.
  // Tests that are about hitting a button go through w.ui.Click instead.
  void Press(int32_t i) { B(i).LeftButtonDown(0, 0, 0); }

  SysMenuWorld w;
};

// Follows Frame through its whole life: 2 while pressed, 1 after the third draw, then 3 to 8 in a
// loop while hovered, and 0 once the mouse leaves. Frames change inside Draw, so time that passes
// without a draw changes nothing.
TEST_F(SysButtonTest, PressedFrameStaysTwoDrawsThenTheHoverAnimates) {
  Tvr_SysButton& b = B(4);
  Press(4);
  EXPECT_EQ(b.Frame, 2);
  b.Draw();
  b.Draw();
  EXPECT_EQ(b.Frame, 2) << "two draws of the pressed frame";
  b.Draw();
  EXPECT_EQ(b.Frame, 1);

  b.MouseEnter();
  ASSERT_EQ(b.FHovered, 1);
  b.Draw();
  EXPECT_EQ(b.Frame, 3) << "a frame below 2 starts the animation";
  // The wait is compared strictly: at exactly 150 ms the frame stays 3, and one more millisecond,
  // 151 in total, moves it to 4.
  w.ui.Advance(150);
  b.Draw();
  EXPECT_EQ(b.Frame, 3) << "150 ms are not more than 150 ms";
  w.ui.Advance(1);
  b.Draw();
  EXPECT_EQ(b.Frame, 4);
  // Four waits of 151 ms take the frame from 4 to 8, the last one before the loop starts over at
  // 3.
  for (int i = 0; i < 4; ++i) {
    w.ui.Advance(151);
    b.Draw();
  }
  EXPECT_EQ(b.Frame, 8);
  w.ui.Advance(151);
  b.Draw();
  EXPECT_EQ(b.Frame, 3) << "past 8 the animation starts again";
  b.MouseLeave();
  EXPECT_EQ(b.Frame, 0);
  EXPECT_EQ(b.FHovered, 0);
}

// Entering the toggle sets Frame to 1 but leaves FHovered at 0, and that is why the Draw that
// follows does not start the animation the other button showed.
TEST_F(SysButtonTest, TheToggleShowsFrameOneOnHoverAndDrawsItsExtraPicture) {
  Tvr_SysButton& t = B(5);
  t.MouseEnter();
  EXPECT_EQ(t.FHovered, 0);
  EXPECT_EQ(t.Frame, 1);
  // Empties the canvas record, so the counts of one below belong to the single Draw that follows.
  w.ui.canvas().Clear();
  t.Draw();
  EXPECT_EQ(t.Frame, 1) << "the toggle has no hover animation";
  const auto extra = w.ui.canvas().PicturesDrawn(w.toggleExtraPic);
  ASSERT_EQ(extra.size(), 1u);
  // The toggle stands at 767, 315; its extra picture is placed 9 pixels to the left of that and 10
  // above.
  EXPECT_EQ(extra[0].x, 767 - 9);
  EXPECT_EQ(extra[0].y, 315 - 10);
  const auto strip = w.ui.canvas().PicturesDrawn(w.buttonPics[5]);
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_EQ(strip[0].src.Left, 24) << "frame 1 of the 24-pixel strip";
}

// One press of the toggle moves all six buttons together. The bounds fit a step of 16 pixels a
// frame: 19 steps make 304, and the twentieth ends at 309 instead of overshooting to 320.
TEST_F(SysButtonTest, AFullSlideTakesAboutNineteenFramesAndComesBack) {
  w.ui.Frame();
  Press(5);
  for (Tvr_SysButton* b : vr_SysButtons) EXPECT_EQ(b->FSlide, 1);
  EXPECT_EQ(B(5).Frame, 0);
  w.ui.Frames(19);
  EXPECT_LE(B(0).FOffset, -300);
  EXPECT_GT(B(0).FOffset, -309);
  w.ui.Frame();
  for (Tvr_SysButton* b : vr_SysButtons) EXPECT_EQ(b->FOffset, -309);
  // Drawn where the slide put them.
  const auto drawn = w.ui.canvas().PicturesDrawn(w.buttonPics[5]);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().y, 315 - 309);

  // The toggle is hit at its moved place; its press slides everything back.
  w.ui.Click(767 + 12, 315 - 309 + 12);
  for (Tvr_SysButton* b : vr_SysButtons) EXPECT_EQ(b->FSlide, 0);
  w.ui.Frames(20);
  for (Tvr_SysButton* b : vr_SysButtons) EXPECT_EQ(b->FOffset, 0);
}

// Each row sets map, quiz flag, quiz window and shark menu anew, so no row depends on the one
// before it. Three answers are compared: button 0, button 4 and the toggle, which can differ on
// the same map.
TEST_F(SysButtonTest, RefusalsByPlaceAndQuiz) {
  TPell_SharkRaceMenu shark;
  struct Row {
    const char* what;
    uint16_t map;
    uint8_t quiz;
    bool quizWindow;
    bool sharkMenu;
    bool button0Refused;
    bool windowButtonActs;  // button 4 (the menu) stands for what is not refused for 0..3 alone
    bool toggleActs;
    const char* notice;  // of button 0, UTF-8; nullptr for none
  };
  const Row rows[] = {
      {"an ordinary map", 1000, 0, false, false, false, true, true, nullptr},
      {"the quiz runs elsewhere", 1000, 1, false, false, true, true, true, "「智力大挑战活动尚未结束」"},
      {"the quiz window exists", 1000, 0, true, false, true, true, true, "「智力大挑战活动尚未结束」"},
      {"a quiz town during the quiz", 1300, 1, false, false, true, false, false, "「智力大挑战活动尚未结束」"},
      {"a quiz town without the quiz", 8100, 0, false, false, false, true, true, nullptr},
      {"a special scene", 1742, 0, false, false, true, true, true, "特殊场景不能使用此指令"},
      {"the race map", 6457, 0, false, false, true, true, true, "特殊场景不能使用此指令"},
      {"the fish arena's menu", 1000, 0, false, true, true, true, true, nullptr},
      {"the arena entrance", 17004, 0, false, false, true, false, false, nullptr},
      {"an arena map", 17090, 0, false, false, true, false, false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.OnMap(r.map);
    w.role.FQuizEvent = r.quiz;
    // Lives for one pass of the loop. The global is pointed at it or left null, and has to be
    // cleared at the end of the pass, before this object is destroyed.
    Tsivo_StitchQA quizWindow;
    vr_SivoStitchQA = r.quizWindow ? &quizWindow : nullptr;
    shark.Visible = r.sharkMenu ? 1 : 0;
    vr_SharkRaceMenu = &shark;
    // Notices pile up, so they are emptied here. They are also read before buttons 4 and 5 are
    // tried, which keeps the expected list to what button 0 said.
    w.w.noteForm.FNotices.clear();

    EXPECT_EQ(B(0).PressRefused(), r.button0Refused);
    if (r.notice)
      EXPECT_EQ(w.Notices(), std::vector<std::string>{platform::Utf8ToGbk(r.notice)});
    else
      EXPECT_TRUE(w.Notices().empty());
    EXPECT_EQ(!B(4).PressRefused(), r.windowButtonActs);
    // An accepted press flips FSlide, so its value carries over from row to row. Comparing with
    // the value just before the press works from either side.
    const uint8_t before = B(5).FSlide;
    Press(5);
    EXPECT_EQ(B(5).FSlide != before, r.toggleActs);
    EXPECT_EQ(B(5).Frame, r.toggleActs ? 0 : 2) << "a refused press keeps the pressed frame";
    vr_SivoStitchQA = nullptr;
  }
  vr_SharkRaceMenu = nullptr;
}

TEST_F(SysButtonTest, NoButtonIsDrawnOrHitOnTheArenaMapsOrInBattle) {
  // Looks for any of the button pictures in the canvas record. The checks for false after a frame
  // that did draw them rely on each Frame starting a new record.
  const auto drawnAny = [this] {
    for (int32_t pic : w.buttonPics)
      if (!w.ui.canvas().PicturesDrawn(pic).empty()) return true;
    return false;
  };
  w.ui.Frame();
  EXPECT_TRUE(drawnAny());
  for (uint16_t map : {uint16_t{17011}, uint16_t{17050}, uint16_t{17090}}) {
    w.OnMap(map);
    w.ui.Frame();
    EXPECT_FALSE(drawnAny()) << map;
    // Clicks where the menu button would be. Not drawing it is not enough: an invisible button
    // that still took the click would open the menu.
    const TPoint c = w.ButtonCentre(4);
    w.ui.Click(c.X, c.Y);
    w.ui.Frame();
    EXPECT_FALSE(vr_SysForm->Visible) << map;
  }
  // 17010 lies directly below 17011, the lowest map tried above, and pins the lower edge of the
  // range without buttons.
  w.OnMap(17010);
  w.ui.Frame();
  EXPECT_TRUE(drawnAny());
  w.StartBattle();
  w.ui.Frame();
  EXPECT_FALSE(drawnAny());
  w.EndBattle();
  // The arrangement window on the headquarters maps.
  TKeld_ZoneWorkForm arrangement;
  vr_ZoneWorkForm = &arrangement;
  w.OnMap(9606);
  w.ui.Frame();
  EXPECT_FALSE(drawnAny());
  // The arrangement window is still set here, yet the buttons are drawn. So the window hides them
  // only together with certain maps, such as 9606.
  w.OnMap(9614);
  w.ui.Frame();
  EXPECT_TRUE(drawnAny());
  vr_ZoneWorkForm = nullptr;
}

TEST_F(SysButtonTest, EachWindowButtonShowsItsWindowAndHidesTheOthers) {
  const auto visible = [] {
    return std::vector<bool>{vr_WugonForm->Visible != 0, vr_InfoForm->Visible != 0, vr_InfoForm2->Visible != 0,
                             vr_SysForm->Visible != 0};
  };
  const TPoint c4 = w.ButtonCentre(4);
  w.ui.Click(c4.X, c4.Y);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, true}));
  // A page other than 0 is set beforehand, so that the check after the click proves the press put
  // it back.
  vr_InfoForm->FPage = 5;
  const TPoint c1 = w.ButtonCentre(1);
  w.ui.Click(c1.X, c1.Y);
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(vr_InfoForm->FPage, 0) << "the sheet opens on its first page";
  const TPoint c0 = w.ButtonCentre(0);
  w.ui.Click(c0.X, c0.Y);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));

  // Merchants: no martial arts, and the variant sheet.
  w.SetFace(140);
  w.w.noteForm.FNotices.clear();
  w.ui.Frames(15);
  w.ui.Click(c0.X, c0.Y);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("商人,不能使用此指令")});
  EXPECT_TRUE(vr_WugonForm->Visible) << "a refused press changes no window";
  w.ui.Frames(15);
  // The same button that opened vr_InfoForm before now opens vr_InfoForm2, because of the face set
  // above. This press is accepted, so the martial arts window goes away too.
  w.ui.Click(c1.X, c1.Y);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, true, false}));
}

// Uses FSunAttack as a marker: 77 survives a refused press, while an accepted one recomputes it to
// 0. Each refused row sets one of the three obstacles and zeroes the other two, so every one is
// shown to be enough by itself.
TEST_F(SysButtonTest, TheItemsButtonOpensTheInventoryOnlyWhenNothingHoldsIt) {
  Ttolv_HighLevelSkill professions;
  vr_HighLevelSkill = &professions;
  auto items = std::make_unique<Tvr_ItemForm>();
  vr_ItemForm = items.get();
  w.ui.menus().RegisterForm(vr_ItemForm);
  struct Row {
    const char* what;
    uint8_t artKind;
    uint8_t sceneKind;
    uint16_t practice;
  };
  const Row refused[] = {
      {"a travel art shows", 1, 0, 0}, {"scene kind 9", 0, 9, 0}, {"an armed practice", 0, 0, 63182}};
  for (const Row& r : refused) {
    SCOPED_TRACE(r.what);
    w.w.ownMan.FArtKind = r.artKind;
    w.w.scene.FSceneKind = r.sceneKind;
    professions.FPracticeItem = r.practice;
    professions.FSunAttack = 77;
    Press(2);
    EXPECT_FALSE(vr_ItemForm->Visible);
    EXPECT_EQ(professions.FSunAttack, 77) << "the totals are not summed again";
  }
  w.w.ownMan.FArtKind = 0;
  w.w.scene.FSceneKind = 0;
  professions.FPracticeItem = 0;
  // The menu is shown first so that its hiding by the accepted press can be seen.
  vr_SysForm->SetVisible(true);
  Press(2);
  EXPECT_TRUE(vr_ItemForm->Visible);
  EXPECT_FALSE(vr_SysForm->Visible);
  // Nothing is worn: the totals are summed again from the empty slots.
  EXPECT_EQ(professions.FSunAttack, 0);
  // The form leaves the manager before its unique_ptr frees it at the end of the test; otherwise
  // the manager would keep a pointer to a dead form.
  w.ui.menus().UnregisterForm(vr_ItemForm);
  vr_ItemForm = nullptr;
  vr_HighLevelSkill = nullptr;
}

// A stage mini-game queues the buttons hidden at its start and shown again
// at its end, through the window manager's queue pass.
TEST_F(SysButtonTest, AStageGameHidesTheButtonsUntilItEnds) {
  const auto visible = [] {
    std::vector<int> v;
    for (Tvr_SysButton* b : vr_SysButtons) v.push_back(b->Visible);
    return v;
  };
  // Confirms the buttons start out shown, so the zeros after the first frame come from the stage
  // game and not from the setup.
  ASSERT_EQ(visible(), std::vector<int>(6, 1));
  w.w.scene.StartStageGame(42);
  w.ui.Frame();
  EXPECT_EQ(visible(), std::vector<int>(6, 0));
  w.w.scene.EndStageGame();
  w.ui.Frame();
  EXPECT_EQ(visible(), std::vector<int>(6, 1));
}

}  // namespace

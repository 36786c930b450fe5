// The light objects of the board games: button press timing and frames, the
// blinking label, the message box's layout and answers, the countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "features/tablegames/b_class.h"
#include "platform/code_page.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/board_game_fixtures.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace light_objects_test {

using C = vdtest::GoFixtureColours;

// The objects read the time from vr_NowTime and the mouse from a menu handler, so tests drive both
// by hand and call Paint, Draw or Tick themselves. No real time passes.
class LightObjects : public ::testing::Test {
 protected:
  LightObjects() {
    // MenuHandler is a global shared with other tests. The destructor puts the old one back,
    // otherwise it would point to a member that is gone.
    saved_ = MenuHandler;
    MenuHandler = &menus;
    // The press test gives absolute times and counts on this start at 1000.
    vr_NowTime = 1000;
    if (!BackBuffer.Pixels) BackBuffer.SetSize(800, 600);
  }
  ~LightObjects() override { MenuHandler = saved_; }
  // Only moves the coordinates. Which object is under the mouse is found out in the next Paint.
  void MouseAt(int32_t x, int32_t y) {
    menus.FMouseX = x;
    menus.FMouseY = y;
  }
  Tvr_MenuHandler menus;
  Tvr_MenuHandler* saved_ = nullptr;
};

// A button of the fixture's three-frame strip at (100, 100).
struct StripButton {
  // Mode 1 is a push button, mode 2 a hover button. The archives must be written before the
  // archive file is opened.
  explicit StripButton(uint8_t mode) {
    vdtest::WriteGoArchives(dir);
    archive = std::make_unique<Tvr_MrgFile>("pic\\MarnGame4.mrg");
    button = std::make_unique<TB_SGameBtn>(archive.get(), "chess3");
    button->FMode = mode;
    button->SetBounds(100, 100, 86, 48);
    button->OnClick = [this] { ++clicks; };
  }
  // One pixel, 10 in from the button's corner, is enough to tell the frames apart by colour. It is
  // current only after a Paint.
  uint16_t Shown() const { return BackBuffer.PixelAt(110, 110); }
  // Members are destroyed in reverse order: the button goes before the archive it was built from,
  // and the directory last.
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_MrgFile> archive;
  std::unique_ptr<TB_SGameBtn> button;
  int clicks = 0;
};

// The press only changes the frame. The click comes from a later Paint, once more than 250 ms have
// passed: 1250 - 1000 is not enough, 1260 fires, and 1280 does not fire again.
TEST_F(LightObjects, PushButtonFiresInTheFirstDrawAfter250Ms) {
  StripButton b(1);
  MouseAt(120, 120);
  b.button->Paint(menus);
  EXPECT_EQ(menus.FHoverObject, b.button.get());
  EXPECT_EQ(b.Shown(), C::kButtonFrames[0]);
  b.button->MouseDown(0, 0, 0);
  EXPECT_EQ(b.button->FFrame, 1);
  struct Row {
    uint32_t at;
    int clicks;
    uint16_t shown;
  };
  for (const Row& row : {Row{1000, 0, C::kButtonFrames[1]}, Row{1250, 0, C::kButtonFrames[1]},
                         Row{1260, 1, C::kButtonFrames[0]}, Row{1280, 1, C::kButtonFrames[0]}}) {
    vr_NowTime = row.at;
    b.button->Paint(menus);
    EXPECT_EQ(b.clicks, row.clicks) << row.at;
    EXPECT_EQ(b.Shown(), row.shown) << row.at;
  }
}

// A hover button uses the strip differently from a push button: frame 1 is idle, frame 0 under the
// mouse, frame 2 pressed.
TEST_F(LightObjects, HoverButtonFrames) {
  StripButton b(2);
  MouseAt(10, 10);
  b.button->Paint(menus);
  EXPECT_EQ(b.Shown(), C::kButtonFrames[1]) << "mouse elsewhere";
  MouseAt(120, 120);
  b.button->Paint(menus);
  EXPECT_EQ(b.Shown(), C::kButtonFrames[0]) << "mouse over it";
  b.button->MouseDown(0, 0, 0);
  MouseAt(10, 10);
  // 240 ms is still inside the press, which shows even with the mouse gone. The next 20 make 260,
  // and the click comes although the mouse has left the button.
  vr_NowTime += 240;
  b.button->Paint(menus);
  EXPECT_EQ(b.Shown(), C::kButtonFrames[2]) << "pressed";
  vr_NowTime += 20;
  b.button->Paint(menus);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(b.Shown(), C::kButtonFrames[1]) << "released away from the mouse";
}

TEST_F(LightObjects, ImmediateDisabledAndInvisibleButtons) {
  // With no archive the picture id stays -1, and the button can still be pressed.
  TB_SGameBtn button(nullptr, "absent");
  EXPECT_EQ(button.FPictureId, -1);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  button.SetBounds(0, 0, 10, 10);
  button.FMode = 0;
  button.MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 1) << "mode 0 fires in the press itself";
  EXPECT_EQ(button.FFrame, 0);
  button.FMode = 1;
  button.FEnabled = 0;
  // A disabled button ignores the press altogether, so there is no pending click for a later Paint
  // to fire.
  button.MouseDown(0, 0, 0);
  EXPECT_EQ(button.FPressed, 0);
  button.FVisible = 0;
  MouseAt(5, 5);
  // The mouse is inside the bounds, but an invisible button must not become the hover object.
  button.Paint(menus);
  EXPECT_EQ(menus.FHoverObject, nullptr);
  EXPECT_EQ(TB_SGameBtn::FromObject(&button), &button);
  // FromObject also accepts a pointer to something that is no button, here an int, and answers
  // null.
  EXPECT_EQ(TB_SGameBtn::FromObject(&clicks), nullptr);
}

TEST_F(LightObjects, LabelBlinksFiveHundredOnFiveHundredOff) {
  TB_SGameLabel label;
  label.SetBlinking(true);
  std::vector<uint32_t> flips;
  uint8_t phase = label.FPhaseOn;
  for (uint32_t t = 1000; t <= 3100; t += 20) {
    vr_NowTime = t;
    label.Draw();
    if (label.FPhaseOn != phase) flips.push_back(t - 1000);
    phase = label.FPhaseOn;
  }
  // With ticks of 20 ms a phase has to exceed 500 ms, so it flips at 520. The next phase counts
  // from that flip, which gives 1040 and not 1000.
  EXPECT_EQ(flips, (std::vector<uint32_t>{520, 1040, 1560, 2080}));
  // A label not set to blink stays in the shown phase however much time passes.
  TB_SGameLabel still;
  vr_NowTime += 5000;
  still.Draw();
  EXPECT_EQ(still.FPhaseOn, 1);
}

TEST_F(LightObjects, WrapAtTwentyColumns) {
  const std::string db = GBK("棋");
  const auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Row {
    std::string text;
    std::vector<size_t> lineBytes;
  };
  // Columns count bytes, and a GBK character takes two. 21 characters are 42 bytes, but the last
  // one does not get a line of its own: it joins the second line, giving 20 and 22. 21 letters
  // break earlier instead, into 19 and 2. A carriage return forces a break.
  const std::vector<Row> rows = {
      {repeat(db, 15), {20, 10}},   {repeat(db, 23), {20, 20, 6}},   {repeat(db, 21), {20, 22}},
      {std::string(20, 'a'), {20}}, {std::string(21, 'a'), {19, 2}}, {"ab\r" + std::string(20, 'c'), {2, 18, 2}},
  };
  for (const Row& row : rows) {
    TB_SGameMsgForm box;
    box.Show(row.text, 2, 0, nullptr);
    std::vector<size_t> sizes;
    for (const TB_Str& line : box.FLines) sizes.push_back(line.Text.size());
    EXPECT_EQ(sizes, row.lineBytes) << row.text.size();
    for (size_t k = 0; k < box.FLines.size(); ++k) {
      const int32_t length = static_cast<int32_t>(box.FLines[k].Text.size());
      // Lines are centred in 196 pixels at 8 per byte: 20 bytes start at (196 - 160) / 2 = 18, and
      // the overlong 22 at 10.
      EXPECT_EQ(box.FLines[k].X, (196 - 8 * length) / 2);
      EXPECT_EQ(box.FLines[k].Y, 20 * static_cast<int32_t>(k + 1));
      EXPECT_EQ(box.FLines[k].Width, 8 * length);
      EXPECT_EQ(box.FLines[k].Height, 20);
    }
  }
  TB_SGameMsgForm box;
  box.Show("", 2, 0, nullptr);
  EXPECT_TRUE(box.FLines.empty());
}

// Style 2 has one button, style 1 has "Yes" and "No", and style 0 has none and is answered by a
// click on the box. The callback gets the answer and the tag given to Show.
TEST_F(LightObjects, BoxStylesAndAnswers) {
  TB_SGameMsgForm box;
  std::vector<std::pair<int, int>> answers;
  const auto record = [&](uint8_t a, int32_t tag) { answers.emplace_back(a, tag); };

  box.Show("x", 2, 7, record);
  EXPECT_TRUE(box.FYesButton->FVisible);
  EXPECT_FALSE(box.FNoButton->FVisible);
  EXPECT_EQ(box.FYesButton->FLeft, 302 + 74);
  EXPECT_EQ(box.FYesButton->FTop, 228 + 100);
  box.MouseDown(0, 0, 0);
  EXPECT_TRUE(answers.empty()) << "a click on the box answers only style 0";

  // The first box is still unanswered. Showing the next one replaces it without a callback, so tag
  // 7 is missing from the answers at the end.
  box.Show("x", 1, 8, record);
  EXPECT_EQ(box.FYesButton->FLeft, 332);
  EXPECT_EQ(box.FNoButton->FLeft, 415);
  box.NoClick();
  EXPECT_FALSE(box.FShown);

  box.Show("x", 0, 9, record);
  EXPECT_FALSE(box.FYesButton->FVisible);
  EXPECT_FALSE(box.FNoButton->FVisible);
  MouseAt(400, 300);
  box.Paint(menus);
  EXPECT_EQ(TB_SGameMsgForm::FromObject(menus.FHoverObject), &box);
  box.MouseDown(0, 0, 0);
  // "No" answers 0, and the click on the buttonless box answers 1, like a confirmation.
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{0, 8}, {1, 9}}));
  EXPECT_FALSE(box.FShown);
}

// Durations are in hundredths of a second, so each 20 ms tick takes 2 off the 10. Reaching 0 does
// not fire yet. The sixth tick does, and reloads the 10.
TEST_F(LightObjects, TimerAtTwentyMillisecondTicks) {
  TB_Timer timer;
  std::vector<int32_t> fired;
  timer.OnTimeout = [&](int32_t tag) { fired.push_back(tag); };
  timer.FTag = 3;
  timer.SetDuration(10);
  timer.SetRunning(true);
  std::vector<int32_t> left;
  for (int i = 0; i < 6; ++i) {
    vr_NowTime += 20;
    timer.Tick();
    left.push_back(timer.FRemaining);
  }
  EXPECT_EQ(left, (std::vector<int32_t>{8, 6, 4, 2, 0, 10})) << "the tick past the end reloads";
  EXPECT_EQ(fired, std::vector<int32_t>{3});

  TB_Timer clock;
  clock.SetDurationHMS(1, 2, 3, 4);
  // 62 minutes and 3 seconds are 3723 seconds, so 372304 hundredths with the last 4.
  EXPECT_EQ(clock.FRemaining, ((60 + 2) * 60 + 3) * 100 + 4);
  clock.SetRunning(true);
  // 1009 ms count as 100 hundredths, which turns 3 seconds and 4 hundredths into 2 and 4.
  vr_NowTime += 1009;  // the odd millisecond is dropped
  clock.Tick();
  EXPECT_EQ(clock.FSeconds, 2);
  EXPECT_EQ(clock.FHundredths, 4);
  // 256 hours are refused with an exception instead of being cut down to a smaller number.
  EXPECT_THROW(clock.SetDurationHMS(256, 0, 0, 0), std::exception);
}

}  // namespace light_objects_test

// The mail bird and the chat-channel pop-up, driven through the window
// manager in 20 ms frames.
#include <gtest/gtest.h>

#include <set>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/chat_bar_world.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "ui/keld_editor.h"
#include "windows/control/bird_button.h"
#include "windows/control/channel_pop.h"
#include "windows/control/control_form.h"

namespace {

using vdtest::Bytes;

// Runs the bar under the real window manager, so clicks and frames reach the bird by way of the
// registered form.
class BirdTest : public ::testing::Test {
 protected:
  BirdTest() {
    ui.menus().RegisterForm(&w.bar());
    w.bar().SetVisible(true);
  }
  ~BirdTest() override {
    // A click on the bird may have created the composer in this global. Deleting it here keeps it
    // from reaching the next test, and deleting null is harmless.
    delete vr_EditMailForm;
    vr_EditMailForm = nullptr;
  }
  Tvr_BirdButton& bird() { return *w.bar().FBird; }
  // Frames until the arriving bird has landed.
  void Land() {
    // Gives up after 200 frames, which are 4 seconds. A failed ASSERT here leaves this helper, not
    // the calling test.
    for (int i = 0; i < 200 && bird().FFrame != Tvr_BirdButton::kLandedFrame; ++i) ui.Frame();
    ASSERT_EQ(bird().FFrame, Tvr_BirdButton::kLandedFrame);
  }
  // The point lies inside the bird's 132 x 158 picture, which is drawn at (668, 408).
  void ClickBird() { ui.Click(690, 530); }

  // The bird's three pictures, named before the bar takes them.
  static bool AddBirdPictures(vdtest::RecordingCanvas& canvas) {
    // Each strip is 13 frames of 132 pixels side by side, 1716 pixels in all.
    for (const char* name : {"yu029", "yu030", "yu058"}) canvas.AddPicture(name, 132 * 13, 158);
    return true;
  }

  vdtest::UiDriver ui;  // first: its host is the world's clock
  // A member initialiser is used so that the pictures are added after the canvas exists and before
  // w builds the bar. Members are initialised in the order they are declared, so these three lines
  // must not be reordered.
  bool pictures_ = AddBirdPictures(ui.canvas());
  vdtest::ChatBarWorld w;
};

TEST_F(BirdTest, MailArrivingWhileTheListIsOpenKeepsTheBirdFluttering) {
  bird().SetMailWaiting(true);
  // The value 1 marks the mail list as open, which keeps the bird from landing.
  bird().FMailWindow = 1;
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    ui.Frame();
    // Skips the flight in, the first 61 frames, so that the set holds just the frames of the
    // repeating part.
    if (i > 60) seen.insert(bird().FFrame);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{6, 7, 8, 9}));
  // Frames are 132 pixels apart on the strip.
  const auto drawn = ui.canvas().PicturesDrawn(bird().FArrivePicture);
  ASSERT_FALSE(drawn.empty());
  // The source rectangle follows the current frame: frame 7, for example, starts at 7 * 132 = 924.
  EXPECT_EQ(drawn.back().src.Left, bird().FFrame * 132);
}

TEST_F(BirdTest, OnlyTheLandedBirdTakesClicksAndAsksForTheList) {
  bird().SetMailWaiting(true);
  // One frame into the flight the bird is visible but has not landed, so this click must do
  // nothing.
  ui.Frame();
  ClickBird();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(vr_EditMailForm, nullptr);
  Land();
  ClickBird();
  EXPECT_EQ(w.Take(), std::vector<std::string>{Bytes({56})});
  EXPECT_EQ(vr_EditMailForm, nullptr) << "mail waits: the list, not the composer";
}

TEST_F(BirdTest, WithoutMailTheLandedBirdOpensTheComposer) {
  // No mail is waiting here, so the toggle itself brings the bird in.
  w.bar().ToggleBirdShown();
  EXPECT_EQ(bird().FMode, 1);
  Land();
  ClickBird();
  EXPECT_TRUE(w.Take().empty());
  ASSERT_NE(vr_EditMailForm, nullptr);
  // The value 3 marks the composer as the open mail window, and this is what blocks the second
  // click below.
  EXPECT_EQ(bird().FMailWindow, 3);
  EXPECT_EQ(ui.menus().FFocus, vr_EditMailForm->FToEdit);
  // With a mail window open the bird does nothing.
  ui.Frames(20);
  ClickBird();
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(BirdTest, MutedClickOnlyTellsSo) {
  bird().SetMailWaiting(true);
  Land();
  // The flag is cleared after landing, so mail and position would both allow the click and the
  // mute alone stops the request.
  PublicChatFlag = 0;
  ClickBird();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices().back(), GBK("您已经被禁言了"));
}

TEST_F(BirdTest, ToggleSendsTheBirdOffAndBack) {
  w.bar().ToggleBirdShown();
  // Five frames are too few to land, so the second toggle catches the bird in flight. It switches
  // to the leaving strip and starts again at frame 0.
  ui.Frames(5);
  w.bar().ToggleBirdShown();
  EXPECT_EQ(bird().FMode, 2);
  EXPECT_EQ(bird().Picture, bird().FLeavePicture);
  EXPECT_EQ(bird().FFrame, 0);
  ui.Frames(100);
  EXPECT_EQ(bird().FFrame, 7) << "the leaving bird stops on its last frame";
  w.bar().ToggleBirdShown();
  EXPECT_EQ(bird().FMode, 1);
}

TEST_F(BirdTest, LandedBirdCarriesALetterWhileOneIsUnread) {
  bird().SetMailWaiting(true);
  bird().FNoUnread = 0;
  Land();
  // Land stops as soon as the frame number is reached, so one more frame draws the bird in its
  // landed state.
  ui.Frame();
  const auto drawn = ui.canvas().PicturesDrawn(bird().FLetterPicture);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().src, (TRect{0, 0, 132, 158}));
  EXPECT_EQ(drawn.back().x, 668);
  EXPECT_EQ(drawn.back().y, 408);
}

// Adds the pop-up to the bird's world. It is a member of this class, so it is destroyed before the
// window manager in the base, and the global is cleared before that.
class ChannelPopTest : public BirdTest {
 protected:
  ChannelPopTest() {
    vr_ChannelPop = &pop;
    ui.menus().RegisterForm(&pop);
  }
  ~ChannelPopTest() override { vr_ChannelPop = nullptr; }
  Tvr_ChannelPop pop;
};

TEST_F(ChannelPopTest, EightRowsNormallyAndOnTheLobbysMeetingMaps) {
  EXPECT_FALSE(Tvr_ChannelPop::ThreeRowMode());
  vr_Commute->FSecondServer = true;
  w.PlaceOwnMan(10, 10, 1000);
  EXPECT_TRUE(Tvr_ChannelPop::ThreeRowMode());
  // The second server alone is not enough for the short list: on map 17335 the same flag gives the
  // full eight rows.
  w.PlaceOwnMan(10, 10, 17335);
  EXPECT_FALSE(Tvr_ChannelPop::ThreeRowMode());
  pop.SetVisible(true);
  ui.Frame();
  int rows = 0;
  for (const auto& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.x == pop.Left + 12) ++rows;
  EXPECT_EQ(rows, 8);
  vr_Commute->FSecondServer = true;
  w.PlaceOwnMan(10, 10, 1000);
  ui.Frame();
  std::vector<std::string> captions;
  for (const auto& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.x == pop.Left + 12) captions.push_back(op.text);
  EXPECT_EQ(captions, (std::vector<std::string>{GBK("千里传音"), GBK("桌频交谈"), GBK("队伍交谈")}));
}

TEST_F(ChannelPopTest, ClickOnARowChoosesTheChannel) {
  w.bar().OpenChannelPop();
  ui.Frame();
  ASSERT_TRUE(pop.Visible);
  // Row 3 of eight: (172, 412 + 8 + 14 + 54) in screen pixels.
  ui.Click(pop.Left + 20, pop.Top + 14 + 18 * 3 + 5);
  // The click is 14 + 54 + 5 = 73 pixels below the top. Without the 14-pixel border that is 59,
  // and 59 / 18 gives row 3.
  EXPECT_EQ(w.bar().ChatChannelPosition, 3);
  EXPECT_EQ(w.bar().ChannelCaption, GBK("门派交谈"));
  // Three lobby rows lie 100 pixels lower.
  vr_Commute->FSecondServer = true;
  // The lobby rows start 114 pixels down, so 19 is above them, 137 falls in row 1 and 173 is past
  // the third row, which ends at 168.
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 14 + 5), -1);
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 114 + 18 + 5), 1);
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 114 + 18 * 3 + 5), -1);
}

TEST_F(ChannelPopTest, ArenaPanelTakesTheChoiceWhileTheBarIsHidden) {
  Tsivo_Warkind_19_Form arena;
  vr_Warkind19Form = &arena;
  w.bar().SetVisible(false);
  // Row 6 of the full list. The press goes straight to the pop-up, and with the bar hidden the
  // choice lands in the arena panel and leaves the bar's own channel alone.
  pop.LeftButtonDown(0, pop.Left + 20, pop.Top + 14 + 18 * 6 + 5);
  EXPECT_EQ(arena.Channel(), 6);
  EXPECT_NE(w.bar().ChatChannelPosition, 6);
  // The arena form is a local object, so the global must let go of it before the test returns.
  vr_Warkind19Form = nullptr;
}

}  // namespace

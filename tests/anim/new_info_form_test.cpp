/*
 * Drives the help window through simulated clicks and reads what it drew from a recording canvas.
 * The fixture registers the pictures, opens the window and draws one frame. From there a test
 * picks a topic, presses OK, and follows the full-screen pages until a click closes them. The
 * script setting ChineseType is a global that decides which page is shown, so it is saved and put
 * back around each test. Page names and caption rectangles are also checked directly through the
 * window's static functions.
 */
#include "ui/new_info_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/button.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Every help page, traditional and simplified.
const char* const kPages[] = {"n001_1", "n201",   "n003_1", "n003_2", "n003_3", "n004_1", "n005_1", "n006_1",
                              "n007_1", "n008_1", "n009_1", "n010_1", "n011_1", "n012_1", "n013_1"};

class NewInfoFormTest : public ::testing::Test {
 protected:
  // The old script setting is saved before it is overwritten. Pictures and pages are registered
  // before the window opens, so that they are there for the first frame.
  NewInfoFormTest() : savedType(ChineseType) {
    ChineseType = 1;
    ui.canvas().AddPicture("add005", 238, 210);
    ui.canvas().AddPicture("yes001", 96, 20);
    ui.canvas().AddPicture("yes002", 96, 20);
    for (const char* name : kPages) {
      // Each page goes in under two names, for example n201 and n201s, so a wrong choice of script
      // shows up as a different picture id.
      ui.canvas().AddInfoPage(name);
      ui.canvas().AddInfoPage(std::string(name) + "s");
    }
    OpenNewInfoForm();
    form = vr_NewInfoForm;
    ui.Frame();
  }
  // The window is deleted while the driver still exists, since ui is destroyed only after this
  // body. Clearing the global makes the next test open a new window.
  ~NewInfoFormTest() override {
    delete vr_NewInfoForm;
    vr_NewInfoForm = nullptr;
    ChineseType = savedType;
  }

  // Screen point inside topic t's caption.
  TPoint TopicPoint(int32_t t) const {
    // TopicRect is relative to the window, so its position is added. Topic 7 starts at 130, 85 in
    // the window, which gives the screen point 425, 270.
    TRect r = Tvr_NewInfoForm::TopicRect(t);
    return TPoint{form->Left + r.Left + 5, form->Top + r.Top + 5};
  }
  void ChooseTopic(int32_t t) {
    TPoint p = TopicPoint(t);
    ui.Click(p.X, p.Y);
  }
  void PressOk() {
    ui.Frames(13);  // past the last press's 250 ms pressed frame
    TPoint o = form->GetClientOrigin();
    ui.Click(o.X + 60, o.Y + 170);
    ui.Frame();
  }
  // The help page drawn by the last frame, -2 when none.
  int32_t PageDrawn() {
    // The last matching draw counts, as it is the one left on top.
    auto ops = ui.canvas().OfKind(OpKind::InfoScreen);
    return ops.empty() ? -2 : ops.back().id;
  }
  int32_t PageId(const std::string& name) { return ui.canvas().InfoPictureId(name); }

  int32_t savedType;
  vdtest::UiDriver ui;
  Tvr_NewInfoForm* form = nullptr;
};

TEST(NewInfoPageName, FollowsTheTopicPageAndScript) {
  struct Case {
    int32_t topic, page;
    bool simplified;
    const char* name;
  };
  // The page number matters only for topic 2: page 2 gives n003_3 there, while topic 3 with page 2
  // still gives n004_1. Topic 1 has a name without a page suffix.
  const Case cases[] = {
      {0, 0, false, "n001_1"}, {0, 0, true, "n001_1s"},  {1, 0, false, "n201"},   {1, 0, true, "n201s"},
      {2, 0, false, "n003_1"}, {2, 2, true, "n003_3s"},  {3, 2, false, "n004_1"}, {8, 0, false, "n009_1"},
      {9, 0, false, "n010_1"}, {12, 0, true, "n013_1s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tvr_NewInfoForm::PageName(c.topic, c.page, c.simplified), c.name) << c.topic << "/" << c.page;
}

TEST_F(NewInfoFormTest, OpensOnceAtItsPlaceWithTheFirstTopicChosen) {
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->GetBoundsRect(), (TRect{290, 180, 528, 390}));
  EXPECT_EQ(form->Topic, 0);
  EXPECT_FALSE(form->ShowingPage);
  // A second open must reuse the window, so the pointer stays the same and the manager still holds
  // one form.
  OpenNewInfoForm();
  EXPECT_EQ(vr_NewInfoForm, form);
  EXPECT_EQ(ui.menus().Forms().Count(), 1);
}

TEST_F(NewInfoFormTest, TheSectTopicStepsThroughThreePagesBeforeClosing) {
  ChooseTopic(2);
  EXPECT_EQ(form->Topic, 2);
  PressOk();
  EXPECT_TRUE(form->ShowingPage);
  EXPECT_EQ(PageDrawn(), PageId("n003_1"));
  // While a page shows every click on the screen reaches the window.
  const char* const next[] = {"n003_2", "n003_3"};
  // The point 5, 5 lies far outside the window's rectangle, yet the window must receive the click
  // and step to the next page.
  for (const char* name : next) {
    ui.Click(5, 5);
    ui.Frame();
    EXPECT_EQ(PageDrawn(), PageId(name)) << name;
    EXPECT_EQ(ui.menus().HoverControl(), form);
  }
  // The third click closes the last page. It uses the right button to show that either button
  // moves on, and Page returns to 0 so the topic would start at its first page again.
  ui.Click(700, 580, platform::MouseButton::Right);
  ui.Frame();
  EXPECT_FALSE(form->ShowingPage);
  EXPECT_EQ(form->Page, 0);
  EXPECT_EQ(PageDrawn(), -2);
  EXPECT_EQ(ui.canvas().Texts().size(), 13u);  // the topics again
}

TEST_F(NewInfoFormTest, AnyOtherTopicClosesOnTheFirstClick) {
  struct Case {
    int32_t topic;
    const char* page;
    platform::MouseButton button;
  };
  const Case cases[] = {
      {0, "n001_1", platform::MouseButton::Left},
      {5, "n006_1", platform::MouseButton::Right},
      {9, "n010_1", platform::MouseButton::Left},
      {12, "n013_1", platform::MouseButton::Right},
  };
  for (const Case& c : cases) {
    ChooseTopic(c.topic);
    PressOk();
    EXPECT_EQ(PageDrawn(), PageId(c.page)) << c.topic;
    // One click is enough here because these topics have a single page. The topic stays chosen
    // after closing.
    ui.Click(400, 300, c.button);
    ui.Frame();
    EXPECT_FALSE(form->ShowingPage) << c.topic;
    EXPECT_EQ(form->Topic, c.topic);
  }
}

TEST_F(NewInfoFormTest, TheBeginnersPageFollowsTheScriptSetting) {
  // The topic is chosen once and the setting changes afterwards, so the page must be picked by the
  // setting at the time OK is pressed.
  ChooseTopic(1);
  const std::pair<int32_t, const char*> cases[] = {{0, "n201s"}, {1, "n201"}};
  for (auto [type, page] : cases) {
    ChineseType = type;
    PressOk();
    EXPECT_EQ(form->PagePicture, PageId(page));
    // Closes the page, as an open one would take the click that the next PressOk aims at the
    // button.
    ui.Click(5, 5);
    ui.Frame();
  }
}

TEST_F(NewInfoFormTest, CaptionsShowHoverChoiceAndRest) {
  ChooseTopic(4);
  TPoint hover = TopicPoint(7);
  ui.Hover(hover.X, hover.Y);
  std::vector<Op> texts = ui.canvas().OfKind(OpKind::Text);
  ASSERT_EQ(texts.size(), 13u);
  for (int32_t t = 0; t < 13; ++t) {
    const Op& op = texts[static_cast<size_t>(t)];
    const TRect r = Tvr_NewInfoForm::TopicRect(t);
    EXPECT_EQ(op.text, Tvr_NewInfoForm::TopicCaption(t));
    // Captions fill two columns, 100 apart, in rows of 20. Topic 7 is in column 1, row 3, so it is
    // drawn at 420, 265. The positions are written out here so that a mistake in TopicRect cannot
    // hide itself.
    EXPECT_EQ(op.x, 290 + 30 + 100 * (t % 2));
    EXPECT_EQ(op.y, 180 + 25 + 20 * (t / 2));
    EXPECT_EQ(op.x, 290 + r.Left);
    EXPECT_EQ(op.wrap, 128);
    EXPECT_EQ(op.lineHeight, 18);
    // The caption under the mouse gets a solid background. The chosen topic 4 differs from the
    // resting ones by text colour alone.
    if (t == 7) {
      EXPECT_EQ(op.fore, 0x001F);
      EXPECT_EQ(op.back, 0x07E0);
      EXPECT_FALSE(op.transparent);
    } else {
      EXPECT_EQ(op.fore, t == 4 ? 0xF800 : 0x0841) << t;
      EXPECT_TRUE(op.transparent);
    }
  }
  EXPECT_EQ(Tvr_NewInfoForm::TopicCaption(2), GBK("门派介绍"));
  // Topics run from 0 to 12, so 13 is the first index past the end and must give an empty caption.
  EXPECT_EQ(Tvr_NewInfoForm::TopicCaption(13), "");

  // A click beside the captions keeps the choice.
  ui.Click(form->Left + 100, form->Top + 30);
  EXPECT_EQ(form->Topic, 4);
}

TEST_F(NewInfoFormTest, TheCloseButtonHidesTheWindowAndTheTopicStays) {
  ChooseTopic(6);
  TPoint o = form->GetClientOrigin();
  ui.Click(o.X + 140, o.Y + 170);
  // The window hides only after the button's pressed frame has run out, so several frames have to
  // pass.
  ui.Frames(15);
  EXPECT_FALSE(form->Visible);
  EXPECT_FALSE(form->ShowingPage);
  // Closing only hides the window. Opening it again shows the same object, which is why the chosen
  // topic is still there.
  OpenNewInfoForm();
  ui.Frame();
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->Topic, 6);
}

}  // namespace

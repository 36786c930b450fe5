/*
 * Drives the modal dialogs and the small picture buttons through a simulated UI and checks their
 * answers, timing and drawing. Input goes in through the driver as clicks, keys or characters, and
 * time passes only as frames are run. The dialog callbacks append strings to a log that is then
 * compared in order, so an extra, missing or misplaced answer fails a test. Prompt and confirm
 * dialogs answer at the press, while the message box answers when its pressed frame has run out.
 * Tests therefore run 14 frames of 20 ms, 280 ms, before they expect a pressed form to be gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/close_button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"

namespace {

using vdtest::RecordingCanvas;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"add001", "add002", "add004", "add009"}) ui_.canvas().AddPicture(name, 200, 200);
    ui_.canvas().AddPicture("yes001", 96, 20);
    ui_.canvas().AddPicture("yes002", 96, 20);
    ui_.canvas().AddPicture("yes003", 150, 32);
    prompt_ = std::make_unique<Tvr_TextInputForm>();
    confirm_ = std::make_unique<Tvr_OKCancelForm>();
    timed_ = std::make_unique<TMarn_OKCancelForm>();
    message_ = std::make_unique<Tvr_MessageForm>();
    for (Tvr_GrBasic* f :
         std::initializer_list<Tvr_GrBasic*>{prompt_.get(), confirm_.get(), timed_.get(), message_.get()})
      ui_.menus().RegisterForm(f);
  }
  // Forms leave the menu list while they still exist. The unique_ptr members destroy them only
  // after this has run.
  void TearDown() override {
    for (Tvr_GrBasic* f :
         std::initializer_list<Tvr_GrBasic*>{prompt_.get(), confirm_.get(), timed_.get(), message_.get()})
      ui_.menus().UnregisterForm(f);
  }
  // The rectangle is read at the time of the click, and the point lies 2 pixels inside its top
  // left corner. No frame is run here, so a caller can look at the state right after the press.
  void Press(Tvr_GrBasic* control) {
    TRect r = control->ScreenRect();
    ui_.Click(r.Left + 2, r.Top + 2);
  }
  void Type(const std::string& s) {
    // A two-byte GBK character goes in as two calls. The cast keeps bytes above 127 from turning
    // negative where char is signed.
    for (char c : s) ui_.Char(static_cast<uint8_t>(c));
  }

  // Declared before the forms, so it is built first and destroyed after them.
  vdtest::UiDriver ui_;
  std::unique_ptr<Tvr_TextInputForm> prompt_;
  std::unique_ptr<Tvr_OKCancelForm> confirm_;
  std::unique_ptr<TMarn_OKCancelForm> timed_;
  std::unique_ptr<Tvr_MessageForm> message_;
  std::vector<std::string> answers_;
};

TEST_F(DialogTest, ShortPromptsAreCentred) {
  Tvr_OKCancelForm_Big big;
  struct Case {
    Tvr_DialogForm* dialog;
    size_t length;
    int32_t x;
  } cases[] = {{prompt_.get(), 10, 58}, {prompt_.get(), 20, 18}, {prompt_.get(), 25, 18},
               {prompt_.get(), 0, 98},  {&big, 10, 90},          {&big, 20, 50}};
  // Each byte moves the text 4 pixels left, half of an 8-pixel column: the prompt form gives 98 -
  // 10 * 4 = 58, the big form 130 - 10 * 4 = 90. At 25 bytes the sum would be -2, but the prompt
  // form stays at 18, the same as for 20 bytes.
  for (const Case& c : cases) {
    c.dialog->PlacePrompt(std::string(c.length, 'a'));
    EXPECT_EQ(c.dialog->TextX, c.x) << c.length;
  }
  EXPECT_EQ(big.TextY, 50);
}

TEST_F(DialogTest, PromptAnswersByModeAndCancel) {
  auto onNumber = [this](bool ok, int32_t v) { answers_.push_back((ok ? "ok " : "no ") + std::to_string(v)); };
  auto onText = [this](bool ok, const std::string& t) { answers_.push_back((ok ? "ok " : "no ") + t); };

  prompt_->AskNumber(GBK("数量"), 500, onNumber);
  EXPECT_EQ(ui_.menus().FModalForm, prompt_.get());
  // The limit is 500, so the typed 900 is cut down in the edit box itself, before OK is pressed.
  Type("900");
  EXPECT_EQ(prompt_->Edit->Text, "500");
  ui_.KeyDown(13);  // Enter presses OK
  ui_.KeyDown(13);  // ignored while the pressed frame shows
  // The modal state ends with the press, although the form stays up for its pressed frame.
  EXPECT_EQ(ui_.menus().FModal, 0);
  ui_.Frames(14);
  EXPECT_FALSE(prompt_->Visible);

  prompt_->AskNumber("n", 0, onNumber);
  ui_.Frame();
  Press(prompt_->OkButton);  // nothing typed: not a number
  ui_.Frames(14);
  prompt_->AskNumber("n", 0, onNumber);
  ui_.Frame();
  Press(prompt_->CancelButton);
  ui_.Frames(14);
  prompt_->AskText("t", onText);
  ui_.Frame();
  Type("hi");
  Press(prompt_->OkButton);
  ui_.Frames(14);
  prompt_->AskText("t", onText);
  ui_.Frame();
  Press(prompt_->CancelButton);
  // A number prompt reports -1 both for OK on an empty box and for Cancel, so only the flag tells
  // them apart. The single "ok 500" also proves that the second Enter gave no answer.
  EXPECT_EQ(answers_, (std::vector<std::string>{"ok 500", "ok -1", "no -1", "ok hi", "no "}));

  // Tagged callbacks answer OK only.
  prompt_->AskText("t", nullptr);
  prompt_->FTag = 7;
  prompt_->FOnTextTag = [this](bool ok, const std::string& t, int32_t tag) {
    answers_.push_back("tag " + std::to_string(ok) + t + std::to_string(tag));
  };
  // Cancel adds nothing to the log and leaves the tagged callback in place, so the Confirm after
  // it still reaches it: five earlier answers plus this one make six.
  prompt_->Cancel();
  prompt_->Confirm("x");
  EXPECT_EQ(answers_.back(), "tag 1x7");
  EXPECT_EQ(answers_.size(), 6u);
}

TEST_F(DialogTest, ANewModalQuestionCancelsTheOpenOne) {
  prompt_->AskText("t", [this](bool ok, const std::string&) { answers_.push_back(ok ? "prompt ok" : "prompt no"); });
  ui_.Frame();
  confirm_->Confirm(3, "sure?",
                    [this](bool ok, int32_t tag) { answers_.push_back(std::to_string(ok) + std::to_string(tag)); });
  // The open prompt is answered inside the Confirm call, before another frame runs.
  EXPECT_EQ(answers_, std::vector<std::string>{"prompt no"});
  ui_.Frame();
  EXPECT_FALSE(prompt_->Visible);
  EXPECT_TRUE(confirm_->Visible);
  Press(confirm_->OkButton);
  // The flag and the tag are joined without a space: "13" is OK for tag 3, and "a01" below is
  // Cancel for tag 1.
  EXPECT_EQ(answers_.back(), "13");

  // Asked again while open: the old question gets Cancel, the dialog stays for the new one.
  confirm_->Confirm(
      1, "a", [this](bool ok, int32_t tag) { answers_.push_back("a" + std::to_string(ok) + std::to_string(tag)); });
  ui_.Frames(14);
  confirm_->Confirm(
      2, "b", [this](bool ok, int32_t tag) { answers_.push_back("b" + std::to_string(ok) + std::to_string(tag)); });
  ui_.Frames(2);
  EXPECT_EQ(answers_.back(), "a01");
  ASSERT_TRUE(confirm_->Visible);
  Press(confirm_->OkButton);
  EXPECT_EQ(answers_.back(), "b12");
}

TEST_F(DialogTest, OkInsideAMiniGameAnswersNo) {
  vr_InStageMiniGame = [] { return true; };
  confirm_->ConfirmText("tag", "q",
                        [this](bool ok, const std::string& tag) { answers_.push_back(std::to_string(ok) + tag); });
  // The tag still comes back although OK is reported as false. Cancel also reports false but
  // passes an empty tag, which gives the bare "0".
  confirm_->OkClick();
  confirm_->ConfirmText("tag", "q",
                        [this](bool ok, const std::string& tag) { answers_.push_back(std::to_string(ok) + tag); });
  confirm_->CancelClick();
  // The hook is a global, so it is cleared here to keep it from changing later tests.
  vr_InStageMiniGame = nullptr;
  EXPECT_EQ(answers_, (std::vector<std::string>{"0tag", "0"}));
}

TEST_F(DialogTest, CountdownShowsTheSecondsAndCancelsAtZero) {
  timed_->ConfirmTimed(
      9, "wait", [this](bool ok, int32_t tag) { answers_.push_back(std::to_string(ok) + std::to_string(tag)); }, 10);
  timed_->CountdownShown = 1;
  std::vector<std::string> shown;
  // 600 frames of 20 ms are 12 seconds, enough for the 10-second countdown, and the bound stops
  // the loop if no answer comes.
  for (int frame = 0; frame < 600 && answers_.empty(); ++frame) {
    ui_.Frame();
    // The countdown is picked out by length, at most two bytes, and repeats from frame to frame
    // are dropped. Zero is not in the expected list, because the dialog cancels instead of drawing
    // it.
    for (const std::string& t : ui_.canvas().Texts())
      if (shown.empty() || shown.back() != t)
        if (t.size() <= 2 && t != "wa") shown.push_back(t);
  }
  EXPECT_EQ(answers_, std::vector<std::string>{"09"});
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_FALSE(timed_->FOpen);

  // Zero seconds: no countdown, waits for a button.
  timed_->ConfirmTimed(1, "x", 0, [this](bool, int32_t) { answers_.push_back("late"); });
  ui_.Frames(100);
  EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(DialogTest, MessageBoxClosesAfterThePressedFrame) {
  int closed = 0;
  message_->ShowMessageCb(GBK("你好"), [&] { ++closed; });
  ui_.Frame();
  ASSERT_TRUE(message_->Visible);
  EXPECT_EQ(ui_.menus().FModalForm, message_.get());
  Press(message_->OkButton);
  EXPECT_EQ(closed, 0);
  ui_.Frames(14);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(message_->Visible);
  EXPECT_EQ(ui_.menus().FModal, 0);
}

TEST_F(DialogTest, AMessageArrivingJustAfterOkIsShownAndAnsweredOnItsOwn) {
  std::vector<std::string> closed;
  message_->ShowMessageCb(GBK("第一条"), [&] { closed.push_back("first"); });
  ui_.Frame();
  Press(message_->OkButton);
  // One frame of 100 ms, short enough that the first OK is still in its pressed frame.
  ui_.Frame(100);
  // A second message within the OK button's pressed frame.
  message_->ShowMessageCb(GBK("第二条"), [&] { closed.push_back("second"); });
  // The new message answers the old one at once instead of waiting for the pressed frame to end.
  EXPECT_EQ(closed, std::vector<std::string>{"first"});
  // 400 ms is well past the end of the first press, so a close left over from it would show up
  // here.
  ui_.Frames(20);
  EXPECT_EQ(closed, std::vector<std::string>{"first"}) << "the old press closed the new message";
  ASSERT_TRUE(message_->Visible);
  EXPECT_EQ(message_->Caption, GBK("第二条"));
  EXPECT_EQ(ui_.menus().FModalForm, message_.get());
  Press(message_->OkButton);
  ui_.Frames(14);
  EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(message_->Visible);
  EXPECT_EQ(ui_.menus().FModal, 0);
}

class SmallButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two literals join into one row of 20 pixels, repeated 10 times. Columns 0 to 4 of each
    // 10-pixel half are opaque and 5 to 9 are transparent.
    strip_ = ui_.canvas().AddPicture("strip", std::vector<std::string>(10,
                                                                       "#####....."
                                                                       "#####....."));
    window_ = new vdtest::TestWindow(100, 100, 200, 100);
    ui_.menus().RegisterForm(window_);
  }
  void TearDown() override {
    ui_.menus().UnregisterForm(window_);
    delete window_;
  }
  vdtest::UiDriver ui_;
  int32_t strip_ = -1;
  vdtest::TestWindow* window_ = nullptr;
};

TEST_F(SmallButtonTest, CloseButtonHidesItsWindowAfterThePressedFrame) {
  for (bool keeps : {false, true}) {
    auto* close = new Tvr_CloseButton(window_);
    close->SetBounds(0, 0, 10, 10);
    close->Picture = strip_;
    close->KeepsWindow = keeps ? 1 : 0;
    close->SetEnabled(true);
    window_->SetVisible(true);
    EXPECT_EQ(close->GetCursorKind(), 9);
    TPoint o = window_->GetClientOrigin();
    ui_.Click(o.X + 1, o.Y + 1);
    EXPECT_EQ(close->Frame, 1);
    // The window is still up at 240 ms and gone at 280 ms, unless KeepsWindow is set.
    ui_.Frames(12);  // 240 ms
    EXPECT_TRUE(window_->Visible);
    ui_.Frames(2);
    EXPECT_EQ(window_->Visible != 0, keeps) << keeps;
    delete close;
  }
}

TEST_F(SmallButtonTest, CardAndCartButtonsFireTheirEvents) {
  std::vector<std::string> log;
  auto* card = new Tvr_CardButton(window_);
  card->Id = 4;
  card->OnClick = [&] { log.push_back("card click"); };
  card->OnCardClick = [&](int32_t id) { log.push_back("card " + std::to_string(id)); };
  auto* cart = new TMarn_CartButton(window_);
  cart->Id = 5;
  cart->OnClick = [&] { log.push_back("cart click"); };
  cart->OnCardClick = [&](int32_t id) { log.push_back("cart " + std::to_string(id)); };
  for (Tvr_Button* b : {static_cast<Tvr_Button*>(card), static_cast<Tvr_Button*>(cart)}) {
    b->SetEnabled(true);
    b->LeftButtonDown(0, 0, 0);
    b->LeftButtonDown(0, 0, 0);  // pressed: ignored
  }
  // The card button fires only OnCardClick, while the cart button fires OnClick first and then
  // OnCardClick. Each appears once because the second press is ignored.
  EXPECT_EQ(log, (std::vector<std::string>{"card 4", "cart click", "cart 5"}));

  card->SetHint("abc");
  ui_.canvas().Clear();
  card->DrawHint();
  auto fills = ui_.canvas().OfKind(RecordingCanvas::OpKind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  TPoint o = window_->GetClientOrigin();
  EXPECT_EQ(fills[0].rect, Bounds(o.X, o.Y, 28, 19));
}

TEST_F(SmallButtonTest, CartButtonCaptionShowsOverItsRectangleAndOnlyOpaquePixelsHit) {
  auto* cart = new TMarn_CartButton(window_);
  cart->SetBounds(0, 0, 10, 10);
  cart->SetCaption("go");
  window_->SetVisible(true);
  TPoint o = window_->GetClientOrigin();
  struct Case {
    int32_t picture;
    int32_t dx;
    bool hover, caption;
  } cases[] = {{-1, 1, false, true}, {strip_, 1, true, true}, {strip_, 7, false, true}, {strip_, 30, false, false}};
  // Hover needs an opaque pixel, the caption only the 10-pixel rectangle. Offset 7 is transparent
  // but inside, so the caption shows without a hit; offset 30 is outside and gives neither. With
  // picture -1 there is no pixel to hit, yet the caption still shows.
  for (const Case& c : cases) {
    cart->Picture = c.picture;
    ui_.Hover(o.X + c.dx, o.Y + 1);
    ui_.Frame();
    EXPECT_EQ(ui_.menus().HoverControl() == cart, c.hover) << c.picture << " " << c.dx;
    EXPECT_EQ(ui_.canvas().FirstIndexOfText("go") >= 0, c.caption) << c.picture << " " << c.dx;
  }
}

}  // namespace
